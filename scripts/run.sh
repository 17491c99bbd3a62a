#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program's window. Options
# and a system file to open are passed on: ./scripts/run.sh [--data-dir DIR] [--threads N] [FILE.cvn]
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/build.sh release >/dev/null

program=build/release/src/app/corvane
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start it on a virtual one with  xvfb-run -a $program $*" >&2
  exit 1
fi
exec "$program" "$@"
