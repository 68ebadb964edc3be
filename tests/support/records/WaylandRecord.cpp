// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandRecord.h"

#include "Text.h"

#include <QRegularExpression>

#include <map>
#include <stdexcept>
#include <utility>

// Reads a text record of Wayland traffic and works out from it what the program and the typing
// tool did. ProtocolMessage parses one line, and the functions that search a whole record pass
// every line through it and skip those that do not match. TTyping works in two stages: AddKey and
// AddText gather wtype's arguments and count the requests these should cause, then TypedIn
// compares that count with a record, so everything must be added before it is asked.
std::optional<TProtocolMessage> ProtocolMessage(const std::string& Line)
{
    static const QRegularExpression message(
        QStringLiteral(R"(^\[[ \d]+\.\d+\] (?:\{[^}]*\} )?( -> )?(\w+)[@#](\d+)\.(\w+)\((.*)\)$)"));
    const QRegularExpressionMatch match = message.match(QString::fromStdString(Line));
    if (!match.hasMatch())
        return std::nullopt;
    // Splitting an empty argument list still gives one empty string, so the size of Arguments is
    // never 0.
    return TProtocolMessage{.Request = match.hasCaptured(1),
                            .Interface = match.captured(2),
                            .Object = match.captured(3),
                            .Name = match.captured(4),
                            .Arguments = match.captured(5).split(QStringLiteral(", "))};
}

bool IsProtocolRecord(const std::string& Line)
{
    const std::size_t end = Line.find("] ");
    if (!Line.starts_with('[') || end == std::string::npos)
        return false;
    // Looks at the time stamp alone, so a line counts even where ProtocolMessage cannot parse the
    // rest.
    const std::string stamp = Line.substr(1, end - 1);
    return stamp.find_first_not_of(" 0123456789.") == std::string::npos && stamp.find('.') != std::string::npos;
}

std::string KeyboardEvents(const std::string& Record)
{
    return KeptLines(Record, [](const std::string& Line) {
        const std::optional<TProtocolMessage> message = ProtocolMessage(Line);
        return message && !message->Request && message->Interface == QLatin1StringView("wl_keyboard");
    });
}

std::optional<QSize> AnsweredSize(const std::string& Record, QSize Offered)
{
    // sway offers a size to the toplevel and closes the offer with a serial
    // on its xdg_surface. The program acknowledges that serial, and the
    // geometry it has set by its next commit is its answer: Qt 6.4 sets it
    // before the acknowledgement, Qt 6.8 again after it.
    std::map<QString, QSize> geometries;
    // True only from a toplevel's configure with the wanted size to the next xdg_surface
    // configure, which closes the offer.
    bool offered = false;
    // The xdg_surface and the serial of the matching offer; both must agree, so acknowledging
    // another serial does not count.
    std::optional<std::pair<QString, QString>> pending;
    std::optional<QString> acknowledged;
    for (const std::string& record : Lines(Record)) {
        const std::optional<TProtocolMessage> message = ProtocolMessage(record);
        if (!message)
            continue;
        // The least number of arguments is part of the match, which keeps the indexing in the
        // branches below within the list.
        const auto is = [&](const char* Interface, const char* Name, qsizetype Arguments) {
            return message->Interface == QLatin1StringView(Interface) && message->Name == QLatin1StringView(Name)
                && message->Arguments.size() >= Arguments;
        };
        const QStringList& arguments = message->Arguments;
        if (!message->Request && is("xdg_toplevel", "configure", 2)) {
            offered = QSize(arguments[0].toInt(), arguments[1].toInt()) == Offered;
        } else if (!message->Request && is("xdg_surface", "configure", 1)) {
            if (offered)
                pending = {message->Object, arguments[0]};
            offered = false;
        } else if (message->Request && is("xdg_surface", "set_window_geometry", 4)) {
            geometries[message->Object] = QSize(arguments[2].toInt(), arguments[3].toInt());
        } else if (message->Request && is("xdg_surface", "ack_configure", 1) && pending
                   && *pending == std::pair(message->Object, arguments[0])) {
            acknowledged = message->Object;
            pending.reset();
        } else if (message->Request && is("wl_surface", "commit", 0) && acknowledged) {
            // If that xdg_surface has set no geometry, the map makes a default QSize, which is
            // invalid: -1 x -1.
            return geometries[*acknowledged];
        }
    }
    return std::nullopt;
}

TTyping::TTyping(std::chrono::milliseconds Delay) : arguments_{"-d", std::to_string(Delay.count())}
{
}

// Turns "ctrl+shift+Tab" into -M ctrl -M shift -k Tab -m shift -m ctrl: modifiers are released in
// the reverse order of pressing.
void TTyping::AddKey(const std::string& Key)
{
    std::vector<std::string> modifiers;
    std::size_t start = 0;
    for (std::size_t plus = Key.find('+'); plus != std::string::npos; plus = Key.find('+', start)) {
        modifiers.push_back(Key.substr(start, plus - start));
        start = plus + 1;
    }
    for (const std::string& modifier : modifiers)
        arguments_.insert(arguments_.end(), {"-M", modifier});
    arguments_.insert(arguments_.end(), {"-k", Key.substr(start)});
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        arguments_.insert(arguments_.end(), {"-m", *modifier});
    // One request for each press and each release: two modifiers and a key make 2 * 2 + 2 = 6.
    requests_ += 2 * modifiers.size() + 2;
}

void TTyping::AddText(const std::string& Text)
{
    // Thrown before anything is added, so the arguments and the count still agree afterwards.
    if (Text.starts_with('-'))
        throw std::invalid_argument("wtype would take \"" + Text + "\" for an option");
    arguments_.push_back(Text);
    // Counts code points, not UTF-8 bytes: "Город" is 10 bytes but 5 characters, so 10 requests.
    requests_ += 2 * static_cast<std::size_t>(QString::fromStdString(Text).toUcs4().size());
}

bool TTyping::TypedIn(const std::string& Record) const
{
    std::size_t sent = 0;
    bool answered = false;
    for (const std::string& line : Lines(Record)) {
        const std::optional<TProtocolMessage> message = ProtocolMessage(line);
        if (!message)
            continue;
        if (message->Request && message->Interface == QLatin1StringView("zwp_virtual_keyboard_v1")
            && (message->Name == QLatin1StringView("key") || message->Name == QLatin1StringView("modifiers"))) {
            ++sent;
            // Each new request withdraws an earlier answer, so a callback must be done after the
            // last one for the typing to count as handled.
            answered = false;
        } else if (!message->Request && message->Interface == QLatin1StringView("wl_callback")
                   && message->Name == QLatin1StringView("done")) {
            answered = true;
        }
    }
    // The count must match exactly: requests beyond those expected give false, just as missing
    // ones do.
    return sent == requests_ && answered;
}
