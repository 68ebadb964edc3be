#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The unit tests as a distribution's package build runs them, in the source
# folder of a fresh Debian root: with only Qt, GoogleTest, CMake, Ninja and a
# compiler installed, no display and no option but the tests, the configure
# leaves the other groups out and names them, says that the tests of the
# window's font skip without it, and the unit tests pass.
set -eu

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends qt6-base-dev libgtest-dev libgmock-dev cmake ninja-build g++

build=build-unit-alone
cmake -S . -B "$build" -G Ninja -DBUILD_TESTING=ON > "$build.log"
cat "$build.log"
for group in desktop release windows; do
  if ! grep -q "Leaving out the $group tests" "$build.log"; then
    echo "The configure did not say it left out the $group tests" >&2
    exit 1
  fi
done
if ! grep -q "The unit tests of the window's font skip" "$build.log"; then
  echo "The configure did not say that the tests of the window's font skip" >&2
  exit 1
fi
cmake --build "$build"
ctest --test-dir "$build" -L '^unit$' --no-tests=error --output-on-failure --timeout 600 -j "$(nproc)"
