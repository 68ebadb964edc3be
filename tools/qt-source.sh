# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Read by the scripts that build a Qt of their own from Debian's source of
# the Qt installed here, with $cache set to the user's cache folder:
#   begin_qt_build PREFIX WORK SAYING
#                         prints PREFIX and ends the script where a Qt was
#                         built there already; otherwise, once any other
#                         build has ended, empties PREFIX and WORK, says
#                         SAYING and puts that source into WORK, in the
#                         folder $source_dir
#   finish_qt SOURCE PREFIX WORK
#                         keeps Qt's licences with it, removes WORK, marks
#                         PREFIX complete and prints it
# The source comes from the archive the installed packages come from,
# through an APT state and source list of our own under the cache folder:
# the system's APT configuration is left as it is.

# The parts of Qt that no build of the program uses (network, SQL, D-Bus,
# printing, concurrency, XML), as configure options, to be split into words.
qt_modules_unused="-DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF"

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

begin_qt_build() {
  if [ -f "$1/.complete" ]; then
    echo "$1"
    exit 0
  fi
  # Two builds at once would delete each other's work: the second waits for
  # the first and then takes its result.
  mkdir -p "$cache"
  exec 9> "$cache/qt-build.lock"
  flock 9
  if [ -f "$1/.complete" ]; then
    echo "$1"
    exit 0
  fi
  rm -rf "$2" "$1"
  mkdir -p "$2" "$1"
  echo "$3" >&2
  source_dir=$(fetch_qt_source "$2")
}

# The licences of the parts of Qt that the program links, for its notices.
finish_qt() {
  documents="$2/share/doc/qt6-base"
  mkdir -p "$documents"
  cp "$1/debian/copyright" "$documents/copyright"
  cp -r "$1/LICENSES" "$documents/LICENSES"
  rm -rf "$3"
  touch "$2/.complete"
  echo "$2"
}
