/*
 * Fills a table of mouse cursors from embedded pictures and hands them out by slot number. The
 * first request loads the whole table; later ones only look it up. A slot without a usable picture
 * gives the standard arrow, so callers need not check for failure.
 */
#include "windowports/cursors.h"

#include <QPixmap>
#include <vector>

// The resources of a static library are registered by hand.
static void InitCursorResources() { Q_INIT_RESOURCE(cursors); }

namespace corvane {

// Order matters: entry i goes to slot i + 2. The name is also the picture's file name in the
// resources, so its spelling must match there.
const std::array<TCursorResource, 34> kCursorResources = {{
    {"BRANCHLINECURSOR", 15, 15},
    {"BRANCHTEECURSOR", 15, 15},
    {"BRANCHQUICKASSYCURSOR", 15, 15},
    {"TEXTSTARTCURSOR", 15, 15},
    {"SELECTTEXTCURSOR", 0, 0},
    {"MOVETEXTCURSOR", 0, 0},
    {"COPYTEXTCURSOR", 0, 0},
    {"LINKTEXTTOLINECURSOR", 0, 0},
    {"UNLINKTEXTFROMLINECURSOR", 0, 0},
    {"TARGETCURSOR", 15, 15},
    {"PASTEBRUSHCURSOR", 0, 0},
    {"OPENHANDCURSOR", 15, 15},
    {"GRABHANDCURSOR", 15, 15},
    {"SELECTIONCURSOR", 15, 15},
    {"SELECTIONMOVECURSOR", 0, 0},
    {"DRAGCURSOR", 0, 0},
    {"SELECTIONCROSSRECTANGLECURSOR", 15, 15},
    {"SELECTIONCROSSISOMETRICCURSOR", 15, 15},
    {"SHOWINFOCURSOR", 0, 0},
    {"MOVECURSOR", 0, 0},
    {"ADDTANKCURSOR", 15, 15},
    {"ADDDEMANDPRESSURECURSOR", 15, 15},
    {"ADDJOINTCURSOR", 15, 15},
    {"ADDPIPESCURSROR", 15, 15},
    {"ADDFITTINGCURSROR", 15, 15},
    {"ADDCOMPONENTPRESSURELOSSCURSROR", 15, 15},
    {"ADDCONTROLVALVECURSROR", 15, 15},
    {"ADDPUMPCURSROR", 15, 15},
    {"ADDDEMANDFLOWCURSROR", 15, 15},
    {"OPENCLOSEPIPECURSROR", 15, 15},
    {"ADDTEXTCURSROR", 15, 15},
    {"INDIVIDUALSELECTIONCURSROR", 0, 0},
    {"SELECTFLUIDZONECURSROR", 15, 15},
    {"SHOWTEXTCURSROR", 0, 0},
}};

namespace {

std::vector<QCursor>& CursorSlots() {
  static std::vector<QCursor> cursorSlots;
  return cursorSlots;
}

}  // namespace

void LoadCursorSlots() {
  std::vector<QCursor>& cursorSlots = CursorSlots();
  // A filled table means loading was done, so a picture that failed is not tried again.
  if (!cursorSlots.empty()) return;
  InitCursorResources();
  // Indexed directly by slot number, hence 36 elements; slots 0 and 1 stay arrows.
  cursorSlots.assign(kLastCursorSlot + 1, QCursor(Qt::ArrowCursor));
  for (std::size_t i = 0; i < kCursorResources.size(); ++i) {
    const TCursorResource& r = kCursorResources[i];
    const QPixmap picture(QString(":/cursors/%1.png").arg(r.Name));
    if (!picture.isNull()) cursorSlots[kFirstCursorSlot + i] = QCursor(picture, r.HotX, r.HotY);
  }
}

QCursor CursorOfSlot(int slot) {
  LoadCursorSlots();
  // Checked before the cast, which would turn a negative slot into a huge index.
  if (slot < kFirstCursorSlot || slot > kLastCursorSlot) return QCursor(Qt::ArrowCursor);
  return CursorSlots()[static_cast<std::size_t>(slot)];
}

}  // namespace corvane
