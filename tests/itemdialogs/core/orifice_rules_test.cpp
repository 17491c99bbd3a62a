/*
 * Checks how an orifice's picture, labels and sizing messages follow from the pipe work around it.
 * Small networks are built, the end of the orifice's pipe is classified, and the downstream
 * diameter found there is passed into the orifice before its picture and labels are read. The
 * sizing tests need no network and set pressures or diameters directly.
 */
#include "itemdialogs/core/orifice_rules.h"

#include <gtest/gtest.h>

#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

struct TOrificeNetwork {
  TNetwork network;
  int pipe = 0;
};

TOrifice OrificeFor(const TOrificeNetwork& n, TOrificeType type) {
  TOrifice o;
  o.OrificeType = type;
  o.D0_DisplayUnit = unt_m;
  // This hands over both diameters, 0.1 m upstream and whatever follows the end node. It must come
  // before any label or picture is asked for, since those depend on the stored d2.
  o.UpdatePipeInfoAndCalculateK0(0.1, OrificeDownstreamDiameter_m(OrificeEndOfPipe(n.network, n.pipe)));
  return o;
}

TEST(OrificeEnd, ThickEdgedIntoATankIsAnInfiniteDischarge) {
  TOrificeNetwork n;
  TNetworkBuilder b(n.network);
  n.pipe = b.Pipe(b.Tank(0, 0, 1), b.Tank(100, 0), 10, 0.1);
  const TOrificeEnd end = OrificeEndOfPipe(n.network, n.pipe);
  const TOrifice o = OrificeFor(n, TOrificeType::OrificeThickEdged);
  // A tank has no pipe diameter, so 10000 m stands for an unlimited width; the label shows words
  // in its place.
  EXPECT_EQ(o.PipeD2_m, 10000);
  EXPECT_EQ(OrificePictureName(o, end), "PngOrificeThickEdgedDischarge");
  EXPECT_EQ(OrificeD2Label(o, end), "d2 = Infinite Discharge");
  EXPECT_EQ(OrificeD1Label(o), "d1 = 0.1000 m");
}

// The entries of out are the diameters in metres of the pipes leaving the end node; an empty list
// leaves the node without one.
struct TPictureCase {
  const char* name;
  std::vector<double> out;
  const char* picture;
  const char* d2Label;
  double d2;
};

class OrificePicture : public ::testing::TestWithParam<TPictureCase> {};

TEST_P(OrificePicture, FollowsThePipesAfterTheEndNode) {
  const TPictureCase& c = GetParam();
  TOrificeNetwork n;
  TNetworkBuilder b(n.network);
  const int tank = b.Tank(0, 0, 1);
  const int end = b.Joint(100, 0);
  n.pipe = b.Pipe(tank, end, 10, 0.1);
  int x = 200;
  for (double d : c.out) {
    // Each outgoing pipe gets its own end node, moved 100 along in x, so that the pipes share only
    // the node under test.
    b.Pipe(end, b.EndPressure(x, 50), 10, d);
    x += 100;
  }
  const TOrificeEnd orificeEnd = OrificeEndOfPipe(n.network, n.pipe);
  const TOrifice o = OrificeFor(n, TOrificeType::OrificeSharpEdged);
  EXPECT_DOUBLE_EQ(o.PipeD2_m, c.d2);
  EXPECT_EQ(OrificePictureName(o, orificeEnd), c.picture);
  EXPECT_EQ(OrificeD2Label(o, orificeEnd), c.d2Label);
}

// Against the 0.1 m orifice pipe, 0.05 is a contraction, 0.1 straight and 0.2 an expansion. With
// two pipes or none there is no single d2: it becomes 0, the label says why, and the picture falls
// back to the straight pipe.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrificePicture,
    ::testing::Values(
        TPictureCase{"Contraction", {0.05}, "PngOrificeSharpEdgedTransitionContraction", "d2 = 0.0500 m", 0.05},
        TPictureCase{"Straight", {0.1}, "PngOrificeSharpEdgedStraightPipe", "d2 = 0.1000 m", 0.1},
        TPictureCase{"Expansion", {0.2}, "PngOrificeSharpEdgedTransitionExpansion", "d2 = 0.2000 m", 0.2},
        TPictureCase{"TwoPipes", {0.05, 0.05}, "PngOrificeSharpEdgedStraightPipe", "d2 = Cannot be multiple pipes", 0},
        TPictureCase{"NoPipe", {}, "PngOrificeSharpEdgedStraightPipe", "d2 = No Pipe", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrificeEnd, TheDefaultPipeHasNoEnd) {
  TNetwork network;
  // An id that matches no pipe is answered with the kind NoPipe and a diameter of 0, so callers
  // need not test the id first.
  EXPECT_EQ(OrificeEndOfPipe(network, -999).Kind, TOrificeEndKind::NoPipe);
  EXPECT_EQ(OrificeDownstreamDiameter_m(OrificeEndOfPipe(network, -999)), 0);
}

TEST(OrificeSizing, OneBarInletLosingTwoAndAHalfLiesBelowAbsoluteZero) {
  // 1 bar gauge plus 1.01325 is 2.01325 bar absolute. Losing 2.5 would leave -0.48675, which is
  // impossible; losing 2.0 leaves 0.01325, still above zero.
  EXPECT_TRUE(OrificeOutletBelowAbsoluteZero(1, 2.5, 1.01325));
  EXPECT_FALSE(OrificeOutletBelowAbsoluteZero(1, 2.0, 1.01325));
}

TEST(OrificeSizing, FailureMessageComparesTheDiameterWithBothPipes) {
  TOrifice o;
  o.D0_DisplayUnit = unt_mm;
  o.PipeD1_m = 0.1;
  o.PipeD2_m = 10000;
  o.D0_m = 0.12;
  EXPECT_EQ(OrificeSizingFailureMessage(o),
            "The calculated orifice diameter 120.0000 mm cannot be larger than the diameter of the pipe containing the "
            "orifice.\r");
  // 50 mm is smaller than both pipes, so neither can be blamed and the general message is given.
  o.D0_m = 0.05;
  EXPECT_EQ(OrificeSizingFailureMessage(o),
            "The size of the orifice diameter cannot be calculated for the data values entered.\r");
  // Now the 50 mm orifice still fits the 100 mm pipe holding it but not the 40 mm pipe after it,
  // so the message names the following pipe.
  o.PipeD2_m = 0.04;
  EXPECT_EQ(OrificeSizingFailureMessage(o),
            "The calculated orifice diameter 50.0000 mm cannot be larger than the diameter of the pipe following the "
            "orifice.\r");
}

}  // namespace
}  // namespace corvane
