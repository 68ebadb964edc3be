// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"
#include "Rebuild.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Program()
{
    return RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM");
}

// What objdump tells of the executable's headers and import table.
std::string Headers()
{
    const TCommandResult dump = RunCommand({RequiredEnvironment("SHORTEST_PATH_OBJDUMP"), "-p", Program()});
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
    const TTemporaryFolder folder;
    const std::string icon = folder.Path() / "icon.ico";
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

// The elements of an XML document, each by its local name, with its
// attributes and its text.
struct TXmlElement {
    std::map<std::string, std::string> Attributes;
    std::string Text;
};

std::multimap<std::string, TXmlElement> XmlElements(const std::string& Document)
{
    std::multimap<std::string, TXmlElement> elements;
    QXmlStreamReader xml(QByteArray::fromStdString(Document));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        TXmlElement element;
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            element.Attributes[attribute.name().toString().toStdString()] = attribute.value().toString().toStdString();
        const std::string name = xml.name().toString().toStdString();
        if (name == "dpiAware" || name == "dpiAwareness")
            element.Text = xml.readElementText().toStdString();
        elements.emplace(name, element);
    }
    if (xml.hasError())
        throw std::runtime_error("the manifest is not well-formed XML: " + xml.errorString().toStdString());
    return elements;
}

TEST(WindowsExecutable, CarriesAManifestForWindows10And11)
{
    // Resource 1 of type RT_MANIFEST is what Windows reads as it starts a program.
    const TCommandResult manifest =
        RunCommand({"wrestool", "--extract", "--raw", "--type=24", "--name=1", Program()});
    ASSERT_EQ(manifest.ExitStatus, 0) << manifest.Output;
    ASSERT_FALSE(manifest.Output.empty()) << "no manifest";
    const auto elements = XmlElements(manifest.Output);

    const auto has = [&](const std::string& Name, const std::map<std::string, std::string>& Attributes,
                         const std::string& Text = {}) {
        const auto [first, last] = elements.equal_range(Name);
        return std::any_of(first, last, [&](const auto& Element) {
            return Element.second.Text == Text &&
                   std::all_of(Attributes.begin(), Attributes.end(), [&](const auto& Attribute) {
                       const auto found = Element.second.Attributes.find(Attribute.first);
                       return found != Element.second.Attributes.end() && found->second == Attribute.second;
                   });
        });
    };
    // Windows 10 and Windows 11 share one identifier.
    EXPECT_TRUE(has("supportedOS", {{"Id", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}})) << manifest.Output;
    EXPECT_TRUE(has("dpiAwareness", {}, "PerMonitorV2")) << manifest.Output;
    EXPECT_TRUE(has("dpiAware", {}, "true/pm")) << "the fallback before Windows 10, version 1607\n" << manifest.Output;
    EXPECT_TRUE(has("requestedExecutionLevel", {{"level", "asInvoker"}, {"uiAccess", "false"}})) << manifest.Output;
    EXPECT_TRUE(has("assemblyIdentity", {{"name", "Microsoft.Windows.Common-Controls"},
                                         {"version", "6.0.0.0"},
                                         {"publicKeyToken", "6595b64144ccf1df"}}))
        << manifest.Output;
}

TEST(WindowsBuild, ZipAndInstallerRebuildBitForBit)
{
    const TBuildRecipe release = {
        SHORTEST_PATH_CMAKE,
        SHORTEST_PATH_SOURCE_DIR,
        {"-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DCMAKE_TOOLCHAIN_FILE=" + RequiredEnvironment("SHORTEST_PATH_WINDOWS_TOOLCHAIN"), "-DBUILD_TESTING=OFF"},
        "package",
        {".zip", ".msi"},
    };
    EXPECT_EQ(DifferencesBetweenTwoBuilds(release), "");
}

} // namespace
