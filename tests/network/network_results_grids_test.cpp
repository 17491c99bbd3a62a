// The pipe tables of the results on networks solved in code and on pipes
// given their results by hand; expected cells worked out by hand at each case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/string_grid.h"
#include "network/network.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::AddPump;
using testing::AddValve;
using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using Row = std::vector<std::string>;

// Pins the text of the results tables that a network writes into a string grid: pipes, energy,
// valves, components, pumps, nodes, factors, fluids, fittings and all results together. One
// fixture solves a two-tank water line and then fixes its flow and velocity at rounded values; the
// other builds a line of three pipes, skips the solve and lets each test add devices, losses and
// pressures by hand. A test populates a grid from a start row, then compares cells by column and
// row. Options, fluids and devices must be set before the call, since the grid receives finished
// strings.
Row ResultsGridRow(const TStringGrid& grid, int row, int cols) {
  Row cells;
  for (int col = 0; col < cols; ++col) cells.push_back(grid.Cells(col, row));
  return cells;
}

// The display units the tables are checked in.
void SetTableUnits(TConfigOptions& c) {
  c.UnitOfFlow = unt_m3_hour;
  c.UnitOfVelocity = unt_m_Sec;
  c.UnitOfMassFlow = unt_kg_sec;
  c.UnitOfPressureLoss = unt_m_hd_fluid;
  c.UnitOfEnergy = unt_KW;
  c.UnitOfDiameter = unt_mm;
  c.UnitOfLength = unt_m;
  c.UnitOfElevation = unt_m;
  c.UnitOfPressure = unt_Bar_G;
  c.UnitOfSurfacePressure = unt_Bar_G;
  c.UnitOfTemperature = unt_degrees_C;
  c.UnitOfDensity = unt_kg_m3;
  c.OverrideDecimalsOnResultsSheet = false;
}

TFluid ResultsWater() {
  TFluid water;
  water.SetName("Water");
  // Shown as 15°C in the zone text, being 288.15 less 273.15.
  water.degrees_K = 288.15;
  water.density_kgs_m3 = 998.0;
  water.centipoise = 1.002;
  water.vapourPressure_bar_a = 0.017;
  return water;
}

// Tank 1 (20 m) -> pipe 1 (250 m, 102.26 mm bore, 0.046 mm) -> tank 2 (0 m),
// both open, water of 998 kg/m³, solved by Newton.
class TwoTankTables : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  // Refers into network_, which must therefore be declared, and so initialised, first.
  TNetwork& n = *network_;
  TStringGrid grid{26, 4};
  int finish = -1;

  void SetUp() override {
    // Number text depends on this separator, so it is set before any table is filled.
    SetDecimalSeparator('.');
    TNetworkBuilder b(n);
    b.SetFluid(1, ResultsWater());
    b.Tank(100, 100, 0, 0, 20.0);
    b.Tank(400, 100, 0, 0, 0.0);
    b.Pipe(1, 2, 250.0, 0.10226, 0.046e-3);
    n.GetPipe(1).SetName("Main");
    n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    SetTableUnits(n.ConfigOptions);
    TScriptedPrompt prompt;
    TMemoryLog log;
    TMemoryLog privateLog;
    bool solved = false;
    bool ok = false;
    n.SolveNetwork(solved, ok, log, privateLog, prompt);
    // Failing here ends the set-up and skips the test body, so later comparisons never run on an
    // unsolved line.
    ASSERT_TRUE(solved);
    // The solve balances to 0.02459565 m³/s (Colebrook by hand: 0.024595653),
    // within its tolerance of the boundary of the fourth decimal of the mass
    // flow; the tables are checked at the rounded flow 0.0245957 m³/s.
    ASSERT_NEAR(n.GetPipe(1).FlowUncompressed_m3s, 0.0245957, 1e-6);
    n.GetPipe(1).FlowUncompressed_m3s = 0.0245957;
    // Assigning the flow does not update the velocity, so it is derived again from the same
    // rounded flow and the bore area.
    n.GetPipe(1).Velocity_ms = 0.0245957 / (3.14159265358979 * 0.10226 * 0.10226 / 4);
  }
};

