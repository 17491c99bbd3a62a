#include "mainwindow/pdf_controller.h"

namespace corvane {

void TPdfController::BitBtnResultsPDFClick() {}

void TPdfController::CreatePDFSystemDrawingClick() {}

}  // namespace corvane
