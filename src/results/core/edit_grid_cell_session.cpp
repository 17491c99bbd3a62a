/*
 * Backs an edit-grid cell editor: it keeps the values of the row's item, gives a verdict on the
 * text left behind, and reads a row back in the form the sheet would write. Taking and restoring a
 * snapshot run through the same field lists with opposite copy directions, so both cover the same
 * members. The verdict changes nothing; acting on it, by calling the restore for example, is left
 * to the caller. The snapshot has to be taken before typing starts, because accepted keystrokes
 * are written straight into the network.
 */
#include "results/core/edit_grid_cell_session.h"

#include <cmath>

#include "engineering/input_validation.h"
#include "results/core/edit_grid_rules.h"
#include "results/core/edit_grid_writes.h"

namespace corvane {

namespace {

// Walks the fields a cell edit can change, each with its place in the
// snapshot: Copy(item field, snapshot field) takes or puts back.
template <class TItem, class TSnapshot, class TCopy>
void EachNodeField(TItem& node, TSnapshot& s, TCopy Copy) {
  Copy(node.Name, s.NodeName);
  Copy(node.Elevation_m, s.Elevation_m);
  Copy(node.LiquidLevel_m, s.LiquidLevel_m);
  Copy(node.Surface_Pressure_Bar_g, s.Surface_Pressure_Bar_g);
  // A typed demand sets the flow type and recalculates the other kinds of flow, so the type and
  // all six flows go back together.
  Copy(node.JointDemandUseFlowType, s.JointDemandUseFlowType);
  Copy(node.JointSupply_m3s, s.JointSupply_m3s);
  Copy(node.JointSupply_kgs, s.JointSupply_kgs);
  Copy(node.JointSupply_SCMH, s.JointSupply_SCMH);
  Copy(node.JointDischarge_m3s, s.JointDischarge_m3s);
  Copy(node.JointDischarge_kgs, s.JointDischarge_kgs);
  Copy(node.JointDischarge_SCMH, s.JointDischarge_SCMH);
  Copy(node.Notes, s.Notes);
}

// A pipe field missing from this list is neither kept nor put back.
template <class TItem, class TSnapshot, class TCopy>
void EachPipeField(TItem& pipe, TSnapshot& s, TCopy Copy) {
  Copy(pipe.Name, s.PipeName);
  Copy(pipe.Material, s.Material);
  Copy(pipe.ScheduleClass, s.ScheduleClass);
  // Writing an inside diameter also changes the outside diameter and the nominal size, so these
  // travel with it.
  Copy(pipe.InnerDiameter_m, s.InnerDiameter_m);
  Copy(pipe.OuterDiameter_m, s.OuterDiameter_m);
  Copy(pipe.NominalDiameterMetric, s.NominalDiameterMetric);
  Copy(pipe.NominalDiameterMetricString, s.NominalDiameterMetricString);
  Copy(pipe.NominalDiameterImperialString, s.NominalDiameterImperialString);
  Copy(pipe.InnerRoughness_m, s.InnerRoughness_m);
  Copy(pipe.Length_m, s.Length_m);
  Copy(pipe.Notes, s.Notes);
  // The valve is copied whole, which brings back its name, flows and regulated pressure in one
  // step.
  Copy(pipe.FlowControl, s.FlowControl);
  Copy(pipe.FlowControlUseInCalc, s.FlowControlUseInCalc);
  Copy(pipe.ComponentPressureUseInCalc, s.ComponentPressureUseInCalc);
  Copy(pipe.PumpUseInCalc, s.PumpUseInCalc);
}

// Speed and impeller are absent because a cell edit does not write them. Volume and mass flow are
// both kept, since typing one derives the other.
template <class TItem, class TSnapshot, class TCopy>
void EachPumpField(TItem& pump, TSnapshot& s, TCopy Copy) {
  Copy(pump.Name, s.PumpName);
  Copy(pump.SetFlowRate_m3s, s.SetFlowRate_m3s);
  Copy(pump.SetFlowRate_kgs, s.SetFlowRate_kgs);
  Copy(pump.SetFixedHead_FluidHead_m, s.SetFixedHead_FluidHead_m);
}

constexpr auto kTake = [](const auto& item, auto& kept) { kept = item; };
constexpr auto kPutBack = [](auto& item, const auto& kept) { item = kept; };

}  // namespace

TCellEditSnapshot TakeCellEditSnapshot(const TNetwork& Network, int Sheet, int Id) {
  TCellEditSnapshot s;
  s.Sheet = Sheet;
  s.Id = Id;
  // Such a row has no item to look up; the restore tests the same condition and leaves the network
  // alone.
  if (Id <= 0) return s;
  if (IsNodeSheet(Sheet)) {
    EachNodeField(Network.GetNode(Id), s, kTake);
    return s;
  }
  const TPipe& pipe = Network.GetPipe(Id);
  EachPipeField(pipe, s, kTake);
  // Without a component the optional stays empty, and the restore then skips the component.
  if (pipe.ComponentPressure.IsMade()) s.ComponentPressure = pipe.ComponentPressure.Get();
  if (pipe.Pump.IsMade()) {
    // The flag tells a pump with an empty name and zero values from no pump at all.
    s.PumpKept = true;
    EachPumpField(pipe.Pump.Get(), s, kTake);
  }
  return s;
}

void RestoreCellEditSnapshot(TNetwork& Network, const TCellEditSnapshot& Snapshot) {
  if (Snapshot.Id <= 0) return;
  TCellEditSnapshot s = Snapshot;
  if (IsNodeSheet(s.Sheet)) {
    EachNodeField(Network.GetNode(s.Id), s, kPutBack);
    return;
  }
  TPipe& pipe = Network.GetPipe(s.Id);
  EachPipeField(pipe, s, kPutBack);
  if (s.ComponentPressure) pipe.ComponentPressure.Get() = *s.ComponentPressure;
  if (s.PumpKept) EachPumpField(pipe.Pump.Get(), s, kPutBack);
}

// The tests run from "nothing to judge" to the costly check of the value. A lone "0" in the
// diameter column of Pipes is tolerated while "0.75" is being typed, parses as a valid number
// here, and is then refused by EditGridValueTaken.
TCellCommit EditGridCellCommit(const TNetwork& Network, int Sheet, int Col, int Id, const std::string& Text) {
  const TCellNumberRule rule = CellNumberRule(Sheet, Col);
  if (Id <= 0 || rule == TCellNumberRule::NotNumber) return TCellCommit::Keep;
  // Speed and impeller of a curve pump are set in the pump dialog: their
  // cells never keep a typed text.
  if (Sheet == SheetPumpsCurve) return TCellCommit::Keep;
  // This stands before the parse so that an emptied cell goes back silently instead of being
  // treated as a bad number.
  if (Text.empty()) return TCellCommit::Restore;
  bool valid = true;
  // Zero is let through for every number column; whether it suits the column is decided by
  // EditGridValueTaken. The sign follows the same rule as during typing.
  const double value = TextToReal(Text, valid, true, rule == TCellNumberRule::ZeroAndNegativeAllowed);
  // The order matters: the value is converted and compared only once it is known to be a finite
  // number.
  if (!valid || !std::isfinite(value) || !EditGridValueTaken(Network, Sheet, Col, Id, value))
    return TCellCommit::Refuse;
  return TCellCommit::Keep;
}

void PopulateEditGridSheet(const TNetwork& Network, int Sheet, TStringGrid& Grid) {
  const TNetwork& n = Network;
  int finish = 0;
  switch (Sheet) {
    case SheetPipes:
      n.PopulateStringGridPipeData(Grid, 0, finish);
      break;
    case SheetTanks:
      n.PopulateStringGridTankData(Grid, 0, finish);
      break;
    case SheetEndPressures:
      n.PopulateStringGridEndPressureData(Grid, 0, finish);
      break;
    case SheetNodes:
      n.PopulateStringGridJointData(Grid, 0, finish);
      break;
    case SheetFCVs:
      n.PopulateStringGridFCVData(true, true, Grid, 0, finish);
      break;
    case SheetPRVs:
      n.PopulateStringGridPRVData(true, true, Grid, 0, finish);
      break;
    case SheetBPVs:
      n.PopulateStringGridBPVData(true, true, Grid, 0, finish);
      break;
    case SheetFixedLosses:
      n.PopulateStringGridComponentFixedLossData(true, true, Grid, 0, finish);
      break;
    case SheetCvValues:
      n.PopulateStringGridComponentCvData(true, true, Grid, 0, finish);
      break;
    case SheetKvValues:
      n.PopulateStringGridComponentKvData(true, true, Grid, 0, finish);
      break;
    case SheetSprinklersKImperial:
      n.PopulateStringGridComponentSprinklerKImperial(true, true, Grid, 0, finish);
      break;
    case SheetSprinklersKMetric:
      n.PopulateStringGridComponentSprinklerKMetric(true, true, Grid, 0, finish);
      break;
    case SheetOrifices:
      n.PopulateStringGridComponentOrifice(true, true, Grid, 0, finish);
      break;
    case SheetPumpsFixedFlow:
      n.PopulateStringGridPumpsFixedFlowData(true, true, Grid, 0, finish);
      break;
    case SheetPumpsFixedHead:
      n.PopulateStringGridPumpsFixedHeadData(true, true, Grid, 0, finish);
      break;
    // The curve pump sheet comes here, and so does any number that is no sheet.
    default:
      n.PopulateStringGridPumpsCurveData(true, true, Grid, 0, finish);
      break;
  }
}

std::vector<std::string> EditGridRowTexts(const TNetwork& Network, int Sheet, int Id) {
  // Columns 0 to 8 are needed: the notes of Pipes and the last column of the curve pumps are both
  // column 8.
  TStringGrid grid(9, 3);
  PopulateEditGridSheet(Network, Sheet, grid);
  // Rows 0 and 1 are passed over, so the search for the Id begins at the third row.
  for (int row = 2; row < grid.RowCount(); ++row) {
    bool valid = true;
    // The call sets valid before it is tested on the right. A cell that is no whole number is
    // skipped, and valid starts afresh for the next row.
    if (TextToInteger(grid.Cells(0, row), valid, false, false) != Id || !valid) continue;
    std::vector<std::string> texts;
    for (int col = 0; col < grid.ColCount(); ++col) texts.push_back(grid.Cells(col, row));
    return texts;
  }
  return {};
}

}  // namespace corvane
