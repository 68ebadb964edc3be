// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KnownFills.h"
#include "MainFormFixture.h"
#include "Messages.h"
#include "ModalDialogs.h"
#include "Random.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

namespace {


// Presses the main form's command buttons and checks what they leave in the city list, the
// distance table, the report and the message boxes. The helpers fill in the name field and press
// the form's own buttons, so a test reaches its state through the handlers a user would set off.
// The expected roads are fixed in advance, which works because a random fill takes its numbers
// from the one generator that RandomGenerator() gives. What a fill yields therefore depends on the
// draws made before it, and the order of fills within a test matters.
class CommandsTest : public MainFormTest {
protected:
    // Goes through the button, so the band is rebuilt and the distances are emptied as well: a
    // test that needs roads fills the table after its last city. An empty name would bring up a
    // message box instead of a city.
    void AddCity(const QString& Name)
    {
        form.ENewCityName->SetText(Name);
        form.BCityAdd->Click();
    }

    void AddCities(int Count)
    {
        for (const QString& name : Cities(Count))
            AddCity(name);
    }

    // How many numbers the program's generator drew while Command ran.
    static int DrawsDuring(const std::function<void()>& Command)
    {
        // A copy, taken before the command runs. It is stepped on afterwards until its seed is the
        // one the command left, and the steps are the draws. The range given to Random plays no
        // part in the count.
        TRandomGenerator replay = RandomGenerator();
        Command();
        const std::uint32_t after = RandomGenerator().Seed();
        // A command that draws nothing leaves the seeds equal, and the loop ends at 0. The limit
        // of 100000 ends the search when the seed is never met, as when a command sets the
        // generator anew, and the test then fails on that number instead of hanging.
        int draws = 0;
        for (; replay.Seed() != after && draws < 100000; ++draws)
            replay.Random(1);
        return draws;
    }

    // The header band: row 0 and column 0, which must list the same names.
    QStringList Band() const
    {
        QStringList names;
        // Starts at 1 to pass over the corner cell, which belongs to neither header. A grid of one
        // cell gives an empty list.
        for (int i = 1; i < form.SGValues->ColCount(); ++i) {
            EXPECT_EQ(form.SGValues->Cells(0, i), form.SGValues->Cells(i, 0));
            names << form.SGValues->Cells(i, 0);
        }
        return names;
    }

};

TEST_F(CommandsTest, RandomDistancesFromTheStartingStateOfTheGenerator)
{
    AddCities(4);
    const auto press = [this] { form.BRandomValues->Click(); };

    // Four cities make six pairs. Each pair takes one draw to decide whether it has a road, and
    // each road one more for its length: 6 + 1 = 7 here, 6 + 3 = 9 for the second fill, and 6
    // alone for the third, which has no roads.
    EXPECT_EQ(DrawsDuring(press), 7);
    EXPECT_EQ(Roads(), FirstFillOfFour);

    EXPECT_EQ(DrawsDuring(press), 9);
    EXPECT_EQ(Roads(), SecondFillOfFour);

    EXPECT_EQ(DrawsDuring(press), 6);
    EXPECT_TRUE(Roads().empty());
}

// The fill's rules at their edges, from generator states chosen for them:
// a first draw below 100 of 9 gives a road and one of 10 none, and the draw
// after it gives the shortest road, 20, and the longest, 219.
TEST_F(CommandsTest, RandomDistancesAtTheEdgesOfTheirRules)
{
    struct TEdge {
        std::uint32_t State;
        std::int32_t FirstDraw;
        std::vector<TRoad> Roads;
    };
    AddCities(2);
    for (const auto& [state, firstDraw, roads] : std::vector<TEdge>{
             {286569136, 9, {{0, 1, 56}}},
             {1677944709, 10, {}},
             {649090867, 0, {{0, 1, 20}}},
             {1139869511, 5, {{0, 1, 219}}},
         }) {
        // Checks the chosen state on a generator of its own, so the program's generator still
        // stands at that state when the button is pressed. If the generator's arithmetic changed,
        // this would fail first and tell that apart from a change in the fill's rules.
        ASSERT_EQ(TRandomGenerator(state).Random(100), firstDraw) << "from state " << state;
        RandomGenerator() = TRandomGenerator(state);
        form.BRandomValues->Click();
        EXPECT_EQ(Roads(), roads) << "from state " << state;
    }
}

TEST_F(CommandsTest, RandomDistancesWithOneCityOnlyClears)
{
    AddCity(QStringLiteral("Один"));
    // One city makes no pair, so there is nothing to draw for.
    EXPECT_EQ(DrawsDuring([this] { form.BRandomValues->Click(); }), 0);
    EXPECT_EQ(Table(), (QStringList{"|Один", "Один|"}));
}

TEST_F(CommandsTest, NoOtherCommandDraws)
{
    // The commands run in this order on one form, each on what the one before it left: the fifth
    // city, at index 4, is there to be deleted, and a city is still there to calculate from.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"add", [this] { AddCities(5); }},
        {"delete", [this] { form.LBCities->SetItemIndex(4); form.BCityDel->Click(); }},
        {"rebuild", [this] { form.BFillGrid->Click(); }},
        {"clear distances", [this] { form.BClear->Click(); }},
        {"calculate", [this] { form.LBCities->SetItemIndex(0); form.BCalculate->Click(); }},
        {"clear list", [this] { form.BCityClear->Click(); }},
    };
    for (const auto& [name, command] : commands)
        EXPECT_EQ(DrawsDuring(command), 0) << name;

