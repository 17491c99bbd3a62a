/*
 * Checks which question is asked when a selection copied from one network is pasted into another
 * whose fluid zones may differ. Small networks are built from lists of fluid kinds, one as the
 * current system and one as the clipboard, and PasteFluidZoneQuestion compares them. The
 * question's text, captions, widths and buttons are checked first, then PasteZoneActionOf turns
 * the answer of the message box into the action for the pasted pipes. Two more tests fix the full
 * wording of one question and the way zone lines are joined.
 */
#include "mainwindow/core/paste_fluid_zones.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/network_builder.h"

namespace corvane::testing {
namespace {

// A liquid that differs from the default fluid in name and density, so a zone of it is not equal
// to one of water although both are of the same kind.
TFluid Oil() {
  TFluid oil;
  oil.SetName("Light Oil");
  oil.density_kgs_m3 = 850;
  return oil;
}

// Lets the table name fluids briefly. Water and Oil are both liquids, so swapping them gives a
// "same kind" case; only Gas gives a different kind.
enum class TKind { Water, Oil, Gas };

TFluid FluidOf(TKind kind) {
  switch (kind) {
    case TKind::Water:
      // A default TFluid serves as water; the test of the full text below checks that its
      // description does say "Water".
      return TFluid();
    case TKind::Oil:
      return Oil();
    case TKind::Gas:
      return NaturalGas();
  }
  return TFluid();
}

// A network whose zones hold the fluids, with one open pipe per zone.
std::unique_ptr<TNetwork> WithZones(const std::vector<TKind>& zones) {
  auto network = std::make_unique<TNetwork>();
  TNetworkBuilder build(*network);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    // Fluid zones are numbered from 1 while the list starts at 0, so the first fluid goes into
    // zone 1.
    const int zone = static_cast<int>(i) + 1;
    build.SetFluid(zone, FluidOf(zones[i]));
    const int a = build.Joint(1000, 1000 + 400 * zone);
    const int b = build.Joint(1400, 1000 + 400 * zone);
    // The last argument puts the pipe into its zone. Each zone has its own pair of joints, 400
    // below the pair before, so the pipes stay apart.
    build.Pipe(a, b, 10, 0.1, 4.6e-5, zone);
  }
  return network;
}

// Two systems, the question they must lead to and what Yes and No then do. When `Ask` is false,
// the fields for text, captions and widths are not looked at.
struct TZoneCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* Name;
  std::vector<TKind> Current;
  std::vector<TKind> Clipboard;
  bool Ask;
  const char* TextStart;
  std::vector<std::string> Captions;
  std::vector<int> Widths;
  TPasteZoneAction Yes;
  TPasteZoneAction No;
};

class PasteZoneQuestionTest : public ::testing::TestWithParam<TZoneCase> {};

// Checks the question first and then feeds it the possible answers. PasteZoneActionOf needs the
// question as well as the answer, because Yes means Replace in one case and KeepNumbers in
// another.
TEST_P(PasteZoneQuestionTest, AsksTheQuestionOfTheCase) {
  const TZoneCase& c = GetParam();
  const auto current = WithZones(c.Current);
  const auto clipboard = WithZones(c.Clipboard);
  const TPasteZoneQuestion q = PasteFluidZoneQuestion(*current, *clipboard);
  ASSERT_EQ(q.Ask, c.Ask);
  if (!c.Ask) {
    // Without a question there is no answer to go by: even a Cancel result must let the paste go
    // on with the zone numbers as they are.
    EXPECT_EQ(PasteZoneActionOf(q, TModalResult::mrCancel), TPasteZoneAction::KeepNumbers);
    return;
  }
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with TextStart.
  EXPECT_EQ(q.Text.rfind(c.TextStart, 0), 0u) << q.Text;
  EXPECT_EQ(q.ButtonCaptions, c.Captions);
  EXPECT_EQ(q.ButtonWidths, c.Widths);
  // Has to stop the test when it fails, since front() and back() must not be called on an empty
  // list.
  ASSERT_EQ(q.Buttons.size(), c.Captions.size());
  EXPECT_EQ(q.Buttons.front(), TMsgDlgBtn::mbYes);
  EXPECT_EQ(q.Buttons.back(), TMsgDlgBtn::mbCancel);
  EXPECT_EQ(PasteZoneActionOf(q, TModalResult::mrYes), c.Yes);
  EXPECT_EQ(PasteZoneActionOf(q, TModalResult::mrNo), c.No);
  EXPECT_EQ(PasteZoneActionOf(q, TModalResult::mrCancel), TPasteZoneAction::Cancel);
}

using A = TPasteZoneAction;
// A doubled ampersand shows as a single one in a button caption, where a lone one would mark a
// shortcut key.
const char* const kReplace = "Paste && Replace Fluid Zones";
const char* const kCurrent = "Paste && Use Current Fluid Zones";
const char* const kZone1 = "Paste && Use Fluid Zone 1";
// One width for each caption in the same order, the narrow 80 being Cancel; three buttons or two.
const std::vector<int> kThree{210, 210, 80};
const std::vector<int> kTwo{210, 80};

