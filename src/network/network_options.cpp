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
  // All three results are worked out in locals before any field is written, so an EGeneralError
  // from any step leaves flow, mass and volume as a matching set. Assigning as each result came in
  // could leave a new standard flow beside an old volume. Other exception types still reach the
  // caller.
  try {
    // Mass is the pivot: read under `from`, then turned back into a standard flow under `to`. If
    // the gas is 5% less dense at the new standard conditions, 100 SCMH becomes 100 / 0.95, about
    // 105.3 SCMH, for the same kg/s.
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

// A node's demands held as standard gas flows, as ReexpressStandardFlow
// takes them.
void ReexpressNodeStandardFlows(TNode& node, const TFluid& fluid, double atmosphere_bar_a,
                                TGasFlowTemperaturePressureModel from, TGasFlowTemperaturePressureModel to) {
  // Demands entered in other flow types are left alone, as their figures do not rest on standard
  // conditions.
  if (from == to || node.JointDemandUseFlowType != TFlowType::GasFlow) return;
  // Supply and discharge are converted in separate calls, so one that gives no conversion does not
  // hold back the other.
  ReexpressStandardFlow(node.JointSupply_SCMH, node.JointSupply_kgs, node.JointSupply_m3s, fluid, atmosphere_bar_a,
                        from, to);
  ReexpressStandardFlow(node.JointDischarge_SCMH, node.JointDischarge_kgs, node.JointDischarge_m3s, fluid,
                        atmosphere_bar_a, from, to);
}

}  // namespace

void ReexpressValveStandardFlow(TFlowControl& TheValve, const TFluid& TheFluid, double Atmosphere_bar_a,
                                TGasFlowTemperaturePressureModel From, TGasFlowTemperaturePressureModel To) {
  if (From == To || TheValve.FlowControlFlowType != TFlowType::GasFlow) return;
  ReexpressStandardFlow(TheValve.FlowControl_SCMH, TheValve.FlowControl_kgs, TheValve.FlowControl_m3s, TheFluid,
                        Atmosphere_bar_a, From, To);
}

void ReexpressOrificeStandardFlow(TOrifice& TheOrifice, const TFluid& TheFluid, double Atmosphere_bar_a,
                                  TGasFlowTemperaturePressureModel From, TGasFlowTemperaturePressureModel To) {
  if (From == To || TheOrifice.AutoFlowType != TFlowType::GasFlow) return;
  ReexpressStandardFlow(TheOrifice.AutoFlow_SCMH, TheOrifice.AutoFlow_kgs, TheOrifice.AutoFlow_m3s, TheFluid,
                        Atmosphere_bar_a, From, To);
}

void ReexpressPipeStandardFlows(TPipe& ThePipe, const TFluid& TheFluid, double Atmosphere_bar_a,
                                TGasFlowTemperaturePressureModel From, TGasFlowTemperaturePressureModel To) {
  // The counts decide whether the pipe carries a valve or a pressure component. Fields of a part
  // that is not fitted are not touched.
  if (ThePipe.FlowControlCount > 0)
    ReexpressValveStandardFlow(ThePipe.FlowControl, TheFluid, Atmosphere_bar_a, From, To);
  // IsMade is tested before the arrow, so the orifice is reached only when the component exists.
  if (ThePipe.ComponentPressureCount > 0 && ThePipe.ComponentPressure.IsMade())
    ReexpressOrificeStandardFlow(ThePipe.ComponentPressure->Orifice, TheFluid, Atmosphere_bar_a, From, To);
}

// Call this after ConfigOptions holds the new model, passing the one it replaced. Call it once per
// change: a second call with the same PreviousModel would read flows already converted as if they
// were still on the old conditions, and shift them again.
void TNetwork::ReexpressGasFlowsFrom(TGasFlowTemperaturePressureModel PreviousModel) {
  if (ConfigOptions.GasFlowTemperaturePressureModel == PreviousModel) return;
  // The walk starts from id 0 and ends at the first id that is not positive, so gaps in the
  // numbering do no harm.
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) ReexpressNodeGasFlowsFrom(id, PreviousModel);
  for (const int id : ConfigPipeListIds()) ReexpressPipeGasFlowsFrom(id, PreviousModel);
  // The default pipe is held through its own pointer, so it gets its own call after the listed
  // pipes.
  ReexpressDefaultPipeGasFlowsFrom(PreviousModel);
}

// Each node is converted with the fluid of its own zone, since the same standard flow is a
// different mass in a different gas.
void TNetwork::ReexpressNodeGasFlowsFrom(int TheNodeId, TGasFlowTemperaturePressureModel PreviousModel) {
  ReexpressNodeStandardFlows(GetNode(TheNodeId), ZoneFluid(GetNodeFluidZoneIndex(TheNodeId)),
                             ConfigOptions.Atmosphere_bar_a, PreviousModel,
                             ConfigOptions.GasFlowTemperaturePressureModel);
}

