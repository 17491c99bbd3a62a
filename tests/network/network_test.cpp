// The network object: what Create and Clear give, the fluid queries, free
// texts, fluid zones, background images, the drawing grids, the capacity
// refusals and the option wrappers.

#include "network/network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engineering/binary_stream.h"
#include "network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::BuildGasNetwork;
using testing::BuildNetworkWithClosedPipes;
using testing::BuildTankLoopNetwork;
using testing::LinkInvariantHolds;
using testing::NaturalGas;
using testing::TNetworkBuilder;
using testing::TScriptedPrompt;

// Builds a three-byte bitmap that differs from the others only in its last byte, so an equality
// check on two pictures tells which image ended up in a slot after a move. The bytes are never
// decoded here, only compared.
TPicture Picture(std::uint8_t marker) {
  TPicture picture;
  picture.Kind = TPictureKind::Bitmap;
  picture.Bytes = {'B', 'M', marker};
  return picture;
}

// The configuration a cleared network holds, referring to its own default pipe.
TConfigOptions ClearedConfigOptions(const TNetwork& network) {
  TConfigOptions expected;
  // Putting the network's own pointer into the expected value keeps the default pipe from making
  // the two configurations differ. What that pipe holds is checked separately by
  // ExpectDefaultPipe.
  expected.DefaultPipe = network.ConfigOptions.DefaultPipe;
  return expected;
}

// Checks the pipe that both a new network and the reset methods must give. The sizes agree with
// each other: 0.1143 outside less two walls of 0.00602 leaves the inner 0.10226, so a change to
// one of the three needs a change to another.
void ExpectDefaultPipe(const TPipe& pipe) {
  EXPECT_EQ(pipe.Name, "Default Pipe");
  EXPECT_DOUBLE_EQ(pipe.Length_m, 3.048);
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 0.10226);
  EXPECT_DOUBLE_EQ(pipe.InnerRoughness_m, 4.6e-05);
  EXPECT_EQ(pipe.Material, "Steel");
  EXPECT_EQ(pipe.NominalDiameterMetric, 100);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "100 mm");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "4\"");
  EXPECT_EQ(pipe.StandardReference, "");
  EXPECT_EQ(pipe.ScheduleClass, "Sch. 40");
  EXPECT_DOUBLE_EQ(pipe.OuterDiameter_m, 0.1143);
  EXPECT_DOUBLE_EQ(pipe.WallThickness_m, 0.00602);
  EXPECT_DOUBLE_EQ(pipe.WeightPerMetre_kg, 16.0751);
  EXPECT_EQ(pipe.FluidZoneIndex, 1);
  EXPECT_EQ(pipe.PumpCount, 0);
  EXPECT_EQ(pipe.FlowControlCount, 0);
}

