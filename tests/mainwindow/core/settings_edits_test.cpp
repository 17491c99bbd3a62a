// The settings dialogs' edits through the tab's document: each operation on
// the tank loop (with a background image and a free text) in a table, with
// what it stores, whether the tab counts as changed after it and what the
// document announces.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "mainwindow/core/network_document.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

// Keeps the announcements in the order they come. The table compares the whole list, so a repeated
// or extra announcement fails a row just as a missing one does.
class TSettingsEditListener : public IDocumentListener {
 public:
  void DocumentChanged(TChange what) override { Heard.push_back(what); }
  std::vector<TChange> Heard;
};

// The tank loop (nodes 1..6, pipes 1..6; T1 a tank, E6 an end pressure),
// with image 1 of 40 x 30 grey pixels and free text 1 "Pump house".
struct TSettingsSystem {
  TSettingsSystem() : Document(States) {
    Document.SetListener(&Listener);
    BuildTankLoopNetwork(Net());
    TBackgroundImage& image = Net().BackgroundImages[1];
    TRgbImage pixels;
    pixels.Width = 40;
    pixels.Height = 30;
    // Three bytes a pixel, so 40 * 30 * 3 = 3600 bytes, and the same value 90 in all three makes
    // the grey.
    pixels.Pixels.assign(40 * 30 * 3, 90);
    // An expectation that lets the constructor go on, since the fatal ASSERT macros return from
    // the function and cannot be used in a constructor. A failure here is reported in the test
    // that built the system.
    EXPECT_TRUE(PictureFromBytes(EncodeBitmap(pixels), image.Bitmap));
    image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
    // The adjusted picture starts out equal to the original, so the fade case can tell from a
    // difference between the two that it was rebuilt.
    image.BitmapAdjusted = image.Bitmap;
    image.ImageStretchWidth = 400;
    image.ImageStretchHeight = 300;
    image.ImageOpacity = 100;
    image.DisplayLayer = 2;
    Net().BackgroundImagesCount = 1;
    // The number handed back is kept, and the cases reach the text through it instead of assuming
    // that it is 1.
    FreeText = Net().AddFreeText("Pump house", 10000, 6000, 0, 10, TFontStyles{});
  }
  TNetwork& Net() { return Document.Network(); }

  // Must stay declared before Document: members are built in the order of declaration, and
  // Document takes States in its constructor.
  TNetworkStates States;
  TNetworkDocument Document;
  TSettingsEditListener Listener;
  int FreeText = 0;
};

// One row of the table. The test runs Before if there is one, then resets the changed flag and the
// heard list, then runs Operation and Stored, and last compares Changed and Heard. What Before
// marks or announces therefore does not count towards the row.
struct TSettingsEditCase {
  const char* Name;
  // Made before the operation, with nothing marked or heard yet.
  std::function<void(TSettingsSystem&)> Before;
  // May hold expectations of its own, for what Stored cannot see: the value a call returned, or a
  // value read before the call.
  std::function<void(TSettingsSystem&)> Operation;
  // Gets the system as const, so that checking does not edit it. It is called without a test for
  // null, so a row with nothing to check must still give an empty lambda; an empty std::function
  // would throw.
  std::function<void(const TSettingsSystem&)> Stored;
  bool Changed;
  std::vector<TChange> Heard;
};

// Found by GoogleTest through the namespace of its argument, so a failing row is reported by its
// name instead of as raw bytes.
void PrintTo(const TSettingsEditCase& c, std::ostream* os) { *os << c.Name; }

class SettingsEditsTable : public ::testing::TestWithParam<TSettingsEditCase> {};

TEST_P(SettingsEditsTable, StoresMarksAndAnnouncesAsTheDialogsNeed) {
  const TSettingsEditCase& c = GetParam();
  TSettingsSystem system;
  if (c.Before) c.Before(system);
  // Reset after Before and not earlier. In the row that closes pipe 3 twice, the first closing
  // already marks the tab, and without this line the flag would say nothing about the second.
  system.States.SystemUpdatedSinceLoad = false;
  system.Listener.Heard.clear();
  c.Operation(system);
  c.Stored(system);
  // Checked for false as well as true, so an operation that marks the tab without need fails its
  // row too.
  EXPECT_EQ(system.States.SystemUpdatedSinceLoad, c.Changed);
  EXPECT_EQ(system.Listener.Heard, c.Heard);
}

