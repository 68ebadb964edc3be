// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemLibrariesOnly.h"

// Applies the restriction through the function passed in and returns only if that succeeds; a
// refusal leaves a debugger message and ends the process.
void LoadLibrariesFromSystem32Only(BOOL(WINAPI* SetDefault)(DWORD))
{
    if (SetDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return;
    OutputDebugStringW(L"Windows не позволила загружать библиотеки только из системной папки. "
                       L"Программа закрывается, чтобы не загрузить чужую библиотеку из своей папки.");
    ExitProcess(1);
}
