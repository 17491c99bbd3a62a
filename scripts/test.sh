#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as built for use,
# once more with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/check-format.sh
./scripts/check-layers.sh

export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96
jobs="$(nproc)"

kinds=(release sanitize)
if [ "${1:-}" = --quick ]; then kinds=(release); fi

for kind in "${kinds[@]}"; do
  echo "== $kind build"
  ./scripts/build.sh "$kind"
  echo "== $kind tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "build/$kind" --output-on-failure --parallel "$jobs" --timeout 600
done
