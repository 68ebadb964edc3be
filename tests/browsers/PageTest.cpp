// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in each browser: the start-up window with its caption, size,
// title bar, layout and report, at each device pixel ratio a screen
// commonly has; what a screen reader is told; a page that asks for nothing
// outside its folder and works again after a reload; and what the page
// shows once the window closes.

#include "BrowserSessions.h"
#include "StartupReport.h"
#include "StartupWindow.h"
#include "TabOrder.h"
#include "TemporaryFolder.h"
#include "Text.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMargins>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

namespace {

struct TPageCase {
    TBrowser Browser;
    double DevicePixelRatio;

    friend void PrintTo(const TPageCase& Case, std::ostream* Out)
    {
        *Out << NameOf(Case.Browser) << " at device pixel ratio " << Case.DevicePixelRatio;
    }
};

std::string NameOf(const TPageCase& Case)
{
    std::string ratio = std::to_string(static_cast<int>(Case.DevicePixelRatio * 10));
    return NameOf(Case.Browser) + "At" + ratio.substr(0, ratio.size() - 1) + "_" + ratio.back();
}

// Qt 6.8's browser build tells the browser's accessibility tree of its
// buttons alone, by their captions; of the table, the list, the edits and
// the label it tells nothing there (docs/web.md).
bool InTheAccessibilityTree(TControlType Type)
{
    return Type == TControlType::Button;
}

class BrowserWindowTest : public testing::TestWithParam<TPageCase> {};

TEST_P(BrowserWindowTest, ShowsTheStartupWindowAndReport)
{
    TPageVisit visit(GetParam().Browser, GetParam().DevicePixelRatio);
    visit.Open().ScreenReaderMode().AwaitWindows(1);
    // The page's picture, before the report's text is selected: for the
    // window's colour, and for the documents where asked for.
    const TTemporaryFolder folder;
    const char* asked = std::getenv("SHORTEST_PATH_SCREENSHOT");
    const std::string screenshot = asked ? asked : (folder.Path() / "page.png").string();
    visit.Screenshot(screenshot);
    const std::size_t copied = visit.StepCount() + 1;
    ClickAndCopyReport(visit);
    const TVisit played = visit.Play(BrowserEvidence());
    ExpectPlayed(played);
    if (HasFatalFailure())
        return;

    EXPECT_EQ(played.Steps[0].DevicePixelRatio, GetParam().DevicePixelRatio);
    const TPageWindow& window = played.Steps[2].Windows.at(0);
    EXPECT_EQ(window.Title, WindowTitle);
    EXPECT_EQ(window.Client.size(), WindowSize);
    EXPECT_EQ(window.TitleBarBoxes, 1) << "the title bar shows more than its close box";
    // Where each control shows, by where the page puts what it tells a
    // screen reader of it.
    for (const TAccessibleControl& control : AccessibleControls()) {
        const auto told = std::find_if(window.Told.begin(), window.Told.end(),
                                       [&](const TPageWindow::TToldObject& Object) {
                                           return Object.Name == control.AccessibleName;
                                       });
        const bool placed = std::any_of(Layout.begin(), Layout.end(),
                                        [&](const TControlPlace& Place) { return Place.Control == control.Control; });
        if (!placed)
            continue;
        ASSERT_NE(told, window.Told.end()) << control.Control << " is not on the page";
        EXPECT_EQ(told->Place, PlaceOf(control.Control)) << control.Control;
    }
    // The window's colour in the gaps between its controls, in the page's
    // device pixels, read at the middle of each of the window's own, less
    // the pixel at each edge, which a ratio of 1.5 shares with the control
    // beside it.
    const double ratio = GetParam().DevicePixelRatio;
    const QRect client(window.Client.topLeft() * ratio, window.Client.size() * ratio);
    const QImage shot = QImage(QString::fromStdString(screenshot))
                            .copy(client)
                            .scaled(WindowSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (const QRect& gap : Gaps)
        EXPECT_EQ(PixelsOtherThan(shot, gap.marginsRemoved(QMargins(1, 1, 1, 1)), WindowColor), 0)
            << "the window colour does not fill the gap at x " << gap.left() << ".." << gap.right() << ", y "
            << gap.top() << ".." << gap.bottom();
    const std::vector<std::string> report = Lines(played.Steps[copied].Text);
    EXPECT_EQ(report, StartupReport) << "the report at start-up reads:" << Indented(report);
}

// Chromium at the device pixel ratios of common screens; Firefox at one.
INSTANTIATE_TEST_SUITE_P(Browsers, BrowserWindowTest,
                         testing::Values(TPageCase{TBrowser::Chromium, 1}, TPageCase{TBrowser::Chromium, 1.5},
                                         TPageCase{TBrowser::Chromium, 2}, TPageCase{TBrowser::Firefox, 1}),
                         [](const testing::TestParamInfo<TPageCase>& Case) { return NameOf(Case.param); });

class BrowserPageTest : public testing::TestWithParam<TBrowser> {
protected:
    TPageVisit Visit() const { return TPageVisit(GetParam()); }
};

TEST_P(BrowserPageTest, AsksForNothingOutsideItsFolderAndWorksAgainAfterAReload)
{
    TPageVisit visit = Visit();
    ClickAndCopyReport(visit.Open().Reload());
    const TVisit played = visit.Play(BrowserEvidence());
    ExpectPlayed(played);
    if (HasFatalFailure())
        return;
    for (const TPageRequest& request : played.Requests) {
        // Qt draws its title bar's pictures from data: addresses in its own
        // script.
        if (request.Url.starts_with("data:"))
            continue;
        EXPECT_TRUE(request.Url.starts_with(played.Site)) << request.Url << " is outside the page's folder";
        EXPECT_TRUE(request.Status == 200 || request.Status == 304)
            << request.Url << " was answered with status " << request.Status;
    }
    // What the page's policy refused, the browser says on its console.
    for (const std::string& line : played.Console)
        EXPECT_EQ(line.find("Content Security Policy"), std::string::npos) << line;
    EXPECT_EQ(Lines(played.Steps[3].Text), StartupReport) << "after a reload";
}

TEST_P(BrowserPageTest, SaysTheProgramHasEndedWhenTheWindowClosesAndStartsItAgain)
{
    TPageVisit visit = Visit();
    ClickAndCopyReport(visit.Open().CloseBox(0).AwaitEnd().Restart());
    const TVisit played = visit.Play(BrowserEvidence());
    ExpectPlayed(played);
    if (HasFatalFailure())
        return;
    EXPECT_NE(played.Steps[2].Text, "") << "the page says nothing once the program has ended";
    EXPECT_EQ(Lines(played.Steps[5].Text), StartupReport) << "after the program started again";
}

INSTANTIATE_TEST_SUITE_P(Browsers, BrowserPageTest, testing::Values(TBrowser::Chromium, TBrowser::Firefox),
                         [](const testing::TestParamInfo<TBrowser>& Case) { return NameOf(Case.param); });

// What Chromium's accessibility tree names, held to the window's one table
// of accessible names.
TEST(BrowserAccessibilityTest, ChromiumNamesTheButtonsAlone)
{
    std::vector<std::string> names;
    for (const TAccessibleControl& control : AccessibleControls())
        names.push_back(control.AccessibleName);
    TPageVisit visit(TBrowser::Chromium);
    visit.Open().ScreenReaderMode().ReadAccessibilityTree(names);
    const TVisit played = visit.Play(BrowserEvidence());
    ExpectPlayed(played);
    if (HasFatalFailure())
        return;
    std::set<std::pair<std::string, std::string>> expected;
    for (const TAccessibleControl& control : AccessibleControls())
        if (InTheAccessibilityTree(control.Type))
            expected.emplace("button", control.AccessibleName);
    const std::vector<std::pair<std::string, std::string>>& found = played.Steps[2].AccessibleNames;
    EXPECT_EQ(std::set(found.begin(), found.end()), expected);
}

} // namespace
