#!/usr/bin/env bash
# Copies the shipped example folders into OUT and runs the batch command with
# --tables over the copies: write_example_tables.sh CORVANE_BATCH DATA_DIR OUT
set -euo pipefail
batch="$1"
data="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out/user"
cp -r "$data/ExampleSystems" "$data/ExampleSystemsCompressible" "$out/"
"$batch" --tables --threads 1 --data-dir "$out/user" "$out/ExampleSystems" "$out/ExampleSystemsCompressible"
