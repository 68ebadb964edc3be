# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The same source gives the same bytes, wherever and whenever it is built: no
# build path goes into a binary, and every time stamp that the build writes
# (resources, archives) is SOURCE_DATE_EPOCH, by default the time of the last
# commit.

# Paths in the binaries are relative to the source and build folders, whether
# or not there is a time stamp. The build folder's map comes last, since GCC
# takes the last matching one and the build folder is often inside the source
# folder.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

# Why no commit gives the time stamp, for the messages below.
set(no_commit "SOURCE_DATE_EPOCH is set but is no number of seconds")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SHORTEST_PATH_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(no_commit "git is not installed to read this source tree's last commit")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE SHORTEST_PATH_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status
                    ERROR_VARIABLE git_error
                    ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT git_status EQUAL 0)
      unset(SHORTEST_PATH_SOURCE_DATE_EPOCH)
      # git says so when the tree is no checkout; anything else, such as a
      # checkout of another user's that git will not read, it says in its
      # own words.
      if(git_error MATCHES "not a git repository")
        set(no_commit "this source tree has no commit to take it from")
      else()
        set(no_commit "git cannot read this source tree's last commit: ${git_error}")
      endif()
    endif()
  endif()
endif()

# A release must rebuild bit for bit, so it has a time stamp or no build; a
# developer's build goes on with its own times.
option(SHORTEST_PATH_RELEASE "Refuse to build without a time stamp to rebuild the same bytes with" OFF)
if(NOT SHORTEST_PATH_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  if(SHORTEST_PATH_RELEASE)
    message(FATAL_ERROR "A release needs a time stamp, and ${no_commit}. "
                        "Set SOURCE_DATE_EPOCH to the release's time in seconds since 1970 and build again, "
                        "for instance, for a release of 18 December 2026: "
                        "export SOURCE_DATE_EPOCH=$(date -u -d 2026-12-18 +%s)")
  endif()
  message(STATUS "No time stamp (${no_commit}): time stamps are the build's own")
  unset(SHORTEST_PATH_SOURCE_DATE_EPOCH)
  return()
endif()
message(STATUS "Time stamps of the build: SOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH}")

# The time stamp goes to just the commands that read it, each in its own way.
# The compressed documents need none (gzip -n), nor does the Windows icon;
# the Windows installer's script is given it (BuildMsi.cmake), and windres
# writes none. Qt's resource compiler records each file's modification time,
# or SOURCE_DATE_EPOCH from its environment; the commands that
# qt_add_resources() writes take no environment, so Qt6::rcc names a script
# that runs rcc with it.
get_target_property(qt_rcc Qt6::rcc LOCATION)
set(rcc_with_time_stamp ${PROJECT_BINARY_DIR}/rcc-with-time-stamp)
file(CONFIGURE OUTPUT ${rcc_with_time_stamp}
  CONTENT "#!/bin/sh\nSOURCE_DATE_EPOCH=@SHORTEST_PATH_SOURCE_DATE_EPOCH@ exec \"@qt_rcc@\" \"$@\"\n" @ONLY)
file(CHMOD ${rcc_with_time_stamp} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                              GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
get_target_property(rcc_configurations Qt6::rcc IMPORTED_CONFIGURATIONS)
set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION ${rcc_with_time_stamp})
foreach(configuration IN LISTS rcc_configurations)
  set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION_${configuration} ${rcc_with_time_stamp})
endforeach()

# CPack reads this file before it packs.
set(reproducible_cpack_config ${PROJECT_BINARY_DIR}/CPackReproducible.cmake)
file(WRITE ${reproducible_cpack_config}
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
  "  set(ENV{SOURCE_DATE_EPOCH} ${SHORTEST_PATH_SOURCE_DATE_EPOCH})\n"
  "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${reproducible_cpack_config})
