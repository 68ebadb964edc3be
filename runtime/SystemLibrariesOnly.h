// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

// Has Windows take every DLL loaded from now on from System32 alone, by
// SetDefault (SetDefaultDllDirectories). Should Windows refuse, the program
// would load DLLs from its own folder, where anyone may have left one: the
// process then ends at once with exit code 1. It shows no window, since
// creating one loads DLLs by that very search order, and says why only to a
// debugger (OutputDebugStringW), which loads nothing.
void LoadLibrariesFromSystem32Only(BOOL(WINAPI* SetDefault)(DWORD));
