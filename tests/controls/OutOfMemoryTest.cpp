// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "BitBtn.h"
#include "Form.h"
#include "Messages.h"
#include "ModalDialogs.h"
#include "OutOfMemory.h"
#include "StringGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <string>

// Memory running out inside a command, for real and as the test has it. This
// program allocates through operator new and delete of its own, on malloc
// and free: the sanitizer's own operator new cannot fail by throwing, as the
// standard's does, but ends the program.

namespace {

// Makes commands run out of memory and checks that the failure is reported and the program stays
// usable. One test throws std::bad_alloc from a dispatched command while a TOutOfMemory object
// exists, and expects the report on standard error. The parameterized test asks a grid for a huge
// size from a button's handler, and expects a message box and an unchanged grid. Both then click a
// button to show that later commands still run.
TEST(ApplicationOutOfMemory, WhenNotEvenTheErrorBoxCanBeBuiltTheReportGoesToStandardErrorAndTheProgramGoesOn)
{
    TForm form;
    TBitBtn& working = *Create<TBitBtn>(form);
    QStringList events;
    working.setGeometry(0, 0, 100, 25);
    working.OnClick = [&](TObject*) { events << "working"; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const std::function<void()> exhausting = [] { throw std::bad_alloc(); };
    bool escaped = false;
    testing::internal::CaptureStderr();
    {
        // The inner block ends this object's life before the captured text is copied and the
        // expectations are checked, as those steps may need memory themselves.
        const TOutOfMemory noMemory;
        try {
            TApplication::Dispatch(exhausting);
        } catch (...) {
            // Only a flag is set here, because building a failure message could allocate while
            // noMemory still exists.
            escaped = true;
        }
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(escaped) << "the failure crossed the message loop";
    EXPECT_NE(reported.find(OutOfMemory + "\n"), std::string::npos) << "standard error got: " << reported;

    // Created only after the failed dispatch, so an empty record means that the later click
    // brought up no box.
    TMessageBoxAnswerer answerer;
    QTest::mouseClick(&working, Qt::LeftButton);
    EXPECT_EQ(events, QStringList{"working"});
    EXPECT_TRUE(answerer.Seen().empty());
}

// A shape whose next step up needs more memory than any address space holds.
struct TOutsizedGrowth {
    const char* Name;
    int Cols, Rows;
    // A plain function pointer is enough, as the lambdas in the suite's list capture nothing.
    void (*Grow)(TStringGrid& Grid);
};

void PrintTo(const TOutsizedGrowth& Growth, std::ostream* Out)
{
    *Out << Growth.Name;
}

// Members are initialized in the order of their declaration, so form must stay first: the other
// three are created from it.
class StringGridOutOfMemoryTest : public testing::TestWithParam<TOutsizedGrowth> {
protected:
    TForm form;
    TStringGrid& grid = *Create<TStringGrid>(form);
    TBitBtn& grow = *Create<TBitBtn>(form);
    TBitBtn& next = *Create<TBitBtn>(form);
};

TEST_P(StringGridOutOfMemoryTest, GrowingPastWhatMemoryHoldsIsReportedAndChangesNothing)
{
    const TOutsizedGrowth& shape = GetParam();
    grow.setGeometry(0, 0, 100, 25);
    next.setGeometry(100, 0, 100, 25);
    grid.setGeometry(0, 30, 300, 200);
    grid.SetColCount(shape.Cols);
    grid.SetRowCount(shape.Rows);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetCells(1, 1, QStringLiteral("kept"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The spies start after the setup, so they count only the resets caused by the two clicks.
    QSignalSpy resetBegun(grid.model(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy resetEnded(grid.model(), &QAbstractItemModel::modelReset);

    grow.OnClick = [&](TObject*) { shape.Grow(grid); };
    TMessageBoxAnswerer answerer;
    QTest::mouseClick(&grow, Qt::LeftButton);
    EXPECT_EQ(answerer.Texts(), QStringList{QString::fromStdString(OutOfMemory)});
    // Equal counts also hold if no reset was begun at all; what fails is one begun and not ended,
    // such as 1 against 0.
    EXPECT_EQ(resetBegun.count(), resetEnded.count()) << "the view is left in a reset";
    EXPECT_EQ(grid.ColCount(), shape.Cols);
    EXPECT_EQ(grid.RowCount(), shape.Rows);
    EXPECT_EQ(grid.Cells(1, 1), u"kept");

    next.OnClick = [&](TObject*) {
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetCells(3, 3, QStringLiteral("next"));
    };
    QTest::mouseClick(&next, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(answerer.Texts(), QStringList{QString::fromStdString(OutOfMemory)}) << "no second failure";
    EXPECT_EQ(resetBegun.count(), resetEnded.count());
    // Four columns less the one in the band leave three sections in the header.
    EXPECT_EQ(grid.horizontalHeader()->count(), 3);
    EXPECT_EQ(grid.verticalHeader()->count(), 3);
    // The model leaves out the band, so grid cell (3, 3) is its index (2, 2).
    EXPECT_EQ(grid.model()->index(2, 2).data().toString(), u"next");
    EXPECT_EQ(grid.Cells(1, 1), u"kept");
}

// The first shape asks for 2,147,483,647 columns by 10,000 rows, about 2.1 * 10^13 cells; the
// second for as many rows by 3 columns, about 6.4 * 10^9.
INSTANTIATE_TEST_SUITE_P(Shapes, StringGridOutOfMemoryTest,
    testing::Values(TOutsizedGrowth{"Columns", 3, 10'000,
                                    [](TStringGrid& Grid) { Grid.SetColCount(std::numeric_limits<int>::max()); }},
                    TOutsizedGrowth{"Rows", 100'000, 3,
                                    [](TStringGrid& Grid) { Grid.SetRowCount(std::numeric_limits<int>::max()); }}),
    [](const testing::TestParamInfo<TOutsizedGrowth>& Info) { return std::string(Info.param.Name); });

} // namespace
