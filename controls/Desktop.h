// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// True where the desktop alone decides where the program's windows go and
// which stays above which: on Wayland, where a program cannot move its
// windows and can only tell the compositor how they belong together. False
// on X11 and Windows, and on Qt's offscreen platform.
bool DesktopPlacesWindows();
