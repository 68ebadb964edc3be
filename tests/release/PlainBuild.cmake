# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures, builds and installs the project the way a distribution does,
# with the default options, into WORK_DIR: it must look for no test or
# benchmark package, must not turn warnings into errors, must be optimised and
# hardened, must give the build's time stamp to no ctest, cpack or install
# rule, and must install the program. Configured once more without a time
# stamp, it must still map the build paths out of the binaries, and a
# release must be refused. Configured
# with a packager's flags that turn off format-security errors and RELRO, it
# must keep them off.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX_COMPILER=... -P PlainBuild.cmake

# X11 is not among them: the window asks the X11 window manager for its frame
# through libxcb, which Qt's own development package brings in.
set(test_packages GTest benchmark Qt6Test)
set(build ${WORK_DIR}/build)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Every find_package of a listed package writes a debug log, found or not.
list(JOIN test_packages "," watched)
run(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    --debug-find-pkg=${watched})
string(REGEX MATCHALL "find_package considered [^\n]*" looked_for "${output}")
if(looked_for)
  list(JOIN looked_for "\n" looked_for)
  message(FATAL_ERROR "A plain configure looks for a test package:\n${looked_for}")
endif()
# The same log shows a test package looked for where the tests are asked for.
run(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/with-tests -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DBUILD_TESTING=ON --debug-find-pkg=GTest)
if(NOT output MATCHES "find_package considered")
  message(FATAL_ERROR "The configure's log shows no test package looked for, even with the tests:\n${output}")
endif()

file(READ ${build}/compile_commands.json commands)
# Debian's own builds make this one warning an error, and so does ours.
string(REPLACE "-Werror=format-security" "" other_commands "${commands}")
if(other_commands MATCHES "-Werror")
  message(FATAL_ERROR "A plain build turns warnings into errors:\n${commands}")
endif()
# No build type given is Release; the hardening goes into every compile.
string(REGEX MATCHALL "\"command\": [^\n]*" compiles "${commands}")
foreach(compile IN LISTS compiles)
  foreach(flag -O3 -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=2
               -Werror=format-security)
    string(FIND "${compile}" " ${flag} " at)
    if(at EQUAL -1)
      message(FATAL_ERROR "A plain build compiles without ${flag}:\n${compile}")
    endif()
  endforeach()
endforeach()

# The launcher CTest's dashboards use stays CTest's own: the build's time
# stamp goes to the commands that read it.
set(stamping)
foreach(rules build.ninja Makefile)
  if(EXISTS ${build}/${rules})
    file(STRINGS ${build}/${rules} stamped REGEX "SOURCE_DATE_EPOCH.*(ctest|cpack|cmake_install)")
    if(stamped)
      list(JOIN stamped "\n" stamped)
      message(FATAL_ERROR "The build's time stamp goes to ctest, cpack or the install rules:\n${stamped}")
    endif()
    file(STRINGS ${build}/${rules} stamping REGEX "rcc-with-time-stamp")
  endif()
endforeach()
# It goes where it is read: Qt's resource compiler runs through a script
# that sets it.
file(STRINGS ${build}/rcc-with-time-stamp stamped_rcc REGEX "^SOURCE_DATE_EPOCH=[0-9]+ exec ")
if(NOT stamping OR NOT stamped_rcc)
  message(FATAL_ERROR "The build's rules give Qt's resource compiler no time stamp")
endif()

run(build ${CMAKE_COMMAND} --build ${build})
run(install ${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
if(NOT EXISTS ${prefix}/bin/shortest-path)
  message(FATAL_ERROR "The install put no program in ${prefix}/bin:\n${output}")
endif()

# Without a time stamp (an empty SOURCE_DATE_EPOCH, and none taken from the
# commit) the source and build folders are mapped out of the binaries all
# the same.
set(unstamped ${WORK_DIR}/unstamped)
run(configure ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=
    ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${unstamped} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
if(NOT output MATCHES "No time stamp")
  message(FATAL_ERROR "The build found a time stamp:\n${output}")
endif()
file(READ ${unstamped}/compile_commands.json commands)
foreach(folder ${SOURCE_DIR} ${unstamped})
  string(FIND "${commands}" "-ffile-prefix-map=${folder}=." at)
  if(at EQUAL -1)
    message(FATAL_ERROR "A build without a time stamp leaves ${folder} in the binaries:\n${commands}")
  endif()
endforeach()

# A release is refused without a time stamp, and says how to give it one.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=
    ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/release -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DSHORTEST_PATH_RELEASE=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
# CMake folds the message's lines where it likes.
string(REGEX REPLACE "[ \n]+" " " said "${output}")
if(status EQUAL 0 OR NOT said MATCHES "Set SOURCE_DATE_EPOCH to the release's time")
  message(FATAL_ERROR "A release without a time stamp is not refused (${status}):\n${output}")
endif()

# A packager's flags that turn part of the hardening off stay in force: the
# build puts no opposite after them, where the last one would win.
set(packaged ${WORK_DIR}/packaged)
run(configure ${CMAKE_COMMAND} -E env "CXXFLAGS=-Wno-error=format-security" "LDFLAGS=-Wl,-z,norelro -Wl,-z,lazy"
    ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${packaged} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
file(READ ${packaged}/compile_commands.json commands)
if(commands MATCHES "-Werror=format-security")
  message(FATAL_ERROR "A packager's -Wno-error=format-security is overridden:\n${commands}")
endif()
file(GLOB_RECURSE link_rules ${packaged}/build.ninja ${packaged}/link.txt)
foreach(rules IN LISTS link_rules)
  file(STRINGS ${rules} overriding REGEX "-z,(relro|now)")
  if(overriding)
    list(JOIN overriding "\n" overriding)
    message(FATAL_ERROR "A packager's -z norelro or -z lazy is overridden:\n${overriding}")
  endif()
endforeach()
if(NOT link_rules)
  message(FATAL_ERROR "No link rules in ${packaged}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "Configured, built and installed without test packages or -Werror, optimised and hardened")
