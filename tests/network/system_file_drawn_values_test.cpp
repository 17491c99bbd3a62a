// What a system file holds of the drawing and of a pump's curve, held to
// what the program can work with: a place, offset or size beyond what the
// drawing holds is replaced at read and said, so the drawing's sums of them
// cannot overflow; a pump curve flow beyond what the points grid takes is
// refused at read naming the pump and the point, so its mass flow, worked
// out before every solve and saved, stays a number.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "items/drawing_extent.h"
#include "network/calculate_command.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "support/grid_network.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "system_file_samples.h"

namespace corvane {
namespace {

using testing::BuildFullNetwork;
using testing::ExpectReadReplacing;
using testing::SavedSystem;
using testing::TScriptedPrompt;
using testing::TTempFolder;

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kDrawnIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kDrawnIntMin = std::numeric_limits<std::int32_t>::min();

bool LoadBytes(TNetwork& network, const Bytes& bytes, IPrompt& prompt) {
  TBinaryReader reader(bytes);
  return network.Load(reader, prompt);
}

std::string ValuesReplaced(const std::string& line) {
  return "Values that the file holds are beyond what their entries take and have been replaced.\r\r" + line + "\r";
}

std::string FileRefusal(const std::string& line) { return std::string(kSystemFileFormatError) + "\r" + line; }

// ---- Places, offsets and sizes drawn ----

// A drawn integer of the file: where it is, what the drawing holds and what
// replaces a value beyond that.
using TDrawnInteger = testing::TReplacedInteger;

std::int32_t Nearest(std::int32_t value, std::int32_t first, std::int32_t last) {
  return value < first ? first : (value > last ? last : value);
}
std::int32_t NearestX(std::int32_t v) { return Nearest(v, -25260, 50520); }
std::int32_t NearestY(std::int32_t v) { return Nearest(v, -13330, 26660); }

TDrawnInteger PlaceX(const char* what, std::function<std::int32_t&(TNetwork&)> field, std::string place,
                     const char* name) {
  return {what, std::move(field), std::move(place), name, -25260, 50520, NearestX};
}
TDrawnInteger PlaceY(const char* what, std::function<std::int32_t&(TNetwork&)> field, std::string place,
                     const char* name) {
  return {what, std::move(field), std::move(place), name, -13330, 26660, NearestY};
}
TDrawnInteger OffsetX(const char* what, std::function<std::int32_t&(TNetwork&)> field, const char* name,
                      std::int32_t replacement) {
  return {
      what, std::move(field), "Node 2, J-2", name, -25260, 25260, [replacement](std::int32_t) {
            return replacement; }};
}
TDrawnInteger OffsetY(const char* what, std::function<std::int32_t&(TNetwork&)> field, const char* name,
                      std::int32_t replacement) {
  return {
      what, std::move(field), "Node 2, J-2", name, -13330, 13330, [replacement](std::int32_t) {
            return replacement; }};
}

TBackgroundImage& ImageSlot(TNetwork& n, int slot) { return n.BackgroundImages[static_cast<std::size_t>(slot)]; }

class SystemFileDrawnInteger : public ::testing::TestWithParam<std::tuple<TDrawnInteger, std::int32_t>> {};

TEST_P(SystemFileDrawnInteger, BeyondTheDrawingIsReplacedAndSaid) {
  const auto& [drawn, value] = GetParam();
  TNetwork source;
  BuildFullNetwork(source);
  drawn.field(source) = value;
  const bool held = value >= drawn.first && value <= drawn.last;
  const std::int32_t expected = held ? value : drawn.replacement(value);
  TNetwork n;
  ExpectReadReplacing(source,
                      held
                          ? std::string()
                          : ValuesReplaced(drawn.place + ": the " + drawn.name + " is " + std::to_string(value) +
                                           ", beyond what the drawing holds (" + std::to_string(drawn.first) + " to " +
                                           std::to_string(drawn.last) + "); " + std::to_string(expected) + " is used."),
                      n);
  EXPECT_EQ(drawn.field(n), expected);
  // The box the drawing and its report take in stays about the area: the
  // sums of places, offsets and sizes cannot overflow.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  n.GetMinMaxXYPDFReport(x1, y1, x2, y2);
  EXPECT_GE(x1, -4 * kDrawingAreaMaxX);
  EXPECT_LE(x2, 4 * kDrawingAreaMaxX);
  EXPECT_GE(y1, -4 * kDrawingAreaMaxY);
  EXPECT_LE(y2, 4 * kDrawingAreaMaxY);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SystemFileDrawnInteger,
    ::testing::Combine(
        ::testing::Values(
            OffsetX(
                "node label x", [](TNetwork& n) -> std::int32_t& { return n.GetNode(2).labelRelativex; },
                "label x offset", 0),
            OffsetY(
                "node label y", [](TNetwork& n) -> std::int32_t& { return n.GetNode(2).labelRelativey; },
                "label y offset", 0),
            OffsetX(
                "demand in x", [](TNetwork& n) -> std::int32_t& { return n.GetNode(2).JointSupplyRelativeX; },
                "demand in arrow x offset", 12),
            OffsetY(
                "demand in y", [](TNetwork& n) -> std::int32_t& { return n.GetNode(2).JointSupplyRelativeY; },
                "demand in arrow y offset", -28),
            OffsetX(
                "demand out x", [](TNetwork& n) -> std::int32_t& { return n.GetNode(2).JointDischargeRelativeX; },
                "demand out arrow x offset", 12),
            OffsetY(
                "demand out y", [](TNetwork& n) -> std::int32_t& { return n.GetNode(2).JointDischargeRelativeY; },
                "demand out arrow y offset", 28),
            PlaceX(
                "pipe label x", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(1).labelx; }, "Pipe 1, Suction",
                "label x position"),
            PlaceY(
                "pipe label y", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(1).labely; }, "Pipe 1, Suction",
                "label y position"),
            PlaceX(
                "fittings x", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(1).EntryFittingsx; },
                "Pipe 1, Suction", "fittings x position"),
            PlaceY(
                "fittings y", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(1).EntryFittingsy; },
                "Pipe 1, Suction", "fittings y position"),
            PlaceX(
                "component x", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(2).ComponentPressurex; }, "Pipe 2",
                "component x position"),
            PlaceY(
                "component y", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(2).ComponentPressurey; }, "Pipe 2",
                "component y position"),
            PlaceX(
                "valve x", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(3).FlowControlx; }, "Pipe 3",
                "control valve x position"),
            PlaceY(
                "valve y", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(3).FlowControly; }, "Pipe 3",
                "control valve y position"),
            PlaceX(
                "pump x", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(1).Pump->x; }, "Pipe 1, Suction, pump",
                "symbol x position"),
            PlaceY(
                "pump y", [](TNetwork& n) -> std::int32_t& { return n.GetPipe(1).Pump->y; }, "Pipe 1, Suction, pump",
                "symbol y position"),
            PlaceX(
                "free text x", [](TNetwork& n) -> std::int32_t& { return n.GetFreeText(1).x; }, "Free text 1",
                "x position"),
            PlaceY(
                "free text y", [](TNetwork& n) -> std::int32_t& { return n.GetFreeText(1).y; }, "Free text 1",
                "y position"),
            PlaceX(
                "image x", [](TNetwork& n) -> std::int32_t& { return ImageSlot(n, 1).ImageX; }, "Background image 1",
                "x position"),
            PlaceY(
                "image y", [](TNetwork& n) -> std::int32_t& { return ImageSlot(n, 2).ImageY; }, "Background image 2",
                "y position"),
            TDrawnInteger{"image width", [](TNetwork& n) -> std::int32_t& { return ImageSlot(n, 1).ImageStretchWidth; },
                          "Background image 1", "width", -50520, 50520,
                          [](std::int32_t v) { return Nearest(v, -50520, 50520); }},
            TDrawnInteger{"image height",
                          [](TNetwork& n) -> std::int32_t& { return ImageSlot(n, 1).ImageStretchHeight; },
                          "Background image 1", "height", -26660, 26660,
                          [](std::int32_t v) { return Nearest(v, -26660, 26660); }}),
        ::testing::Values(0, -1, -13330, 13330, -13331, 26661, 50521, kDrawnIntMin, kDrawnIntMax)));

