// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Built with the Windows program's own flags and its guard against DLLs from
// its own folder. Given "window", it shows a window, as the guard must not,
// until the window is closed; given nothing, it runs the guard with a Windows
// that refuses to take DLLs from System32 alone.

#include "SystemLibrariesOnly.h"

#include <cstring>

namespace {

BOOL WINAPI Refuse(DWORD)
{
    return FALSE;
}

LRESULT CALLBACK WindowProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

int ShowWindowUntilClosed(HINSTANCE Instance)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = Instance;
    windowClass.lpszClassName = L"Probe";
    RegisterClassW(&windowClass);
    CreateWindowExW(0, L"Probe", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                    Instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR CommandLine, int)
{
    if (std::strcmp(CommandLine, "window") == 0)
        return ShowWindowUntilClosed(Instance);
    LoadLibrariesFromSystem32Only(Refuse);
    return 0;
}
