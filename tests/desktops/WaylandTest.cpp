// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Linux program on a Wayland desktop, as a native Wayland client: it
// must show and do there what it shows and does on X11.

#include "Await.h"
#include "Compositor.h"
#include "Evidence.h"
#include "ImageDifference.h"
#include "Sessions.h"
#include "StartupWindow.h"
#include "TestDesktops.h"
#include "Text.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

// How long to wait to see that something does not happen: well beyond the
// time the same thing just took where it does happen.
std::chrono::milliseconds NothingHappensWait(std::chrono::milliseconds WhereItHappens)
{
    return std::max<std::chrono::milliseconds>(std::chrono::seconds(2), 3 * WhereItHappens);
}

// The largest difference in a colour channel that antialiasing may make.
constexpr int ChannelTolerance = 24;

// The window's outermost controls, each of which holds or covers the rest;
// what lies between them the start-up checks cover.
const char* const OutermostControls[] = {"Panel1", "SGValues", "MInfo", "Panel2"};

// Pixels of Area whose colours in the two pictures differ by more than the
// tolerance.
int DifferingPixels(const QImage& First, const QImage& Second, const QRect& Area)
{
    int count = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        for (int x = Area.left(); x <= Area.right(); ++x) {
            count += ChannelDifference(First.pixel(x, y), Second.pixel(x, y)) > ChannelTolerance;
        }
    }
    return count;
}

// The effective user a process runs as.
std::optional<uid_t> EffectiveUser(pid_t Process)
{
    std::ifstream status("/proc/" + std::to_string(Process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("Uid:"))
            continue;
        std::istringstream ids(line.substr(4));
        uid_t real = 0;
        uid_t effective = 0;
        if (ids >> real >> effective)
            return effective;
    }
    return std::nullopt;
}

// Tries the desktop once before any test. Where none can start, the suite
// stops with why: a failure in CI, which must run every test, and a skip
// elsewhere. GoogleTest would mark the tests skipped after a failure here,
// which ctest reads as a skip, so the failure ends the program instead.
class TWaylandDesktopCheck : public testing::Environment {
public:
    void SetUp() override
    {
        try {
            const TCompositor compositor;
        } catch (const std::runtime_error& Error) {
            if (SkippedWithoutWayland(Error.what()))
                return;
            std::cerr << "No Wayland desktop for the tests in CI: " << Error.what() << std::endl;
            std::exit(EXIT_FAILURE);
        }
    }
};

// GoogleTest owns the environment.
[[maybe_unused]] const testing::Environment* const desktopCheck =
    testing::AddGlobalTestEnvironment(std::make_unique<TWaylandDesktopCheck>().release());

// The desktop every other test stands on: ctest runs them only once this
// one passes.
TEST(WaylandDesktop, RunsSwayAsAUserOtherThanRootAndServesTheTestsClients)
{
    const TCompositor compositor;
    const std::optional<uid_t> user = EffectiveUser(compositor.ServerPid());
    ASSERT_TRUE(user) << "sway's user cannot be read";
    if (geteuid() == 0) {
        EXPECT_NE(*user, 0u) << "sway runs as root";
    } else {
        EXPECT_EQ(*user, geteuid()) << "sway runs as another user than the tests";
    }
    // grim, a client of the tests' own user, finds the desktop by its socket.
    EXPECT_FALSE(compositor.Screenshot(QRect(0, 0, 16, 16)).isNull()) << "grim cannot read the screen";
}

// The Wayland sessions of GNOME and KDE Plasma name XWayland's display too,
// and leave Qt to choose: it takes Wayland, and the window is the desktop's
// own. Where it took X, the window would show on the X display instead.
TEST(WaylandSession, TheProgramIsANativeClientThoughAnXDisplayIsNamedToo)
{
    const TVirtualDisplay xwayland;
    const TCompositor compositor;
    TProgramOnCompositor program(compositor, SHORTEST_PATH_PROGRAM, xwayland.Name());
    ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "no window on the Wayland desktop:\n" << program.Output();
    ExpectCleanExitOnClose(program);
}

class WaylandTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the program showed no window"; }

    // Whether the window draws the far corner of the area sway gives it, as
    // a window that takes the area's size does; both windows there show
    // the program's window colour.
    bool FillsItsArea(const TCompositorWindow& Shown) const
    {
        const QImage corner = compositor.Screenshot(QRect(Shown.Content.bottomRight(), QSize(1, 1)));
        return !corner.isNull() && corner.pixel(0, 0) == WindowColor;
    }

    TCompositorWindow Window(TWindowId Target) const
    {
        const std::optional<TCompositorWindow> window = program.Window(Target);
        if (!window)
            throw std::runtime_error("window " + std::to_string(Target) + " has gone");
        return *window;
    }

    TCompositor compositor;
    TProgramOnCompositor program{compositor, SHORTEST_PATH_PROGRAM};
};

TEST_F(WaylandTest, NamesTheDesktopEntryThatGivesItsIcon)
{
    // A Wayland desktop shows the icon of the desktop entry that the
    // window's application id names.
    const TCompositorWindow window = Window(program.MainWindow());
    const std::filesystem::path entry(SHORTEST_PATH_DESKTOP_ENTRY);
    EXPECT_EQ(window.AppId, entry.stem().string());
    const std::vector<std::string> lines = Lines(FileContents(entry.string()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Icon=" + window.AppId), lines.end())
        << entry << " names another icon";
}

TEST_F(WaylandTest, LooksAsUnderX11ControlForControl)
{
    TVirtualDisplay display;
    TProgramOnDisplay x11(display, SHORTEST_PATH_PROGRAM);
    ASSERT_TRUE(x11.WaitForWindow(WindowTimeout)) << "the program showed no window on X11";
    // Both windows active, as the table's current cell shows.
    ASSERT_TRUE(x11.WaitForKeyboardFocus(x11.MainWindow(), ReactionTimeout));
    ASSERT_TRUE(program.WaitForKeyboardFocus(program.MainWindow(), ReactionTimeout));

    // A window repaints a moment after it gets the keyboard: the first pair
    // of pictures that match, or the last pair taken.
    QImage wayland;
    QImage reference;
    Await(ReactionTimeout, [&] {
        wayland = DrawnScreenshot(program);
        reference = DrawnScreenshot(x11);
        return wayland.size() == reference.size() && DifferingPixels(wayland, reference, wayland.rect()) == 0;
    });

    ASSERT_TRUE(ShowsStartupWindow(wayland)) << "the window does not show the start-up window";
    ASSERT_TRUE(ShowsStartupWindow(reference)) << "the window does not show the start-up window on X11";
    ASSERT_EQ(wayland.size(), reference.size());
    for (const char* control : OutermostControls)
        EXPECT_EQ(DifferingPixels(wayland, reference, PlaceOf(control)), 0)
            << control << " looks otherwise than on X11";
}

TEST_F(WaylandTest, LeavesItsTitleBarToTheDesktopAndKeepsItsSize)
{
    const TWindowId main = program.MainWindow();
    // A frame of its own would make the window's surface larger than its
    // client area, and Qt's own title bar offers minimise and maximise boxes
    // whatever the window asks for. sway settles both a moment after the
    // window shows, once the window has told it what it wants.
    EXPECT_TRUE(Await(ReactionTimeout, [&] { return Window(main).Border == "normal"; }))
        << "the window draws a title bar of its own:\n" << DescribeWindows(compositor);
    // A window that keeps its size is one that sway floats instead of tiling
    // it across the screen, and does not let the user resize.
    EXPECT_TRUE(Await(ReactionTimeout, [&] { return Window(main).Floating; }))
        << "sway tiled the window: it does not keep its size:\n" << DescribeWindows(compositor);

    // sway offers both windows a larger size. A window answers with the
    // size it takes, which sway does not report but the window's record of
    // the protocol shows: the resizable window shows that the answer read
    // there is the size it then draws.
    TProgramOnCompositor resizable(compositor, SHORTEST_PATH_RESIZABLE_WINDOW);
    ASSERT_TRUE(resizable.WaitForWindow(WindowTimeout)) << "the resizable window did not show";
    const TWindowId other = resizable.MainWindow();
    ASSERT_TRUE(Await(ReactionTimeout, [&] { return FillsItsArea(Window(other)); }))
        << "the resizable window did not settle:\n" << DescribeWindows(compositor);
    compositor.Command("[con_id=" + std::to_string(other) + "] resize set 1000 700");
    const QSize offered = Window(other).Content.size();
    std::optional<QSize> answer;
    ASSERT_TRUE(Await(ReactionTimeout, [&] { return (answer = resizable.AnsweredSize(offered)).has_value(); }))
        << "the resizable window did not answer the offer of " << offered.width() << " x " << offered.height();
    ASSERT_EQ(*answer, offered) << "a window that can be resized answered with another size";
    ASSERT_TRUE(Await(ReactionTimeout, [&] { return FillsItsArea(Window(other)); }))
        << "the resizable window did not draw the size it answered with:\n" << DescribeWindows(compositor);
    // Out of the way of the program's window, which sway puts in the same place.
    resizable.Close();
    ASSERT_TRUE(resizable.WaitForExit(ExitTimeout)) << "the resizable window did not close";

    compositor.Command("[con_id=" + std::to_string(main) + "] resize set 1000 700");
    const QSize offeredToMain = Window(main).Content.size();
    ASSERT_GT(offeredToMain.width(), WindowSize.width()) << "sway offered the window no larger size";
    // Qt 6.4 turns the offer down without drawing again, and its answer
    // waits for its next frame: Tab moves the focus, and the window draws.
    ASSERT_TRUE(program.WaitForKeyboardFocus(main, ReactionTimeout)) << "the window did not get the keyboard back";
    program.PressKeys({"Tab"});
    ASSERT_TRUE(Await(ReactionTimeout, [&] { return (answer = program.AnsweredSize(offeredToMain)).has_value(); }))
        << "the window did not answer the offer of a larger size";
    EXPECT_EQ(*answer, WindowSize) << "the window took the size sway offered";
    EXPECT_FALSE(FillsItsArea(Window(main))) << "the window drew the size sway offered";
}

TEST_F(WaylandTest, TheMessageBoxStaysAboveTheWindowBlocksItAndHandsTheKeyboardBack)
{
    const TEvidenceOnFailure evidence(program);
    const TWindowId main = program.MainWindow();
    ASSERT_TRUE(program.WaitForKeyboardFocus(main, ReactionTimeout)) << "the window did not get the keyboard";
    // Over a window that fills the screen a desktop shows no other window,
    // but one that belongs to it.
    compositor.Command("[con_id=" + std::to_string(main) + "] fullscreen enable");
    TKeyboardUser user(program);
    user.FocusOn("BCityAdd");
    // How long the key that the window must ignore below takes to work when
    // no box blocks it.
    program.PressKeys({"space"});
    const std::optional<std::chrono::milliseconds> taken =
        TimeToHold(ReactionTimeout, [&] { return program.ShownWindows().size() == 2; });
    ASSERT_TRUE(taken) << "no message box came up";
    const TWindowId box = program.ShownWindows().back();
    EXPECT_TRUE(program.WaitForWindowState(
        box, [](const TCompositorWindow& Window) { return Window.Visible; }, ReactionTimeout))
        << "the message box is hidden behind the window:\n" << DescribeWindows(compositor);

    // With the keyboard, as a click on it gives, the window still ignores
    // the key that pressed its button.
    program.Focus(main);
    ASSERT_TRUE(program.WaitForKeyboardFocus(main, ReactionTimeout));
    program.PressKeys({"space"});
    EXPECT_FALSE(program.WaitForWindowCount(3, NothingHappensWait(*taken))) << "the window took a key past the box";

    // As a click on the box does.
    program.Focus(box);
    ASSERT_TRUE(program.WaitForKeyboardFocus(box, ReactionTimeout))
        << "the message box did not get the keyboard:\n" << DescribeWindows(compositor);
    program.PressKeys({"Return"});
    ASSERT_TRUE(program.WaitForWindowCount(1, ReactionTimeout)) << "the message box stayed open";
    EXPECT_TRUE(program.WaitForKeyboardFocus(main, ReactionTimeout))
        << "the window did not get the keyboard back from the message box";
}

} // namespace
