// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A library that leaves a file, its mark, as soon as it is loaded: a DLL
// planted beside the Windows program, or a Qt plugin built for Linux. MARK
// names the mark. PLUGIN_METADATA, where defined, names a file of the bytes
// of a Qt plugin's metadata, written as numbers and commas, which the
// library then carries where Qt's loader looks for it.

#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID)
{
    if (Reason == DLL_PROCESS_ATTACH) {
        HANDLE mark = CreateFileA(MARK, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (mark != INVALID_HANDLE_VALUE)
            CloseHandle(mark);
    }
    return TRUE;
}

// For rundll32, which loads the DLL on purpose.
extern "C" __declspec(dllexport) void CALLBACK Load(HWND, HINSTANCE, LPSTR, int) {}
#else
#include <cstdio>

__attribute__((constructor)) static void LeaveMark()
{
    if (std::FILE* mark = std::fopen(MARK, "w"))
        std::fclose(mark);
}
#endif

#ifdef PLUGIN_METADATA
extern "C" __attribute__((section(".qtmetadata"), used)) const unsigned char qt_pluginMetaData[] = {
#include PLUGIN_METADATA
};
#endif
