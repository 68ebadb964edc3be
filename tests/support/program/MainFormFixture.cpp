// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainFormFixture.h"

void MainFormTest::LoadTable(const QStringList& Cities, const std::vector<TRoad>& Roads)
{
    form.LBCities->Items().Clear();
    for (const QString& city : Cities)
        form.LBCities->Items().Add(city);
    const int size = static_cast<int>(Cities.size()) + 1;
    form.SGValues->SetColCount(size);
    form.SGValues->SetRowCount(size);
    for (int col = 1; col < size; ++col)
        for (int row = 1; row < size; ++row)
            form.SGValues->SetCells(col, row, QString());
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

QStringList MainFormTest::CityNames() const
{
    QStringList names;
    for (int i = 0; i < form.LBCities->Items().Count(); ++i)
        names << form.LBCities->Items().Strings(i);
    return names;
}

QStringList MainFormTest::Report() const
{
    QStringList lines;
    for (int i = 0; i < form.MInfo->Lines().Count(); ++i)
        lines << form.MInfo->Lines().Strings(i);
    return lines;
}

QStringList MainFormTest::Table() const
{
    QStringList rows;
    for (int row = 0; row < form.SGValues->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < form.SGValues->ColCount(); ++col)
            cells << form.SGValues->Cells(col, row);
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList MainFormTest::Distances() const
{
    QStringList cells;
    for (int col = 1; col < form.SGValues->ColCount(); ++col)
        for (int row = 1; row < form.SGValues->RowCount(); ++row)
            if (!form.SGValues->Cells(col, row).isEmpty())
                cells << QStringLiteral("(%1,%2)=%3").arg(col).arg(row).arg(form.SGValues->Cells(col, row));
    return cells;
}

QStringList AsReport(const std::vector<std::string>& Lines)
{
    QStringList report;
    for (const std::string& line : Lines)
        report << QString::fromStdString(line);
    return report;
}
