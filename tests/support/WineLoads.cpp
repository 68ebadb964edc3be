// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WineLoads.h"

#include "Text.h"

#include <algorithm>
#include <regex>
#include <utility>

// Finds the first process in a Wine loaddll trace that loaded Program, and returns the lower-case
// paths of the modules loaded under that process number, in trace order, Program's own among them.
std::vector<std::string> LoadedByProgram(const std::string& Record, const std::string& Program)
{
    // 0120:0124:trace:loaddll:build_module Loaded L"C:\\windows\\system32\\dwrite.dll" at ...: builtin
    const std::regex loaded(R"re(^([0-9a-f]+):[0-9a-f]+:trace:loaddll:build_module Loaded L"([^"]+)")re");
    std::vector<std::pair<std::string, std::string>> loads;
    // The trace doubles its backslashes; undoing that lets the paths match the single one in
    // ending.
    for (const std::string& line : Lines(Record))
        if (std::smatch match; std::regex_search(line, match, loaded))
            loads.emplace_back(match[1], Lowered(std::regex_replace(match[2].str(), std::regex(R"(\\\\)"), "\\")));
    // The leading backslash demands a whole file name: "app.exe" does not match "c:\myapp.exe".
    std::string ending(1, '\\');
    ending += Lowered(Program);
    const auto program = std::find_if(loads.begin(), loads.end(),
                                      [&](const auto& Load) { return Load.second.ends_with(ending); });
    std::vector<std::string> modules;
    for (const auto& [process, path] : loads)
        if (program != loads.end() && process == program->first)
            modules.push_back(path);
    return modules;
}
