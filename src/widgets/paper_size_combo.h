#pragma once

// The paper-size list of a PDF document type in a combo box: the allowed
// sizes' names in order, and the entry of a stored size.

#include "engineering/constants.h"

class QComboBox;

namespace corvane {

// Clears the box and lists the names of the sizes the document type allows.
void FillPaperSizeComboBox(QComboBox& TheComboBox, TPDFDocumentType TheDocumentType);
// Selects the entry of the size; entry 0 when the type does not allow it.
void SelectPaperSizeInComboBox(QComboBox& TheComboBox, TPDFDocumentType TheDocumentType, TPaperSize ThePaperSize);

}  // namespace corvane
