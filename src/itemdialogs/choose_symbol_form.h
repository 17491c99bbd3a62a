#pragma once

// The small dialog in which the user chooses the drawing symbol of a new
// fitting: a 7 x 7 table of the fitting symbols.

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace corvane {

// The symbol of a table cell: row x 7 + column.
int SymbolIndexFromCell(int Row, int Column);

class TChooseSymbolForm : public QDialog {
  Q_OBJECT
 public:
  explicit TChooseSymbolForm(QWidget* parent = nullptr);

  // On entry the symbol shown as current, on return the symbol chosen, -1
  // for none.
  int ChosenSymbolIndex = -1;

  // Shows the dialog with the preset symbol current and returns the chosen
  // symbol, or -1 when the user cancelled. The opening runs in three steps:
  // PrepareForm, the loop (RunModal, which a test replaces), then the
  // choice read back.
  int Choose(int PresetSymbolIndex);
  void PrepareForm();
  std::function<void(TChooseSymbolForm&)> RunModal;

  QTableWidget* SymbolsDrawGrid = nullptr;
  QPushButton* SelectSymbolButton = nullptr;
  QPushButton* DoNotSelectSymbolButton = nullptr;

 private:
  void SelectCurrentCell();
};

}  // namespace corvane
