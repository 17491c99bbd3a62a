/*
 * Carries out the stub dialogs that need more than a line or two: each call is recorded first,
 * then scripted answers decide what goes back to the caller. Editing dialogs work on a copy of
 * what they are given, let WriteBack change it last and return nothing on Cancel. The message stub
 * shows a real Qt window, and the printing stub calls back into the main window. Ports and Fill
 * hand out pointers to the stubs held by one TStubDialogPorts, so that object must outlive whoever
 * uses them.
 */
#include "support/stub_dialog_ports.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace corvane {

// Each call takes two answers, the results table first and the PDF second. With only one true
// scripted, the table is asked for and the PDF is not, because an empty list answers false.
void TStubResultsLogForm::OpenForm(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount,
                                   bool& ShowResultsTable, bool& ShowCreatePDF) {
  Record("OpenForm " + std::to_string(Solved) + " " + std::to_string(SolutionOk) + " " + std::to_string(WarningsCount) +
         " " + std::to_string(CommentsCount));
  ShowResultsTable = Answer();
  ShowCreatePDF = Answer();
}

// The two choices come from the scripted answers, as with OpenForm.
void TStubResultsLogForm::ShowModal() {
  Record("ShowModal");
  showResultsTable_ = Answer();
  showCreatePdf_ = Answer();
}

std::optional<TPumpEdit> TStubPumpDataForm::OpenForm(TPumpDatabase&, const TPump& ThePump, int ThePipeId,
                                                     const TPipe& ThePipe, const TNetwork& TheNetwork,
                                                     bool ResultsMode) {
  Record("OpenForm " + std::to_string(ThePipeId) + " " + std::to_string(ResultsMode));
  TPumpEdit edit;
  // Tested before Answer, so a deletion uses up no scripted answer. The flag clears itself and
  // holds for one opening only.
  if (DeleteNext) {
    DeleteNext = false;
    edit.Delete = true;
    return edit;
  }
  if (!Answer()) return std::nullopt;
  edit.Pump = ThePump;
  if (CopyFixture && !ResultsMode) {
    edit.Pump.CopyPump(FixturePump);
    // CopyPump may bring the fixture's x and y along, so both are set again from the pump that was
    // opened.
    edit.Pump.x = ThePump.x;
    edit.Pump.y = ThePump.y;
  }
  // The clamp keeps the zone index within 1 to kMaxFluidZones; a pipe with index 0 gets the
  // density of zone 1.
  edit.FluidDensity_kgs_m3 = TheNetwork.ZoneFluid(std::clamp(ThePipe.FluidZoneIndex, 1, kMaxFluidZones)).density_kgs_m3;
  edit.PumpElevation_m = ThePipe.PumpElevation_m;
  if (WriteBack) WriteBack(edit);
  return edit;
}

std::optional<TDemandsEdit> TStubDemandsForm::OpenForm(const TNode& TheNode, int TheNodeId,
                                                       const TConfigOptions& TheConfigOptions, const TFluid& TheFluid,
                                                       bool ResultsMode) {
  Record("OpenForm " + std::to_string(TheNodeId) + (DemandsFormFocusInFlow ? " in" : " out"));
  if (!Answer()) return std::nullopt;
  TNode node = TheNode;
  // In results mode an OK returns the node's demands unchanged: the scripted flows and WriteBack
  // are both skipped.
  if (ResultsMode) return DemandsOf(node);
  node.JointDemandUseFlowType = FlowType;
  switch (FlowType) {
    case TFlowType::VolumeFlow:
      node.JointSupply_m3s = InFlow;
      node.JointDischarge_m3s = OutFlow;
      break;
    case TFlowType::MassFlow:
      node.JointSupply_kgs = InFlow;
      node.JointDischarge_kgs = OutFlow;
      break;
    case TFlowType::GasFlow:
      node.JointSupply_SCMH = InFlow;
      node.JointDischarge_SCMH = OutFlow;
      break;
  }
  // Runs after the switch because it derives the other two kinds of flow from the one just set.
  // WriteBack comes later still, so a flow it changes is not carried over to the other kinds.
  node.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(TheFluid, TheConfigOptions.Atmosphere_bar_a,
                                                                   TheConfigOptions.GasFlowTemperaturePressureModel);
  if (WriteBack) WriteBack(node);
  return DemandsOf(node);
}

TFreeTextEdit TStubFreeTextsForm::OpenForm(const TFreeText& TheFreeText, int TheFreeTextId, const TNetwork&) {
  Record("OpenForm " + std::to_string(TheFreeTextId));
  // The dialog closed with the text's own colour, size, style and angle.
  TFreeTextEdit edit;
  edit.Text = FreeTextJoined(Text);
  edit.ColorIndex = FreeTextColorIndex(TheFreeText.Color);
  edit.SizeIndex = FreeTextSizeIndex(TheFreeText.Size);
  edit.StyleIndex = FreeTextStyleIndex(TheFreeText.Style);
  edit.AngleText = std::to_string(TheFreeText.Angle);
  // The edit is filled in on Cancel too, so callers must look at this flag. With no answer left it
  // is true.
  edit.Cancelled = !Answer();
  return edit;
}

