// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rebuild.h"

#include "ChildProcess.h"
#include "TemporaryFolder.h"
#include "Text.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A whole build of the program with its package on two cores.
constexpr std::chrono::minutes BuildTimeout(20);

// Compares the end of the whole name, so "a.deb" matches ".deb" and "a.deb.txt" does not. With no
// endings given, nothing matches.
bool EndsWithOneOf(const std::string& Name, const std::vector<std::string>& Endings)
{
    return std::any_of(Endings.begin(), Endings.end(),
                       [&](const std::string& Ending) { return Name.ends_with(Ending); });
}

// Compares position by position without realigning, so one inserted byte can make most of what
// follows count as different. For "abcd" and "abXde" it reports sizes 4 and 5, 2 bytes differing
// (the third, and the extra last one), the first at byte 2, counted from 0.
std::string Difference(const std::string& First, const std::string& Second)
{
    // Given both ends, the search stops where the shorter string does. When one string begins the
    // other, the first difference is therefore the shorter one's length.
    const auto [first, second] = std::mismatch(First.begin(), First.end(), Second.begin(), Second.end());
    // Bytes past the shorter end all count as differing. The larger size comes first because an
    // unsigned subtraction would wrap below zero.
    std::size_t differing = std::max(First.size(), Second.size()) - std::min(First.size(), Second.size());
    for (std::size_t i = 0; i < std::min(First.size(), Second.size()); ++i)
        differing += First[i] != Second[i];
    return "sizes " + std::to_string(First.size()) + " and " + std::to_string(Second.size()) + ", " +
           std::to_string(differing) + " bytes differ, the first at byte " + std::to_string(first - First.begin());
}

// Builds the recipe in Folder/build from the source as Folder/source names it,
// a link to the recipe's own.
std::map<std::string, std::string> BuildArtifactsIn(TBuildRecipe Recipe, const fs::path& Folder)
{
    // The link needs its folder to exist. Making the link throws if "source" is already there, so
    // Folder has to be a fresh one.
    fs::create_directories(Folder);
    // A relative SourceDir would be resolved from the link's folder instead of the current one, so
    // the recipe has to name an absolute path.
    fs::create_directory_symlink(Recipe.SourceDir, Folder / "source");
    // Recipe is a copy, so the caller's keeps the real source folder and the second build does not
    // link to the first one's link.
    Recipe.SourceDir = (Folder / "source").string();
    return BuildArtifacts(Recipe, Folder / "build");
}

} // namespace

std::map<std::string, std::string> BuildArtifacts(const TBuildRecipe& Recipe, const fs::path& Folder)
{
    // Each argument stays a separate string, so a build folder with spaces in its path is still
    // one argument.
    std::vector<std::string> configure = {Recipe.Cmake, "-S", Recipe.SourceDir, "-B", Folder.string()};
    configure.insert(configure.end(), Recipe.ConfigureArguments.begin(), Recipe.ConfigureArguments.end());
    RunChecked(configure, BuildTimeout);
    RunChecked({Recipe.Cmake, "--build", Folder.string(), "--target", Recipe.Target}, BuildTimeout);

    std::map<std::string, std::string> artifacts;
    for (const fs::directory_entry& file : fs::directory_iterator(Folder))
        if (file.is_regular_file() && EndsWithOneOf(file.path().filename().string(), Recipe.ArtifactEndings))
            artifacts[file.path().filename().string()] = FileContents(file.path());
    // Every ending needs at least one file. Without this check, two builds that both left nothing
    // would compare as equal.
    for (const std::string& ending : Recipe.ArtifactEndings)
        if (std::none_of(artifacts.begin(), artifacts.end(),
                         [&](const auto& Artifact) { return Artifact.first.ends_with(ending); }))
            throw std::runtime_error("the build in " + Folder.string() + " left no " + ending + " file");
    return artifacts;
}

std::string DifferencesBetweenTwoBuilds(const TBuildRecipe& Recipe)
{
    const TTemporaryFolder shallow("/tmp");
    const TTemporaryFolder deep("/var/tmp");
    // The contents are held in memory, so the comparison below does not read the build folders
    // again.
    const std::map<std::string, std::string> first = BuildArtifactsIn(Recipe, shallow.Path());
    // Whole seconds apart, so that any time stamp taken from the clock shows.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::map<std::string, std::string> second =
        BuildArtifactsIn(Recipe, deep.Path() / "another build folder" / "one level deeper");

    std::string differences;
    for (const auto& [name, contents] : first) {
        // Artifacts are paired by exact file name, so one whose name changes between builds is
        // reported as made only by the first.
        const auto other = second.find(name);
        if (other == second.end())
            differences += name + ": only the first build made it\n";
        else if (other->second != contents)
            differences += name + ": " + Difference(contents, other->second) + "\n";
    }
    return differences;
}
