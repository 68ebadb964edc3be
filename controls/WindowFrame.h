// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// A question to the window manager, put while a window is still hidden:
// which frame it is going to put around the window. On X11 a window has no
// frame until the window manager maps it, so until it answers Qt cannot tell
// the frame's size; once it has, Qt reads it. The answer comes as an event:
// nothing waits for it.
class TFrameQuestion {
public:
    virtual ~TFrameQuestion() = default;
};

// A window manager answers at once; one that says it answers and does not
// must not hold up the start for long.
inline constexpr std::chrono::milliseconds FrameAnswerTimeout(500);

// Asks about Window. Answered runs from the event loop when the window
// manager has set the frame (FrameKnown true), or when it has not within
// Timeout (false); in that case it runs once more, with true, should the
// frame come later. Never after the question is destroyed. Nothing where the
// platform has no such question or no window manager takes it: then
// Answered never runs.
std::unique_ptr<TFrameQuestion> AskForFrame(QWidget& Window, std::chrono::milliseconds Timeout,
                                           std::function<void(bool FrameKnown)> Answered);

// The frame the window manager has put around Window, in the screen's own
// pixels, where the platform tells it exactly: on X11, the window's
// _NET_FRAME_EXTENTS. None elsewhere, or before the window manager sets it.
std::optional<QMargins> DeviceFrameExtents(const QWidget& Window);
