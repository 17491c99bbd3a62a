#!/usr/bin/env bash
# Configures and builds into build/<kind> (kind: release or sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-release}"
shift || true
dir="build/$kind"
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "$kind" = sanitize ]; then
  args+=(-DCORVANE_SANITIZE=ON -DCORVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S . -B "$dir" "${args[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
