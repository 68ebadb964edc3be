# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Windows program must be before it ships (docs/security.md), checked
# by the scripts of the Windows build (cmake -P) with the MinGW-w64 binutils'
# objdump, which reads the headers as Windows' loader does and refuses a file
# it cannot make sense of. Whatever objdump cannot show counts as a fault.
# The text in it is read with the same binutils' strings. Reads a settings
# script that sets:
#   OBJDUMP, STRINGS  the MinGW-w64 objdump and strings
#   ICONV             iconv, which spells a folder in UTF-16
#   KNOWN_DLLS        the DLLs it may import directly (KnownDlls.cmake)
#   API_SET_PREFIX    how the names of API sets, which it may import too, begin
#   BUILD_PATHS       folders of the build machine it may not name

cmake_minimum_required(VERSION 3.25)

# What objdump prints of File with Option, or a fault when it cannot read it.
function(objdump File Option Text Fault)
  execute_process(COMMAND ${OBJDUMP} ${Option} ${File}
    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  set(${Text} "${text}" PARENT_SCOPE)
  string(STRIP "${errors}" errors)
  if(NOT status EQUAL 0 OR errors)
    set(${Fault} "objdump cannot read it: ${errors}" PARENT_SCOPE)
  elseif(NOT text MATCHES "file format pei-x86-64\n")
    set(${Fault} "it is no 64-bit Windows program" PARENT_SCOPE)
  else()
    set(${Fault} "" PARENT_SCOPE)
  endif()
endfunction()

# The number a line "Field <hex>" of Headers gives; empty without that line.
function(header_number Headers Field Result)
  set(value "")
  if(Headers MATCHES "\n${Field}[ \t]+(0x)?([0-9a-fA-F]+)")
    math(EXPR value "0x${CMAKE_MATCH_2}")
  endif()
  set(${Result} "${value}" PARENT_SCOPE)
endfunction()

# Faults of the header's flags: where Windows may load the program, and
# whether it can move it there.
function(header_faults Headers Result)
  set(faults)
  header_number("${Headers}" DllCharacteristics dll_characteristics)
  header_number("${Headers}" Characteristics characteristics)
  if(dll_characteristics STREQUAL "" OR characteristics STREQUAL "")
    set(${Result} "objdump shows no characteristics of it" PARENT_SCOPE)
    return()
  endif()
  foreach(flag IN ITEMS "0x40;dynamic base (ASLR)" "0x20;high-entropy virtual addresses (64-bit ASLR)"
                        "0x100;NX compatibility (DEP)")
    list(GET flag 0 bit)
    list(GET flag 1 name)
    math(EXPR set "${dll_characteristics} & ${bit}")
    if(set EQUAL 0)
      list(APPEND faults "it lacks ${name}")
    endif()
  endforeach()
  # objdump shows every data directory, those the header leaves out as empty.
  set(relocations 0)
  if(Headers MATCHES "\nEntry 5 [0-9a-fA-F]+ ([0-9a-fA-F]+) Base Relocation Directory")
    math(EXPR relocations "0x${CMAKE_MATCH_1}")
  endif()
  math(EXPR stripped "${characteristics} & 1")
  if(stripped OR relocations EQUAL 0)
    list(APPEND faults "it has no relocations, so Windows cannot load it at a random address")
  endif()
  set(${Result} "${faults}" PARENT_SCOPE)
endfunction()

# Faults of sections both writable and executable. objdump marks a section
# READONLY unless Windows may write to it, and CODE when it may run it.
function(section_faults Sections Result)
  set(faults)
  string(REGEX MATCHALL "\n +[0-9]+ [^ \n]+ [^\n]*\n +[A-Z, ]+" sections "${Sections}")
  if(NOT sections)
    set(${Result} "objdump shows none of its sections" PARENT_SCOPE)
    return()
  endif()
  foreach(section IN LISTS sections)
    string(REGEX MATCH "^\n +[0-9]+ ([^ \n]+)" name "${section}")
    set(name ${CMAKE_MATCH_1})
    if(section MATCHES "CODE" AND NOT section MATCHES "READONLY")
      list(APPEND faults "its section ${name} is both writable and executable")
    endif()
  endforeach()
  set(${Result} "${faults}" PARENT_SCOPE)
endfunction()

# Faults of the import table, what Windows loads before the program's first
# line runs. Every program imports from kernel32.dll at least, so a table
# objdump cannot list is a fault too.
function(import_faults Headers Result)
  # Without the names to hold the imports against, an empty prefix above all,
  # which every name begins with, any import would pass.
  if(NOT KNOWN_DLLS OR "${API_SET_PREFIX}" STREQUAL "")
    set(${Result} "the check was given no KnownDLLs or no prefix of API sets to hold the imports against" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCHALL "\n\tDLL Name: [^\n]*" names "${Headers}")
  if(NOT Headers MATCHES "\nThere is an import table in [^ \n]+ at " OR NOT names)
    set(${Result} "objdump cannot list the DLLs it imports" PARENT_SCOPE)
    return()
  endif()
  set(faults)
  foreach(name IN LISTS names)
    string(REGEX REPLACE "^\n\tDLL Name: " "" dll "${name}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST KNOWN_DLLS AND NOT dll MATCHES "^${API_SET_PREFIX}")
      list(APPEND faults "it imports ${dll} directly, which is no KnownDLL: Windows would look for it beside \
the program first (delay-load it, cmake/DelayLoad.cmake)")
    endif()
  endforeach()
  set(${Result} "${faults}" PARENT_SCOPE)
endfunction()

# The text in File as binutils' strings finds it, a run of characters a
# line, in Encoding: S for single bytes, which hold UTF-8 too, l for 16-bit
# little-endian characters, as Windows stores its own strings. A fault when
# strings cannot read the file.
function(strings_of File Encoding Text Fault)
  execute_process(COMMAND ${STRINGS} --all --bytes=4 --encoding=${Encoding} ${File}
    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  set(${Text} "${text}" PARENT_SCOPE)
  string(STRIP "${errors}" errors)
  if(NOT status EQUAL 0 OR errors)
    set(${Fault} "strings cannot read it: ${errors}" PARENT_SCOPE)
  else()
    set(${Fault} "" PARENT_SCOPE)
  endif()
endfunction()

# Whether Hex, a file's bytes as file(READ ... HEX) gives them, holds Text
# spelled in UTF-16, little-endian as Windows stores it: for text beyond
# ASCII, which strings reads in ASCII alone. iconv spells it, and a match must
# begin at a byte's boundary.
function(holds_utf16 Hex Text Result)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${Text}"
                  COMMAND ${ICONV} -f UTF-8 -t UTF-16LE
                  COMMAND od -A n -v -t x1
    RESULTS_VARIABLE statuses OUTPUT_VARIABLE spelled ERROR_VARIABLE errors)
  string(REGEX REPLACE "[ \n]" "" spelled "${spelled}")
  if(NOT statuses MATCHES "^0;0;0$" OR spelled STREQUAL "")
    message(FATAL_ERROR "iconv cannot spell ${Text} in UTF-16: ${errors}")
  endif()
  set(hex "${Hex}")
  set(${Result} FALSE PARENT_SCOPE)
  while(TRUE)
    string(FIND "${hex}" "${spelled}" at)
    if(at LESS 0)
      return()
    endif()
    math(EXPR odd "${at} % 2")
    if(NOT odd)
      set(${Result} TRUE PARENT_SCOPE)
      return()
    endif()
    # Half a byte on: the rest starts at a byte's boundary again.
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${hex}" ${after} -1 hex)
  endwhile()
endfunction()

# Faults of folders of the build machine named in the program, spelled in
# UTF-8 or in UTF-16. With no folder to look for, nothing found would prove
# nothing: that is a fault too.
function(build_path_faults File Result)
  if(NOT BUILD_PATHS)
    set(${Result} "the check was given no folders of the build machine to look for" PARENT_SCOPE)
    return()
  endif()
  strings_of(${File} S narrow narrow_fault)
  strings_of(${File} l wide wide_fault)
  if(narrow_fault OR wide_fault)
    set(${Result} ${narrow_fault} ${wide_fault} PARENT_SCOPE)
    return()
  endif()
  # Every program names the DLLs it imports in single bytes; a program may
  # hold no UTF-16 text at all.
  if(narrow STREQUAL "")
    set(${Result} "strings finds no text in it" PARENT_SCOPE)
    return()
  endif()
  set(faults)
  foreach(path IN LISTS BUILD_PATHS)
    if(path STREQUAL "")
      list(APPEND faults "the check was given an empty name of a folder to look for")
      continue()
    endif()
    string(FIND "${narrow}" "${path}" at)
    set(held FALSE)
    if(at GREATER_EQUAL 0)
      set(held TRUE)
    elseif(path MATCHES "^[ -~]+$")
      string(FIND "${wide}" "${path}" at)
      if(at GREATER_EQUAL 0)
        set(held TRUE)
      endif()
    else()
      if(NOT DEFINED hex)
        file(READ ${File} hex HEX)
      endif()
      holds_utf16("${hex}" "${path}" held)
    endif()
    if(held)
      list(APPEND faults "it holds ${path}, a folder of the machine it was built on")
    endif()
  endforeach()
  set(${Result} "${faults}" PARENT_SCOPE)
endfunction()

# What is wrong with the 64-bit Windows program File, one line for each fault;
# empty when nothing is.
function(program_faults File Result)
  include(${CHECK_SETTINGS})
  objdump(${File} --private-headers headers unreadable)
  if(NOT unreadable)
    objdump(${File} --section-headers section_table unreadable)
  endif()
  if(unreadable)
    set(${Result} "${unreadable}" PARENT_SCOPE)
    return()
  endif()
  header_faults("${headers}" faults)
  section_faults("${section_table}" sections)
  import_faults("${headers}" imports)
  build_path_faults(${File} paths)
  list(APPEND faults ${sections} ${imports} ${paths})
  list(JOIN faults "\n  " faults)
  set(${Result} "${faults}" PARENT_SCOPE)
endfunction()

# Run as a script, checks PROGRAM alone: cmake -DCHECK_SETTINGS=<settings>
# -DPROGRAM=<file> -P CheckProgram.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  program_faults(${PROGRAM} faults)
  if(faults)
    message(FATAL_ERROR "${PROGRAM} is not fit to ship:\n  ${faults}")
  endif()
endif()
