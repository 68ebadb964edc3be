// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupWindow.h"

#include "Await.h"
#include "StartupReport.h"
#include "TabOrder.h"
#include "Text.h"
#include "TimeLimits.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>

// Checks the window a program shows at start-up and how the program ends.
// ExpectStartupWindowAndCleanExit sets the order: wait for the window, take screenshots until both
// gaps have the window's colour, save a picture if asked, read the report, then close and wait for
// the exit. The pixel count below serves both the polling, where it decides whether the window is
// drawn, and the later expectations, where it says how many pixels are wrong. The report comes
// from the accessibility bus or, without it, from the clipboard.
int PixelsOtherThan(const QImage& Shot, const QRect& Area, QRgb Color)
{
    int count = 0;
    // QRect's right() and bottom() are the last pixels inside it, hence <=: a gap 10 pixels wide
    // from x 0 has right() 9. An empty area counts as 0.
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            count += Shot.pixel(x, y) != Color;
    return count;
}

bool ShowsStartupWindow(const QImage& Shot)
{
    // The null check comes first, since a null image has no pixels to read.
    return !Shot.isNull() && PixelsOtherThan(Shot, Gaps[0], WindowColor) == 0 &&
           PixelsOtherThan(Shot, Gaps[1], WindowColor) == 0;
}

QImage DrawnScreenshot(const std::function<QImage()>& Take)
{
    QImage shot;
    Await(DrawTimeout, [&] {
        // Each try replaces the shot, so when time runs out the last one is left for the caller to
        // examine; it can be null.
        shot = Take();
        return ShowsStartupWindow(shot);
    });
    return shot;
}

QImage DrawnScreenshot(const TProgramOnDesktop& Program)
{
    return DrawnScreenshot([&] { return Program.Screenshot(); });
}

std::vector<std::string> CopyReport(const TProgramOnDesktop& Program)
{
    // The keys go to whatever has the keyboard focus, so the caller must have put it on the report
    // box.
    Program.PressKeys({"ctrl+a", "ctrl+c"});
    return Lines(Program.Desktop().TakeClipboardText(ReactionTimeout));
}

std::vector<std::string> ReadReport(const TProgramOnDesktop& Program)
{
    if (!Program.OnAccessibilityBus()) {
        Program.Click(Middle("MInfo"));
        return CopyReport(Program);
    }
    // The report is written before the window first shows: the first text
    // the bus gives is the one to read.
    const std::string name = AccessibleNameOf("MInfo");
    const auto deadline = std::chrono::steady_clock::now() + ReactionTimeout;
    std::optional<std::string> text;
    Await(ReactionTimeout, [&] {
        const std::map<std::string, TAccessibleObject> report = Program.AccessibleObjects({name}, deadline);
        // The name is missing from the map until the bus has the control, and at() would throw
        // then. An empty text still counts as an answer and ends the wait.
        if (report.contains(name))
            text = Program.Text(report.at(name), deadline);
        return text.has_value();
    });
    return Lines(text.value_or(""));
}

namespace {

void ExpectStartupWindow(TProgramOnDesktop& Program)
{
    ASSERT_TRUE(Program.WaitForWindow(WindowTimeout)) << "the program showed no window";
    EXPECT_EQ(Program.Title(), WindowTitle);
    EXPECT_EQ(Program.Size(), WindowSize);

    const QImage shot = DrawnScreenshot(Program);
    ASSERT_FALSE(shot.isNull()) << "the window could not be read";
    // The gaps are laid out for WindowSize; in a smaller image their pixels would lie outside it.
    ASSERT_EQ(shot.size(), WindowSize) << "the window was read at another size";
    for (const QRect& gap : Gaps)
        EXPECT_EQ(PixelsOtherThan(shot, gap, WindowColor), 0)
            << "the window colour does not fill the gap at x " << gap.left() << ".." << gap.right() << ", y "
            << gap.top() << ".." << gap.bottom();
}

void ExpectStartupReport(const TProgramOnDesktop& Program)
{
    const std::vector<std::string> report = ReadReport(Program);
    EXPECT_EQ(report, StartupReport) << "the report at start-up reads:" << Indented(report);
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
    // Waiting for the exit first lets the output below include what the program writes while it
    // closes.
    EXPECT_EQ(Program.WaitForExit(ExitTimeout), 0);
    EXPECT_EQ(Program.Output(), "") << "the program wrote to its standard output or error";
}

void ExpectStartupWindowAndCleanExit(TProgramOnDesktop& Program)
{
    ExpectStartupWindow(Program);
    // A failed ASSERT returns only from the function it stands in, so the caller has to stop here
    // itself.
    if (testing::Test::HasFatalFailure())
        return;
    // Taken before the report is read, which may select its text.
    SaveScreenshotWhenAsked(Program);
    ExpectStartupReport(Program);
    ExpectCleanExitOnClose(Program);
}

void ExpectStartupWindowAndCleanExit(const TVirtualDisplay& Display, const std::vector<std::string>& Command,
                                     const std::vector<std::string>& Environment, int ErrorFd)
{
    TProgramOnDisplay program(Display, Command, Environment, ErrorFd);
    ExpectStartupWindowAndCleanExit(program);
}
