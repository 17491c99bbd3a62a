// The pump symbol picker of the pump data dialog: the symbol preview beside
// the pump's name and the drop-down panel choosing symbol, colour set and
// size. The choice changes only the look of the drawing.

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include "drawing/painter_canvas.h"
#include "drawing/pump_symbols.h"
#include "pumps/pump_data_form.h"

namespace corvane {

namespace {

// Rows of the list double as symbol numbers, so the picker offers symbols 0 to 9 and both clamps
// of PumpImageIndex end at kSymbolCount - 1.
constexpr int kSymbolCount = 10;
constexpr int kSymbolWidth = 100;
constexpr int kSymbolHeight = 60;
constexpr TColor kPickerYellow = 0x00FFFF;

struct TNamedColour {
  const char* Name;
  TColor Colour;
};
// Red sits in the low byte and blue in the high one. A row's position here becomes PumpColorIndex,
// which also indexes PumpColorSets when a symbol is drawn, so the two orders have to agree.
constexpr TNamedColour kPumpColours[] = {
    {"Red", 0x0000FF}, {"Blue", 0xFF0000}, {"Green", 0x008000}, {"Yellow", 0x00FFFF}};

int ScaleIndex(double Scale) {
  if (Scale <= 1) return 0;
  if (Scale <= 1.5) return 1;
  if (Scale <= 2) return 2;
  if (Scale <= 2.5) return 3;
  return 0;
}

}  // namespace

// Builds the panel once as a hidden child of the form; the list stays empty until FillSymbolList
// first runs. Choices go into pump_ as they are made, so the Save Icon button only closes the
// panel and refreshes the preview.
void TPumpDataForm::BuildSymbolPanel() {
  panelPumpIcon_ = new QFrame(this);
  panelPumpIcon_->setObjectName("PanelPumpIcon");
  panelPumpIcon_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panelPumpIcon_->setAutoFillBackground(true);
  auto* layout = new QGridLayout(panelPumpIcon_);
  auto* note = new QLabel("Pump Icons are for visual reference only. They do not affect calculations.", panelPumpIcon_);
  note->setWordWrap(true);
  layout->addWidget(note, 0, 0, 1, 2);
  comboPumpScale_ = new QComboBox(panelPumpIcon_);
  comboPumpScale_->setObjectName("ComboBoxPumpScale");
  comboPumpScale_->addItems({"100%", "150%", "200%", "250%"});
  colorBoxPump_ = new QComboBox(panelPumpIcon_);
  colorBoxPump_->setObjectName("ColorBoxPump");
  colorBoxPump_->setToolTip("Select Pump Color");
  for (const TNamedColour& c : kPumpColours) {
    QPixmap swatch(16, 12);
    swatch.fill(TPainterCanvas::ToQColor(c.Colour));
    colorBoxPump_->addItem(QIcon(swatch), c.Name);
  }
  layout->addWidget(comboPumpScale_, 1, 0);
  layout->addWidget(colorBoxPump_, 1, 1);
  listPumpTypes_ = new QListWidget(panelPumpIcon_);
  listPumpTypes_->setObjectName("ListBoxPumpTypes");
  listPumpTypes_->setIconSize(QSize(kSymbolWidth, kSymbolHeight));
  // The height is 3 * 64 + 4 = 196 pixels, room for about three of the ten rows; the others are
  // reached by scrolling.
  listPumpTypes_->setFixedSize(kSymbolWidth + 30, 3 * (kSymbolHeight + 4) + 4);
  layout->addWidget(listPumpTypes_, 2, 0, 1, 2);
  bitBtnSavePumpIcon_ = new QPushButton("Save Icon", panelPumpIcon_);
  bitBtnSavePumpIcon_->setObjectName("BitBtnSavePumpIcon");
  layout->addWidget(bitBtnSavePumpIcon_, 3, 0, 1, 2);
  panelPumpIcon_->adjustSize();
  panelPumpIcon_->hide();

  // The refill moves the yellow background to the clicked row.
  connect(listPumpTypes_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    pump_.PumpImageIndex = listPumpTypes_->row(item);
    FillSymbolList();
  });
  connect(colorBoxPump_, &QComboBox::activated, this, [this](int index) {
    pump_.PumpColorIndex = index;
    FillSymbolList();
  });
  // Row 3 gives 3 * 0.5 + 1 = 2.5. No redraw follows because the list and the preview ignore
  // PumpScale.
  connect(comboPumpScale_, &QComboBox::activated, this, [this](int index) { pump_.PumpScale = index * 0.5 + 1; });
  connect(bitBtnSavePumpIcon_, &QPushButton::clicked, this, [this] {
    panelPumpIcon_->hide();
    UpdatePumpImageSymbol();
  });
}

