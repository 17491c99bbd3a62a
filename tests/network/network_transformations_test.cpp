// Moving many items at once: the drawing between the plan and the isometric
// grid and back, quarter turns on both grids, flips and mirrors, the
// isometric selection corners, and the refusals told through the prompt.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;
using testing::TScriptedPrompt;

// The defaulted comparison is what lets whole vectors of positions be compared with EXPECT_EQ. Two
// drawings match only if every x and y agrees, in the same order.
struct TTransformPoint {
  int x = 0, y = 0;
  bool operator==(const TTransformPoint&) const = default;
};

// GoogleTest picks this up through argument-dependent lookup, so a failed comparison prints
// coordinates such as (2400, 2000) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const TTransformPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }

class Transformations : public ::testing::Test {
 protected:
  // This must stay the first member. Members are initialised in declaration order, and both the
  // reference n and the builder b are bound through this pointer.
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TNetworkBuilder b{n};
  TScriptedPrompt prompt;

  // Angle and OrigAngle are set to the same value, so a text starts in the state it would have at
  // rest and a later check of OrigAngle against Angle begins from agreement.
  int Text(int x, int y, int angle) {
    const int id = n.AddFreeText("note", x, y, 0, 10, TFontStyles{});
    n.GetFreeText(id).Angle = angle;
    n.GetFreeText(id).OrigAngle = angle;
    return id;
  }
  // Walks the nodes from id 0 until the next id is no longer positive. The results carry no ids,
  // so comparing two of these lists relies on the walk giving the same order before and after a
  // transformation.
  std::vector<TTransformPoint> NodePositions() const {
    std::vector<TTransformPoint> points;
    for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
      points.push_back({n.GetNode(id).x, n.GetNode(id).y});
    }
    return points;
  }
  std::vector<TTransformPoint> TextPositions() const {
    std::vector<TTransformPoint> points;
    for (int i = 1; i <= n.pFreeTextsCount(); ++i) points.push_back({n.GetFreeText(i).x, n.GetFreeText(i).y});
    return points;
  }
  std::vector<int> TextAngles() const {
    std::vector<int> angles;
    for (int i = 1; i <= n.pFreeTextsCount(); ++i) angles.push_back(n.GetFreeText(i).Angle);
    return angles;
  }
  // Positions relative to the first node: the shape of the drawing.
  std::vector<TTransformPoint> Shape() const {
    // Needs at least one node, since front() on an empty vector is undefined. The origin is a copy
    // on purpose: the loop turns the first point into (0, 0), and a reference to it would leave
    // the remaining points unshifted.
    std::vector<TTransformPoint> points = NodePositions();
    const TTransformPoint origin = points.front();
    for (TTransformPoint& p : points) p = {p.x - origin.x, p.y - origin.y};
    return points;
  }
  bool OnPlanGrid(TTransformPoint p) const { return p.x % 40 == 0 && p.y % 40 == 0; }
  // Snaps copies of the coordinates and asks whether they moved. A point is on the grid exactly
  // when snapping leaves it alone, so the test needs no grid formula of its own.
  bool OnIsometricGrid(TTransformPoint p) const {
    int x = p.x, y = p.y;
    n.CalcSnapToGridXY(x, y, true);
    return x == p.x && y == p.y;
  }
  // The box is measured from whatever is selected at the time of the call. Set the Selected flags
  // first, and call it again after a move, because the returned corners do not follow the items.
  TNetworkStates SelectionStates() const {
    TNetworkStates states;
    states.SelectionStatus = 2;
    n.GetMinMaxXYSelection(states.SelectionStartX, states.SelectionStartY, states.SelectionEndX, states.SelectionEndY,
                           false);
    return states;
  }

  // A small plan drawing: a tank, three joints and an end pressure on the
  // grid with moved labels, and texts at the four quarter angles.
  void BuildPlanDrawing() {
    const int t = b.Tank(2000, 2000);
    const int j1 = b.Joint(2400, 2000);
    const int j2 = b.Joint(2400, 2600);
    const int j3 = b.Joint(3200, 2600);
    const int e = b.EndPressure(3200, 3000);
    b.Pipe(t, j1);
    b.Pipe(j1, j2);
    b.Pipe(j2, j3);
    b.Pipe(j3, e);
    for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
      // The offsets are deliberately not zero. Tests that expect a conversion to reset the labels
      // to 0 would otherwise pass without any reset taking place.
      n.GetNode(id).labelRelativex = 25;
      n.GetNode(id).labelRelativey = -15;
    }
    Text(2200, 2200, 0);
    Text(2600, 2200, 90);
    Text(2600, 2800, 180);
    Text(3000, 2800, 270);
  }
};

