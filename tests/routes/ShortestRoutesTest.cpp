// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Graf.h"
#include "MainFormFixture.h"
#include "RoadTables.h"
#include "ShortestRoutes.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int64_t Unlimited = std::numeric_limits<std::int64_t>::max();

TStringList Names(int Count)
{
    TStringList names;
    for (int i = 0; i < Count; ++i)
        names.Add(QStringLiteral("C%1").arg(i));
    return names;
}

struct TReport {
    TRouteMethod Method;
    QStringList Lines;
};

TReport Report(const TIntMatrix& Matrix, int Start, std::int64_t Budget)
{
    TStringList lines;
    const TRouteMethod method =
        WriteRoutes(Names(static_cast<int>(Matrix.size())), Matrix, Start, Budget, lines);
    return {method, lines.Lines()};
}

// Both ways of finding routes give the report of a search of every route.
TEST(ShortestRoutes, BothMethodsGiveTheExhaustiveSearchsReportOnRandomTables)
{
    QRandomGenerator random(4242);
    for (int table = 0; table < 3000; ++table) {
        const int n = 2 + static_cast<int>(random.bounded(8));
        const TRandomTable shape{20 + static_cast<int>(random.bounded(50)), 3, random.bounded(3) == 0};
        const TIntMatrix matrix = RoadMatrix(n, RandomRoads(random, n, shape));
        for (int start = 0; start < n; ++start) {
            const TReport tree = Report(matrix, start, Unlimited);
            const TReport exact = Report(matrix, start, 0);
            ASSERT_EQ(tree.Method, TRouteMethod::Tree);
            ASSERT_EQ(exact.Method, TRouteMethod::Exact);
            const QStringList expected = BruteForceReport(Names(n).Lines(), matrix, start);
            ASSERT_EQ(tree.Lines, expected) << "the tree, table " << table << ", start " << start;
            ASSERT_EQ(exact.Lines, expected) << "the exact method, table " << table << ", start " << start;
        }
    }
}

class ExactTieTest : public testing::TestWithParam<TTieCase> {};

TEST_P(ExactTieTest, EqualTotalsGoToTheRouteWithSmallerCitiesFromTheStart)
{
    const TShortestRoutes routes(RoadMatrix(TieCaseCities, GetParam().Roads), 0);
    TIntArray route;
    routes.FindPath(GetParam().Target, route);
    EXPECT_EQ(route, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactTieTest, testing::ValuesIn(TieCases()), CaseName<TTieCase>);

TEST(ShortestRoutes, UnreachedCitiesAndTheStartHaveNoRoute)
{
    const TShortestRoutes routes(RoadMatrix(3, {{1, 0, 5}}), 0); // a road into the start only
    TIntArray route{7};
    routes.FindPath(1, route);
    EXPECT_TRUE(route.empty());
    EXPECT_EQ(routes.Total(1), 0);
    routes.FindPath(0, route);
    EXPECT_TRUE(route.empty());
    EXPECT_EQ(routes.Total(0), 0);
}

TEST(TreeBudget, ChargesEachNodeItsDepthPlusOneForEveryOtherCity)
{
    // Four cities all joined: 1 root, 3 nodes at depth 1, 6 at depth 2, 6 at
    // depth 3, each charged for 3 other cities: (1 + 6 + 18 + 24) * 3 steps.
    const TIntMatrix matrix = CompleteMatrix(4, 5);
    auto within = TBinaryTree::Create(0, 0);
    EXPECT_TRUE(BuildTree(matrix, *within, 147));
    auto beyond = TBinaryTree::Create(0, 0);
    EXPECT_FALSE(BuildTree(matrix, *beyond, 146));
}

TEST(TreeBudget, BeyondItTheExactMethodGivesTheSameReport)
{
    const TIntMatrix matrix = CompleteMatrix(6, 2);
    const TReport tree = Report(matrix, 2, Unlimited);
    const TReport lowered = Report(matrix, 2, 500);
    EXPECT_EQ(tree.Method, TRouteMethod::Tree);
    EXPECT_EQ(lowered.Method, TRouteMethod::Exact);
    EXPECT_EQ(lowered.Lines, tree.Lines);
}

TEST(TreeBudget, LongChainsGoToTheExactMethod)
{
    // Few nodes, but a tree of 1,000 nodes in a line costs a walk of up to
    // 1,000 steps for each of them and each target.
    const int n = 1000;
    TIntMatrix matrix(n, TIntArray(n));
    for (int i = 0; i + 1 < n; ++i)
        matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(i + 1)] = 1;
    const TReport report = Report(matrix, 0, TreeStepBudget);
    EXPECT_EQ(report.Method, TRouteMethod::Exact);
    // The route to each city runs along the chain, a road of 1 for each step.
    QStringList expected;
    QString route = QStringLiteral("C0");
    for (int target = 1; target < n; ++target) {
        route += QStringLiteral(" => C%1").arg(target);
        expected << route + QStringLiteral(" = %1").arg(target);
    }
    EXPECT_EQ(report.Lines, expected);
}

// The route tests that go through the window.
class LargeTableTest : public MainFormTest {};

// Every road is 20 to 24 long, so a detour, two roads at least, is longer
// than any direct road: each cheapest route is the direct one. The tree of
// so complete a table runs past its budget.
TEST_F(LargeTableTest, ACompleteTableOfTwelveCitiesIsAnsweredByTheExactMethod)
{
    const auto length = [](int From, int To) { return 20 + (From + To) % 5; };
    std::vector<TRoad> roads;
    for (int from = 0; from < 12; ++from)
        for (int to = 0; to < 12; ++to)
            if (from != to)
                roads.push_back({from, to, length(from, to)});
    LoadTable(Cities(12), roads);
    form.LBCities->SetItemIndex(5);
    form.BCalculate->Click();

    QStringList expected;
    for (int to = 0; to < 12; ++to)
        if (to != 5)
            expected << QStringLiteral("Город 5 => Город %1 = %2").arg(to).arg(length(5, to));
    EXPECT_EQ(Report(), expected);

    TIntMatrix matrix;
    GridToMatrix(*form.SGValues, 12, matrix);
    TStringList lines;
    EXPECT_EQ(WriteRoutes(form.LBCities->Items(), matrix, 5, TreeStepBudget, lines), TRouteMethod::Exact);
}

} // namespace
