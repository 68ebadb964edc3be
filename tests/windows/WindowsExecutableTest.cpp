// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"
#include "IconSizes.h"
#include "ImageDifference.h"
#include "PortableExecutable.h"
#include "RepeatedClose.h"
#include "Sessions.h"
#include "StartupWindow.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"
#include "Text.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"
#include "WindowLayout.h"
#include "WineLoads.h"

#include <QImage>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Program()
{
    return RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM");
}

std::vector<std::string> Matches(const std::string& Text, const std::regex& Pattern)
{
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(Text.begin(), Text.end(), Pattern); match != std::sregex_iterator();
         ++match)
        found.push_back((*match)[1]);
    return found;
}

TEST(WindowsExecutable, ImportsOnlyDllsWindowsTakesFromSystem32)
{
    const TPortableExecutable executable = ReadPortableExecutable(Program());
    ASSERT_FALSE(executable.Imports.empty()) << "no import table found";
    for (const TPortableExecutable::TImport& import : executable.Imports)
        EXPECT_TRUE(IsKnownDll(import.Dll)) << import.Dll << " would be looked for beside the program first";
}

TEST(WindowsExecutable, IsAGuiProgramThatOpensNoConsole)
{
    EXPECT_EQ(ReadPortableExecutable(Program()).Subsystem, PeFlags::GuiSubsystem);
}

TEST(WindowsExecutable, IsLoadedAtARandomAddressWithNoCodeInWritableMemory)
{
    const TPortableExecutable executable = ReadPortableExecutable(Program());
    for (const auto& [flag, name] : {std::pair{PeFlags::DynamicBase, "dynamic base"},
                                     std::pair{PeFlags::HighEntropyVa, "high-entropy addresses"},
                                     std::pair{PeFlags::NxCompatible, "NX compatible"}})
        EXPECT_TRUE(executable.DllCharacteristics & flag) << "not " << name;
    EXPECT_FALSE(executable.Characteristics & PeFlags::RelocationsStripped) << "relocations stripped";
    EXPECT_GT(executable.RelocationsSize, 0u) << "no relocations, so Windows cannot move it";
    for (const TPortableExecutable::TSection& section : executable.Sections)
        EXPECT_FALSE((section.Characteristics & PeFlags::SectionWritable) &&
                     (section.Characteristics & PeFlags::SectionExecutable))
            << "section " << section.Name << " is both writable and executable";
}

// Text as a Windows string stores it: UTF-16, little-endian.
std::string Utf16(const std::string& Text)
{
    std::string wide;
    for (const char16_t unit : QString::fromStdString(Text).toStdU16String())
        wide += {static_cast<char>(unit & 0xff), static_cast<char>(unit >> 8)};
    return wide;
}

TEST(WindowsExecutable, HoldsNoPathOfTheMachineItWasBuiltOn)
{
    const std::string bytes = FileContents(Program());
    ASSERT_FALSE(bytes.empty());
    // The static Qt's cache folder holds its prefix and, beside it, the
    // folder it was built in.
    std::vector<std::string> paths = {RequiredEnvironment("SHORTEST_PATH_WINDOWS_QT_CACHE"),
                                      RequiredEnvironment("SHORTEST_PATH_WINDOWS_QT_PREFIX"),
                                      RequiredEnvironment("SHORTEST_PATH_WINDOWS_QT_WORK"), SHORTEST_PATH_SOURCE_DIR,
                                      RequiredEnvironment("SHORTEST_PATH_WINDOWS_BUILD_DIR")};
    if (const char* home = std::getenv("HOME"); home && std::string(home).size() > 1)
        paths.emplace_back(home);
    for (const std::string& path : paths)
        for (const std::string& spelled : {path, Utf16(path)})
            EXPECT_EQ(bytes.find(spelled), std::string::npos) << "the program holds " << path;
}

// The resources as wrestool lists them, one line each.
std::string Resources()
{
    return RunChecked({"wrestool", "--list", Program()});
}

