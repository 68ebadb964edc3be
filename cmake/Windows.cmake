# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, cross-compiled against a static Qt: one self-contained
# GUI executable, and tests that run under Wine.

# The C and C++ run-time libraries go into every executable, so that none
# needs a DLL beside it.
add_link_options(-static)
# No link time in the executable's header, so that it rebuilds bit for bit.
add_link_options(LINKER:--no-insert-timestamp)

# Test programs built here run under Wine, in a prefix of the project's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run.sh)
