// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A Windows program that does nothing of its own but show a window for a
// moment: what it loads, Wine loads for any program.

#include <windows.h>

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"bystander", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  nullptr, nullptr, Instance, nullptr);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    DestroyWindow(window);
    return 0;
}
