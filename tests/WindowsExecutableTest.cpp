// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"
#include "PortableExecutable.h"
#include "Rebuild.h"
#include "StartupWindow.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"
#include "Text.h"

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the Windows program as a finished file, then the builds that produce it. The
// WindowsExecutable tests start from the path given here and look at its headers and imports, its
// raw bytes, or the resources that wrestool extracts from it. The WindowsBuild tests describe a
// build as a TBuildRecipe instead and run it, to compare two results, to provoke refusals, or to
// sign what comes out. The tests share no state, so their order does not matter, but they depend
// on environment variables and on command-line tools.
std::string Program()
{
    return RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM");
}

// Gives the first capture group of each match in the order found, so Pattern must have a group.
// With "--width=(\d+)", the text "--width=16 --width=256" gives {"16", "256"}; a text without a
// match gives an empty list.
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
    // Without this, an empty import table would let the loop below pass without having checked
    // anything.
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
    // The dynamic base flag is of use only if the relocation table is still there, so both its
    // flag and its size are checked besides.
    EXPECT_FALSE(executable.Characteristics & PeFlags::RelocationsStripped) << "relocations stripped";
    EXPECT_GT(executable.RelocationsSize, 0u) << "no relocations, so Windows cannot move it";
    // Either flag alone is normal: code is executable, data is writable. Only a section with both
    // fails.
    for (const TPortableExecutable::TSection& section : executable.Sections)
        EXPECT_FALSE((section.Characteristics & PeFlags::SectionWritable) &&
                     (section.Characteristics & PeFlags::SectionExecutable))
            << "section " << section.Name << " is both writable and executable";
}

// Text as a Windows string stores it: UTF-16, little-endian.
std::string Utf16(const std::string& Text)
{
    std::string wide;
    // The low byte goes first: "A" becomes 41 00, and "П", U+041F, becomes 1F 04. A character
    // outside the basic plane arrives as two units and gives four bytes.
    for (const char16_t unit : QString::fromStdString(Text).toStdU16String())
        wide += {static_cast<char>(unit & 0xff), static_cast<char>(unit >> 8)};
    return wide;
}

TEST(WindowsExecutable, HoldsNoPathOfTheMachineItWasBuiltOn)
{
    const std::string bytes = FileContents(Program());
    // No path can be found in an empty string, so an unread program would otherwise pass.
    ASSERT_FALSE(bytes.empty());
    // The static Qt's cache folder holds its prefix and, beside it, the
    // folder it was built in.
    std::vector<std::string> paths = {RequiredEnvironment("SHORTEST_PATH_WINDOWS_QT_CACHE"),
                                      RequiredEnvironment("SHORTEST_PATH_WINDOWS_QT_PREFIX"),
                                      RequiredEnvironment("SHORTEST_PATH_WINDOWS_QT_WORK"), SHORTEST_PATH_SOURCE_DIR,
                                      RequiredEnvironment("SHORTEST_PATH_WINDOWS_BUILD_DIR")};
    // A home of "/" is left out, since a lone slash turns up in nearly any program and would say
    // nothing about the build machine.
    if (const char* home = std::getenv("HOME"); home && std::string(home).size() > 1)
        paths.emplace_back(home);
    // Narrow strings hold a path byte for byte, wide Windows strings hold it in UTF-16, so both
    // spellings are searched. EXPECT rather than ASSERT lets one run report every path that is
    // found.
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
    // Type 14 is an icon group, which ties together the single images of one icon. The space after
    // the number keeps a longer number that starts with 14 from matching.
    EXPECT_EQ(Matches(resources, std::regex(R"(--type=(14) )")).size(), 1u) << "one icon group\n" << resources;

    // icotool reads the icon group from a file, as wrestool rebuilds it.
    const TTemporaryFolder folder;
    const std::string icon = folder.Path() / "icon.ico";
    // The paths reach the shell as $0 and $1, not as part of the script, so spaces or quotes in
    // them do no harm. With && a failure of wrestool also becomes the exit status.
    const TCommandResult group = RunCommand(
        {"sh", "-c", "wrestool --extract --type=14 \"$0\" > \"$1\" && icotool --list \"$1\"", Program(), icon});
    ASSERT_EQ(group.ExitStatus, 0) << group.Output;
    std::vector<int> sides;
    for (const std::string& side : Matches(group.Output, std::regex(R"(--width=(\d+))")))
        sides.push_back(std::stoi(side));
    // The group may list its images in any order. Sorting numbers rather than strings matters too:
    // as text, "128" would come before "16".
    std::sort(sides.begin(), sides.end());
    // The whole list is compared, so a missing size, an extra one and a duplicate each fail.
    EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 128, 256})) << group.Output;
}

