// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "VirtualDisplay.h"
#include "WindowLayout.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// What the window shows right after start-up, read off a screenshot of its
// client area.

inline const QRgb WindowColor = qRgb(192, 220, 192);
// Parts of the client area no control covers: between the table and the right
// panel, and between the table and the report box.
inline const QRect Gaps[] = {
    QRect(QPoint(PlaceOf("SGValues").right() + 1, 0), QPoint(PlaceOf("Panel2").left() - 1, WindowSize.height() - 1)),
    QRect(QPoint(0, PlaceOf("SGValues").bottom() + 1), QPoint(PlaceOf("SGValues").right(), PlaceOf("MInfo").top() - 1)),
};

int PixelsOtherThan(const QImage& Shot, const QRect& Area, QRgb Color);
// Lines of dark text on a light ground: runs of rows that hold dark pixels.
int TextLines(const QImage& Shot, const QRect& Area);
// The window's colour in both gaps and three lines in the report.
bool ShowsStartupWindow(const QImage& Shot);
// The window may be mapped before it is first drawn: the first screenshot
// Take takes that shows the start-up window, or the last one taken when none
// does in time.
QImage DrawnScreenshot(const std::function<QImage()>& Take);
QImage DrawnScreenshot(const TProgramOnDisplay& Program);

// Runs Command on Display for a moment, as a user would: it must show the
// start-up window with its title and size, and closing the window must end
// it with success. What does not hold fails the running test. Allows for the
// first start of a program under Wine, which also makes the Wine prefix.
void ExpectStartupWindowAndCleanExit(const TVirtualDisplay& Display, const std::vector<std::string>& Command,
                                     const std::vector<std::string>& Environment = {});
