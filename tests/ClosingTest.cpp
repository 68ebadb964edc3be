// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Closing the window ends the program with success, every time: closed as
// soon as it shows and after a short session, on a busy machine, on X11 and
// under Wine. The Wayland rounds are among the Wayland tests, which share
// one check that the desktop can start.

#include "Await.h"
#include "RepeatedClose.h"
#include "StartupWindow.h"
#include "TestEnvironment.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#ifdef SHORTEST_PATH_WINE_RUN

// Random distances and a route calculation, by the mouse: without a window
// manager, Wine gives its window no keyboard. The report, which changes,
// shows that both commands were done.
void RunMouseSession(TProgramOnDisplay& Program)
{
    ASSERT_TRUE(Program.WaitForWindow(WindowTimeout)) << "the program showed no window";
    const QImage before = DrawnScreenshot(Program);
    ASSERT_TRUE(ShowsStartupWindow(before)) << "the window does not show the start-up window";
    Program.Click(RandomButton);
    Program.Click(CalculateButton);
    EXPECT_TRUE(Await(ReactionTimeout, [&] {
        const QImage now = Program.Screenshot();
        return !now.isNull() && now.copy(ReportText) != before.copy(ReportText);
    })) << "the report did not change";
}

TEST(ClosingTest, EveryCloseEndsTheProgramUnderWine)
{
    const TVirtualDisplay display;
    const std::string program = RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM");
    ExpectEveryCloseToEndTheProgram([&] { return TProgramOnDisplay(display, {SHORTEST_PATH_WINE_RUN, program}, {}); },
                                    RunMouseSession, 10);
}

#else

TEST(ClosingTest, EveryCloseEndsTheProgramOnX11WithoutAWindowManager)
{
    const TVirtualDisplay display;
    ExpectEveryCloseToEndTheProgram([&] { return TProgramOnDisplay(display, SHORTEST_PATH_PROGRAM); },
                                    [&](TProgramOnDisplay& Program) { RunKeyboardSession(Program, display); }, 10);
}

TEST(ClosingTest, EveryCloseEndsTheProgramOnX11WithAWindowManager)
{
    const TVirtualDisplay display;
    const TWindowManager windowManager(display);
    ExpectEveryCloseToEndTheProgram([&] { return TProgramOnDisplay(display, SHORTEST_PATH_PROGRAM); },
                                    [&](TProgramOnDisplay& Program) { RunKeyboardSession(Program, display); }, 10);
}

#endif

} // namespace
