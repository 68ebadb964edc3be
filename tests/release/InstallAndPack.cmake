# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into INSTALL_DIR and packs it as a Debian package into
# PACKAGE_DIR, each emptied first: the install and the package that the
# install and package tests read, made once a run.
#
#   cmake -DBUILD_DIR=... -DCPACK=... -DINSTALL_DIR=... -DPACKAGE_DIR=... -P InstallAndPack.cmake

file(REMOVE_RECURSE ${INSTALL_DIR} ${PACKAGE_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${INSTALL_DIR} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR} COMMAND_ERROR_IS_FATAL ANY)
