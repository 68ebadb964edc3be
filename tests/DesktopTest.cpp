// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Linux program as people run it: under a window manager, and driven by
// the keyboard alone.

#include "Text.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::chrono::seconds WindowTimeout(30);
constexpr std::chrono::seconds ReactionTimeout(10);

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
    EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0);
}

// The controls in the order Tab visits them.
const std::vector<std::string> TabOrder = {"SGValues",     "BFillGrid", "BClear",   "BCalculate",
                                           "BRandomValues", "BCityAdd", "BCityDel", "ENewCityName",
                                           "LBCities",      "BCityClear", "MInfo"};

// A user without a mouse. The focus starts on the table and moves by Tab and
// Shift+Tab, the shorter way round.
class TKeyboardUser {
public:
    explicit TKeyboardUser(const TProgramOnDisplay& Program) : program_(Program) {}

    void FocusOn(const std::string& Control)
    {
        const std::size_t count = TabOrder.size();
        const auto target =
            static_cast<std::size_t>(std::find(TabOrder.begin(), TabOrder.end(), Control) - TabOrder.begin());
        const std::size_t forward = (target + count - focus_) % count;
        if (forward <= count / 2)
            program_.PressKeys(std::vector<std::string>(forward, "Tab"));
        else
            program_.PressKeys(std::vector<std::string>(count - forward, "shift+Tab"));
        focus_ = target;
    }

    void Press(const std::string& Button)
    {
        FocusOn(Button);
        program_.PressKeys({"space"});
    }

private:
    const TProgramOnDisplay& program_;
    std::size_t focus_ = 0;
};

// Where the mouse clicks, in the window's client area.
const QPoint NewCityName(632, 51);
const QPoint AddButton(560, 20);
const QPoint RandomButton(200, 20);
const QPoint CalculateButton(444, 20);
const QPoint Report(250, 400);

QPoint City(int Index)
{
    return {565, 105 + 15 * Index};
}

// Every session does the same: adds two cities, fills random distances,
// fails to add a city without a name twice, then reports the routes from the
// first city added and from "Город 1".
class KeyboardTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam())
            windowManager.emplace(display);
        // The pointer rests away from the window, where it takes no part.
        ASSERT_EQ(display.Run({"xdotool", "mousemove", "0", "0"}).ExitStatus, 0);
    }

    void AwaitStart(TProgramOnDisplay& Program)
    {
        ASSERT_TRUE(Program.WaitForWindow(WindowTimeout)) << "the program showed no window";
        ASSERT_TRUE(Program.WaitForKeyboardFocus(Program.MainWindow(), ReactionTimeout))
            << "the window did not get the keyboard when it opened";
    }

    // Waits for the message box and closes it by Close; the keyboard must go
    // back to the window.
    template <class TCloser>
    void CloseMessageBox(const TProgramOnDisplay& Program, TCloser Close)
    {
        ASSERT_TRUE(Program.WaitForWindowCount(2, ReactionTimeout)) << "no message box came up";
        const unsigned long box = Program.ShownWindows().back();
        ASSERT_TRUE(Program.WaitForKeyboardFocus(box, ReactionTimeout)) << "the message box did not get the keyboard";
        Close(box);
        ASSERT_TRUE(Program.WaitForWindowCount(1, ReactionTimeout)) << "the message box stayed open";
        ASSERT_TRUE(Program.WaitForKeyboardFocus(Program.MainWindow(), ReactionTimeout))
            << "the window did not get the keyboard back from the message box";
    }

    std::vector<std::string> CopyReport(const TProgramOnDisplay& Program)
    {
        Program.PressKeys({"ctrl+a", "ctrl+c"});
        return Lines(display.TakeClipboardText(ReactionTimeout));
    }

    std::vector<std::vector<std::string>> ByKeyboard()
    {
        TProgramOnDisplay program(display, SHORTEST_PATH_PROGRAM);
        AwaitStart(program);
        TKeyboardUser user(program);
        std::vector<std::vector<std::string>> reports;
        if (HasFatalFailure())
            return reports;
        for (const char* name : {"Tver", "Pskov"}) {
            user.FocusOn("ENewCityName");
            program.Type(name);
            user.Press("BCityAdd");
        }
        user.Press("BRandomValues");
        user.FocusOn("BCityAdd");
        for (const char* closingKey : {"Return", "Escape"}) {
            program.PressKeys({"space"});
            CloseMessageBox(program, [&](unsigned long) { program.PressKeys({closingKey}); });
            if (HasFatalFailure())
                return reports;
        }
        for (const auto& keys : {std::vector<std::string>{"End", "Up"}, std::vector<std::string>{"Home", "Down"}}) {
            user.FocusOn("LBCities");
            program.PressKeys(keys);
            user.Press("BCalculate");
            user.FocusOn("MInfo");
            reports.push_back(CopyReport(program));
        }
        return reports;
    }

    std::vector<std::vector<std::string>> ByMouse()
    {
        TProgramOnDisplay program(display, SHORTEST_PATH_PROGRAM);
        AwaitStart(program);
        std::vector<std::vector<std::string>> reports;
        if (HasFatalFailure())
            return reports;
        for (const char* name : {"Tver", "Pskov"}) {
            program.Click(NewCityName);
            program.Type(name);
            program.Click(AddButton);
        }
        program.Click(RandomButton);
        for (int box = 0; box < 2; ++box) {
            program.Click(AddButton);
            // As its close box does.
            CloseMessageBox(program, [&](unsigned long Box) { program.Close(Box); });
            if (HasFatalFailure())
                return reports;
        }
        for (const int city : {4, 1}) {
            program.Click(City(city));
            program.Click(CalculateButton);
            program.Click(Report);
            reports.push_back(CopyReport(program));
        }
        return reports;
    }

    TVirtualDisplay display;
    std::optional<TWindowManager> windowManager;
};

TEST_P(KeyboardTest, KeysAloneDoWhatTheMouseDoes)
{
    const std::vector<std::vector<std::string>> byKeyboard = ByKeyboard();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::vector<std::string>> byMouse = ByMouse();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(byKeyboard.size(), 2u);
    EXPECT_EQ(byKeyboard, byMouse);
    // End and Up chose the first city added, Home and Down the second entry.
    for (const auto& [report, start] : {std::pair{byKeyboard[0], "Tver => "}, std::pair{byKeyboard[1], "Город 1 => "}}) {
        EXPECT_EQ(report.size(), 5u);
        for (const std::string& line : report)
            EXPECT_TRUE(line.starts_with(start)) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, KeyboardTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "UnderAWindowManager" : "WithoutAWindowManager";
                         });

} // namespace
