# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a test of the build in BUILD_DIR has no time limit of its own: a
# test that hangs must fail with its name, not hold the run.
#
#   cmake -DCTEST=... -DBUILD_DIR=... -P TimeLimits.cmake

execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest cannot list the tests: ${errors}")
endif()

string(JSON tests GET "${listing}" tests)
string(JSON count LENGTH "${tests}")
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no tests")
endif()
set(unlimited)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON test GET "${tests}" ${index})
  string(JSON name GET "${test}" name)
  string(JSON properties ERROR_VARIABLE no_properties GET "${test}" properties)
  if(no_properties OR NOT properties MATCHES "\"name\" *: *\"TIMEOUT\"")
    list(APPEND unlimited ${name})
  endif()
endforeach()
if(unlimited)
  list(JOIN unlimited "\n  " unlimited)
  message(FATAL_ERROR "Tests without a time limit:\n  ${unlimited}")
endif()
message(STATUS "All ${count} tests have a time limit")
