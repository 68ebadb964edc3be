# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the Windows program twice: as a zip file with the executable, the
# licence and the notices of the libraries linked into it, and as an installer
# (.msi) with the same files.
set(notices ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
include(${PROJECT_SOURCE_DIR}/cmake/Notices.cmake)
file(WRITE ${notices}
  "shortest-path.exe contains, linked statically, the libraries below. Each is\n"
  "used under the licence given in its notice; the source of each is Debian's.\n")
append_qt_notice()
append_notice("The MinGW-w64 run-time library and its POSIX threads library (winpthreads)"
              /usr/share/doc/mingw-w64-x86-64-dev/copyright)
append_notice("The GCC run-time libraries (libgcc, libstdc++), under the GCC Runtime Library Exception"
              /usr/share/doc/gcc-mingw-w64-base/copyright)

# Authenticode signing, by whoever publishes a release: the certificate and
# key stay with them, outside the source. The key is a file, or a key in a
# token or HSM named by its PKCS#11 URI, which is no file: it is neither made
# absolute nor something the build depends on. Without a certificate the
# program and its installer are built unsigned.
set(SHORTEST_PATH_SIGN_CERT "" CACHE FILEPATH "The publisher's code-signing certificate (PEM or DER)")
set(SHORTEST_PATH_SIGN_KEY "" CACHE STRING "The certificate's private key: a file, or a PKCS#11 URI (pkcs11:...)")
set(SHORTEST_PATH_SIGN_PKCS11_MODULE "" CACHE FILEPATH "The PKCS#11 module of the token that holds the key")
set(SHORTEST_PATH_SIGN_PASSWORD_FILE "" CACHE FILEPATH "A file holding the key's password or the token's PIN, if any")
set(SHORTEST_PATH_SIGN_TIMESTAMP_URL "" CACHE STRING "An RFC 3161 time-stamping server, if any")
set(signing)
set(signing_inputs)
if(SHORTEST_PATH_SIGN_CERT)
  if(NOT SHORTEST_PATH_SIGN_KEY)
    message(FATAL_ERROR "SHORTEST_PATH_SIGN_CERT is set, SHORTEST_PATH_SIGN_KEY is not")
  endif()
  find_program(OSSLSIGNCODE_EXECUTABLE osslsigncode REQUIRED)
  list(APPEND signing_inputs ${SHORTEST_PATH_SIGN_CERT})
  if(SHORTEST_PATH_SIGN_KEY MATCHES "^pkcs11:")
    if(NOT SHORTEST_PATH_SIGN_PKCS11_MODULE)
      message(FATAL_ERROR "SHORTEST_PATH_SIGN_KEY names a key in a token, SHORTEST_PATH_SIGN_PKCS11_MODULE no module")
    endif()
    # Its semicolons would split it into a list on the way to the script.
    string(REPLACE ";" "$<SEMICOLON>" key "${SHORTEST_PATH_SIGN_KEY}")
  else()
    get_filename_component(key ${SHORTEST_PATH_SIGN_KEY} ABSOLUTE BASE_DIR ${PROJECT_BINARY_DIR})
    list(APPEND signing_inputs ${key})
  endif()
  # Windows reads the name as 7-bit ASCII (see Sign.cmake): the program's
  # Latin name, as the installer's tables spell it.
  set(signing -DOSSLSIGNCODE=${OSSLSIGNCODE_EXECUTABLE}
              -DSIGN_CERT=${SHORTEST_PATH_SIGN_CERT} "-DSIGN_KEY=${key}"
              -DSIGN_PKCS11_MODULE=${SHORTEST_PATH_SIGN_PKCS11_MODULE}
              -DSIGN_PASSWORD_FILE=${SHORTEST_PATH_SIGN_PASSWORD_FILE}
              -DSIGN_TIMESTAMP_URL=${SHORTEST_PATH_SIGN_TIMESTAMP_URL}
              "-DSIGN_DESCRIPTION=Shortest Path")
endif()

# The program as both downloads ship it: stripped, checked, then signed. It
# may name no folder of the static Qt's: tools/build-windows-qt.sh keeps its
# prefix in a cache folder, beside the folder Qt was built in.
get_filename_component(SHORTEST_PATH_QT_CACHE ${QT6_INSTALL_PREFIX} DIRECTORY)
string(REGEX REPLACE "-mingw-w64-gcc-.+-static-[0-9a-f]+$" "-work" SHORTEST_PATH_QT_WORK ${QT6_INSTALL_PREFIX})
set(SHORTEST_PATH_SHIPPED_PROGRAM ${PROJECT_BINARY_DIR}/shipped/shortest-path.exe)
shortest_path_shipped_program(shortest-path ${SHORTEST_PATH_SHIPPED_PROGRAM}
  BUILD_PATHS ${SHORTEST_PATH_QT_WORK} ${QT6_INSTALL_PREFIX} ${SHORTEST_PATH_QT_CACHE}
  SIGNING ${signing}
  DEPENDS ${signing_inputs})
add_custom_target(shipped_program ALL DEPENDS ${SHORTEST_PATH_SHIPPED_PROGRAM})

install(PROGRAMS ${SHORTEST_PATH_SHIPPED_PROGRAM} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${notices} DESTINATION .)

# The record of what built the downloads, published beside them.
set(SHORTEST_PATH_BUILD_RECORD ${PROJECT_BINARY_DIR}/shortest-path-${PROJECT_VERSION}-win64-build-record.txt)
set(record_packages cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
                    icoutils wixl msitools faketime osslsigncode)
list(JOIN record_packages "," record_packages)
# Written on every build, since the commit may change without the program.
add_custom_target(build_record ALL
  COMMAND ${CMAKE_COMMAND} -DFOR=windows -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DQT_PREFIX=${QT6_INSTALL_PREFIX}
          -DVERSION=${PROJECT_VERSION} -DSOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH}
          -DPACKAGES=${record_packages} -DOUTPUT=${SHORTEST_PATH_BUILD_RECORD}
          -P ${PROJECT_SOURCE_DIR}/cmake/BuildRecord.cmake
  BYPRODUCTS ${SHORTEST_PATH_BUILD_RECORD}
  VERBATIM)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME shortest-path)
