// Selection by the rubber band on the plan and the isometric grid, dragging
// from start positions, paste from another network, and the node and pipe
// queries of the results and the checks.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "network/network.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::ClosedLinks;
using testing::LinkInvariantHolds;
using testing::MakePipe;
using testing::OpenLinks;
using testing::TNetworkBuilder;

using Links = std::vector<TNodeLink>;

// Fixture under all the tests here: each one gets a fresh, empty network, builds its nodes and
// pipes through the builder, then selects with a box or by setting Selected directly. Ids are
// handed out from 1 in the order items are added, and many expectations lean on that, so inserting
// a node, pipe or text early in a test shifts the ids further down.
class NetworkSelection : public ::testing::Test {
 protected:
  // Declaration order matters: members are initialised from top to bottom, so the owner must exist
  // before the reference n binds to it, and n before the builder takes it.
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TNetworkBuilder b{n};

  // Takes the network as a parameter so that the paste tests can check the receiving network as
  // well as n. A failure prints the reason the checker wrote into why, and the test carries on.
  void ExpectInvariant(const TNetwork& network) {
    std::string why;
    EXPECT_TRUE(LinkInvariantHolds(network, &why)) << why;
  }

  // Stores the corners exactly as given, without ordering them, so a test can also hand over a
  // backwards box. The isometric fields keep their defaults.
  static TNetworkStates PlanBox(int startX, int startY, int endX, int endY) {
    TNetworkStates states;
    states.SelectionStartX = startX;
    states.SelectionStartY = startY;
    states.SelectionEndX = endX;
    states.SelectionEndY = endY;
    return states;
  }
};

// ---- The plan rectangle ----

struct TPlanPointCase {
  int x, y;
  bool inside;
};

// Joins the shared fixture with the parameter interface, so the TEST_P body can use n, PlanBox and
// GetParam together.
class PlanSelectionBounds : public NetworkSelection, public ::testing::WithParamInterface<TPlanPointCase> {};

TEST_P(PlanSelectionBounds, BoundsAreIncluded) {
  const TPlanPointCase& c = GetParam();
  EXPECT_EQ(n.IsInsideSelection(c.x, c.y, PlanBox(100, 200, 300, 400)), c.inside);
}

// The first six points lie on the border and pin the comparisons as inclusive on all four sides.
// The last four lie one unit beyond a single side with the other coordinate well within range, so
// each catches a slip in one comparison.
INSTANTIATE_TEST_SUITE_P(Edges, PlanSelectionBounds,
                         ::testing::Values(TPlanPointCase{100, 200, true},   // start corner
                                           TPlanPointCase{300, 400, true},   // end corner
                                           TPlanPointCase{100, 300, true},   // left edge
                                           TPlanPointCase{300, 300, true},   // right edge
                                           TPlanPointCase{200, 200, true},   // top edge
                                           TPlanPointCase{200, 400, true},   // bottom edge
                                           TPlanPointCase{99, 300, false},   //
                                           TPlanPointCase{301, 300, false},  //
                                           TPlanPointCase{200, 199, false},  //
                                           TPlanPointCase{200, 401, false}));

// The point (200, 300) lies between the two corners, yet with 300 taken as the lower x bound, 200
// already fails.
TEST_F(NetworkSelection, ABoxDrawnBackwardsHoldsNothing) {
  // The start is taken as the lower corner; the window orders the box first.
  EXPECT_FALSE(n.IsInsideSelection(200, 300, PlanBox(300, 400, 100, 200)));
}

// ---- The isometric parallelogram ----

