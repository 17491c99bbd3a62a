#!/usr/bin/env bash
# Builds the fuzz targets of the file loaders with clang into build/fuzz (or
# takes those of the build named by CORVANE_FUZZ_BUILD), writes the seed
# corpus (valid files of every kind, and the shipped pipe-size and fittings
# tables) and runs each target for a while. The test script runs it briefly
# with the sanitizer build's targets; longer runs are made by hand. A finding
# fails the script with the failing input left in <build>/artifacts/<target>/;
# turn it into a fixture of a regression test (tests/network/fixtures/...).
# The targets run side by side, one per core (CORVANE_JOBS to limit them).
#
#   tests/fuzz/run.sh [seconds per target, default 30] [seed]
#
# Without a seed each run goes on from the corpus kept in build/fuzz/corpus and
# explores afresh. With a seed the run is repeatable: it starts from the seed
# corpus alone with that random seed, so every machine tries the same inputs in
# the same order, as far as its time allows (the test script's pass, so that a
# run fails only on a fault that a longer run of the same seed here shows too).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-30}"
seed="${2:-}"
targets=(fuzz_system_file fuzz_defaults_file fuzz_report_options_file fuzz_pump_file fuzz_component_file
  fuzz_pipe_size_table fuzz_nominal_size_table fuzz_fittings_table fuzz_raster_picture fuzz_metafile_picture
  fuzz_fluid_table fuzz_gas_property_table)

# CORVANE_FUZZ_BUILD names a build folder configured with CORVANE_FUZZ (the
# sanitizer build is, so the test script fuzzes with the targets it built);
# without it the targets are built here, optimised, into build/fuzz.
if [ -n "${CORVANE_FUZZ_BUILD:-}" ]; then
  dir="$CORVANE_FUZZ_BUILD"
else
  dir=build/fuzz
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_FUZZ=ON -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" --parallel "${CORVANE_JOBS:-$(nproc)}" --target make_seeds "${targets[@]}"

seeds="$dir/seeds"
rm -rf "$seeds"
"$dir/tests/fuzz/make_seeds" "$seeds"
# The text tables as shipped; the first byte of an input of the pipe-size and
# fittings targets chooses the program table (even) or the user table (odd).
mkdir -p "$seeds/pipe_size_table" "$seeds/nominal_size_table" "$seeds/fittings_table"
for table in data/PipeTables/*.cvpi; do
  { printf '\0'; cat "$table"; } >"$seeds/pipe_size_table/$(basename "$table")"
done
cp data/PipeTables/*.cvpin "$seeds/nominal_size_table/"
for table in data/FittingTables/*.cvfi; do
  { printf '\0'; cat "$table"; } >"$seeds/fittings_table/$(basename "$table")"
done
# The shipped fluid tables, the first byte choosing the kind (0 to 3 the four
# table files, 4 the old single fluids file), and the gas property tables.
mkdir -p "$seeds/fluid_table" "$seeds/gas_property_table"
{ printf '\0'; cat data/FluidTables/cvw_Liquids.cvli; } >"$seeds/fluid_table/cvw_Liquids.cvli"
{ printf '\2'; cat data/FluidTables/cvw_Gases.cvga; } >"$seeds/fluid_table/cvw_Gases.cvga"
cp data/FluidTables/*.cvngp "$seeds/gas_property_table/"
# The pictures that once showed a fault, so that every pass tries them again.
cp tests/drawing/fixtures/*.emf "$seeds/metafile_picture/"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan_suppressions.txt"
# One target on its corpus; its status file says whether it found a fault.
run_target() {
  local target="$1"
  local corpus="$dir/corpus/$target"
  local options=()
  if [ -n "$seed" ]; then
    corpus="$dir/corpus-seed$seed/$target"
    rm -rf "$corpus"
    options=(-seed="$seed")
  fi
  local artifacts="$dir/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  local result=0
  "$dir/tests/fuzz/$target" -max_total_time="$seconds" "${options[@]}" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "$seeds/${target#fuzz_}" >"$dir/$target.log" 2>&1 || result=$?
  echo "$result" >"$dir/$target.status"
}

# The targets run side by side, one per core; the report follows in order.
jobs="${CORVANE_JOBS:-$(nproc)}"
for target in "${targets[@]}"; do
  rm -f "$dir/$target.status"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait
status=0
for target in "${targets[@]}"; do
  echo "== $target ($seconds s${seed:+, seed $seed})"
  if [ "$(cat "$dir/$target.status" 2>/dev/null)" != 0 ]; then
    echo "   FINDING: see $dir/$target.log and $dir/artifacts/$target/"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$dir/$target.log" | sed 's/^/   /' || true
done
exit $status
