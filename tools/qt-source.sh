# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Read by the scripts that build a Qt of their own from Debian's source of
# the Qt installed here, with $cache set to the user's cache folder:
#   fetch_qt_source WORK  puts that source into WORK and prints its folder.
# The source comes from the archive the installed packages come from,
# through an APT state and source list of our own under the cache folder:
# the system's APT configuration is left as it is.

# The source package's version: a binary-only rebuild gives the binary
# packages a version of their own, under which the archive has no source.
qt_source_version() {
  dpkg-query -W -f='${source:Version}' qt6-base-dev
}

private_apt() {
  apt-get -q \
    -o "Dir::Etc::SourceList=$cache/apt/sources.list" \
    -o "Dir::Etc::SourceParts=$cache/apt/sources.list.d" \
    -o "Dir::State::Lists=$cache/apt/lists" \
    -o "Dir::Cache=$cache/apt/cache" \
    -o "APT::Sandbox::User=$(id -un)" \
    -o "Acquire::Languages=none" \
    "$@"
}

# Source entries that mirror every binary entry of the system's lists.
write_source_list() {
  rm -rf "$cache/apt"
  mkdir -p "$cache/apt/sources.list.d" "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -e "$list" ] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$list" > "$cache/apt/sources.list.d/$(basename "$list")"
  done
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$list" ] || continue
    sed -n 's/^deb\([[:space:]]\)/deb-src\1/p' "$list"
  done > "$cache/apt/sources.list"
}

fetch_qt_source() {
  version=$(qt_source_version)
  write_source_list
  private_apt update >&2
  if ! (cd "$1" && private_apt source --only-source "qt6-base=$version" >&2); then
    echo "Debian's archive no longer carries the source of qt6-base $version, the Qt installed here." >&2
    echo "Upgrade the installed Qt (apt-get update && apt-get install qt6-base-dev) and run this again." >&2
    return 1
  fi
  find "$1" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*'
}
