#pragma once

// The inset of a memo's text: the memo's client rectangle with Left added to
// its left and Top to its top, Right taken from its right and Bottom from its
// bottom becomes the rectangle the text is laid out in.

class QTextEdit;

namespace corvane {

void SetMemoMargins(QTextEdit& Memo, int Left, int Right, int Top, int Bottom);

}  // namespace corvane