// Replacing is offered when the clipboard has at least as many zones as the current system, and
// keeping the current zones when it has no more than that. Using zone 1 is the second choice when
// the counts differ but the kinds agree. When both differ only one way is left, so there are two
// buttons and No means Cancel.
INSTANTIATE_TEST_SUITE_P(
    SevenCases, PasteZoneQuestionTest,
    ::testing::Values(
        TZoneCase{"EqualZones", {TKind::Water}, {TKind::Water}, false, "", {}, {}, A::KeepNumbers, A::KeepNumbers},
        TZoneCase{"SameCountSameKind",
                  {TKind::Water},
                  {TKind::Oil},
                  true,
                  "When pasting the selection, do you wish "
                  "to:\r\rReplace the fluid zone(s)",
                  {kReplace, kCurrent, "Cancel"},
                  kThree,
                  A::Replace,
                  A::KeepNumbers},
        TZoneCase{"SameCountOtherKind",
                  {TKind::Water},
                  {TKind::Gas},
                  true,
                  "The selection has been copied from a "
                  "system with different fluid types (i.e. liquid/gas) than the current system.\r\rWhen pasting",
                  {kReplace, kCurrent, "Cancel"},
                  kThree,
                  A::Replace,
                  A::KeepNumbers},
        TZoneCase{"MoreZonesSameKind",
                  {TKind::Water},
                  {TKind::Water, TKind::Oil},
                  true,
                  "The selection has been "
                  "copied from a system with more fluid zones than the current system.\r\r",
                  {kReplace, kZone1, "Cancel"},
                  kThree,
                  A::Replace,
                  A::UseZone1},
        TZoneCase{"MoreZonesOtherKind",
                  {TKind::Water},
                  {TKind::Gas, TKind::Gas},
                  true,
                  "The selection has been "
                  "copied from a system with more fluid zones and different fluid types (i.e. liquid/gas)\rthan the "
                  "current system.\r\rPasting the selection will replace",
                  {kReplace, "Cancel"},
                  kTwo,
                  A::Replace,
                  A::Cancel},
        TZoneCase{"FewerZonesSameKind",
                  {TKind::Water, TKind::Oil},
                  {TKind::Water},
                  true,
                  "The selection has been "
                  "copied from a system with fewer fluid zones than the current system.\r\r",
                  {kCurrent, kZone1, "Cancel"},
                  kThree,
                  A::KeepNumbers,
                  A::UseZone1},
        TZoneCase{"FewerZonesOtherKind",
                  {TKind::Water, TKind::Oil},
                  {TKind::Gas},
                  true,
                  "The selection has been "
                  "copied from a system with fewer fluid zones and different fluid types (i.e. liquid/gas)\rthan the "
                  "current system.\r\rPasting the selection will result in the fluid zones from the current system "
                  "being applied to the pasted pipes:\r  Fluid Zone 1 is ",
                  {kCurrent, "Cancel"},
                  kTwo,
                  A::KeepNumbers,
                  A::Cancel}),
    [](const ::testing::TestParamInfo<TZoneCase>& info) { return std::string(info.param.Name); });

// Builds the whole expected text from the two fluids' own descriptions. Both are made with the
// units of the current network, so the clipboard's fluid is described in the units the user is
// working in.
TEST(PasteZoneQuestion, TheSameCountQuestionListsBothSetsOfZonesInTheCurrentUnits) {
  const auto current = WithZones({TKind::Water});
  const auto clipboard = WithZones({TKind::Oil});
  const TConfigOptions& o = current->ConfigOptions;
  const std::string water =
      TFluid().GetFluidString(o.UnitOfDensity, o.UnitOfSurfacePressure, o.UnitOfTemperature, o.Atmosphere_bar_a);
  const std::string oil =
      Oil().GetFluidString(o.UnitOfDensity, o.UnitOfSurfacePressure, o.UnitOfTemperature, o.Atmosphere_bar_a);
  EXPECT_EQ(PasteFluidZoneQuestion(*current, *clipboard).Text,
            "When pasting the selection, do you wish to:\r\rReplace the fluid zone(s) in the current system with "
            "those from the system where the selection was made:\r  Fluid Zone 1 will become " +
                oil +
                "\r\rOR\r\rApply the fluid zone(s) from the current system to the pasted pipes:\r  Fluid Zone 1 is " +
                water + "\r\r");
  EXPECT_NE(water.find("Water"), std::string::npos);
}

TEST(PasteZoneQuestion, ZoneLinesAreJoinedByCarriageReturns) {
  const auto network = WithZones({TKind::Water, TKind::Oil});
  const std::string lines = FluidZoneLines(*network, *network, "is ");
  // The first line has no line break before it and the second has a carriage return, so the break
  // stands between the lines and a caller adds its own at the ends.
  EXPECT_EQ(lines.rfind("  Fluid Zone 1 is ", 0), 0u);
  EXPECT_NE(lines.find("\r  Fluid Zone 2 is Light Oil"), std::string::npos);
}

}  // namespace
}  // namespace corvane::testing
