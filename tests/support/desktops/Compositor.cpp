// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Compositor.h"

#include "Await.h"
#include "Text.h"
#include "TimeLimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr QSize ScreenSize(1280, 1024);

// sway refuses to run as root, so root runs it as this user instead.
constexpr const char* ServerUser = "nobody";
constexpr const char* ServerGroup = "nogroup";

bool RunsAsRoot()
{
    return geteuid() == 0;
}

bool OnPath(const std::string& Program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((fs::path(folder) / Program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// The programs the desktop and its clients need; throws, naming each one
// missing, so that a machine without them is told what to install.
void RequirePrograms()
{
    std::vector<std::string> needed = {"sway", "swaymsg", "wtype", "grim", "wl-copy", "wl-paste"};
    if (RunsAsRoot())
        needed.emplace_back("setpriv");
    std::string missing;
    for (const std::string& program : needed)
        if (!OnPath(program))
            missing += (missing.empty() ? "" : ", ") + program;
    if (!missing.empty())
        throw std::runtime_error("not found on PATH: " + missing);
}

// The settings of the desktop: one output and nothing else, not even
// XWayland, so that every client on it is a native Wayland one. Keys do not
// repeat: a client repeats a key itself until its release arrives, and on a
// busy machine that can be later than the repeat delay. The resizable window
// the tests hold up against the program's floats from the start, so that no
// size meant for a tile is still on its way to it when a test offers it
// another.
fs::path WriteConfiguration(const fs::path& Folder)
{
    const fs::path path = Folder / "config";
    std::ofstream(path) << "xwayland disable\n"
                        << "output HEADLESS-1 resolution " << ScreenSize.width() << "x" << ScreenSize.height() << "\n"
                        << "input type:keyboard repeat_rate 0\n"
                        << "for_window [app_id=\"^resizable_window$\"] floating enable\n";
    return path;
}

// As root, the runtime folder and the settings go to the user sway runs as:
// a Wayland server wants a runtime folder of its own user, mode 0700.
void HandOver(const fs::path& Folder, const fs::path& Configuration)
{
    const passwd* user = getpwnam(ServerUser);
    const group* group = getgrnam(ServerGroup);
    if (!user || !group)
        throw std::runtime_error(std::string("no user ") + ServerUser + " or group " + ServerGroup + " to run sway as");
    for (const fs::path& path : {Folder, Configuration})
        if (chown(path.c_str(), user->pw_uid, group->gr_gid) != 0)
            throw std::runtime_error("cannot hand " + path.string() + " over to " + ServerUser);
    fs::permissions(Folder, fs::perms::owner_all);
}

fs::path PrepareRuntimeFolder(const fs::path& Folder)
{
    RequirePrograms();
    const fs::path configuration = WriteConfiguration(Folder);
    if (RunsAsRoot())
        HandOver(Folder, configuration);
    return configuration;
}

// A change of user clears the signal that ends sway with the test;
// setpriv sets it again.
std::vector<std::string> ServerCommand(const fs::path& Configuration)
{
    std::vector<std::string> command = {"sway", "--config", Configuration.string()};
    if (RunsAsRoot())
        command.insert(command.begin(), {"setpriv", std::string("--reuid=") + ServerUser,
                                         std::string("--regid=") + ServerGroup, "--clear-groups", "--pdeathsig=KILL"});
    return command;
}

QRect Rect(const QJsonValue& Value)
{
    const QJsonObject rect = Value.toObject();
    return {rect["x"].toInt(), rect["y"].toInt(), rect["width"].toInt(), rect["height"].toInt()};
}

// Every window below Node, in the order sway stacks them.
void CollectWindows(const QJsonObject& Node, std::vector<TCompositorWindow>& Found)
{
    if (Node.contains("pid")) {
        TCompositorWindow window;
        window.Id = static_cast<TWindowId>(Node["id"].toInteger());
        window.Pid = Node["pid"].toInteger();
        window.Title = Node["name"].toString().toStdString();
        window.AppId = Node["app_id"].toString().toStdString();
        const QRect rect = Rect(Node["rect"]);
        window.Content = Rect(Node["window_rect"]).translated(rect.topLeft());
        window.Surface = Rect(Node["geometry"]).size();
        window.Frame = rect.united(Rect(Node["deco_rect"]));
        window.Border = Node["border"].toString().toStdString();
        window.Floating = Node["type"].toString() == u"floating_con";
        window.Focused = Node["focused"].toBool();
        window.Visible = Node["visible"].toBool();
        Found.push_back(window);
    }
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : Node[children].toArray())
            CollectWindows(child.toObject(), Found);
}

// wtype holding a keyboard plugged in for a day. It sleeps for a number of
// microseconds that wraps at 32 bits: one sleep of a day would end after
// 500 s, in the middle of a long test, so it sleeps an hour at a time.
std::vector<std::string> KeyboardHolder()
{
    std::vector<std::string> command = {"wtype"};
    for (int hour = 0; hour < 24; ++hour)
        command.insert(command.end(), {"-s", "3600000"});
    return command;
}

} // namespace

TCompositor::TCompositor()
    : log_((runtime_.Path() / "sway.log").string()),
      server_(ServerCommand(PrepareRuntimeFolder(runtime_.Path())),
              {.Environment = {"XDG_RUNTIME_DIR=" + runtime_.Path().string(), "HOME=" + runtime_.Path().string(),
                               "SWAYSOCK=" + Socket(), "WLR_BACKENDS=headless",
                               "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"},
               .InheritedFd = -1,
               .OutputFd = log_.Fd()})
{
    const auto failed = [this](const std::string& What) {
        return std::runtime_error("sway " + What + ":\n" + log_.Contents());
    };
    const auto ended = [this] { return server_.WaitForExit(std::chrono::milliseconds(0)).has_value(); };
    // It answers on its control socket once its Wayland socket is open and
    // its settings are read.
    if (!Await(DesktopTimeout, [&] { return ended() || Run({"swaymsg", "-t", "get_version"}).ExitStatus == 0; })
        || ended())
        throw failed("did not start");
    for (const fs::directory_entry& entry : fs::directory_iterator(runtime_.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("wayland-") && entry.is_socket())
            display_ = entry.path().string();
    }
    if (display_.empty())
        throw failed("opened no Wayland socket");

    keyboard_.emplace(KeyboardHolder(),
                      TStartOptions{.Environment = ClientEnvironment(), .InheritedFd = -1, .OutputFd = -1});
    if (!Await(DesktopTimeout, [&] { return HasKeyboard(); }))
        throw failed("got no keyboard");
}

bool TCompositor::HasKeyboard() const
{
    constexpr int KeyboardCapability = 2;
    const QJsonDocument seats =
        QJsonDocument::fromJson(QByteArray::fromStdString(Run({"swaymsg", "-r", "-t", "get_seats"}).Output));
    const QJsonArray list = seats.array();
    return std::any_of(list.begin(), list.end(), [](const QJsonValue& Seat) {
        return (Seat.toObject()["capabilities"].toInt() & KeyboardCapability) != 0;
    });
}

void TCompositor::RequireKeyboard() const
{
    if (keyboard_->HasEnded())
        throw std::runtime_error("the desktop's keyboard was unplugged: the wtype that holds it has ended");
}

std::string TCompositor::Socket() const
{
    return (runtime_.Path() / "sway.sock").string();
}

std::vector<std::string> TCompositor::ClientEnvironment() const
{
    return {"WAYLAND_DISPLAY=" + display_, "SWAYSOCK=" + Socket()};
}

TCommandResult TCompositor::Run(const std::vector<std::string>& Command) const
{
    return RunCommand(Command, DesktopTimeout, ClientEnvironment());
}

void TCompositor::Command(const std::string& Command) const
{
    const TCommandResult result = Run({"swaymsg", Command});
    if (result.ExitStatus != 0)
        throw std::runtime_error("sway refused \"" + Command + "\": " + result.Output);
}

std::string TCompositor::Tree() const
{
    return Run({"swaymsg", "-r", "-t", "get_tree"}).Output;
}

QImage TCompositor::Screenshot(const QRect& Area) const
{
    const fs::path file = runtime_.Path() / "screenshot.png";
    const std::string geometry = std::to_string(Area.x()) + "," + std::to_string(Area.y()) + " "
        + std::to_string(Area.width()) + "x" + std::to_string(Area.height());
    if (Run({"grim", "-g", geometry, file.string()}).ExitStatus != 0)
        return {};
    QImage shot(QString::fromStdString(file.string()));
    fs::remove(file);
    return shot.convertToFormat(QImage::Format_RGB32);
}

QImage TCompositor::WholeScreen() const
{
    return Screenshot(QRect(QPoint(0, 0), ScreenSize));
}

std::string TCompositor::TakeClipboardText(std::chrono::milliseconds Timeout) const
{
    // wl-paste reads the clipboard through sway's data control, which needs
    // no window of its own and no keyboard focus.
    std::string text;
    Await(Timeout, [&] {
        const TCommandResult paste = Run({"wl-paste", "--no-newline", "--type", "text/plain;charset=utf-8"});
        text = paste.ExitStatus == 0 ? paste.Output : std::string();
        return !text.empty();
    });
    Run({"wl-copy", "--clear"});
    return text;
}

std::vector<TCompositorWindow> CompositorWindows(const TCompositor& Compositor)
{
    std::vector<TCompositorWindow> windows;
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(Compositor.Tree()));
    CollectWindows(tree.object(), windows);
    return windows;
}

