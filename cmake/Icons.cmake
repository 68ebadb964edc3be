# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's icon: its scalable picture, and PNG images drawn from it for
# the window icon on every platform and the Windows executable's .ico. The
# images are kept beside the picture, so that building needs no SVG renderer;
# `make icons` draws them again, and a test checks that they match.
set(SHORTEST_PATH_ICON_SIZES 16 24 32 48 64 128 256)
set(SHORTEST_PATH_ICON_FOLDER ${PROJECT_SOURCE_DIR}/resources/icon)
set(SHORTEST_PATH_ICON_IMAGES)
foreach(size IN LISTS SHORTEST_PATH_ICON_SIZES)
  list(APPEND SHORTEST_PATH_ICON_IMAGES ${SHORTEST_PATH_ICON_FOLDER}/${size}.png)
endforeach()

# Packs the images into one Windows icon file; the largest is kept as PNG,
# as Windows expects of 256 px images.
function(shortest_path_windows_icon Images Output)
  find_program(ICOTOOL icotool REQUIRED)
  set(arguments)
  foreach(image IN LISTS Images)
    if(image MATCHES "/256\\.png$")
      list(APPEND arguments --raw=${image})
    else()
      list(APPEND arguments ${image})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${Output}
    COMMAND ${ICOTOOL} --create --output=${Output} ${arguments}
    DEPENDS ${Images}
    COMMENT "Packing the Windows icon"
    VERBATIM)
endfunction()
