// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up figures: the program against a bare Qt window (BareWindow.cpp)
// built with the same flags, each started on a private X display and timed
// from its start to its window's first full drawing, with and without a
// window manager. The two take turns, so that a change in the machine's load
// falls on both alike. Run with `make bench`.
//
// Other builds of the two are timed the same way when named in
// SHORTEST_PATH_STARTUP_PROGRAM and SHORTEST_PATH_STARTUP_BARE_WINDOW, each
// run by SHORTEST_PATH_STARTUP_LAUNCHER where one is given.

#include "ChildProcess.h"
#include "Median.h"
#include "VirtualDisplay.h"

#include <QSize>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// The client area of both windows.
const QSize WindowSize(754, 441);
// Only bounds a start that hangs.
constexpr std::chrono::seconds DrawingTimeout(60);
constexpr int Rounds = 15;

// What is drawn on a display's screen. The X server reports every rectangle
// drawn into any window; a window's first full drawing is one rectangle of
// its whole size.
class TScreenDrawing {
public:
    explicit TScreenDrawing(const std::string& DisplayName) : connection_(XOpenDisplay(DisplayName.c_str()))
    {
        int errorBase = 0;
        if (!connection_ || !XDamageQueryExtension(connection_, &eventBase_, &errorBase))
            throw std::runtime_error("the display " + DisplayName + " reports no drawing");
        const Window root = DefaultRootWindow(connection_);
        // The screen behind a window that goes is left as it is rather than
        // painted over: that painting would be a rectangle of the window's
        // size too.
        XSetWindowBackgroundPixmap(connection_, root, None);
        damage_ = XDamageCreate(connection_, root, XDamageReportRawRectangles);
        XSync(connection_, False);
    }

    ~TScreenDrawing()
    {
        XDamageDestroy(connection_, damage_);
        XCloseDisplay(connection_);
    }

    TScreenDrawing(const TScreenDrawing&) = delete;
    TScreenDrawing& operator=(const TScreenDrawing&) = delete;

    // Forgets every rectangle drawn so far.
    void Forget()
    {
        XSync(connection_, False);
        XEvent event;
        while (XPending(connection_) > 0)
            XNextEvent(connection_, &event);
    }

    // Waits until a rectangle of Size is drawn; false when none is by Deadline.
    bool AwaitRectangle(QSize Size, TClock::time_point Deadline)
    {
        for (;;) {
            while (XPending(connection_) > 0) {
                XEvent event;
                XNextEvent(connection_, &event);
                if (event.type != eventBase_ + XDamageNotify)
                    continue;
                const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (drawn.area.width == Size.width() && drawn.area.height == Size.height())
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now());
            if (left.count() <= 0)
                return false;
            pollfd descriptor{ConnectionNumber(connection_), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(left.count()));
        }
    }

private:
    Display* connection_;
    int eventBase_ = 0;
    Damage damage_ = 0;
};

// The processor time Process has used so far, all its threads together.
double ProcessorSeconds(pid_t Process)
{
    std::int64_t nanoseconds = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/" + std::to_string(Process) + "/task")) {
        std::int64_t onProcessor = 0;
        std::ifstream(thread.path() / "schedstat") >> onProcessor;
        nanoseconds += onProcessor;
    }
    return static_cast<double>(nanoseconds) / 1e9;
}

struct TStart {
    double Seconds = 0;
    double ProcessorSeconds = 0;
};

// Where the programs' own messages go, so that they do not mix with the figures.
class TNowhere {
public:
    TNowhere() : fd_(open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
    ~TNowhere() { close(fd_); }
    TNowhere(const TNowhere&) = delete;
    TNowhere& operator=(const TNowhere&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

std::string FromEnvironment(const char* Name, const char* Otherwise)
{
    const char* value = std::getenv(Name);
    return value && *value ? value : Otherwise;
}

std::vector<std::string> Command(const std::string& Program)
{
    const std::string launcher = FromEnvironment("SHORTEST_PATH_STARTUP_LAUNCHER", "");
    return launcher.empty() ? std::vector<std::string>{Program} : std::vector<std::string>{launcher, Program};
}

const std::string ProgramPath = FromEnvironment("SHORTEST_PATH_STARTUP_PROGRAM", SHORTEST_PATH_PROGRAM);
const std::string BareWindowPath = FromEnvironment("SHORTEST_PATH_STARTUP_BARE_WINDOW", SHORTEST_PATH_BARE_WINDOW);

// Starts Program on Display and times it to its window's first full drawing.
TStart TimeStart(const TVirtualDisplay& Display, TScreenDrawing& Drawing, const std::string& Program)
{
    static const TNowhere nowhere;
    Drawing.Forget();
    const TClock::time_point started = TClock::now();
    TChildProcess process(Command(Program), {.Environment = {"DISPLAY=" + Display.Name(), "QT_QPA_PLATFORM=xcb"},
                                             .OutputFd = nowhere.Fd()});
    if (!Drawing.AwaitRectangle(WindowSize, started + DrawingTimeout))
        throw std::runtime_error(Program + " drew no window in time");
    const std::chrono::duration<double> seconds = TClock::now() - started;
    return {seconds.count(), ProcessorSeconds(process.Pid())};
}

// Each iteration starts the program and the bare window once, in turns
// which goes first. The iteration's time is the program's; the counters
// hold the medians and their ratios.
void StartUp(benchmark::State& State, bool WithWindowManager)
{
    TVirtualDisplay display;
    std::optional<TWindowManager> windowManager;
    if (WithWindowManager)
        windowManager.emplace(display);
    TScreenDrawing drawing(display.Name());
    // The first starts fill the caches of the disk and of fontconfig.
    TimeStart(display, drawing, ProgramPath);
    TimeStart(display, drawing, BareWindowPath);

    std::vector<TStart> program;
    std::vector<TStart> bare;
    for (auto _ : State) {
        if (program.size() % 2 == 0) {
            program.push_back(TimeStart(display, drawing, ProgramPath));
            bare.push_back(TimeStart(display, drawing, BareWindowPath));
        } else {
            bare.push_back(TimeStart(display, drawing, BareWindowPath));
            program.push_back(TimeStart(display, drawing, ProgramPath));
        }
        State.SetIterationTime(program.back().Seconds);
    }

    const auto median = [](const std::vector<TStart>& Starts, double TStart::*Figure) {
        std::vector<double> figures;
        for (const TStart& start : Starts)
            figures.push_back(start.*Figure);
        return Median(figures);
    };
    const double programMs = median(program, &TStart::Seconds) * 1000;
    const double bareMs = median(bare, &TStart::Seconds) * 1000;
    const double programCpuMs = median(program, &TStart::ProcessorSeconds) * 1000;
    const double bareCpuMs = median(bare, &TStart::ProcessorSeconds) * 1000;
    State.counters["program_ms"] = programMs;
    State.counters["bare_ms"] = bareMs;
    State.counters["ratio"] = programMs / bareMs;
    State.counters["program_cpu_ms"] = programCpuMs;
    State.counters["bare_cpu_ms"] = bareCpuMs;
    State.counters["cpu_ratio"] = programCpuMs / bareCpuMs;
}

} // namespace

BENCHMARK_CAPTURE(StartUp, without_window_manager, false)
    ->UseManualTime()->Iterations(Rounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, under_openbox, true)
    ->UseManualTime()->Iterations(Rounds)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
