// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's Windows platform asks Direct3D 9 which graphics card drives the main
// screen the first time it creates a top-level window, only to keep OpenGL
// windows off the screen of a second card where some drivers crash. The
// program paints with Qt's raster engine and has no OpenGL window, yet the
// question alone loads Direct3D and, through it, the graphics driver (under
// Wine, OpenGL too) at every start. So the program answers it itself:
// Direct3D 9 is not there. Qt then puts each window where it asked, and no
// graphics library is loaded.

#include <d3d9.h>

IDirect3D9* WINAPI Direct3DCreate9(UINT)
{
    return nullptr;
}