// Q = 0.0245957 m³/s: 88.5445 m³/hour -> "88.545"; A = pi 0.10226² / 4 =
// 0.0082130 m², v = 2.99474 m/s -> "2.995"; 0.0245957 x 998 = 24.54651 kg/s
// -> "24.5465"; friction 20.000 m; tanks at 0 bar g, 20 m and 0 m.
TEST_F(TwoTankTables, PipeSummaryOfALiquidSystem) {
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  // finish returns the last row in use: 0 headings, 1 units, 2 the only pipe.
  EXPECT_EQ(finish, 2);
  EXPECT_EQ(grid.RowCount(), 28);
  EXPECT_EQ(ResultsGridRow(grid, 0, 20),
            (Row{"Pipe Id",          "Pipe Name",       "Fluid Zone",    "Material",        "Inner Diameter",
                 "Length",           "Mass Flow",       "Vol Flow",      "Velocity",        "Friction Loss",
                 "Entry Fitt. Loss", "Exit Fitt. Loss", "Comp. Loss",    "Ctrl Valve Loss", "Pump Head(+)",
                 "dP Total Loss",    "Entry Pressure",  "Exit Pressure", "Entry Elevation", "Exit Elevation"}));
  EXPECT_EQ(ResultsGridRow(grid, 1, 20),
            (Row{"",     "and Notes", "",     "",     "mm",   "m",   "kg/sec", "m³/hour", "m/sec", "m.hd",
                 "m.hd", "m.hd",      "m.hd", "m.hd", "m.hd", "bar", "bar.g",  "bar.g",   "m",     "m"}));
  const Row row = ResultsGridRow(grid, 2, 20);
  EXPECT_EQ(row[0], "1");
  EXPECT_EQ(row[1], "Main");
  EXPECT_EQ(row[2], "Water (15°C at 0.0 bar.g, density 998.000000 kg/m³)");
  EXPECT_EQ(row[6], "24.5465");
  EXPECT_EQ(row[7], "88.545");
  EXPECT_EQ(row[8], "2.995");
  EXPECT_EQ(row[9], "20.000");
  EXPECT_EQ(row[10], "none");
  EXPECT_EQ(row[11], "none");
  EXPECT_EQ(row[12], "none");
  EXPECT_EQ(row[13], "none");
  // Blank, not "none": the pump column differs here from the fitting, component and valve columns.
  EXPECT_EQ(row[14], "");
  EXPECT_EQ(row[18], "20.000");
  EXPECT_EQ(row[19], "0.000");
  EXPECT_EQ(grid.ColWidths(0), 50);
  EXPECT_EQ(grid.ColWidths(1), 80);
}

TEST_F(TwoTankTables, PipeResultsHasItsTwentyFiveColumns) {
  n.PopulateStringGridPipeResults(grid, 0, finish);
  EXPECT_EQ(finish, 2);
  EXPECT_EQ(ResultsGridRow(grid, 0, 25),
            (Row{"Pipe Id",         "Pipe Name",      "Fluid Zone",      "Material",
                 "Inner Diameter",  "Roughness",      "Length",          "Total K",
                 "Mass Flow",       "Flow",           "Velocity",        "Entry Elevation",
                 "Exit Elevation",  "Entry Pressure", "Exit Pressure",   "Entry to Exit Loss",
                 "Reynolds Number", "Flow Type",      "Friction Factor", "Friction Loss",
                 "Fittings Loss",   "Component Loss", "Control Valve",   "Control Valve Loss",
                 "Pump Head (+)"}));
  const Row row = ResultsGridRow(grid, 2, 25);
  EXPECT_EQ(row[2], "Water (15°C at 0.0bar.g, density 998.000000 kg/m³)");
  // Without fittings the K total is still printed as a number, while the fittings loss further
  // along reads "none".
  EXPECT_EQ(row[7], "0.0000");
  EXPECT_EQ(row[8], "24.5465");
  EXPECT_EQ(row[9], "88.545");
  EXPECT_EQ(row[10], "2.995");
  EXPECT_EQ(row[19], "20.000");
  EXPECT_EQ(row[20], "none");
  EXPECT_EQ(row[21], "none");
  EXPECT_EQ(row[22], "none");
  EXPECT_EQ(row[23], "none");
  EXPECT_EQ(row[24], "");
}

TEST_F(TwoTankTables, OverrideDecimalsTakesTheConfiguredDiameterDecimals) {
  // The decimals are stored per quantity. Only the call with true as its last argument reads them,
  // so the same 102.26 mm gives "102.3" first and "102.260" after.
  n.ConfigOptions.UnitAttributePostDecimalPlaces[unt_diameter] = 1;
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, true);
  EXPECT_EQ(grid.Cells(4, 2), "102.3");
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(4, 2), "102.260");
}

TEST_F(TwoTankTables, FittingsNotInUseShowNone) {
  TFitting elbow;
  elbow.ImageIndex = 1;
  elbow.Description = "Elbow";
  elbow.KValue = 0.5;
  n.GetPipe(1).FittingSet.AddFitting(elbow, 2, TFittingPosition::EntryFitting);
  // Excluding the fittings hides them from the table without removing them, so setting the flag
  // back is enough to get a number in the cell again.
  n.GetPipe(1).FittingsUseInCalc = false;
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(10, 2), "none");
  EXPECT_EQ(grid.Cells(11, 2), "none");
  n.GetPipe(1).FittingsUseInCalc = true;
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(10, 2), "0.000");
}

