// The item dialogs' edits through the tab's document: the copy a dialog
// opens on (a new item cleared, used in the calculation and placed where a
// placing tool clicked), then the edit it hands back applied, which marks
// the system changed, announces data and stores the item by the rules of
// its count and its use in the calculation. One table per item kind; the
// pipe panel's buttons open without a place, the placing tools with one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engineering/liquid_flow.h"
#include "items/pipe_nominal_size_set.h"
#include "mainwindow/core/network_document.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

class TItemEditListener : public IDocumentListener {
 public:
  void DocumentChanged(TChange what) override { Heard.push_back(what); }
  std::vector<TChange> Heard;
};

const std::vector<TChange> kItemEditData = {TChange::Data};

// Joint a (elevation 5 m) at (10000, 6000) to joint b (9 m) at (12000,
// 6000): pipe p, 10 m of 0.1 m, in a zone of water at 1000 kg/m³.
class ItemEditsTest : public ::testing::Test {
 protected:
  ItemEditsTest() : document_(states_) {
    document_.SetListener(&listener_);
    TNetworkBuilder build(Net());
    a_ = build.Joint(10000, 6000, 5);
    b_ = build.Joint(12000, 6000, 9);
    pipe_ = build.Pipe(a_, b_, 10, 0.1);
    Net().ZoneFluid(1).density_kgs_m3 = 1000;
    Net().ConfigOptions.UnitOfLength = unt_m;
  }
  TNetwork& Net() { return document_.Network(); }
  TPipe& Pipe() { return Net().GetPipe(pipe_); }
  // A placing tool's click a quarter of the way along the pipe.
  static TItemPlacing AQuarterAlong() { return TItemPlacing{true, 10500, 6000}; }
  // The copy the dialog opens on leaves the pipe, the flag and the
  // listener alone.
  TPipe Copy(TPipeItemKind kind, const TItemPlacing& placing) {
    TPipe copy = document_.ItemDialogPipe(pipe_, kind, placing);
    EXPECT_FALSE(states_.SystemUpdatedSinceLoad);
    EXPECT_TRUE(listener_.Heard.empty());
    return copy;
  }
  void ExpectAnEditOfData() {
    EXPECT_TRUE(states_.SystemUpdatedSinceLoad);
    EXPECT_EQ(listener_.Heard, kItemEditData);
  }

  TNetworkStates states_;
  TNetworkDocument document_;
  TItemEditListener listener_;
  int a_ = 0;
  int b_ = 0;
  int pipe_ = 0;
};

// ---- Pumps ----

struct TPumpCase {
  const char* Name;
  bool HasPump;
  bool InUse;
  bool Placed;
  bool Delete;
  // What the copy shows the dialog.
  const char* CopyName;
  // What the pipe holds afterwards.
  int Count;
  bool InUseAfter;
  const char* NameAfter;
};

class PumpEdits : public ItemEditsTest, public ::testing::WithParamInterface<TPumpCase> {};

