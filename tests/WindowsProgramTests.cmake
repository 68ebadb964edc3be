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
# build: the executable under Wine on an X server of the test's own, the
# libraries it imports, the installer installed, upgraded and removed under
# Wine, both downloads rebuilt bit for bit, and the build refusing to ship a
# program that breaks a promise of the README's "Security".
set(SHORTEST_PATH_HOST_TESTS "" CACHE FILEPATH "The Linux build's windows_program_tests")
if(NOT SHORTEST_PATH_HOST_TESTS)
  message(STATUS "SHORTEST_PATH_HOST_TESTS is not set: the executable's own tests are left out")
  return()
endif()

# A newer version of the installer, for the upgrade test.
math(EXPR newer_patch "${PROJECT_VERSION_PATCH} + 1")
set(newer_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${newer_patch})
set(newer_installer ${CMAKE_CURRENT_BINARY_DIR}/shortest-path-${newer_version}-win64.msi)
shortest_path_msi(${newer_installer} ${newer_version} ${SHORTEST_PATH_SHIPPED_PROGRAM})

# The same version rebuilt from a program whose bytes differ, as a build
# from changed sources would: here by a few bytes after its end, which
# Windows does not load.
set(rebuilt_program ${CMAKE_CURRENT_BINARY_DIR}/rebuilt/shortest-path.exe)
set(rebuild_script ${CMAKE_CURRENT_BINARY_DIR}/rebuilt/rebuild.cmake)
file(WRITE ${rebuild_script} "file(COPY_FILE \${PROGRAM} \${OUTPUT})\nfile(APPEND \${OUTPUT} rebuilt)\n")
add_custom_command(OUTPUT ${rebuilt_program}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=${SHORTEST_PATH_SHIPPED_PROGRAM} -DOUTPUT=${rebuilt_program} -P ${rebuild_script}
  DEPENDS ${SHORTEST_PATH_SHIPPED_PROGRAM}
  VERBATIM)
set(rebuilt_installer ${CMAKE_CURRENT_BINARY_DIR}/rebuilt/shortest-path-${PROJECT_VERSION}-win64.msi)
shortest_path_msi(${rebuilt_installer} ${PROJECT_VERSION} ${rebuilt_program})
add_custom_target(test_installers ALL DEPENDS ${newer_installer} ${rebuilt_installer})

# A program built with the Windows program's flags whose stack is smashed on
# request, for the test that its canaries are checked.
add_executable(stack_smash_probe scripts/StackSmashProbe.cpp)
target_link_libraries(stack_smash_probe PRIVATE project_warnings)

# The program's guard against DLLs from its own folder, run with a Windows
# that refuses it, for the test that it then loads nothing.
add_executable(refused_search_order_probe WIN32 scripts/RefusedSearchOrderProbe.cpp)
target_link_libraries(refused_search_order_probe PRIVATE system_libraries_guard project_warnings)

# The import libraries of the DLLs the program delay-loads, which name them.
set(delay_load_libraries)
foreach(dll IN LISTS SHORTEST_PATH_DELAY_LOADED)
  list(APPEND delay_load_libraries ${SHORTEST_PATH_IMPORT_${dll}})
endforeach()
list(JOIN delay_load_libraries ":" delay_load_libraries)

set(host_test_environment
  "SHORTEST_PATH_WINDOWS_UNSTRIPPED_PROGRAM=$<TARGET_FILE:shortest-path>"
  "SHORTEST_PATH_WINDOWS_STACK_SMASH_PROBE=$<TARGET_FILE:stack_smash_probe>"
  "SHORTEST_PATH_WINDOWS_REFUSED_SEARCH_ORDER_PROBE=$<TARGET_FILE:refused_search_order_probe>"
  "SHORTEST_PATH_WINDOWS_NM=${CMAKE_NM}"
  "SHORTEST_PATH_WINDOWS_OBJDUMP=${CMAKE_OBJDUMP}"
  "SHORTEST_PATH_WINDOWS_PROGRAM=${SHORTEST_PATH_SHIPPED_PROGRAM}"
  "SHORTEST_PATH_WINDOWS_BUILD_DIR=${PROJECT_BINARY_DIR}"
  "SHORTEST_PATH_WINDOWS_CXX=${CMAKE_CXX_COMPILER}"
  "SHORTEST_PATH_WINDOWS_DLLTOOL=${CMAKE_DLLTOOL}"
  "SHORTEST_PATH_WINDOWS_DELAY_LOAD_LIBRARIES=${delay_load_libraries}"
  "SHORTEST_PATH_WINDOWS_RC=${CMAKE_RC_COMPILER}"
  "SHORTEST_PATH_WINDOWS_INSTALLER=${SHORTEST_PATH_MSI}"
  "SHORTEST_PATH_WINDOWS_BUILD_RECORD=${SHORTEST_PATH_BUILD_RECORD}"
  "SHORTEST_PATH_WINDOWS_NEWER_INSTALLER=${newer_installer}"
  "SHORTEST_PATH_WINDOWS_NEWER_VERSION=${newer_version}"
  "SHORTEST_PATH_WINDOWS_REBUILT_INSTALLER=${rebuilt_installer}"
  "SHORTEST_PATH_WINDOWS_REBUILT_PROGRAM=${rebuilt_program}"
  "SHORTEST_PATH_WINDOWS_TOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}"
  "SHORTEST_PATH_WINDOWS_QT_PREFIX=${QT6_INSTALL_PREFIX}"
  "SHORTEST_PATH_WINDOWS_QT_CACHE=${SHORTEST_PATH_QT_CACHE}"
  "SHORTEST_PATH_WINDOWS_QT_WORK=${SHORTEST_PATH_QT_WORK}")

# Each group of the host tests as a test of its own, with its own time limit.
function(add_host_tests Name Filter Timeout)
  add_test(NAME ${Name} COMMAND ${SHORTEST_PATH_HOST_TESTS} --gtest_filter=${Filter})
  set_tests_properties(${Name} PROPERTIES ENVIRONMENT "${host_test_environment}" TIMEOUT ${Timeout})
endfunction()
# The program's own tests and the signing tests share one Wine prefix for
# programs on a display, whose sessions must not overlap: the program's own
# run one at a time in one group, and the two groups never run together.
add_host_tests(windows_program_tests "-WindowsInstallerTest.*:WindowsBuild.*" 1800)
add_host_tests(windows_installer_tests "WindowsInstallerTest.*" 1200)
add_host_tests(windows_reproducible_build_tests "WindowsBuild.*RebuildBitForBit" 2400)
add_host_tests(windows_signing_tests "WindowsBuild.Signs*" 1800)
add_host_tests(windows_release_check_tests "WindowsBuild.Refuses*" 900)
set_tests_properties(windows_program_tests windows_signing_tests PROPERTIES RESOURCE_LOCK wine_display_prefix)
