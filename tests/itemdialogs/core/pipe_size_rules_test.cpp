/*
 * Checks the rules behind a pipe's size entries: whether the diameters agree, how entries convert
 * between millimetres and inches, what a material's file is called and when a bore is too small
 * for its orifice. The rules take plain texts and numbers and hand back texts or optional values,
 * so no dialog is opened. Tables of rows run through parameterised tests. The last table goes
 * further: it builds a network for each bore and holds the dialog's refusal against the one given
 * before a solve.
 */
#include "itemdialogs/core/pipe_size_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "network/item_value_checks.h"
#include "network/network.h"
#include "support/broken_networks.h"
#include "support/decimal_separator_scope.h"

namespace corvane {
namespace {

// The field, value and question are compared only when a proposal is expected; the rows without
// one carry OD and empty texts as fillers.
struct TCheckCase {
  const char* id;
  const char* wt;
  const char* od;
  bool consistent;
  bool proposes;
  TDiameterField field;
  const char* value;
  const char* questionStart;
};

class CheckPipeDiameters : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(CheckPipeDiameters, ConsistentOrTheValueToOffer) {
  const TCheckCase& c = GetParam();
  const TDiameterCheck check = CheckPipeDiameterEntries(c.id, c.wt, c.od);
  EXPECT_EQ(check.Consistent, c.consistent);
  // This has to stop the test on a mismatch, since the lines below read through the optional.
  ASSERT_EQ(check.Proposal.has_value(), c.proposes);
  if (c.proposes) {
    EXPECT_EQ(check.Proposal->Field, c.field);
    EXPECT_EQ(check.Proposal->Text, c.value);
    // Finding the text at position 0 with rfind is a prefix test, so a row may give just the start
    // of a long question.
    EXPECT_EQ(check.Proposal->Question.rfind(c.questionStart, 0), 0u) << check.Proposal->Question;
  }
}

constexpr auto OD = TDiameterField::OutsideDiameter;
constexpr auto ID = TDiameterField::InsideDiameter;
constexpr auto WT = TDiameterField::WallThickness;

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPipeDiameters,
    ::testing::Values(TCheckCase{"100", "5", "", false, true, OD, "110.000",
                                 "Outside Diameter is not set.\rSet Outside Diameter to: 110.000\r"},
                      TCheckCase{"100", "5", "110.05", true, false, OD, "", ""},
                      TCheckCase{"100", "5", "110.1", false, true, OD, "110.000",
                                 "Outside Diameter does not equate with other data."},
                      TCheckCase{"", "5", "110", false, true, ID, "100.000",
                                 "Internal Diameter is not set.\rSet Internal Diameter to:100.000\r"},
                      TCheckCase{"100", "", "110", false, true, WT, "5.000",
                                 "Wall Thickness is not set.\rSet Wall Thickness to:5.000\r"},
                      TCheckCase{"", "5", "10.005", false, false, OD, "", ""},     // OD - 2 WT not above 0.01
                      TCheckCase{"100", "", "100.005", false, false, OD, "", ""},  // OD - ID below 0.01
                      TCheckCase{"", "", "", false, false, OD, "", ""}));

// Google Test puts the instantiation name before a parameterised suite's name, so this plain test
// does not collide with the suite of the same name above.
TEST(CheckPipeDiameters, TheQuestionEndsWithWhatTheValueIsBasedOn) {
  const TDiameterCheck check = CheckPipeDiameterEntries("100", "5", "");
  EXPECT_EQ(check.Proposal->Question,
            "Outside Diameter is not set.\rSet Outside Diameter to: 110.000\rbased on Internal Diameter and Wall "
            "Thickness?");
}

// The last argument is true when the result is to be metric. 100 / 25.4 = 3.93701 is written with
// three decimals, while a roughness gets six decimals in inches and four in millimetres: 0.0457 /
// 25.4 = 0.001799.
TEST(ConvertEditValue, MillimetresToInchesAndBack) {
  const std::optional<std::string> inch = ConvertEditValue("100.000", TPipeFieldKind::Length, false);
  ASSERT_TRUE(inch);
  EXPECT_EQ(*inch, "3.937");
  EXPECT_EQ(ConvertEditValue(*inch, TPipeFieldKind::Length, true).value(), "100.000");  // 99.9998
  EXPECT_EQ(ConvertEditValue("0.0457", TPipeFieldKind::Roughness, false).value(), "0.001799");
  EXPECT_EQ(ConvertEditValue("0.001800", TPipeFieldKind::Roughness, true).value(), "0.0457");
  EXPECT_EQ(ConvertEditValue("10", TPipeFieldKind::Weight, false).value(), "6.7197");
  // An empty or a negative entry gives no text at all, so a caller must test the result before
  // using it.
  EXPECT_FALSE(ConvertEditValue("", TPipeFieldKind::Length, false));
  EXPECT_FALSE(ConvertEditValue("-1", TPipeFieldKind::Length, false));
}

TEST(ConvertEditValue, ReadsAndWritesTheLocaleMark) {
  // The mark applies to reading and writing alike: "100,000" is one hundred with three decimals,
  // not a hundred thousand.
  const testing::TDecimalSeparatorScope comma(',');
  EXPECT_EQ(ConvertEditValue("100,000", TPipeFieldKind::Length, false).value(), "3,937");
}

TEST(PipeFigures, VolumeAndSurfacePerHundred) {
  // 100 mm: π/4 x 0.01 x 100 = 0.7854 m³ per 100 m; 110 mm: π x 0.11 x 100.
  EXPECT_NEAR(InternalVolumePer100(100, true), 0.785398, 1e-6);
  // The surface comes from the diameter handed in, here the outside one: 3.14159 x 0.11 x 100 =
  // 34.5575 m² per 100 m.
  EXPECT_NEAR(SurfaceAreaPer100(110, true), 34.5575, 1e-4);
  // In inches the figures are per 100 ft: 12 in is 1 ft, so 3.14159 / 4 x 1 x 100 = 78.5398 ft³.
  EXPECT_NEAR(InternalVolumePer100(12, false), 78.5398, 1e-4);
  EXPECT_DOUBLE_EQ(LengthToMetres(100, true), 0.1);
  EXPECT_DOUBLE_EQ(LengthToMetres(1, false), 0.0254);
}

struct TMaterialCase {
  const char* name;
  const char* file;
};

class UserMaterialFile : public ::testing::TestWithParam<TMaterialCase> {};

TEST_P(UserMaterialFile, FilteredInsideTheFolder) { EXPECT_EQ(UserMaterialFileName(GetParam().name), GetParam().file); }

// Slashes, spaces and brackets are dropped and dots stay, so "a/../b" becomes "a..b" and can no
// longer name another folder. A name with nothing left, or nothing but dots, gives an empty file
// name.
INSTANTIATE_TEST_SUITE_P(Cases, UserMaterialFile,
                         ::testing::Values(TMaterialCase{"Copper", "UserMaterialCopper.cvpi"},
                                           TMaterialCase{"a/../b", "UserMateriala..b.cvpi"},
                                           TMaterialCase{"PE 100 (SDR 11)", "UserMaterialPE100SDR11.cvpi"},
                                           TMaterialCase{"..", ""}, TMaterialCase{"/ /", ""}, TMaterialCase{".", ""}));

// The lower-case "usermaterialX.cvpi" still counts as a user's material, so the prefix is matched
// without regard to case.
TEST(PipeManagerQuestions, RemovingAStandardMaterialStartsWithALineBreak) {
  EXPECT_EQ(RemoveMaterialQuestion("Steel_ANSI_Sch40.cvpi").substr(0, 5), "\rALL ");
  EXPECT_EQ(RemoveMaterialQuestion("usermaterialX.cvpi").substr(0, 4), "ALL ");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// A pipe's bore against the orifice it carries, over the orifice's whole
// range: a bore below an orifice the field could match is refused naming the
// smallest bore the field takes; an orifice of no size or wider than any
// bore the field takes is left to Calculate, which names the orifice.
struct TOrificeRow {
  const char* Name;
  double Inside_m;
  double Orifice_m;
  // Chooses the unit in which the refusal is worded.
  bool Metric;
  const char* Refusal;  // "" when taken
};

// Google Test finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const TOrificeRow& r, std::ostream* os) { *os << r.Name; }

class BoreBelowOrificeRefusalTest : public ::testing::TestWithParam<TOrificeRow> {};

TEST_P(BoreBelowOrificeRefusalTest, HoldsTheBoreToTheOrifice) {
  const TOrificeRow& r = GetParam();
  TOrifice orifice;
  orifice.D0_m = r.Orifice_m;
  EXPECT_EQ(BoreAgainstOrificeRefusal(r.Inside_m, orifice, r.Metric), r.Refusal);
}

// The comparison has no tolerance: the nearest double below 0.15 is refused although it too reads
// 150.000 mm. The bore asked for is rounded up, never down: an orifice of 100.0001 mm reads
// 100.000, but a bore of 100.000 would still be too small, so 100.001 is named.
INSTANTIATE_TEST_SUITE_P(
    Rows, BoreBelowOrificeRefusalTest,
    ::testing::Values(
        TOrificeRow{"TheOrificesOwn", 0.15, 0.15, true, ""}, TOrificeRow{"NoOrifice", 0.1, 0, true, ""},
        TOrificeRow{"ALastBitBelow", std::nextafter(0.15, 0.0), 0.15, true,
                    "The pipe's orifice is 150.000 mm across: the inside diameter cannot be less than the orifice "
                    "diameter.\r\rPlease reset the inside diameter to 150.000 mm or more, or make the orifice smaller "
                    "first."},
        TOrificeRow{"ATenThousandthOfAMillimetreOrifice", 0.1, 0.1000001, true,
                    "The pipe's orifice is 100.000 mm across: the inside diameter cannot be less than the orifice "
                    "diameter.\r\rPlease reset the inside diameter to 100.001 mm or more, or make the orifice smaller "
                    "first."},
        TOrificeRow{"NotANumber", 0.1, std::numeric_limits<double>::quiet_NaN(), true, ""},
        TOrificeRow{"TheLargestDouble", 0.1, std::numeric_limits<double>::max(), false, ""},
        TOrificeRow{"WiderThanAnyBore", 0.1, 1000, true, ""}),
    [](const ::testing::TestParamInfo<TOrificeRow>& info) { return info.param.Name; });

// The bore of the first pipe of a valid line carrying an orifice 150 mm
// across (rounded to 10 mm, bevelled 10 mm thick at 45 degrees, or
// auto-sized in a plate 100 mm thick, as a solve sized it), over the bore's
// whole range: of the bores the field takes, Save Pipe refuses exactly those
// the checks before a solve refuse; no refusal writes a value that is not a
// number.
struct TEdgeBoreRow {
  const char* Name;
  TOrificeType Edge;
  bool AutoSize;
};

void PrintTo(const TEdgeBoreRow& r, std::ostream* os) { *os << r.Name; }

class OrificeEdgeBoreTest : public ::testing::TestWithParam<TEdgeBoreRow> {};

TEST_P(OrificeEdgeBoreTest, IsRefusedWhereTheChecksRefuseIt) {
  const TEdgeBoreRow& r = GetParam();
  // The list mixes values no field takes with pairs around the limits: 0.1499 and 0.15 at the
  // orifice itself, 0.1699 and 0.17 where the 0.01 m edge on both sides is added (0.15 + 2 x
  // 0.01).
  const double bores[] = {0,      -1,     1e-300, 5e-324, 1e308,  std::numeric_limits<double>::quiet_NaN(),
                          0.0892, 0.0893, 0.1499, 0.15,   0.1699, 0.17,
                          0.5,    999.9};
  std::size_t refused = 0;
  for (const double bore : bores) {
    SCOPED_TRACE(bore);
    TNetwork network;
    testing::BuildValidLiquidLine(network);
    // The orifice must be added before the reference to ComponentPressure->Orifice is taken below.
    testing::AddOrifice(network.GetPipe(1));
    network.GetPipe(1).InnerDiameter_m = bore;
    TOrifice& orifice = network.GetPipe(1).ComponentPressure->Orifice;
    orifice.OrificeType = r.Edge;
    orifice.D0_m = r.AutoSize ? 0.08 : 0.15;
    orifice.r0_m = 0.01;
    orifice.BevelWidth_m = 0.01;
    orifice.BevelAngleDegrees = 45;
    orifice.Thickness_m = 0.1;
    orifice.AutoSize = r.AutoSize;
    orifice.AutoFlow_kgs = 1;
    const std::string refusal = BoreAgainstOrificeRefusal(bore, orifice, true);
    // This runs before the skip below, so bores that are zero, negative or not a number are held
    // to it as well.
    for (const char* word : {"nan", "inf", "NaN", "Inf"}) EXPECT_EQ(refusal.find(word), std::string::npos) << refusal;
    const bool fieldTakes = HasUsableBore(bore) && !IsBelowEntryLengths(bore) && !IsBeyondEntryLengths(bore);
    if (!fieldTakes) continue;
    const std::string message = testing::RefusalBeforeSolve(network);
    // The two wordings may differ; what must agree is whether there is a refusal.
    EXPECT_EQ(refusal.empty(), message.empty()) << message << "\n" << refusal;
    if (!refusal.empty()) ++refused;
  }
  // Without this the comparison could pass with both sides silent for the whole list.
  EXPECT_GT(refused, 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, OrificeEdgeBoreTest,
                         ::testing::Values(TEdgeBoreRow{"SharpEdged", TOrificeType::OrificeSharpEdged, false},
                                           TEdgeBoreRow{"Rounded", TOrificeType::OrificeRoundEdged, false},
                                           TEdgeBoreRow{"Bevelled", TOrificeType::OrificeBevelEdged, false},
                                           TEdgeBoreRow{"AutoSizedThickPlate", TOrificeType::OrificeThickEdged, true}),
                         [](const ::testing::TestParamInfo<TEdgeBoreRow>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
