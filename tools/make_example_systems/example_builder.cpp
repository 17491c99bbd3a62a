/*
 * Builds example networks in code from the same fittings catalogue and pipe tables that lie in the
 * data folder. The catalogue class reads those files and copies sizes into pipes; the builder adds
 * nodes, links them by the ids it got back, and puts fittings on the linked pipes. Finish comes
 * last, since it works over the nodes and pipes present at that moment. A missing file, size or
 * fitting, or a link that is refused, ends the build with EExampleBuildError instead of giving an
 * incomplete example.
 */
#include "example_builder.h"

#include "engineering/file_header.h"
#include "engineering/text_file.h"
#include "network/calculate_command.h"

namespace corvane::examples {

// Answers at once with the request's default button and keeps the text, so loading runs without a
// user. A request with two or more buttons is filed as a question, one with a single button or
// none as a notice.
TModalResult TRecordingPrompt::Ask(const TPromptRequest& request) {
  (request.Buttons.size() > 1 ? questions_ : notices_).push_back(request.Text);
  return ModalResultOf(request.DefaultButton);
}

TExampleCatalogues::TExampleCatalogues(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
  const std::filesystem::path file = dataFolder_ / "FittingTables" / "Cvw_Fittings.cvfi";
  TTextFileReader reader;
  std::string error;
  if (!reader.Open(file, &error)) throw EExampleBuildError("Cannot read " + file.string() + ": " + error);
  TFileHeader header;
  // The header stands before the data in the file, so it has to be taken from the reader first,
  // even though nothing in it is used here.
  header.LoadFromText(reader);
  TRecordingPrompt prompt;
  // Loading has to succeed and the prompt has to stay quiet: a file that loads only after a
  // message is refused as well.
  if (!catalogue_.LoadFromTextWithoutQuantity(reader, prompt) || !prompt.Quiet()) {
    throw EExampleBuildError("The fittings catalogue " + file.string() + " does not read");
  }
}

// Reads a table the first time it is asked for and keeps it under its file name. A failed read
// throws before anything is stored, so a later call tries the file again.
const TPipeDiameterSet& TExampleCatalogues::Table(const std::string& tableFile) {
  auto found = tables_.find(tableFile);
  if (found != tables_.end()) return *found->second;
  const std::filesystem::path file = dataFolder_ / "PipeTables" / tableFile;
  TTextFileReader reader;
  std::string error;
  if (!reader.Open(file, &error)) throw EExampleBuildError("Cannot read " + file.string() + ": " + error);
  TFileHeader header;
  header.LoadFromText(reader);
  auto table = std::make_unique<TPipeDiameterSet>(kManagerPipeDiameterSetSize);
  TRecordingPrompt prompt;
  // The table's own name, not its path: the saved pipes must not depend on
  // where the tables were read from.
  if (!table->LoadFromText_DiameterData(reader, tableFile, header.VersionReference, prompt) || !prompt.Quiet()) {
    throw EExampleBuildError("The pipe table " + file.string() + " does not read");
  }
  // The map holds pointers, so a table stays at its address, and references to it stay good, while
  // further tables are added.
  return *tables_.emplace(tableFile, std::move(table)).first->second;
}

// Copies the material, dimensions and names of a table entry into the pipe, and leaves its name,
// length and fluid zone alone. If the size is not found, the pipe is unchanged when the exception
// leaves.
void TExampleCatalogues::SizePipe(TPipe& pipe, const TPipeSizeRef& size) {
  const TPipeDiameterSet& table = Table(size.TableFile);
  // Ids run from 1 up to and including the count.
  for (int id = 1; id <= table.pPipeCount(); ++id) {
    const TPipe& entry = table.GetPipeDiameterData(id);
    // The size is compared as text and must match exactly; the first matching entry wins.
    if (entry.NominalDiameterMetricString != size.NominalSize) continue;
    pipe.SetMaterial(entry.Material);
    pipe.SetScheduleClass(entry.ScheduleClass);
    pipe.SetStandardReference(entry.StandardReference);
    pipe.InnerRoughness_m = entry.InnerRoughness_m;
    pipe.InnerDiameter_m = entry.InnerDiameter_m;
    pipe.OuterDiameter_m = entry.OuterDiameter_m;
    pipe.WallThickness_m = entry.WallThickness_m;
    pipe.WeightPerMetre_kg = entry.WeightPerMetre_kg;
    pipe.NominalDiameterMetric = entry.NominalDiameterMetric;
    pipe.SetNominalDiameterMetricString(entry.NominalDiameterMetricString);
    pipe.SetNominalDiameterImperialString(entry.NominalDiameterImperialString);
    pipe.SetPipeDataFilename(size.TableFile);
    return;
  }
  throw EExampleBuildError(std::string("No size ") + size.NominalSize + " in " + size.TableFile);
}

// Both the part type and the size must match, since a part type alone does not settle which entry
// is meant. The reference points into the catalogue held by this object, so it must not outlive
// it.
const TFitting& TExampleCatalogues::Fitting(const std::string& partType, int metricSize_mm) const {
  for (int id = 1; id <= catalogue_.pFittingCount(); ++id) {
    const TFitting& fitting = catalogue_.GetFitting(id);
    if (fitting.PartTypeStr == partType && fitting.MetricSize == metricSize_mm) return fitting;
  }
  throw EExampleBuildError("No fitting " + partType + " of " + std::to_string(metricSize_mm) + " mm in the catalogue");
}

int TExampleBuilder::AddNode(TNodeType type, const std::string& name, int x, int y, double elevation_m) {
  TNode node;
  node.SetType(type);
  node.SetName(name);
  node.x = x;
  node.y = y;
  node.Elevation_m = elevation_m;
  // The returned id is the handle for what follows: callers use it to fill in further fields on
  // the network's node and to link pipes.
  return network_.AddNode(node);
}

int TExampleBuilder::Joint(const std::string& name, int x, int y, double elevation_m) {
  return AddNode(TNodeType::Joint, name, x, y, elevation_m);
}

int TExampleBuilder::DemandJoint(const std::string& name, int x, int y, double elevation_m, double discharge_m3s) {
  const int id = Joint(name, x, y, elevation_m);
  TNode& node = network_.GetNode(id);
  // Tells which of the joint's flow fields holds the given demand. The equivalent flows are worked
  // out in Finish, when the fluid of the node's zone is looked up.
  node.JointDemandUseFlowType = TFlowType::VolumeFlow;
  node.JointDischarge_m3s = discharge_m3s;
  return id;
}

int TExampleBuilder::GasDemandJoint(const std::string& name, int x, int y, double elevation_m, double discharge_SCMH) {
  const int id = Joint(name, x, y, elevation_m);
  TNode& node = network_.GetNode(id);
  // Here the demand is given as gas flow, so the SCMH field is the one filled, not the m3/s one.
  node.JointDemandUseFlowType = TFlowType::GasFlow;
  node.JointDischarge_SCMH = discharge_SCMH;
  return id;
}

int TExampleBuilder::Tank(const std::string& name, int x, int y, double elevation_m, double liquidLevel_m,
                          double surfacePressure_bar_g) {
  const int id = AddNode(TNodeType::Tank, name, x, y, elevation_m);
  network_.GetNode(id).LiquidLevel_m = liquidLevel_m;
  network_.GetNode(id).Surface_Pressure_Bar_g = surfacePressure_bar_g;
  return id;
}

int TExampleBuilder::EndPressure(const std::string& name, int x, int y, double elevation_m, double pressure_bar_g) {
  const int id = AddNode(TNodeType::EndPressure, name, x, y, elevation_m);
  network_.GetNode(id).Surface_Pressure_Bar_g = pressure_bar_g;
  return id;
}

TPipe TExampleBuilder::MakePipe(double length_m, const TPipeSizeRef& size, const std::string& name) {
  TPipe pipe;
  // Has to come before the fields are set, or it would wipe them.
  pipe.Clear();
  pipe.SetName(name);
  pipe.Length_m = length_m;
  // Pipes made here all start in fluid zone 1.
  pipe.FluidZoneIndex = 1;
  catalogues_.SizePipe(pipe, size);
  return pipe;
}

// Both ends must already be in the network, as ids returned by the node methods. An id of zero or
// less from the network means that no link was made.
int TExampleBuilder::Pipe(int from, int to, double length_m, const TPipeSizeRef& size, const std::string& name) {
  const int id = network_.AddPipeLink(from, to, MakePipe(length_m, size, name));
  if (id <= 0) throw EExampleBuildError("The pipe " + name + " could not be linked");
  return id;
}

// Differs from Pipe only in the network call that makes the link.
int TExampleBuilder::ClosedPipe(int from, int to, double length_m, const TPipeSizeRef& size, const std::string& name) {
  const int id = network_.AddClosedPipeLink(from, to, MakePipe(length_m, size, name));
  if (id <= 0) throw EExampleBuildError("The closed pipe " + name + " could not be linked");
  return id;
}

void TExampleBuilder::Fitting(int pipeId, const std::string& partType, int quantity, TFittingPosition position) {
  TPipe& pipe = network_.GetPipe(pipeId);
  // The fitting's size follows from the pipe: on a pipe with a metric size of 100 the 100 mm entry
  // is looked up, and its absence throws from the catalogue. This is why the pipe must have been
  // sized first.
  if (pipe.FittingSet.AddFitting(catalogues_.Fitting(partType, pipe.NominalDiameterMetric), quantity, position) <= 0) {
    throw EExampleBuildError("Pipe " + std::to_string(pipeId) + " has no room for " + partType);
  }
}

void TExampleBuilder::Finish() {
  network_.SetAllTankLiquidLevelsEqualZeroWhereFluidIsGas();
  // Steps from id to id until the network returns zero or less, so gaps in the numbering do no
  // harm.
  for (int id = network_.GetNextNodeId(0); id > 0; id = network_.GetNextNodeId(id)) {
    // The fluid is looked up for each node, because the conversion between volume, mass and gas
    // flow depends on it and zones may hold different fluids.
    const TFluid& fluid = network_.ZoneFluid(network_.GetNodeFluidZoneIndex(id));
    network_.GetNode(id).SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
        fluid, network_.ConfigOptions.Atmosphere_bar_a, network_.ConfigOptions.GasFlowTemperaturePressureModel);
  }
  // The demand flow kinds and equivalent flows as the Calculate command
  // leaves them, so that a shipped file saves back unchanged.
  PrepareNetworkForCalculate(network_);
  network_.SetDefaultReportOptionPipeData();
}

}  // namespace corvane::examples
