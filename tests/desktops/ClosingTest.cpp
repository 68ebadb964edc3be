// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Closing the window ends the program with success, every time: closed as
// soon as it shows and after a short session by the keyboard, on a busy
// machine, on every desktop.

#include "Sessions.h"
#include "RepeatedClose.h"
#include "TestDesktops.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct TClosingCase {
    TDesktopKind Desktop;
    int Rounds;

    friend void PrintTo(const TClosingCase& Case, std::ostream* Out)
    {
        *Out << NameOf(Case.Desktop) << ", " << Case.Rounds << " rounds";
    }
};

class ClosingTest : public DesktopTest<TClosingCase> {};

TEST_P(ClosingTest, EveryCloseEndsTheProgram)
{
    ExpectEveryCloseToEndTheProgram([&] { return TestDesktop().StartProgram(SHORTEST_PATH_PROGRAM); },
                                    RunShortKeyboardSession, GetParam().Rounds);
}

// Qt's Wayland client has hung while it shut down: more rounds there.
INSTANTIATE_TEST_SUITE_P(Desktops, ClosingTest,
                         testing::Values(TClosingCase{TDesktopKind::X11, 10},
                                         TClosingCase{TDesktopKind::X11UnderAWindowManager, 10},
                                         TClosingCase{TDesktopKind::Wayland, 40}),
                         [](const testing::TestParamInfo<TClosingCase>& Case) { return NameOf(Case.param.Desktop); });

} // namespace
