// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "TimeLimits.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <atspi/atspi-constants.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

using TClock = std::chrono::steady_clock;

// Calls on one bus, none of which is waited for past the deadline. A batch
// of calls goes out at once and the replies are read after: the program
// answers them in one go, where one call after another would wait for it,
// on a busy machine, once per call.
class TBusCalls {
public:
    TBusCalls(const QDBusConnection& Bus, TClock::time_point Deadline) : bus_(Bus), deadline_(Deadline) {}

    // A call on its way; nothing once the deadline has passed.
    using TPending = std::optional<QDBusPendingCall>;

    TPending Send(const QString& Service, const QString& Path, const QString& Interface, const QString& Method,
                  const QList<QVariant>& Arguments = {}) const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - TClock::now()).count();
        if (left <= 0)
            return std::nullopt;
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, Method);
        call.setArguments(Arguments);
        return bus_.asyncCall(call, static_cast<int>(std::min<long long>(left, INT_MAX)));
    }

    // The reply's values; nothing when the call fails, as it does for an
    // object that has gone meanwhile, or when it was not sent.
    static std::optional<QList<QVariant>> Reply(TPending& Call)
    {
        if (!Call)
            return std::nullopt;
        Call->waitForFinished();
        const QDBusMessage reply = Call->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments();
    }

    std::optional<QList<QVariant>> Call(const QString& Service, const QString& Path, const QString& Interface,
                                        const QString& Method, const QList<QVariant>& Arguments = {}) const
    {
        TPending call = Send(Service, Path, Interface, Method, Arguments);
        return Reply(call);
    }

    TPending SendGetChildren(const TAccessibleObject& Parent) const
    {
        return Send(Parent.Owner, Parent.Path, ATSPI_DBUS_INTERFACE_ACCESSIBLE, "GetChildren");
    }

    static std::vector<TAccessibleObject> Children(TPending& Call)
    {
        const auto reply = Reply(Call);
        std::vector<TAccessibleObject> children;
        if (!reply)
            return children;
        const QDBusArgument list = reply->first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            TAccessibleObject child;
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

    TPending SendGetState(const TAccessibleObject& Object) const
    {
        return Send(Object.Owner, Object.Path, ATSPI_DBUS_INTERFACE_ACCESSIBLE, "GetState");
    }

    static bool IsFocused(TPending& Call)
    {
        const auto reply = Reply(Call);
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

    TPending SendGetName(const TAccessibleObject& Object) const
    {
        return Send(Object.Owner, Object.Path, "org.freedesktop.DBus.Properties", "Get",
                    {QString(ATSPI_DBUS_INTERFACE_ACCESSIBLE), QString("Name")});
    }

    static std::string Name(TPending& Call)
    {
        const auto reply = Reply(Call);
        return reply ? reply->first().value<QDBusVariant>().variant().toString().toStdString() : std::string();
    }

    TPending SendGetText(const TAccessibleObject& Object) const
    {
        // From the first character to the last, which AT-SPI spells -1.
        return Send(Object.Owner, Object.Path, ATSPI_DBUS_INTERFACE_TEXT, "GetText", {0, -1});
    }

    static std::optional<std::string> Text(TPending& Call)
    {
        const auto reply = Reply(Call);
        if (!reply)
            return std::nullopt;
        return reply->first().toString().toStdString();
    }

    TPending SendGetProcess(const QString& Owner) const
    {
        return Send("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "GetConnectionUnixProcessID", {Owner});
    }

    static std::optional<pid_t> Process(TPending& Call)
    {
        const auto reply = Reply(Call);
        if (!reply)
            return std::nullopt;
        return static_cast<pid_t>(reply->first().toUInt());
    }

private:
    QDBusConnection bus_;
    TClock::time_point deadline_;
};

// The accessible applications that Program runs.
std::vector<TAccessibleObject> ApplicationsOf(const TBusCalls& Calls, pid_t Program)
{
    TBusCalls::TPending registry = Calls.SendGetChildren({ATSPI_DBUS_NAME_REGISTRY, ATSPI_DBUS_PATH_ROOT});
    const std::vector<TAccessibleObject> applications = TBusCalls::Children(registry);
    std::vector<TBusCalls::TPending> processes;
    for (const TAccessibleObject& application : applications)
        processes.push_back(Calls.SendGetProcess(application.Owner));
    std::vector<TAccessibleObject> ofProgram;
    for (std::size_t i = 0; i < applications.size(); ++i)
        if (TBusCalls::Process(processes[i]) == Program)
            ofProgram.push_back(applications[i]);
    return ofProgram;
}

// Sends Ask's call for each object under Roots, Roots among them, and hands
// Take each object with its answer. The tree is read a level at a time, each
// level's calls in one batch.
template <class TAsk, class TTake>
void VisitUnder(const TBusCalls& Calls, std::vector<TAccessibleObject> Roots, TAsk Ask, TTake Take)
{
    for (std::vector<TAccessibleObject> level = std::move(Roots); !level.empty();) {
        std::vector<TBusCalls::TPending> answers;
        std::vector<TBusCalls::TPending> children;
        for (const TAccessibleObject& object : level) {
            answers.push_back(Ask(object));
            children.push_back(Calls.SendGetChildren(object));
        }
        std::vector<TAccessibleObject> next;
        for (std::size_t i = 0; i < level.size(); ++i) {
            Take(level[i], answers[i]);
            const std::vector<TAccessibleObject> below = TBusCalls::Children(children[i]);
            next.insert(next.end(), below.begin(), below.end());
        }
        level = std::move(next);
    }
}

std::vector<TAccessibleObject> FocusedUnder(const TBusCalls& Calls, std::vector<TAccessibleObject> Roots)
{
    std::vector<TAccessibleObject> focused;
    VisitUnder(
        Calls, std::move(Roots), [&](const TAccessibleObject& Object) { return Calls.SendGetState(Object); },
        [&](const TAccessibleObject& Object, TBusCalls::TPending& State) {
            if (TBusCalls::IsFocused(State))
                focused.push_back(Object);
        });
    return focused;
}

// The objects under Roots, Roots among them, by their names.
std::multimap<std::string, TAccessibleObject> NamesUnder(const TBusCalls& Calls, std::vector<TAccessibleObject> Roots)
{
    std::multimap<std::string, TAccessibleObject> named;
    VisitUnder(
        Calls, std::move(Roots), [&](const TAccessibleObject& Object) { return Calls.SendGetName(Object); },
        [&](const TAccessibleObject& Object, TBusCalls::TPending& Name) {
            named.emplace(TBusCalls::Name(Name), Object);
        });
    return named;
}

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
    const std::vector<TAccessibleObject> focused = FocusedUnder(calls, ApplicationsOf(calls, Program));
    std::vector<TBusCalls::TPending> replies;
    for (const TAccessibleObject& object : focused)
        replies.push_back(calls.SendGetName(object));
    std::vector<std::string> names;
    for (TBusCalls::TPending& reply : replies)
        names.push_back(TBusCalls::Name(reply));
    return names;
}

std::map<std::string, TAccessibleObject> TAccessibilityBus::Named(pid_t Program,
                                                                 const std::vector<std::string>& Names,
                                                                 TClock::time_point Deadline) const
{
    const TBusCalls calls(QDBusConnection{connection_}, Deadline);
    const std::multimap<std::string, TAccessibleObject> all = NamesUnder(calls, ApplicationsOf(calls, Program));
    std::map<std::string, TAccessibleObject> named;
    for (const std::string& name : Names)
        if (all.count(name) == 1)
            named.emplace(name, all.find(name)->second);
    return named;
}

bool TAccessibilityBus::HasFocus(const TAccessibleObject& Object, TClock::time_point Deadline) const
{
    TBusCalls::TPending state = TBusCalls(QDBusConnection{connection_}, Deadline).SendGetState(Object);
    return TBusCalls::IsFocused(state);
}

std::optional<std::string> TAccessibilityBus::Text(const TAccessibleObject& Object,
                                                   TClock::time_point Deadline) const
{
    TBusCalls::TPending text = TBusCalls(QDBusConnection{connection_}, Deadline).SendGetText(Object);
    return TBusCalls::Text(text);
}
