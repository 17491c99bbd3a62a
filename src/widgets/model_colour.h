#pragma once

// A colour of the model, the integer $00BBGGRR (red in the low byte), as Qt
// shows it, and a colour Qt gives back as the model stores it.

#include <QColor>

#include "engineering/canvas.h"

namespace corvane {

// The low three bytes; the high byte is not looked at.
QColor QColorOf(TColor colour);
TColor TColorOf(const QColor& colour);

}  // namespace corvane
