#include "support/stub_dialog_ports.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace corvane {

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

bool TStubPumpDataForm::OpenForm(TPumpDatabase&, TPump& ThePump, int ThePipeId, TPipe& ThePipe, TNetwork&,
                                 bool& DeletePump, bool ResultsMode) {
  Record("OpenForm " + std::to_string(ThePipeId) + " " + std::to_string(ResultsMode));
  DeletePump = false;
  if (DeleteNext) {
    DeleteNext = false;
    DeletePump = true;
    ThePipe.PumpCount = 0;
    return false;
  }
  const bool ok = Answer();
  if (ok) {
    if (CopyFixture && !ResultsMode) {
      const int x = ThePump.x;
      const int y = ThePump.y;
      ThePump.CopyPump(FixturePump);
      ThePump.x = x;
      ThePump.y = y;
    }
    ThePipe.PumpCount = 1;
    if (WriteBack) WriteBack(ThePump, ThePipe);
  }
  return ok;
}

bool TStubDemandsForm::OpenForm(TNode& TheNode, int TheNodeId, const TConfigOptions& TheConfigOptions,
                                const TFluid& TheFluid, bool ResultsMode) {
  Record("OpenForm " + std::to_string(TheNodeId) + (DemandsFormFocusInFlow ? " in" : " out"));
  const bool ok = Answer();
  if (!ok || ResultsMode) return ok;
  TheNode.JointDemandUseFlowType = FlowType;
  switch (FlowType) {
    case TFlowType::VolumeFlow:
      TheNode.JointSupply_m3s = InFlow;
      TheNode.JointDischarge_m3s = OutFlow;
      break;
    case TFlowType::MassFlow:
      TheNode.JointSupply_kgs = InFlow;
      TheNode.JointDischarge_kgs = OutFlow;
      break;
    case TFlowType::GasFlow:
      TheNode.JointSupply_SCMH = InFlow;
      TheNode.JointDischarge_SCMH = OutFlow;
      break;
  }
  TheNode.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(TheFluid, TheConfigOptions.Atmosphere_bar_a,
                                                                      TheConfigOptions.GasFlowTemperaturePressureModel);
  if (WriteBack) WriteBack(TheNode);
  return ok;
}

bool TStubFreeTextsForm::OpenForm(TFreeText& TheFreeText, int TheFreeTextId, TNetwork& TheNetwork) {
  Record("OpenForm " + std::to_string(TheFreeTextId));
  auto blank = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (line.find_first_not_of(" \t") != std::string::npos) return false;
    return true;
  };
  const bool wasBlank = blank(TheFreeText.TextStrings);
  const bool ok = Answer();
  if (ok && !blank(Text)) {
    TheFreeText.TextStrings = Text;
  } else if (ok || wasBlank) {
    TheNetwork.RemoveFreeText(TheFreeTextId);
  }
  return ok;
}

TStubFormMessage::TStubFormMessage() = default;
TStubFormMessage::~TStubFormMessage() = default;

void TStubFormMessage::ShowMessage(const std::string& text) {
  Record("ShowMessage " + text);
  if (!window_) {
    window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window_->setObjectName("FormMessage");
    auto* layout = new QVBoxLayout(window_.get());
    label_ = new QLabel(window_.get());
    label_->setObjectName("LabelMessage");
    layout->addWidget(label_);
  }
  QString shown = QString::fromStdString(text);
  shown.replace("\r", "\n");
  label_->setText(shown);
  window_->adjustSize();
  window_->show();
}

void TStubFormMessage::CloseMessage() {
  Record("CloseMessage");
  if (window_) window_->hide();
}

int TStubSendEmail::SendEmail(const std::vector<std::pair<std::string, std::string>>& List) {
  std::string call = "SendEmail";
  for (const auto& [name, value] : List) call += " " + name + "=" + value;
  Record(call);
  return Answer() ? 0 : 1;
}

void TStubPrintingForm::OpenForm() {
  Record("OpenForm");
  if (PrintScript.empty() || MainWindow == nullptr) return;
  const TPrintRequest request = PrintScript.front();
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
