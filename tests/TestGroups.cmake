# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The groups of tests, each named by the ctest label its tests carry:
#   unit     in process, on Qt's offscreen platform: Qt and GoogleTest alone
#   desktop  the built program on X11 and Wayland desktops of the test's own
#   release  the program installed and packed, and the project built again
#   windows  the Windows program under Wine, and the Linux side of its tests
#   web      the browser build's page in Chromium and Firefox, only where
#            SHORTEST_PATH_WEB_SITE names the folder make web built
# Beyond the unit tests' Qt and GoogleTest, each group needs the headers,
# programs and files below, each with the Debian package that brings it in.
# A group whose needs are not all met is left out, and the configure says
# which packages would bring it in; the unit tests are never left out, but
# those of the window's font skip without it. Where
# SHORTEST_PATH_EVERY_TEST_GROUP is set, as our presets set it, the
# configure fails instead.

set(test_groups unit desktop release windows)
set(SHORTEST_PATH_WEB_SITE "" CACHE PATH "The folder of the browser build's page, for the web tests")
if(SHORTEST_PATH_WEB_SITE)
  list(APPEND test_groups web)
else()
  set(web_tests OFF)
endif()

set(unit_needs
  file truetype/liberation/LiberationSerif-Regular.ttf fonts-liberation)
set(desktop_needs
  header X11/Xlib.h libx11-dev
  header xcb/xcb.h libxcb1-dev
  header at-spi-2.0/atspi/atspi-constants.h libatspi2.0-dev
  program Xvfb xvfb
  program openbox openbox
  program xdotool xdotool
  program sway sway
  program wtype wtype
  program grim grim
  program wl-copy wl-clipboard
  program dbus-daemon dbus-daemon
  program at-spi-bus-launcher at-spi2-core)
# The installed program is also started on a desktop.
set(release_needs ${desktop_needs}
  program dpkg-shlibdeps dpkg-dev
  program file file
  program git git
  program lintian lintian
  program hardening-check devscripts
  program reuse reuse
  program appstreamcli appstream
  program desktop-file-validate desktop-file-utils
  program rsvg-convert librsvg2-bin)
# The Linux side of the Windows tests reads the Windows program on desktops
# of its own; what runs the Windows program is make test-windows's own.
set(windows_needs ${desktop_needs})

# The browser tests also play the desktops' sessions, with their helpers.
set(web_needs ${desktop_needs}
  program node nodejs
  program npm npm
  program chromium chromium
  program firefox-esr firefox-esr)

# Sets <group>_tests to whether the group is built, after saying why not.
function(decide_test_group group)
  set(missing)
  set(needs ${${group}_needs})
  list(LENGTH needs count)
  math(EXPR last "${count} - 1")
  foreach(at RANGE 0 ${last} 3)
    math(EXPR name_at "${at} + 1")
    math(EXPR package_at "${at} + 2")
    list(GET needs ${at} kind)
    list(GET needs ${name_at} name)
    list(GET needs ${package_at} package)
    string(MAKE_C_IDENTIFIER "SHORTEST_PATH_NEED_${name}" found)
    if(kind STREQUAL "header")
      find_path(${found} ${name})
    elseif(kind STREQUAL "file")
      find_file(${found} ${name} PATHS /usr/share/fonts NO_DEFAULT_PATH)
    else()
      find_program(${found} ${name} PATHS /usr/libexec)
    endif()
    if(NOT ${found})
      list(APPEND missing "${name} (${package})")
    endif()
  endforeach()
  if(NOT missing)
    set(${group}_tests ON PARENT_SCOPE)
    return()
  endif()
  list(REMOVE_DUPLICATES missing)
  list(JOIN missing ", " missing)
  if(SHORTEST_PATH_EVERY_TEST_GROUP)
    message(FATAL_ERROR "The ${group} tests need what is missing here: ${missing}")
  endif()
  if(group STREQUAL "unit")
    message(STATUS "The unit tests of the window's font skip, as what they need is missing here: ${missing}")
    return()
  endif()
  message(STATUS "Leaving out the ${group} tests, which need what is missing here: ${missing}")
  set(${group}_tests OFF PARENT_SCOPE)
endfunction()

foreach(group ${test_groups})
  decide_test_group(${group})
endforeach()
