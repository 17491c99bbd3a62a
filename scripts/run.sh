#!/usr/bin/env bash
# Installs what is missing, builds, and runs what the program can do so far.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/build.sh release

echo
echo "Built. So far Corvane is its engineering library; there is no program to run yet."
echo "Run the tests with ./scripts/test.sh and the benchmarks with build/release/bench/engineering_bench."
