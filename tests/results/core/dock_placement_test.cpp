/*
 * Checks where a docked window is placed and how its docking state is kept in the configuration
 * options. The parameterised cases hand DockedBounds a main window and compare the returned
 * rectangle. The fixture tests go through TDockSettings, which writes into the TConfigOptions it
 * was made from, so they call DockWindow, PlaceWindow or WindowMovedByUser and then read the
 * options back. The dock side is held twice, as chosen and as saved, and a test shows PlaceWindow
 * docking the window because the two differ.
 */
#include "results/core/dock_placement.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Bounds are listed as left, top, width, height.
struct TDockCase {
  TDockPosition position;
  TDockBounds main;
  TDockBounds expected;
};

class DockedBoundsTest : public ::testing::TestWithParam<TDockCase> {};

TEST_P(DockedBoundsTest, FollowsTheMainWindow) {
  const TDockCase& c = GetParam();
  const TDockFrame frame{c.main, 203, 1000};
  // The last argument is the floating rectangle: only the DockFloat case gets 1, 2, 3, 4 back, the
  // docked ones ignore it.
  EXPECT_EQ(DockedBounds(c.position, frame, TDockBounds{1, 2, 3, 4}), c.expected);
}

// Moving the main window by 50, 30 shifts the result by the same amount (212 + 50 = 262, 540 + 30
// = 570) and leaves its size alone. At 901 high, two fifths are 360.4, cut to 360, so the top is
// 901 - 360 = 541.
INSTANTIATE_TEST_SUITE_P(Sides, DockedBoundsTest,
                         ::testing::Values(
                             // 900 high: h 360, height 335, width 974, left + 212, top + 540.
                             TDockCase{TDockPosition::DockBottom, {0, 0, 1200, 900}, {212, 540, 974, 335}},
                             TDockCase{TDockPosition::DockBottom, {50, 30, 1200, 900}, {262, 570, 974, 335}},
                             // 1200 wide: w 400, left + 771, top + 133, height 720.
                             TDockCase{TDockPosition::DockRight, {0, 0, 1200, 900}, {771, 133, 400, 720}},
                             TDockCase{TDockPosition::DockRight, {50, 30, 1200, 900}, {821, 163, 400, 720}},
                             // Heights whose fifth parts are not whole truncate.
                             TDockCase{TDockPosition::DockBottom, {0, 0, 1200, 901}, {212, 541, 974, 335}},
                             TDockCase{TDockPosition::DockFloat, {0, 0, 1200, 900}, {1, 2, 3, 4}}));

class DockSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A floating window at no stored bounds, whatever the defaults are.
    options_.ResultsGridDockPosition = options_.ResultsGridDockPositionSaved = TDockPosition::DockFloat;
    options_.EditGridDockPosition = options_.EditGridDockPositionSaved = TDockPosition::DockFloat;
    options_.ResultsGridFormIsDocked = options_.EditGridFormIsDocked = false;
    settings_.Store(TDockBounds{});
    TDockSettings::EditGrid(options_).Store(TDockBounds{});
  }
  TConfigOptions options_;
  // Built from options_, so it must stay declared after it: members are initialised in order of
  // declaration.
  TDockSettings settings_ = TDockSettings::ResultsGrid(options_);
  TDockFrame frame_{{0, 0, 1200, 900}, 203, 1000};
};

TEST_F(DockSettingsTest, DockingAHiddenWindowChangesNothing) {
  TDockBounds bounds{5, 6, 7, 8};
  // The false says that the window is not visible; bounds must then keep what the caller put in.
  EXPECT_FALSE(DockWindow(TDockPosition::DockRight, settings_, frame_, false, bounds));
  EXPECT_EQ(bounds, (TDockBounds{5, 6, 7, 8}));
  EXPECT_FALSE(options_.ResultsGridFormIsDocked);
  EXPECT_EQ(options_.ResultsGridDockPosition, TDockPosition::DockFloat);
  EXPECT_EQ(options_.ResultsGridDockPositionSaved, TDockPosition::DockFloat);
}