TEST_P(PumpEdits, ApplyTheSaveOrTheDelete) {
  const TPumpCase& c = GetParam();
  TPipe& pipe = Pipe();
  pipe.PumpUseInCalc = c.InUse;
  pipe.Pump->Name = "Old";
  pipe.Pump->AddPumpCurvePointFlowm3s(0.01, 40, 60, 2, 1000);
  pipe.PumpCount = c.HasPump ? 1 : 0;
  pipe.PumpElevation_m = 3;
  const TItemPlacing placing = c.Placed ? AQuarterAlong() : TItemPlacing{};
  const TPipe copy = Copy(TPipeItemKind::Pump, placing);
  EXPECT_EQ(std::as_const(copy).Pump->Name, c.CopyName);
  EXPECT_EQ(std::as_const(Pipe()).Pump->Name, "Old");

  TPumpEdit edit;
  edit.Pump = *std::as_const(copy).Pump;
  if (!c.Placed) edit.Pump.Name = "Duty";
  edit.FluidDensity_kgs_m3 = 1000;
  edit.PumpElevation_m = 5;
  edit.Delete = c.Delete;
  document_.ApplyPump(pipe_, edit);

  ExpectAnEditOfData();
  EXPECT_EQ(Pipe().PumpCount, c.Count);
  EXPECT_EQ(Pipe().PumpUseInCalc, c.InUseAfter);
  EXPECT_EQ(std::as_const(Pipe()).Pump->Name, c.NameAfter);
  if (c.Count == 1) {
    EXPECT_EQ(Pipe().PumpElevation_m, 5);
    EXPECT_EQ(Pipe().PumpDistanceFromStartOfPipe_m, 0);
    EXPECT_EQ(Pipe().PumpPositionPercentageAlongPipe, 0);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Document, PumpEdits,
    ::testing::Values(
        //        name                has    in use placed delete copy    count in use name
        TPumpCase{"NewFromThePanel",  false, false, false, false, "Pump", 1,    true,  "Duty"},
        TPumpCase{"KeptOutOfTheCalc", true,  false, false, false, "Old",  1,    false, "Duty"},
        TPumpCase{"PlacedByTheTool",  false, false, true,  false, "Pump", 1,    true,  "Pump"},
        TPumpCase{"PlacedOnAPump",    true,  false, true,  false, "Old",  1,    false, "Old"},
        TPumpCase{"Deleted",          true,  true,  false, true,  "Old",  0,    true,  "Pump"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST_F(ItemEditsTest, APlacedPumpStandsAtTheStartInTheLengthUnitsSystem) {
  Pipe().PumpUseInCalc = false;
  Net().ConfigOptions.UnitOfLength = unt_ft;
  const TPipe copy = Copy(TPipeItemKind::Pump, AQuarterAlong());
  const TPump& pump = *copy.Pump;
  EXPECT_EQ(pump.x, 10500);
  EXPECT_EQ(pump.y, 6000);
  EXPECT_EQ(pump.SetFlowRateDisplayUnit, unt_ft3_sec);
  EXPECT_EQ(pump.SetFixedHeadDisplayUnit, unt_ft_hd_fluid);
  EXPECT_TRUE(copy.PumpUseInCalc);
  EXPECT_EQ(copy.PumpElevation_m, 5);
  EXPECT_EQ(copy.PumpDistanceFromStartOfPipe_m, 0);
  EXPECT_EQ(Pipe().PumpCount, 0);
  EXPECT_FALSE(Pipe().PumpUseInCalc);
}

TEST_F(ItemEditsTest, ASavedPumpHasItsCurvesForTheDensityItWasShownFor) {
  TPumpEdit edit;
  for (const double q : {0.0, 0.01, 0.02}) edit.Pump.AddPumpCurvePointFlowm3s(q, 40 - 1000 * q, 60, 2, 1000);
  edit.FluidDensity_kgs_m3 = 800;
  document_.ApplyPump(pipe_, edit);
  EXPECT_DOUBLE_EQ(std::as_const(Pipe()).Pump->PumpPoints.Points[2].Flow_kgs, 0.01 * 800);
}

// ---- Fittings ----

struct TFittingsCase {
  const char* Name;
  bool HasFittings;
  bool InUse;
  bool Placed;
  // The copy's use in the calculation and what the pipe holds afterwards.
  bool CopyInUse;
  bool InUseAfter;
  double PositionAfter;
};

class FittingsEdits : public ItemEditsTest, public ::testing::WithParamInterface<TFittingsCase> {};

TEST_P(FittingsEdits, ApplyTheSavedFittings) {
  const TFittingsCase& c = GetParam();
  TFitting elbow;
  elbow.SetFittingData(100, 0, "Elb90", "100 mm", "4\"", "Elbow", 0.51);
  if (c.HasFittings) Pipe().FittingSet.AddFitting(elbow, 1, TFittingPosition::EntryFitting);
  Pipe().FittingsUseInCalc = c.InUse;
  Pipe().FittingsPositionPercentageAlongPipe = 40;
  const TItemPlacing placing = c.Placed ? AQuarterAlong() : TItemPlacing{};
  const TPipe copy = Copy(TPipeItemKind::Fittings, placing);
  EXPECT_EQ(copy.FittingsUseInCalc, c.CopyInUse);
  EXPECT_EQ(copy.FittingsPositionPercentageAlongPipe, c.PositionAfter);
  EXPECT_EQ(Pipe().FittingsUseInCalc, c.InUse);

  TFittingSet saved = copy.FittingSet;
  saved.AddFitting(elbow, 2, TFittingPosition::ExitFitting);
  document_.ApplyFittings(pipe_, saved, placing);

  ExpectAnEditOfData();
  EXPECT_EQ(Pipe().FittingSet.pFittingCount(), c.HasFittings ? 2 : 1);
  EXPECT_EQ(Pipe().FittingsUseInCalc, c.InUseAfter);
  EXPECT_EQ(Pipe().FittingsPositionPercentageAlongPipe, c.PositionAfter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Document, FittingsEdits,
    ::testing::Values(
        //            name                  has    in use placed copy in use in use position
        TFittingsCase{"NewFromThePanel",    false, false, false, true,       true,  40},
        TFittingsCase{"NewPlacedByTheTool", false, false, true,  true,       true,  25},
        TFittingsCase{"KeptOutOfTheCalc",   true,  false, false, false,      false, 40},
        TFittingsCase{"PlacedOnFittings",   true,  false, true,  false,      false, 40}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// ---- Components ----

struct TComponentCase {
  const char* Name;
  bool HasComponent;
  bool InUse;
  bool Placed;
  TComponentEdit::TOutcome Outcome;
  // What the pipe holds afterwards.
  int Count;
  bool InUseAfter;
  double PositionAfter;
  double CvAfter;
};

class ComponentEdits : public ItemEditsTest, public ::testing::WithParamInterface<TComponentCase> {};

TEST_P(ComponentEdits, ApplyTheOutcome) {
  using TComponentOutcome = TComponentEdit::TOutcome;
  const TComponentCase& c = GetParam();
  Pipe().ComponentPressure->Cv = 7;
  Pipe().ComponentPressureCount = c.HasComponent ? 1 : 0;
  Pipe().ComponentPressureUseInCalc = c.InUse;
  Pipe().ComponentPressurePositionPercentageAlongPipe = c.HasComponent ? 50 : 0;
  const TItemPlacing placing = c.Placed ? AQuarterAlong() : TItemPlacing{};
  const TPipe copy = Copy(TPipeItemKind::Component, placing);
  EXPECT_EQ(copy.ComponentPressureUseInCalc, c.HasComponent ? c.InUse : true);

  TComponentEdit edit;
  edit.Outcome = c.Outcome;
  edit.Component.CopyComponentPressure(*copy.ComponentPressure);
  edit.Component.Cv = 12;
  edit.Component.CurvePoints.PointsCount = 1;
  edit.Component.CurvePoints.Points[0].Flow_m3s = 0.01;
  // The dialog's places: a new one at 30 % unless placed, an orifice moved
  // to 90 %.
  const double position = copy.ComponentPressurePositionPercentageAlongPipe;
  edit.PositionPercentageAlongPipe = c.Outcome == TComponentOutcome::Moved ? 90 : position == 0 ? 30 : position;
  document_.ApplyComponent(pipe_, edit);

  ExpectAnEditOfData();
  const TComponentPressure& stored = *std::as_const(Pipe()).ComponentPressure;
  EXPECT_EQ(Pipe().ComponentPressureCount, c.Count);
  EXPECT_EQ(Pipe().ComponentPressureUseInCalc, c.InUseAfter);
  EXPECT_EQ(Pipe().ComponentPressurePositionPercentageAlongPipe, c.PositionAfter);
  if (c.Count == 1) {
    EXPECT_EQ(stored.Cv, c.CvAfter);
  }
  // A saved component's curve has its mass flows for the zone's fluid.
  if (c.Outcome == TComponentOutcome::Saved) {
    EXPECT_DOUBLE_EQ(stored.CurvePoints.Points[0].Flow_kgs, 10);
  }
}

using TComponentOutcome = TComponentEdit::TOutcome;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Document, ComponentEdits,
    ::testing::Values(
        //             name                       has    in use placed outcome            count in use position Cv
        TComponentCase{"NewFromThePanel",         false, false, false, TComponentOutcome::Saved,   1,    true,  30,      12},
        TComponentCase{"NewPlacedByTheTool",      false, false, true,  TComponentOutcome::Saved,   1,    true,  25,      12},
        TComponentCase{"KeptOutOfTheCalc",        true,  false, false, TComponentOutcome::Saved,   1,    false, 50,      12},
        TComponentCase{"Deleted",                 true,  true,  false, TComponentOutcome::Deleted, 0,    true,  50,      0},
        TComponentCase{"AnOrificeMovedAtOpening", true,  true,  false, TComponentOutcome::Moved,   1,    true,  90,      7}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// ---- Control valves ----

struct TValveCase {
  const char* Name;
  bool HasValve;
  bool InUse;
  bool Placed;
  TControlType Kind;
  bool Delete;
  // The copy's place and what the pipe holds afterwards.
  double CopyPosition;
  int Count;
  bool InUseAfter;
  double PositionAfter;
  // The pipe's flow: the set flow of a flow control valve, else as it was.
  double FlowAfter_m3s;
};

class ControlValveEdits : public ItemEditsTest, public ::testing::WithParamInterface<TValveCase> {};

TEST_P(ControlValveEdits, ApplyTheValveOrItsDelete) {
  const TValveCase& c = GetParam();
  Pipe().FlowControl.SetName("V1");
  Pipe().FlowControlCount = c.HasValve ? 1 : 0;
  Pipe().FlowControlUseInCalc = c.InUse;
  Pipe().FlowControlPositionPercentageAlongPipe = c.HasValve ? 60 : 0;
  Pipe().FlowUncompressed_m3s = 0.5;
  const TItemPlacing placing = c.Placed ? AQuarterAlong() : TItemPlacing{};
  const TPipe copy = Copy(TPipeItemKind::ControlValve, placing);
  EXPECT_EQ(copy.FlowControlPositionPercentageAlongPipe, c.CopyPosition);

  TControlValveEdit edit;
  edit.Valve.CopyFlowControl(copy.FlowControl);
  edit.Valve.ControlType = c.Kind;
  edit.Valve.FlowControl_m3s = 0.002;
  edit.PositionPercentageAlongPipe = c.Kind == TControlType::PRV ? 100 : copy.FlowControlPositionPercentageAlongPipe;
  edit.Delete = c.Delete;
  document_.ApplyControlValve(pipe_, edit);

  ExpectAnEditOfData();
  EXPECT_EQ(Pipe().FlowControlCount, c.Count);
  EXPECT_EQ(Pipe().FlowControlUseInCalc, c.InUseAfter);
  EXPECT_EQ(Pipe().FlowControlPositionPercentageAlongPipe, c.PositionAfter);
  EXPECT_EQ(Pipe().FlowControl.Name, c.Delete ? "" : "V1");
  EXPECT_DOUBLE_EQ(Pipe().FlowUncompressed_m3s, c.FlowAfter_m3s);
  // A flow control valve's set flow gives the pipe's velocity.
  if (c.Kind == TControlType::FCV && !c.Delete) {
    EXPECT_DOUBLE_EQ(Pipe().Velocity_ms, CalcVelocity_ms(0.002, 0.1, 1));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Document, ControlValveEdits,
    ::testing::Values(
        //         name                    has    in use placed kind               delete copy count in use position flow
        TValveCase{"NewFromThePanel",      false, false, false, TControlType::FCV, false, 0,   1,    true,  0,       0.002},
        TValveCase{"NewPlacedByTheTool",   false, false, true,  TControlType::FCV, false, 25,  1,    true,  25,      0.002},
        TValveCase{"APRVKeptOutOfTheCalc", true,  false, false, TControlType::PRV, false, 60,  1,    false, 100,     0.5},
        TValveCase{"PlacedOnAValve",       true,  false, true,  TControlType::FCV, false, 60,  1,    false, 60,      0.002},
        TValveCase{"Deleted",              true,  true,  false, TControlType::FCV, true,  60,  0,    true,  0,       0.5}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// ---- Demands ----

struct TDemandsCase {
  const char* Name;
  TFlowType Kind;
  double Supply;
  double Discharge;
  // Where the markers stand afterwards (each at 40, 40 before).
  int SupplyY;
  int DischargeY;
};

class DemandsEdits : public ItemEditsTest, public ::testing::WithParamInterface<TDemandsCase> {};

TEST_P(DemandsEdits, ApplyTheDemandsAndPutUnsetMarkersBack) {
  const TDemandsCase& c = GetParam();
  TNode& node = Net().GetNode(b_);
  node.JointSupplyRelativeX = node.JointDischargeRelativeX = 40;
  node.JointSupplyRelativeY = node.JointDischargeRelativeY = 40;
  TDemandsEdit edit = DemandsOf(node);
  edit.Kind = c.Kind;
  (c.Kind == TFlowType::MassFlow ? edit.Supply_kgs : edit.Supply_m3s) = c.Supply;
  (c.Kind == TFlowType::MassFlow ? edit.Discharge_kgs : edit.Discharge_m3s) = c.Discharge;
  document_.ApplyDemands(b_, edit);

  ExpectAnEditOfData();
  const TNode& stored = Net().GetNode(b_);
  EXPECT_EQ(stored.JointDemandUseFlowType, c.Kind);
  EXPECT_EQ(stored.JointSupplyRelativeY, c.SupplyY);
  EXPECT_EQ(stored.JointDischargeRelativeY, c.DischargeY);
  EXPECT_EQ(stored.JointSupplyRelativeX, c.SupplyY == 40 ? 40 : 12);
  EXPECT_EQ(stored.JointDischargeRelativeX, c.DischargeY == 40 ? 40 : 12);
  EXPECT_DOUBLE_EQ(c.Kind == TFlowType::MassFlow ? stored.JointDischarge_kgs : stored.JointDischarge_m3s, c.Discharge);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Document, DemandsEdits,
    ::testing::Values(
        //           name                   kind                   supply discharge supply y discharge y
        TDemandsCase{"BothSet",             TFlowType::VolumeFlow, 0.001, 0.002,    40,      40},
        TDemandsCase{"OnlyTheDischarge",    TFlowType::VolumeFlow, 0,     0.002,    -28,     40},
        TDemandsCase{"OnlyTheSupplyInMass", TFlowType::MassFlow,   1.5,   0,        40,      28},
        TDemandsCase{"NoneSet",             TFlowType::VolumeFlow, 0,     0,        -28,     28}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// ---- Pipe size ----

TEST_F(ItemEditsTest, ASavedSizeIsStoredWithItsNominalSizeFromTheTables) {
  TPipeNominalSizeSet sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  TScriptedPrompt quiet;
  ASSERT_TRUE(
      sizes.LoadFromPipeDiameterSetData(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", nullptr, quiet));
  TPipeSizeEdit size = PipeSizeOf(document_.PipeCopy(pipe_));
  size.Material = "Steel";
  size.ScheduleClass = "Sch 40";
  size.InnerDiameter_m = 0.10226;
  size.WallThickness_m = 0.00602;
  size.NominalDiameterMetric = 0;
  document_.ApplyPipeSize(pipe_, size, sizes);
  ExpectAnEditOfData();
  EXPECT_EQ(Pipe().Material, "Steel");
  EXPECT_DOUBLE_EQ(Pipe().InnerDiameter_m, 0.10226);
  EXPECT_DOUBLE_EQ(Pipe().WallThickness_m, 0.00602);
  EXPECT_EQ(Pipe().NominalDiameterMetric, 100);
}

TEST_F(ItemEditsTest, TheNominalSizeIsRefreshedWithoutAnEdit) {
  TPipeNominalSizeSet sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  TScriptedPrompt quiet;
  ASSERT_TRUE(
      sizes.LoadFromPipeDiameterSetData(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", nullptr, quiet));
  Pipe().Material = "Steel";
  Pipe().ScheduleClass = "Sch 40";
  Pipe().InnerDiameter_m = 0.10226;
  document_.RefreshNominalPipeSize(pipe_, sizes);
  EXPECT_EQ(Pipe().NominalDiameterMetric, 100);
  EXPECT_FALSE(states_.SystemUpdatedSinceLoad);
  EXPECT_TRUE(listener_.Heard.empty());
}

}  // namespace
}  // namespace corvane::testing