TEST(WindowsExecutable, CarriesTheIconInEverySizeFrom16To256)
{
    const std::string resources = Resources();
    EXPECT_EQ(Matches(resources, std::regex(R"(--type=(14) )")).size(), 1u) << "one icon group\n" << resources;

    // icotool reads the icon group from the file wrestool rebuilds it in.
    const TTemporaryFolder folder;
    RunChecked({"wrestool", "--extract", "--type=14", "--output=" + folder.Path().string(), Program()});
    std::vector<std::string> icons;
    for (const fs::directory_entry& file : fs::directory_iterator(folder.Path()))
        icons.push_back(file.path().string());
    ASSERT_EQ(icons.size(), 1u) << "wrestool wrote no icon group, or more than one";
    const TCommandResult group = RunCommand({"icotool", "--list", icons.front()});
    ASSERT_EQ(group.ExitStatus, 0) << group.Output;
    std::vector<int> sides;
    for (const std::string& side : Matches(group.Output, std::regex(R"(--width=(\d+))")))
        sides.push_back(std::stoi(side));
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, IconSides) << group.Output;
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

// Text a terminal shows, without the codes that move its cursor or hide it.
std::string WithoutTerminalControls(const std::string& Text)
{
    return std::regex_replace(Text, std::regex(R"(\x1b\[[0-9;?]*[A-Za-z]|\r)"), "");
}

TEST(WindowsExecutable, ASmashedCanaryEndsAProgramBuiltAlikeWithLibsspsReport)
{
    // libssp reports on the console alone, which Wine gives a program on a
    // terminal: script lends it one. Wine's debugger stays out of the way,
    // so that a program that fails ends at once.
    const auto run = [](const std::string& Argument) {
        const std::string command = std::string("'") + SHORTEST_PATH_WINE_RUN + "' '" +
                                    RequiredEnvironment("SHORTEST_PATH_WINDOWS_STACK_SMASH_PROBE") + "' " + Argument;
        TCommandResult result = RunCommand({"script", "--quiet", "--return", "--command", command, "/dev/null"},
                                           WineTimeout, {"WINEDLLOVERRIDES=winedbg.exe=d"});
        result.Output = WithoutTerminalControls(result.Output);
        return result;
    };
    const TCommandResult intact = run("");
    EXPECT_EQ(intact.ExitStatus, 0) << intact.Output;
    EXPECT_NE(intact.Output.find("intact"), std::string::npos) << "the probe did not run:\n" << intact.Output;

    const TCommandResult smashed = run("smash");
    EXPECT_NE(smashed.ExitStatus, 0) << smashed.Output;
    EXPECT_NE(smashed.Output.find("*** stack smashing detected ***"), std::string::npos) << smashed.Output;
}

TEST(WindowsExecutable, ChecksTheCanariesOnItsStack)
{
    // The shipped program is stripped: where libssp's check lies comes from
    // the program as linked, whose code it keeps as it is.
    const std::string symbols =
        RunChecked({RequiredEnvironment("SHORTEST_PATH_WINDOWS_NM"),
                    RequiredEnvironment("SHORTEST_PATH_WINDOWS_UNSTRIPPED_PROGRAM")});
    std::smatch check;
    ASSERT_TRUE(std::regex_search(symbols, check, std::regex(R"(0*([0-9a-f]+) T __stack_chk_fail\n)")))
        << "libssp's check of the canaries is not linked in";

    const std::string code =
        RunChecked({RequiredEnvironment("SHORTEST_PATH_WINDOWS_OBJDUMP"), "--disassemble", "--no-show-raw-insn", Program()},
                   std::chrono::minutes(5));
    const std::size_t calls = Matches(code, std::regex("\\s(call)\\s+(?:0x)?" + check[1].str() + R"(\b)")).size();
    EXPECT_GE(calls, 10u) << "the program's own functions call libssp's check from " << calls << " places";
    EXPECT_NE(FileContents(Program()).find("*** stack smashing detected ***"), std::string::npos)
        << "libssp's report is not in the program";
}

// As on the Linux desktops: the start-up window with its title and size, and
// a clean end when it closes.
TEST(WindowsExecutable, ShowsTheStartupWindowAndEndsCleanlyWhenClosed)
{
    const TVirtualDisplay display;
    ExpectStartupWindowAndCleanExit(display, {SHORTEST_PATH_WINE_RUN, Program()});
}

