# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser build: the program as the module of a page, and site/, the
# folder of static files that any web host serves as it is: the page, its
# script and style, Qt's loader, the program's module and its script, the
# icon, the licence and notices, a compressed copy of each large file in
# brotli and gzip for hosts that serve them, the record of what built them
# and a file of their checksums that sha256sum -c reads.
set(SHORTEST_PATH_SITE ${PROJECT_BINARY_DIR}/site)

# The page is titled as the program is, in its own words.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/Program.cpp title_line ENCODING UTF-8 REGEX "SetTitle\\(QStringLiteral\\(\"")
if(NOT title_line MATCHES "SetTitle\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)")
  message(FATAL_ERROR "src/Program.cpp sets no title that the page can take")
endif()
set(page_title ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/Program.cpp)

# A page has no fonts of the system's: the window's font goes among the
# resources, which the application adds as it starts.
find_file(SHORTEST_PATH_WEB_FONT truetype/liberation/LiberationSerif-Regular.ttf
          PATHS /usr/share/fonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_filename_component(web_font_folder ${SHORTEST_PATH_WEB_FONT} DIRECTORY)
qt_add_resources(controls fonts PREFIX /fonts BASE ${web_font_folder} FILES ${SHORTEST_PATH_WEB_FONT})

set(notices ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
include(${PROJECT_SOURCE_DIR}/cmake/Notices.cmake)
file(WRITE ${notices}
  "shortest-path.wasm and shortest-path.js contain, linked statically, the\n"
  "libraries below, and the program carries the font below. Each is used under\n"
  "the licence given in its notice; the source of each is Debian's.\n")
append_qt_notice()
append_notice("Emscripten's run-time libraries (musl, libc++, libc++abi, compiler-rt, dlmalloc)"
              /usr/share/doc/emscripten/copyright)
append_notice("Liberation Serif, used under the SIL Open Font License 1.1"
              /usr/share/doc/fonts-liberation/copyright)

# The record of what built the files.
set(record ${PROJECT_BINARY_DIR}/shortest-path-${PROJECT_VERSION}-web-build-record.txt)
set(record_packages cmake ninja-build emscripten qt6-base-dev fonts-liberation brotli gzip)
list(JOIN record_packages "," record_packages)
add_custom_target(web_build_record
  COMMAND ${CMAKE_COMMAND} -DFOR=web -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DQT_PREFIX=${QT6_INSTALL_PREFIX}
          -DVERSION=${PROJECT_VERSION} -DSOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH}
          -DPACKAGES=${record_packages} -DOUTPUT=${record}
          -P ${PROJECT_SOURCE_DIR}/cmake/BuildRecord.cmake
  BYPRODUCTS ${record}
  VERBATIM)

find_program(BROTLI_EXECUTABLE brotli REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(GZIP_EXECUTABLE gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(web_sources ${PROJECT_SOURCE_DIR}/resources/web)
# Assembled again whenever the program, the page or the record changes.
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${SHORTEST_PATH_SITE} -DPAGE=${web_sources}
          -DPROGRAM=$<TARGET_FILE_DIR:shortest-path>/shortest-path
          -DTITLE=${page_title}
          -DICON=${PROJECT_SOURCE_DIR}/resources/icon.svg -DICON_32=${SHORTEST_PATH_ICON_FOLDER}/32.png
          -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DNOTICES=${notices} -DRECORD=${record}
          -DBROTLI=${BROTLI_EXECUTABLE} -DGZIP=${GZIP_EXECUTABLE}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS shortest-path web_build_record
  VERBATIM)

# The page's policy allows no script made from a string: the module's script
# builds its calls into the program without one.
target_link_options(shortest-path PRIVATE -sDYNAMIC_EXECUTION=0)
# Qt's browser platform carries DejaVu and Vera fonts, about 1 MB of the
# module, for pages that bring none. This one brings the window's
# font, which then draws every text Qt draws, the message boxes' too: the
# fonts' resource is left out of the link, by clearing the object of Qt's
# that pulls it in, so the module is smaller by their bytes.
set(qt_fonts Qt6::QWasmIntegrationPlugin_resources_1)
get_target_property(qt_fonts_object ${qt_fonts} IMPORTED_OBJECTS_RELEASE)
if(NOT qt_fonts_object MATCHES "qrc_wasmfonts_init")
  message(FATAL_ERROR "${qt_fonts} is not the resource of the fonts of Qt's browser platform")
endif()
set_target_properties(${qt_fonts} PROPERTIES IMPORTED_OBJECTS_RELEASE "")

# The pictures are XPM and PNG, which Qt reads itself: no image format
# plugin goes into the module.
qt_import_plugins(shortest-path EXCLUDE_BY_TYPE imageformats)

# A command that fails all the same, such as one that runs out of memory,
# reaches the message loop's error box as on the desktops: the
# program's own code is built to pass exceptions on, and the module to catch
# them (Qt's code, which none crosses, stays as it is). A page takes at most
# 1 GiB, which the browser can give beside everything else a machine runs.
foreach(target runtime controls shortest_path_units shortest_path_setup shortest-path)
  target_compile_options(${target} PRIVATE -fexceptions)
endforeach()
target_link_options(shortest-path PRIVATE -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sMAXIMUM_MEMORY=1GB)
