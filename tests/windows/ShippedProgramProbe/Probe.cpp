// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A Windows program with one fault chosen at build time (CMakeLists.txt).

#include <windows.h>

#include <uxtheme.h>

#ifdef PROBE_direct_import
#include <dbghelp.h>
#endif

#ifdef PROBE_writable_code
// Code in a section that may also be written.
asm(".section .wx,\"wx\"\n"
    ".globl writable_code\n"
    "writable_code: ret\n"
    ".text\n");
extern "C" void writable_code();
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // A DLL the real program delay-loads, so that its import data is laid out the same way.
    IsThemeActive();
#ifdef PROBE_direct_import
    SymInitialize(GetCurrentProcess(), nullptr, FALSE);
#endif
#ifdef PROBE_writable_code
    writable_code();
#endif
#ifdef PROBE_build_path
    // Where the source is, as a build without -ffile-prefix-map keeps it.
    OutputDebugStringA(__FILE__);
#endif
#ifdef PROBE_build_path_utf16
#define WIDE_TEXT(Text) L##Text
#define WIDE(Text) WIDE_TEXT(Text)
    OutputDebugStringW(WIDE(__FILE__));
#endif
    return 0;
}
