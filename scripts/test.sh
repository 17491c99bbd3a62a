#!/usr/bin/env bash
# Installs what is missing, checks the sources (format, layers, no name that
# two files of a target would share when compiled as one file), builds and
# runs every test: once as built for use, once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each fuzz target of the file loaders
# briefly (not with --quick), as the sanitizer build made them.
# With CORVANE_PRUNE_BUILDS=1 (CI) the object files, libraries and precompiled
# headers of each build are deleted once its tests have passed, so that a
# machine with little disk holds one build at a time; the programs stay.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/check-format.sh
./scripts/check-layers.sh
./scripts/check-unity.py

export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96
jobs="${CORVANE_JOBS:-$(nproc)}"

prune() {
  if [ "${CORVANE_PRUNE_BUILDS:-0}" = 1 ]; then
    find "$1" -type f \( -name '*.o' -o -name '*.a' -o -name '*.gch' \) -delete
  fi
}

kinds=(release sanitize)
if [ "${1:-}" = --quick ]; then kinds=(release); fi

for kind in "${kinds[@]}"; do
  echo "== $kind build"
  ./scripts/build.sh "$kind"
  echo "== $kind tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "build/$kind" --output-on-failure --parallel "$jobs" --timeout 600
  # A short bounded pass of every file-loader fuzz target that the sanitizer
  # build made, on its seed corpus, so that a regression in a loader fails the
  # run. Its random seed is fixed, so the pass tries the same inputs on every
  # machine; longer and fresh runs: tests/fuzz/run.sh.
  if [ "$kind" = sanitize ]; then
    echo "== fuzz (20 s per target)"
    CORVANE_FUZZ_BUILD=build/sanitize ./tests/fuzz/run.sh 20 1
  fi
  prune "build/$kind"
done
