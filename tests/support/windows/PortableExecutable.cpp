// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PortableExecutable.h"

#include "ChildProcess.h"
#include "Text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// A value that is missing or not a string gives an empty string, not an error.
std::string Text(const QJsonValue& Value)
{
    return Value.toString().toStdString();
}

// A missing or non-integer value gives 0, and a larger one is cut to TNumber's width. Callers name
// TNumber themselves, as no argument lets the compiler deduce it.
template <class TNumber>
TNumber Number(const QJsonObject& Object, const char* Name)
{
    return static_cast<TNumber>(Object.value(Name).toInteger());
}

} // namespace

TPortableExecutable ReadPortableExecutable(const std::string& Path)
{
    const std::string printed = RunChecked({SHORTEST_PATH_PYTHON, SHORTEST_PATH_PE_READER, Path});
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(printed), &error);
    // Valid JSON that is not an object, such as a list, also ends here. The parser then has no
    // error to report, so the printed text is what shows the cause.
    if (!document.isObject())
        throw std::runtime_error("pefile's reading of " + Path + " is no JSON object: " +
                                 error.errorString().toStdString() + "\n" + printed);
    const QJsonObject headers = document.object();

    TPortableExecutable executable;
    executable.Characteristics = Number<std::uint16_t>(headers, "characteristics");
    executable.Subsystem = Number<std::uint16_t>(headers, "subsystem");
    executable.DllCharacteristics = Number<std::uint16_t>(headers, "dllCharacteristics");
    executable.RelocationsSize = Number<std::uint32_t>(headers, "relocationsSize");
    for (const QJsonValue& section : headers.value("sections").toArray())
        executable.Sections.push_back(
            {Text(section["name"]), Number<std::uint32_t>(section.toObject(), "characteristics")});
    // A missing list reads as an empty one, so a file without imports gives no entries.
    for (const QJsonValue& entry : headers.value("imports").toArray()) {
        // The reference stays valid while the functions are added, because Imports does not grow
        // again until the next round.
        TPortableExecutable::TImport& import = executable.Imports.emplace_back();
        import.Dll = Text(entry["dll"]);
        for (const QJsonValue& function : entry["functions"].toArray())
            import.Functions.push_back(Text(function));
    }
    return executable;
}

// The list is split once, on the first call. Only Dll is lowered before the lookup, so the list
// and the prefix have to be in lower case already.
bool IsKnownDll(const std::string& Dll)
{
    // The build's own list, cmake/KnownDlls.cmake, comma-separated.
    static const std::set<std::string> known = [] {
        std::set<std::string> names;
        std::stringstream list(SHORTEST_PATH_KNOWN_DLLS);
        // Names are split at commas and not trimmed: a space after a comma would become part of
        // the next name, which would then never match.
        for (std::string name; std::getline(list, name, ',');)
            names.insert(name);
        return names;
    }();
    const std::string name = Lowered(Dll);
    return known.contains(name) || name.starts_with(SHORTEST_PATH_API_SET_PREFIX);
}
