#pragma once

// Points against the straight line of a pipe on the drawing, in drawing units.

namespace corvane {

// The point is within the band around the line between its ends, the ends
// themselves excluded: 10 units either side of a vertical line, else
// 15 + |Trunc(slope)| units above or below the line's rounded height.
bool IsPointOnLine(int PointX, int PointY, int LineX1, int LineY1, int LineX2, int LineY2);
// A point on a sloping line takes the line's height at its x; a point near
// a vertical line takes its x; a point that misses a sloping line becomes
// (0, 0), one that misses a vertical line stays as it is.
void SnapPointToLine(int& PointX, int& PointY, int LineX1, int LineY1, int LineX2, int LineY2);
// For a point on the line (IsPointOnLine): |PointY - the sloping line's
// rounded height at PointX|, or 0 on a vertical line; -1 off the line.
int PointToLineDistanceY(int PointX, int PointY, int LineX1, int LineY1, int LineX2, int LineY2);

}  // namespace corvane
