# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The same source gives the same bytes, wherever and whenever it is built: no
# build path goes into a binary, and every time stamp that the build writes
# (resources, archives) is SOURCE_DATE_EPOCH, by default the time of the last
# commit.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SHORTEST_PATH_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE SHORTEST_PATH_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status
                    ERROR_QUIET)
    if(NOT git_status EQUAL 0)
      unset(SHORTEST_PATH_SOURCE_DATE_EPOCH)
    endif()
  endif()
endif()

if(NOT SHORTEST_PATH_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(STATUS "No SOURCE_DATE_EPOCH and no commit to take it from: time stamps are the build's own")
  return()
endif()
message(STATUS "Time stamps of the build: SOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH}")

# Paths in the binaries are relative to the source and build folders. The
# build folder's map comes last, since GCC takes the last matching one and the
# build folder is often inside the source folder.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

# The build's own commands (resource compiler, compression) read the time
# stamp from their environment.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "\"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH}")

# So does CPack, which reads this file before it packs.
set(reproducible_cpack_config ${PROJECT_BINARY_DIR}/CPackReproducible.cmake)
file(WRITE ${reproducible_cpack_config}
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
  "  set(ENV{SOURCE_DATE_EPOCH} ${SHORTEST_PATH_SOURCE_DATE_EPOCH})\n"
  "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${reproducible_cpack_config})
