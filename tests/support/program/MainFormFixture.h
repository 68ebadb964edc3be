// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Graf.h"
#include "RoadTables.h"
#include "StartupReport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// The names in a window's city list, in order.
QStringList CityNamesOf(const TMainForm& Form);
// The lines of a window's report.
QStringList ReportOf(const TMainForm& Form);
// Every cell of a window's table, row by row, cells separated by "|".
QStringList TableOf(const TMainForm& Form);

// What a window shows a user: the cities, the one selected, the text typed
// for a new one, the table and the report.
struct TWindowState {
    QStringList Cities;
    int Selected;
    QString Edit;
    QStringList Table;
    QStringList Report;
    bool operator==(const TWindowState&) const = default;
};
TWindowState StateOf(const TMainForm& Form);
void PrintTo(const TWindowState& State, std::ostream* Out);

// A fresh main window, before its start-up sequence, and ways to look at it.
// The program's generator starts each test from its starting state.
class MainFormTest : public testing::Test {
protected:
    TMainForm form;

    void SetUp() override;

    // Puts the cities into the list and the roads into the table directly,
    // without the window's commands.
    void LoadTable(const QStringList& Cities, const std::vector<TRoad>& Roads);
    // Cities named "Город 0", "Город 1", ...
    static QStringList Cities(int Count);

    QStringList CityNames() const { return CityNamesOf(form); }
    QStringList Report() const { return ReportOf(form); }
    QStringList Table() const { return TableOf(form); }
    TWindowState State() const { return StateOf(form); }
    // The roads of the distance area, each once, from the city higher in the
    // list, in the order of the list; a road the table holds one way only,
    // or a cell that is no length, fails the test.
    std::vector<TRoad> Roads() const;
};

// Texts written down as UTF-8, such as StartupReport's lines or the error
// messages, as the window's Qt strings hold them.
QStringList AsQStrings(const std::vector<std::string>& Lines);
