# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the program as a desktop program and packs it as a Debian package.
include(GNUInstallDirs)

# The desktop entry names its command and icon by this id.
set(SHORTEST_PATH_APP_ID shortest-path)
# Software centres know the program by this AppStream id.
set(SHORTEST_PATH_METAINFO_ID invalid.shortest_path.shortest_path)

install(TARGETS shortest-path RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install, as the package is, also drops the compilers' version
# notes, as Debian's own stripping does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(
      COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:shortest-path>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${PROJECT_SOURCE_DIR}/resources/${SHORTEST_PATH_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SHORTEST_PATH_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${SHORTEST_PATH_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog go out compressed at the highest level and
# without a timestamp, so that the same sources always give the same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(compressed_documents_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${compressed_documents_dir})
set(compressed_documents)
foreach(document ${SHORTEST_PATH_APP_ID}.1 changelog)
  set(copy ${compressed_documents_dir}/${document})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${document} ${copy}
    COMMAND ${GZIP_EXECUTABLE} -9nf ${copy}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${document}
    VERBATIM)
  list(APPEND compressed_documents ${copy}.gz)
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${compressed_documents})

set(SHORTEST_PATH_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${SHORTEST_PATH_APP_ID})
install(FILES ${compressed_documents_dir}/${SHORTEST_PATH_APP_ID}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed_documents_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${SHORTEST_PATH_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SHORTEST_PATH_APP_ID})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Shortest Path maintainers <maintainers@shortest-path.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cheapest routes between cities on a table of road lengths")
set(CPACK_PACKAGE_DESCRIPTION "A desktop program with a single window. The user keeps a list of\n\
cities, fills a table of road lengths between them with random values,\n\
picks a start city and gets a report of the cheapest route from it to\n\
every other city, or the words that no route was found.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the libraries' dependencies cannot name it: the font
# the window asks for. Qt's X11 platform plugin comes with libqt6gui6, which
# they do name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Qt's Wayland platform plugin, with which a Wayland desktop runs the program
# as a native Wayland client; without it the program runs there through
# XWayland, so it is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
