// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A user's whole session, on every desktop, by the keyboard alone and, where
// the desktop has a pointer for the tests, by the mouse: the same reports
// fixed in advance, the message boxes' captions and texts, and a clean end
// when the window closes.

#include "Sessions.h"
#include "StartupWindow.h"
#include "TestDesktops.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

enum class TInput { Keyboard, Mouse };

struct TSessionCase {
    TDesktopKind Desktop;
    TInput Input;

    friend void PrintTo(const TSessionCase& Case, std::ostream* Out)
    {
        *Out << NameOf(Case.Desktop) << (Case.Input == TInput::Mouse ? ", by the mouse" : ", by the keyboard");
    }
};

class SessionTest : public DesktopTest<TSessionCase> {};

TEST_P(SessionTest, GivesTheSessionsReportsAndEndsCleanly)
{
    if (GetParam().Desktop != TDesktopKind::Wayland) {
        // The pointer rests away from the window, where it takes no part.
        const TCommandResult moved = TestDesktop().Desktop().Run({"xdotool", "mousemove", "0", "0"});
        ASSERT_EQ(moved.ExitStatus, 0) << moved.Output;
    }
    const std::unique_ptr<TProgramOnDesktop> program = TestDesktop().StartProgram(SHORTEST_PATH_PROGRAM);
    const TReports reports = GetParam().Input == TInput::Mouse
                                 ? PlayByMouse(*program, FullSession())
                                 : PlayByKeyboard(*program, FullSession());
    ASSERT_FALSE(HasFatalFailure());
    ExpectSessionReports(reports);
    ExpectCleanExitOnClose(*program);
}

// Sway's pointer is not the tests' to move: on Wayland, the keyboard alone.
// The desktop's name ends each case's name.
INSTANTIATE_TEST_SUITE_P(Desktops, SessionTest,
                         testing::Values(TSessionCase{TDesktopKind::X11, TInput::Keyboard},
                                         TSessionCase{TDesktopKind::X11, TInput::Mouse},
                                         TSessionCase{TDesktopKind::X11UnderAWindowManager, TInput::Keyboard},
                                         TSessionCase{TDesktopKind::X11UnderAWindowManager, TInput::Mouse},
                                         TSessionCase{TDesktopKind::Wayland, TInput::Keyboard}),
                         [](const testing::TestParamInfo<TSessionCase>& Case) {
                             return std::string(Case.param.Input == TInput::Mouse ? "ByMouseOn" : "ByKeyboardOn")
                                    + NameOf(Case.param.Desktop);
                         });

} // namespace
