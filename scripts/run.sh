#!/usr/bin/env bash
# Installs what is missing, builds, and runs what the program can do so far:
# the batch solve of the example systems.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/build.sh release

echo
examples=data/ExampleSystems
if [ ! -d "$examples" ] || ! compgen -G "$examples/*.cvn" >/dev/null; then
  echo "No example systems in $examples yet; nothing to solve."
  echo "Solve your own with: build/release/src/batch/corvane-batch PATH..."
  exit 0
fi

# The logs are written beside the systems, so the batch runs on a copy of the
# examples in the build folder and the source tree stays clean.
work=build/release/run/ExampleSystems
rm -rf "$work"
mkdir -p "$work"
cp "$examples"/*.cvn "$work"/
status=0
build/release/src/batch/corvane-batch "$work" || status=$?
echo
echo "corvane-batch finished with status $status (0: every system solved with a valid solution)."
echo "The log of each system is beside its copy in $work."
