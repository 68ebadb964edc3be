// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BitBtn.h"
#include "EveryStyle.h"
#include "Form.h"
#include "LogicalShot.h"
#include "ModalDialogs.h"
#include "StringGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests TStringGrid through its own cell coordinates and through the Qt model and view that show
// it. The grid counts columns first and includes the fixed band, while the model takes the row
// first and leaves the band out, handing its texts over as header data. With a band of one, grid
// cell (1, 1) is therefore model index (0, 0). Cell writes reach the view by notifications sent
// later from the event loop. The look tests draw the widgets under each style and compare pixels
// with the palette.
class StringGridTest : public testing::Test {
protected:
    TForm form;
    TStringGrid& grid = *Create<TStringGrid>(form);

    // Sets the grid to Cols x Rows with a band of one row and one column.
    void Shape(int Cols, int Rows)
    {
        // The counts come before the bands, because a band must be smaller than its count or it is
        // refused.
        grid.SetColCount(Cols);
        grid.SetRowCount(Rows);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
    }

    // The centre of the view's cell at (column, row), counted as the grid
    // counts its cells.
    QPoint CellCenter(int ViewCol, int ViewRow) const
    {
        // visualRect() answers in the viewport's coordinates, so clicks at this point must go to
        // grid.viewport(), not to the grid.
        return grid.visualRect(grid.model()->index(ViewRow, ViewCol)).center();
    }
};

TEST_F(StringGridTest, StartsWithFiveByFiveAndABand)
{
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cells(4, 4), QString());
}

TEST_F(StringGridTest, ShrinkingToOneCellRemovesTheBandAndGrowingKeepsItAway)
{
    // With one column left, a band of one would no longer be less than the count, so it drops to
    // 0. The five rows still have room for theirs.
    grid.SetColCount(1);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.FixedRows(), 1);
    grid.SetRowCount(1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());

    // Cell (0, 0) is then an ordinary cell of the view.
    grid.SetCells(0, 0, QStringLiteral("x"));
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), u"x");

    // Growing does not bring the band back; it stays at 0 until the caller sets it again.
    grid.SetColCount(3);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    EXPECT_FALSE(grid.horizontalHeader()->isHidden());
    EXPECT_FALSE(grid.verticalHeader()->isHidden());
}

TEST_F(StringGridTest, RefusesABandAsWideAsTheGrid)
{
    Shape(2, 2);
    // The exception is caught by hand so that its text can be checked too. A band of 2 in 2
    // columns is the smallest one refused.
    try {
        grid.SetFixedCols(2);
        FAIL() << "no refusal";
    } catch (const EInvalidGridOperation& error) {
        EXPECT_STREQ(error.what(), "Fixed column count must be less than column count");
    }
    try {
        grid.SetFixedRows(3);
        FAIL() << "no refusal";
    } catch (const EInvalidGridOperation& error) {
        EXPECT_STREQ(error.what(), "Fixed row count must be less than row count");
    }
    // A refused call leaves the earlier band in place.
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
}

TEST_F(StringGridTest, ResizingKeepsTheCellsBothSizesShare)
{
    Shape(4, 4);
    grid.SetCells(1, 2, QStringLiteral("a"));
    grid.SetCells(3, 3, QStringLiteral("b"));
    grid.SetRowCount(6);
    // This drops column 3 and the "b" in it, so the column must be empty when it returns below.
    grid.SetColCount(3);
    EXPECT_EQ(grid.Cells(1, 2), u"a");
    EXPECT_EQ(grid.Cells(2, 5), QString());
    grid.SetColCount(4);
    EXPECT_EQ(grid.Cells(3, 3), QString());

    // Rows that leave the grid come back empty, also after it grew far.
    grid.SetRowCount(2);
    grid.SetRowCount(500);
    EXPECT_EQ(grid.Cells(1, 2), QString());
    EXPECT_EQ(grid.Cells(1, 0), QString());
    grid.SetCells(3, 499, QStringLiteral("far"));
    // The text must follow its coordinates, not a running position: counted row by row, cell (3,
    // 499) is number 499 * 4 + 3 = 1999 with 4 columns, but 499 * 40 + 3 = 19963 with 40.
    grid.SetColCount(40);
    EXPECT_EQ(grid.Cells(3, 499), u"far");
}

