// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A user at the program's window with the keyboard alone, the same on every
// desktop: TProgram is a program on X11 (TProgramOnDisplay) or on Wayland
// (TProgramOnCompositor), TDesktop the desktop it runs on, which holds the
// clipboard.

#include "Await.h"
#include "Evidence.h"
#include "Text.h"
#include "TimeLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

// The controls in the order Tab visits them: their names in the program,
// and the names a screen reader reads for them.
struct TTabStop {
    std::string Control;
    std::string AccessibleName;
};
inline const std::vector<TTabStop> TabOrder = {
    {"SGValues", "Массив расстояний"},
    {"BFillGrid", "Заполнить массив"},
    {"BClear", "Очистить массив"},
    {"BCalculate", "Расчитать путь"},
    {"BRandomValues", "Случайные значения"},
    {"BCityAdd", "Добавить"},
    {"BCityDel", "Удалить"},
    {"ENewCityName", "Название нового города"},
    {"LBCities", "Список городов"},
    {"BCityClear", "Очистить"},
    {"MInfo", "Найденные пути"},
};

// The focus starts on the table and moves by Tab and Shift+Tab, the shorter
// way round. No key that acts goes out before the control it is meant for
// has the keyboard focus, so that the session keeps pace with the program.
// On Wayland each wtype plugs in a keyboard with a keymap of its own and
// sway hands the desktop's keymap back after it: the program compiles both
// before it takes the keys, and the sanitizer build on a busy machine falls
// more than 20 s behind a session that only counts its keys.
template <class TProgram>
class TKeyboardUser {
public:
    explicit TKeyboardUser(const TProgram& Program) : program_(Program) {}

    // Throws std::runtime_error, naming what has the focus instead, when
    // Control does not get it in time.
    void FocusOn(const std::string& Control)
    {
        const std::size_t count = TabOrder.size();
        const auto stop = std::find_if(TabOrder.begin(), TabOrder.end(),
                                       [&](const TTabStop& Stop) { return Stop.Control == Control; });
        const auto target = static_cast<std::size_t>(stop - TabOrder.begin());
        const std::size_t forward = (target + count - focus_) % count;
        if (forward <= count / 2)
            program_.PressKeys(std::vector<std::string>(forward, "Tab"));
        else
            program_.PressKeys(std::vector<std::string>(count - forward, "shift+Tab"));
        focus_ = target;
        AwaitFocus(TabOrder[target]);
    }

    void Press(const std::string& Button)
    {
        FocusOn(Button);
        program_.PressKeys({"space"});
    }

private:
    void AwaitFocus(const TTabStop& Stop) const
    {
        std::vector<std::string> focused;
        if (Await(ReactionTimeout, [&] {
                focused = program_.FocusedNames();
                return std::find(focused.begin(), focused.end(), Stop.AccessibleName) != focused.end();
            }))
            return;
        std::string names;
        for (const std::string& name : focused)
            names += " \"" + name + "\"";
        throw std::runtime_error(Stop.Control + " (\"" + Stop.AccessibleName + "\") did not get the keyboard focus;"
                                 + " what has it:" + (names.empty() ? " nothing" : names));
    }

    const TProgram& program_;
    std::size_t focus_ = 0;
};

template <class TProgram>
void AwaitStart(TProgram& Program)
{
    ASSERT_TRUE(Program.WaitForWindow(WindowTimeout)) << "the program showed no window";
    ASSERT_TRUE(Program.WaitForKeyboardFocus(Program.MainWindow(), ReactionTimeout))
        << "the window did not get the keyboard when it opened";
}

// Waits for the message box and closes it by Close; the keyboard must go
// back to the window.
template <class TProgram, class TCloser>
void CloseMessageBox(const TProgram& Program, TCloser Close)
{
    ASSERT_TRUE(Program.WaitForWindowCount(2, ReactionTimeout)) << "no message box came up";
    const auto box = Program.ShownWindows().back();
    ASSERT_TRUE(Program.WaitForKeyboardFocus(box, ReactionTimeout)) << "the message box did not get the keyboard";
    Close(box);
    ASSERT_TRUE(Program.WaitForWindowCount(1, ReactionTimeout)) << "the message box stayed open";
    ASSERT_TRUE(Program.WaitForKeyboardFocus(Program.MainWindow(), ReactionTimeout))
        << "the window did not get the keyboard back from the message box";
}

// The report, copied from the focused report box.
template <class TProgram, class TDesktop>
std::vector<std::string> CopyReport(const TProgram& Program, const TDesktop& Desktop)
{
    Program.PressKeys({"ctrl+a", "ctrl+c"});
    return Lines(Desktop.TakeClipboardText(ReactionTimeout));
}

// The reports a session asked for, in its order.
using TReports = std::vector<std::vector<std::string>>;

// Adds two cities, adds a third and deletes it again, fills random
// distances, fails to add a city without a name twice, closing the error
// box by Enter and then by Esc, then reports the routes from the first city
// added and from "Город 1". The program's random numbers are the same at
// every start, and so are the reports.
template <class TProgram, class TDesktop>
TReports KeyboardSession(TProgram& Program, const TDesktop& Desktop)
{
    const TEvidenceOnFailure evidence(Program);
    TReports reports;
    AwaitStart(Program);
    if (testing::Test::HasFatalFailure())
        return reports;
    TKeyboardUser user(Program);
    for (const char* name : {"Tver", "Pskov", "Omsk"}) {
        user.FocusOn("ENewCityName");
        Program.Type(name);
        user.Press("BCityAdd");
    }
    user.FocusOn("LBCities");
    Program.PressKeys({"End"});
    user.Press("BCityDel");
    user.Press("BRandomValues");
    for (const char* closingKey : {"Return", "Escape"}) {
        user.Press("BCityAdd");
        CloseMessageBox(Program, [&](auto) { Program.PressKeys({closingKey}); });
        if (testing::Test::HasFatalFailure())
            return reports;
    }
    for (const auto& keys : {std::vector<std::string>{"End", "Up"}, std::vector<std::string>{"Home", "Down"}}) {
        user.FocusOn("LBCities");
        Program.PressKeys(keys);
        user.Press("BCalculate");
        user.FocusOn("MInfo");
        reports.push_back(CopyReport(Program, Desktop));
    }
    return reports;
}

// What the session's reports say on any desktop: End and Up chose the first
// city added, Home and Down the second entry, and each report has a line for
// every other city.
inline void ExpectSessionReports(const TReports& Reports)
{
    ASSERT_EQ(Reports.size(), 2u);
    for (const auto& [report, start] : {std::pair{Reports[0], "Tver => "}, std::pair{Reports[1], "Город 1 => "}}) {
        EXPECT_EQ(report.size(), 5u);
        for (const std::string& line : report)
            EXPECT_TRUE(line.starts_with(start)) << line;
    }
}
