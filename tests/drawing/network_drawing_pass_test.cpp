// The drawing pass on a fixture network built in code, recorded: the order of
// the layers, what each mode draws, where pumps, components, valves and
// labels go and that every position written back is where it was drawn.

#include "drawing/network_drawing_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/metafile_drawing.h"
#include "drawing/pump_symbols.h"
#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "engineering/recording_canvas.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network_pass_fixture.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::PassFixtureIds;
using testing::TNetworkBuilder;

// Keeps the network, the states and the surface frame for a whole test, while Draw renews the
// recording. Positions that one pass writes into the network are therefore input for the next,
// which the tests with two passes rely on.
class DrawingPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network_ = std::make_unique<TNetwork>();
    ids_ = testing::BuildPassFixtureNetwork(*network_);
  }

  // One pass on a fresh recording.
  const TRecordingCanvas& Draw(const TDrawingPassOptions& options = {}) {
    // The old recording is destroyed here, so a pointer from TextCall or a reference from an
    // earlier Draw must not be used afterwards. References to pipes, pumps and nodes are
    // unaffected by this, since the network is not rebuilt.
    canvas_ = std::make_unique<TRecordingCanvas>();
    DrawNetworkOnCanvas(*canvas_, *network_, states_, options, surface_);
    return *canvas_;
  }

  // Index of the first call that matches; -1 when none.
  template <typename Match>
  int First(Match match) const {
    const auto& calls = canvas_->Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (match(calls[i])) return static_cast<int>(i);
    }
    return -1;
  }
  int FirstText(const std::string& text) const {
    return First([&](const TCanvasCall& c) { return c.Op == TCanvasOp::TextOut && c.Text == text; });
  }
  const TCanvasCall* TextCall(const std::string& text) const {
    const int i = FirstText(text);
    return i < 0 ? nullptr : &canvas_->Calls()[static_cast<std::size_t>(i)];
  }
  // The line drawn from one point to another (a pipe).
  int LineCall(TPoint from, TPoint to) const {
    int moveIndex = -1;
    const auto& calls = canvas_->Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      // Points[0] is where the line starts and Points[1] where it ends, so direction counts: a
      // pipe drawn from its end node back to its start is not found.
      if (calls[i].Op == TCanvasOp::LineTo && calls[i].Points[0] == from && calls[i].Points[1] == to) {
        return static_cast<int>(i);
      }
      (void)moveIndex;
    }
    return -1;
  }
  int GridLineCount() const {
    return static_cast<int>(std::count_if(canvas_->Calls().begin(), canvas_->Calls().end(), [&](const TCanvasCall& c) {
      // The grey alone is not enough. A line must also start at 0 on one axis and reach the
      // surface's full height or width, so shorter grey strokes are not counted.
      return c.Op == TCanvasOp::LineTo && c.Pen.Color == 0xE0E0E0 &&
             ((c.Points[0].Y == 0 && c.Points[1].Y == surface_.Height) ||
              (c.Points[0].X == 0 && c.Points[1].X == surface_.Width));
    }));
  }
  // A filled dot (an ellipse of that radius about the point) in the colour.
  bool HasDot(int x, int y, int radius, TColor colour) const {
    // An ellipse is recorded by the corners of its bounding box: a dot of radius 8 about (100, 50)
    // has (92, 42) and (108, 58). The solid brush rules out a mere outline of the same size.
    return First([&](const TCanvasCall& c) {
             return c.Op == TCanvasOp::Ellipse && c.Points[0] == TPoint{x - radius, y - radius} &&
                    c.Points[1] == TPoint{x + radius, y + radius} && c.Brush.Color == colour &&
                    c.Brush.Style == TBrushStyle::Solid;
           }) >= 0;
  }
  std::vector<TCanvasCall> StretchDraws() const { return canvas_->CallsOf(TCanvasOp::StretchDraw); }

  TNetwork& Net() { return *network_; }

  std::unique_ptr<TNetwork> network_;
  PassFixtureIds ids_;
  TNetworkStates states_;
  TDrawingSurfaceFrame surface_;
  std::unique_ptr<TRecordingCanvas> canvas_;
};

