// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program started from a folder where a stranger has left files,
// as a browser leaves every download in one folder: DLLs under the names of
// Windows' own, and a Qt plugin. None of them may run inside the program.

#include "ChildProcess.h"
#include "PortableExecutable.h"
#include "StartupWindow.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"
#include "Text.h"
#include "TimeLimits.h"
#include "VirtualDisplay.h"
#include "WineLoads.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The header of a plugin's metadata: format 1, Qt 6.4, no CPU requirements,
// release build.
const std::string Qt64Plugin("\x01\x06\x04\x00", 4);

// What makes a library a Qt platform plugin: a section .qtmetadata with a
// header and a CBOR map of its interface, class name and keys. This one
// answers for "windows", the platform the program asks for. Written to File
// as PlantedLibrary.cpp includes it: its bytes as numbers and commas.
void WritePlatformPluginMetadata(const fs::path& File, const std::string& Header = Qt64Plugin)
{
    const QCborMap metadata = {
        {2, QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3")},
        {3, QStringLiteral("TPlantedIntegrationPlugin")},
        {4, QCborMap{{QStringLiteral("Keys"), QCborArray{QStringLiteral("windows")}}}},
    };
    const std::string bytes = "QTMETADATA !" + Header + QCborValue(metadata).toCbor().toStdString();
    std::ofstream numbers(File);
    for (const unsigned char byte : bytes)
        numbers << static_cast<int>(byte) << ",";
}

class PlantedCodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(RequiredEnvironment("SHORTEST_PATH_WINDOWS_PROGRAM"), Program());
    }

    fs::path Program() const { return folder.Path() / "shortest-path.exe"; }

    // Builds a DLL at Path, relative to the program's folder, that leaves its
    // mark named Name beside the program, and carries the plugin metadata
    // in the file Metadata if one is named.
    void Plant(const fs::path& Path, const std::string& Name, const fs::path& Metadata = {}) const
    {
        fs::create_directories((folder.Path() / Path).parent_path());
        const std::string mark = "Z:" + (folder.Path() / (Name + ".mark")).string();
        std::vector<std::string> command = {RequiredEnvironment("SHORTEST_PATH_WINDOWS_CXX"), "-shared", "-static",
                                            "-O2", "-DMARK=\"" + mark + "\""};
        if (!Metadata.empty())
            command.push_back("-DPLUGIN_METADATA=\"" + Metadata.string() + "\"");
        command.insert(command.end(), {SHORTEST_PATH_PLANTED_LIBRARY, "-o", (folder.Path() / Path).string()});
        RunChecked(command);
    }

    // The marks left beside the program, by the names their DLLs were planted as.
    std::vector<std::string> Marks() const
    {
        std::vector<std::string> marks;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.Path()))
            if (file.path().extension() == ".mark")
                marks.push_back(file.path().stem().string());
        std::sort(marks.begin(), marks.end());
        return marks;
    }

    void ForgetMarks() const
    {
        for (const std::string& mark : Marks())
            fs::remove(folder.Path() / (mark + ".mark"));
    }

    // The DLLs the build delay-loads, as their import libraries name them.
    static std::vector<std::string> DelayLoadedDlls()
    {
        std::vector<std::string> dlls;
        std::stringstream libraries(RequiredEnvironment("SHORTEST_PATH_WINDOWS_DELAY_LOAD_LIBRARIES"));
        for (std::string library; std::getline(libraries, library, ':');) {
            dlls.push_back(
                Lines(RunChecked({RequiredEnvironment("SHORTEST_PATH_WINDOWS_DLLTOOL"), "--identify", library})).at(0));
        }
        return dlls;
    }

    // The bystander beside the program: it imports a function of each
    // KnownDLL the program imports and carries the program's manifest, and
    // runs no code of its own that loads a DLL. What it loads of the planted
    // DLLs, Wine loads for any program like ours, as Windows does not: Wine's
    // user32 imports version.dll, its comdlg32 winspool.drv, and its X11
    // driver loads uxtheme.dll for its themes.
    void BuildBystander() const
    {
        const fs::path work = folder.Path() / "bystander";
        fs::create_directories(work);
        std::string declarations, references;
        std::vector<std::string> libraries;
        for (const TPortableExecutable::TImport& import : ReadPortableExecutable(Program().string()).Imports) {
            if (import.Functions.empty() || !IsKnownDll(import.Dll))
                continue;
            const std::string& function = import.Functions.front();
            const fs::path definitions = work / (import.Dll + ".def");
            const fs::path library = work / ("lib" + import.Dll + ".a");
            std::ofstream(definitions) << "LIBRARY \"" << import.Dll << "\"\nEXPORTS\n" << function << "\n";
            // dlltool leaves empty files in its temporary folder: this one.
            RunChecked({RequiredEnvironment("SHORTEST_PATH_WINDOWS_DLLTOOL"), "--input-def", definitions.string(),
                        "--output-lib", library.string(), "--dllname", import.Dll},
                       std::chrono::seconds(120), {"TMPDIR=" + work.string()});
            declarations += "void " + function + "(void);\n";
            references += "(void*)&" + function + ",";
            libraries.push_back(library.string());
        }
        std::ofstream(work / "imports.c") << declarations << "void* const volatile imports[] = {" << references
                                          << "};\n";
        std::ofstream(work / "manifest.xml")
            << RunChecked({"wrestool", "--extract", "--raw", "--type=24", "--name=1", Program().string()});
        std::ofstream(work / "resources.rc") << "1 24 \"manifest.xml\"\n";
        RunChecked({RequiredEnvironment("SHORTEST_PATH_WINDOWS_RC"), "-I", work.string(), (work / "resources.rc").string(),
             "-O", "coff", "-o", (work / "resources.o").string()});
        std::vector<std::string> command = {RequiredEnvironment("SHORTEST_PATH_WINDOWS_CXX"),
                                            "-static",
                                            "-mwindows",
                                            SHORTEST_PATH_BYSTANDER,
                                            "-x",
                                            "c",
                                            (work / "imports.c").string(),
                                            "-x",
                                            "none",
                                            (work / "resources.o").string(),
                                            "-o",
                                            (folder.Path() / "bystander.exe").string()};
        command.insert(command.end(), libraries.begin(), libraries.end());
        RunChecked(command);
    }

    // Runs a Windows command under Wine on Display, to its end, and gives
    // its exit status.
    int RunInWine(const TVirtualDisplay& Display, std::vector<std::string> Command,
                  std::vector<std::string> Environment) const
    {
        Environment.push_back("DISPLAY=" + Display.Name());
        Command.insert(Command.begin(), SHORTEST_PATH_WINE_RUN);
        return RunCommand(Command, {.Timeout = WineTimeout, .Environment = Environment, .OutputThroughFile = true})
            .ExitStatus;
    }

    TTemporaryFolder folder;
};

