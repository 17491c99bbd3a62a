#!/usr/bin/env bash
# Under a real window manager (openbox on a virtual display), the questions
# and dialogs of the running program come above the window they belong to:
#  - the fluid dialog, opened from the main window's Fluid menu, asks whether
#    to remove a fluid: the question is the top window and the active one,
#    it belongs to the fluid dialog, and the fluid dialog lies right under it
#    (above the main window, to which it belongs);
#  - the results sheet of a solved example is a tool window of the main
#    window, not kept above every window; its Save To Excel file dialog, and
#    then the configuration dialog of its Specify Units, is the top window
#    and the active one, belongs to the sheet, and the sheet lies right
#    under it.
# Each state is shot into OUTDIR. Usage: tests/screenshots/window_stacking.sh OUTDIR
#
# The program is build/release/src/app/corvane (built when missing), or the
# one named by CORVANE_PROGRAM. Every wait polls with a time limit
# (CORVANE_STACKING_TIMEOUT seconds, 90 by default), so that a slow machine
# only takes longer.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" != "--on-display" ]; then
  if [ $# -ne 1 ]; then
    echo "Usage: $0 OUTDIR" >&2
    exit 2
  fi
  mkdir -p "$1"
  out="$(cd "$1" && pwd)"
  program="${CORVANE_PROGRAM:-build/release/src/app/corvane}"
  if [ ! -x "$program" ]; then
    ./scripts/build.sh release >/dev/null
  fi
  program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
  for tool in openbox xdotool xprop import; do
    if ! command -v "$tool" >/dev/null; then
      echo "window_stacking.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 1
    fi
  done
  exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" --on-display "$out" "$program"
fi

out="$2"
program="$3"
limit="${CORVANE_STACKING_TIMEOUT:-90}"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_stacking.sh: $*" >&2
  import -window root "$out/stacking-failed.png" 2>/dev/null || true
  echo "  (the screen is in $out/stacking-failed.png)" >&2
  exit 1
}

# wait_until WHAT COMMAND...: runs COMMAND every 0.2 s until it succeeds.
wait_until() {
  local what="$1"
  shift
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then fail "timed out waiting for $what"; fi
    sleep 0.2
  done
}

# The windows the window manager manages, bottom to top, as decimal ids.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed -e 's/^[^#]*#//' -e 's/,/ /g' | tr ' ' '\n' | sed '/^$/d' |
    while read -r id; do printf '%d\n' "$id"; done
}
active_window() { printf '%d\n' "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/^.*# //')"; }
is_active() { [ "$(active_window)" = "$1" ]; }
# The window W belongs to (WM_TRANSIENT_FOR), as a decimal id; 0 for none.
owner_of() {
  local line
  line="$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null || true)"
  case "$line" in
    *"window id #"*) printf '%d\n' "$(echo "$line" | sed 's/^.*# //')" ;;
    *) echo 0 ;;
  esac
}
# The one visible window whose title is exactly TITLE.
window_titled() {
  local ids
  ids="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" || return 1
  [ "$(echo "$ids" | wc -l)" -eq 1 ] && echo "$ids"
}
no_window_titled() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# Clicks at (x, y) of a window's client area.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# Checks that TOP is the top window and the active one, that it belongs to
# OWNER, and that OWNER lies right under it.
check_on_top_of() {
  local name="$1" top="$2" owner="$3" owner_name="$4"
  local order
  order="$(stacking)"
  local highest below
  highest="$(echo "$order" | tail -n 1)"
  below="$(echo "$order" | tail -n 2 | head -n 1)"
  [ "$highest" = "$top" ] || fail "$name is not the top window (stacking, bottom to top: $(echo $order))"
  [ "$below" = "$owner" ] || fail "$owner_name is not right under $name (stacking: $(echo $order))"
  [ "$(active_window)" = "$top" ] || fail "$name is not the active window"
  [ "$(owner_of "$top")" = "$owner" ] || fail "$name does not belong to $owner_name"
}
shot() {
  import -window root "$out/$1.png"
  local colours
  colours="$(identify -format '%k' "$out/$1.png")"
  if [ "$colours" -lt 16 ]; then fail "blank screenshot $out/$1.png"; fi
  echo "$out/$1.png ($colours colours)"
}

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_until "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# A solved example; a fresh per-user folder; a work folder of its own.
example="$work/Common_PumpedTankTransfer.cvn"
cp data/ExampleSystems/Common_PumpedTankTransfer.cvn "$example"
mkdir -p "$work/data" "$work/run"
chmod 700 "$work/run"
(cd "$work" && XDG_RUNTIME_DIR="$work/run" exec "$program" --data-dir "$work/data" "$example" >/dev/null 2>&1) &
pids+=($!)
main_title=" Corvane v8.16 - $(basename "$example")"
wait_until "the main window" window_titled "$main_title"
main="$(window_titled "$main_title")"
wait_until "the main window to be active" is_active "$main"