// Everything a new network holds, which every Clear must give back.
void ExpectEmptyDefaultNetwork(const TNetwork& n) {
  // Shared by the creation test and the Clear test, so a default that changes is corrected in one
  // place. A field added to the network is covered by both tests once it is checked here.
  EXPECT_FALSE(n.solvedSuccessful);
  EXPECT_EQ(n.HighlightPipeIdForNetworkFormTimer, 0);
  EXPECT_EQ(n.WarningCount, 0);
  EXPECT_EQ(n.CommentCount, 0);
  EXPECT_TRUE(n.PipeLoopsMessagesOn);
  EXPECT_EQ(n.GetNodeCount(), 0);
  EXPECT_EQ(n.GetPipeCount(), 0);
  // The free lists start at 1 because node and pipe ids are 1-based. An id left over from an
  // earlier system would show here even with both counts at 0.
  EXPECT_EQ(n.NodeSet.pFreeListNodeId(), 1);
  EXPECT_EQ(n.PipeSet.pFreeListPipeId(), 1);

  EXPECT_FALSE(n.ConfigOptions.IsometricDrawingMode);
  EXPECT_DOUBLE_EQ(n.SymbolScale, 1.0);
  EXPECT_EQ(n.MetaFileDrawing_XGridSpacing, 40);
  EXPECT_EQ(n.MetaFileDrawing_YGridSpacing, 40);
  EXPECT_EQ(n.IsometricXRadAng, 0.0);
  EXPECT_EQ(n.IsometricYRadAng, 0.0);

  EXPECT_EQ(n.pNodeLinksCount(), 0);
  EXPECT_EQ(n.pNodeLinksClosedPipeCount(), 0);
  EXPECT_EQ(n.NodeLinksSavedCount, 0);
  EXPECT_EQ(n.NodeLinksFlowControlCount, 0);
  EXPECT_EQ(n.NodeLinksPumpAtSetFlowRateCount, 0);
  EXPECT_EQ(n.NodeLinksPreventBackflowCount, 0);
  // The arrays are compared whole, not just up to their counts. A Clear that only set the counts
  // to 0 would leave old links behind and fail here.
  const TNodeLinkArray zeroLinks;
  EXPECT_TRUE(n.NodeLinks == zeroLinks);
  EXPECT_TRUE(n.NodeLinksSaved == zeroLinks);
  EXPECT_TRUE(n.NodeLinksClosedPipe == zeroLinks);
  EXPECT_TRUE(n.NodeLinksPumpAtSetFlowRate == zeroLinks);
  EXPECT_TRUE(n.NodeLinksPreventBackflow == zeroLinks);
  EXPECT_TRUE(n.NodeLinksFlowControl == (TNetworkTable<TFlowControlNodeLink, kMaxNodeLinks>{}));

  EXPECT_EQ(n.PipeLoopsCount, 0);
  EXPECT_EQ(n.PipeLoops.pStoredRows(), 0);
  // The first, a middle and the last row are sampled. Reading a row that was never stored gives 0,
  // so these reads work although pStoredRows is 0.
  for (int loop : {1, 500, 1000}) {
    EXPECT_EQ(n.PipeLoopsPipeCount[loop], 0);
    EXPECT_EQ(n.PipeLoops(loop, 1), 0);
  }

  EXPECT_EQ(n.ConfigOptions, ClearedConfigOptions(n));
  EXPECT_EQ(n.ConfigOptions.DefaultPipe, n.ConfigOptions.DefaultPipe);
  // The assertion leaves this helper before the next line can dereference a null pointer. It ends
  // only the helper, so the calling test carries on.
  ASSERT_NE(n.ConfigOptions.DefaultPipe, nullptr);
  ExpectDefaultPipe(*n.ConfigOptions.DefaultPipe);
  EXPECT_EQ(n.ReportOptions, TReportOptions());

  EXPECT_EQ(n.pFreeTextsCount(), 0);
  // Slots beyond the count can still be read and must be empty. Only ids outside 1 to 1000 are
  // refused.
  EXPECT_TRUE(n.GetFreeText(1).TextStrings.empty());
  EXPECT_TRUE(n.GetFreeText(1000).TextStrings.empty());

  EXPECT_EQ(n.BackgroundImagesCount, 0);
  // Slots are numbered from 1, and each one is checked although the count is 0, because an old
  // picture past the count would otherwise go unnoticed.
  for (int slot = 1; slot <= kMaxBackgroundImages; ++slot) {
    const TBackgroundImage& image = n.BackgroundImages[static_cast<std::size_t>(slot)];
    EXPECT_TRUE(image.Bitmap.Empty() && image.BitmapAdjusted.Empty() && image.MetaFile.Empty() &&
                image.MetaFileAdjusted.Empty());
    EXPECT_EQ(image.ImageX, 0);
    EXPECT_EQ(image.ImageStretchWidth, 400);
    EXPECT_EQ(image.ImageStretchHeight, 400);
    EXPECT_EQ(image.DisplayLayer, 2);
    EXPECT_EQ(image.ImageOpacity, 100);
    EXPECT_FALSE(image.UseGreyScale || image.HideImage || image.Selected);
  }

  EXPECT_EQ(n.CurrentFluidZone, 1);
  EXPECT_EQ(n.FluidZonesCount, 1);
  for (int zone = 1; zone <= kMaxFluidZones; ++zone) {
    EXPECT_TRUE(n.FluidZones[zone].Fluid.IsEqual(TFluid())) << "zone " << zone;
    // Zones count from 1 but the colour table counts from 0, so zone 1 takes entry 0. Zones past
    // the count of 1 must hold their default fluid and colour too.
    EXPECT_EQ(n.FluidZones[zone].Color, FluidZoneDefaultColors[static_cast<std::size_t>(zone - 1)]);
    EXPECT_TRUE(n.FluidZones[zone].InUse);
  }

  EXPECT_EQ(n.MatrixEquations.DimensionX, 0);
  // Only the X dimension drops to 0 in an empty network; the Y dimension stays at its maximum.
  EXPECT_EQ(n.MatrixEquations.DimensionY, kMaxMatrixEquations);
  EXPECT_EQ(n.MatrixEquationsFlowContinuity.DimensionX, 0);
  EXPECT_EQ(n.LinearTheoryUnityStartValue, 1000.0);
  EXPECT_FALSE(n.IsometricSelection);
  EXPECT_FALSE(n.FixedFlowRatePumpWarning);
  EXPECT_FALSE(n.FinalPressureBalanceToleranceMaybeTooSmall);
  EXPECT_EQ(n.HighestPressureBalancingTolerancePipeId, 0);
  EXPECT_FALSE(n.v7IsometricDrawing);
}

TEST(NetworkCreate, GivesAnEmptySystemWithDefaultSettings) {
  auto network = std::make_unique<TNetwork>();
  ExpectEmptyDefaultNetwork(*network);
  // Two networks have default pipes of their own.
  auto other = std::make_unique<TNetwork>();
  // The pointers must differ, or renaming the default pipe in one network would change it in the
  // other.
  EXPECT_NE(network->ConfigOptions.DefaultPipe, other->ConfigOptions.DefaultPipe);
  EXPECT_FALSE(network->StopCalculating);
  EXPECT_EQ(network->CalculatingString, "");
}