TEST_F(PlantedCodeTest, DllsNamedAfterWindowsOwnAreNeverLoaded)
{
    // Those the program delay-loads: Windows would look for each in the
    // program's folder before System32.
    const std::vector<std::string> delayLoaded = DelayLoadedDlls();
    ASSERT_FALSE(delayLoaded.empty()) << "the program delay-loads no DLL";
    std::map<std::string, std::string> planted;
    std::string overridden;
    for (const std::string& loaded : delayLoaded) {
        const std::string dll = Lowered(loaded);
        const std::string name = fs::path(dll).stem().string();
        Plant(dll, name);
        planted[name] = dll;
        // Wine names a DLL by its name alone, any other module with its ending.
        overridden += (overridden.empty() ? "" : ",") + (dll.ends_with(".dll") ? name : dll);
    }
    // Wine prefers its own copy of a system DLL, wherever another one is;
    // Windows does not.
    const std::vector<std::string> asOnWindows = {"WINEDLLOVERRIDES=" + overridden + "=n,b"};
    const TVirtualDisplay display;

    // Those that Wine itself loads for any program like ours go; they would
    // run whatever the program did. One that breaks the bystander can hide
    // others that Wine would load later, so it runs until it loads none.
    BuildBystander();
    for (bool loaded = true; loaded;) {
        const int status = RunInWine(display, {(folder.Path() / "bystander.exe").string()}, asOnWindows);
        loaded = !Marks().empty();
        // A planted DLL may break the bystander as it loads; with none
        // loaded, a bystander that fails shows nothing of what Wine loads.
        if (!loaded) {
            ASSERT_EQ(status, 0) << "the bystander failed: what it loaded tells nothing";
        }
        for (const std::string& name : Marks()) {
            fs::remove(folder.Path() / planted.at(name));
            planted.erase(name);
        }
        ForgetMarks();
    }
    ASSERT_GE(planted.size() * 2, delayLoaded.size())
        << "Wine itself loads most of the planted DLLs: the test shows little";

    // Loaded on purpose, a planted DLL runs.
    const auto& [name, dll] = *planted.begin();
    RunInWine(display, {"rundll32", (folder.Path() / dll).string() + ",Load"}, asOnWindows);
    ASSERT_EQ(Marks(), std::vector<std::string>{name}) << "a planted DLL leaves no mark when loaded";
    ForgetMarks();

    // Wine's record of the DLLs each process loads, by the paths Wine gives
    // them ("c:\\windows\\system32\\dwrite.dll"), in lower case.
    const TWineLoadRecord record;
    std::vector<std::string> recorded = asOnWindows;
    recorded.push_back(TWineLoadRecord::Environment());
    ExpectStartupWindowAndCleanExit(display, {SHORTEST_PATH_WINE_RUN, Program().string()}, recorded, record.Fd());
    const std::vector<std::string> loadedByTheProgram = record.LoadedBy("shortest-path.exe");
    EXPECT_EQ(Marks(), std::vector<std::string>{}) << "planted DLLs ran inside the program";

    // The test shows something only while the program really loads some of
    // the DLLs still planted: from System32, none from beside it.
    const std::string system = "c:\\windows\\system32\\";
    std::vector<std::string> loadedPlanted;
    for (const std::string& path : loadedByTheProgram) {
        const std::string file = path.substr(path.rfind('\\') + 1);
        if (!planted.contains(fs::path(file).stem().string()))
            continue;
        EXPECT_EQ(path, system + file) << "the program loaded a planted DLL's name from elsewhere than System32";
        loadedPlanted.push_back(file);
    }
    EXPECT_FALSE(loadedPlanted.empty()) << "the program loaded none of the DLLs still planted, so their staying "
                                           "unloaded shows nothing. It loaded:"
                                        << Indented(loadedByTheProgram);
}