    // So the first random fill still gives the table of a fresh start.
    AddCities(4);
    form.BRandomValues->Click();
    EXPECT_EQ(Roads(), FirstFillOfFour);
}

TEST_F(CommandsTest, ChangingTheListRebuildsTheBandAndEmptiesTheDistances)
{
    AddCities(4);
    form.BRandomValues->Click();
    AddCity(QStringLiteral("Пятый"));
    EXPECT_EQ(Band(), (QStringList{"Город 0", "Город 1", "Город 2", "Город 3", "Пятый"}));
    EXPECT_TRUE(Roads().empty());
    EXPECT_EQ(form.ENewCityName->Text(), QString());

    // Adding the city has emptied the table, so a distance is put in by hand. Without it the check
    // after the deletion would find no roads whatever the deletion did.
    form.SGValues->SetCells(2, 3, QStringLiteral("50"));
    form.LBCities->SetItemIndex(1);
    form.BCityDel->Click();
    EXPECT_EQ(Band(), (QStringList{"Город 0", "Город 2", "Город 3", "Пятый"}));
    // Four cities and the band's own column.
    EXPECT_EQ(form.SGValues->ColCount(), 5);
    EXPECT_EQ(form.SGValues->RowCount(), 5);
    EXPECT_TRUE(Roads().empty());
}

TEST_F(CommandsTest, RebuildKeepsTheListAndClearingDistancesKeepsTheBand)
{
    AddCities(4);
    form.BRandomValues->Click();
    form.BRandomValues->Click();
    form.BClear->Click();
    EXPECT_TRUE(Roads().empty());
    EXPECT_EQ(Band(), Cities(4));

    form.BRandomValues->Click();
    form.LBCities->SetItemIndex(2);
    form.BFillGrid->Click();
    EXPECT_TRUE(Roads().empty());
    EXPECT_EQ(CityNames(), Cities(4));
    EXPECT_EQ(Band(), Cities(4));
    // Rebuilding the table takes nothing from the list, so the selection stays too.
    EXPECT_EQ(form.LBCities->ItemIndex(), 2);
}

TEST_F(CommandsTest, AnEmptyListLeavesOneCellWithoutBand)
{
    form.BCityClear->Click();
    // Table() gives one string for each row, its cells parted by bars: a single empty string is
    // one row of one empty cell.
    EXPECT_EQ(Table(), QStringList{""});
    EXPECT_EQ(form.SGValues->FixedCols(), 0);
    EXPECT_EQ(form.SGValues->FixedRows(), 0);

    AddCity(QStringLiteral("Первый"));
    EXPECT_EQ(Table(), (QStringList{"|Первый", "Первый|"}));
    EXPECT_EQ(form.SGValues->FixedCols(), 1);
    EXPECT_EQ(form.SGValues->FixedRows(), 1);

    // Deleting the last city must lead to the same single cell as clearing the list, with the
    // fixed row and column gone again.
    form.LBCities->SetItemIndex(0);
    form.BCityDel->Click();
    EXPECT_TRUE(CityNames().isEmpty());
    EXPECT_EQ(form.SGValues->ColCount(), 1);
    EXPECT_EQ(form.SGValues->RowCount(), 1);
    EXPECT_EQ(form.SGValues->FixedCols(), 0);

    AddCities(2);
    form.BCityClear->Click();
    EXPECT_EQ(form.SGValues->ColCount(), 1);
    EXPECT_EQ(form.SGValues->FixedRows(), 0);
}