TEST(WindowsExecutable, CarriesItsNameAndVersion)
{
    // Type 16 is the version resource, and --raw gives its bytes as they are stored.
    const TCommandResult version = RunCommand({"wrestool", "--extract", "--raw", "--type=16", Program()});
    ASSERT_EQ(version.ExitStatus, 0) << version.Output;
    // Version strings are UTF-16, little-endian.
    const auto text = QString::fromUtf16(reinterpret_cast<const char16_t*>(version.Output.data()),
                                         static_cast<qsizetype>(version.Output.size() / 2));
    // The resource is a binary structure with strings inside. Searching all of it as text avoids
    // parsing that structure, but does not tell which field holds the match.
    EXPECT_TRUE(text.contains(QStringLiteral("Поиск кратчайшего пути"))) << "the product name";
    EXPECT_TRUE(text.contains(QStringLiteral(SHORTEST_PATH_VERSION))) << "the version";
}

// The elements of an XML document, each by its local name, with its
// attributes and its text.
struct TXmlElement {
    // Keyed by local name, so a namespace prefix on an attribute is dropped.
    std::map<std::string, std::string> Attributes;
    // Filled only for dpiAware and dpiAwareness; empty for other elements, whatever they contain.
    std::string Text;
};

// Flattens the document: nesting is lost, and elements of the same name each keep an entry of
// their own. Throws when the XML is malformed, so a caller never gets a partial list.
std::multimap<std::string, TXmlElement> XmlElements(const std::string& Document)
{
    std::multimap<std::string, TXmlElement> elements;
    QXmlStreamReader xml(QByteArray::fromStdString(Document));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        TXmlElement element;
        // Attributes have to be taken before readElementText, which moves the reader on to the end
        // tag.
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            element.Attributes[attribute.name().toString().toStdString()] = attribute.value().toString().toStdString();
        const std::string name = xml.name().toString().toStdString();
        // readElementText reports an error when it meets a child element. Calling it on a
        // container such as the root would therefore end the parse, so it is kept to the two
        // elements whose text is needed.
        if (name == "dpiAware" || name == "dpiAwareness")
            element.Text = xml.readElementText().toStdString();
        elements.emplace(name, element);
    }
    // atEnd is also true after an error, so the end of the loop alone does not show that the
    // document was read to its end.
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

    // True when one single element has the name, exactly this text and all the listed attributes;
    // attributes spread over two elements do not count. Further attributes on the element are
    // ignored, and an empty list of attributes asks for none. The text defaults to empty, which is
    // what XmlElements leaves for elements whose text it does not read.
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
    // Both attributes must stand on the same element: "asInvoker" starts the program with the
    // rights of whoever starts it.
    EXPECT_TRUE(has("requestedExecutionLevel", {{"level", "asInvoker"}, {"uiAccess", "false"}})) << manifest.Output;
    EXPECT_TRUE(has("assemblyIdentity", {{"name", "Microsoft.Windows.Common-Controls"},
                                         {"version", "6.0.0.0"},
                                         {"publicKeyToken", "6595b64144ccf1df"}}))
        << manifest.Output;
}

// The program and its downloads as `make windows` builds them, with Extra
// settings.
TBuildRecipe WindowsRelease(const std::vector<std::string>& Extra = {})
{
    // The values are matched to the recipe's fields by position, so their order must follow the
    // struct's.
    TBuildRecipe release = {
        SHORTEST_PATH_CMAKE,
        SHORTEST_PATH_SOURCE_DIR,
        {"-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DCMAKE_TOOLCHAIN_FILE=" + RequiredEnvironment("SHORTEST_PATH_WINDOWS_TOOLCHAIN"), "-DBUILD_TESTING=OFF"},
        "package",
        {".zip", ".msi"},
    };
    // Extra comes last, and CMake lets a later -D of the same variable override an earlier one, so
    // a caller can also replace a default.
    release.ConfigureArguments.insert(release.ConfigureArguments.end(), Extra.begin(), Extra.end());
    return release;
}

TEST(WindowsBuild, ZipAndInstallerRebuildBitForBit)
{
    // The result is a description of the differences, empty when there are none. Comparing it with
    // "" makes a failure print that description.
    EXPECT_EQ(DifferencesBetweenTwoBuilds(WindowsRelease()), "");
}

