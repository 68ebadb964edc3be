// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Graf.h"
#include "MainFormFixture.h"
#include "ShortestRoutes.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks that the tree and the exact method of finding shortest routes write the same report.
// Report calls WriteRoutes with a step budget, which decides the method: Unlimited gives the tree,
// 0 the exact one. The tests compare both on random tables, pin down how ties are settled, probe
// the budget at its limit and finally compare the main form's report with a direct call. In the
// matrices the row is the city a road leaves, the column the one it enters, and 0 means no road.
constexpr std::int64_t Unlimited = std::numeric_limits<std::int64_t>::max();

TStringList Names(int Count)
{
    TStringList names;
    for (int i = 0; i < Count; ++i)
        names.Add(QStringLiteral("C%1").arg(i));
    return names;
}

// Joins every two cities in both directions with the same length; the diagonal stays 0, as no city
// has a road to itself.
TIntMatrix Complete(int Cities, int Length)
{
    TIntMatrix matrix(static_cast<std::size_t>(Cities), TIntArray(static_cast<std::size_t>(Cities), Length));
    for (int i = 0; i < Cities; ++i)
        matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 0;
    return matrix;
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

TEST(ShortestRoutes, GivesTheTreesReportOnRandomTables)
{
    // The fixed seed gives the same tables on each run, so the table and start numbers in a
    // failure message are enough to find the case again.
    QRandomGenerator random(4242);
    int compared = 0;
    for (int table = 0; table < 3000; ++table) {
        // bounded(8) gives 0..7, so a table has 2 to 9 cities; the density below is 20 to 69
        // percent.
        const int n = 2 + static_cast<int>(random.bounded(8));
        const int density = 20 + static_cast<int>(random.bounded(50));
        const bool symmetric = random.bounded(3) == 0;
        TIntMatrix matrix(static_cast<std::size_t>(n), TIntArray(static_cast<std::size_t>(n)));
        for (int from = 0; from < n; ++from) {
            // A symmetric table draws only the cells above the diagonal and mirrors them, so a
            // pair cannot get two different lengths. From city 1, for example, it starts at city
            // 2.
            for (int to = symmetric ? from + 1 : 0; to < n; ++to) {
                if (from == to || static_cast<int>(random.bounded(100)) >= density)
                    continue;
                const int length = 1 + static_cast<int>(random.bounded(3)); // narrow, so ties are frequent
                matrix[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] = length;
                if (symmetric)
                    matrix[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)] = length;
            }
        }
        for (int start = 0; start < n; ++start) {
            const TReport tree = Report(matrix, start, Unlimited);
            const TReport exact = Report(matrix, start, 0);
            ASSERT_EQ(tree.Method, TRouteMethod::Tree);
            ASSERT_EQ(exact.Method, TRouteMethod::Exact);
            ASSERT_EQ(exact.Lines, tree.Lines) << "table " << table << ", start " << start;
            ++compared;
        }
    }
    // Guards against a loop that compares too little: 2 to 9 starts per table, 5.5 on average,
    // make about 16,500 comparisons over 3,000 tables.
    EXPECT_GT(compared, 10000);
}

struct TTieCase {
    const char* Name;
    std::vector<TRoad> Roads; // one direction each
    int Target;
    // Listed from the target back to the start, the order FindPath gives: {2, 1, 0} is the route 0
    // 1 2.
    TIntArray Expected;
};

// GoogleTest finds this overload by its argument type and prints the name instead of the raw bytes
// of the case.
void PrintTo(const TTieCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ExactTieTest : public testing::TestWithParam<TTieCase> {};

TEST_P(ExactTieTest, EqualTotalsGoToTheRouteWithSmallerCitiesFromTheStart)
{
    // Room for the largest case; cities a case does not mention simply have no roads.
    TIntMatrix matrix(5, TIntArray(5));
    for (const TRoad& road : GetParam().Roads)
        matrix[static_cast<std::size_t>(road.From)][static_cast<std::size_t>(road.To)] = road.Length;
    const TShortestRoutes routes(matrix, 0);
    TIntArray route;
    routes.FindPath(GetParam().Target, route);
    EXPECT_EQ(route, GetParam().Expected);
}

// The function at the end turns each case's name into part of the test's name, so names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ExactTieTest, testing::Values(
    // 0 1 2 against 0 2: the longer route goes on with the smaller city.
    TTieCase{"LongerRouteThroughSmallerCity", {{0, 1, 1}, {1, 2, 1}, {0, 2, 2}}, 2, {2, 1, 0}},
    // 0 1 against 0 2 1: the direct road goes on with the smaller city.
    TTieCase{"DirectRoadToSmallerCity", {{0, 2, 1}, {2, 1, 1}, {0, 1, 2}}, 1, {1, 0}},
    // 0 1 3 against 0 2 3: the routes part right after the start.
    TTieCase{"RoutesPartAfterTheStart", {{0, 2, 1}, {0, 1, 1}, {2, 3, 1}, {1, 3, 1}}, 3, {3, 1, 0}},
    // 0 1 2 4 against 0 1 3 4: the routes part after a common city.
    TTieCase{"RoutesPartFurtherOn", {{0, 1, 1}, {1, 3, 1}, {1, 2, 1}, {3, 4, 1}, {2, 4, 1}}, 4, {4, 2, 1, 0}}),
    [](const testing::TestParamInfo<TTieCase>& Info) { return std::string(Info.param.Name); });

