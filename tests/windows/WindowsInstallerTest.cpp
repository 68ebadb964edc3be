// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Await.h"
#include "ChildProcess.h"
#include "RegistryExport.h"
#include "StartupWindow.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"
#include "Text.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"

#include <QString>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string ProgramName = "Поиск кратчайшего пути";
const std::string Publisher = "Shortest Path maintainers";

// What an install may leave behind in a Wine prefix: its files, with their
// sizes, and the names of its registry values.
struct TPrefixState {
    // Each file with its size.
    std::map<std::string, std::uintmax_t> Files;
    std::set<std::string> RegistryValues;
};

// The names in Later that Earlier does not hold.
std::vector<std::string> Added(const std::set<std::string>& Earlier, const std::set<std::string>& Later)
{
    std::vector<std::string> added;
    std::set_difference(Later.begin(), Later.end(), Earlier.begin(), Earlier.end(), std::back_inserter(added));
    return added;
}

std::set<std::string> Names(const std::map<std::string, std::uintmax_t>& Files)
{
    std::set<std::string> names;
    for (const auto& file : Files)
        names.insert(file.first);
    return names;
}

std::string Listed(const std::vector<std::string>& Names)
{
    std::string list;
    for (const std::string& name : Names)
        list += "  " + name + "\n";
    return list;
}

// A Wine prefix of the test's own, made by the project's Wine launcher as it
// makes every prefix, on an X server of the test's own.
class TWinePrefix {
public:
    TWinePrefix()
    {
        const TCommandResult made = Wine({"cmd", "/c", "exit"});
        if (made.ExitStatus != 0)
            throw std::runtime_error("the Wine prefix could not be made:\n" + made.Output);
        WaitForWine();
    }
    ~TWinePrefix() { RunCommand({"wineserver", "--kill"}, InstallerTimeout, ServerEnvironment()); }
    TWinePrefix(const TWinePrefix&) = delete;
    TWinePrefix& operator=(const TWinePrefix&) = delete;

    // The launcher keeps the prefixes of programs on a display apart.
    fs::path Path() const { return Base().string() + "-display"; }
    const TVirtualDisplay& Display() const { return display_; }
    // What the launcher needs to run a program in this prefix on this display.
    std::vector<std::string> Environment() const
    {
        return {"DISPLAY=" + display_.Name(), "SHORTEST_PATH_WINEPREFIX=" + Base().string(), Temporary()};
    }

    TCommandResult Wine(const std::vector<std::string>& Arguments) const
    {
        std::vector<std::string> command = {SHORTEST_PATH_WINE_RUN};
        command.insert(command.end(), Arguments.begin(), Arguments.end());
        return RunCommand(command,
                          {.Timeout = InstallerTimeout, .Environment = Environment(), .OutputThroughFile = true});
    }

    // Until every Wine process of the prefix has ended and the registry is
    // written to its files.
    void WaitForWine() const
    {
        RunCommand({"wineserver", "--wait"}, InstallerTimeout, ServerEnvironment());
    }

    fs::path UserFolder() const { return Path() / "drive_c/users" / UserName(); }

    TPrefixState State() const
    {
        TPrefixState state;
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(Path() / "drive_c"))
            if (file.is_regular_file())
                state.Files[file.path().lexically_relative(Path()).string()] = file.file_size();
        for (const auto& [key, values] : Registry())
            for (const auto& value : values)
                state.RegistryValues.insert(key + " \"" + value.first + "\"");
        return state;
    }

    // The user's and the machine's registry, as Wine's reg tool exports them.
    // On a loaded machine an export of the machine's registry has failed
    // without a word just after the prefix was made, while the services Wine
    // starts with the tool were still coming up: an export is tried again
    // until one succeeds.
    TRegistry Registry() const
    {
        TRegistry registry;
        for (const char* hive : {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"}) {
            const fs::path file = folder_.Path() / (std::string(hive) + ".reg");
            TCommandResult exported{-1, {}};
            Await(InstallerTimeout, [&] {
                exported = Wine({"reg", "export", hive, "Z:" + file.string(), "/y"});
                return exported.ExitStatus == 0;
            });
            if (exported.ExitStatus != 0)
                throw std::runtime_error(std::string("Wine's reg tool cannot export ") + hive + ":\n" + exported.Output);
            registry.merge(ParseExport(FileContents(file)));
        }
        return registry;
    }

    // Wine names the Windows user after the Linux one.
    static std::string UserName()
    {
        const passwd* user = getpwuid(getuid());
        return user ? user->pw_name : "root";
    }

private:
    fs::path Base() const { return folder_.Path() / "wine"; }

    // Wine keeps a folder for each prefix's session under TMPDIR and leaves
    // it there, so this prefix's goes with the test's own folder. Every
    // command of the prefix must name the same one to reach its session.
    std::string Temporary() const { return "TMPDIR=" + folder_.Path().string(); }
    std::vector<std::string> ServerEnvironment() const { return {"WINEPREFIX=" + Path().string(), Temporary()}; }

    TTemporaryFolder folder_;
    TVirtualDisplay display_;
};

