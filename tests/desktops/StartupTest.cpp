// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user sees on every desktop as the program starts and as its window
// closes: the start-up window with its title and size, then an end with
// success and not a word of output.

#include "Await.h"
#include "StartupWindow.h"
#include "TestDesktops.h"
#include "TimeLimits.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StartupTest : public DesktopTest<TDesktopKind> {};

TEST_P(StartupTest, ShowsTheStartupWindowAndEndsCleanlyWhenClosed)
{
    ExpectStartupWindowAndCleanExit(*TestDesktop().StartProgram(SHORTEST_PATH_PROGRAM));
}

// The words the check above requires none of are seen where a program on a
// desktop writes some, to its standard output and error alike.
TEST(ProgramOnADesktop, WhatItWritesIsSeen)
{
    const TVirtualDisplay display;
    const TProgramOnDisplay program(display, {"sh", "-c", "echo to-output; echo to-error >&2; exec sleep 600"}, {});
    EXPECT_TRUE(Await(ReactionTimeout, [&] { return program.Output() == "to-output\nto-error\n"; }))
        << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, StartupTest,
                         testing::Values(TDesktopKind::X11, TDesktopKind::X11UnderAWindowManager,
                                         TDesktopKind::Wayland),
                         [](const testing::TestParamInfo<TDesktopKind>& Kind) { return NameOf(Kind.param); });

} // namespace
