/*
 * Lists a document type's paper sizes in a combo box and selects one by its index. Fill the box
 * first and with the same type, since the index counts in that list.
 */
#include "widgets/paper_size_combo.h"

#include <QComboBox>
#include <QString>

#include "engineering/util.h"

namespace corvane {

void FillPaperSizeComboBox(QComboBox& TheComboBox, TPDFDocumentType TheDocumentType) {
  TheComboBox.clear();
  for (const std::string& name : PaperSizeListItems(TheDocumentType)) {
    TheComboBox.addItem(QString::fromStdString(name));
  }
}

void SelectPaperSizeInComboBox(QComboBox& TheComboBox, TPDFDocumentType TheDocumentType, TPaperSize ThePaperSize) {
  TheComboBox.setCurrentIndex(PaperSizeListIndex(TheDocumentType, ThePaperSize));
}

}  // namespace corvane
