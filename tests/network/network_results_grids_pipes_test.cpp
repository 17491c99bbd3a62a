// The pipe tables of the results on networks solved in code and on pipes
// given their results by hand; expected cells worked out by hand at each case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/string_grid.h"
#include "network/network.h"
#include "network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using Row = std::vector<std::string>;

// Pins the text that the pipe summary and pipe results tables write into a string grid, cell by
// cell. The fixture solves a two-tank water line and then overwrites the solved flow and velocity
// with rounded values; the standalone tests build a network of their own, or leave it empty, and
// do not solve it. Each test populates a grid from a start row and reads it back by column and
// row: headings in the start row, units in the next, pipes after that. Display units and the
// configuration have to be in place before the table is populated, because the cells hold finished
// strings.
Row GridRow(const TStringGrid& grid, int row, int cols) {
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

TFluid Water() {
  TFluid water;
  water.SetName("Water");
  // 288.15 K less 273.15 gives the 15°C expected in the Fluid Zone cell.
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
  // Bound to the object that network_ owns, so it has to stay declared after network_: members are
  // initialised in order of declaration.
  TNetwork& n = *network_;
  // 26 columns and 4 rows. The 4 matters to the test of the failing conversion, which expects to
  // find it unchanged.
  TStringGrid grid{26, 4};
  // No row has the number -1, so a value of 2 after a call shows that the call wrote it.
  int finish = -1;

  void SetUp() override {
    // The expected cells are written with a point, so the separator is fixed before any number is
    // turned into text.
    SetDecimalSeparator('.');
    TNetworkBuilder b(n);
    b.SetFluid(1, Water());
    b.Tank(100, 100, 0, 0, 20.0);
    b.Tank(400, 100, 0, 0, 0.0);
    // Joins nodes 1 and 2, the tanks in the order they were added. Bore and roughness are given in
    // metres: 0.10226 for 102.26 mm and 0.046e-3 for 0.046 mm.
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
    // A fatal failure in SetUp keeps the test body from running, so no table is compared on an
    // unsolved network.
    ASSERT_TRUE(solved);
    // The solve balances to 0.02459565 m³/s (Colebrook by hand: 0.024595653),
    // within its tolerance of the boundary of the fourth decimal of the mass
    // flow; the tables are checked at the rounded flow 0.0245957 m³/s.
    ASSERT_NEAR(n.GetPipe(1).FlowUncompressed_m3s, 0.0245957, 1e-6);
    n.GetPipe(1).FlowUncompressed_m3s = 0.0245957;
    // Velocity is a field of its own and does not follow the flow assigned above. It is set again
    // as flow over bore area, so that both cells describe the same flow.
    n.GetPipe(1).Velocity_ms = 0.0245957 / (3.14159265358979 * 0.10226 * 0.10226 / 4);
  }
};

// Q = 0.0245957 m³/s: 88.5445 m³/hour -> "88.545"; A = pi 0.10226² / 4 =
// 0.0082130 m², v = 2.99474 m/s -> "2.995"; 0.0245957 x 998 = 24.54651 kg/s
// -> "24.5465"; friction 20.000 m; tanks at 0 bar g, 20 m and 0 m.
TEST_F(TwoTankTables, PipeSummaryOfALiquidSystem) {
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  // Headings in row 0, units in row 1 and the one pipe in row 2: finish is the last row written,
  // not the next free one.
  EXPECT_EQ(finish, 2);
  // Not a count of filled rows: the empty network started at row 5 also ends with 28.
  EXPECT_EQ(grid.RowCount(), 28);
  EXPECT_EQ(GridRow(grid, 0, 20),
            (Row{"Pipe Id",          "Pipe Name",       "Fluid Zone",    "Material",        "Inner Diameter",
                 "Length",           "Mass Flow",       "Vol Flow",      "Velocity",        "Friction Loss",
                 "Entry Fitt. Loss", "Exit Fitt. Loss", "Comp. Loss",    "Ctrl Valve Loss", "Pump Head(+)",
                 "dP Total Loss",    "Entry Pressure",  "Exit Pressure", "Entry Elevation", "Exit Elevation"}));
  EXPECT_EQ(GridRow(grid, 1, 20),
            (Row{"",     "and Notes", "",     "",     "mm",   "m",   "kg/sec", "m³/hour", "m/sec", "m.hd",
                 "m.hd", "m.hd",      "m.hd", "m.hd", "m.hd", "bar", "bar.g",  "bar.g",   "m",     "m"}));
  const Row row = GridRow(grid, 2, 20);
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
  // A pipe without a pump leaves this cell blank, while missing fittings, components and control
  // valves read "none".
  EXPECT_EQ(row[14], "");
  EXPECT_EQ(row[18], "20.000");
  EXPECT_EQ(row[19], "0.000");
  EXPECT_EQ(grid.ColWidths(0), 50);
  EXPECT_EQ(grid.ColWidths(1), 80);
}

TEST_F(TwoTankTables, PipeResultsHasItsTwentyFiveColumns) {
  n.PopulateStringGridPipeResults(grid, 0, finish);
  EXPECT_EQ(finish, 2);
  EXPECT_EQ(GridRow(grid, 0, 25), (Row{"Pipe Id",         "Pipe Name",      "Fluid Zone",      "Material",
                                       "Inner Diameter",  "Roughness",      "Length",          "Total K",
                                       "Mass Flow",       "Flow",           "Velocity",        "Entry Elevation",
                                       "Exit Elevation",  "Entry Pressure", "Exit Pressure",   "Entry to Exit Loss",
                                       "Reynolds Number", "Flow Type",      "Friction Factor", "Friction Loss",
                                       "Fittings Loss",   "Component Loss", "Control Valve",   "Control Valve Loss",
                                       "Pump Head (+)"}));
  const Row row = GridRow(grid, 2, 25);
  // This table writes "0.0bar.g" without a space, where the summary writes "0.0 bar.g"; the two
  // texts are not interchangeable.
  EXPECT_EQ(row[2], "Water (15°C at 0.0bar.g, density 998.000000 kg/m³)");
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
  // The index names the quantity, not the display unit. With the last argument true, 102.26 mm is
  // cut to one decimal, "102.3"; with false the setting is ignored and three decimals give
  // "102.260".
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
  n.GetPipe(1).FittingsUseInCalc = false;
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(10, 2), "none");
  EXPECT_EQ(grid.Cells(11, 2), "none");
  n.GetPipe(1).FittingsUseInCalc = true;
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  // The fitting was added after the solve, so no loss has been worked out for it. In use it shows
  // the number 0.000; out of use it shows the word "none".
  EXPECT_EQ(grid.Cells(10, 2), "0.000");
}