TEST_F(DrawingPassTest, LayersFollowTheirOrder) {
  // Drag mode is set for the image handles and their EDIT texts, and the selection for the dashed
  // outline, so that the chain of comparisons below has a call to find for these layers.
  states_.DrawingObject = TDrawingObjectEnum::DrawingDragNode;
  states_.SelectionStatus = 2;
  states_.SelectionStartX = 100;
  states_.SelectionStartY = 100;
  states_.SelectionEndX = 300;
  states_.SelectionEndY = 300;
  Draw();
  const std::vector<TCanvasCall> pictures = StretchDraws();
  ASSERT_EQ(pictures.size(), 3u);
  // Layer 3, then layer 2 under the grid; layer 1 above it.
  EXPECT_EQ(pictures[0].Picture.Slot, ids_.ImageLayer3);
  EXPECT_EQ(pictures[1].Picture.Slot, ids_.ImageLayer2);
  EXPECT_EQ(pictures[2].Picture.Slot, ids_.ImageLayer1);
  const int firstImage = First([](const TCanvasCall& c) { return c.Op == TCanvasOp::StretchDraw; });
  const int grid = First([&](const TCanvasCall& c) { return c.Op == TCanvasOp::LineTo && c.Pen.Color == 0xE0E0E0; });
  const int lastImage =
      First([&](const TCanvasCall& c) { return c.Op == TCanvasOp::StretchDraw && c.Picture.Slot == ids_.ImageLayer1; });
  const int handles = First([](const TCanvasCall& c) { return c.Op == TCanvasOp::Ellipse; });
  const int pipe = LineCall(Net().GetNode(ids_.Tank).x == 0 ? TPoint{} : ids_.TankPoint, ids_.J2Point);
  const int pipeLabel = FirstText("P1");
  const int closedLabel = FirstText("P5 - Closed");
  const int nodeLabel = FirstText("Tank1");
  const int freeText = FirstText("Note");
  const int edit = FirstText("EDIT");
  const int outline = First([](const TCanvasCall& c) {
    return c.Op == TCanvasOp::Rectangle && c.Pen.Style == TPenStyle::Dash && c.Pen.Color == 0xFF0000;
  });
  // First returns -1 for something that was not drawn, and each later index is compared with the
  // one before it, so a missing layer fails here just as a misplaced one does.
  EXPECT_LT(firstImage, grid);
  EXPECT_LT(grid, lastImage);
  EXPECT_LT(lastImage, handles);
  EXPECT_LT(handles, pipe);
  EXPECT_LT(pipe, pipeLabel);
  EXPECT_LT(pipeLabel, closedLabel);
  EXPECT_LT(closedLabel, nodeLabel);
  EXPECT_LT(nodeLabel, freeText);
  EXPECT_LT(freeText, edit);
  EXPECT_LT(edit, outline);
  // The selection outline is the last call of the recording, so nothing is painted over it.
  EXPECT_EQ(outline, static_cast<int>(canvas_->Calls().size()) - 1);
}

TEST_F(DrawingPassTest, ResultsModeDrawsNoGrid) {
  Draw(TDrawingPassOptions{false, true});
  // The default frame gives the same 632 and 334 lines as a surface of 25260 by 13330 with a
  // spacing of 40. The first option selects results mode, where none may remain.
  EXPECT_EQ(GridLineCount(), 632 + 334);
  Draw(TDrawingPassOptions{true, true});
  EXPECT_EQ(GridLineCount(), 0);
}

TEST_F(DrawingPassTest, HiddenImagesKeepTheirHandlesInDragMode) {
  states_.HideAllImages = true;
  states_.DrawingObject = TDrawingObjectEnum::DrawingDragNode;
  Draw();
  EXPECT_TRUE(StretchDraws().empty());
  const TBackgroundImage& image = Net().BackgroundImages[ids_.ImageLayer2];
  // A handle is a red dot of radius 8 and a yellow one of radius 20 about the same image corner.
  // Layer 2 stands for the others here, while the three EDIT texts account for all three images.
  EXPECT_TRUE(HasDot(image.ImageX, image.ImageY, 20, 0x00FFFF));
  EXPECT_TRUE(HasDot(image.ImageX, image.ImageY, 8, 0x0000FF));
  EXPECT_EQ(std::count_if(canvas_->Calls().begin(), canvas_->Calls().end(),
                          [](const TCanvasCall& c) { return c.Op == TCanvasOp::TextOut && c.Text == "EDIT"; }),
            3);
}

