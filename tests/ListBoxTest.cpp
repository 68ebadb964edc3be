// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"
#include "ListBox.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks a TListBox through its entries, its selected index and simulated mouse clicks. The
// fixture creates the list box on a form; AddAll fills it through Items(), and Names reads it back
// the same way, so a test can compare the whole contents at once. An ItemIndex of -1 stands for no
// selection. The click test has to show the form first, because it aims at the rows' positions on
// screen.
class ListBoxTest : public testing::Test {
protected:
    TForm form;
    TListBox& list = *Create<TListBox>(form);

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
    AddAll({"Город 1", "Альфа", "Город 1", "  "});
    EXPECT_EQ(Names(), (QStringList{"Город 1", "Альфа", "Город 1", "  "}));
    list.Items().Delete(1);
    EXPECT_EQ(Names(), (QStringList{"Город 1", "Город 1", "  "}));
    // Three entries are left, so 3 is the first index past the end.
    EXPECT_THROW(list.Items().Strings(3), std::out_of_range);
    EXPECT_THROW(list.Items().Delete(-1), std::out_of_range);
}

TEST_F(ListBoxTest, SelectionFollowsItsEntry)
{
    AddAll({"a", "b", "c", "d"});
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), 2);

    list.Items().Add(QStringLiteral("e"));
    EXPECT_EQ(list.ItemIndex(), 2);
    // Removing "a" moves "c" from index 2 to index 1.
    list.Items().Delete(0);
    EXPECT_EQ(list.ItemIndex(), 1) << "still on c";

    // Deleting the selected entry leaves none selected, so a second delete
    // cannot silently remove a neighbour.
    list.Items().Delete(1);
    EXPECT_EQ(list.ItemIndex(), -1);

    // Selects an entry again, so that Clear has a selection to drop.
    list.SetItemIndex(0);
    list.Items().Clear();
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Items().Count(), 0);
}

TEST_F(ListBoxTest, IndexesOutsideTheListSelectNothing)
{
    AddAll({"a", "b"});
    // Starts from a real selection, so that -1 has something to undo.
    list.SetItemIndex(1);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    // With two entries, 2 is the first index past the end.
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ListBoxTest, UserSelectsOneEntryAtATimeByClicking)
{
    AddAll({"a", "b", "c"});
    list.setGeometry(0, 0, 200, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect second = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(second.height(), 15);

    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.ItemIndex(), 1);
    const QRect third = list.visualRect(list.model()->index(2, 0));
    // Ctrl+click would add a second entry in a list with multiple selection; here it must move the
    // selection instead.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.selectionModel()->selectedIndexes().size(), 1);
}

} // namespace
