// The node sheets of the edit grid take no elevation, liquid level or tank
// and end pressure that Calculate would then refuse: a cell typed beyond
// them is refused when it is left, as a bulk update to such a value is.

#include <gtest/gtest.h>

#include "engineering/units.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_rules.h"
#include "results/core/edit_grid_writes.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

// A tank, a join point and an end pressure, every node value shown in Unit.
class EditGridNodeLimits {
 public:
  // Units are arguments because each cell case names its own; the node values passed to the
  // builder are the same whatever the units.
  explicit EditGridNodeLimits(TUnit lengthUnit, TUnit pressureUnit) {
    TNetworkBuilder build(network);
    tank = build.Tank(1000, 1000, 0.5, 2);
    joint = build.Joint(2000, 1000, 5);
    end = build.EndPressure(3000, 1000, 1);
    // The two pipes join the nodes into one line, tank to join point to end pressure.
    build.Pipe(tank, joint, 50, 0.1);
    build.Pipe(joint, end, 250, 0.1);
    TConfigOptions& c = network.ConfigOptions;
    // Elevation and liquid level share one length unit, so a case in feet judges either column in
    // feet.
    c.UnitOfElevation = lengthUnit;
    c.UnitOfLiquidLevel = lengthUnit;
    // Tank and end pressures are both typed in this unit.
    c.UnitOfSurfacePressure = pressureUnit;
    // With this atmosphere a perfect vacuum lies at -1.01325 bar gauge, the floor that matters to
    // the case typed far below it.
    c.Atmosphere_bar_a = 1.01325;
  }
  // Picks the node that a sheet lists. Every sheet other than the tanks and end pressures gets the
  // join point, so a case on a further sheet needs a branch here unless the join point belongs on
  // it.
  int IdOf(int sheet) const { return sheet == SheetTanks ? tank : sheet == SheetEndPressures ? end : joint; }

  TNetwork network;
  // The ids are whatever the builder returned; the zeros are replaced in the constructor's body
  // before a test can read them.
  int tank = 0;
  int joint = 0;
  int end = 0;
};

// One text typed into one cell, with the verdict expected when the cell is left.
struct TNodeCellCase {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  int sheet;
  // The meaning depends on the sheet: 3 is the elevation on all three, 4 is the liquid level of a
  // tank but the pressure of an end pressure, and 5 is the tank pressure.
  int col;
  // Matters to elevations and liquid levels only; pressure cases still have to give one.
  TUnit lengthUnit;
  TUnit pressureUnit;
  // Kept as text, in the case's unit, so that input which is no number, such as "inf" or "1e308",
  // can be tried as well.
  std::string typed;
  bool refused;
};

class EditGridNodeCellLimitTest : public ::testing::TestWithParam<TNodeCellCase> {};

// The limits themselves are refused: 1000000 m is out and 999999.999 m is in. In feet, 3280840 is
// 1000000.032 m and refused, while 3280839 is 999999.7272 m and kept. Only the returned verdict is
// checked, not what the network holds afterwards.
TEST_P(EditGridNodeCellLimitTest, IsJudgedWhenTheCellIsLeft) {
  const TNodeCellCase& c = GetParam();
  // A new network for each case, so no case sees what another one left behind.
  EditGridNodeLimits n(c.lengthUnit, c.pressureUnit);
  EXPECT_EQ(EditGridCellCommit(n.network, c.sheet, c.col, n.IdOf(c.sheet), c.typed),
            c.refused ? TCellCommit::Refuse : TCellCommit::Keep);
}

// The texts of 1e308, 1e-300 and 5e-324 as digits: the cells read no
// exponent.
const std::string kNodeCell1e308 = "1" + std::string(308, '0');
// Elevations, levels and pressures have no smallest size above zero, unlike the bores, so this is
// kept in all three columns.
const std::string kNodeCell1eMinus300 = "0." + std::string(299, '0') + "1";
// The smallest value above zero that a double can hold; reading it must not make the cell refuse.
const std::string kNodeCell5eMinus324 = "0." + std::string(323, '0') + "5";

