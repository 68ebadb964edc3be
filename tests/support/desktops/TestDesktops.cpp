// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDesktops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

// Turns a desktop kind into a running desktop and into programs shown on it. TTestDesktop holds
// either a compositor or an X display, and its other methods choose by whether the compositor is
// there. StartDesktopForTest builds it and turns a failed start into a skipped or failed test.
std::string NameOf(TDesktopKind Kind)
{
    switch (Kind) {
    case TDesktopKind::X11:
        return "X11";
    case TDesktopKind::X11UnderAWindowManager:
        return "X11UnderAWindowManager";
    case TDesktopKind::Wayland:
        return "Wayland";
    }
    return "Unknown";
}

TTestDesktop::TTestDesktop(TDesktopKind Kind)
{
    if (Kind == TDesktopKind::Wayland) {
        compositor_ = std::make_unique<TCompositor>();
        return;
    }
    display_ = std::make_unique<TVirtualDisplay>();
    // The window manager needs a running display, so it comes second; as the later member it is
    // also destroyed first.
    if (Kind == TDesktopKind::X11UnderAWindowManager)
        windowManager_.emplace(*display_);
}

const TDesktop& TTestDesktop::Desktop() const
{
    if (compositor_)
        return *compositor_;
    return *display_;
}

std::unique_ptr<TProgramOnDesktop> TTestDesktop::StartProgram(const std::string& Path) const
{
    if (compositor_)
        return std::make_unique<TProgramOnCompositor>(*compositor_, Path);
    return std::make_unique<TProgramOnDisplay>(*display_, Path);
}

bool SkippedWithoutWayland(const std::string& Why)
{
    const char* ci = std::getenv("CI");
    if (ci && std::string_view(ci) == "true")
        return false;
    // GTEST_SKIP returns from the function around it without a value. The lambda takes that
    // return, so this function can go on to return true.
    [&] { GTEST_SKIP() << SHORTEST_PATH_WAYLAND_SKIPPED " for the tests: " << Why; }();
    return true;
}

void StartDesktopForTest(TDesktopKind Kind, std::unique_ptr<TTestDesktop>& Desktop)
{
    try {
        Desktop = std::make_unique<TTestDesktop>(Kind);
    } catch (const std::runtime_error& Error) {
        if (Kind == TDesktopKind::Wayland && SkippedWithoutWayland(Error.what()))
            return;
        FAIL() << "the desktop did not start: " << Error.what();
    }
}
