// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KnownFills.h"
#include "MainFormFixture.h"
#include "Messages.h"
#include "ModalDialogs.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {


// Drives the calculation through the main form the way a user would: a test loads a road table,
// selects a start city, clicks the button and compares the report's lines with the expected ones.
// Where message boxes matter, an answerer is created before the click and asked afterwards what it
// saw. Small hand-made tables pin down ties, missing roads and odd selections, and the last test
// compares the report with a brute-force search on random tables.
struct TReportCase {
    const char* Name;
    std::vector<TRoad> Roads; // both directions
    int Start;
    QStringList Expected;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const TReportCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// MainFormTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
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

// Equal totals go to the route that reads smaller city by city. From 0 to 2 the direct 80 ties
// with 50 + 30 through 1, and 1 comes before 2, so the detour is reported; from 0 to 1 the direct
// 110 ties with 80 + 30 through 2, and there the direct road wins.
INSTANTIATE_TEST_SUITE_P(FourCities, ReportTest, testing::Values(
    TReportCase{"OneRoad", {{0, 1, 26}}, 0,
        {"Город 0 => Город 1 = 26", "Город 0 => Город 2 - не найден путь", "Город 0 => Город 3 - не найден путь"}},
    TReportCase{"TiesGoThroughSmallerCity", {{0, 1, 50}, {1, 2, 30}, {0, 2, 80}, {2, 3, 10}}, 0,
        {"Город 0 => Город 1 = 50", "Город 0 => Город 1 => Город 2 = 80", "Город 0 => Город 1 => Город 2 => Город 3 = 90"}},
    TReportCase{"FromTheLastCity", {{0, 1, 50}, {1, 2, 30}, {0, 2, 80}, {2, 3, 10}}, 3,
        {"Город 3 => Город 2 => Город 0 = 90", "Город 3 => Город 2 => Город 1 = 40", "Город 3 => Город 2 = 10"}},
    TReportCase{"DirectRoadWinsTie", {{0, 2, 80}, {2, 1, 30}, {0, 1, 110}, {1, 3, 5}}, 0,
        {"Город 0 => Город 1 = 110", "Город 0 => Город 2 = 80", "Город 0 => Город 1 => Город 3 = 115"}},
    TReportCase{"DirectRoadBeatsLongerDetour", SecondFillOfFour, 1,
        {"Город 1 => Город 0 - не найден путь", "Город 1 => Город 2 = 114", "Город 1 => Город 3 = 188"}},
    TReportCase{"StartWithoutRoads", {{1, 2, 5}, {2, 3, 5}}, 0,
        {"Город 0 => Город 1 - не найден путь", "Город 0 => Город 2 - не найден путь", "Город 0 => Город 3 - не найден путь"}}),
    CaseName<TReportCase>);

TEST_F(RouteCalculationTest, WithoutASelectedCityTheMessageIsShownAndTheReportStaysEmpty)
{
    LoadTable(Cities(3), BothWays({{0, 1, 5}}));
    // Without this old line an empty report would not show that the click clears it.
    form.MInfo->Lines().Add(QStringLiteral("old report"));
    TMessageBoxAnswerer answerer;
    form.BCalculate->Click();
    EXPECT_EQ(answerer.Texts(), AsQStrings({NoStartCity}));
    EXPECT_TRUE(Report().isEmpty());

    LoadTable({}, {});
    form.BCalculate->Click();
    // The same answerer is still in use, so the first click's text stays in the list.
    EXPECT_EQ(answerer.Texts(), AsQStrings({NoStartCity, NoStartCity}));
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
    // Row and column 0 are the band, so a city's cells lie one past its index: 1 and 2 here stand
    // for cities 0 and 1.
    form.SGValues->SetCells(1, 2, QStringLiteral("0"));
    form.SGValues->SetCells(1, 3, QStringLiteral("abc"));
    form.SGValues->SetCells(0, 1, QStringLiteral("7"));
    form.SGValues->SetCells(1, 0, QStringLiteral("7"));
    form.LBCities->SetItemIndex(0);
    form.BCalculate->Click();
    EXPECT_EQ(Report(), (QStringList{"Город 0 => Город 1 - не найден путь", "Город 0 => Город 2 - не найден путь"}));
}

TEST_F(RouteCalculationTest, CitiesWithTheSameNameAreStillToldApart)
{
    // The route 0, 3, 2 reads A, B, A and totals 4 + 4 = 8; matching by name would confuse it with
    // the start.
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

TEST_F(RouteCalculationTest, ReportMatchesAnExhaustiveSearchOnRandomTables)
{
    // The fixed seed repeats the same tables on each run, so a reported table number can be found
    // again.
    QRandomGenerator random(20261215);
    for (int table = 0; table < 300; ++table) {
        const int n = 1 + static_cast<int>(random.bounded(7));
        // Lengths of only 1 to 4 make equal totals frequent, which puts the tie rule to the test.
        const std::vector<TRoad> roads = RandomRoads(random, n, {67, 4, random.bounded(2) == 0});
        LoadTable(Cities(n), roads);
        for (int start = 0; start < n; ++start) {
            form.LBCities->SetItemIndex(start);
            form.BCalculate->Click();
            ASSERT_EQ(Report(), BruteForceReport(Cities(n), RoadMatrix(n, roads), start))
                << "table " << table << ", start " << start << "\n" << Table().join('\n').toStdString();
        }
    }
}

} // namespace
