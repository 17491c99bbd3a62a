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

 private:
  [[maybe_unused]] TMainWindowContext& c_;
};

}  // namespace corvane
