// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PortableExecutable.h"

#include "Text.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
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
    std::uint32_t FileSize;
    std::uint32_t Characteristics;
};

// The section that holds the byte loaded at Address, if any.
const TSectionPlace* SectionAt(const std::vector<TSectionPlace>& Sections, std::uint64_t Address)
{
    for (const TSectionPlace& section : Sections)
        if (Address >= section.Address && Address < std::uint64_t(section.Address) + section.Size)
            return &section;
    return nullptr;
}

// Where in the file the byte that is loaded at Address lies.
std::size_t FileOffset(const std::vector<TSectionPlace>& Sections, std::uint64_t Address)
{
    const TSectionPlace* section = SectionAt(Sections, Address);
    if (!section)
        throw std::runtime_error("an address lies outside every section");
    return static_cast<std::size_t>(Address - section->Address + section->FileOffset);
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

// The name of a DLL at Address: what Windows would look for by it.
std::string DllNameAt(const TImage& Image, const std::vector<TSectionPlace>& Sections, std::uint32_t Address)
{
    const TSectionPlace* section = SectionAt(Sections, Address);
    if (!section || Address - section->Address >= section->FileSize)
        return {};
    const std::string name = Image.StringAt(Address - section->Address + section->FileOffset, 256);
    std::string lower;
    for (const unsigned char c : name) {
        if (!std::isgraph(c))
            return {};
        lower += static_cast<char>(std::tolower(c));
    }
    return lower.ends_with(".dll") || lower.ends_with(".drv") ? name : std::string{};
}

// Whether the 32 bytes at Offset are a delay-load descriptor: attributes 1
// (addresses relative to the image), the addresses of the DLL's name, of the
// module handle (in writable memory), of the import address and name tables,
// and three zeros. Gives the DLL's name, or nothing.
std::string DelayLoadDescriptorAt(const TImage& Image, const std::vector<TSectionPlace>& Sections, std::size_t Offset)
{
    if (Image.At<std::uint32_t>(Offset) != 1 || Image.At<std::uint32_t>(Offset + 20) != 0 ||
        Image.At<std::uint32_t>(Offset + 24) != 0 || Image.At<std::uint32_t>(Offset + 28) != 0)
        return {};
    const TSectionPlace* handle = SectionAt(Sections, Image.At<std::uint32_t>(Offset + 8));
    if (!handle || !(handle->Characteristics & PeFlags::SectionWritable) ||
        !SectionAt(Sections, Image.At<std::uint32_t>(Offset + 12)) ||
        !SectionAt(Sections, Image.At<std::uint32_t>(Offset + 16)))
        return {};
    return DllNameAt(Image, Sections, Image.At<std::uint32_t>(Offset + 4));
}

// MinGW-w64's linker leaves the header's delay-import directory empty: the
// descriptors that dlltool's delay-load libraries bring lie among the code,
// one after the other. They are found by their shape.
std::vector<std::string> DelayLoaded(const TImage& Image, const std::vector<TSectionPlace>& Sections)
{
    std::vector<std::string> dlls;
    for (const TSectionPlace& section : Sections)
        for (std::size_t offset = section.FileOffset; offset + 32 <= std::size_t(section.FileOffset) + section.FileSize;
             offset += 4)
            if (std::string dll = DelayLoadDescriptorAt(Image, Sections, offset); !dll.empty())
                dlls.push_back(dll);
    return dlls;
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
        const auto fileSize = image.At<std::uint32_t>(header + 16);
        places.push_back({image.At<std::uint32_t>(header + 12), std::max(image.At<std::uint32_t>(header + 8), fileSize),
                          image.At<std::uint32_t>(header + 20), fileSize, image.At<std::uint32_t>(header + 36)});
    }

    executable.RelocationsSize = directory(RelocationDirectory).second;
    executable.Imports = Imports(image, places, directory(ImportDirectory).first);
    executable.DelayLoaded = DelayLoaded(image, places);
    return executable;
}

bool IsKnownDll(const std::string& Dll)
{
    // The build's own list, cmake/KnownDlls.cmake, comma-separated.
    static const std::set<std::string> known = [] {
        std::set<std::string> names;
        std::stringstream list(SHORTEST_PATH_KNOWN_DLLS);
        for (std::string name; std::getline(list, name, ',');)
            names.insert(name);
        return names;
    }();
    std::string name = Dll;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return known.contains(name) || name.starts_with(SHORTEST_PATH_API_SET_PREFIX);
}
