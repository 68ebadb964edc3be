// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"
#include "DesktopInterface.h"
#include "TemporaryFolder.h"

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
class TVirtualDisplay final : public TDesktop {
public:
    // Throws std::runtime_error when the server does not come up.
    TVirtualDisplay();
    ~TVirtualDisplay() override;

    // As in DISPLAY, for example ":1".
    const std::string& Name() const { return name_; }
    _XDisplay* Connection() const { return connection_; }

    // Runs an X client such as xdotool on this display.
    TCommandResult Run(const std::vector<std::string>& Command) const override;
    QImage WholeScreen() const override;
    std::string TakeClipboardText(std::chrono::milliseconds Timeout) const override;

    // The area a window manager leaves to windows; the whole screen without one.
    QRect WorkArea() const;

private:
    TPipe displayNumber_;
    TChildProcess server_;
    std::string name_;
    _XDisplay* connection_ = nullptr;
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
class TProgramOnDisplay final : public TProgramOnDesktop {
public:
    // A Qt program for Linux, through Qt's X11 platform, on the display's
    // accessibility bus.
    TProgramOnDisplay(const TVirtualDisplay& Server, const std::string& Path);
    // Any command, with "NAME=value" entries added to the test's environment;
    // its output is kept for Output(), its standard error too unless it goes
    // to ErrorFd, as Wine's record of what it does may.
    TProgramOnDisplay(const TVirtualDisplay& Server, const std::vector<std::string>& Command,
                      std::vector<std::string> Environment, int ErrorFd = -1);
    using TProgramOnDesktop::Close;
    void Close(TWindowId Target) const override;
    void PressKeys(const std::vector<std::string>& Keys) const override;
    void Type(const std::string& Text) const override;
    QImage Screenshot() const override;
    QImage FramedScreenshot() const override;
    // The title as a window manager reads it.
    using TProgramOnDesktop::Title;
    std::string Title(TWindowId Target) const override;
    QSize Size() const override;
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

    void Click(QPoint Point) const override;

private:
    TProgramOnDisplay(const TVirtualDisplay& Server, const std::vector<std::string>& Command,
                      std::vector<std::string> Environment, int ErrorFd, bool OnAccessibilityBus);

    std::vector<TWindowId> WindowsOfTheProgram() const override;
    bool HasKeyboardFocus(TWindowId Target) const override;
    // The program's windows, a line each, marking the main one and the one
    // that has the keyboard (windows.txt).
    void KeepWindows(const std::filesystem::path& Folder) const override;
    void Drive(const std::vector<std::string>& Arguments) const;

    const TVirtualDisplay& server_;
    _XDisplay* connection_;
};