// A selection dragged on the isometric grid from (1000, 1000) to (1160, 1040):
// L = (160 / 80 + 40 / 40) x 40 = 120, so the corners are (1000, 1000),
// (1040, 980), (1160, 1040) and (1120, 1060). Turned back onto the plan grid
// about the start, with the plan reference half a cell further at
// (1020, 1020): x = 1020 + Round(dx / 2 + dy), y = 1020 + Round(dy - dx / 2)
// for the offsets (dx, dy) from the start, which gives the upright rectangle
// x 1020..1140, y 980..1020 (worked by hand).
struct TIsoPointCase {
  int x, y;
  bool inside;
  // Gives the point's place and its turned-back plan coordinates; it serves both as the failure
  // message and as the printed form of the parameter.
  const char* what;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// TIsoPointCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const TIsoPointCase& c, std::ostream* os) { *os << c.what; }

class IsometricSelection : public NetworkSelection, public ::testing::WithParamInterface<TIsoPointCase> {
 protected:
  // Puts the same corners in the plan fields and the isometric fields. The mode alone then decides
  // which shape is tested, so one point can give opposite answers for the same states.
  static TNetworkStates IsoBox() {
    TNetworkStates states = PlanBox(1000, 1000, 1160, 1040);
    states.SelectionIsoStartX = 1000;
    states.SelectionIsoStartY = 1000;
    states.SelectionIsoEndX = 1160;
    states.SelectionIsoEndY = 1040;
    return states;
  }
};

TEST_P(IsometricSelection, PointsAreTestedInThePlanRectangle) {
  const TIsoPointCase& c = GetParam();
  // Both settings are needed for the parallelogram: the grid must be isometric and the selection
  // must have been made as an isometric one. With either missing, the plan box applies.
  n.SetisometricDrawing();
  n.IsometricSelection = true;
  EXPECT_EQ(n.IsInsideSelection(c.x, c.y, IsoBox()), c.inside) << c.what;
}

// Worked for the point past corner 4: the offsets are (122, 61), so x = 1020 + 61 + 61 = 1142,
// beyond 1140, while y = 1020 + 61 - 61 = 1020 is still in range. The two points in the plan box
// but outside the parallelogram would pass if the plan rectangle were used by mistake.
INSTANTIATE_TEST_SUITE_P(
    Corners, IsometricSelection,
    ::testing::Values(TIsoPointCase{1000, 1000, true, "corner 1 -> (1020, 1020)"},
                      TIsoPointCase{1040, 980, true, "corner 2 -> (1020, 980)"},
                      TIsoPointCase{1160, 1040, true, "corner 3 -> (1140, 980)"},
                      TIsoPointCase{1120, 1060, true, "corner 4 -> (1140, 1020)"},
                      TIsoPointCase{1080, 1020, true, "centre -> (1080, 1000)"},
                      TIsoPointCase{1000, 1040, false, "in the plan box, below corner 1 -> (1060, 1060)"},
                      TIsoPointCase{1160, 1000, false, "in the plan box, above corner 3 -> (1100, 940)"},
                      TIsoPointCase{1122, 1061, false, "past corner 4 -> (1142, 1020)"},
                      TIsoPointCase{998, 1000, false, "left of corner 1 -> (1019, 1021)"}));

// The point (1000, 1040) is a corner of the plan box but turns back to y = 1060, outside
// 980..1020. A true result therefore shows that the plan box was used.
TEST_F(IsometricSelection, APlanSelectionInIsometricModeUsesThePlanBox) {
  n.SetisometricDrawing();
  n.IsometricSelection = false;
  EXPECT_TRUE(n.IsInsideSelection(1000, 1040, IsoBox()));
  // And an isometric selection on the plan grid is a plan box too.
  n.SetNormalDrawing();
  n.IsometricSelection = true;
  EXPECT_TRUE(n.IsInsideSelection(1000, 1040, IsoBox()));
}

TEST_F(IsometricSelection, SetSelectedItemsSelectsTheNodesInTheParallelogram) {
  n.SetisometricDrawing();
  n.IsometricSelection = true;
  // Node coordinates go through the same turning as the points above: this joint lands on (1080,
  // 1000), inside, and the next on (1060, 1060), outside.
  const int inside = b.Joint(1080, 1020);
  const int outside = b.Joint(1000, 1040);
  n.SetSelectedItems(IsoBox());
  EXPECT_TRUE(n.GetNode(inside).Selected);
  EXPECT_FALSE(n.GetNode(outside).Selected);
}

// ---- Selecting, moving and counting ----

TEST_F(NetworkSelection, PipesNeedBothEndsSelected) {
  // With the box 0..300, a and c are inside and d is outside. That gives an open and a closed pipe
  // with both ends in, and one of each with a single end in.
  const int a = b.Joint(100, 100), c = b.Joint(200, 100), d = b.Joint(500, 100);
  const int both = b.Pipe(a, c);
  const int oneEnd = b.Pipe(c, d);
  const int closedBoth = b.ClosedPipe(c, a);
  const int closedOneEnd = b.ClosedPipe(d, a);
  n.AddFreeText("in", 150, 150, 0, 10, {});
  n.AddFreeText("out", 450, 150, 0, 10, {});
  n.GetNode(d).Selected = true;  // selected before: the box decides afresh
  n.GetPipe(oneEnd).Selected = true;

  n.SetSelectedItems(PlanBox(0, 0, 300, 300));

  EXPECT_TRUE(n.GetNode(a).Selected);
  EXPECT_TRUE(n.GetNode(c).Selected);
  EXPECT_FALSE(n.GetNode(d).Selected);
  EXPECT_TRUE(n.GetPipe(both).Selected);
  EXPECT_FALSE(n.GetPipe(oneEnd).Selected);
  EXPECT_TRUE(n.GetPipe(closedBoth).Selected);
  EXPECT_FALSE(n.GetPipe(closedOneEnd).Selected);
  EXPECT_TRUE(n.GetFreeText(1).Selected);
  EXPECT_FALSE(n.GetFreeText(2).Selected);
  // Selecting also records the start position that a later drag measures from.
  EXPECT_EQ(n.GetNode(a).OrigX, 100);
  EXPECT_EQ(n.GetNode(a).OrigY, 100);
  EXPECT_EQ(n.GetFreeText(1).OrigX, 150);

  EXPECT_EQ(n.GetNumberOfNodesSelected(), 2);
  // Two nodes, two pipes and one text are selected at this point, so the item count is not the
  // plain sum of all selected things.
  EXPECT_EQ(n.GetNumberOfItemsSelected(), 3);
  EXPECT_EQ(n.GetPipeSelectedCount(), 1);  // open pipes only

  n.DeselectItems();
  EXPECT_EQ(n.GetNumberOfItemsSelected(), 0);
  EXPECT_FALSE(n.GetPipe(both).Selected);
  EXPECT_FALSE(n.GetPipe(closedBoth).Selected);
}

TEST_F(NetworkSelection, SetSelectedItemsLeavesBackgroundImagesAlone) {
  // The image sits at x = 5000, far outside the 0..10 box, so a box that did treat images would
  // clear its flag. Images are numbered from 1.
  n.BackgroundImagesCount = 1;
  n.BackgroundImages[1].ImageX = 5000;
  n.BackgroundImages[1].Selected = true;
  n.SetSelectedItems(PlanBox(0, 0, 10, 10));
  EXPECT_TRUE(n.BackgroundImages[1].Selected);
  n.DeselectItems();
  EXPECT_FALSE(n.BackgroundImages[1].Selected);
}

TEST_F(NetworkSelection, ADragMovesEverySelectedItemFromItsStart) {
  const int moved = b.Joint(400, 400);
  const int still = b.Joint(800, 400);
  n.AddFreeText("moved", 420, 420, 0, 10, {});
  n.AddFreeText("still", 820, 420, 0, 10, {});
  n.BackgroundImagesCount = 2;
  n.BackgroundImages[1].ImageX = 300;
  n.BackgroundImages[1].ImageY = 360;
  n.BackgroundImages[2].ImageX = 900;
  n.BackgroundImages[2].ImageY = 960;
  n.SetSelectedItems(PlanBox(0, 0, 500, 500));
  // Has to be set by hand, since the box does not touch images. Image 2 stays unselected and must
  // not move.
  n.BackgroundImages[1].Selected = true;

  // Takes the current positions as the start of the drag. MoveSelectedNodes adds its offset to
  // these, not to the position left by the previous step.
  n.ResetSelectedNodesXY(0, 0);
  // A drag recomputes from the start each time: two steps end where one would.
  n.MoveSelectedNodes(10, 10);
  // The joint started at (400, 400), so it ends at (440, 360). Adding the two steps together would
  // give (450, 370).
  n.MoveSelectedNodes(40, -40);

  EXPECT_EQ(n.GetNode(moved).x, 440);
  EXPECT_EQ(n.GetNode(moved).y, 360);
  EXPECT_EQ(n.GetFreeText(1).x, 460);
  EXPECT_EQ(n.GetFreeText(1).y, 380);
  EXPECT_EQ(n.BackgroundImages[1].ImageX, 340);
  EXPECT_EQ(n.BackgroundImages[1].ImageY, 320);
  EXPECT_EQ(n.GetNode(still).x, 800);
  EXPECT_EQ(n.GetNode(still).y, 400);
  EXPECT_EQ(n.GetFreeText(2).x, 820);
  EXPECT_EQ(n.BackgroundImages[2].ImageX, 900);
  EXPECT_EQ(n.BackgroundImages[2].ImageY, 960);

  // A reset with an offset moves the start itself.
  n.ResetSelectedNodesXY(5, -5);
  // The offset is applied to the position after the drag: 440 + 5 = 445 and 360 - 5 = 355.
  // Counting from the old start would give 405 and 395.
  EXPECT_EQ(n.GetNode(moved).OrigX, 445);
  EXPECT_EQ(n.GetNode(moved).OrigY, 355);
  EXPECT_EQ(n.GetFreeText(1).OrigX, 465);
  EXPECT_EQ(n.BackgroundImages[1].Origy, 315);
}

TEST_F(NetworkSelection, AutoNamesAndZonesOfTheSelection) {
  const int a = b.Joint(0, 0, 0, "keep"), c = b.Joint(100, 0), d = b.Joint(200, 0);
  const int open = b.Pipe(a, c);
  const int closed = b.ClosedPipe(c, d);
  const int other = b.Pipe(c, d);
  // Flags are set directly so that one closed and one open pipe are selected while node a and the
  // first pipe are not; those two must keep their names.
  n.GetNode(c).Selected = n.GetNode(d).Selected = true;
  n.GetPipe(closed).Selected = n.GetPipe(other).Selected = true;
  // Zone 3 is accepted below only because three zones are in use; valid zones run from 1 to this
  // count.
  n.FluidZonesCount = 3;

  n.UpdateSelectedItemsToAutoNameIds();
  EXPECT_EQ(n.GetNode(a).Name, "keep");
  // An automatic name is a letter followed by the item's own id, here N2 for the second node.
  EXPECT_EQ(n.GetNode(c).Name, "N" + std::to_string(c));
  EXPECT_EQ(n.GetPipe(closed).Name, "P" + std::to_string(closed));
  EXPECT_EQ(n.GetPipe(other).Name, "P" + std::to_string(other));
  EXPECT_EQ(n.GetPipe(open).Name, "");

  n.UpdateSelectedItemsToFluidZone(3);
  EXPECT_EQ(n.GetPipe(other).FluidZoneIndex, 3);
  EXPECT_EQ(n.GetPipe(closed).FluidZoneIndex, 1);  // open pipes only
  EXPECT_EQ(n.GetPipe(open).FluidZoneIndex, 1);
  // A zone that is not in use would leave the pipe without a fluid.
  n.UpdateSelectedItemsToFluidZone(4);
  // Zones 4 and 0 lie just outside 1..3 on either side. Both calls are ignored, so the pipe keeps
  // zone 3.
  n.UpdateSelectedItemsToFluidZone(0);
  EXPECT_EQ(n.GetPipe(other).FluidZoneIndex, 3);
}

// ---- Paste ----

class NetworkPaste : public NetworkSelection {
 protected:
  // The network pasted into; n from the base fixture is the source. Keeping them apart lets the
  // tests tell the ids of one from those of the other.
  std::unique_ptr<TNetwork> target_ = std::make_unique<TNetwork>();
  TNetwork& t = *target_;
};

TEST_F(NetworkPaste, TwoJoinedNodesArriveAsNodesOneAndTwoWithPipeOne) {
  b.Joint(0, 0);  // not selected: the pasted ids do not follow the source's
  const int from = b.Joint(100, 100, 3.0, "from");
  const int to = b.Tank(200, 100, 0.5);
  const int pipe = b.Pipe(from, to, 42.0);
  n.SetSelectedItems(PlanBox(50, 50, 250, 250));
  ASSERT_TRUE(n.GetPipe(pipe).Selected);

  // Called on the receiving network with the source as argument. The source nodes 2 and 3 become 1
  // and 2 here, so the pipe's ends have to be translated to the new ids.
  t.AddOnNetworkSelection(n);

  EXPECT_EQ(t.GetNodeCount(), 2);
  EXPECT_EQ(t.GetPipeCount(), 1);
  // A link reads as start node, end node, pipe id.
  EXPECT_EQ(OpenLinks(t), (Links{{1, 2, 1}}));
  EXPECT_EQ(t.GetNode(1).Name, "from");
  EXPECT_EQ(t.GetNode(1).Elevation_m, 3.0);
  EXPECT_EQ(t.GetNode(2).NodeType, TNodeType::Tank);
  EXPECT_EQ(t.GetPipe(1).Length_m, 42.0);
  // They arrive selected, with the start positions of the source.
  EXPECT_TRUE(t.GetNode(1).Selected);
  EXPECT_TRUE(t.GetPipe(1).Selected);
  EXPECT_EQ(t.GetNode(2).OrigX, 200);
  ExpectInvariant(t);
}

TEST_F(NetworkPaste, ClosedPipesStayClosedAndLoosePipesStayBehind) {
  const int a = b.Joint(0, 0), c = b.Joint(100, 0), d = b.Joint(200, 0), e = b.Joint(900, 0);
  b.Pipe(a, c);
  b.ClosedPipe(c, d);
  b.Pipe(d, e);
  n.AddFreeText("label\nsecond line", 50, 50, 0x0000FF, 12, {.Bold = true});
  n.GetFreeText(1).Angle = 90;
  n.SetSelectedItems(PlanBox(0, 0, 300, 300));
  // A pipe selected by hand whose far end is not selected has nothing to join.
  n.GetPipe(3).Selected = true;
  // One node already in the target moves the pasted ids up by one: the source nodes 1, 2 and 3
  // arrive as 2, 3 and 4.
  TNetworkBuilder(t).Joint(5000, 5000);

  t.AddOnNetworkSelection(n);

  EXPECT_EQ(t.GetNodeCount(), 4);
  EXPECT_EQ(OpenLinks(t), (Links{{2, 3, 1}}));
  EXPECT_EQ(ClosedLinks(t), (Links{{3, 4, 2}}));
  ASSERT_EQ(t.pFreeTextsCount(), 1);
  // The text was added as a single string; the line break splits it into separate entries, which
  // the paste must carry over one by one.
  EXPECT_EQ(t.GetFreeText(1).TextStrings, (std::vector<std::string>{"label", "second line"}));
  EXPECT_EQ(t.GetFreeText(1).Color, 0x0000FFu);
  EXPECT_EQ(t.GetFreeText(1).Angle, 90);
  EXPECT_TRUE(t.GetFreeText(1).Style.Bold);
  EXPECT_TRUE(t.GetFreeText(1).Selected);
  ExpectInvariant(t);
}

TEST_F(NetworkPaste, PastingIntoItselfCopiesTheSelectionOnce) {
  const int a = b.Joint(0, 0), c = b.Joint(100, 0);
  b.Pipe(a, c);
  n.SetSelectedItems(PlanBox(0, 0, 100, 100));
  // Source and target are the same object, and pasted items arrive selected. A paste that walked
  // on into its own copies would copy them again, so exactly one extra pair of nodes and one extra
  // pipe are expected.
  n.AddOnNetworkSelection(n);
  EXPECT_EQ(n.GetNodeCount(), 4);
  EXPECT_EQ(OpenLinks(n), (Links{{1, 2, 1}, {3, 4, 2}}));
  ExpectInvariant(n);
}

TEST_F(NetworkPaste, WithoutRoomForTheNodesNothingIsPasted) {
  const int a = b.Joint(0, 0), c = b.Joint(100, 0);
  b.Pipe(a, c);
  n.SetSelectedItems(PlanBox(0, 0, 100, 100));
  TNode node;
  node.SetType(TNodeType::Joint);
  // Leaves a single free place while the selection needs two. The unchanged count afterwards shows
  // that the first node is not added before the refusal.
  for (int i = 0; i < kMaxNodes - 1; ++i) t.AddNode(node);

  try {
    t.AddOnNetworkSelection(n);
    FAIL() << "no refusal";
  } catch (const ENodeClass& e) {
    EXPECT_STREQ(e.what(), kAddNodeFailed);
  }
  EXPECT_EQ(t.GetNodeCount(), kMaxNodes - 1);
  EXPECT_EQ(t.GetPipeCount(), 0);
  ExpectInvariant(t);
}

TEST_F(NetworkPaste, WithoutRoomForThePipesNothingIsPasted) {
  const int a = b.Joint(0, 0), c = b.Joint(100, 0), d = b.Joint(200, 0);
  b.Pipe(a, c);
  b.ClosedPipe(c, d);
  n.SetSelectedItems(PlanBox(0, 0, 200, 100));
  TNetworkBuilder tb(t);
  const int x = tb.Joint(5000, 5000), y = tb.Joint(5100, 5000);
  // Leaves room for one more pipe, while the selection holds one open and one closed. Counting
  // only the open one would let the paste start, so both must count towards the limit.
  for (int i = 0; i < kMaxPipes - 1; ++i) t.AddPipeLink(x, y, MakePipe(1, 0.1));
  n.AddFreeText("text", 10, 10, 0, 10, {});
  // Added after the box was applied, so it needs its flag set by hand. It makes the check on the
  // text count meaningful.
  n.GetFreeText(1).Selected = true;

  try {
    t.AddOnNetworkSelection(n);
    FAIL() << "no refusal";
  } catch (const EPipeClass& e) {
    EXPECT_STREQ(e.what(), kAddPipeFailed);
  }
  // The nodes would have fitted, so an unchanged count shows that the room for pipes is checked
  // before any node is added.
  EXPECT_EQ(t.GetNodeCount(), 2);
  EXPECT_EQ(t.GetPipeCount(), kMaxPipes - 1);
  EXPECT_EQ(t.pFreeTextsCount(), 0);
}

// ---- Node and pipe queries ----

TEST_F(NetworkSelection, HeadOfANodeInItsZonesFluid) {
  const int node = b.Joint(0, 0, 10.0);
  const int end = b.Joint(100, 0);
  b.Pipe(node, end);
  // The head is the elevation plus the gauge pressure as a column of the fluid; 1 bar is 1e5 Pa,
  // which adds about 10.22 m to the 10 m here.
  n.GetNode(node).Pressure_Bar_g = 1.0;
  n.ZoneFluid(1).density_kgs_m3 = 998.0;
  // 10 + 1e5 / (998 x 9.80665) = 20.2175973... (python3)
  EXPECT_NEAR(n.GetNodeHGL(node), 20.21759732442814, 1e-12);

  // A joint whose leaving pipe is in zone 2 takes that zone's fluid.
  b.SetFluid(2, n.ZoneFluid(1));
  n.ZoneFluid(2).density_kgs_m3 = 800.0;
  n.GetPipe(1).FluidZoneIndex = 2;
  // 10 + 1e5 / (800 x 9.80665) = 22.7464577... (python3)
  EXPECT_NEAR(n.GetNodeHGL(node), 10.0 + 1e5 / (800.0 * 9.80665), 1e-12);
}

TEST_F(NetworkSelection, DropdownListsOpenThenClosedPipes) {
  const int a = b.Joint(0, 0), c = b.Joint(100, 0);
  for (int i = 0; i < 6; ++i) b.Pipe(a, c);
  n.RemoveNodeLinkAddClosedPipeLink(2);
  // The entry already present shows that the list is appended to, not cleared.
  std::vector<std::string> lines{"kept"};
  n.GetTStringsOfPipeIdForDropdownList(lines);
  // Ids are right-aligned in four characters. Pipe 2 keeps its id when closed but moves behind the
  // open pipes.
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "Pipe:   1", "Pipe:   3", "Pipe:   4", "Pipe:   5", "Pipe:   6",
                                             "Pipe:   2"}));

  // Four characters hold every id up to the 1000th pipe.
  std::unique_ptr<TNetwork> full = std::make_unique<TNetwork>();
  TNetworkBuilder fb(*full);
  const int x = fb.Joint(0, 0), y = fb.Joint(100, 0);
  for (int i = 0; i < kMaxPipes; ++i) full->AddPipeLink(x, y, MakePipe(1, 0.1));
  std::vector<std::string> all;
  full->GetTStringsOfPipeIdForDropdownList(all);
  ASSERT_EQ(all.size(), 1000u);
  EXPECT_EQ(all[41], "Pipe:  42");
  EXPECT_EQ(all[999], "Pipe:1000");
}

TEST_F(NetworkSelection, PipeLengthBecomesTheElevationChange) {
  const int high = b.Joint(0, 0, 12.0), low = b.Joint(100, 0, 4.0);
  const int pipe = b.Pipe(high, low, 3.0);
  double oldLength = 0, newLength = 0;
  // The length becomes the distance between the end elevations, |12 - 4| = 8. The previous and the
  // new length come back through the two reference arguments.
  n.UpdatePipeLengthToDiffInStartEndElevation(pipe, oldLength, newLength);
  EXPECT_EQ(oldLength, 3.0);
  EXPECT_EQ(newLength, 8.0);
  EXPECT_EQ(n.GetPipe(pipe).Length_m, 8.0);

  // Uphill and closed alike.
  const int closed = b.ClosedPipe(low, high, 1.0);
  n.UpdatePipeLengthToDiffInStartEndElevation(closed, oldLength, newLength);
  EXPECT_EQ(newLength, 8.0);
}

}  // namespace
}  // namespace corvane
