// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Await.h"
#include "ChildProcess.h"
#include "ImageDifference.h"
#include "PortableExecutable.h"
#include "Rebuild.h"
#include "RepeatedClose.h"
#include "StartupWindow.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"
#include "Text.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"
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
#include <tuple>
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

// The program paints with Qt's raster engine: starting it loads no library
// of the graphics card. Wine records every DLL a program loads.
TEST(WindowsExecutable, StartsWithoutLoadingAGraphicsLibrary)
{
    const TTemporaryFolder folder;
    const TOutputFile record((folder.Path() / "loaded.log").string());
    const TVirtualDisplay display;
    TProgramOnDisplay program(display, {SHORTEST_PATH_WINE_RUN, Program()}, {"WINEDEBUG=-all,+pid,+loaddll"},
                              record.Fd());
    ASSERT_TRUE(program.WaitForWindow(WineTimeout)) << "the program showed no window";
    EXPECT_TRUE(ShowsStartupWindow(DrawnScreenshot(program))) << "the window was not drawn";
    program.Close();
    EXPECT_EQ(program.WaitForExit(ExitTimeout), 0);

    std::set<std::string> loaded;
    for (const std::string& path : LoadedByProgram(record.Contents(), fs::path(Program()).filename().string()))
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
    return shot.copy(ReportText);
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

// The version of a Debian package installed here.
std::string InstalledVersion(const std::string& Package)
{
    return RunChecked({"dpkg-query", "-W", "-f=${Version}", Package});
}

TEST(WindowsDownloads, ComeWithARecordOfWhatBuiltThem)
{
    const std::string record = FileContents(RequiredEnvironment("SHORTEST_PATH_WINDOWS_BUILD_RECORD"));
    const TCommandResult commit = RunCommand({"git", "-C", SHORTEST_PATH_SOURCE_DIR, "rev-parse", "HEAD"});
    if (commit.ExitStatus == 0) {
        EXPECT_NE(record.find("Source: commit " + Lines(commit.Output).at(0)), std::string::npos) << record;
    }
    EXPECT_NE(record.find("Debian's source of qt6-base " + InstalledVersion("qt6-base-dev") + ","), std::string::npos)
        << "the Qt the Windows build links is built from the source of the Qt installed here\n" << record;
    for (const char* package : {"g++-mingw-w64-x86-64-posix", "binutils-mingw-w64-x86-64", "mingw-w64-x86-64-dev",
                                "wixl", "msitools", "osslsigncode"})
        EXPECT_NE(record.find("\n  " + std::string(package) + " " + InstalledVersion(package) + "\n"),
                  std::string::npos)
            << package << "\n" << record;
}

// The program and its downloads as `make windows` builds them, with Extra
// settings.
TBuildRecipe WindowsRelease(const std::vector<std::string>& Extra = {})
{
    TBuildRecipe release = {
        SHORTEST_PATH_CMAKE,
        SHORTEST_PATH_SOURCE_DIR,
        {"-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DCMAKE_TOOLCHAIN_FILE=" + RequiredEnvironment("SHORTEST_PATH_WINDOWS_TOOLCHAIN"), "-DBUILD_TESTING=OFF",
         "-DSHORTEST_PATH_RELEASE=ON"},
        "package",
        {".zip", ".msi", "-build-record.txt"},
    };
    release.ConfigureArguments.insert(release.ConfigureArguments.end(), Extra.begin(), Extra.end());
    return release;
}

TEST(WindowsBuild, ZipAndInstallerRebuildBitForBit)
{
    EXPECT_EQ(DifferencesBetweenTwoBuilds(WindowsRelease()), "");
}

// The small programs of tests/windows/ShippedProgramProbe, shipped by the
// same rule as the real one, with the MinGW-w64 toolchain alone.
TBuildRecipe ShippedProbes()
{
    return {
        SHORTEST_PATH_CMAKE,
        std::string(SHORTEST_PATH_SOURCE_DIR) + "/tests/windows/ShippedProgramProbe",
        {"-G", "Ninja", "-DCMAKE_TOOLCHAIN_FILE=" SHORTEST_PATH_SOURCE_DIR "/cmake/mingw-w64-x86_64.cmake"},
        "shipped_probe_sound",
        {".exe"},
    };
}

// Where the build folder lies decides nothing: the linker orders the import
// data by the paths of the import libraries, the delay-loaded DLLs' and
// MinGW-w64's own.
TEST(WindowsBuild, ShippedProbesRebuildBitForBit)
{
    EXPECT_EQ(DifferencesBetweenTwoBuilds(ShippedProbes()), "");
}

TEST(WindowsBuild, RefusesToShipAProgramThatBreaksAPromise)
{
    // Built from folders whose names are not ASCII, as a user's Documents
    // folder in Russian is: the source reached by such a link.
    const TTemporaryFolder folder;
    const fs::path build = folder.Path() / "Сборка";
    const TBuildRecipe probes = ShippedProbes();
    const fs::path source = folder.Path() / "Исходники";
    fs::create_directory_symlink(probes.SourceDir, source);
    std::vector<std::string> configure = {probes.Cmake, "-S", source.string(), "-B", build.string()};
    configure.insert(configure.end(), probes.ConfigureArguments.begin(), probes.ConfigureArguments.end());
    RunChecked(configure, std::chrono::minutes(5));
    const auto ship = [&](const std::string& Probe) {
        return RunCommand({probes.Cmake, "--build", build.string(), "--target", "shipped_probe_" + Probe},
                          std::chrono::minutes(5));
    };
    const auto shipped = [&](const std::string& Probe) { return fs::exists(build / ("probe_" + Probe + ".exe")); };

    // What the check refuses, it refuses for its fault alone.
    const TCommandResult sound = ship("sound");
    ASSERT_EQ(sound.ExitStatus, 0) << sound.Output;
    ASSERT_TRUE(shipped("sound"));

    for (const auto& [probe, says] :
         std::vector<std::pair<std::string, std::string>>{
             {"direct_import", "imports dbghelp.dll directly, which is no KnownDLL"},
             {"no_dynamic_base", "lacks dynamic base"},
             {"no_high_entropy", "lacks high-entropy virtual addresses"},
             {"no_nx", "lacks NX compatibility"},
             {"no_relocations", "has no relocations"},
             {"writable_code", "section .wx is both writable and executable"},
             {"build_path", "holds " + source.string() + ", a folder of the machine it was built on"},
             {"build_path_utf16", "holds " + source.string() + ", a folder of the machine it was built on"},
             {"no_known_dlls", "no KnownDLLs or no prefix of API sets"},
             {"no_api_set_prefix", "no KnownDLLs or no prefix of API sets"}}) {
        const TCommandResult refused = ship(probe);
        EXPECT_NE(refused.ExitStatus, 0) << probe << " was shipped";
        EXPECT_NE(refused.Output.find(says), std::string::npos) << probe << ": the build does not say that it " << says
                                                                 << "\n" << refused.Output;
        EXPECT_FALSE(shipped(probe)) << probe;
    }

    // What objdump cannot show, the check counts as a fault: copies of the
    // sound probe cut short, or with headers pefile has changed.
    const fs::path soundProbe = build / "probe_sound.exe";
    std::ofstream(folder.Path() / "truncated.exe", std::ios::binary) << FileContents(soundProbe).substr(0, 1024);
    RunChecked({SHORTEST_PATH_PYTHON, SHORTEST_PATH_CHANGED_HEADERS, soundProbe.string(), folder.Path().string()});
    const fs::path soundSettings = build / "probe_sound-check.cmake";
    const auto check = [&](const fs::path& Program, const fs::path& Settings) {
        return RunCommand({probes.Cmake, "-DCHECK_SETTINGS=" + Settings.string(), "-DPROGRAM=" + Program.string(), "-P",
                           SHORTEST_PATH_SOURCE_DIR "/cmake/CheckProgram.cmake"});
    };
    const TCommandResult passed = check(soundProbe, soundSettings);
    ASSERT_EQ(passed.ExitStatus, 0) << "the check alone refuses the sound probe:\n" << passed.Output;
    for (const auto& [variant, says] : std::vector<std::pair<std::string, std::string>>{
             {"truncated", "objdump cannot read it"},
             {"imports_in_no_section", "objdump cannot list the DLLs it imports"},
             {"directories_end_before_relocations", "has no relocations"}}) {
        const TCommandResult refused = check(folder.Path() / (variant + ".exe"), soundSettings);
        EXPECT_NE(refused.ExitStatus, 0) << variant << " passed the check";
        EXPECT_NE(refused.Output.find(says), std::string::npos) << variant << ": the check does not say that it "
                                                                 << says << "\n" << refused.Output;
    }

    // Nothing to look for, or an empty name to look for, finds nothing: the
    // check refuses the sound probe with such settings.
    const std::string settings = FileContents(soundSettings);
    for (const auto& [variant, change, says] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"no_build_paths", "set(BUILD_PATHS)", "no folders of the build machine to look for"},
             {"empty_build_path", "list(APPEND BUILD_PATHS \"\")", "an empty name of a folder"}}) {
        const fs::path changed = folder.Path() / (variant + ".cmake");
        std::ofstream(changed) << settings << change << "\n";
        const TCommandResult refused = check(soundProbe, changed);
        EXPECT_NE(refused.ExitStatus, 0) << variant << " passed the check";
        EXPECT_NE(refused.Output.find(says), std::string::npos) << variant << ": the check does not say that it "
                                                                 << says << "\n" << refused.Output;
    }
}

