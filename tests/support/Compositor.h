// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Accessibility.h"
#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A Wayland desktop of the test's own: sway on a headless output of
// 1280 × 1024, with a runtime folder of its own, and a keyboard plugged in
// for as long as it runs (a virtual one, which wtype holds). It has no
// pointer: sway's headless backend gives it none.
//
// sway refuses to run as root; as root it runs as nobody, which owns its
// runtime folder, while its clients stay root. That needs no user namespace,
// which container runtimes commonly refuse.
class TCompositor {
public:
    // Throws std::runtime_error, saying why, when a program the desktop needs
    // is missing or sway does not come up in time.
    TCompositor();

    // What a Wayland client needs to find this desktop, as "NAME=value"
    // entries: WAYLAND_DISPLAY, the full path of sway's socket, so that the
    // client keeps the runtime folder of its own user, and SWAYSOCK.
    std::vector<std::string> ClientEnvironment() const;
    pid_t ServerPid() const { return server_.Pid(); }

    // Runs a client such as wtype, grim or swaymsg on this desktop.
    TCommandResult Run(const std::vector<std::string>& Command) const;
    // Runs one of sway's commands, as swaymsg does; throws when sway refuses it.
    void Command(const std::string& Command) const;
    // sway's tree of outputs, workspaces and windows, in JSON.
    std::string Tree() const;

    // What the screen shows in Area; a null image when it cannot be read.
    QImage Screenshot(const QRect& Area) const;

    // The text of the clipboard once some program has put one there; empty
    // when none does in time. It then empties the clipboard, so that the next
    // call waits for a new copy.
    std::string TakeClipboardText(std::chrono::milliseconds Timeout) const;

    // Throws std::runtime_error when the keyboard is no longer plugged in.
    void RequireKeyboard() const;

    // The accessibility bus of the Qt programs on this desktop, started for
    // the first of them.
    const TAccessibilityBus& AccessibilityBus() const;

private:
    // sway's control socket, which swaymsg talks to.
    std::string Socket() const;
    bool HasKeyboard() const;

    TTemporaryFolder runtime_;
    TOutputFile log_;
    TChildProcess server_;
    std::string display_;
    std::optional<TChildProcess> keyboard_;
    mutable std::optional<TAccessibilityBus> accessibility_;
};

// A window as sway shows it.
struct TCompositorWindow {
    long Id = 0;
    long Pid = 0;
    std::string Title;
    // The Wayland application id, by which a desktop finds the program's
    // desktop entry and so its icon.
    std::string AppId;
    // The area sway gives the window on the screen, without its frame.
    QRect Content;
    // The size the window chose for itself when it first showed. sway keeps
    // it as it is: it does not tell whether the window later took a size
    // sway offered.
    QSize Surface;
    // The same with sway's frame and title bar, which sway draws itself when
    // the program leaves its decoration to the compositor.
    QRect Frame;
    // "normal" for a title bar drawn by sway, "csd" for one drawn by the program.
    std::string Border;
    bool Floating = false;
    bool Focused = false;
    // False while another window hides it, such as one that fills the screen.
    bool Visible = false;
};

// The windows on the desktop, the one sway placed first first.
std::vector<TCompositorWindow> CompositorWindows(const TCompositor& Compositor);
// The same as text, a line for each, for the message of a failed check.
std::string DescribeWindows(const TCompositor& Compositor);

// A program started on a Wayland desktop, as a native Wayland client, and
// the top-level window it shows there. Its members mirror TProgramOnDisplay's.
class TProgramOnCompositor {
public:
    TProgramOnCompositor(const TCompositor& Compositor, const std::string& Path);
    // Passes on what the program wrote, so that a failed test shows it.
    ~TProgramOnCompositor();
    TProgramOnCompositor(const TProgramOnCompositor&) = delete;
    TProgramOnCompositor& operator=(const TProgramOnCompositor&) = delete;

    // False when the program shows no window in time, or ends first.
    bool WaitForWindow(std::chrono::milliseconds Timeout);

    // The program's windows, the main window first.
    std::vector<long> ShownWindows() const;
    // False when the program does not show Count windows in time.
    bool WaitForWindowCount(std::size_t Count, std::chrono::milliseconds Timeout) const;
    // False when Target does not get the keyboard in time.
    bool WaitForKeyboardFocus(long Target, std::chrono::milliseconds Timeout) const;
    long MainWindow() const { return window_; }
    // The window as sway shows it now; nothing once it has gone.
    std::optional<TCompositorWindow> Window(long Target) const;
    // False when Target does not come to satisfy Condition in time.
    bool WaitForWindowState(long Target, const std::function<bool(const TCompositorWindow&)>& Condition,
                            std::chrono::milliseconds Timeout) const;

    // What the main window's surface shows; a null image when it cannot be read.
    QImage Screenshot() const;

    // Asks the window to close, as the desktop does when the user clicks its
    // close box.
    void Close() const { Close(window_); }
    void Close(long Target) const;
    // Gives Target the keyboard, as the desktop does when the user clicks it.
    void Focus(long Target) const;

    // Keys named as xdotool names them ("Tab", "shift+Tab", "ctrl+c"), and
    // text typed key by key, through the keyboard the desktop has.
    void PressKeys(const std::vector<std::string>& Keys) const;
    void Type(const std::string& Text) const;

    std::optional<int> WaitForExit(std::chrono::milliseconds Timeout) { return process_.WaitForExit(Timeout); }
    // What the program wrote to its standard output and error so far, less
    // the record of the Wayland events it received.
    std::string Output() const;
    // The keyboard's events as the program received them: its keymaps, the
    // keyboard focus coming and going, the keys and the modifiers, a line each.
    std::string KeyboardEvents() const;
    // The names of the program's objects that have the keyboard focus, as
    // a screen reader reads them.
    std::vector<std::string> FocusedNames() const;

    // Leaves in Folder what explains a failed step: the whole screen, sway's
    // tree of windows with their focus, and the keyboard's events.
    void KeepEvidence(const std::filesystem::path& Folder) const;

private:
    void Drive(const std::vector<std::string>& Arguments) const;

    const TCompositor& compositor_;
    TTemporaryFolder outputFolder_;
    TOutputFile output_;
    TChildProcess process_;
    long window_ = 0;
};
