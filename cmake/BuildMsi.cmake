# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows installer, run as a script (cmake -P) with:
#   WIXL, MSIBUILD, STRIP        the tools, FAKETIME where there is a time stamp
#   WXS                          the installer's source
#   PROGRAM, LICENSE, NOTICES, ICON
#   VERSION, UPGRADE_CODE        the product's version and its fixed upgrade code
#   SOURCE_DATE_EPOCH            the build's time stamp, or empty
#   WORK_DIR, OUTPUT             a folder of its own, and the .msi to write
#
# The same inputs give the same bytes: the product and package codes are
# derived from the version and the time stamp, the files go in with that time
# stamp, and the tools see it as the current time.

set(name "Поиск кратчайшего пути")
set(ascii_name "Shortest Path")

# Runs a command in the work folder: wixl finds the icon by a name relative to
# it, not by an absolute path.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

# One product code for each version, so that installing the same version
# again changes nothing and a new version replaces the old one.
string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "product ${VERSION}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${VERSION} ${SOURCE_DATE_EPOCH}" TYPE SHA1 UPPER)

# The program goes in stripped (strip stamps it with SOURCE_DATE_EPOCH), and
# every file with the build's time stamp, which the cabinet records.
if(SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(${STRIP} -o ${WORK_DIR}/shortest-path.exe ${PROGRAM})
file(COPY ${LICENSE} ${NOTICES} ${ICON} DESTINATION ${WORK_DIR})
get_filename_component(notices_name ${NOTICES} NAME)
get_filename_component(icon_name ${ICON} NAME)

set(clock)
if(SOURCE_DATE_EPOCH)
  string(TIMESTAMP build_time "%Y-%m-%d %H:%M:%S" UTC)
  string(TIMESTAMP touch_time "%Y%m%d%H%M.%S" UTC)
  file(GLOB staged ${WORK_DIR}/*)
  run(${CMAKE_COMMAND} -E env TZ=UTC touch -t ${touch_time} ${staged})
  set(clock ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} ${build_time})
endif()

set(database ${WORK_DIR}/installer.msi)
run(${clock} ${WIXL} --arch x64 --output ${database}
    --define Version=${VERSION}
    --define ProductCode=${product_code}
    --define UpgradeCode=${UPGRADE_CODE}
    --define AsciiName=${ascii_name}
    --define ProgramFile=shortest-path.exe
    --define LicenseFile=LICENSE
    --define NoticesFile=${notices_name}
    --define IconFile=${icon_name}
    ${WXS})

# The database's code page is Cyrillic, so that the Russian names can go in.
file(WRITE ${WORK_DIR}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
run(${clock} ${MSIBUILD} ${database}
    -i ${WORK_DIR}/_ForceCodepage.idt
    -q "UPDATE `Property` SET `Value` = '${name}' WHERE `Property` = 'ProductName'"
    -q "UPDATE `Shortcut` SET `Name` = '${name}' WHERE `Shortcut` = 'StartMenuShortcut'"
    -s "${name} ${VERSION}" "Shortest Path maintainers" "x64\\;1049" "{${package_code}}")

file(COPY_FILE ${database} ${OUTPUT})
