// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <QString>

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// An object of a program on the accessibility bus: the bus name of the
// program and the object's path there.
struct TAccessibleObject {
    QString Owner;
    QString Path;
};

// A D-Bus session of the test's own with the desktop's accessibility bus on
// it, which screen readers read (AT-SPI). A Qt program started with its
// ClientEnvironment shows its controls there, and the test sees which of
// them has the keyboard focus as a screen reader sees it. It is read through
// Qt's D-Bus module, so the test program must run a QCoreApplication.
class TAccessibilityBus {
public:
    // Throws std::runtime_error, saying why, when the session or its
    // accessibility bus does not come up.
    TAccessibilityBus();
    ~TAccessibilityBus();
    TAccessibilityBus(const TAccessibilityBus&) = delete;
    TAccessibilityBus& operator=(const TAccessibilityBus&) = delete;

    // "NAME=value" entries that put a Qt program on this bus. Without a
    // screen reader running Qt shows nothing there unless told to.
    std::vector<std::string> ClientEnvironment() const;

    // The names of the program's objects that have the keyboard focus: the
    // focused control, and the current item of a list or a table, which
    // keeps the state while the focus is elsewhere. Empty while the program
    // is not on the bus. No call to the bus outlasts Deadline: past it, the
    // names read so far.
    std::vector<std::string> FocusedNames(pid_t Program, std::chrono::steady_clock::time_point Deadline) const;

    // The program's objects that a screen reader reads by these Names, found
    // in one look at its tree and keyed by name: each of the Names that the
    // program gives to exactly one object, as far as the bus answers by
    // Deadline. An object keeps its path for the life of the program.
    std::map<std::string, TAccessibleObject> Named(pid_t Program, const std::vector<std::string>& Names,
                                                   std::chrono::steady_clock::time_point Deadline) const;
    // Whether Object has the keyboard focus; false when the bus does not say
    // by Deadline.
    bool HasFocus(const TAccessibleObject& Object, std::chrono::steady_clock::time_point Deadline) const;
    // Object's text, such as the text of an edit box; nothing when it has
    // none or the bus does not answer by Deadline.
    std::optional<std::string> Text(const TAccessibleObject& Object,
                                    std::chrono::steady_clock::time_point Deadline) const;

private:
    TTemporaryFolder folder_;
    TOutputFile log_;
    TPipe address_;
    TChildProcess session_;
    std::string sessionAddress_;
    // The name of Qt's connection to the accessibility bus.
    QString connection_;
};
