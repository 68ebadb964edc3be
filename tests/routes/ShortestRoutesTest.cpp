// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Graf.h"
#include "MainFormFixture.h"
#include "RoadTables.h"
#include "ShortestRoutes.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Unlimited = std::numeric_limits<std::int64_t>::max();

TStringList Names(int Count)
{
    TStringList names;
    for (int i = 0; i < Count; ++i)
        names.Add(QStringLiteral("C%1").arg(i));
    return names;
}

// The report from Start, and the method that wrote it.
struct TReport {
    TRouteMethod Method;
    QStringList Lines;
};

TReport ReportBy(const TIntMatrix& Matrix, int Start, std::int64_t Budget)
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
            const TReport tree = ReportBy(matrix, start, Unlimited);
            const TReport exact = ReportBy(matrix, start, 0);
            ASSERT_EQ(tree.Method, TRouteMethod::Tree);
            ASSERT_EQ(exact.Method, TRouteMethod::Exact);
            const QStringList expected = BruteForceReport(Names(n).Lines(), matrix, start);
            ASSERT_EQ(tree.Lines, expected) << "the tree, table " << table << ", start " << start;
            ASSERT_EQ(exact.Lines, expected) << "the exact method, table " << table << ", start " << start;
        }
    }
}

// What shows, without a second search, that the exact method's answer from
// Start is right: every reported total is the sum of its route's roads; no
// road offers a shorter way into any city, nor leads from a reached city to
// an unreached one; and where a road from a to b makes a route to b as
// short as the one reported, the reported one reads no greater, city by city
// from the start, than a's route followed by b. Says the first faults found.
std::string CertificateFaults(const TIntMatrix& Matrix, int Start, const TShortestRoutes& Routes)
{
    const int n = static_cast<int>(Matrix.size());
    std::vector<TIntArray> fromStart(static_cast<std::size_t>(n));
    std::vector<std::int64_t> total(static_cast<std::size_t>(n), -1);
    std::string faults;
    const auto fault = [&](const std::string& Text) {
        if (std::count(faults.begin(), faults.end(), '\n') < 5)
            faults += Text + "\n";
    };
    total[static_cast<std::size_t>(Start)] = 0;
    fromStart[static_cast<std::size_t>(Start)] = {Start};
    for (int city = 0; city < n; ++city) {
        if (city == Start)
            continue;
        TIntArray route;
        Routes.FindPath(city, route);
        if (route.empty())
            continue;
        std::reverse(route.begin(), route.end());
        std::int64_t sum = 0;
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            const int length = Matrix[static_cast<std::size_t>(route[i])][static_cast<std::size_t>(route[i + 1])];
            if (length <= 0)
                fault("the route to " + std::to_string(city) + " takes a road that is not there");
            sum += length;
        }
        if (route.front() != Start || route.back() != city || sum != Routes.Total(city))
            fault("the route to " + std::to_string(city) + " is not its total of " +
                  std::to_string(Routes.Total(city)));
        total[static_cast<std::size_t>(city)] = sum;
        fromStart[static_cast<std::size_t>(city)] = std::move(route);
    }
    for (int a = 0; a < n; ++a) {
        if (total[static_cast<std::size_t>(a)] < 0)
            continue;
        for (int b = 0; b < n; ++b) {
            const int length = Matrix[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            if (length <= 0 || b == Start)
                continue;
            const std::int64_t via = total[static_cast<std::size_t>(a)] + length;
            const std::int64_t known = total[static_cast<std::size_t>(b)];
            if (known < 0 || via < known) {
                fault("the road from " + std::to_string(a) + " to " + std::to_string(b) + " makes a shorter route");
            } else if (via == known) {
                TIntArray other = fromStart[static_cast<std::size_t>(a)];
                other.push_back(b);
                if (other < fromStart[static_cast<std::size_t>(b)])
                    fault("the route to " + std::to_string(b) + " through " + std::to_string(a) +
                          " is as short and comes first");
            }
        }
    }
    return faults;
}

