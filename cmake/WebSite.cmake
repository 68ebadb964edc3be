# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Assembles the browser build's folder of static files. Run as a script
# (cmake -P) with SITE (the folder), PAGE (the page's sources), PROGRAM (the
# linked program, less the endings of its .js and .wasm), TITLE, ICON (the
# scalable icon), ICON_32 (its 32-pixel image), LICENSE, NOTICES, RECORD,
# BROTLI and GZIP. The folder is made afresh beside the old one and takes
# its place whole, so that a host serving it never sees it half made.

cmake_minimum_required(VERSION 3.25)

set(work ${SITE}.new)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

get_filename_component(program_folder ${PROGRAM} DIRECTORY)
file(COPY_FILE ${PROGRAM}.wasm ${work}/shortest-path.wasm)
file(COPY_FILE ${PROGRAM}.js ${work}/shortest-path.js)
file(COPY_FILE ${program_folder}/qtloader.js ${work}/qtloader.js)
file(COPY_FILE ${PAGE}/page.js ${work}/page.js)
file(COPY_FILE ${PAGE}/page.css ${work}/page.css)
file(COPY_FILE ${ICON} ${work}/icon.svg)
file(COPY_FILE ${ICON_32} ${work}/icon-32.png)
file(COPY_FILE ${LICENSE} ${work}/LICENSE.txt)
file(COPY_FILE ${NOTICES} ${work}/THIRD-PARTY-NOTICES.txt)

# The page's progress bar counts the module's bytes up to its size.
set(SHORTEST_PATH_TITLE ${TITLE})
file(SIZE ${work}/shortest-path.wasm SHORTEST_PATH_WASM_BYTES)
configure_file(${PAGE}/index.html.in ${work}/index.html @ONLY)

# The compressed copies, with no name or time of their own inside.
foreach(large shortest-path.wasm shortest-path.js qtloader.js)
  execute_process(COMMAND ${BROTLI} --best --force --keep ${work}/${large} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GZIP} -9 --no-name --keep --force ${work}/${large} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

get_filename_component(record_name ${RECORD} NAME)
file(COPY_FILE ${RECORD} ${work}/${record_name})

# Every file but the list itself, by name, as sha256sum writes them.
file(GLOB files RELATIVE ${work} ${work}/*)
list(SORT files)
set(sums)
foreach(name IN LISTS files)
  file(SHA256 ${work}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${work}/SHA256SUMS "${sums}")

file(REMOVE_RECURSE ${SITE}.old)
if(EXISTS ${SITE})
  file(RENAME ${SITE} ${SITE}.old)
endif()
file(RENAME ${work} ${SITE})
file(REMOVE_RECURSE ${SITE}.old)
