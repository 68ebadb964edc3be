// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct TFree {
    void operator()(void* Reply) const { std::free(Reply); }
};

template <class TReply>
using TReplyPtr = std::unique_ptr<TReply, TFree>;

xcb_intern_atom_cookie_t InternAtom(xcb_connection_t* Connection, const char* Name)
{
    return xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name);
}

xcb_atom_t AtomOf(xcb_connection_t* Connection, xcb_intern_atom_cookie_t Cookie)
{
    const TReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(Connection, Cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The items of a window's property made of 32-bit values of the given type;
// none when the window is gone. Its error is taken here, so that it does not
// reach Qt as an event and its warning.
std::vector<std::uint32_t> Property32(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Name,
                                      xcb_atom_t Type)
{
    xcb_generic_error_t* error = nullptr;
    const TReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Window, Name, Type, 0, 1 << 16), &error));
    std::free(error);
    if (!reply || reply->type != Type || reply->format != 32)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* Connection, xcb_query_tree_cookie_t Cookie)
{
    const TReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(Connection, Cookie, nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether a window manager runs: one that has exited may leave its
// _NET_SUPPORTED on the root window. A running one keeps a window of its own
// that both the root window and that window name in _NET_SUPPORTING_WM_CHECK.
bool WindowManagerRuns(xcb_connection_t* Connection, xcb_window_t Root, xcb_atom_t Check)
{
    const std::vector<std::uint32_t> named = Property32(Connection, Root, Check, XCB_ATOM_WINDOW);
    return named.size() == 1 && Property32(Connection, named.front(), Check, XCB_ATOM_WINDOW) == named;
}

bool WindowManagerSupports(xcb_connection_t* Connection, xcb_window_t Root, xcb_atom_t Supported,
                           xcb_atom_t Feature)
{
    const std::vector<std::uint32_t> features = Property32(Connection, Root, Supported, XCB_ATOM_ATOM);
    return std::find(features.begin(), features.end(), Feature) != features.end();
}

// Asks the window manager to set the window's _NET_FRAME_EXTENTS now.
void RequestFrameExtents(xcb_connection_t* Connection, xcb_window_t Root, xcb_window_t Window, xcb_atom_t Request)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = Window;
    message.type = Request;
    xcb_send_event(Connection, 0, Root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection);
}

// Waits, in the event loop, for the window manager to set the window's
// _NET_FRAME_EXTENTS: Qt hands every X event to the application's filters
// before it handles the event itself, and reads the property when it next
// needs the frame. Past the time limit it answers without the frame, and
// goes on listening for a frame that comes late.
class TX11FrameQuestion final : public TFrameQuestion, public QAbstractNativeEventFilter {
public:
    TX11FrameQuestion(const QWidget& Window, xcb_atom_t Extents, std::chrono::milliseconds Timeout,
                      std::function<void(bool)> Answered)
        : window_(static_cast<xcb_window_t>(Window.winId())), extents_(Extents), answered_(std::move(Answered))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        timeout_.setSingleShot(true);
        QObject::connect(&timeout_, &QTimer::timeout, [this] { answered_(false); });
        timeout_.start(Timeout);
    }

    ~TX11FrameQuestion() override { StopListening(); }

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) override
    {
        if (!listening_ || EventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(Message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(Message);
        if (change->window != window_ || change->atom != extents_ || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        // Qt takes note of the new frame once the filters are done with the
        // event, and may have taken the window for frameless before; so the
        // answer comes after that.
        StopListening();
        QMetaObject::invokeMethod(&timeout_, [this] { answered_(true); }, Qt::QueuedConnection);
        return false;
    }

private:
    void StopListening()
    {
        if (!std::exchange(listening_, false))
            return;
        timeout_.stop();
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool listening_ = true;
    xcb_window_t window_;
    xcb_atom_t extents_;
    std::function<void(bool)> answered_;
    // Also the context of the queued answer, which goes with it.
    QTimer timeout_;
};

// The X11 server's connection, where the program runs on X11. Other
// platforms, such as the offscreen one, may offer the interface without a
// connection of their own.
xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11)
        return nullptr;
    return x11->connection();
}

} // namespace

std::unique_ptr<TFrameQuestion> AskForFrame(QWidget& Window,
                                           std::chrono::milliseconds Timeout,
                                           std::function<void(bool FrameKnown)> Answered)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return nullptr;
    const auto window = static_cast<xcb_window_t>(Window.winId());
    // All questions to the server at once, then all the answers.
    const xcb_query_tree_cookie_t tree = xcb_query_tree(connection, window);
    const xcb_intern_atom_cookie_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_intern_atom_cookie_t supported = InternAtom(connection, "_NET_SUPPORTED");
    const xcb_intern_atom_cookie_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_window_t root = RootOf(connection, tree);
    const xcb_atom_t checkAtom = AtomOf(connection, check);
    const xcb_atom_t supportedAtom = AtomOf(connection, supported);
    const xcb_atom_t requestAtom = AtomOf(connection, request);
    const xcb_atom_t extentsAtom = AtomOf(connection, extents);
    if (root == XCB_WINDOW_NONE || !WindowManagerRuns(connection, root, checkAtom)
        || !WindowManagerSupports(connection, root, supportedAtom, requestAtom))
        return nullptr;
    // Listening before asking: the answer cannot come first.
    auto question = std::make_unique<TX11FrameQuestion>(Window, extentsAtom, Timeout, std::move(Answered));
    RequestFrameExtents(connection, root, window, requestAtom);
    return question;
}

std::optional<QMargins> DeviceFrameExtents(const QWidget& Window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_atom_t extents = AtomOf(connection, InternAtom(connection, "_NET_FRAME_EXTENTS"));
    // Left, right, top and bottom.
    const std::vector<std::uint32_t> sides =
        Property32(connection, static_cast<xcb_window_t>(Window.winId()), extents, XCB_ATOM_CARDINAL);
    if (sides.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}
