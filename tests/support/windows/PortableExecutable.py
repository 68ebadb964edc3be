#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Prints what the headers of a 64-bit Windows executable say, as pefile reads
# them, in JSON: its flags, its sections' flags, the size of its base
# relocations and the DLLs it imports, each with the functions it imports by
# name. Fails, saying why, on a file that is no 64-bit executable.
#
#   PortableExecutable.py program.exe
import json
import sys

import pefile


def text(name):
    return name.rstrip(b"\0").decode("latin-1")


def main(path):
    try:
        pe = pefile.PE(path, fast_load=True)
    except pefile.PEFormatError as error:
        sys.exit(f"{path}: {error}")
    if pe.OPTIONAL_HEADER.Magic != pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS:
        sys.exit(f"{path} is not a 64-bit executable")
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    # Windows reads no directory beyond the number the header gives.
    directories = pe.OPTIONAL_HEADER.DATA_DIRECTORY[: pe.OPTIONAL_HEADER.NumberOfRvaAndSizes]
    relocations = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]
    json.dump(
        {
            "characteristics": pe.FILE_HEADER.Characteristics,
            "subsystem": pe.OPTIONAL_HEADER.Subsystem,
            "dllCharacteristics": pe.OPTIONAL_HEADER.DllCharacteristics,
            "relocationsSize": directories[relocations].Size if len(directories) > relocations else 0,
            "sections": [{"name": text(section.Name), "characteristics": section.Characteristics}
                         for section in pe.sections],
            "imports": [{"dll": text(entry.dll),
                         "functions": [text(symbol.name) for symbol in entry.imports if symbol.name]}
                        for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])],
        },
        sys.stdout,
    )


if __name__ == "__main__":
    main(sys.argv[1])
