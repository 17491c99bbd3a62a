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

# shot NAME [PROGRAM ARGUMENTS...]: starts the program (or SHOT_PROGRAM) with a fresh per-user
# folder on a 1920 x 1200 screen, waits for it to settle, runs the input of
# SHOT_ACTIONS (xdotool commands) and saves the screen. With CLICK="X Y" set,
# the left button is pressed there first and the program settles again.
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
    SHOT_ACTIONS="${SHOT_ACTIONS:-}" xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
      "$0" --data-dir "$1" "${@:5}" &
      pid=$!
      sleep "$3"
      if [ -n "$4" ]; then
        xdotool mousemove $4 click 1
        sleep "$3"
      fi
      eval "$SHOT_ACTIONS"
      import -window root "$2"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    ' "${SHOT_PROGRAM:-$program}" "$data" "$out/$name.png" "$wait" "${CLICK:-}" "$@"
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

# window_test_shots PROGRAM TARGET FILTER NAME...: runs the window tests of
# PROGRAM (built as TARGET when missing) matching FILTER, which render their
# windows offscreen into NAME.png in the output folder, and checks each shot.
window_test_shots() {
  local program="$1" target="$2" filter="$3"
  shift 3
  if [ ! -x "$program" ]; then
    cmake --build build/release --target "$target" >/dev/null
  fi
  CORVANE_SHOT_DIR="$out" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96 \
    "$program" --gtest_filter="$filter" >/dev/null
  local name colours
  for name in "$@"; do
    colours="$(identify -format '%k' "$out/$name.png")"
    if [ "$colours" -lt 16 ]; then
      echo "Blank screenshot: $out/$name.png ($colours colours)" >&2
      exit 1
    fi
    echo "$out/$name.png ($colours colours)"
  done
}

# The main window as it starts: an empty plan grid at 100 % on the tab "No Name".
shot main-window-empty
# An example system opened from the command line, zoomed to fit; opened
# from a folder of examples, so the hint points at the Calculate button.
example="data/ExampleSystems/General_LoopedWaterDistribution.cvn"
cp "$example" "$work/"
mkdir -p "$work/ExampleSystems"
cp "$example" "$work/ExampleSystems/"
shot main-window-example "$work/ExampleSystems/$(basename "$example")"
# The same example transposed on to the isometric grid: the drawing, the
# "Set Isometric Drawing Mode" check and the units and fluid area beside it.
make_isometric="${CORVANE_MAKE_ISOMETRIC:-build/release/tests/screenshots/make_isometric}"
if [ ! -x "$make_isometric" ]; then
  cmake --build build/release --target make_isometric >/dev/null
fi
"$make_isometric" "$example" "$work/Isometric_$(basename "$example")"
shot main-window-isometric "$work/Isometric_$(basename "$example")"
# The same kind of example solved: results mode with the results key, the
# colour key and the pipes coloured by velocity (the Calculate button at the
# left of the second tool bar on this screen), the results buttons in a row
# right of it.
example="data/ExampleSystems/Common_PumpedTankTransfer.cvn"
cp "$example" "$work/"
# The results log that closes the Calculate is left by "View Results
# Drawing" (centred on the screen).
leave_log='xdotool mousemove 790 845 click 1; sleep 1.5'
CLICK="58 74" SHOT_ACTIONS="$leave_log" shot main-window-results "$work/$(basename "$example")"
# The mouse brought over a node of that solved example (the corner node at
# the foot of the riser on this screen): the information panel with the
# node's results beside the cursor.
CLICK="58 74" SHOT_ACTIONS="$leave_log"'
  xdotool mousemove 1100 560; sleep 0.5
  xdotool mousemove 1154 517; sleep 1.5
' shot main-window-hover "$work/$(basename "$example")"

# The side panels with a pipe of an example selected and its information
# shown, then with a node selected. The mouse tools that pick items are not
# driven here, so the shot is taken by the window test that selects the
# items through the window state, rendering the real main window offscreen.
window_test_shots "${CORVANE_WINDOW_TESTS:-build/release/tests/mainwindow/mainwindow_tests}" mainwindow_tests \
  'PanelsTest.ScreenshotOfThePanelsWithAPipeSelected:PanelsTest.ScreenshotOfThePipePanelOfAPumpPipe' \
  panels-pipe-selected panels-node-selected panels-pipe-items

# The pump data dialog on a pipe carrying a five-point pump, opened from the
# pipe panel's pump button; the graph area stays blank until the pump graph
# is drawn. Taken by its window test like the panel shots above.
window_test_shots "${CORVANE_PUMP_TESTS:-build/release/tests/pumps/pumps_tests}" pumps_tests \
  'PumpFormTest.ScreenshotOfTheDialogOnAFivePointPump' pump-data-dialog
