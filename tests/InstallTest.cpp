// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Installs the build into a temporary prefix, or packs it as a Debian package, then checks the
// result as a desktop or a package tool would see it. The fixture runs the install step before
// each of its tests and reads the installed desktop entry, whose Exec and Icon values then say
// where the program and its icon must lie. The package test stands apart: it runs cpack into a
// folder of its own and reads what dpkg-deb prints. Both start from a finished build in
// SHORTEST_PATH_BUILD_DIR.
constexpr std::chrono::seconds WindowTimeout(60);

// A folder of the test's own, removed with all it holds.
class TTemporaryFolder {
public:
    TTemporaryFolder()
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, which afterwards
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "shortest-path-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TTemporaryFolder() { fs::remove_all(path_); }
    // A copy would remove the same folder a second time, or while the first object still uses it.
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, just like an empty file, so a test that
// cares checks first that the file exists.
std::string FileContents(const fs::path& File)
{
    std::ifstream stream(File, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

// A newline at the end adds no empty line: "a\nb\n" gives "a" and "b".
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::istringstream stream(Text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The keys of a desktop entry's main group.
std::map<std::string, std::string> DesktopEntry(const fs::path& File)
{
    std::map<std::string, std::string> keys;
    bool inMainGroup = false;
    for (const std::string& line : Lines(FileContents(File))) {
        // Other groups may repeat keys such as Exec, so each header switches reading on or off
        // until the next one.
        if (line.starts_with('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (const auto equals = line.find('='); inMainGroup && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TCommandResult install =
            RunCommand({SHORTEST_PATH_CMAKE, "--install", SHORTEST_PATH_BUILD_DIR, "--prefix", prefix.Path()});
        // A fatal failure in SetUp keeps the test body from running, so the tests can take a
        // completed install for granted.
        ASSERT_EQ(install.ExitStatus, 0) << install.Output;
        entry = DesktopEntry(DesktopFile());
    }

    fs::path DesktopFile() const { return prefix.Path() / "share/applications/shortest-path.desktop"; }
    // Where a desktop looks for the entry's command, with the prefix's bin/ on PATH.
    fs::path Program() const { return prefix.Path() / "bin" / entry.at("Exec").substr(0, entry.at("Exec").find(' ')); }

    TTemporaryFolder prefix;
    // Filled by SetUp, and empty when the desktop file is missing.
    std::map<std::string, std::string> entry;
};

TEST_F(InstallTest, DesktopEntryPassesValidationWithoutRemarks)
{
    const TCommandResult validation = RunCommand({"desktop-file-validate", DesktopFile()});
    EXPECT_EQ(validation.ExitStatus, 0);
    // The validator can print warnings and hints and still exit with 0, so the exit status alone
    // would not show them.
    EXPECT_EQ(validation.Output, "");
}

TEST_F(InstallTest, PutsTheProgramAndItsIconWhereTheDesktopEntryNamesThem)
{
    // Program() and the icon path read these keys with at(), which throws when a key is missing;
    // this turns that into a plain test failure.
    ASSERT_TRUE(entry.contains("Exec") && entry.contains("Icon"));
    EXPECT_TRUE(fs::is_regular_file(Program())) << Program();
    // Users other than the owner and the group must be able to run the program too.
    EXPECT_NE(fs::status(Program()).permissions() & fs::perms::others_exec, fs::perms::none);
    // The entry gives the icon's bare name; the theme folder and the .svg ending are added here.
    const fs::path icon = prefix.Path() / "share/icons/hicolor/scalable/apps" / (entry.at("Icon") + ".svg");
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
    EXPECT_EQ(FileContents(icon), FileContents(SHORTEST_PATH_SOURCE_DIR "/resources/icon.svg"));
}

TEST_F(InstallTest, InstalledProgramShowsItsWindow)
{
    ASSERT_TRUE(entry.contains("Exec"));
    // Declared before the program, so it is destroyed after it: the program object uses this
    // display's connection.
    TVirtualDisplay display;
    TProgramOnDisplay program(display, Program());
    ASSERT_TRUE(program.WaitForWindow(WindowTimeout)) << "the installed program showed no window";
    EXPECT_EQ(program.Title(), "Поиск кратчайшего пути ");
}

// The package names, without versions, in a Depends field.
std::set<std::string> Dependencies(const std::string& Info)
{
    std::set<std::string> names;
    for (const std::string& line : Lines(Info)) {
        if (!line.starts_with(" Depends: "))
            continue;
        // The prefix " Depends: " is 10 characters long, so the list starts right after it.
        std::istringstream list(line.substr(10));
        for (std::string item; std::getline(list, item, ',');) {
            // Items after the first begin with a space. " libqt6gui6 (>= 6.4)" loses that space
            // and is then cut at the next one, leaving "libqt6gui6"; an item without a version is
            // kept whole.
            item.erase(0, item.find_first_not_of(' '));
            names.insert(item.substr(0, item.find(' ')));
        }
    }
    return names;
}

TEST(DebianPackageTest, NamesItsDependenciesAndHoldsTheProgramItsEntryAndIcon)
{
    TTemporaryFolder output;
    const TCommandResult pack = RunCommand(
        {SHORTEST_PATH_CPACK, "--config", SHORTEST_PATH_BUILD_DIR "/CPackConfig.cmake", "-B", output.Path()});
    ASSERT_EQ(pack.ExitStatus, 0) << pack.Output;
    std::vector<fs::path> packages;
    for (const fs::directory_entry& file : fs::directory_iterator(output.Path()))
        if (file.path().extension() == ".deb")
            packages.push_back(file.path());
    // The checks below read packages[0] and so need exactly one package.
    ASSERT_EQ(packages.size(), 1u) << pack.Output;

    const TCommandResult info = RunCommand({"dpkg-deb", "--info", packages[0]});
    ASSERT_EQ(info.ExitStatus, 0) << info.Output;
    const std::set<std::string> dependencies = Dependencies(info.Output);
    for (const char* needed :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "fonts-liberation", "qt6-qpa-plugins"})
        EXPECT_TRUE(dependencies.contains(needed)) << needed << " is missing from\n" << info.Output;

    const TCommandResult contents = RunCommand({"dpkg-deb", "--contents", packages[0]});
    ASSERT_EQ(contents.ExitStatus, 0) << contents.Output;
    const std::vector<std::string> listing = Lines(contents.Output);
    // Each listing line ends with the path, so the space put before the name makes the whole path
    // match, not just its tail. The loop variable is a std::string because two literals cannot be
    // joined with +.
    for (const std::string file : {"./usr/bin/shortest-path", "./usr/share/applications/shortest-path.desktop",
                                   "./usr/share/icons/hicolor/scalable/apps/shortest-path.svg"})
        EXPECT_TRUE(std::any_of(listing.begin(), listing.end(),
                                [&](const std::string& Line) { return Line.ends_with(" " + file); }))
            << file << " is missing from\n" << contents.Output;
}

} // namespace
