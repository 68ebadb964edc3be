// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Sessions.h"

#include "Await.h"
#include "Evidence.h"
#include "Messages.h"
#include "StartupWindow.h"
#include "Text.h"
#include "TimeLimits.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The names of what has the keyboard focus, each in quotes, for a failed
// step.
std::string Focused(const TProgramOnDesktop& Program)
{
    // Each name brings its own leading blank, as does " nothing", so the result can be appended
    // straight after a colon.
    std::string focused;
    for (const std::string& name : Program.FocusedNames(std::chrono::steady_clock::now() + ReactionTimeout))
        focused += " \"" + name + "\"";
    return focused.empty() ? " nothing" : focused;
}

} // namespace

// The position in TabOrder, counted from 0. An unknown name throws instead of giving the index
// past the end, which callers would use to read TabOrder.
std::size_t TabStopOf(const std::string& Control)
{
    const auto stop = std::find_if(TabOrder.begin(), TabOrder.end(),
                                   [&](const TTabStop& Stop) { return Stop.Control == Control; });
    if (stop == TabOrder.end())
        throw std::invalid_argument(Control + " is not in the tab order");
    return static_cast<std::size_t>(stop - TabOrder.begin());
}

// Whether Tab reaches To in no more presses than shift+Tab, the order being a ring. With ten
// stops, 8 to 1 is (1 + 10 - 8) % 10 = 3 steps forward, within 5, so forward; 1 to 8 is 7, so
// backward. Adding count before subtracting keeps the unsigned difference from wrapping below
// zero.
bool TabsForward(std::size_t From, std::size_t To)
{
    const std::size_t count = TabOrder.size();
    return (To + count - From) % count <= count / 2;
}

// A point inside the row of City, counted from 0: city 0 lies 9 below the top of the list and city
// 6 at 9 + 15 * 6 = 99. Scrolling is not taken into account.
QPoint CityRow(int City)
{
    const QRect list = PlaceOf("LBCities");
    return {list.left() + 50, list.top() + 9 + 15 * City};
}

// Walks the shorter way round the tab order, one key at a time, and waits for each stop to get the
// focus before the next key. focus_ is this class's own count of where the focus should be, so
// keys that move the focus by another way would put it out of step.
void TKeyboardUser::FocusOn(const std::string& Control)
{
    const std::size_t count = TabOrder.size();
    const std::size_t target = TabStopOf(Control);
    // No key is needed, but the focus is still awaited: focus_ tells only where it ought to be,
    // and a message box may just have closed.
    if (focus_ == target) {
        AwaitFocus(TabOrder[target]);
        return;
    }
    const bool forward = TabsForward(focus_, target);
    while (focus_ != target) {
        program_.PressKeys({forward ? "Tab" : "shift+Tab"});
        // A step back is count - 1 steps forward, which avoids a negative index: with ten stops, 0
        // goes to (0 + 9) % 10 = 9.
        focus_ = (focus_ + (forward ? 1 : count - 1)) % count;
        AwaitFocus(TabOrder[focus_]);
    }
}

// The space goes out only once the button has the focus. Nothing here waits for what the button
// does, so a caller that needs the effect must wait for it.
void TKeyboardUser::Press(const std::string& Button)
{
    FocusOn(Button);
    program_.PressKeys({"space"});
}

// Nothing when the control is not found, as well as when the bus gives no text for it; both
// questions share the one Deadline.
std::optional<std::string> TKeyboardUser::Text(const std::string& Control,
                                               std::chrono::steady_clock::time_point Deadline)
{
    const TAccessibleObject* control = Find(TabOrder[TabStopOf(Control)], Deadline);
    return control ? program_.Text(*control, Deadline) : std::nullopt;
}

