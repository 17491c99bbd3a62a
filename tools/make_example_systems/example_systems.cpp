#include "example_systems.h"

#include <algorithm>
#include <array>
#include <set>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "engineering/text_file.h"
#include "items/component_pressure.h"
#include "items/flow_control.h"
#include "items/pump.h"

namespace corvane::examples {
namespace {

constexpr double kLitre = 0.001;  // m3

// Pipe tables used by the examples.
constexpr const char* kSteelSch40 = "Steel_ANSI_Sch40.cvpi";
constexpr const char* kDuctileIron = "DuctileIron_ISO2531_K9_CML.cvpi";
constexpr const char* kPE100Sdr11 = "PE100_ISO4427_SDR11.cvpi";

TPipeSizeRef Steel(const char* nominal) { return {kSteelSch40, nominal}; }
TPipeSizeRef DuctileIron(const char* nominal) { return {kDuctileIron, nominal}; }
TPipeSizeRef PE100(const char* nominal) { return {kPE100Sdr11, nominal}; }

// Node positions: grid points counted from a corner of the drawing (the grid
// is 40 drawing units), nodes a few grid spacings apart, so that every example
// fits on a screen at a zoom where its symbols and labels can be read.
constexpr int kGridSpacing = 40;
constexpr int kOriginX = 2000;
constexpr int kOriginY = 2000;
constexpr int GridX(int column) { return kOriginX + kGridSpacing * column; }
constexpr int GridY(int row) { return kOriginY + kGridSpacing * row; }

constexpr TFittingPosition kEntry = TFittingPosition::EntryFitting;
constexpr TFittingPosition kExit = TFittingPosition::ExitFitting;

// Water at 20 °C (a new fluid) is the zone fluid of the liquid examples; they
// are solved by linear theory followed by Newton, flows shown in L/s.
void ConfigureLiquidSystem(TNetwork& network) {
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  network.ConfigOptions.UnitOfFlow = unt_L_sec;
  network.ConfigOptions.ShowNodeName = true;
  network.ConfigOptions.ShowPipeName = true;
}

// A gas system shows its pipes' standard gas flow and its pressure losses in
// bar, the settings the Calculate command would otherwise change (and tell
// the person so) on the first solve.
void ConfigureGasSystem(TNetwork& network, const TFluid& gas, TMethodOfSolution method,
                        TMethodOfCalculationCompressible equation) {
  network.ZoneFluid(1).CopyFluid(gas);
  network.ConfigOptions.MethodOfSolution = method;
  network.ConfigOptions.MethodOfCalculationCompressible = equation;
  network.ConfigOptions.ShowNodeName = true;
  network.ConfigOptions.ShowPipeName = true;
  network.ConfigOptions.ShowPipeFlowRate = false;
  network.ConfigOptions.ShowPipeMassFlowRate = false;
  network.ConfigOptions.ShowPipeGasFlowRate = true;
  network.ConfigOptions.UnitOfPressureLoss = unt_Bar_G;
}

// A gas at 0 bar g (the atmosphere of the system) and the given temperature.
TFluid Gas(const char* name, const char* formula, double degrees_K, double density_kg_m3, double centipoise,
           double specificHeatRatio) {
  TFluid gas;
  gas.SetName(name);
  gas.SetChemicalFormula(formula);
  gas.degrees_K = degrees_K;
  gas.pressure_bar_g = 0;
  gas.density_kgs_m3 = density_kg_m3;
  gas.centipoise = centipoise;
  gas.centistokes = KinematicViscosity_cSt(centipoise, density_kg_m3);
  gas.vapourPressure_bar_a = 0;
  gas.specificHeatRatio = specificHeatRatio;
  gas.FluidIsGas = true;
  return gas;
}

// Pipeline-quality natural gas (about 90 % methane, specific gravity 0.56)
// at standard conditions, 15 °C and 1.01325 bar a.
TFluid NaturalGas() { return Gas("Natural Gas (SG 0.56)", "CH4", 288.15, 0.68, 0.0108, 1.31); }

// Dry air at 20 °C and 1.01325 bar a.
TFluid Air() { return Gas("Air", "N2 O2", 293.15, 1.204, 0.0181, 1.40); }

// ---------------------------------------------------------------------------
// 1. A pumped transfer between two tanks.

void BuildPumpedTransfer(TExampleBuilder& b) {
  TNetwork& n = b.Network();
  ConfigureLiquidSystem(n);
  const double density = n.ZoneFluid(1).density_kgs_m3;

  const int supply = b.Tank("Supply tank", GridX(0), GridY(7), 0.0, 3.0, 0.0);
  const int suction = b.Joint("Pump suction", GridX(7), GridY(7), 0.0);
  const int discharge = b.Joint("Pump discharge", GridX(14), GridY(7), 0.0);
  const int hillFoot = b.Joint("Rising main end", GridX(14), GridY(0), 25.0);
  const int delivery = b.Tank("Delivery tank", GridX(23), GridY(0), 28.0, 2.5, 0.0);

  const int p1 = b.Pipe(supply, suction, 6.0, Steel("150 mm"), "Suction");
  b.Fitting(p1, "EntSq", 1, kEntry);
  b.Fitting(p1, "GateV", 1, kEntry);
  b.Fitting(p1, "Elb90", 1, kExit);

  const int p2 = b.Pipe(suction, discharge, 30.0, Steel("100 mm"), "Pump discharge");
  b.Fitting(p2, "SwChkV", 1, kEntry);
  b.Fitting(p2, "GateV", 1, kEntry);
  b.Fitting(p2, "Elb90", 2, kExit);

  const int p3 = b.Pipe(discharge, hillFoot, 300.0, Steel("100 mm"), "Rising main");
  b.Fitting(p3, "Elb90", 4, kEntry);
  b.Fitting(p3, "Elb45", 2, kExit);

  const int p4 = b.Pipe(hillFoot, delivery, 60.0, Steel("100 mm"), "Delivery");
  b.Fitting(p4, "GateV", 1, kEntry);
  b.Fitting(p4, "Elb90", 1, kExit);
  b.Fitting(p4, "ExitCon", 1, kExit);

  // An end-suction pump, 2900 rpm, 200 mm impeller: the maker's curve in L/s.
  TPipe& pumped = n.GetPipe(p2);
  pumped.PumpCount = 1;
  pumped.PumpUseInCalc = true;
  pumped.PumpElevation_m = n.GetNode(suction).Elevation_m;
  TPump& pump = *pumped.Pump;
  pump.Name = "P-101";
  pump.PumpType = TPumpType::PumpFixedSpeed;
  pump.PumpPoints.FlowDisplayUnit = unt_L_sec;
  pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.NPSHrDisplayUnit = unt_m_hd_fluid;
  pump.PumpPoints.PowerDisplayUnit = unt_KW;
  struct TCurvePoint {
    double Flow_Ls, Head_m, Efficiency, NPSHr_m;
  };
  constexpr std::array<TCurvePoint, 6> kCurve{{
      {0.0, 52.0, 0.0, 1.4},
      {5.0, 51.0, 42.0, 1.6},
      {10.0, 48.5, 63.0, 2.0},
      {15.0, 44.0, 74.0, 2.7},
      {20.0, 37.5, 75.0, 3.6},
      {25.0, 29.0, 66.0, 4.9},
  }};
  for (const TCurvePoint& point : kCurve) {
    pump.AddPumpCurvePointFlowm3s(point.Flow_Ls * kLitre, point.Head_m, point.Efficiency, point.NPSHr_m, density);
  }
  pump.Speed_rpm = 2900;
  pump.ImpellerDiameter_m = 0.200;
  pump.PumpImpellerDiameterMin_m = 0.160;
  pump.PumpImpellerDiameterMax_m = 0.219;
  pump.PreferredOpRegionFromPercent = 70;
  pump.PreferredOpRegionToPercent = 120;
  pump.CopyBaseDataFromRunningData();
  pump.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
  pump.UpdateToStoredFluidHeadIfDisplaySetFluidHead(density);
  pump.calcPumpCurves(density);
}

// ---------------------------------------------------------------------------
// 2. A looped town distribution network fed from two tanks.

// Columns A to F west to east, rows 1 to 4 north to south.
constexpr int kTownColumns = 5;
constexpr int kTownRows = 4;

struct TTownJoint {
  double Elevation_m;
  double Demand_Ls;
};

// Ground falls from the west hills towards the river in the east.
constexpr std::array<std::array<TTownJoint, kTownColumns>, kTownRows> kTown{{
    {{{24, 2.5}, {22, 3.5}, {19, 4.0}, {17, 3.5}, {15, 4.0}}},
    {{{22, 4.0}, {20, 5.5}, {17, 6.5}, {15, 5.5}, {13, 3.5}}},
    {{{21, 3.5}, {19, 5.0}, {16, 8.5}, {14, 6.0}, {12, 4.0}}},
    {{{20, 2.0}, {18, 3.0}, {15, 5.0}, {13, 3.5}, {11, 2.5}}},
}};

std::string TownName(int column, int row) {
  return std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
}

// Streets 7 grid spacings apart west to east, 6 north to south; the two
// tanks 5 spacings off the grid.
constexpr int TownX(int column) { return GridX(5 + 7 * column); }
constexpr int TownY(int row) { return GridY(6 * row); }

void BuildLoopedDistribution(TExampleBuilder& b) {
  TNetwork& n = b.Network();
  ConfigureLiquidSystem(n);

  std::array<std::array<int, kTownColumns>, kTownRows> id{};
  for (int row = 0; row < kTownRows; ++row) {
    for (int column = 0; column < kTownColumns; ++column) {
      const TTownJoint& joint = kTown[row][column];
      id[row][column] =
          b.DemandJoint(TownName(column, row), TownX(column), TownY(row), joint.Elevation_m, joint.Demand_Ls * kLitre);
    }
  }
  const int west = b.Tank("Hill reservoir", GridX(0), TownY(1), 58.0, 4.0, 0.0);
  const int east = b.Tank("Water tower", TownX(kTownColumns - 1) + 5 * kGridSpacing, TownY(2), 50.0, 6.0, 0.0);

  // Trunk mains from the two tanks.
  b.Pipe(west, id[1][0], 1200.0, DuctileIron("250 mm"), "West trunk");
  b.Pipe(east, id[2][kTownColumns - 1], 900.0, DuctileIron("200 mm"), "East trunk");

  // The street mains: the two middle rows carry the through flow. Each main
  // is drawn in the direction its peak flow takes; those listed here run
  // against the west-to-east, north-to-south order of the grid. A main is
  // named after its two streets in the direction it is drawn.
  const std::set<std::string> reversed{"D2-E2", "C3-D3", "D3-E3", "C4-D4", "D4-E4", "A1-A2",
                                       "B1-B2", "C1-C2", "D1-D2", "E1-E2", "D2-D3", "E2-E3"};
  const auto main = [&](int fromRow, int fromColumn, int toRow, int toColumn, double length_m, const char* size) {
    int from = id[fromRow][fromColumn];
    int to = id[toRow][toColumn];
    std::string name = TownName(fromColumn, fromRow) + "-" + TownName(toColumn, toRow);
    if (reversed.count(name) > 0) {
      std::swap(from, to);
      name = TownName(toColumn, toRow) + "-" + TownName(fromColumn, fromRow);
    }
    b.Pipe(from, to, length_m, DuctileIron(size), name);
  };
  for (int row = 0; row < kTownRows; ++row) {
    const bool middle = row == 1 || row == 2;
    for (int column = 0; column + 1 < kTownColumns; ++column) {
      main(row, column, row, column + 1, 400.0, middle ? (column < 2 ? "150 mm" : "100 mm") : "80 mm");
    }
  }
  for (int row = 0; row + 1 < kTownRows; ++row) {
    for (int column = 0; column < kTownColumns; ++column) {
      const bool middle = row == 1;
      main(row, column, row + 1, column, 300.0, middle ? "100 mm" : "80 mm");
    }
  }
}

// ---------------------------------------------------------------------------
// 3. Control valves: a pressure-reducing valve for a low zone, a flow control
// valve filling a service reservoir and a back-pressure (pressure-sustaining)
// valve releasing surplus to a lower reservoir.

void BuildControlValves(TExampleBuilder& b) {
  TNetwork& n = b.Network();
  ConfigureLiquidSystem(n);

  // Columns 7 grid spacings apart; the service reservoir's row above the
  // trunk main, the low zone's two rows below it.
  const auto x = [](int column) { return GridX(7 * column); };
  constexpr int kServiceRow = GridY(0);
  constexpr int kTrunkRow = GridY(5);
  constexpr int kLowRow1 = GridY(11);
  constexpr int kLowRow2 = GridY(17);
  const int source = b.Tank("Hill reservoir", x(0), kTrunkRow, 95.0, 4.0, 0.0);
  const int valveHouse = b.Joint("Valve house", x(1), kTrunkRow, 80.0);
  const int high = b.DemandJoint("High Street", x(2), kTrunkRow, 60.0, 6.0 * kLitre);
  const int mill = b.DemandJoint("Mill Road", x(3), kTrunkRow, 55.0, 5.0 * kLitre);
  const int ridge = b.DemandJoint("Ridge End", x(4), kTrunkRow, 50.0, 3.0 * kLitre);
  const int sustainedInlet = b.Joint("PSV inlet", x(5), kTrunkRow, 30.0);
  const int sustainedOutlet = b.Joint("PSV outlet", x(6), kTrunkRow, 27.0);
  const int lower = b.Tank("Lower reservoir", x(7), kTrunkRow, 25.0, 3.0, 0.0);
  const int fillInlet = b.Joint("FCV outlet", x(3), kServiceRow, 58.0);
  const int service = b.Tank("Service reservoir", x(4), kServiceRow, 62.0, 3.0, 0.0);
  const int lowInlet = b.DemandJoint("Low zone inlet", x(2), kLowRow1, 22.0, 1.5 * kLitre);
  const int station = b.DemandJoint("Station Road", x(3), kLowRow1, 18.0, 4.0 * kLitre);
  const int quay = b.DemandJoint("Quay Street", x(4), kLowRow1, 15.0, 2.0 * kLitre);
  const int park = b.DemandJoint("Park Lane", x(2), kLowRow2, 20.0, 3.0 * kLitre);
  const int school = b.DemandJoint("School Lane", x(3), kLowRow2, 16.0, 2.5 * kLitre);
  const int harbour = b.DemandJoint("Harbour", x(4), kLowRow2, 12.0, 4.0 * kLitre);

  b.Pipe(source, valveHouse, 800.0, DuctileIron("250 mm"), "Outlet main");
  b.Pipe(valveHouse, high, 600.0, DuctileIron("250 mm"), "Trunk 1");
  b.Pipe(high, mill, 500.0, DuctileIron("200 mm"), "Trunk 2");
  b.Pipe(mill, ridge, 500.0, DuctileIron("150 mm"), "Trunk 3");
  b.Pipe(ridge, sustainedInlet, 1500.0, DuctileIron("150 mm"), "Overflow main");
  const int psv = b.Pipe(sustainedInlet, sustainedOutlet, 20.0, DuctileIron("150 mm"), "PSV");
  b.Pipe(sustainedOutlet, lower, 200.0, DuctileIron("150 mm"), "Lower inlet");
  const int fcv = b.Pipe(mill, fillInlet, 30.0, DuctileIron("100 mm"), "FCV");
  b.Pipe(fillInlet, service, 250.0, DuctileIron("150 mm"), "Reservoir inlet");
  const int prv = b.Pipe(high, lowInlet, 40.0, DuctileIron("150 mm"), "PRV");
  b.Pipe(lowInlet, station, 400.0, DuctileIron("100 mm"), "Low main 1");
  b.Pipe(station, quay, 400.0, DuctileIron("80 mm"), "Low main 2");
  b.Pipe(lowInlet, park, 350.0, DuctileIron("100 mm"), "Low main 3");
  b.Pipe(park, school, 400.0, DuctileIron("80 mm"), "Low main 4");
  b.Pipe(station, school, 350.0, DuctileIron("80 mm"), "Link 1");
  b.Pipe(quay, harbour, 350.0, DuctileIron("80 mm"), "Link 2");
  b.Pipe(school, harbour, 400.0, DuctileIron("80 mm"), "Low main 5");

  const auto valve = [&](int pipeId, TControlType type, const char* name) -> TFlowControl& {
    TPipe& pipe = n.GetPipe(pipeId);
    pipe.FlowControlCount = 1;
    pipe.FlowControlUseInCalc = true;
    pipe.FlowControlPositionPercentageAlongPipe = 50.0;
    pipe.FlowControl.ControlType = type;
    pipe.FlowControl.SetName(name);
    return pipe.FlowControl;
  };
  TFlowControl& fill = valve(fcv, TControlType::FCV, "FCV-1");
  fill.FlowControlFlowType = TFlowType::VolumeFlow;
  fill.FlowControlDisplayUnit = unt_L_sec;
  fill.FlowControl_m3s = 8.0 * kLitre;
  valve(prv, TControlType::PRV, "PRV-1").RegulatedPressure_Bar_g = 4.0;
  valve(psv, TControlType::BPV, "PSV-1").RegulatedPressure_Bar_g = 5.2;
}

// ---------------------------------------------------------------------------
// 4. Pressure-loss components: a cooling-water system with a Cv control valve,
// a balancing orifice, coolers given by loss curves and closed standby pipes.

void AddCoolerCurve(TPipe& pipe, const char* name, double scale, double density) {
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressurePositionPercentageAlongPipe = 50.0;
  TComponentPressure& cooler = *pipe.ComponentPressure;
  cooler.SetName(name);
  cooler.PressureType = TPressureType::ComponentPressureCurve;
  cooler.CurvePoints.FlowDisplayUnit = unt_L_sec;
  cooler.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  // Shell-and-tube cooler, tube side: loss rising with the square of the flow.
  constexpr std::array<std::array<double, 2>, 5> kLoss{{{0, 0}, {5, 0.9}, {10, 3.4}, {15, 7.6}, {20, 13.5}}};
  for (const auto& point : kLoss) cooler.AddCurvePointFlowm3s(point[0] * kLitre, point[1] * scale, density);
  cooler.UpdateToStoredFluidHeadIfDisplaySetFluidHead(density);
}

void BuildPressureLossComponents(TExampleBuilder& b) {
  TNetwork& n = b.Network();
  ConfigureLiquidSystem(n);
  const double density = n.ZoneFluid(1).density_kgs_m3;

  // The header tank, branches A to C, the standby branch D and the basin
  // 8 grid spacings apart; the branches' rows 6 apart.
  const auto x = [](int column) { return GridX(8 * column); };
  const auto y = [](int row) { return GridY(6 * row); };
  const int header = b.Tank("Header tank", x(0), y(0), 13.0, 2.0, 0.0);
  const int a0 = b.Joint("Supply header A", x(1), y(0), 4.0);
  const int b0 = b.Joint("Supply header B", x(2), y(0), 4.0);
  const int c0 = b.Joint("Supply header C", x(3), y(0), 4.0);
  const int d0 = b.Joint("Standby header", x(4), y(0), 4.0);
  const int a1 = b.Joint("TCV-101 outlet", x(1), y(1), 3.0);
  const int b1 = b.Joint("FO-102 outlet", x(2), y(1), 3.0);
  const int c1 = b.Joint("Strainer outlet", x(3), y(1), 3.0);
  const int d1 = b.Joint("Standby cooler", x(4), GridY(9), 3.0);
  const int a2 = b.Joint("Cooler A outlet", x(1), y(2), 2.0);
  const int b2 = b.Joint("Cooler B outlet", x(2), y(2), 2.0);
  const int c2 = b.Joint("Cooler C outlet", x(3), y(2), 2.0);
  const int a3 = b.Joint("Return header A", x(1), y(3), 1.0);
  const int b3 = b.Joint("Return header B", x(2), y(3), 1.0);
  const int c3 = b.Joint("Return header C", x(3), y(3), 1.0);
  const int d3 = b.Joint("Return main", x(4), y(3), 1.0);
  const int basin = b.Tank("Return basin", x(5), y(3), 0.0, 3.0, 0.0);

  const int supply = b.Pipe(header, a0, 60.0, Steel("200 mm"), "Supply main");
  b.Fitting(supply, "EntSq", 1, kEntry);
  b.Fitting(supply, "Elb90", 2, kExit);
  b.Pipe(a0, b0, 20.0, Steel("200 mm"), "Header 1");
  b.Pipe(b0, c0, 20.0, Steel("150 mm"), "Header 2");

  const int tcv = b.Pipe(a0, a1, 15.0, Steel("100 mm"), "Branch A in");
  b.Fitting(tcv, "TeeBranch", 1, kEntry);
  const int coolerA = b.Pipe(a1, a2, 10.0, Steel("100 mm"), "Cooler A");
  const int outA = b.Pipe(a2, a3, 15.0, Steel("100 mm"), "Branch A out");
  b.Fitting(outA, "GateV", 1, kExit);

  const int orifice = b.Pipe(b0, b1, 15.0, Steel("100 mm"), "Branch B in");
  b.Fitting(orifice, "TeeBranch", 1, kEntry);
  const int coolerB = b.Pipe(b1, b2, 10.0, Steel("100 mm"), "Cooler B");
  const int outB = b.Pipe(b2, b3, 15.0, Steel("100 mm"), "Branch B out");
  b.Fitting(outB, "GateV", 1, kExit);

  const int strainer = b.Pipe(c0, c1, 15.0, Steel("100 mm"), "Branch C in");
  b.Fitting(strainer, "Elb90", 1, kEntry);
  const int coolerC = b.Pipe(c1, c2, 10.0, Steel("100 mm"), "Cooler C");
  const int outC = b.Pipe(c2, c3, 15.0, Steel("100 mm"), "Branch C out");
  b.Fitting(outC, "GateV", 1, kExit);

  b.Pipe(a3, b3, 20.0, Steel("150 mm"), "Return 1");
  b.Pipe(b3, c3, 20.0, Steel("200 mm"), "Return 2");
  b.Pipe(c3, d3, 20.0, Steel("200 mm"), "Return 3");
  const int returnMain = b.Pipe(d3, basin, 40.0, Steel("200 mm"), "Return main");
  b.Fitting(returnMain, "ExitCon", 1, kExit);

  // Standby cooler D and the crossover between branches A and B, valved off.
  b.ClosedPipe(c0, d0, 20.0, Steel("150 mm"), "Standby header");
  b.ClosedPipe(d0, d1, 25.0, Steel("100 mm"), "Standby cooler in");
  b.ClosedPipe(d1, d3, 25.0, Steel("100 mm"), "Standby cooler out");
  b.ClosedPipe(a1, b1, 20.0, Steel("100 mm"), "Crossover A-B");

  // Temperature control valve TCV-101: a globe valve of Cv 95 (US gpm at 1 psi).
  TPipe& tcvPipe = n.GetPipe(tcv);
  tcvPipe.ComponentPressureCount = 1;
  tcvPipe.ComponentPressureUseInCalc = true;
  tcvPipe.ComponentPressurePositionPercentageAlongPipe = 50.0;
  tcvPipe.ComponentPressure->SetName("TCV-101");
  tcvPipe.ComponentPressure->PressureType = TPressureType::ComponentPressureCv;
  tcvPipe.ComponentPressure->Cv = 95.0;

  // Balancing orifice FO-102: a sharp-edged plate, 60 mm bore, at the end of
  // its pipe, the following pipe's bore as its downstream diameter.
  TPipe& orificePipe = n.GetPipe(orifice);
  orificePipe.ComponentPressureCount = 1;
  orificePipe.ComponentPressureUseInCalc = true;
  orificePipe.ComponentPressurePositionPercentageAlongPipe = 90.0;
  orificePipe.ComponentPressure->SetName("FO-102");
  orificePipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& plate = orificePipe.ComponentPressure->Orifice;
  plate.OrificeType = TOrificeType::OrificeSharpEdged;
  plate.D0_m = 0.060;
  plate.D0_DisplayUnit = unt_mm;
  plate.Thickness_m = 0.003;
  plate.UpdatePipeInfoAndCalculateK0(orificePipe.InnerDiameter_m, n.GetPipe(coolerB).InnerDiameter_m);

  // Basket strainer on branch C: 1.5 m of water at its rated flow.
  TPipe& strainerPipe = n.GetPipe(strainer);
  strainerPipe.ComponentPressureCount = 1;
  strainerPipe.ComponentPressureUseInCalc = true;
  strainerPipe.ComponentPressurePositionPercentageAlongPipe = 50.0;
  strainerPipe.ComponentPressure->SetName("Strainer S-103");
  strainerPipe.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
  strainerPipe.ComponentPressure->CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  strainerPipe.ComponentPressure->FixedPressureLoss_mHd = 1.5;
  strainerPipe.ComponentPressure->UpdateToStoredFluidHeadIfDisplaySetFluidHead(density);

  AddCoolerCurve(n.GetPipe(coolerA), "Cooler E-101", 1.0, density);
  AddCoolerCurve(n.GetPipe(coolerB), "Cooler E-102", 1.0, density);
  AddCoolerCurve(n.GetPipe(coolerC), "Cooler E-103", 1.6, density);
}

// ---------------------------------------------------------------------------
// 5. A natural gas distribution grid.

constexpr int kGasColumns = 5;
constexpr int kGasRows = 4;

// Customer load per node (standard m3/h); 0 for a plain junction.
constexpr std::array<std::array<double, kGasColumns>, kGasRows> kGasLoad{{
    {{0, 120, 150, 120, 90}},
    {{150, 220, 250, 280, 120}},
    {{120, 250, 300, 220, 150}},
    {{90, 150, 180, 150, 0}},
}};

std::string GasName(int column, int row) {
  return "G" + std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
}

// Streets 8 grid spacings apart west to east, 7 north to south.
constexpr int GasX(int column) { return GridX(10 + 8 * column); }
constexpr int GasY(int row) { return GridY(7 * row); }

void BuildNaturalGasDistribution(TExampleBuilder& b) {
  TNetwork& n = b.Network();
  ConfigureGasSystem(n, NaturalGas(), TMethodOfSolution::CompressibleNodeAdjust,
                     TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation);
  n.ConfigOptions.ShowPipeName = false;

  std::array<std::array<int, kGasColumns>, kGasRows> id{};
  for (int row = 0; row < kGasRows; ++row) {
    for (int column = 0; column < kGasColumns; ++column) {
      id[row][column] = b.GasDemandJoint(GasName(column, row), GasX(column), GasY(row), 10.0, kGasLoad[row][column]);
    }
  }
  const int gate = b.Tank("City gate station", GridX(0), GasY(1), 10.0, 0.0, 4.0);
  const int feed = b.Joint("Feeder valve", GridX(5), GasY(1), 10.0);
  b.Pipe(gate, feed, 600.0, PE100("DN/OD 250"), "Feeder main");
  b.Pipe(feed, id[1][0], 250.0, PE100("DN/OD 200"));
  b.Pipe(feed, id[2][0], 250.0, PE100("DN/OD 140"));

  for (int row = 0; row < kGasRows; ++row) {
    const bool middle = row == 1 || row == 2;
    for (int column = 0; column + 1 < kGasColumns; ++column) {
      b.Pipe(id[row][column], id[row][column + 1], 500.0, PE100(middle ? "DN/OD 160" : "DN/OD 110"));
    }
  }
  // Cross connections run outwards from the two middle rows, which carry the
  // gas east; between those rows, towards the east end, gas turns north.
  for (int row = 0; row + 1 < kGasRows; ++row) {
    for (int column = 0; column < kGasColumns; ++column) {
      const bool northwards = row == 0 || (row == 1 && column >= 3);
      const int south = id[row][column];
      const int north = id[row + 1][column];
      b.Pipe(northwards ? north : south, northwards ? south : north, 450.0, PE100(row == 1 ? "DN/OD 125" : "DN/OD 90"));
    }
  }

  // Industrial customers: each takes what its service line delivers into its
  // own pressure regulator, whose inlet is held at 3.5 bar g.
  const int bakery = b.EndPressure("Bakery", GasX(kGasColumns), GasY(0), 10.0, 3.5);
  const int brickworks = b.EndPressure("Brickworks", GasX(kGasColumns), GasY(1), 10.0, 3.5);
  const int laundry = b.EndPressure("Laundry", GasX(kGasColumns), GasY(3), 10.0, 3.5);
  b.Pipe(id[0][4], bakery, 600.0, PE100("DN/OD 40"), "Bakery service");
  b.Pipe(id[1][4], brickworks, 800.0, PE100("DN/OD 63"), "Brickworks service");
  b.Pipe(id[3][4], laundry, 600.0, PE100("DN/OD 40"), "Laundry service");
}

// ---------------------------------------------------------------------------
// 6. A compressed-air ring main.

void BuildCompressedAirRing(TExampleBuilder& b) {
  TNetwork& n = b.Network();
  ConfigureGasSystem(n, Air(), TMethodOfSolution::CompressibleNodeAdjust,
                     TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation);

  // The ring's corners 36 grid spacings apart west to east and 14 north to
  // south, the machines 4 spacings off the ring.
  const int receiver = b.Tank("Air receiver", GridX(0), GridY(11), 0.0, 0.0, 7.0);
  const int dryer = b.Joint("Dryer outlet", GridX(6), GridY(11), 0.0);

  // The ring, clockwise from the feed point.
  struct TRingNode {
    const char* Name;
    int X, Y;
    double Load_SCMH;
  };
  constexpr std::array<TRingNode, 10> kRing{{
      {"Ring feed", GridX(12), GridY(11), 0},
      {"NW corner", GridX(12), GridY(4), 0},
      {"Press shop", GridX(21), GridY(4), 30},
      {"Paint shop", GridX(30), GridY(4), 25},
      {"NE corner", GridX(39), GridY(4), 0},
      {"Test bay", GridX(39), GridY(11), 60},
      {"SE corner", GridX(39), GridY(18), 0},
      {"Assembly", GridX(30), GridY(18), 30},
      {"Packing", GridX(21), GridY(18), 20},
      {"SW corner", GridX(12), GridY(18), 0},
  }};
  std::array<int, kRing.size()> ring{};
  for (std::size_t i = 0; i < kRing.size(); ++i) {
    ring[i] = b.GasDemandJoint(kRing[i].Name, kRing[i].X, kRing[i].Y, 0.0, kRing[i].Load_SCMH);
  }

  b.Pipe(receiver, dryer, 15.0, Steel("80 mm"), "Receiver outlet");
  b.Pipe(dryer, ring[0], 30.0, Steel("80 mm"), "Feed main");
  // Air leaves the feed point both ways round and meets on the east side:
  // pipes run from ring node `from` to ring node `to`.
  struct TRingPipe {
    std::size_t From, To;
    double Length_m;
  };
  constexpr std::array<TRingPipe, 10> kRingPipes{{
      {0, 1, 40},
      {1, 2, 45},
      {2, 3, 45},
      {3, 4, 45},
      {4, 5, 40},
      {0, 9, 40},
      {9, 8, 45},
      {8, 7, 45},
      {7, 6, 45},
      {6, 5, 40},
  }};
  for (std::size_t i = 0; i < kRingPipes.size(); ++i) {
    const TRingPipe& pipe = kRingPipes[i];
    b.Pipe(ring[pipe.From], ring[pipe.To], pipe.Length_m, Steel("65 mm"), "Ring main " + std::to_string(i + 1));
  }

  // Drops to the machines, each with its own load.
  struct TDrop {
    std::size_t RingIndex;
    const char* Name;
    int X, Y;
    double Load_SCMH;
  };
  constexpr std::array<TDrop, 6> kDrops{{
      {2, "Press line 1", GridX(21), GridY(0), 60},
      {3, "Paint booth", GridX(30), GridY(0), 45},
      {4, "CNC cell", GridX(43), GridY(4), 50},
      {7, "Assembly tools", GridX(30), GridY(22), 90},
      {8, "Palletiser", GridX(21), GridY(22), 45},
      {9, "Workshop", GridX(8), GridY(18), 25},
  }};
  for (const TDrop& drop : kDrops) {
    const int machine = b.GasDemandJoint(drop.Name, drop.X, drop.Y, 0.0, drop.Load_SCMH);
    b.Pipe(ring[drop.RingIndex], machine, 12.0, Steel("25 mm"), std::string(drop.Name).substr(0, 14) + " drop");
    // A drop that runs down from the ring: the ring node's demand is shown
    // above and to the right, clear of the drop's label.
    TNode& ringNode = n.GetNode(ring[drop.RingIndex]);
    if (drop.Y > ringNode.y) ringNode.JointDischargeRelativeY = -ringNode.JointDischargeRelativeY;
  }
}

// ---------------------------------------------------------------------------
// 7. A building's cold water riser, drawn in isometric.

// Points of the isometric grid: u runs down to the right, v up to the right,
// w straight up, each one grid step (40 drawing units across, 20 up or down,
// or 40 up). Every point lies on a point the drawing snaps to in isometric.
constexpr int kIsoOriginX = kOriginX + kGridSpacing / 2;
constexpr int kIsoOriginY = kOriginY + 2 * kGridSpacing + kGridSpacing / 2;
constexpr int IsoX(int u, int v) { return kIsoOriginX + kGridSpacing * (u + v); }
constexpr int IsoY(int u, int v, int w) { return kIsoOriginY + kGridSpacing / 2 * (u - v) - kGridSpacing * w; }
// A storey is four vertical grid steps and 3.5 m.
constexpr int kStoreySteps = 4;
constexpr double kStorey_m = 3.5;

void BuildBuildingRiser(TExampleBuilder& b) {
  TNetwork& n = b.Network();
  ConfigureLiquidSystem(n);
  n.SetisometricDrawing();

  const int roof = 3 * kStoreySteps;
  const int tank = b.Tank("Roof tank", IsoX(0, 0), IsoY(0, 0, roof), 3 * kStorey_m, 1.5, 0.0);
  const int head = b.Joint("Riser head", IsoX(4, 0), IsoY(4, 0, roof), 3 * kStorey_m);
  const int p1 = b.Pipe(tank, head, 5.0, Steel("50 mm"), "Tank outlet");
  b.Fitting(p1, "EntSq", 1, kEntry);
  b.Fitting(p1, "GateV", 1, kEntry);
  b.Fitting(p1, "Elb90", 1, kExit);

  // Each floor's tee on the down-feed riser, with a wash room along u and a
  // kitchen back along v, each drawing 0.4 L/s.
  constexpr double kOutlet_Ls = 0.4;
  int above = head;
  for (int floor = 2; floor >= 0; --floor) {
    const int w = floor * kStoreySteps;
    const double elevation = floor * kStorey_m;
    const std::string level = "Level " + std::to_string(floor);
    const int tee = b.Joint(level + " tee", IsoX(4, 0), IsoY(4, 0, w), elevation);
    b.Pipe(above, tee, kStorey_m, Steel(floor == 0 ? "40 mm" : "50 mm"), level + " riser");
    const int wash = b.DemandJoint(level + " wash room", IsoX(9, 0), IsoY(9, 0, w), elevation, kOutlet_Ls * kLitre);
    const int kitchen = b.DemandJoint(level + " kitchen", IsoX(4, -5), IsoY(4, -5, w), elevation, kOutlet_Ls * kLitre);
    const int washPipe = b.Pipe(tee, wash, 6.0, Steel("25 mm"), level + " wash");
    b.Fitting(washPipe, "GateV", 1, kEntry);
    b.Fitting(washPipe, "Elb90", 2, kExit);
    const int kitchenPipe = b.Pipe(tee, kitchen, 6.0, Steel("25 mm"), level + " kitchen");
    b.Fitting(kitchenPipe, "GateV", 1, kEntry);
    b.Fitting(kitchenPipe, "Elb90", 2, kExit);
    above = tee;
  }
}

std::vector<TExampleSystem> MakeExampleSystems() {
  std::vector<TExampleSystem> examples;
  examples.push_back({"Common_PumpedTankTransfer",
                      false,
                      {"Pumped transfer between two tanks.",
                       "A centrifugal pump lifts water at 20 C from a ground-level supply tank to a delivery tank "
                       "on a hill 28 m higher, through 150 mm suction and 100 mm steel (schedule 40) pipework with "
                       "its entrance, valves, bends and exit fittings.",
                       "The pump P-101 is defined by its maker's curve of six points (head, efficiency and NPSHr "
                       "against flow). Calculate to find the duty point where the pump curve meets the system "
                       "curve, the pump's efficiency and power there, and the NPSH available at the pump."},
                      BuildPumpedTransfer});
  examples.push_back({"General_LoopedWaterDistribution",
                      false,
                      {"Looped town water distribution network.",
                       "A grid of cement-lined ductile iron mains (80 mm to 250 mm) supplies 20 street nodes with "
                       "peak-hour demands of 2 to 8.5 L/s. Water comes from a hill reservoir in the west and from "
                       "a water tower in the east.",
                       "Calculate to see how the two sources share the demand, the flow in every main and the "
                       "pressure at every node. Change a demand or close a main to study the effect on the "
                       "pressures in the grid."},
                      BuildLoopedDistribution});
  examples.push_back({"General_ControlValves",
                      false,
                      {"Control valves in a water supply zone.",
                       "A hill reservoir supplies a high-level zone along a trunk main. A pressure-reducing valve "
                       "(PRV-1, 4 bar g) feeds a low-lying zone, a flow control valve (FCV-1, 8 L/s) fills a service "
                       "reservoir, and a back-pressure valve acting as a pressure-sustaining valve (PSV-1, 5.2 bar g "
                       "at its inlet) releases the surplus to a lower reservoir while keeping the pressure up in the "
                       "high-level zone.",
                       "Calculate to see the pressure drop each valve has to take up, and check that every valve "
                       "setting can be reached."},
                      BuildControlValves});
  examples.push_back({"General_PressureLossComponents",
                      false,
                      {"Pressure-loss components in a cooling water system.",
                       "A header tank feeds three coolers in parallel that return to a basin. Branch A is "
                       "throttled by a temperature control valve given by its Cv, branch B by a sharp-edged "
                       "balancing orifice plate, and branch C carries a strainer with a fixed loss. Each cooler is "
                       "given by its loss curve.",
                       "A standby cooler and a crossover between branches A and B are valved off: their pipes are "
                       "closed and take no part in the calculation. Open them to see how the flows redistribute."},
                      BuildPressureLossComponents});
  examples.push_back({"Isometric_BuildingWaterRiser",
                      false,
                      {"Cold water down-feed riser in a three-storey building, drawn in isometric.",
                       "A roof tank 10.5 m above the ground floor feeds a 50 mm steel (schedule 40) riser that "
                       "runs down through the building. On each floor a tee takes water along 25 mm branches to a "
                       "wash room and a kitchen, each drawing 0.4 L/s at peak.",
                       "The drawing is isometric: the riser is drawn vertical and the branches run along the two "
                       "plan directions of the isometric grid. Calculate to see how the pressure at the outlets "
                       "grows floor by floor down the riser, less the friction in the pipes and fittings."},
                      BuildBuildingRiser});
  examples.push_back({"Gases_NaturalGasDistribution",
                      true,
                      {"Natural gas distribution grid.",
                       "A city gate station supplies natural gas at 4 bar g into a grid of PE100 SDR 11 mains. "
                       "Domestic and commercial loads are given in standard cubic metres per hour at the street "
                       "nodes; three industrial customers take what their service lines deliver into regulators "
                       "whose inlets are held at 3.5 bar g.",
                       "The system is calculated with the compressible node adjustment method and the general "
                       "isothermal flow equation. Check the pressures at the far end of the grid and the gas "
                       "velocities in the service lines."},
                      BuildNaturalGasDistribution});
  examples.push_back({"Gases_CompressedAirRingMain",
                      true,
                      {"Compressed air ring main.",
                       "An air receiver at 7 bar g feeds, through the dryer, a 65 mm ring main around a factory "
                       "floor. Air reaches each workshop from both directions round the ring; drops of 25 mm pipe "
                       "take it to the machines, whose consumption is given in standard cubic metres per hour.",
                       "The system is calculated with the compressible node adjustment method and the complete "
                       "isothermal flow equation. Check the pressure at the furthest machine and the velocities "
                       "in the drops."},
                      BuildCompressedAirRing});
  return examples;
}

}  // namespace

const std::vector<TExampleSystem>& ExampleSystems() {
  static const std::vector<TExampleSystem> examples = MakeExampleSystems();
  return examples;
}

const char* ExampleFolderName(const TExampleSystem& Example) {
  return Example.Compressible ? "ExampleSystemsCompressible" : "ExampleSystems";
}

void BuildExampleSystem(const TExampleSystem& Example, TExampleCatalogues& Catalogues, TNetwork& Network) {
  Network.Clear();
  TExampleBuilder builder(Network, Catalogues);
  Example.Build(builder);
  builder.Finish();
}

std::vector<std::uint8_t> SystemFileBytes(TNetwork& Network) {
  TBinaryWriter writer;
  Network.Save(writer);
  return writer.Bytes();
}

std::string DescriptionFileBytes(const TExampleSystem& Example) {
  TTextFileWriter writer;
  for (std::size_t i = 0; i < Example.Description.size(); ++i) {
    if (i > 0) writer.WriteLine("");
    writer.WriteLine(Example.Description[i]);
  }
  return writer.Contents();
}

bool WriteExampleSystems(const std::filesystem::path& OutputDataFolder, TExampleCatalogues& Catalogues,
                         std::string* error) {
  auto network = std::make_unique<TNetwork>();
  for (const TExampleSystem& example : ExampleSystems()) {
    const std::filesystem::path folder = OutputDataFolder / ExampleFolderName(example);
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
      if (error != nullptr) *error = "Cannot make " + folder.string() + ": " + code.message();
      return false;
    }
    BuildExampleSystem(example, Catalogues, *network);
    const std::vector<std::uint8_t> system = SystemFileBytes(*network);
    const std::string description = DescriptionFileBytes(example);
    const std::string base = example.FileBaseName;
    if (!WriteFileAtomically(folder / (base + ".cvn"), system, error)) return false;
    const std::vector<std::uint8_t> text(description.begin(), description.end());
    if (!WriteFileAtomically(folder / (base + ".txt"), text, error)) return false;
  }
  return true;
}

}  // namespace corvane::examples