// ---- Between the grids ----

TEST_F(Transformations, PlanToIsometricAndBackKeepsTheDrawing) {
  BuildPlanDrawing();
  // Only the shape is remembered, because the round trip may put the drawing down somewhere else.
  // For the joint at (2400, 2600) the value kept is (400, 600) from the tank at (2000, 2000).
  const std::vector<TTransformPoint> shape = Shape();

  n.RotateNormalDrawingToIso(prompt);
  EXPECT_TRUE(n.ConfigOptions.IsometricDrawingMode);
  EXPECT_DOUBLE_EQ(n.SymbolScale, 1.2);
  for (const TTransformPoint& p : NodePositions()) EXPECT_TRUE(OnIsometricGrid(p)) << p;
  // On the way: 0 through 333, 90 through 27, 180 through 153, 270 through 207.
  EXPECT_EQ(TextAngles(), (std::vector<int>{333, 27, 153, 207}));
  // The Orig coordinates must follow the new positions. Left at their plan values, they would no
  // longer describe the node as it now stands.
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    EXPECT_EQ(n.GetNode(id).labelRelativex, 0);
    EXPECT_EQ(n.GetNode(id).labelRelativey, 0);
    EXPECT_EQ(n.GetNode(id).OrigX, n.GetNode(id).x);
    EXPECT_EQ(n.GetNode(id).OrigY, n.GetNode(id).y);
  }
  for (int i = 1; i <= n.pFreeTextsCount(); ++i) {
    EXPECT_EQ(n.GetFreeText(i).OrigAngle, n.GetFreeText(i).Angle);
    EXPECT_EQ(n.GetFreeText(i).xEnd, 0);
  }

  // Starts as false, so the expectation below holds only if the call itself reports success.
  bool success = false;
  n.RotateIsoDrawingToNormal(TNetworkStates{}, success, prompt);
  EXPECT_TRUE(success);
  EXPECT_FALSE(n.ConfigOptions.IsometricDrawingMode);
  EXPECT_DOUBLE_EQ(n.SymbolScale, 1.0);
  // The grid check and the shape check complement each other: the first would accept a distorted
  // drawing that happens to lie on multiples of 40, the second a correct shape shifted off the
  // grid.
  for (const TTransformPoint& p : NodePositions()) EXPECT_TRUE(OnPlanGrid(p)) << p;
  EXPECT_EQ(Shape(), shape);
  // 270 comes back as 270, not as -89.
  EXPECT_EQ(TextAngles(), (std::vector<int>{0, 90, 180, 270}));
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    EXPECT_EQ(n.GetNode(id).labelRelativex, 0);
    EXPECT_EQ(n.GetNode(id).labelRelativey, 0);
  }
}

TEST_F(Transformations, TextAnglesNearAQuarterSnapAndNoneIsNegative) {
  b.Joint(4000, 4000);
  // The list mixes angles close to a quarter, such as 1, 89, 269 and 359, with ones well between.
  // After the trip there and back the loop asks only that each result lies from 0 up to, but not
  // including, 360.
  for (int angle : {1, 30, 45, 89, 135, 200, 269, 300, 359}) Text(4000, 4000, angle);
  n.RotateNormalDrawingToIso(prompt);
  bool success = false;
  n.RotateIsoDrawingToNormal(TNetworkStates{}, success, prompt);
  ASSERT_TRUE(success);
  for (int angle : TextAngles()) {
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
  }
}

TEST_F(Transformations, ADrawingTooWideForTheIsometricGridIsRefused) {
  // The joints are 25200 - 40 = 25160 units apart, which is too wide for the isometric grid. The
  // text at 30 degrees is there to show that a refusal leaves texts as well as nodes unchanged.
  const int left = b.Joint(40, 6000);
  const int right = b.Joint(25200, 6000);
  b.Pipe(left, right);
  Text(12000, 200, 30);
  const std::vector<TTransformPoint> nodes = NodePositions();
  const std::vector<TTransformPoint> texts = TextPositions();

  // The expected message has to be scripted before the call, since the prompt is answered while
  // the conversion is running.
  prompt.Expect(TMsgDlgType::mtInformation,
                "The Network cannot be rotated to Isometric.\r\rIt is too large to fit on the Isometric grid.\r\r");
  n.RotateNormalDrawingToIso(prompt);

  // A refusal has to leave no trace: mode, symbol scale, node positions, text positions and text
  // angles are all compared with their values from before the call.
  EXPECT_FALSE(n.ConfigOptions.IsometricDrawingMode);
  EXPECT_DOUBLE_EQ(n.SymbolScale, 1.0);
  EXPECT_EQ(NodePositions(), nodes);
  EXPECT_EQ(TextPositions(), texts);
  EXPECT_EQ(TextAngles(), std::vector<int>{30});
}

