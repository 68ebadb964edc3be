#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks how tools/wine-run.sh fails, with stand-ins for Wine's commands: a
# step of making the prefix that fails, and a session that never ends. Each
# must stop the script with what Wine said, not hang or fail silently.
#
#   WineRunTest.sh path/to/wine-run.sh
set -eu

script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Each stand-in does what FAKE_WINE says of it: "fail", "hang" or, by default,
# succeed, printing its arguments.
for command in wine wineboot wineserver; do
  cat > "$work/bin/$command" <<STANDIN
#!/bin/sh
mkdir -p "\$WINEPREFIX"
case "\${FAKE_WINE:-}" in
  "$command fail") echo "$command: cannot go on: \$*"; exit 3 ;;
  "$command hang") exec sleep 600 ;;
esac
echo "$command \$*"
STANDIN
  chmod +x "$work/bin/$command"
done

failures=0
# check NAME FAKE_WINE EXPECTED-STATUS EXPECTED-TEXT: runs "wine-run.sh cmd
# /c exit" in a fresh prefix with the stand-ins.
check() {
  rm -rf "$work/prefix"*
  status=0
  output=$(env -u DISPLAY PATH="$work/bin:$PATH" FAKE_WINE="$2" SHORTEST_PATH_WINE_TIMEOUT=2 \
             SHORTEST_PATH_WINEPREFIX="$work/prefix" "$script" cmd /c exit 2>&1) || status=$?
  if [ "$status" -ne "$3" ] || ! printf '%s' "$output" | grep -qF "$4"; then
    printf 'FAILED: %s: exit status %s, expected %s and "%s" in:\n%s\n' "$1" "$status" "$3" "$4" "$output"
    failures=$((failures + 1))
  else
    printf 'ok: %s\n' "$1"
  fi
}

check "a prefix made without trouble runs the program" "" 0 "wine cmd /c exit"
check "a failing wineboot stops with its output" "wineboot fail" 1 "wineboot: cannot go on: --init"
check "a failing reg stops with its output" "wine fail" 1 \
  'wine: cannot go on: reg add HKCU\Software\Wine\Fonts\Replacements'
check "a session that never ends stops at the time limit" "wineserver hang" 1 \
  "Wine's session did not end within 2 s"
check "the log of the steps before comes with it" "wineserver hang" 1 "wine reg add HKCU\\Environment"
exit "$failures"
