# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs PROBE, whose first test opens a message box nobody answers: the run
# must end on its own, fail that test with the box's TEXT, and still run and
# pass the test after it. Without the guard the box would wait for a click.
#
#   cmake -DPROBE=... -DTEXT=... -P UnexpectedMessageBox.cmake

execute_process(COMMAND ${PROBE} TIMEOUT 60
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status MATCHES "^[0-9]+$")
  message(FATAL_ERROR "The run did not end by itself (${status}):\n${output}")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "The run passed despite the unexpected box:\n${output}")
endif()
foreach(expected
    "A message box nobody expected: "
    "${TEXT}"
    "[  FAILED  ] UnexpectedMessageBox.OpensABoxNobodyAnswers ("
    "[       OK ] UnexpectedMessageBox.TheNextTestRunsAndItsExpectedBoxIsAnswered ("
    "1 FAILED TEST")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "No \"${expected}\" in the run's output:\n${output}")
  endif()
endforeach()