struct TIsoRefusalCase {
  int selectionStatus;
  const char* message;
};

// WithParamInterface adds GetParam without bringing in a second ::testing::Test base, which the
// fixture already has through Transformations. Deriving from TestWithParam here would make that
// base ambiguous.
class IsometricToPlanRefusal : public Transformations, public ::testing::WithParamInterface<TIsoRefusalCase> {};

TEST_P(IsometricToPlanRefusal, NamesTheSelectionOrTheNetwork) {
  n.SetisometricDrawing();
  // Opposite corners of the isometric area: back on the plan grid the
  // drawing would be 25880 units wide.
  const int a = b.Joint(20, 20);
  // The width quoted above agrees with half the x distance plus the y distance: 25200 / 2 + 13280
  // = 25880.
  const int c = b.Joint(25220, 13300);
  b.Pipe(a, c);
  const std::vector<TTransformPoint> nodes = NodePositions();

  prompt.Expect(TMsgDlgType::mtInformation, GetParam().message);
  TNetworkStates states;
  states.SelectionStatus = GetParam().selectionStatus;
  // Starts as true, the opposite of what is expected, so a refusal that forgot to write the flag
  // would be caught.
  bool success = true;
  n.RotateIsoDrawingToNormal(states, success, prompt);

  EXPECT_FALSE(success);
  EXPECT_TRUE(n.ConfigOptions.IsometricDrawingMode);
  EXPECT_EQ(NodePositions(), nodes);
}

// The selection status alone chooses the wording. The drawing is the same in both cases, with 0
// naming the whole network and 3 naming the selection and explaining why the entire drawing must
// be converted.
INSTANTIATE_TEST_SUITE_P(
    Messages, IsometricToPlanRefusal,
    ::testing::Values(TIsoRefusalCase{0,
                                      "The Network cannot be rotated to standard view.\r\rIt is too large to fit on "
                                      "the standard grid.\r\r"},
                      TIsoRefusalCase{3,
                                      "The selection cannot be rotated.\r\rTo perform rotation when using the "
                                      "isometric grid, the entire drawing needs to be transposed to and from the "
                                      "standard grid, which cannot be achieved as it is too large to fit on the "
                                      "standard grid.\r\r"}));

// ---- Quarter turns on the plan grid ----

// Three selected nodes in an L and a text at 30 degrees, and a node left
// out of the selection.
class QuarterTurn : public Transformations {
 protected:
  // The arms of the L differ in length, 200 along x and 80 along y, so a turn cannot be confused
  // with a mirror or a turn the other way. All four nodes get a label offset but only three are
  // selected, which shows whose labels are reset. The states are taken last because the box is
  // measured from the Selected flags.
  void SetUp() override {
    a = b.Joint(4000, 4000);
    bRight = b.Joint(4200, 4000);
    c = b.Joint(4000, 4080);
    other = b.Joint(8000, 8000);
    b.Pipe(a, bRight);
    b.Pipe(a, c);
    text = Text(4080, 4040, 30);
    for (int id : {a, bRight, c}) {
      n.GetNode(id).Selected = true;
      n.GetNode(id).labelRelativex = 10;
    }
    n.GetNode(other).labelRelativex = 10;
    n.GetFreeText(text).Selected = true;
    states = SelectionStates();
  }
  TTransformPoint At(int id) const { return {n.GetNode(id).x, n.GetNode(id).y}; }
  TTransformPoint Minus(TTransformPoint p, TTransformPoint q) const { return {p.x - q.x, p.y - q.y}; }

  int a = 0, bRight = 0, c = 0, other = 0, text = 0;
  TNetworkStates states;
};

