#pragma once

// The owner-drawn pipe colour list: 18 entries, six colours at three widths,
// shown by the main window's pipe panel and by the configuration dialog's
// default pipe.

#include "engineering/canvas.h"

class QComboBox;

namespace corvane {

// The 18 owner-drawn entries of a pipe colour list, without a handler.
void FillPipeColorsList(QComboBox* List);
// Entry i of the pipe colour list in the item rectangle R: white, then a bar
// one, three or five pixels high in the entry's colour.
void DrawPipeColorsEntry(ICanvas& Canvas, int i, const TRect& R);

}  // namespace corvane
