// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Linux program under a window manager: its frame, its icon, the
// functions it asks for and its close box.

#include "Await.h"
#include "IconSizes.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The fields of _MOTIF_WM_HINTS that are set, and the bits of two of them:
// the functions and the decorations the window asks for.
enum : long { MotifFunctions = 1, MotifDecorations = 2 };
enum : long { FunctionAll = 1, FunctionResize = 2, FunctionMove = 4, FunctionMinimize = 8, FunctionMaximize = 16,
              FunctionClose = 32 };
enum : long { DecorationAll = 1, DecorationBorder = 2, DecorationResizeHandle = 4, DecorationTitle = 8,
              DecorationMinimize = 32, DecorationMaximize = 64 };

class WindowManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the program showed no window"; }

    // The frame's thickness at each side: left, right, top and bottom.
    std::vector<long> Frame() const
    {
        std::vector<long> extents = program.FrameExtents();
        if (extents.size() != 4)
            ADD_FAILURE() << "the window manager put no frame around the window";
        extents.resize(4);
        return extents;
    }

    TVirtualDisplay display;
    TWindowManager windowManager{display};
    TProgramOnDisplay program{display, SHORTEST_PATH_PROGRAM};
};

TEST_F(WindowManagerTest, OpensWithItsFrameCentredOnTheWorkArea)
{
    // Only a frame thicker at one side than at the other tells a centred
    // frame from a centred client area.
    const std::vector<long> frame = Frame();
    ASSERT_GT(frame[2], frame[3]) << "a title bar makes the frame thicker at the top";

    const QPoint offset = program.FrameGeometry().center() - display.WorkArea().center();
    EXPECT_LE(std::abs(offset.x()), 1) << "the frame is off centre by " << offset.x() << " pixels across";
    EXPECT_LE(std::abs(offset.y()), 1) << "the frame is off centre by " << offset.y() << " pixels down";
}

TEST_F(WindowManagerTest, GivesTheWindowManagerItsIconInEverySize)
{
    // The icon follows the window's first drawing; until then the window
    // may show Qt's own. Qt scales each of the icon's images by the screen's
    // scale, up to the largest one.
    std::vector<QSize> sizes;
    ASSERT_TRUE(Await(WindowTimeout, [&] {
        sizes = program.IconSizes();
        return sizes.size() == IconSides.size();
    })) << "the window shows no icon of " << IconSides.size() << " images; it shows " << sizes.size();
    int largest = 0;
    for (const QSize& size : sizes) {
        EXPECT_EQ(size.width(), size.height());
        largest = std::max(largest, size.width());
    }
    EXPECT_EQ(largest, IconSides.back());
}

TEST_F(WindowManagerTest, AsksForACloseBoxAndResizingButNoMinimiseOrMaximise)
{
    const std::vector<long> hints = program.MotifHints();
    ASSERT_GE(hints.size(), 3u) << "the window sets no _MOTIF_WM_HINTS";
    ASSERT_EQ(hints[0] & (MotifFunctions | MotifDecorations), MotifFunctions | MotifDecorations);
    const long functions = hints[1];
    const long decorations = hints[2];
    EXPECT_EQ(functions & (FunctionAll | FunctionResize | FunctionMove | FunctionMinimize | FunctionMaximize
                           | FunctionClose),
              FunctionResize | FunctionMove | FunctionClose);
    EXPECT_EQ(decorations & (DecorationAll | DecorationMinimize | DecorationMaximize), 0);
    EXPECT_EQ(decorations & (DecorationBorder | DecorationResizeHandle | DecorationTitle),
              DecorationBorder | DecorationResizeHandle | DecorationTitle);

    // What the window manager made of them.
    const std::vector<std::string> allowed = program.AllowedActions();
    for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE"})
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), action), allowed.end()) << action;
}

TEST_F(WindowManagerTest, ItsCloseBoxEndsTheProgramWithSuccess)
{
    // openbox puts the close box at the right end of the title bar, as tall
    // as the bar is.
    const QRect frame = program.FrameGeometry();
    const int titleBar = static_cast<int>(Frame()[2]);
    const TCommandResult click = display.Run({"xdotool", "mousemove", std::to_string(frame.right() - titleBar / 2),
                                              std::to_string(frame.top() + titleBar / 2), "click", "1"});
    ASSERT_EQ(click.ExitStatus, 0) << click.Output;
    EXPECT_EQ(program.WaitForExit(ExitTimeout), 0);
}

} // namespace