// A thousand kilometres is 3280839.895 ft and 39370078.74 in; 100000 bar is
// 1450377.377 psi and 10000000 kPa.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridNodeCellLimitTest,
    ::testing::Values(
        // Elevations, either way from zero.
        TNodeCellCase{"TankElevationOf1000km", SheetTanks, 3, unt_m, unt_Bar_G, "1000000", true},
        TNodeCellCase{"TankElevationJustShortOf1000km", SheetTanks, 3, unt_m, unt_Bar_G, "999999.999", false},
        TNodeCellCase{"TankElevationOfMinus1000km", SheetTanks, 3, unt_m, unt_Bar_G, "-1000000", true},
        TNodeCellCase{"TankElevationJustShortOfMinus1000km", SheetTanks, 3, unt_m, unt_Bar_G, "-999999.999", false},
        TNodeCellCase{"EndPressureElevationOf1000km", SheetEndPressures, 3, unt_m, unt_Bar_G, "1000000", true},
        TNodeCellCase{"EndPressureElevationJustShortOf1000km", SheetEndPressures, 3, unt_m, unt_Bar_G, "999999.999",
                      false},
        TNodeCellCase{"JointElevationOf1000km", SheetNodes, 3, unt_m, unt_Bar_G, "1000000", true},
        TNodeCellCase{"JointElevationOfMinus1000km", SheetNodes, 3, unt_m, unt_Bar_G, "-1000000", true},
        TNodeCellCase{"JointElevationJustShortOfMinus1000km", SheetNodes, 3, unt_m, unt_Bar_G, "-999999.999", false},
        TNodeCellCase{"JointElevationInFeet", SheetNodes, 3, unt_ft, unt_Bar_G, "3280840", true},
        TNodeCellCase{"JointElevationInFeetJustShort", SheetNodes, 3, unt_ft, unt_Bar_G, "3280839", false},
        TNodeCellCase{"JointElevationInMillimetres", SheetNodes, 3, unt_mm, unt_Bar_G, "1000000000", true},
        TNodeCellCase{"JointElevationInMillimetresJustShort", SheetNodes, 3, unt_mm, unt_Bar_G, "999999999", false},
        TNodeCellCase{"JointElevationInInches", SheetNodes, 3, unt_inch, unt_Bar_G, "-39370079", true},
        TNodeCellCase{"JointElevationInInchesJustShort", SheetNodes, 3, unt_inch, unt_Bar_G, "-39370078", false},
        TNodeCellCase{"JointElevationOfZero", SheetNodes, 3, unt_m, unt_Bar_G, "0", false},
        TNodeCellCase{"JointElevationOfMinus1", SheetNodes, 3, unt_m, unt_Bar_G, "-1", false},
        TNodeCellCase{"JointElevationOf1e300", SheetNodes, 3, unt_m, unt_Bar_G, kNodeCell1eMinus300, false},
        TNodeCellCase{"JointElevationOf1e308", SheetNodes, 3, unt_m, unt_Bar_G, kNodeCell1e308, true},
        TNodeCellCase{"JointElevationOfMinus1e308", SheetNodes, 3, unt_m, unt_Bar_G, "-" + kNodeCell1e308, true},
        TNodeCellCase{"JointElevationOf5e324", SheetNodes, 3, unt_m, unt_Bar_G, kNodeCell5eMinus324, false},
        // What no cell reads as a number.
        TNodeCellCase{"JointElevationWithAnExponent", SheetNodes, 3, unt_m, unt_Bar_G, "1e308", true},
        TNodeCellCase{"JointElevationOfInf", SheetNodes, 3, unt_m, unt_Bar_G, "inf", true},
        TNodeCellCase{"JointElevationOfNan", SheetNodes, 3, unt_m, unt_Bar_G, "nan", true},
        // Liquid levels.
        TNodeCellCase{"LiquidLevelOf1000km", SheetTanks, 4, unt_m, unt_Bar_G, "1000000", true},
        TNodeCellCase{"LiquidLevelJustShortOf1000km", SheetTanks, 4, unt_m, unt_Bar_G, "999999.999", false},
        TNodeCellCase{"LiquidLevelInFeet", SheetTanks, 4, unt_ft, unt_Bar_G, "3280840", true},
        TNodeCellCase{"LiquidLevelInFeetJustShort", SheetTanks, 4, unt_ft, unt_Bar_G, "3280839", false},
        TNodeCellCase{"LiquidLevelOfZero", SheetTanks, 4, unt_m, unt_Bar_G, "0", false},
        TNodeCellCase{"LiquidLevelOf1e300", SheetTanks, 4, unt_m, unt_Bar_G, kNodeCell1eMinus300, false},
        TNodeCellCase{"LiquidLevelOf1e308", SheetTanks, 4, unt_m, unt_Bar_G, kNodeCell1e308, true},
        TNodeCellCase{"LiquidLevelOf1e308Feet", SheetTanks, 4, unt_ft, unt_Bar_G, kNodeCell1e308, true},
        // Tank and end pressures.
        TNodeCellCase{"TankPressureOf100000Bar", SheetTanks, 5, unt_m, unt_Bar_G, "100000", true},
        TNodeCellCase{"TankPressureJustShortOf100000Bar", SheetTanks, 5, unt_m, unt_Bar_G, "99999.9999", false},
        TNodeCellCase{"TankPressureInPsi", SheetTanks, 5, unt_m, unt_Psi_G, "1450378", true},
        TNodeCellCase{"TankPressureInPsiJustShort", SheetTanks, 5, unt_m, unt_Psi_G, "1450377", false},
        TNodeCellCase{"TankPressureInKPa", SheetTanks, 5, unt_m, unt_kPa_G, "10000000", true},
        TNodeCellCase{"TankPressureInKPaJustShort", SheetTanks, 5, unt_m, unt_kPa_G, "9999999.9", false},
        TNodeCellCase{"TankPressureOfZero", SheetTanks, 5, unt_m, unt_Bar_G, "0", false},
        TNodeCellCase{"TankPressureOf1e300", SheetTanks, 5, unt_m, unt_Bar_G, kNodeCell1eMinus300, false},
        TNodeCellCase{"TankPressureOf1e308", SheetTanks, 5, unt_m, unt_Bar_G, kNodeCell1e308, true},
        TNodeCellCase{"TankPressureOf1e308Psi", SheetTanks, 5, unt_m, unt_Psi_G, kNodeCell1e308, true},
        TNodeCellCase{"EndPressureOf100000Bar", SheetEndPressures, 4, unt_m, unt_Bar_G, "100000", true},
        TNodeCellCase{"EndPressureJustShortOf100000Bar", SheetEndPressures, 4, unt_m, unt_Bar_G, "99999.9999", false},
        TNodeCellCase{"EndPressureInPsi", SheetEndPressures, 4, unt_m, unt_Psi_G, "1450378", true},
        TNodeCellCase{"EndPressureOf1e308", SheetEndPressures, 4, unt_m, unt_Bar_G, kNodeCell1e308, true},
        // A pressure below a perfect vacuum is stored as the vacuum, and said,
        // while it is typed.
        TNodeCellCase{"EndPressureOfMinus1e308", SheetEndPressures, 4, unt_m, unt_Bar_G, "-" + kNodeCell1e308, false}),
    [](const ::testing::TestParamInfo<TNodeCellCase>& info) { return std::string(info.param.name); });

