#pragma once

// What lies under the mouse: the hit tests of the drawing tools, pure
// functions of the network and a point in drawing units. The positions of
// pipe labels, fitting marks, components, control valves and pumps are those
// the last drawing pass recorded on the items, so a test answers for the
// picture on the screen. Which item wins when several lie under the cursor
// is the caller's order, not the tests'.

#include "engineering/fitting_set.h"
#include "network/network.h"

namespace corvane {

// x2 - tolerance < x1 < x2 + tolerance and the same for y (both strict).
bool CheckXYMatch(int x1, int y1, int x2, int y2, int tolerance);

// The node whose symbol holds the point (tolerance Trunc(NodeScale x 2) + 8),
// lowest id first; -1 when none; 0 when the scan fails.
int CheckNodeClick(const TNetwork& network, int MetaFileX, int MetaFileY);
// The node whose label holds the point (tolerance 10); -1 when none.
int CheckNodeTextClick(const TNetwork& network, int MetaFileX, int MetaFileY);
// The joint whose drawn out-flow (in-flow) demand marker holds the point
// (tolerance 10); -1 when none. A marker counts only where the node layer
// draws it: on a joint whose discharge (supply) is above 0 in the node's
// demand flow type.
int CheckNodeDemandOutClick(const TNetwork& network, int MetaFileX, int MetaFileY);
int CheckNodeDemandInClick(const TNetwork& network, int MetaFileX, int MetaFileY);
// The free text anchored near the point (tolerance 10), highest id winning;
// 0 when none.
int CheckFreeTextClick(const TNetwork& network, int MetaFileX, int MetaFileY);

// Where the drawing pass drew the shrink and enlarge markers of the
// background images (those of the last image it drew).
struct TImageZoomMarkers {
  int ZoomOutX = 0;
  int ZoomOutY = 0;
  int ZoomInX = 0;
  int ZoomInY = 0;
};
// Points of a background image: 1..8 the corners and edge middles clockwise
// from the top left, 9 the centre, 10 the "EDIT" box, 11 the shrink marker,
// 12 the enlarge marker.
enum : int { kImageEditPoint = 10, kImageShrinkPoint = 11, kImageEnlargePoint = 12 };
// The image and point under the mouse (tolerance 20), the last image that
// matches winning; both 0 when none.
void CheckBackgroundImageClick(const TNetwork& network, const TImageZoomMarkers& markers, int MetaFileX, int MetaFileY,
                               int& ImageId, int& PointId);

// The open pipe nearest the point vertically among those whose band holds it
// (link order on a tie; a vertical pipe that matches is taken as it comes),
// else CheckClosedPipeClick; -1 when the scan fails.
int CheckPipeClick(const TNetwork& network, int MetaFileX, int MetaFileY);
// The last closed pipe whose band holds the point; -1 when none.
int CheckClosedPipeClick(const TNetwork& network, int MetaFileX, int MetaFileY);
// Open pipes only, link order, first match; 0 when none.
int CheckPumpClick(const TNetwork& network, int MetaFileX, int MetaFileY);
int CheckPipeTextClick(const TNetwork& network, int MetaFileX, int MetaFileY);
void CheckPipeFittingClick(const TNetwork& network, int MetaFileX, int MetaFileY, int& ThePipeId,
                           TFittingPosition& TheFittingPosition);
int CheckPipeComponentPressureClick(const TNetwork& network, int MetaFileX, int MetaFileY);
int CheckPipeFlowControlClick(const TNetwork& network, int MetaFileX, int MetaFileY);

// Whether the node layer draws the joint's in-flow (out-flow) marker.
bool IsInFlowMarkerDrawn(const TNode& node);
bool IsOutFlowMarkerDrawn(const TNode& node);

}  // namespace corvane
