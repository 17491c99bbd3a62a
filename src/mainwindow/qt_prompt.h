#pragma once

// The program's prompt: message boxes with Qt. The box with custom buttons
// is a dialog of ours, built before it is shown so that its layout can be
// inspected without running it.

#include <QDialog>
#include <vector>

#include "engineering/seams.h"

class QPushButton;
class QWidget;

namespace corvane {

// The message box with custom buttons: the caption, the text, the buttons in
// their order with the given captions and pixel widths (height 26), placed
// right to left from 20 pixels inside the right edge with 10 pixels between
// them, the default button, white above a $F0F0F0 footer under a $DFDFDF
// line. A click closes it with the modal result of the button it stands for.
class TCustomButtonsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TCustomButtonsDialog(const TPromptRequest& request, QWidget* parent = nullptr);

  // The buttons in the request's order (objectName "CustomButton1", ...).
  const std::vector<QPushButton*>& Buttons() const { return buttons_; }

 private:
  std::vector<QPushButton*> buttons_;
};

// Each box belongs to the window that asks (AskingWindow): the dialog whose
// question it is, else the parent given (the main window).
class TQtPrompt : public IPrompt {
 public:
  explicit TQtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  TModalResult Ask(const TPromptRequest& request) override;

  // The text as a message box shows it: each carriage return a line break.
  static QString DisplayText(const std::string& text);

 private:
  QWidget* parent_;
};

}  // namespace corvane