// A symbol scale the panels never give (the file holds any number) draws a
// symbol no wider than the drawing: the box of the report stays about it.
TEST(SystemFileDrawnInteger, ASymbolScaleOfAnySizeKeepsTheReportBoxAboutTheDrawing) {
  for (const double scale : {1e308, -1e308, 1e9, 0.0}) {
    SCOPED_TRACE(scale);
    TNetwork n;
    BuildFullNetwork(n);
    n.GetNode(2).NodeScale = scale;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    n.GetMinMaxXYPDFReport(x1, y1, x2, y2);
    EXPECT_GE(x1, -2 * kDrawingAreaMaxX);
    EXPECT_LE(x2, 3 * kDrawingAreaMaxX);
    EXPECT_GE(y1, -2 * kDrawingAreaMaxX);
    EXPECT_LE(y2, 3 * kDrawingAreaMaxX);
  }
}

// A system of the program's capacity, drawn as a program draws one, opens
// without a word: nothing it holds lies beyond the drawing.
TEST(SystemFileDrawnInteger, ASystemAtCapacityOpensWithoutAWord) {
  TNetwork source;
  ASSERT_EQ(testing::BuildGridNetwork(source, testing::CapacityGridOptions()), 1000);
  TNetwork n;
  ExpectReadReplacing(source, std::string(), n);
}