// What osslsigncode says of a signed file, trusting Certificate as Windows
// trusts a publisher's certificate authority.
TCommandResult Verification(const fs::path& File, const fs::path& Certificate)
{
    return RunCommand({"osslsigncode", "verify", "-CAfile", Certificate.string(), "-in", File.string()});
}

// The name Windows shows for a signed file, as osslsigncode's verification
// gives it: the signature's program name, empty without one.
std::string SignatureName(const TCommandResult& Verification)
{
    const std::string label = "Text description: ";
    for (const std::string& line : Lines(Verification.Output))
        if (const std::size_t at = line.find(label); at != std::string::npos)
            return line.substr(at + label.size());
    return {};
}

// A throw-away code-signing certificate in Folder, and its key.
struct TPublisher {
    fs::path Certificate;
    fs::path Key;
};

TPublisher ThrowAwayPublisher(const fs::path& Folder)
{
    const TPublisher publisher = {Folder / "certificate.pem", Folder / "key.pem"};
    RunChecked({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                "/CN=Throw-away test publisher", "-addext", "extendedKeyUsage=codeSigning", "-keyout",
                publisher.Key.string(), "-out", publisher.Certificate.string()});
    return publisher;
}

// Builds the downloads in Folder with the signing settings Signing, and
// checks them: both signed by Certificate under the program's Latin name,
// the zip holding the signed program itself, which still runs.
void ExpectSignedDownloads(const std::vector<std::string>& Signing, const fs::path& Certificate, const fs::path& Folder)
{
    const fs::path build = Folder / "build";
    BuildArtifacts(WindowsRelease(Signing), build);
    const fs::path program = build / "shipped/shortest-path.exe";
    const fs::path installer = build / ("shortest-path-" SHORTEST_PATH_VERSION "-win64.msi");
    for (const fs::path& file : {program, installer}) {
        const TCommandResult verified = Verification(file, Certificate);
        EXPECT_EQ(verified.ExitStatus, 0) << file << " is not signed:\n" << verified.Output;
        EXPECT_EQ(SignatureName(verified), "Shortest Path") << "the name Windows shows for " << file;
    }

    const fs::path unpacked = Folder / "unpacked";
    fs::create_directories(unpacked);
    const TCommandResult unzipped = RunCommand(
        {"sh", "-c", "cd \"$0\" && \"$1\" -E tar xf \"$2\"", unpacked.string(), SHORTEST_PATH_CMAKE,
         (build / ("shortest-path-" SHORTEST_PATH_VERSION "-win64.zip")).string()});
    ASSERT_EQ(unzipped.ExitStatus, 0) << unzipped.Output;
    EXPECT_TRUE(FileContents(unpacked / ("shortest-path-" SHORTEST_PATH_VERSION "-win64") / "shortest-path.exe") ==
                FileContents(program))
        << "the zip's program is not the signed one";

    const TVirtualDisplay display;
    ExpectStartupWindowAndCleanExit(display, {SHORTEST_PATH_WINE_RUN, program.string()});
}

