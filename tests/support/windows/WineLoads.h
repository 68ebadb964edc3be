// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// Wine's record of the modules each process loads, as WINEDEBUG=+pid,+loaddll
// writes it: the paths of those that the process of Program (a file name
// such as "shortest-path.exe") loaded, in lower case and with single
// backslashes ("c:\windows\system32\dwrite.dll").
std::vector<std::string> LoadedByProgram(const std::string& Record, const std::string& Program);
