/*
 * Moves a component's loss curve between its stored points and the texts of the dialog's grid.
 * CurveGridFromComponent writes the points as rounded texts, and ReadCurveGrid has CheckCurveGrid
 * judge the whole grid before it rebuilds the curve. Cells whose text was not changed keep their
 * stored values, so opening and accepting the grid does not round the curve.
 * SetPressureLoss_Stored_mH2O says whether the stored losses are metres of water or of the fluid,
 * so the flag and the numbers have to change together.
 */
#include "itemdialogs/core/component_curve_grid.h"

#include <algorithm>

#include "engineering/input_validation.h"
#include "engineering/unit_display.h"
#include "itemdialogs/core/flow_unit_lists.h"

namespace corvane {

namespace {

constexpr const char* kBlankRowMessage =
    "Component pressure points cannot contain a blank row between two completed rows.\r\rCheck your entry and "
    "adjust the values.";
constexpr const char* kTooFewPointsMessage =
    "At least 3 points on the component pressure curve must be specified.\r\rPlease enter additional values in grid.";

// Drops the validity flag, so the result may be used only where CheckCurveGrid has found the texts
// to be numbers.
double CellValue(const std::string& text) {
  bool valid = true;
  return TextToReal(text, valid, true, false);
}

// The unit behind every stored loss, the fixed one and those of the points. The mHd in the field
// names does not settle it; the flag does.
TUnit HeldLossUnit(const TComponentPressure& c) { return c.SetPressureLoss_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid; }

}  // namespace

bool IsCurveGridEmpty(const TCurveGridCells& Cells) {
  int empty = 0;
  for (int row = 1; row < kCurveGridRows; ++row)
    for (const std::string& cell : Cells[static_cast<std::size_t>(row)])
      if (cell.empty()) ++empty;
  // Rows 1 to 8 have 16 cells and the first flow always holds "0", so 15 empty cells mean that
  // nothing was entered. The number has to follow any change of kCurveGridRows.
  return empty == 15;
}

TCurveGridCheck CheckCurveGrid(const TCurveGridCells& Cells) {
  TCurveGridCheck check;
  for (int row = 1; row < kCurveGridRows && check.Valid; ++row) {
    const auto& cells = Cells[static_cast<std::size_t>(row)];
    int emptyCount = 0;
    for (int col = 0; col < 2; ++col) {
      const std::string& cell = cells[static_cast<std::size_t>(col)];
      if (cell.empty()) {
        ++emptyCount;
      } else if (!IsRealText(cell) && check.Valid) {
        check.Valid = false;
        check.ErrorMessage = "Component pressure data for row " + std::to_string(row) + " column " +
                             std::to_string(col + 1) + " is not valid." + "\r\r" +
                             "Check your entries and adjust the values to valid numbers.";
      }
    }
    if (!check.Valid) break;
    if (emptyCount == 2) {
      // The value 9 stands for no blank row, one past the last row, so FirstBlankRow - 1 is the
      // number of points: 4 with row 5 blank, 8 with a full grid. A row with just one empty cell
      // counts as filled here.
      if (check.FirstBlankRow == 9) check.FirstBlankRow = row;
    } else if (row > check.FirstBlankRow) {
      // With rows 1 and 2 filled, row 3 blank and row 4 filled, FirstBlankRow is 3 and row 4 is
      // refused as lying beyond a gap.
      check.Valid = false;
      check.ErrorMessage = kBlankRowMessage;
    }
  }
  // A gap between filled rows is named as such even when fewer than 3 rows
  // come before it.
  if (check.FirstBlankRow < 4 && check.ErrorMessage != kBlankRowMessage) {
    check.Valid = false;
    check.ErrorMessage = kTooFewPointsMessage;
  }
  // These are read even when the grid has already been refused; the loop then does not run and the
  // values go unused.
  double lastFlow = CellValue(Cells[1][0]);
  double lastLoss = CellValue(Cells[1][1]);
  for (int row = 2; row < check.FirstBlankRow && check.Valid; ++row) {
    const double flow = CellValue(Cells[static_cast<std::size_t>(row)][0]);
    const double loss = CellValue(Cells[static_cast<std::size_t>(row)][1]);
    // Flows must rise strictly while losses may stay level. Flows of 0, 5, 5 are refused at point
    // 3, but losses of 2, 2, 3 pass.
    if (flow <= lastFlow) {
      check.Valid = false;
      check.ErrorMessage =
          "The flow points entered must always be increasing in value.\r\rPlease re-enter the flow value in grid "
          "for point " +
          std::to_string(row) + ".";
    } else if (loss < lastLoss) {
      check.Valid = false;
      check.ErrorMessage =
          "The component loss points entered must always be increasing with increased flow.\r\rPlease re-enter the "
          "loss value in grid for point " +
          std::to_string(row) + ".";
    }
    lastFlow = flow;
    lastLoss = loss;
  }
  return check;
}

double ConvertCurveFlow(TUnit Source, TUnit Target, double Value, double Density_kg_m3) {
  return ConvertFlowUnit(Source, Target, Value, Density_kg_m3, 0, 288.15, 1.01325, std_15degC_101325Pa);
}

TCurveGridShown CurveGridShown(const TCurveGridCells& Cells) {
  TCurveGridShown shown;
  for (std::size_t row = 0; row < Cells.size(); ++row)
    for (std::size_t col = 0; col < 2; ++col) shown[row][col].Show(Cells[row][col]);
  return shown;
}

bool ReadCurveGrid(const TCurveGridCells& Cells, const TCurveGridShown& Shown, TComponentPressure& TheComponent,
                   double Density_kg_m3, std::string& ErrorMessage) {
  ErrorMessage.clear();
  const TCurveGridCheck check = CheckCurveGrid(Cells);
  if (!check.Valid) {
    ErrorMessage = check.ErrorMessage;
    return false;
  }
  TComponentPressureCurvePoints& curve = TheComponent.CurvePoints;
  // This copy serves twice: it supplies the held values of unchanged cells once the curve is
  // cleared, and it restores the curve if a row fails.
  const TComponentPressureCurvePoints before = curve;
  TheComponent.ClearComponentPressureCurve();
  // Keeps the count within what the curve can hold.
  const int points = std::min(check.FirstBlankRow - 1, TComponentPressureCurvePoints::kMaxPoints);
  for (int row = 1; row <= points; ++row) {
    const auto r = static_cast<std::size_t>(row);
    bool flowValid = true;
    bool lossValid = true;
    const double flow = TextToReal(Cells[r][0], flowValid, true, false);
    const double loss = TextToReal(Cells[r][1], lossValid, true, false);
    if (!flowValid || !lossValid) {
      ErrorMessage = "Component Pressure data for row " + std::to_string(row) + " is not valid." + "\r\r" +
                     "Check your entries and adjust the values to valid numbers.";
      // Rows before the failing one are already written, so the whole curve is put back and the
      // caller never sees half of a new one.
      curve = before;
      return false;
    }
    // The first flow is 0 whatever the point held.
    const bool held = row <= before.PointsCount;
    // A stored flow of 1.23456 is shown as 1.2346; while that text stands, 1.23456 is kept. Rows
    // beyond the old curve have no held value and are read from their text.
    const bool flowHeld = held && row > 1 && Shown[r][0].Shows(Cells[r][0]);
    const bool lossHeld = held && Shown[r][1].Shows(Cells[r][1]);
    const TComponentPressureCurvePoint& point = before.Points[r - 1];
    double flow_m3s = 0;
    double flow_kgs = 0;
    if (curve.UseMassFlow) {
      // In mass flow the kg/s is the leading value and the m3/s is derived from it: 2 kg/s at 1000
      // kg/m3 gives 0.002 m3/s. A density that is not above zero gives 0 instead of a division by
      // zero.
      flow_kgs = flowHeld ? point.Flow_kgs : ConvertCurveFlow(curve.FlowDisplayUnit, unt_kg_sec, flow, Density_kg_m3);
      flow_m3s = Density_kg_m3 > 0 ? flow_kgs / Density_kg_m3 : 0;
    } else {
      flow_m3s = flowHeld ? point.Flow_m3s : ConvertCurveFlow(curve.FlowDisplayUnit, unt_m3_sec, flow, Density_kg_m3);
    }
    const double loss_mHd =
        lossHeld ? point.Loss_mHd
                 : ConvertGaugePressureUnit(curve.LossDisplayUnit, HeldLossUnit(TheComponent), loss, Density_kg_m3);
    TheComponent.AddCurvePointFlowm3s(flow_m3s, loss_mHd, Density_kg_m3);
    // Puts in the kg/s of the cell or held point itself, since one worked back from m3/s could be
    // rounded, or lost where the density is zero.
    if (curve.UseMassFlow) curve.Points[r - 1].Flow_kgs = flow_kgs;
  }
  curve.PointsCount = points;
  return true;
}

void HoldLossesInWater(TComponentPressure& TheComponent, bool Water, double Density_kg_m3) {
  // Losses already held as asked must not be converted a second time.
  if (TheComponent.SetPressureLoss_Stored_mH2O == Water) return;
  // Has to be read before the flag changes at the end. At 800 kg/m3, 10 m of fluid becomes 8 m of
  // water.
  const TUnit from = HeldLossUnit(TheComponent);
  const TUnit to = Water ? unt_m_H2O : unt_m_hd_fluid;
  TheComponent.FixedPressureLoss_mHd =
      ConvertGaugePressureUnit(from, to, TheComponent.FixedPressureLoss_mHd, Density_kg_m3);
  for (TComponentPressureCurvePoint& point : TheComponent.CurvePoints.Points)
    point.Loss_mHd = ConvertGaugePressureUnit(from, to, point.Loss_mHd, Density_kg_m3);
  TheComponent.SetPressureLoss_Stored_mH2O = Water;
}

TCurveGridCells CurveGridFromComponent(const TComponentPressure& TheComponent, double Density_kg_m3) {
  TComponentPressure shown;
  shown.CopyComponentPressure(TheComponent);
  // The cells below are written from m3/s, so a curve led by kg/s needs its m3/s worked out first
  // at the present density.
  if (shown.CurvePoints.UseMassFlow)
    shown.SetCurvePointsQm3sFromQkgs(Density_kg_m3);
  else
    shown.SetCurvePointsQkgsFromQm3s(Density_kg_m3);
  const TComponentPressureCurvePoints& curve = shown.CurvePoints;
  TCurveGridCells cells{};
  for (int row = 1; row < kCurveGridRows; ++row) {
    auto& cell = cells[static_cast<std::size_t>(row)];
    // Rows past the last point stay empty, which CheckCurveGrid reads as the end of the curve.
    if (row > curve.PointsCount) continue;
    const TComponentPressureCurvePoint& p = curve.Points[static_cast<std::size_t>(row - 1)];
    cell[0] = ConvertFlowUnitToStr(unt_m3_sec, curve.FlowDisplayUnit, 4, p.Flow_m3s, Density_kg_m3, 0, 288.15, 1.01325,
                                   std_15degC_101325Pa);
    cell[1] = ConvertGaugePressureUnitToStr(HeldLossUnit(shown), curve.LossDisplayUnit, 3, p.Loss_mHd, Density_kg_m3);
  }
  // Set after the loop so that it replaces whatever the first point held, and is there for a curve
  // without points too.
  cells[1][0] = "0";
  return cells;
}

TUnit CurveLossListUnit(TUnit LossDisplayUnit) {
  if (LossDisplayUnit == unt_m_H2O) return unt_mm_H2O;
  if (LossDisplayUnit == unt_ft_H2O) return unt_in_H2O;
  return LossDisplayUnit;
}

std::array<std::string, 2> CurveGridTitles(const TComponentPressureCurvePoints& Curve) {
  return {GetUnitDisplayName(Curve.FlowDisplayUnit), GetUnitDisplayName(Curve.LossDisplayUnit)};
}

void StartCurveInUnits(TComponentPressure& TheComponent, TUnit FlowUnit, TUnit LossUnit, double Density_kg_m3) {
  TComponentPressureCurvePoints& curve = TheComponent.CurvePoints;
  if (FlowUnitListEntry(FlowUnit, false) >= 0) {
    curve.FlowDisplayUnit = FlowUnit;
    // Goes with the unit, because ReadCurveGrid uses it to decide whether kg/s or m3/s leads.
    curve.UseMassFlow = IsMassFlowUnit(FlowUnit);
  }
  // Brought to the form the lists use before the lookup, so ft H2O is looked up as in H2O.
  const TUnit loss = CurveLossListUnit(LossUnit);
  if (LossUnitListEntry(loss) >= 0) {
    curve.LossDisplayUnit = loss;
    TheComponent.UpdateToStoredFluidHeadIfDisplaySetFluidHead(Density_kg_m3);
  }
}

}  // namespace corvane
