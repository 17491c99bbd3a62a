// The bores of the edit grid: a pipe's inside diameter above zero but below
// the smallest an entry takes (0.001 mm), and an orifice diameter above zero
// but below the smallest its entry takes (0.0001 mm), are refused when the
// cell is left, as a bulk update to such a value is, in every diameter unit:
// the checks before a solve refuse them.

#include <gtest/gtest.h>

#include "engineering/units.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_rules.h"
#include "results/core/edit_grid_writes.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

// A tank feeding a join point through a pipe of 0.1 m bore that carries an
// orifice of 0.05 m, left out of the calculation: the pipe's bore is judged
// here on its own (one below an orifice in use is refused for that, see
// edit_grid_orifice_pair_test.cpp).
class EditGridBoreLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    TNetworkBuilder build(network_);
    const int tank = build.Tank(1000, 1000, 0.5, 2);
    const int joint = build.Joint(2000, 1000, 5);
    pipe_ = build.Pipe(tank, joint, 50, 0.1);
    TPipe& pipe = network_.GetPipe(pipe_);
    pipe.ComponentPressureCount = 1;
    pipe.ComponentPressureUseInCalc = false;
    TComponentPressure& component = pipe.ComponentPressure.Get();
    component.PressureType = TPressureType::ComponentPressureOrifice;
    component.Orifice.D0_m = 0.05;
    network_.ConfigOptions.Atmosphere_bar_a = 1.01325;
  }

  TNetwork network_;
  int pipe_ = 0;
};

struct TBoreCase {
  const char* name;
  int sheet;
  int col;
  TUnit unit;
  std::string typed;
  bool refused;
};

class EditGridBoreCellTest : public EditGridBoreLimits, public ::testing::WithParamInterface<TBoreCase> {};

TEST_P(EditGridBoreCellTest, IsJudgedWhenTheCellIsLeft) {
  const TBoreCase& c = GetParam();
  network_.ConfigOptions.UnitOfDiameter = c.unit;
  EXPECT_EQ(EditGridCellCommit(network_, c.sheet, c.col, pipe_, c.typed),
            c.refused ? TCellCommit::Refuse : TCellCommit::Keep);
}

// The texts of 1e-300 and 5e-324 as digits: the cells read no exponent.
const std::string kBoreOf1eMinus300 = "0." + std::string(299, '0') + "1";
const std::string kBoreOf5eMinus324 = "0." + std::string(323, '0') + "5";

