#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the program on the current display, or says how to run it without one.
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 PROGRAM" >&2
  echo "Starts PROGRAM, the built program, on the current display." >&2
  exit 2
fi
program="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on (DISPLAY is not set). To run it on a virtual one, install" >&2
  echo "Xvfb (as root: apt-get install xvfb xauth), then run: xvfb-run -a \"$program\"" >&2
  exit 1
fi
exec "$program"
