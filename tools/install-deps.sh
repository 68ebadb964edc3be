#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the Debian packages that building, running, testing, benchmarking
# and packaging the program need; with the argument "windows", also those of
# the Windows build and its tests under Wine. Only missing packages are
# installed.
set -eu

packages="
  make cmake ninja-build g++
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev
  librsvg2-bin
  fonts-liberation
  xvfb xauth
  desktop-file-utils dpkg-dev file
  gzip lintian reuse appstream git
"

# The MinGW-w64 cross compilers, GoogleTest's source, the icon tools (which
# also read the executable's resources in its tests), and Wine to run the tests.
windows_packages="
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  googletest icoutils
  wine wine64
"

windows=false
case "${1:-}" in
  "") ;;
  windows) windows=true; packages="$packages $windows_packages" ;;
  *) echo "usage: $0 [windows]" >&2; exit 2 ;;
esac

missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  case "$status" in
    ii*) ;;
    *) missing="$missing $package" ;;
  esac
done

# Qt's source for the Windows build comes from the same archive and suites as
# the installed packages, through source entries that mirror the binary ones.
sources_file=/etc/apt/sources.list.d/shortest-path-sources
needs_sources() {
  $windows && ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'
}

add_sources() {
  entries=$(mktemp)
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -e "$list" ] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$list"
    echo
  done > "$entries"
  [ -s "$entries" ] && cp "$entries" "$sources_file.sources"
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$list" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$list"
  done > "$entries"
  [ -s "$entries" ] && cp "$entries" "$sources_file.list"
  rm -f "$entries"
  chmod 644 "$sources_file".* 2>/dev/null || true
}

if [ -z "$missing" ] && ! needs_sources; then
  exit 0
fi

command="apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -ne 0 ]; then
  if needs_sources; then
    echo "Qt's source package is needed. As root, add a deb-src entry for each deb entry in /etc/apt/sources.list.d/ and /etc/apt/sources.list, then run:"
    echo "  apt-get update${missing:+ && $command}"
  else
    echo "Missing Debian packages. Install them as root with:"
    echo "  apt-get update && $command"
  fi
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if needs_sources; then
  echo "Adding source entries beside the binary ones: $sources_file.*"
  add_sources
fi
apt-get update -qq
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
fi
