/*
 * Checks the shipped sample pump files from three sides: against the generator's own output, as
 * whole libraries indexed by the pump database, and as single files loaded directly. The direct
 * loads supply a pump whose points are compared with hand-worked values and whose head curve gives
 * a duty that the database search must find again. The tests pass the generator's sample density
 * throughout, so the mass and volume flows agree.
 */
#include "sample_pump_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "engineering/version.h"
#include "items/pump_file.h"
#include "pumps/core/pump_database.h"

namespace corvane::samplepumps {
namespace {

namespace fs = std::filesystem;

fs::path ShippedPumps() { return fs::path(CORVANE_SOURCE_DATA_DIR) / "Pumps"; }

// The expected list is empty, so a failure prints the paths that differ. A change to the
// generator's output must come with rewritten shipped files.
TEST(SamplePumpLibrary, TheShippedFilesAreWhatTheGeneratorWrites) {
  EXPECT_EQ(DifferingSamplePumps(ShippedPumps()), std::vector<fs::path>{});
}

TEST(SamplePumpLibrary, HasTwoLibrariesOfTenPumpsWithSubAndSubSubFolders) {
  std::map<std::string, int> perLibrary;
  std::set<int> speeds;
  bool subSub = false;
  for (const TSamplePump& s : SamplePumps()) {
    const fs::path folder(s.Folder);
    ++perLibrary[folder.begin()->string()];
    speeds.insert(s.Speed_rpm);
    // Three path parts mean library, subfolder and sub-subfolder; "Sample End Suction/Two Pole"
    // has only two.
    subSub = subSub || std::distance(folder.begin(), folder.end()) == 3;
  }
  ASSERT_EQ(perLibrary.size(), 2U);
  for (const auto& [library, count] : perLibrary) EXPECT_GE(count, 10) << library;
  EXPECT_TRUE(subSub);
  EXPECT_EQ(speeds, (std::set<int>{1450, 1750, 2900, 3550}));
}

// Each library indexes whole: every file reads and its curves fit.
TEST(SamplePumpLibrary, EveryPumpLoadsFitsAndHasSoundCurves) {
  for (const std::string& library : TPumpDatabase::TStringsBuildTopLevelFoldersBasedOnFileSystem(ShippedPumps())) {
    TPumpDatabase db;
    int code = 0;
    std::string error;
    std::string message;
    db.IndexBuild((ShippedPumps() / library).string(), kSampleDensity_kg_m3, code, error, message);
    ASSERT_EQ(code, 0) << error;
    EXPECT_GE(db.pumpCount, 10);
    for (int n = 1; n <= db.pumpCount; ++n) {
      const TPump& p = *db.Entry(n).Pump;
      SCOPED_TRACE(p.Name);
      EXPECT_EQ(p.PumpCatalog, "Synthetic sample");
      EXPECT_TRUE(p.PumpCurve_Qm3s_mHd.Allocated());
      const double best = p.GetMaxEfficiencywithEffiencyGreaterThanZero();
      EXPECT_GE(best, 50);
      EXPECT_LE(best, 88);
      // Points count from 1, so the loop starts at 2 to have a point before it. Head must fall and
      // NPSHr must rise strictly, so two equal neighbours fail as well.
      for (int i = 2; i <= p.PumpPoints.PointsCount; ++i) {
        EXPECT_LT(p.PumpPoints.Points[i].Head_mHd, p.PumpPoints.Points[i - 1].Head_mHd);
        EXPECT_GT(p.PumpPoints.Points[i].NPSHr_mHd, p.PumpPoints.Points[i - 1].NPSHr_mHd);
      }
      EXPECT_NEAR(p.PumpImpellerDiameterMin_m / p.PumpImpellerDiameterMax_m, 0.85, 0.001);
      EXPECT_EQ(p.PumpSpeedMinRpm, static_cast<int>(std::lround(0.6 * p.PumpSpeedMaxRpm)));
    }
  }
}

// Reads one file without the index, so the curves have to be calculated here before a caller asks
// for a head. The function returns a value, which rules out ASSERT_TRUE; an unreadable file is
// reported and the load still goes on.
TPump LoadShipped(const fs::path& relative) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(ShippedPumps() / relative, bytes)) << relative;
  TPump pump;
  TBinaryReader reader(bytes);
  pump.Load(reader, kProgramFileVersion, kSampleDensity_kg_m3, true);
  pump.calcPumpCurves(kSampleDensity_kg_m3);
  return pump;
}

