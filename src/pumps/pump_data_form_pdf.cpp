// The pump data dialog's "Create PDF Pump Sheet": the pump as it stands in
// the dialog, with the data point of its flow field, written by the sheet
// writer into the work folder and opened.

#include "drawing/pdf_document.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_sheet_writer.h"
#include "widgets/right_edit.h"
#include "windowports/main_window_services.h"
#include "windowports/window_texts.h"

namespace corvane {

void TPumpDataForm::SetMainWindowServices(const IMainWindowServices* Services) { mainWindow_ = Services; }

void TPumpDataForm::CreatePDFPumpSheet1Click() {
  TPdfDocument document;
  TPumpSheetWriter writer(prompt_, mainWindow_ != nullptr ? mainWindow_->GetMetaFileScaling() : 1);
  const std::string file =
      writer.WriteSheetDocument(*network_, *pipe_, pump_, editFlow_->text().toStdString(), document, resultsMode_,
                                ports_.Clock != nullptr ? *ports_.Clock : Clock());
  if (file.empty()) return;
  if (ports_.Desktop == nullptr || !ports_.Desktop->OpenFile(file)) prompt_.Information(PdfCannotBeViewedMessage(file));
}

}  // namespace corvane
