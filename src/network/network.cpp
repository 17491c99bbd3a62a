// Construction and reset of the network, its fluid zones, nodes and pipes,
// free texts, background images and the message pump of a solve.

#include "network/network.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "items/record_fields.h"

namespace corvane {
namespace {

constexpr int kGridSpacing = 40;
constexpr double kPlanSymbolScale = 1.0;
constexpr double kIsometricSymbolScale = 1.2;

// Only the pictures go; position, size and opacity stay. ClearBackgroundImages therefore resets
// those itself, while DeleteBackgroundImage leaves them behind in the slot it frees.
void ReleasePictures(TBackgroundImage& image) {
  image.MetaFile.Clear();
  image.MetaFileAdjusted.Clear();
  image.Bitmap.Clear();
  image.BitmapAdjusted.Clear();
  image.AdjustedPictureChanged();
}

}  // namespace

// The default pipe has to exist before ConfigOptions can point to it and before its values can be
// reset. The closing Clear then runs on a network whose default pipe is in place.
TNetwork::TNetwork() {
  FileHeader.Clear();
  DefaultPipe = std::make_unique<TPipe>();
  // A borrowed pointer: the network's unique_ptr keeps ownership. Change the pipe in place,
  // because putting a new object into DefaultPipe would leave this pointer dangling.
  ConfigOptions.DefaultPipe = DefaultPipe.get();
  ResetDefaultPipeValues();
  FreeTextsCount = 0;
  FluidZonesCount = 1;
  CurrentFluidZone = 1;
  BackgroundImagesCount = 0;
  Clear();
}

void TNetwork::Clear() {
  solvedSuccessful = false;
  HighlightPipeIdForNetworkFormTimer = 0;
  WarningCount = 0;
  CommentCount = 0;
  PipeLoopsMessagesOn = true;

  NodeSet.Clear();
  PipeSet.Clear();
  TempNode1.Clear();
  TempPipe1.Clear();

  SetNormalDrawing();

  // The open-link count must be 0 before IsAllGasSystem is asked further down; it then judges by
  // zone 1 and does not look up pipes that have just been cleared from the pool.
  NodeLinksCount = 0;
  NodeLinksSavedCount = 0;
  NodeLinksFlowControlCount = 0;
  NodeLinksPumpAtSetFlowRateCount = 0;
  NodeLinksClosedPipeCount = 0;
  NodeLinksPreventBackflowCount = 0;
  NodeLinks.Fill(TNodeLink{});
  NodeLinksSaved.Fill(TNodeLink{});
  NodeLinksFlowControl.Fill(TFlowControlNodeLink{});
  NodeLinksPumpAtSetFlowRate.Fill(TNodeLink{});
  NodeLinksClosedPipe.Fill(TNodeLink{});
  NodeLinksPreventBackflow.Fill(TNodeLink{});
  // The records name nodes and pipes that have just been removed, so a later put-back must not
  // find them.
  ClearSolvePreparationRecords();

  PipeLoopsPipeCount.Fill(0);
  PipeLoops.Clear();
  PipeLoopsCount = 0;
  PipeRealLoopCount = 0;
  PipePseudoLoopCount = 0;
  PipeLoopsJointsCount = 0;
  ShortestPaths.Fill(TShortestPathEntry{});

  ConfigOptions.ClearExceptDefaultPipe();
  ResetDefaultPipeValues();

  FreeTextsCount = 0;
  for (TFreeText& text : FreeTexts) text.Clear();

  ClearBackgroundImages();

  CurrentFluidZone = 1;
  FluidZonesCount = 1;
  for (int zone = 1; zone <= kMaxFluidZones; ++zone) {
    FluidZones[zone].Fluid.Clear();
    // Zones count from 1 and the colour table from 0: zone 1 takes entry 0, zone 20 entry 19.
    FluidZones[zone].Color = FluidZoneDefaultColors[static_cast<std::size_t>(zone - 1)];
    // Set in every slot, also those beyond FluidZonesCount; the count, not this flag, limits the
    // zones that FluidZonesAreEqual compares.
    FluidZones[zone].InUse = true;
  }
  // After the zones, so that the pipe columns are those of the cleared
  // (water) system rather than of the system just cleared away.
  ReportOptions.ClearPDFReportOptions(IsAllGasSystem());

  MatrixEquations.ClearResults(0, kMaxMatrixEquations);
  MatrixEquationsFlowContinuity.ClearResults(0, kMaxMatrixEquations);

  LinearTheoryUnityStartValue = 1000.0;
  IsometricSelection = false;

  // Results of the last solve and the scratch tables of the solvers.
  FixedFlowRatePumpWarning = false;
  FinalPressureBalanceToleranceMaybeTooSmall = false;
  FixedLossNotMetPipeId = 0;
  SolveShutBackflowPipeIds.clear();
  FrictionStepPipeIds.clear();
  JointsWithoutPressureReference.clear();
  // An empty joint list means that every joint is reached only while this is true, so it has to
  // fall together with the list.
  PressureReferenceReachKnown = false;
  IsolatedSectionControlLines.clear();
  HighestPressureBalancingToleranceFinal_bar = 0;
  HighestPressureBalancingTolerancePipeId = 0;
  SolutionFailedOnlyOnNodeBalance = false;
  v7IsometricDrawing = false;
  NodeFluidZoneIndex.Fill(0);
  NodeContinuityIsolated.Fill(false);
  NodeContinuityFlowKgs.Fill(0.0);
  NodeFlowKgsDivPressDiffBar.Fill(0.0);
}

void TNetwork::ClearBackgroundImages() {
  BackgroundImagesCount = 0;
  for (int slot = 1; slot <= kMaxBackgroundImages; ++slot) {
    TBackgroundImage& image = BackgroundImages[static_cast<std::size_t>(slot)];
    ReleasePictures(image);
    image.ImageX = 0;
    image.ImageY = 0;
    image.ImageStretchWidth = 400;
    image.ImageStretchHeight = 400;
    image.DisplayLayer = 2;
    image.ImageOpacity = 100;
    image.UseGreyScale = false;
    image.HideImage = false;
    image.Selected = false;
    image.OrigX = 0;
    image.Origy = 0;
  }
}

void TNetwork::SetNormalDrawing() {
  ConfigOptions.IsometricDrawingMode = false;
  SymbolScale = kPlanSymbolScale;
  MetaFileDrawing_XGridSpacing = kGridSpacing;
  MetaFileDrawing_YGridSpacing = kGridSpacing;
  IsometricXRadAng = 0;
  IsometricYRadAng = 0;
}

void TNetwork::SetisometricDrawing() {
  ConfigOptions.IsometricDrawingMode = true;
  SymbolScale = kIsometricSymbolScale;
  MetaFileDrawing_XGridSpacing = kGridSpacing;
  MetaFileDrawing_YGridSpacing = kGridSpacing;
  IsometricXRadAng = std::numbers::pi / 4.0;
  // With both spacings at 40 this is atan(40 / 80), about 0.464 rad or 26.6 degrees, the slope of
  // a 2:1 grid.
  IsometricYRadAng = std::atan(static_cast<double>(MetaFileDrawing_YGridSpacing) /
                               (2.0 * static_cast<double>(MetaFileDrawing_XGridSpacing)));
}

void TNetwork::LetMessagesThrough() {
  if (MessagePump != nullptr) MessagePump->ProcessMessages();
}

// Not the opposite of IsAllLiquidSystem: with gas in one open pipe and liquid in another, both
// answer false. The walk ends at the first pipe that is not gas.
bool TNetwork::IsAllGasSystem() const {
  if (NodeLinksCount == 0) return ZoneFluid(1).FluidIsGas;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    if (!ZoneFluid(GetPipe(NodeLinks[i].PipeId).FluidZoneIndex).FluidIsGas) return false;
  }
  return true;
}