// Works in three steps: move the fields away from their defaults, call Clear once, then run the
// same check a new network passes. A value set here must differ from its default, or the test
// could not notice that Clear had skipped it.
TEST(NetworkClear, ResetsEverythingOfAUsedSystem) {
  auto network = std::make_unique<TNetwork>();
  TNetwork& n = *network;
  BuildNetworkWithClosedPipes(n);
  n.SetisometricDrawing();
  n.solvedSuccessful = true;
  n.HighlightPipeIdForNetworkFormTimer = 4;
  n.WarningCount = 3;
  n.CommentCount = 2;
  n.PipeLoopsMessagesOn = false;
  n.NodeLinksSavedCount = 6;
  n.NodeLinksSaved[1] = {1, 2, 1};
  n.NodeLinksFlowControlCount = 1;
  n.NodeLinksFlowControl[1] = {2, 3, 2, 7, 8, 1};
  n.NodeLinksPumpAtSetFlowRateCount = 1;
  n.NodeLinksPumpAtSetFlowRate[1] = {4, 5, 4};
  n.NodeLinksPreventBackflowCount = 1;
  n.NodeLinksPreventBackflow[1] = {5, 2, 5};
  n.PipeLoopsCount = 2;
  n.PipeLoopsPipeCount[1] = 3;
  n.PipeLoops.Set(1, 1, 2);
  // Column 1000 is the far end of a row, so a clear that stopped at the loop's pipe count would
  // leave this entry behind.
  n.PipeLoops.Set(2, 1000, 5);
  n.ConfigOptions.SetImperialUnits();
  n.ConfigOptions.ShowPipeId = true;
  n.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  n.ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMaxIterationsInitial] = 7;
  n.ConfigOptions.RubberBanding = true;
  n.ConfigOptions.DefaultPipe->SetName("Mine");
  n.ConfigOptions.DefaultPipe->FluidZoneIndex = 2;
  n.ConfigOptions.PDFDocumentTypePaperSize = {TPaperSize::PaperSizeA4, TPaperSize::PaperSizeA4,
                                              TPaperSize::PaperSizeA4};
  n.ReportOptions.companyName = "Other";
  n.ReportOptions.includeCoverSheet = false;
  n.AddFreeText("Pump room", 10, 20, 0xFF, 12, TFontStyles{.Bold = true});
  n.BackgroundImagesCount = 1;
  n.BackgroundImages[1].Bitmap = Picture(1);
  n.BackgroundImages[1].ImageX = 77;
  TNetworkBuilder(n).SetFluid(1, NaturalGas());
  n.FluidZonesCount = 3;
  n.CurrentFluidZone = 2;
  n.FluidZones[2].Color = 0x123456;
  n.FluidZones[3].InUse = false;
  n.MatrixEquations.ClearResults(6, 6);
  n.LinearTheoryUnityStartValue = 10;
  n.IsometricSelection = true;
  n.FixedFlowRatePumpWarning = true;
  n.FinalPressureBalanceToleranceMaybeTooSmall = true;
  n.HighestPressureBalancingTolerancePipeId = 3;
  n.v7IsometricDrawing = true;
  // Confirms that the system really is all gas before the clear. Without this, the later check
  // that zone 1 is back to the default fluid could pass on a network that had never changed.
  ASSERT_TRUE(n.IsAllGasSystem());

  // Kept by Clear.
  n.FileHeader.SetData("7.00", "old.cvn", "2001-01-01");
  n.FluidZonesSaved[1].Fluid.CopyFluid(NaturalGas());
  n.StopCalculating = true;
  n.CalculatingString = "Solving";
  n.CalculatingLoopString = "Loops";
  n.CurrentMethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;

  n.Clear();

  // The paper sizes are the configuration's own until a file sets them.
  EXPECT_EQ(n.ConfigOptions.PDFDocumentTypePaperSize[0], TPaperSize::PaperSizeA4);
  // Clear leaves the A4 sizes in place, while the shared check compares the whole configuration
  // with a default one. The sizes are therefore put back by hand, after the line above has shown
  // that they survived.
  n.ConfigOptions.PDFDocumentTypePaperSize = TConfigOptions().PDFDocumentTypePaperSize;
  ExpectEmptyDefaultNetwork(n);
  EXPECT_EQ(n.FileHeader.VersionReference, "7.00");
  EXPECT_TRUE(n.FluidZonesSaved[1].Fluid.FluidIsGas);
  EXPECT_TRUE(n.StopCalculating);
  EXPECT_EQ(n.CalculatingString, "Solving");
  EXPECT_EQ(n.CalculatingLoopString, "Loops");
  EXPECT_EQ(n.CurrentMethodOfSolution, TMethodOfSolution::CompressibleNodeAdjust);
}

TEST(NetworkClear, CalculationDefaultsOfAllMethods) {
  auto n = std::make_unique<TNetwork>();
  // Filling with -1, which is none of the values expected below, proves that Clear writes the
  // parameters anew instead of finding them already right.
  n->ConfigOptions.CalculationParameters.fill(-1);
  n->Clear();
  EXPECT_EQ(n->ConfigOptions.CalculationParameters[CompressibleNodeAdjustMaxIterationsFinal], 50000);
  EXPECT_EQ(n->ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMaxIterationsInitial], 500);
  EXPECT_EQ(n->ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_EQ(n->ConfigOptions.UnitOfLength, unt_m);
  EXPECT_EQ(n->ConfigOptions.NodeBalancingToleranceFinal_bar, 1.8e-05);
}

// A cleared network is a water system, so its report takes the liquid pipe
// columns even when the system cleared away was all gas.
TEST(NetworkClear, ReportColumnsAreThoseOfTheClearedSystem) {
  auto n = std::make_unique<TNetwork>();
  BuildGasNetwork(*n);
  n->SetDefaultReportOptionPipeData();
  // Column entry 7 tells the two layouts apart: 9 for a gas system, 15 for a liquid one. If Clear
  // chose the columns while the gas system was still in place, the 9 would remain.
  EXPECT_EQ(n->ReportOptions.pipeDataColumns[7], 9);
  n->Clear();
  EXPECT_EQ(n->ReportOptions.pipeDataColumns[7], 15);
  EXPECT_EQ(n->ReportOptions, TReportOptions());
}

// One row of the table below: how the zones and pipes are set up, and what both queries must
// answer. The two answers are held separately because a mixed system is neither all gas nor all
// liquid.
struct TFluidCase {
  const char* name;
  bool zone1Gas;
  bool zone2Gas;
  int openZone1Pipes;
  int openZone2Pipes;
  int closedGasPipes;  // in a zone of their own, 3
  bool allGas;
  bool allLiquid;
};

class NetworkFluidQueries : public ::testing::TestWithParam<TFluidCase> {};

