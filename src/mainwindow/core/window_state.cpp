/*
 * Builds the state that the main window's parts share and hands out its networks by number. A tab
 * record holds a network number, the number picks a document, and the document owns the network.
 * CurrentNetwork is a bare pointer into one of those documents, so swapping a network must also
 * move that pointer when it is the one shown. The free functions reset the interaction record and
 * shape the tab captions.
 */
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
    Documents[static_cast<std::size_t>(i - 1)] = std::make_unique<TNetworkDocument>(CurrentNetworkStates);
    Tab(i).NetworkIndex = i;
  }
  // Valid only after the loop above has made document 1, the one that tab 1 names at start-up.
  CurrentNetwork = &Documents[0]->Network();
  ClipboardNetwork = std::make_unique<TNetwork>();
  ClipboardItemsPipe.Clear();
  ClipboardItemsPipe.Length_m = 1.0;
  ClipboardItemsPipe.InnerDiameter_m = 0.1;
  ClipboardItemsPipe.InnerRoughness_m = 0.0001;
  CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingPipeAdd;
}

TNetworkDocument& TWindowState::Document(int networkIndex) {
  if (networkIndex < 1 || networkIndex > kMaxTabs) throw std::out_of_range("network index");
  return *Documents[static_cast<std::size_t>(networkIndex - 1)];
}

TNetwork& TWindowState::Network(int networkIndex) { return Document(networkIndex).Network(); }

TNetworkDocument& TWindowState::CurrentDocument() {
  // Compares addresses, so CurrentNetwork has to point at a network that a document owns; the
  // clipboard's network, for one, would end in the throw.
  for (const std::unique_ptr<TNetworkDocument>& document : Documents)
    if (&document->Network() == CurrentNetwork) return *document;
  throw std::logic_error("the network shown has no document");
}

void TWindowState::SetDocumentListener(IDocumentListener* listener) {
  for (const std::unique_ptr<TNetworkDocument>& document : Documents) document->SetListener(listener);
}

TNetwork& TWindowState::NetworkOfTab(int tabIndex) { return Network(Tab(tabIndex).NetworkIndex); }

std::unique_ptr<TNetwork> TWindowState::ReplaceNetwork(int networkIndex, std::unique_ptr<TNetwork> replacement) {
  // Rejected before anything is touched, so the document keeps its network.
  if (!replacement) throw std::out_of_range("network index");
  TNetworkDocument& document = Document(networkIndex);
  // Must be read before the swap. Afterwards the document holds the new network, the comparison
  // would fail, and CurrentNetwork would stay on the one handed back to the caller.
  const bool current = &document.Network() == CurrentNetwork;
  std::unique_ptr<TNetwork> replaced = document.ReplaceNetwork(std::move(replacement));
  if (current) CurrentNetwork = &document.Network();
  return replaced;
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

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A path that ends in a slash gives an empty name, which TabCaption turns into "No Name".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TabCaption(const std::string& fileName) {
  const std::string name = FileNamePart(fileName);
  if (name.empty()) return "No Name";
  const std::u32string characters = Utf8ToCodePoints(name);
  // Counts code points, not bytes, so a multi-byte character is not cut in half. 22 characters
  // stay whole; 23 become the first 22 and three dots.
  if (characters.size() <= 22) return name;
  return CodePointsToUtf8(characters.substr(0, 22)) + "...";
}

}  // namespace corvane
