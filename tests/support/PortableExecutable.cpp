// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PortableExecutable.h"

#include "Text.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

enum TDirectory : std::size_t { ImportDirectory = 1, RelocationDirectory = 5 };

class TImage {
public:
    explicit TImage(std::string Bytes) : bytes_(std::move(Bytes)) {}

    // A little-endian number of type TNumber at Offset of the file.
    template <class TNumber>
    TNumber At(std::size_t Offset) const
    {
        if (Offset > bytes_.size() || bytes_.size() - Offset < sizeof(TNumber))
            throw std::runtime_error("the executable ends before its headers do");
        TNumber value = 0;
        for (std::size_t i = sizeof(TNumber); i-- > 0;)
            value = static_cast<TNumber>((value << 8) | static_cast<unsigned char>(bytes_[Offset + i]));
        return value;
    }

    std::string StringAt(std::size_t Offset, std::size_t Longest) const
    {
        if (Offset >= bytes_.size())
            throw std::runtime_error("a name lies outside the executable");
        const std::string text = bytes_.substr(Offset, Longest);
        return text.substr(0, text.find('\0'));
    }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

struct TSectionPlace {
    std::uint32_t Address;
    std::uint32_t Size;
    std::uint32_t FileOffset;
};

// Where in the file the byte that is loaded at Address lies.
std::size_t FileOffset(const std::vector<TSectionPlace>& Sections, std::uint64_t Address)
{
    for (const TSectionPlace& section : Sections)
        if (Address >= section.Address && Address < std::uint64_t(section.Address) + section.Size)
            return static_cast<std::size_t>(Address - section.Address + section.FileOffset);
    throw std::runtime_error("an address lies outside every section");
}

// The import table: descriptors of 20 bytes, up to one of zeros, each with
// the address of its list of imported functions at byte 0 and of its DLL's
// name at byte 12. The list holds 8-byte entries up to a zero one: an
// ordinal when the top bit is set, else the address of a hint and a name.
std::vector<TPortableExecutable::TImport> Imports(const TImage& Image, const std::vector<TSectionPlace>& Sections,
                                                  std::uint32_t Table)
{
    std::vector<TPortableExecutable::TImport> imports;
    if (Table == 0)
        return imports;
    for (std::size_t descriptor = FileOffset(Sections, Table);; descriptor += 20) {
        const auto functions = Image.At<std::uint32_t>(descriptor);
        const auto name = Image.At<std::uint32_t>(descriptor + 12);
        if (name == 0)
            return imports;
        TPortableExecutable::TImport& import = imports.emplace_back();
        import.Dll = Image.StringAt(FileOffset(Sections, name), 256);
        for (std::size_t entry = functions ? FileOffset(Sections, functions) : 0; functions; entry += 8) {
            const auto function = Image.At<std::uint64_t>(entry);
            if (function == 0)
                break;
            if (!(function >> 63))
                import.Functions.push_back(Image.StringAt(FileOffset(Sections, function + 2), 256));
        }
    }
}

} // namespace

TPortableExecutable ReadPortableExecutable(const std::string& Path)
{
    const TImage image(FileContents(Path));
    if (image.Bytes().compare(0, 2, "MZ") != 0)
        throw std::runtime_error(Path + " is not a Windows executable");
    const auto pe = image.At<std::uint32_t>(0x3c);
    if (image.Bytes().compare(pe, 4, std::string("PE\0\0", 4)) != 0)
        throw std::runtime_error(Path + " has no PE header");

    const std::size_t coff = pe + 4;
    const auto sectionCount = image.At<std::uint16_t>(coff + 2);
    const auto optionalSize = image.At<std::uint16_t>(coff + 16);
    const std::size_t optional = coff + 20;
    if (image.At<std::uint16_t>(optional) != 0x20b)
        throw std::runtime_error(Path + " is not a 64-bit executable");

    TPortableExecutable executable;
    executable.Characteristics = image.At<std::uint16_t>(coff + 18);
    executable.Subsystem = image.At<std::uint16_t>(optional + 68);
    executable.DllCharacteristics = image.At<std::uint16_t>(optional + 70);
    const auto directoryCount = image.At<std::uint32_t>(optional + 108);
    const auto directory = [&](TDirectory Index) -> std::pair<std::uint32_t, std::uint32_t> {
        if (Index >= directoryCount)
            return {0, 0};
        const std::size_t entry = optional + 112 + 8 * Index;
        return {image.At<std::uint32_t>(entry), image.At<std::uint32_t>(entry + 4)};
    };

    std::vector<TSectionPlace> places;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t header = optional + optionalSize + 40 * i;
        executable.Sections.push_back({image.StringAt(header, 8), image.At<std::uint32_t>(header + 36)});
        places.push_back({image.At<std::uint32_t>(header + 12),
                          std::max(image.At<std::uint32_t>(header + 8), image.At<std::uint32_t>(header + 16)),
                          image.At<std::uint32_t>(header + 20)});
    }

    executable.RelocationsSize = directory(RelocationDirectory).second;
    executable.Imports = Imports(image, places, directory(ImportDirectory).first);
    return executable;
}

bool IsKnownDll(const std::string& Dll)
{
    static const std::set<std::string> known = {
        "advapi32.dll", "clbcatq.dll",  "combase.dll",  "comdlg32.dll", "coml2.dll",    "difxapi.dll",
        "gdi32.dll",    "gdiplus.dll",  "imagehlp.dll", "imm32.dll",    "kernel32.dll", "msctf.dll",
        "msvcrt.dll",   "normaliz.dll", "nsi.dll",      "ole32.dll",    "oleaut32.dll", "psapi.dll",
        "rpcrt4.dll",   "sechost.dll",  "setupapi.dll", "shcore.dll",   "shell32.dll",  "shlwapi.dll",
        "user32.dll",   "wldap32.dll",  "ws2_32.dll"};
    std::string name = Dll;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return known.contains(name) || name.starts_with("api-ms-win-");
}
