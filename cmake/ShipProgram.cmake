# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Windows program as both downloads ship it, run as a script
# (cmake -P) with STRIP, PROGRAM, OUTPUT, SOURCE_DATE_EPOCH, CHECK_SETTINGS
# (CheckProgram.cmake) and the signing settings of Sign.cmake: stripped (strip
# stamps it with SOURCE_DATE_EPOCH), checked, then signed, since stripping a
# signed program would break its signature. A program that fails the check
# is not made, and the build stops saying why.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CheckProgram.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Sign.cmake)

if(SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
endif()
# Made under another name first, so that a failed step leaves no program
# that looks finished.
set(unfinished ${OUTPUT}.unfinished)
file(REMOVE ${OUTPUT} ${unfinished})
execute_process(COMMAND ${STRIP} -o ${unfinished} ${PROGRAM} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "stripping ${PROGRAM} failed")
endif()
program_faults(${unfinished} faults)
if(faults)
  file(REMOVE ${unfinished})
  message(FATAL_ERROR "${PROGRAM} is not fit to ship:\n  ${faults}")
endif()
sign_file(${unfinished})
file(RENAME ${unfinished} ${OUTPUT})
