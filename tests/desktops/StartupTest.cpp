// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user sees on every desktop as the program starts and as its window
// closes: the start-up window with its title and size, then an end with
// success and not a word of output.

#include "StartupWindow.h"
#include "TestDesktops.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StartupTest : public DesktopTest<TDesktopKind> {};

TEST_P(StartupTest, ShowsTheStartupWindowAndEndsCleanlyWhenClosed)
{
    ExpectStartupWindowAndCleanExit(*TestDesktop().StartProgram(SHORTEST_PATH_PROGRAM));
}

INSTANTIATE_TEST_SUITE_P(Desktops, StartupTest,
                         testing::Values(TDesktopKind::X11, TDesktopKind::X11UnderAWindowManager,
                                         TDesktopKind::Wayland),
                         [](const testing::TestParamInfo<TDesktopKind>& Kind) { return NameOf(Kind.param); });

} // namespace
