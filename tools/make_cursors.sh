#!/usr/bin/env bash
# Draws the 34 screen cursors of the main window (32 x 32 PNG) into
# src/windowports/cursors, each an arrow or a cross hair with a short label.
# Their hot spots are listed in src/windowports/cursors.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
out=src/windowports/cursors
mkdir -p "$out"

arrow() {  # NAME LABEL
  convert -size 32x32 xc:none -stroke black -strokewidth 1 -fill white \
    -draw "polygon 0,0 0,17 4,13 7,20 10,19 7,12 12,12" \
    -stroke none -fill '#1F4E79' -font DejaVu-Sans-Bold -pointsize 8 -draw "text 11,29 '$2'" \
    -strip "$out/$1.png"
}
cross() {  # NAME LABEL
  convert -size 32x32 xc:none -stroke black -strokewidth 1 \
    -draw "line 15,2 15,12" -draw "line 15,18 15,28" -draw "line 2,15 12,15" -draw "line 18,15 28,15" \
    -stroke none -fill '#1F4E79' -font DejaVu-Sans-Bold -pointsize 8 -draw "text 17,29 '$2'" \
    -strip "$out/$1.png"
}
hand() {  # NAME OPEN
  local fingers="roundrectangle 9,6 12,17 1,1 roundrectangle 13,4 16,17 1,1 roundrectangle 17,5 20,17 1,1 roundrectangle 21,8 24,18 1,1"
  [ "$2" = closed ] && fingers="roundrectangle 9,11 24,17 2,2"
  convert -size 32x32 xc:none -stroke black -strokewidth 1 -fill white \
    -draw "$fingers" -draw "roundrectangle 8,15 25,27 4,4" -draw "line 5,15 9,19" -strip "$out/$1.png"
}

cross BRANCHLINECURSOR "L"
cross BRANCHTEECURSOR "T"
cross BRANCHQUICKASSYCURSOR "Q"
cross TEXTSTARTCURSOR "Tx"
arrow SELECTTEXTCURSOR "Tx"
arrow MOVETEXTCURSOR "Mv"
arrow COPYTEXTCURSOR "Cp"
arrow LINKTEXTTOLINECURSOR "Ln"
arrow UNLINKTEXTFROMLINECURSOR "Un"
cross TARGETCURSOR ""
arrow PASTEBRUSHCURSOR "Pa"
hand OPENHANDCURSOR open
hand GRABHANDCURSOR closed
cross SELECTIONCURSOR "[]"
arrow SELECTIONMOVECURSOR "+"
arrow DRAGCURSOR "Dr"
cross SELECTIONCROSSRECTANGLECURSOR "[]"
cross SELECTIONCROSSISOMETRICCURSOR "<>"
arrow SHOWINFOCURSOR "i"
arrow MOVECURSOR "Mv"
cross ADDTANKCURSOR "Tk"
cross ADDDEMANDPRESSURECURSOR "EP"
cross ADDJOINTCURSOR "J"
cross ADDPIPESCURSROR "P"
cross ADDFITTINGCURSROR "F"
cross ADDCOMPONENTPRESSURELOSSCURSROR "C"
cross ADDCONTROLVALVECURSROR "V"
cross ADDPUMPCURSROR "Pu"
cross ADDDEMANDFLOWCURSROR "D"
cross OPENCLOSEPIPECURSROR "O/C"
cross ADDTEXTCURSROR "A"
arrow INDIVIDUALSELECTIONCURSROR "1"
cross SELECTFLUIDZONECURSROR "FZ"
arrow SHOWTEXTCURSROR "Tx"
echo "$(ls "$out"/*.png | wc -l) cursors in $out"
