// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonObject>
#include <QPoint>
#include <QRect>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The browsers the page is tested in, as Debian installs them.
enum class TBrowser { Chromium, Firefox };
std::string NameOf(TBrowser Browser);
inline void PrintTo(TBrowser Browser, std::ostream* Out)
{
    *Out << NameOf(Browser);
}

// One of the program's windows on the page, as a user and a screen reader
// find it.
struct TPageWindow {
    std::string Title;
    // Its client area, in the page's pixels.
    QRect Client;
    // The boxes its title bar shows: minimise, maximise, close.
    int TitleBarBoxes = 0;
    // What Qt tells a screen reader of it, once its screen-reader mode is
    // on: each object's name and where it shows in the client area.
    struct TToldObject {
        std::string Role;
        std::string Name;
        QRect Place;
    };
    std::vector<TToldObject> Told = {};
};

// What one step of a visit gave.
struct TStepResult {
    // The windows shown, where the step waits for them or opens the page.
    std::vector<TPageWindow> Windows;
    // Text copied to the clipboard, or that the page says.
    std::string Text;
    // The names the browser's accessibility tree gives buttons and other
    // objects, by role.
    std::vector<std::pair<std::string, std::string>> AccessibleNames;
    double DevicePixelRatio = 0;
};

// A request the page made, and its answer's HTTP status (0 for none).
struct TPageRequest {
    std::string Url;
    int Status = 0;
};

// What a visit gave: each step's result up to any that failed.
struct TVisit {
    std::vector<TStepResult> Steps;
    std::vector<TPageRequest> Requests;
    std::vector<std::string> Console;
    // Where the page was served.
    std::string Site;
    // The step that failed and why, with the evidence it left.
    std::optional<std::string> Failure;
};

// A visit to the page served from the browser build's folder, written as
// steps and played at once by the browser driver (driver/driver.mjs), in a
// browser of its own that ends with the visit.
class TPageVisit {
public:
    explicit TPageVisit(TBrowser Browser, double DevicePixelRatio = 1);

    // Opens the page and waits for the window; again after a reload, and
    // after the page's button that starts the program again.
    TPageVisit& Open();
    TPageVisit& Reload();
    TPageVisit& Restart();
    // Keys named as xdotool names them, and text typed key by key.
    TPageVisit& Keys(const std::vector<std::string>& Keys);
    TPageVisit& Type(const std::string& Text);
    // A click at a point of the main window's client area.
    TPageVisit& Click(QPoint Point);
    // A click on the close box of the Window-th window, the main window 0.
    TPageVisit& CloseBox(int Window);
    // Waits until the page shows Count windows.
    TPageVisit& AwaitWindows(int Count);
    // Presses Keys and reads the text they put on the clipboard.
    TPageVisit& Copy(const std::vector<std::string>& Keys);
    // Turns Qt's screen-reader mode on, and waits for Qt to tell what the
    // window holds.
    TPageVisit& ScreenReaderMode();
    // Asks the browser's accessibility tree, as a screen reader does, which
    // of Names it gives an object, and in which role. Puppeteer asks
    // Chromium's alone: through WebDriver BiDi it finds nothing of Firefox's
    // inside Qt's shadow root.
    TPageVisit& ReadAccessibilityTree(const std::vector<std::string>& Names);
    // Waits for the page to say the program has ended, and reads it.
    TPageVisit& AwaitEnd();
    // Saves what the page shows as a PNG picture at Path.
    TPageVisit& Screenshot(const std::string& Path);

    std::size_t StepCount() const { return steps_.size(); }

    // Plays the steps; a failed one leaves a screenshot and the console in
    // Evidence.
    TVisit Play(const std::filesystem::path& Evidence) const;

private:
    TPageVisit& Step(QJsonObject Step);

    TBrowser browser_;
    double ratio_;
    std::vector<QJsonObject> steps_;
};

// The evidence folder of the running test, under the tests' own.
std::filesystem::path BrowserEvidence();
