// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "TimeLimits.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <atspi/atspi-constants.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

namespace {

using TClock = std::chrono::steady_clock;

// An accessible object: the bus name of its program and its path there.
struct TObject {
    QString Owner;
    QString Path;
};

// Calls on one bus, none of which outlasts the deadline.
class TBusCalls {
public:
    TBusCalls(const QDBusConnection& Bus, TClock::time_point Deadline) : bus_(Bus), deadline_(Deadline) {}

    // The reply's values; nothing when the call fails, as it does for an
    // object that has gone meanwhile, or once the deadline has passed.
    std::optional<QList<QVariant>> Call(const QString& Service, const QString& Path, const QString& Interface,
                                        const QString& Method, const QList<QVariant>& Arguments = {}) const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - TClock::now()).count();
        if (left <= 0)
            return std::nullopt;
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, Method);
        call.setArguments(Arguments);
        const QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments();
    }

    std::vector<TObject> Children(const TObject& Parent) const
    {
        const auto reply = Call(Parent.Owner, Parent.Path, ATSPI_DBUS_INTERFACE_ACCESSIBLE, "GetChildren");
        std::vector<TObject> children;
        if (!reply)
            return children;
        const QDBusArgument list = reply->first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            TObject child;
            QDBusObjectPath path;
            list.beginStructure();
            list >> child.Owner >> path;
            list.endStructure();
            child.Path = path.path();
            children.push_back(child);
        }
        list.endArray();
        return children;
    }

    bool IsFocused(const TObject& Object) const
    {
        const auto reply = Call(Object.Owner, Object.Path, ATSPI_DBUS_INTERFACE_ACCESSIBLE, "GetState");
        if (!reply)
            return false;
        // The states are bits in a list of 32-bit words.
        std::vector<quint32> words;
        const QDBusArgument list = reply->first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            quint32 word = 0;
            list >> word;
            words.push_back(word);
        }
        list.endArray();
        constexpr unsigned State = ATSPI_STATE_FOCUSED;
        return State / 32 < words.size() && (words[State / 32] >> State % 32 & 1U) != 0;
    }

    std::string Name(const TObject& Object) const
    {
        const auto reply = Call(Object.Owner, Object.Path, "org.freedesktop.DBus.Properties", "Get",
                                {QString(ATSPI_DBUS_INTERFACE_ACCESSIBLE), QString("Name")});
        return reply ? reply->first().value<QDBusVariant>().variant().toString().toStdString() : std::string();
    }

    std::optional<pid_t> ProcessOf(const QString& Owner) const
    {
        const auto reply = Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                "GetConnectionUnixProcessID", {Owner});
        if (!reply)
            return std::nullopt;
        return static_cast<pid_t>(reply->first().toUInt());
    }

    void CollectFocused(const TObject& Object, std::vector<std::string>& Names) const
    {
        if (IsFocused(Object))
            Names.push_back(Name(Object));
        for (const TObject& child : Children(Object))
            CollectFocused(child, Names);
    }

private:
    QDBusConnection bus_;
    TClock::time_point deadline_;
};

} // namespace

// The session's bus daemon starts the accessibility bus when it is first
// asked for it, and a Qt program looks for it only at start: it is asked
// for here, before any program starts. Given a display, the bus would name
// itself on that display's root window, where the desktop the tests run
// from would find it, so its services get none.
TAccessibilityBus::TAccessibilityBus()
    : log_((folder_.Path() / "dbus.log").string()),
      session_({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "dbus-daemon", "--session", "--nofork", "--nopidfile",
                "--address=unix:path=" + (folder_.Path() / "bus").string(),
                "--print-address=" + std::to_string(address_.WriteFd())},
               {.Environment = {"XDG_RUNTIME_DIR=" + folder_.Path().string()},
                .InheritedFd = address_.WriteFd(),
                .OutputFd = log_.Fd()})
{
    address_.CloseWriteEnd();
    sessionAddress_ = address_.ReadAll(DesktopTimeout);
    if (sessionAddress_.empty() || sessionAddress_.back() != '\n')
        throw std::runtime_error("dbus-daemon did not start:\n" + log_.Contents());
    sessionAddress_.pop_back();

    // Named after the bus, which no other connection of the test shares.
    const QString session = QString::fromStdString(sessionAddress_);
    const std::optional<QList<QVariant>> address =
        TBusCalls(QDBusConnection::connectToBus(session, session), TClock::now() + DesktopTimeout)
            .Call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    QDBusConnection::disconnectFromBus(session);
    if (!address)
        throw std::runtime_error("the accessibility bus did not start:\n" + log_.Contents());
    connection_ = address->first().toString();
    const QDBusConnection accessibility = QDBusConnection::connectToBus(connection_, connection_);
    if (!accessibility.isConnected())
        throw std::runtime_error("cannot join the accessibility bus at " + connection_.toStdString() + ": "
                                 + accessibility.lastError().message().toStdString());
}

TAccessibilityBus::~TAccessibilityBus()
{
    QDBusConnection::disconnectFromBus(connection_);
}

std::vector<std::string> TAccessibilityBus::ClientEnvironment() const
{
    return {"DBUS_SESSION_BUS_ADDRESS=" + sessionAddress_, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
}

std::vector<std::string> TAccessibilityBus::FocusedNames(pid_t Program, TClock::time_point Deadline) const
{
    const QDBusConnection bus(connection_);
    const TBusCalls calls(bus, Deadline);
    std::vector<std::string> names;
    for (const TObject& application : calls.Children({ATSPI_DBUS_NAME_REGISTRY, ATSPI_DBUS_PATH_ROOT}))
        if (calls.ProcessOf(application.Owner) == Program)
            calls.CollectFocused(application, names);
    return names;
}
