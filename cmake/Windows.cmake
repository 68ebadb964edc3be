# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, cross-compiled against a static Qt: one self-contained
# GUI executable, and tests that run under Wine.

# The C and C++ run-time libraries go into every executable, so that none
# needs a DLL beside it.
add_link_options(-static)
# No link time in the executable's header, so that it rebuilds bit for bit.
add_link_options(LINKER:--no-insert-timestamp)
# Loaded at a random address, high-entropy on 64 bits, with its data never
# executable: the linker's defaults today, asked for so that they stay.
add_link_options(LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)

# Test programs built here run under Wine, in a prefix of the project's own,
# on Qt's offscreen platform: without the display of the terminal they are
# run from, whose prefix is the one for programs shown on a display.
set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY -u WAYLAND_DISPLAY ${PROJECT_SOURCE_DIR}/tools/wine-run.sh)

include(${CMAKE_CURRENT_LIST_DIR}/DelayLoad.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ShippedProgram.cmake)
