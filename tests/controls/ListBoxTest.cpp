// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"
#include "Label.h"
#include "ListBox.h"
#include "LogicalShot.h"
#include "WindowFont.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ListBoxTest : public testing::Test {
protected:
    TForm form;
    TListBox& list = *Create<TListBox>(form);

    // The window's font, which the list takes from it.
    void SetUp() override
    {
        // The row height of 15 expected in the clicking test goes with this font at 13 pixels, so
        // changing either means changing both.
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(13);
        form.SetFont(font);
    }

    void AddAll(std::initializer_list<const char*> Names)
    {
        for (const char* name : Names)
            list.Items().Add(QString::fromUtf8(name));
    }

    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < list.Items().Count(); ++i)
            names << list.Items().Strings(i);
        return names;
    }
};

TEST_F(ListBoxTest, KeepsEntriesInTheOrderAdded)
{
    // A duplicate and an entry of blanks alone are included to show that the list neither sorts,
    // merges nor trims what it is given.
    AddAll({"Город 1", "Альфа", "Город 1", "  "});
    EXPECT_EQ(Names(), (QStringList{"Город 1", "Альфа", "Город 1", "  "}));
    list.Items().Delete(1);
    EXPECT_EQ(Names(), (QStringList{"Город 1", "Город 1", "  "}));
    // Three entries are left after the delete, so valid indexes are 0 to 2 and 3 is the first one
    // past the end.
    EXPECT_THROW(list.Items().Strings(3), std::out_of_range);
    EXPECT_THROW(list.Items().Delete(-1), std::out_of_range);
}

TEST_F(ListBoxTest, TheArrowKeysHomeAndEndPickAnEntry)
{
    AddAll({"a", "b", "c", "d"});
    list.setGeometry(0, 0, 100, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    list.setFocus();
    struct TPick {
        const char* Name;
        Qt::Key Key;
        int Picked;
    };
    // The order of the picks matters, as each key starts from the entry the last one picked: End
    // goes to 3, Up from there to 2, Home to 0, and Down to 1.
    for (const TPick& pick : std::vector<TPick>{
             {"End", Qt::Key_End, 3}, {"Up", Qt::Key_Up, 2}, {"Home", Qt::Key_Home, 0}, {"Down", Qt::Key_Down, 1}}) {
        QTest::keyClick(&list, pick.Key);
        EXPECT_EQ(list.ItemIndex(), pick.Picked) << pick.Name;
    }
}

TEST_F(ListBoxTest, SelectionFollowsItsEntry)
{
    AddAll({"a", "b", "c", "d"});
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), 2);

    list.Items().Add(QStringLiteral("e"));
    EXPECT_EQ(list.ItemIndex(), 2);
    // Entry c sits at index 2; removing a in front of it moves it to 1, and the selection must
    // move along with it.
    list.Items().Delete(0);
    EXPECT_EQ(list.ItemIndex(), 1) << "still on c";

    // Deleting the selected entry leaves none selected, so a second delete
    // cannot silently remove a neighbour.
    list.Items().Delete(1);
    EXPECT_EQ(list.ItemIndex(), -1);

    // The list now holds b, d and e. Picking b first gives Clear() a selection to drop; without it
    // the -1 below would already hold beforehand.
    list.SetItemIndex(0);
    list.Items().Clear();
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Items().Count(), 0);
}

TEST_F(ListBoxTest, IndexesOutsideTheListSelectNothing)
{
    AddAll({"a", "b"});
    // A valid pick comes before each bad index, so the -1 that follows shows that an existing
    // selection was cleared and not merely that none was ever made.
    list.SetItemIndex(1);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    // With two entries, 2 is the first index past the end; it clears the selection instead of
    // settling on the last entry.
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ListBoxTest, UserSelectsOneEntryAtATimeByClicking)
{
    AddAll({"a", "b", "c"});
    list.setGeometry(0, 0, 200, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // visualRect answers in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the list itself.
    const QRect second = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(second.height(), 15);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.ItemIndex(), 1);
    const QRect third = list.visualRect(list.model()->index(2, 0));
    // In a list that allows several selections, a click with Ctrl would add c to b. Here it must
    // replace b, leaving one selected index.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.selectionModel()->selectedIndexes().size(), 1);
}

// The first and last rows of Shot that hold a dark pixel, or -1 for none.
std::pair<int, int> RowsHoldingInk(const QImage& Shot)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < Shot.height(); ++y)
        for (int x = 0; x < Shot.width(); ++x)
            if (Shot.pixelColor(x, y).lightness() < 128) {
                // Rows are scanned from the top down, so first keeps the earliest hit while last
                // is overwritten by each later one. Ink on rows 3 to 12 gives {3, 12}; a blank
                // image leaves {-1, -1}.
                first = first < 0 ? y : first;
                last = y;
            }
    return {first, last};
}

using ListBoxLook = ListBoxTest;

TEST_F(ListBoxLook, ARowIsOneLineOfTheListsFontAndShowsTheWholeName)
{
    SKIP_WITHOUT_THE_WINDOWS_FONT();
    // High and low letters: a cut row loses the top of the one or the foot
    // of the other. The label shows the same name whole.
    const QString name = QStringLiteral("Йуд");
    list.Items().Add(name);
    list.Items().Add(name);
    list.setGeometry(0, 0, 200, 200);
    TLabel& whole = *Create<TLabel>(form);
    // Below the list, which ends at y 199, so the two do not overlap.
    whole.move(0, 250);
    whole.SetCaption(name);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    for (const int pixelSize : {13, 20, 26}) {
        SCOPED_TRACE("font of " + std::to_string(pixelSize) + " pixels");
        QFont font = list.font();
        font.setPixelSize(pixelSize);
        list.setFont(font);
        whole.setFont(font);
        // Fits the label to the new font; at its old size it could cut the very text that serves
        // as the measure.
        whole.adjustSize();
        // Lays the rows out now, so that visualRect below gives the height for the new font and
        // not one from an earlier pass.
        list.doItemsLayout();
        const QRect row = list.visualRect(list.model()->index(0, 0));
        EXPECT_EQ(row.height(), QFontMetrics(font).height());

        // Cutting the picture to the first row keeps the second entry's ink out and makes the
        // result count from the row's own top.
        const auto [top, bottom] = RowsHoldingInk(LogicalShot(*list.viewport()).copy(row));
        const auto [wholeTop, wholeBottom] = RowsHoldingInk(LogicalShot(whole));
        // A blank row would give -1 for both ends and so a height of 0, which is no measure of a
        // name; the test stops here instead.
        ASSERT_GE(top, 0) << "the name is drawn";
        // Compares heights, not positions, because the label may place its text at another offset:
        // ink on rows 2 to 11 and on rows 4 to 13 both span 9. One pixel of difference is allowed.
        EXPECT_NEAR(bottom - top, wholeBottom - wholeTop, 1) << "the whole name";
    }
}

} // namespace