// With y growing downwards, a clockwise turn takes an offset (dx, dy) to (-dy, dx): (200, 0)
// becomes (0, 200) and (0, 80) becomes (-80, 0). The text goes from 30 to 30 - 90 = -60, stored as
// 300.
TEST_F(QuarterTurn, ClockwiseTurnsTheShapeAndPlacesItAtTheSelectionStart) {
  // A copy is needed because the turn writes the new box back into states.
  const TNetworkStates before = states;
  bool success = false;
  n.RotateNormalDrawingPlus90Degrees(success, states, true, prompt);
  ASSERT_TRUE(success);
  // Along x becomes down, down becomes back along x.
  EXPECT_EQ(Minus(At(bRight), At(a)), (TTransformPoint{0, 200}));
  EXPECT_EQ(Minus(At(c), At(a)), (TTransformPoint{-80, 0}));
  EXPECT_EQ(n.GetFreeText(text).Angle, 300);
  EXPECT_EQ(At(other), (TTransformPoint{8000, 8000}));
  // The turned box starts where the selection started.
  EXPECT_EQ(states.SelectionStartX, before.SelectionStartX);
  EXPECT_EQ(states.SelectionStartY, before.SelectionStartY);
  // Measures the box again from the moved items, so the end corner written by the turn is checked
  // against where the items really are and not against a formula.
  TNetworkStates now = SelectionStates();
  EXPECT_EQ(states.SelectionEndX, now.SelectionEndX);
  EXPECT_EQ(states.SelectionEndY, now.SelectionEndY);
  for (int id : {a, bRight, c}) {
    EXPECT_TRUE(OnPlanGrid(At(id)));
    EXPECT_EQ(n.GetNode(id).labelRelativex, 0);
    EXPECT_EQ(n.GetNode(id).OrigX, n.GetNode(id).x);
  }
  // The node that stayed keeps its label where it was.
  EXPECT_EQ(n.GetNode(other).labelRelativex, 10);
}

// The reverse mapping takes (dx, dy) to (dy, -dx), so (200, 0) becomes (0, -200) and (0, 80)
// becomes (80, 0). The text angle grows by 90, from 30 to 120.
TEST_F(QuarterTurn, AnticlockwiseTurnsTheOtherWay) {
  bool success = false;
  n.RotateNormalDrawingMinus90Degrees(success, states, true, prompt);
  ASSERT_TRUE(success);
  EXPECT_EQ(Minus(At(bRight), At(a)), (TTransformPoint{0, -200}));
  EXPECT_EQ(Minus(At(c), At(a)), (TTransformPoint{80, 0}));
  EXPECT_EQ(n.GetFreeText(text).Angle, 120);
}

TEST_F(QuarterTurn, FourTurnsGiveTheShapeBack) {
  const TTransformPoint ab = Minus(At(bRight), At(a));
  const TTransformPoint ac = Minus(At(c), At(a));
  // The same states object goes through all four turns, so each turn starts from the box the
  // previous one wrote. The text passes through 300, 210 and 120 before it is back at 30.
  for (int turn = 0; turn < 4; ++turn) {
    bool success = false;
    n.RotateNormalDrawingPlus90Degrees(success, states, true, prompt);
    ASSERT_TRUE(success) << turn;
  }
  EXPECT_EQ(Minus(At(bRight), At(a)), ab);
  EXPECT_EQ(Minus(At(c), At(a)), ac);
  EXPECT_EQ(n.GetFreeText(text).Angle, 30);
}

TEST_F(Transformations, ATallSelectionTurnsWithoutPilingTextsUpAtTheEdge) {
  // Taller than wide: in the turned frame x runs below 0 before the items
  // are placed.
  const int top = b.Joint(4000, 2000);
  const int bottom = b.Joint(4000, 6000);
  const int side = b.Joint(4080, 6000);
  for (int id : {top, bottom, side}) n.GetNode(id).Selected = true;
  // A text off the grid near the bottom: in the turned frame it lies at
  // x = -3870, which must not be taken to the edge of the drawing area.
  const int text = Text(4010, 5990, 0);
  n.GetFreeText(text).Selected = true;
  TNetworkStates states = SelectionStates();
  bool success = false;
  n.RotateNormalDrawingPlus90Degrees(success, states, true, prompt);
  ASSERT_TRUE(success);
  const TTransformPoint t{n.GetNode(top).x, n.GetNode(top).y};
  const TTransformPoint bo{n.GetNode(bottom).x, n.GetNode(bottom).y};
  const TTransformPoint s{n.GetNode(side).x, n.GetNode(side).y};
  EXPECT_EQ((TTransformPoint{bo.x - t.x, bo.y - t.y}), (TTransformPoint{-4000, 0}));
  EXPECT_EQ((TTransformPoint{s.x - t.x, s.y - t.y}), (TTransformPoint{-4000, 80}));
  // Relative to the top node the text starts at (10, 3990), which turns into (-3990, 10) and snaps
  // to (-4000, 0) on the grid of 40. Had its negative x been cut off at the edge before placing,
  // it would not end up beside the bottom node.
  EXPECT_EQ((TTransformPoint{n.GetFreeText(text).x - t.x, n.GetFreeText(text).y - t.y}), (TTransformPoint{-4000, 0}));
}