// The guard that has Windows take DLLs from System32 alone, with a Windows
// that refuses: beside it, a DLL named after the theme library, which any
// window loads. The guard ends the program before anything can load it.
TEST_F(PlantedCodeTest, AGuardThatWindowsRefusesEndsTheProgramLoadingNothing)
{
    const fs::path probe = folder.Path() / "probe.exe";
    fs::copy_file(RequiredEnvironment("SHORTEST_PATH_WINDOWS_REFUSED_SEARCH_ORDER_PROBE"), probe);
    Plant("uxtheme.dll", "uxtheme");
    const std::vector<std::string> asOnWindows = {"WINEDLLOVERRIDES=uxtheme=n,b"};
    const TVirtualDisplay display;

    // A window shown while the search order takes the program's folder first
    // is seen, and loads the planted DLL.
    {
        TProgramOnDisplay window(display, {SHORTEST_PATH_WINE_RUN, probe.string(), "window"}, asOnWindows);
        ASSERT_TRUE(window.WaitForWindow(WindowTimeout)) << "the probe showed no window";
        window.Close();
        ASSERT_EQ(window.WaitForExit(ExitTimeout), 0);
    }
    ASSERT_EQ(Marks(), std::vector<std::string>{"uxtheme"}) << "a window loads no planted uxtheme.dll: the test "
                                                               "shows nothing";
    ForgetMarks();

    // What the program says to a debugger, as Wine's warnings show it.
    const TOutputFile debugOutput((folder.Path() / "debug.log").string());
    std::vector<std::string> debugged = asOnWindows;
    debugged.push_back("WINEDEBUG=-all,warn+seh");
    TProgramOnDisplay guarded(display, {SHORTEST_PATH_WINE_RUN, probe.string()}, debugged, debugOutput.Fd());
    EXPECT_FALSE(guarded.WaitForWindow(WineTimeout)) << "the guard showed a window";
    EXPECT_EQ(guarded.WaitForExit(ExitTimeout), 1) << "the guard did not end the program with exit code 1";
    EXPECT_EQ(Marks(), std::vector<std::string>{}) << "the planted DLL ran inside the program";
    const std::string said = debugOutput.Contents();
    EXPECT_NE(said.find("OutputDebugString"), std::string::npos) << "the guard said nothing to a debugger:\n"
                                                                 << said;
    EXPECT_NE(said.find("Windows"), std::string::npos) << said;
}

