#pragma once

// Screen images, printing, background image import and e-mail of the main
// window. The work folder lives here.

#include <string>

#include "engineering/canvas.h"
#include "mainwindow/main_window_context.h"

namespace corvane {

class TOutputsController {
 public:
  explicit TOutputsController(TMainWindowContext& context) : c_(context) {}

  // The work folder: the system's temporary folder + "Corvane/".
  static std::string GetCVNTempPathString();

  void ImportImageClick();
  void BitBtnSavePumpIconClick();
  void PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh);
  void GenerateAppScreenshot(const std::string& CVNFilename, const std::string& ImageFolder, TColor BorderColor,
                             int BorderWidth, std::string& ImageFilename, bool& Success);

 private:
  TMainWindowContext& c_;
};

}  // namespace corvane
