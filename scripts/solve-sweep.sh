#!/usr/bin/env bash
# Sweeps of the liquid solver over seeded generated networks
# (build/release/bench/solve_sweep): every network must be solved and verified,
# its solution within the solve's tolerances by the independent check of
# tests/support/solution_check, or be shown to have no solution (a node below
# absolute zero in the one solution of its equations, a BPV that must close, or
# a PRV that would stand fully open).
#
#   scripts/solve-sweep.sh        the share that CI runs (about 2½ minutes on 2 cores)
#   scripts/solve-sweep.sh --all  the whole sweeps: SolveGridOptions at 300 and 1000
#                                 pipes at its own pressures and at 7 / 6 bar g, seeds
#                                 1-200; BuildLatticeNetwork seeds 1-1100;
#                                 BuildDeviceLatticeNetwork of 1000 pipes with no device,
#                                 one valve and several devices, seeds 1-400
#
# CORVANE_JOBS sweeps run at a time (default 2), each on one thread. Each
# sweep's lines go to build/solve-sweep/FAMILY.txt; the summary of each is
# printed. Exit status 1 when some network is neither good nor shown to have
# no solution, or a sweep could not run.
set -euo pipefail
cd "$(dirname "$0")/.."

sweep=build/release/bench/solve_sweep
if [ ! -x "$sweep" ]; then
  echo "No $sweep: build the release kind first (scripts/build.sh release)." >&2
  exit 1
fi

if [ "${1:-}" = --all ]; then
  runs=("grid300 1 200" "grid300-7-6 1 200" "grid1000 1 200" "grid1000-7-6 1 200" "lattice 1 1100"
    "none-1000 1 400" "one-1000 1 400" "several-1000 1 400")
else
  runs=("grid1000 1 100" "grid1000-7-6 1 100" "grid300 1 200" "grid300-7-6 1 200" "lattice 1 500"
    "none-1000 1 150" "one-1000 1 150" "several-1000 1 150")
fi

out=build/solve-sweep
mkdir -p "$out"
export CORVANE_THREADS=1
printf '%s\n' "${runs[@]}" |
  xargs -P "${CORVANE_JOBS:-2}" -I{} sh -c '"$0" $1 > "$2/${1%% *}.txt" || true' "$sweep" {} "$out"

status=0
for run in "${runs[@]}"; do
  family=${run%% *}
  summary=$(tail -n 1 "$out/$family.txt" 2>/dev/null || true)
  case "$summary" in
    "== "*) echo "$summary" ;;
    *)
      echo "== $family: the sweep did not finish" >&2
      status=1
      continue
      ;;
  esac
  case "$summary" in
    *", not good 0;"*) ;;
    *) status=1 ;;
  esac
done
exit "$status"
