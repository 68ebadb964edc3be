#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes copies of a faultless Windows program into FOLDER with headers pefile
# has changed, each a fault the release check must find:
#   imports_in_no_section.exe               its import table points past every section
#   directories_end_before_relocations.exe  its data directories end before the relocations'
#
#   ChangedHeaders.py faultless.exe FOLDER
import sys

import pefile


def variant(faultless, folder, name, change):
    program = pefile.PE(faultless, fast_load=True)
    change(program.OPTIONAL_HEADER)
    program.write(f"{folder}/{name}.exe")


def main():
    faultless, folder = sys.argv[1:]
    variant(faultless, folder, "imports_in_no_section",
            lambda header: setattr(header.DATA_DIRECTORY[1], "VirtualAddress", 0x7fff0000))
    variant(faultless, folder, "directories_end_before_relocations",
            lambda header: setattr(header, "NumberOfRvaAndSizes", 5))


if __name__ == "__main__":
    main()