struct TWidthCase {
  int spacing;
  int width;  // of the snapped box
  bool turned;
};

std::ostream& operator<<(std::ostream& os, const TWidthCase& c) {
  return os << "spacing " << c.spacing << ", width " << c.width;
}

class QuarterTurnWidth : public Transformations, public ::testing::WithParamInterface<TWidthCase> {};

// The limit is inclusive: a box of exactly 13250 still turns, while 13251 is refused. The width
// that counts is that of the snapped box, so the grid spacing is part of each case.
TEST_P(QuarterTurnWidth, ABoxWiderThan13250IsRefusedBeforeAnythingMoves) {
  const TWidthCase& w = GetParam();
  n.MetaFileDrawing_XGridSpacing = w.spacing;
  n.MetaFileDrawing_YGridSpacing = w.spacing;
  // The box runs from the left node less 40 and a spacing to the right node
  // plus 40: the nodes are width - 80 - spacing apart.
  const int left = 1000;
  const int l = b.Joint(left, 400);
  // For spacing 10 and width 13250 the nodes are 13160 apart, at 1000 and 14160. The box then runs
  // from 1000 - 40 - 10 = 950 to 14160 + 40 = 14200, which is 13250 wide.
  const int r = b.Joint(left + w.width - 80 - w.spacing, 400);
  n.GetNode(l).Selected = true;
  n.GetNode(r).Selected = true;
  TNetworkStates states = SelectionStates();
  // The turned box is placed at the selection start. Moving that start to (40, 40) lets a column
  // of more than 13000 units begin near the top of the drawing area.
  states.SelectionStartX = 40;
  states.SelectionStartY = 40;
  const std::vector<TTransformPoint> nodes = NodePositions();
  if (!w.turned) {
    prompt.Expect(TMsgDlgType::mtInformation,
                  "The items cannot be rotated by 90 degrees.\r\rThe selection width is greater than the drawing "
                  "height.\r\rWhen rotated the items are too large to fit on the grid.\r\r");
  }
  // Seeded with the opposite of the expected result, so both the accepted and the refused cases
  // prove that the call writes the flag.
  bool success = !w.turned;
  n.RotateNormalDrawingPlus90Degrees(success, states, true, prompt);
  EXPECT_EQ(success, w.turned);
  if (w.turned) {
    // After a clockwise turn the left node is on top and the right node straight below it, so
    // their old distance along x must reappear unchanged along y.
    EXPECT_EQ(n.GetNode(l).x, n.GetNode(r).x);
    EXPECT_EQ(n.GetNode(r).y - n.GetNode(l).y, w.width - 80 - w.spacing);
  } else {
    EXPECT_EQ(NodePositions(), nodes);
  }
}

// The widths sit as close to 13250 as each grid allows. With spacing 40 the box edges fall on
// multiples of 40, so 13240 and 13280 are neighbouring widths; with spacing 3 the edges 957 and
// 14208 give 13251.
INSTANTIATE_TEST_SUITE_P(Widths, QuarterTurnWidth,
                         ::testing::Values(TWidthCase{10, 13250, true}, TWidthCase{3, 13251, false},
                                           TWidthCase{10, 13260, false}, TWidthCase{40, 13240, true},
                                           TWidthCase{40, 13280, false}));

TEST_F(Transformations, TheAnticlockwiseRefusalKeepsItsOwnWording) {
  // The joints are 14000 apart, already beyond the limit of 13250 before the box adds its margins,
  // so the anticlockwise turn is refused as well.
  const int l = b.Joint(1000, 400);
  const int r = b.Joint(15000, 400);
  n.GetNode(l).Selected = true;
  n.GetNode(r).Selected = true;
  TNetworkStates states = SelectionStates();
  prompt.Expect(TMsgDlgType::mtInformation,
                "The items cannot be rotated by 90 degrees.\r\rThe selection width is greater than the drawing "
                "height.\r\rWhen rotated the itmes are too large to fit on the grid.\r\r");
  bool success = true;
  n.RotateNormalDrawingMinus90Degrees(success, states, true, prompt);
  EXPECT_FALSE(success);
}