bool TNetwork::IsAllLiquidSystem() const {
  if (NodeLinksCount == 0) return !ZoneFluid(1).FluidIsGas;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    if (ZoneFluid(GetPipe(NodeLinks[i].PipeId).FluidZoneIndex).FluidIsGas) return false;
  }
  return true;
}

// Pipes keep their zone numbers, so after the copy the same number may stand for another fluid.
void TNetwork::CopyFluidZonesFrom(const TNetwork& TheNetwork) {
  for (int zone = 1; zone <= kMaxFluidZones; ++zone) {
    FluidZones[zone].Fluid.CopyFluid(TheNetwork.FluidZones[zone].Fluid);
    FluidZones[zone].Color = TheNetwork.FluidZones[zone].Color;
    FluidZones[zone].InUse = TheNetwork.FluidZones[zone].InUse;
  }
  FluidZonesCount = TheNetwork.FluidZonesCount;
  CurrentFluidZone = 1;
}

// Colours and in-use flags are not compared. The zones are compared by position, so the same
// fluids in another order count as different.
bool TNetwork::FluidZonesAreEqual(const TNetwork& TheNetwork) const {
  if (FluidZonesCount != TheNetwork.FluidZonesCount) return false;
  for (int zone = 1; zone <= std::min(FluidZonesCount, kMaxFluidZones); ++zone) {
    if (!FluidZones[zone].Fluid.IsEqual(TheNetwork.FluidZones[zone].Fluid)) return false;
  }
  return true;
}

