// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupWindow.h"
#include "TestEnvironment.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

#ifdef SHORTEST_PATH_WINE_RUN
// The Windows build's executable, named by its tests, under Wine.
TProgramOnDisplay StartProgram(const TVirtualDisplay& Display)
{
    // The Wine runner is fixed when the tests are built, while the Windows program's path is read
    // from the environment on each start.
    return TProgramOnDisplay(Display, {SHORTEST_PATH_WINE_RUN, RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM")}, {});
}
#else
TProgramOnDisplay StartProgram(const TVirtualDisplay& Display)
{
    return TProgramOnDisplay(Display, SHORTEST_PATH_PROGRAM);
}
#endif

class EndToEndTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so the tests below can count on
    // a window that has shown.
    void SetUp() override { ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the program showed no window"; }

    // Must stay declared before the program: members are built in this order and destroyed in
    // reverse, so the display exists before the program starts on it and outlasts it. Each test
    // gets a fresh pair.
    TVirtualDisplay display;
    TProgramOnDisplay program = StartProgram(display);
};

TEST_F(EndToEndTest, ShowsTheMainWindowWithTheStartupReport)
{
    EXPECT_EQ(program.Title(), WindowTitle);
    EXPECT_EQ(program.Size(), WindowSize);

    const QImage shot = DrawnScreenshot(program);
    ASSERT_FALSE(shot.isNull()) << "the window could not be read";
    // Saved before the pixel checks, so the picture is there to look at when they fail. With the
    // variable unset nothing is written.
    if (const char* path = std::getenv("SHORTEST_PATH_SCREENSHOT")) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path), "PNG")) << "cannot write " << path;
    }
    // QRect's right and bottom are inclusive: a gap at x 10 that is 5 wide is reported as 10..14.
    for (const QRect& gap : Gaps)
        EXPECT_EQ(PixelsOtherThan(shot, gap, WindowColor), 0)
            << "the window colour does not fill the gap at x " << gap.left() << ".." << gap.right() << ", y "
            << gap.top() << ".." << gap.bottom();
    EXPECT_EQ(TextLines(shot, ReportText()), 3) << "the report box should show one line for each other city";
}

TEST_F(EndToEndTest, ExitsWithSuccessWhenTheUserClosesTheWindow)
{
    program.Close();
    EXPECT_EQ(program.WaitForExit(ExitTimeout), 0);
}

} // namespace
