// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A user's whole session on the page, in each browser, by the keyboard alone
// and by the mouse: the desktops' steps give the desktops' reports, and each
// message box has the program's title for a caption and says what it must.

#include "BrowserSessions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

enum class TInput { Keyboard, Mouse };

struct TSessionCase {
    TBrowser Browser;
    TInput Input;

    friend void PrintTo(const TSessionCase& Case, std::ostream* Out)
    {
        *Out << NameOf(Case.Browser) << (Case.Input == TInput::Mouse ? ", by the mouse" : ", by the keyboard");
    }
};

class BrowserSessionTest : public testing::TestWithParam<TSessionCase> {};

TEST_P(BrowserSessionTest, GivesTheSessionsReports)
{
    const TSessionVisit session = GetParam().Input == TInput::Mouse ? ByMouse(GetParam().Browser, FullSession())
                                                                    : ByKeyboard(GetParam().Browser, FullSession());
    const TVisit visit = session.Visit.Play(BrowserEvidence());
    ExpectPlayed(visit);
    if (HasFatalFailure())
        return;
    ExpectSessionReports(CheckedReports(session, visit));
}

INSTANTIATE_TEST_SUITE_P(Browsers, BrowserSessionTest,
                         testing::Values(TSessionCase{TBrowser::Chromium, TInput::Keyboard},
                                         TSessionCase{TBrowser::Chromium, TInput::Mouse},
                                         TSessionCase{TBrowser::Firefox, TInput::Keyboard},
                                         TSessionCase{TBrowser::Firefox, TInput::Mouse}),
                         [](const testing::TestParamInfo<TSessionCase>& Case) {
                             return std::string(Case.param.Input == TInput::Mouse ? "ByMouseIn" : "ByKeyboardIn")
                                    + NameOf(Case.param.Browser);
                         });

} // namespace
