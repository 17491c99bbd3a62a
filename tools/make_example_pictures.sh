#!/usr/bin/env bash
# Writes the picture of every shipped example system (NAME.jpg beside
# NAME.cvn in data/ExampleSystems and data/ExampleSystemsCompressible), as
# the example browser shows it: the program's main window with the system
# loaded, zoomed to fit, 1680 pixels wide at an aspect ratio of 1.6 with a
# border of 6, taken on a virtual screen of 1920 x 1200 x 24.
#
# Usage: tools/make_example_pictures.sh [NAME...]   (default: every example)
# The helper is build/release/tools/make_example_pictures/example_picture
# (built when missing), or the one named by CORVANE_EXAMPLE_PICTURE.
set -euo pipefail
cd "$(dirname "$0")/.."

helper="${CORVANE_EXAMPLE_PICTURE:-build/release/tools/make_example_pictures/example_picture}"
if [ ! -x "$helper" ]; then
  cmake --build build/release --target example_picture >/dev/null
fi
helper="$(cd "$(dirname "$helper")" && pwd)/$(basename "$helper")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for file in data/ExampleSystems/*.cvn data/ExampleSystemsCompressible/*.cvn; do
  name="$(basename "$file" .cvn)"
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  folder="$(dirname "$file")"
  # A fresh per-user folder for each picture: no recent files, no settings.
  rm -rf "$work/data"
  mkdir -p "$work/data"
  if ! QT_SCALE_FACTOR=1 QT_FONT_DPI=96 xvfb-run -a -s "-screen 0 1920x1200x24" \
      "$helper" --data-dir "$work/data" "$file" "$folder" 1680 1.6 6; then
    echo "No picture for $file" >&2
    status=1
  fi
done
exit "$status"
