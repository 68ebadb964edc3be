// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktops the Linux program is tested on, each made the same way.

#include "Compositor.h"
#include "DesktopInterface.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

enum class TDesktopKind { X11, X11UnderAWindowManager, Wayland };

// A name for each, as a test's parameter shows it.
std::string NameOf(TDesktopKind Kind);
inline void PrintTo(TDesktopKind Kind, std::ostream* Out)
{
    *Out << NameOf(Kind);
}

// A desktop of its own kind for a test, with its window manager where it
// has one.
class TTestDesktop {
public:
    // Throws std::runtime_error, saying why, when the desktop cannot start.
    explicit TTestDesktop(TDesktopKind Kind);

    const TDesktop& Desktop() const;
    // The Qt program at Path, shown on this desktop.
    std::unique_ptr<TProgramOnDesktop> StartProgram(const std::string& Path) const;

private:
    std::unique_ptr<TVirtualDisplay> display_;
    std::optional<TWindowManager> windowManager_;
    std::unique_ptr<TCompositor> compositor_;
};

// Where the running test, or every test where the suite's environment asks,
// may skip for want of a Wayland desktop (everywhere but in CI, which must
// run every test), marks it skipped, saying Why in the words ctest reads as
// a skip, and returns true.
bool SkippedWithoutWayland(const std::string& Why);

// Starts the desktop of Kind for the running test into Desktop. Where it
// cannot start, Desktop stays empty and the test is marked: skipped for want
// of a Wayland desktop where it may skip, failed otherwise.
void StartDesktopForTest(TDesktopKind Kind, std::unique_ptr<TTestDesktop>& Desktop);

// The desktop a test's case names: the case itself, or its Desktop.
inline TDesktopKind DesktopOf(TDesktopKind Kind)
{
    return Kind;
}
template <class TCase>
TDesktopKind DesktopOf(const TCase& Case)
{
    return Case.Desktop;
}

// A test on a desktop of its own, of the kind its case names, started before
// the test's body, which runs only once the desktop has.
template <class TCase>
class DesktopTest : public testing::TestWithParam<TCase> {
protected:
    void SetUp() override { StartDesktopForTest(DesktopOf(this->GetParam()), desktop_); }
    const TTestDesktop& TestDesktop() const { return *desktop_; }

private:
    std::unique_ptr<TTestDesktop> desktop_;
};
