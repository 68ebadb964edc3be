#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the Debian packages a task needs; only missing ones are installed.
#   install-deps.sh run       building and running the program
#   install-deps.sh package   also packing it as a Debian package
#   install-deps.sh icons     drawing the icon's images
#   install-deps.sh test      also testing, benchmarking and packaging it
#   install-deps.sh windows   also the Windows build and its tests under Wine,
#                             with a root of Debian 13 for its screen reader
#   install-deps.sh root      making a root of another Debian release to test in
#   install-deps.sh web       building for the browser (Debian 13 or later)
#   install-deps.sh web-test  also testing the browser build in two browsers
set -eu

# The compiler and build tools, Qt (with its Wayland platform) and the font
# the window is drawn in.
run_packages="
  make cmake ninja-build g++
  qt6-base-dev qt6-wayland
  fonts-liberation fontconfig
"

# What CPack needs to name the libraries' packages in the Debian package's
# dependencies (dpkg-shlibdeps, and file to find the programs), and git, from
# whose last commit a release takes its time stamp.
package_packages="
  dpkg-dev file git
"

# The renderer that draws the icon's images from its scalable picture.
icon_packages="
  librsvg2-bin
"

# GoogleTest and Google Benchmark, the X11 and DAMAGE headers of the desktop
# tests, Xvfb, a window manager and the X11 tools, the Wayland desktop and its
# tools, the accessibility bus the keyboard tests read (with AT-SPI's names of
# its protocol), and the checkers of the package, the desktop entry and the
# licences.
test_packages="
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxcb1-dev libxdamage-dev
  xvfb xauth openbox xdotool
  sway wtype grim wl-clipboard
  dbus-daemon at-spi2-core libatspi2.0-dev
  desktop-file-utils devscripts
  gzip lintian reuse appstream
"

# The MinGW-w64 cross compilers, GoogleTest's source, the icon tools (which
# also read the executable's resources in its tests), wixl and msitools to
# build the installer (with faketime, which gives them the build's time
# stamp for a clock), osslsigncode to sign a release with a key in a file
# or, through OpenSSL's pkcs11 engine, in a token (openssl and SoftHSM make
# the tests' throw-away certificate and token), Wine to run the tests, and
# pefile and olefile, with which the tests read the executable's headers and
# the installer's summary apart from the build's own check.
windows_packages="
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  googletest icoutils wixl msitools faketime osslsigncode openssl
  libengine-pkcs11-openssl softhsm2
  wine wine64
  python3-pefile python3-olefile
"

# mmdebstrap, which makes a root of another Debian release from Debian's
# archive, the archive's keys it checks the packages with, and git, which
# clones the repository into it: the Debian 13 suite, the unit tests alone in
# a root of Debian 12, and the Windows test of what a screen reader reads run
# there.
root_packages="
  mmdebstrap debian-archive-keyring git
"

# The browser build: Debian's emscripten, the host tools of Debian's Qt (moc,
# rcc) with the source of that Qt, the tools that unpack a source package,
# the font the page carries, brotli and gzip for the compressed copies, and
# git, from whose last commit the build takes its time stamp.
web_packages="
  make cmake ninja-build python3 git
  emscripten qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils
  fonts-liberation brotli gzip
"

# Its tests: the two browsers, and Node.js with npm, which installs the
# pinned driver that speaks to both.
web_test_packages="
  chromium firefox-esr nodejs npm
"

case "${1:-}" in
  run) packages="$run_packages" ;;
  package) packages="$run_packages $package_packages" ;;
  icons) packages="$icon_packages" ;;
  test) packages="$run_packages $package_packages $icon_packages $test_packages" ;;
  windows) packages="$run_packages $package_packages $icon_packages $test_packages $windows_packages $root_packages" ;;
  root) packages="$root_packages" ;;
  web) packages="$web_packages" ;;
  web-test) packages="$run_packages $package_packages $icon_packages $test_packages $web_test_packages" ;;
  *) echo "usage: $0 run|package|icons|test|windows|root|web|web-test" >&2; exit 2 ;;
esac

missing=""
for package in $packages; do
  # Node.js installed from elsewhere brings an npm of its own.
  if [ "$package" = npm ] && command -v npm >/dev/null; then
    continue
  fi
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  case "$status" in
    ii*) ;;
    *) missing="$missing $package" ;;
  esac
done

if [ -z "$missing" ]; then
  exit 0
fi

command="apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them as root with:"
  echo "  apt-get update && $command"
  exit 1
fi

# Another package manager at work (a second make target, or the unattended
# upgrades of a machine's first boot) holds dpkg's and APT's locks: wait for
# it, up to lock_wait seconds, rather than fail at once.
lock_wait=900
locks="/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock"
holders() {
  lslocks --noheadings --raw --output PID,COMMAND,PATH | while read -r pid name path; do
    for lock in $locks; do
      [ "$path" = "$lock" ] && echo "process $pid ($name) holds $path"
    done
  done | sort -u
}
waited=0
said=""
while held=$(holders) && [ -n "$held" ]; do
  if [ "$waited" -ge "$lock_wait" ]; then
    echo "Another package manager still holds Debian's package locks after $lock_wait seconds:" >&2
    echo "$held" >&2
    echo "Let it finish, then run this again." >&2
    exit 1
  fi
  if [ "$held" != "$said" ]; then
    echo "Waiting for another package manager to finish (at most $lock_wait seconds):"
    echo "$held"
    said=$held
  fi
  sleep 2
  waited=$((waited + 2))
done

export DEBIAN_FRONTEND=noninteractive
# Should another one take dpkg's lock in the meantime, apt waits for it too.
apt_wait="-o DPkg::Lock::Timeout=$((lock_wait - waited))"
# shellcheck disable=SC2086
apt-get $apt_wait update -qq
echo "Installing:$missing"
# shellcheck disable=SC2086
apt-get $apt_wait install -y -qq --no-install-recommends $missing
