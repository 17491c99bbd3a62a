/*
 * Lays out the symbol table with its two buttons and turns the current cell into a symbol index.
 * ChosenSymbolIndex carries the preset in and the result out: Choose stores the preset,
 * PrepareForm moves the table to it and clears the field, and RunModal runs the dialog. Only
 * SelectCurrentCell, reached by OK or a double click, writes a choice back.
 */
#include "itemdialogs/choose_symbol_form.h"

#include <QHeaderView>
#include <QPalette>

#include "itemdialogs/fitting_symbols.h"

namespace corvane {

namespace {

constexpr int kSymbolGridSize = 7;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 24;

}  // namespace

// Row 2, column 3 is symbol 17; PrepareForm undoes this with / and %. The arguments are not
// checked.
int SymbolIndexFromCell(int Row, int Column) { return Row * kSymbolGridSize + Column; }

TChooseSymbolForm::TChooseSymbolForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ChooseSymbolForm");
  setWindowTitle("Choose symbol");
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xF7, 0xFC, 0xFF));  // $FFFCF7
  setPalette(palette);
  setAutoFillBackground(true);

  SymbolsDrawGrid = new QTableWidget(kSymbolGridSize, kSymbolGridSize, this);
  SymbolsDrawGrid->setObjectName("SymbolsDrawGrid");
  SymbolsDrawGrid->horizontalHeader()->hide();
  SymbolsDrawGrid->verticalHeader()->hide();
  SymbolsDrawGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SymbolsDrawGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  SymbolsDrawGrid->setIconSize(QSize(kFittingSymbolWidth, kFittingSymbolHeight));
  SymbolsDrawGrid->setShowGrid(true);
  SymbolsDrawGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SymbolsDrawGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int row = 0; row < kSymbolGridSize; ++row) {
    SymbolsDrawGrid->setRowHeight(row, kCellHeight);
    for (int col = 0; col < kSymbolGridSize; ++col) {
      SymbolsDrawGrid->setColumnWidth(col, kCellWidth);
      auto* item = new QTableWidgetItem();
      const int index = SymbolIndexFromCell(row, col);
      // A cell past the last symbol gets an item without an icon.
      if (index >= 0 && index < kFittingSymbolCount) item->setIcon(QIcon(FittingSymbol(index)));
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      SymbolsDrawGrid->setItem(row, col, item);
    }
  }
  // The scroll bars are off, so the table must show whole: 7 x 40 = 280 plus the frame on both
  // sides.
  const int gridWidth = kSymbolGridSize * kCellWidth + 2 * SymbolsDrawGrid->frameWidth();
  const int gridHeight = kSymbolGridSize * kCellHeight + 2 * SymbolsDrawGrid->frameWidth();
  SymbolsDrawGrid->setGeometry(8, 8, gridWidth, gridHeight);

  SelectSymbolButton = new QPushButton("OK", this);
  SelectSymbolButton->setObjectName("SelectSymbolButton");
  // 166 is two buttons of 80 and a gap of 6, which puts the right edge of Cancel in line with that
  // of the table.
  SelectSymbolButton->setGeometry(8 + gridWidth - 166, 16 + gridHeight, 80, 25);
  DoNotSelectSymbolButton = new QPushButton("Cancel", this);
  DoNotSelectSymbolButton->setObjectName("DoNotSelectSymbolButton");
  DoNotSelectSymbolButton->setGeometry(8 + gridWidth - 80, 16 + gridHeight, 80, 25);
  setFixedSize(gridWidth + 16, gridHeight + 50);

  connect(SelectSymbolButton, &QPushButton::clicked, this, [this] { SelectCurrentCell(); });
  connect(SymbolsDrawGrid, &QTableWidget::cellDoubleClicked, this, [this] { SelectCurrentCell(); });
  connect(DoNotSelectSymbolButton, &QPushButton::clicked, this, [this] { reject(); });
  // Choose calls whatever is stored here; with an empty function it skips the loop and returns -1.
  RunModal = [](TChooseSymbolForm& form) { form.exec(); };
}

void TChooseSymbolForm::PrepareForm() {
  const int preset = ChosenSymbolIndex;
  // A preset out of range leaves the current cell as it was, perhaps from an earlier opening.
  if (preset >= 0 && preset < kFittingSymbolCount) {
    SymbolsDrawGrid->setCurrentCell(preset / kSymbolGridSize, preset % kSymbolGridSize);
  }
  // Cleared only after the preset is used, so that Cancel or closing the window yields -1 without
  // code of its own.
  ChosenSymbolIndex = -1;
}

int TChooseSymbolForm::Choose(int PresetSymbolIndex) {
  ChosenSymbolIndex = PresetSymbolIndex;
  PrepareForm();
  if (RunModal) RunModal(*this);
  return ChosenSymbolIndex;
}

void TChooseSymbolForm::SelectCurrentCell() {
  const int row = SymbolsDrawGrid->currentRow();
  const int col = SymbolsDrawGrid->currentColumn();
  // Qt reports -1 for row and column when no cell is current; the dialog is then accepted with -1.
  ChosenSymbolIndex = row >= 0 && col >= 0 ? SymbolIndexFromCell(row, col) : -1;
  accept();
}

}  // namespace corvane
