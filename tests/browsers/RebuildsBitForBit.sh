#!/bin/sh
# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the browser build again with make web in the folder REBUILT and
# compares every file of its site with SITE's:
#   RebuildsBitForBit.sh SOURCE SITE REBUILT
# The folder must be inside SOURCE, where a root of Debian 13 sees it.
set -eu
source=$1 site=$2 rebuilt=$3
relative=${rebuilt#"$source"/}
rm -rf "$rebuilt"
make -C "$source" web WEB_DIR="$relative"
if diff -r "$site" "$rebuilt/site"; then
  echo "Every file of the folder rebuilt is the same."
else
  echo "The folder rebuilt differs from $site." >&2
  exit 1
fi
