// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Graf.h"
#include "RoadTables.h"
#include "StartupReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh main window, before its start-up sequence, and ways to look at it.
class MainFormTest : public testing::Test {
protected:
    TMainForm form;

    // Puts the cities into the list and the roads into the table directly,
    // without the window's commands.
    void LoadTable(const QStringList& Cities, const std::vector<TRoad>& Roads);
    // Cities named "Город 0", "Город 1", ...
    static QStringList Cities(int Count);

    QStringList CityNames() const;
    QStringList Report() const;
    // Every cell of the table, row by row, cells separated by "|".
    QStringList Table() const;
    // The cells of the distance area that are not empty, as "(col,row)=text".
    QStringList Distances() const;
};

// Lines written down as UTF-8 text, such as StartupReport, as Report()
// gives them.
QStringList AsReport(const std::vector<std::string>& Lines);
