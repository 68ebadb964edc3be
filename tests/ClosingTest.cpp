// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Closing the window ends the program with success, every time: closed as
// soon as it shows and after a short session, on a busy machine, on every
// desktop it runs on.

#include "BusyMachine.h"
#include "KeyboardSession.h"
#include "TestEnvironment.h"
#include "VirtualDisplay.h"
#ifndef SHORTEST_PATH_WINE_RUN
#include "Compositor.h"
#endif

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Far longer than a close takes on a busy machine: a program that has not
// ended by then never will.
constexpr std::chrono::seconds ExitTimeout(20);

// Random distances and a route calculation, by the keyboard; the report is
// copied, which shows that both commands were done.
template <class TProgram, class TDesktop>
void RunShortSession(TProgram& Program, const TDesktop& Desktop)
{
    AwaitStart(Program);
    if (testing::Test::HasFatalFailure())
        return;
    TKeyboardUser user(Program);
    user.Press("BRandomValues");
    user.Press("BCalculate");
    user.FocusOn("MInfo");
    ASSERT_FALSE(CopyReport(Program, Desktop).empty()) << "the session gave no report";
}

// Starts the program Rounds times and closes its window, every other time
// as soon as it shows and otherwise after a short session, with two cores
// kept busy throughout. Each program must end with success.
template <class TStart, class TDesktop>
void ExpectEveryCloseToEndTheProgram(TStart Start, const TDesktop& Desktop, int Rounds)
{
    const TBusyMachine busy;
    int hung = 0;
    for (int round = 1; round <= Rounds; ++round) {
        const bool atOnce = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (atOnce ? ", closed at once" : ", closed after a session"));
        auto program = Start();
        if (atOnce)
            ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the program showed no window";
        else
            RunShortSession(program, Desktop);
        if (testing::Test::HasFatalFailure())
            return;
        program.Close();
        const std::optional<int> status = program.WaitForExit(ExitTimeout);
        if (status)
            EXPECT_EQ(*status, 0) << "the program failed when its window closed";
        else
            ++hung;
    }
    EXPECT_EQ(hung, 0) << hung << " of " << Rounds << " programs were still running " << ExitTimeout.count()
                       << " s after their window closed";
}

#ifdef SHORTEST_PATH_WINE_RUN

TEST(ClosingTest, EveryCloseEndsTheProgramUnderWine)
{
    const TVirtualDisplay display;
    const std::string program = RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM");
    ExpectEveryCloseToEndTheProgram([&] { return TProgramOnDisplay(display, {SHORTEST_PATH_WINE_RUN, program}, {}); },
                                    display, 10);
}

#else

TEST(ClosingTest, EveryCloseEndsTheProgramOnWayland)
{
    const TCompositor compositor;
    ExpectEveryCloseToEndTheProgram([&] { return TProgramOnCompositor(compositor, SHORTEST_PATH_PROGRAM); },
                                    compositor, 40);
}

TEST(ClosingTest, EveryCloseEndsTheProgramOnX11WithoutAWindowManager)
{
    const TVirtualDisplay display;
    ExpectEveryCloseToEndTheProgram([&] { return TProgramOnDisplay(display, SHORTEST_PATH_PROGRAM); }, display, 10);
}

TEST(ClosingTest, EveryCloseEndsTheProgramOnX11WithAWindowManager)
{
    const TVirtualDisplay display;
    const TWindowManager windowManager(display);
    ExpectEveryCloseToEndTheProgram([&] { return TProgramOnDisplay(display, SHORTEST_PATH_PROGRAM); }, display, 10);
}

#endif

} // namespace
