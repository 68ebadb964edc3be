// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <string>
#include <vector>

// Wine's record of the modules each process loads, as WINEDEBUG=+pid,+loaddll
// writes it: the paths of those that the process of Program (a file name
// such as "shortest-path.exe") loaded, in lower case and with single
// backslashes ("c:\windows\system32\dwrite.dll").
std::vector<std::string> LoadedByProgram(const std::string& Record, const std::string& Program);

// That record for a program run under Wine, kept in a file of its own, as
// Wine writes it to the program's standard error.
class TWineLoadRecord {
public:
    TWineLoadRecord() : file_((folder_.Path() / "loaded.log").string()) {}

    // The environment entry that has Wine keep the record.
    static std::string Environment() { return "WINEDEBUG=-all,+pid,+loaddll"; }
    // Where the program's standard error goes.
    int Fd() const { return file_.Fd(); }
    std::string Contents() const { return file_.Contents(); }
    // The modules the process of Program loaded; see LoadedByProgram.
    std::vector<std::string> LoadedBy(const std::string& Program) const
    {
        return LoadedByProgram(Contents(), Program);
    }

private:
    TTemporaryFolder folder_;
    TOutputFile file_;
};
