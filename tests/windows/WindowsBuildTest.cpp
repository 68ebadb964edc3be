// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows build itself: the record beside the downloads, both downloads
// and small shipped probes rebuilt bit for bit, the release check refusing
// programs that break a promise, and signed downloads.

#include "ChildProcess.h"
#include "Rebuild.h"
#include "StartupWindow.h"
#include "TemporaryFolder.h"
#include "TestEnvironment.h"
#include "Text.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
         "-DCMAKE_TOOLCHAIN_FILE=" + RequiredEnvironment("SHORTEST_PATH_WINDOWS_TOOLCHAIN"), "-DCMAKE_UNITY_BUILD=ON",
         "-DBUILD_TESTING=OFF", "-DSHORTEST_PATH_RELEASE=ON"},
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

} // namespace