void TPumpDataForm::BitBtnPumpIconClick() {
  if (panelPumpIcon_->isVisible()) {
    panelPumpIcon_->hide();
  } else {
    // The panel is a child of the form, so its position is in form coordinates and must be mapped
    // to the screen before the cursor can be placed over it.
    QCursor::setPos(mapToGlobal(panelPumpIcon_->pos() + QPoint(10, 70)));
    {
      const QSignalBlocker a(colorBoxPump_);
      const QSignalBlocker b(comboPumpScale_);
      // The clamp only limits the row shown; an out-of-range index in pump_ stays as it is until
      // the user picks a colour.
      colorBoxPump_->setCurrentIndex(std::clamp(pump_.PumpColorIndex, 0, colorBoxPump_->count() - 1));
      comboPumpScale_->setCurrentIndex(ScaleIndex(pump_.PumpScale));
    }
    // Filling comes before scrolling, since on the first opening the list has no items to scroll
    // to.
    FillSymbolList();
    if (listPumpTypes_->count() > 0) {
      listPumpTypes_->scrollToItem(listPumpTypes_->item(std::clamp(pump_.PumpImageIndex, 0, kSymbolCount - 1)));
    }
    panelPumpIcon_->show();
    panelPumpIcon_->raise();
  }
  UpdatePumpImageSymbol();
}

void TPumpDataForm::FillSymbolList() {
  const QSignalBlocker block(listPumpTypes_);
  // Items are redrawn in place: a click's item must outlive its signal.
  while (listPumpTypes_->count() < kSymbolCount) {
    // Constructing the item with the list as parent also appends it, which raises count() and ends
    // the loop; the list owns it from then on.
    auto* item = new QListWidgetItem("", listPumpTypes_);
    item->setSizeHint(QSize(kSymbolWidth + 4, kSymbolHeight + 4));
    item->setData(Qt::UserRole, QString("Item"));
  }
  for (int i = 0; i < kSymbolCount; ++i) {
    QPixmap pixmap(kSymbolWidth, kSymbolHeight);
    // An index outside 0 to 9 highlights no row, although the preview then shows the nearest valid
    // symbol.
    pixmap.fill(i == pump_.PumpImageIndex ? TPainterCanvas::ToQColor(kPickerYellow) : QColor(Qt::white));
    DrawSymbolInto(pixmap, i);
    listPumpTypes_->item(i)->setIcon(QIcon(pixmap));
  }
}

// A symbol as on a short pipe through the picture's centre, placed and
// scaled per symbol so that each fits its cell.
void TPumpDataForm::DrawSymbolInto(QPixmap& Pixmap, int Image) const {
  const int h = Pixmap.height();
  const int cx = Pixmap.width() / 2;
  const int cy = h / 2;
  int ax = cx - 8;
  int ay = cy;
  int bx = cx;
  int by = cy;
  double scale = 1;
  // In a 100 by 60 cell the centre is (50, 30), and the default pipe runs from (42, 30) to (50,
  // 30). Symbol 3 gets a vertical pipe from (50, 56) up to (50, 26). Symbols 7 and 8 start at y =
  // 82, below the cell's edge, and end at y = 52.
  switch (Image) {
    case 3:
      ax = cx;
      ay = cy + h / 2 - 4;
      by = cy - 4;
      scale = 0.9;
      break;
    case 6:
      ay = by = cy + 16;
      break;
    case 7:
    case 8:
      ax = cx;
      ay = cy + h / 2 + 22;
      by = cy + 22;
      scale = 0.7;
      break;
    case 9:
      ay = by = cy + 14;
      break;
    default:
      break;
  }
  const int colours = static_cast<int>(PumpColorSets.size());
  // The clamp keeps a stored index from reading past the table; it needs at least one colour set
  // to be valid.
  const TPumpColorSet& set = PumpColorSets[static_cast<std::size_t>(std::clamp(pump_.PumpColorIndex, 0, colours - 1))];
  // The painter ends when the function returns, so callers may use the pixmap only after that.
  QPainter painter(&Pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  TPainterCanvas canvas(painter, TRect{0, 0, Pixmap.width(), Pixmap.height()});
  DrawPumpSymbol(canvas, ax, ay, bx, by, "", "", set, false, 0, 0, Image, scale, 1, 8);
}

// Redraws the preview from pump_, on the button colour so that it blends into the dialog.
void TPumpDataForm::UpdatePumpImageSymbol() {
  QPixmap pixmap(kSymbolWidth, kSymbolHeight);
  pixmap.fill(palette().color(QPalette::Button));
  DrawSymbolInto(pixmap, std::clamp(pump_.PumpImageIndex, 0, kSymbolCount - 1));
  imagePumpSymbol_->setPixmap(pixmap);
}

}  // namespace corvane
