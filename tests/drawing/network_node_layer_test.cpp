// The node layer of the drawing pass: labels of tanks, end pressures and
// joints, their default places, joints without a solved pressure, and the
// lines written at the supply and discharge markers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drawing/network_drawing_pass.h"
#include "engineering/recording_canvas.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network_pass_fixture.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

// Each test gets its own fixture network, which it may change before calling Draw. Assertions look
// calls up by canvas position, so a wrong text and a wrong place both make a test fail.
class NodeLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network_ = std::make_unique<TNetwork>();
    ids_ = testing::BuildPassFixtureNetwork(*network_);
  }

  // Puts a new recording canvas in place of the last one, so lookups see the latest drawing alone.
  // The network is kept between calls, and with it the label offsets that drawing stores in the
  // nodes. A pointer got from TextAt dangles after the next Draw, because it points into the
  // replaced canvas.
  const TRecordingCanvas& Draw(bool results = false) {
    canvas_ = std::make_unique<TRecordingCanvas>();
    TDrawingPassOptions options;
    options.ResultsMode = results;
    DrawNetworkOnCanvas(*canvas_, *network_, TNetworkStates{}, options, surface_);
    return *canvas_;
  }
  // Finds the first text whose anchor is exactly this point and gives null when there is none.
  // Draw must have run before, as the canvas does not exist until then.
  const TCanvasCall* TextAt(TPoint at) const {
    for (const TCanvasCall& c : canvas_->Calls()) {
      if (c.Op == TCanvasOp::TextOut && c.Points[0] == at) return &c;
    }
    return nullptr;
  }
  std::string TextAtOrEmpty(TPoint at) const {
    const TCanvasCall* c = TextAt(at);
    return c == nullptr ? std::string("<none>") : c->Text;
  }
  // Adds the offsets stored in the node to its position. Call it after Draw: the default offsets
  // are written while drawing, so an earlier call would miss them.
  TPoint LabelPlace(int nodeId) {
    const TNode& node = Net().GetNode(nodeId);
    return TPoint{node.x + node.labelRelativex, node.y + node.labelRelativey};
  }
  int Decimals(TUnit unit, TUnitAttributeEnum attribute) {
    return Net().ConfigOptions.unitPostDecimalPlacesUpdateIfOverrideOn(unit, attribute, false);
  }
  TNetwork& Net() { return *network_; }

  std::unique_ptr<TNetwork> network_;
  testing::PassFixtureIds ids_;
  TDrawingSurfaceFrame surface_;
  std::unique_ptr<TRecordingCanvas> canvas_;
};

TEST_F(NodeLayerTest, TankLabelWithItsNameOnly) {
  Draw();
  EXPECT_EQ(TextAtOrEmpty(LabelPlace(ids_.Tank)), "Tank1");
}

TEST_F(NodeLayerTest, TankLabelWithNameAndElevationKeepsTheLineBreak) {
  Net().ConfigOptions.ShowNodeElevation = true;
  Draw();
  const TUnit unit = Net().ConfigOptions.UnitOfElevation;
  EXPECT_EQ(
      TextAtOrEmpty(LabelPlace(ids_.Tank)),
      "Tank1\r, " + ConvertUnitToStr(unt_m, unit, Decimals(unit, unt_elevation), 5.0) + " " + GetUnitDisplayName(unit));
}

TEST_F(NodeLayerTest, DefaultLabelPlaceIsStoredOnceAndKeptAfterARename) {
  Draw();
  const TNode& tank = Net().GetNode(ids_.Tank);
  // (1 - the name's width) x 1 and 18 x 1.
  const int storedX = tank.labelRelativex;
  const int storedY = tank.labelRelativey;
  EXPECT_LT(storedX, 0);
  EXPECT_EQ(storedY, 18);
  // Were the place worked out again, the wider name would move x further left, so an unchanged
  // offset shows that the stored one is used.
  Net().GetNode(ids_.Tank).Name = "A much longer tank name";
  Draw();
  EXPECT_EQ(tank.labelRelativex, storedX);
  EXPECT_EQ(tank.labelRelativey, storedY);
  EXPECT_EQ(TextAtOrEmpty(LabelPlace(ids_.Tank)), "A much longer tank name");
}

