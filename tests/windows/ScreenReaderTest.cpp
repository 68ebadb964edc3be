// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program as a Windows screen reader reads it, through UI
// Automation: a client of the project's own, built with Debian 13's
// MinGW-w64 headers, which declare UI Automation's interfaces, runs under
// Debian 13's Wine, whose UI Automation client reads the program's tree of
// elements. Both come from a fresh root of Debian 13, made for the test.

#include "ChildProcess.h"
#include "TabOrder.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"
#include "Text.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// UI Automation's numbers of the control types the program's window shows.
constexpr int WindowType = 50032;
constexpr int ListItemType = 50007;
constexpr int HeaderItemType = 50034;

// UI Automation's word for what each control is.
int ControlTypeOf(TControlType Type)
{
    switch (Type) {
    case TControlType::Table:
        return 50036;
    case TControlType::Button:
        return 50000;
    case TControlType::Edit:
        return 50004;
    case TControlType::List:
        return 50008;
    case TControlType::Label:
        return 50020;
    }
    return 0;
}

// An element as the client reads it.
struct TElement {
    int Type;
    std::string Name;

    bool operator==(const TElement&) const = default;
};

void PrintTo(const TElement& Element, std::ostream* Out)
{
    *Out << Element.Type << " \"" << Element.Name << "\"";
}

// Runs the client in a fresh root of Debian 13 against the program at
// start-up and gives the elements it read, in the order of the tree.
std::vector<TElement> ReadUnderWine10(const fs::path& Program)
{
    const TTemporaryFolder folder;
    const fs::path input = folder.Path() / "input";
    fs::create_directory(input);
    const fs::path client = SHORTEST_PATH_SOURCE_DIR "/tests/windows/screen-reader";
    for (const char* file : {"ReadControls.cpp", "ReadUnderWine.sh"})
        fs::copy_file(client / file, input / file);
    fs::copy_file(Program, input / "shortest-path.exe");
    std::ofstream(input / "title.txt") << WindowTitle;

    // A fresh root downloads and installs Wine and MinGW-w64 once; later
    // runs take the packages from the cache.
    const TCommandResult run = RunCommand({SHORTEST_PATH_SOURCE_DIR "/tools/in-debian-root.sh", "trixie",
                                           "sh /root/input/ReadUnderWine.sh", input.string()},
                                          std::chrono::minutes(30));
    const std::vector<std::string> lines = Lines(run.Output);
    const auto start = std::find(lines.begin(), lines.end(), "--- read");
    const auto end = std::find(start, lines.end(), "--- end");
    if (run.ExitStatus != 0 || end == lines.end())
        throw std::runtime_error("the UI Automation client did not read the window under Wine 10:\n" + run.Output);
    std::vector<TElement> elements;
    for (auto line = start + 1; line != end; ++line) {
        const std::size_t tab = line->find('\t');
        if (tab == std::string::npos)
            throw std::runtime_error("the client's line is not a type and a name: " + *line);
        elements.push_back({std::stoi(line->substr(0, tab)), line->substr(tab + 1)});
    }
    return elements;
}

std::vector<std::string> NamesOfType(const std::vector<TElement>& Elements, int Type)
{
    std::vector<std::string> names;
    for (const TElement& element : Elements)
        if (element.Type == Type)
            names.push_back(element.Name);
    return names;
}

TEST(WindowsScreenReader, ReadsEveryControlByItsNameAndTypeUnderWine10)
{
    const std::vector<TElement> elements = ReadUnderWine10(RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM"));
    std::string read;
    for (const TElement& element : elements)
        read += "\n  " + std::to_string(element.Type) + " \"" + element.Name + "\"";
    SCOPED_TRACE("UI Automation read:" + read);

    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front(), (TElement{WindowType, WindowTitle})) << "the window itself comes first";
    for (const TAccessibleControl& control : AccessibleControls()) {
        const TElement expected{ControlTypeOf(control.Type), control.AccessibleName};
        EXPECT_EQ(std::count(elements.begin(), elements.end(), expected), 1)
            << control.Control << " is not read once as " << expected.Type << " \"" << expected.Name << "\"";
    }

    // What the window holds at start-up: the four cities in the list, and
    // in the table's band, once across its top and once down its side.
    const std::vector<std::string> cities = {"Город 0", "Город 1", "Город 2", "Город 3"};
    EXPECT_EQ(NamesOfType(elements, ListItemType), cities);
    std::vector<std::string> band = cities;
    band.insert(band.end(), cities.begin(), cities.end());
    EXPECT_EQ(NamesOfType(elements, HeaderItemType), band);
}

} // namespace