TEST_F(TwoTankTables, CellsLeftUnwrittenKeepTheirText) {
  // Unused columns are not blanked. Tests that fill one grid twice with tables of different widths
  // have to allow for this.
  grid.SetCell(25, 2, "kept");
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(25, 2), "kept");
}

TEST_F(TwoTankTables, AConversionWithoutRouteLeavesFinishRowAndRowCount) {
  // Forces a failure in the middle of a pipe row: no conversion leads from a length to a mass flow
  // unit.
  n.ConfigOptions.UnitOfDiameter = unt_kg_sec;
  finish = 77;
  EXPECT_ANY_THROW(n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false));
  EXPECT_EQ(finish, 77);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cells(0, 0), "Pipe Id");
  // The failed call is not rolled back. The pipe id precedes the diameter and stays in the grid,
  // though finish and the row count still hold their old values.
  EXPECT_EQ(grid.Cells(0, 2), "1");
}

TEST(PipeSummaryTable, EmptyNetworkHasHeaderAndUnitRows) {
  auto network = std::make_unique<TNetwork>();
  TStringGrid grid(26, 0);
  int finish = -1;
  network->PopulateStringGridPipeSummaryResults(grid, 5, finish, false);
  // The start row 5 takes the headings, row 6 the units, and there is no pipe to follow.
  EXPECT_EQ(finish, 6);
  EXPECT_EQ(grid.RowCount(), 28);
  EXPECT_EQ(grid.Cells(0, 5), "Pipe Id");
  EXPECT_EQ(grid.Cells(1, 6), "and Notes");
}

TEST(PipeSummaryTable, ClosedPipeWithNotesShowsItsNameOnce) {
  auto network = std::make_unique<TNetwork>();
  TNetworkBuilder b(*network);
  b.SetFluid(1, ResultsWater());
  SetTableUnits(network->ConfigOptions);
  const int t1 = b.Tank(100, 100);
  const int t2 = b.Tank(300, 100);
  const int pipe = b.ClosedPipe(t1, t2, 100.0, 0.1);
  network->GetPipe(pipe).SetName("Bypass");
  network->GetPipe(pipe).Notes = {"line one", "line two"};
  TStringGrid grid(26, 0);
  int finish = -1;
  network->PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(finish, 2);
  // The name appears once, between "Closed." and the bracketed notes. The bore of 0.1 m and the
  // length of 100 m both happen to read 100.000.
  EXPECT_EQ(ResultsGridRow(grid, 2, 8),
            (Row{"1", "Closed. Bypass [Notes: line one line two]", "", "  ", "100.000", "100.000", "", ""}));
}

TFluid Air(double ratio) {
  TFluid air;
  air.SetName("Air");
  air.FluidIsGas = true;
  air.degrees_K = 288.15;
  air.density_kgs_m3 = 1.2;
  air.centipoise = 0.018;
  air.specificHeatRatio = ratio;
  return air;
}

// c = sqrt(1.4 x 101325 / 1.2) = 343.82 m/s at 0 bar g; 20 / 343.82 = 0.05817.
TEST(PipeSummaryTable, AllGasVariantHasMachNumber) {
  for (const double ratio : {1.4, 0.0}) {
    auto network = std::make_unique<TNetwork>();
    TNetworkBuilder b(*network);
    b.SetFluid(1, Air(ratio));
    SetTableUnits(network->ConfigOptions);
    // Gives the 101325 Pa of the sound speed worked above, since the pipe ends at 0 bar g and the
    // gas law needs absolute pressure.
    network->ConfigOptions.Atmosphere_bar_a = 1.01325;
    network->ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
    const int t1 = b.Tank(100, 100, 0.1);
    const int t2 = b.EndPressure(300, 100, 0.0);
    const int pipe = b.Pipe(t1, t2, 100.0, 0.1);
    network->GetPipe(pipe).ExitVelocity_ms = 20.0;
    TStringGrid grid(26, 0);
    int finish = -1;
    network->PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
    EXPECT_EQ(ResultsGridRow(grid, 0, 13),
              (Row{"Pipe Id", "Pipe Name", "Fluid Zone", "Material", "Inner Diameter", "Length", "Mass Flow",
                   "Gas Flow", "Entry Velocity", "Exit Velocity", "Exit Mach#", "Friction Loss", "Entry Fitt. Loss"}));
    EXPECT_EQ(grid.Cells(21, 0), "Exit Elevation");
    EXPECT_EQ(grid.Cells(22, 0), "");
    // 0.05817 rounds to 0.0582. Without a ratio there is no sound speed to divide by, so the cell
    // carries a message and the call still completes.
    EXPECT_EQ(grid.Cells(10, 2), ratio > 0 ? "0.0582" : "?? Specific Heat Ratio not defined in Fluid Data");
  }
}

