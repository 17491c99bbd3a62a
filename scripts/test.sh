#!/usr/bin/env bash
# Installs what is missing, checks the sources (no run's output tracked,
# format, layers, no name that two files of a target would share when
# compiled as one file), builds and
# runs every test: once as built for use, once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each fuzz target of the file loaders
# briefly, the solver's sweeps over generated networks, the field sweep's
# quick passes over the example systems, the defaults and report-options files
# and the generated relations, and takes a picture of every window (the
# pictures are taken beside the tests of the release build, since they mostly
# wait for the program to settle). With --quick: the release build and its
# tests alone.
#
# Each step's time is printed as it ends, and all of them at the end.
# With CORVANE_PRUNE_BUILDS=1 (CI) the object files, libraries and precompiled
# headers of each build are deleted once its tests have passed, so that a
# machine with little disk holds one build at a time; the programs stay.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
if [ "${1:-}" = --quick ]; then quick=1; fi

export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs="${CORVANE_JOBS:-$(nproc)}"
started=$SECONDS
times=()

took() {
  local seconds=$1
  printf '%d min %02d s' $((seconds / 60)) $((seconds % 60))
}

print_times() {
  echo "== Step times"
  local line
  for line in "${times[@]}"; do echo "   $line"; done
  echo "   $(printf '%-44s' 'all') $(took $((SECONDS - started)))"
}

# step NAME COMMAND...: runs COMMAND, its name before it and its time after
# it; a step that fails ends the run with its status, after the times.
step() {
  local name="$1" start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  times+=("$(printf '%-44s' "$name") $(took $((SECONDS - start)))$([ "$status" = 0 ] || echo '  FAILED')")
  if [ "$status" != 0 ]; then
    echo "== $name failed (status $status)" >&2
    stop_screenshots
    print_times
    exit "$status"
  fi
  echo "== $name: $(took $((SECONDS - start)))"
}

prune() {
  if [ "${CORVANE_PRUNE_BUILDS:-0}" = 1 ]; then
    find "$1" -type f \( -name '*.o' -o -name '*.a' -o -name '*.gch' -o -name '*.pch' \) -delete
  fi
}

checks() {
  ./scripts/check-tracked-files.sh
  ./scripts/check-format.sh
  ./scripts/check-layers.sh
  ./scripts/check-unity.py
}

run_tests() {
  ctest --test-dir "build/$1" --output-on-failure --parallel "$jobs" --timeout 600
}

# The pictures of every window, taken from the release build beside its
# tests; their output goes to build/screenshots.log, shown when they fail.
# They run in a process group of their own, so that a run that ends early
# (a failed step, an interrupt) ends them and their virtual display with it.
screenshots_started=0
screenshots_pid=
start_screenshots() {
  screenshots_started=$SECONDS
  # The shots on the virtual display are drawn by its window system, not
  # offscreen as the window tests are.
  setsid env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_FONT_DPI \
    tests/screenshots/run.sh build/screenshots >build/screenshots.log 2>&1 &
  screenshots_pid=$!
}
stop_screenshots() {
  if [ -n "$screenshots_pid" ]; then
    kill -TERM -- "-$screenshots_pid" 2>/dev/null || true
    wait "$screenshots_pid" 2>/dev/null || true
    screenshots_pid=
  fi
}
trap stop_screenshots EXIT
wait_screenshots() {
  local status=0
  wait "$screenshots_pid" || status=$?
  screenshots_pid=
  times+=("$(printf '%-44s' 'screenshots (beside the release tests)') $(took $((SECONDS - screenshots_started)))$([ "$status" = 0 ] || echo '  FAILED')")
  tail -n 3 build/screenshots.log
  if [ "$status" != 0 ]; then
    cat build/screenshots.log >&2
    echo "== screenshots failed (status $status)" >&2
    print_times
    exit "$status"
  fi
}

step "install what is missing" ./scripts/install-deps.sh
step "source checks" checks
step "release build" ./scripts/build.sh release
if [ "$quick" = 1 ]; then
  step "release tests" run_tests release
  print_times
  exit 0
fi
mkdir -p build
start_screenshots
step "release tests" run_tests release
wait_screenshots
# The liquid solver's sweeps over generated networks (the share CI runs).
step "solve sweep" ./scripts/solve-sweep.sh
# The first record of each kind in the example systems, each numeric field
# edited to the edges of its range, and every accepted state saved and read
# back: every case is refused naming its item or solved with sane results.
step "field sweep: example systems" build/release/bench/field_sweep --quick --jobs "$jobs" \
  --report build/field-sweep-quick.md --fail-on all
# The same for the defaults and report-options files, and the relations
# between fields and records on generated systems.
step "field sweep: files and relations" build/release/bench/field_sweep --quick \
  --parts defaults,report-options,relations --jobs "$jobs" --report build/field-sweep-files-relations.md --fail-on all
prune build/release

step "sanitizer build" ./scripts/build.sh sanitize
step "sanitizer tests" run_tests sanitize
# A short bounded pass of every file-loader fuzz target that the sanitizer
# build made, on its seed corpus, so that a regression in a loader fails the
# run. Its random seed is fixed, so the pass tries the same inputs on every
# machine; longer and fresh runs: tests/fuzz/run.sh.
step "fuzz (20 s a target)" env CORVANE_FUZZ_BUILD=build/sanitize ./tests/fuzz/run.sh 20 1
prune build/sanitize
print_times
