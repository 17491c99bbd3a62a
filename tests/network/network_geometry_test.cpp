// Editor geometry: the band around a pipe's line, snapping, pipes under a
// point, nodes on pipe lines and off the drawing area, nodes dropped onto
// nodes and their merge, and deleting the selection.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "items/action_log.h"
#include "network/line_geometry.h"
#include "network/network.h"
#include "network/pipe_overlap.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::ClosedLinks;
using testing::LinkInvariantHolds;
using testing::OpenLinks;
using testing::TNetworkBuilder;

using Links = std::vector<TNodeLink>;
using TOverlappingNodes = TNetwork::TOverlappingNodes;

// Shared fixture for the editor geometry tests: a fresh network, a builder that adds nodes and
// pipes to it, and an undo log. The tests rely on the builder handing out ids from 1 upwards in
// the order of the calls, so inserting a joint or pipe in the middle of a test shifts the literal
// ids expected further down.
class NetworkGeometry : public ::testing::Test {
 protected:
  // The declaration order matters. Members are initialised from top to bottom, so the network must
  // exist before n is bound to it and before b receives n.
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TNetworkBuilder b{n};
  // Starts empty for each test, so the group numbers expected from pActionIdCurrent count just
  // what the test itself and the calls it makes have opened.
  TActionLog log_;

  // Called after operations that rewrite the link tables. LinkInvariantHolds puts its explanation
  // into why, which is streamed so that a failure says which rule was broken.
  void ExpectInvariant() {
    std::string why;
    EXPECT_TRUE(LinkInvariantHolds(n, &why)) << why;
  }
};

// ---- The band around a line ----

