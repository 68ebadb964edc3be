// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"
#include "PackageReports.h"
#include "IconSizes.h"
#include "ImageDifference.h"
#include "StartupWindow.h"
#include "TemporaryFolder.h"
#include "Text.h"
#include "VirtualDisplay.h"

#include <QDateTime>
#include <QImage>
#include <QLibraryInfo>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// What a gzip file holds, unpacked by gzip itself.
std::string Decompressed(const fs::path& File)
{
    return RunChecked({"gzip", "--decompress", "--stdout", File});
}

// The keys of a desktop entry's main group.
std::map<std::string, std::string> DesktopEntry(const fs::path& File)
{
    std::map<std::string, std::string> keys;
    bool inMainGroup = false;
    for (const std::string& line : Lines(FileContents(File))) {
        if (line.starts_with('#'))
            continue;
        if (line.starts_with('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (const auto equals = line.find('='); inMainGroup && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// The build installed once for every test that reads it, by the test
// installed_and_packed.
const fs::path Installed = SHORTEST_PATH_INSTALLED_DIR;

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_directory(Installed)) << Installed << " is missing: the test installed_and_packed makes it";
        entry = DesktopEntry(DesktopFile());
    }

    static fs::path DesktopFile() { return Installed / "share/applications/shortest-path.desktop"; }
    // Where a desktop looks for the entry's command, with the prefix's bin/ on PATH.
    fs::path Program() const { return Installed / "bin" / entry.at("Exec").substr(0, entry.at("Exec").find(' ')); }

    std::map<std::string, std::string> entry;
};

TEST_F(InstallTest, DesktopEntryPassesValidationWithoutRemarks)
{
    const TCommandResult validation = RunCommand({"desktop-file-validate", DesktopFile()});
    EXPECT_EQ(validation.ExitStatus, 0);
    EXPECT_EQ(validation.Output, "");
}

TEST_F(InstallTest, PutsTheProgramAndItsIconWhereTheDesktopEntryNamesThem)
{
    ASSERT_TRUE(entry.contains("Exec") && entry.contains("Icon"));
    EXPECT_TRUE(fs::is_regular_file(Program())) << Program();
    EXPECT_NE(fs::status(Program()).permissions() & fs::perms::others_exec, fs::perms::none);
    const fs::path icon = Installed / "share/icons/hicolor/scalable/apps" / (entry.at("Icon") + ".svg");
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
    EXPECT_EQ(FileContents(icon), FileContents(SHORTEST_PATH_SOURCE_DIR "/resources/icon.svg"));
}

TEST_F(InstallTest, InstalledProgramShowsTheStartupWindowAndEndsCleanly)
{
    ASSERT_TRUE(entry.contains("Exec"));
    TVirtualDisplay display;
    TProgramOnDisplay program(display, Program());
    ExpectStartupWindowAndCleanExit(program);
}

TEST_F(InstallTest, CompressesTheManualPageAndChangelogAtMostWithoutNameOrTimestamp)
{
    const std::pair<const char*, const char*> documents[] = {
        {"share/man/man1/shortest-path.1.gz", "packaging/shortest-path.1"},
        {"share/doc/shortest-path/changelog.gz", "packaging/changelog"},
    };
    for (const auto& [installed, source] : documents) {
        SCOPED_TRACE(installed);
        const std::string packed = FileContents(Installed / installed);
        ASSERT_GE(packed.size(), 10u);
        // The gzip header: magic and method, flags, modification time, extra flags.
        EXPECT_EQ(packed.substr(0, 3), "\x1f\x8b\x08");
        EXPECT_EQ(packed[3] & 0x08, 0) << "the original file's name is kept";
        EXPECT_EQ(packed.substr(4, 4), std::string(4, '\0')) << "a modification time is kept";
        EXPECT_EQ(packed[8], '\x02') << "not compressed at the highest level";
        EXPECT_EQ(Decompressed(Installed / installed), FileContents(fs::path(SHORTEST_PATH_SOURCE_DIR) / source));
    }
}

// The one AppStream file the install puts where software centres look.
fs::path InstalledMetainfo(const fs::path& Prefix)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& file : fs::directory_iterator(Prefix / "share/metainfo"))
        files.push_back(file.path());
    if (files.size() != 1)
        throw std::runtime_error("not one file in " + (Prefix / "share/metainfo").string());
    return files[0];
}

