# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Hardened at least as Debian builds every package (dpkg-buildflags with
# hardening=+all): a position-independent executable, canaries on the stack,
# fortified calls of the C library, format strings checked, and the
# relocations made read-only with every symbol bound at start-up; beyond
# Debian's flags, probes of large stack frames and landing pads for indirect
# branches. Included before the subdirectories, so that it applies to every
# target of the project; each option only where the compiler or linker takes
# it, and none that the packager's own flags already choose, or turn off.
#
# The Windows build takes the canaries and the fortified calls, both served
# by GCC's libssp, which goes into the program like every other library; the
# other options are those of ELF programs on Linux.

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# The packager's flags, as CMake hands them to the compiler and the linker for
# this build type.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(packager_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(packager_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

# Adds Option where the compiler takes it, unless the packager's flags
# already choose it or its opposite: a flag that matches Chosen.
function(harden_with Option Chosen)
  if(packager_flags MATCHES "${Chosen}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "SHORTEST_PATH_HAVE${Option}" supported)
  check_cxx_compiler_flag(${Option} ${supported})
  if(${supported})
    add_compile_options(${Option})
  endif()
endfunction()
harden_with(-fstack-protector-strong "-f(no-)?stack-protector")

# _FORTIFY_SOURCE checks the C library's string and memory calls whose
# buffer sizes the compiler knows. It takes effect only with optimisation (the
# C library warns without it), so it goes into the optimised build types. It
# stays out of the sanitizer build: fortified calls bypass AddressSanitizer's
# own, stronger checks of the same functions. And it is not defined a second
# time where the packager's flags or the compiler itself (Ubuntu's, when
# optimising) already define it: the redefinition would be a warning, an
# error under -Werror.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles("
  #ifdef _FORTIFY_SOURCE
  #error the compiler defines _FORTIFY_SOURCE itself
  #endif
  int main() { return 0; }" SHORTEST_PATH_FORTIFY_UNDEFINED)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT SHORTEST_PATH_SANITIZE AND SHORTEST_PATH_FORTIFY_UNDEFINED
   AND NOT "${packager_flags} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO} ${CMAKE_CXX_FLAGS_MINSIZEREL}"
       MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

if(WIN32)
  # MinGW-w64 keeps the canary's check and the fortified calls in libssp,
  # which goes last on every link line, after every library that calls it.
  # Linked as an archive (Windows.cmake links everything statically), it
  # needs no libssp-0.dll beside the program.
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lssp")
  return()
endif()

check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

harden_with(-fstack-clash-protection "-f(no-)?stack-clash-protection")
# Landing pads for indirect branches and a shadow stack: Intel's CET on
# x86-64, branch protection on 64-bit ARM.
harden_with(-fcf-protection "-f(no-)?cf-protection")
harden_with(-mbranch-protection=standard "-mbranch-protection")

if(NOT packager_flags MATCHES "-W(no-)?(error=)?format-security")
  set(CMAKE_REQUIRED_FLAGS -Wformat)
  check_cxx_compiler_flag(-Werror=format-security SHORTEST_PATH_HAVE_Werror_format_security)
  unset(CMAKE_REQUIRED_FLAGS)
  if(SHORTEST_PATH_HAVE_Werror_format_security)
    add_compile_options(-Wformat -Werror=format-security)
  endif()
endif()

# The executable carries CET's marks only when every object linked into it
# does, the C library's start files included (Debian 12's do not). The
# package test asks this, to know what to expect of the program.
if(SHORTEST_PATH_HAVE_fcf_protection)
  set(CMAKE_REQUIRED_FLAGS -fcf-protection)
  set(CMAKE_REQUIRED_LINK_OPTIONS LINKER:-z,cet-report=error)
  check_cxx_source_compiles("int main() { return 0; }" SHORTEST_PATH_CET_MARKABLE)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

# Full RELRO: the relocations read-only, and every symbol bound at start-up.
# The linker options come after the packager's, and the last one wins, so
# each is left out where the packager's flags choose it or its opposite.
check_linker_flag(CXX LINKER:-z,relro,-z,now SHORTEST_PATH_HAVE_RELRO)
if(SHORTEST_PATH_HAVE_RELRO)
  if(NOT packager_link_flags MATCHES "-z[ ,]*(no)?relro")
    add_link_options(LINKER:-z,relro)
  endif()
  if(NOT packager_link_flags MATCHES "-z[ ,]*(now|lazy)")
    add_link_options(LINKER:-z,now)
  endif()
endif()
