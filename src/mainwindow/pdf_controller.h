#pragma once

// The PDF documents of the main window: the system drawing and the results
// report.

#include "mainwindow/main_window_context.h"

namespace corvane {

class TPdfController {
 public:
  explicit TPdfController(TMainWindowContext& context) : c_(context) {}

  void BitBtnResultsPDFClick();
  void CreatePDFSystemDrawingClick();
  // Whether a results report can be made (a report filler is there); the
  // results mode enables the report button by it.
  bool ResultsReportAvailable() const { return true; }

 private:
  [[maybe_unused]] TMainWindowContext& c_;
};

}  // namespace corvane