// P = Q rho g h = 0.0245957 x 998 x 9.80665 x 20.000 / 1000 = 4.814380 kW.
TEST_F(TwoTankTables, EnergyTableFrictionPower) {
  // The energy cells show six decimals, so the loss is set to exactly 20 m and not left at what
  // the solve produced.
  n.GetPipe(1).PipeFrictionLoss_mHd_Fluid = 20.0;
  n.PopulateStringGridEnergyResults(grid, 0, finish, false);
  // This table has three heading rows, 0 to 2, so the first pipe is in row 3 and not in row 2 as
  // in the pipe tables.
  EXPECT_EQ(finish, 3);
  EXPECT_EQ(ResultsGridRow(grid, 0, 3), (Row{"Pipe Id", "Pipe Name", "Energy Loss To"}));
  EXPECT_EQ(ResultsGridRow(grid, 1, 3), (Row{"", "", "Pipe Friction"}));
  EXPECT_EQ(ResultsGridRow(grid, 2, 3), (Row{"", "", "Kilowatts"}));
  EXPECT_EQ(grid.Cells(2, 3), "4.814380");
  EXPECT_EQ(grid.Cells(6, 3), "N/A");
  // With no pump on the pipe, the total consists of the friction power alone.
  EXPECT_EQ(grid.Cells(7, 3), "4.814380");
  // Tank 2 open at 0 m: no discharge head; the elevation falls 20 m.
  EXPECT_EQ(grid.Cells(8, 3), "0.000000");
  // The exit lies 20 m below the entry, so the power is that of the friction with the sign turned:
  // the fall supplies what friction uses up.
  EXPECT_EQ(grid.Cells(9, 3), "-4.814380");
  EXPECT_EQ(grid.Cells(10, 3), "0.000000");
}

TEST_F(TwoTankTables, AllResultsStartsAtRowTwoWhateverTheStartRow) {
  // A separate grid without rows, so the final row count comes from the call alone.
  TStringGrid all(26, 0);
  // The 40 is the start row asked for. It has no effect: the first title is expected in row 2.
  n.PopulateStringGridAllResults(all, 40, 1, finish, false);
  EXPECT_EQ(all.Cells(1, 2), "Fluids");
  EXPECT_EQ(all.Cells(0, 3), "Zone");
  // Fluids: rows 3, 4, 5 (one zone); materials from 7 (title) to 10.
  EXPECT_EQ(all.Cells(1, 7), "Pipe Materials");
  EXPECT_EQ(all.Cells(1, 12), "Pipe Fittings");
  // The fitting table ends one row past its last row ("No Fittings" at 15):
  // the gap before the pipe results is one row wider.
  EXPECT_EQ(all.Cells(2, 15), "No Fittings");
  EXPECT_EQ(all.Cells(1, 18), "Pipe Results");
  EXPECT_EQ(all.Cells(0, 19), "Pipe Id");
  // The row count is cut to what was used, unlike the single pipe summary, which ends with 28
  // rows.
  EXPECT_EQ(all.RowCount(), finish + 1);
  // The last table holds one pipe, so its headings, units and pipe row are the final three rows,
  // and the headings are at finish - 2.
  EXPECT_EQ(all.Cells(1, finish - 2), "Pipe Name");
}

// A water line T1 -> P1 -> J2 -> P2 -> J3 -> P3 -> E4 whose pipes carry the
// devices of each case; pressures set by hand: J2 3 bar g, J3 2 bar g, E4 1 bar g.
class DeviceTables : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  // Begins without rows; the populate calls have to extend it.
  TStringGrid grid{26, 0};
  int finish = -1;

  void SetUp() override {
    SetDecimalSeparator('.');
    TNetworkBuilder b(n);
    b.SetFluid(1, ResultsWater());
    SetTableUnits(n.ConfigOptions);
    // Fixed here so that conversions between gauge and absolute pressure do not depend on a
    // default.
    n.ConfigOptions.Atmosphere_bar_a = 1.01325;
    const int t1 = b.Tank(100, 100, 0, 0, 30.0);
    const int j2 = b.Joint(300, 100);
    const int j3 = b.Joint(500, 100);
    const int e4 = b.EndPressure(700, 100, 1.0);
    b.Pipe(t1, j2, 100.0, 0.1);
    b.Pipe(j2, j3, 100.0, 0.1);
    b.Pipe(j3, e4, 100.0, 0.1);
    // Nothing is solved in this fixture, so the node pressures are entered directly. They fall by
    // 1 bar per node, which is also the valve loss used in the tests below.
    n.GetNode(j2).Pressure_Bar_g = 3.0;
    n.GetNode(j3).Pressure_Bar_g = 2.0;
    n.GetNode(e4).Pressure_Bar_g = 1.0;
    // The same 0.01 m³/s in each pipe, or 9.98 kg/s of water. Pipe ids start at 1.
    for (int pipe = 1; pipe <= 3; ++pipe) n.GetPipe(pipe).FlowUncompressed_m3s = 0.01;
  }
};

