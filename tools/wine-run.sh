#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a program of the Windows build under Wine, in a Wine prefix of the
# project's own, made on first use: there Times New Roman, the window's font,
# is Liberation Serif, the free font with the same metrics.
#
# Wine keeps one session per prefix, tied to the display it started on. So
# programs shown on a display get a prefix apart from the tests that run on
# Qt's offscreen platform, and each waits for the session of an earlier
# display to end before it starts.
#
# "wine-run.sh --start-session" starts a session that lasts until
# "wine-run.sh --end-session", for a run of many tests: each then starts at
# once, and no test's output stays tied to the session's own processes.
set -eu

base=${SHORTEST_PATH_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/shortest-path/wine}
if [ -n "${DISPLAY:-}" ]; then
  prefix="$base-display"
else
  prefix="$base"
fi
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No offer to install Wine's .NET and HTML engines while the prefix is made,
# and no menu entries or file associations written into the Linux desktop
# when an installer adds a shortcut. The caller's own overrides come after.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
# What Wine said while making the prefix and starting sessions: printed when
# a step fails, so that a failed test says why.
log="$prefix.log"
# The longest a step of the prefix's making, or the end of an earlier
# session, may take, in seconds; both normally take a few.
limit=${SHORTEST_PATH_WINE_TIMEOUT:-180}

fail() {
  printf 'wine-run.sh: %s (Wine prefix %s). What Wine said, from %s:\n' "$1" "$prefix" "$log" >&2
  cat "$log" >&2
  exit 1
}

# Runs a step of the prefix's making, its output in the log.
setup_step() {
  printf '+ %s\n' "$*" >> "$log"
  timeout "$limit" "$@" < /dev/null >> "$log" 2>&1 || fail "\"$*\" failed or took over $limit s"
}

# Waits until every process of the prefix's session has ended.
wait_for_session() {
  timeout "$limit" wineserver --wait >> "$log" 2>&1 ||
    fail "Wine's session did not end within $limit s"
}

mkdir -p "$(dirname "$prefix")"
(
  # Tests start in parallel; one makes the prefix, the others wait for it.
  flock 9
  if [ ! -f "$prefix/.ready" ]; then
    : > "$log"
    setup_step wineboot --init
    setup_step wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ \
      /d 'Liberation Serif' /f
    # Qt's offscreen platform reads fonts from a folder, not from Windows.
    # Wine does not pass Qt's variables on from Linux, so the prefix sets it.
    setup_step wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ \
      /d 'Z:\usr\share\fonts\truetype\liberation' /f
    wait_for_session
    touch "$prefix/.ready"
  fi
  if [ -n "${DISPLAY:-}" ]; then
    wait_for_session
  fi
) 9> "$prefix.lock"

case "${1:-}" in
  --start-session)
    : > "$log"
    setup_step wineserver --persistent
    setup_step wine cmd /c exit
    exit 0
    ;;
  --end-session)
    exec wineserver --kill
    ;;
esac
exec wine "$@"
