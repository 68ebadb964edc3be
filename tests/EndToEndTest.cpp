// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualDisplay.h"

#include <QColor>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

// Under Wine, the first start also sets up the Wine prefix.
constexpr std::chrono::seconds WindowTimeout(180);
constexpr std::chrono::seconds DrawTimeout(20);
constexpr std::chrono::seconds ExitTimeout(30);

const QRgb WindowColor = qRgb(192, 220, 192);
// Parts of the client area no control covers: between the table and the right
// panel, and between the table and the report box.
const QRect Gaps[] = {QRect(QPoint(505, 0), QPoint(511, 440)), QRect(QPoint(0, 321), QPoint(504, 335))};
// The report box less its frame.
const QRect ReportText(QPoint(3, 339), QPoint(501, 437));

int PixelsOtherThan(const QImage& Shot, const QRect& Area, QRgb Color)
{
    int count = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            count += Shot.pixel(x, y) != Color;
    return count;
}

// Lines of dark text on a light ground: runs of rows that hold dark pixels.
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
    return !Shot.isNull() && PixelsOtherThan(Shot, Gaps[0], WindowColor) == 0
        && PixelsOtherThan(Shot, Gaps[1], WindowColor) == 0 && TextLines(Shot, ReportText) == 3;
}

// The window may be mapped before it is first drawn.
QImage DrawnScreenshot(const TProgramOnDisplay& Program)
{
    const auto deadline = std::chrono::steady_clock::now() + DrawTimeout;
    QImage shot = Program.Screenshot();
    while (!ShowsStartupWindow(shot) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shot = Program.Screenshot();
    }
    return shot;
}

#ifdef SHORTEST_PATH_WINE_RUN
// The Windows build's executable, named by its tests, under Wine.
TProgramOnDisplay StartProgram(const TVirtualDisplay& Display)
{
    const char* program = std::getenv("SHORTEST_PATH_WINDOWS_PROGRAM");
    if (!program)
        throw std::runtime_error("SHORTEST_PATH_WINDOWS_PROGRAM does not name the executable");
    return TProgramOnDisplay(Display, {SHORTEST_PATH_WINE_RUN, program}, {});
}
#else
TProgramOnDisplay StartProgram(const TVirtualDisplay& Display)
{
    return TProgramOnDisplay(Display, SHORTEST_PATH_PROGRAM);
}
#endif

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the program showed no window"; }

    TVirtualDisplay display;
    TProgramOnDisplay program = StartProgram(display);
};

TEST_F(EndToEndTest, ShowsTheMainWindowWithTheStartupReport)
{
    EXPECT_EQ(program.Title(), "Поиск кратчайшего пути ");
    EXPECT_EQ(program.Size(), QSize(754, 441));

    const QImage shot = DrawnScreenshot(program);
    ASSERT_FALSE(shot.isNull()) << "the window could not be read";
    if (const char* path = std::getenv("SHORTEST_PATH_SCREENSHOT")) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path), "PNG")) << "cannot write " << path;
    }
    for (const QRect& gap : Gaps)
        EXPECT_EQ(PixelsOtherThan(shot, gap, WindowColor), 0)
            << "the window colour does not fill the gap at x " << gap.left() << ".." << gap.right() << ", y "
            << gap.top() << ".." << gap.bottom();
    EXPECT_EQ(TextLines(shot, ReportText), 3) << "the report box should show one line for each other city";
}

TEST_F(EndToEndTest, ExitsWithSuccessWhenTheUserClosesTheWindow)
{
    program.Close();
    EXPECT_EQ(program.WaitForExit(ExitTimeout), 0);
}

} // namespace