// Read from a file as the program opens one, a bit at a time: a replaced
// node value is said once, though the node pool is read twice, and a system
// at capacity opens without a word.
TEST(SystemFileDrawnInteger, AFileOpenedSaysANodeValueReplacedOnce) {
  const TTempFolder folder;
  TNetwork grid;
  ASSERT_EQ(testing::BuildGridNetwork(grid, testing::CapacityGridOptions()), 1000);
  const auto gridFile = folder.Path() / "grid.cvn";
  ASSERT_TRUE(grid.SaveSystemFile(gridFile));
  TNetwork openedGrid;
  TScriptedPrompt quiet;
  ASSERT_TRUE(openedGrid.LoadSystemFile(gridFile, quiet));
  EXPECT_EQ(openedGrid.GetPipeCount(), 1000);

  TNetwork source;
  BuildFullNetwork(source);
  source.GetNode(2).labelRelativex = kDrawnIntMax;
  const auto file = folder.Path() / "full.cvn";
  std::string error;
  ASSERT_TRUE(source.SaveSystemFile(file, &error)) << error;
  TNetwork opened;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                ValuesReplaced("Node 2, J-2: the label x offset is 2147483647, beyond what the drawing holds (-25260 "
                               "to 25260); 0 is used."));
  ASSERT_TRUE(opened.LoadSystemFile(file, prompt));
  EXPECT_EQ(opened.GetNode(2).labelRelativex, 0);
}

TEST(SystemFileDrawnInteger, TheLimitsAreTheDrawingArea) {
  EXPECT_EQ(kLargestPlaceX, 2 * kDrawingAreaMaxX);
  EXPECT_EQ(kLargestPlaceY, 2 * kDrawingAreaMaxY);
}

// The image dialog's layers, 1 to 3, and its opacity, 0 to 100: a value
// beyond them is replaced by the nearest one it takes.
TEST(SystemFileImageSetting, BeyondTheImageDialogIsReplacedAndSaid) {
  struct TCase {
    std::int32_t TBackgroundImage::*field;
    const char* name;
    std::int32_t first;
    std::int32_t last;
  };
  for (const TCase& c : {TCase{&TBackgroundImage::DisplayLayer, "display layer", 1, 3},
                         TCase{&TBackgroundImage::ImageOpacity, "opacity", 0, 100}}) {
    for (const std::int32_t value : {c.first - 1, c.first, c.last, c.last + 1, kDrawnIntMin, kDrawnIntMax}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value));
      TNetwork source;
      BuildFullNetwork(source);
      ImageSlot(source, 1).*c.field = value;
      const bool taken = value >= c.first && value <= c.last;
      const std::int32_t expected = value < c.first ? c.first : (value > c.last ? c.last : value);
      TNetwork n;
      ExpectReadReplacing(
          source,
          taken ? std::string()
                : ValuesReplaced("Background image 1: the " + std::string(c.name) + " is " + std::to_string(value) +
                                 ", which its entry does not take (" + std::to_string(c.first) + " to " +
                                 std::to_string(c.last) + "); " + std::to_string(expected) + " is used."),
          n);
      EXPECT_EQ(ImageSlot(n, 1).*c.field, expected);
    }
  }
}

