#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r -n 40 -P "$(nproc)" clang-format --dry-run --Werror 2>/tmp/corvane-format.$$; then
  echo "Not formatted (run: clang-format -i FILE):"
  grep -E '^[^ ].*: (error|warning):' /tmp/corvane-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  /'
  rm -f /tmp/corvane-format.$$
  exit 1
fi
rm -f /tmp/corvane-format.$$
echo "Format check: every tracked .h/.cpp is formatted."
