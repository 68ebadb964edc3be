#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Qt for WebAssembly that the browser build links against:
# Debian's own source of the Qt installed here, compiled with Debian's
# emscripten, with only the parts the program uses. It needs Debian 13 or
# later (Qt 6.8 and emscripten 3.1.69). It is done once for each user, each
# version of Qt's source, each version of emscripten and each recipe, into the
# user's cache folder outside the repository, and reused from then on.
# Prints the Qt prefix.
set -eu

project=$(cd "$(dirname "$0")/.." && pwd)
cache=${SHORTEST_PATH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shortest-path}
. "$project/tools/qt-source.sh"
version=$(qt_source_version)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# The compiler Qt is built with, whose libraries and run-time code go into
# every program linked against it.
compiler=$(dpkg-query -W -f='${Version}' emscripten)
# A change to how Qt is built (the code of this script, not its comments)
# gives a new folder, so that no Qt built the old way is taken for the new
# one.
recipe=$(grep -hv '^[[:space:]]*#' "$project/tools/build-web-qt.sh" "$project/tools/qt-source.sh" |
  sha256sum | cut -c1-12)
prefix="$cache/qt6-base-$version-wasm-emscripten-$compiler-$recipe"

work="$cache/qt6-base-$version-wasm-work"
begin_qt_build "$prefix" "$work" \
  "Building Qt $version for WebAssembly into $prefix (once for this user, this Qt and this emscripten; about 10 minutes on two idle cores)"
mkdir -p "$work/build"

# Qt's resource compiler stamps each file with its time, which unpacking and
# patching the source give anew: the time of Debian's last change to the
# source stands for them all, so that every build of this Qt gives the same
# bytes.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog --file "$source_dir/debian/changelog" --show-field Timestamp)
export SOURCE_DATE_EPOCH

# Debian's emscripten lives in /usr/share/emscripten, where Qt finds it by
# EMSDK, with its system libraries built.
export EMSDK=/usr/share/emscripten

# Host tools (moc, rcc) are Debian's own. Qt's own copies of zlib, PCRE2,
# FreeType and HarfBuzz go in, as a page has no system libraries to link.
# Network, SQL, D-Bus, printing, XML and the rest are not used by the
# program, nor are the widgets, dialogs, document formats, image formats
# and the MIME database turned off below: what is left out of Qt is left
# out of every download. Asyncify lets a modal message box wait in its own event loop, as
# on a desktop. Source and build paths in Qt's code are mapped to "qt".
(cd "$work/build" && "$source_dir/configure" >&2 \
  -platform wasm-emscripten \
  -qt-host-path /usr \
  -prefix "$prefix" \
  -release -optimize-size \
  -device-option QT_EMSCRIPTEN_ASYNCIFY=1 \
  -nomake tests -nomake examples \
  -- \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
  -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=qt" \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=qt" \
  -DFEATURE_system_zlib=OFF \
  -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_harfbuzz=OFF \
  $qt_modules_unused \
  -DFEATURE_mimetype=OFF \
  -DFEATURE_graphicsview=OFF \
  -DFEATURE_filedialog=OFF \
  -DFEATURE_colordialog=OFF \
  -DFEATURE_fontdialog=OFF \
  -DFEATURE_wizard=OFF \
  -DFEATURE_mdiarea=OFF \
  -DFEATURE_calendarwidget=OFF \
  -DFEATURE_datetimeedit=OFF \
  -DFEATURE_dockwidget=OFF \
  -DFEATURE_toolbox=OFF \
  -DFEATURE_lcdnumber=OFF \
  -DFEATURE_dial=OFF \
  -DFEATURE_keysequenceedit=OFF \
  -DFEATURE_fontcombobox=OFF \
  -DFEATURE_splashscreen=OFF \
  -DFEATURE_undocommand=OFF \
  -DFEATURE_textmarkdownreader=OFF \
  -DFEATURE_textmarkdownwriter=OFF \
  -DFEATURE_textodfwriter=OFF \
  -DFEATURE_movie=OFF \
  -DFEATURE_gestures=OFF \
  -DFEATURE_imageformat_bmp=OFF \
  -DFEATURE_imageformat_ppm=OFF \
  -DFEATURE_imageformat_xbm=OFF \
  -DFEATURE_jpeg=OFF \
  -DFEATURE_gif=OFF \
  -DFEATURE_ico=OFF)

cmake --build "$work/build" >&2
cmake --install "$work/build" >&2

finish_qt "$source_dir" "$prefix" "$work"
