#include "itemdialogs/fitting_symbols.h"

#include <array>

// The pictures are resources of this static library: they register when
// first used.
static void InitFittingSymbolResources() { Q_INIT_RESOURCE(fitting_symbols); }

namespace corvane {

const QPixmap& FittingSymbol(int ImageIndex) {
  static const QPixmap none;
  static const std::array<QPixmap, kFittingSymbolCount> symbols = [] {
    InitFittingSymbolResources();
    std::array<QPixmap, kFittingSymbolCount> pictures;
    for (int i = 0; i < kFittingSymbolCount; ++i) {
      pictures[static_cast<std::size_t>(i)] = QPixmap(QString(":/fitting_symbols/%1.png").arg(i, 2, 10, QChar('0')));
    }
    return pictures;
  }();
  if (ImageIndex < 0 || ImageIndex >= kFittingSymbolCount) return none;
  return symbols[static_cast<std::size_t>(ImageIndex)];
}

}  // namespace corvane
