#pragma once

// Carrying a symbol's points into drawing coordinates. Symbol pictures are
// integer offsets laid out for a plan-view pipe running from left to right;
// these routines give a line's direction, turn a point about a centre and
// scale a point about a centre, then turn it to its pipe or shear it onto the
// isometric plane. Angles are radians; y grows downwards, so a positive angle
// turns clockwise on the screen. Round takes halves to the even neighbour.
// Nothing here allocates; an unusable angle or scale leaves the point as it
// was when the fault showed.

namespace corvane {

// The direction of the line from (x1, y1) to (x2, y2), between -3pi/2 and
// +3pi/2: +-pi/2 for a vertical line (-pi/2 for two equal points); a line
// running to the left has a magnitude above pi/2 (ArcTan(dy / dx) - pi when
// it runs downwards, + pi otherwise).
double LineAngle(int x1, int y1, int x2, int y2);

// Turns (X, Y) about the centre by Angle, keeping the distance rounded to a
// whole unit first.
void RotatePointAboutCentre(int& X, int& Y, int CentreX, int CentreY, double Angle);

// Scales (X, Y) about the centre by Scale; then, when |Tan(Angle)| >= 0.8,
// turns it by Angle (by Angle + pi when pi/2 < |Angle| < 3pi/2); otherwise
// shears it with a = ArcSin(Tan(Angle)): the across offset dy shortened by
// Cos(a), the along offset dx to (dx Cos(IsoAngle), dx Sin(a) Sin(IsoAngle)),
// each result pushed a tenth away from zero before rounding.
void ProjectSymbolPoint(int& X, int& Y, int CentreX, int CentreY, double IsoAngle, double Angle, double Scale);

// As ProjectSymbolPoint, except that on a line within 0.1 radian of vertical
// the point is first turned by Angle and NearVerticalSlope itself stands in
// for the tangent.
void ProjectSymbolPointTwoAngles(int& X, int& Y, int CentreX, int CentreY, double IsoAngle, double Angle,
                                 double NearVerticalSlope, double Scale);

// RotatePointAboutCentre by TurnAngle, then ProjectSymbolPoint with IsoAngle
// 0, Angle SlopeAngle and Scale 1.
void RotateThenProjectSymbolPoint(int& X, int& Y, int CentreX, int CentreY, double TurnAngle, double SlopeAngle);

}  // namespace corvane