void TNetwork::UpdateFluidZoneInPipes(int FromFluidZoneIndex, int ToFluidZoneIndex) {
  auto move = [&](TPipe& pipe) {
    if (pipe.FluidZoneIndex == FromFluidZoneIndex) pipe.FluidZoneIndex = ToFluidZoneIndex;
  };
  for (int i = 1; i <= NodeLinksCount; ++i) move(GetPipe(NodeLinks[i].PipeId));
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) move(GetPipe(NodeLinksClosedPipe[i].PipeId));
  move(*DefaultPipe);
}

// Deleting zone 2 of 4 copies zone 3 into slot 2 and zone 4 into slot 3, and the pipes of those
// zones follow to 2 and 3.
void TNetwork::DeleteFluidZone(int FluidZoneIndex) {
  if (FluidZoneIndex < 1 || FluidZoneIndex > FluidZonesCount || FluidZonesCount <= 1) return;
  // Kept now because the first shift overwrites this slot.
  const TColor deletedColor = FluidZones[FluidZoneIndex].Color;
  const int defaultPipeZone = DefaultPipe->FluidZoneIndex;
  // The order must be ascending: a pipe moved from 4 to 3 is not met again, as the next step looks
  // for zone 5. Descending, it would be moved again at each step, down to the deleted number.
  for (int zone = FluidZoneIndex; zone < kMaxFluidZones; ++zone) {
    FluidZones[zone].Fluid.CopyFluid(FluidZones[zone + 1].Fluid);
    FluidZones[zone].Color = FluidZones[zone + 1].Color;
    FluidZones[zone].InUse = FluidZones[zone + 1].InUse;
    // Open and closed pipes alike, so that a closed pipe keeps its fluid.
    auto moveDown = [&](TPipe& pipe) {
      if (pipe.FluidZoneIndex == zone + 1) pipe.FluidZoneIndex = zone;
    };
    for (int i = 1; i <= NodeLinksCount; ++i) moveDown(GetPipe(NodeLinks[i].PipeId));
    for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) moveDown(GetPipe(NodeLinksClosedPipe[i].PipeId));
  }
  // After the shift the last two slots hold the same colour; giving the last one the freed colour
  // keeps the set of colours as it was.
  FluidZones[kMaxFluidZones].Color = deletedColor;
  CurrentFluidZone = 1;
  --FluidZonesCount;

  // The default pipe has no link, so the loop above did not move it. With zone 2 deleted, a
  // default zone of 4 becomes 3, 2 becomes 1, and 1 stays.
  int newDefaultZone = defaultPipeZone;
  if (defaultPipeZone > FluidZoneIndex) {
    newDefaultZone = defaultPipeZone - 1;
  } else if (defaultPipeZone == FluidZoneIndex) {
    newDefaultZone = 1;
  }
  DefaultPipe->FluidZoneIndex = std::max(1, newDefaultZone);
}

int TNetwork::AddNode(const TNode& TheNode) { return NodeSet.AddNode(TheNode); }

void TNetwork::RemoveNode(int TheNodeId) {
  if (TheNodeId <= 0) return;
  RemoveAllPipeLinksFromToNode(TheNodeId);
  NodeSet.RemoveNode(TheNodeId);
}

int TNetwork::AddPipe(const TPipe& ThePipe) {
  const int id = PipeSet.AddPipe(ThePipe);
  // Works on the pool's copy, so the caller's pipe is left as it was. Without a valid id there is
  // no copy to adjust.
  if (id > 0) HoldLossesAsTheirUnitsSay(GetPipe(id));
  return id;
}

