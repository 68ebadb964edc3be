// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Accessibility.h"
#include "ChildProcess.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Xlib's connection type; its header stays out of the tests, whose names its
// macros would clash with.
struct _XDisplay;

// An X server of the test's own, on a display number no other server uses.
class TVirtualDisplay {
public:
    // Throws std::runtime_error when the server does not come up.
    TVirtualDisplay();
    ~TVirtualDisplay();

    // As in DISPLAY, for example ":1".
    const std::string& Name() const { return name_; }
    _XDisplay* Connection() const { return connection_; }

    // Runs an X client such as xdotool on this display.
    TCommandResult Run(const std::vector<std::string>& Command) const;

    // The area a window manager leaves to windows; the whole screen without one.
    QRect WorkArea() const;

    // The text of the clipboard once some program has put one there; empty
    // when none does in time. It then empties the clipboard, so that the next
    // call waits for a new copy.
    std::string TakeClipboardText(std::chrono::milliseconds Timeout) const;

    // The accessibility bus of the Qt programs on this display, started
    // for the first of them.
    const TAccessibilityBus& AccessibilityBus() const;

private:
    TPipe displayNumber_;
    TChildProcess server_;
    std::string name_;
    _XDisplay* connection_ = nullptr;
    mutable std::optional<TAccessibilityBus> accessibility_;
};

// openbox on a virtual display, with the settings Debian ships.
class TWindowManager {
public:
    // Throws std::runtime_error when it does not take the display over in time.
    explicit TWindowManager(const TVirtualDisplay& Server);

private:
    TChildProcess process_;
};

// A program started on a virtual display, and the top-level window it shows
// there.
class TProgramOnDisplay {
public:
    // A Qt program for Linux, through Qt's X11 platform.
    TProgramOnDisplay(const TVirtualDisplay& Server, const std::string& Path);
    // Any command, with "NAME=value" entries added to the test's environment;
    // its output goes to OutputFd where one is given.
    TProgramOnDisplay(const TVirtualDisplay& Server, const std::vector<std::string>& Command,
                      std::vector<std::string> Environment, int OutputFd = -1);

    // False when the program shows no window in time, or ends first.
    bool WaitForWindow(std::chrono::milliseconds Timeout);

    // The program's windows on the screen, the main window first.
    std::vector<unsigned long> ShownWindows() const;
    // False when the program does not show Count windows in time.
    bool WaitForWindowCount(std::size_t Count, std::chrono::milliseconds Timeout) const;
    // False when Target does not get the keyboard in time.
    bool WaitForKeyboardFocus(unsigned long Target, std::chrono::milliseconds Timeout) const;
    unsigned long MainWindow() const { return window_; }

    // The title in UTF-8, as a window manager reads it.
    std::string Title() const;
    QSize Size() const;
    // Where the window is on the screen with the window manager's frame.
    QRect FrameGeometry() const;
    // The frame's thickness at each side: left, right, top and bottom.
    std::vector<long> FrameExtents() const;
    // The window's _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    std::vector<long> MotifHints() const;
    // The sizes of the window's icon, as a window manager reads them.
    std::vector<QSize> IconSizes() const;
    // The names of the actions the window manager allows on the window.
    std::vector<std::string> AllowedActions() const;
    // What the window shows on the screen; a null image when it cannot be read.
    QImage Screenshot() const;

    // Asks the window to close, as a window manager does when the user clicks
    // its close box.
    void Close() { Close(window_); }
    void Close(unsigned long Target);

    // What a user does with the mouse and the keyboard: a click at a point of
    // the main window's client area, keys as xdotool names them ("Tab",
    // "shift+Tab", "ctrl+c"), and text typed key by key.
    void Click(QPoint Point) const;
    void PressKeys(const std::vector<std::string>& Keys) const;
    void Type(const std::string& Text) const;

    std::optional<int> WaitForExit(std::chrono::milliseconds Timeout) { return process_.WaitForExit(Timeout); }

    // The names of the program's objects that have the keyboard focus, as
    // a screen reader reads them.
    std::vector<std::string> FocusedNames() const;

    // Leaves in Folder what explains a failed step: the whole screen, and
    // the program's windows with the one that has the keyboard.
    void KeepEvidence(const std::filesystem::path& Folder) const;

private:
    void Drive(const std::vector<std::string>& Arguments) const;

    const TVirtualDisplay& server_;
    _XDisplay* connection_;
    TChildProcess process_;
    unsigned long window_ = 0;
};
