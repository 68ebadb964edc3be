// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

// Has Windows take every DLL loaded from now on from System32 alone, by
// SetDefault (SetDefaultDllDirectories). Should Windows refuse, the program
// would load DLLs from its own folder, where anyone may have left one: Report
// then says so, and the process ends with exit code 1.
void LoadLibrariesFromSystem32Only(BOOL(WINAPI* SetDefault)(DWORD), void (*Report)(const wchar_t* Message));