// The program paints with Qt's raster engine: starting it loads no library
// of the graphics card. Wine records every DLL a program loads.
TEST(WindowsExecutable, StartsWithoutLoadingAGraphicsLibrary)
{
    const TWineLoadRecord record;
    const TVirtualDisplay display;
    TProgramOnDisplay program(display, {SHORTEST_PATH_WINE_RUN, Program()}, {TWineLoadRecord::Environment()},
                              record.Fd());
    ASSERT_TRUE(program.WaitForWindow(WineTimeout)) << "the program showed no window";
    EXPECT_TRUE(ShowsStartupWindow(DrawnScreenshot(program))) << "the window was not drawn";
    program.Close();
    EXPECT_EQ(program.WaitForExit(ExitTimeout), 0);

    std::set<std::string> loaded;
    for (const std::string& path : record.LoadedBy(fs::path(Program()).filename().string()))
        loaded.insert(fs::path(path.substr(path.rfind('\\') + 1)).stem().string());
    // Libraries the program loads as it draws its window: the record holds
    // what was loaded on the way there.
    ASSERT_TRUE(loaded.contains("user32") && loaded.contains("uxtheme"))
        << "Wine recorded no DLL the window needs:\n" << record.Contents();
    for (const char* graphics : {"opengl32", "d3d9", "d3d11", "dxgi", "wined3d"})
        EXPECT_FALSE(loaded.contains(graphics)) << "the program loaded " << graphics << ".dll";
}

// Qt's Windows platform takes its arguments from the command line and from
// the [Platforms] group of a qt.conf beside the program; these draw text
// with another font engine, which the report's pixels show.
const std::string PlatformArguments = "fontengine=freetype";

// The report box as the program, run as Command on Display, draws it at
// start-up.
QImage ReportAtStartup(const TVirtualDisplay& Display, const std::vector<std::string>& Command)
{
    TProgramOnDisplay program(Display, Command, {});
    if (!program.WaitForWindow(WineTimeout))
        throw std::runtime_error("the program showed no window");
    const QImage shot = DrawnScreenshot(program);
    program.Close();
    EXPECT_EQ(program.WaitForExit(ExitTimeout), 0);
    return shot.copy(ReportText());
}

TEST(WindowsExecutable, IgnoresAQtConfBesideIt)
{
    const TTemporaryFolder folder;
    const fs::path program = folder.Path() / "shortest-path.exe";
    fs::copy_file(Program(), program);
    const TVirtualDisplay display;
    const QImage plain = ReportAtStartup(display, {SHORTEST_PATH_WINE_RUN, program.string()});

    const QImage argued =
        ReportAtStartup(display, {SHORTEST_PATH_WINE_RUN, program.string(), "-platform", "windows:" + PlatformArguments});
    ASSERT_GT(LargestChannelDifference(argued, plain), 0) << "the platform's arguments show nothing: the test sees nothing";

    std::ofstream(folder.Path() / "qt.conf") << "[Platforms]\nWindowsArguments = " << PlatformArguments << "\n";
    const QImage planted = ReportAtStartup(display, {SHORTEST_PATH_WINE_RUN, program.string()});
    EXPECT_EQ(LargestChannelDifference(planted, plain), 0) << "the program read the qt.conf beside it";
}

// The short session by the mouse; its report must be the short session's.
void RunMouseSession(TProgramOnDesktop& Desktop)
{
    const TReports reports = PlayByMouse(Desktop, ShortSession());
    if (!testing::Test::HasFatalFailure()) {
        EXPECT_EQ(reports, TReports{ShortSessionReport()});
    }
}

// Closing the window ends the program with success, every time: closed as
// soon as it shows and after a short session, on a busy machine.
TEST(WindowsExecutable, EveryCloseEndsTheProgramUnderWine)
{
    const TVirtualDisplay display;
    ExpectEveryCloseToEndTheProgram(
        [&] { return std::make_unique<TProgramOnDisplay>(display, std::vector<std::string>{SHORTEST_PATH_WINE_RUN, Program()},
                                                         std::vector<std::string>{}); },
        RunMouseSession, 10);
}

} // namespace
