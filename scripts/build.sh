#!/usr/bin/env bash
# Configures and builds into build/<kind>:
#   release   optimised (-O2), no debug information: what the tests and CI use
#   debug     the same optimisation with debug information, for a debugger
#   sanitize  the model, the loaders and corvane-batch with their tests, under
#             AddressSanitizer and UndefinedBehaviorSanitizer (no windows), and
#             the fuzz targets of the loaders; compiled by clang (it instruments
#             the tests in half the time g++ takes), the program's code
#             optimised as for use (-O2: it compiles in the time -O1 takes and
#             its tests run a fifth faster), with line tables only: enough for
#             the sanitizers' reports, a third of the disk of full debug
#             information
# Further arguments go to CMake. CORVANE_JOBS sets the parallel jobs (default:
# every core).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-release}"
shift || true
dir="build/$kind"
args=(-G Ninja)
case "$kind" in
  release) args+=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize)
    args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O2 -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-O2 -g1" -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_BUILD_BENCH=OFF -DCORVANE_BUILD_WINDOWS=OFF)
    ;;
  *)
    echo "Unknown build kind: $kind (release, debug or sanitize)" >&2
    exit 2
    ;;
esac
cmake -S . -B "$dir" "${args[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "${CORVANE_JOBS:-$(nproc)}"
