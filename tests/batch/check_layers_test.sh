#!/usr/bin/env bash
# The layer check on a small tree of its own: the batch command may include
# the results tables' core library, and no window library.
# check_layers_test.sh PATH/TO/check-layers.sh
set -euo pipefail
script="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/src/batch" "$tree/src/results/core" "$tree/src/results"
cp "$script" "$tree/scripts/check-layers.sh"
cd "$tree"
git init -q .
printf '#pragma once\n' >src/results/core/result_tables.h
printf '#pragma once\n' >src/results/results_form.h
printf '#include "results/core/result_tables.h"\n' >src/batch/batch_solve.cpp
git add -A
if ! ./scripts/check-layers.sh >out.txt 2>&1; then
  echo "the batch including results/core/ was refused:"
  cat out.txt
  exit 1
fi
printf '#include "results/core/result_tables.h"\n#include "results/results_form.h"\n' >src/batch/batch_solve.cpp
git add -A
if ./scripts/check-layers.sh >out.txt 2>&1; then
  echo "the batch including a window library was let through"
  exit 1
fi
if ! grep -q 'src/batch/batch_solve.cpp:2: batch includes the higher layer results' out.txt; then
  echo "unexpected refusal:"
  cat out.txt
  exit 1
fi
echo "the batch may include results/core/ and no window"
