// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The release check that the Windows build runs on every program it ships:
// it ships a faultless one, and refuses each fault for that fault alone, saying
// which it is. Its probes are built from folders whose names are not ASCII,
// as a user's Documents folder in Russian is.

#include "ChildProcess.h"
#include "ShippedProbes.h"
#include "TemporaryFolder.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The probes' build, made once for all the cases: the source reached
// through a link named in Cyrillic, built into a folder named so too, with
// the faultless probe shipped and the copies of it that objdump cannot read.
class ReleaseCheckTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<TTemporaryFolder>();
        const TBuildRecipe probes = ShippedProbes();
        fs::create_directory_symlink(probes.SourceDir, Source());
        std::vector<std::string> configure = {probes.Cmake, "-S", Source().string(), "-B", Build().string()};
        configure.insert(configure.end(), probes.ConfigureArguments.begin(), probes.ConfigureArguments.end());
        const TCommandResult configured = RunCommand(configure, std::chrono::minutes(5));
        made_ = configured.ExitStatus == 0 ? Ship("faultless") : configured;
        if (made_.ExitStatus != 0)
            return;
        // Cut short, and with headers pefile has changed.
        std::ofstream(Folder() / "truncated.exe", std::ios::binary) << FileContents(FaultlessProbe()).substr(0, 1024);
        made_ = RunCommand({SHORTEST_PATH_PYTHON, SHORTEST_PATH_CHANGED_HEADERS, FaultlessProbe().string(),
                             Folder().string()});
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(made_.ExitStatus, 0) << "the probes and their copies could not be made:\n" << made_.Output;
    }

    static fs::path Folder() { return folder_->Path(); }
    static fs::path Source() { return Folder() / "Исходники"; }
    static fs::path Build() { return Folder() / "Сборка"; }
    static fs::path FaultlessProbe() { return Build() / "probe_faultless.exe"; }
    // The settings the build wrote for the faultless probe's check.
    static fs::path FaultlessSettings() { return Build() / "probe_faultless-check.cmake"; }

    // Builds the probe as the build ships a program, through the check.
    static TCommandResult Ship(const std::string& Probe)
    {
        return RunCommand({SHORTEST_PATH_CMAKE, "--build", Build().string(), "--target", "shipped_probe_" + Probe},
                          std::chrono::minutes(5));
    }
    static bool Shipped(const std::string& Probe) { return fs::exists(Build() / ("probe_" + Probe + ".exe")); }
    // Runs the check alone on Program with Settings.
    static TCommandResult Check(const fs::path& Program, const fs::path& Settings)
    {
        return RunCommand({SHORTEST_PATH_CMAKE, "-DCHECK_SETTINGS=" + Settings.string(),
                           "-DPROGRAM=" + Program.string(), "-P", SHORTEST_PATH_SOURCE_DIR "/cmake/CheckProgram.cmake"});
    }

    static void ExpectRefused(const TCommandResult& Refused, const std::string& Says)
    {
        EXPECT_NE(Refused.ExitStatus, 0) << "not refused";
        EXPECT_NE(Refused.Output.find(Says), std::string::npos) << "the check does not say that it " << Says << "\n"
                                                                 << Refused.Output;
    }

private:
    static inline std::unique_ptr<TTemporaryFolder> folder_;
    // How making the probes and their copies went: the first step that
    // failed, or the last one.
    static inline TCommandResult made_{-1, "not made"};
};

TEST_F(ReleaseCheckTest, ShipsAFaultlessProgramAndPassesItAlone)
{
    EXPECT_TRUE(Shipped("faultless"));
    const TCommandResult passed = Check(FaultlessProbe(), FaultlessSettings());
    EXPECT_EQ(passed.ExitStatus, 0) << "the check alone refuses the faultless probe:\n" << passed.Output;
}

// A fault and what the check says of it; "{source}" stands for the folder
// the probes were built from.
struct TFault {
    const char* Name;
    std::string Says;