// Null when no control of that name is found. The pointer leads into controls_, so it holds only
// until a later call reads the controls anew.
const TAccessibleObject* TKeyboardUser::Find(const TTabStop& Stop, std::chrono::steady_clock::time_point Deadline)
{
    // The controls are found in one look at the window, and then each is
    // asked alone: one question to the bus instead of a look at every object.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const TTabStop& stop : TabOrder)
            all.push_back(stop.AccessibleName);
        return all;
    }();
    // A missing name has all the controls looked up again, so a caller that polls can find one
    // that appears late. One already found is not looked up again.
    if (!controls_.contains(Stop.AccessibleName))
        controls_ = program_.AccessibleObjects(names, Deadline);
    const auto control = controls_.find(Stop.AccessibleName);
    return control == controls_.end() ? nullptr : &control->second;
}

void TKeyboardUser::AwaitFocus(const TTabStop& Stop)
{
    // One deadline covers all the attempts, so the questions to the bus share the time limit of
    // the wait instead of each starting a new one.
    const auto deadline = std::chrono::steady_clock::now() + ReactionTimeout;
    if (Await(ReactionTimeout, [&] {
            const TAccessibleObject* control = Find(Stop, deadline);
            return control && program_.HasFocus(*control, deadline);
        }))
        return;
    // An exception, unlike a failed ASSERT, also leaves the loop in FocusOn and the step that
    // called it, so no further keys go to the wrong control.
    throw std::runtime_error(Stop.Control + " (\"" + Stop.AccessibleName + "\") did not get the keyboard focus;"
                             + (controls_.contains(Stop.AccessibleName) ? "" : " no one control has that name;")
                             + " what has it:" + Focused(program_));
}

// A failed ASSERT returns from this function alone, so callers must check HasFatalFailure before
// they go on. The window comes first because MainWindow() is 0 until WaitForWindow has found one.
void AwaitStart(TProgramOnDesktop& Program)
{
    ASSERT_TRUE(Program.WaitForWindow(WindowTimeout)) << "the program showed no window";
    ASSERT_TRUE(Program.WaitForKeyboardFocus(Program.MainWindow(), ReactionTimeout))
        << "the window did not get the keyboard when it opened";
}

// Sees a message box through from opening to closing, with Close doing the closing by key or by
// window. It expects the main window and the box to be the only windows, and returns only when the
// main window has the keyboard again, so that the next step's keys do not go to the box.
void CloseMessageBox(const TProgramOnDesktop& Program, const std::string& Message,
                     const std::function<void(TWindowId Box)>& Close)
{
    ASSERT_TRUE(Program.WaitForWindowCount(2, ReactionTimeout)) << "no message box came up";
    // ShownWindows keeps the main window first, so of the two the last is the box.
    const TWindowId box = Program.ShownWindows().back();
    ASSERT_TRUE(Program.WaitForKeyboardFocus(box, ReactionTimeout)) << "the message box did not get the keyboard";
    EXPECT_EQ(Program.Title(box), MessageBoxCaption) << "the message box's caption";
    // The box's text is the text of its one label, by which a screen reader
    // reads it.
    const auto deadline = std::chrono::steady_clock::now() + ReactionTimeout;
    // A wrong caption or text is not fatal: the box is still closed below and the session can go
    // on.
    EXPECT_TRUE(Await(ReactionTimeout, [&] { return Program.AccessibleObjects({Message}, deadline).contains(Message); }))
        << "the message box does not say \"" << Message << "\"; what has the focus:" << Focused(Program);
    Close(box);
    ASSERT_TRUE(Program.WaitForWindowCount(1, ReactionTimeout)) << "the message box stayed open";
    ASSERT_TRUE(Program.WaitForKeyboardFocus(Program.MainWindow(), ReactionTimeout))
        << "the window did not get the keyboard back from the message box";
}

