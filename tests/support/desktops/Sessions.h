// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A user at the program's window: sessions written once as steps, which the
// keyboard plays on every desktop and the mouse on X11.

#include "DesktopInterface.h"
#include "TabOrder.h"
#include "VirtualDisplay.h"

#include <QPoint>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The place of Control in the tab order, and whether Tab, rather than
// Shift+Tab, takes the focus from the place From to To the shorter way round.
std::size_t TabStopOf(const std::string& Control);
bool TabsForward(std::size_t From, std::size_t To);
// Where the mouse clicks on the city list's entry City: its rows are 15
// pixels high, inside the list's frame.
QPoint CityRow(int City);

// The focus starts on the table and moves one Tab or Shift+Tab at a time,
// the shorter way round, each key sent once the control before it has the
// keyboard focus as a screen reader sees it; no key that acts goes out
// before its control has the focus. So the session keeps pace with the
// program: on Wayland each wtype plugs in a keyboard with a keymap of its
// own and sway hands the desktop's keymap back after it, and the program
// compiles both before it takes the keys, which puts the sanitizer build on
// a busy machine more than 20 s behind a session that only counts its keys.
class TKeyboardUser {
public:
    explicit TKeyboardUser(const TProgramOnDesktop& Program) : program_(Program) {}

    // Throws std::runtime_error, naming what has the focus instead, when a
    // control on the way does not get it in time.
    void FocusOn(const std::string& Control);
    void Press(const std::string& Button);

    // The control's text as a screen reader reads it; nothing when the bus
    // has no one control by its name, or does not answer by Deadline.
    std::optional<std::string> Text(const std::string& Control, std::chrono::steady_clock::time_point Deadline);

private:
    void AwaitFocus(const TTabStop& Stop);
    // The control on the bus; null while the bus has no one control by its
    // name.
    const TAccessibleObject* Find(const TTabStop& Stop, std::chrono::steady_clock::time_point Deadline);

    const TProgramOnDesktop& program_;
    std::size_t focus_ = 0;
    // The controls on the accessibility bus, by the names a screen reader
    // reads.
    std::map<std::string, TAccessibleObject> controls_;
};

// Waits for the window and for it to get the keyboard.
void AwaitStart(TProgramOnDesktop& Program);

// Waits for the message box, reads its caption and its text, expecting the
// program's title and Message, closes it by Close, and waits for the
// keyboard to go back to the window.
void CloseMessageBox(const TProgramOnDesktop& Program, const std::string& Message,
                     const std::function<void(TWindowId Box)>& Close);

// A step of a session, as a user thinks of it.
struct TSessionStep {
    enum class TAction {
        // Types Text into the edit Control.
        Type,
        // Presses the button Control.
        Press,
        // Chooses the city list's entry City.
        ChooseCity,
        // Reads the message box that came up, which must say Message, and
        // closes it: by the key Key on the keyboard, by its close box with
        // the mouse.
        CloseMessageBox,
        // Copies the report from the report box.
        CopyReport,
    };
    TAction Action = TAction::Press;
    std::string Control = {};
    std::string Text = {};
    // A key named as xdotool names it ("Return", "Escape").
    std::string Key = {};
    int City = 0;
    std::string Message = {};
};
using TSession = std::vector<TSessionStep>;

// The reports a session copied, in its order.
using TReports = std::vector<std::vector<std::string>>;

// Adds three cities and deletes the last again, fills random distances,
// fails to add a city without a name twice, closing the error box by Enter
// and then by Esc, then reports the routes from the first city added and
// from "Город 1". The program's random numbers are the same at every start,
// and so are the reports.
const TSession& FullSession();

// Plays Session on Program, which it first waits for, by the keyboard alone.
// The place of Control in the tab order, and whether Tab, rather than
// Shift+Tab, takes the focus from the place From to To the shorter way round.
std::size_t TabStopOf(const std::string& Control);
bool TabsForward(std::size_t From, std::size_t To);
// Where the mouse clicks on the city list's entry City: its rows are 15
// pixels high, inside the list's frame.
QPoint CityRow(int City);

// The focus starts on the table: see TKeyboardUser.
TReports PlayByKeyboard(TProgramOnDesktop& Program, const TSession& Session);
// The same with the mouse, with the keys of copying alone.
TReports PlayByMouse(TProgramOnDesktop& Program, const TSession& Session);

// The full session's reports, the same on every desktop and by the mouse as
// by the keyboard, fixed in advance: each has a line for every other city.
void ExpectSessionReports(const TReports& Reports);

// Random distances and a route calculation, and the report copied.
const TSession& ShortSession();
// The report after random distances and a route calculation in the window
// as it opens, a line each: only both commands give it.
const std::vector<std::string>& ShortSessionReport();

// The short session by the keyboard, with the report read as a screen reader
// reads it instead of copied; it must be the short session's.
void RunShortKeyboardSession(TProgramOnDesktop& Program);