// The loss 10.217588 m of water is 1 bar.
TEST_F(DeviceTables, FcvPressuresOnlyAtThePipeEnd) {
  AddValve(n.GetPipe(2), TControlType::FCV).FlowControl_m3s = 0.01;
  n.GetPipe(2).FlowControl.SetName("V1");
  // One bar in pascals over density times gravity: 100000 / (998 x 9.80665) = 10.217588 m, shown
  // as 10.218.
  n.GetPipe(2).FlowControlLoss_mHd_Fluid = 100000.0 / (998.0 * 9.80665);
  // At 70 % along the pipe the valve is too far from the end node for its pressures to be given.
  // At 95 % they are: 3 bar g in and 2 bar g out, 1 bar apart like the loss.
  n.GetPipe(2).FlowControlPositionPercentageAlongPipe = 70;
  n.PopulateStringGridFCVResults(grid, 0, finish, false);
  EXPECT_EQ(ResultsGridRow(grid, 0, 13),
            (Row{"Pipe Id", "Pipe Name", "Fluid Zone", "Material", "Inner Diameter", "FCV Name", "FCV Mass Flow",
                 "FCV Vol Flow", "FCV Loss", "Inlet Pressure", "Outlet Pressure", "Calculated Cv", "Calculated Kv"}));
  EXPECT_EQ(finish, 2);
  // 0.01 m³/s = 9.98 kg/s = 36 m³/hour; Kv = 36 x sqrt(1 / 1) = 36;
  // Cv = 158.503 US gpm x sqrt(1 / 14.5038 psi) = 41.62.
  EXPECT_EQ(ResultsGridRow(grid, 2, 13),
            (Row{"2", "", "Water (15°C at 0.0bar.g, density 998.000000 kg/m³)", "  ", "100.000", "V1", "9.9800",
                 "36.0000", "10.218", "Not calculated", "Not calculated", "41.62", "36.00"}));
  n.GetPipe(2).FlowControlPositionPercentageAlongPipe = 95;
  n.PopulateStringGridFCVResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(9, 2), "3.0000");
  EXPECT_EQ(grid.Cells(10, 2), "2.0000");
}

TEST_F(DeviceTables, BpvWithLossAboveItsSettingHasNegativeOutlet) {
  AddValve(n.GetPipe(2), TControlType::BPV, 0);
  // The inlet is taken at this set pressure, not at the 3 bar g of node J2. The outlet is inlet
  // less loss, 0.5 - 1.0 = -0.5 bar g, and is not held at zero.
  n.GetPipe(2).FlowControl.RegulatedPressure_Bar_g = 0.5;
  n.GetPipe(2).FlowControlLoss_mHd_Fluid = 100000.0 / (998.0 * 9.80665);
  n.PopulateStringGridBPVResults(grid, 0, finish, false);
  EXPECT_EQ(ResultsGridRow(grid, 0, 12),
            (Row{"Pipe Id", "Pipe Name", "Fluid Zone", "Material", "Inner Diameter", "BPV Name", "BPV Pressure",
                 "BPV Loss", "Inlet Pressure", "Outlet Pressure", "Calculated Cv", "Calculated Kv"}));
  EXPECT_EQ(grid.Cells(6, 2), "0.5000");
  EXPECT_EQ(grid.Cells(8, 2), "0.5000");
  EXPECT_EQ(grid.Cells(9, 2), "-0.5000");
}

TEST_F(DeviceTables, NoCoefficientColumnsWithAGasZone) {
  // The valve sits in pipe 2, which stays on water. Gas in pipe 3 alone is enough to drop the Cv
  // and Kv columns for the whole table, headings and rows alike.
  AddValve(n.GetPipe(2), TControlType::PRV, 0);
  TFluid air;
  air.SetName("Air");
  air.FluidIsGas = true;
  air.density_kgs_m3 = 1.2;
  air.degrees_K = 288.15;
  // A builder made on the existing network adds zone 2 and leaves the pipes and nodes as they are.
  TNetworkBuilder(n).SetFluid(2, air);
  n.GetPipe(3).FluidZoneIndex = 2;
  n.PopulateStringGridPRVResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(9, 0), "Outlet Pressure");
  EXPECT_EQ(grid.Cells(10, 0), "");
  EXPECT_EQ(grid.Cells(10, 2), "");
  EXPECT_EQ(grid.Cells(11, 2), "");
}

