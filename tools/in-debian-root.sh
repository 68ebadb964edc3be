#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs COMMAND in a clone of this repository inside a fresh root of Debian
# release SUITE, made from Debian's archive by mmdebstrap, as root, as on a
# new machine of that release:
#   in-debian-root.sh [--work-tree] SUITE COMMAND [FOLDER]
# FOLDER, where given, is copied into the root as /root/input for COMMAND,
# which may name it by its full path.
# With --work-tree, COMMAND works in this working tree itself rather than in
# a clone of its last commit, and the user's cache folder of this project is
# the root's too: what COMMAND builds stays when the root is gone, for
# builds that need a newer Debian than this machine's.
# The root lives for one run: everything in it runs in PID and mount
# namespaces of its own, so when COMMAND ends, fails or is interrupted the
# kernel ends every process still in it and undoes every mount, and the
# folder is then removed. Only the packages it downloads are kept, in
# ${XDG_CACHE_HOME:-~/.cache}/shortest-path/debian-SUITE-apt, for the next run.
# Each root downloads into a copy of its own, so that roots made at once do
# not share one of apt's locks; what a root adds is put back when it ends.
set -eu

work_tree=false
if [ "${1:-}" = --work-tree ]; then
  work_tree=true
  shift
fi
if [ $# -lt 2 ] || [ $# -gt 3 ] || [ "$(id -u)" -ne 0 ]; then
  echo "usage: $0 [--work-tree] SUITE COMMAND [FOLDER] (as root)" >&2
  echo "Runs COMMAND in a clone of this repository in a fresh root of Debian SUITE." >&2
  exit 2
fi
suite=$1
command=$2
repository=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
user_cache=${XDG_CACHE_HOME:-$HOME/.cache}/shortest-path
cache=$user_cache/debian-$suite-apt
mkdir -p "$cache"
root=$(mktemp -d "${TMPDIR:-/var/tmp}/shortest-path-$suite.XXXXXX")

# Packages the root downloaded go to the cache, each whole under its own
# name before another run can see it.
keep_packages() {
  for package in "$root"/var/cache/apt/archives/*.deb; do
    [ -f "$package" ] || continue
    kept="$cache/$(basename "$package")"
    [ -e "$kept" ] && continue
    cp "$package" "$kept.$$.part" && mv "$kept.$$.part" "$kept"
  done
}

# Nothing is mounted under the root outside the namespaces; a mount found
# there all the same is undone, never removed through.
remove_root() {
  keep_packages || true
  if findmnt --list --noheadings --output TARGET | grep -q -F "$root/"; then
    umount --recursive --lazy "$root"/* 2>/dev/null || true
  fi
  rm -rf --one-file-system "$root"
}
trap remove_root EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

mirror=http://deb.debian.org/debian
echo "Making a root of Debian $suite in $root"
mmdebstrap --quiet --variant=minbase --include=ca-certificates,git,make \
  --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
  --setup-hook="sync-in '$cache' /var/cache/apt/archives" \
  --skip=cleanup/apt/cache \
  "$suite" "$root" \
  "deb $mirror $suite main" \
  "deb $mirror $suite-updates main" \
  "deb http://deb.debian.org/debian-security $suite-security main"
cp /etc/resolv.conf "$root/etc/resolv.conf"
if $work_tree; then
  mkdir -p "$root/root/shortest-path" "$root/root/.cache/shortest-path"
else
  git clone --quiet "$repository" "$root/root/shortest-path"
fi
if [ $# -eq 3 ]; then
  cp -R "$3" "$root/root/input"
fi

# In the namespaces: the kernel's file systems, the host's devices and, with
# --work-tree, the working tree and the cache folder; then COMMAND with the
# environment a root login on a new machine has, with the locale Debian's
# installer gives a machine set up without a language of its own.
unshare --pid --mount --fork --kill-child --propagation private sh -eu -c '
  root=$1 command=$2 work_tree=$3 repository=$4 user_cache=$5
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  if $work_tree; then
    mount --bind "$repository" "$root/root/shortest-path"
    mount --bind "$user_cache" "$root/root/.cache/shortest-path"
  fi
  exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" CI="${CI:-}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    sh -c "cd /root/shortest-path && $command"
' in-debian-root "$root" "$command" "$work_tree" "$repository" "$user_cache"