TEST(ShortestRoutes, UnreachedCitiesAndTheStartHaveNoRoute)
{
    TIntMatrix matrix(3, TIntArray(3));
    matrix[1][0] = 5; // a road into the start only
    const TShortestRoutes routes(matrix, 0);
    // Starts with a leftover entry, to show that FindPath empties the route when there is none.
    TIntArray route{7};
    routes.FindPath(1, route);
    EXPECT_TRUE(route.empty());
    // A total of 0 is given for an unreached city as well as for the start, so it does not tell
    // the two apart.
    EXPECT_EQ(routes.Total(1), 0);
    routes.FindPath(0, route);
    EXPECT_TRUE(route.empty());
    EXPECT_EQ(routes.Total(0), 0);
}

TEST(TreeBudget, ChargesEachNodeItsDepthPlusOneForEveryOtherCity)
{
    // Four cities all joined: 1 root, 3 nodes at depth 1, 6 at depth 2, 6 at
    // depth 3, each charged for 3 other cities: (1 + 6 + 18 + 24) * 3 steps.
    const TIntMatrix matrix = Complete(4, 5);
    // The sum is 49 * 3 = 147. A budget of exactly that is enough, and 146 is one step short.
    auto within = TBinaryTree::Create(0, 0);
    EXPECT_TRUE(BuildTree(matrix, *within, 147));
    auto beyond = TBinaryTree::Create(0, 0);
    EXPECT_FALSE(BuildTree(matrix, *beyond, 146));
}

TEST(TreeBudget, BeyondItTheExactMethodGivesTheSameReport)
{
    const TIntMatrix matrix = Complete(6, 2);
    const TReport tree = Report(matrix, 2, Unlimited);
    // By the charge checked above, the full tree for six cities costs 1631 * 5 = 8155 steps, far
    // more than 500.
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
    // The nodes lie at depths 0 to 999, which makes 500,500 * 999, or nearly 500 million steps.
    const TReport report = Report(matrix, 0, TreeStepBudget);
    EXPECT_EQ(report.Method, TRouteMethod::Exact);
    ASSERT_EQ(report.Lines.size(), n - 1);
    // The last city is reached through all the others, so its line holds 999 arrows and, at length
    // 1 each, a total of 999.
    EXPECT_EQ(report.Lines.last().count(QStringLiteral(" => ")), n - 1);
    EXPECT_TRUE(report.Lines.last().endsWith(QStringLiteral("C998 => C999 = 999")));
}

TEST_F(MainFormTest, ACompleteTableOfTwelveCitiesIsAnsweredAtOnce)
{
    // Lengths run from 20 to 24 and may differ by direction: 0 to 1 gives 20 + 3 % 5 = 23, 1 to 0
    // gives 20 + 7 % 5 = 22. So narrow a range makes equal totals likely.
    std::vector<TRoad> roads;
    for (int from = 0; from < 12; ++from)
        for (int to = 0; to < 12; ++to)
            if (from != to)
                roads.push_back({from, to, 20 + (from * 7 + to * 3) % 5});
    LoadTable(Cities(12), roads);
    form.LBCities->SetItemIndex(5);
    form.BCalculate->Click();

    TIntMatrix matrix;
    // Read back from the form's own grid, so both reports rest on the same values.
    GridToMatrix(*form.SGValues, 12, matrix);
    TStringList expected;
    EXPECT_EQ(WriteRoutes(form.LBCities->Items(), matrix, 5, TreeStepBudget, expected), TRouteMethod::Exact);
    // Without arguments this is the fixture's Report, which hides the function of the same name
    // above.
    EXPECT_EQ(Report(), expected.Lines());
    EXPECT_EQ(Report().size(), 11);
}

} // namespace
