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
QImage DrawnScreenshot(const TProgramOnDesktop& Program);

// Closing the window ends the program with success, and it wrote nothing to
// its standard output or error on the way.
void ExpectCleanExitOnClose(TProgramOnDesktop& Program);

// What a user sees of Program as it starts and ends, on any desktop: its
// window with its title and size, showing the start-up window, and then a
// clean end when it closes. What does not hold fails the running test.
// Allows for the first start of a program under Wine, which also makes the
// Wine prefix. Where SHORTEST_PATH_SCREENSHOT names a file, the window with
// the desktop's frame is saved there on the way, for the pictures in the
// documents.
void ExpectStartupWindowAndCleanExit(TProgramOnDesktop& Program);
// The same for Command run on Display.
void ExpectStartupWindowAndCleanExit(const TVirtualDisplay& Display, const std::vector<std::string>& Command,
                                     const std::vector<std::string>& Environment = {});