TEST_F(InstallTest, MetainfoAndTheDesktopEntryItLaunchesPassValidationWithoutWarnings)
{
    // validate-tree also checks the metainfo against the desktop entry it names.
    const std::vector<std::string> validations[] = {
        {"appstreamcli", "validate", "--no-net", "--pedantic", InstalledMetainfo(Installed)},
        {"appstreamcli", "validate-tree", "--no-net", "--pedantic", Installed},
    };
    for (const std::vector<std::string>& command : validations) {
        const TCommandResult validation = RunCommand(command);
        EXPECT_EQ(validation.ExitStatus, 0) << validation.Output;
        // Remarks for information stay: the id's top-level domain is the
        // reserved .invalid of the project's mail address, unknown to appstream.
        for (std::string line : Lines(validation.Output)) {
            line.erase(0, line.find_first_not_of(' '));
            EXPECT_FALSE(line.starts_with("E:") || line.starts_with("W:") || line.starts_with("P:"))
                << command[1] << ":\n" << validation.Output;
        }
    }
}

// A desktop entry's Key as a menu in Locale ("ll_CC", or "" for none) reads
// it: Key[ll_CC], else Key[ll], else Key.
std::string Localized(const std::map<std::string, std::string>& Entry, const std::string& Key,
                      const std::string& Locale)
{
    if (!Locale.empty())
        for (const std::string& language : {Locale, Locale.substr(0, Locale.find('_'))})
            if (const auto value = Entry.find(Key + "[" + language + "]"); value != Entry.end())
                return value->second;
    const auto value = Entry.find(Key);
    return value == Entry.end() ? std::string() : value->second;
}

TEST_F(InstallTest, MenuSearchFindsTheProgramByRouteInRussianOrEnglishWhateverTheLanguage)
{
    for (const std::string locale : {"", "en_US", "ru_RU", "de_DE"}) {
        // What a menu's search matches: the names and the keywords.
        const QString searched = QString::fromStdString(Localized(entry, "Name", locale) + ";" +
                                                        Localized(entry, "GenericName", locale) + ";" +
                                                        Localized(entry, "Keywords", locale));
        for (const char* term : {"маршрут", "route", "shortest path"})
            EXPECT_TRUE(searched.contains(QString::fromUtf8(term), Qt::CaseInsensitive))
                << "no \"" << term << "\" in the locale \"" << locale << "\": " << searched.toStdString();
    }
}

// The package names, without versions, in a list of dependencies.
std::set<std::string> PackageNames(const std::string& List)
{
    std::set<std::string> names;
    std::istringstream items(List);
    for (std::string item; std::getline(items, item, ',');) {
        item.erase(0, item.find_first_not_of(' '));
        names.insert(item.substr(0, item.find(' ')));
    }
    return names;
}

// The package names in the Depends field of a package's information.
std::set<std::string> Dependencies(const std::string& Info)
{
    const std::string field = " Depends: ";
    for (const std::string& line : Lines(Info))
        if (line.starts_with(field))
            return PackageNames(line.substr(field.size()));
    return {};
}

// The package that holds File on this system, as dpkg says.
std::string OwningPackage(const fs::path& File)
{
    // "name:arch: /path", or "name: /path" for a package of every architecture.
    const std::string line = Lines(RunChecked({"dpkg", "--search", File})).at(0);
    const std::string name = line.substr(0, line.find(": "));
    return name.substr(0, name.find(':'));
}