TEST_F(DeviceTables, ValvesNotInUseComeLast) {
  AddValve(n.GetPipe(1), TControlType::PRV, 0);
  AddValve(n.GetPipe(3), TControlType::PRV, 0);
  n.GetPipe(1).FlowControlUseInCalc = false;
  n.PopulateStringGridPRVResults(grid, 0, finish, false);
  // Rows 2 and 3 are used, one per valve; pipe 2 has none and takes no row.
  EXPECT_EQ(finish, 3);
  // Pipe 3 comes before pipe 1 because being in use outranks the order of the ids.
  EXPECT_EQ(grid.Cells(0, 2), "3");
  EXPECT_EQ(grid.Cells(0, 3), "1");
  EXPECT_EQ(grid.Cells(5, 3), "NOT IN USE");
}

TEST_F(DeviceTables, ComponentsNotInUseComeLast) {
  for (const int pipe : {1, 2}) {
    n.GetPipe(pipe).ComponentPressureCount = 1;
    n.GetPipe(pipe).ComponentPressure->SetName("C" + std::to_string(pipe));
  }
  // Pipe 1 would come first by id, so its place in row 3 can only come from this flag.
  n.GetPipe(1).ComponentPressureUseInCalc = false;
  n.PopulateStringGridComponentResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(11, 0), "Further Information");
  EXPECT_EQ(grid.ColWidths(11), 200);
  EXPECT_EQ(ResultsGridRow(grid, 2, 6),
            (Row{"2", "", "Water (15°C at 0.0bar.g, density 998.000000 kg/m³)", "  ", "100.000", "C2"}));
  EXPECT_EQ(grid.Cells(0, 3), "1");
  // The text replaces the component's name "C1", whereas the pump table keeps the name behind the
  // same words.
  EXPECT_EQ(grid.Cells(5, 3), "NOT IN USE");
}

TEST_F(DeviceTables, PumpKinds) {
  TPump& curve = AddPump(n.GetPipe(1), TPumpType::PumpFixedSpeed);
  curve.Name = "Curve";
  curve.Speed_rpm = 1450;
  TPump& flow = AddPump(n.GetPipe(2), TPumpType::PumpFixedFlow);
  flow.Name = "Flow";
  // Pipe 3 is last both by id and by being out of use, so this test says nothing about the order;
  // it checks what the cells hold.
  AddPump(n.GetPipe(3), TPumpType::PumpFixedHead).Name = "Head";
  n.GetPipe(3).PumpUseInCalc = false;
  // A speed that must not show up: for a fixed head pump the speed column reads "Fixed Head Rise"
  // instead.
  n.GetPipe(3).Pump->Speed_rpm = 99;
  n.PopulateStringGridPumpResults(grid, 0, finish, false);
  // Two heading rows and then one row for each of the three pumps, rows 2 to 4.
  EXPECT_EQ(finish, 4);
  EXPECT_EQ(ResultsGridRow(grid, 1, 16),
            (Row{"", "", "", "rpm", "m³/hour", "m³/hour", "m³/hour", "m/sec", "bar.g", "bar.g", "m.hd",
                 "m.hd (absolute)", "m.hd (absolute)", "Percentage", "Kilowatts", ""}));
  // A curve pump without efficiency data.
  EXPECT_EQ(grid.Cells(3, 2), "1450");
  EXPECT_EQ(grid.Cells(11, 2), "0.000");
  // The two cells differ in capitals, "Not known" for the percentage and "Not Known" for the
  // kilowatts, and are compared exactly.
  EXPECT_EQ(grid.Cells(13, 2), "Not known");
  EXPECT_EQ(grid.Cells(14, 2), "Not Known");
  // A pump defined by its flow has no speed either, so the column names the kind of pump.
  EXPECT_EQ(ResultsGridRow(grid, 3, 6), (Row{"2", "", "Flow", "Set Flow Rate", "", ""}));
  EXPECT_EQ(grid.Cells(11, 3), "Not known");
  EXPECT_EQ(grid.Cells(2, 4), "NOT IN USE: Head");
  EXPECT_EQ(grid.Cells(3, 4), "Fixed Head Rise");
  // A pump out of use gets no operating figures. The column number is added to the message, since
  // the loop would otherwise not tell which cell failed.
  for (int col = 6; col <= 14; ++col) EXPECT_EQ(grid.Cells(col, 4), "") << col;
}