TEST_F(CommandsTest, UserErrorsShowTheirMessageAndChangeNothing)
{
    AddCities(3);
    form.BRandomValues->Click();
    form.LBCities->SetItemIndex(0);
    form.BCalculate->Click();
    // An index of -1 selects no city, which is what makes the deletion below a user's error. The
    // roads and the report made above give the two commands something to spoil.
    form.LBCities->SetItemIndex(-1);
    const TWindowState before = State();

    TMessageBoxAnswerer answerer;
    form.BCityAdd->Click();
    EXPECT_EQ(State(), before);
    form.BCityDel->Click();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(answerer.Texts(), AsQStrings({NoCityName, NoCityToDelete}));
    for (const TSeenMessageBox& box : answerer.Seen())
        EXPECT_EQ(box.Title.toStdString(), MessageBoxCaption);
}

TEST_F(CommandsTest, DeletingTwiceDoesNotRemoveANeighbour)
{
    AddCities(3);
    form.LBCities->SetItemIndex(1);
    form.BCityDel->Click();
    TMessageBoxAnswerer answerer;
    // The deletion left no city selected. Had index 1 stayed selected, this press would remove
    // "Город 2", which moved up into that place.
    form.BCityDel->Click();
    EXPECT_EQ(CityNames(), (QStringList{"Город 0", "Город 2"}));
    EXPECT_EQ(answerer.Texts(), AsQStrings({NoCityToDelete}));
}

TEST_F(CommandsTest, NamesAreTakenAsTheyStand)
{
    // Blanks alone, blanks around a name, the same name twice, characters outside the Basic
    // Multilingual Plane and a very long name: none may be trimmed, merged, refused or cut.
    const QStringList names = {
        QStringLiteral("  "), QStringLiteral(" Тверь "), QStringLiteral("Тверь"), QStringLiteral("Тверь"),
        QStringLiteral("東京 🚗"), QString(100000, u'Я')};
    for (const QString& name : names)
        AddCity(name);
    form.BRandomValues->Click();
    EXPECT_EQ(CityNames(), names);
    EXPECT_EQ(Band(), names);
    ASSERT_EQ(Roads(), FirstFillOfSix);

    form.LBCities->SetItemIndex(5);
    form.BCalculate->Click();
    const QString from = names[5] + " => ";
    // Both routes beyond names[2] pass through it, 78 from the start, so 192 leaves 114 for the
    // second leg and 266 leaves 188. names[2] and names[3] read the same, so a search that told
    // cities apart by name would mix them up.
    EXPECT_EQ(Report(), (QStringList{from + names[0] + " - не найден путь", from + names[1] + " - не найден путь",
                                     from + names[2] + " = 78", from + names[2] + " => " + names[3] + " = 192",
                                     from + names[2] + " => " + names[4] + " = 266"}));
}

TEST_F(CommandsTest, RoutesAfterASecondRandomFill)
{
    AddCities(4);
    form.BRandomValues->Click();
    form.LBCities->SetItemIndex(0);
    form.BCalculate->Click();
    EXPECT_EQ(Report(), AsQStrings(StartupReport));

    form.BRandomValues->Click();
    form.LBCities->SetItemIndex(1);
    form.BCalculate->Click();
    // The first fill's road of 26 between cities 0 and 1 is gone, and the new report replaces the
    // old one instead of following it.
    EXPECT_EQ(Report(), (QStringList{"Город 1 => Город 0 - не найден путь", "Город 1 => Город 2 = 114",
                                     "Город 1 => Город 3 = 188"}));
}

} // namespace
