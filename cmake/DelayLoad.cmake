# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Windows resolves a program's imports before its first line runs, and looks
# for each imported DLL in the program's own folder before System32, unless
# the DLL is one of the KnownDLLs that Windows always takes from System32.
# So every other DLL that Qt links is delay-loaded: loaded at its first use,
# after the program has told Windows to load from System32 alone
# (runtime/SystemLibrariesOnly.cpp).
set(SHORTEST_PATH_DELAY_LOADED
  authz d2d1 d3d9 d3d11 dwmapi dwrite dxgi mpr netapi32 userenv uxtheme version winmm winspool wtsapi32)

if(NOT CMAKE_DLLTOOL)
  message(FATAL_ERROR "The MinGW-w64 toolchain has no dlltool")
endif()

# Links Target against delay-load import libraries of the DLLs above: they
# stand in a folder searched before the compiler's own, under the names of
# the import libraries they replace.
function(shortest_path_delay_load Target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay-load)
  set(libraries)
  foreach(dll IN LISTS SHORTEST_PATH_DELAY_LOADED)
    set(name lib${dll}.a)
    find_library(SHORTEST_PATH_IMPORT_${dll} ${dll} REQUIRED)
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
              -DIMPORT_LIBRARY=${SHORTEST_PATH_IMPORT_${dll}} -DOUTPUT=${folder}/${name}
              -P ${PROJECT_SOURCE_DIR}/cmake/DelayLoadLibrary.cmake
      DEPENDS ${SHORTEST_PATH_IMPORT_${dll}} ${PROJECT_SOURCE_DIR}/cmake/DelayLoadLibrary.cmake
      VERBATIM)
    list(APPEND libraries ${folder}/${name})
  endforeach()
  add_custom_target(${Target}_delay_load DEPENDS ${libraries})
  add_dependencies(${Target} ${Target}_delay_load)
  target_link_directories(${Target} BEFORE PRIVATE ${folder})
  # Changes to them relink the program.
  set_property(TARGET ${Target} APPEND PROPERTY LINK_DEPENDS ${libraries})
endfunction()