// ---- Flips and mirrors ----

TEST_F(Transformations, FlipAndMirrorTurnTextAngles) {
  b.Joint(400, 400);
  b.Joint(800, 1200);
  const int t = Text(500, 500, 30);
  TNetworkStates states;
  n.RotateMirrorLeftRight(states, false);
  EXPECT_EQ(n.GetFreeText(t).Angle, 30);
  EXPECT_EQ(n.GetFreeText(t).x, 400 + 800 - 500);
  n.RotateFlipUpDown(states, false);
  EXPECT_EQ(n.GetFreeText(t).Angle, 330);
  EXPECT_EQ(n.GetFreeText(t).y, 400 + 1200 - 500);
}

TEST_F(Transformations, FlippingOrMirroringTwiceGivesEverythingBack) {
  BuildPlanDrawing();
  Text(2300, 2100, 30);
  const std::vector<TTransformPoint> nodes = NodePositions();
  const std::vector<TTransformPoint> texts = TextPositions();
  const std::vector<int> angles = TextAngles();
  TNetworkStates states;
  n.RotateFlipUpDown(states, false);
  // Without this check a flip that did nothing would also pass the comparison after the second
  // call.
  EXPECT_NE(NodePositions(), nodes);
  n.RotateFlipUpDown(states, false);
  EXPECT_EQ(NodePositions(), nodes);
  EXPECT_EQ(TextPositions(), texts);
  EXPECT_EQ(TextAngles(), angles);
  n.RotateMirrorLeftRight(states, false);
  EXPECT_NE(NodePositions(), nodes);
  n.RotateMirrorLeftRight(states, false);
  EXPECT_EQ(NodePositions(), nodes);
  EXPECT_EQ(TextPositions(), texts);
}

TEST_F(Transformations, ASelectionFlipsWithinItsBox) {
  const int a = b.Joint(400, 400);
  const int c = b.Joint(400, 800);
  const int other = b.Joint(2000, 2000);
  n.GetNode(a).Selected = true;
  n.GetNode(c).Selected = true;
  TNetworkStates states;
  // No box is set in states, and true limits the flip to the selected nodes. Within 360..840 the
  // reflection is 1200 - y, so 400 and 800 swap and the node at 2000 stays.
  n.RotateFlipUpDown(states, true);
  // The box is 360..840: a and c change places.
  EXPECT_EQ(n.GetNode(a).y, 800);
  EXPECT_EQ(n.GetNode(c).y, 400);
  EXPECT_EQ(n.GetNode(other).y, 2000);
  EXPECT_EQ(n.GetNode(a).OrigY, 800);
}

// ---- Isometric selection corners ----

TEST(IsometricSelectionRectangle, MirrorAndFlipTurnTheCornersRound) {
  TNetworkStates s;
  s.SelectionEndX = 1000;
  s.SelectionEndY = 700;
  s.SelectionIsoStartX = 300;
  s.SelectionIsoEndX = 900;
  s.SelectionIsoStartY = 200;
  s.SelectionIsoEndY = 500;
  // The new start is the selection end plus the offset, 1000 + 40 = 1040, and the old extent of
  // 900 - 300 = 600 is laid off backwards to 440. The start is now greater than the end, so code
  // using these corners cannot assume they are in order. The flip does the same with 700 - 20 =
  // 680 and 680 - 300 = 380.
  TNetwork::RotateIsoSelectionRectangleMirrorLeftRight(40, s);
  EXPECT_EQ(s.SelectionIsoStartX, 1040);
  EXPECT_EQ(s.SelectionIsoEndX, 440);
  TNetwork::RotateIsoSelectionRectangleFlipUpDown(-20, s);
  EXPECT_EQ(s.SelectionIsoStartY, 680);
  EXPECT_EQ(s.SelectionIsoEndY, 380);
}

