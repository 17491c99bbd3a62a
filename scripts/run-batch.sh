#!/usr/bin/env bash
# Installs what is missing, builds, and solves the shipped example systems,
# liquids and gases, with the headless batch command.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/build.sh release

# The logs are written beside the systems, so the batch runs on a copy of the
# examples in the build folder and the source tree stays clean.
run=build/release/run
rm -rf "$run"
folders=()
for examples in data/ExampleSystems data/ExampleSystemsCompressible; do
  if compgen -G "$examples/*.cvn" >/dev/null; then
    mkdir -p "$run/$(basename "$examples")"
    cp "$examples"/*.cvn "$run/$(basename "$examples")"/
    folders+=("$run/$(basename "$examples")")
  fi
done
echo
if [ ${#folders[@]} -eq 0 ]; then
  echo "No example systems found in data/; nothing to solve."
  echo "Solve your own with: build/release/src/batch/corvane-batch PATH..."
  exit 0
fi

status=0
build/release/src/batch/corvane-batch "${folders[@]}" || status=$?
echo
echo "corvane-batch finished with status $status (0: every system solved with a valid solution)."
echo "The log of each system is beside its copy in $run."
echo "Solve your own systems with: build/release/src/batch/corvane-batch [--method accurate|linear|node-adjust|flow-adjust] PATH..."
exit $status
