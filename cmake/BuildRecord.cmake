# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the record published beside the Windows downloads or the browser's
# files: what built them, so that anyone can build the same bytes again and
# compare. Run as a script (cmake -P) with FOR (windows or web), SOURCE_DIR,
# QT_PREFIX (the Qt's folder, named after the version of Debian's Qt source,
# the compiler's and the recipe it was built by), VERSION,
# SOURCE_DATE_EPOCH, PACKAGES (the Debian packages of the tools) and OUTPUT.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse HEAD
  RESULT_VARIABLE status OUTPUT_VARIABLE commit ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(status EQUAL 0)
  execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(changes)
    string(APPEND commit ", with changes not committed")
  endif()
else()
  set(commit "none: not built from a git checkout")
endif()

string(REPLACE "," ";" packages "${PACKAGES}")
execute_process(COMMAND dpkg-query -W "-f=  \${Package} \${Version}\n" ${packages}
  RESULT_VARIABLE status OUTPUT_VARIABLE versions ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-query cannot name the tools' versions: ${errors}")
endif()

if(FOR STREQUAL "windows")
  set(what "for 64-bit Windows: what built the zip and the installer")
  set(qt_folder "^qt6-base-(.+)-mingw-w64-gcc-(.+)-static-([0-9a-f]+)$")
  set(compiler g++-mingw-w64-x86-64-posix)
elseif(FOR STREQUAL "web")
  set(what "for the browser: what built the page and its files")
  set(qt_folder "^qt6-base-(.+)-wasm-emscripten-(.+)-([0-9a-f]+)$")
  set(compiler emscripten)
else()
  message(FATAL_ERROR "FOR is windows or web, not '${FOR}'")
endif()
get_filename_component(qt ${QT_PREFIX} NAME)
if(NOT qt MATCHES "${qt_folder}")
  message(FATAL_ERROR "${QT_PREFIX} is not a Qt built by tools/build-${FOR}-qt.sh")
endif()

# The Debian release whose packages these are, as its os-release names it.
cmake_host_system_information(RESULT release QUERY DISTRIB_PRETTY_NAME)
if(NOT release)
  message(FATAL_ERROR "/etc/os-release names no release for the tools' packages")
endif()

file(WRITE ${OUTPUT}.unfinished
  "Поиск кратчайшего пути ${VERSION} ${what}\n"
  "\n"
  "Source: commit ${commit}\n"
  "SOURCE_DATE_EPOCH: ${SOURCE_DATE_EPOCH}\n"
  "Qt: Debian's source of qt6-base ${CMAKE_MATCH_1}, built with ${compiler} ${CMAKE_MATCH_2} by tools/build-${FOR}-qt.sh (recipe ${CMAKE_MATCH_3})\n"
  "Packages of ${release}:\n"
  "${versions}")
file(COPY_FILE ${OUTPUT}.unfinished ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.unfinished)