TEST_F(DockSettingsTest, DockingSetsTheFlagsAndPlacingStoresTheBounds) {
  TDockBounds bounds{5, 6, 7, 8};
  ASSERT_TRUE(DockWindow(TDockPosition::DockRight, settings_, frame_, true, bounds));
  EXPECT_EQ(bounds, (TDockBounds{771, 133, 400, 720}));
  EXPECT_TRUE(options_.ResultsGridFormIsDocked);
  EXPECT_EQ(options_.ResultsGridDockPosition, TDockPosition::DockRight);
  EXPECT_EQ(options_.ResultsGridDockPositionSaved, TDockPosition::DockRight);
  TDockBounds placed;
  ASSERT_TRUE(PlaceWindow(settings_, frame_, false, TDockBounds{}, placed));
  EXPECT_EQ(placed, (TDockBounds{771, 133, 400, 720}));
  EXPECT_EQ(options_.ResultsGridUndockedPosLeft, 771);
  EXPECT_EQ(options_.ResultsGridUndockedPosTop, 133);
  EXPECT_EQ(options_.ResultsGridUndockedPosWidth, 400);
  EXPECT_EQ(options_.ResultsGridUndockedPosHeight, 720);
}

TEST_F(DockSettingsTest, AMaximisedWindowIsNeverMoved) {
  options_.ResultsGridFormIsDocked = true;
  options_.ResultsGridDockPosition = TDockPosition::DockBottom;
  TDockBounds placed{1, 1, 1, 1};
  EXPECT_FALSE(PlaceWindow(settings_, frame_, true, TDockBounds{}, placed));
  EXPECT_EQ(placed, (TDockBounds{1, 1, 1, 1}));
  // Still the zero that SetUp stored, so a refused placement stores no bounds either.
  EXPECT_EQ(options_.ResultsGridUndockedPosWidth, 0);
}

TEST_F(DockSettingsTest, AMoveByTheUserFloatsTheWindowAtItsBounds) {
  options_.ResultsGridFormIsDocked = true;
  options_.ResultsGridDockPosition = TDockPosition::DockBottom;
  options_.ResultsGridDockPositionSaved = TDockPosition::DockBottom;
  WindowMovedByUser(settings_, TDockBounds{40, 50, 600, 300});
  EXPECT_FALSE(options_.ResultsGridFormIsDocked);
  TDockBounds placed;
  // The bounds passed in are empty, so 40, 50, 600, 300 can only come from what the move stored.
  ASSERT_TRUE(PlaceWindow(settings_, frame_, false, TDockBounds{}, placed));
  EXPECT_EQ(placed, (TDockBounds{40, 50, 600, 300}));
}

TEST_F(DockSettingsTest, ADockSideChangedInTheConfigurationDocksAgain) {
  options_.ResultsGridDockPosition = TDockPosition::DockBottom;
  options_.ResultsGridDockPositionSaved = TDockPosition::DockFloat;
  TDockBounds placed;
  ASSERT_TRUE(PlaceWindow(settings_, frame_, false, TDockBounds{}, placed));
  EXPECT_TRUE(options_.ResultsGridFormIsDocked);
  EXPECT_EQ(placed, (TDockBounds{212, 540, 974, 335}));
  // The saved side has caught up with the chosen one, so the same change is not pending any more.
  EXPECT_EQ(options_.ResultsGridDockPositionSaved, TDockPosition::DockBottom);
}

TEST_F(DockSettingsTest, TheEditGridHasItsOwnSettings) {
  // Made from the same options_ as settings_, so a write to the wrong grid's fields would show in
  // the last check.
  const TDockSettings edit = TDockSettings::EditGrid(options_);
  TDockBounds bounds;
  ASSERT_TRUE(DockWindow(TDockPosition::DockBottom, edit, frame_, true, bounds));
  EXPECT_TRUE(options_.EditGridFormIsDocked);
  EXPECT_FALSE(options_.ResultsGridFormIsDocked);
}

}  // namespace
}  // namespace corvane
