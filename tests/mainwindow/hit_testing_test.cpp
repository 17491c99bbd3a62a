/*
 * Pins down which item of a network a click at given coordinates lands on. Each test builds a
 * small network in memory, places nodes, pipes, markers or images at known points and clicks just
 * inside and just outside the tolerance. The comparisons are strict, so a click exactly at the
 * tolerance misses. Where several items are in reach, the tests fix which one wins, and that rule
 * differs by kind: the lower id for nodes, the later one for free texts and closed pipes, the
 * nearer line for open pipes. A miss is -1 for nodes, node labels, pipes and demand markers, but 0
 * for free texts, items on pipes and images.
 */
#include "mainwindow/core/hit_testing.h"

#include <gtest/gtest.h>

#include "engineering/fitting.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

// ---- Node squares: the tolerance is Trunc(NodeScale x 2) + 8, strict ----

struct TNodeCase {
  double Scale;
  // Offset of the click from the joint, which stands at (1000, 1000).
  int Dx;
  int Dy;
  bool Hit;
};

class NodeSquare : public ::testing::TestWithParam<TNodeCase> {};

// Both axes are compared separately, so the area is a square: an offset of (-9, 9) is nearly 13
// away in a straight line and still hits at scale 1.
TEST_P(NodeSquare, StrictlyInsideTheTolerance) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int id = build.Joint(1000, 1000);
  network.GetNode(id).NodeScale = GetParam().Scale;
  const int got = CheckNodeClick(network, 1000 + GetParam().Dx, 1000 + GetParam().Dy);
  EXPECT_EQ(got, GetParam().Hit ? id : -1);
}

// Scale 1.0 gives Trunc(2) + 8 = 10, so 9 hits and 10 misses. At 1.7 the product 3.4 is cut to 3,
// which leaves the tolerance at 11, the same as for 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, NodeSquare,
                         ::testing::Values(TNodeCase{1.0, 10, 0, false},   // at the tolerance: miss
                                           TNodeCase{1.0, 9, 0, true},     // one nearer: hit
                                           TNodeCase{1.0, 0, -10, false},  //
                                           TNodeCase{1.0, 0, -9, true},    //
                                           TNodeCase{1.0, -9, 9, true},    // corner of the square
                                           TNodeCase{1.5, 11, 0, false},   // Trunc(3) + 8 = 11
                                           TNodeCase{1.5, 10, 0, true},    //
                                           TNodeCase{1.7, 11, 0, false},   // Trunc(3.4) + 8 = 11
                                           TNodeCase{2.0, 11, 0, true},    // 4 + 8 = 12
                                           TNodeCase{2.0, 12, 0, false}));

// The click is 3 from the first joint and 1 from the second. The first still wins, so nodes are
// not ranked by distance.
TEST(HitTesting, OverlappingNodesGiveTheLowerId) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int first = build.Joint(2000, 2000);
  build.Joint(2004, 2000);
  EXPECT_EQ(CheckNodeClick(network, 2003, 2000), first);
}

TEST(HitTesting, NodeLabelAndFreeTexts) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int id = build.Joint(2000, 2000);
  // The label is placed relative to its node, here at (2030, 1980). With a tolerance of 10, x =
  // 2039 is a hit and 2040 a miss.
  network.GetNode(id).labelRelativex = 30;
  network.GetNode(id).labelRelativey = -20;
  EXPECT_EQ(CheckNodeTextClick(network, 2039, 1980), id);
  EXPECT_EQ(CheckNodeTextClick(network, 2040, 1980), -1);
  network.AddFreeText("a", 500, 500, 0, 10, TFontStyles{});
  // Both texts stand on the same point, and the one added later is reported.
  const int second = network.AddFreeText("b", 500, 500, 0, 10, TFontStyles{});
  EXPECT_EQ(CheckFreeTextClick(network, 505, 495), second);
  EXPECT_EQ(CheckFreeTextClick(network, 510, 500), 0);
}

// ---- Pipes ----

