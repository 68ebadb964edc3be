// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

// How long the tests wait for what they expect. A test goes on as soon as it
// sees it; these only bound a hang, generously, for the sanitizer build on
// two busy cores and for Wine, whose first start on a display also makes its
// prefix.

// A program to show its window.
inline constexpr std::chrono::seconds WindowTimeout(180);
// A window to be drawn once shown.
inline constexpr std::chrono::seconds DrawTimeout(60);
// The program to answer a key, a click or a question of the desktop.
inline constexpr std::chrono::seconds ReactionTimeout(30);
// A program to end once its window is closed: one that has not ended by
// then never will.
inline constexpr std::chrono::seconds ExitTimeout(60);
// A Windows program run under Wine to its end.
inline constexpr std::chrono::seconds WineTimeout(180);
// Windows Installer under Wine to install or remove a package, or a Wine
// prefix of a test's own to be made.
inline constexpr std::chrono::minutes InstallerTimeout(5);
// A test desktop's own servers (the X server, the window manager, sway, the
// D-Bus session) to come up, and a command of its tools (xdotool, swaymsg)
// to end.
inline constexpr std::chrono::seconds DesktopTimeout(60);
// The same for QTest's waits, in milliseconds.
inline constexpr int HangLimit = 60000;
