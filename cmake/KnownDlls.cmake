# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The DLLs that Windows 10 and 11 take from System32 whatever folder a program
# starts in: their KnownDLLs. API sets (api-ms-win-*) too, names Windows maps
# to its own DLLs. Windows looks for any other DLL in the program's own folder
# first, so the program may import no other directly (DelayLoad.cmake). The
# build's check of the shipped program and the tests read this one list.
set(SHORTEST_PATH_KNOWN_DLLS
  advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll
  gdi32.dll gdiplus.dll imagehlp.dll imm32.dll kernel32.dll msctf.dll
  msvcrt.dll normaliz.dll nsi.dll ole32.dll oleaut32.dll psapi.dll
  rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll
  user32.dll wldap32.dll ws2_32.dll)
set(SHORTEST_PATH_API_SET_PREFIX api-ms-win-)
