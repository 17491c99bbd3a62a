#pragma once

// The free-text dialog "Add Free Text": the text of a note on the drawing,
// its colour, size, style and angle, and whether it stands aligned to the
// drawing grid, with a sample in the chosen font. The dialog hands back how
// it was closed, which the caller applies (ApplyFreeTextEdit): OK (or the
// close box) writes the text, Delete or a blank text removes it, Cancel
// removes only a text that was new.

#include <QDialog>

#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class TFreeTextsForm : public QDialog, public IFreeTextsForm {
  Q_OBJECT
 public:
  explicit TFreeTextsForm(QWidget* Parent = nullptr);

  // The modal loop (the dialog's own when empty).
  TModalLoop ModalLoop;

  // Shows the dialog for free text TheFreeTextId of the network (TheFreeText
  // is that text); the dialog as it was closed.
  TFreeTextEdit OpenForm(const TFreeText& TheFreeText, int TheFreeTextId, const TNetwork& TheNetwork) override;

  void ButtonOKClick();
  void ButtonDeleteClick();
  void ButtonCancelClick();
  void ButtonClearClick();
  // Redraws the sample label in the chosen colour, size and style.
  void UpdateExampleFont();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void UpdateFormFromFreeText(const TNetwork& Network, const TFreeText& Text);
  void LimitText();

  QPlainTextEdit* memoText_ = nullptr;
  QComboBox* colors_ = nullptr;
  QComboBox* sizes_ = nullptr;
  QComboBox* styles_ = nullptr;
  QLineEdit* angle_ = nullptr;
  QCheckBox* leftAlign_ = nullptr;
  QCheckBox* topAlign_ = nullptr;
  QLabel* example_ = nullptr;
  bool keep_ = true;
  bool cancelled_ = false;
};

}  // namespace corvane
