/*
 * Checks that the main window has been given the dialogs it needs and words the error when it has
 * not. The check only collects names; the exception turns such a list into one readable sentence,
 * so all the gaps are reported together.
 */
#include "windowports/dialog_ports.h"

#include <utility>

namespace corvane {
namespace {

// For ConfigForm and SendEmail the text ends "not handed over: ConfigForm, SendEmail."
std::string MissingPortsMessage(const std::vector<std::string>& Missing) {
  std::string message = "The main window cannot start without the dialogs it opens; not handed over:";
  for (std::size_t i = 0; i < Missing.size(); ++i) message += (i == 0 ? " " : ", ") + Missing[i];
  return message + ".";
}

}  // namespace

std::vector<std::string> MissingDialogPorts(const TDialogPorts& Ports) {
  // Pointers to unrelated interfaces share one array as const void*, since they are only compared
  // with null. ExamplesForm and ColorDialog are left out because null is a valid choice there. A
  // new required port needs its own row.
  const std::pair<const void*, const char*> required[] = {
      {Ports.ResultsLogForm, "ResultsLogForm"},
      {Ports.FormResults, "FormResults"},
      {Ports.PipeDataForm, "PipeDataForm"},
      {Ports.PumpDataForm, "PumpDataForm"},
      {Ports.FittingManagerForm, "FittingManagerForm"},
      {Ports.ComponentPressureForm, "ComponentPressureForm"},
      {Ports.FlowControlForm, "FlowControlForm"},
      {Ports.PipeDiameterDataForm, "PipeDiameterDataForm"},
      {Ports.FormMessage, "FormMessage"},
      {Ports.ConfigForm, "ConfigForm"},
      {Ports.FluidDataManagerForm, "FluidDataManagerForm"},
      {Ports.DemandsForm, "DemandsForm"},
      {Ports.FreeTextsForm, "FreeTextsForm"},
      {Ports.FormImageEdit, "FormImageEdit"},
      {Ports.FormPDFConfig, "FormPDFConfig"},
      {Ports.FormLicenseFile, "FormLicenseFile"},
      {Ports.PrintingForm, "PrintingForm"},
      {Ports.SendEmail, "SendEmail"},
      {Ports.FormDimmer, "FormDimmer"},
  };
  std::vector<std::string> missing;
  for (const auto& [port, name] : required)
    if (port == nullptr) missing.emplace_back(name);
  return missing;
}

TMissingDialogPorts::TMissingDialogPorts(const std::vector<std::string>& Missing)
    : std::logic_error(MissingPortsMessage(Missing)) {}

}  // namespace corvane
