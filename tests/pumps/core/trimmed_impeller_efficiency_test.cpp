// A trimmed impeller never does better than its pump's best point: over every
// shipped pump (each of which has its largest impeller on its base one) and a
// table of trims, no efficiency read off the running curve, searched for a
// duty or drawn as an iso-efficiency line exceeds the best base point. A pump
// whose largest impeller differs from the base keeps the quadratic through
// the three impellers; one whose base impeller is an end of its range runs its
// efficiency along the head between the base and the other end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engineering/graph.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/quadratic_curves.h"
#include "engineering/recording_canvas.h"
#include "engineering/string_grid.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_database.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/core/pump_read_off.h"
#include "pumps/core/pump_save_checks.h"

namespace corvane {
namespace {

constexpr double kDensity = 1000.0;

std::string ShippedPumpsFolder() { return std::string(CORVANE_SOURCE_DATA_DIR) + "/Pumps"; }

std::vector<std::string> ShippedLibraries() {
  return TPumpDatabase::TStringsBuildTopLevelFoldersBasedOnFileSystem(ShippedPumpsFolder());
}

void IndexShipped(TPumpDatabase& db, const std::string& library) {
  int code = 0;
  std::string error;
  std::string message;
  db.IndexBuild(ShippedPumpsFolder() + "/" + library, kDensity, code, error, message);
  ASSERT_EQ(code, 0) << error;
}

// Every shipped pump as the library indexes it.
std::vector<TPump> ShippedPumpList() {
  std::vector<TPump> pumps;
  for (const std::string& library : ShippedLibraries()) {
    TPumpDatabase db;
    IndexShipped(db, library);
    for (int n = 1; n <= db.pumpCount; ++n) pumps.push_back(*db.Entry(n).Pump);
  }
  return pumps;
}

const std::vector<TPump>& Shipped() {
  static const std::vector<TPump> pumps = ShippedPumpList();
  return pumps;
}

double Best(const TPump& pump) { return pump.GetPointBaseDataMaxEfficiencywithEffiencyGreaterThanZero(); }

// Not above the best point (the same value within the tolerance counts as
// not above).
bool NotAboveBest(double efficiency, const TPump& pump) {
  return efficiency <= Best(pump) || SameValue(efficiency, Best(pump));
}

TEST(ShippedPumpsFolder, AllTwentyTwoHaveTheirLargestImpellerOnTheBaseOne) {
  ASSERT_EQ(Shipped().size(), 22U);
  for (const TPump& pump : Shipped()) {
    EXPECT_EQ(pump.PumpImpellerDiameterMax_m, pump.BaseDataImpellerDiameter_m) << pump.Name;
    EXPECT_LT(pump.PumpImpellerDiameterMin_m, pump.BaseDataImpellerDiameter_m) << pump.Name;
  }
}

// A trim: the place in the impeller range (0 the smallest, 1 the largest) and
// the speed as a fraction of the base speed.
struct TTrim {
  double place;
  double speed;
};

class TrimmedImpeller : public ::testing::TestWithParam<TTrim> {
 protected:
  static TPump Run(const TPump& shipped, const TTrim& trim) {
    TPump pump = shipped;
    const double d =
        pump.PumpImpellerDiameterMin_m + trim.place * (pump.PumpImpellerDiameterMax_m - pump.PumpImpellerDiameterMin_m);
    const int speed = static_cast<int>(std::lround(pump.BaseDataSpeed_rpm * trim.speed));
    bool valid = false;
    pump.UpdateRunningDataForSpeedAndImpellerDiameter2(speed, d, kDensity, valid);
    EXPECT_TRUE(valid);
    return pump;
  }
};

TEST_P(TrimmedImpeller, NoRunningPointOrCurveReadsAboveTheBestPoint) {
  for (const TPump& shipped : Shipped()) {
    SCOPED_TRACE(shipped.Name);
    TPump pump = Run(shipped, GetParam());
    const int n = pump.PumpPoints.PointsCount;
    ASSERT_GE(n, 3);
    for (int i = 1; i <= n; ++i) {
      EXPECT_TRUE(NotAboveBest(pump.PumpPoints.Points[i].EfficiencyPercent, pump)) << "point " << i;
    }
    const double last_m3s = pump.PumpPoints.Points[n].Flow_m3s;
    for (int k = 0; k <= 100; ++k) {
      const double q = last_m3s * k / 100;
      EXPECT_TRUE(NotAboveBest(pump.calcPumpEfficiency(q, kDensity), pump)) << "at " << q << " m3/s";
    }
  }
}

// The read-off of the pump dialog, typed in the points' flow unit, shows no
// more than the best point with its one decimal.
TEST_P(TrimmedImpeller, TheReadOffShowsNoMoreThanTheBestPoint) {
  for (const TPump& shipped : Shipped()) {
    SCOPED_TRACE(shipped.Name);
    TPump pump = Run(shipped, GetParam());
    const int n = pump.PumpPoints.PointsCount;
    const TUnit unit = pump.PumpPoints.FlowDisplayUnit;
    const double last = ConvertPumpFlow(unt_m3_sec, unit, pump.PumpPoints.Points[n].Flow_m3s, kDensity);
    for (int k = 1; k < 40; ++k) {
      const TPumpReadOff off = ReadOffPumpAtFlow(pump, FormatValue(2, last * k / 40), kDensity);
      ASSERT_TRUE(off.Accepted) << k;
      EXPECT_LE(std::stod(off.Efficiency), std::stod(FormatValue(1, Best(pump)))) << off.Efficiency;
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Trims, TrimmedImpeller, ::testing::Values(
    TTrim{0.05, 1.0}, TTrim{0.25, 1.0}, TTrim{0.5, 1.0}, TTrim{0.75, 1.0}, TTrim{0.95, 1.0}, TTrim{0.999, 1.0},
    TTrim{0.5, 0.8}, TTrim{0.9, 0.7}, TTrim{0.3, 0.9}, TTrim{1.0, 0.8}));
// clang-format on

// With the affinity laws alone, the efficiency along an affinity parabola is
// unchanged: each running point of a trimmed impeller at the base speed has
// its base point's efficiency (the shut-off point none).
class TrimmedImpellerAtBaseSpeed : public TrimmedImpeller {};

TEST_P(TrimmedImpellerAtBaseSpeed, EveryPointKeepsItsBasePointsEfficiency) {
  for (const TPump& shipped : Shipped()) {
    SCOPED_TRACE(shipped.Name);
    const TPump pump = Run(shipped, GetParam());
    const int n = pump.PumpPoints.PointsCount;
    EXPECT_EQ(pump.PumpPoints.Points[1].EfficiencyPercent, 0);
    for (int i = 2; i <= n; ++i) {
      EXPECT_NEAR(pump.PumpPoints.Points[i].EfficiencyPercent, pump.BaseDataPumpPoints.Points[i].EfficiencyPercent,
                  1e-9)
          << "point " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Trims, TrimmedImpellerAtBaseSpeed,
                         ::testing::Values(TTrim{0.05, 1.0}, TTrim{0.25, 1.0}, TTrim{0.5, 1.0}, TTrim{0.75, 1.0},
                                           TTrim{0.95, 1.0}, TTrim{0.999, 1.0}));

// Best Efficiency over a spread of duties on both shipped libraries: no row
// shows more than its pump's best point.
TEST(TrimmedImpellerSearch, NoBestEfficiencyRowShowsMoreThanThePumpsBestPoint) {
  int rows = 0;
  for (const std::string& library : ShippedLibraries()) {
    TPumpDatabase db;
    IndexShipped(db, library);
    for (const double flow_m3h : {7.0, 20.0, 45.0, 90.0, 150.0, 400.0, 900.0}) {
      for (const double head : {12.0, 20.0, 35.0, 55.0, 80.0}) {
        TPumpSearchInput input;
        input.Flow_kgs = flow_m3h / 3600 * kDensity;
        input.FlowUnit = unt_m3_hour;
        input.Head_mHd = head;
        input.FluidDensity_kgs_m3 = kDensity;
        input.AllowedPercentHeadMiss = 5;
        TStringGrid grid;
        db.AddPumpRowHeaderToStringGrid(grid);
        int row = 2;
        db.IndexFindMatchingPumpsAddToStringGrid(TPumpSearchMethod::BestEfficiency, input, grid, row);
        for (int r = 2; r < row; ++r, ++rows) {
          const TPump& pump = *db.Entry(std::stoi(grid.Cells(0, r))).Pump;
          EXPECT_LE(std::stod(grid.Cells(7, r)), std::stod(FormatValue(2, Best(pump))))
              << pump.Name << " at " << grid.Cells(3, r) << " rpm, " << grid.Cells(4, r) << " mm";
        }
      }
    }
  }
  EXPECT_GT(rows, 100);
}

// The polylines an iso-efficiency line at the efficiency draws on the pump.
std::size_t IsoLinePolylines(const TPump& shipped, double efficiency) {
  TPump pump = shipped;
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, 800, 600);
  graph.SetGraphPositionByPercentages(10, 90, 10, 90, 10, 10);
  graph.SetGraphScaleValues(0, 0, 10000, 1000, 10, 10);
  std::string error;
  double errorDiameter = 0;
  pump.DrawEfficiencyIsoLine(graph, efficiency, kDensity, 0x008000, 1, 0xFFFFFF, 3, error, errorDiameter);
  return canvas.CallsOf(TCanvasOp::Polyline).size();
}

// The iso-efficiency lines run the pump through its impeller range: a line
// above the best point finds no impeller that reaches it, one below does.
TEST(TrimmedImpellerIsoLines, NoLineIsDrawnAboveTheBestPoint) {
  for (const TPump& pump : Shipped()) {
    SCOPED_TRACE(pump.Name);
    EXPECT_EQ(IsoLinePolylines(pump, Best(pump) + 0.05), 0U);
    EXPECT_EQ(IsoLinePolylines(pump, Best(pump) + 1), 0U);
    EXPECT_GT(IsoLinePolylines(pump, Best(pump) - 3), 0U);
  }
}

// Where the largest impeller differs from the base one, the efficiency
// between the impellers is the quadratic E(H) through the three impellers'
// (head, efficiency) pairs at the same fraction of their flow ranges.
TEST(TrimmedImpellerQuadratic, ALargestImpellerAboveTheBaseKeepsTheQuadraticThroughThreeImpellers) {
  TPump pump = testing::MakeFivePointPump();  // base 250 mm, 180 to 270 mm
  ASSERT_NE(pump.PumpImpellerDiameterMax_m, pump.BaseDataImpellerDiameter_m);
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1300, 0.21, testing::kWaterDensity, valid);
  ASSERT_TRUE(valid);
  const TQuadraticCurves* heads[3] = {&*pump.PumpMinDiamCurve_Qkgs_mHd, &*pump.PumpBaseDiamCurve_Qkgs_mHd,
                                      &*pump.PumpMaxDiamCurve_Qkgs_mHd};
  const TQuadraticCurves* efficiencies[3] = {&*pump.PumpMinDiamCurrentSpeedEfficiencyCurve,
                                             &*pump.PumpBaseDiamCurrentSpeedEfficiencyCurve,
                                             &*pump.PumpMaxDiamCurrentSpeedEfficiencyCurve};
  const int n = pump.PumpPoints.PointsCount;
  const double maxFlow = pump.PumpPoints.Points[n].Flow_kgs;
  for (int i = 2; i <= n; ++i) {
    const TPumpCurvePoint& p = pump.PumpPoints.Points[i];
    double H[3];
    double E[3];
    for (int j = 0; j < 3; ++j) {
      const TQuadraticCurves& e = *efficiencies[j];
      const double x = p.Flow_kgs / maxFlow * e.CurvePoints[static_cast<std::size_t>(e.PointsCount)].X;
      H[j] = heads[j]->CalculateY(x);
      E[j] = e.CalculateY(x);
    }
    double a2 = 0;
    double a1 = 0;
    double a0 = 0;
    calcQuadraticPumpCoefficents(a2, a1, a0, H[0], E[0], H[1], E[1], H[2], E[2]);
    const long double h = p.Head_mHd;
    const double expected = static_cast<double>(a0 + a1 * h + a2 * (h * h));
    EXPECT_EQ(pump.getEfficiencyFromQuadraticIsoEfficiencyCurves6(p.Flow_kgs, p.Head_mHd, maxFlow), expected)
        << "point " << i;
  }
}

// A pump whose base impeller is one end of its impeller range, with
// corrections set: the five-point pump (base 1450 rpm, 250 mm) with its largest
// impeller on the base one and trimmed from 200 to 250 mm, or with its
// smallest impeller on the base one and enlarged from 250 to 300 mm; with an
// efficiency preset, a flow-head preset and every point multiplier of the
// other end's impeller.
enum class TBaseEnd { Largest, Smallest };

struct TCorrections {
  int efficiencyPreset;
  int flowHeadPreset;
  double otherEndPointMultiplier;
  TBaseEnd base = TBaseEnd::Largest;
};

// The impeller at the other end of the range from the base one.
double OtherEnd(const TCorrections& c) { return c.base == TBaseEnd::Largest ? 0.20 : 0.30; }

TPump BaseAtOneEndWith(const TCorrections& c) {
  TPump pump = testing::MakeFivePointPump();
  pump.PumpImpellerDiameterMin_m = std::min(0.25, OtherEnd(c));
  pump.PumpImpellerDiameterMax_m = std::max(0.25, OtherEnd(c));
  const auto e = static_cast<std::size_t>(c.efficiencyPreset);
  const auto f = static_cast<std::size_t>(c.flowHeadPreset);
  for (int j = 1; j <= 2; ++j) {
    const auto k = static_cast<std::size_t>(j - 1);
    pump.EfficiencyCurveMaxImpellerMultipliers[j] = EfficiencyMaxImpellerMultiplierPresets[e][k];
    pump.EfficiencyCurveMinImpellerMultipliers[j] = EfficiencyMinImpellerMultiplierPresets[e][k];
    pump.FlowHeadCurveMaxImpellerMultipliers[j] = FlowHeadMaxImpellerMultiplierPresets[f][k];
    pump.FlowHeadCurveMinImpellerMultipliers[j] = FlowHeadMinImpellerMultiplierPresets[f][k];
  }
  if (c.base == TBaseEnd::Largest) {
    pump.EfficiencyMinImpellerPointMultipliers.fill(c.otherEndPointMultiplier);
  } else {
    pump.EfficiencyMaxImpellerPointMultipliers.fill(c.otherEndPointMultiplier);
  }
  return pump;
}

TPump Trimmed(TPump pump, double diameter, int speed = 1450) {
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(speed, diameter, testing::kWaterDensity, valid);
  EXPECT_TRUE(valid);
  return pump;
}

// The best efficiency of the running curve, as the pump dialog shows it.
std::string BestEfficiencyAt(const TPump& pump, double diameter) {
  return FormatValue(2, Trimmed(pump, diameter).GetMaxEfficiencywithEffiencyGreaterThanZero());
}

std::vector<double> RunningEfficiencies(const TPump& untrimmed, double diameter, int speed = 1450) {
  const TPump pump = Trimmed(untrimmed, diameter, speed);
  std::vector<double> efficiencies;
  for (int i = 1; i <= pump.PumpPoints.PointsCount; ++i) {
    efficiencies.push_back(pump.PumpPoints.Points[i].EfficiencyPercent);
  }
  return efficiencies;
}

double BestOf(const std::vector<double>& efficiencies) {
  return *std::max_element(efficiencies.begin(), efficiencies.end());
}

bool Within(double value, double end1, double end2) {
  const double low = std::min(end1, end2);
  const double high = std::max(end1, end2);
  return (low <= value || SameValue(value, low)) && (value <= high || SameValue(value, high));
}

TEST(TrimmedImpellerWithCorrections, ATrimJustAboveTheSmallestImpellerKeepsItsBestEfficiency) {
  const TPump pump = BaseAtOneEndWith({2, 0, 1.0});  // "O Shape 2"
  ASSERT_STREQ(EfficiencyCorrectionPresetNames[2], "O Shape 2");
  EXPECT_EQ(BestEfficiencyAt(pump, 0.20), "71.66");
  EXPECT_EQ(BestEfficiencyAt(pump, 0.25), "78.04");
  EXPECT_EQ(BestEfficiencyAt(pump, 0.20001), "71.66");
  for (const double diameter : {0.205, 0.225}) {
    const double best = std::stod(BestEfficiencyAt(pump, diameter));
    EXPECT_GT(best, 71.66) << diameter;
    EXPECT_LT(best, 78.04) << diameter;
  }
}

// With the smallest impeller on the base one and the affinity laws alone,
// every impeller up to the largest keeps the base's best efficiency; with
// "O Shape 2" an impeller just below the largest shows the largest one's.
TEST(TrimmedImpellerWithCorrections, AnImpellerJustBelowTheLargestKeepsItsBestEfficiency) {
  const TPump affinity = BaseAtOneEndWith({0, 0, 1.0, TBaseEnd::Smallest});
  for (const double diameter : {0.25, 0.26, 0.28, 0.29999, 0.30}) {
    EXPECT_EQ(BestEfficiencyAt(affinity, diameter), "78.04") << diameter;
  }
  const TPump pump = BaseAtOneEndWith({2, 0, 1.0, TBaseEnd::Smallest});
  const std::string largest = BestEfficiencyAt(pump, 0.30);
  EXPECT_EQ(BestEfficiencyAt(pump, 0.29999), largest);
  for (const double diameter : {0.26, 0.28}) {
    EXPECT_TRUE(Within(std::stod(BestEfficiencyAt(pump, diameter)), 78.04, std::stod(largest))) << diameter;
  }
}

// The pump data dialog saves a pump whose base impeller is either end of its
// impeller range.
TEST(TrimmedImpellerWithCorrections, ThePumpDialogSavesABaseImpellerAtEitherEnd) {
  TPumpSaveCheckInput input;
  input.IsDefaultPipe = true;
  for (const TBaseEnd end : {TBaseEnd::Largest, TBaseEnd::Smallest}) {
    TPump pump = BaseAtOneEndWith({0, 0, 1.0, end});
    EXPECT_TRUE(PumpSaveCheckMessages(input, pump).empty());
    pump.ImpellerDiameter_m = OtherEnd({0, 0, 1.0, end});
    EXPECT_TRUE(PumpSaveCheckMessages(input, pump).empty());
  }
}

class TrimmedImpellerWithCorrections : public ::testing::TestWithParam<TCorrections> {};

// An impeller a hundredth of a millimetre inside the far end of the range (a
// fifth of a thousandth of the range) shows the far end's efficiencies within
// a thousandth of the way to the base impeller's.
TEST_P(TrimmedImpellerWithCorrections, IsContinuousAtTheOtherEndOfTheRange) {
  const TCorrections& c = GetParam();
  const TPump pump = BaseAtOneEndWith(c);
  const double end = OtherEnd(c);
  const std::vector<double> atEnd = RunningEfficiencies(pump, end);
  const std::vector<double> base = RunningEfficiencies(pump, 0.25);
  const std::vector<double> trimmed = RunningEfficiencies(pump, end + (end < 0.25 ? 1e-5 : -1e-5));
  ASSERT_EQ(atEnd.size(), trimmed.size());
  const std::size_t n = atEnd.size();
  double widest = 0;
  for (std::size_t i = 1; i < n; ++i) widest = std::max(widest, std::fabs(base[i] - atEnd[i]));
  // (With no correction the ends agree but for rounding.)
  const double step = std::max(1e-3 * widest, 1e-9);
  EXPECT_EQ(trimmed[0], 0);
  for (std::size_t i = 1; i + 1 < n; ++i) EXPECT_NEAR(trimmed[i], atEnd[i], step) << "point " << i + 1;
  // The last point is never above the one before it between the ends.
  EXPECT_NEAR(trimmed[n - 1], std::min(atEnd[n - 1], trimmed[n - 2]), step);
  EXPECT_NEAR(BestOf(trimmed), BestOf(atEnd), step);
}

// Between the base impeller and the other end each running efficiency lies
// between the two impellers' efficiencies of its point at the same speed (the
// last point may only be lowered to the one before it).
TEST_P(TrimmedImpellerWithCorrections, NoTrimmedEfficiencyLiesOutsideItsTwoEnds) {
  const TCorrections& c = GetParam();
  const TPump pump = BaseAtOneEndWith(c);
  const double end = OtherEnd(c);
  for (const int speed : {1450, 1200})
    for (const double place : {0.0002, 0.1, 0.2, 0.5, 0.8, 0.998}) {
      const double diameter = end + place * (0.25 - end);
      SCOPED_TRACE(std::to_string(speed) + " rpm, " + std::to_string(diameter) + " m");
      const std::vector<double> atEnd = RunningEfficiencies(pump, end, speed);
      const std::vector<double> base = RunningEfficiencies(pump, 0.25, speed);
      const std::size_t n = base.size();
      const std::vector<double> trimmed = RunningEfficiencies(pump, diameter, speed);
      for (std::size_t i = 1; i + 1 < n; ++i) {
        EXPECT_TRUE(Within(trimmed[i], atEnd[i], base[i]))
            << "point " << i + 1 << ": " << trimmed[i] << " not between " << atEnd[i] << " and " << base[i];
      }
      EXPECT_TRUE(Within(trimmed[n - 1], atEnd[n - 1], base[n - 1]) || trimmed[n - 1] == trimmed[n - 2])
          << trimmed[n - 1];
    }
}

// With no correction at all an impeller between the ends keeps the base
// efficiencies exactly.
TEST_P(TrimmedImpellerWithCorrections, WithoutCorrectionsEveryImpellerKeepsTheBaseEfficiencies) {
  TCorrections c = GetParam();
  c.efficiencyPreset = c.flowHeadPreset = 0;
  c.otherEndPointMultiplier = 1.0;
  const TPump pump = BaseAtOneEndWith(c);
  const double end = OtherEnd(c);
  const std::vector<double> base = RunningEfficiencies(pump, 0.25);
  for (const double place : {0.0002, 0.1, 0.5, 0.998}) {
    const double diameter = end + place * (0.25 - end);
    const std::vector<double> trimmed = RunningEfficiencies(pump, diameter);
    for (std::size_t i = 1; i + 1 < base.size(); ++i) EXPECT_NEAR(trimmed[i], base[i], 1e-9) << diameter;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Presets, TrimmedImpellerWithCorrections, ::testing::Values(
    TCorrections{1, 0, 1.0}, TCorrections{2, 0, 1.0}, TCorrections{3, 0, 1.0},
    TCorrections{4, 0, 1.0}, TCorrections{5, 0, 1.0}, TCorrections{6, 0, 1.0},
    TCorrections{7, 0, 1.0}, TCorrections{8, 0, 1.0}, TCorrections{9, 0, 1.0},
    TCorrections{2, 3, 1.0}, TCorrections{6, 5, 1.0}, TCorrections{9, 1, 1.0},
    TCorrections{0, 0, 0.9}, TCorrections{0, 2, 1.05}, TCorrections{2, 0, 0.95},
    TCorrections{5, 4, 1.1}, TCorrections{3, 5, 0.8},
    TCorrections{0, 0, 1.0, TBaseEnd::Smallest},
    TCorrections{1, 0, 1.0, TBaseEnd::Smallest}, TCorrections{2, 0, 1.0, TBaseEnd::Smallest},
    TCorrections{3, 0, 1.0, TBaseEnd::Smallest}, TCorrections{4, 0, 1.0, TBaseEnd::Smallest},
    TCorrections{5, 0, 1.0, TBaseEnd::Smallest}, TCorrections{6, 0, 1.0, TBaseEnd::Smallest},
    TCorrections{7, 0, 1.0, TBaseEnd::Smallest}, TCorrections{8, 0, 1.0, TBaseEnd::Smallest},
    TCorrections{9, 0, 1.0, TBaseEnd::Smallest}, TCorrections{2, 3, 1.0, TBaseEnd::Smallest},
    TCorrections{6, 5, 1.0, TBaseEnd::Smallest}, TCorrections{9, 1, 1.0, TBaseEnd::Smallest},
    TCorrections{0, 0, 0.9, TBaseEnd::Smallest}, TCorrections{0, 2, 1.05, TBaseEnd::Smallest},
    TCorrections{2, 0, 0.95, TBaseEnd::Smallest}, TCorrections{5, 4, 1.1, TBaseEnd::Smallest},
    TCorrections{3, 5, 0.8, TBaseEnd::Smallest}),
    [](const ::testing::TestParamInfo<TCorrections>& info) {
      return std::string(info.param.base == TBaseEnd::Largest ? "LargestOnBase" : "SmallestOnBase") +
             "Efficiency" + std::to_string(info.param.efficiencyPreset) + "FlowHead" +
             std::to_string(info.param.flowHeadPreset) + "Points" +
             std::to_string(std::lround(info.param.otherEndPointMultiplier * 100));
    });
// clang-format on

}  // namespace
}  // namespace corvane
