// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WineLoads.h"

#include "Text.h"

#include <algorithm>
#include <utility>

namespace {

// Wine writes a path's backslashes twice.
std::string Unescaped(const std::string& Path)
{
    std::string path;
    // Pairs are taken from the left: two backslashes become one, four become two, and a single one
    // stays.
    for (std::size_t at = 0; at < Path.size(); ++at) {
        path += Path[at];
        if (Path[at] == '\\' && at + 1 < Path.size() && Path[at + 1] == '\\')
            ++at;
    }
    return path;
}

} // namespace

// Gathers the loads of all processes first and picks the program's afterwards, so modules recorded
// before the program's own line are kept too.
std::vector<std::string> LoadedByProgram(const std::string& Record, const std::string& Program)
{
    // 0120:0124:trace:loaddll:build_module Loaded L"C:\\windows\\system32\\dwrite.dll" at ...: builtin
    const std::string marker = ":trace:loaddll:build_module Loaded L\"";
    std::vector<std::pair<std::string, std::string>> loads;
    for (const std::string& line : Lines(Record)) {
        const std::size_t at = line.find(marker);
        const std::size_t process = line.find(':');
        // In the line above, the process is "0120", the text before the first colon. A line with
        // no colon ahead of the marker's own names no separate process and is skipped.
        if (at == std::string::npos || process >= at)
            continue;
        const std::size_t start = at + marker.size();
        const std::size_t end = line.find('"', start);
        if (end != std::string::npos)
            loads.emplace_back(line.substr(0, process), Lowered(Unescaped(line.substr(start, end - start))));
    }
    // The leading backslash makes the whole file name match: "my-shortest-path.exe" is not taken
    // for "shortest-path.exe".
    std::string ending(1, '\\');
    ending += Lowered(Program);
    const auto program = std::find_if(loads.begin(), loads.end(),
                                      [&](const auto& Load) { return Load.second.ends_with(ending); });
    // Stays empty when no process loaded Program.
    std::vector<std::string> modules;
    for (const auto& [process, path] : loads)
        if (program != loads.end() && process == program->first)
            modules.push_back(path);
    return modules;
}
