# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# One Wine session for the whole run of the suites built for Windows.
add_test(NAME wine_session_start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --start-session)
add_test(NAME wine_session_end COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --end-session)
# The first start also makes the Wine prefix; wine-run.sh bounds each of its
# steps itself and says which one failed.
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 900)
set_tests_properties(wine_session_end PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 60)

# What a Windows user gets, checked from Linux by a test program of the Linux
# build: the executable under Wine on an X server of the test's own, and the
# libraries it imports.
set(SHORTEST_PATH_HOST_TESTS "" CACHE FILEPATH "The Linux build's windows_program_tests")
if(NOT SHORTEST_PATH_HOST_TESTS)
  message(STATUS "SHORTEST_PATH_HOST_TESTS is not set: the executable's own tests are left out")
  return()
endif()

add_test(NAME windows_program_tests COMMAND ${SHORTEST_PATH_HOST_TESTS})
set_tests_properties(windows_program_tests PROPERTIES TIMEOUT 600 ENVIRONMENT
  "SHORTEST_PATH_WINDOWS_PROGRAM=$<TARGET_FILE:shortest-path>;SHORTEST_PATH_OBJDUMP=${CMAKE_OBJDUMP}")
