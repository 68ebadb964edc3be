// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RepeatedClose.h"

#include "BusyMachine.h"
#include "TimeLimits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Starts a new program in each round and closes its window under load, alternating between an
// immediate close and one after Session. A program that outlasts ExitTimeout is only counted, and
// the count is checked after the loop, so one hang does not cut the remaining rounds short. A
// fatal failure does end the run.
void ExpectEveryCloseToEndTheProgram(const std::function<std::unique_ptr<TProgramOnDesktop>()>& Start,
                                     const std::function<void(TProgramOnDesktop&)>& Session, int Rounds)
{
    const TBusyMachine busy;
    int hung = 0;
    for (int round = 1; round <= Rounds; ++round) {
        // Odd rounds close at once: of 4 rounds, 1 and 3 do, and 2 and 4 play Session first.
        const bool atOnce = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (atOnce ? ", closed at once" : ", closed after a session"));
        const std::unique_ptr<TProgramOnDesktop> program = Start();
        if (atOnce)
            ASSERT_TRUE(program->WaitForWindow(WindowTimeout)) << "the program showed no window";
        else
            Session(*program);
        // A fatal assertion inside Session returns only from the function it stands in, so the
        // failure has to be asked for here before the round goes on.
        if (testing::Test::HasFatalFailure())
            return;
        program->Close();
        const std::optional<int> status = program->WaitForExit(ExitTimeout);
        if (status) {
            EXPECT_EQ(*status, 0) << "the program failed when its window closed";
            EXPECT_EQ(program->Output(), "") << "the program wrote to its standard output or error";
        } else {
            ++hung;
        }
    }
    EXPECT_EQ(hung, 0) << hung << " of " << Rounds << " programs were still running " << ExitTimeout.count()
                       << " s after their window closed";
}
