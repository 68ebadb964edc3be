# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the Windows program twice: as a zip file with the executable, the
# licence and the notices of the libraries linked into it, and as an installer
# (.msi) with the same files.
set(notices ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)

# Appends a notice: a title, then the text of each file.
function(append_notice Title)
  file(APPEND ${notices} "\n\n==============================================================================\n"
                         "${Title}\n"
                         "==============================================================================\n")
  foreach(source IN LISTS ARGN)
    file(READ ${source} text)
    file(APPEND ${notices} "\n${text}")
  endforeach()
endfunction()

set(qt_documents ${QT6_INSTALL_PREFIX}/share/doc/qt6-base)
file(GLOB qt_licences ${qt_documents}/LICENSES/*.txt)
list(FILTER qt_licences EXCLUDE REGEX "LicenseRef-Qt-Commercial")
file(WRITE ${notices}
  "shortest-path.exe contains, linked statically, the libraries below. Each is\n"
  "used under the licence given in its notice; the source of each is Debian's.\n")
append_notice("Qt ${Qt6_VERSION} (qtbase): Core, Gui, Widgets and their plugins, used under the LGPL-3.0"
              ${qt_documents}/copyright ${qt_licences})
append_notice("The MinGW-w64 run-time library and its POSIX threads library (winpthreads)"
              /usr/share/doc/mingw-w64-x86-64-dev/copyright)
append_notice("The GCC run-time libraries (libgcc, libstdc++), under the GCC Runtime Library Exception"
              /usr/share/doc/gcc-mingw-w64-base/copyright)

install(TARGETS shortest-path RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${notices} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME shortest-path)
set(CPACK_PACKAGE_FILE_NAME shortest-path-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installer. Its upgrade code stays the same for every version: it is how
# Windows knows a newer version as the same program.
set(SHORTEST_PATH_UPGRADE_CODE 50579B4A-BE58-4F01-A9EE-4EAAEE2D1C1D)
find_program(WIXL_EXECUTABLE wixl REQUIRED)
find_program(MSIBUILD_EXECUTABLE msibuild REQUIRED)
find_program(FAKETIME_EXECUTABLE faketime REQUIRED)

# Writes the installer of the program at Version to Output.
function(shortest_path_msi Output Version)
  # A work folder for each installer, so that two can be built at once.
  get_filename_component(name ${Output} NAME)
  set(script ${PROJECT_SOURCE_DIR}/cmake/BuildMsi.cmake)
  set(source ${PROJECT_SOURCE_DIR}/resources/shortest-path.wxs)
  add_custom_command(OUTPUT ${Output}
    COMMAND ${CMAKE_COMMAND}
      -DWIXL=${WIXL_EXECUTABLE} -DMSIBUILD=${MSIBUILD_EXECUTABLE} -DFAKETIME=${FAKETIME_EXECUTABLE}
      -DSTRIP=${CMAKE_STRIP} -DWXS=${source}
      -DPROGRAM=$<TARGET_FILE:shortest-path> -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DNOTICES=${notices}
      -DICON=${SHORTEST_PATH_WINDOWS_ICON}
      -DVERSION=${Version} -DUPGRADE_CODE=${SHORTEST_PATH_UPGRADE_CODE}
      -DSOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH}
      -DWORK_DIR=${PROJECT_BINARY_DIR}/${name}.work -DOUTPUT=${Output}
      -P ${script}
    DEPENDS shortest-path ${notices} ${SHORTEST_PATH_WINDOWS_ICON} ${script} ${source}
    VERBATIM)
endfunction()

set(SHORTEST_PATH_MSI ${PROJECT_BINARY_DIR}/shortest-path-${PROJECT_VERSION}-win64.msi)
shortest_path_msi(${SHORTEST_PATH_MSI} ${PROJECT_VERSION})
add_custom_target(msi ALL DEPENDS ${SHORTEST_PATH_MSI})