TEST_F(DeviceTables, PumpOfImpossibleEfficiencyCountsNoInefficiency) {
  TPump& pump = AddPump(n.GetPipe(1), TPumpType::PumpFixedSpeed);
  for (int point = 0; point < 4; ++point) {
    // Four points with flows of 0 to 0.03 m³/s and heads of 40 down to 37, each with an efficiency
    // of 150 per cent, so the warning applies wherever on the curve the pump runs.
    pump.AddPumpCurvePointFlowm3s(0.01 * point, 40.0 - point, 150.0, 1.0, 998.0);
  }
  n.PopulateStringGridEnergyResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(6, 3), "*** Warning: Pump Efficiency specified is > 100% (not possible).");
  // The warning takes the place of the power, and nothing is added to the total for it. The
  // friction loss has not been set either, which leaves zero.
  EXPECT_EQ(grid.Cells(7, 3), "0.000000");
}

TEST_F(DeviceTables, NodeTableOfALiquidSystem) {
  n.GetNode(2).JointDischarge_kgs = 1.5;
  // Mass and volume demand are separate fields, so both are set, to the same demand at 998 kg/m³.
  n.GetNode(2).JointDischarge_m3s = 1.5 / 998.0;
  n.PopulateStringGridNodeResults(grid, 0, finish, false);
  EXPECT_EQ(finish, 5);
  EXPECT_EQ(grid.Cells(4, 0), "Liquid Level");
  EXPECT_EQ(grid.Cells(9, 0), "Demand Out (Mass)");
  EXPECT_EQ(grid.Cells(11, 0), "Demand Out (Vol) @ Fluid Zone Density Downstrem");
  // Nodes follow two heading rows in order of id, so node 2 is in row 3 and node 4 in row 5.
  EXPECT_EQ(ResultsGridRow(grid, 3, 2), (Row{"2", "Join Point"}));
  EXPECT_EQ(grid.Cells(9, 3), "1.5000");
  // End pressure: its set pressure, and no demands; the totals sum the pipes
  // (0.01 m³/s in = 9.98 kg/s).
  EXPECT_EQ(ResultsGridRow(grid, 5, 12), (Row{"4", "Demand Pressure", "", "0.000", "N/A", "1.0000", "1.0000", "10.218",
                                              "N/A", "N/A", "N/A", "N/A"}));
  // Pipe 3 runs into node 4 and no pipe leaves it, so the inflow total is 9.98 kg/s and the
  // outflow total zero.
  EXPECT_EQ(grid.Cells(12, 5), "9.9800");
  EXPECT_EQ(grid.Cells(13, 5), "0.0000");
}

TEST_F(DeviceTables, NodeTableOfAnAllGasSystemHasNoLiquidLevel) {
  TFluid air;
  air.SetName("Air");
  air.FluidIsGas = true;
  air.density_kgs_m3 = 1.2;
  air.degrees_K = 288.15;
  air.specificHeatRatio = 1.4;
  // Overwrites zone 1, the zone of the whole line, so that no liquid is left and the level column
  // disappears. The columns behind it are therefore numbered differently from the liquid table.
  TNetworkBuilder(n).SetFluid(1, air);
  n.PopulateStringGridNodeResults(grid, 0, finish, false);
  EXPECT_EQ(ResultsGridRow(grid, 0, 8), (Row{"Node Id", "Node Type", "Node", "Elevation", "Outlet Press.",
                                             "Press. at Node", "Density at Node", "Demand In (Mass)"}));
  EXPECT_EQ(grid.Cells(15, 0), "Notes");
}

TEST_F(DeviceTables, FactorColumnsFollowTheGasEquation) {
  n.PopulateStringGridPipeFactorResults(grid, 0, finish, false);
  // The reference case: for a liquid the fitting columns start at 8. Each gas equation below
  // inserts its own factors ahead of them.
  EXPECT_EQ(grid.Cells(8, 0), "Entry Fittings");
  TFluid air;
  air.SetName("Air");
  air.FluidIsGas = true;
  air.density_kgs_m3 = 1.2;
  air.degrees_K = 288.15;
  TNetworkBuilder(n).SetFluid(1, air);
  // One extra factor, compressibility, moves the entry fittings from column 8 to 9.
  n.ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation;
  n.PopulateStringGridPipeFactorResults(grid, 0, finish, false);
  EXPECT_EQ(ResultsGridRow(grid, 0, 10),
            (Row{"Pipe Id", "Pipe Name", "Inner Roughness", "Inner Diameter", "Length", "Reynolds Number", "Flow Type",
                 "Friction", "Compressibility", "Entry Fittings"}));
  // Transmission and drag join compressibility, three extra columns in all, so the entry fittings
  // move to 11.
  n.ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::AGAIsothermalFlowEquation;
  n.PopulateStringGridPipeFactorResults(grid, 0, finish, false);
  EXPECT_EQ(ResultsGridRow(grid, 0, 12),
            (Row{"Pipe Id", "Pipe Name", "Inner Roughness", "Inner Diameter", "Length", "Reynolds Number", "Flow Type",
                 "Friction", "Transmission", "Drag", "Compressibility", "Entry Fittings"}));
  // Here there are two extra columns, the factors E and Z, and the entry fittings start at 10. The
  // second heading row is checked because it carries the letters.
  n.ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation;
  n.PopulateStringGridPipeFactorResults(grid, 0, finish, false);
  EXPECT_EQ(ResultsGridRow(grid, 1, 11),
            (Row{"", "", "mm", "mm", "m", "", "", "Factor", "Factor E", "Factor Z", "Total K Factor"}));
}

