#pragma once

// The results log window: the dialog that closes every Calculate. Its memo
// MemoLog is the log sink of a solve and PrivateLog a hidden one; under the
// memo a summary of the outcome and the choice of what comes next: the
// results drawing, the results sheet or the PDF report.

#include <QDialog>
#include <memory>
#include <string>

#include "engineering/seams.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace corvane {

class TResultsLogForm : public QDialog, public IResultsLogForm {
  Q_OBJECT
 public:
  explicit TResultsLogForm(IPrompt& prompt, QWidget* parent = nullptr);
  ~TResultsLogForm() override;

  // The main window, read for the network's tolerance flag.
  void SetMainWindowServices(IMainWindowServices* services) { services_ = services; }
  // The modal loop (the dialog's own when empty).
  TModalLoop ModalLoop;

  void OpenForm(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount, bool& ShowResultsTable,
                bool& ShowCreatePDF) override;
  ILogSink& MemoLog() override;
  ILogSink& PrivateLog() override;
  void SetMemoLogVisible(bool visible) override;
  std::string LabelResultsMessage() const override { return message_; }
  std::string LabelResultsMessage2() const override { return message2_; }
  void SetLabelResultsMessages(const std::string& first, const std::string& second) override;
  void ShowModal() override;
  bool ResultsLogShowResultsTable() const override { return showResultsTable_; }
  bool ResultsLogShowCreatePDF() const override { return showCreatePdf_; }
  void SetResultsLogShowResultsTable(bool value) override { showResultsTable_ = value; }
  void SetResultsLogShowCreatePDF(bool value) override { showCreatePdf_ = value; }

  void ButtonOkClick();
  void BitBtnViewDrawingClick();
  void BitBtnViewResultsClick();
  void BitBtnCreatePDFClick();
  void BitBtnCopyToClipboardClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class TMemoSink;

  // The summary whole in its font: one line, or when wider than the box,
  // broken between words onto the lines it takes, the advice under it.
  void FitSummary();

  IPrompt& prompt_;
  IMainWindowServices* services_ = nullptr;
  std::unique_ptr<TMemoSink> memoLog_;
  std::unique_ptr<TMemoSink> privateLog_;
  std::string message_;
  std::string message2_;
  bool showResultsTable_ = false;
  bool showCreatePdf_ = false;

  QTextEdit* memo_ = nullptr;
  QGroupBox* group_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* viewDrawing_ = nullptr;
  QPushButton* viewResults_ = nullptr;
  QPushButton* createPdf_ = nullptr;
  QPushButton* ok_ = nullptr;
  QToolButton* copy_ = nullptr;
};

}  // namespace corvane
