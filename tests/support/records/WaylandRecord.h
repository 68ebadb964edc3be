// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The record the Wayland library writes of what a client sends and
// receives, where WAYLAND_DEBUG=client, a message a line among what the
// client writes itself.

// One message of the record: a request the client sent, or an event it
// received, to or from one object.
struct TProtocolMessage {
    bool Request = false;
    QString Interface;
    QString Object;
    QString Name;
    QStringList Arguments;
};

// A record's message; nothing for any other line. libwayland 1.21 writes
//   "[1234.567]  -> xdg_surface@12.ack_configure(5)",
// 1.23 names the event queue and marks the object with # instead:
//   "[1234.567] {Default Queue}  -> xdg_surface#12.ack_configure(5)".
std::optional<TProtocolMessage> ProtocolMessage(const std::string& Line);

// Whether Line is the record's, "[1234.567] " and a message, rather than
// the client's own.
bool IsProtocolRecord(const std::string& Line);

// The keyboard's events in a client's Record: its keymaps, the keyboard
// focus coming and going, the keys and the modifiers, a line each.
std::string KeyboardEvents(const std::string& Record);

// The size a client answered the compositor's last offer of Offered with:
// the window geometry its first commit after acknowledging the offer
// carries, which is the size it takes. Nothing until it has committed one.
std::optional<QSize> AnsweredSize(const std::string& Record, QSize Offered);

// What wtype is to type, as its arguments, counting as it goes the key and
// modifier requests wtype sends for them: a press and a release for each key
// and each character, and one for each modifier pressed or released.
class TTyping {
public:
    // Delay apart, as a person types.
    explicit TTyping(std::chrono::milliseconds Delay);

    // A key named as xdotool names it ("Tab", "ctrl+c"): its modifiers held
    // down around it.
    void AddKey(const std::string& Key);
    // Text, character by character.
    void AddText(const std::string& Text);

    const std::vector<std::string>& Arguments() const { return arguments_; }
    // Whether wtype's Record shows every request of this typing, and the
    // compositor's answer to the last: wtype waits for one after each.
    bool TypedIn(const std::string& Record) const;

private:
    std::vector<std::string> arguments_;
    std::size_t requests_ = 0;
};
