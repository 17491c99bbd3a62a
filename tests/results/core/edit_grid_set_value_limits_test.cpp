// The set values of the edit grid's valve, component and pump sheets take
// nothing that the checks before a solve refuse: a PRV's or BPV's set
// pressure of 100000 bar g or more, an FCV's set flow of zero or of a million
// of the largest unit of its kind or more, a fixed loss beyond what the component
// dialog takes, a fixed flow or fixed head pump's set value beyond its
// entry's digits or above zero below its last decimal. A cell typed beyond
// them is refused when it is left, as a bulk update to such a value is; what
// a cell keeps, written, the checks take, and what it refuses they refuse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engineering/units.h"
#include "network/item_value_checks.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_rules.h"
#include "results/core/edit_grid_writes.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

// A tank feeding an end pressure through a joint; the pipe out of the joint
// carries the item of the sheet under test.
class EditGridSetValueLimits {
 public:
  explicit EditGridSetValueLimits(int sheet) {
    TNetworkBuilder build(network);
    const int tank = build.Tank(1000, 1000, 0.5, 2);
    const int joint = build.Joint(2000, 1000, 5);
    const int end = build.EndPressure(3000, 1000, 1);
    build.Pipe(tank, joint, 50, 0.1);
    pipe = build.Pipe(joint, end, 250, 0.1);
    TConfigOptions& c = network.ConfigOptions;
    c.UnitOfDiameter = unt_m;
    c.UnitOfSurfacePressure = unt_Bar_G;
    c.UnitOfFlow = unt_m3_sec;
    c.UnitOfMassFlow = unt_kg_sec;
    c.UnitOfPressureLoss = unt_m_hd_fluid;
    c.Atmosphere_bar_a = 1.01325;
    TPipe& p = network.GetPipe(pipe);
    switch (sheet) {
      case SheetFCVs:
      case SheetPRVs:
      case SheetBPVs:
        p.FlowControlCount = 1;
        p.FlowControl.ControlType = sheet == SheetFCVs   ? TControlType::FCV
                                    : sheet == SheetPRVs ? TControlType::PRV
                                                         : TControlType::BPV;
        p.FlowControl.RegulatedPressure_Bar_g = 2;
        p.FlowControl.FlowControlFlowType = TFlowType::VolumeFlow;
        p.FlowControl.FlowControl_m3s = 0.01;
        break;
      case SheetFixedLosses:
        p.ComponentPressureCount = 1;
        p.ComponentPressure.Get().PressureType = TPressureType::ComponentPressureFixed;
        p.ComponentPressure.Get().FixedPressureLoss_mHd = 1;
        break;
      default:
        p.PumpCount = 1;
        p.Pump.Get().PumpType = sheet == SheetPumpsFixedFlow ? TPumpType::PumpFixedFlow : TPumpType::PumpFixedHead;
        p.Pump.Get().SetFlowRate_m3s = 0.01;
        p.Pump.Get().SetFlowRate_kgs = 10;
        p.Pump.Get().SetFixedHead_FluidHead_m = 10;
        break;
    }
  }
  // What the checks before a solve say of the pipe and what it carries.
  std::vector<std::string> Refusals() const {
    std::vector<std::string> found;
    const auto sink = [&](int, const std::string& message) { found.push_back(message); };
    CheckPipeValues(network, pipe, true, sink);
    CheckCarriedItemValues(network, pipe, sink);
    return found;
  }