// Open pipes decide by the fluids of their zones, and zone 1 answers only when there are none. In
// GasPipesWaterZone1 two open pipes lie in gas zone 2, so the system is all gas although zone 1
// holds water. In OnlyClosedGasPipes nothing is open, so the water of zone 1 decides.
TEST_P(NetworkFluidQueries, AnswerFromTheOpenPipesElseZoneOne) {
  const TFluidCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  TNetworkBuilder b(*network);
  if (c.zone1Gas) b.SetFluid(1, NaturalGas());
  if (c.zone2Gas) b.SetFluid(2, NaturalGas());
  // Zone 3 is gas in each case, so a query that wrongly counted closed pipes would break
  // WaterPipes, where one closed gas pipe stands beside two open water pipes.
  b.SetFluid(3, NaturalGas());
  // A chain of joints, one pipe after another.
  int last = b.Joint(0, 0);
  // The lambda captures by reference and moves last along, so the three calls below continue one
  // chain instead of starting three.
  auto chain = [&](int count, int zone, bool closed) {
    for (int i = 0; i < count; ++i) {
      // The node count is read before the new joint is added, which places the joints 40 apart:
      // the second at 40, the third at 80.
      const int next = b.Joint(40 * network->GetNodeCount(), 0);
      closed ? b.ClosedPipe(last, next, 10, 0.1, 4.6e-5, zone) : b.Pipe(last, next, 10, 0.1, 4.6e-5, zone);
      last = next;
    }
  };
  chain(c.openZone1Pipes, 1, false);
  chain(c.openZone2Pipes, 2, false);
  chain(c.closedGasPipes, 3, true);
  EXPECT_EQ(network->IsAllGasSystem(), c.allGas);
  EXPECT_EQ(network->IsAllLiquidSystem(), c.allLiquid);
}

// GoogleTest builds the test names from the name field, so each must be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkFluidQueries,
                         ::testing::Values(
                             //          name                 z1 gas z2 gas open1 open2 closed  all gas all liquid
                             TFluidCase{"EmptyWater", false, false, 0, 0, 0, false, true},
                             TFluidCase{"EmptyGasZone1", true, false, 0, 0, 0, true, false},
                             TFluidCase{"OnlyClosedGasPipes", false, false, 0, 0, 2, false, true},
                             TFluidCase{"ClosedGasZone1Gas", true, false, 0, 0, 2, true, false},
                             TFluidCase{"WaterPipes", false, false, 2, 0, 1, false, true},
                             TFluidCase{"GasPipes", true, true, 1, 2, 0, true, false},
                             TFluidCase{"Mixed", false, true, 1, 1, 0, false, false},
                             TFluidCase{"GasPipesWaterZone1", false, true, 0, 2, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkFreeTexts, AddTakesTheNextSlotAndSplitsTheLines) {
  auto n = std::make_unique<TNetwork>();
  n->GetFreeText(1).Angle = 45;  // a slot is cleared before it is filled
  // The return value is the slot number, counted from 1. The line break in the text separates the
  // entries of TextStrings and is not kept in either of them.
  EXPECT_EQ(n->AddFreeText("Pump room\r\nLevel 2", 100, 200, 0x00FF00, 14, TFontStyles{.Italic = true}), 1);
  EXPECT_EQ(n->AddFreeText("Valve", 5, 6, 0, 8, TFontStyles{}), 2);
  const TFreeText& first = n->GetFreeText(1);
  EXPECT_EQ(first.TextStrings, (std::vector<std::string>{"Pump room", "Level 2"}));
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.y, 200);
  EXPECT_EQ(first.Color, 0x00FF00u);
  EXPECT_EQ(first.Size, 14);
  EXPECT_EQ(first.Style, TFontStyles{.Italic = true});
  EXPECT_EQ(first.Angle, 0);
  EXPECT_EQ(n->pFreeTextsCount(), 2);
}

TEST(NetworkFreeTexts, The1001stIsRefused) {
  auto n = std::make_unique<TNetwork>();
  for (int i = 1; i <= kMaxFreeTexts; ++i) ASSERT_EQ(n->AddFreeText("T" + std::to_string(i), i, 0, 0, 10, {}), i);
  // A full list is reported by returning 0, which is no valid slot, and not by an exception.
  // Reading slot 1001 does throw, so callers have to handle the two cases differently.
  EXPECT_EQ(n->AddFreeText("One too many", 0, 0, 0, 10, {}), 0);
  EXPECT_EQ(n->pFreeTextsCount(), kMaxFreeTexts);
  EXPECT_EQ(n->GetFreeText(1000).TextStrings, std::vector<std::string>{"T1000"});
  EXPECT_THROW(n->GetFreeText(1001), ENetworkClass);
}

TEST(NetworkFreeTexts, RemoveMovesTheLaterTextsDown) {
  auto n = std::make_unique<TNetwork>();
  for (const char* text : {"A", "B", "C"}) n->AddFreeText(text, 0, 0, 0, 10, {});
  n->RemoveFreeText(1);
  ASSERT_EQ(n->pFreeTextsCount(), 2);
  EXPECT_EQ(n->GetFreeText(1).TextStrings, std::vector<std::string>{"B"});
  EXPECT_EQ(n->GetFreeText(2).TextStrings, std::vector<std::string>{"C"});
  // The slot freed at the end must be emptied, or text C would be there twice: once moved to slot
  // 2 and once left in slot 3.
  EXPECT_TRUE(n->GetFreeText(3).TextStrings.empty());
  // With two texts left, 0 and 3 lie just outside the range in use on either side. Both calls are
  // ignored without an exception.
  n->RemoveFreeText(0);
  n->RemoveFreeText(3);
  EXPECT_EQ(n->pFreeTextsCount(), 2);
}