struct TPipeCase {
  // Printed when a case fails, to tell which of the rows it was.
  const char* What;
  int X1, Y1, X2, Y2;  // the pipe
  int Mx, My;          // the click
  bool Hit;
};

class PipeBand : public ::testing::TestWithParam<TPipeCase> {};

TEST_P(PipeBand, BandAndEnds) {
  const TPipeCase& c = GetParam();
  TNetwork network;
  TNetworkBuilder build(network);
  // C++ leaves open which Joint call runs first, so the joints' ids may come either way round. The
  // expectation rests on the pipe's id alone.
  const int pipe = build.Pipe(build.Joint(c.X1, c.Y1), build.Joint(c.X2, c.Y2));
  EXPECT_EQ(CheckPipeClick(network, c.Mx, c.My), c.Hit ? pipe : -1) << c.What;
}

// The band is measured vertically from the line at the click's x. For the steep pipe, x = 1005
// gives y = 1000 + 10 x 5 = 1050, so 1074 is 24 below and hits, while 1075 is 25 below and misses.
// A flat pipe has a band of 15. A vertical one is measured sideways with 10, and its ends are then
// excluded by y instead of x. A pipe of zero length has nothing between its ends and cannot be
// hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipeBand,
    ::testing::Values(TPipeCase{"flat, 14 above", 1000, 1000, 2000, 1000, 1500, 986, true},
                      TPipeCase{"flat, 15 above", 1000, 1000, 2000, 1000, 1500, 985, false},
                      TPipeCase{"at the end's x", 1000, 1000, 2000, 1000, 1000, 1000, false},
                      TPipeCase{"one past the end's x", 1000, 1000, 2000, 1000, 1001, 1000, true},
                      TPipeCase{"right to left", 2000, 1000, 1000, 1000, 1999, 1000, true},
                      TPipeCase{"slope 10, band 25: 24 below", 1000, 1000, 1010, 1100, 1005, 1074, true},
                      TPipeCase{"slope 10, band 25: 25 below", 1000, 1000, 1010, 1100, 1005, 1075, false},
                      TPipeCase{"vertical, 9 beside", 1000, 1000, 1000, 2000, 1009, 1500, true},
                      TPipeCase{"vertical, 10 beside", 1000, 1000, 1000, 2000, 1010, 1500, false},
                      TPipeCase{"vertical, at an end's y", 1000, 1000, 1000, 2000, 1000, 2000, false},
                      TPipeCase{"zero length", 1000, 1000, 1000, 1000, 1000, 1000, false}));

TEST(HitTesting, CrossingPipesGiveTheFirstInLinkOrder) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int a = build.Pipe(build.Joint(1000, 1000), build.Joint(2000, 2000));
  const int b = build.Pipe(build.Joint(1000, 2000), build.Joint(2000, 1000));
  // At x = 1500 both lines pass through y = 1500, so the click is 5 from each and the tie falls to
  // the link order.
  EXPECT_EQ(CheckPipeClick(network, 1500, 1505), a);
  // Closing and re-opening a moves its link to the end of the open table.
  network.RemoveNodeLinkAddClosedPipeLink(a);
  // The same click as before now goes to b, although neither the pipes nor their ids have changed.
  network.RestoreNodeLinkForClosedPipe(a);
  EXPECT_EQ(CheckPipeClick(network, 1500, 1505), b);
  // The nearer line wins over the order.
  EXPECT_EQ(CheckPipeClick(network, 1502, 1499), b);
  // Here a runs at y = 1498, 1 away, and b at 1502, 3 away, so a wins although b now comes first
  // in the order. The click before is the mirror image, with b the nearer by 1 to 3.
  EXPECT_EQ(CheckPipeClick(network, 1498, 1499), a);
}

