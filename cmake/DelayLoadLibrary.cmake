# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a delay-load import library from a MinGW-w64 import library, run as a
# script (cmake -P) with:
#   NM, DLLTOOL        the MinGW-w64 tools
#   IMPORT_LIBRARY     the import library, such as libuxtheme.a
#   OUTPUT             the delay-load import library to write, of the same name
#
# A program linked against it loads the DLL at the first call into it, not
# before its own first line runs.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}\n${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The DLL it names, as its import descriptor spells it.
run(${DLLTOOL} --identify ${IMPORT_LIBRARY})
string(STRIP "${output}" dll)

# Every function it imports: each has an import pointer __imp_<name>.
run(${NM} --defined-only ${IMPORT_LIBRARY})
string(REGEX MATCHALL "[\r\n][0-9a-fA-F]+ I __imp_[A-Za-z0-9_@?$]+" pointers "\n${output}")
list(TRANSFORM pointers REPLACE ".* I __imp_" "")
list(REMOVE_DUPLICATES pointers)
list(SORT pointers)
if(NOT pointers)
  message(FATAL_ERROR "${IMPORT_LIBRARY} imports no function")
endif()
list(JOIN pointers "\n" exports)

set(definitions ${OUTPUT}.def)
file(WRITE ${definitions} "LIBRARY \"${dll}\"\nEXPORTS\n${exports}\n")
# dlltool leaves empty files behind in the temporary folder it is given, so
# it gets one of its own in the build tree, gone once the library is made.
set(temporary ${OUTPUT}.tmp)
file(REMOVE_RECURSE ${temporary})
file(MAKE_DIRECTORY ${temporary})
run(${CMAKE_COMMAND} -E env TMPDIR=${temporary}
    ${DLLTOOL} --output-delaylib ${OUTPUT} --input-def ${definitions} --dllname ${dll})
file(REMOVE_RECURSE ${temporary})
