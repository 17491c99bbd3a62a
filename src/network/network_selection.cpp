// Selection of items by the rubber band on the plan and the isometric grid,
// the start positions a drag moves from, paste from another network, and the
// node and pipe queries shared by the checks, the results and the windows.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engineering/isometric.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {
// The edges count as inside. The corners must be in order, since with Left greater than Right no
// point can pass.
bool InPlanRectangle(int x, int y, int Left, int Top, int Right, int Bottom) {
  return Left <= x && x <= Right && Top <= y && y <= Bottom;
}

// Every background image in use.
template <class TAction>
void ForEachImage(TBackgroundImages& images, int count, TAction&& action) {
  // Slots count from 1, and the limit keeps a count above kMaxBackgroundImages from running past
  // the last slot.
  for (int slot = 1; slot <= std::min(count, kMaxBackgroundImages); ++slot) {
    action(images[static_cast<std::size_t>(slot)]);
  }
}

}  // namespace

// The hydraulic grade line is the node's pressure as metres of its own fluid plus its elevation.
// Where the pressure converts to 20.4 m, as 2 bar g of water roughly does, a node at 10 m gets
// 30.4 m.
double TNetwork::GetNodeHGL(int TheNodeId) const {
  const TNode& node = GetNode(TheNodeId);
  const double density_kg_m3 = ZoneFluid(GetNodeFluidZoneIndex(TheNodeId)).density_kgs_m3;
  return ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, node.Pressure_Bar_g, ConfigOptions.Atmosphere_bar_a,
                             density_kg_m3) +
         node.Elevation_m;
}

// Appends to the list without clearing it, open pipes first and closed ones after them.
void TNetwork::GetTStringsOfPipeIdForDropdownList(std::vector<std::string>& TheStrings) const {
  auto add = [&](int pipeId) {
    char line[32];
    // The id is padded to four places, so 7 becomes "Pipe:   7"; a longer id widens the text and
    // still fits the buffer.
    std::snprintf(line, sizeof line, "Pipe:%4d", pipeId);
    TheStrings.emplace_back(line);
  };
  for (int i = 1; i <= NodeLinksCount; ++i) add(NodeLinks[i].PipeId);
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) add(NodeLinksClosedPipe[i].PipeId);
}

// Sets the length of a vertical pipe from its ends: elevations of 12 m and 4.5 m give 7.5 m,
// whichever end is higher. Both lengths are filled in before the nodes are looked up, so a pipe
// without two nodes keeps its length and reports it as old and new alike.
void TNetwork::UpdatePipeLengthToDiffInStartEndElevation(int ThePipeId, double& oldLength_m, double& NewLength_m) {
  TPipe& pipe = GetPipe(ThePipeId);
  oldLength_m = pipe.Length_m;
  NewLength_m = pipe.Length_m;
  int fromNodeId = -1;
  int toNodeId = -1;
  GetPipeNodes(ThePipeId, fromNodeId, toNodeId);
  if (fromNodeId <= 0 || toNodeId <= 0) return;
  pipe.Length_m = std::fabs(GetNode(fromNodeId).Elevation_m - GetNode(toNodeId).Elevation_m);
  NewLength_m = pipe.Length_m;
}

bool TNetwork::IsInsideSelection(int x, int y, const TNetworkStates& TheNetworkStates) const {
  const TNetworkStates& s = TheNetworkStates;
  // The isometric test needs both the drawing mode and the isometric selection; with either one
  // off, the band is an upright rectangle in drawing coordinates.
  if (!ConfigOptions.IsometricDrawingMode || !IsometricSelection) {
    return InPlanRectangle(x, y, s.SelectionStartX, s.SelectionStartY, s.SelectionEndX, s.SelectionEndY);
  }
  // The isometric parallelogram becomes an upright rectangle once its
  // corners and the point are turned back onto the plan grid.
  std::int32_t cx[4];
  std::int32_t cy[4];
  GetIsometricSelectionCorners(s.SelectionIsoStartX, s.SelectionIsoStartY, s.SelectionIsoEndX, s.SelectionIsoEndY,
                               cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], cx[3], cy[3]);
  // The corners and the tested point must be turned about the same start and reference points, or
  // they would land on different plan positions and could not be compared.
  const int planRefX = s.SelectionIsoStartX + MetaFileDrawing_XGridSpacing / 2;
  const int planRefY = s.SelectionIsoStartY + MetaFileDrawing_YGridSpacing / 2;
  auto toPlan = [&](int isoX, int isoY, std::int32_t& planX, std::int32_t& planY) {
    RotateIsoPointToNormal(isoX, isoY, s.SelectionIsoStartX, s.SelectionIsoStartY, planRefX, planRefY, planX, planY);
  };
  std::int32_t mx[4];
  std::int32_t my[4];
  for (int k = 0; k < 4; ++k) toPlan(cx[k], cy[k], mx[k], my[k]);
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  GetIsometricSelectionBounds(mx[0], my[0], mx[1], my[1], mx[2], my[2], mx[3], my[3], left, top, right, bottom);
  std::int32_t px = 0;
  std::int32_t py = 0;
  toPlan(x, y, px, py);
  return InPlanRectangle(px, py, left, top, right, bottom);
}

