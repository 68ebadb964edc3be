// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktops' sessions played on the page: the same steps, by the
// keyboard or by the mouse, and the same checks of what they gave.

#include "Browsers.h"
#include "Sessions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Ctrl+A, Ctrl+C: the focused box's text onto the clipboard.
inline const std::vector<std::string> CopyAll = {"ctrl+a", "ctrl+c"};
// Adds to Visit a click into the report box and the copy of its text.
TPageVisit& ClickAndCopyReport(TPageVisit& Visit);

// A session written as a visit, with the steps whose results it checks.
struct TSessionVisit {
    TPageVisit Visit;
    // The steps that copy a report.
    std::vector<std::size_t> Reports = {};
    // The steps that wait for a message box, and what each must say.
    std::vector<std::pair<std::size_t, std::string>> MessageBoxes = {};
};

// Opens the page with Qt's screen-reader mode on, which tells what a message
// box says, then plays Session. By the keyboard the focus starts on the
// table and moves the shorter way round, as on the desktops.
TSessionVisit ByKeyboard(TBrowser Browser, const TSession& Session);
TSessionVisit ByMouse(TBrowser Browser, const TSession& Session);

// Fails the test, with why and what the browser said, when the visit did
// not play to its end.
void ExpectPlayed(const TVisit& Visit);

// Whether the visit's step Step found a message box above the window that
// says Message, with the program's title for a caption.
testing::AssertionResult ShowsMessageBox(const TVisit& Visit, std::size_t Step, const std::string& Message);

// Each message box's caption and text, and the reports the session copied.
TReports CheckedReports(const TSessionVisit& Session, const TVisit& Visit);
