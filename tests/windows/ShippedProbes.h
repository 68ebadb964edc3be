// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Rebuild.h"

#include <string>

// The small programs of tests/windows/ShippedProgramProbe, shipped by the
// same rule as the real one, with the MinGW-w64 toolchain alone: a faultless one,
// and one for each promise the release check holds a program to.
inline TBuildRecipe ShippedProbes()
{
    return {
        SHORTEST_PATH_CMAKE,
        std::string(SHORTEST_PATH_SOURCE_DIR) + "/tests/windows/ShippedProgramProbe",
        {"-G", "Ninja", "-DCMAKE_TOOLCHAIN_FILE=" SHORTEST_PATH_SOURCE_DIR "/cmake/mingw-w64-x86_64.cmake"},
        "shipped_probe_faultless",
        {".exe"},
    };
}
