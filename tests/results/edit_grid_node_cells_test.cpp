// The node sheets of the edit grid, typed into through the real cell editor:
// an elevation, liquid level or pressure that the checks before a solve
// refuse is refused when the cell is left, with the invalid-value message,
// the cell's old text and the node's old value back; one just short of it is
// kept.

#include <gtest/gtest.h>

#include <QTest>

#include "pipe_data_form_fixture.h"

namespace corvane::testing {
namespace {

struct TNodeCellEntry {
  const char* Name;
  int Sheet;
  int Col;
  const char* Typed;
  bool Refused;
  double (*Value)(const TNode&);
  double Kept;  // the value when the text is taken
};

double ElevationOfNode(const TNode& n) { return n.Elevation_m; }
double LiquidLevelOfNode(const TNode& n) { return n.LiquidLevel_m; }
double PressureOfNode(const TNode& n) { return n.Surface_Pressure_Bar_g; }

class EditGridNodeCellTest : public PipeDataFormTest, public ::testing::WithParamInterface<TNodeCellEntry> {
 protected:
  // A tank, a join point and an end pressure in a row; the first row of
  // each node sheet is one of them.
  int BuildNodeSystem(int sheet) {
    TNetworkBuilder build(Network());
    const int tank = build.Tank(10000, 6000, 0.5, 1, 2);
    const int joint = build.Joint(11000, 6000, 5, "j");
    const int end = build.EndPressure(12000, 6000, 0.25);
    pipes_ = {build.Pipe(tank, joint, 50), build.Pipe(joint, end, 100)};
    TConfigOptions& o = Network().ConfigOptions;
    o.UnitOfLiquidLevel = unt_m;
    return sheet == SheetTanks ? tank : sheet == SheetEndPressures ? end : joint;
  }
};

TEST_P(EditGridNodeCellTest, IsJudgedWhenTheCellIsLeft) {
  const TNodeCellEntry& c = GetParam();
  StartWithEditGrid();
  const int id = BuildNodeSystem(c.Sheet);
  const TNode& node = Network().GetNode(id);
  const double before = c.Value(node);
  TypeIntoFirstRowAndLeave(c.Sheet, c.Col, id, c.Typed, c.Refused);
  if (c.Refused) {
    EXPECT_EQ(c.Value(node), before);
  } else {
    EXPECT_NEAR(c.Value(node), c.Kept, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridNodeCellTest,
    ::testing::Values(
        TNodeCellEntry{"TankElevationOf1000km", SheetTanks, 3, "1000000", true, ElevationOfNode, 0},
        TNodeCellEntry{"TankElevationJustShort", SheetTanks, 3, "999999.5", false, ElevationOfNode, 999999.5},
        TNodeCellEntry{"LiquidLevelOf1000km", SheetTanks, 4, "1000000", true, LiquidLevelOfNode, 0},
        TNodeCellEntry{"LiquidLevelJustShort", SheetTanks, 4, "999999", false, LiquidLevelOfNode, 999999},
        TNodeCellEntry{"TankPressureOf100000Bar", SheetTanks, 5, "100000", true, PressureOfNode, 0},
        TNodeCellEntry{"TankPressureJustShort", SheetTanks, 5, "99999.5", false, PressureOfNode, 99999.5},
        TNodeCellEntry{"EndPressureElevationOfMinus1000km", SheetEndPressures, 3, "-1000000", true, ElevationOfNode, 0},
        TNodeCellEntry{"EndPressureOf100000Bar", SheetEndPressures, 4, "100000", true, PressureOfNode, 0},
        TNodeCellEntry{"EndPressureJustShort", SheetEndPressures, 4, "99999", false, PressureOfNode, 99999},
        TNodeCellEntry{"JointElevationOfMinus1000km", SheetNodes, 3, "-1000000", true, ElevationOfNode, 0},
        TNodeCellEntry{"JointElevationOfThirtyDigits", SheetNodes, 3, "123456789012345678901234567890", true,
                       ElevationOfNode, 0},
        TNodeCellEntry{"JointElevationJustShort", SheetNodes, 3, "-999999", false, ElevationOfNode, -999999}),
    [](const ::testing::TestParamInfo<TNodeCellEntry>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane::testing
