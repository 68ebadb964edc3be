#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs in a fresh root of Debian 13, from a folder that holds
# shortest-path.exe, ReadControls.cpp and title.txt, the title of the
# program's window: installs Wine and MinGW-w64 from Debian, builds the
# UI Automation client ReadControls.cpp with Debian's Windows headers, starts
# the program under Wine on an X server of its own, and prints what the
# client reads of its window between the lines "--- read" and "--- end".
set -eu
cd "$(dirname "$0")"

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  wine wine64 g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev xvfb xauth fonts-liberation > apt.log 2>&1 ||
  { cat apt.log; exit 1; }

x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Werror -municode -static \
  -o read-controls.exe ReadControls.cpp -lole32 -loleaut32 -luuid

Xvfb :5 -screen 0 1024x768x24 -nolisten tcp > xvfb.log 2>&1 &
for _ in $(seq 100); do
  [ -e /tmp/.X11-unix/X5 ] && break
  sleep 0.1
done
export DISPLAY=:5
export WINEPREFIX="$PWD/wine" WINEDEBUG=-all
# No offer to install Wine's .NET and HTML engines while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot --init > wine.log 2>&1

wine shortest-path.exe >> wine.log 2>&1 &
status=0
wine read-controls.exe "$(cat title.txt)" > read.txt 2>> wine.log || status=$?
wineserver --kill
echo "--- read"
cat read.txt
echo "--- end"
if [ "$status" -ne 0 ]; then
  echo "The UI Automation client failed ($status). What Wine said:"
  cat wine.log
fi
exit "$status"
