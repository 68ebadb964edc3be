# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's icon is drawn from its scalable picture at build time, so the
# program itself needs no SVG renderer: PNG images for the window icon on
# every platform, and an .ico file for the Windows executable.
set(SHORTEST_PATH_ICON_SIZES 16 24 32 48 64 128 256)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Draws Svg at every icon size into Folder as <size>.png and sets OutVar to
# the list of images.
function(shortest_path_icon_images Svg Folder OutVar)
  set(images)
  foreach(size IN LISTS SHORTEST_PATH_ICON_SIZES)
    set(image ${Folder}/${size}.png)
    add_custom_command(OUTPUT ${image}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${Folder}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${image} ${Svg}
      DEPENDS ${Svg}
      COMMENT "Drawing the ${size} px icon"
      VERBATIM)
    list(APPEND images ${image})
  endforeach()
  set(${OutVar} ${images} PARENT_SCOPE)
endfunction()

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
