#include "mainwindow/core/window_state.h"

#include <stdexcept>

#include "engineering/text_encoding.h"

namespace corvane {

TWindowState::TWindowState()
    : ActionLog(std::make_unique<TActionLog>()),
      FittingsCatalogue(std::make_unique<TFittingSet>(kCatalogueFittingSetSize)),
      PipeNominalSizeSet(
          std::make_unique<TPipeNominalSizeSet>(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize)),
      RecentFileStrings("RecentFiles/RecentFiles.txt", 4, 50) {
  for (int i = 1; i <= kMaxTabs; ++i) {
    Networks[static_cast<std::size_t>(i - 1)] = std::make_unique<TNetwork>();
    Tab(i).NetworkIndex = i;
  }
  CurrentNetwork = Networks[0].get();
  ClipboardNetwork = std::make_unique<TNetwork>();
  ClipboardItemsPipe.Clear();
  ClipboardItemsPipe.Length_m = 1.0;
  ClipboardItemsPipe.InnerDiameter_m = 0.1;
  ClipboardItemsPipe.InnerRoughness_m = 0.0001;
  CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingPipeAdd;
}

TNetwork& TWindowState::Network(int networkIndex) {
  if (networkIndex < 1 || networkIndex > kMaxTabs) throw std::out_of_range("network index");
  return *Networks[static_cast<std::size_t>(networkIndex - 1)];
}

TNetwork& TWindowState::NetworkOfTab(int tabIndex) { return Network(Tab(tabIndex).NetworkIndex); }

std::unique_ptr<TNetwork> TWindowState::ReplaceNetwork(int networkIndex, std::unique_ptr<TNetwork> replacement) {
  if (networkIndex < 1 || networkIndex > kMaxTabs || !replacement) throw std::out_of_range("network index");
  std::unique_ptr<TNetwork>& slot = Networks[static_cast<std::size_t>(networkIndex - 1)];
  const bool current = slot.get() == CurrentNetwork;
  std::swap(slot, replacement);
  if (current) CurrentNetwork = slot.get();
  return replacement;
}

void ClearNetworkStateIds(TNetworkStates& s) {
  s.CurrentNodeIdSelected = 0;
  s.CurrentPipeIdSelected = 0;
  s.NodeIdClick1 = 0;
  s.NodeIdClick2 = 0;
  s.PipeIdClick1 = 0;
  s.PipeIdClick2 = 0;
  s.PumpPipeId = 0;
  s.TextPipeId = 0;
  s.FittingsPipeId = 0;
  s.ComponentPressurePipeId = 0;
  s.FlowControlPipeId = 0;
  s.DemandOutNodeId = 0;
  s.DemandinNodeId = 0;
  s.TextNodeId = 0;
  s.FreeTextId = 0;
  s.CurrentPanelNodeId = 0;
  s.CurrentPanelPipeId = 0;
  s.RubberBand = false;
  s.MovingPipe = false;
  s.SelectionStatus = 0;
  s.SelectionPasted = false;
  s.ImageId = 0;
  s.ImagePointId = 0;
  s.HideAllImages = false;
}

void ClearSelectionCorners(TNetworkStates& s) {
  s.SelectionStartX = s.SelectionStartY = s.SelectionEndX = s.SelectionEndY = 0;
  s.SelectionIsoStartX = s.SelectionIsoStartY = s.SelectionIsoEndX = s.SelectionIsoEndY = 0;
}

bool IsActiveSelection(TDrawingObjectEnum currentDrawingObject, const TNetworkStates& s, bool clipboardFilled) {
  if (currentDrawingObject != TDrawingObjectEnum::DrawingSelection) return false;
  return s.SelectionStatus == 3 || s.SelectionStatus == 4 || (clipboardFilled && s.SelectionPasted);
}

bool RedrawMarksChanged(const TNetworkStates& s) {
  const bool nothingPicked = s.CurrentNodeIdSelected <= 0 && s.CurrentPipeIdSelected <= 0 && s.DemandOutNodeId <= 0 &&
                             s.DemandinNodeId <= 0 && s.TextNodeId <= 0 && s.FreeTextId <= 0;
  const bool quietTool = s.DrawingObject == TDrawingObjectEnum::DrawingNone ||
                         s.DrawingObject == TDrawingObjectEnum::DrawingPipeAdd ||
                         s.DrawingObject == TDrawingObjectEnum::DrawingStandardCursor;
  return !(nothingPicked && quietTool);
}

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TabCaption(const std::string& fileName) {
  const std::string name = FileNamePart(fileName);
  if (name.empty()) return "No Name";
  const std::u32string characters = Utf8ToCodePoints(name);
  if (characters.size() <= 22) return name;
  return CodePointsToUtf8(characters.substr(0, 22)) + "...";
}

}  // namespace corvane
