// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame a window manager is going to put around Window, asked of it
// before the window is first shown, in the window's own (scaled) pixels. On X11 a window has no frame until the
// window manager maps it, so Qt cannot tell its size any earlier. Nothing
// where the platform has no such question or the window manager does not
// answer it.
std::optional<QMargins> FrameMarginsBeforeShow(const QWidget& Window);
