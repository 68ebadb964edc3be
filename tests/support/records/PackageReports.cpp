// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PackageReports.h"

#include "Text.h"

#include <QDateTime>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

// Picks verdicts, versions and dates out of packaging texts and returns them as plain strings.
// Each function works alone on a whole text, and what it cannot find shows as a missing key or an
// empty field, not as an error.
std::map<std::string, std::string> HardeningVerdicts(const std::string& Report)
{
    std::map<std::string, std::string> verdicts;
    // Only indented lines count. The first ": " splits the line, so a verdict may hold further
    // colons; a repeated name keeps its last verdict.
    for (const std::string& line : Lines(Report))
        if (const std::size_t colon = line.find(": "); line.starts_with(' ') && colon != std::string::npos)
            verdicts[line.substr(1, colon - 1)] = line.substr(colon + 2);
    return verdicts;
}

TRelease NewestChangelogEntry(const std::string& Changelog)
{
    const std::vector<std::string> lines = Lines(Changelog);
    TRelease release;
    if (lines.empty())
        return release;
    const std::size_t open = lines[0].find(" (");
    const std::size_t close = lines[0].find(')');
    // "name (1.2-1) unstable" gives 1.2-1. With open before close, the length cannot fall below
    // zero.
    if (open != std::string::npos && close != std::string::npos && open < close)
        release.Version = lines[0].substr(open + 2, close - open - 2);
    const auto closing = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& Line) { return Line.starts_with(" -- "); });
    // A date that cannot be parsed ends as an empty string. The day is the one written, in the
    // line's own UTC offset.
    if (const std::size_t date = closing == lines.end() ? std::string::npos : closing->find(">  ");
        date != std::string::npos)
        release.Date = QDateTime::fromString(QString::fromStdString(closing->substr(date + 3)), Qt::RFC2822Date)
                           .date()
                           .toString(Qt::ISODate)
                           .toStdString();
    return release;
}

TRelease NewestMetainfoRelease(const std::string& Metainfo)
{
    QXmlStreamReader xml(QByteArray::fromStdString(Metainfo));
    // Malformed XML also ends the loop, since the reader is at its end after an error.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView("release"))
            return {xml.attributes().value(QLatin1StringView("version")).toString().toStdString(),
                    xml.attributes().value(QLatin1StringView("date")).toString().toStdString()};
    return {};
}