# The pump graph of a ten-point pump with its envelope, iso-efficiency lines,
# NPSHr and power, in the dialog and enlarged with the magnifier on, and
# enlarged over a faded maker's sheet with its fade slider.
window_test_shots "${CORVANE_PUMP_TESTS:-build/release/tests/pumps/pumps_tests}" pumps_tests \
  'PumpFormTest.ScreenshotOfThePumpGraph*' pump-graph-dialog pump-graph-enlarged pump-graph-enlarged-sheet
# The same pump's graph options panel out over the dialog, then with the
# pump model's adjustments beside it; the curve-point pop-up that a graph
# running off its base data offers.
window_test_shots "${CORVANE_PUMP_TESTS:-build/release/tests/pumps/pumps_tests}" pumps_tests \
  'PumpFormTest.ScreenshotsOfTheGraphOptionsAndTheModelAdjustments:PumpPopupTest.ScreenshotOfThePopup' \
  pump-graph-options pump-adjust-model pump-popup
# The pump library dialog browsing the shipped sample library with a pump
# shown, and with the result of a duty-point search; the pump save dialog.
window_test_shots "${CORVANE_PUMP_TESTS:-build/release/tests/pumps/pumps_tests}" pumps_tests \
  'PumpSearchTest.ScreenshotsOfTheLibraryBrowsingAndWithASearchResult:PumpSaveTest.ScreenshotOfTheSaveDialog' \
  pump-library-browse pump-library-search pump-save-dialog

# A drawn maker's curve digitised in the curve digitiser (axes calibrated,
# five points picked), the pump data dialog's graph with that sheet faded
# under it and a logo in its upper right, and the first page of the pump's
# PDF data sheet on A4.
window_test_shots "${CORVANE_PUMP_TESTS:-build/release/tests/pumps/pumps_tests}" pumps_tests \
  'PumpSheetTest.ScreenshotsOfTheDigitiserAndTheGraphWithTheSheetAndALogo:PumpSheetTest.ASheetOfItsOwnLiesInTheWorkFolderAndOpens' \
  pump-digitiser pump-graph-sheet-underlay pump-data-sheet

# The fitting manager with two fittings on the pipe and its new-fitting
# panel filled by the sudden-contraction calculator, and the pipe manager's
# size screen with its new-size panel and its material screen with and without
# its new-material panel, rendered offscreen by the item dialogs' tests.
itemdialog_tests="${CORVANE_ITEMDIALOG_TESTS:-build/release/tests/itemdialogs/itemdialogs_tests}"
if [ ! -x "$itemdialog_tests" ]; then
  cmake --build build/release --target itemdialogs_tests >/dev/null
fi
CORVANE_SHOT_DIR="$out" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96 \
  "$itemdialog_tests" --gtest_filter='Screenshot.*' >/dev/null
for name in fitting-manager-new-fitting pipe-manager-new-size pipe-manager-material-screen pipe-manager-new-material; do
  colours="$(identify -format '%k' "$out/$name.png")"
  if [ "$colours" -lt 16 ]; then
    echo "Blank screenshot: $out/$name.png ($colours colours)" >&2
    exit 1
  fi
  echo "$out/$name.png ($colours colours)"
done

# The configuration dialog's seven tabs on an example, rendered offscreen by
# its window test.
tests="${CORVANE_SETTINGS_TESTS:-build/release/tests/settings/settings_tests}"
if [ ! -x "$tests" ]; then
  cmake --build build/release --target settings_tests >/dev/null
fi
CORVANE_SHOT_DIR="$out" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96 \
  "$tests" --gtest_filter='ConfigFormTest.ScreenshotsOfTheSevenTabsOnAnExample' >/dev/null
for tab in labels units pipe-data node-data results-colors calculations editor; do
  colours="$(identify -format '%k' "$out/config-$tab.png")"
  if [ "$colours" -lt 16 ]; then
    echo "Blank screenshot: $out/config-$tab.png ($colours colours)" >&2
    exit 1
  fi
  echo "$out/config-$tab.png ($colours colours)"
done

# A network being drawn with the pipe tool: a chain of joints and pipes (the
# first-pipe reminder answered No), then the rubber band from the last joint
# to the cursor. Each click lies a few pixels from a grid point of the
# centred view at 100 % (a node is placed only within 14 units of one).
SHOT_ACTIONS='
  xdotool mousemove 700 427 click 1; sleep 0.5
  xdotool mousemove 900 427 click 1; sleep 1
  xdotool key Escape; sleep 1
  xdotool mousemove 900 427 click 1; sleep 0.5
  xdotool mousemove 900 627 click 1; sleep 0.5
  xdotool mousemove 900 627 click 1; sleep 0.5
  xdotool mousemove 1000 677; sleep 0.3
  xdotool mousemove 1150 697; sleep 1