TEST_F(NodeLayerTest, DefaultLabelPlacesByNodeKind) {
  // The tank's vertical offset grows with its scale: 18 x 2 = 36.
  Net().GetNode(ids_.Tank).NodeScale = 2.0;
  Draw();
  // The recording canvas measures each character of the label font alike;
  // the end pressure and the joint are drawn with the same font as the tank.
  const TNode& tank = Net().GetNode(ids_.Tank);
  const TNode& end = Net().GetNode(ids_.End);
  const TNode& j2 = Net().GetNode(ids_.J2);
  EXPECT_EQ(tank.labelRelativey, 36);
  EXPECT_EQ(end.labelRelativey, 14);
  EXPECT_EQ(j2.labelRelativey, 4);
  // A joint's label ends 4 units before the node: -4 - width of "J2".
  EXPECT_EQ(j2.labelRelativex % 2, 0);
  // With two characters of equal width w the offset is -4 - 2w, which is even and below -4 for a
  // positive w.
  EXPECT_LT(j2.labelRelativex, -4);
}

TEST_F(NodeLayerTest, EndPressureElevationHasOneDecimal) {
  Net().ConfigOptions.ShowNodeName = false;
  Net().ConfigOptions.ShowNodeElevation = true;
  Draw();
  const TUnit unit = Net().ConfigOptions.UnitOfElevation;
  // With the name off, the label is the elevation alone. Unlike the tank's label it has a fixed
  // single decimal and no space before the unit.
  EXPECT_EQ(TextAtOrEmpty(LabelPlace(ids_.End)), ConvertUnitToStr(unt_m, unit, 1, 2.5) + GetUnitDisplayName(unit));
}

TEST_F(NodeLayerTest, JointWithoutASolvedPressureIsWhiteWithAGreyOutlineInResultsMode) {
  Net().solvedSuccessful = true;
  Net().ConfigOptions.UseResultsColors = true;
  Net().ConfigOptions.ResultsColorItem = TResultsColorItemEnum::ResultsPressure;
  Net().GetNode(ids_.J3).IsPressureSet = true;
  Net().GetNode(ids_.J3).Pressure_Bar_g = 1.5;
  // Runs after J3's pressure is set and before drawing, so that the drawn colour and the expected
  // one come from the same range.
  Net().SetResultsColorItemMinMaxValues();
  Draw(true);
  // Recognises a joint by its circle's box, which reaches 4 units from the node on each side: J2
  // at (800, 400) gives (796, 396) to (804, 404).
  const auto jointCall = [&](int id) -> const TCanvasCall* {
    const TNode& n = Net().GetNode(id);
    for (const TCanvasCall& c : canvas_->Calls()) {
      if (c.Op == TCanvasOp::Ellipse && c.Points[0] == TPoint{n.x - 4, n.y - 4} &&
          c.Points[1] == TPoint{n.x + 4, n.y + 4}) {
        return &c;
      }
    }
    return nullptr;
  };
  const TCanvasCall* unsolved = jointCall(ids_.J2);
  ASSERT_NE(unsolved, nullptr);
  EXPECT_EQ(unsolved->Brush.Color, 0xFFFFFFu);
  EXPECT_EQ(unsolved->Pen.Color, 0xE0E0E0u);
  const TCanvasCall* solved = jointCall(ids_.J3);
  ASSERT_NE(solved, nullptr);
  EXPECT_EQ(solved->Brush.Color, Net().GetColorFromItemMinMaxValues(1.5));
  // The unsolved joint's discharge marker text is light grey too.
  const TNode& j2 = Net().GetNode(ids_.J2);
  const TCanvasCall* marker = TextAt(TPoint{j2.x + 12 - 5, j2.y + 28 + 3});
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Font.Color, 0xE0E0E0u);
}

