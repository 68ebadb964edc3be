# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The rule that makes a Windows program as the downloads ship it: stripped,
# checked and signed (ShipProgram.cmake, CheckProgram.cmake).

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/KnownDlls.cmake)
set(SHORTEST_PATH_CMAKE_FOLDER ${CMAKE_CURRENT_LIST_DIR})
# Spells folders beyond ASCII in UTF-16 for the check.
find_program(ICONV_EXECUTABLE iconv REQUIRED)

# Makes Output from the program of Target. The check refuses a program that
# names the source or build folder, $HOME or one of BUILD_PATHS. SIGNING
# holds the signing settings of Sign.cmake, as -D options, none for an
# unsigned program, and DEPENDS the files they name.
function(shortest_path_shipped_program Target Output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "BUILD_PATHS;SIGNING;DEPENDS")
  set(paths ${arg_BUILD_PATHS} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  # A home folder of "/" would be in every path.
  if(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" MATCHES "^/*$")
    list(APPEND paths $ENV{HOME})
  endif()
  list(REMOVE_DUPLICATES paths)

  # The strings of the same binutils, beside its objdump.
  string(REGEX REPLACE "objdump$" "strings" strings "${CMAKE_OBJDUMP}")
  if(NOT EXISTS "${strings}")
    message(FATAL_ERROR "The MinGW-w64 binutils have no strings beside ${CMAKE_OBJDUMP}")
  endif()

  set(settings ${CMAKE_CURRENT_BINARY_DIR}/${Target}-check.cmake)
  # Each value quoted, so that an empty one is set empty rather than unset,
  # and a list stays one value.
  set(content "")
  foreach(setting IN ITEMS "OBJDUMP;${CMAKE_OBJDUMP}" "STRINGS;${strings}" "ICONV;${ICONV_EXECUTABLE}"
                           "KNOWN_DLLS;${SHORTEST_PATH_KNOWN_DLLS}" "API_SET_PREFIX;${SHORTEST_PATH_API_SET_PREFIX}"
                           "BUILD_PATHS;${paths}")
    list(POP_FRONT setting name)
    string(APPEND content "set(${name} [==[${setting}]==])\n")
  endforeach()
  file(CONFIGURE OUTPUT ${settings} CONTENT "${content}" @ONLY)

  set(scripts ${SHORTEST_PATH_CMAKE_FOLDER}/ShipProgram.cmake ${SHORTEST_PATH_CMAKE_FOLDER}/CheckProgram.cmake
              ${SHORTEST_PATH_CMAKE_FOLDER}/Sign.cmake)
  add_custom_command(OUTPUT ${Output}
    COMMAND ${CMAKE_COMMAND} -DSTRIP=${CMAKE_STRIP} -DPROGRAM=$<TARGET_FILE:${Target}> -DOUTPUT=${Output}
            -DSOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH} -DCHECK_SETTINGS=${settings}
            ${arg_SIGNING} -P ${SHORTEST_PATH_CMAKE_FOLDER}/ShipProgram.cmake
    DEPENDS ${Target} ${scripts} ${settings} ${arg_DEPENDS}
    VERBATIM)
endfunction()
