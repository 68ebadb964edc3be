// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupWindow.h"

#include "Await.h"
#include "TimeLimits.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdlib>

// Judges the start-up window from a screenshot: stray pixels in the two bare gaps and text lines
// in the report show whether it has been drawn. Screenshots are retaken until that test holds or
// time runs out. The expectations then check its parts one by one, so that a failure names the
// part that broke. Closing comes last, because the window must still be there to be read and
// saved.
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
    // A line is counted where a dark row follows a light one: rows light, dark, dark, light, dark
    // give 2. Lines with no light row between them count as one.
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
    // The null test comes first, so that no pixel is read from an image that could not be taken.
    return !Shot.isNull() && PixelsOtherThan(Shot, Gaps[0], WindowColor) == 0 &&
           PixelsOtherThan(Shot, Gaps[1], WindowColor) == 0 && TextLines(Shot, ReportText()) == 3;
}

QImage DrawnScreenshot(const std::function<QImage()>& Take)
{
    // Kept outside the lambda, so that the last screenshot survives a timeout and the caller can
    // report what is wrong with it.
    QImage shot;
    Await(DrawTimeout, [&] {
        shot = Take();
        return ShowsStartupWindow(shot);
    });
    return shot;
}

QImage DrawnScreenshot(const TProgramOnDesktop& Program)
{
    return DrawnScreenshot([&] { return Program.Screenshot(); });
}

namespace {

void ExpectStartupWindow(TProgramOnDesktop& Program)
{
    ASSERT_TRUE(Program.WaitForWindow(WindowTimeout)) << "the program showed no window";
    EXPECT_EQ(Program.Title(), WindowTitle);
    EXPECT_EQ(Program.Size(), WindowSize);

    const QImage shot = DrawnScreenshot(Program);
    ASSERT_FALSE(shot.isNull()) << "the window could not be read";
    // The gaps are laid out for WindowSize; at another size they would cover the wrong pixels or
    // reach outside the image.
    ASSERT_EQ(shot.size(), WindowSize) << "the window was read at another size";
    for (const QRect& gap : Gaps)
        EXPECT_EQ(PixelsOtherThan(shot, gap, WindowColor), 0)
            << "the window colour does not fill the gap at x " << gap.left() << ".." << gap.right() << ", y "
            << gap.top() << ".." << gap.bottom();
    EXPECT_EQ(TextLines(shot, ReportText()), 3) << "the report should show one line for each other city";
}

void SaveScreenshotWhenAsked(const TProgramOnDesktop& Program)
{
    const char* path = std::getenv("SHORTEST_PATH_SCREENSHOT");
    if (!path)
        return;
    const QImage shot = Program.FramedScreenshot();
    EXPECT_TRUE(!shot.isNull() && shot.save(QString::fromLocal8Bit(path), "PNG")) << "cannot write " << path;
}

} // namespace

void ExpectCleanExitOnClose(TProgramOnDesktop& Program)
{
    Program.Close();
    EXPECT_EQ(Program.WaitForExit(ExitTimeout), 0);
    EXPECT_EQ(Program.Output(), "") << "the program wrote to its standard output or error";
}

void ExpectStartupWindowAndCleanExit(TProgramOnDesktop& Program)
{
    ExpectStartupWindow(Program);
    // A failed ASSERT returns only from ExpectStartupWindow, so the steps that need a window have
    // to be skipped here.
    if (testing::Test::HasFatalFailure())
        return;
    SaveScreenshotWhenAsked(Program);
    ExpectCleanExitOnClose(Program);
}

void ExpectStartupWindowAndCleanExit(const TVirtualDisplay& Display, const std::vector<std::string>& Command,
                                     const std::vector<std::string>& Environment)
{
    TProgramOnDisplay program(Display, Command, Environment);
    ExpectStartupWindowAndCleanExit(program);
}