// Four zones, a pipe of each zone open and one closed, the default pipe in
// zone 3; zone 2 is deleted.
TEST(NetworkFluidZones, DeletingZone2Of4MovesTheHigherZonesDown) {
  auto network = std::make_unique<TNetwork>();
  TNetwork& n = *network;
  TNetworkBuilder b(n);
  for (int zone = 1; zone <= 4; ++zone) {
    TFluid fluid;
    fluid.SetName("Fluid " + std::to_string(zone));
    b.SetFluid(zone, fluid);
  }
  n.CurrentFluidZone = 4;
  // The colours are read before the deletion, because afterwards slot 2 holds what was in zone 3.
  const TColor color2 = n.FluidZones[2].Color;
  const TColor color3 = n.FluidZones[3].Color;
  const int a = b.Joint(0, 0);
  const int c = b.Joint(400, 0);
  int open[5] = {};
  int closed[5] = {};
  for (int zone = 1; zone <= 4; ++zone) {
    // Each zone gets a joint of its own between the two ends, with an open pipe leading to it and
    // a closed one leading away, so both kinds of pipe are renumbered for each zone.
    const int m = b.Joint(zone * 40, 100);
    open[zone] = b.Pipe(a, m, 10, 0.1, 4.6e-5, zone);
    closed[zone] = b.ClosedPipe(m, c, 10, 0.1, 4.6e-5, zone);
  }
  n.ConfigOptions.DefaultPipe->FluidZoneIndex = 3;

  n.DeleteFluidZone(2);

  EXPECT_EQ(n.FluidZonesCount, 3);
  // The current zone was 4, whose fluid is now in zone 3, but the selection goes back to 1 and
  // does not follow the fluid.
  EXPECT_EQ(n.CurrentFluidZone, 1);
  EXPECT_EQ(n.FluidZones[2].Fluid.name, "Fluid 3");
  EXPECT_EQ(n.FluidZones[2].Color, color3);
  EXPECT_EQ(n.FluidZones[3].Fluid.name, "Fluid 4");
  // The deleted zone's colour goes to the last slot when the others move down, so the set of
  // colours stays complete and none appears twice.
  EXPECT_EQ(n.FluidZones[kMaxFluidZones].Color, color2);
  // Entry 0 is padding so that the index is the old zone number. Zones 3 and 4 drop by one to 2
  // and 3, while zones 1 and 2 keep their numbers.
  const int expectedZone[5] = {0, 1, 2, 2, 3};  // zone 2's pipes stay in the zone that takes its number
  for (int zone = 1; zone <= 4; ++zone) {
    EXPECT_EQ(n.GetPipe(open[zone]).FluidZoneIndex, expectedZone[zone]) << "open pipe of zone " << zone;
    EXPECT_EQ(n.GetPipe(closed[zone]).FluidZoneIndex, expectedZone[zone]) << "closed pipe of zone " << zone;
  }
  EXPECT_EQ(n.ConfigOptions.DefaultPipe->FluidZoneIndex, 2);
}

// The default pipe is treated differently from the network's pipes: those of a deleted zone keep
// its number, but the default pipe falls back to zone 1. The count goes from 3 to 2 to 1 over the
// first two deletions.
TEST(NetworkFluidZones, TheDefaultPipeOfTheDeletedZoneGoesToZone1) {
  auto n = std::make_unique<TNetwork>();
  n->FluidZonesCount = 3;
  n->ConfigOptions.DefaultPipe->FluidZoneIndex = 2;
  n->DeleteFluidZone(2);
  EXPECT_EQ(n->ConfigOptions.DefaultPipe->FluidZoneIndex, 1);
  n->ConfigOptions.DefaultPipe->FluidZoneIndex = 1;
  n->DeleteFluidZone(1);
  EXPECT_EQ(n->ConfigOptions.DefaultPipe->FluidZoneIndex, 1);
  EXPECT_EQ(n->FluidZonesCount, 1);
  // The last zone is never deleted, nor one that is not in use.
  n->DeleteFluidZone(1);
  n->DeleteFluidZone(5);
  EXPECT_EQ(n->FluidZonesCount, 1);
}

// The arguments are the old zone, then the new one. Pipes 1 and 3 start in zone 2, one open and
// one closed, and the loop over all seven shows that both moved and the others stayed in zone 1.
TEST(NetworkFluidZones, UpdateMovesOpenClosedAndDefaultPipes) {
  auto n = std::make_unique<TNetwork>();
  BuildNetworkWithClosedPipes(*n);
  n->FluidZonesCount = 2;
  n->GetPipe(1).FluidZoneIndex = 2;
  n->GetPipe(3).FluidZoneIndex = 2;  // closed
  n->ConfigOptions.DefaultPipe->FluidZoneIndex = 2;
  n->UpdateFluidZoneInPipes(2, 1);
  for (int pipe = 1; pipe <= 7; ++pipe) EXPECT_EQ(n->GetPipe(pipe).FluidZoneIndex, 1) << pipe;
  EXPECT_EQ(n->ConfigOptions.DefaultPipe->FluidZoneIndex, 1);
}