// Constructor and destructor are defined here because the header only declares QWidget, and
// unique_ptr needs the complete type to delete it.
TStubFormMessage::TStubFormMessage() = default;
TStubFormMessage::~TStubFormMessage() = default;

void TStubFormMessage::ShowMessage(const std::string& text) {
  Record("ShowMessage " + text);
  // The window is built once and reused for later messages. It is the label's Qt parent and
  // deletes it, so label_ stays a plain pointer.
  if (!window_) {
    window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window_->setObjectName("FormMessage");
    auto* layout = new QVBoxLayout(window_.get());
    label_ = new QLabel(window_.get());
    label_->setObjectName("LabelMessage");
    layout->addWidget(label_);
  }
  QString shown = QString::fromStdString(text);
  // A carriage return counts as a line break in these messages: "one\rtwo" is shown on two lines.
  shown.replace("\r", "\n");
  label_->setText(shown);
  window_->adjustSize();
  window_->show();
}

void TStubFormMessage::CloseMessage() {
  Record("CloseMessage");
  // Hidden, not destroyed, so Window() stays valid after closing. Closing before a first message
  // is only recorded.
  if (window_) window_->hide();
}

int TStubSendEmail::SendEmail(const std::vector<std::pair<std::string, std::string>>& List) {
  std::string call = "SendEmail";
  for (const auto& [name, value] : List) call += " " + name + "=" + value;
  Record(call);
  // Zero reports success; a false answer, or none left, gives 1.
  return Answer() ? 0 : 1;
}

// One opening handles one request, so two openings with a single scripted request print once.
// Without a main window the request stays in the queue.
void TStubPrintingForm::OpenForm() {
  Record("OpenForm");
  if (PrintScript.empty() || MainWindow == nullptr) return;
  const TPrintRequest request = PrintScript.front();
  // Taken off the queue before printing, so an opening caused by the print call would not repeat
  // it.
  PrintScript.pop_front();
  SetEditPageHeading(request.PageHeading);
  MainWindow->PrintImageDisplayedOnScreen(request.PageHeading, request.PagesWide, request.PagesHigh);
}

TStubDialogPorts::TStubDialogPorts() = default;

TDialogPorts TStubDialogPorts::Ports() {
  TDialogPorts p;
  p.ResultsLogForm = &ResultsLogForm;
  p.FormResults = &FormResults;
  p.PipeDataForm = &PipeDataForm;
  p.PumpDataForm = &PumpDataForm;
  p.FittingManagerForm = &FittingManagerForm;
  p.ComponentPressureForm = &ComponentPressureForm;
  p.FlowControlForm = &FlowControlForm;
  p.PipeDiameterDataForm = &PipeDiameterDataForm;
  p.FormMessage = &FormMessage;
  p.ConfigForm = &ConfigForm;
  p.FluidDataManagerForm = &FluidDataManagerForm;
  p.DemandsForm = &DemandsForm;
  p.FreeTextsForm = &FreeTextsForm;
  p.FormImageEdit = &FormImageEdit;
  p.FormPDFConfig = &FormPDFConfig;
  p.ExamplesForm = &ExamplesForm;
  p.FormLicenseFile = &FormLicenseFile;
  p.PrintingForm = &PrintingForm;
  p.SendEmail = &SendEmail;
  p.FormDimmer = &FormDimmer;
  return p;
}

TDialogPorts TStubDialogPorts::Fill(TDialogPorts given) {
  const TDialogPorts s = Ports();
  // A port that was given wins; the stub steps in only for a null pointer.
  auto pick = [](auto* mine, auto* stub) { return mine != nullptr ? mine : stub; };
  given.ResultsLogForm = pick(given.ResultsLogForm, s.ResultsLogForm);
  given.FormResults = pick(given.FormResults, s.FormResults);
  given.PipeDataForm = pick(given.PipeDataForm, s.PipeDataForm);
  given.PumpDataForm = pick(given.PumpDataForm, s.PumpDataForm);
  given.FittingManagerForm = pick(given.FittingManagerForm, s.FittingManagerForm);
  given.ComponentPressureForm = pick(given.ComponentPressureForm, s.ComponentPressureForm);
  given.FlowControlForm = pick(given.FlowControlForm, s.FlowControlForm);
  given.PipeDiameterDataForm = pick(given.PipeDiameterDataForm, s.PipeDiameterDataForm);
  given.FormMessage = pick(given.FormMessage, s.FormMessage);
  given.ConfigForm = pick(given.ConfigForm, s.ConfigForm);
  given.FluidDataManagerForm = pick(given.FluidDataManagerForm, s.FluidDataManagerForm);
  given.DemandsForm = pick(given.DemandsForm, s.DemandsForm);
  given.FreeTextsForm = pick(given.FreeTextsForm, s.FreeTextsForm);
  given.FormImageEdit = pick(given.FormImageEdit, s.FormImageEdit);
  given.FormPDFConfig = pick(given.FormPDFConfig, s.FormPDFConfig);
  given.FormLicenseFile = pick(given.FormLicenseFile, s.FormLicenseFile);
  given.PrintingForm = pick(given.PrintingForm, s.PrintingForm);
  given.SendEmail = pick(given.SendEmail, s.SendEmail);
  given.FormDimmer = pick(given.FormDimmer, s.FormDimmer);
  return given;
}

}  // namespace corvane
