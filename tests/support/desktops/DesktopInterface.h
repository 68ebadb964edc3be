// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Accessibility.h"
#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A desktop of the test's own, on X11 (TVirtualDisplay) or on Wayland
// (TCompositor): what a test does there is written once, against this.
class TDesktop {
public:
    TDesktop() = default;
    virtual ~TDesktop() = default;
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    // Runs a client of the desktop, such as xdotool or swaymsg, to its end.
    virtual TCommandResult Run(const std::vector<std::string>& Command) const = 0;
    // What the whole screen shows; a null image when it cannot be read.
    virtual QImage WholeScreen() const = 0;
    // The text of the clipboard once some program has put one there; empty
    // when none does in time. It then empties the clipboard, so that the next
    // call waits for a new copy.
    virtual std::string TakeClipboardText(std::chrono::milliseconds Timeout) const = 0;

    // The accessibility bus of the Qt programs on this desktop, started for
    // the first of them.
    const TAccessibilityBus& AccessibilityBus() const;

private:
    mutable std::optional<TAccessibilityBus> accessibility_;
};

// A top-level window: an X11 window, or a window of sway's tree.
using TWindowId = unsigned long;

// A program started on a desktop, and the top-level window it shows there.
// It dies with the object.
class TProgramOnDesktop {
public:
    // Shows what the program wrote among the test's own output.
    virtual ~TProgramOnDesktop();
    TProgramOnDesktop(const TProgramOnDesktop&) = delete;
    TProgramOnDesktop& operator=(const TProgramOnDesktop&) = delete;

    const TDesktop& Desktop() const { return desktop_; }

    // False when the program shows no window in time, or ends first.
    bool WaitForWindow(std::chrono::milliseconds Timeout);
    TWindowId MainWindow() const { return window_; }
    // The program's windows on the desktop, the main window first.
    std::vector<TWindowId> ShownWindows() const;
    // False when the program does not show Count windows in time.
    bool WaitForWindowCount(std::size_t Count, std::chrono::milliseconds Timeout) const;
    // False when Target does not get the keyboard in time.
    bool WaitForKeyboardFocus(TWindowId Target, std::chrono::milliseconds Timeout) const;

    // Asks the window to close, as the desktop does when the user clicks its
    // close box.
    void Close() const { Close(window_); }
    virtual void Close(TWindowId Target) const = 0;
    // Keys named as xdotool names them ("Tab", "shift+Tab", "ctrl+c"), and
    // text typed key by key, through the desktop's keyboard, KeyDelay apart.
    virtual void PressKeys(const std::vector<std::string>& Keys) const = 0;
    virtual void Type(const std::string& Text) const = 0;
    static constexpr std::chrono::milliseconds KeyDelay{40};
    // A click of the desktop's pointer at a point of the main window's
    // client area.
    virtual void Click(QPoint Point) const = 0;
    // What the main window's client area shows; a null image when it cannot
    // be read.
    virtual QImage Screenshot() const = 0;
    // The same with the frame and title bar the desktop draws around it.
    virtual QImage FramedScreenshot() const = 0;
    // A window's title in UTF-8, the main window's by default, and the main
    // window's client area's size, as the desktop shows them.
    std::string Title() const { return Title(window_); }
    virtual std::string Title(TWindowId Target) const = 0;
    virtual QSize Size() const = 0;

    // The exit status, or nothing while it still runs when Timeout is up.
    std::optional<int> WaitForExit(std::chrono::milliseconds Timeout) { return process_->WaitForExit(Timeout); }
    // What the program wrote so far to its standard output and error, which
    // the desktop keeps apart from the test's own, less what Recorded (see
    // the constructor) takes for a record of the desktop's.
    std::string Output() const;

    // Whether a screen reader reads the program on the desktop's
    // accessibility bus: the Qt program for Linux does, a program under Wine
    // does not.
    bool OnAccessibilityBus() const { return onAccessibilityBus_; }
    // The names of the program's objects that have the keyboard focus, as a
    // screen reader reads them; no question to the bus outlasts Deadline.
    std::vector<std::string> FocusedNames(std::chrono::steady_clock::time_point Deadline) const;
    // The program's objects that a screen reader reads by these Names, and
    // what the bus tells of an object; see TAccessibilityBus.
    std::map<std::string, TAccessibleObject> AccessibleObjects(const std::vector<std::string>& Names,
                                                               std::chrono::steady_clock::time_point Deadline) const;
    bool HasFocus(const TAccessibleObject& Object, std::chrono::steady_clock::time_point Deadline) const
    {
        return desktop_.AccessibilityBus().HasFocus(Object, Deadline);
    }
    std::optional<std::string> Text(const TAccessibleObject& Object,
                                    std::chrono::steady_clock::time_point Deadline) const
    {
        return desktop_.AccessibilityBus().Text(Object, Deadline);
    }

    // Leaves in Folder what explains a failed step: the whole screen
    // (screen.png), the windows, the names that have the focus (focus.txt),
    // and what else the desktop can tell.
    void KeepEvidence(const std::filesystem::path& Folder) const;

protected:
    // Recorded, where given, tells the lines of a record that the desktop's
    // libraries write among the program's output, which Output() leaves out.
    explicit TProgramOnDesktop(const TDesktop& Desktop, std::function<bool(const std::string&)> Recorded = {});
    // For TStartOptions::OutputFd, and all the program wrote there.
    int OutputFd() const { return output_.Fd(); }
    std::string Written() const { return output_.Contents(); }
    // What a Qt program for Linux is started with on the desktop: Qt's
    // Platform (none where empty: Qt then chooses), the desktop's
    // accessibility bus, and LeakSanitizer's suppressions of what system
    // libraries keep to the end.
    std::vector<std::string> QtProgramEnvironment(const std::string& Platform) const;
    // Starts the program; once, from the constructor of the desktop's own
    // kind of program.
    void Start(const std::vector<std::string>& Command, const TStartOptions& Options, bool OnAccessibilityBus);
    pid_t Pid() const { return process_->Pid(); }

    // The program's windows, in the desktop's order.
    virtual std::vector<TWindowId> WindowsOfTheProgram() const = 0;
    virtual bool HasKeyboardFocus(TWindowId Target) const = 0;
    // Leaves in Folder the desktop's own account of the windows.
    virtual void KeepWindows(const std::filesystem::path& Folder) const = 0;

private:
    const TDesktop& desktop_;
    // Declared before the process, which ends before its output file closes.
    TTemporaryFolder outputFolder_;
    TOutputFile output_;
    std::function<bool(const std::string&)> recorded_;
    std::optional<TChildProcess> process_;
    TWindowId window_ = 0;
    bool onAccessibilityBus_ = false;
};
