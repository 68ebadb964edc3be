# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Authenticode signing of a Windows file, for the scripts of the Windows
# build (cmake -P). Signs only when a certificate is given:
#   OSSLSIGNCODE                  the signing tool
#   SIGN_CERT                     the publisher's certificate
#   SIGN_KEY                      its private key: a file, or the PKCS#11 URI
#                                 (pkcs11:...) of a key in a token or HSM
#   SIGN_PKCS11_MODULE            the token's PKCS#11 module, for a key in one
#   SIGN_PASSWORD_FILE            a file holding the key's password or the
#                                 token's PIN, if any
#   SIGN_TIMESTAMP_URL            an RFC 3161 time-stamping server, if any
#   SOURCE_DATE_EPOCH             the signing time, without a server
#   SIGN_DESCRIPTION              what Windows names the signed file: ASCII
#                                 alone, since osslsigncode writes it as an
#                                 IA5String, which Windows reads as 7-bit

# Signs File in place; nothing without a certificate.
function(sign_file File)
  if(NOT SIGN_CERT)
    return()
  endif()
  if(NOT SIGN_DESCRIPTION MATCHES "^[ -~]+$")
    message(FATAL_ERROR "the signature's name \"${SIGN_DESCRIPTION}\" is not printable ASCII")
  endif()
  set(options -certs ${SIGN_CERT} -h sha256 -n ${SIGN_DESCRIPTION})
  if(SIGN_PKCS11_MODULE)
    # osslsigncode reaches the token through OpenSSL's pkcs11 engine.
    list(APPEND options -pkcs11module ${SIGN_PKCS11_MODULE})
  endif()
  if(SIGN_PASSWORD_FILE)
    # Read from the file, so that the password shows on no command line.
    list(APPEND options -readpass ${SIGN_PASSWORD_FILE})
  endif()
  if(SIGN_TIMESTAMP_URL)
    list(APPEND options -ts ${SIGN_TIMESTAMP_URL})
  elseif(SOURCE_DATE_EPOCH)
    list(APPEND options -time ${SOURCE_DATE_EPOCH})
  endif()
  # The key goes quoted: a PKCS#11 URI separates its parts with semicolons.
  execute_process(COMMAND ${OSSLSIGNCODE} sign ${options} -key "${SIGN_KEY}" -in ${File} -out ${File}.signed
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    file(REMOVE ${File}.signed)
    message(FATAL_ERROR "signing ${File} failed:\n${output}")
  endif()
  file(RENAME ${File}.signed ${File})
endfunction()
