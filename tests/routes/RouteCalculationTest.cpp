// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainFormFixture.h"
#include "ModalDialogs.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Drives the calculation through the window: a test fills the road table, selects a start city,
// clicks the button and compares the lines of the report. The expected lines are written by hand
// or, for random tables, come from BruteForceReport, which finds the routes by a search of its
// own. Tests that care about messages create a TMessageBoxAnswerer before the click and ask it
// afterwards what was shown.
const QString NoStartCity = QStringLiteral("Ошибка: Вы не указали начальный город!");

struct TReportCase {
    const char* Name;
    std::vector<TRoad> Roads; // both directions
    int Start;
    QStringList Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TReportCase; failures then show the case's name, not its raw bytes.
void PrintTo(const TReportCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// MainFormTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class ReportTest : public MainFormTest, public testing::WithParamInterface<TReportCase> {};

// The calculation as the window runs it.
class RouteCalculationTest : public MainFormTest {};

TEST_P(ReportTest, OneLinePerOtherCityInIncreasingOrder)
{
    LoadTable(Cities(4), BothWays(GetParam().Roads));
    form.LBCities->SetItemIndex(GetParam().Start);
    TMessageBoxAnswerer answerer;
    form.BCalculate->Click();
    EXPECT_EQ(Report(), GetParam().Expected);
    EXPECT_TRUE(answerer.Seen().empty());
}

// Equal totals go to the route with the smaller city at the first difference. In
// TiesGoThroughSmallerCity, 0-1-2 costs 50 + 30 = 80 like the direct road, and 1 comes before 2.
// In DirectRoadWinsTie, 0-2-1 costs 80 + 30 = 110, but the direct road reaches 1 at once. In
// FromTheLastCity, 3-2-0 and 3-2-1-0 both cost 90, and 0 comes before 1.
INSTANTIATE_TEST_SUITE_P(FourCities, ReportTest, testing::Values(
    TReportCase{"OneRoad", {{0, 1, 26}}, 0,
        {"Город 0 => Город 1 = 26", "Город 0 => Город 2 - не найден путь", "Город 0 => Город 3 - не найден путь"}},
    TReportCase{"TiesGoThroughSmallerCity", {{0, 1, 50}, {1, 2, 30}, {0, 2, 80}, {2, 3, 10}}, 0,
        {"Город 0 => Город 1 = 50", "Город 0 => Город 1 => Город 2 = 80", "Город 0 => Город 1 => Город 2 => Город 3 = 90"}},
    TReportCase{"FromTheLastCity", {{0, 1, 50}, {1, 2, 30}, {0, 2, 80}, {2, 3, 10}}, 3,
        {"Город 3 => Город 2 => Город 0 = 90", "Город 3 => Город 2 => Город 1 = 40", "Город 3 => Город 2 = 10"}},
    TReportCase{"DirectRoadWinsTie", {{0, 2, 80}, {2, 1, 30}, {0, 1, 110}, {1, 3, 5}}, 0,
        {"Город 0 => Город 1 = 110", "Город 0 => Город 2 = 80", "Город 0 => Город 1 => Город 3 = 115"}},
    TReportCase{"DirectRoadBeatsLongerDetour", {{1, 2, 114}, {1, 3, 188}, {2, 3, 78}}, 1,
        {"Город 1 => Город 0 - не найден путь", "Город 1 => Город 2 = 114", "Город 1 => Город 3 = 188"}},
    TReportCase{"StartWithoutRoads", {{1, 2, 5}, {2, 3, 5}}, 0,
        {"Город 0 => Город 1 - не найден путь", "Город 0 => Город 2 - не найден путь", "Город 0 => Город 3 - не найден путь"}}),
    CaseName<TReportCase>);

TEST_F(RouteCalculationTest, WithoutASelectedCityTheMessageIsShownAndTheReportStaysEmpty)
{
    LoadTable(Cities(3), BothWays({{0, 1, 5}}));
    // An old line in the report shows that the click clears it even when no route is calculated.
    form.MInfo->Lines().Add(QStringLiteral("old report"));
    TMessageBoxAnswerer answerer;
    form.BCalculate->Click();
    EXPECT_EQ(answerer.Texts(), QStringList{NoStartCity});
    EXPECT_TRUE(Report().isEmpty());

    // Without cities there is nothing to select, so the same message comes a second time.
    LoadTable({}, {});
    form.BCalculate->Click();
    EXPECT_EQ(answerer.Texts(), (QStringList{NoStartCity, NoStartCity}));
    EXPECT_TRUE(Report().isEmpty());
}

TEST_F(RouteCalculationTest, ASingleSelectedCityGivesAnEmptyReportWithoutMessage)
{
    LoadTable({QStringLiteral("Одинокий")}, {});
    form.LBCities->SetItemIndex(0);
    form.MInfo->Lines().Add(QStringLiteral("old report"));
    TMessageBoxAnswerer answerer;
    form.BCalculate->Click();
    EXPECT_TRUE(Report().isEmpty());
    EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(RouteCalculationTest, ACellHoldingZeroOrTextIsNoRoadAndTheBandIsNeverRead)
{
    LoadTable(Cities(3), {});
    // Index 0 of the grid is the band, so city numbers are shifted by one: cell (1, 2) belongs to
    // cities 0 and 1, cell (1, 3) to cities 0 and 2.
    form.SGValues->SetCells(1, 2, QStringLiteral("0"));
    form.SGValues->SetCells(1, 3, QStringLiteral("abc"));
    // A 7 in the band would pass for a road length if the reading started at index 0.
    form.SGValues->SetCells(0, 1, QStringLiteral("7"));
    form.SGValues->SetCells(1, 0, QStringLiteral("7"));
    form.LBCities->SetItemIndex(0);
    form.BCalculate->Click();
    EXPECT_EQ(Report(), (QStringList{"Город 0 => Город 1 - не найден путь", "Город 0 => Город 2 - не найден путь"}));
}

TEST_F(RouteCalculationTest, CitiesWithTheSameNameAreStillToldApart)
{
    // Cities 0 and 2 are both A, 1 and 3 both B. The report has to go by number: city 2 is reached
    // through city 3 for 4 + 4 = 8, while city 1 has no road at all.
    LoadTable({"A", "B", "A", "B"}, BothWays({{0, 3, 4}, {3, 2, 4}}));
    form.LBCities->SetItemIndex(0);
    form.BCalculate->Click();
    EXPECT_EQ(Report(), (QStringList{"A => B - не найден путь", "A => B => A = 8", "A => B = 4"}));
}

TEST_F(RouteCalculationTest, TypedTextInTheReportIsWipedByTheNextCalculation)
{
    LoadTable(Cities(2), BothWays({{0, 1, 3}}));
    form.LBCities->SetItemIndex(1);
    form.MInfo->setPlainText(QStringLiteral("typed by the user"));
    form.BCalculate->Click();
    EXPECT_EQ(Report(), QStringList{"Город 1 => Город 0 = 3"});
}

// The cheapest route to every city by trying every route that visits no city
// twice; among equal totals the smallest sequence of city numbers wins.
QStringList BruteForceReport(const QStringList& Names, const TIntMatrix& Roads, int Start)
{
    const int n = static_cast<int>(Names.size());
    struct TBest {
        int Total;
        std::vector<int> Cities;
    };
    // An entry without a value means that no route to that city has been found.
    std::vector<std::optional<TBest>> best(static_cast<std::size_t>(n));
    std::vector<int> path{Start};
    std::vector<bool> visited(static_cast<std::size_t>(n));
    visited[static_cast<std::size_t>(Start)] = true;
    // A lambda cannot name itself, so it is handed in as its own argument. All levels of the
    // recursion share path and visited, and each level takes back its step before it tries the
    // next city.
    auto visit = [&](auto&& self, int total) -> void {
        const int here = path.back();
        for (int next = 0; next < n; ++next) {
            const int length = Roads[static_cast<std::size_t>(here)][static_cast<std::size_t>(next)];
            if (length <= 0 || visited[static_cast<std::size_t>(next)])
                continue;
            path.push_back(next);
            visited[static_cast<std::size_t>(next)] = true;
            std::optional<TBest>& known = best[static_cast<std::size_t>(next)];
            const int reached = total + length;
            // Vectors compare element by element from the start city on, so of two equal totals
            // the path 0, 1, 2 beats 0, 2.
            if (!known || reached < known->Total || (reached == known->Total && path < known->Cities))
                known = TBest{reached, path};
            // Goes on even when this route was no improvement: nothing is cut off, which keeps the
            // search simple enough to serve as a reference.
            self(self, reached);
            visited[static_cast<std::size_t>(next)] = false;
            path.pop_back();
        }
    };
    visit(visit, 0);

    QStringList lines;
    for (int target = 0; target < n; ++target) {
        if (target == Start)
            continue;
        const std::optional<TBest>& found = best[static_cast<std::size_t>(target)];
        if (!found) {
            lines << Names[Start] + " => " + Names[target] + " - не найден путь";
            continue;
        }
        QStringList stops;
        for (int city : found->Cities)
            stops << Names[city];
        lines << stops.join(" => ") + " = " + QString::number(found->Total);
    }
    return lines;
}

TEST_F(RouteCalculationTest, ReportMatchesAnExhaustiveSearchOnRandomTables)
{
    // A fixed seed gives the same tables on every run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int table = 0; table < 300; ++table) {
        // 1 to 7 cities; the number of routes grows like a factorial, and 7 joined cities already
        // have 1,957 of them.
        const int n = 1 + static_cast<int>(random.bounded(7));
        const std::vector<TRoad> roads = RandomRoads(random, n, {67, 4, random.bounded(2) == 0});
        LoadTable(Cities(n), roads);
        for (int start = 0; start < n; ++start) {
            form.LBCities->SetItemIndex(start);
            form.BCalculate->Click();
            // The window reads the roads from its grid, the reference from a matrix made of the
            // same list, so a slip in reading the grid shows up as well.
            ASSERT_EQ(Report(), BruteForceReport(Cities(n), RoadMatrix(n, roads), start))
                << "table " << table << ", start " << start << "\n" << Table().join('\n').toStdString();
        }
    }
}

} // namespace
