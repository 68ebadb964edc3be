// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A form centred on the screen, under a window manager that is slow to say
// which frame it puts around a window: the test's own X client plays that
// window manager on an X server of the test's own, and sets the frame only
// when the test tells it to, or never.

#include "Application.h"
#include "Form.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>

// A rectangle as a failure shows it: its top-left corner, then its size.
void PrintTo(const QRect& Rect, std::ostream* Out)
{
    *Out << Rect.x() << ", " << Rect.y() << ", " << Rect.width() << " by " << Rect.height();
}

namespace {

// The frame the window manager puts around a window: thicker at the top, as
// a title bar makes it, so that a centred frame is told from a centred
// client area. Left, right, top and bottom, as _NET_FRAME_EXTENTS has them.
constexpr std::uint32_t FrameExtents[] = {4, 6, 30, 4};

struct TFree {
    void operator()(void* Data) const { std::free(Data); }
};

// A window manager that says it answers questions about frames and answers
// none by itself. It puts no frame of its own around a window: Qt takes the
// frame from _NET_FRAME_EXTENTS alone. It shows that it runs as every window
// manager does, by a window of its own that it and the root window name.
class TSlowWindowManager {
public:
    explicit TSlowWindowManager(const std::string& DisplayName)
        : connection_(xcb_connect(DisplayName.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot connect to " + DisplayName);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        request_ = Atom("_NET_REQUEST_FRAME_EXTENTS");
        extents_ = Atom("_NET_FRAME_EXTENTS");
        // The questions come as messages to the root window.
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        const xcb_atom_t supported[] = {request_, extents_};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 2,
                            supported);
        check_ = Atom("_NET_SUPPORTING_WM_CHECK");
        Start();
    }
    ~TSlowWindowManager() { xcb_disconnect(connection_); }
    TSlowWindowManager(const TSlowWindowManager&) = delete;
    TSlowWindowManager& operator=(const TSlowWindowManager&) = delete;

    // Whether Window has asked which frame it gets since the last call.
    bool Asked(WId Window)
    {
        bool asked = false;
        while (const std::unique_ptr<xcb_generic_event_t, TFree> event{xcb_poll_for_event(connection_)}) {
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            asked = asked || (message->type == request_ && message->window == Window);
        }
        return asked;
    }

    void SetFrame(WId Window)
    {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Window), extents_,
                            XCB_ATOM_CARDINAL, 32, 4, FrameExtents);
        xcb_flush(connection_);
    }

    xcb_atom_t Extents() const { return extents_; }

    // Ends as a window manager that exits does: its window goes, and what it
    // wrote on the root window stays.
    void Exit()
    {
        xcb_destroy_window(connection_, checkWindow_);
        Sync();
    }

    void Start()
    {
        checkWindow_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, checkWindow_, root_, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const xcb_window_t window : {root_, checkWindow_})
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, check_, XCB_ATOM_WINDOW, 32, 1,
                                &checkWindow_);
        Sync();
    }

private:
    // Returns once the server has done what was asked so far.
    void Sync()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_atom_t Atom(const char* Name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, TFree> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t request_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    xcb_atom_t check_ = XCB_ATOM_NONE;
    xcb_window_t checkWindow_ = XCB_WINDOW_NONE;
};

// Set up by main before the application starts: Qt reads what the window
// manager supports when it connects.
TSlowWindowManager* WindowManager = nullptr;

// Sees the frame's change reach the program, before Qt and the form's
// question see it: once the events queued after it have run, the form has
// done all it does with it.
class TFrameChangeSeen final : public QAbstractNativeEventFilter {
public:
    explicit TFrameChangeSeen(WId Window) : window_(Window) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~TFrameChangeSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(Message);
        if (EventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(Message);
            seen_ = seen_ || (change->window == window_ && change->atom == WindowManager->Extents());
        }
        return false;
    }

    // Waits for the change and for the events queued after it.
    bool Wait()
    {
        if (!QTest::qWaitFor([&] { return seen_; }, HangLimit))
            return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }

private:
    WId window_;
    bool seen_ = false;
};

// A form of 400 by 300 pixels, to be centred on the screen.
std::unique_ptr<TForm> CentredForm()
{
    auto form = std::make_unique<TForm>();
    form->SetPosition(TPosition::ScreenCenter);
    form->SetClientSize(400, 300);
    // The window exists before it is shown, as the question needs.
    form->winId();
    return form;
}

bool WaitUntilAsked(const TForm& Form)
{
    return QTest::qWaitFor([&] { return WindowManager->Asked(Form.winId()); }, HangLimit);
}

bool WaitUntilShown(const TForm& Form)
{
    return QTest::qWaitFor([&] { return Form.isVisible(); }, HangLimit);
}

// How far the centre of the window with its frame is from the centre of the
// screen.
QPoint OffCentre(const TForm& Form)
{
    return Form.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
}

bool WaitUntilCentredWithFrame(const TForm& Form)
{
    return QTest::qWaitFor(
        [&] { return Form.frameGeometry().height() > Form.height() && OffCentre(Form).manhattanLength() <= 1; },
        HangLimit);
}

class CentredFormTest : public testing::Test {
protected:
    std::unique_ptr<TForm> form = CentredForm();
};