TEST_F(DeviceTables, FluidTableAddsSpecificHeatWithAGasZone) {
  n.PopulateStringGridFluidResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(9, 0), "State");
  EXPECT_EQ(grid.Cells(10, 0), "");
  TFluid air;
  air.SetName("Air");
  air.FluidIsGas = true;
  air.density_kgs_m3 = 1.2;
  air.degrees_K = 288.15;
  air.specificHeatRatio = 1.4;
  // No pipe is assigned to zone 2. The fluid table lists it all the same, which gives the row 3
  // expected in finish.
  TNetworkBuilder(n).SetFluid(2, air);
  // Wipes the first table, because populating does not clear cells it leaves unwritten.
  grid.ClearCells();
  n.PopulateStringGridFluidResults(grid, 0, finish, false);
  EXPECT_EQ(finish, 3);
  EXPECT_EQ(ResultsGridRow(grid, 0, 11),
            (Row{"Zone", "Fluid Name", "Chemical Formula", "Temperature", "Pressure", "Density", "Centistokes",
                 "Centipoise", "Vapour Pressure", "State", "Specific Heat"}));
  EXPECT_EQ(grid.Cells(10, 1), "Ratio");
  // As soon as one zone is a gas the column covers every zone; water, whose ratio was never set,
  // shows zero and not "N/A".
  EXPECT_EQ(grid.Cells(10, 2), "0.000000");
  // The reverse case: vapour pressure does not apply to the gas row.
  EXPECT_EQ(grid.Cells(8, 3), "N/A");
  EXPECT_EQ(grid.Cells(10, 3), "1.400000");
}

TEST_F(DeviceTables, PipeWithOneEntryAndOneExitFittingTakesThreeRows) {
  TFitting elbow;
  elbow.ImageIndex = 1;
  elbow.Description = "Elbow";
  elbow.KValue = 0.75;
  TFitting exit;
  exit.ImageIndex = 2;
  exit.Description = "Exit";
  exit.KValue = 1.0;
  // The second argument is the quantity. The last column of the fitting row is K times quantity,
  // 0.75 x 2 = 1.5000 here and 1.0 x 1 = 1.0000 for the exit.
  n.GetPipe(2).FittingSet.AddFitting(elbow, 2, TFittingPosition::EntryFitting);
  n.GetPipe(2).FittingSet.AddFitting(exit, 1, TFittingPosition::ExitFitting);
  // The losses are stored on the pipe and not derived from K in the table, so without a solve they
  // are set by hand.
  n.GetPipe(2).EntryFittingsLoss_mHd_Fluid = 0.25;
  n.GetPipe(2).ExitFittingsLoss_mHd_Fluid = 0.5;
  n.PopulateStringGridFittingResults(grid, 0, finish, false);
  EXPECT_EQ(ResultsGridRow(grid, 2, 3), (Row{"1", "", "No Fittings"}));
  EXPECT_EQ(ResultsGridRow(grid, 3, 10), (Row{"2", "", "Start of Pipe", "Elbow", "", "", "", "0.7500", "2", "1.5000"}));
  EXPECT_EQ(ResultsGridRow(grid, 4, 10), (Row{"2", "", "End of Pipe", "Exit", "", "", "", "1.0000", "1", "1.0000"}));
  // The third row of pipe 2 carries only sums: K at entry and exit, then the two losses and their
  // total, 0.25 + 0.5 = 0.750.
  EXPECT_EQ(ResultsGridRow(grid, 5, 15),
            (Row{"", "", "", "", "", "", "", "", "", "", "1.5000", "1.0000", "0.250", "0.500", "0.750"}));
  EXPECT_EQ(ResultsGridRow(grid, 6, 3), (Row{"3", "", "No Fittings"}));
  // The last filled row is 6, so finish is one past it here, while the other tables return the
  // last row itself. Code that stacks tables by finish gets one more blank row after this one.
  EXPECT_EQ(finish, 7);
}

}  // namespace
}  // namespace corvane
