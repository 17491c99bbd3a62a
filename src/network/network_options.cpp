// The network's side of its configuration and report options: the default
// pipe it owns, and the report options record read and written for this
// system's fluids and paper size.

#include "network/network.h"

namespace corvane {

void TNetwork::ResetDefaultPipeValues() { SetToStandardDefaultPipe(*DefaultPipe); }

void SetToStandardDefaultPipe(TPipe& pipe) {
  pipe.Clear();
  pipe.SetName(default_pipe::kName);
  pipe.Length_m = default_pipe::kLength_m;
  pipe.InnerDiameter_m = default_pipe::kInnerDiameter_m;
  pipe.InnerRoughness_m = default_pipe::kInnerRoughness_m;
  pipe.SetMaterial(default_pipe::kMaterial);
  pipe.NominalDiameterMetric = default_pipe::kNominalDiameterMetric;
  pipe.SetNominalDiameterMetricString(default_pipe::kNominalDiameterMetricString);
  pipe.SetNominalDiameterImperialString(default_pipe::kNominalDiameterImperialString);
  pipe.SetStandardReference(default_pipe::kStandardReference);
  pipe.SetScheduleClass(default_pipe::kScheduleClass);
  pipe.OuterDiameter_m = default_pipe::kOuterDiameter_m;
  pipe.WallThickness_m = default_pipe::kWallThickness_m;
  pipe.WeightPerMetre_kg = default_pipe::kWeightPerMetre_kg;
}

void TNetwork::ResetDefaultConfigOptions() {
  ConfigOptions.ResetDefaultConfigOptionsExceptDefaultPipe();
  ResetDefaultPipeValues();
}

void TNetwork::SetDefaultReportOptionPipeData() { ReportOptions.SetDefaultReportOptionPipeData(IsAllGasSystem()); }

void TNetwork::SaveReportOptions(TBinaryWriter& TheFileStream) const {
  ReportOptions.SaveReportOptions(TheFileStream, IsAllGasSystem());
}

void TNetwork::LoadReportOptions(TBinaryReader& TheFileStream, IPrompt& Prompt) {
  ReportOptions.LoadReportOptions(TheFileStream, IsAllGasSystem(), ResultsReportPaperSize(), Prompt);
}

void TNetwork::LoadReportOptionsFirstV638(TBinaryReader& TheFileStream) {
  ReportOptions.LoadReportOptionsFirstV638(TheFileStream, IsAllGasSystem());
}

bool TNetwork::SaveReportOptionsFile(const std::filesystem::path& FileName, const TPicture& Logo,
                                     std::string* error) const {
  return corvane::SaveReportOptionsFile(FileName, ReportOptions, IsAllGasSystem(), Logo, error);
}

bool TNetwork::LoadReportOptionsFile(const std::filesystem::path& FileName, TPicture& Logo, IPrompt& Prompt,
                                     std::string* error) {
  return corvane::LoadReportOptionsFile(FileName, ReportOptions, IsAllGasSystem(), ResultsReportPaperSize(), Logo,
                                        Prompt, error);
}

TPaperSize TNetwork::ResultsReportPaperSize() const {
  return ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(TPDFDocumentType::PDFResultsReport)];
}

}  // namespace corvane
