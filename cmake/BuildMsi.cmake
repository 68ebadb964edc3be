# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows installer, run as a script (cmake -P) with:
#   WIXL, MSIBUILD, ICONV        the tools, FAKETIME where there is a time stamp
#   WXS                          the installer's source
#   PROGRAM, LICENSE, NOTICES, ICON
#                                the files it installs, the program as shipped
#   VERSION, UPGRADE_CODE        the product's version and its fixed upgrade code
#   SOURCE_DATE_EPOCH            the build's time stamp, or empty
#   WORK_DIR, OUTPUT             a folder of its own, and the .msi to write
#   and the signing settings of Sign.cmake.
#
# The same inputs give the same bytes: the product and package codes are
# derived from what goes in, the files go in with the build's time stamp,
# and the tools see it as the current time.

include(${CMAKE_CURRENT_LIST_DIR}/Sign.cmake)

set(name "Поиск кратчайшего пути")
set(ascii_name "Shortest Path")
# What Windows Installer says when it refuses to put an older version over a
# newer one.
set(downgrade_message "Уже установлена более новая версия этой программы.")

# Runs a command in the work folder: wixl finds the icon by a name relative to
# it, not by an absolute path.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${PROGRAM} ${LICENSE} ${NOTICES} ${ICON} DESTINATION ${WORK_DIR})
get_filename_component(program_name ${PROGRAM} NAME)
get_filename_component(notices_name ${NOTICES} NAME)
get_filename_component(icon_name ${ICON} NAME)

# Windows Installer tells packages apart by their package code, and products
# by their product code: both are derived from everything that makes the
# installer, so that the same bytes give the same codes and any other
# contents other codes. Installing the very same package again then changes
# nothing, and any other package replaces the installed one.
set(recipe "${VERSION} ${UPGRADE_CODE}")
foreach(input ${WORK_DIR}/${program_name} ${WORK_DIR}/LICENSE ${WORK_DIR}/${notices_name} ${WORK_DIR}/${icon_name}
              ${WXS} ${CMAKE_CURRENT_LIST_FILE})
  file(SHA256 ${input} digest)
  get_filename_component(input_name ${input} NAME)
  string(APPEND recipe " ${input_name}=${digest}")
endforeach()
string(SHA256 contents "${recipe}")
string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "product ${contents}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${contents}" TYPE SHA1 UPPER)

# Every file goes in with the build's time stamp, which the cabinet records,
# and the tools run on a clock frozen at it.
set(clock)
if(SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
  string(TIMESTAMP build_time "%Y-%m-%d %H:%M:%S" UTC)
  string(TIMESTAMP touch_time "%Y%m%d%H%M.%S" UTC)
  file(GLOB staged ${WORK_DIR}/*)
  run(${CMAKE_COMMAND} -E env TZ=UTC touch -t ${touch_time} ${staged})
  set(clock ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f ${build_time})
endif()

set(database ${WORK_DIR}/installer.msi)
run(${clock} ${WIXL} --arch x64 --output ${database}
    --define Version=${VERSION}
    --define ProductCode=${product_code}
    --define UpgradeCode=${UPGRADE_CODE}
    --define AsciiName=${ascii_name}
    --define ProgramFile=${program_name}
    --define LicenseFile=LICENSE
    --define NoticesFile=${notices_name}
    --define IconFile=${icon_name}
    ${WXS})

# The summary information, which Explorer shows as the file's subject, is
# read in the code page it declares: Cyrillic, set by the installer's source.
file(WRITE ${WORK_DIR}/subject.txt "${name} ${VERSION}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP1251 ${WORK_DIR}/subject.txt
                OUTPUT_VARIABLE subject RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "iconv cannot write \"${name}\" in code page 1251")
endif()
file(REMOVE ${WORK_DIR}/subject.txt)

# The database's code page is Cyrillic too, so that the Russian names and
# the refusal of a downgrade can go in. A package of the same version with other contents replaces the
# installed one: the upgrade's version range includes its upper end (the
# attributes are part of the row's key, so the row is written anew).
file(WRITE ${WORK_DIR}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
set(migrate_features 1)
set(version_max_inclusive 512)
math(EXPR upgrade_attributes "${migrate_features} | ${version_max_inclusive}")
run(${clock} ${MSIBUILD} ${database}
    -i ${WORK_DIR}/_ForceCodepage.idt
    -q "UPDATE `Property` SET `Value` = '${name}' WHERE `Property` = 'ProductName'"
    -q "UPDATE `Shortcut` SET `Name` = '${name}' WHERE `Shortcut` = 'StartMenuShortcut'"
    -q "UPDATE `LaunchCondition` SET `Description` = '${downgrade_message}' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'"
    -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
    -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`)
        VALUES ('{${UPGRADE_CODE}}', '${VERSION}', ${upgrade_attributes}, 'WIX_UPGRADE_DETECTED')"
    -s "${subject}" "Shortest Path maintainers" "x64\\;1049" "{${package_code}}")

sign_file(${database})
file(COPY_FILE ${database} ${OUTPUT})