// The small programs of tests/scripts/ShippedProgramProbe, shipped by the
// same rule as the real one, with the MinGW-w64 toolchain alone.
TBuildRecipe ShippedProbes()
{
    // The toolchain argument is joined from adjacent string literals, so SHORTEST_PATH_SOURCE_DIR
    // has to be a literal. Only the sound probe is named as the target, since the others are meant
    // to fail to build.
    return {
        SHORTEST_PATH_CMAKE,
        std::string(SHORTEST_PATH_SOURCE_DIR) + "/tests/scripts/ShippedProgramProbe",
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

// Configures the probe project once, then builds one target at a time in the same folder. Each
// faulty probe must fail the build, have its own fault named in the output, and leave no program
// behind. For "no_nx" the target is shipped_probe_no_nx, the message "lacks NX compatibility" and
// the absent file probe_no_nx.exe.
TEST(WindowsBuild, RefusesToShipAProgramThatBreaksAPromise)
{
    const TTemporaryFolder folder;
    const fs::path build = folder.Path() / "build";
    const TBuildRecipe probes = ShippedProbes();
    std::vector<std::string> configure = {probes.Cmake, "-S", probes.SourceDir, "-B", build.string()};
    configure.insert(configure.end(), probes.ConfigureArguments.begin(), probes.ConfigureArguments.end());
    RunChecked(configure, std::chrono::minutes(5));
    // Returns the result without judging it, because the same call serves the probe that must ship
    // and those that must not.
    const auto ship = [&](const std::string& Probe) {
        return RunCommand({probes.Cmake, "--build", build.string(), "--target", "shipped_probe_" + Probe},
                          std::chrono::minutes(5));
    };
    const auto shipped = [&](const std::string& Probe) { return fs::exists(build / ("probe_" + Probe + ".exe")); };

    // What the check refuses, it refuses for its fault alone.
    const TCommandResult sound = ship("sound");
    ASSERT_EQ(sound.ExitStatus, 0) << sound.Output;
    // This also proves that shipped() looks in the right place; with a wrong path, the checks for
    // absent files below would pass for nothing.
    ASSERT_TRUE(shipped("sound"));

    const std::string source = probes.SourceDir;
    for (const auto& [probe, says] :
         std::vector<std::pair<std::string, std::string>>{
             {"direct_import", "imports dbghelp.dll directly, which is no KnownDLL"},
             {"no_dynamic_base", "lacks dynamic base"},
             {"no_high_entropy", "lacks high-entropy virtual addresses"},
             {"no_nx", "lacks NX compatibility"},
             {"no_relocations", "has no relocations"},
             {"writable_code", "section .wx is both writable and executable"},
             {"build_path", "holds " + source + ", a folder of the machine it was built on"},
             {"build_path_utf16", "holds " + source + ", a folder of the machine it was built on"}}) {
        const TCommandResult refused = ship(probe);
        EXPECT_NE(refused.ExitStatus, 0) << probe << " was shipped";
        // A build can fail for many reasons, such as a compile error. Only the message shows that
        // the probe was refused for the fault it was made with.
        EXPECT_NE(refused.Output.find(says), std::string::npos) << probe << ": the build does not say that it " << says
                                                                 << "\n" << refused.Output;
        EXPECT_FALSE(shipped(probe)) << probe;
    }
}

// What osslsigncode says of a signed file, trusting Certificate as Windows
// trusts a publisher's certificate authority.
TCommandResult Verification(const fs::path& File, const fs::path& Certificate)
{
    return RunCommand({"osslsigncode", "verify", "-CAfile", Certificate.string(), "-in", File.string()});
}

TEST(WindowsBuild, SignsTheProgramAndTheInstallerWhenGivenACertificate)
{
    const TTemporaryFolder folder;
    const fs::path certificate = folder.Path() / "certificate.pem";
    const fs::path key = folder.Path() / "key.pem";
    // The certificate is self-signed, so it can later serve as its own authority in Verification.
    // -nodes leaves the key without a passphrase, so nothing stops the build to ask for one.
    const TCommandResult made = RunCommand(
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
         "/CN=Throw-away test publisher", "-addext", "extendedKeyUsage=codeSigning", "-keyout", key.string(),
         "-out", certificate.string()});
    ASSERT_EQ(made.ExitStatus, 0) << made.Output;

    const fs::path build = folder.Path() / "build";
    BuildArtifacts(WindowsRelease({"-DSHORTEST_PATH_SIGN_CERT=" + certificate.string(),
                                   "-DSHORTEST_PATH_SIGN_KEY=" + key.string()}),
                   build);
    const fs::path program = build / "shipped/shortest-path.exe";
    const fs::path installer = build / ("shortest-path-" SHORTEST_PATH_VERSION "-win64.msi");
    for (const fs::path& file : {program, installer}) {
        const TCommandResult verified = Verification(file, certificate);
        EXPECT_EQ(verified.ExitStatus, 0) << file << " is not signed:\n" << verified.Output;
    }

    // The zip holds the signed program itself.
    const fs::path unpacked = folder.Path() / "unpacked";
    // The folder must exist first: the shell changes into it, because "cmake -E tar xf" unpacks
    // into the current directory.
    fs::create_directories(unpacked);
    const TCommandResult unzipped = RunCommand(
        {"sh", "-c", "cd \"$0\" && \"$1\" -E tar xf \"$2\"", unpacked.string(), SHORTEST_PATH_CMAKE,
         (build / ("shortest-path-" SHORTEST_PATH_VERSION "-win64.zip")).string()});
    ASSERT_EQ(unzipped.ExitStatus, 0) << unzipped.Output;
    // The signature of the program in the build folder was verified above, so equal bytes carry
    // that result over to the zip. EXPECT_TRUE with == keeps a failure from printing two whole
    // binaries.
    EXPECT_TRUE(FileContents(unpacked / ("shortest-path-" SHORTEST_PATH_VERSION "-win64") / "shortest-path.exe") ==
                FileContents(program))
        << "the zip's program is not the signed one";

    // Signing rewrites the file, so the signed program is also started, under Wine on a display of
    // the test's own.
    const TVirtualDisplay display;
    ExpectStartupWindowAndCleanExit(display, {SHORTEST_PATH_WINE_RUN, program.string()});
}

} // namespace