TEST_F(NodeLayerTest, LiquidVolumeDischargeShowsOneLineBelowItsMarker) {
  Draw();
  const TNode& j2 = Net().GetNode(ids_.J2);
  const TConfigOptions& co = Net().ConfigOptions;
  const TCanvasCall* line = TextAt(TPoint{j2.x + 12 - 5, j2.y + 28 + 3});
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Text, ConvertUnitToStr(unt_m3_sec, co.UnitOfFlow, Decimals(co.UnitOfFlow, unt_volume_flow), 0.002) +
                            " " + GetUnitDisplayName(co.UnitOfFlow));
  EXPECT_EQ(line->Font.Color, 0x008000u);
  // Lines are 12 units apart. For J2 at (800, 400) the first is at (807, 431), and nothing may be
  // written at (807, 443).
  EXPECT_EQ(TextAt(TPoint{j2.x + 12 - 5, j2.y + 28 + 3 + 12}), nullptr);
}

TEST_F(NodeLayerTest, SupplyMarkerAboveItsNodeListsUpwardsFrom13Units) {
  Net().ConfigOptions.ShowPipeMassFlowRate = true;
  Net().ConfigOptions.ShowPipeFlowRate = true;
  // Marks J3 as solved, since the marker text of an unsolved joint can be light grey in results
  // mode and the font colour is checked below.
  Net().GetNode(ids_.J3).IsPressureSet = true;
  Draw(true);
  const TNode& j3 = Net().GetNode(ids_.J3);
  const TPoint end{j3.x + 12, j3.y - 28};
  // The lines go upwards: from J3 at (1200, 400) the marker ends at (1212, 372), mass flow is at
  // (1207, 359) and volume flow at (1207, 347).
  const TCanvasCall* mass = TextAt(TPoint{end.X - 5, end.Y - 13});
  const TCanvasCall* volume = TextAt(TPoint{end.X - 5, end.Y - 13 - 12});
  ASSERT_NE(mass, nullptr);
  ASSERT_NE(volume, nullptr);
  const TConfigOptions& co = Net().ConfigOptions;
  EXPECT_NE(mass->Text.find(GetUnitDisplayName(co.UnitOfMassFlow)), std::string::npos);
  EXPECT_EQ(volume->Text,
            ConvertUnitToStr(unt_m3_sec, co.UnitOfFlow, Decimals(co.UnitOfFlow, unt_volume_flow), j3.JointSupply_m3s) +
                " " + GetUnitDisplayName(co.UnitOfFlow));
  EXPECT_EQ(mass->Font.Color, 0x800080u);
}

TEST_F(NodeLayerTest, GasJointShowsGasFlowMassFlowAndTheTwoVolumeLines) {
  testing::TNetworkBuilder(Net()).SetFluid(1, testing::NaturalGas());
  const TNode& j4 = Net().GetNode(ids_.J4);
  // Kept by value and used for both drawings. J4 at (1200, 800) gives (1207, 831), with further
  // lines at y = 843, 855 and 867.
  const TPoint first{j4.x + 12 - 5, j4.y + 28 + 3};
  Draw();
  ASSERT_NE(TextAt(first), nullptr);
  EXPECT_NE(TextAt(first)->Text.find(GetUnitDisplayName(Net().ConfigOptions.UnitOfGasFlow)), std::string::npos);
  ASSERT_NE(TextAt(TPoint{first.X, first.Y + 12}), nullptr);
  EXPECT_NE(TextAt(TPoint{first.X, first.Y + 12})->Text.find(GetUnitDisplayName(Net().ConfigOptions.UnitOfMassFlow)),
            std::string::npos);
  EXPECT_EQ(TextAt(TPoint{first.X, first.Y + 24}), nullptr);

  Net().ConfigOptions.ShowPipeFlowRate = true;
  Draw(true);
  ASSERT_NE(TextAt(TPoint{first.X, first.Y + 24}), nullptr);
  // Searching backwards from index 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the text open.
  EXPECT_EQ(TextAt(TPoint{first.X, first.Y + 24})->Text.rfind("[Fluid defined at ", 0), 0u);
  ASSERT_NE(TextAt(TPoint{first.X, first.Y + 36}), nullptr);
  EXPECT_EQ(TextAt(TPoint{first.X, first.Y + 36})->Text.rfind("[Equivalent Volume at this condition is ", 0), 0u);
}

}  // namespace
}  // namespace corvane