// A pipe made from another (the default pipe of a file edited by hand, a pipe
// pasted from another zone) can hold its pump's heads or its component's
// losses in m of water while they are shown as a fluid head, or the other way
// round, or show its NPSHr in a unit its heads do not call for.
void TNetwork::HoldLossesAsTheirUnitsSay(TPipe& pipe) {
  const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
  if (!HasWorkableDensity(fluid)) return;
  const double density = fluid.density_kgs_m3;
  // A pump or component the pipe has never used is passed over, not created just to be converted.
  if (pipe.Pump.IsMade()) {
    pipe.Pump->UpdateToStoredFluidHeadIfDisplaySetFluidHead(density);
    // Comes after the heads are brought into line, so that the curves are worked out from the
    // heads as now held.
    pipe.Pump->calcPumpCurves(density);
  }
  if (pipe.ComponentPressure.IsMade()) pipe.ComponentPressure->UpdateToStoredFluidHeadIfDisplaySetFluidHead(density);
}

void TNetwork::RemovePipe(int ThePipeId) {
  RemoveLink(ThePipeId);
  PipeSet.RemovePipe(ThePipeId);
}

void TNetwork::CheckRoomForNewItems(int NewNodeCount, int NewPipeCount) const {
  // Exactly filling the pool is allowed: with 998 of 1000 nodes used, 2 more pass and 3 raise.
  // Subtracting from the limit keeps a huge request from overflowing the sum. Nodes are tested
  // first, so their error is the one raised when both pools are short.
  if (NewNodeCount > 0 && GetNodeCount() > kMaxNodes - NewNodeCount) throw ENodeClass(kAddNodeFailed);
  if (NewPipeCount > 0 && GetPipeCount() > kMaxPipes - NewPipeCount) throw EPipeClass(kAddPipeFailed);
}

int TNetwork::AddFreeText(const std::string& TheTextStrings, int x, int y, TColor TheColor, int TheSize,
                          TFontStyles TheStyle) {
  if (FreeTextsCount >= kMaxFreeTexts) return 0;
  TFreeText& text = FreeTexts[FreeTextsCount + 1];
  text.Clear();
  text.TextStrings = TextToLines(TheTextStrings);
  text.x = x;
  text.y = y;
  text.Color = TheColor;
  text.Size = TheSize;
  text.Style = TheStyle;
  // The count rises only once the slot is filled, so an exception while filling leaves the number
  // of texts unchanged.
  return ++FreeTextsCount;
}

void TNetwork::RemoveFreeText(int FreeTextId) {
  if (FreeTextId < 1 || FreeTextId > FreeTextsCount) return;
  // For the last text the loop does not run and only the clearing below takes effect.
  for (int id = FreeTextId; id < FreeTextsCount; ++id) FreeTexts[id].CopyFreeText(FreeTexts[id + 1]);
  FreeTexts[FreeTextsCount].Clear();
  --FreeTextsCount;
}

void TNetwork::DeleteBackgroundImage(int ImageIndex) {
  const int count = std::min(BackgroundImagesCount, kMaxBackgroundImages);
  if (count <= 0 || ImageIndex < 1 || ImageIndex > count) return;
  for (int slot = ImageIndex; slot < count; ++slot) {
    BackgroundImages[static_cast<std::size_t>(slot)] = BackgroundImages[static_cast<std::size_t>(slot) + 1];
  }
  // After the shift this slot still holds a second copy of the last image, or the deleted image
  // itself when that was the last.
  ReleasePictures(BackgroundImages[static_cast<std::size_t>(count)]);
  BackgroundImagesCount = count - 1;
}

void TNetwork::MoveAllBackgroundImages(int offsetX, int offsetY) {
  for (int slot = 1; slot <= std::min(BackgroundImagesCount, kMaxBackgroundImages); ++slot) {
    TBackgroundImage& image = BackgroundImages[static_cast<std::size_t>(slot)];
    // Each call overwrites the saved start. An image at 100 moved by 30 keeps 100 as start and
    // stands at 130; a second move saves 130.
    image.OrigX = image.ImageX;
    image.Origy = image.ImageY;
    image.ImageX += offsetX;
    image.ImageY += offsetY;
  }
}

}  // namespace corvane