std::string DescribeWindows(const TCompositor& Compositor)
{
    std::string text;
    for (const TCompositorWindow& window : CompositorWindows(Compositor)) {
        text += std::to_string(window.Id) + " \"" + window.Title + "\" of " + std::to_string(window.Pid) + ":"
            + (window.Floating ? " floating" : " tiled") + " at " + std::to_string(window.Surface.width()) + "x"
            + std::to_string(window.Surface.height()) + (window.Visible ? " visible" : " hidden")
            + (window.Focused ? " focused" : "") + "\n";
    }
    return text;
}

struct TCompositor::TTypist {
    TTypist(const std::string& RecordPath, const std::vector<std::string>& Command,
            const std::vector<std::string>& Environment)
        : Record(RecordPath), Process(Command, {.Environment = Environment, .InheritedFd = -1, .OutputFd = Record.Fd()})
    {
    }

    TOutputFile Record;
    TChildProcess Process;
};

TCompositor::~TCompositor() = default;

void TCompositor::Type(const TTyping& Typing) const
{
    // Keys typed while no keyboard is plugged in reach a window that is
    // still plugging its own in, and get lost.
    RequireKeyboard();
    std::vector<std::string> command = {"wtype"};
    command.insert(command.end(), Typing.Arguments().begin(), Typing.Arguments().end());
    // Then plugged in, as the desktop's first keyboard is.
    const std::vector<std::string> holding = KeyboardHolder();
    command.insert(command.end(), holding.begin() + 1, holding.end());
    std::vector<std::string> environment = ClientEnvironment();
    environment.push_back("WAYLAND_DEBUG=client");
    const std::string record = (runtime_.Path() / ("typing-" + std::to_string(++typings_) + ".log")).string();
    auto typist = std::make_unique<TTypist>(record, command, environment);
    if (!Await(DesktopTimeout,
               [&] { return typist->Process.HasEnded() || Typing.TypedIn(typist->Record.Contents()); })
        || typist->Process.HasEnded())
        throw std::runtime_error("wtype did not type:\n" + typist->Record.Contents());
    // The keyboard that typed last is the desktop's now: the one before can go.
    typist_ = std::move(typist);
}

