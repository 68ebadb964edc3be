// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rebuild.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A way the Debian package is built: Name for the test, and the options
// beyond a release's own.
struct TPackageBuild {
    const char* Name;
    std::vector<std::string> Options;
};

void PrintTo(const TPackageBuild& Build, std::ostream* Out)
{
    *Out << Build.Name;
}

class ReproducibleBuildTest : public testing::TestWithParam<TPackageBuild> {};

TEST_P(ReproducibleBuildTest, DebianPackageRebuildsBitForBit)
{
    TBuildRecipe package = {
        SHORTEST_PATH_CMAKE,
        SHORTEST_PATH_SOURCE_DIR,
        {"-G", SHORTEST_PATH_GENERATOR, "-DCMAKE_CXX_COMPILER=" SHORTEST_PATH_CXX, "-DSHORTEST_PATH_RELEASE=ON"},
        "package",
        {".deb"},
    };
    package.ConfigureArguments.insert(package.ConfigureArguments.end(), GetParam().Options.begin(),
                                      GetParam().Options.end());
    EXPECT_EQ(DifferencesBetweenTwoBuilds(package), "");
}

// As our presets build it, each library's files compiled as one, and as a
// distribution builds it, with the defaults: file by file.
INSTANTIATE_TEST_SUITE_P(Builds, ReproducibleBuildTest,
    testing::Values(TPackageBuild{"AsOne", {"-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_UNITY_BUILD=ON"}},
                    TPackageBuild{"FileByFile", {}}),
    [](const testing::TestParamInfo<TPackageBuild>& Info) { return std::string(Info.param.Name); });

} // namespace