TEST_F(CentredFormTest, IsShownCentredWithItsFrameWhenTheWindowManagerAnswers)
{
    // The window manager answers once the test has seen the form wait, which
    // on a busy machine may take longer than a window manager's answer
    // would: only the test's own limit bounds that wait here.
    form->SetFrameWait(std::chrono::milliseconds(HangLimit));
    form->show();
    ASSERT_TRUE(WaitUntilAsked(*form));
    EXPECT_FALSE(form->isVisible()) << "shown before the window manager said which frame it puts around it";
    WindowManager->SetFrame(form->winId());
    EXPECT_TRUE(WaitUntilCentredWithFrame(*form)) << "off centre by " << OffCentre(*form).x() << ", " << OffCentre(*form).y();
}

TEST_F(CentredFormTest, IsShownCentredWithoutAFrameWhenTheWindowManagerNeverAnswers)
{
    form->show();
    ASSERT_TRUE(WaitUntilShown(*form)) << "never shown";
    EXPECT_EQ(form->frameGeometry(), form->geometry());
    EXPECT_LE(OffCentre(*form).manhattanLength(), 1);
}

TEST_F(CentredFormTest, IsCentredAgainWithItsFrameWhenTheWindowManagerAnswersLate)
{
    form->show();
    ASSERT_TRUE(WaitUntilShown(*form)) << "never shown";
    WindowManager->SetFrame(form->winId());
    EXPECT_TRUE(WaitUntilCentredWithFrame(*form)) << "off centre by " << OffCentre(*form).x() << ", " << OffCentre(*form).y();
}

TEST_F(CentredFormTest, StaysWhereTheUserMovedItWhenTheWindowManagerAnswersLate)
{
    form->show();
    ASSERT_TRUE(WaitUntilShown(*form)) << "never shown";
    const QPoint moved = form->geometry().topLeft() + QPoint(50, 40);
    form->move(moved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->geometry().topLeft() == moved; }, HangLimit));

    TFrameChangeSeen frameChange(form->winId());
    WindowManager->SetFrame(form->winId());
    ASSERT_TRUE(frameChange.Wait()) << "the frame never reached the program";
    EXPECT_EQ(form->geometry().topLeft(), moved);
}

TEST_F(CentredFormTest, KeepsTheSizeTheUserGaveItWhenTheWindowManagerAnswersLate)
{
    form->show();
    ASSERT_TRUE(WaitUntilShown(*form)) << "never shown";
    // Grown by its right and bottom edges: its top-left corner stays.
    const QRect resized(form->geometry().topLeft(), form->size() + QSize(50, 40));
    form->setGeometry(resized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->geometry() == resized; }, HangLimit));

    TFrameChangeSeen frameChange(form->winId());
    WindowManager->SetFrame(form->winId());
    ASSERT_TRUE(frameChange.Wait()) << "the frame never reached the program";
    EXPECT_EQ(form->geometry(), resized);
}

// What a window manager that has exited leaves on the root window must not
// make a form wait for an answer that never comes.
TEST_F(CentredFormTest, IsShownAtOnceWhenTheWindowManagerHasExited)
{
    WindowManager->Exit();
    form->show();
    const bool shownAtOnce = form->isVisible();
    WindowManager->Start();
    EXPECT_TRUE(shownAtOnce) << "waits for a window manager that has exited";
    EXPECT_LE(OffCentre(*form).manhattanLength(), 1);
}

TEST_F(CentredFormTest, HiddenBeforeTheAnswerStaysHidden)
{
    form->show();
    ASSERT_TRUE(WaitUntilAsked(*form));
    form->hide();
    TFrameChangeSeen frameChange(form->winId());
    WindowManager->SetFrame(form->winId());
    ASSERT_TRUE(frameChange.Wait()) << "the frame never reached the program";
    EXPECT_FALSE(form->isVisible()) << "the answer to a question of a hidden form showed it";

    // Shown again, it asks again and is centred with its frame.
    form->show();
    EXPECT_TRUE(WaitUntilCentredWithFrame(*form)) << "off centre by " << OffCentre(*form).x() << ", " << OffCentre(*form).y();
}

TEST_F(CentredFormTest, DestroyedBeforeTheAnswerLeavesNothingBehind)
{
    form->show();
    ASSERT_TRUE(WaitUntilAsked(*form));
    // A second form asked later: by the time its own time limit shows it, the
    // first form's would have run out too.
    const std::unique_ptr<TForm> later = CentredForm();
    later->show();
    ASSERT_TRUE(WaitUntilAsked(*later));
    const WId window = form->winId();
    form.reset();
    WindowManager->SetFrame(window);
    EXPECT_TRUE(WaitUntilShown(*later));
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Qt's X11 platform loads libraries that keep memory to the process's end.
extern "C" const char* __lsan_default_options()
{
    return "suppressions='" SHORTEST_PATH_LSAN_SUPPRESSIONS "'";
}
#endif

// Runs the tests on an X server of their own, through Qt's X11 platform,
// with the test's window manager on it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const TVirtualDisplay display;
    TSlowWindowManager windowManager(display.Name());
    WindowManager = &windowManager;
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