// The Wayland library records every event the program receives, a whole
// line at a time, among what it writes.
TProgramOnCompositor::TProgramOnCompositor(const TCompositor& Compositor, const std::string& Path)
    : TProgramOnCompositor(Compositor, Path, "wayland", {})
{
}

TProgramOnCompositor::TProgramOnCompositor(const TCompositor& Compositor, const std::string& Path,
                                           const std::string& XDisplay)
    : TProgramOnCompositor(Compositor, Path, "", {"DISPLAY=" + XDisplay, "XDG_SESSION_TYPE=wayland"})
{
}

TProgramOnCompositor::TProgramOnCompositor(const TCompositor& Compositor, const std::string& Path,
                                           const std::string& Platform, const std::vector<std::string>& Session)
    : TProgramOnDesktop(Compositor, IsProtocolRecord), compositor_(Compositor)
{
    std::vector<std::string> environment = Compositor.ClientEnvironment();
    const std::vector<std::string> qt = QtProgramEnvironment(Platform);
    environment.insert(environment.end(), qt.begin(), qt.end());
    environment.insert(environment.end(), Session.begin(), Session.end());
    environment.push_back("WAYLAND_DEBUG=client");
    Start({Path}, {.Environment = std::move(environment), .InheritedFd = -1, .OutputFd = OutputFd()}, true);
}