void TNetwork::ReexpressPipeGasFlowsFrom(int ThePipeId, TGasFlowTemperaturePressureModel PreviousModel) {
  TPipe& pipe = GetPipe(ThePipeId);
  ReexpressPipeStandardFlows(pipe, ZoneFluid(pipe.FluidZoneIndex), ConfigOptions.Atmosphere_bar_a, PreviousModel,
                             ConfigOptions.GasFlowTemperaturePressureModel);
}

const TFluid& TNetwork::DefaultPipeFluid(const TPipe& TheDefaultPipe) const {
  // A default pipe not yet drawn with holds no zone of its own: zone 1's.
  const int zone = TheDefaultPipe.FluidZoneIndex;
  // Zones run from 1 to kMaxFluidZones; an index of 0, or one past the maximum, falls back to zone
  // 1 rather than reaching ZoneFluid.
  return ZoneFluid(zone >= 1 && zone <= kMaxFluidZones ? zone : 1);
}

void TNetwork::ReexpressDefaultPipeGasFlowsFrom(TGasFlowTemperaturePressureModel PreviousModel) {
  if (DefaultPipe == nullptr) return;
  ReexpressPipeStandardFlows(*DefaultPipe, DefaultPipeFluid(*DefaultPipe), ConfigOptions.Atmosphere_bar_a,
                             PreviousModel, ConfigOptions.GasFlowTemperaturePressureModel);
}

// Narrower form of ReexpressGasFlowsFrom: unselected nodes and pipes keep their figures, and the
// default pipe is not converted.
void TNetwork::ReexpressSelectedGasFlowsFrom(TGasFlowTemperaturePressureModel PreviousModel) {
  if (ConfigOptions.GasFlowTemperaturePressureModel == PreviousModel) return;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (GetNode(id).Selected) ReexpressNodeGasFlowsFrom(id, PreviousModel);
  }
  for (const int id : ConfigPipeListIds()) {
    if (GetPipe(id).Selected) ReexpressPipeGasFlowsFrom(id, PreviousModel);
  }
}

// DefaultPipe must already exist here, as it is dereferenced directly.
void TNetwork::ResetDefaultPipeValues() { SetToStandardDefaultPipe(*DefaultPipe); }

void SetToStandardDefaultPipe(TPipe& pipe) {
  // Clear has to come first, because it would wipe the values set below. Whatever is not set
  // afterwards stays as Clear leaves it.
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
  // Outer diameter, wall and weight are copied, not derived from the inner diameter, so the
  // constants must be changed together. An outer diameter of 0.110 m with a 0.005 m wall, for
  // instance, goes with an inner one of 0.100 m.
  pipe.OuterDiameter_m = default_pipe::kOuterDiameter_m;
  pipe.WallThickness_m = default_pipe::kWallThickness_m;
  pipe.WeightPerMetre_kg = default_pipe::kWeightPerMetre_kg;
}

// The options reset leaves out the default pipe because the network owns it, so the second call
// completes the job.
void TNetwork::ResetDefaultConfigOptions() {
  ConfigOptions.ResetDefaultConfigOptionsExceptDefaultPipe();
  ResetDefaultPipeValues();
}

void TNetwork::SetDefaultReportOptionPipeData() { ReportOptions.SetDefaultReportOptionPipeData(IsAllGasSystem()); }

// The all-gas flag is worked out from the system at the time of the call, here and in the loads
// below, and is not kept with the options.
void TNetwork::SaveReportOptions(TBinaryWriter& TheFileStream) const {
  ReportOptions.SaveReportOptions(TheFileStream, IsAllGasSystem());
}

// The fluids and ConfigOptions should be in place before this runs, since the all-gas flag and the
// paper size are taken from the network as it stands.
void TNetwork::LoadReportOptions(TBinaryReader& TheFileStream, IPrompt& Prompt) {
  ReportOptions.LoadReportOptions(TheFileStream, IsAllGasSystem(), ResultsReportPaperSize(), Prompt);
}

void TNetwork::LoadReportOptionsFirstV638(TBinaryReader& TheFileStream) {
  ReportOptions.LoadReportOptionsFirstV638(TheFileStream, IsAllGasSystem());
}

bool TNetwork::SaveReportOptionsFile(const std::filesystem::path& FileName, const TPicture& Logo,
                                     std::string* error) const {
  // The namespace qualifier is needed: inside the class the plain name finds this member, which
  // hides the free function of the same name.
  return corvane::SaveReportOptionsFile(FileName, ReportOptions, IsAllGasSystem(), Logo, error);
}

bool TNetwork::LoadReportOptionsFile(const std::filesystem::path& FileName, TPicture& Logo, IPrompt& Prompt,
                                     std::string* error) {
  return corvane::LoadReportOptionsFile(FileName, ReportOptions, IsAllGasSystem(), ResultsReportPaperSize(), Logo,
                                        Prompt, error);
}

TPaperSize TNetwork::ResultsReportPaperSize() const {
  // The enum value serves as the array index, so its order must match the order of the paper
  // sizes.
  return ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(TPDFDocumentType::PDFResultsReport)];
}

}  // namespace corvane