// ---- A pump curve's flows ----

// The pump's flows are in m³/s; the points grid takes nine digits before the
// decimal mark in its widest unit, m³/sec.
constexpr const char* kGridFlowLimit = "1000000000.00000 m³/sec";

struct TCurveFlowCase {
  const char* set;
  bool base;
  int point;
  double flow;
  const char* bound;
};

std::ostream& operator<<(std::ostream& os, const TCurveFlowCase& c) {
  return os << c.set << " " << c.point << " " << c.flow;
}

void SetCurveFlow(TNetwork& n, const TCurveFlowCase& c) {
  TPump& pump = *n.GetPipe(1).Pump;
  (c.base ? pump.BaseDataPumpPoints : pump.PumpPoints).Points[c.point].Flow_m3s = c.flow;
}

class SystemFilePumpCurveFlow : public ::testing::TestWithParam<TCurveFlowCase> {};

// Points beyond the curve's count are read too: the mass flows of every
// point the record holds are worked out before a solve and saved.
TEST_P(SystemFilePumpCurveFlow, BeyondThePointsGridIsRefusedNamingThePoint) {
  const TCurveFlowCase& c = GetParam();
  TNetwork source;
  BuildFullNetwork(source);
  SetCurveFlow(source, c);
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(
      TMsgDlgType::mtInformation,
      FileRefusal(std::string("Pipe 1, Suction, pump, ") + c.set + " " + std::to_string(c.point) + ": the flow is " +
                  c.bound + ", which the pump data grid does not take (flows below " + kGridFlowLimit + ")."));
  EXPECT_FALSE(LoadBytes(n, SavedSystem(source), prompt));
  EXPECT_EQ(n.GetPipeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, SystemFilePumpCurveFlow,
    ::testing::Values(TCurveFlowCase{"point", false, 7, 1e308, "1000000000.00000 m³/sec or more"},
                      TCurveFlowCase{"point", false, 7, -1e308, "-1000000000.00000 m³/sec or less"},
                      TCurveFlowCase{"point", false, 2, 1e9, "1000000000.00000 m³/sec or more"},
                      TCurveFlowCase{"point", false, 10, -1e9, "-1000000000.00000 m³/sec or less"},
                      TCurveFlowCase{"base data point", true, 1, 1e308, "1000000000.00000 m³/sec or more"},
                      TCurveFlowCase{"base data point", true, 9, -1e308, "-1000000000.00000 m³/sec or less"}));

// A flow the grid takes, on a point beyond the curve's count, is read, its
// mass flow worked out by Calculate, and the system saved after the solve
// opens again as it was saved.
TEST(SystemFilePumpCurveFlow, WithinThePointsGridSolvesAndSavesWhole) {
  for (const double flow : {999999999.99999, -999999999.99999, -1.0, 5e-324, 0.0}) {
    SCOPED_TRACE(flow);
    TNetwork source;
    BuildFullNetwork(source);
    SetCurveFlow(source, TCurveFlowCase{"point", false, 8, flow, ""});
    SetCurveFlow(source, TCurveFlowCase{"base data point", true, 9, flow, ""});
    TNetwork n;
    TScriptedPrompt quiet;
    ASSERT_TRUE(LoadBytes(n, SavedSystem(source), quiet));
    n.SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints();
    const TPumpCurvePoint& point = n.GetPipe(1).Pump->PumpPoints.Points[8];
    EXPECT_EQ(point.Flow_m3s, flow);
    EXPECT_TRUE(std::isfinite(point.Flow_kgs));
    const TTempFolder folder;
    const auto file = folder.Path() / "pumped.cvn";
    std::string error;
    ASSERT_TRUE(n.SaveSystemFile(file, &error)) << error;
    TNetwork again;
    TScriptedPrompt quietAgain;
    ASSERT_TRUE(again.LoadSystemFile(file, quietAgain));
    EXPECT_EQ(again.GetPipe(1).Pump->PumpPoints.Points[8].Flow_kgs, point.Flow_kgs);
  }
}

}  // namespace
}  // namespace corvane