TEST_F(DrawingPassTest, ZoomMarkersAreStoredWhereTheLastImageHasThem) {
  states_.DrawingObject = TDrawingObjectEnum::DrawingDragNode;
  Draw();
  const TBackgroundImage& last = Net().BackgroundImages[Net().BackgroundImagesCount];
  // 400 x 300: r = 300 div 20 = 15, raised to 30; h = 15.
  const int cx = (last.ImageX + last.ImageX + last.ImageStretchWidth - 1) / 2;
  const int cy = (last.ImageY + last.ImageY + last.ImageStretchHeight - 1) / 2;
  // The markers stand 22 units to either side of the image's middle, 44 apart, so two dots of
  // radius 15 leave a gap of 14 between them.
  EXPECT_EQ(surface_.ZoomOutX, cx - 22);
  EXPECT_EQ(surface_.ZoomInX, cx + 22);
  EXPECT_EQ(surface_.ZoomInY, cy + 30 + 15);
  EXPECT_EQ(surface_.ZoomOutY, surface_.ZoomInY);
  EXPECT_TRUE(HasDot(surface_.ZoomInX, surface_.ZoomInY, 15, 0x00FFFF));
  EXPECT_TRUE(HasDot(surface_.ZoomOutX, surface_.ZoomOutY, 15, 0x00FFFF));
}

TEST_F(DrawingPassTest, PumpSitsSevenUnitsFurtherWithEntryFittings) {
  // From the tank: s = Round(9) + 7 = 16; image 1 adds 12.
  ASSERT_EQ(PumpSymbolOffset(1), 12);
  Draw();
  const TPump& pump = *Net().GetPipe(ids_.PumpPipe).Pump;
  // With entry fittings the distance from the tank is 16 + 14 + 12 = 42. Removing them turns the
  // 14 into 7, so the second pass must give 35.
  EXPECT_EQ(pump.x, ids_.TankPoint.X + 16 + 14 + 12);
  EXPECT_EQ(pump.y, ids_.TankPoint.Y);
  Net().GetPipe(ids_.PumpPipe).FittingSet.RemoveEntryFittings();
  Draw();
  EXPECT_EQ(pump.x, ids_.TankPoint.X + 16 + 7 + 12);
}

TEST_F(DrawingPassTest, PumpOnAPipeOfNoLengthSitsAtItsStart) {
  TNode& j2 = Net().GetNode(ids_.J2);
  // With both ends on one point the pipe has no direction to measure along, so the pump and the
  // fittings marks must fall back to the start point.
  j2.x = ids_.TankPoint.X;
  j2.y = ids_.TankPoint.Y;
  Draw();
  const TPump& pump = *Net().GetPipe(ids_.PumpPipe).Pump;
  EXPECT_EQ(pump.x, ids_.TankPoint.X);
  EXPECT_EQ(pump.y, ids_.TankPoint.Y);
  const TPipe& pipe = Net().GetPipe(ids_.PumpPipe);
  EXPECT_EQ(pipe.EntryFittingsx, ids_.TankPoint.X);
  EXPECT_EQ(pipe.ExitFittingsx, ids_.TankPoint.X);
}

// Pairs a stored percentage with the distance it must lead to. A plain share such as 30 % of 400
// gives 120, the default place is 400 - 25 = 375, and 1 % would give 4, which is raised to s = 11.
struct ComponentPlace {
  double Percentage;
  int ExpectedX;  // along the 400-unit level pipe from J2
};

class ComponentPlaceTest : public DrawingPassTest, public ::testing::WithParamInterface<ComponentPlace> {};

// J2 (a joint) to J3: s = 4 + 7 = 11, e = 4 + 15 + 6 (image 0) = 25.
TEST_P(ComponentPlaceTest, ComponentIsPlacedFromItsPercentage) {
  TPipe& pipe = Net().GetPipe(ids_.ComponentPipe);
  pipe.ComponentPressurePositionPercentageAlongPipe = GetParam().Percentage;
  Draw();
  EXPECT_EQ(pipe.ComponentPressurex, ids_.J2Point.X + GetParam().ExpectedX);
  EXPECT_EQ(pipe.ComponentPressurey, ids_.J2Point.Y);
}

INSTANTIATE_TEST_SUITE_P(Places, ComponentPlaceTest,
                         ::testing::Values(ComponentPlace{95, 375},  // the default place e before the end
                                           ComponentPlace{90, 375},  // 90 and above: the default place
                                           ComponentPlace{30, 120},  // the fixture's 30 %
                                           ComponentPlace{10, 40},   // 10 % on a long pipe
                                           ComponentPlace{1, 11}));  // never closer than s