const std::vector<TChange> kNothing;
const std::vector<TChange> kSelection = {TChange::Selection};
const std::vector<TChange> kSettingsData = {TChange::Data};
const std::vector<TChange> kSettingsView = {TChange::View};
const std::vector<TChange> kItems = {TChange::Items};
// One announcement carrying both flags. Items and Data announced one after the other would give a
// list of two and not match.
const std::vector<TChange> kItemsAndData = {TChange::Items | TChange::Data};

TPipe DefaultPipeOfLength(double length_m) {
  TPipe pipe = MakePipe(length_m, 0.1);
  return pipe;
}

// Serves as the Before of the tick cases: pipe 2 alone becomes the kept selection that later ticks
// are compared with.
void SelectPipe2AndKeep(TSettingsSystem& s) {
  s.Net().GetPipe(2).Selected = true;
  s.Document.KeepSelectionForTicks();
}

// An edit as OK would give it, with Keep and Cancelled left at their defaults; the cases that
// delete or cancel change just one of them. The size goes in as an index, so 10 is looked up
// first, while the angle goes in as text.
TFreeTextEdit KeptText(const std::string& text) {
  TFreeTextEdit edit;
  edit.Text = text;
  edit.SizeIndex = FreeTextSizeIndex(10);
  edit.AngleText = "0";
  return edit;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Operations, SettingsEditsTable,
    ::testing::Values(
        TSettingsEditCase{"KeepingTheSelectionMarksNothing", nullptr,
            [](TSettingsSystem& s) { s.Net().GetPipe(3).Selected = true; s.Document.KeepSelectionForTicks(); },
            [](const TSettingsSystem& s) {
              // Keeping copies each pipe's Selected into SelectedSaved: pipe 3 was selected and
              // has it set, pipe 1 was not and has it clear.
              EXPECT_TRUE(s.Document.Network().GetPipe(3).SelectedSaved);
              EXPECT_FALSE(s.Document.Network().GetPipe(1).SelectedSaved);
            }, false, kNothing},
        TSettingsEditCase{"ATickOffTheKeptSelectionSetsStatusNine", SelectPipe2AndKeep,
            [](TSettingsSystem& s) { s.Document.TickPipes({{1, true}, {2, true}}, 1); },
            [](const TSettingsSystem& s) {
              EXPECT_TRUE(s.Document.Network().GetPipe(1).Selected);
              // The kept selection is pipe 2 and the ticks give pipes 1 and 2. As the two differ,
              // the status becomes 9 instead of the opening status 1 passed to TickPipes.
              EXPECT_EQ(s.States.SelectionStatus, 9);
            }, false, kSelection},
        TSettingsEditCase{"TicksBackToTheKeptSelectionGiveTheOpeningStatus", SelectPipe2AndKeep,
            [](TSettingsSystem& s) { s.Document.TickPipes({{1, false}, {2, true}}, 1); },
            [](const TSettingsSystem& s) { EXPECT_EQ(s.States.SelectionStatus, 1); }, false, kSelection},
        TSettingsEditCase{"NothingTickedGivesTheOpeningStatus", SelectPipe2AndKeep,
            [](TSettingsSystem& s) { s.Document.TickPipes({{2, false}}, 1); },
            [](const TSettingsSystem& s) {
              EXPECT_FALSE(s.Document.Network().GetPipe(2).Selected);
              // No pipe is selected now, which also differs from the kept pipe 2, yet the status
              // is the opening 1 and not 9: an empty selection goes before the comparison.
              EXPECT_EQ(s.States.SelectionStatus, 1);
            }, false, kSelection},
        TSettingsEditCase{"ANodeTickedSetsStatusNine",
            [](TSettingsSystem& s) { s.Document.KeepSelectionForTicks(); },
            [](TSettingsSystem& s) { s.Document.TickNodes({{3, true}}, 0); },
            [](const TSettingsSystem& s) {
              EXPECT_TRUE(s.Document.Network().GetNode(3).Selected);
              // Nothing was selected when the selection was kept, so node 3 is a difference and 9
              // replaces the opening status 0.
              EXPECT_EQ(s.States.SelectionStatus, 9);
            }, false, kSelection},
        TSettingsEditCase{"TheDefaultPipesLengthCopied", nullptr,
            [](TSettingsSystem& s) {
              s.Document.CopyDefaultPipeToPipes(TPipeCopyPart::Length, DefaultPipeOfLength(42), {1, 4}, s.Net().ConfigOptions);
            },
            [](const TSettingsSystem& s) {
              // A second, untouched system supplies the length pipe 2 was built with, so the row
              // holds no copy of the builder's number.
              const double untouched = TSettingsSystem().Document.Network().GetPipe(2).Length_m;
              EXPECT_DOUBLE_EQ(s.Document.Network().GetPipe(1).Length_m, 42);
              EXPECT_DOUBLE_EQ(s.Document.Network().GetPipe(2).Length_m, untouched);
              EXPECT_DOUBLE_EQ(s.Document.Network().GetPipe(4).Length_m, 42);
            }, true, kSettingsData},
        TSettingsEditCase{"APipeClosed", nullptr,
            [](TSettingsSystem& s) {
              // The report counts the pipes whose state really changed, here the one that was
              // open.
              const TConfigCopyReport report = s.Document.ClosePipes({3}, s.Net().ConfigOptions);
              EXPECT_EQ(report.ChangedCount, 1);
            },
            [](const TSettingsSystem& s) { EXPECT_TRUE(s.Document.Network().IsPipeClosed(3)); }, true, kSettingsData},
        TSettingsEditCase{"AClosedPipeClosedAgainIsAnEditAllTheSame",
            [](TSettingsSystem& s) { s.Document.ClosePipes({3}, s.Net().ConfigOptions); },
            [](TSettingsSystem& s) {
              // Pipe 3 is closed already, so the report has no change and one logged entry. The
              // row still expects the tab marked and Data announced: closing pipes counts as an
              // edit whatever the report says.
              const TConfigCopyReport report = s.Document.ClosePipes({3}, s.Net().ConfigOptions);
              EXPECT_EQ(report.ChangedCount, 0);
              EXPECT_EQ(report.LoggedCount, 1);
            },
            [](const TSettingsSystem& s) { EXPECT_TRUE(s.Document.Network().IsPipeClosed(3)); }, true, kSettingsData},
        TSettingsEditCase{"AClosedPipeOpened",
            [](TSettingsSystem& s) { s.Document.ClosePipes({3}, s.Net().ConfigOptions); },
            [](TSettingsSystem& s) { s.Document.OpenPipes({3}, s.Net().ConfigOptions); },
            [](const TSettingsSystem& s) { EXPECT_FALSE(s.Document.Network().IsPipeClosed(3)); }, true, kSettingsData},
        TSettingsEditCase{"AnElevationCopied", nullptr,
            [](TSettingsSystem& s) {
              s.Document.CopyToNodes(TNodeCopyPart::Elevation, 0, 12.5, {2, 3}, s.Net().ConfigOptions);
            },
            [](const TSettingsSystem& s) {
              EXPECT_DOUBLE_EQ(s.Document.Network().GetNode(2).Elevation_m, 12.5);
              EXPECT_DOUBLE_EQ(s.Document.Network().GetNode(3).Elevation_m, 12.5);
              // Node 4 was not in the list {2, 3} and must keep its elevation of 0.
              EXPECT_DOUBLE_EQ(s.Document.Network().GetNode(4).Elevation_m, 0);
            }, true, kSettingsData},
        TSettingsEditCase{"AnImageAndElevationCopyIsAnEditEvenOnATank", nullptr,
            [](TSettingsSystem& s) {
              // Node 1 is the tank. It takes the elevation of 3 like other nodes, whereas a demand
              // set on it in a later row is not stored.
              s.Document.CopyToNodes(TNodeCopyPart::ImageAndElevation, 0, 3, {1}, s.Net().ConfigOptions);
            },
            [](const TSettingsSystem& s) { EXPECT_DOUBLE_EQ(s.Document.Network().GetNode(1).Elevation_m, 3); },
            true, kSettingsData},
        TSettingsEditCase{"ADemandOnAJointSet", nullptr,
            [](TSettingsSystem& s) {
              s.Document.SetJointDemands(true, TFlowType::MassFlow, 5, {2}, s.Net().ConfigOptions);
            },
            [](const TSettingsSystem& s) {
              // The mass flow of 5 is stored as 5 kg/s, with no conversion and with its sign kept.
              EXPECT_DOUBLE_EQ(s.Document.Network().GetNode(2).JointSupply_kgs, 5);
            }, true, kSettingsData},
        TSettingsEditCase{"ADemandOnATankOnlyDrawsAgain", nullptr,
            [](TSettingsSystem& s) {
              // A tank takes no joint demand: the refusal is logged once, the supply stays 0 and
              // the tab is not marked, but View is still announced. Compare the same call on node
              // 2 above, which stores 5 and announces Data.
              const TConfigCopyReport report =
                  s.Document.SetJointDemands(true, TFlowType::MassFlow, 5, {1}, s.Net().ConfigOptions);
              EXPECT_EQ(report.LoggedCount, 1);
            },
            [](const TSettingsSystem& s) {
              EXPECT_DOUBLE_EQ(s.Document.Network().GetNode(1).JointSupply_kgs, 0);
            }, false, kSettingsView},
        TSettingsEditCase{"ADemandMultiplied",
            [](TSettingsSystem& s) {
              // Gives node 3 a demand to multiply, since a factor on 0 would show nothing: 4 * 2.5
              // = 10.
              s.Document.SetJointDemands(true, TFlowType::MassFlow, 4, {3}, s.Net().ConfigOptions);
            },
            [](TSettingsSystem& s) { s.Document.MultiplyJointDemands(true, 2.5, {3}, s.Net().ConfigOptions); },
            [](const TSettingsSystem& s) {
              EXPECT_DOUBLE_EQ(s.Document.Network().GetNode(3).JointSupply_kgs, 10);
            }, true, kSettingsData},
        TSettingsEditCase{"AMultiplierOnATankOnlyDrawsAgain", nullptr,
            [](TSettingsSystem& s) { s.Document.MultiplyJointDemands(false, 2, {1}, s.Net().ConfigOptions); },
            [](const TSettingsSystem&) {}, false, kSettingsView},
        TSettingsEditCase{"TheOptionsOfOkAreLeftToTheCommandToAnnounce", nullptr,
            [](TSettingsSystem& s) {
              TConfigOptions options = s.Net().ConfigOptions;
              // Flipped instead of set, so the row sees a change whatever the default is.
              options.ShowNodeName = !options.ShowNodeName;
              // The options go in without a pipe, and the default pipe comes as an argument of its
              // own. The stored options must nevertheless end up with a pipe, the one of length
              // 77.
              options.DefaultPipe = nullptr;
              s.Document.ApplyConfigOptions(options, DefaultPipeOfLength(77), false);
            },
            [](const TSettingsSystem& s) {
              const TConfigOptions& o = s.Document.Network().ConfigOptions;
              EXPECT_EQ(o.ShowNodeName, !TSettingsSystem().Document.Network().ConfigOptions.ShowNodeName);
              // Fatal because the next line follows the pointer. It leaves just this lambda, so
              // the test still goes on to compare the flag and the announcements.
              ASSERT_NE(o.DefaultPipe, nullptr);
              EXPECT_DOUBLE_EQ(o.DefaultPipe->Length_m, 77);
            }, false, kNothing},
        TSettingsEditCase{"AnImagesFadeRebuildsItsPicture", nullptr,
            [](TSettingsSystem& s) {
              // Read before the edit, because the row checks that this value moves when the
              // adjusted picture is rebuilt. The height case below expects it to stay, as a
              // stretch alone needs no new picture.
              const std::uint64_t before = s.Net().BackgroundImages[1].AdjustedPictureChange;
              TBackgroundImageLook look = BackgroundImageLookOf(s.Net().BackgroundImages[1]);
              look.Opacity = 40;
              s.Document.SetBackgroundImageLook(1, look, true);
              EXPECT_NE(s.Net().BackgroundImages[1].AdjustedPictureChange, before);
            },
            [](const TSettingsSystem& s) {
              const TBackgroundImage& image = s.Document.Network().BackgroundImages[1];
              EXPECT_EQ(image.ImageOpacity, 40);
              EXPECT_NE(image.BitmapAdjusted, image.Bitmap);
            }, true, kSettingsData},
        TSettingsEditCase{"AnImagesHeightKeepsItsPicture", nullptr,
            [](TSettingsSystem& s) {
              const std::uint64_t before = s.Net().BackgroundImages[1].AdjustedPictureChange;
              TBackgroundImageLook look = BackgroundImageLookOf(s.Net().BackgroundImages[1]);
              // The look starts as a copy of the image's own, so the fields left alone are written
              // back as they were: the width stays 400 and the layer 2.
              look.StretchHeight = 250;
              s.Document.SetBackgroundImageLook(1, look, false);
              EXPECT_EQ(s.Net().BackgroundImages[1].AdjustedPictureChange, before);
            },
            [](const TSettingsSystem& s) {
              const TBackgroundImage& image = s.Document.Network().BackgroundImages[1];
              EXPECT_EQ(image.ImageStretchHeight, 250);
              EXPECT_EQ(image.ImageStretchWidth, 400);
              EXPECT_EQ(image.DisplayLayer, 2);
            }, true, kSettingsData},
        TSettingsEditCase{"AnImageDeleted", nullptr,
            [](TSettingsSystem& s) { s.Document.DeleteBackgroundImage(1); },
            [](const TSettingsSystem& s) { EXPECT_EQ(s.Document.Network().BackgroundImagesCount, 0); }, true,
            kItems},
        TSettingsEditCase{"TheReportOptionsAreNoEdit", nullptr,
            [](TSettingsSystem& s) {
              TReportOptions options = s.Net().ReportOptions;
              options.companyName = "North Basin Works";
              // The options are stored, but the row expects neither a mark nor an announcement,
              // unlike the image and fluid edits around it.
              s.Document.SetReportOptions(options);
            },
            [](const TSettingsSystem& s) {
              EXPECT_EQ(s.Document.Network().ReportOptions.companyName, "North Basin Works");
            }, false, kNothing},
        TSettingsEditCase{"TheFluidSavedIsTheCurrentZones", nullptr,
            [](TSettingsSystem& s) {
              TFluid glycol;
              // Copied from zone 1 so that the name is the one difference. The save names no zone,
              // and the row finds the fluid in zone 1, the current one of a fresh system.
              glycol.CopyFluid(s.Net().ZoneFluid(1));
              glycol.SetName("Glycol");
              s.Document.SaveCurrentZoneFluid(glycol);
            },
            [](const TSettingsSystem& s) {
              EXPECT_EQ(s.Document.Network().ZoneFluid(1).name, "Glycol");
            }, true, kSettingsData},
        TSettingsEditCase{"AFreeTextWritten", nullptr,
            [](TSettingsSystem& s) { EXPECT_TRUE(s.Document.ApplyFreeText(s.FreeText, KeptText("Plant room"))); },
            [](const TSettingsSystem& s) {
              EXPECT_EQ(s.Document.Network().GetFreeText(s.FreeText).TextStrings,
                        std::vector<std::string>{"Plant room"});
            }, true, kItemsAndData},
        TSettingsEditCase{"AFreeTextDeleted", nullptr,
            [](TSettingsSystem& s) {
              TFreeTextEdit edit = KeptText("Plant room");
              // Keep set to false deletes the text even though the edit carries new words, and the
              // call returns true because the document changed.
              edit.Keep = false;
              EXPECT_TRUE(s.Document.ApplyFreeText(s.FreeText, edit));
            },
            [](const TSettingsSystem& s) { EXPECT_EQ(s.Document.Network().pFreeTextsCount(), 0); }, true,
            kItemsAndData},
        TSettingsEditCase{"CancelKeepsAWrittenFreeText", nullptr,
            [](TSettingsSystem& s) {
              TFreeTextEdit edit = KeptText("Plant room");
              edit.Cancelled = true;
              // False says that nothing was changed: the text had words before the dialog, so
              // cancelling leaves "Pump house" in place.
              EXPECT_FALSE(s.Document.ApplyFreeText(s.FreeText, edit));
            },
            [](const TSettingsSystem& s) {
              EXPECT_EQ(s.Document.Network().GetFreeText(s.FreeText).TextStrings,
                        std::vector<std::string>{"Pump house"});
            }, false, kNothing},
        TSettingsEditCase{"CancelRemovesAFreeTextMadeBlankForTheDialog",
            [](TSettingsSystem& s) { s.Net().GetFreeText(s.FreeText).TextStrings.clear(); },
            [](TSettingsSystem& s) {
              TFreeTextEdit edit = KeptText("typed");
              edit.Cancelled = true;
              // Here the text was blank before the dialog, so cancelling removes it and drops the
              // typed words. That is a change to the document, hence true, the mark and the
              // announcement.
              EXPECT_TRUE(s.Document.ApplyFreeText(s.FreeText, edit));
            },
            [](const TSettingsSystem& s) { EXPECT_EQ(s.Document.Network().pFreeTextsCount(), 0); }, true,
            kItemsAndData}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace
}  // namespace corvane::testing