TEST_F(TwoTankTables, CellsLeftUnwrittenKeepTheirText) {
  // Column 25 lies beyond the 20 columns of the liquid summary. The call does not clear the grid
  // first, so a caller reusing a grid for a narrower table keeps the old text there.
  grid.SetCell(25, 2, "kept");
  n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(25, 2), "kept");
}

TEST_F(TwoTankTables, AConversionWithoutRouteLeavesFinishRowAndRowCount) {
  // A mass flow unit cannot be reached from a length, so the conversion throws when the diameter
  // cell is due.
  n.ConfigOptions.UnitOfDiameter = unt_kg_sec;
  finish = 77;
  EXPECT_ANY_THROW(n.PopulateStringGridPipeSummaryResults(grid, 0, finish, false));
  EXPECT_EQ(finish, 77);
  // The row count and finish are set only after the rows succeed. Cells written before the throw
  // stay, among them the headings and the pipe id, which comes ahead of the diameter.
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cells(0, 0), "Pipe Id");
  EXPECT_EQ(grid.Cells(0, 2), "1");
}

TEST(PipeSummaryTable, EmptyNetworkHasHeaderAndUnitRows) {
  auto network = std::make_unique<TNetwork>();
  // Starts with no rows at all, so the call itself has to make room for rows 5 and 6.
  TStringGrid grid(26, 0);
  int finish = -1;
  network->PopulateStringGridPipeSummaryResults(grid, 5, finish, false);
  // Without pipes the last row written is the unit row: 5 for the headings, 6 for the units.
  EXPECT_EQ(finish, 6);
  EXPECT_EQ(grid.RowCount(), 28);
  EXPECT_EQ(grid.Cells(0, 5), "Pipe Id");
  EXPECT_EQ(grid.Cells(1, 6), "and Notes");
}

TEST(PipeSummaryTable, ClosedPipeWithNotesShowsItsNameOnce) {
  auto network = std::make_unique<TNetwork>();
  TNetworkBuilder b(*network);
  b.SetFluid(1, Water());
  SetTableUnits(network->ConfigOptions);
  const int t1 = b.Tank(100, 100);
  const int t2 = b.Tank(300, 100);
  // The two equal cells expected below are different quantities: the bore of 0.1 m shown as
  // 100.000 mm, and the length of 100 m.
  const int pipe = b.ClosedPipe(t1, t2, 100.0, 0.1);
  network->GetPipe(pipe).SetName("Bypass");
  network->GetPipe(pipe).Notes = {"line one", "line two"};
  TStringGrid grid(26, 0);
  int finish = -1;
  network->PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  EXPECT_EQ(finish, 2);
  // A closed pipe keeps its dimensions but has blank zone and flow cells. The notes are joined
  // with spaces inside one bracket after the name.
  EXPECT_EQ(GridRow(grid, 2, 8),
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
  // The ratio 0.0 stands for a fluid whose specific heat ratio was not filled in. Each pass builds
  // a new network, so nothing carries over from the first.
  for (const double ratio : {1.4, 0.0}) {
    auto network = std::make_unique<TNetwork>();
    TNetworkBuilder b(*network);
    b.SetFluid(1, Air(ratio));
    SetTableUnits(network->ConfigOptions);
    network->ConfigOptions.Atmosphere_bar_a = 1.01325;
    network->ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
    const int t1 = b.Tank(100, 100, 0.1);
    const int t2 = b.EndPressure(300, 100, 0.0);
    const int pipe = b.Pipe(t1, t2, 100.0, 0.1);
    // Set by hand because the network is not solved; the Mach number is worked out from this
    // velocity.
    network->GetPipe(pipe).ExitVelocity_ms = 20.0;
    TStringGrid grid(26, 0);
    int finish = -1;
    network->PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
    EXPECT_EQ(GridRow(grid, 0, 13),
              (Row{"Pipe Id", "Pipe Name", "Fluid Zone", "Material", "Inner Diameter", "Length", "Mass Flow",
                   "Gas Flow", "Entry Velocity", "Exit Velocity", "Exit Mach#", "Friction Loss", "Entry Fitt. Loss"}));
    EXPECT_EQ(grid.Cells(21, 0), "Exit Elevation");
    // The gas table has 22 columns, 0 to 21: the 20 of the liquid table, with Velocity split into
    // entry and exit and the Mach number added.
    EXPECT_EQ(grid.Cells(22, 0), "");
    EXPECT_EQ(grid.Cells(10, 2), ratio > 0 ? "0.0582" : "?? Specific Heat Ratio not defined in Fluid Data");
  }
}

}  // namespace
}  // namespace corvane
