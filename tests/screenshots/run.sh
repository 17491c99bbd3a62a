#!/usr/bin/env bash
# Takes a PNG of every window of the program in a named, typical state, each
# from the real program under a virtual display, and fails when a shot is
# blank. Usage: tests/screenshots/run.sh OUTDIR
#
# The program is build/release/src/app/corvane (built when missing), or the
# one named by CORVANE_PROGRAM.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ $# -ne 1 ]; then
  echo "Usage: $0 OUTDIR" >&2
  exit 2
fi
out="$1"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

program="${CORVANE_PROGRAM:-build/release/src/app/corvane}"
if [ ! -x "$program" ]; then
  ./scripts/build.sh release >/dev/null
fi
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shot NAME [PROGRAM ARGUMENTS...]: starts the program (or SHOT_PROGRAM) with
# a fresh per-user folder on a 1920 x 1200 screen, waits for it to settle and
# saves the screen.
shot() {
  local name="$1"
  shift
  local data="$work/$name-data"
  local wait="${CORVANE_SHOT_WAIT:-6}"
  local colours=0
  # A loaded machine can be slow to show the first frame: one more try with a
  # longer wait before a shot counts as blank.
  for attempt in 1 2; do
    rm -rf "$data"
    mkdir -p "$data"
    xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
      "$0" --data-dir "$1" "${@:4}" &
      pid=$!
      sleep "$3"
      import -window root "$2"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    ' "${SHOT_PROGRAM:-$program}" "$data" "$out/$name.png" "$wait" "$@"
    # A blank shot has one colour, or nearly so.
    colours="$(identify -format '%k' "$out/$name.png")"
    if [ "$colours" -ge 16 ]; then break; fi
    wait=$((wait * 3))
  done
  if [ "$colours" -lt 16 ]; then
    echo "Blank screenshot: $out/$name.png ($colours colours)" >&2
    exit 1
  fi
  echo "$out/$name.png ($colours colours)"
}

# The main window as it starts: an empty plan grid at 100 % on the tab "No Name".
shot main-window-empty
# An example system opened from the command line, zoomed to fit.
example="data/ExampleSystems/General_LoopedWaterDistribution.cvn"
cp "$example" "$work/"
shot main-window-example "$work/$(basename "$example")"
# The same example transposed on to the isometric grid: the drawing, the
# "Set Isometric Drawing Mode" check and the units and fluid area beside it.
make_isometric="${CORVANE_MAKE_ISOMETRIC:-build/release/tests/screenshots/make_isometric}"
if [ ! -x "$make_isometric" ]; then
  cmake --build build/release --target make_isometric >/dev/null
fi
"$make_isometric" "$example" "$work/Isometric_$(basename "$example")"
shot main-window-isometric "$work/Isometric_$(basename "$example")"

# A selection on the isometric grid, copied, pasted, moved and turned a
# quarter, outlined while it waits to be placed.
selection_shot="${CORVANE_SELECTION_SHOT:-build/release/tests/screenshots/selection_shot}"
if [ ! -x "$selection_shot" ]; then
  cmake --build build/release --target selection_shot >/dev/null
fi
SHOT_PROGRAM="$selection_shot" shot main-window-selection
