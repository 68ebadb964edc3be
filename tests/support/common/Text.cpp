// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Text.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

// Splits, filters, indents, reads and lowers text for the tests; KeptLines builds on Lines, and no
// function keeps state between calls.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::istringstream stream(Text);
    // A final line break adds no empty line, but blank lines inside stay: "a\n\nb\n" gives "a", ""
    // and "b".
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string KeptLines(const std::string& Text, const std::function<bool(const std::string&)>& Keep)
{
    std::string kept;
    for (const std::string& line : Lines(Text))
        if (Keep(line))
            kept += line + "\n";
    return kept;
}

std::string Indented(const std::vector<std::string>& Lines)
{
    std::string indented;
    for (const std::string& line : Lines)
        indented += "\n  " + line;
    // Each line adds at least three characters, so this is empty only without lines.
    return indented.empty() ? " nothing" : indented;
}

std::string FileContents(const std::string& Path)
{
    std::ifstream stream(Path, std::ios::binary);
    std::ostringstream contents;
    // An unreadable file inserts nothing, which leaves the result empty.
    contents << stream.rdbuf();
    return contents.str();
}

std::string Lowered(std::string Text)
{
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Text;
}