TEST(NetworkFluidZones, CopyAndCompare) {
  auto a = std::make_unique<TNetwork>();
  auto b = std::make_unique<TNetwork>();
  TNetworkBuilder(*b).SetFluid(2, NaturalGas());
  b->FluidZones[2].Color = 0x0A0B0C;
  b->CurrentFluidZone = 2;
  EXPECT_FALSE(a->FluidZonesAreEqual(*b));
  a->FluidZonesCount = 2;
  // Equal counts are not enough: zone 2 still differs in fluid and colour.
  EXPECT_FALSE(a->FluidZonesAreEqual(*b));
  a->CurrentFluidZone = 2;
  a->CopyFluidZonesFrom(*b);
  EXPECT_TRUE(a->FluidZonesAreEqual(*b));
  EXPECT_EQ(a->FluidZonesCount, 2);
  // The copy sets the current zone to 1, taking neither the 2 it had nor the 2 of the source. The
  // comparison above still held, so the current zone plays no part in equality.
  EXPECT_EQ(a->CurrentFluidZone, 1);
  EXPECT_TRUE(a->FluidZones[2].Fluid.FluidIsGas);
  EXPECT_EQ(a->FluidZones[2].Color, 0x0A0B0Cu);
  // Zones beyond the count do not count.
  b->FluidZones[5].Fluid.SetName("Unused");
  EXPECT_TRUE(a->FluidZonesAreEqual(*b));
}

TEST(NetworkBackgroundImages, DeletingImage1Of3MovesTheOthersDown) {
  auto n = std::make_unique<TNetwork>();
  n->BackgroundImagesCount = 3;
  for (int slot = 1; slot <= 3; ++slot) {
    TBackgroundImage& image = n->BackgroundImages[static_cast<std::size_t>(slot)];
    // Bitmaps carry markers 1 to 3 and adjusted ones 11 to 13, so each expected value below names
    // the slot its picture came from: marker 12 is the adjusted picture of image 2.
    image.Bitmap = Picture(static_cast<std::uint8_t>(slot));
    image.BitmapAdjusted = Picture(static_cast<std::uint8_t>(10 + slot));
    image.ImageX = 100 * slot;
    image.DisplayLayer = slot;
  }
  // Image 3 becomes a metafile without a bitmap, so the move must carry the type and also the
  // emptiness of a picture. Copying only filled pictures would leave image 2's bitmap in the slot.
  n->BackgroundImages[3].ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  n->BackgroundImages[3].MetaFile = Picture(30);
  n->BackgroundImages[3].Bitmap.Clear();

  n->DeleteBackgroundImage(1);

  EXPECT_EQ(n->BackgroundImagesCount, 2);
  EXPECT_EQ(n->BackgroundImages[1].Bitmap, Picture(2));
  EXPECT_EQ(n->BackgroundImages[1].BitmapAdjusted, Picture(12));
  EXPECT_EQ(n->BackgroundImages[1].ImageX, 200);
  EXPECT_EQ(n->BackgroundImages[2].ImageType, TBackgroundImageEnum::BackgroundImageWMF);
  EXPECT_EQ(n->BackgroundImages[2].MetaFile, Picture(30));
  EXPECT_TRUE(n->BackgroundImages[2].Bitmap.Empty());
  EXPECT_EQ(n->BackgroundImages[2].DisplayLayer, 3);
  const TBackgroundImage& freed = n->BackgroundImages[3];
  EXPECT_TRUE(freed.Bitmap.Empty() && freed.BitmapAdjusted.Empty() && freed.MetaFile.Empty() &&
              freed.MetaFileAdjusted.Empty());

  // After the deletion only slots 1 and 2 are in use, so 3 and 0 are both out of range and change
  // nothing.
  n->DeleteBackgroundImage(3);
  n->DeleteBackgroundImage(0);
  EXPECT_EQ(n->BackgroundImagesCount, 2);
}

TEST(NetworkBackgroundImages, EveryAdjustedPictureWriteTakesANewChangeNumber) {
  auto a = std::make_unique<TNetwork>();
  auto b = std::make_unique<TNetwork>();
  // Every slot of every network starts with a number of its own.
  std::set<std::uint64_t> numbers;
  for (TNetwork* n : {a.get(), b.get()}) {
    for (int slot = 1; slot <= kMaxBackgroundImages; ++slot) {
      numbers.insert(n->BackgroundImages[static_cast<std::size_t>(slot)].AdjustedPictureChange);
    }
  }
  // A set drops duplicates, so this size is reached only if no number occurs twice across both
  // networks.
  EXPECT_EQ(numbers.size(), 2u * kMaxBackgroundImages);
  EXPECT_EQ(numbers.count(0), 0u);

  a->BackgroundImagesCount = 2;
  TBackgroundImage& first = a->BackgroundImages[1];
  const std::uint64_t before = first.AdjustedPictureChange;
  first.BitmapAdjusted = Picture(5);
  // The call belongs after each write to an adjusted picture, since the number is how a changed
  // picture can be told from the one before it.
  first.AdjustedPictureChanged();
  EXPECT_GT(first.AdjustedPictureChange, before);
  // The new number must not match the starting number of any slot in either network. A counter
  // kept per slot could not promise that.
  EXPECT_EQ(numbers.count(first.AdjustedPictureChange), 0u);

  // Deleting image 1 moves image 2 down whole, with its number; the freed
  // slot takes a new one.
  const std::uint64_t second = a->BackgroundImages[2].AdjustedPictureChange;
  a->DeleteBackgroundImage(1);
  EXPECT_EQ(a->BackgroundImages[1].AdjustedPictureChange, second);
  // The reference first stands for slot 1, not for the image that was there. After the deletion it
  // reads the number that moved down from slot 2.
  EXPECT_GT(a->BackgroundImages[2].AdjustedPictureChange, first.AdjustedPictureChange);

  // Clearing releases the pictures: every slot takes a new number.
  const std::uint64_t moved = a->BackgroundImages[1].AdjustedPictureChange;
  a->Clear();
  EXPECT_GT(a->BackgroundImages[1].AdjustedPictureChange, moved);
}