// The Windows installer installed, upgraded and removed under Wine, silently,
// as an administrator would deploy it.
class WindowsInstallerTest : public ::testing::Test {
protected:
    void Install(const std::string& Package)
    {
        const TCommandResult install = wine.Wine({"msiexec", "/i", Package, "/qn"});
        ASSERT_EQ(install.ExitStatus, 0) << install.Output;
        wine.WaitForWine();
    }

    void Uninstall(const std::string& Package)
    {
        const TCommandResult uninstall = wine.Wine({"msiexec", "/x", Package, "/qn"});
        ASSERT_EQ(uninstall.ExitStatus, 0) << uninstall.Output;
        wine.WaitForWine();
    }

    fs::path InstallFolder() const { return wine.UserFolder() / "AppData/Local/Programs/shortest-path"; }
    fs::path Shortcut() const
    {
        return wine.UserFolder() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs" / (ProgramName + ".lnk");
    }

    // The uninstall entries Settings › Apps lists under the program's name,
    // from either hive.
    std::vector<std::map<std::string, std::string>> Registrations() const
    {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& [key, values] : wine.Registry())
            if (key.find("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") != std::string::npos &&
                values.contains("DisplayName") && values.at("DisplayName") == ProgramName)
                found.push_back(values);
        return found;
    }

    const std::string package = RequiredEnvironment("SHORTEST_PATH_WINDOWS_INSTALLER");
    TWinePrefix wine;
};

TEST_F(WindowsInstallerTest, InstallsForTheUserWithAStartMenuShortcutAndAnUninstallEntry)
{
    const TPrefixState before = wine.State();
    Install(package);

    for (const char* file : {"shortest-path.exe", "LICENSE", "THIRD-PARTY-NOTICES.txt"})
        EXPECT_TRUE(fs::is_regular_file(InstallFolder() / file)) << file << " is not in " << InstallFolder();
    EXPECT_EQ(FileContents(InstallFolder() / "LICENSE"), FileContents(SHORTEST_PATH_SOURCE_DIR "/LICENSE"));

    ASSERT_TRUE(fs::is_regular_file(Shortcut())) << "no Start-menu shortcut " << Shortcut();
    const std::string target =
        "C:\\users\\" + TWinePrefix::UserName() + "\\AppData\\Local\\Programs\\shortest-path\\shortest-path.exe";
    EXPECT_NE(FileContents(Shortcut()).find(target), std::string::npos) << "the shortcut does not start " << target;

    const auto registrations = Registrations();
    ASSERT_EQ(registrations.size(), 1u) << "one uninstall entry named " << ProgramName;
    EXPECT_EQ(registrations[0].at("DisplayVersion"), SHORTEST_PATH_VERSION);
    EXPECT_EQ(registrations[0].at("Publisher"), Publisher);
    EXPECT_NE(registrations[0].at("UninstallString").find("MsiExec.exe /X"), std::string::npos);

    // Files go only into the user's own folders, which need no administrator,
    // beside the copy of the package that Windows Installer keeps itself.
    for (const std::string& file : Added(Names(before.Files), Names(wine.State().Files)))
        EXPECT_TRUE(file.starts_with("drive_c/users/" + TWinePrefix::UserName() + "/") ||
                    file.starts_with("drive_c/windows/Installer/"))
            << file;
}

TEST_F(WindowsInstallerTest, InstalledProgramShowsItsWindowAndEndsWhenClosed)
{
    Install(package);

    ExpectStartupWindowAndCleanExit(
        wine.Display(), {SHORTEST_PATH_WINE_RUN, (InstallFolder() / "shortest-path.exe").string()}, wine.Environment());
}

// Registry values less Windows Installer's list of the places a product was
// installed from, which it extends on every run of a package.
std::set<std::string> WithoutSourceLists(const std::set<std::string>& Values)
{
    std::set<std::string> kept;
    std::copy_if(Values.begin(), Values.end(), std::inserter(kept, kept.end()),
                 [](const std::string& Value) { return Value.find("\\SourceList") == std::string::npos; });
    return kept;
}