TEST(HitTesting, ClosedPipeFallbackTakesTheLastClosedMatch) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int a = build.Joint(1000, 1000);
  const int b = build.Joint(2000, 1000);
  const int c = build.Joint(1000, 1010);
  const int d = build.Joint(2000, 1010);
  build.ClosedPipe(a, b);
  const int second = build.ClosedPipe(c, d);
  // The closed pipes lie at y = 1000 and 1010, so the click is 5 from both. The later one wins,
  // the reverse of the tie between open pipes.
  EXPECT_EQ(CheckClosedPipeClick(network, 1500, 1005), second);
  // No open pipe exists here, so the general pipe check goes on to the closed ones; far from both
  // it gives -1.
  EXPECT_EQ(CheckPipeClick(network, 1500, 1005), second);
  EXPECT_EQ(CheckPipeClick(network, 1500, 1500), -1);
}

TEST(HitTesting, PipeItemsScanOpenPipesInLinkOrder) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int pipe = build.Pipe(build.Joint(1000, 1000), build.Joint(2000, 1000));
  TPipe& p = network.GetPipe(pipe);
  // The items are given positions by hand, far enough apart that a click near one is out of reach
  // of the others.
  p.labelx = 1500;
  p.labely = 980;
  p.PumpCount = 1;
  p.Pump->x = 1200;
  p.Pump->y = 1000;
  p.Pump->PumpScale = 1.0;  // tolerance 10
  p.ComponentPressureCount = 1;
  p.ComponentPressurex = 1700;
  p.ComponentPressurey = 1000;
  p.FlowControlCount = 1;
  p.FlowControlx = 1800;
  p.FlowControly = 1000;
  // The label is at (1500, 980), so this click is 9 off on both axes, the furthest that still
  // hits. One more in x misses.
  EXPECT_EQ(CheckPipeTextClick(network, 1509, 971), pipe);
  EXPECT_EQ(CheckPipeTextClick(network, 1510, 980), 0);
  EXPECT_EQ(CheckPumpClick(network, 1209, 1000), pipe);
  EXPECT_EQ(CheckPumpClick(network, 1210, 1000), 0);
  EXPECT_EQ(CheckPipeComponentPressureClick(network, 1700, 990), 0);
  EXPECT_EQ(CheckPipeComponentPressureClick(network, 1700, 991), pipe);
  EXPECT_EQ(CheckPipeFlowControlClick(network, 1791, 1000), pipe);
  // The marker's coordinates stay as they were; a count of zero alone makes it unclickable.
  p.FlowControlCount = 0;
  EXPECT_EQ(CheckPipeFlowControlClick(network, 1791, 1000), 0);
  // Closed pipes carry no clickable items.
  network.RemoveNodeLinkAddClosedPipeLink(pipe);
  // The pump and its count are untouched and the click is on its exact position, so the miss comes
  // from the closed link alone.
  EXPECT_EQ(CheckPumpClick(network, 1200, 1000), 0);
}

TEST(HitTesting, AnEntryMarkerWithoutEntryFittingsFallsThroughToTheExitMarker) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int pipe = build.Pipe(build.Joint(1000, 1000), build.Joint(2000, 1000));
  TPipe& p = network.GetPipe(pipe);
  p.FittingSet.AddFitting(TFitting{}, 1, TFittingPosition::ExitFitting);
  // The two markers share one point, so position cannot decide between them; what decides is which
  // kinds of fitting the pipe has.
  p.EntryFittingsx = p.ExitFittingsx = 1100;
  p.EntryFittingsy = p.ExitFittingsy = 1000;
  int id = 0;
  // Starts as the wrong answer, so the check for ExitFitting proves that the call wrote it.
  TFittingPosition position = TFittingPosition::EntryFitting;
  CheckPipeFittingClick(network, 1105, 1000, id, position);
  EXPECT_EQ(id, pipe);
  EXPECT_EQ(position, TFittingPosition::ExitFitting);
  // With fittings of both kinds present, the entry marker is taken first.
  p.FittingSet.AddFitting(TFitting{}, 1, TFittingPosition::EntryFitting);
  CheckPipeFittingClick(network, 1105, 1000, id, position);
  EXPECT_EQ(position, TFittingPosition::EntryFitting);
  CheckPipeFittingClick(network, 1110, 1000, id, position);
  // A miss resets the id to 0, rather than leaving the pipe from the call before.
  EXPECT_EQ(id, 0);
}

