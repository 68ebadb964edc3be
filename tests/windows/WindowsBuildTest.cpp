// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows build itself: the record beside the downloads, both downloads
// and small shipped probes rebuilt bit for bit, and signed downloads.

#include "ChildProcess.h"
#include "Rebuild.h"
#include "ShippedProbes.h"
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
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The version of a Debian package installed here.
std::string InstalledVersion(const std::string& Package)
{
    return RunChecked({"dpkg-query", "-W", "-f=${Version}", Package});
}

// The version of the source that package was built from.
std::string SourceVersion(const std::string& Package)
{
    return RunChecked({"dpkg-query", "-W", "-f=${source:Version}", Package});
}

TEST(WindowsDownloads, ComeWithARecordOfWhatBuiltThem)
{
    const std::string record = FileContents(RequiredEnvironment("SHORTEST_PATH_WINDOWS_BUILD_RECORD"));
    const TCommandResult commit = RunCommand({"git", "-C", SHORTEST_PATH_SOURCE_DIR, "rev-parse", "HEAD"});
    if (commit.ExitStatus == 0) {
        EXPECT_NE(record.find("Source: commit " + Lines(commit.Output).at(0)), std::string::npos) << record;
    }
    EXPECT_NE(record.find("Debian's source of qt6-base " + SourceVersion("qt6-base-dev") + ","), std::string::npos)
        << "the Qt the Windows build links is built from the source of the Qt installed here\n" << record;
    EXPECT_NE(record.find(", built with g++-mingw-w64-x86-64-posix " + InstalledVersion("g++-mingw-w64-x86-64-posix") +
                          " by "),
              std::string::npos)
        << "the Qt the Windows build links is built by the compiler installed here\n" << record;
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

// Where the build folder lies decides nothing: the linker orders the import
// data by the paths of the import libraries, the delay-loaded DLLs' and
// MinGW-w64's own.
TEST(WindowsBuild, ShippedProbesRebuildBitForBit)
{
    EXPECT_EQ(DifferencesBetweenTwoBuilds(ShippedProbes()), "");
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
    const TCommandResult unzipped =
        RunCommand({SHORTEST_PATH_CMAKE, "-E", "tar", "xf",
                    (build / ("shortest-path-" SHORTEST_PATH_VERSION "-win64.zip")).string()},
                   {.WorkingFolder = unpacked});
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
