// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "VirtualDisplay.h"
#include "WindowLayout.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

// What the window shows right after start-up: its colour read off a
// screenshot of its client area, its report read as a user's tools read it.

inline const QRgb WindowColor = qRgb(192, 220, 192);
// Parts of the client area no control covers: between the table and the right
// panel, and between the table and the report box.
inline const QRect Gaps[] = {
    QRect(QPoint(PlaceOf("SGValues").right() + 1, 0), QPoint(PlaceOf("Panel2").left() - 1, WindowSize.height() - 1)),
    QRect(QPoint(0, PlaceOf("SGValues").bottom() + 1), QPoint(PlaceOf("SGValues").right(), PlaceOf("MInfo").top() - 1)),
};

int PixelsOtherThan(const QImage& Shot, const QRect& Area, QRgb Color);
// The window's colour in both gaps: the window drawn. Qt draws a window
// whole, controls and all.
bool ShowsStartupWindow(const QImage& Shot);
// The window may be mapped before it is first drawn: the first screenshot
// Take takes that shows the start-up window, or the last one taken when none
// does in time.
QImage DrawnScreenshot(const std::function<QImage()>& Take);
QImage DrawnScreenshot(const TProgramOnDesktop& Program);

// The report, copied from the focused report box.
std::vector<std::string> CopyReport(const TProgramOnDesktop& Program);
// The report's lines as a user's tools read them: a screen reader on the
// accessibility bus, where the program is on it; otherwise, as under Wine,
// copied after a click into the report box.
std::vector<std::string> ReadReport(const TProgramOnDesktop& Program);

// Closing the window ends the program with success, and it wrote nothing to
// its standard output or error on the way.
void ExpectCleanExitOnClose(TProgramOnDesktop& Program);

// What a user sees of Program as it starts and ends, on any desktop: its
// window with its title and size, drawn, with the start-up report, and then
// a clean end when it closes. What does not hold fails the running test.
// Allows for the first start of a program under Wine, which also makes the
// Wine prefix. Where SHORTEST_PATH_SCREENSHOT names a file, the window with
// the desktop's frame is saved there on the way, for the pictures in the
// documents.
void ExpectStartupWindowAndCleanExit(TProgramOnDesktop& Program);
// The same for Command run on Display, as TProgramOnDisplay runs it.
void ExpectStartupWindowAndCleanExit(const TVirtualDisplay& Display, const std::vector<std::string>& Command,
                                     const std::vector<std::string>& Environment = {}, int ErrorFd = -1);