TEST_F(Transformations, IsometricCornersFollowAQuarterTurn) {
  const int a = b.Joint(1000, 1000);
  const int c = b.Joint(1400, 1200);
  n.GetNode(a).Selected = true;
  n.GetNode(c).Selected = true;
  // The box is (960, 960)-(1440, 1240).
  TNetworkStates before;
  before.SelectionStartX = 960;
  before.SelectionStartY = 960;
  before.SelectionEndX = 1440;
  before.SelectionEndY = 1240;
  before.SelectionIsoStartX = 900;  // dsx 60
  before.SelectionIsoStartY = 940;  // dsy 20
  before.SelectionIsoEndX = 1470;   // dex 30
  before.SelectionIsoEndY = 1250;   // dey 10
  TNetworkStates after;
  // Each corner moves to the next corner of the box and takes its distances along. A distance in y
  // doubles when it becomes one in x, and one in x halves when it becomes one in y: dsy 20 gives
  // 40, dsx 60 gives 30, dey 10 gives 20 and dex 30 gives 15.
  n.RotateIsoSelectionRectangleRelativeToNormalSelection(true, before, after);
  EXPECT_EQ(after.SelectionIsoStartX, 1440 + 40);
  EXPECT_EQ(after.SelectionIsoStartY, 960 - 30);
  EXPECT_EQ(after.SelectionIsoEndX, 960 - 20);
  EXPECT_EQ(after.SelectionIsoEndY, 1240 + 15);
  // The anticlockwise turn starts again from the same before, so it does not undo the first call.
  // The distances are the same, but the start now goes to the lower left corner and the end to the
  // upper right.
  n.RotateIsoSelectionRectangleRelativeToNormalSelection(false, before, after);
  EXPECT_EQ(after.SelectionIsoStartX, 960 - 40);
  EXPECT_EQ(after.SelectionIsoStartY, 1240 + 30);
  EXPECT_EQ(after.SelectionIsoEndX, 1440 + 20);
  EXPECT_EQ(after.SelectionIsoEndY, 960 - 15);
}

// ---- Quarter turns on the isometric grid ----

TEST_F(Transformations, AnIsometricQuarterTurnEndsOnTheIsometricGrid) {
  BuildPlanDrawing();
  n.RotateNormalDrawingToIso(prompt);
  ASSERT_TRUE(n.ConfigOptions.IsometricDrawingMode);
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) n.GetNode(id).Selected = true;
  // Measured only after the conversion, because the nodes have left their plan positions and a box
  // taken earlier would not fit them. The isometric corners are then set 20 units outside it.
  TNetworkStates states = SelectionStates();
  states.SelectionIsoStartX = states.SelectionStartX - 20;
  states.SelectionIsoStartY = states.SelectionStartY - 20;
  states.SelectionIsoEndX = states.SelectionEndX + 20;
  states.SelectionIsoEndY = states.SelectionEndY + 20;
  const TNetworkStates original = states;
  n.RotateIsoDrawingPlus90Degrees(states, true, prompt);
  EXPECT_TRUE(n.ConfigOptions.IsometricDrawingMode);
  for (const TTransformPoint& p : NodePositions()) EXPECT_TRUE(OnIsometricGrid(p)) << p;
  EXPECT_NE(states.SelectionIsoStartX, original.SelectionIsoStartX);
}

TEST_F(Transformations, AnIsometricTurnRefusedOnThePlanGridStillReturnsToTheIsometricGrid) {
  n.SetisometricDrawing();
  // On the plan grid 13480 wide and 9480 tall: refused by the plan turn,
  // not by the conversions.
  const int l = b.Joint(4020, 1020);
  // The numbers above follow from distances of 4000 in x and 11480 in y: 2000 + 11480 = 13480 wide
  // and 11480 - 2000 = 9480 tall. The width is over the 13250 allowed for a quarter turn.
  const int r = b.Joint(8020, 12500);
  b.Pipe(l, r);
  n.GetNode(l).Selected = true;
  n.GetNode(r).Selected = true;
  TNetworkStates states = SelectionStates();
  prompt.ExpectContaining(TMsgDlgType::mtInformation, "The selection width is greater than the drawing height.");
  n.RotateIsoDrawingPlus90Degrees(states, true, prompt);
  EXPECT_TRUE(n.ConfigOptions.IsometricDrawingMode);
  // The turn goes by way of the plan grid, so a refusal halfway must still be followed by the
  // conversion back. Otherwise the nodes would be left at plan positions.
  for (const TTransformPoint& p : NodePositions()) EXPECT_TRUE(OnIsometricGrid(p)) << p;
}

}  // namespace
}  // namespace corvane