TEST(NetworkBackgroundImages, MoveAllKeepsTheStartPositions) {
  auto n = std::make_unique<TNetwork>();
  n->BackgroundImagesCount = 2;
  n->BackgroundImages[1].ImageX = 10;
  n->BackgroundImages[1].ImageY = 20;
  n->BackgroundImages[3].ImageX = 99;  // not in use
  // Each image in use stores its old position in OrigX and Origy before it is shifted. Image 1
  // goes from 10, 20 to 50, -20, image 2 from 0 to 40, and slot 3 stays because the count is 2.
  n->MoveAllBackgroundImages(40, -40);
  EXPECT_EQ(n->BackgroundImages[1].OrigX, 10);
  EXPECT_EQ(n->BackgroundImages[1].Origy, 20);
  EXPECT_EQ(n->BackgroundImages[1].ImageX, 50);
  EXPECT_EQ(n->BackgroundImages[1].ImageY, -20);
  EXPECT_EQ(n->BackgroundImages[2].ImageX, 40);
  EXPECT_EQ(n->BackgroundImages[3].ImageX, 99);
}

TEST(NetworkDrawing, IsometricAndPlanGrids) {
  auto n = std::make_unique<TNetwork>();
  n->SetisometricDrawing();
  EXPECT_TRUE(n->ConfigOptions.IsometricDrawingMode);
  EXPECT_DOUBLE_EQ(n->SymbolScale, 1.2);
  EXPECT_EQ(n->MetaFileDrawing_XGridSpacing, 40);
  EXPECT_EQ(n->MetaFileDrawing_YGridSpacing, 40);
  // pi/4 and arctan(0.5), by python3's math.pi / 4 and math.atan(0.5).
  EXPECT_DOUBLE_EQ(n->IsometricXRadAng, 0.7853981633974483);
  EXPECT_DOUBLE_EQ(n->IsometricYRadAng, 0.4636476090008061);
  n->SetNormalDrawing();
  EXPECT_FALSE(n->ConfigOptions.IsometricDrawingMode);
  EXPECT_DOUBLE_EQ(n->SymbolScale, 1.0);
  // Zero is assigned, not calculated, so the plan view angles are compared exactly.
  EXPECT_EQ(n->IsometricXRadAng, 0.0);
  EXPECT_EQ(n->IsometricYRadAng, 0.0);
}

TEST(NetworkCapacity, The1001stNodeIsRefusedWithThePoolMessage) {
  auto n = std::make_unique<TNetwork>();
  TNode node;
  node.SetType(TNodeType::Joint);
  for (int i = 1; i <= kMaxNodes; ++i) ASSERT_EQ(n->AddNode(node), i);
  // A try block is used instead of EXPECT_THROW because the message is checked as well. FAIL
  // covers the case where nothing is thrown.
  try {
    n->AddNode(node);
    FAIL() << "a 1001st node was added";
  } catch (const ENodeClass& e) {
    EXPECT_STREQ(e.what(), kAddNodeFailed);
  }
  EXPECT_EQ(n->GetNodeCount(), kMaxNodes);
  EXPECT_THROW(n->CheckRoomForNewItems(1, 0), ENodeClass);
  // Node and pipe room are judged separately: with the nodes full, a request for no nodes and 1000
  // pipes still fits.
  EXPECT_NO_THROW(n->CheckRoomForNewItems(0, 1000));
}

TEST(NetworkCapacity, The1001stPipeIsRefusedBeforeAnyLinkIsTouched) {
  auto network = std::make_unique<TNetwork>();
  TNetwork& n = *network;
  TNetworkBuilder b(n);
  const int a = b.Joint(0, 0);
  const int c = b.Joint(40, 0);
  const TPipe pipe = testing::MakePipe(10, 0.1);
  for (int i = 1; i <= kMaxPipes; ++i) {
    // Even numbers become closed pipes and odd ones open, which gives 500 of each. Both kinds
    // share one pool of 1000, and many pipes may join the same two nodes.
    ASSERT_EQ(i % 2 == 0 ? n.AddClosedPipeLink(a, c, pipe) : n.AddPipeLink(a, c, pipe), i);
  }
  EXPECT_EQ(n.pNodeLinksCount(), 500);
  EXPECT_EQ(n.pNodeLinksClosedPipeCount(), 500);
  EXPECT_THROW(n.CheckRoomForNewItems(0, 1), EPipeClass);
  try {
    n.AddPipeLink(a, c, pipe);
    FAIL() << "a 1001st pipe was added";
  } catch (const EPipeClass& e) {
    EXPECT_STREQ(e.what(), kAddPipeFailed);
  }
  EXPECT_THROW(n.AddClosedPipeLink(a, c, pipe), EPipeClass);
  EXPECT_EQ(n.GetPipeCount(), kMaxPipes);
  // The refusal must come before a link is written. Otherwise a list would hold 501 links, one of
  // them for a pipe that does not exist.
  EXPECT_EQ(n.pNodeLinksCount(), 500);
  EXPECT_EQ(n.pNodeLinksClosedPipeCount(), 500);
  EXPECT_TRUE(LinkInvariantHolds(n));
  // A link for a pipe that has one already is refused as well.
  EXPECT_FALSE(n.AddLink(a, c, 2));
  EXPECT_EQ(n.pNodeLinksCount(), 500);
}