// 0.001 mm is 0.000001 m and 0.0000393700787 in; 0.0001 mm is 0.0000001 m
// and 0.00000393700787 in.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridBoreCellTest,
    ::testing::Values(
        // A pipe's inside diameter, on the Pipes sheet and on a sheet of what
        // pipes carry.
        TBoreCase{"PipeDiameterOfAThousandthMm", SheetPipes, 5, unt_mm, "0.001", false},
        TBoreCase{"PipeDiameterBelowAThousandthMm", SheetPipes, 5, unt_mm, "0.0009", true},
        TBoreCase{"PipeDiameterAHairBelowAThousandthMm", SheetPipes, 5, unt_mm, "0.00099999", true},
        TBoreCase{"PipeDiameterOfAMillionthM", SheetPipes, 5, unt_m, "0.000001", false},
        TBoreCase{"PipeDiameterBelowAMillionthM", SheetPipes, 5, unt_m, "0.0000009", true},
        TBoreCase{"PipeDiameterInInches", SheetPipes, 5, unt_inch, "0.00004", false},
        TBoreCase{"PipeDiameterInInchesBelow", SheetPipes, 5, unt_inch, "0.00003", true},
        TBoreCase{"PipeDiameterInFeet", SheetPipes, 5, unt_ft, "0.000004", false},
        TBoreCase{"PipeDiameterInFeetBelow", SheetPipes, 5, unt_ft, "0.000003", true},
        TBoreCase{"PipeDiameterOf1eMinus300", SheetPipes, 5, unt_m, kBoreOf1eMinus300, true},
        TBoreCase{"PipeDiameterOf5eMinus324", SheetPipes, 5, unt_m, kBoreOf5eMinus324, true},
        TBoreCase{"PipeDiameterOfZero", SheetPipes, 5, unt_mm, "0", true},
        TBoreCase{"PipeDiameterOfMinusOne", SheetPipes, 5, unt_mm, "-1", true},
        TBoreCase{"PipeDiameterOfOne", SheetPipes, 5, unt_mm, "1", false},
        TBoreCase{"CarryingPipeDiameterBelowAThousandthMm", SheetOrifices, 3, unt_mm, "0.0009", true},
        TBoreCase{"CarryingPipeDiameterOfAThousandthMm", SheetOrifices, 3, unt_mm, "0.001", false},
        TBoreCase{"ValvePipeDiameterBelowAThousandthMm", SheetFCVs, 3, unt_mm, "0.0005", true},
        // An orifice's diameter: the smallest its entry takes (0.0001 mm) is
        // below the smallest the solve carries in the 100 mm pipe (0.01 mm),
        // and refused for that, as the checks before a solve refuse it.
        TBoreCase{"OrificeOfATenThousandthMm", SheetOrifices, 5, unt_mm, "0.0001", true},
        TBoreCase{"OrificeOfAHundredthMm", SheetOrifices, 5, unt_mm, "0.01", false},
        TBoreCase{"OrificeBelowATenThousandthMm", SheetOrifices, 5, unt_mm, "0.00009", true},
        TBoreCase{"OrificeAHairBelowATenThousandthMm", SheetOrifices, 5, unt_mm, "0.00009999", true},
        TBoreCase{"OrificeOfATenMillionthM", SheetOrifices, 5, unt_m, "0.0000001", true},
        TBoreCase{"OrificeOfAHundredThousandthM", SheetOrifices, 5, unt_m, "0.00001", false},
        TBoreCase{"OrificeBelowATenMillionthM", SheetOrifices, 5, unt_m, "0.00000009", true},
        TBoreCase{"OrificeInInches", SheetOrifices, 5, unt_inch, "0.000004", true},
        TBoreCase{"OrificeOfFourTenThousandthsOfAnInch", SheetOrifices, 5, unt_inch, "0.0004", false},
        TBoreCase{"OrificeInInchesBelow", SheetOrifices, 5, unt_inch, "0.000003", true},
        TBoreCase{"OrificeOf1eMinus300", SheetOrifices, 5, unt_m, kBoreOf1eMinus300, true},
        TBoreCase{"OrificeOf5eMinus324", SheetOrifices, 5, unt_m, kBoreOf5eMinus324, true},
        TBoreCase{"OrificeOfZero", SheetOrifices, 5, unt_mm, "0", true},
        TBoreCase{"OrificeOfMinusOne", SheetOrifices, 5, unt_mm, "-1", true},
        TBoreCase{"OrificeOfTwentyFiveMm", SheetOrifices, 5, unt_mm, "25", false}),
    [](const ::testing::TestParamInfo<TBoreCase>& info) { return std::string(info.param.name); });

struct TBoreBulkCase {
  const char* name;
  int sheet;
  int entry;
  std::string text;
  bool taken;
};

class EditGridBoreBulkTest : public EditGridBoreLimits, public ::testing::WithParamInterface<TBoreBulkCase> {};

TEST_P(EditGridBoreBulkTest, SetsOnlyWhatACellTakes) {
  const TBoreBulkCase& c = GetParam();
  network_.ConfigOptions.UnitOfDiameter = unt_mm;
  const TPipe& pipe = network_.GetPipe(pipe_);
  EXPECT_EQ(EditGridBulkUpdate(network_, c.sheet, c.entry, {pipe_}, c.text), c.taken);
  if (!c.taken) {
    EXPECT_EQ(pipe.InnerDiameter_m, 0.1);
    EXPECT_EQ(pipe.ComponentPressure.Get().Orifice.D0_m, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridBoreBulkTest,
    ::testing::Values(TBoreBulkCase{"PipeDiameterBelowAThousandthMm", SheetPipes, 0, "0.0009", false},
                      TBoreBulkCase{"PipeDiameterOfAThousandthMm", SheetPipes, 0, "0.001", true},
                      TBoreBulkCase{"OrificeBelowATenThousandthMm", SheetOrifices, 1, "0.00009", false},
                      TBoreBulkCase{"OrificeOfATenThousandthMm", SheetOrifices, 1, "0.0001", false},
                      TBoreBulkCase{"OrificeOfAHundredthMm", SheetOrifices, 1, "0.01", true}),
    [](const ::testing::TestParamInfo<TBoreBulkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