TEST_F(StringGridTest, CellsOutsideTheGridAreRefused)
{
    Shape(3, 3);
    // Indexes start at 0, so column 3 is the first one outside a grid of three.
    EXPECT_THROW(grid.Cells(3, 0), EInvalidGridOperation);
    EXPECT_THROW(grid.SetCells(0, -1, QString()), EInvalidGridOperation);
}

TEST_F(StringGridTest, BandTextsAreTheHeadersOfTheView)
{
    Shape(3, 3);
    grid.SetCells(1, 0, QStringLiteral("top 1"));
    grid.SetCells(0, 2, QStringLiteral("left 2"));
    grid.SetCells(2, 1, QStringLiteral("inner"));
    const QAbstractItemModel& model = *grid.model();
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.rowCount(), 2);
    // Section numbers skip the band: grid column 1 is horizontal section 0, and grid row 2 is
    // vertical section 1.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"top 1");
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), u"left 2");
    EXPECT_EQ(model.index(0, 1).data().toString(), u"inner");
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(StringGridTest, CellsAndBandKeepTheirSizeWhateverTheirTexts)
{
    Shape(3, 3);
    grid.SetCells(0, 1, QString(1000, u'W'));
    grid.SetCells(1, 0, QString(1000, u'W'));
    grid.resize(505, 257);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The grid's default cell: 64 pixels wide, 24 high.
    EXPECT_EQ(grid.columnWidth(0), 64);
    EXPECT_EQ(grid.rowHeight(0), 24);
    EXPECT_EQ(grid.verticalHeader()->width(), 64);
    EXPECT_EQ(grid.horizontalHeader()->height(), 24);
}

TEST_F(StringGridTest, ManyCellWritesSendOneNotification)
{
    Shape(101, 101);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy bandChanged(grid.model(), &QAbstractItemModel::headerDataChanged);
    for (int col = 0; col <= 100; ++col)
        for (int row = 0; row <= 100; ++row)
            grid.SetCells(col, row, QStringLiteral("1"));
    // All 10,201 writes are done, yet nothing has been sent, as the event loop has not run since.
    EXPECT_EQ(changed.count(), 0);
    // Writes posted together are all delivered in the same pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }, 60000));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex(), grid.model()->index(0, 0));
    // The one notification spans the whole model: 101 columns and rows less the band leave 100 of
    // each, so the last index is (99, 99).
    EXPECT_EQ(changed.first().at(1).toModelIndex(), grid.model()->index(99, 99));
    EXPECT_EQ(bandChanged.count(), 2);
}

TEST_F(StringGridTest, UserCanSelectARangeButNotTypeOrSelectTheBand)
{
    Shape(5, 5);
    grid.SetCells(1, 1, QStringLiteral("7"));
    form.resize(600, 400);
    grid.resize(505, 257);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCenter(1, 2));
    // The range runs from view cell (0, 0) to (1, 2): 2 columns by 3 rows make 6 cells.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 6);

    // A double click, typing and F2 are the usual ways to open an editor in a Qt view. An open
    // text editor would be a QLineEdit below the viewport.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(0, 0));
    QTest::keyClicks(grid.viewport(), QStringLiteral("12"));
    QTest::keyClick(grid.viewport(), Qt::Key_F2);
    EXPECT_EQ(grid.viewport()->findChild<QLineEdit*>(), nullptr) << "a cell editor opened";
    EXPECT_EQ(grid.Cells(1, 1), u"7");

    // A click on the band selects nothing there and leaves the selection alone.
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), selected);
    EXPECT_FALSE(grid.horizontalHeader()->sectionsMovable());
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