struct TLineCase {
  // The point comes first, then the two ends of the line. The ends may be given in either
  // direction, and several rows swap them to show that the answer does not depend on it.
  int px, py, x1, y1, x2, y2;
  bool on;
  const char* what;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TLineCase. Without it a failing case would be printed as raw bytes instead of its description.
void PrintTo(const TLineCase& c, std::ostream* os) { *os << c.what; }

class PointOnLine : public ::testing::TestWithParam<TLineCase> {};

// Each row checks one point against one line. Rows come in pairs that differ by one unit across a
// limit, so a change from a strict to an inclusive comparison fails here.
TEST_P(PointOnLine, Band) {
  const TLineCase& c = GetParam();
  EXPECT_EQ(IsPointOnLine(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.on) << c.what;
}

// On a sloping line the vertical distance is measured at the point's x, and the band is 15 plus
// the whole part of the slope's magnitude. For slope 3.7 the height at x 50 is 185 and the band
// 18, so y must lie strictly between 167 and 203; rounding 3.7 up to 4 would let 167 in. For slope
// -1 the height at x 100 is 100 and the band 16, so 115 is on the line and 116 is not.
INSTANTIATE_TEST_SUITE_P(Lines, PointOnLine,
                         ::testing::Values(
                             // Horizontal: 15 units either side, the ends excluded.
                             TLineCase{100, 86, 0, 100, 200, 100, true, "14 above the middle"},
                             TLineCase{100, 85, 0, 100, 200, 100, false, "15 above the middle"},
                             TLineCase{100, 114, 0, 100, 200, 100, true, "14 below"},
                             TLineCase{100, 115, 0, 100, 200, 100, false, "15 below"},
                             TLineCase{0, 100, 0, 100, 200, 100, false, "at the start node"},
                             TLineCase{200, 100, 0, 100, 200, 100, false, "at the end node"},
                             TLineCase{1, 100, 200, 100, 0, 100, true, "ends given right to left"},
                             // Vertical: 10 units either side, strictly between the ends' heights.
                             TLineCase{109, 100, 100, 0, 100, 200, true, "9 right of the middle"},
                             TLineCase{91, 100, 100, 0, 100, 200, true, "9 left"},
                             TLineCase{110, 100, 100, 0, 100, 200, false, "10 right"},
                             TLineCase{100, 0, 100, 0, 100, 200, false, "level with the start node"},
                             TLineCase{109, 200, 100, 200, 100, 0, false, "level with the end node, ends upside down"},
                             // Slope 3.7: height 185 at x 50, band 15 + 3.
                             TLineCase{50, 168, 0, 0, 100, 370, true, "17 above on a steep line"},
                             TLineCase{50, 167, 0, 0, 100, 370, false, "18 above on a steep line"},
                             TLineCase{50, 202, 0, 0, 100, 370, true, "17 below"},
                             TLineCase{50, 203, 0, 0, 100, 370, false, "18 below"},
                             TLineCase{50, 168, 100, 370, 0, 0, true, "the same with the ends swapped"},
                             // Slope -1: band 16.
                             TLineCase{100, 115, 0, 200, 200, 0, true, "15 below a falling line"},
                             TLineCase{100, 116, 0, 200, 200, 0, false, "16 below a falling line"},
                             // Slope 0.5 at x 5: 2.5 rounds to the even 2, so the band is -13..17 open.
                             TLineCase{5, 16, 0, 0, 200, 100, true, "half rounded to even, upper side"},
                             TLineCase{5, 17, 0, 0, 200, 100, false, "a height of 3 would take this one"},
                             TLineCase{5, -12, 0, 0, 200, 100, true, "lower side"},
                             TLineCase{5, -13, 0, 0, 200, 100, false, "lower side, outside"},
                             TLineCase{100, 100, 100, 100, 100, 100, false, "a line of no length"}));

// Same layout as TLineCase, but with the coordinates expected after the call in place of a yes or
// no.
struct TSnapCase {
  int px, py, x1, y1, x2, y2;
  int snappedX, snappedY;
  const char* what;
};

void PrintTo(const TSnapCase& c, std::ostream* os) { *os << c.what; }

class SnapToLine : public ::testing::TestWithParam<TSnapCase> {};

// SnapPointToLine changes its first two arguments in place, so the point is copied into locals;
// the parameter itself is const and shared.
TEST_P(SnapToLine, Snaps) {
  const TSnapCase& c = GetParam();
  int x = c.px;
  int y = c.py;
  SnapPointToLine(x, y, c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(x, c.snappedX) << c.what;
  EXPECT_EQ(y, c.snappedY) << c.what;
}

// On a sloping line x is kept and y becomes the line's height there, rounded half to even: at x 5
// with slope 0.5 the height 2.5 gives 2. On a vertical line y is kept and x moves to the line. A
// miss differs between the two: the sloping row ends at (0, 0), which is also that line's first
// end, while the vertical rows leave the point where it was.
INSTANTIATE_TEST_SUITE_P(Lines, SnapToLine,
                         ::testing::Values(TSnapCase{5, 16, 0, 0, 200, 100, 5, 2, "onto a sloping line"},
                                           TSnapCase{50, 178, 100, 370, 0, 0, 50, 185, "onto a steep line"},
                                           TSnapCase{105, 50, 100, 0, 100, 200, 100, 50, "onto a vertical line"},
                                           TSnapCase{5, 40, 0, 0, 200, 100, 0, 0, "missing a sloping line"},
                                           TSnapCase{150, 50, 100, 0, 100, 200, 150, 50, "missing a vertical line"},
                                           TSnapCase{105, 0, 100, 0, 100, 200, 105, 0,
                                                     "level with a vertical line's end"}));

// ---- Pipes under a point ----

// A horizontal pipe 1 (0,100)-(200,100) crossed by a vertical pipe 2
// (100,0)-(100,200), and a closed pipe 3 (0,300)-(200,300).
class PipesUnderAPoint : public NetworkGeometry {
 protected:
  // The pipes get ids 1, 2 and 3 in the order of these calls, and the test expects those numbers.
  // The order in which the two joints inside the last call are created is unspecified in C++,
  // which does no harm because no node id is checked.
  void SetUp() override {
    const int w = b.Joint(0, 100), e = b.Joint(200, 100), s = b.Joint(100, 0), m = b.Joint(100, 200);
    b.Pipe(w, e);
    b.Pipe(s, m);
    b.ClosedPipe(b.Joint(0, 300), b.Joint(200, 300));
  }
};

// The lookups return a pipe id, 0 when no pipe is hit, and -1 when the point lies on more than
// one. The three variants look at open pipes, at closed pipes, and at both tables together.
TEST_F(PipesUnderAPoint, OpenClosedAndBoth) {
  EXPECT_EQ(n.IsPointOnAnyNetworkLine(100, 100), -1);  // the crossing
  EXPECT_EQ(n.IsPointOnAnyNetworkLine(50, 105), 1);
  EXPECT_EQ(n.IsPointOnAnyNetworkLine(105, 50), 2);
  // The point lies exactly on closed pipe 3, yet the lookup for open pipes reports nothing.
  EXPECT_EQ(n.IsPointOnAnyNetworkLine(50, 300), 0);
  EXPECT_EQ(n.IsPointOnAnyClosedNetworkLine(50, 300), 3);
  EXPECT_EQ(n.IsPointOnAnyClosedNetworkLine(50, 105), 0);
  EXPECT_EQ(n.IsPointOnAnyIncludingClosedNetworkLine(50, 300), 3);
  // Including the closed pipes must not hide the ambiguity: the two open pipes still cross here,
  // so the answer stays -1.
  EXPECT_EQ(n.IsPointOnAnyIncludingClosedNetworkLine(100, 100), -1);
  EXPECT_EQ(n.IsPointOnAnyIncludingClosedNetworkLine(150, 150), 0);
}

TEST_F(NetworkGeometry, PipesAtANodeAndElsewhere) {
  // From node a two open pipes run close together and a closed one lies
  // under the same point; pipe 4 does not touch a.
  const int a = b.Joint(0, 0);
  // At x 100 the four pipes have heights 0, 5, -5 and 15 in the order they are added, so the point
  // (100, 5) is at most 10 away from each and inside the band of 15. Unlike the lookups above, the
  // one from a node picks a pipe when several match: an open one before a closed one.
  b.Pipe(a, b.Joint(200, 0));
  b.Pipe(a, b.Joint(200, 10));
  b.ClosedPipe(b.Joint(200, -10), a);
  b.Pipe(b.Joint(0, 15), b.Joint(200, 15));
  // (100, 5) is within the band of pipes 1, 2, 3 and 4.
  EXPECT_EQ(n.IsPointOnAnyLineOrClosedLineFromThisNode(a, 100, 5), 2);  // the last open one
  EXPECT_EQ(n.IsPointOnAnyLineOrClosedLineNotFromThisNode(a, 100, 5), 4);
  // Only the closed pipe holds (100, -18) among those at a.
  EXPECT_EQ(n.IsPointOnAnyLineOrClosedLineFromThisNode(a, 100, -18), 3);
  // Pipe 4 is the one pipe not touching a, and its line at height 15 is 33 away from this point.
  // Closed pipe 3 is 13 away but ends at a, so it must not be reported here.
  EXPECT_EQ(n.IsPointOnAnyLineOrClosedLineNotFromThisNode(a, 100, -18), 0);
  EXPECT_EQ(n.IsPointOnAnyLineOrClosedLineFromThisNode(a, 100, 500), 0);
}

// ---- Nodes on pipe lines ----

TEST_F(NetworkGeometry, NodesOnLines) {
  // Pipe 1 runs open along y 0 and pipe 2 closed along y 400. The distance of 400 between them
  // keeps the nodes of one pipe well outside the band of the other.
  const int a = b.Joint(0, 0), c = b.Joint(400, 0);
  const int d = b.Joint(0, 400), e = b.Joint(400, 400);
  b.Pipe(a, c);
  b.ClosedPipe(d, e);
  EXPECT_FALSE(n.ExistsNodesOnPipeLinkLine(a, c));  // its own ends are not on it
  EXPECT_FALSE(n.ExistsNodesOnAnyLines());
  EXPECT_FALSE(n.ExistsAnyNodeOrPipeDrawingIssue());
  // This overload takes bare coordinates instead of node ids, so it can ask about a line that no
  // pipe occupies. All four nodes are 200 away from this one.
  EXPECT_FALSE(n.ExistsNodesOnPipeLine(0, 200, 400, 200));
  EXPECT_TRUE(n.ExistsNodesOnPipeLine(-100, 0, 100, 0));  // through a

  // Five units off the closed pipe's line and halfway along it, so inside the band of 15. From
  // here on the network has a drawing issue, and the checks below show which queries notice it.
  const int onClosed = b.Joint(200, 405);
  EXPECT_TRUE(n.ExistsNodesOnPipeLinkLine(d, e));
  // Asked from the pipe's second end, so a pipe counts for a node whichever end it is, and closed
  // pipes count as well.
  EXPECT_TRUE(n.ExistsNodesOnAnyLineFromThisNode(e));
  EXPECT_FALSE(n.ExistsNodesOnAnyLineFromThisNode(a));
  // The node lying on the line has no pipe of its own. The query looks at the lines leaving the
  // given node, not at the lines passing over it.
  EXPECT_FALSE(n.ExistsNodesOnAnyLineFromThisNode(onClosed));
  EXPECT_TRUE(n.ExistsNodesOnAnyLines());
  EXPECT_TRUE(n.ExistsAnyNodeOrPipeDrawingIssue());

  // Only the lines at selected nodes count for the selection.
  n.GetNode(a).Selected = true;
  // Pipe 1 at node a has nothing on it, so the selection is clean although the closed pipe
  // elsewhere in the network is not. Selecting d brings that closed pipe into the check.
  EXPECT_FALSE(n.LinesCrossingOverOtherNodes(true));
  EXPECT_TRUE(n.LinesCrossingOverOtherNodes(false));
  n.GetNode(d).Selected = true;
  EXPECT_TRUE(n.LinesCrossingOverOtherNodes(true));
}

// There are no pipes here, so the issue reported at the end can come from the coinciding positions
// alone.
TEST_F(NetworkGeometry, TwoNodesAtOnePlaceAreADrawingIssue) {
  b.Joint(100, 100);
  b.Joint(300, 100);
  EXPECT_FALSE(n.ExistsAnyNodeOrPipeDrawingIssue());
  b.Joint(100, 100);
  EXPECT_TRUE(n.ExistsAnyNodeOrPipeDrawingIssue());
}

// ---- The drawing area ----

struct TAreaCase {
  // A node position, and whether it counts as lying off the drawing area.
  int x, y;
  bool off;
};

// NetworkGeometry already derives from ::testing::Test, so the parameter is added through
// WithParamInterface. Using TestWithParam as a second base would bring in Test twice and make the
// fixture ambiguous.
class DrawingArea : public NetworkGeometry, public ::testing::WithParamInterface<TAreaCase> {};

// The first joint is well inside, so the result depends on the second one, and the scan has to go
// past the first. Until the second joint is selected, the query for selected nodes must stay false
// even when the joint is off the area.
TEST_P(DrawingArea, EndsAreInside) {
  const TAreaCase& c = GetParam();
  b.Joint(100, 100);
  const int node = b.Joint(c.x, c.y);
  EXPECT_EQ(n.ExistsNodeOffScreen(), c.off);
  EXPECT_FALSE(n.ExistsSelectedNodeOffScreen());
  n.GetNode(node).Selected = true;
  EXPECT_EQ(n.ExistsSelectedNodeOffScreen(), c.off);
}

// The area runs from 0 to 25260 across and from 0 to 13330 down, limits included. Each of the four
// outside rows breaks one limit by a single unit.
INSTANTIATE_TEST_SUITE_P(Edges, DrawingArea,
                         ::testing::Values(TAreaCase{25260, 13330, false}, TAreaCase{0, 0, false},
                                           TAreaCase{25261, 100, true}, TAreaCase{100, 13331, true},
                                           TAreaCase{-1, 100, true}, TAreaCase{100, -1, true}));

TEST_F(NetworkGeometry, OffScreenNodesAreSelectedAndDeletedWithTheirPipes) {
  // One unit past the right edge. This node carries one open and one closed pipe, so deleting it
  // has to clean up both link tables.
  const int a = b.Joint(100, 100), c = b.Joint(300, 100), off = b.Joint(25261, 100);
  const int kept = b.Pipe(a, c);
  b.Pipe(c, off);
  b.ClosedPipe(off, a);
  n.AddFreeText("note", 50, 50, 0, 10, {});
  // Selections made before do not survive, so that only the lost nodes go.
  n.GetNode(a).Selected = true;
  n.GetPipe(kept).Selected = true;
  n.GetFreeText(1).Selected = true;

  // Replaces the selection instead of adding to it. If a, its pipe or the text stayed selected,
  // the deletion that follows would take them along with the lost node.
  n.SelectItemsOffScreen();
  EXPECT_TRUE(n.GetNode(off).Selected);
  EXPECT_FALSE(n.GetNode(a).Selected);
  EXPECT_FALSE(n.GetPipe(kept).Selected);
  EXPECT_FALSE(n.GetFreeText(1).Selected);

  n.DeleteSelectedItems();
  EXPECT_FALSE(n.ExistsNodeOffScreen());
  EXPECT_EQ(n.GetNodeCount(), 2);
  // The pipe between the two remaining nodes keeps its id and its ends; the link rows of the other
  // two pipes are gone.
  EXPECT_EQ(OpenLinks(n), (Links{{a, c, kept}}));
  EXPECT_TRUE(ClosedLinks(n).empty());
  EXPECT_EQ(n.pFreeTextsCount(), 1);
  ExpectInvariant();
}

// ---- Overlapping nodes ----

TEST_F(NetworkGeometry, OverlapsArePairedWithTheFirstOtherNode) {
  // Three nodes at one place get ids 1, 2 and 3. Each is paired with the lowest other id at that
  // place, so 3 is paired with 1, and 1, which cannot be paired with itself, with 2.
  const int first = b.Joint(100, 100), second = b.Joint(100, 100), third = b.Joint(100, 100);
  const int alone = b.Joint(500, 100);
  EXPECT_EQ(n.ExistsAnyNodeWithSamePosition(third), first);
  EXPECT_EQ(n.ExistsAnyNodeWithSamePosition(first), second);
  EXPECT_EQ(n.ExistsAnyNodeWithSamePosition(alone), 0);

  // With false and 0 all nodes are examined. The result arrays are filled from index 1 up to
  // Count, with matching indexes in SelectedNode and ExistingNode forming a pair.
  const TOverlappingNodes all = n.GetOverlappingNodes(false, 0);
  ASSERT_EQ(all.Count, 3);
  EXPECT_EQ(all.SelectedNode[1].NodeId, first);
  EXPECT_EQ(all.ExistingNode[1].NodeId, second);
  EXPECT_EQ(all.SelectedNode[3].NodeId, third);
  EXPECT_EQ(all.ExistingNode[3].NodeId, first);
  // The list does not fill in the start coordinates: they stay at -1 until a caller sets them.
  EXPECT_EQ(all.SelectedNode[1].StartX, -1);
  EXPECT_EQ(all.ExistingNode[3].StartY, -1);

  n.GetNode(second).Selected = true;
  n.GetNode(alone).Selected = true;
  // With true just the selected nodes are examined. The node standing alone is selected too but
  // has no partner, so it adds no entry. The partner itself need not be selected.
  const TOverlappingNodes selected = n.GetOverlappingNodes(true, 0);
  ASSERT_EQ(selected.Count, 1);
  EXPECT_EQ(selected.SelectedNode[1].NodeId, second);
  EXPECT_EQ(selected.ExistingNode[1].NodeId, first);

  // A node id other than 0 limits the search to that node, whether or not it is selected.
  const TOverlappingNodes one = n.GetOverlappingNodes(false, third);
  ASSERT_EQ(one.Count, 1);
  EXPECT_EQ(one.SelectedNode[1].NodeId, third);
  EXPECT_EQ(n.GetOverlappingNodes(false, alone).Count, 0);
}

// The refusals of a drop of S onto E. Every case starts from the same
// network: E at (1000, 1000) with a pipe from P, S dropped onto E with a pipe
// to Q; each case changes it as it says.
struct TDropCase {
  const char* what;
  // A plain function pointer, which works because the lambdas in the table capture nothing. The
  // network, the builder and the four node ids are passed in instead.
  void (*change)(TNetwork& n, TNetworkBuilder& b, int p, int e, int s, int q);
  const char* reason;  // nullptr: valid
};

void PrintTo(const TDropCase& c, std::ostream* os) { *os << c.what; }

// Takes its parameter through WithParamInterface for the same reason as DrawingArea.
class DropOntoNode : public NetworkGeometry, public ::testing::WithParamInterface<TDropCase> {};

// Pipe 1 runs from P to E and pipe 2 from S to Q, and the cases refer to them by those ids. Both
// outputs start with values that must be overwritten: a valid drop has to clear the old reason as
// well as set the result.
TEST_P(DropOntoNode, Reason) {
  const TDropCase& c = GetParam();
  const int p = b.Joint(600, 1000), e = b.Joint(1000, 1000);
  const int s = b.Joint(1000, 1000), q = b.Joint(1000, 1400);
  b.Pipe(p, e);
  b.Pipe(s, q);
  c.change(n, b, p, e, s, q);
  bool result = false;
  std::string reason = "stale";
  n.IsOverlappingNodePositionValid(s, e, result, reason);
  EXPECT_EQ(result, c.reason == nullptr) << c.what;
  // The null check comes first because comparing a std::string with a null pointer is undefined
  // behaviour.
  EXPECT_EQ(reason, c.reason == nullptr ? "" : c.reason) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Refusals, DropOntoNode,
                         ::testing::Values(TDropCase{"valid", [](TNetwork&, TNetworkBuilder&, int, int, int, int) {},
                                                     nullptr},
                                           TDropCase{"standalone",
                                                     [](TNetwork& n, TNetworkBuilder&, int, int, int, int) {
                                                       // Pipe 2 is the sole pipe at S, so removing it
                                                       // leaves S with nothing to carry over to E.
                                                       n.RemovePipeLink(2);
                                                     },
                                                     TNetwork::kOverlapStandaloneNode},
                                           TDropCase{"a closed pipe is a pipe",
                                                     [](TNetwork& n, TNetworkBuilder&, int, int, int, int) {
                                                       // Closing moves the pipe to the other link table. S
                                                       // still has a connection there, so it does not count
                                                       // as standalone.
                                                       n.RemoveNodeLinkAddClosedPipeLink(2);
                                                     },
                                                     nullptr},
                                           TDropCase{"joined directly",
                                                     [](TNetwork&, TNetworkBuilder& b, int, int e, int s, int) {
                                                       // After the merge this pipe would start and end at
                                                       // the same node.
                                                       b.Pipe(e, s);
                                                     },
                                                     TNetwork::kOverlapAlreadyConnected},
                                           TDropCase{"joined through one node by a closed pipe",
                                                     [](TNetwork&, TNetworkBuilder& b, int, int e, int, int q) {
                                                       // Pipe 2 already joins S to Q. Once S becomes E,
                                                       // that pipe and the closed one would both run
                                                       // between E and Q.
                                                       b.ClosedPipe(q, e);
                                                     },
                                                     TNetwork::kOverlapAlreadyConnected},
                                           TDropCase{"a node on some pipe's line",
                                                     [](TNetwork&, TNetworkBuilder& b, int, int, int, int) {
                                                       // These three nodes are far from S and E, which
                                                       // shows that the check covers the whole network and
                                                       // not just the pipes at the dropped node.
                                                       const int x = b.Joint(5000, 5000), y = b.Joint(5400, 5000);
                                                       b.Pipe(x, y);
                                                       b.Joint(5200, 5000);
                                                     },
                                                     TNetwork::kOverlapPipeCrossesNode},
                                           TDropCase{"end pressure with a pipe in",
                                                     [](TNetwork& n, TNetworkBuilder&, int, int e, int, int) {
                                                       // Pipe 1 already runs into E and S would bring pipe
                                                       // 2 along. Pipe 2 also leaves S, but the reason
                                                       // reported is the number of pipes, not the outflow.
                                                       n.GetNode(e).SetType(TNodeType::EndPressure);
                                                     },
                                                     TNetwork::kOverlapEndPressureMoreThanOnePipe},
                                           TDropCase{"end pressure and a pipe out of S",
                                                     [](TNetwork& n, TNetworkBuilder&, int, int e, int, int) {
                                                       n.GetNode(e).SetType(TNodeType::EndPressure);
                                                       // Turning pipe 1 round takes away the pipe running
                                                       // into E. What remains to refuse is pipe 2, which
                                                       // leaves S.
                                                       n.ReversePipeLink(1);
                                                     },
                                                     TNetwork::kOverlapEndPressureOutFlow},
                                           TDropCase{"end pressure, a pipe into S only",
                                                     [](TNetwork& n, TNetworkBuilder&, int, int e, int, int) {
                                                       n.GetNode(e).SetType(TNodeType::EndPressure);
                                                       n.ReversePipeLink(1);
                                                       // With both pipes turned, pipe 2 runs into S, and
                                                       // neither of the two end pressure reasons applies
                                                       // any more.
                                                       n.ReversePipeLink(2);
                                                     },
                                                     nullptr},
                                           TDropCase{"valves either side",
                                                     [](TNetwork& n, TNetworkBuilder&, int, int, int, int) {
                                                       // The two pipes would meet at the merged node with a
                                                       // control valve on each side of it.
                                                       n.GetPipe(1).FlowControlCount = 1;
                                                       n.GetPipe(2).FlowControlCount = 1;
                                                     },
                                                     TNetwork::kOverlapAdjacentControlValves},
                                           TDropCase{"a valve on one side only",
                                                     [](TNetwork& n, TNetworkBuilder&, int, int, int, int) {
                                                       n.GetPipe(2).FlowControlCount = 1;
                                                     },
                                                     nullptr},
                                           TDropCase{"valves replace an earlier reason",
                                                     [](TNetwork& n, TNetworkBuilder& b, int, int e, int s, int) {
                                                       // The new pipe touches both E and S, so its single
                                                       // valve is enough for this reason, which is reported
                                                       // in place of the direct connection the pipe also
                                                       // makes.
                                                       n.GetPipe(b.Pipe(e, s)).FlowControlCount = 1;
                                                     },
                                                     TNetwork::kOverlapAdjacentControlValves}));

// Works on bare tables without a network. A link is written as start node, end node and pipe id;
// the tables are used from index 1, and the counts are passed separately.
TEST_F(NetworkGeometry, DoPipesOverlapLooksAcrossBothTables) {
  TNodeLinkArray open;
  TNodeLinkArray closed;
  open[1] = {1, 2, 1};
  open[2] = {2, 3, 2};
  closed[1] = {3, 4, 3};
  EXPECT_FALSE(DoPipesOverlap(open, 2, closed, 1));
  // Joins the same two nodes as pipe 2 in the opposite direction, which still counts as an
  // overlap.
  open[3] = {3, 2, 4};  // pipe 2 the other way
  EXPECT_TRUE(DoPipesOverlap(open, 3, closed, 1));
  EXPECT_FALSE(DoPipesOverlap(open, 2, closed, 1));  // only the counted entries
  closed[2] = {2, 1, 5};                             // closed beside open pipe 1
  EXPECT_TRUE(DoPipesOverlap(open, 2, closed, 2));
}

// Two joined nodes E1 (1) - E2 (2), and two joined nodes S1 (3) - S2 (4)
// dropped onto them: each pair alone is fine, together they would lay a
// second pipe between E1 and E2.
class DuplicatePipeDrop : public NetworkGeometry {
 protected:
  // The overlaps have to be collected after both nodes are selected. That gives the pairs S1 with
  // E1 and S2 with E2, since each is matched with the lowest other id at its place. The third pipe
  // adds a fifth node and a link that the refused merge must also leave alone.
  void SetUp() override {
    const int e1 = b.Joint(0, 0), e2 = b.Joint(400, 0), s1 = b.Joint(0, 0), s2 = b.Joint(400, 0);
    b.Pipe(e1, e2);
    b.Pipe(s1, s2);
    b.Pipe(b.Joint(0, 400), s1);
    n.GetNode(s1).Selected = n.GetNode(s2).Selected = true;
    overlaps = n.GetOverlappingNodes(true, 0);
  }
  TOverlappingNodes overlaps;
};

// A drop can pass pair by pair and still be wrong as a whole: merged, pipe 1 and pipe 2 would both
// run from node 1 to node 2. The check finds this by a trial merge, which must not show in the
// real link tables.
TEST_F(DuplicatePipeDrop, IsRefusedAndTheTablesAreUnchanged) {
  ASSERT_EQ(overlaps.Count, 2);
  const Links openBefore = OpenLinks(n);
  // Opens group 1 beforehand, so that a check or merge that added or dropped a group would change
  // the number compared below.
  log_.AddSeparator();
  bool result = true;
  std::string reason;
  n.AreOverlappingNodePositionsValid(overlaps, result, reason, log_);
  EXPECT_FALSE(result);
  EXPECT_EQ(reason, TNetwork::kOverlapPipesOverlap);
  EXPECT_EQ(OpenLinks(n), openBefore);
  EXPECT_EQ(log_.pActionIdCurrent(), 1);  // the undo history is not touched

  // Merged anyway, the drop is refused whole: nothing changes, the undo
  // history included.
  EXPECT_FALSE(n.ReplaceSelectedNodesWithExistingNodes(overlaps, log_));
  EXPECT_EQ(OpenLinks(n), openBefore);
  EXPECT_EQ(n.GetNodeCount(), 5);
  EXPECT_EQ(log_.pActionIdCurrent(), 1);
}

// The pipe between the two nodes is the only one, so it has no second pipe to overlap with, and a
// trial merge would not find a duplicate. The refusal from the earlier check must therefore stand,
// together with its own reason.
TEST_F(NetworkGeometry, ACheckAlreadyRefusedIsNotOverturnedByTheTrialMerge) {
  const int e = b.Joint(0, 0), s = b.Joint(0, 0);
  b.Pipe(e, s);
  n.GetNode(s).Selected = true;
  bool result = true;
  std::string reason;
  n.AreOverlappingNodePositionsValid(n.GetOverlappingNodes(true, 0), result, reason, log_);
  EXPECT_FALSE(result);
  EXPECT_EQ(reason, TNetwork::kOverlapAlreadyConnected);
}

TEST_F(NetworkGeometry, AValidDropIsMergedIntoTheExistingNode) {
  // A (1) -> B (2) with B dragged onto C (3), and C -> D (4); a closed pipe
  // E (5) -> B.
  const int a = b.Joint(0, 0), bb = b.Joint(300, 0), c = b.Joint(300, 0), d = b.Joint(600, 0);
  const int e = b.Joint(300, 400);
  b.Pipe(a, bb);
  b.Pipe(c, d);
  b.ClosedPipe(e, bb);
  // Only the dragged node is selected, so there is one pair: node 2 is merged into node 3, and
  // node 3 survives.
  n.GetNode(bb).Selected = true;
  TOverlappingNodes overlaps = n.GetOverlappingNodes(true, 0);
  ASSERT_EQ(overlaps.Count, 1);
  bool result = false;
  std::string reason = "stale";
  n.AreOverlappingNodePositionsValid(overlaps, result, reason, log_);
  EXPECT_TRUE(result);
  EXPECT_EQ(reason, "");

  // Two entries logged ahead of the merge. They must be gone afterwards, which the look at actions
  // 1 and 2 at the end confirms.
  log_.AddJoint(bb, n.GetNode(bb));
  log_.AddJoint(c, n.GetNode(c));
  overlaps.SelectedNode[1].StartX = 300;
  overlaps.SelectedNode[1].StartY = 0;
  EXPECT_TRUE(n.ReplaceSelectedNodesWithExistingNodes(overlaps, log_));

  EXPECT_FALSE(n.NodeSet.IsNodeUsed(bb));
  // The end of pipe 1 moves from the merged node to the surviving one while pipe 2 is untouched.
  // Pipe ids do not change, and the closed table is redirected in the same way.
  EXPECT_EQ(OpenLinks(n), (Links{{a, c, 1}, {c, d, 2}}));
  EXPECT_EQ(ClosedLinks(n), (Links{{e, c, 3}}));
  // The undo history holds only the one group opened for the pair.
  EXPECT_EQ(log_.pActionIdCurrent(), 1);
  EXPECT_EQ(log_.GetAction(1).Action, TActionType::ActionSeparator);
  EXPECT_EQ(log_.GetAction(2).Action, TActionType::ActionNone);
  ExpectInvariant();
}

TEST_F(NetworkGeometry, TwoNodesDroppedOnEachOtherBecomeOne) {
  // Both nodes are listed, each with the other: the second pair finds its
  // existing node merged into its own node and has nothing left to do.
  const int x = b.Joint(0, 0), first = b.Joint(300, 0), second = b.Joint(300, 0), y = b.Joint(600, 0);
  b.Pipe(x, first);
  b.Pipe(second, y);
  // The list holds node 2 with 3 and then node 3 with 2. The first pair frees node 2, so carrying
  // out the second pair literally would merge the surviving node into a free one.
  const TOverlappingNodes overlaps = n.GetOverlappingNodes(false, 0);
  ASSERT_EQ(overlaps.Count, 2);
  EXPECT_TRUE(n.ReplaceSelectedNodesWithExistingNodes(overlaps, log_));
  EXPECT_EQ(n.GetNodeCount(), 3);
  EXPECT_EQ(OpenLinks(n), (Links{{x, second, 1}, {second, y, 2}}));
  // Each pair opens its own undo group, including the second one, which changes nothing.
  EXPECT_EQ(log_.pActionIdCurrent(), 2);
  ExpectInvariant();
}

TEST_F(NetworkGeometry, MergeRefusals) {
  // Count is 0 by default, and an empty list is reported as a failure, not as a success with
  // nothing to do.
  TOverlappingNodes none;
  EXPECT_FALSE(n.ReplaceSelectedNodesWithExistingNodes(none, log_));

  TNetwork::TOverlappingNode s{1, -1, -1};
  TNetwork::TOverlappingNode e{2, -1, -1};
  // Without any link nothing can be redirected.
  b.Joint(0, 0);
  b.Joint(0, 0);
  // The last argument selects a dry run, which redirects links in the tables it is given without
  // freeing the node.
  EXPECT_FALSE(n.ReplaceSelectedNodeWithExistingNode(n.NodeLinks, n.NodeLinksClosedPipe, s, e, true));
  const int other = b.Joint(300, 0);
  b.Pipe(1, other);
  // An id beyond the pool.
  EXPECT_FALSE(n.ReplaceSelectedNodeWithExistingNode(n.NodeLinks, n.NodeLinksClosedPipe, s, {1001, -1, -1}, true));
  // A dry run on copies leaves the network alone.
  TNodeLinkArray open = n.NodeLinks;
  TNodeLinkArray closed = n.NodeLinksClosedPipe;
  // The tables are copied by value, so the redirect shows in open while the network keeps its link
  // from node 1 and all three nodes.
  EXPECT_TRUE(n.ReplaceSelectedNodeWithExistingNode(open, closed, s, e, true));
  EXPECT_EQ(open[1], (TNodeLink{2, other, 1}));
  EXPECT_EQ(OpenLinks(n), (Links{{1, other, 1}}));
  EXPECT_EQ(n.GetNodeCount(), 3);
  // A real merge works on the network's own tables only.
  EXPECT_THROW(n.ReplaceSelectedNodeWithExistingNode(open, closed, s, e, false), ENetworkClass);
  // Merging into a free node would leave a link to nothing.
  EXPECT_FALSE(n.ReplaceSelectedNodeWithExistingNode(n.NodeLinks, n.NodeLinksClosedPipe, s, {7, -1, -1}, false));
  // Merging into the node at the other end would leave a pipe from a node to itself.
  EXPECT_FALSE(n.ReplaceSelectedNodeWithExistingNode(n.NodeLinks, n.NodeLinksClosedPipe, s, {other, -1, -1}, false));
  // None of the refused real merges above may leave a partial change behind.
  EXPECT_EQ(OpenLinks(n), (Links{{1, other, 1}}));
  ExpectInvariant();
}

// A pair that cannot be merged makes the whole call return false, but it does not stop the loop:
// the second pair is still carried out. A false result therefore does not mean that the network is
// unchanged.
TEST_F(NetworkGeometry, AStandalonePairIsNotMergedButTheOthersAre) {
  const int lone = b.Joint(0, 0), target1 = b.Joint(0, 0);
  const int s = b.Joint(300, 0), target2 = b.Joint(300, 0), y = b.Joint(600, 0);
  b.Pipe(s, y);
  b.Pipe(target1, b.Joint(0, 300));
  TOverlappingNodes overlaps;
  // The list is built by hand here, so Count has to match the entries, which start at index 1.
  overlaps.Count = 2;
  overlaps.SelectedNode[1] = {lone, -1, -1};
  overlaps.ExistingNode[1] = {target1, -1, -1};
  overlaps.SelectedNode[2] = {s, -1, -1};
  overlaps.ExistingNode[2] = {target2, -1, -1};
  EXPECT_FALSE(n.ReplaceSelectedNodesWithExistingNodes(overlaps, log_));
  EXPECT_TRUE(n.NodeSet.IsNodeUsed(lone));
  EXPECT_FALSE(n.NodeSet.IsNodeUsed(s));
  EXPECT_EQ(OpenLinks(n).front(), (TNodeLink{target2, y, 1}));
  EXPECT_EQ(log_.pActionIdCurrent(), 2);
  ExpectInvariant();
}

// ---- Deleting the selection ----

TEST_F(NetworkGeometry, DeletingANodeTakesItsPipes) {
  // The hub has two open pipes and a closed one, none of them selected. They go because a link to
  // a deleted node would break the link invariant. That leaves the pipe between a and far as the
  // single survivor.
  const int hub = b.Joint(500, 500);
  const int a = b.Joint(100, 500), c = b.Joint(900, 500), d = b.Joint(500, 100), far = b.Joint(500, 900);
  b.Pipe(a, hub);
  b.Pipe(hub, c);
  b.ClosedPipe(d, hub);
  const int stays = b.Pipe(a, far);
  const int loose = b.Pipe(c, far);
  n.GetNode(hub).Selected = true;
  n.GetPipe(loose).Selected = true;  // a selected pipe between unselected nodes goes too
  n.BackgroundImagesCount = 1;
  // A selected background image is not part of this deletion: the count is still 1 afterwards.
  n.BackgroundImages[1].Selected = true;

  n.DeleteSelectedItems();

  EXPECT_FALSE(n.NodeSet.IsNodeUsed(hub));
  EXPECT_EQ(n.GetNodeCount(), 4);
  EXPECT_EQ(n.GetPipeCount(), 1);
  EXPECT_EQ(OpenLinks(n), (Links{{a, far, stays}}));
  EXPECT_TRUE(ClosedLinks(n).empty());
  EXPECT_EQ(n.BackgroundImagesCount, 1);
  ExpectInvariant();
}

// Texts are kept without gaps from index 1. Removing the first moves the third down to index 2, so
// a loop that deletes on the way up and simply steps on would pass over it; selecting 1 and 3
// covers that.
TEST_F(NetworkGeometry, DeletingFreeTextsMovesTheRestDown) {
  n.AddFreeText("one", 10, 10, 0, 10, {});
  n.AddFreeText("two", 20, 20, 0, 10, {});
  n.AddFreeText("three", 30, 30, 0, 10, {});
  n.GetFreeText(1).Selected = true;
  n.GetFreeText(3).Selected = true;
  n.DeleteSelectedItems();
  ASSERT_EQ(n.pFreeTextsCount(), 1);
  EXPECT_EQ(n.GetFreeText(1).TextStrings, (std::vector<std::string>{"two"}));
  EXPECT_EQ(n.GetFreeText(1).x, 20);
  // The slots beyond the count can still be read and must be empty, so no copy of a moved or
  // deleted text is left behind.
  EXPECT_TRUE(n.GetFreeText(2).TextStrings.empty());
  EXPECT_TRUE(n.GetFreeText(3).TextStrings.empty());
}

}  // namespace
}  // namespace corvane
