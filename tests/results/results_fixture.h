#pragma once

// The main window started with the real results windows in place of their
// stubs, an example solved through the Calculate button.

#include <QPushButton>
#include <QTest>
#include <memory>

#include "form_fixture.h"
#include "results/form_results.h"
#include "results/results_log_form.h"

namespace corvane::testing {

class ResultsFormTest : public FormTest {
 protected:
  void StartWithResultsWindows() {
    log_ = std::make_unique<TResultsLogForm>(prompt_);
    sheet_ = std::make_unique<TFormResults>(prompt_, dialogs_, desktop_);
    ports_.ResultsLogForm = log_.get();
    ports_.FormResults = sheet_.get();
    Start();
    log_->SetMainWindowServices(&Form());
    sheet_->SetMainWindowServices(&Form(), &StubPorts().ConfigForm);
  }
  void TearDown() override {
    FormTest::TearDown();
    sheet_.reset();
    log_.reset();
  }
  void Open(const std::filesystem::path& file) {
    dialogs_.Answers.push_back(file.string());
    Action("Open1")->trigger();
  }
  // Calculate; the log window answers with its button (by objectName).
  void Calculate(const char* logButton) {
    log_->ModalLoop = [this, logButton](QDialog& dialog) {
      logShown_ = dialog.isVisible();
      logMessage_ = log_->LabelResultsMessage();
      dialog.findChild<QPushButton*>(logButton)->click();
    };
    QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  }
  TNetwork& Network() { return *State().CurrentNetwork; }

  std::unique_ptr<TResultsLogForm> log_;
  std::unique_ptr<TFormResults> sheet_;
  bool logShown_ = false;
  std::string logMessage_;
};

}  // namespace corvane::testing
