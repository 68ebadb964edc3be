// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the headers of a 64-bit Windows executable say, as Windows reads them
// when it loads the program.
struct TPortableExecutable {
    struct TSection {
        std::string Name;
        std::uint32_t Characteristics;
    };

    std::uint16_t Characteristics = 0;
    std::uint16_t Subsystem = 0;
    std::uint16_t DllCharacteristics = 0;
    std::vector<TSection> Sections;
    // Bytes of base relocations, which let Windows load the program anywhere.
    std::uint32_t RelocationsSize = 0;
    struct TImport {
        std::string Dll;
        // Those imported by name.
        std::vector<std::string> Functions;
    };

    // What Windows loads before the program's first line runs.
    std::vector<TImport> Imports;
};

// Read by pefile (tests/support/windows/PortableExecutable.py), a reader of its own
// apart from the build's check. Throws std::runtime_error when Path is no
// 64-bit Windows executable.
TPortableExecutable ReadPortableExecutable(const std::string& Path);

// Whether Windows 10 and 11 take Dll from System32 whatever folder a program
// starts in: one of their KnownDLLs, or an API set, a name Windows maps to
// one of its own DLLs (cmake/KnownDlls.cmake). Any other DLL is looked for in
// the program's own folder first.
bool IsKnownDll(const std::string& Dll);

// Bits of the headers that the tests check.
namespace PeFlags {
inline constexpr std::uint16_t RelocationsStripped = 0x0001;
inline constexpr std::uint16_t HighEntropyVa = 0x0020;
inline constexpr std::uint16_t DynamicBase = 0x0040;
inline constexpr std::uint16_t NxCompatible = 0x0100;
inline constexpr std::uint16_t GuiSubsystem = 2;
inline constexpr std::uint32_t SectionExecutable = 0x20000000;
inline constexpr std::uint32_t SectionWritable = 0x80000000;
} // namespace PeFlags