namespace {

// These makers set only the fields that the action reads when it is played; the others keep their
// defaults.
TSessionStep Type(const std::string& Control, const std::string& Text)
{
    return {.Action = TSessionStep::TAction::Type, .Control = Control, .Text = Text};
}

TSessionStep Press(const std::string& Button)
{
    return {.Action = TSessionStep::TAction::Press, .Control = Button};
}

TSessionStep ChooseCity(int City)
{
    return {.Action = TSessionStep::TAction::ChooseCity, .City = City};
}

TSessionStep CloseMessageBoxBy(const std::string& Key, const std::string& Message)
{
    return {.Action = TSessionStep::TAction::CloseMessageBox, .Key = Key, .Message = Message};
}

const TSessionStep CopyTheReport = {.Action = TSessionStep::TAction::CopyReport};

// Waits by Start for the program to be ready, then plays each step by
// PlayStep and copies the report where a step asks for it; stops at a step
// that fails.
TReports Play(TProgramOnDesktop& Program, const TSession& Session, const std::function<void()>& Start,
              const std::function<void(const TSessionStep&)>& PlayStep)
{
    // Made before Start, so that a program that fails to come up leaves its evidence too.
    const TEvidenceOnFailure evidence(Program);
    TReports reports;
    Start();
    for (const TSessionStep& step : Session) {
        // A failed ASSERT in Start or in a step leaves only its own function, so it is caught here
        // before the next step. A fatal failure from earlier in the same test stops the session
        // here as well.
        if (testing::Test::HasFatalFailure())
            return reports;
        PlayStep(step);
        // PlayStep has by now focused or clicked MInfo; the copying itself is the same for
        // keyboard and mouse.
        if (step.Action == TSessionStep::TAction::CopyReport)
            reports.push_back(CopyReport(Program));
    }
    return reports;
}

} // namespace

// New cities join the end of the list, so Tver, Pskov and Omsk become 4, 5 and 6. City 6, Omsk, is
// deleted again, which leaves six cities for the random fill. The two additions without a name
// must each bring up the message box. The two copies, from Tver (4) and "Город 1" (1), are the
// reports ExpectSessionReports compares.
const TSession& FullSession()
{
    // The list holds "Город 0" to "Город 3" as the window opens.
    static const TSession session = {
        Type("ENewCityName", "Tver"), Press("BCityAdd"),
        Type("ENewCityName", "Pskov"), Press("BCityAdd"),
        Type("ENewCityName", "Omsk"), Press("BCityAdd"),
        ChooseCity(6), Press("BCityDel"),
        Press("BRandomValues"),
        Press("BCityAdd"), CloseMessageBoxBy("Return", NoCityName),
        Press("BCityAdd"), CloseMessageBoxBy("Escape", NoCityName),
        ChooseCity(4), Press("BCalculate"), CopyTheReport,
        ChooseCity(1), Press("BCalculate"), CopyTheReport,
    };
    return session;
}

const TSession& ShortSession()
{
    static const TSession session = {Press("BRandomValues"), Press("BCalculate"), CopyTheReport};
    return session;
}

// One user serves the whole session, since its count of the focus carries over from step to step.
TReports PlayByKeyboard(TProgramOnDesktop& Program, const TSession& Session)
{
    TKeyboardUser user(Program);
    return Play(Program, Session, [&] { AwaitStart(Program); }, [&](const TSessionStep& Step) {
        switch (Step.Action) {
        case TSessionStep::TAction::Type:
            user.FocusOn(Step.Control);
            Program.Type(Step.Text);
            break;
        case TSessionStep::TAction::Press:
            user.Press(Step.Control);
            break;
        case TSessionStep::TAction::ChooseCity: {
            user.FocusOn("LBCities");
            std::vector<std::string> keys = {"Home"};
            // Home goes to the first city whatever was chosen before, so City presses of Down
            // reach the city: 4 gives Home and four times Down, 0 gives Home alone.
            keys.insert(keys.end(), static_cast<std::size_t>(Step.City), "Down");
            Program.PressKeys(keys);
            break;
        }
        case TSessionStep::TAction::CloseMessageBox:
            CloseMessageBox(Program, Step.Message, [&](TWindowId) { Program.PressKeys({Step.Key}); });
            break;
        case TSessionStep::TAction::CopyReport:
            user.FocusOn("MInfo");
            break;
        }
    });
}

