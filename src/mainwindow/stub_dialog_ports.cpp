/*
 * Dialog ports that open no window: a call is written out as text and passed to Record, and the
 * outcome is taken from Answer. TStubDialogPorts owns one object per dialog and hands out their
 * addresses through Ports.
 */
#include "mainwindow/stub_dialog_ports.h"

namespace corvane {

void TStubResultsLogForm::OpenForm(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount,
                                   bool& ShowResultsTable, bool& ShowCreatePDF) {
  Record("OpenForm " + std::to_string(Solved) + " " + std::to_string(SolutionOk) + " " + std::to_string(WarningsCount) +
         " " + std::to_string(CommentsCount));
  // The two flags come from separate Answer calls, the table first and the PDF second, so swapping
  // these lines swaps their answers.
  ShowResultsTable = Answer();
  ShowCreatePDF = Answer();
}

bool TStubPumpDataForm::OpenForm(TPumpDatabase&, TPump& ThePump, int ThePipeId, TPipe& ThePipe, TNetwork&,
                                 bool& DeletePump, bool ResultsMode) {
  Record("OpenForm " + std::to_string(ThePipeId) + " " + std::to_string(ResultsMode));
  DeletePump = false;
  const bool ok = Answer();
  if (ok) {
    // Set before WriteBack runs, so that an installed WriteBack can still change the count. A
    // refused dialog leaves pump and pipe untouched.
    ThePipe.PumpCount = 1;
    if (WriteBack) WriteBack(ThePump, ThePipe);
  }
  return ok;
}

int TStubSendEmail::SendEmail(const std::vector<std::pair<std::string, std::string>>& List) {
  std::string call = "SendEmail";
  for (const auto& [name, value] : List) call += " " + name + "=" + value;
  Record(call);
  // The result is a code, not a flag: a true answer gives 0, a false one 1.
  return Answer() ? 0 : 1;
}

TStubDialogPorts::TStubDialogPorts() = default;

// The pointers refer to members of this object, which must outlive every user of the returned
// struct.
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

}  // namespace corvane
