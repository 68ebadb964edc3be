# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Authenticode signing of a Windows file, for the scripts of the Windows
# build (cmake -P). Signs only when a certificate is given:
#   OSSLSIGNCODE                  the signing tool
#   SIGN_CERT, SIGN_KEY           the publisher's certificate and private key
#   SIGN_PASSWORD_FILE            a file holding the key's password, if any
#   SIGN_TIMESTAMP_URL            an RFC 3161 time-stamping server, if any
#   SOURCE_DATE_EPOCH             the signing time, without a server
#   SIGN_DESCRIPTION              what Windows names the signed file

# Signs File in place; nothing without a certificate.
function(sign_file File)
  if(NOT SIGN_CERT)
    return()
  endif()
  set(options -certs ${SIGN_CERT} -key ${SIGN_KEY} -h sha256 -n ${SIGN_DESCRIPTION})
  if(SIGN_PASSWORD_FILE)
    # Read from the file, so that the password shows on no command line.
    list(APPEND options -readpass ${SIGN_PASSWORD_FILE})
  endif()
  if(SIGN_TIMESTAMP_URL)
    list(APPEND options -ts ${SIGN_TIMESTAMP_URL})
  elseif(SOURCE_DATE_EPOCH)
    list(APPEND options -time ${SOURCE_DATE_EPOCH})
  endif()
  execute_process(COMMAND ${OSSLSIGNCODE} sign ${options} -in ${File} -out ${File}.signed
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    file(REMOVE ${File}.signed)
    message(FATAL_ERROR "signing ${File} failed:\n${output}")
  endif()
  file(RENAME ${File}.signed ${File})
endfunction()