using StringGridLook = StringGridTest;

// Cell of Shot is drawn as a cell of the band: the button face with a raised
// edge. The face is read in the cell's right part, clear of a one-letter text.
void ExpectBandCell(const QImage& Shot, const QRect& Cell, const QPalette& Colors)
{
    // For a cell of 64 by 24 at (0, 0), right() is 63, so the face covers x 43 to 58 and y 4 to
    // 19, clear of the edges.
    const QRect face(Cell.right() - 20, Cell.top() + 4, 16, Cell.height() - 8);
    // QRect's right() and bottom() are the last pixels inside, hence <=. A failed ASSERT_EQ leaves
    // only this function, so one wrong pixel does not flood the output and the caller goes on.
    for (int y = face.top(); y <= face.bottom(); ++y)
        for (int x = face.left(); x <= face.right(); ++x)
            ASSERT_EQ(Shot.pixel(x, y), Colors.color(QPalette::Button).rgb()) << "at " << x << ", " << y;
    const QPoint middle = Cell.center();
    // The edge looks raised because its top and left are light and its bottom and right are dark.
    EXPECT_EQ(Shot.pixel(middle.x(), Cell.top()), Colors.color(QPalette::Light).rgb());
    EXPECT_EQ(Shot.pixel(Cell.left(), middle.y()), Colors.color(QPalette::Light).rgb());
    EXPECT_EQ(Shot.pixel(middle.x(), Cell.bottom()), Colors.color(QPalette::Dark).rgb());
    EXPECT_EQ(Shot.pixel(Cell.right(), middle.y()), Colors.color(QPalette::Dark).rgb());
}

TEST_F(StringGridLook, TheBandHasTheButtonFaceUnderEveryStyle)
{
    Shape(3, 3);
    grid.SetCells(1, 0, QStringLiteral("A"));
    grid.SetCells(0, 1, QStringLiteral("B"));
    grid.setGeometry(0, 0, 300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    UnderEveryStyle([&] {
        for (QHeaderView* band : {grid.horizontalHeader(), grid.verticalHeader()}) {
            // The shot is taken anew inside the callback, so that it shows the style then in
            // force. It covers the viewport, which is also what sectionViewportPosition() counts
            // from.
            const QImage shot = LogicalShot(*band->viewport());
            const int start = band->sectionViewportPosition(0);
            const int size = band->sectionSize(0);
            // A section's start and size run along the band; across it, the cell fills the whole
            // shot.
            const QRect cell = band->orientation() == Qt::Horizontal ? QRect(start, 0, size, shot.height())
                                                                     : QRect(0, start, shot.width(), size);
            ExpectBandCell(shot, cell, band->palette());
        }
    });
}

TEST_F(StringGridLook, TheCornerIsACellOfTheBandUnderEveryStyle)
{
    Shape(3, 3);
    grid.SetCells(0, 0, QStringLiteral("N"));
    grid.setGeometry(0, 0, 300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    UnderEveryStyle([&] {
        const QImage shot = LogicalShot(grid);
        // The corner lies beside the horizontal header and above the vertical one, so it takes x
        // and width from the vertical header, y and height from the horizontal one.
        const QRect corner(grid.verticalHeader()->x(), grid.horizontalHeader()->y(), grid.verticalHeader()->width(),
                           grid.horizontalHeader()->height());
        ExpectBandCell(shot, corner, grid.palette());
        // Cell (0, 0)'s text at the left.
        int ink = 0;
        // The scan keeps off the dark edges and stops just before right() - 20, where
        // ExpectBandCell starts to read the bare face. Each pixel darker than half lightness
        // counts as ink, so the text must be dark on a light face.
        for (int y = corner.top() + 4; y < corner.bottom() - 4; ++y)
            for (int x = corner.left() + 2; x < corner.right() - 20; ++x)
                ink += shot.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(ink, 0);
    });
}

} // namespace