# The fluid dialog (Fluid, Change Fluid: the Fluid menu is the one right of
# Units, whose mnemonic it shares) and its question.
xdotool key --clearmodifiers alt+u
sleep 0.5
xdotool key --clearmodifiers Right
sleep 0.5
xdotool key --clearmodifiers Return
wait_until "the fluid dialog" window_titled "Fluid Data"
fluid="$(window_titled "Fluid Data")"
[ "$(owner_of "$fluid")" = "$main" ] || fail "the fluid dialog does not belong to the main window"
wait_until "the fluid dialog to be active" is_active "$fluid"
# "Remove Fluid" stands 12 pixels in from the dialog's right edge, 150 wide;
# the dialog is as wide as its columns need.
eval "$(xdotool getwindowgeometry --shell "$fluid")"
click_in "$fluid" $((WIDTH - 87)) 508
wait_until "the fluid dialog's question" window_titled "Confirm"
question="$(window_titled "Confirm")"
wait_until "the question to be active" is_active "$question"
check_on_top_of "the fluid dialog's question" "$question" "$fluid" "the fluid dialog"
shot stacking-fluid-question
echo "The fluid dialog's question is the top window, right above the fluid dialog."
xdotool key --clearmodifiers Escape
wait_until "the question to close" no_window_titled "Confirm"
wait_until "the fluid dialog to be active again" is_active "$fluid"
xdotool key --clearmodifiers Escape
wait_until "the fluid dialog to close" no_window_titled "Fluid Data"

# Calculate, the results log, the results sheet and its Save To Excel.
wait_until "the main window to be active again" is_active "$main"
xdotool key --clearmodifiers alt+c
sleep 0.5
xdotool key --clearmodifiers Return
wait_until "the results log" window_titled "Results Log"
log="$(window_titled "Results Log")"
click_in "$log" 300 597
wait_until "the results sheet" window_titled "Corvane - Results"
sheet="$(window_titled "Corvane - Results")"
[ "$(owner_of "$sheet")" = "$main" ] || fail "the results sheet does not belong to the main window"
if xprop -id "$sheet" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then
  fail "the results sheet is kept above every window"
fi
# The sheet's File menu, then its first entry, Save To Excel.
click_in "$sheet" 16 10
sleep 0.5
xdotool key --clearmodifiers Down Return
wait_until "the Save To Excel dialog" window_titled "Save To Excel"
save="$(window_titled "Save To Excel")"
wait_until "the Save To Excel dialog to be active" is_active "$save"
check_on_top_of "the Save To Excel dialog" "$save" "$sheet" "the results sheet"
shot stacking-results-save-to-excel
echo "The Save To Excel dialog is the top window, right above the results sheet."
xdotool key --clearmodifiers Escape
wait_until "the Save To Excel dialog to close" no_window_titled "Save To Excel"

# The sheet's Units menu, Specify Units: the configuration dialog, opened
# from the sheet, belongs to it while it is open.
click_in "$sheet" 50 10
sleep 0.5
xdotool key --clearmodifiers Down Down Down Return
wait_until "the configuration dialog" window_titled "Configuration Options"
config="$(window_titled "Configuration Options")"
wait_until "the configuration dialog to be active" is_active "$config"
check_on_top_of "the configuration dialog" "$config" "$sheet" "the results sheet"
shot stacking-results-specify-units
echo "The configuration dialog opened from the results sheet is the top window, right above the sheet."
xdotool key --clearmodifiers Escape
wait_until "the configuration dialog to close" no_window_titled "Configuration Options"
