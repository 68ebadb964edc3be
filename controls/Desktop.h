// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// True on a Wayland desktop, where the desktop alone decides where the
// program's windows go, how large they are and which stays above which: a
// program cannot move its windows and can only tell the compositor how they
// belong together. False on X11 and Windows, and on Qt's offscreen platform.
bool OnWayland();