TEST(NetworkCapacity, APipeToAMissingNodeIsNotAdded) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int a = b.Joint(0, 0);
  // Only node 1 exists, so 2 is missing, and 0 is no valid id. A missing node gives -1, whereas a
  // full pool throws.
  EXPECT_EQ(n->AddPipeLink(a, 2, testing::MakePipe(10, 0.1)), -1);
  EXPECT_EQ(n->AddClosedPipeLink(0, a, testing::MakePipe(10, 0.1)), -1);
  EXPECT_EQ(n->GetPipeCount(), 0);
  EXPECT_EQ(n->pNodeLinksCount(), 0);
  // The refused calls must not use up a pipe id, so the next pipe still gets number 1.
  EXPECT_EQ(n->PipeSet.pFreeListPipeId(), 1);
}

TEST(NetworkOptions, ResetsRestoreTheDefaultPipeAndTheDefaultsFileSections) {
  auto n = std::make_unique<TNetwork>();
  // The reference is kept across both resets, so they have to write into the existing pipe.
  // Replacing the object would leave this reference, and others like it, pointing at the old one.
  TPipe& pipe = *n->ConfigOptions.DefaultPipe;
  pipe.SetName("Copper");
  pipe.PumpCount = 1;
  pipe.FluidZoneIndex = 3;
  n->ResetDefaultPipeValues();
  ExpectDefaultPipe(pipe);

  n->ConfigOptions.SetImperialUnits();
  n->ConfigOptions.CalculationParameters[LinearTheoryHighGasVelocity_ms] = 1;
  pipe.SetName("Copper");
  n->ResetDefaultConfigOptions();
  EXPECT_EQ(n->ConfigOptions.UnitOfLength, unt_m);
  EXPECT_EQ(n->ConfigOptions.CalculationParameters[LinearTheoryHighGasVelocity_ms], 1);  // not a defaults-file field
  EXPECT_EQ(n->ConfigOptions.DefaultPipe, &pipe);
  ExpectDefaultPipe(pipe);
}

TEST(NetworkOptions, ReportOptionsFollowTheSystemsFluids) {
  auto gas = std::make_unique<TNetwork>();
  BuildGasNetwork(*gas);
  gas->SetDefaultReportOptionPipeData();
  TBinaryWriter writer;
  gas->SaveReportOptions(writer);
  // Asserted first, because the next line reads index 25 and needs at least 26 bytes.
  ASSERT_GT(writer.Size(), 25u);
  EXPECT_EQ(writer.Bytes()[25], 1);  // the all-gas flag after the 25-byte version

  auto water = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*water);
  // A4 is set in the configuration so that the A3 expected at the end cannot have come from there.
  water->ConfigOptions.PDFDocumentTypePaperSize[0] = TPaperSize::PaperSizeA4;
  TScriptedPrompt prompt;
  // The expected message has to be queued before the load, which raises it on finding the gas flag
  // in a system that is not all gas.
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsSavedForGasSystem);
  TBinaryReader reader(writer.Bytes());
  water->LoadReportOptions(reader, prompt);
  // The options are read to the end even though the pipe columns are then replaced, so data
  // following them in a stream would start at the right place.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(water->ReportOptions.pipeDataColumns[7], 15);  // reset to the liquid columns
  EXPECT_EQ(water->ReportOptions.PaperSize, TPaperSize::PaperSizeA3);
}

// Counts the calls and does nothing else, so the test can tell whether the network passed a call
// on.
class TCountingPump : public IMessagePump {
 public:
  void ProcessMessages() override { ++calls; }
  int calls = 0;
};

TEST(NetworkMessagePump, LetsMessagesThroughTheOwnersPump) {
  auto n = std::make_unique<TNetwork>();
  n->LetMessagesThrough();  // none set: nothing happens
  TCountingPump pump;
  n->SetMessagePump(&pump);
  n->LetMessagesThrough();
  n->LetMessagesThrough();
  EXPECT_EQ(pump.calls, 2);
  n->Clear();
  n->LetMessagesThrough();
  EXPECT_EQ(pump.calls, 3);  // the owner's pump stays across a clear
  // The network holds a plain pointer to a pump owned by the caller. Setting it to null ends the
  // link before the pump goes out of scope, and later calls do nothing.
  n->SetMessagePump(nullptr);
  n->LetMessagesThrough();
  EXPECT_EQ(pump.calls, 3);
}

TEST(NetworkPipeLoopStore, RowsAreStoredOnlyWhenWritten) {
  auto n = std::make_unique<TNetwork>();
  EXPECT_EQ(n->PipeLoops.pStoredRows(), 0);
  // Reading a missing row gives 0 and must not create the row, even at the far corner of the
  // table.
  EXPECT_EQ(n->PipeLoops(1000, 1000), 0);
  n->PipeLoops.Set(4, 1, 0);  // a zero into a row never written stores nothing
  EXPECT_EQ(n->PipeLoops.pStoredRows(), 0);
  n->PipeLoops.Set(3, 2, 17);
  EXPECT_EQ(n->PipeLoops.pStoredRows(), 1);
  EXPECT_EQ(n->PipeLoops(3, 2), 17);
  // The target row comes first: row 3 is copied into row 5. Clearing row 3 afterwards must not
  // affect the copy.
  n->PipeLoops.CopyRow(5, 3);
  EXPECT_EQ(n->PipeLoops(5, 2), 17);
  n->PipeLoops.ClearRow(3);
  EXPECT_EQ(n->PipeLoops(3, 2), 0);
  // Rows and columns run from 1 to 1000. An index outside that range throws on reading and on
  // writing, unlike an unstored row, which reads as 0.
  EXPECT_THROW(n->PipeLoops(0, 1), ENetworkClass);
  EXPECT_THROW(n->PipeLoops.Set(1, 1001, 1), ENetworkClass);
  n->Clear();
  EXPECT_EQ(n->PipeLoops.pStoredRows(), 0);
}

}  // namespace
}  // namespace corvane
