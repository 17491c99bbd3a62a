// The edit grid's cells of values whose limit is zero or a perfect vacuum,
// typed into through the real cell editor: an open pipe's length and an
// FCV's set flow of zero, and in a system of gas a tank's, end pressure's or
// pressure valve's pressure at or below a perfect vacuum, which the checks
// before a solve refuse, are refused when the cell is left, with the
// invalid-value message, the cell's old text and the item's old value back;
// a value just inside the limit is kept.

#include <gtest/gtest.h>

#include <QTest>

#include "pipe_data_form_fixture.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

struct TZeroCellEntry {
  const char* Name;
  bool Gas;
  int Sheet;
  int Col;
  TUnit PressureUnit;
  const char* Typed;
  bool Refused;
};

class EditGridZeroCellTest : public PipeDataFormTest, public ::testing::WithParamInterface<TZeroCellEntry> {
 protected:
  // A tank, two join points and an end pressure in a row; the pipe between
  // the join points carries the valve of the sheet (an FCV of 0.002 m³/s or
  // a pressure valve of 2 bar g); the zone holds natural gas when asked.
  // The item of the sheet's first row.
  int BuildSystem(const TZeroCellEntry& c) {
    TNetworkBuilder build(Network());
    if (c.Gas) build.SetFluid(1, NaturalGas());
    const int tank = build.Tank(10000, 6000, 2);
    const int a = build.Joint(11000, 6000);
    const int b = build.Joint(12000, 6000);
    const int end = build.EndPressure(13000, 6000, 1);
    const int first = build.Pipe(tank, a, 50);
    const int valved = build.Pipe(a, b, 100);
    build.Pipe(b, end, 100);
    TPipe& pipe = Network().GetPipe(valved);
    if (c.Sheet == SheetFCVs || c.Sheet == SheetPRVs) {
      pipe.FlowControlCount = 1;
      pipe.FlowControlUseInCalc = true;
      TFlowControl& v = pipe.FlowControl;
      v.ControlType = c.Sheet == SheetFCVs ? TControlType::FCV : TControlType::PRV;
      v.FlowControlFlowType = TFlowType::VolumeFlow;
      v.FlowControlDisplayUnit = unt_m3_sec;
      v.FlowControl_m3s = 0.002;
      v.RegulatedPressure_Bar_g = 2;
      v.SetEquivalentFlowAndMassFlowRate(Network().ZoneFluid(1), 1.01325, std_15degC_101325Pa);
    }
    TConfigOptions& o = Network().ConfigOptions;
    o.UnitOfSurfacePressure = c.PressureUnit;
    o.UnitOfFlow = unt_m3_sec;
    o.UnitOfMassFlow = unt_kg_sec;
    if (c.Sheet == SheetTanks) return tank;
    if (c.Sheet == SheetEndPressures) return end;
    return c.Sheet == SheetPipes ? first : valved;
  }
  // The value the cell writes, as the item holds it.
  double Held(const TZeroCellEntry& c, int id) {
    if (c.Sheet == SheetTanks || c.Sheet == SheetEndPressures) return Network().GetNode(id).Surface_Pressure_Bar_g;
    const TPipe& pipe = Network().GetPipe(id);
    if (c.Sheet == SheetPipes) return pipe.Length_m;
    if (c.Sheet == SheetPRVs) return pipe.FlowControl.RegulatedPressure_Bar_g;
    return c.Col == 6 ? pipe.FlowControl.FlowControl_kgs : pipe.FlowControl.FlowControl_m3s;
  }
};

TEST_P(EditGridZeroCellTest, IsJudgedWhenTheCellIsLeft) {
  const TZeroCellEntry& c = GetParam();
  StartWithEditGrid();
  const int id = BuildSystem(c);
  const double before = Held(c, id);
  TypeIntoFirstRowAndLeave(c.Sheet, c.Col, id, c.Typed, c.Refused);
  if (c.Refused) {
    EXPECT_EQ(Held(c, id), before);
  } else {
    EXPECT_NE(Held(c, id), before);
  }
  const std::vector<std::string> refusals = RefusalsBeforeASolve(Network());
  EXPECT_TRUE(refusals.empty()) << refusals.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridZeroCellTest,
    ::testing::Values(TZeroCellEntry{"PipeLengthOfZero", false, SheetPipes, 7, unt_Bar_G, "0", true},
                      TZeroCellEntry{"PipeLengthOfZeroWithDecimals", false, SheetPipes, 7, unt_Bar_G, "0.000", true},
                      TZeroCellEntry{"PipeLengthBelowOne", false, SheetPipes, 7, unt_Bar_G, "0.5", false},
                      TZeroCellEntry{"FCVSetFlowOfZero", false, SheetFCVs, 5, unt_Bar_G, "0", true},
                      TZeroCellEntry{"FCVSetMassFlowOfZero", false, SheetFCVs, 6, unt_Bar_G, "0.0000", true},
                      TZeroCellEntry{"FCVSetFlowBelowOne", false, SheetFCVs, 5, unt_Bar_G, "0.001", false},
                      TZeroCellEntry{"GasTankBelowAVacuum", true, SheetTanks, 5, unt_Bar_G, "-5", true},
                      TZeroCellEntry{"GasTankJustBelowAVacuum", true, SheetTanks, 5, unt_Bar_G, "-1.0133", true},
                      TZeroCellEntry{"GasTankJustAboveAVacuum", true, SheetTanks, 5, unt_Bar_G, "-1.0132", false},
                      TZeroCellEntry{"GasEndPressureAtAVacuum", true, SheetEndPressures, 4, unt_Bar_A, "0", true},
                      TZeroCellEntry{"GasEndPressureJustAboveAVacuum", true, SheetEndPressures, 4, unt_Bar_A, "0.0001",
                                     false},
                      TZeroCellEntry{"GasPRVAtAVacuum", true, SheetPRVs, 5, unt_Bar_A, "0", true},
                      TZeroCellEntry{"GasPRVJustAboveAVacuum", true, SheetPRVs, 5, unt_Bar_A, "0.0001", false},
                      TZeroCellEntry{"LiquidPRVAtAVacuum", false, SheetPRVs, 5, unt_Bar_A, "0", false}),
    [](const ::testing::TestParamInfo<TZeroCellEntry>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane::testing