  TNetwork network;
  TPipeNominalSizeSet sizes{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
  int pipe = 0;
};

struct TSetValueCase {
  const char* name;
  int sheet;
  int col;
  TUnit unit;  // of the column
  const char* typed;
  bool refused;
};

class EditGridSetValueCellTest : public ::testing::TestWithParam<TSetValueCase> {};

TEST_P(EditGridSetValueCellTest, IsRefusedWhereTheChecksRefuseIt) {
  const TSetValueCase& c = GetParam();
  EditGridSetValueLimits n(c.sheet);
  TConfigOptions& o = n.network.ConfigOptions;
  if (c.sheet == SheetPRVs || c.sheet == SheetBPVs) o.UnitOfSurfacePressure = c.unit;
  if (c.sheet == SheetFixedLosses || c.sheet == SheetPumpsFixedHead) o.UnitOfPressureLoss = c.unit;
  if (IsMassFlowUnit(c.unit)) {
    o.UnitOfMassFlow = c.unit;
  } else if (c.sheet == SheetFCVs || c.sheet == SheetPumpsFixedFlow) {
    o.UnitOfFlow = c.unit;
  }
  ASSERT_EQ(n.Refusals(), std::vector<std::string>{});
  EXPECT_EQ(EditGridCellCommit(n.network, c.sheet, c.col, n.pipe, c.typed),
            c.refused ? TCellCommit::Refuse : TCellCommit::Keep);
  // The value written as the cell writes it: the checks agree. An FCV's set
  // flow of zero, which the validation refuses, is not even written.
  const TCellEditResult written = EditGridCellEdit(n.network, n.sizes, c.sheet, c.col, n.pipe, c.typed);
  if (written.Outcome == TCellEditResult::TOutcome::Written) {
    EXPECT_EQ(n.Refusals().empty(), !c.refused);
  } else {
    EXPECT_TRUE(c.refused);
    EXPECT_TRUE(HasSetFlow(n.network.GetPipe(n.pipe).FlowControl));
  }
}

// 100000 bar is 1450377.377 psi; a million m³/s is 60000000 m³/min; the
// head entry's 100000 bar g is some 1020000 m of water.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridSetValueCellTest,
    ::testing::Values(
        TSetValueCase{"PRVOf100000Bar", SheetPRVs, 5, unt_Bar_G, "100000", true},
        TSetValueCase{"PRVJustShortInBar", SheetPRVs, 5, unt_Bar_G, "99999.9999", false},
        TSetValueCase{"PRVInPsi", SheetPRVs, 5, unt_Psi_G, "1450378", true},
        TSetValueCase{"PRVJustShortInPsi", SheetPRVs, 5, unt_Psi_G, "1450377", false},
        TSetValueCase{"PRVOfZero", SheetPRVs, 5, unt_Bar_G, "0", false},
        TSetValueCase{"BPVOf100000Bar", SheetBPVs, 5, unt_Bar_G, "100000", true},
        TSetValueCase{"BPVJustShortInBar", SheetBPVs, 5, unt_Bar_G, "99999.9999", false},
        TSetValueCase{"FCVOfAMillionM3PerSecond", SheetFCVs, 5, unt_m3_sec, "1000000", true},
        TSetValueCase{"FCVJustShortInM3PerSecond", SheetFCVs, 5, unt_m3_sec, "999999.9999", false},
        TSetValueCase{"FCVInM3PerMinute", SheetFCVs, 5, unt_m3_min, "60000000", true},
        TSetValueCase{"FCVJustShortInM3PerMinute", SheetFCVs, 5, unt_m3_min, "59999999", false},
        TSetValueCase{"FCVOfAMillionKgPerSecond", SheetFCVs, 6, unt_kg_sec, "1000000", true},
        TSetValueCase{"FCVJustShortInKgPerSecond", SheetFCVs, 6, unt_kg_sec, "999999.9999", false},
        TSetValueCase{"FCVOfZero", SheetFCVs, 5, unt_m3_sec, "0", true},
        TSetValueCase{"FCVOfZeroKgPerSecond", SheetFCVs, 6, unt_kg_sec, "0.0000", true},
        TSetValueCase{"FCVOfATenThousandth", SheetFCVs, 5, unt_m3_sec, "0.0001", false},
        TSetValueCase{"FixedLossOfAThousandKm", SheetFixedLosses, 5, unt_m_hd_fluid, "1000000", true},
        TSetValueCase{"FixedLossJustShort", SheetFixedLosses, 5, unt_m_hd_fluid, "999999", false},
        TSetValueCase{"FixedLossOfZero", SheetFixedLosses, 5, unt_m_hd_fluid, "0", false},
        TSetValueCase{"PumpFlowOfAMillionM3PerSecond", SheetPumpsFixedFlow, 5, unt_m3_sec, "1000000", true},
        TSetValueCase{"PumpFlowOfOne", SheetPumpsFixedFlow, 5, unt_m3_sec, "1", false},
        TSetValueCase{"PumpFlowOfZero", SheetPumpsFixedFlow, 5, unt_m3_sec, "0", false},
        TSetValueCase{"PumpHeadBeyondTheBarEntry", SheetPumpsFixedHead, 5, unt_m_hd_fluid, "1100000", true},
        TSetValueCase{"PumpHeadShortOfTheBarEntry", SheetPumpsFixedHead, 5, unt_m_hd_fluid, "1000000", false},
        TSetValueCase{"PumpHeadOfTen", SheetPumpsFixedHead, 5, unt_m_hd_fluid, "10", false},
        TSetValueCase{"PumpHeadOfZero", SheetPumpsFixedHead, 5, unt_m_hd_fluid, "0", false}),
    [](const ::testing::TestParamInfo<TSetValueCase>& info) { return std::string(info.param.name); });

// A bulk update sets nothing a cell would refuse.
struct TSetValueBulkCase {
  const char* name;
  int sheet;
  int entry;
  const char* text;
  bool taken;
};

class EditGridSetValueBulkTest : public ::testing::TestWithParam<TSetValueBulkCase> {};

TEST_P(EditGridSetValueBulkTest, SetsOnlyWhatACellTakes) {
  const TSetValueBulkCase& c = GetParam();
  EditGridSetValueLimits n(c.sheet);
  EXPECT_EQ(EditGridBulkUpdate(n.network, c.sheet, c.entry, {n.pipe}, c.text), c.taken);
  EXPECT_TRUE(n.Refusals().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridSetValueBulkTest,
    ::testing::Values(TSetValueBulkCase{"PRVOf100000Bar", SheetPRVs, 1, "100000", false},
                      TSetValueBulkCase{"PRVJustShort", SheetPRVs, 1, "99999.9999", true},
                      TSetValueBulkCase{"FCVOfAMillion", SheetFCVs, 1, "1000000", false},
                      TSetValueBulkCase{"FCVJustShort", SheetFCVs, 1, "999999", true},
                      TSetValueBulkCase{"FixedLossOfAThousandKm", SheetFixedLosses, 1, "1000000", false},
                      TSetValueBulkCase{"PumpHeadBeyondTheBarEntry", SheetPumpsFixedHead, 1, "1100000", false},
                      TSetValueBulkCase{"PumpHeadOfTen", SheetPumpsFixedHead, 1, "10", true}),
    [](const ::testing::TestParamInfo<TSetValueBulkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