' shot main-window-drawing-pipes

# The fluid dialogs, rendered offscreen by the settings window tests: the
# fluid data dialog listing the shipped liquids, the specific gravity helper
# and the gas data calculator after a calculation (air at 15 °C, 50 bar g).
window_test_shots "${CORVANE_SETTINGS_TESTS:-build/release/tests/settings/settings_tests}" settings_tests \
  'SettingsScreenshots.*' fluid-data-dialog specific-gravity-helper gas-data-calculator

# The report options dialog with the default cover logo, the image properties
# of a faded picture, a free text of two lines, printing over 3 x 2 pages and
# the licence viewer.
window_test_shots "${CORVANE_SETTINGS_TESTS:-build/release/tests/settings/settings_tests}" settings_tests \
  'SettingsDialogScreenshots.*' report-options-dialog image-properties-dialog free-text-dialog print-dialog \
  licence-viewer

# The PDF documents: the system drawing of that example, a results report
# after a solve with every section, and the report of a shipped example as a
# user makes it (its own pipe, fitting and node tables on A4), written by the
# window tests, their pages rendered to PNG.
tests="${CORVANE_MAINWINDOW_TESTS:-$(dirname "$program")/../../tests/mainwindow/mainwindow_tests}"
if [ ! -x "$tests" ]; then
  cmake --build build/release --target mainwindow_tests >/dev/null
  tests="build/release/tests/mainwindow/mainwindow_tests"
fi
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96 CORVANE_PDF_ARTEFACT_DIR="$out" "$tests" \
  --gtest_filter='PdfTest.SystemDrawingOfAnExampleWithEveryHeaderItem:PdfReportTest.EverySectionAfterASolve:PdfReportTest.TheTablesOfASolvedExampleBreakBetweenWords' \
  >/dev/null
for page in "$out"/pdf-*.png; do
  colours="$(identify -format '%k' "$page")"
  if [ "$colours" -lt 2 ]; then
    echo "Blank PDF page: $page" >&2
    exit 1
  fi
  echo "$page ($colours colours)"
done

# The Help menu open: the guides (F1, F2), the examples and the web site.
# Without a window manager a click gives the window the keyboard: on the
# status bar, where it changes nothing.
SHOT_ACTIONS='
  xdotool mousemove 1000 1192 click 1; sleep 1
  xdotool key alt+h; sleep 2
' shot main-window-help-menu
# The File menu open: examples, screen images, printing, e-mail and import.
SHOT_ACTIONS='
  xdotool mousemove 1000 1192 click 1; sleep 1
  xdotool key alt+f; sleep 2
' shot main-window-file-menu
# A selection on the isometric grid, copied, pasted, moved and turned a
# quarter, outlined while it waits to be placed.
selection_shot="${CORVANE_SELECTION_SHOT:-build/release/tests/screenshots/selection_shot}"
if [ ! -x "$selection_shot" ]; then
  cmake --build build/release --target selection_shot >/dev/null
fi
SHOT_PROGRAM="$selection_shot" shot main-window-selection

# The results windows: the log after a solve, after a failed one and after a
# solution that is not valid, the sheet docked at the bottom of the drawing area and the edit grid over the
# dimmed main window, rendered by the window test that drives the real main
# window with the real windows.
window_test_shots "${CORVANE_RESULTS_TESTS:-build/release/tests/results/results_tests}" results_tests \
  'ResultsShotsTest.*' results-log results-log-not-solved results-log-invalid results-sheet-docked results-sheet-scrolled edit-grid

# The component dialog on its orifice panel and on its loss curve (the grid's
# titles naming the units of the lists beside it), the control valve dialog
# with a PRV and its dP range, and the demand dialog: rendered offscreen by
# the item dialogs' tests, filled as on a pipe or node of a system.
window_test_shots "${CORVANE_ITEMDIALOG_TESTS:-build/release/tests/itemdialogs/itemdialogs_tests}" itemdialogs_tests \
  '*Screenshot*' component-dialog-orifice component-dialog-curve valve-dialog demand-dialog

# The example browser showing an example's picture and description, and its
# developer tools (corvane --developer): the test-results view after a run
# over a folder of copied examples, and the screenshot view. Rendered
# offscreen by the window test that drives the browser on the real main window.
window_test_shots "${CORVANE_WINDOW_TESTS:-build/release/tests/mainwindow/mainwindow_tests}" mainwindow_tests \
  'DeveloperToolsTest.ScreenshotsOfTheBrowserWithAPictureAndOfThePanel' \
  browser-with-picture developer-panel developer-screenshots

# Under a real window manager (openbox), a dialog's question and the results
# sheet's Save To Excel dialog are the top windows, right above the window
# they belong to; both states are shot.
CORVANE_PROGRAM="$program" tests/screenshots/window_stacking.sh "$out"