set(CPACK_PACKAGE_FILE_NAME shortest-path-${PROJECT_VERSION}-win64)
include(CPack)

# The installer. Its upgrade code stays the same for every version: it is how
# Windows knows a newer version as the same program.
set(SHORTEST_PATH_UPGRADE_CODE 50579B4A-BE58-4F01-A9EE-4EAAEE2D1C1D)
find_program(WIXL_EXECUTABLE wixl REQUIRED)
find_program(MSIBUILD_EXECUTABLE msibuild REQUIRED)
find_program(FAKETIME_EXECUTABLE faketime REQUIRED)
find_program(ICONV_EXECUTABLE iconv REQUIRED)

# Writes the installer of Program at Version to Output.
function(shortest_path_msi Output Version Program)
  # Each installer has a work folder of its own beside it, so that two can be
  # built at once.
  set(script ${PROJECT_SOURCE_DIR}/cmake/BuildMsi.cmake)
  set(source ${PROJECT_SOURCE_DIR}/resources/shortest-path.wxs)
  add_custom_command(OUTPUT ${Output}
    COMMAND ${CMAKE_COMMAND}
      -DWIXL=${WIXL_EXECUTABLE} -DMSIBUILD=${MSIBUILD_EXECUTABLE} -DFAKETIME=${FAKETIME_EXECUTABLE}
      -DICONV=${ICONV_EXECUTABLE} -DWXS=${source}
      -DPROGRAM=${Program} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DNOTICES=${notices}
      -DICON=${SHORTEST_PATH_WINDOWS_ICON}
      -DVERSION=${Version} -DUPGRADE_CODE=${SHORTEST_PATH_UPGRADE_CODE}
      -DSOURCE_DATE_EPOCH=${SHORTEST_PATH_SOURCE_DATE_EPOCH}
      -DWORK_DIR=${Output}.work -DOUTPUT=${Output}
      ${signing} -P ${script}
    DEPENDS ${Program} ${notices} ${SHORTEST_PATH_WINDOWS_ICON} ${script} ${source}
            ${PROJECT_SOURCE_DIR}/cmake/Sign.cmake
    VERBATIM)
endfunction()

set(SHORTEST_PATH_MSI ${PROJECT_BINARY_DIR}/shortest-path-${PROJECT_VERSION}-win64.msi)
shortest_path_msi(${SHORTEST_PATH_MSI} ${PROJECT_VERSION} ${SHORTEST_PATH_SHIPPED_PROGRAM})
add_custom_target(msi ALL DEPENDS ${SHORTEST_PATH_MSI})
