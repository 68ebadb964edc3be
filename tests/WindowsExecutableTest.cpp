// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string FromEnvironment(const char* Name)
{
    const char* value = std::getenv(Name);
    if (!value || !*value)
        throw std::runtime_error(std::string(Name) + " is not set");
    return value;
}

std::string Program()
{
    return FromEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM");
}

// What objdump tells of the executable's headers and import table.
std::string Headers()
{
    const TCommandResult dump = RunCommand({FromEnvironment("SHORTEST_PATH_OBJDUMP"), "-p", Program()});
    if (dump.ExitStatus != 0)
        throw std::runtime_error("objdump failed: " + dump.Output);
    return dump.Output;
}

std::vector<std::string> Matches(const std::string& Text, const std::regex& Pattern)
{
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(Text.begin(), Text.end(), Pattern); match != std::sregex_iterator();
         ++match)
        found.push_back((*match)[1]);
    return found;
}

// Libraries that come with every 64-bit Windows 10 and 11.
bool ComesWithWindows(std::string Library)
{
    static const std::set<std::string> system = {
        "advapi32.dll", "authz.dll",  "bcrypt.dll",   "comctl32.dll", "comdlg32.dll", "crypt32.dll",
        "d2d1.dll",     "d3d11.dll",  "d3d9.dll",     "dwmapi.dll",   "dwrite.dll",   "dxgi.dll",
        "gdi32.dll",    "imm32.dll",  "kernel32.dll", "mpr.dll",      "msvcrt.dll",   "netapi32.dll",
        "ole32.dll",    "oleaut32.dll", "opengl32.dll", "secur32.dll", "setupapi.dll", "shcore.dll",
        "shell32.dll",  "shlwapi.dll", "user32.dll",  "userenv.dll",  "uxtheme.dll",  "version.dll",
        "winmm.dll",    "ws2_32.dll", "wtsapi32.dll"};
    std::transform(Library.begin(), Library.end(), Library.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return system.contains(Library) || Library.starts_with("api-ms-win-");
}

TEST(WindowsExecutable, ImportsOnlyLibrariesThatComeWithWindows)
{
    const std::vector<std::string> imports = Matches(Headers(), std::regex(R"(DLL Name: (\S+))"));
    ASSERT_FALSE(imports.empty()) << "no import table found";
    for (const std::string& library : imports)
        EXPECT_TRUE(ComesWithWindows(library)) << library << " would have to be shipped beside the executable";
}

TEST(WindowsExecutable, IsAGuiProgramThatOpensNoConsole)
{
    const std::vector<std::string> subsystem = Matches(Headers(), std::regex(R"(Subsystem\s+\S+\s+\(([^)]*)\))"));
    ASSERT_EQ(subsystem.size(), 1u);
    EXPECT_EQ(subsystem.front(), "Windows GUI");
}

// The resources as wrestool lists them, one line each.
std::string Resources()
{
    const TCommandResult list = RunCommand({"wrestool", "--list", Program()});
    if (list.ExitStatus != 0)
        throw std::runtime_error("wrestool failed: " + list.Output);
    return list.Output;
}

TEST(WindowsExecutable, CarriesTheIconInEverySizeFrom16To256)
{
    const std::string resources = Resources();
    EXPECT_EQ(Matches(resources, std::regex(R"(--type=(14) )")).size(), 1u) << "one icon group\n" << resources;

    // icotool reads the icon group from a file, as wrestool rebuilds it.
    const QTemporaryDir folder;
    const std::string icon = folder.filePath(QStringLiteral("icon.ico")).toStdString();
    const TCommandResult group = RunCommand(
        {"sh", "-c", "wrestool --extract --type=14 \"$0\" > \"$1\" && icotool --list \"$1\"", Program(), icon});
    ASSERT_EQ(group.ExitStatus, 0) << group.Output;
    std::vector<int> sides;
    for (const std::string& side : Matches(group.Output, std::regex(R"(--width=(\d+))")))
        sides.push_back(std::stoi(side));
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 128, 256})) << group.Output;
}

TEST(WindowsExecutable, CarriesItsNameAndVersion)
{
    const TCommandResult version = RunCommand({"wrestool", "--extract", "--raw", "--type=16", Program()});
    ASSERT_EQ(version.ExitStatus, 0) << version.Output;
    // Version strings are UTF-16, little-endian.
    const auto text = QString::fromUtf16(reinterpret_cast<const char16_t*>(version.Output.data()),
                                         static_cast<qsizetype>(version.Output.size() / 2));
    EXPECT_TRUE(text.contains(QStringLiteral("Поиск кратчайшего пути"))) << "the product name";
    EXPECT_TRUE(text.contains(QStringLiteral(SHORTEST_PATH_VERSION))) << "the version";
}

} // namespace
