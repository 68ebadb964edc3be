#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Prints an installer's summary information as Windows reads it, read by
# olefile, a line each: its code page, its subject in that code page, and
# its package code.
#
#   SummaryInformation.py installer.msi
import sys

import olefile


def main():
    summary = olefile.OleFileIO(sys.argv[1]).get_metadata()
    print(summary.codepage)
    print(summary.subject.decode(f"cp{summary.codepage}"))
    print(summary.revision_number.decode("ascii"))


if __name__ == "__main__":
    main()
