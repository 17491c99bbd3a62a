/*
 * Converts between packed colour integers and QColor by shifting bytes: 0x00FF8000 becomes red 0,
 * green 128, blue 255.
 */
#include "widgets/model_colour.h"

namespace corvane {

QColor QColorOf(TColor colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

TColor TColorOf(const QColor& colour) {
  return static_cast<TColor>(colour.red()) | (static_cast<TColor>(colour.green()) << 8) |
         (static_cast<TColor>(colour.blue()) << 16);
}

}  // namespace corvane
