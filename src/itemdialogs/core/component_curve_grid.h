#pragma once

// The loss-curve grid of the component dialog: rows 1 to 8 hold points 1 to
// 8, column 0 the flow in the curve's flow display unit and column 1 the loss
// in its loss display unit. Cell (row 1, flow) is always "0".

#include <array>
#include <string>

#include "engineering/shown_text.h"
#include "items/component_pressure.h"

namespace corvane {

inline constexpr int kCurveGridRows = 9;
// [row][column]; row 0 is the title row.
using TCurveGridCells = std::array<std::array<std::string, 2>, kCurveGridRows>;
// The text each cell was given for the value of the curve's point it shows.
using TCurveGridShown = std::array<std::array<TShownText, 2>, kCurveGridRows>;

// Every cell shows the value of its point (the curve the cells were filled
// from or read into).
TCurveGridShown CurveGridShown(const TCurveGridCells& Cells);

struct TCurveGridCheck {
  bool Valid = true;
  int FirstBlankRow = 9;
  std::string ErrorMessage;
};

// Only the fixed "0" of the first flow is filled.
bool IsCurveGridEmpty(const TCurveGridCells& Cells);
// Number text, no gaps between filled rows, at least 3 points, flows rising
// and losses not falling.
TCurveGridCheck CheckCurveGrid(const TCurveGridCells& Cells);

// Flow conversions of the curve: through kg/s at the density, with the
// standard reference state (only gas-flow units, which the list lacks, use it).
double ConvertCurveFlow(TUnit Source, TUnit Target, double Value, double Density_kg_m3);

// Reads a valid grid into the component's curve (its Name untouched): flows in
// the curve's flow display unit (through kg/s when UseMassFlow), losses in its
// loss display unit held as m of water or m of fluid as
// SetPressureLoss_Stored_mH2O says. A cell that still shows the value of its
// point (Shown) keeps that value as the curve holds it; only the others are
// read from their text. False, with the message of the first row that cannot
// be read, when the grid is invalid or a row fails.
bool ReadCurveGrid(const TCurveGridCells& Cells, const TCurveGridShown& Shown, TComponentPressure& TheComponent,
                   double Density_kg_m3, std::string& ErrorMessage);

// The grid's rows 1 to 8 from the component's curve (flows with 4 decimals,
// losses with 3), the first flow "0". The flow columns are first brought into
// step on a copy.
TCurveGridCells CurveGridFromComponent(const TComponentPressure& TheComponent, double Density_kg_m3);

// The fixed loss and the curve's losses held in m of water (true) or m of the
// fluid at the density: converted from the way they are held, their values
// kept.
void HoldLossesInWater(TComponentPressure& TheComponent, bool Water, double Density_kg_m3);

// The loss display unit as the lists show it: m H2O becomes mm H2O and ft H2O
// in H2O.
TUnit CurveLossListUnit(TUnit LossDisplayUnit);

// The grid's two titles: the names of the units its cells are read in and
// shown in, the curve's flow and loss display units.
std::array<std::string, 2> CurveGridTitles(const TComponentPressureCurvePoints& Curve);

// A component new to its pipe takes, for its curve and fixed loss, the
// network's flow and loss units where the unit lists hold them (a unit they
// do not hold leaves the component's own); the losses it holds follow the
// loss unit into metres of water or of the fluid at the density.
void StartCurveInUnits(TComponentPressure& TheComponent, TUnit FlowUnit, TUnit LossUnit, double Density_kg_m3);

}  // namespace corvane
