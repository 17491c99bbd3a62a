// The screen updater without a window: inside a turn of the event loop any
// number of announcements bring the screen up to date once, each part only
// for the changes it shows; typed data waits for its field; a wait or a box
// sees the screen drawn first.

#include "mainwindow/screen_updater.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <string>

#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

struct TPartCounts {
  int Panels = 0;
  int FluidList = 0;
  int FluidListFollowing = 0;
  int Keys = 0;
  int Drawing = 0;
  int Marks = 0;
};

class ScreenUpdaterTest : public ::testing::Test {
 protected:
  ScreenUpdaterTest()
      : updater_(TScreenParts{[this] { ++counts_.Panels; },
                              [this](bool follow) {
                                ++counts_.FluidList;
                                if (follow) ++counts_.FluidListFollowing;
                              },
                              [this] { ++counts_.Keys; }, [this] { ++counts_.Drawing; }, [this] { ++counts_.Marks; }}) {
  }

  // Runs `turn` as one turn of a running event loop and lets the loop go on
  // until the updater's turn is over.
  void InOneTurn(const std::function<void()>& turn) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
      turn();
      QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
  }

  TPartCounts counts_;
  TScreenUpdater updater_;
};

TEST_F(ScreenUpdaterTest, ATurnsAnnouncementsAreDrawnOnce) {
  InOneTurn([this] {
    updater_.DocumentChanged(TChange::Selection);
    updater_.DocumentChanged(TChange::Data);
    updater_.DocumentChanged(TChange::Moved);
    EXPECT_EQ(counts_.Drawing, 0);
  });
  EXPECT_EQ(updater_.Updates(), 1);
  EXPECT_EQ(counts_.Drawing, 1);
  EXPECT_EQ(counts_.Panels, 1);
  EXPECT_EQ(counts_.FluidList, 1);
  EXPECT_EQ(counts_.FluidListFollowing, 1);
  EXPECT_EQ(counts_.Keys, 1);
}

struct TPartsCase {
  TChange change;
  int panels;
  int fluidList;
  int keys;
};

class ScreenUpdaterParts : public ScreenUpdaterTest, public ::testing::WithParamInterface<TPartsCase> {};

TEST_P(ScreenUpdaterParts, EachPartFollowsWhatItShows) {
  InOneTurn([this] { updater_.DocumentChanged(GetParam().change); });
  EXPECT_EQ(counts_.Drawing, 1);
  EXPECT_EQ(counts_.Panels, GetParam().panels);
  EXPECT_EQ(counts_.FluidList, GetParam().fluidList);
  EXPECT_EQ(counts_.Keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenUpdaterParts,
                         ::testing::Values(TPartsCase{TChange::Items, 1, 1, 0}, TPartsCase{TChange::Data, 1, 1, 1},
                                           TPartsCase{TChange::Results, 1, 1, 1},
                                           TPartsCase{TChange::Selection, 1, 1, 0}, TPartsCase{TChange::View, 0, 0, 0},
                                           TPartsCase{TChange::Moved, 0, 0, 0}));

TEST_F(ScreenUpdaterTest, MarksAloneAreDrawnOverTheLastDrawing) {
  InOneTurn([this] {
    updater_.DocumentChanged(TChange::Marks);
    updater_.DocumentChanged(TChange::Marks);
  });
  EXPECT_EQ(counts_.Marks, 1);
  EXPECT_EQ(counts_.Drawing, 0);
  EXPECT_EQ(counts_.Panels, 0);
  // With anything else of the drawing in the same turn, the drawing's pass
  // draws the marks too.
  InOneTurn([this] {
    updater_.DocumentChanged(TChange::Marks);
    updater_.DocumentChanged(TChange::View);
  });
  EXPECT_EQ(counts_.Marks, 1);
  EXPECT_EQ(counts_.Drawing, 1);
}

TEST_F(ScreenUpdaterTest, TypedDataWaitsForItsFieldAndIsDrawnAlone) {
  InOneTurn([this] { updater_.DocumentChanged(TChange::Typed); });
  EXPECT_EQ(counts_.Drawing, 0);
  EXPECT_EQ(updater_.Pending(), TChange::Typed);
  InOneTurn([this] { updater_.FieldConfirmed(); });
  EXPECT_EQ(counts_.Drawing, 1);
  EXPECT_EQ(counts_.Panels, 0);
  // Enter or Tab draws the drawing whether or not anything was typed.
  InOneTurn([this] { updater_.FieldConfirmed(); });
  EXPECT_EQ(counts_.Drawing, 2);
}

TEST_F(ScreenUpdaterTest, ABoxOrAWaitSeesTheScreenDrawnFirst) {
  TScriptedPrompt script;
  TScreenDrawingPrompt prompt(script, updater_);
  int drawnWhenAsked = -1;
  script.OnAsk = [&](const std::string&) { drawnWhenAsked = counts_.Drawing; };
  InOneTurn([&] {
    updater_.DocumentChanged(TChange::Data);
    script.Expect(TMsgDlgType::mtInformation, "Said", TModalResult::mrOk);
    prompt.Information("Said");
    // Nothing is left for the end of the turn.
    updater_.DrawNow();
  });
  EXPECT_EQ(drawnWhenAsked, 1);
  EXPECT_EQ(counts_.Drawing, 1);
  EXPECT_EQ(script.Asked().size(), 1u);
}

// A zone chosen in the fluid list is shown by the list alone: before a box
// that asks about it, and at the end of a turn; nothing is drawn for it.
TEST_F(ScreenUpdaterTest, AChosenZoneIsShownByTheFluidListAlone) {
  TScriptedPrompt script;
  TScreenDrawingPrompt prompt(script, updater_);
  int listWhenAsked = -1;
  script.OnAsk = [&](const std::string&) { listWhenAsked = counts_.FluidList; };
  InOneTurn([&] {
    updater_.DocumentChanged(TChange::CurrentZone);
    script.Expect(TMsgDlgType::mtConfirmation, "Asked", TModalResult::mrNo);
    prompt.YesNo("Asked");
  });
  EXPECT_EQ(listWhenAsked, 1);
  InOneTurn([this] { updater_.DocumentChanged(TChange::CurrentZone); });
  EXPECT_EQ(counts_.FluidList, 2);
  EXPECT_EQ(counts_.FluidListFollowing, 0);
  EXPECT_EQ(counts_.Panels, 0);
  EXPECT_EQ(counts_.Keys, 0);
  EXPECT_EQ(counts_.Drawing, 0);
  EXPECT_EQ(counts_.Marks, 0);
  EXPECT_EQ(updater_.Updates(), 0);
  EXPECT_EQ(updater_.Pending(), TChange::None);
}

TEST_F(ScreenUpdaterTest, OutsideAnEventLoopAnAnnouncementIsDrawnAtOnce) {
  updater_.DocumentChanged(TChange::Selection);
  EXPECT_EQ(counts_.Drawing, 1);
  EXPECT_EQ(updater_.Pending(), TChange::None);
}

}  // namespace
}  // namespace corvane::testing
