// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "TimeLimits.h"

#include <dbus/dbus.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// Bounds a call to a bus or a program that hangs; an answer takes milliseconds.
constexpr int CallTimeoutMs = static_cast<int>(std::chrono::milliseconds(ReactionTimeout).count());

// The bit of the "focused" state in the first word of an object's states.
constexpr unsigned FocusedState = 12;

// The registry's root object has the running applications as its children; FocusedNames starts its
// search there.
constexpr const char* Registry = "org.a11y.atspi.Registry";
constexpr const char* Accessible = "org.a11y.atspi.Accessible";

// Messages are reference counted, so this gives up one reference. A unique_ptr skips its deleter
// when empty, so a failed call needs no special care.
struct TUnref {
    void operator()(DBusMessage* Message) const { dbus_message_unref(Message); }
};
using TMessage = std::unique_ptr<DBusMessage, TUnref>;

// Owns a DBusError, which must be initialised before libdbus writes to it and freed afterwards. A
// copy would free the same text twice, hence no copying.
class TError {
public:
    TError() { dbus_error_init(&error_); }
    ~TError() { dbus_error_free(&error_); }
    TError(const TError&) = delete;
    TError& operator=(const TError&) = delete;

    DBusError* Get() { return &error_; }
    // The text is null as long as no error has been set.
    std::string Message() const { return error_.message ? error_.message : "no reason given"; }

private:
    DBusError error_;
};

// Opens a connection of its own that libdbus does not share with other callers. The caller takes
// it over and has to close it as TClose does.
DBusConnection* Connect(const std::string& Address)
{
    TError error;
    DBusConnection* connection = dbus_connection_open_private(Address.c_str(), error.Get());
    if (!connection)
        throw std::runtime_error("cannot connect to the bus at " + Address + ": " + error.Message());
    // A bus accepts other calls only from a connection that has registered with it.
    if (!dbus_bus_register(connection, error.Get())) {
        // A private connection must be closed before its last reference is dropped.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        throw std::runtime_error("cannot join the bus at " + Address + ": " + error.Message());
    }
    return connection;
}

// The reply to a call; nothing when it fails, as it does for an object
// that has gone meanwhile.
TMessage Call(DBusConnection* Connection, const char* Destination, const char* Path, const char* Interface,
              const char* Method, const std::function<void(DBusMessageIter&)>& Arguments = {})
{
    const TMessage call(dbus_message_new_method_call(Destination, Path, Interface, Method));
    if (Arguments) {
        DBusMessageIter iterator;
        dbus_message_iter_init_append(call.get(), &iterator);
        Arguments(iterator);
    }
    TError error;
    // Blocks until the reply, an error or the timeout. The error text is dropped here; callers see
    // only an empty pointer.
    return TMessage(dbus_connection_send_with_reply_and_block(Connection, call.get(), CallTimeoutMs, error.Get()));
}

void AppendString(DBusMessageIter& Iterator, const char* Text)
{
    // For a string, libdbus wants the address of the pointer, not the pointer itself.
    dbus_message_iter_append_basic(&Iterator, DBUS_TYPE_STRING, &Text);
}

// A reply's first value, when it is a string.
std::string StringOf(DBusMessageIter& Iterator)
{
    if (dbus_message_iter_get_arg_type(&Iterator) != DBUS_TYPE_STRING)
        return {};
    const char* text = nullptr;
    dbus_message_iter_get_basic(&Iterator, &text);
    // The characters belong to the message; the returned string is a copy and outlives it.
    return text;
}

std::string FirstString(const TMessage& Reply)
{
    DBusMessageIter iterator;
    // The second test fails for a reply without any values.
    if (!Reply || !dbus_message_iter_init(Reply.get(), &iterator))
        return {};
    return StringOf(iterator);
}

// An accessible object: the bus name of its program and its path there.
struct TObject {
    std::string Owner;
    std::string Path;
};

std::vector<TObject> Children(DBusConnection* Connection, const TObject& Parent)
{
    const TMessage reply = Call(Connection, Parent.Owner.c_str(), Parent.Path.c_str(), Accessible, "GetChildren");
    std::vector<TObject> children;
    DBusMessageIter array;
    if (!reply || !dbus_message_iter_init(reply.get(), &array)
        || dbus_message_iter_get_arg_type(&array) != DBUS_TYPE_ARRAY)
        return children;
    DBusMessageIter item;
    // Each element is a pair of bus name and object path. Past the last one the type is no longer
    // a struct, which ends the loop, also for an empty array.
    for (dbus_message_iter_recurse(&array, &item); dbus_message_iter_get_arg_type(&item) == DBUS_TYPE_STRUCT;
         dbus_message_iter_next(&item)) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&item, &field);
        TObject child;
        child.Owner = StringOf(field);
        dbus_message_iter_next(&field);
        const char* path = nullptr;
        // The type is checked before reading, since the value is written to a pointer; an entry
        // without a path is left out.
        if (dbus_message_iter_get_arg_type(&field) == DBUS_TYPE_OBJECT_PATH)
            dbus_message_iter_get_basic(&field, &path);
        if (path) {
            child.Path = path;
            children.push_back(child);
        }
    }
    return children;
}

