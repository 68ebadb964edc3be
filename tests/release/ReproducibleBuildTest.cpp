// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rebuild.h"

#include <gtest/gtest.h>

namespace {

// Builds the package twice with the recipe below and expects the resulting .deb files not to
// differ in a single byte.
TEST(ReproducibleBuildTest, DebianPackageRebuildsBitForBit)
{
    const TBuildRecipe package = {
        SHORTEST_PATH_CMAKE,
        SHORTEST_PATH_SOURCE_DIR,
        {"-G", SHORTEST_PATH_GENERATOR, "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_COMPILER=" SHORTEST_PATH_CXX,
         "-DCMAKE_UNITY_BUILD=ON", "-DBUILD_TESTING=OFF", "-DSHORTEST_PATH_RELEASE=ON"},
        "package",
        {".deb"},
    };
    // Comparing the returned text with an empty string puts the differences themselves into the
    // failure output.
    EXPECT_EQ(DifferencesBetweenTwoBuilds(package), "");
}

} // namespace
