#include "mainwindow/outputs_controller.h"

#include "engineering/folders.h"

namespace corvane {

std::string TOutputsController::GetCVNTempPathString() {
  std::string temp;
  GetTempFolder(temp);
  return temp + "Corvane/";
}

void TOutputsController::ImportImageClick() {}

void TOutputsController::BitBtnSavePumpIconClick() {}

void TOutputsController::PrintImageDisplayedOnScreen(const std::string&, int, int) {}

void TOutputsController::GenerateAppScreenshot(const std::string&, const std::string&, TColor, int,
                                               std::string& ImageFilename, bool& Success) {
  ImageFilename.clear();
  Success = false;
}

}  // namespace corvane
