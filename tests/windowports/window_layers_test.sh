#!/usr/bin/env bash
# The layer check on a small tree of its own: a dialog library reaches the
# main window through windowports and includes no header of mainwindow (not
# even its core); windowports includes no window library, only the Qt-free
# core libraries beside them; a Qt-free core library includes of windowports
# only its Qt-free core.
# window_layers_test.sh PATH/TO/check-layers.sh
set -euo pipefail
script="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/src/windowports/core" "$tree/src/mainwindow/core" "$tree/src/settings" \
  "$tree/src/pumps/core" "$tree/src/results"
cp "$script" "$tree/scripts/check-layers.sh"
cd "$tree"
git init -q .
printf '#pragma once\n' >src/windowports/core/change_kinds.h
printf '#pragma once\n#include "windowports/core/change_kinds.h"\n' >src/mainwindow/core/recent_file_strings.h
printf '#pragma once\n' >src/mainwindow/network_form.h
printf '#pragma once\n' >src/pumps/core/pump_database.h
printf '#pragma once\n' >src/results/form_results.h
printf '#pragma once\n#include "mainwindow/core/recent_file_strings.h"\n#include "pumps/core/pump_database.h"\n' \
  >src/windowports/dialog_ports.h
printf '#include "windowports/dialog_ports.h"\n' >src/settings/config_form.cpp
printf '#include "windowports/dialog_ports.h"\n' >src/mainwindow/network_form.cpp

# check FILE LINE EXPECTED: plants LINE at the end of FILE, expects the check
# to refuse it with EXPECTED, and takes the plant out again.
check() {
  local file="$1" line="$2" expected="$3"
  cp "$file" "$file.kept"
  printf '%s\n' "$line" >>"$file"
  git add -A
  if ./scripts/check-layers.sh >out.txt 2>&1; then
    echo "let through: $line in $file"
    exit 1
  fi
  if ! grep -qF "$expected" out.txt; then
    echo "unexpected refusal of $line in $file:"
    cat out.txt
    exit 1
  fi
  mv "$file.kept" "$file"
  git add -A
}

git add -A
if ! ./scripts/check-layers.sh >out.txt 2>&1; then
  echo "the dialogs through windowports, and windowports on the cores, were refused:"
  cat out.txt
  exit 1
fi

check src/settings/config_form.cpp '#include "mainwindow/network_form.h"' \
  'src/settings/config_form.cpp:2: settings includes mainwindow/network_form.h of the main window'
check src/settings/config_form.cpp '#include "mainwindow/core/recent_file_strings.h"' \
  'src/settings/config_form.cpp:2: settings includes mainwindow/core/recent_file_strings.h of the main window'
check src/windowports/dialog_ports.h '#include "results/form_results.h"' \
  'src/windowports/dialog_ports.h:4: windowports includes results/form_results.h of the window library results'
check src/windowports/dialog_ports.h '#include "mainwindow/network_form.h"' \
  'src/windowports/dialog_ports.h:4: windowports includes mainwindow/network_form.h of the window library mainwindow'
check src/mainwindow/core/recent_file_strings.h '#include "windowports/dialog_ports.h"' \
  'src/mainwindow/core/recent_file_strings.h:3: the core library of mainwindow includes windowports/dialog_ports.h'
check src/windowports/core/change_kinds.h '#include "windowports/dialog_ports.h"' \
  'src/windowports/core/change_kinds.h:2: the core library of windowports includes its window library'

if ! ./scripts/check-layers.sh >out.txt 2>&1; then
  echo "the tree was refused after the plants were taken out:"
  cat out.txt
  exit 1
fi
echo "the dialogs reach the main window through windowports, and windowports stands below the windows"
