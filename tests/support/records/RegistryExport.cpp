// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RegistryExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace {

// A quoted string of an exported line from At, without its quotes and
// escapes; At moves past it.
std::string Quoted(const QString& Line, qsizetype& At)
{
    QString text;
    for (++At; At < Line.size() && Line[At] != u'"'; ++At) {
        if (Line[At] == u'\\' && At + 1 < Line.size())
            ++At;
        text += Line[At];
    }
    ++At;
    return text.toStdString();
}

// An expandable string, which the tool writes as the bytes of its UTF-16
// text and its terminating zero: "hex(2):41,00,00,00".
std::string ExpandableString(const QString& Bytes)
{
    QByteArray utf16;
    for (const QString& byte : Bytes.split(u',', Qt::SkipEmptyParts))
        utf16.append(static_cast<char>(byte.trimmed().toUInt(nullptr, 16)));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2)
        .section(QChar(u'\0'), 0, 0)
        .toStdString();
}

// The lines of an export, each value on one line: a long one goes on over
// lines that end with a backslash.
QStringList ExportLines(const std::string& Utf16)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(Utf16.data()),
                                            static_cast<qsizetype>(Utf16.size() / 2));
    QStringList lines;
    bool continued = false;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const bool continues = line.endsWith(u'\\');
        if (continues)
            line.chop(1);
        if (continued)
            lines.back() += line.trimmed();
        else
            lines.append(line);
        continued = continues;
    }
    return lines;
}

} // namespace

TRegistry ParseExport(const std::string& Utf16)
{
    const QString expandable = QStringLiteral("hex(2):");
    TRegistry registry;
    std::map<std::string, std::string>* values = nullptr;
    for (const QString& line : ExportLines(Utf16)) {
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            values = &registry[line.mid(1, line.size() - 2).toStdString()];
        } else if (values && (line.startsWith(u'"') || line.startsWith(u"@="))) {
            // The default value is named @, without quotes.
            qsizetype at = 0;
            std::string name = "@";
            if (line.startsWith(u'@'))
                at = 1;
            else
                name = Quoted(line, at);
            if (at >= line.size() || line[at] != u'=')
                continue;
            const QString value = line.mid(at + 1);
            if (value.startsWith(u'"'))
                (*values)[name] = Quoted(line, ++at);
            else if (value.startsWith(expandable))
                (*values)[name] = ExpandableString(value.mid(expandable.size()));
            else
                (*values)[name] = value.toStdString();
        }
    }
    return registry;
}
