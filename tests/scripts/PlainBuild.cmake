# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures, builds and installs the project the way a distribution does,
# with the default options, into WORK_DIR: it must look for no test or
# benchmark package, must not turn warnings into errors, and must install the
# program.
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

file(READ ${build}/compile_commands.json commands)
if(commands MATCHES "-Werror")
  message(FATAL_ERROR "A plain build turns warnings into errors:\n${commands}")
endif()

run(build ${CMAKE_COMMAND} --build ${build})
run(install ${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
if(NOT EXISTS ${prefix}/bin/shortest-path)
  message(FATAL_ERROR "The install put no program in ${prefix}/bin:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "Configured, built and installed without test packages or -Werror")
