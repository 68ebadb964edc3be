// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainFormFixture.h"

#include "Random.h"

// Fills the window's list and grid with known input and reads both back as plain Qt values that a
// test can compare. City i of the list owns column i + 1 and row i + 1 of the table, so the loader
// adds 1 to each city number and Roads() takes it off again. StateOf joins what the separate
// readers return into one value, so that a whole window can be compared before and after a
// command.
void MainFormTest::LoadTable(const QStringList& Cities, const std::vector<TRoad>& Roads)
{
    form.LBCities->Items().Clear();
    for (const QString& city : Cities)
        form.LBCities->Items().Add(city);
    const int size = static_cast<int>(Cities.size()) + 1;
    form.SGValues->SetColCount(size);
    form.SGValues->SetRowCount(size);
    // Empties the distance area first, so that a pair missing from Roads reads as no road and not
    // as a length left from before.
    for (int col = 1; col < size; ++col)
        for (int row = 1; row < size; ++row)
            form.SGValues->SetCells(col, row, QString());
    // The column comes first: {0, 1, 26} goes to column 1, row 2 alone. Roads() fails on a cell
    // without its mirror, so a table meant for it needs each road both ways.
    for (const TRoad& road : Roads)
        form.SGValues->SetCells(road.From + 1, road.To + 1, QString::number(road.Length));
}

QStringList MainFormTest::Cities(int Count)
{
    QStringList names;
    for (int i = 0; i < Count; ++i)
        names << QStringLiteral("Город %1").arg(i);
    return names;
}

QStringList CityNamesOf(const TMainForm& Form)
{
    QStringList names;
    for (int i = 0; i < Form.LBCities->Items().Count(); ++i)
        names << Form.LBCities->Items().Strings(i);
    return names;
}

QStringList ReportOf(const TMainForm& Form)
{
    QStringList lines;
    for (int i = 0; i < Form.MInfo->Lines().Count(); ++i)
        lines << Form.MInfo->Lines().Strings(i);
    return lines;
}

QStringList TableOf(const TMainForm& Form)
{
    QStringList rows;
    for (int row = 0; row < Form.SGValues->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < Form.SGValues->ColCount(); ++col)
            cells << Form.SGValues->Cells(col, row);
        rows << cells.join(u'|');
    }
    return rows;
}

TWindowState StateOf(const TMainForm& Form)
{
    return {CityNamesOf(Form), Form.LBCities->ItemIndex(), Form.ENewCityName->Text(), TableOf(Form), ReportOf(Form)};
}

void PrintTo(const TWindowState& State, std::ostream* Out)
{
    const auto lines = [Out](const char* Name, const QStringList& Lines) {
        *Out << "\n  " << Name << ":";
        for (const QString& line : Lines)
            *Out << "\n    " << line.toStdString();
    };
    lines("cities", State.Cities);
    *Out << "\n  selected: " << State.Selected << "\n  edit: \"" << State.Edit.toStdString() << "\"";
    lines("table", State.Table);
    lines("report", State.Report);
}

void MainFormTest::SetUp()
{
    // The form member is already constructed when SetUp runs, so the reset comes after whatever
    // its constructor did.
    RandomGenerator() = TRandomGenerator();
}

std::vector<TRoad> MainFormTest::Roads() const
{
    std::vector<TRoad> roads;
    const TStringGrid& grid = *form.SGValues;
    for (int from = 1; from < grid.RowCount(); ++from)
        for (int to = 1; to < grid.ColCount(); ++to) {
            const QString length = grid.Cells(to, from);
            // Runs before the skip below, so both halves are compared; a pair that differs is
            // reported twice, once from each side, and the loop goes on.
            if (length != grid.Cells(from, to))
                ADD_FAILURE() << "cells (" << to << ", " << from << ") and (" << from << ", " << to
                              << ") differ: " << length.toStdString() << ", " << grid.Cells(from, to).toStdString();
            // Keeps the half above the diagonal: the road between cities 0 and 1 comes out as {0,
            // 1}, without {1, 0}.
            if (length.isEmpty() || to <= from)
                continue;
            bool number = false;
            roads.push_back({from - 1, to - 1, length.toInt(&number)});
            // The road is already in the result, with the length 0 that toInt gives on failure.
            if (!number)
                ADD_FAILURE() << "cell (" << to << ", " << from << ") holds " << length.toStdString();
        }
    return roads;
}

QStringList AsQStrings(const std::vector<std::string>& Lines)
{
    QStringList report;
    for (const std::string& line : Lines)
        report << QString::fromStdString(line);
    return report;
}
