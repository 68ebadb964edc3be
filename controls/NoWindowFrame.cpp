// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFrame.h"

// Where Qt has no X11 platform (Windows, the browser) the frame is known
// before a window is shown, or there is none: there is nothing to ask.

std::unique_ptr<TFrameQuestion> AskForFrame(QWidget&, std::chrono::milliseconds, std::function<void(bool)>)
{
    return nullptr;
}

std::optional<QMargins> DeviceFrameExtents(const QWidget&)
{
    return std::nullopt;
}