TEST_F(WindowsInstallerTest, InstallingTheSameVersionAgainChangesNothing)
{
    Install(package);
    const TPrefixState installed = wine.State();
    const auto programWritten = fs::last_write_time(InstallFolder() / "shortest-path.exe");
    Install(package);
    const TPrefixState again = wine.State();

    EXPECT_EQ(installed.Files, again.Files) << "files added:\n"
                                            << Listed(Added(Names(installed.Files), Names(again.Files)))
                                            << "files removed:\n"
                                            << Listed(Added(Names(again.Files), Names(installed.Files)));
    EXPECT_EQ(fs::last_write_time(InstallFolder() / "shortest-path.exe"), programWritten) << "the program was rewritten";
    const std::set<std::string> before = WithoutSourceLists(installed.RegistryValues);
    const std::set<std::string> after = WithoutSourceLists(again.RegistryValues);
    EXPECT_EQ(before, after) << "registry values added:\n" << Listed(Added(before, after))
                             << "registry values removed:\n" << Listed(Added(after, before));
    EXPECT_EQ(Registrations().size(), 1u);
}

TEST_F(WindowsInstallerTest, ANewerVersionReplacesTheOlderInPlace)
{
    Install(package);
    Install(RequiredEnvironment("SHORTEST_PATH_WINDOWS_NEWER_INSTALLER"));

    const auto registrations = Registrations();
    ASSERT_EQ(registrations.size(), 1u) << "the older version is still registered beside the newer";
    EXPECT_EQ(registrations[0].at("DisplayVersion"), RequiredEnvironment("SHORTEST_PATH_WINDOWS_NEWER_VERSION"));
    EXPECT_TRUE(fs::is_regular_file(InstallFolder() / "shortest-path.exe"));
    EXPECT_TRUE(fs::is_regular_file(Shortcut()));

    std::vector<std::string> programs;
    for (const auto& [file, details] : wine.State().Files)
        if (file.ends_with("shortest-path.exe") || file.ends_with(".lnk"))
            programs.push_back(file);
    EXPECT_EQ(programs.size(), 2u) << "one program and one shortcut:\n" << Listed(programs);
}

TEST_F(WindowsInstallerTest, AnOlderVersionIsRefusedAndTheNewerOneStays)
{
    const std::string newer = RequiredEnvironment("SHORTEST_PATH_WINDOWS_NEWER_INSTALLER");
    Install(newer);
    const std::string installedProgram = FileContents(InstallFolder() / "shortest-path.exe");

    const TCommandResult downgrade = wine.Wine({"msiexec", "/i", package, "/qn"});
    wine.WaitForWine();
    EXPECT_NE(downgrade.ExitStatus, 0) << "the older version installed over the newer";

    const auto registrations = Registrations();
    ASSERT_EQ(registrations.size(), 1u) << "one uninstall entry, the newer version's";
    EXPECT_EQ(registrations[0].at("DisplayVersion"), RequiredEnvironment("SHORTEST_PATH_WINDOWS_NEWER_VERSION"));
    EXPECT_TRUE(FileContents(InstallFolder() / "shortest-path.exe") == installedProgram)
        << "the installed program was replaced";
    ExpectStartupWindowAndCleanExit(
        wine.Display(), {SHORTEST_PATH_WINE_RUN, (InstallFolder() / "shortest-path.exe").string()}, wine.Environment());
}

TEST_F(WindowsInstallerTest, APackageOfTheSameVersionWithOtherContentsReplacesTheInstalledOne)
{
    Install(package);
    Install(RequiredEnvironment("SHORTEST_PATH_WINDOWS_REBUILT_INSTALLER"));

    const auto registrations = Registrations();
    ASSERT_EQ(registrations.size(), 1u) << "the first package is still registered beside the second";
    EXPECT_EQ(registrations[0].at("DisplayVersion"), SHORTEST_PATH_VERSION);
    EXPECT_TRUE(FileContents(InstallFolder() / "shortest-path.exe") ==
                FileContents(RequiredEnvironment("SHORTEST_PATH_WINDOWS_REBUILT_PROGRAM")))
        << "the installed program is not the second package's";
}

