#!/usr/bin/env bash
# Draws the 49 fitting symbols (24 x 16 PNG, indexes 0 to 48) into
# src/itemdialogs/fitting_symbols: bends, tees, valves, entrances and exits,
# changes of diameter, and a plain pipe with a short label for the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
out=src/itemdialogs/fitting_symbols
mkdir -p "$out"

ink='#1F3A5F'
draw() {  # INDEX DRAW-ARGS...
  local index=$1
  shift
  convert -size 24x16 xc:none -stroke "$ink" -strokewidth 1 -fill none "$@" -strip \
    "$out/$(printf '%02d' "$index").png"
}
pipe='line 1,8 22,8'
valve() {  # INDEX EXTRA-DRAW-ARGS...: two triangles meeting in the middle, on a pipe
  local index=$1
  shift
  draw "$index" -draw "line 1,10 5,10" -draw "line 19,10 22,10" -fill white -draw "polygon 5,5 12,10 5,15" \
    -draw "polygon 19,5 12,10 19,15" -fill none "$@"
}

draw 0 -draw "line 2,14 12,14" -draw "arc 6,2 22,26 270,0" -draw "line 14,6 14,1"
draw 1 -draw "line 1,14 10,14" -draw "line 10,14 20,4"
draw 2 -draw "line 1,15 6,15" -draw "arc -2,1 22,29 270,0" -draw "line 21,8 21,1"
draw 3 -draw "line 4,3 16,3" -draw "arc 10,3 22,13 270,90" -draw "line 4,13 16,13"
draw 4 -draw "$pipe" -draw "line 12,8 12,2" -strokewidth 2 -draw "line 2,11 21,11"
draw 5 -draw "$pipe" -draw "line 12,8 12,1" -strokewidth 2 -draw "line 2,11 11,11" -draw "line 15,7 15,2"
draw 6 -draw "line 1,14 14,14" -draw "line 14,14 14,1" -draw "line 14,14 18,10"
valve 7 -draw "line 12,10 12,2" -draw "line 9,2 15,2"
valve 8 -draw "line 12,10 12,2" -fill "$ink" -draw "circle 12,10 12,8"
draw 9 -draw "line 1,14 6,14" -fill white -draw "polygon 6,10 12,14 6,18" -draw "polygon 12,14 18,8 20,12" -fill none -draw "line 18,8 22,4"
draw 10 -draw "line 1,13 6,13" -fill white -draw "polygon 6,9 12,13 6,17" -draw "polygon 12,13 8,5 16,5" -fill none -draw "line 12,5 12,1"
valve 11 -fill white -draw "circle 12,10 12,7"
valve 12 -fill "$ink" -draw "rectangle 11,7 13,13"
valve 13 -draw "line 12,10 17,3"
valve 14 -draw "line 12,4 12,10" -fill "$ink" -draw "polygon 12,4 15,4 12,7"
valve 15 -draw "line 9,4 15,4" -draw "line 12,4 12,7"
valve 16 -draw "line 7,2 17,2"
draw 17 -draw "line 12,1 12,7" -fill white -draw "polygon 7,3 12,7 17,3" -draw "rectangle 6,8 18,14" -fill none -draw "line 8,10 16,10" -draw "line 8,12 16,12"
draw 18 -draw "line 12,1 12,7" -fill white -draw "polygon 7,3 12,7 17,3" -draw "rectangle 6,8 18,14" -fill none -draw "line 9,9 9,13" -draw "line 15,9 15,13"
valve 19 -draw "line 12,10 12,3" -draw "line 9,3 15,3" -fill "$ink" -draw "polygon 10,12 14,12 12,15"
valve 20 -draw "line 12,4 19,8"
draw 21 -draw "line 6,1 6,15" -draw "line 6,5 22,5" -draw "line 6,11 22,11"
draw 22 -draw "line 6,1 6,15" -draw "line 2,5 22,5" -draw "line 2,11 22,11"
draw 23 -draw "line 1,5 16,5" -draw "line 1,11 16,11" -draw "line 16,1 16,15"
draw 24 -draw "line 1,5 14,5" -draw "line 1,11 14,11" -draw "line 16,8 22,8" -draw "line 19,5 22,8" -draw "line 19,11 22,8"
draw 25 -draw "line 1,5 22,5" -draw "line 1,11 22,11" -draw "line 8,2 8,14" -draw "line 16,2 16,14"
draw 26 -draw "line 1,5 22,5" -draw "line 1,11 22,11" -draw "line 10,5 14,11" -draw "line 14,5 10,11"
draw 27 -draw "line 1,5 22,5" -draw "line 1,11 22,11" -draw "line 12,5 12,8" -draw "line 12,11 12,9"
draw 28 -draw "arc 2,1 10,9 180,270" -draw "arc 2,7 10,15 90,180" -draw "line 6,1 22,1" -draw "line 6,5 22,5" -draw "line 6,11 22,11"
draw 29 -draw "line 1,6 8,6" -draw "line 1,10 8,10" -draw "line 8,6 16,2" -draw "line 8,10 16,14" -draw "line 16,2 22,2" -draw "line 16,14 22,14"
draw 30 -draw "line 1,2 8,2" -draw "line 1,14 8,14" -draw "line 8,2 16,6" -draw "line 8,14 16,10" -draw "line 16,6 22,6" -draw "line 16,10 22,10"
draw 31 -draw "line 1,6 11,6" -draw "line 1,10 11,10" -draw "line 11,2 11,6" -draw "line 11,10 11,14" -draw "line 11,2 22,2" -draw "line 11,14 22,14"
draw 32 -draw "line 1,2 11,2" -draw "line 1,14 11,14" -draw "line 11,2 11,6" -draw "line 11,10 11,14" -draw "line 11,6 22,6" -draw "line 11,10 22,10"
draw 33 -draw "line 2,14 10,14" -draw "arc 4,6 16,22 270,0" -draw "line 16,14 16,1"
draw 34 -draw "line 1,14 10,14" -draw "line 10,14 20,4" -draw "line 8,12 12,16"
draw 35 -draw "$pipe" -draw "line 12,8 12,1" -draw "line 12,8 12,15"
draw 36 -draw "$pipe" -draw "line 8,8 8,1" -draw "line 16,8 16,15"
draw 37 -draw "$pipe" -draw "line 6,8 12,2" -draw "line 12,2 18,8"
draw 38 -draw "line 1,8 8,8" -draw "line 16,8 22,8" -draw "rectangle 8,4 16,12" -draw "line 8,4 16,12"
draw 39 -draw "line 1,8 8,8" -draw "line 16,8 22,8" -draw "rectangle 8,4 16,12" -draw "line 8,8 16,8"
draw 40 -draw "line 1,8 7,8" -draw "line 17,8 22,8" -draw "circle 12,8 12,3" -draw "line 9,8 15,8" -draw "line 13,6 15,8" -draw "line 13,10 15,8"
draw 41 -draw "line 1,8 7,8" -draw "line 17,8 22,8" -draw "circle 12,8 12,3" -draw "line 12,3 12,13"
draw 42 -draw "line 1,8 8,8" -draw "line 16,8 22,8" -draw "line 8,2 8,14" -draw "line 16,2 16,14" -draw "line 8,8 16,8"
draw 43 -draw "line 1,8 9,8" -draw "line 15,8 22,8" -draw "line 9,3 9,13" -draw "line 15,3 15,13"
draw 44 -draw "line 1,8 22,8" -draw "line 5,4 5,12" -draw "line 19,4 19,12"
draw 45 -draw "line 1,8 6,8" -draw "line 18,8 22,8" -draw "arc 6,3 18,13 0,360"
draw 46 -draw "line 1,8 22,8" -draw "line 12,8 12,2" -draw "circle 12,3 13,3"
draw 47 -draw "line 1,6 22,6" -draw "line 1,10 22,10" -draw "line 6,3 6,13" -draw "line 12,3 12,13" -draw "line 18,3 18,13"
draw 48 -draw "line 1,8 22,8" -stroke none -fill "$ink" -font DejaVu-Sans-Bold -pointsize 9 -draw "text 8,7 '?'"

{
  echo '<!DOCTYPE RCC>'
  echo '<RCC version="1.0">'
  echo '  <qresource prefix="/fitting_symbols">'
  for i in $(seq 0 48); do
    n=$(printf '%02d' "$i")
    echo "    <file alias=\"$n.png\">fitting_symbols/$n.png</file>"
  done
  echo '  </qresource>'
  echo '</RCC>'
} > src/itemdialogs/fitting_symbols.qrc