TEST(WindowsBuild, SignsTheProgramAndTheInstallerWhenGivenACertificate)
{
    const TTemporaryFolder folder;
    const TPublisher publisher = ThrowAwayPublisher(folder.Path());
    ExpectSignedDownloads({"-DSHORTEST_PATH_SIGN_CERT=" + publisher.Certificate.string(),
                           "-DSHORTEST_PATH_SIGN_KEY=" + publisher.Key.string()},
                          publisher.Certificate, folder.Path());
}

// A variable of the test's own environment, which the commands it runs
// inherit, for as long as the object lives.
class TEnvironmentVariable {
public:
    TEnvironmentVariable(const char* Name, const std::string& Value) : name_(Name) { setenv(Name, Value.c_str(), 1); }
    ~TEnvironmentVariable() { unsetenv(name_); }
    TEnvironmentVariable(const TEnvironmentVariable&) = delete;
    TEnvironmentVariable& operator=(const TEnvironmentVariable&) = delete;

private:
    const char* name_;
};

// Debian's SoftHSM, a token in software, as osslsigncode reaches a token in
// hardware: through its PKCS#11 module.
const char* const SoftHsmModule = "/usr/lib/softhsm/libsofthsm2.so";

TEST(WindowsBuild, SignsWithAKeyInAToken)
{
    const TTemporaryFolder folder;
    const TPublisher publisher = ThrowAwayPublisher(folder.Path());

    // A token of the test's own, in its folder, holding the key, which then
    // exists nowhere else.
    const fs::path tokens = folder.Path() / "tokens";
    fs::create_directories(tokens);
    const fs::path configuration = folder.Path() / "softhsm2.conf";
    std::ofstream(configuration) << "directories.tokendir = " << tokens.string() << "\nobjectstore.backend = file\n";
    const TEnvironmentVariable softHsm("SOFTHSM2_CONF", configuration.string());
    const std::string pin = "271828";
    RunChecked({"softhsm2-util", "--init-token", "--free", "--label", "Release token", "--pin", pin, "--so-pin",
                "31415926"});
    const fs::path pkcs8 = folder.Path() / "key.p8";
    RunChecked({"openssl", "pkcs8", "-topk8", "-nocrypt", "-in", publisher.Key.string(), "-out", pkcs8.string()});
    RunChecked({"softhsm2-util", "--import", pkcs8.string(), "--token", "Release token", "--label", "Code signing",
                "--id", "01", "--pin", pin});
    fs::remove(publisher.Key);
    fs::remove(pkcs8);
    const fs::path pinFile = folder.Path() / "pin";
    std::ofstream(pinFile) << pin << "\n";

    ExpectSignedDownloads({"-DSHORTEST_PATH_SIGN_CERT=" + publisher.Certificate.string(),
                           "-DSHORTEST_PATH_SIGN_KEY=pkcs11:token=Release%20token;object=Code%20signing;type=private",
                           std::string("-DSHORTEST_PATH_SIGN_PKCS11_MODULE=") + SoftHsmModule,
                           "-DSHORTEST_PATH_SIGN_PASSWORD_FILE=" + pinFile.string()},
                          publisher.Certificate, folder.Path());
}

// Random distances and a route calculation, by the mouse: without a window
// manager, Wine gives its window no keyboard. The report, which changes,
// shows that both commands were done.
void RunMouseSession(TProgramOnDesktop& Desktop)
{
    auto& program = dynamic_cast<TProgramOnDisplay&>(Desktop);
    ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the program showed no window";
    const QImage before = DrawnScreenshot(program);
    ASSERT_TRUE(ShowsStartupWindow(before)) << "the window does not show the start-up window";
    program.Click(RandomButton);
    program.Click(CalculateButton);
    EXPECT_TRUE(Await(ReactionTimeout, [&] {
        const QImage now = program.Screenshot();
        return !now.isNull() && now.copy(ReportText) != before.copy(ReportText);
    })) << "the report did not change";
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
