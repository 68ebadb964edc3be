// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopInterface.h"

#include "Await.h"
#include "Text.h"
#include "TimeLimits.h"

#include <QString>

#include <algorithm>
#include <fstream>
#include <iostream>

// Carries what programs on X11 and Wayland desktops share: starting the process, settling its main
// window, waiting on its windows and asking the accessibility bus about it, while derived classes
// supply the window list, the focus and the input. Start has to come first, since process_ is
// empty until then and both WaitForWindow and the questions by process id dereference it.
// WaitForWindow then settles window_, which ShownWindows uses to put the main window in front. The
// bus is created at the first request, even through a const desktop, and is the same one for later
// programs there.
const TAccessibilityBus& TDesktop::AccessibilityBus() const
{
    if (!accessibility_)
        accessibility_.emplace();
    return *accessibility_;
}

TProgramOnDesktop::TProgramOnDesktop(const TDesktop& Desktop, std::function<bool(const std::string&)> Recorded)
    : desktop_(Desktop), output_((outputFolder_.Path() / "output").string()), recorded_(std::move(Recorded))
{
}

TProgramOnDesktop::~TProgramOnDesktop()
{
    // The members are destroyed after this body, so the output file can still be read; what the
    // program writes after this point is not shown.
    std::cerr << Output();
}

std::string TProgramOnDesktop::Output() const
{
    // Without a filter every line is kept; the test of recorded_ comes first because calling an
    // empty std::function throws.
    return KeptLines(Written(), [this](const std::string& Line) { return !recorded_ || !recorded_(Line); });
}

std::vector<std::string> TProgramOnDesktop::QtProgramEnvironment(const std::string& Platform) const
{
    std::vector<std::string> environment = desktop_.AccessibilityBus().ClientEnvironment();
    // LeakSanitizer's count of the suppressions it used would be the only
    // thing a program built with it writes; the quotes keep a path with
    // blanks whole.
    environment.push_back("LSAN_OPTIONS=suppressions='" SHORTEST_PATH_LSAN_SUPPRESSIONS "':print_suppressions=0");
    if (!Platform.empty())
        environment.push_back("QT_QPA_PLATFORM=" + Platform);
    return environment;
}

void TProgramOnDesktop::Start(const std::vector<std::string>& Command, const TStartOptions& Options,
                              bool OnAccessibilityBus)
{
    onAccessibilityBus_ = OnAccessibilityBus;
    process_.emplace(Command, Options);
}

bool TProgramOnDesktop::WaitForWindow(std::chrono::milliseconds Timeout)
{
    return Await(Timeout, [&] {
        // An exit ends the wait early; the check of window_ after it makes the result false when
        // no window was found before.
        if (process_->WaitForExit(std::chrono::milliseconds(0)))
            return true;
        const std::vector<TWindowId> windows = ShownWindows();
        if (!windows.empty())
            window_ = windows.front();
        return window_ != 0;
    }) && window_ != 0;
}

std::vector<TWindowId> TProgramOnDesktop::ShownWindows() const
{
    std::vector<TWindowId> shown = WindowsOfTheProgram();
    // The main window stays first while others come and go.
    const auto main = std::find(shown.begin(), shown.end(), window_);
    // With 5 as the main window, {7, 9, 5} becomes {5, 7, 9}: the others keep their order. While
    // window_ is still 0 nothing matches and the desktop's order stands.
    if (main != shown.end())
        std::rotate(shown.begin(), main, main + 1);
    return shown;
}

bool TProgramOnDesktop::WaitForWindowCount(std::size_t Count, std::chrono::milliseconds Timeout) const
{
    // The count must match exactly, so the same wait serves for a box opening (2) and closing
    // again (1).
    return Await(Timeout, [&] { return ShownWindows().size() == Count; });
}

bool TProgramOnDesktop::WaitForKeyboardFocus(TWindowId Target, std::chrono::milliseconds Timeout) const
{
    return Await(Timeout, [&] { return HasKeyboardFocus(Target); });
}

std::vector<std::string> TProgramOnDesktop::FocusedNames(std::chrono::steady_clock::time_point Deadline) const
{
    return desktop_.AccessibilityBus().FocusedNames(process_->Pid(), Deadline);
}

std::map<std::string, TAccessibleObject> TProgramOnDesktop::AccessibleObjects(
    const std::vector<std::string>& Names, std::chrono::steady_clock::time_point Deadline) const
{
    return desktop_.AccessibilityBus().Named(process_->Pid(), Names, Deadline);
}

void TProgramOnDesktop::KeepEvidence(const std::filesystem::path& Folder) const
{
    std::filesystem::create_directories(Folder);
    desktop_.WholeScreen().save(QString::fromStdString((Folder / "screen.png").string()));
    KeepWindows(Folder);
    // The screen and the windows are saved by now, so a slow answer from the bus cannot cost them.
    std::ofstream focus(Folder / "focus.txt");
    for (const std::string& name : FocusedNames(std::chrono::steady_clock::now() + ReactionTimeout))
        focus << name << "\n";
}
