#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the static Qt for Windows that the Windows build links against:
# Debian's own source of the Qt the Linux build uses, cross-compiled with
# MinGW-w64, with only the parts the program and its tests use. It takes
# about 35 minutes on two idle cores, so it is done once for each user, each
# version of Qt's source, each version of the compiler and each recipe, into
# the user's cache folder outside the repository, and reused from then on.
# Prints the Qt prefix.
set -eu

project=$(cd "$(dirname "$0")/.." && pwd)
cache=${SHORTEST_PATH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shortest-path}
. "$project/tools/qt-source.sh"
version=$(qt_source_version)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# The compiler Qt is built with, by its package's version: its run-time
# code goes into Qt's libraries, so a program must not link a Qt built by
# another version of it.
compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
# A change to how Qt is built (the code of this script or the toolchain, not
# their comments, or the versions of the Windows headers, libraries and
# binutils it is built against) gives a new folder, so that no Qt built the
# old way is taken for the new one.
recipe=$( (grep -hv '^[[:space:]]*#' "$project/tools/build-windows-qt.sh" "$project/tools/qt-source.sh" \
    "$project/cmake/mingw-w64-x86_64.cmake" &&
  dpkg-query -W -f='${Package} ${Version}\n' mingw-w64-x86-64-dev binutils-mingw-w64-x86-64) |
  sha256sum | cut -c1-12)
prefix="$cache/qt6-base-$version-mingw-w64-gcc-$compiler-static-$recipe"

work="$cache/qt6-base-$version-work"
begin_qt_build "$prefix" "$work" \
  "Building Qt $version for Windows into $prefix (once for this user, this Qt and this compiler; about 35 minutes on two idle cores)"

# The installed Qt remembers its toolchain file: keep a copy beside it, so the
# prefix does not depend on where this checkout lives.
cp "$project/cmake/mingw-w64-x86_64.cmake" "$prefix/mingw-w64-x86_64.cmake"

# Host tools (moc, rcc, uic) are Debian's own. Network, SQL, D-Bus, printing,
# XML and the rest are not used by the program. Debian's source lacks the
# tablet support's third-party headers. OpenGL stays on: it costs no DLL and
# the Windows platform plugin needs it to compile.
#
# Nothing of this machine goes into a program linked against this Qt, and no
# such program looks for code on disk:
# - without QLibrary, plugins come only from those linked in: a program never
#   searches its own folder (often Downloads) or any other for one;
# - relocatable, Qt keeps no install prefix of its own, which on Windows
#   would name a folder under the root of the current drive;
# - source and build paths in Qt's code are mapped to "qt".
cmake -S "$source_dir" -B "$work/build" -G Ninja >&2 \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=qt" \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=qt" \
  -DFEATURE_library=OFF \
  -DFEATURE_relocatable=ON \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
  -DBUILD_SHARED_LIBS=OFF \
  -DFEATURE_static_runtime=ON \
  -DQT_BUILD_EXAMPLES=OFF \
  -DQT_BUILD_TESTS=OFF \
  $qt_modules_unused \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_vulkan=OFF \
  -DFEATURE_zstd=OFF \
  -DFEATURE_icu=OFF \
  -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_windeployqt=OFF

cmake --build "$work/build" >&2
cmake --install "$work/build" >&2

finish_qt "$source_dir" "$prefix" "$work"
