# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Windows resolves a program's imports before its first line runs, and looks
# for each imported DLL in the program's own folder before System32, unless
# the DLL is one of the KnownDLLs that Windows always takes from System32.
# So every other DLL that Qt links is delay-loaded: loaded at its first use,
# after the program has told Windows to load from System32 alone
# (runtime/SystemLibrariesAtStart.cpp).
set(SHORTEST_PATH_DELAY_LOADED
  authz d2d1 d3d11 dwmapi dwrite dxgi mpr netapi32 userenv uxtheme version winmm winspool wtsapi32)

set(SHORTEST_PATH_DELAY_LOAD_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/DelayLoadLibrary.cmake)

if(NOT CMAKE_DLLTOOL)
  message(FATAL_ERROR "The MinGW-w64 toolchain has no dlltool")
endif()

# Links Target against delay-load import libraries of the DLLs above: they
# stand in a folder searched before the compiler's own, under the names of
# the import libraries they replace.
#
# The linker orders the import data by the path of the library each piece came
# from. Named by its absolute path, the build folder would sort before or after
# MinGW-w64's own libraries (/usr/x86_64-w64-mingw32/lib) depending on where it
# lies, and the program's bytes would change with it. So the folder is named
# relative to where the linker runs, the top of the build folder for Ninja and
# the target's own for Makefiles: the same in every build, and after every
# absolute path.
function(shortest_path_delay_load Target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay-load)
  file(RELATIVE_PATH folder_in_build ${CMAKE_BINARY_DIR} ${folder})
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(search_folder ${folder_in_build})
  else()
    file(RELATIVE_PATH search_folder ${CMAKE_CURRENT_BINARY_DIR} ${folder})
  endif()
  set(libraries)
  foreach(dll IN LISTS SHORTEST_PATH_DELAY_LOADED)
    list(APPEND libraries ${folder}/lib${dll}.a)
  endforeach()
  # Made once for all the targets of a folder.
  string(MAKE_C_IDENTIFIER "${folder_in_build}" libraries_target)
  if(NOT TARGET ${libraries_target})
    set(script ${SHORTEST_PATH_DELAY_LOAD_SCRIPT})
    foreach(dll IN LISTS SHORTEST_PATH_DELAY_LOADED)
      find_library(SHORTEST_PATH_IMPORT_${dll} ${dll} REQUIRED)
      add_custom_command(OUTPUT ${folder}/lib${dll}.a
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
                -DIMPORT_LIBRARY=${SHORTEST_PATH_IMPORT_${dll}} -DOUTPUT=${folder}/lib${dll}.a -P ${script}
        DEPENDS ${SHORTEST_PATH_IMPORT_${dll}} ${script}
        VERBATIM)
    endforeach()
    add_custom_target(${libraries_target} DEPENDS ${libraries})
  endif()
  add_dependencies(${Target} ${libraries_target})
  target_link_options(${Target} BEFORE PRIVATE -L${search_folder})
  # Changes to them relink the program.
  set_property(TARGET ${Target} APPEND PROPERTY LINK_DEPENDS ${libraries})
endfunction()