TEST_F(DrawingPassTest, ClosedPipeLabelIsSilverInBothModes) {
  // Results mode can colour pipes by their values, so both modes are tried to show that a closed
  // pipe's label does not follow them.
  for (const bool results : {false, true}) {
    Draw(TDrawingPassOptions{results, true});
    const TCanvasCall* label = TextCall("P5 - Closed");
    ASSERT_NE(label, nullptr) << results;
    EXPECT_EQ(label->Font.Color, 0xC0C0C0u) << results;
  }
}

TEST_F(DrawingPassTest, ClosedPipeLabelIsCutTo29Characters) {
  Net().GetPipe(ids_.ClosedPipe).Name = "A rather long closed pipe name";
  Draw();
  // The name alone has 30 characters, so the cut at 29 takes its last letter and the whole closed
  // ending, leaving "A rather long closed pipe nam".
  EXPECT_NE(FirstText(std::string("A rather long closed pipe name - Closed").substr(0, 29)), -1);
}

// Pairs a frame number with the ids it must highlight. Frame 0 picks the even ids and frame 1 the
// odd ones; 2 is no possible remainder of a division by two, so nothing is highlighted.
struct AnimationCase {
  int AnimateId;
  bool OddHighlighted;
  bool EvenHighlighted;
};

class AnimationTest : public DrawingPassTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(AnimationTest, HighlightsFollowAnimateId) {
  TDrawingPassOptions options{true, false, true, GetParam().AnimateId, true};
  Draw(options);
  EXPECT_TRUE(StretchDraws().empty());
  // Nodes are checked both ways, highlighted when expected and plain when not, so a frame that
  // highlights too much fails as well.
  for (int id = Net().GetNextNodeId(0); id > 0; id = Net().GetNextNodeId(id)) {
    const TNode& node = Net().GetNode(id);
    const bool expected = id % 2 == 1 ? GetParam().OddHighlighted : GetParam().EvenHighlighted;
    EXPECT_EQ(HasDot(node.x, node.y, 18, 0x00FFFF), expected) << "node " << id;
  }
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
    const TNodeLink link = Net().GetNodeLink(i);
    const TPipe& pipe = Net().GetPipe(link.PipeId);
    const TNode& from = Net().GetNode(link.FromNodeId);
    const TNode& to = Net().GetNode(link.ToNodeId);
    // The band is a yellow line between the pipe's own end points, eight units wider than the
    // pipe, which leaves four units showing on each side.
    const bool band = First([&](const TCanvasCall& c) {
                        return c.Op == TCanvasOp::LineTo && c.Pen.Color == 0x00FFFF &&
                               c.Pen.Width == pipe.LineWidth + 8 && c.Points[0] == TPoint{from.x, from.y} &&
                               c.Points[1] == TPoint{to.x, to.y};
                      }) >= 0;
    const bool expected = link.PipeId % 2 == 1 ? GetParam().OddHighlighted : GetParam().EvenHighlighted;
    EXPECT_EQ(band, expected) << "pipe " << link.PipeId;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, AnimationTest,
                         ::testing::Values(AnimationCase{0, false, true}, AnimationCase{1, true, false},
                                           AnimationCase{2, false, false}));

