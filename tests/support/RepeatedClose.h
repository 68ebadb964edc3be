// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window closed again and again, on any desktop: TStart starts the
// program there (a TProgramOnDisplay or a TProgramOnCompositor).

#include "BusyMachine.h"
#include "KeyboardSession.h"
#include "TimeLimits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

// Random distances and a route calculation, by the keyboard; the report is
// copied, which shows that both commands were done.
template <class TProgram, class TDesktop>
void RunKeyboardSession(TProgram& Program, const TDesktop& Desktop)
{
    const TEvidenceOnFailure evidence(Program);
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
// as soon as it shows and otherwise after Session, a short session of
// commands, with two cores kept busy throughout. Each program must end with
// success.
template <class TStart, class TSession>
void ExpectEveryCloseToEndTheProgram(TStart Start, TSession Session, int Rounds)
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
            Session(program);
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
