# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the program as a desktop program and packs it as a Debian package.
include(GNUInstallDirs)

# The desktop entry names its command and icon by this id.
set(SHORTEST_PATH_APP_ID shortest-path)

install(TARGETS shortest-path RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/${SHORTEST_PATH_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SHORTEST_PATH_APP_ID}.svg)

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
# Loaded at run time, so the libraries' dependencies cannot name them: the
# font the window asks for, and Qt's X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")

include(CPack)
