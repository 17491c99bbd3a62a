#pragma once

// The licence viewer: "License.txt" of the shipped data folder shown in a
// read-only memo. It only displays the text; a file that cannot be read is
// told in a box, and the window is then not shown.

#include <QDialog>
#include <filesystem>

#include "engineering/seams.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"

class QTextEdit;

namespace corvane {

inline constexpr const char* kLicenseFileName = "License.txt";

class TFormLicenseFile : public QDialog, public IFormLicenseFile {
  Q_OBJECT
 public:
  // LicenseFile: the text shown (the shipped data folder's License.txt).
  TFormLicenseFile(IPrompt& Prompt, std::filesystem::path LicenseFile, QWidget* Parent = nullptr);

  // The modal loop (the dialog's own when empty).
  TModalLoop ModalLoop;

  // Empties the memo and loads the file into it; shown modally (centred on
  // its parent) when ShowFormModal is true.
  void OpenForm(bool ShowFormModal) override;

  QTextEdit& Memo1() const { return *memo_; }

 private:
  IPrompt& prompt_;
  std::filesystem::path file_;
  QTextEdit* memo_ = nullptr;
};

}  // namespace corvane
