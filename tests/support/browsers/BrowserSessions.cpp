// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BrowserSessions.h"

#include "TabOrder.h"
#include "Text.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Opens the page, then adds each step by PlayStep; the report and message
// box steps are noted as they are added.
TSessionVisit Play(TBrowser Browser, const TSession& Session,
                   const std::function<void(TSessionVisit&, const TSessionStep&)>& PlayStep)
{
    TSessionVisit played{.Visit = TPageVisit(Browser)};
    // These two calls take places 0 and 1, so a session's own steps start at place 2. The places
    // noted in Reports and MessageBoxes count them too. Screen-reader mode comes before the
    // session because ShowsMessageBox reads what Qt tells a screen reader.
    played.Visit.Open().ScreenReaderMode();
    for (const TSessionStep& step : Session)
        PlayStep(played, step);
    return played;
}

// The steps counted so far, so that the next one added is at this place.
std::size_t NextStep(const TSessionVisit& Played)
{
    return Played.Visit.StepCount();
}

void AwaitMessageBox(TSessionVisit& Played, const TSessionStep& Step)
{
    // The place is noted before AwaitWindows adds its step, so it is that of the wait, whose
    // result lists the windows. Noted afterwards, it would be one too far.
    Played.MessageBoxes.emplace_back(NextStep(Played), Step.Message);
    Played.Visit.AwaitWindows(2);
}

void CopyReport(TSessionVisit& Played)
{
    // Noted before the copy is added, for the same reason. The report box must have the focus by
    // now, as the keys go to whatever has it.
    Played.Reports.push_back(NextStep(Played));
    Played.Visit.Copy(CopyAll);
}

} // namespace

TPageVisit& ClickAndCopyReport(TPageVisit& Visit)
{
    // Adds exactly two steps, the click and then the copy; ByMouse counts on this when it notes
    // the report's place.
    return Visit.Click(Middle("MInfo")).Copy(CopyAll);
}

TSessionVisit ByKeyboard(TBrowser Browser, const TSession& Session)
{
    // The place in TabOrder of the focused control, kept from step to step. Both lambdas hold it
    // by reference, which works because Play runs them before this function returns.
    std::size_t focus = 0;
    const auto focusOn = [&](TSessionVisit& Played, const std::string& Control) {
        const std::size_t target = TabStopOf(Control);
        // The direction is chosen once, before the focus moves, and holds for the whole way.
        const bool forward = TabsForward(focus, target);
        std::vector<std::string> keys;
        // Adding the size less one and taking the remainder goes one stop back without an unsigned
        // value passing below zero: with 5 stops, 0 becomes (0 + 4) % 5 = 4.
        for (; focus != target; focus = (focus + (forward ? 1 : TabOrder.size() - 1)) % TabOrder.size())
            keys.emplace_back(forward ? "Tab" : "shift+Tab");
        // A control that already has the focus adds no step.
        if (!keys.empty())
            Played.Visit.Keys(keys);
    };
    return Play(Browser, Session, [&](TSessionVisit& Played, const TSessionStep& Step) {
        switch (Step.Action) {
        case TSessionStep::TAction::Type:
            focusOn(Played, Step.Control);
            Played.Visit.Type(Step.Text);
            break;
        case TSessionStep::TAction::Press:
            focusOn(Played, Step.Control);
            Played.Visit.Keys({"space"});
            break;
        case TSessionStep::TAction::ChooseCity: {
            focusOn(Played, "LBCities");
            // Home makes the count start from the top wherever the selection was: city 0 gives
            // Home alone, city 3 gives Home and three Downs.
            std::vector<std::string> keys = {"Home"};
            keys.insert(keys.end(), static_cast<std::size_t>(Step.City), "Down");
            Played.Visit.Keys(keys);
            break;
        }
        case TSessionStep::TAction::CloseMessageBox:
            AwaitMessageBox(Played, Step);
            // Waiting for one window keeps the next keys from being sent while the box is still
            // up. The variable focus is left alone, so the next move counts from the control
            // focused before the box.
            Played.Visit.Keys({Step.Key}).AwaitWindows(1);
            break;
        case TSessionStep::TAction::CopyReport:
            focusOn(Played, "MInfo");
            CopyReport(Played);
            break;
        }
    });
}

TSessionVisit ByMouse(TBrowser Browser, const TSession& Session)
{
    return Play(Browser, Session, [](TSessionVisit& Played, const TSessionStep& Step) {
        switch (Step.Action) {
        case TSessionStep::TAction::Type:
            // The click gives the control the focus, so no tab stop needs to be tracked here.
            Played.Visit.Click(Middle(Step.Control)).Type(Step.Text);
            break;
        case TSessionStep::TAction::Press:
            Played.Visit.Click(Middle(Step.Control));
            break;
        case TSessionStep::TAction::ChooseCity:
            Played.Visit.Click(CityRow(Step.City));
            break;
        case TSessionStep::TAction::CloseMessageBox:
            AwaitMessageBox(Played, Step);
            // Window 0 is the main window, so 1 is the message box above it.
            Played.Visit.CloseBox(1).AwaitWindows(1);
            break;
        case TSessionStep::TAction::CopyReport:
            // One more than the next place, since ClickAndCopyReport adds its click first: with 7
            // steps so far, the click is at 7 and the copy at 8.
            Played.Reports.push_back(NextStep(Played) + 1);
            ClickAndCopyReport(Played.Visit);
            break;
        }
    });
}

void ExpectPlayed(const TVisit& Visit)
{
    // The end of the console, where what went wrong shows; the whole of it
    // is in the evidence.
    constexpr std::size_t Shown = 10;
    // The smaller of the two counts keeps the start inside the vector: 25 lines give the last 10,
    // and 3 lines give all 3.
    const std::vector<std::string> last(Visit.Console.end() - std::ptrdiff_t(std::min(Shown, Visit.Console.size())),
                                        Visit.Console.end());
    // A fatal check leaves only this function, so the calling test goes on unless it looks for the
    // failure itself.
    ASSERT_FALSE(Visit.Failure.has_value()) << *Visit.Failure << "\nevidence in " << BrowserEvidence()
                                            << "\nthe end of the browser's console:" << Indented(last);
}

testing::AssertionResult ShowsMessageBox(const TVisit& Visit, std::size_t Step, const std::string& Message)
{
    // Throws std::out_of_range when the visit ended before this step, so ExpectPlayed belongs
    // before this check.
    const std::vector<TPageWindow>& windows = Visit.Steps.at(Step).Windows;
    if (windows.size() != 2)
        return testing::AssertionFailure() << "no message box came up at step " << Step + 1;
    if (windows[1].Title != MessageBoxCaption)
        return testing::AssertionFailure() << "the message box's caption is \"" << windows[1].Title << "\"";
    // One object whose whole name equals Message is enough; a name that merely contains it does
    // not count.
    for (const TPageWindow::TToldObject& object : windows[1].Told)
        if (object.Name == Message)
            return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the message box does not say \"" << Message << "\"";
}

TReports CheckedReports(const TSessionVisit& Session, const TVisit& Visit)
{
    // EXPECT_TRUE lets the remaining boxes be checked, and the reports be gathered, after one box
    // fails.
    for (const auto& [step, message] : Session.MessageBoxes)
        EXPECT_TRUE(ShowsMessageBox(Visit, step, message));
    TReports reports;
    // The reports come out in the order in which the session copied them.
    for (const std::size_t step : Session.Reports)
        reports.push_back(Lines(Visit.Steps.at(step).Text));
    return reports;
}
