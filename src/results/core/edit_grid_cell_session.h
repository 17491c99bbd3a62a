#pragma once

// One editor's life on an edit-grid cell: the values of the row's item when
// the editor opened (a refused text puts them back with the cell's text), the
// judgement of the text the editor is left with, and the row as the sheet
// shows it once the editor has closed.

#include <optional>
#include <string>
#include <vector>

#include "engineering/string_grid.h"
#include "network/network.h"

namespace corvane {

// What a cell edit can change on the item of a row: a pipe with its valve,
// component and pump values, or a node.
struct TCellEditSnapshot {
  int Sheet = 0;
  int Id = 0;
  // Pipe sheets.
  std::string PipeName;
  std::string Material;
  std::string ScheduleClass;
  double InnerDiameter_m = 0;
  double OuterDiameter_m = 0;
  std::int32_t NominalDiameterMetric = 0;
  std::string NominalDiameterMetricString;
  std::string NominalDiameterImperialString;
  double InnerRoughness_m = 0;
  double Length_m = 0;
  std::vector<std::string> Notes;
  TFlowControl FlowControl;
  bool FlowControlUseInCalc = true;
  std::optional<TComponentPressure> ComponentPressure;
  bool ComponentPressureUseInCalc = true;
  bool PumpKept = false;
  std::string PumpName;
  double SetFlowRate_m3s = 0;
  double SetFlowRate_kgs = 0;
  double SetFixedHead_FluidHead_m = 0;
  bool PumpUseInCalc = true;
  // Node sheets.
  std::string NodeName;
  double Elevation_m = 0;
  double LiquidLevel_m = 0;
  double Surface_Pressure_Bar_g = 0;
  TFlowType JointDemandUseFlowType = TFlowType::VolumeFlow;
  double JointSupply_m3s = 0;
  double JointSupply_kgs = 0;
  double JointSupply_SCMH = 0;
  double JointDischarge_m3s = 0;
  double JointDischarge_kgs = 0;
  double JointDischarge_SCMH = 0;
};

// The item of the row whose column 0 holds Id on the sheet, as it is now;
// nothing to put back for a row without an item (Id 0 or less).
TCellEditSnapshot TakeCellEditSnapshot(const TNetwork& Network, int Sheet, int Id);
void RestoreCellEditSnapshot(TNetwork& Network, const TCellEditSnapshot& Snapshot);

// The text an editor is left with. Every text was checked as it was typed;
// what may stand while a number is being typed but is no number of its
// column (an empty cell, a lone "-", the 0 a diameter below one unit starts
// with), and a number that the checks before a solve refuse (a zero Cv, a
// length no entry takes), are judged here.
enum class TCellCommit : std::uint8_t {
  Keep,     // the item holds the text's value: the row is shown as the sheet shows it
  Restore,  // an emptied number: the item's value and the cell's text put back without a message
  Refuse,   // the invalid-value message, then the item's value and the cell's text put back
};
TCellCommit EditGridCellCommit(const TNetwork& Network, int Sheet, int Col, int Id, const std::string& Text);

// Fills the grid with the sheet from row 0, as the edit grid shows it.
void PopulateEditGridSheet(const TNetwork& Network, int Sheet, TStringGrid& Grid);
// The texts of the sheet's row of the item (the first row whose column 0
// holds Id), as a fill of the sheet writes them; empty when none lists it.
std::vector<std::string> EditGridRowTexts(const TNetwork& Network, int Sheet, int Id);

}  // namespace corvane
