// The input-data sheets of the edit grid on a water line carrying one item of
// each kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engineering/constants.h"
#include "engineering/number_format.h"
#include "network/network.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::AddOrifice;
using testing::AddPump;
using testing::AddValve;
using testing::TNetworkBuilder;
using Row = std::vector<std::string>;

// Reads only the first cols cells, so a sheet narrower than the nine-column grid can be compared
// without its unused columns.
Row GridRow(const TStringGrid& grid, int row, int cols) {
  Row cells;
  for (int col = 0; col < cols; ++col) cells.push_back(grid.Cells(col, row));
  return cells;
}

// T1 -P1 FCV (in use)-> J2 -P2 FCV (not in use)-> J3 -P3 PRV-> E4, water;
// a closed pipe P4 from J2 to E4 carrying a fixed-flow pump.
class InputGrids : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  // Must stay declared after network_, because members are initialised in declaration order and
  // this reference binds to the object it owns.
  TNetwork& n = *network_;
  // Starts with no rows; the populate calls set the row count themselves.
  TStringGrid grid{9, 0};
  // Not a possible row index, so a call that left finish unset would fail the first check on it.
  int finish = -1;

  void SetUp() override {
    SetDecimalSeparator('.');
    TNetworkBuilder b(n);
    TFluid water;
    water.SetName("Water");
    water.density_kgs_m3 = 998.0;
    water.degrees_K = 288.15;
    b.SetFluid(1, water);
    TConfigOptions& c = n.ConfigOptions;
    c.UnitOfDiameter = unt_mm;
    c.UnitOfFlow = unt_m3_hour;
    c.UnitOfMassFlow = unt_kg_sec;
    c.UnitOfSurfacePressure = unt_Bar_G;
    c.UnitOfGasFlow = unt_SCMH;
    c.Atmosphere_bar_a = 1.01325;
    const int t1 = b.Tank(100, 100, 0, 2.0, 10.0);
    const int j2 = b.Joint(300, 100, 5.0);
    const int j3 = b.Joint(500, 100);
    const int e4 = b.EndPressure(700, 100, 1.5);
    // The tests rely on pipes being numbered 1 to 4 in the order they are added here, and on nodes
    // being numbered the same way above.
    b.Pipe(t1, j2, 100.0, 0.1);
    b.Pipe(j2, j3, 50.0, 0.1);
    b.Pipe(j3, e4, 25.0, 0.1);
    b.ClosedPipe(j2, e4, 10.0, 0.1);
    for (int pipe = 1; pipe <= 4; ++pipe) n.GetPipe(pipe).SetName("P" + std::to_string(pipe));
    AddValve(n.GetPipe(1), TControlType::FCV).FlowControl_m3s = 0.01;
    n.GetPipe(1).FlowControl.SetName("V1");
    AddValve(n.GetPipe(2), TControlType::FCV).FlowControl_m3s = 0.02;
    // The valve stays on the pipe with its setting but is out of the calculation, which gives the
    // sheets a row to list or leave out.
    n.GetPipe(2).FlowControlUseInCalc = false;
    AddValve(n.GetPipe(3), TControlType::PRV, 0);
    n.GetPipe(3).FlowControl.RegulatedPressure_Bar_g = 2.5;
    // The only pump of the network sits on the closed pipe, so a pump sheet that ignored closed
    // pipes' state would show it.
    AddPump(n.GetPipe(4), TPumpType::PumpFixedFlow);
  }
};

// 0.01 m³/s = 36 m³/hour = 9.98 kg/s.
TEST_F(InputGrids, FcvSheet) {
  n.PopulateStringGridFCVData(true, true, grid, 0, finish);
  // finish is the index of the last row filled: headings in row 0, units in row 1, the two valves
  // in rows 2 and 3. The row count is therefore one more.
  EXPECT_EQ(finish, 3);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(GridRow(grid, 0, 8),
            (Row{"Pipe Id", "Pipe Name", "Nom. Size", "Diameter", "FCV Name", "Flow Rate", "Mass Flow", ""}));
  EXPECT_EQ(GridRow(grid, 1, 8), (Row{"", "", "", "mm", "", "m³/hour", "kg/sec", "Used in Model"}));
  EXPECT_EQ(GridRow(grid, 2, 8), (Row{"1", "P1", "", "100.000", "V1", "36.0000", "9.9800", "Yes"}));
  // 0.02 m³/s x 3600 = 72 m³/hour, and 0.02 x 998 = 19.96 kg/s. The valve has no name, so its cell
  // stays empty.
  EXPECT_EQ(GridRow(grid, 3, 8), (Row{"2", "P2", "", "100.000", "", "72.0000", "19.9600", "No (Not In Use)"}));
  EXPECT_EQ(grid.ColWidths(0), 50);
  // With the second flag false the valve not in use is left out, and the last row is 2.
  n.PopulateStringGridFCVData(true, false, grid, 0, finish);
  EXPECT_EQ(finish, 2);
}

