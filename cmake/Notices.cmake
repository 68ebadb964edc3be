# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The notices of the libraries linked into a download, in the file that
# ${notices} names.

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

# Qt's, from the documents that the scripts building our own Qt keep.
function(append_qt_notice)
  set(qt_documents ${QT6_INSTALL_PREFIX}/share/doc/qt6-base)
  file(GLOB qt_licences ${qt_documents}/LICENSES/*.txt)
  list(FILTER qt_licences EXCLUDE REGEX "LicenseRef-Qt-Commercial")
  append_notice("Qt ${Qt6_VERSION} (qtbase): Core, Gui, Widgets and their plugins, used under the LGPL-3.0"
                ${qt_documents}/copyright ${qt_licences})
endfunction()
