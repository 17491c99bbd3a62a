#pragma once

// The fitting symbols: 49 small pictures of 24 x 16 pixels that a fitting's
// ImageIndex names, shown in the fitting manager's grids, its new-fitting
// panel and the symbol picker.

#include <QPixmap>

namespace corvane {

inline constexpr int kFittingSymbolCount = 49;
inline constexpr int kFittingSymbolWidth = 24;
inline constexpr int kFittingSymbolHeight = 16;

// Symbols the program assigns itself.
inline constexpr int kLongPipeBendSymbol = 2;
inline constexpr int kRoundedEntranceSymbol = 28;
inline constexpr int kGradualEnlargementSymbol = 29;
inline constexpr int kGradualContractionSymbol = 30;
inline constexpr int kSuddenEnlargementSymbol = 31;
inline constexpr int kSuddenContractionSymbol = 32;
inline constexpr int kNewFittingSymbol = 48;

// The picture of a symbol; a null pixmap outside 0 to 48.
const QPixmap& FittingSymbol(int ImageIndex);

}  // namespace corvane
