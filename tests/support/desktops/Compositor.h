// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"
#include "DesktopInterface.h"
#include "TemporaryFolder.h"
#include "WaylandRecord.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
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
class TCompositor final : public TDesktop {
public:
    // Throws std::runtime_error, saying why, when a program the desktop needs
    // is missing or sway does not come up in time.
    TCompositor();
    ~TCompositor() override;

    // What a Wayland client needs to find this desktop, as "NAME=value"
    // entries: WAYLAND_DISPLAY, the full path of sway's socket, so that the
    // client keeps the runtime folder of its own user, and SWAYSOCK.
    std::vector<std::string> ClientEnvironment() const;
    pid_t ServerPid() const { return server_.Pid(); }

    // Runs a client such as wtype, grim or swaymsg on this desktop.
    TCommandResult Run(const std::vector<std::string>& Command) const override;
    QImage WholeScreen() const override;
    std::string TakeClipboardText(std::chrono::milliseconds Timeout) const override;
    // Runs one of sway's commands, as swaymsg does; throws when sway refuses it.
    void Command(const std::string& Command) const;
    // sway's tree of outputs, workspaces and windows, in JSON.
    std::string Tree() const;

    // What the screen shows in Area; a null image when it cannot be read.
    QImage Screenshot(const QRect& Area) const;

    // Throws std::runtime_error when the keyboard is no longer plugged in.
    void RequireKeyboard() const;
    // Types Typing with wtype, and returns once the desktop has every key. A user's desktop keeps a keyboard with its keymap plugged in; here
    // each typing plugs in a keyboard of its own, which stays plugged in
    // until the next typing has its keys. A desktop left without a keyboard
    // makes the next one plugged in the programs' keyboard before its keymap
    // comes, and tells them it has none.
    void Type(const TTyping& Typing) const;

private:
    // sway's control socket, which swaymsg talks to.
    std::string Socket() const;
    bool HasKeyboard() const;

    TTemporaryFolder runtime_;
    TOutputFile log_;
    TChildProcess server_;
    std::string display_;
    std::optional<TChildProcess> keyboard_;
    // wtype typing with a record of its protocol, by which it is seen to
    // have typed.
    struct TTypist;
    mutable std::unique_ptr<TTypist> typist_;
    mutable int typings_ = 0;
};

// A window as sway shows it.
struct TCompositorWindow {
    TWindowId Id = 0;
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
// the top-level window it shows there.
class TProgramOnCompositor final : public TProgramOnDesktop {
public:
    TProgramOnCompositor(const TCompositor& Compositor, const std::string& Path);
    // Started as the Wayland session of GNOME or KDE Plasma starts it:
    // XWayland's display (here XDisplay) named too, and Qt left to choose.
    TProgramOnCompositor(const TCompositor& Compositor, const std::string& Path, const std::string& XDisplay);

    using TProgramOnDesktop::Close;
    void Close(TWindowId Target) const override;
    void PressKeys(const std::vector<std::string>& Keys) const override;
    void Type(const std::string& Text) const override;
    void Click(QPoint Point) const override;
    // What the main window's surface shows.
    QImage Screenshot() const override;
    QImage FramedScreenshot() const override;
    using TProgramOnDesktop::Title;
    std::string Title(TWindowId Target) const override;
    QSize Size() const override;

    // The window as sway shows it now; nothing once it has gone.
    std::optional<TCompositorWindow> Window(TWindowId Target) const;
    // False when Target does not come to satisfy Condition in time.
    bool WaitForWindowState(TWindowId Target, const std::function<bool(const TCompositorWindow&)>& Condition,
                            std::chrono::milliseconds Timeout) const;
    // Gives Target the keyboard, as the desktop does when the user clicks it.
    void Focus(TWindowId Target) const;

    // The keyboard's events as the program received them: its keymaps, the
    // keyboard focus coming and going, the keys and the modifiers, a line each.
    std::string KeyboardEvents() const;
    // The whole record of the Wayland messages it sent and received.
    std::string ProtocolRecord() const;
    // The size the program answered sway's last offer of Offered with: the
    // window geometry its first commit after acknowledging the offer
    // carries, which is the size it takes. Nothing until it has committed one.
    std::optional<QSize> AnsweredSize(QSize Offered) const;

private:
    // With Qt's Platform (Qt chooses where empty) and the Session's
    // "NAME=value" entries.
    TProgramOnCompositor(const TCompositor& Compositor, const std::string& Path, const std::string& Platform,
                         const std::vector<std::string>& Session);

    std::vector<TWindowId> WindowsOfTheProgram() const override;
    bool HasKeyboardFocus(TWindowId Target) const override;
    // sway's tree of windows with their focus (windows.json), and the
    // keyboard's events (keyboard.txt).
    void KeepWindows(const std::filesystem::path& Folder) const override;

    const TCompositor& compositor_;
};