TEST_F(DrawingPassTest, WrittenBackPositionsAreWhereThingsWereDrawn) {
  Net().ConfigOptions.ShowFittingsBends = true;
  Draw();
  // Pipe labels: the text's anchor.
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
    const TPipe& pipe = Net().GetPipe(Net().GetNodeLink(i).PipeId);
    const TCanvasCall* label = TextCall(pipe.Name);
    ASSERT_NE(label, nullptr) << pipe.Name;
    EXPECT_EQ(label->Points[0], (TPoint{pipe.labelx, pipe.labely})) << pipe.Name;
  }
  // Node labels at the default places stored by this pass.
  const TNode& tank = Net().GetNode(ids_.Tank);
  ASSERT_NE(TextCall("Tank1"), nullptr);
  // A node label is stored as a distance from its node, whereas a pipe label's labelx and labely
  // are places on the surface. Code that moves either must keep the two apart.
  EXPECT_EQ(TextCall("Tank1")->Points[0], (TPoint{tank.x + tank.labelRelativex, tank.y + tank.labelRelativey}));
  EXPECT_NE(tank.labelRelativey, 0);
  // Fittings marks s along the pipe and e before its end; pump at d.
  const TPipe& pumpPipe = Net().GetPipe(ids_.PumpPipe);
  EXPECT_EQ(pumpPipe.EntryFittingsx, ids_.TankPoint.X + 16);
  EXPECT_EQ(pumpPipe.EntryFittingsy, ids_.TankPoint.Y);
  EXPECT_EQ(pumpPipe.FittingsPositionPercentageAlongPipe, 0.0);
  // The component and the valve where their symbols' pipe point is.
  const TPipe& componentPipe = Net().GetPipe(ids_.ComponentPipe);
  EXPECT_EQ(componentPipe.ComponentPressurex, ids_.J2Point.X + 120);
  const TPipe& valvePipe = Net().GetPipe(ids_.ValvePipe);
  const TNode& j4 = Net().GetNode(ids_.J4);
  EXPECT_EQ(valvePipe.FlowControlx, j4.x);
  // The valve shares J4's x and lies 26 less in y, the same 26 units that the valve cases below
  // keep from the end node.
  EXPECT_EQ(valvePipe.FlowControly, j4.y - 26);
  // The free text's far corner: one line of 4 characters, turned by 30°.
  const TFreeText& text = Net().GetFreeText(1);
  EXPECT_GT(text.xEnd, text.x);
  EXPECT_GT(text.yEnd, 0);
  const TCanvasCall* drawn = TextCall("Note");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->Points[0], (TPoint{text.x, text.y}));
  // Escapement counts in tenths of a degree, so a turn of 30° is recorded as 300.
  EXPECT_EQ(drawn->Font.Escapement, 300);
}

TEST_F(DrawingPassTest, FreeTextEndIsTheTurnedFarCorner) {
  TFreeText& text = Net().GetFreeText(1);
  text.Angle = 0;
  text.TextStrings = {"ab", "abcd"};
  Draw();
  // 10-point text at 96 per inch: p = 13, 7 units a character, 15 high.
  EXPECT_EQ(text.xEnd, text.x + 4 * 7);
  // The width follows the longest line, so abcd gives 4 x 7 = 28, and the two lines give 2 x 15 =
  // 30 of height. At angle 0 these are simply added to the text's place.
  EXPECT_EQ(text.yEnd, text.y + 15 + 15);
  const TCanvasCall* second = TextCall("abcd");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Points[0], (TPoint{text.x, text.y + 15}));
}

TEST_F(DrawingPassTest, ResultsColourEachOpenPipeByItsVelocity) {
  Net().solvedSuccessful = true;
  Net().ConfigOptions.UseResultsColors = true;
  Net().ConfigOptions.ResultsColorItem = TResultsColorItemEnum::ResultsVelocity;
  double v = 0.5;
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
    Net().GetPipe(Net().GetNodeLink(i).PipeId).Velocity_ms = v;
    v += 0.7;
  }
  // The range comes from the velocities just set, so this call must precede both the drawing and
  // the lookup of the expected colours; otherwise they would be scaled to limits that do not fit
  // these values.
  Net().SetResultsColorItemMinMaxValues();
  Draw(TDrawingPassOptions{true, true});
  std::vector<TColor> seen;
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
    const TNodeLink link = Net().GetNodeLink(i);
    const TPipe& pipe = Net().GetPipe(link.PipeId);
    const TNode& from = Net().GetNode(link.FromNodeId);
    const TNode& to = Net().GetNode(link.ToNodeId);
    const TColor expected = Net().GetColorFromItemMinMaxValues(pipe.Velocity_ms);
    const bool drawn = First([&](const TCanvasCall& c) {
                         return c.Op == TCanvasOp::LineTo && c.Pen.Color == expected && c.Pen.Width == pipe.LineWidth &&
                                c.Points[0] == TPoint{from.x, from.y} && c.Points[1] == TPoint{to.x, to.y};
                       }) >= 0;
    EXPECT_TRUE(drawn) << "pipe " << link.PipeId;
    seen.push_back(expected);
  }
  std::sort(seen.begin(), seen.end());
  // unique drops only neighbouring duplicates, hence the sort. At least three different colours
  // must remain, or the loop above could pass with the pipes in a single colour.
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 2);
}

