// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"

#include <QImage>
#include <QSize>

#include <chrono>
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

private:
    TPipe displayNumber_;
    TChildProcess server_;
    std::string name_;
    _XDisplay* connection_ = nullptr;
};

// A program started on a virtual display, and the top-level window it shows
// there.
class TProgramOnDisplay {
public:
    // A Qt program for Linux, through Qt's X11 platform.
    TProgramOnDisplay(const TVirtualDisplay& Server, const std::string& Path);
    // Any command, with "NAME=value" entries added to the test's environment.
    TProgramOnDisplay(const TVirtualDisplay& Server, const std::vector<std::string>& Command,
                      std::vector<std::string> Environment);

    // False when the program shows no window in time, or ends first.
    bool WaitForWindow(std::chrono::milliseconds Timeout);

    // The title in UTF-8, as a window manager reads it.
    std::string Title() const;
    QSize Size() const;
    // What the window shows on the screen; a null image when it cannot be read.
    QImage Screenshot() const;

    // Asks the window to close, as a window manager does when the user clicks
    // its close box.
    void Close();

    std::optional<int> WaitForExit(std::chrono::milliseconds Timeout) { return process_.WaitForExit(Timeout); }

private:
    unsigned long FindShownWindow() const;

    _XDisplay* connection_;
    TChildProcess process_;
    unsigned long window_ = 0;
};
