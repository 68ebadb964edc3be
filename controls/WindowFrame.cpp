// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#endif

#if QT_CONFIG(xcb)
namespace {

// A window manager answers at once; one that says it answers and does not
// must not hold up the start for long.
constexpr std::chrono::milliseconds AnswerTimeout(500);

struct TFree {
    void operator()(void* Reply) const { std::free(Reply); }
};

template <class TReply>
using TReplyPtr = std::unique_ptr<TReply, TFree>;

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name)
{
    const TReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The items of a window's property made of 32-bit values of the given type.
std::vector<std::uint32_t> Property32(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Name,
                                      xcb_atom_t Type)
{
    const TReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Window, Name, Type, 0, 1 << 16), nullptr));
    if (!reply || reply->type != Type || reply->format != 32)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* Connection, xcb_window_t Window)
{
    const TReplyPtr<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

bool WindowManagerSupports(xcb_connection_t* Connection, xcb_window_t Root, xcb_atom_t Feature)
{
    const std::vector<std::uint32_t> supported =
        Property32(Connection, Root, Atom(Connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), Feature) != supported.end();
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

// The frame's sides in screen pixels: left, right, top, bottom.
std::optional<std::vector<std::uint32_t>> AwaitFrameExtents(xcb_connection_t* Connection, xcb_window_t Window)
{
    const xcb_atom_t extents = Atom(Connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + AnswerTimeout;
    do {
        std::vector<std::uint32_t> sides = Property32(Connection, Window, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4)
            return sides;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// The window manager counts in screen pixels, Qt places a scaled window in
// its own, each Ratio screen pixels wide.
QMargins InWindowPixels(const std::vector<std::uint32_t>& Sides, qreal Ratio)
{
    const auto side = [Ratio](std::uint32_t Pixels) { return qRound(Pixels / Ratio); };
    return {side(Sides[0]), side(Sides[2]), side(Sides[1]), side(Sides[3])};
}

} // namespace
#endif

std::optional<QMargins> FrameMarginsBeforeShow([[maybe_unused]] const QWidget& Window)
{
#if QT_CONFIG(xcb)
    // Other platforms, such as the offscreen one, may offer the interface
    // without a connection of their own.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(Window.winId());
    const xcb_window_t root = RootOf(connection, window);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !WindowManagerSupports(connection, root, request))
        return std::nullopt;
    RequestFrameExtents(connection, root, window, request);
    const std::optional<std::vector<std::uint32_t>> sides = AwaitFrameExtents(connection, window);
    if (!sides)
        return std::nullopt;
    return InWindowPixels(*sides, Window.devicePixelRatioF());
#else
    return std::nullopt;
#endif
}