TEST_F(WindowsInstallerTest, UninstallingRemovesEveryFileShortcutAndRegistryValueItAdded)
{
    const TPrefixState before = wine.State();
    Install(package);
    ASSERT_TRUE(fs::is_regular_file(Shortcut()));
    // The install is seen to add files and registry values, so that their
    // absence afterwards is seen too.
    const TPrefixState installed = wine.State();
    ASSERT_FALSE(Added(Names(before.Files), Names(installed.Files)).empty()) << "no file seen added";
    ASSERT_FALSE(Added(before.RegistryValues, installed.RegistryValues).empty()) << "no registry value seen added";
    Uninstall(package);
    const TPrefixState after = wine.State();

    const std::vector<std::string> files = Added(Names(before.Files), Names(after.Files));
    EXPECT_TRUE(files.empty()) << "files left:\n" << Listed(files);
    const std::vector<std::string> values = Added(before.RegistryValues, after.RegistryValues);
    EXPECT_TRUE(values.empty()) << "registry values left:\n" << Listed(values);
    EXPECT_FALSE(fs::exists(InstallFolder()));
    EXPECT_TRUE(Registrations().empty());
}

// An installer's summary information, as Windows reads it, read by olefile:
// its code page, its subject in that code page, and its package code.
struct TSummaryInformation {
    int CodePage = 0;
    std::string Subject;
    std::string PackageCode;
};

TSummaryInformation SummaryInformation(const std::string& Package)
{
    const std::string printed = RunChecked({SHORTEST_PATH_PYTHON, SHORTEST_PATH_SUMMARY_INFORMATION, Package});
    const std::vector<std::string> lines = Lines(printed);
    if (lines.size() != 3)
        throw std::runtime_error("olefile cannot read the summary information of " + Package + ":\n" + printed);
    return {std::stoi(lines[0]), lines[1], lines[2]};
}

// A table of an installer as msiinfo exports it: a row of column names, one
// of their types, one of the table's name and keys, then one row for each
// record. Each record by its column names; an empty column is an empty string.
using TRecord = std::map<std::string, std::string>;

std::vector<TRecord> Table(const std::string& Package, const std::string& Name)
{
    const std::string table = RunChecked({"msiinfo", "export", Package, Name});
    const auto fields = [](std::string Line) {
        // msiinfo ends its lines as Windows does.
        if (Line.ends_with('\r'))
            Line.pop_back();
        std::vector<std::string> values;
        std::istringstream stream(Line);
        for (std::string value; std::getline(stream, value, '\t');)
            values.push_back(value);
        if (Line.ends_with('\t'))
            values.emplace_back();
        return values;
    };
    const std::vector<std::string> lines = Lines(table);
    if (lines.size() < 3)
        throw std::runtime_error("msiinfo exported no table " + Name + ":\n" + table);
    const std::vector<std::string> columns = fields(lines[0]);
    std::vector<TRecord> records;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string> values = fields(lines[i]);
        TRecord record;
        for (std::size_t column = 0; column < columns.size(); ++column)
            record[columns[column]] = column < values.size() ? values[column] : "";
        records.push_back(record);
    }
    return records;
}

// What Property holds in the installer's Property table.
std::string PropertyOf(const std::string& Package, const std::string& Property)
{
    for (const TRecord& record : Table(Package, "Property"))
        if (record.at("Property") == Property)
            return record.at("Value");
    throw std::runtime_error(Package + " has no property " + Property);
}

TEST(WindowsInstallerPackage, PackagesWithOtherContentsHaveOtherPackageAndProductCodes)
{
    const std::string first = RequiredEnvironment("SHORTEST_PATH_WINDOWS_INSTALLER");
    const std::string second = RequiredEnvironment("SHORTEST_PATH_WINDOWS_REBUILT_INSTALLER");
    EXPECT_NE(SummaryInformation(first).PackageCode, SummaryInformation(second).PackageCode);
    EXPECT_NE(PropertyOf(first, "ProductCode"), PropertyOf(second, "ProductCode"));
    EXPECT_EQ(PropertyOf(first, "ProductVersion"), PropertyOf(second, "ProductVersion"));
}

// Windows Installer refuses a downgrade with the text of the launch
// condition that a newer version's presence breaks.
TEST(WindowsInstallerPackage, RefusesADowngradeInRussian)
{
    std::vector<std::string> refusals;
    for (const TRecord& record : Table(RequiredEnvironment("SHORTEST_PATH_WINDOWS_INSTALLER"), "LaunchCondition"))
        if (record.at("Condition").find("WIX_DOWNGRADE_DETECTED") != std::string::npos)
            refusals.push_back(record.at("Description"));
    EXPECT_EQ(refusals, std::vector<std::string>{"Уже установлена более новая версия этой программы."});
}

TEST(WindowsInstallerPackage, ItsSubjectReadsAsTheProgramsNameInTheCodePageItDeclares)
{
    EXPECT_EQ(SummaryInformation(RequiredEnvironment("SHORTEST_PATH_WINDOWS_INSTALLER")).Subject,
              ProgramName + " " + SHORTEST_PATH_VERSION);
}

} // namespace
