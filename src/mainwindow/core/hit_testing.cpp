/*
 * Finds which node, pipe, label, marker, text or image point lies at a position by scanning the
 * network's items and comparing their stored coordinates. Items with a single anchor point are
 * compared through CheckXYMatch, while pipes are judged by LinkDistance. FirstNode and
 * FirstOpenPipe fix the scan order and the value for a miss for the tests built on them. The
 * network is only read and nothing is remembered between calls. A miss is -1 for nodes and pipe
 * lines but 0 for free texts, images and marks on open pipes, so callers must compare with the
 * right value.
 */
#include "mainwindow/core/hit_testing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "engineering/numeric.h"
#include "network/line_geometry.h"

namespace corvane {
namespace {

constexpr int kItemTolerance = 10;
constexpr int kImageTolerance = 20;

bool DemandSet(const TNode& node, double m3s, double kgs, double scmh) {
  // Only a joint has a demand marker. The node's flow type then picks the one value that counts,
  // so a figure left in another flow type draws nothing.
  if (node.NodeType != TNodeType::Joint) return false;
  switch (node.JointDemandUseFlowType) {
    case TFlowType::VolumeFlow:
      return m3s > 0;
    case TFlowType::MassFlow:
      return kgs > 0;
    case TFlowType::GasFlow:
      return scmh > 0;
  }
  return false;
}

// The first node in ascending id whose point (from `at`) lies within the
// tolerance; -1 when none.
template <class Test>
int FirstNode(const TNetwork& network, Test&& test) {
  // Starting from 0 asks for the first id; an id that is not positive ends the scan.
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id))
    if (test(network.GetNode(id))) return id;
  return -1;
}

// The first open pipe in link order that passes the test; 0 when none.
template <class Test>
int FirstOpenPipe(const TNetwork& network, Test&& test) {
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    // The counter is a position in the link list, starting at 1, and not a pipe id; the link
    // supplies the id.
    const int pipeId = network.GetNodeLink(i).PipeId;
    if (test(network.GetPipe(pipeId))) return pipeId;
  }
  return 0;
}

// Both pipe tests take a negative distance as a miss and zero or more as a hit.
int LinkDistance(const TNetwork& network, const TNodeLink& link, int MetaFileX, int MetaFileY) {
  const TNode& from = network.GetNode(link.FromNodeId);
  const TNode& to = network.GetNode(link.ToNodeId);
  return PointToLineDistanceY(MetaFileX, MetaFileY, from.x, from.y, to.x, to.y);
}

}  // namespace

bool CheckXYMatch(int x1, int y1, int x2, int y2, int tolerance) {
  // With x2 = 100 and a tolerance of 10, x1 matches from 91 to 109; 90 and 110 are outside.
  return x2 - tolerance < x1 && x1 < x2 + tolerance && y2 - tolerance < y1 && y1 < y2 + tolerance;
}

bool IsInFlowMarkerDrawn(const TNode& node) {
  return DemandSet(node, node.JointSupply_m3s, node.JointSupply_kgs, node.JointSupply_SCMH);
}

bool IsOutFlowMarkerDrawn(const TNode& node) {
  return DemandSet(node, node.JointDischarge_m3s, node.JointDischarge_kgs, node.JointDischarge_SCMH);
}

int CheckNodeClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  try {
    return FirstNode(network, [&](const TNode& node) {
      // A scale no panel takes reaches no further than the drawing's width.
      const double reach = std::clamp(node.NodeScale * 2, -double(kDrawingAreaMaxX), double(kDrawingAreaMaxX));
      // A NodeScale of 2.5 gives 5 + 8 = 13, so the symbol is hit up to 12 units away on each
      // axis.
      return CheckXYMatch(node.x, node.y, MetaFileX, MetaFileY, TruncToInt(reach) + 8);
    });
  } catch (const std::exception&) {
    return 0;
  }
}

int CheckNodeTextClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  return FirstNode(network, [&](const TNode& node) {
    // The label is stored as an offset from its node, so the node's position has to be added
    // before comparing.
    return CheckXYMatch(node.x + node.labelRelativex, node.y + node.labelRelativey, MetaFileX, MetaFileY,
                        kItemTolerance);
  });
}

int CheckNodeDemandOutClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  return FirstNode(network, [&](const TNode& node) {
    // The drawn test comes first, so the stored offset of a marker that is not on the picture
    // cannot catch a click.
    return IsOutFlowMarkerDrawn(node) &&
           CheckXYMatch(node.x + node.JointDischargeRelativeX, node.y + node.JointDischargeRelativeY, MetaFileX,
                        MetaFileY, kItemTolerance);
  });
}

int CheckNodeDemandInClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  return FirstNode(network, [&](const TNode& node) {
    return IsInFlowMarkerDrawn(node) &&
           CheckXYMatch(node.x + node.JointSupplyRelativeX, node.y + node.JointSupplyRelativeY, MetaFileX, MetaFileY,
                        kItemTolerance);
  });
}

int CheckFreeTextClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  try {
    int result = 0;
    for (int i = 1; i <= network.pFreeTextsCount(); ++i) {
      const TFreeText& text = network.GetFreeText(i);
      // The loop runs on after a match, and each later match overwrites the earlier one.
      if (CheckXYMatch(text.x, text.y, MetaFileX, MetaFileY, kItemTolerance)) result = i;
    }
    return result;
  } catch (const std::exception&) {
    return 0;
  }
}

void CheckBackgroundImageClick(const TNetwork& network, const TImageZoomMarkers& markers, int MetaFileX, int MetaFileY,
                               int& ImageId, int& PointId) {
  ImageId = 0;
  PointId = 0;
  try {
    for (int i = 1; i <= network.BackgroundImagesCount; ++i) {
      // A count larger than the container makes at() throw, which ends in the handler below.
      const TBackgroundImage& image = network.BackgroundImages.at(static_cast<std::size_t>(i));
      const int X = image.ImageX;
      const int Y = image.ImageY;
      const int R = X + image.ImageStretchWidth;
      const int B = Y + image.ImageStretchHeight;
      // Integer halves: X = 100 and a width of 201 give R = 301 and MX = 200.
      const int MX = (X + R) / 2;
      const int MY = (Y + B) / 2;
      struct TPointOfImage {
        int Id, x, y;
      };
      // The order is the priority within one image. The point (X + 15, Y + 10) is within 20 of
      // both the edit box and the top left corner, and the edit box wins because it comes first.
      // The zoom markers do not depend on the image in hand, so they are the same for every image
      // scanned.
      const TPointOfImage points[] = {{kImageEditPoint, X + 30, Y + 26},
                                      {kImageShrinkPoint, markers.ZoomOutX, markers.ZoomOutY},
                                      {kImageEnlargePoint, markers.ZoomInX, markers.ZoomInY},
                                      {1, X, Y},
                                      {2, MX, Y},
                                      {3, R, Y},
                                      {4, R, MY},
                                      {5, R, B},
                                      {6, MX, B},
                                      {7, X, B},
                                      {8, X, MY},
                                      {9, MX, MY}};
      for (const TPointOfImage& point : points) {
        if (CheckXYMatch(point.x, point.y, MetaFileX, MetaFileY, kImageTolerance)) {
          ImageId = i;
          PointId = point.Id;
          // Leaves only the loop over the points; the next image is still tried and can replace
          // this match.
          break;
        }
      }
    }
  } catch (const std::exception&) {
    // An earlier image may already have written a match, so both results are cleared again.
    ImageId = 0;
    PointId = 0;
  }
}

int CheckPipeClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  try {
    // The largest int lets the first hit on a pipe that is not vertical win the comparison,
    // whatever its distance.
    int best = INT_MAX;
    int result = -1;
    for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
      const TNodeLink link = network.GetNodeLink(i);
      const int distance = LinkDistance(network, link, MetaFileX, MetaFileY);
      if (distance < 0) continue;
      const TNode& from = network.GetNode(link.FromNodeId);
      const TNode& to = network.GetNode(link.ToNodeId);
      // A vertical pipe takes the result but leaves best alone. After a sloping pipe at distance 3
      // and then a vertical one, a sloping pipe at 2 still replaces the vertical one, while one at
      // 5 does not.
      if (from.x == to.x) {
        result = link.PipeId;
      } else if (distance < best) {
        best = distance;
        result = link.PipeId;
      }
    }
    // Closed pipes are tried only when no open pipe was hit, so an open pipe wins where the two
    // overlap.
    if (result == -1) result = CheckClosedPipeClick(network, MetaFileX, MetaFileY);
    return result;
  } catch (const std::exception&) {
    return -1;
  }
}

int CheckClosedPipeClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  try {
    int result = -1;
    for (int i = 1; i <= network.pNodeLinksClosedPipeCount(); ++i) {
      const TNodeLink link = network.GetNodeLinkClosedPipe(i);
      // The distance serves only as hit or miss here; a nearer pipe earlier in the list does not
      // win.
      if (LinkDistance(network, link, MetaFileX, MetaFileY) >= 0) result = link.PipeId;
    }
    return result;
  } catch (const std::exception&) {
    return -1;
  }
}

int CheckPumpClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  return FirstOpenPipe(network, [&](const TPipe& pipe) {
    // The count must be tested before Pump is followed. A PumpScale of 1.5 gives a tolerance of 6
    // + 6 = 12.
    return pipe.PumpCount > 0 &&
           CheckXYMatch(pipe.Pump->x, pipe.Pump->y, MetaFileX, MetaFileY, TruncToInt(pipe.Pump->PumpScale * 4) + 6);
  });
}

int CheckPipeTextClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  return FirstOpenPipe(network, [&](const TPipe& pipe) {
    return CheckXYMatch(pipe.labelx, pipe.labely, MetaFileX, MetaFileY, kItemTolerance);
  });
}

void CheckPipeFittingClick(const TNetwork& network, int MetaFileX, int MetaFileY, int& ThePipeId,
                           TFittingPosition& TheFittingPosition) {
  ThePipeId = 0;
  // A miss also leaves EntryFitting here, so the position means something only when ThePipeId is
  // not 0.
  TheFittingPosition = TFittingPosition::EntryFitting;
  ThePipeId = FirstOpenPipe(network, [&](const TPipe& pipe) {
    if (pipe.FittingSet.pFittingCount() <= 0) return false;
    // The entry mark is tested first and wins where it overlaps the exit mark. The position is
    // written just before returning true, which stops the scan, so it belongs to the pipe
    // returned.
    if (pipe.FittingSet.countEntryFittings() > 0 &&
        CheckXYMatch(pipe.EntryFittingsx, pipe.EntryFittingsy, MetaFileX, MetaFileY, kItemTolerance)) {
      TheFittingPosition = TFittingPosition::EntryFitting;
      return true;
    }
    if (pipe.FittingSet.countExitFittings() > 0 &&
        CheckXYMatch(pipe.ExitFittingsx, pipe.ExitFittingsy, MetaFileX, MetaFileY, kItemTolerance)) {
      TheFittingPosition = TFittingPosition::ExitFitting;
      return true;
    }
    return false;
  });
}

int CheckPipeComponentPressureClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  return FirstOpenPipe(network, [&](const TPipe& pipe) {
    // The count is tested first, so coordinates held by a pipe without such a component are
    // ignored.
    return pipe.ComponentPressureCount > 0 &&
           CheckXYMatch(pipe.ComponentPressurex, pipe.ComponentPressurey, MetaFileX, MetaFileY, kItemTolerance);
  });
}

int CheckPipeFlowControlClick(const TNetwork& network, int MetaFileX, int MetaFileY) {
  return FirstOpenPipe(network, [&](const TPipe& pipe) {
    return pipe.FlowControlCount > 0 &&
           CheckXYMatch(pipe.FlowControlx, pipe.FlowControly, MetaFileX, MetaFileY, kItemTolerance);
  });
}

}  // namespace corvane