TEST_F(PlantedCodeTest, APluginBesideTheProgramIsNeverLoaded)
{
    const fs::path metadata = folder.Path() / "metadata.inc";
    WritePlatformPluginMetadata(metadata);
    Plant("platforms/qwindows.dll", "plugin", metadata);
    const TVirtualDisplay display;
    RunInWine(display, {"rundll32", (folder.Path() / "platforms/qwindows.dll").string() + ",Load"}, {});
    ASSERT_EQ(Marks(), std::vector<std::string>{"plugin"}) << "the planted plugin leaves no mark when loaded";
    ForgetMarks();

    ExpectStartupWindowAndCleanExit(display, {SHORTEST_PATH_WINE_RUN, Program().string()});
    EXPECT_EQ(Marks(), std::vector<std::string>{}) << "the planted plugin ran inside the program";
}

// Qt's loader on Windows reads a DLL's metadata from the same section, in the
// same format, as on Linux. The static Qt has no loader to try the planted
// plugin with, so Debian's Qt, of the same version, tries a plugin for Linux
// built with its metadata: it loads it and runs its code, and refuses one
// that claims a newer Qt. So the planted plugin is one that a Qt with its
// loader takes, and its staying unloaded shows that the program has none.
TEST(PlantedPlugin, IsOneThatQtsPluginLoaderLoads)
{
    const TTemporaryFolder folder;
    const auto loads = [&](const std::string& Name, const std::string& Header) {
        const fs::path metadata = folder.Path() / (Name + ".inc");
        const fs::path library = folder.Path() / ("lib" + Name + ".so");
        const fs::path mark = folder.Path() / (Name + ".mark");
        WritePlatformPluginMetadata(metadata, Header);
        RunChecked({SHORTEST_PATH_HOST_CXX, "-shared", "-fPIC", "-DMARK=\"" + mark.string() + "\"",
                    "-DPLUGIN_METADATA=\"" + metadata.string() + "\"", SHORTEST_PATH_PLANTED_LIBRARY, "-o",
                    library.string()});
        QPluginLoader loader(QString::fromStdString(library.string()));
        EXPECT_EQ(loader.metaData().value("MetaData").toObject().value("Keys").toArray(), QJsonArray{"windows"})
            << Name;
        loader.load();
        return fs::exists(mark);
    };
    EXPECT_TRUE(loads("planted", Qt64Plugin)) << "Qt does not load the planted plugin's like";
    EXPECT_FALSE(loads("newer", std::string("\x01\x06\x05\x00", 4))) << "Qt loads any library with metadata";
}

} // namespace