// The package CPack makes from the build, once for every test that reads
// it, by the test installed_and_packed.
class DebianPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path packed = SHORTEST_PATH_PACKED_DIR;
        ASSERT_TRUE(fs::is_directory(packed)) << packed << " is missing: the test installed_and_packed makes it";
        std::vector<fs::path> packages;
        for (const fs::directory_entry& file : fs::directory_iterator(packed))
            if (file.path().extension() == ".deb")
                packages.push_back(file.path());
        ASSERT_EQ(packages.size(), 1u) << "not one package in " << packed;
        package = packages[0];
    }

    // The package's files unpacked in a folder of the test's own, the folder
    // that stands for the root.
    fs::path Unpacked() const
    {
        const fs::path root = output.Path() / "root";
        RunChecked({"dpkg-deb", "--extract", package, root});
        return root;
    }

    TTemporaryFolder output;
    fs::path package;
};

TEST_F(DebianPackageTest, NamesItsDependenciesAndHoldsTheProgramItsEntryAndIcon)
{
    const TCommandResult info = RunCommand({"dpkg-deb", "--info", package});
    ASSERT_EQ(info.ExitStatus, 0) << info.Output;
    const std::set<std::string> dependencies = Dependencies(info.Output);
    // Named as this release names them: Debian 13's carry a suffix for
    // their 64-bit time.
    const fs::path libraries = QLibraryInfo::path(QLibraryInfo::LibrariesPath).toStdString();
    for (const char* library : {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6"}) {
        const std::string needed = OwningPackage(libraries / library);
        EXPECT_TRUE(dependencies.contains(needed)) << needed << " is missing from\n" << info.Output;
    }

    const TCommandResult contents = RunCommand({"dpkg-deb", "--contents", package});
    ASSERT_EQ(contents.ExitStatus, 0) << contents.Output;
    const std::vector<std::string> listing = Lines(contents.Output);
    for (const std::string file : {"./usr/bin/shortest-path", "./usr/share/applications/shortest-path.desktop",
                                   "./usr/share/icons/hicolor/scalable/apps/shortest-path.svg"})
        EXPECT_TRUE(std::any_of(listing.begin(), listing.end(),
                                [&](const std::string& Line) { return Line.ends_with(" " + file); }))
            << file << " is missing from\n" << contents.Output;
}

// The font file fontconfig gives for Family.
fs::path FontFile(const std::string& Family)
{
    const std::string file = RunChecked({"fc-match", "--format=%{file}", Family});
    if (file.empty())
        throw std::runtime_error("fontconfig has no file for " + Family);
    return file;
}

// The dependencies the package names by hand, as the build hands them to CPack.
std::set<std::string> HandWrittenDependencies()
{
    const std::string config = FileContents(SHORTEST_PATH_BUILD_DIR "/CPackConfig.cmake");
    const std::string key = "set(CPACK_DEBIAN_PACKAGE_DEPENDS \"";
    const std::size_t start = config.find(key);
    if (start == std::string::npos)
        return {};
    const std::size_t value = start + key.size();
    return PackageNames(config.substr(value, config.find('"', value) - value));
}

TEST_F(DebianPackageTest, NamesByHandJustThePackagesOfWhatItLoadsAtRunTime)
{
    // Loaded by name, so no library's dependencies lead to them.
    const std::pair<const char*, fs::path> loaded[] = {
        {"the window's font", FontFile("Times New Roman")},
        {"Qt's X11 platform plugin",
         QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/libqxcb.so"},
    };
    const TCommandResult info = RunCommand({"dpkg-deb", "--info", package});
    ASSERT_EQ(info.ExitStatus, 0) << info.Output;
    const std::set<std::string> dependencies = Dependencies(info.Output);
    std::set<std::string> owners;
    for (const auto& [what, file] : loaded) {
        const std::string owner = OwningPackage(file);
        EXPECT_TRUE(dependencies.contains(owner))
            << what << ", " << file << ", comes with " << owner << ", missing from\n" << info.Output;
        owners.insert(owner);
    }
    const std::set<std::string> handWritten = HandWrittenDependencies();
    EXPECT_FALSE(handWritten.empty());
    for (const std::string& name : handWritten)
        EXPECT_TRUE(owners.contains(name)) << name << " is named by hand but holds nothing the program loads";
}

TEST_F(DebianPackageTest, RecommendsQtsWaylandPlatformPlugin)
{
    const fs::path plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/libqwayland-generic.so";
    const TCommandResult field = RunCommand({"dpkg-deb", "--field", package, "Recommends"});
    ASSERT_EQ(field.ExitStatus, 0) << field.Output;
    const std::vector<std::string> lines = Lines(field.Output);
    const std::set<std::string> recommended = lines.empty() ? std::set<std::string>() : PackageNames(lines[0]);
    EXPECT_TRUE(recommended.contains(OwningPackage(plugin))) << "Recommends: " << field.Output;
}

// The regular files under Folder, named relative to it.
std::set<std::string> FilesUnder(const fs::path& Folder)
{
    std::set<std::string> files;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(Folder))
        if (file.is_regular_file())
            files.insert(file.path().lexically_relative(Folder).string());
    return files;
}

TEST_F(DebianPackageTest, HoldsJustWhatAnInstallPuts)
{
    EXPECT_EQ(FilesUnder(Unpacked() / "usr"), FilesUnder(Installed));
}

TEST_F(DebianPackageTest, LintianFindsNoErrorOrWarning)
{
    // Lintian leaves its databases behind in its temporary folder.
    const TTemporaryFolder temporary;
    const TCommandResult lintian =
        RunCommand({"lintian", "--fail-on", "error,warning", "--display-info", "--pedantic", package},
                   std::chrono::minutes(5), {"TMPDIR=" + temporary.Path().string()});
    EXPECT_EQ(lintian.ExitStatus, 0) << lintian.Output;
}

TEST_F(DebianPackageTest, ProgramIsHardenedAsDebianBuildsItsPrograms)
{
    const fs::path program = Unpacked() / "usr/bin/shortest-path";
    const TCommandResult check = RunCommand({"hardening-check", program});
    ASSERT_TRUE(check.Output.starts_with(program.string() + ":")) << check.Output;
    const std::map<std::string, std::string> verdicts = HardeningVerdicts(check.Output);

    // The protections each release's hardening-check asks for, and that the
    // build gives the program everywhere.
    for (const char* promised : {"Position Independent Executable", "Stack protected", "Read-only relocations",
                                 "Immediate binding"})
        EXPECT_TRUE(verdicts.contains(promised) && verdicts.at(promised).starts_with("yes"))
            << promised << "\n" << check.Output;

    // The protections that a report may lack, or answer otherwise than yes,
    // for a reason that is not the program's; any other says yes.
    std::map<std::string, std::string> excused = {
        // hardening-check sees _FORTIFY_SOURCE only in the calls it turned
        // into checked ones, and the program makes no call to the C library
        // whose buffer sizes the compiler knows: its copies are the C++
        // library's and Qt's. The plain build's test checks that the program
        // is compiled with it.
        {"Fortify Source functions", ""},
        // It probes only stack frames larger than a page, and the program
        // has none.
        {"Stack clash protection", "unknown"},
    };
    if (!SHORTEST_PATH_BRANCH_PROTECTED)
        // Branch protection is 64-bit ARM's; elsewhere the compiler has no
        // such option, and the report says no for every program.
        excused["Branch Protection"] = "";
    if (!SHORTEST_PATH_CET_MARKABLE) {
        // A program carries CET's marks only when every object linked into
        // it does, and the C library's start files on Debian 12 and 13 do
        // not. Its own code carries the landing pads of indirect branches all
        // the same: one in each function that may be called indirectly,
        // hundreds in all, where GCC's start files bring two.
        excused["Control flow integrity"] = "";
        const TCommandResult code = RunCommand({"objdump", "--disassemble", "--no-show-raw-insn", program});
        ASSERT_EQ(code.ExitStatus, 0) << code.Output;
        std::size_t landingPads = 0;
        for (std::size_t at = code.Output.find("endbr64"); at != std::string::npos;
             at = code.Output.find("endbr64", at + 1))
            ++landingPads;
        EXPECT_GT(landingPads, 100u) << "the program was built without -fcf-protection";
    }
    for (const auto& [protection, verdict] : verdicts) {
        const auto excuse = excused.find(protection);
        const bool allowed = verdict.starts_with("yes") ||
                             (excuse != excused.end() && verdict.starts_with(excuse->second));
        EXPECT_TRUE(allowed) << protection << ": " << verdict << "\n" << check.Output;
    }
}

TEST_F(DebianPackageTest, ChangelogMetainfoAndManualPageNameThePackagesVersion)
{
    const TCommandResult field = RunCommand({"dpkg-deb", "--field", package, "Version"});
    ASSERT_EQ(field.ExitStatus, 0) << field.Output;
    const std::string version = Lines(field.Output).at(0);
    const fs::path root = Unpacked();

    const TRelease changelog = NewestChangelogEntry(Decompressed(root / "usr/share/doc/shortest-path/changelog.gz"));
    EXPECT_EQ(changelog.Version, version);
    ASSERT_FALSE(changelog.Date.empty()) << "the changelog's newest entry has no date";
    const TRelease metainfo = NewestMetainfoRelease(FileContents(InstalledMetainfo(root / "usr")));
    EXPECT_EQ(metainfo.Version, version);
    EXPECT_EQ(metainfo.Date, changelog.Date);

    const std::vector<std::string> manualPage = Lines(Decompressed(root / "usr/share/man/man1/shortest-path.1.gz"));
    const auto title = std::find_if(manualPage.begin(), manualPage.end(),
                                    [](const std::string& Line) { return Line.starts_with(".TH "); });
    ASSERT_NE(title, manualPage.end());
    EXPECT_NE(title->find("\"shortest-path " + version + "\""), std::string::npos) << *title;
}

// How far a kept image may be from the scalable icon drawn anew: another
// version of the renderer moves anti-aliased edges by a few steps, while a
// changed picture moves whole pixels from one colour to another.
constexpr int IconTolerance = 8;

TEST(SourceTreeTest, IconImagesAreTheScalableIconDrawnAtTheirSizes)
{
    const fs::path source = SHORTEST_PATH_SOURCE_DIR;
    std::set<int> sizes;
    for (const fs::directory_entry& image : fs::directory_iterator(source / "resources/icon")) {
        SCOPED_TRACE(image.path().filename().string());
        const int size = std::stoi(image.path().stem().string());
        sizes.insert(size);
        TTemporaryFolder folder;
        const fs::path drawn = folder.Path() / "drawn.png";
        const TCommandResult draw = RunCommand({"rsvg-convert", "--width", std::to_string(size), "--height",
                                                std::to_string(size), "--output", drawn, source / "resources/icon.svg"});
        ASSERT_EQ(draw.ExitStatus, 0) << draw.Output;
        const QImage kept(QString::fromStdString(image.path().string()));
        EXPECT_EQ(kept.size(), QSize(size, size));
        EXPECT_LE(LargestChannelDifference(kept, QImage(QString::fromStdString(drawn.string()))), IconTolerance)
            << "the " << size << " pixel image no longer matches the scalable icon: draw it again with make icons";
    }
    EXPECT_EQ(sizes, std::set<int>(IconSides.begin(), IconSides.end()));
}

TEST(SourceTreeTest, EveryFileStatesItsCopyrightAndLicence)
{
    const TCommandResult lint = RunCommand({"reuse", "--root", SHORTEST_PATH_SOURCE_DIR, "lint"});
    EXPECT_EQ(lint.ExitStatus, 0) << lint.Output;
}

} // namespace