    friend void PrintTo(const TFault& Fault, std::ostream* Out) { *Out << Fault.Name; }
};

std::string FaultName(const testing::TestParamInfo<TFault>& Info)
{
    return Info.param.Name;
}

// A probe built with the fault it is named for.
class ReleaseCheckBuildTest : public ReleaseCheckTest, public testing::WithParamInterface<TFault> {};

TEST_P(ReleaseCheckBuildTest, RefusesToShipAProbeWithTheFault)
{
    std::string says = GetParam().Says;
    if (const std::size_t at = says.find("{source}"); at != std::string::npos)
        says.replace(at, 8, Source().string());
    ExpectRefused(Ship(GetParam().Name), says);
    EXPECT_FALSE(Shipped(GetParam().Name)) << "the refused program was left where the shipped one goes";
}

const std::string BuildMachineFolder = "holds {source}, a folder of the machine it was built on";

INSTANTIATE_TEST_SUITE_P(Faults, ReleaseCheckBuildTest,
                         testing::Values(TFault{"direct_import", "imports dbghelp.dll directly, which is no KnownDLL"},
                                         TFault{"no_dynamic_base", "lacks dynamic base"},
                                         TFault{"no_high_entropy", "lacks high-entropy virtual addresses"},
                                         TFault{"no_nx", "lacks NX compatibility"},
                                         TFault{"no_relocations", "has no relocations"},
                                         TFault{"writable_code", "section .wx is both writable and executable"},
                                         TFault{"build_path", BuildMachineFolder},
                                         TFault{"build_path_utf16", BuildMachineFolder},
                                         TFault{"no_known_dlls", "no KnownDLLs or no prefix of API sets"},
                                         TFault{"no_api_set_prefix", "no KnownDLLs or no prefix of API sets"}),
                         FaultName);

// What objdump cannot show the check counts as a fault: copies of the faultless
// probe, each named for what is wrong with it.
class ReleaseCheckFileTest : public ReleaseCheckTest, public testing::WithParamInterface<TFault> {};

TEST_P(ReleaseCheckFileTest, RefusesACopyOfTheFaultlessProbeWithTheFault)
{
    ExpectRefused(Check(Folder() / (std::string(GetParam().Name) + ".exe"), FaultlessSettings()), GetParam().Says);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReleaseCheckFileTest,
                         testing::Values(TFault{"truncated", "objdump cannot read it"},
                                         TFault{"imports_in_no_section", "objdump cannot list the DLLs it imports"},
                                         TFault{"directories_end_before_relocations", "has no relocations"}),
                         FaultName);

// Nothing to look for, or an empty name to look for, finds nothing: the
// check refuses the faultless probe with settings that end in such a line.
struct TSettingsFault {
    const char* Name;
    const char* Line;
    const char* Says;

    friend void PrintTo(const TSettingsFault& Fault, std::ostream* Out) { *Out << Fault.Name; }
};

class ReleaseCheckSettingsTest : public ReleaseCheckTest, public testing::WithParamInterface<TSettingsFault> {};

TEST_P(ReleaseCheckSettingsTest, RefusesTheFaultlessProbeWithTheFaultySettings)
{
    const fs::path changed = Folder() / (std::string(GetParam().Name) + ".cmake");
    std::ofstream(changed) << FileContents(FaultlessSettings()) << GetParam().Line << "\n";
    ExpectRefused(Check(FaultlessProbe(), changed), GetParam().Says);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReleaseCheckSettingsTest,
    testing::Values(TSettingsFault{"no_build_paths", "set(BUILD_PATHS)", "no folders of the build machine to look for"},
                    TSettingsFault{"empty_build_path", "list(APPEND BUILD_PATHS \"\")", "an empty name of a folder"}),
    [](const testing::TestParamInfo<TSettingsFault>& Info) { return std::string(Info.param.Name); });

} // namespace
