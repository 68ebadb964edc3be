// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// How to build some of this project's artifacts from its source, in a build
// folder of their own.
struct TBuildRecipe {
    std::string Cmake;
    std::string SourceDir;
    // Beyond the source and build folders.
    std::vector<std::string> ConfigureArguments;
    std::string Target;
    // The files at the top of the build folder that the target leaves, by how
    // their names end: ".deb", ".zip".
    std::vector<std::string> ArtifactEndings;
};

// Builds the recipe in Folder and returns its artifacts' contents by file
// name. Throws when the build fails or leaves an artifact missing.
std::map<std::string, std::string> BuildArtifacts(const TBuildRecipe& Recipe, const std::filesystem::path& Folder);

// Builds the recipe twice, one after the other, from and into folders whose
// paths differ in name, depth and length, and sort on either side of the
// toolchain's own (/usr): one under /tmp, one under /var/tmp. Says which
// artifacts differ and how much; empty when every artifact of the first build
// is byte for byte the same as the second's. Throws when a build fails or
// leaves an artifact missing.
std::string DifferencesBetweenTwoBuilds(const TBuildRecipe& Recipe);