TEST_F(DrawingPassTest, DesignModeKeepsThePipesOwnColour) {
  Draw();
  const TPipe& pipe = Net().GetPipe(ids_.PumpPipe);
  EXPECT_GE(First([&](const TCanvasCall& c) {
              return c.Op == TCanvasOp::LineTo && c.Pen.Color == pipe.LineColor && c.Points[0] == ids_.TankPoint &&
                     c.Points[1] == ids_.J2Point;
            }),
            0);
}

// A pressure-reducing valve with a stored percentage below 5 on a level pipe
// 100 units long is drawn 26 units before its end node at once, and stays.
TEST_F(DrawingPassTest, PressureReducingValveAtThreePercentIsPlacedBeforeItsEndOnTheFirstPass) {
  TNetworkBuilder build(Net());
  const int a = build.Joint(4000, 2000);
  const int b = build.Joint(4100, 2000);
  const int pipeId = build.Pipe(a, b, 10.0);
  TPipe& pipe = Net().GetPipe(pipeId);
  testing::AddValve(pipe, TControlType::PRV, 0);
  pipe.FlowControlPositionPercentageAlongPipe = 3;
  Draw();
  EXPECT_EQ(pipe.FlowControlx, 4074);
  EXPECT_EQ(pipe.FlowControly, 2000);
  // 26 units before the end of a 100-unit pipe is 74 %. The stored value must lie slightly above
  // that, and the second pass starts from it instead of from 3, so it has to lead back to 4074.
  EXPECT_NEAR(pipe.FlowControlPositionPercentageAlongPipe, 74.0, 0.001);
  EXPECT_GT(pipe.FlowControlPositionPercentageAlongPipe, 74.0);
  Draw();
  EXPECT_EQ(pipe.FlowControlx, 4074);
  EXPECT_EQ(pipe.FlowControly, 2000);
}

struct ValveCase {
  TControlType Type;
  double Percentage;
  int Length;     // level pipe to the right
  int ExpectedX;  // from the start node
};

class ValvePlaceTest : public DrawingPassTest, public ::testing::WithParamInterface<ValveCase> {};

TEST_P(ValvePlaceTest, ControlValveIsPlacedFromItsPercentage) {
  TNetworkBuilder build(Net());
  const int a = build.Joint(4000, 2000);
  const int b = build.Joint(4000 + GetParam().Length, 2000);
  const int pipeId = build.Pipe(a, b, 10.0);
  TPipe& pipe = Net().GetPipe(pipeId);
  testing::AddValve(pipe, GetParam().Type).FlowControl_m3s = 0.01;
  pipe.FlowControlPositionPercentageAlongPipe = GetParam().Percentage;
  Draw();
  EXPECT_EQ(pipe.FlowControlx - 4000, GetParam().ExpectedX);
  EXPECT_EQ(pipe.FlowControly, 2000);
}

// The percentages of 3, 4 and 4.9 are taken of 400 units whatever the pipe's length, so 4 % gives
// 16 on a pipe of 80. On a pipe of 10, 4.9 % would give 19.6, so the valve is held at the end
// node. The FCV shares of 50 and 99 use the real length, with 990 cut back to 974, while the PRV
// goes to 974 despite its 50 %.
INSTANTIATE_TEST_SUITE_P(Places, ValvePlaceTest,
                         ::testing::Values(ValveCase{TControlType::PRV, 50, 1000, 974},  // 26 units before the end
                                           ValveCase{TControlType::FCV, 50, 1000, 500},  // at its percentage
                                           ValveCase{TControlType::FCV, 99, 1000,
                                                     974},  // at most 26 units before the end
                                           ValveCase{TControlType::FCV, 3, 1000, 12},  // 3 % of the rescaled 400 units
                                           ValveCase{TControlType::BPV, 3, 1000, 12},
                                           ValveCase{TControlType::BPV, 4, 80, 16},      // 16 of the rescaled 400 units
                                           ValveCase{TControlType::BPV, 4.9, 10, 10}));  // never beyond the end node

TEST_F(DrawingPassTest, CanvasIsClosedWhenThePassFails) {
  TMetaFileDrawing surface(2000, 1000);
  // A link naming a pipe that does not exist makes the pass throw.
  Net().NodeLinks[1].PipeId = 100000;
  // The exception must reach the caller with the canvas already closed, because a canvas left open
  // would make the next attempt to create one on this surface throw.
  EXPECT_ANY_THROW(surface.DrawMetaFileFromNetwork(Net(), states_, false, true, false, 0, true, false));
  EXPECT_FALSE(surface.IsOpen());
}

}  // namespace
}  // namespace corvane