// A bulk update sets nothing that a cell would refuse.
struct TNodeBulkCase {
  const char* name;
  int sheet;
  // Position among the sheet's bulk update entries, not a column: on tanks 0 is the elevation, 1
  // the liquid level and 2 the pressure, while on end pressures 1 is the pressure. In these cases
  // it is the cell's column less three.
  int entry;
  std::string text;
  // The opposite sense to the cell cases' refused: true means that the update is carried out.
  bool taken;
};

class EditGridNodeBulkLimitTest : public ::testing::TestWithParam<TNodeBulkCase> {};

TEST_P(EditGridNodeBulkLimitTest, SetsOnlyWhatACellTakes) {
  const TNodeBulkCase& c = GetParam();
  // Units are fixed here, so every text in the bulk cases is in metres or bar gauge.
  EditGridNodeLimits n(unt_m, unt_Bar_G);
  const int id = n.IdOf(c.sheet);
  // A copy, not a reference: the comparison below needs the values from before the update, and a
  // reference into the network could show the new ones.
  const TNode before = n.network.GetNode(id);
  // The list holds just this node, so the result is the verdict on this one value.
  EXPECT_EQ(EditGridBulkUpdate(n.network, c.sheet, c.entry, {id}, c.text), c.taken);
  const TNode& after = n.network.GetNode(id);
  // A refused update must leave all three values exactly as they were, not only the one it aimed
  // at. For an update that is taken, only the returned true is checked.
  if (!c.taken) {
    EXPECT_EQ(after.Elevation_m, before.Elevation_m);
    EXPECT_EQ(after.LiquidLevel_m, before.LiquidLevel_m);
    EXPECT_EQ(after.Surface_Pressure_Bar_g, before.Surface_Pressure_Bar_g);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridNodeBulkLimitTest,
    ::testing::Values(TNodeBulkCase{"TankElevationOf1000km", SheetTanks, 0, "1000000", false},
                      TNodeBulkCase{"TankElevationJustShort", SheetTanks, 0, "999999.999", true},
                      TNodeBulkCase{"TankElevationOfMinus1000km", SheetTanks, 0, "-1000000", false},
                      TNodeBulkCase{"LiquidLevelOf1000km", SheetTanks, 1, "1000000", false},
                      TNodeBulkCase{"LiquidLevelJustShort", SheetTanks, 1, "999999.999", true},
                      TNodeBulkCase{"TankPressureOf100000Bar", SheetTanks, 2, "100000", false},
                      TNodeBulkCase{"TankPressureJustShort", SheetTanks, 2, "99999.9999", true},
                      TNodeBulkCase{"EndPressureElevationOf1e308", SheetEndPressures, 0, kNodeCell1e308, false},
                      TNodeBulkCase{"EndPressureOf100000Bar", SheetEndPressures, 1, "100000", false},
                      TNodeBulkCase{"EndPressureJustShort", SheetEndPressures, 1, "99999.9999", true},
                      TNodeBulkCase{"JointElevationOfMinus1000km", SheetNodes, 0, "-1000000", false},
                      TNodeBulkCase{"JointElevationJustShort", SheetNodes, 0, "-999999.999", true}),
    [](const ::testing::TestParamInfo<TNodeBulkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