bool IsFocused(DBusConnection* Connection, const TObject& Object)
{
    // The states come as an array of 32-bit words used as bit sets. Only the first word is needed,
    // and a missing reply counts as not focused.
    const TMessage reply = Call(Connection, Object.Owner.c_str(), Object.Path.c_str(), Accessible, "GetState");
    DBusMessageIter array;
    if (!reply || !dbus_message_iter_init(reply.get(), &array)
        || dbus_message_iter_get_arg_type(&array) != DBUS_TYPE_ARRAY)
        return false;
    DBusMessageIter word;
    dbus_message_iter_recurse(&array, &word);
    if (dbus_message_iter_get_arg_type(&word) != DBUS_TYPE_UINT32)
        return false;
    std::uint32_t states = 0;
    dbus_message_iter_get_basic(&word, &states);
    // The shift binds tighter than the &: a word of 0x1000 moved right by 12 leaves 1, so the
    // object is focused.
    return (states >> FocusedState & 1U) != 0;
}

std::string Name(DBusConnection* Connection, const TObject& Object)
{
    // Name is a property, so it is read through the standard Get, which takes the interface first
    // and the property second.
    const TMessage reply =
        Call(Connection, Object.Owner.c_str(), Object.Path.c_str(), DBUS_INTERFACE_PROPERTIES, "Get",
             [](DBusMessageIter& Arguments) {
                 AppendString(Arguments, Accessible);
                 AppendString(Arguments, "Name");
             });
    DBusMessageIter variant;
    if (!reply || !dbus_message_iter_init(reply.get(), &variant)
        || dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_VARIANT)
        return {};
    DBusMessageIter value;
    // Get wraps its value in a variant, so the string lies one level deeper.
    dbus_message_iter_recurse(&variant, &value);
    return StringOf(value);
}

std::optional<pid_t> ProcessOf(DBusConnection* Connection, const std::string& Owner)
{
    // The bus daemon itself answers this, not the program, as it knows which process holds each
    // connection.
    const TMessage reply = Call(Connection, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                "GetConnectionUnixProcessID",
                                [&](DBusMessageIter& Arguments) { AppendString(Arguments, Owner.c_str()); });
    DBusMessageIter iterator;
    if (!reply || !dbus_message_iter_init(reply.get(), &iterator)
        || dbus_message_iter_get_arg_type(&iterator) != DBUS_TYPE_UINT32)
        return std::nullopt;
    std::uint32_t pid = 0;
    dbus_message_iter_get_basic(&iterator, &pid);
    return static_cast<pid_t>(pid);
}

// Walks the tree depth first, a parent before its children. An object that has gone meanwhile
// yields neither state nor children, so the walk passes over it.
void CollectFocused(DBusConnection* Connection, const TObject& Object, std::vector<std::string>& Names)
{
    if (IsFocused(Connection, Object))
        Names.push_back(Name(Connection, Object));
    for (const TObject& child : Children(Connection, Object))
        CollectFocused(Connection, child, Names);
}

} // namespace

void TAccessibilityBus::TClose::operator()(DBusConnection* Connection) const
{
    dbus_connection_close(Connection);
    dbus_connection_unref(Connection);
}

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
    // While this process holds the write end too, the pipe cannot reach its end, and reading would
    // wait for the time limit.
    address_.CloseWriteEnd();
    sessionAddress_ = address_.ReadAll(DesktopTimeout);
    // The daemon ends its address with a newline, so without one the address is missing or cut
    // short. The log goes into the message to show why.
    if (sessionAddress_.empty() || sessionAddress_.back() != '\n')
        throw std::runtime_error("dbus-daemon did not start:\n" + log_.Contents());
    sessionAddress_.pop_back();

    // Needed only to ask for the other bus's address; it closes when the constructor ends, also by
    // an exception.
    const std::unique_ptr<DBusConnection, TClose> session(Connect(sessionAddress_));
    const std::string address =
        FirstString(Call(session.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    // FirstString gives an empty string for a failed call as well, so this covers both.
    if (address.empty())
        throw std::runtime_error("the accessibility bus did not start:\n" + log_.Contents());
    // This connection is kept, as FocusedNames sends its questions over it.
    accessibility_.reset(Connect(address));
}

TAccessibilityBus::~TAccessibilityBus() = default;

std::vector<std::string> TAccessibilityBus::ClientEnvironment() const
{
    // Programs under test need both: the first leads them to this session's bus, the second makes
    // Qt offer its objects even when no assistive technology is running.
    return {"DBUS_SESSION_BUS_ADDRESS=" + sessionAddress_, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
}

std::vector<std::string> TAccessibilityBus::FocusedNames(pid_t Program) const
{
    std::vector<std::string> names;
    DBusConnection* connection = accessibility_.get();
    for (const TObject& application : Children(connection, {Registry, "/org/a11y/atspi/accessible/root"}))
        if (ProcessOf(connection, application.Owner) == Program)
            CollectFocused(connection, application, names);
    return names;
}