// Replaces the earlier selection of nodes, pipes and free texts; background images are left as
// they are. Nodes come first because a pipe's selection is read from its two end nodes. Selected
// nodes and texts also record their present position, from which MoveSelectedNodes later works.
void TNetwork::SetSelectedItems(const TNetworkStates& TheNetworkStates) {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    node.Selected = IsInsideSelection(node.x, node.y, TheNetworkStates);
    if (node.Selected) {
      node.OrigX = node.x;
      node.OrigY = node.y;
    }
  }
  auto selectPipe = [&](const TNodeLink& link) {
    int fromNodeId = -1;
    int toNodeId = -1;
    GetPipeNodes(link.PipeId, fromNodeId, toNodeId);
    // Both ends must be selected, so a pipe that merely crosses the band stays out. The id tests
    // come first so that GetNode is not called for a missing end.
    GetPipe(link.PipeId).Selected =
        fromNodeId > 0 && toNodeId > 0 && GetNode(fromNodeId).Selected && GetNode(toNodeId).Selected;
  };
  for (int i = 1; i <= NodeLinksCount; ++i) selectPipe(NodeLinks[i]);
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) selectPipe(NodeLinksClosedPipe[i]);
  for (int id = 1; id <= FreeTextsCount; ++id) {
    TFreeText& text = FreeTexts[id];
    text.Selected = IsInsideSelection(text.x, text.y, TheNetworkStates);
    if (text.Selected) {
      text.OrigX = text.x;
      text.OrigY = text.y;
    }
  }
}

// Clears background images too, which SetSelectedItems does not touch. The recorded start
// positions remain.
void TNetwork::DeselectItems() {
  NodeSet.DeSelectNodes();
  PipeSet.DeSelectPipes();
  for (int id = 1; id <= FreeTextsCount; ++id) FreeTexts[id].Selected = false;
  ForEachImage(BackgroundImages, BackgroundImagesCount, [](TBackgroundImage& image) { image.Selected = false; });
}

namespace {

// Every selected node, free text and background image, with its position
// and its start position.
template <class TAction>
void ForEachSelectedPlacedItem(TNetwork& network, TAction&& action) {
  // Positions are passed by reference, so the action can change either the position or the start
  // position. Pipes are not visited, as they have no position of their own here.
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    TNode& node = network.GetNode(id);
    if (node.Selected) action(node.x, node.y, node.OrigX, node.OrigY);
  }
  for (int id = 1; id <= network.pFreeTextsCount(); ++id) {
    TFreeText& text = network.GetFreeText(id);
    if (text.Selected) action(text.x, text.y, text.OrigX, text.OrigY);
  }
  ForEachImage(network.BackgroundImages, network.BackgroundImagesCount, [&](TBackgroundImage& image) {
    if (image.Selected) action(image.ImageX, image.ImageY, image.OrigX, image.Origy);
  });
}

}  // namespace

// Makes the current position, shifted by the offset, the new start position; the items themselves
// do not move.
void TNetwork::ResetSelectedNodesXY(int offsetX, int offsetY) {
  ForEachSelectedPlacedItem(*this, [&](std::int32_t& x, std::int32_t& y, std::int32_t& startX, std::int32_t& startY) {
    startX = x + offsetX;
    startY = y + offsetY;
  });
}

// The offset counts from the start position, not from the last move, so repeated calls during a
// drag do not add up: from a start of 100, offsets of 5 and then 8 end at 108, not 113. The start
// positions must therefore be set before the first call.
void TNetwork::MoveSelectedNodes(int offsetX, int offsetY) {
  ForEachSelectedPlacedItem(*this, [&](std::int32_t& x, std::int32_t& y, std::int32_t& startX, std::int32_t& startY) {
    x = startX + offsetX;
    y = startY + offsetY;
  });
}

int TNetwork::GetNumberOfNodesSelected() const {
  int count = 0;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) count += GetNode(id).Selected ? 1 : 0;
  return count;
}

// Counts nodes and free texts; selected pipes and background images are not included.
int TNetwork::GetNumberOfItemsSelected() const {
  int count = GetNumberOfNodesSelected();
  for (int id = 1; id <= FreeTextsCount; ++id) count += FreeTexts[id].Selected ? 1 : 0;
  return count;
}

