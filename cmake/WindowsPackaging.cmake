# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the Windows program as a zip file: the executable, the licence and
# the notices of the libraries linked into it.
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