TEST_F(InputGrids, PrvSheetAndAnEmptyKind) {
  n.PopulateStringGridPRVData(true, true, grid, 0, finish);
  EXPECT_EQ(GridRow(grid, 1, 7), (Row{"", "", "", "mm", "", "bar.g", "Used in Model"}));
  EXPECT_EQ(GridRow(grid, 2, 7), (Row{"3", "P3", "", "100.000", "", "2.5000", "Yes"}));
  TStringGrid empty(9, 0);
  n.PopulateStringGridBPVData(true, true, empty, 0, finish);
  // No pipe carries a BPV, so only the heading and unit rows are written and finish stays at 1.
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(empty.RowCount(), 2);
  EXPECT_EQ(empty.Cells(5, 0), "BPV Pressure");
}

TEST_F(InputGrids, ClosedPipePumpIsOnNoPumpSheet) {
  n.PopulateStringGridPumpsFixedFlowData(true, true, grid, 0, finish);
  // Row 1 is the unit row, so the sheet holds no pump.
  EXPECT_EQ(finish, 1);
  n.PopulateStringGridPumpsCurveData(true, true, grid, 0, finish);
  EXPECT_EQ(finish, 1);
  // The headings are written even when no pump follows them.
  EXPECT_EQ(GridRow(grid, 0, 8),
            (Row{"Pipe Id", "Pipe Name", "Nom. Size", "Diameter", "Pump Name", "Speed", "Imp. Diam.", "Curve"}));
  EXPECT_EQ(grid.Cells(8, 1), "Used in Model");
}

TEST_F(InputGrids, PipeAndNodeSheets) {
  n.PopulateStringGridPipeData(grid, 0, finish);
  // Two heading rows and pipes 1 to 3 give 4; the closed pipe P4 has no row.
  EXPECT_EQ(finish, 4);
  EXPECT_EQ(GridRow(grid, 0, 9), (Row{"Pipe Id", "Pipe Name", "Nom. Size", "Material", "Sch / Class", "Diameter",
                                      "Roughness", "Length", "Pipe Notes"}));
  // Row 3 is pipe 2, which is 50 m long.
  EXPECT_EQ(grid.Cells(7, 3), "50.000");
  TStringGrid tanks(9, 0);
  n.PopulateStringGridTankData(tanks, 0, finish);
  EXPECT_EQ(finish, 2);
  // The columns run elevation, liquid level, surface pressure, whereas the builder call in SetUp
  // takes the same values in the reverse order.
  EXPECT_EQ(GridRow(tanks, 2, 6), (Row{"1", "Tank", "", "10.000", "2.000", "0.0000"}));
  TStringGrid ends(9, 0);
  n.PopulateStringGridEndPressureData(ends, 0, finish);
  EXPECT_EQ(GridRow(ends, 2, 5), (Row{"4", "Demand Pressure", "", "0.000", "1.5000"}));
  EXPECT_EQ(ends.ColWidths(0), 55);
  TStringGrid joints(9, 0);
  n.PopulateStringGridJointData(joints, 0, finish);
  // Joints 2 and 3 fill rows 2 and 3.
  EXPECT_EQ(finish, 3);
  EXPECT_EQ(joints.Cells(4, 0), "In Flow Demand");
  EXPECT_EQ(joints.Cells(4, 1), "m³/hour");
}

TEST_F(InputGrids, AllGasFcvSheetShowsTheGasFlowUnit) {
  TFluid air;
  air.SetName("Air");
  air.FluidIsGas = true;
  air.density_kgs_m3 = 1.2;
  air.degrees_K = 288.15;
  // Replaces the water of zone 1 after the network is built, so the unit heading has to come from
  // the fluid present when the sheet is filled.
  TNetworkBuilder(n).SetFluid(1, air);
  n.PopulateStringGridFCVData(true, true, grid, 0, finish);
  EXPECT_EQ(grid.Cells(5, 1), "SCMH");
  // 0.01 m³/s at 1.2 kg/m³ = 0.012 kg/s, 43.2 kg/h; at 15 °C and 1.01325 bar a
  // the gas is at its own reference state: 36 SCMH.
  EXPECT_EQ(grid.Cells(5, 2), "36.0000");
}

TEST_F(InputGrids, AutoSizedOrificeShowsAutoSizeInDesignMode) {
  // Pipe 2 has the only orifice, so its data is in row 2, the first below the two heading rows.
  AddOrifice(n.GetPipe(2));
  n.GetPipe(2).ComponentPressure->Orifice.AutoSize = true;
  n.PopulateStringGridComponentOrifice(true, true, grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(5, 2), "Auto Size");
  EXPECT_EQ(grid.Cells(7, 1), "Used in Model");
  // The last argument switches from design to results mode. AutoSize is still set, yet the cell
  // now shows the orifice's diameter in mm in place of the words.
  n.PopulateStringGridComponentOrifice(true, true, grid, 0, finish, true);
  EXPECT_EQ(grid.Cells(5, 2), "50.000");
}

}  // namespace
}  // namespace corvane