TReports PlayByMouse(TProgramOnDesktop& Program, const TSession& Session)
{
    // The mouse needs no keyboard focus, which Wine gives no window without a
    // window manager, but a window drawn to click on.
    const auto start = [&] {
        ASSERT_TRUE(Program.WaitForWindow(WindowTimeout)) << "the program showed no window";
        // A window that is listed may not be drawn yet, so its picture is checked before the first
        // click. A failure here leaves only the lambda; Play then stops before the first step.
        ASSERT_TRUE(ShowsStartupWindow(DrawnScreenshot(Program))) << "the window does not show the start-up window";
    };
    return Play(Program, Session, start, [&](const TSessionStep& Step) {
        switch (Step.Action) {
        case TSessionStep::TAction::Type:
            // The click gives the control the keyboard, so that the text typed next lands there.
            Program.Click(Middle(Step.Control));
            Program.Type(Step.Text);
            break;
        case TSessionStep::TAction::Press:
            Program.Click(Middle(Step.Control));
            break;
        case TSessionStep::TAction::ChooseCity:
            Program.Click(CityRow(Step.City));
            break;
        case TSessionStep::TAction::CloseMessageBox:
            // The box is closed through the desktop and Step.Key is not used, so the steps for
            // Return and Escape play alike here.
            CloseMessageBox(Program, Step.Message, [&](TWindowId Box) { Program.Close(Box); });
            break;
        case TSessionStep::TAction::CopyReport:
            Program.Click(Middle("MInfo"));
            break;
        }
    });
}

// The number of reports, their order and every line must match. The route through a third city
// adds up its roads: Tver to "Город 0" to Pskov is 114 + 188 = 302.
void ExpectSessionReports(const TReports& Reports)
{
    // Worked out from the generator's draws: the start-up fill of four
    // cities takes seven; the fill of the six after the session's changes
    // then joins "Город 0" to Tver by 114 and to Pskov by 188, and "Город 1"
    // to "Город 2" by 78, and nothing else.
    const TReports expected = {
        {"Tver => Город 0 = 114", "Tver => Город 1 - не найден путь", "Tver => Город 2 - не найден путь",
         "Tver => Город 3 - не найден путь", "Tver => Город 0 => Pskov = 302"},
        {"Город 1 => Город 0 - не найден путь", "Город 1 => Город 2 = 78", "Город 1 => Город 3 - не найден путь",
         "Город 1 => Tver - не найден путь", "Город 1 => Pskov - не найден путь"},
    };
    std::string read;
    for (const std::vector<std::string>& report : Reports) {
        read += '\n';
        read += Indented(report);
    }
    EXPECT_EQ(Reports, expected) << "the reports read:" << read;
}

const std::vector<std::string>& ShortSessionReport()
{
    // The window opens with the routes from "Город 0" over the first draw,
    // which joins it to "Город 1"; the second draw joins only the other
    // three cities, so only both commands leave "Город 0" without a route.
    static const std::vector<std::string> report = {"Город 0 => Город 1 - не найден путь",
                                                    "Город 0 => Город 2 - не найден путь",
                                                    "Город 0 => Город 3 - не найден путь"};
    return report;
}

// Reads the report from the control through the accessibility bus instead of copying it, so the
// clipboard plays no part.
void RunShortKeyboardSession(TProgramOnDesktop& Program)
{
    const TEvidenceOnFailure evidence(Program);
    AwaitStart(Program);
    if (testing::Test::HasFatalFailure())
        return;
    TKeyboardUser user(Program);
    user.Press("BRandomValues");
    user.Press("BCalculate");
    const std::vector<std::string>& expected = ShortSessionReport();
    const auto deadline = std::chrono::steady_clock::now() + ReactionTimeout;
    std::vector<std::string> report;
    // The window already shows a report when it opens, so the wait is for the expected lines and
    // not just for some text. A control that cannot be read counts as empty and is tried again;
    // report keeps the last reading for the failure message.
    const bool reported = Await(ReactionTimeout, [&] {
        report = Lines(user.Text("MInfo", deadline).value_or(""));
        return report == expected;
    });
    ASSERT_TRUE(reported) << "Random values and Calculate did not give the report expected; it reads:"
                          << Indented(report);
}