std::string TProgramOnCompositor::KeyboardEvents() const
{
    return ::KeyboardEvents(Written());
}

std::string TProgramOnCompositor::ProtocolRecord() const
{
    return KeptLines(Written(), IsProtocolRecord);
}

std::optional<QSize> TProgramOnCompositor::AnsweredSize(QSize Offered) const
{
    return ::AnsweredSize(Written(), Offered);
}

void TProgramOnCompositor::KeepWindows(const fs::path& Folder) const
{
    std::ofstream(Folder / "windows.json") << compositor_.Tree();
    std::ofstream(Folder / "keyboard.txt") << KeyboardEvents();
}

std::vector<TWindowId> TProgramOnCompositor::WindowsOfTheProgram() const
{
    std::vector<TWindowId> shown;
    for (const TCompositorWindow& window : CompositorWindows(compositor_))
        if (window.Pid == Pid())
            shown.push_back(window.Id);
    return shown;
}

bool TProgramOnCompositor::HasKeyboardFocus(TWindowId Target) const
{
    const std::optional<TCompositorWindow> window = Window(Target);
    return window && window->Focused;
}

bool TProgramOnCompositor::WaitForWindowState(TWindowId Target,
                                              const std::function<bool(const TCompositorWindow&)>& Condition,
                                              std::chrono::milliseconds Timeout) const
{
    return Await(Timeout, [&] {
        const std::optional<TCompositorWindow> window = Window(Target);
        return window && Condition(*window);
    });
}

std::optional<TCompositorWindow> TProgramOnCompositor::Window(TWindowId Target) const
{
    for (const TCompositorWindow& window : CompositorWindows(compositor_))
        if (window.Id == Target)
            return window;
    return std::nullopt;
}

QImage TProgramOnCompositor::Screenshot() const
{
    const std::optional<TCompositorWindow> window = Window(MainWindow());
    return window ? compositor_.Screenshot(window->Content) : QImage();
}

QImage TProgramOnCompositor::FramedScreenshot() const
{
    const std::optional<TCompositorWindow> window = Window(MainWindow());
    return window ? compositor_.Screenshot(window->Frame) : QImage();
}

std::string TProgramOnCompositor::Title(TWindowId Target) const
{
    const std::optional<TCompositorWindow> window = Window(Target);
    return window ? window->Title : std::string();
}

QSize TProgramOnCompositor::Size() const
{
    const std::optional<TCompositorWindow> window = Window(MainWindow());
    return window ? window->Content.size() : QSize();
}

void TProgramOnCompositor::Close(TWindowId Target) const
{
    compositor_.Command("[con_id=" + std::to_string(Target) + "] kill");
}

// A headless sway has no pointer device, so its seat offers the programs
// no pointer: sway's own cursor commands move and press a cursor that no
// program hears of. The tests click on X11 alone.
void TProgramOnCompositor::Click(QPoint) const
{
    throw std::logic_error("the tests' Wayland desktop has no pointer to click with");
}

void TProgramOnCompositor::Focus(TWindowId Target) const
{
    compositor_.Command("[con_id=" + std::to_string(Target) + "] focus");
}

void TProgramOnCompositor::PressKeys(const std::vector<std::string>& Keys) const
{
    if (Keys.empty())
        return;
    TTyping typing(KeyDelay);
    for (const std::string& key : Keys)
        typing.AddKey(key);
    compositor_.Type(typing);
}

void TProgramOnCompositor::Type(const std::string& Text) const
{
    TTyping typing(KeyDelay);
    typing.AddText(Text);
    compositor_.Type(typing);
}
