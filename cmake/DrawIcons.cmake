# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Draws the icon's PNG images again from its scalable picture, one for each
# of the icon's sizes, after a change to the picture:
#
#   cmake -P cmake/DrawIcons.cmake

cmake_minimum_required(VERSION 3.25)
get_filename_component(PROJECT_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
include(${CMAKE_CURRENT_LIST_DIR}/Icons.cmake)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size IN LISTS SHORTEST_PATH_ICON_SIZES)
  execute_process(COMMAND ${RSVG_CONVERT} --width ${size} --height ${size}
                          --output ${SHORTEST_PATH_ICON_FOLDER}/${size}.png ${PROJECT_SOURCE_DIR}/resources/icon.svg
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