// Looks at open pipes only, so a selected closed pipe does not count.
int TNetwork::GetPipeSelectedCount() const {
  int count = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) count += GetPipe(NodeLinks[i].PipeId).Selected ? 1 : 0;
  return count;
}

// The names come from the ids, so node 12 becomes "N12" and pipe 12 becomes "P12". Closed pipes
// are renamed too.
void TNetwork::UpdateSelectedItemsToAutoNameIds() {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    if (node.Selected) node.SetName("N" + std::to_string(id));
  }
  auto name = [&](int pipeId) {
    TPipe& pipe = GetPipe(pipeId);
    if (pipe.Selected) pipe.SetName("P" + std::to_string(pipeId));
  };
  for (int i = 1; i <= NodeLinksCount; ++i) name(NodeLinks[i].PipeId);
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) name(NodeLinksClosedPipe[i].PipeId);
}

void TNetwork::UpdateSelectedItemsToFluidZone(int FluidZoneIndex) {
  // A pipe in a zone that is not in use would have no fluid to solve with.
  if (FluidZoneIndex < 1 || FluidZoneIndex > FluidZonesCount) return;
  // Only open pipes change zone; selected closed pipes keep theirs.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    if (pipe.Selected) pipe.FluidZoneIndex = FluidZoneIndex;
  }
}

// Works in a fixed order: list the selection, check the room, add the nodes, then the links that
// need the new node ids, and last the free texts.
void TNetwork::AddOnNetworkSelection(const TNetwork& TheNetwork) {
  // Everything to copy is listed first, so that a paste of a network into
  // itself copies the selection once and the room is known before any item
  // is added.
  std::vector<int> nodeIds;
  std::map<int, int> newNodeIds;
  for (int id = TheNetwork.GetNextNodeId(0); id > 0; id = TheNetwork.GetNextNodeId(id)) {
    if (!TheNetwork.GetNode(id).Selected) continue;
    nodeIds.push_back(id);
    // The zero is a placeholder. Until the nodes are added, the key's presence is what marks a
    // node as part of the copy.
    newNodeIds[id] = 0;
  }
  auto selectedLinks = [&](const TNodeLinkArray& table, int count) {
    std::vector<TNodeLink> links;
    for (int i = 1; i <= count; ++i) {
      const TNodeLink& link = table[i];
      // A selected pipe is copied only if both its end nodes are too, as there would otherwise be
      // no new node to join it to.
      if (TheNetwork.GetPipe(link.PipeId).Selected && newNodeIds.contains(link.FromNodeId) &&
          newNodeIds.contains(link.ToNodeId)) {
        links.push_back(link);
      }
    }
    return links;
  };
  const std::vector<TNodeLink> openLinks = selectedLinks(TheNetwork.NodeLinks, TheNetwork.NodeLinksCount);
  const std::vector<TNodeLink> closedLinks =
      selectedLinks(TheNetwork.NodeLinksClosedPipe, TheNetwork.NodeLinksClosedPipeCount);
  std::vector<int> textIds;
  for (int id = 1; id <= TheNetwork.FreeTextsCount; ++id) {
    if (TheNetwork.FreeTexts[id].Selected) textIds.push_back(id);
  }

  // Open and closed links are counted together because each brings in one pipe. The call has to
  // stay ahead of the first add.
  CheckRoomForNewItems(static_cast<int>(nodeIds.size()), static_cast<int>(openLinks.size() + closedLinks.size()));

  // Fills in the ids given by this network. If nodes 7 and 9 become 31 and 32, a link from 7 to 9
  // is added as 31 to 32.
  for (const int id : nodeIds) newNodeIds[id] = AddNode(TheNetwork.GetNode(id));
  // Each pipe is copied into this network before its link is added; a pipe
  // of the other network is read, never referred to, after an add.
  for (const TNodeLink& link : openLinks) {
    AddPipeLink(newNodeIds[link.FromNodeId], newNodeIds[link.ToNodeId], TheNetwork.GetPipe(link.PipeId));
  }
  for (const TNodeLink& link : closedLinks) {
    AddClosedPipeLink(newNodeIds[link.FromNodeId], newNodeIds[link.ToNodeId], TheNetwork.GetPipe(link.PipeId));
  }
  for (const int id : textIds) {
    const TFreeText& text = TheNetwork.FreeTexts[id];
    const int newId = AddFreeText("", text.x, text.y, text.Color, text.Size, text.Style);
    // An id of 0 means no text was added, so copying stops here; the nodes, pipes and texts
    // already added stay.
    if (newId == 0) break;
    FreeTexts[newId].CopyFreeText(text);
  }
}

}  // namespace corvane
