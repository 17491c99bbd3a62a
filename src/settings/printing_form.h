#pragma once

// The print dialog "Print Drawing": the visible part of the drawing printed
// over a grid of pages (1 to 9 wide by 1 to 9 high) with an optional page
// title, which the dialog keeps between openings (the main window empties
// it when a system is loaded). The printing is the main window's.

#include <QDialog>
#include <string>

#include "engineering/seams.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"

class QLineEdit;
class QPlainTextEdit;

namespace corvane {

class TRightEdit;

class TPrintingForm : public QDialog, public IPrintingForm {
  Q_OBJECT
 public:
  explicit TPrintingForm(IPrompt& Prompt, QWidget* Parent = nullptr);

  // The main window that prints and sets the printer up.
  void SetMainWindowServices(IMainWindowServices* Services) { services_ = Services; }
  // The modal loop (the dialog's own when empty).
  TModalLoop ModalLoop;

  void OpenForm() override;
  std::string EditPageHeading() const override;
  void SetEditPageHeading(const std::string& heading) override;

  void ButtonPrintClick();
  void ButtonPageSetupClick();

 private:
  IPrompt& prompt_;
  IMainWindowServices* services_ = nullptr;
  TRightEdit* pagesWide_ = nullptr;
  TRightEdit* pagesHigh_ = nullptr;
  QLineEdit* heading_ = nullptr;
};

}  // namespace corvane