// A large table, and the start city its routes are checked from.
struct TLargeTable {
    const char* Name;
    TIntMatrix (*Make)();
    int Start;
};

void PrintTo(const TLargeTable& Table, std::ostream* Out)
{
    *Out << Table.Name;
}

// Roads from each city to the next one and the one after, of 1 and 2, so
// that every city past the second is reached two ways at the same total and the
// cheapest route to the last city runs through all the others; and, where
// Shortcuts, a few roads of 200 to 219 between far cities, some of which
// make routes shorter.
TIntMatrix Chain(int Cities, bool Shortcuts)
{
    TIntMatrix matrix(static_cast<std::size_t>(Cities), TIntArray(static_cast<std::size_t>(Cities)));
    for (int i = 0; i + 1 < Cities; ++i) {
        matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(i + 1)] = 1;
        if (i + 2 < Cities)
            matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(i + 2)] = 2;
    }
    QRandomGenerator random(77);
    if (Shortcuts)
        for (const TRoad& road : RandomRoads(random, Cities, {1, 20, false}))
            matrix[static_cast<std::size_t>(road.From)][static_cast<std::size_t>(road.To)] = 199 + road.Length;
    return matrix;
}

// Random roads among Cities cities, of Density percent, each Base plus 1 to
// Spread long.
TIntMatrix RandomLarge(int Cities, int Density, int Base, int Spread, bool Symmetric, quint32 Seed)
{
    QRandomGenerator random(Seed);
    TIntMatrix matrix(static_cast<std::size_t>(Cities), TIntArray(static_cast<std::size_t>(Cities)));
    for (const TRoad& road : RandomRoads(random, Cities, {Density, Spread, Symmetric}))
        matrix[static_cast<std::size_t>(road.From)][static_cast<std::size_t>(road.To)] = Base + road.Length;
    return matrix;
}

class ExactAtScaleTest : public testing::TestWithParam<TLargeTable> {};

TEST_P(ExactAtScaleTest, EveryRouteIsCheapestAndFirstAmongEqualOnes)
{
    const TIntMatrix matrix = GetParam().Make();
    const TShortestRoutes routes(matrix, GetParam().Start);
    EXPECT_EQ(CertificateFaults(matrix, GetParam().Start, routes), "");
}

INSTANTIATE_TEST_SUITE_P(Tables, ExactAtScaleTest,
    testing::Values(
        // Routes of up to 1,200 cities, each decided by a tie.
        TLargeTable{"LongChainOfTies", [] { return Chain(1200, false); }, 0},
        // Long runs along the chain between jumps near the top of the range.
        TLargeTable{"ChainWithLongRoads", [] { return Chain(1500, true); }, 3},
        // Lengths of 1 to 3: ties almost everywhere.
        TLargeTable{"ManyTies", [] { return RandomLarge(1000, 1, 0, 3, false, 11); }, 0},
        // The program's own range, 20 to 219, both ways.
        TLargeTable{"ProgramsRangeBothWays", [] { return RandomLarge(1000, 2, 19, 200, true, 12); }, 500},
        // Lengths of 210 to 219 only, at the top of that range.
        TLargeTable{"TopOfTheRange", [] { return RandomLarge(1100, 1, 209, 10, false, 13); }, 1099}),
    CaseName<TLargeTable>);

TEST(ShortestRoutes, TheLongChainsRoutesRunThroughEveryCity)
{
    // The certificate's tables hold the long routes they are meant to.
    const TShortestRoutes routes(Chain(1200, false), 0);
    TIntArray route;
    routes.FindPath(1199, route);
    EXPECT_EQ(route.size(), 1200u);
    EXPECT_EQ(routes.Total(1199), 1199);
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
    const TReport tree = ReportBy(matrix, 2, Unlimited);
    const TReport lowered = ReportBy(matrix, 2, 500);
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
    const TReport report = ReportBy(matrix, 0, TreeStepBudget);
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
