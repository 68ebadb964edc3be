// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupWindow.h"

#include "Await.h"
#include "TimeLimits.h"

#include <gtest/gtest.h>

#include <chrono>

int PixelsOtherThan(const QImage& Shot, const QRect& Area, QRgb Color)
{
    int count = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            count += Shot.pixel(x, y) != Color;
    return count;
}

int TextLines(const QImage& Shot, const QRect& Area)
{
    int lines = 0;
    bool inLine = false;
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        bool dark = false;
        for (int x = Area.left(); x <= Area.right() && !dark; ++x)
            dark = qGray(Shot.pixel(x, y)) < 96;
        lines += dark && !inLine;
        inLine = dark;
    }
    return lines;
}

bool ShowsStartupWindow(const QImage& Shot)
{
    return !Shot.isNull() && PixelsOtherThan(Shot, Gaps[0], WindowColor) == 0 &&
           PixelsOtherThan(Shot, Gaps[1], WindowColor) == 0 && TextLines(Shot, ReportText()) == 3;
}

QImage DrawnScreenshot(const std::function<QImage()>& Take)
{
    QImage shot;
    Await(DrawTimeout, [&] {
        shot = Take();
        return ShowsStartupWindow(shot);
    });
    return shot;
}

QImage DrawnScreenshot(const TProgramOnDisplay& Program)
{
    return DrawnScreenshot([&] { return Program.Screenshot(); });
}

void ExpectStartupWindowAndCleanExit(const TVirtualDisplay& Display, const std::vector<std::string>& Command,
                                     const std::vector<std::string>& Environment)
{
    TProgramOnDisplay program(Display, Command, Environment);
    ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the program showed no window";
    EXPECT_EQ(program.Title(), WindowTitle);
    EXPECT_EQ(program.Size(), WindowSize);
    EXPECT_TRUE(ShowsStartupWindow(DrawnScreenshot(program)))
        << "the window colour in the gaps between the controls, and three lines in the report";
    program.Close();
    EXPECT_EQ(program.WaitForExit(ExitTimeout), 0);
}
