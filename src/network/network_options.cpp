// The network's side of its configuration and report options: the default
// pipe it owns, and the report options record read and written for this
// system's fluids and paper size.

#include "network/network.h"

namespace corvane {
namespace {

// One standard gas flow with the mass and volume flows held beside it, from
// the standard conditions `from` to `to` at the fluid's state: the mass flow
// it stood for is kept, the standard flow and the volume flow follow it. Left
// as it stands when the conditions give no conversion.
void ReexpressStandardFlow(double& flow_SCMH, double& mass_kgs, double& volume_m3s, const TFluid& fluid,
                           double atmosphere_bar_a, TGasFlowTemperaturePressureModel from,
                           TGasFlowTemperaturePressureModel to) {
  try {
    const double mass = StandardFlowMass_kgs(flow_SCMH, mass_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                             fluid.degrees_K, atmosphere_bar_a, from);
    const double flow = StandardFlowOfMass_SCMH(mass, fluid.density_kgs_m3, fluid.pressure_bar_g, fluid.degrees_K,
                                                atmosphere_bar_a, to);
    const double volume = ConvertFlowUnit(unt_kg_sec, unt_m3_sec, mass, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                          fluid.degrees_K, atmosphere_bar_a, to);
    flow_SCMH = flow;
    mass_kgs = mass;
    volume_m3s = volume;
  } catch (const EGeneralError&) {
  }
}

}  // namespace

void TNetwork::ReexpressGasFlowsFrom(TGasFlowTemperaturePressureModel PreviousModel) {
  const TGasFlowTemperaturePressureModel model = ConfigOptions.GasFlowTemperaturePressureModel;
  if (model == PreviousModel) return;
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    if (node.JointDemandUseFlowType != TFlowType::GasFlow) continue;
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    ReexpressStandardFlow(node.JointSupply_SCMH, node.JointSupply_kgs, node.JointSupply_m3s, fluid, atmosphere,
                          PreviousModel, model);
    ReexpressStandardFlow(node.JointDischarge_SCMH, node.JointDischarge_kgs, node.JointDischarge_m3s, fluid, atmosphere,
                          PreviousModel, model);
  }
  for (const int id : ConfigPipeListIds()) ReexpressPipeGasFlowsFrom(id, PreviousModel);
}

void TNetwork::ReexpressPipeGasFlowsFrom(int ThePipeId, TGasFlowTemperaturePressureModel PreviousModel) {
  const TGasFlowTemperaturePressureModel model = ConfigOptions.GasFlowTemperaturePressureModel;
  if (model == PreviousModel) return;
  TPipe& pipe = GetPipe(ThePipeId);
  const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  TFlowControl& valve = pipe.FlowControl;
  if (pipe.FlowControlCount > 0 && valve.FlowControlFlowType == TFlowType::GasFlow) {
    ReexpressStandardFlow(valve.FlowControl_SCMH, valve.FlowControl_kgs, valve.FlowControl_m3s, fluid, atmosphere,
                          PreviousModel, model);
  }
  if (pipe.ComponentPressureCount > 0 && pipe.ComponentPressure.IsMade()) {
    TOrifice& orifice = pipe.ComponentPressure->Orifice;
    if (orifice.AutoFlowType == TFlowType::GasFlow) {
      ReexpressStandardFlow(orifice.AutoFlow_SCMH, orifice.AutoFlow_kgs, orifice.AutoFlow_m3s, fluid, atmosphere,
                            PreviousModel, model);
    }
  }
}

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