// ---- Demand markers: tested only where the node layer draws them ----

TEST(HitTesting, OnlyDrawnDemandMarkersAreHit) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int id = build.Joint(3000, 3000);
  TNode& node = network.GetNode(id);
  node.JointSupply_m3s = 0.01;  // an in-flow only
  // The markers are offset from the node, so the click points are worked out from the node's own
  // offsets and hold for whatever defaults it has.
  const int outX = 3000 + node.JointDischargeRelativeX;
  const int outY = 3000 + node.JointDischargeRelativeY;
  const int inX = 3000 + node.JointSupplyRelativeX;
  const int inY = 3000 + node.JointSupplyRelativeY;
  EXPECT_EQ(CheckNodeDemandOutClick(network, outX, outY), -1);
  EXPECT_EQ(CheckNodeDemandInClick(network, inX, inY), id);
  EXPECT_EQ(CheckNodeDemandInClick(network, inX + 10, inY), -1);
  // A demand entered in mass flow is drawn by its mass-flow value.
  node.JointDemandUseFlowType = TFlowType::MassFlow;
  // Once the node uses mass flow, its volume flow of 0.01 no longer counts. The out-flow of 2 kg/s
  // is drawn, and the in-flow, which has no mass-flow value, is not.
  node.JointDischarge_kgs = 2;
  EXPECT_EQ(CheckNodeDemandOutClick(network, outX, outY), id);
  EXPECT_EQ(CheckNodeDemandInClick(network, inX, inY), -1);
  // Tanks draw no demand markers.
  node.NodeType = TNodeType::Tank;
  // The out-flow of 2 kg/s is still set, so the change of node type alone removes the marker.
  EXPECT_EQ(CheckNodeDemandOutClick(network, outX, outY), -1);
}

// ---- Background images ----

TEST(HitTesting, TheShrinkMarkerReportsTheLastImage) {
  TNetwork network;
  network.BackgroundImagesCount = 3;
  for (int i = 1; i <= 3; ++i) {
    // Images are numbered from 1 and stand at x = 1000, 2000 and 3000, all at y = 1000.
    network.BackgroundImages.at(i).ImageX = 1000 * i;
    network.BackgroundImages.at(i).ImageY = 1000;
  }
  // The shrink marker is at (5000, 5000) and the enlarge marker at (5100, 5000), both well away
  // from the images.
  const TImageZoomMarkers markers{5000, 5000, 5100, 5000};
  int image = 0;
  int point = 0;
  CheckBackgroundImageClick(network, markers, 5005, 5010, image, point);
  EXPECT_EQ(image, 3);
  EXPECT_EQ(point, kImageShrinkPoint);
  CheckBackgroundImageClick(network, markers, 5100, 5000, image, point);
  EXPECT_EQ(point, kImageEnlargePoint);
  // Image 2 (2000, 1000) of 400 x 400: its centre, its bottom-right corner
  // and its "EDIT" box.
  CheckBackgroundImageClick(network, markers, 2200, 1200, image, point);
  EXPECT_EQ(image, 2);
  EXPECT_EQ(point, 9);
  // The corner is at (2000 + 400, 1000 + 400) = (2400, 1400). A click 19 to the right of it still
  // hits, and one 20 to the right misses.
  CheckBackgroundImageClick(network, markers, 2419, 1400, image, point);
  EXPECT_EQ(point, 5);
  CheckBackgroundImageClick(network, markers, 2030, 1026, image, point);
  EXPECT_EQ(point, kImageEditPoint);
  CheckBackgroundImageClick(network, markers, 2420, 1400, image, point);
  // A miss clears both outputs, so nothing remains from the previous click.
  EXPECT_EQ(image, 0);
  EXPECT_EQ(point, 0);
}

}  // namespace
}  // namespace corvane