// Worked by hand from the generator's formulas: Q_b 0.02 m³/s, H_b 30 m,
// k_0 1.20, 2900 rpm.
TEST(SamplePumpLibrary, ThePumpOfTwentyLitresAtThirtyMetresHoldsTheHandWorkedPoints) {
  const TPump pump = LoadShipped("Sample End Suction/Two Pole/ES 65-160.cvpm");
  struct TPoint {
    double flow, head, efficiency, npshr;
  };
  // At 0.008 m³/s the flow is 0.4 of Q_b, so the head is 30 × (1.20 − 0.20 × 0.4²) = 35.040 m. At
  // no flow it is 30 × 1.20 = 36 m, and at Q_b it is H_b itself.
  const std::vector<TPoint> expected = {{0, 36.000, 0, 1.565},         {0.008, 35.040, 52.16, 1.816},
                                        {0.014, 33.060, 74.17, 2.332}, {0.020, 30.000, 81.51, 3.130},
                                        {0.023, 28.065, 79.67, 3.635}, {0.026, 25.860, 74.17, 4.210}};
  ASSERT_EQ(pump.PumpPoints.PointsCount, 6);
  EXPECT_EQ(pump.Speed_rpm, 2900);
  for (int i = 1; i <= 6; ++i) {
    const TPumpCurvePoint& point = pump.PumpPoints.Points[i];
    const TPoint& e = expected[static_cast<std::size_t>(i - 1)];
    // The tolerances are half a unit in the last decimal of the hand-worked table: three decimals
    // for flow, head and NPSHr, two for efficiency.
    EXPECT_NEAR(point.Flow_m3s, e.flow, 0.0005) << i;
    EXPECT_NEAR(point.Head_mHd, e.head, 0.0005) << i;
    EXPECT_NEAR(point.EfficiencyPercent, e.efficiency, 0.005) << i;
    EXPECT_NEAR(point.NPSHr_mHd, e.npshr, 0.0005) << i;
  }
}

TEST(SamplePumpLibrary, ADutyReadOffAtBaseSpeedAndLargestImpellerIsFoundThere) {
  TPumpDatabase db;
  int code = 0;
  std::string error;
  std::string message;
  db.IndexBuild((ShippedPumps() / "Sample End Suction").string(), kSampleDensity_kg_m3, code, error, message);
  ASSERT_EQ(code, 0);
  const TPump pump = LoadShipped("Sample End Suction/Two Pole/ES 80-200.cvpm");
  const double flow = 0.03;
  const double head = pump.calcPumpHead_mHd_Fluid(flow, kSampleDensity_kg_m3);
  TPumpSearchInput input;
  input.Flow_kgs = flow * kSampleDensity_kg_m3;
  input.FlowUnit = unt_m3_hour;
  // The duty lies 0.05 % under the curve, half of the allowed miss, so the match does not hang on
  // rounding at the curve itself.
  input.Head_mHd = head * (1 - 0.0005);  // just below, within 0.1 %
  input.HeadUnit = unt_m_hd_fluid;
  input.ImpellerDiameterUnit = unt_mm;
  // Equal limits pin the search to the base speed.
  input.SpeedMinRpm = 2900;
  input.SpeedMaxRpm = 2900;
  input.FluidDensity_kgs_m3 = kSampleDensity_kg_m3;
  input.AllowedPercentHeadMiss = 0.1;
  TStringGrid grid;
  int row = 2;
  db.IndexFindMatchingPumpsAddToStringGrid(TPumpSearchMethod::LargestImpeller, input, grid, row);
  bool found = false;
  // Results start at row 2 and the search moves row past the last one it wrote. With no match the
  // loop body never runs and found stays false. Other pumps may meet the duty too, so their rows
  // are skipped.
  for (int r = 2; r < row; ++r) {
    if (grid.Cells(1, r) != "ES 80-200.cvpm") continue;
    found = true;
    EXPECT_EQ(grid.Cells(3, r), "2900");
    EXPECT_EQ(grid.Cells(4, r), "210.0000");
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace corvane::samplepumps
