#include "itemdialogs/core/component_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "network/item_value_checks.h"
#include "network/network.h"
#include "support/broken_networks.h"

namespace corvane {
namespace {

// An orifice's diameter against its pipe's bore of 102.26 mm, over the
// diameter's whole range: what the validation refuses (a diameter greater
// than the bore, or below the smallest the checks take) is refused with the
// nearest diameter the entry takes inside the limit; what it takes is taken.
struct TBoreRow {
  const char* Name;
  double Diameter_m;
  TUnit Unit;
  double PipeBore_m;
  bool AutoSize;
  const char* Refusal;  // "" when taken
};

void PrintTo(const TBoreRow& r, std::ostream* os) { *os << r.Name; }

class OrificeBoreRefusalTest : public ::testing::TestWithParam<TBoreRow> {};

TEST_P(OrificeBoreRefusalTest, RefusesWhatTheValidationRefuses) {
  const TBoreRow& r = GetParam();
  TOrifice orifice;
  orifice.D0_m = r.Diameter_m;
  orifice.D0_DisplayUnit = r.Unit;
  orifice.AutoSize = r.AutoSize;
  EXPECT_EQ(OrificeBoreRefusal(orifice, r.PipeBore_m), r.Refusal);
}

constexpr double kBore = 0.10226;
const char* const kWiderInMillimetres =
    "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is 102.2600 mm: "
    "please reset the orifice diameter to 102.2600 mm or less.";

const char* const kBelowTheSolvableFloorInMillimetres =
    "The orifice diameter cannot be less than 0.0103 mm, the smallest the calculation carries in a pipe of "
    "102.2600 mm inside diameter.\r\rNo flow through a bore so small against its pipe can be worked out. Please "
    "reset the orifice diameter to 0.0103 mm or more.";

INSTANTIATE_TEST_SUITE_P(
    Rows, OrificeBoreRefusalTest,
    ::testing::Values(
        TBoreRow{"TheBoreItself", kBore, unt_mm, kBore, false, ""},
        TBoreRow{"ALastBitWider", std::nextafter(kBore, 1.0), unt_mm, kBore, false, kWiderInMillimetres},
        TBoreRow{"TheLargestDouble", std::numeric_limits<double>::max(), unt_mm, kBore, false, kWiderInMillimetres},
        TBoreRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), unt_mm, kBore, false, kWiderInMillimetres},
        // The smallest the solve carries in the pipe: a ten-thousandth of its
        // bore, 0.010226 mm, which the entry's four decimals take as 0.0103 mm.
        TBoreRow{"TheSmallestTheEntryTakesIsBelowTheFloor", 1e-7, unt_mm, kBore, false,
                 kBelowTheSolvableFloorInMillimetres},
        TBoreRow{"BelowTheSolvableFloor", 1.0225e-5, unt_mm, kBore, false, kBelowTheSolvableFloorInMillimetres},
        TBoreRow{"TheSolvableFloor", SmallestSolvableOrificeBore_m(kBore), unt_mm, kBore, false, ""},
        TBoreRow{"TheSolvableFloorAsTheEntryShowsIt", 1.03e-5, unt_mm, kBore, false, ""},
        TBoreRow{"BelowTheSolvableFloorInInches", 1e-5, unt_inch, kBore, false,
                 "The orifice diameter cannot be less than 0.0005 inch, the smallest the calculation carries in a "
                 "pipe of 4.0260 inch inside diameter.\r\rNo flow through a bore so small against its pipe can be "
                 "worked out. Please reset the orifice diameter to 0.0005 inch or more."},
        TBoreRow{"BelowTheSmallest", 5e-8, unt_mm, kBore, false,
                 "The orifice diameter cannot be less than 0.0001 mm.\r\rPlease reset the orifice diameter to 0.0001 "
                 "mm or more."},
        TBoreRow{"TheSmallestDouble", 5e-324, unt_inch, kBore, false,
                 "The orifice diameter cannot be less than 0.0001 inch.\r\rPlease reset the orifice diameter to "
                 "0.0001 inch or more."},
        // Zero is refused by the dialog as a diameter not given; the pipe's
        // own bore, when it is none, is refused with the pipe.
        TBoreRow{"Zero", 0, unt_mm, kBore, false, ""}, TBoreRow{"APipeOfNoBore", 0.05, unt_mm, 0, false, ""},
        TBoreRow{"AutoSized", 0.2, unt_mm, kBore, true, ""}),
    [](const ::testing::TestParamInfo<TBoreRow>& info) { return info.param.Name; });

// An orifice's edge over each of its fields' whole range, on the first of
// two 0.1 m pipes of a valid line with the other values of the edge taken:
// the rule finds a fault exactly where the checks before a solve refuse the
// network, and its refusal writes every value as a number. An auto-sized
// orifice holds the diameter a solve sized it to.
struct TEdgeFieldRow {
  const char* Name;
  TOrificeType Edge;
  bool AutoSize;
  double TOrifice::*Field;
  bool Held;  // whether the field is held to anything
};

void PrintTo(const TEdgeFieldRow& r, std::ostream* os) { *os << r.Name; }

class OrificeEdgeFaultTest : public ::testing::TestWithParam<TEdgeFieldRow> {};

TEST_P(OrificeEdgeFaultTest, IsWhatTheChecksBeforeASolveRefuse) {
  const TEdgeFieldRow& r = GetParam();
  const double values[] = {0,       -1,     1e-300,    5e-324, 1e308,  std::numeric_limits<double>::quiet_NaN(),
                           1.99e-5, 2e-5,   0.002,     0.0249, 0.025,  0.0251,
                           0.05,    0.0501, 0.0699999, 0.07,   0.0701, 0.112,
                           0.1121,  4.9,    5,         45,     85,     85.1};
  std::size_t refused = 0;
  for (const double value : values) {
    SCOPED_TRACE(value);
    TNetwork network;
    testing::BuildValidLiquidLine(network);
    testing::AddOrifice(network.GetPipe(1));
    TOrifice& orifice = network.GetPipe(1).ComponentPressure->Orifice;
    orifice.OrificeType = r.Edge;
    orifice.r0_m = 0.002;
    orifice.BevelWidth_m = 0.002;
    orifice.BevelAngleDegrees = 45;
    orifice.Thickness_m = 0.004;
    orifice.AutoSize = r.AutoSize;
    orifice.AutoFlow_kgs = 1;
    orifice.*r.Field = value;
    const std::string message = testing::RefusalBeforeSolve(network);
    // What the dialog's OK refuses before the edge: a diameter of none, or
    // one the bore rule refuses.
    const TOrifice& checked = network.GetPipe(1).ComponentPressure->Orifice;
    const bool diameterRefused =
        !checked.AutoSize && (!(checked.D0_m > 0) || !OrificeBoreRefusal(checked, 0.1).empty());
    const std::string refusal = OrificeEdgeRefusal(checked, 0.1);
    EXPECT_EQ(refusal.empty(), OrificeEdgeFault(checked, 0.1) == TOrificeEdgeFault::None);
    EXPECT_EQ(diameterRefused || !refusal.empty(), !message.empty()) << message << "\n" << refusal;
    for (const char* word : {"nan", "inf", "NaN", "Inf"}) EXPECT_EQ(refusal.find(word), std::string::npos) << refusal;
    if (!message.empty()) ++refused;
  }
  if (r.Held) {
    EXPECT_GT(refused, 0u);
    EXPECT_LT(refused, std::size(values));
  } else {
    EXPECT_EQ(refused, 0u);
  }
}

constexpr TOrificeType kRound = TOrificeType::OrificeRoundEdged;
constexpr TOrificeType kBevel = TOrificeType::OrificeBevelEdged;
constexpr TOrificeType kThick = TOrificeType::OrificeThickEdged;

INSTANTIATE_TEST_SUITE_P(
    Fields, OrificeEdgeFaultTest,
    ::testing::Values(TEdgeFieldRow{"RoundingRadius", kRound, false, &TOrifice::r0_m, true},
                      TEdgeFieldRow{"RoundedDiameter", kRound, false, &TOrifice::D0_m, true},
                      TEdgeFieldRow{"AutoSizedRoundingRadius", kRound, true, &TOrifice::r0_m, true},
                      TEdgeFieldRow{"BevelThickness", kBevel, false, &TOrifice::BevelWidth_m, true},
                      TEdgeFieldRow{"BevelAngle", kBevel, false, &TOrifice::BevelAngleDegrees, true},
                      TEdgeFieldRow{"BevelledDiameter", kBevel, false, &TOrifice::D0_m, true},
                      TEdgeFieldRow{"AutoSizedBevelThickness", kBevel, true, &TOrifice::BevelWidth_m, true},
                      TEdgeFieldRow{"AutoSizedBevelAngle", kBevel, true, &TOrifice::BevelAngleDegrees, true},
                      TEdgeFieldRow{"Thickness", kThick, false, &TOrifice::Thickness_m, true},
                      TEdgeFieldRow{"ThickPlateDiameter", kThick, false, &TOrifice::D0_m, true},
                      TEdgeFieldRow{"AutoSizedThickness", kThick, true, &TOrifice::Thickness_m, true},
                      TEdgeFieldRow{"AutoSizedThickPlateDiameter", kThick, true, &TOrifice::D0_m, false},
                      TEdgeFieldRow{"SharpEdgesRadius", TOrificeType::OrificeSharpEdged, false, &TOrifice::r0_m, false},
                      TEdgeFieldRow{"SharpEdgesThickness", TOrificeType::OrificeSharpEdged, false,
                                    &TOrifice::Thickness_m, false}),
    [](const ::testing::TestParamInfo<TEdgeFieldRow>& info) { return info.param.Name; });

// A pipe widened round a small orifice it uses in the calculation, 0.0151 mm
// across in a pipe drawn 150 mm across: a bore above 10000 times the
// orifice, which the checks before a solve refuse for the orifice, is
// refused where it is typed, naming the widest bore the field takes; the
// bores the checks take are taken.
struct TWidenedBoreRow {
  const char* Name;
  TUnit Unit;
  double Bore_m;
  bool AutoSize;
  const char* Refusal;  // "" when taken
};

void PrintTo(const TWidenedBoreRow& r, std::ostream* os) { *os << r.Name; }

class PipeBoreRoundASmallOrifice : public ::testing::TestWithParam<TWidenedBoreRow> {};

TEST_P(PipeBoreRoundASmallOrifice, IsRefusedWhereTheChecksRefuseTheOrifice) {
  const TWidenedBoreRow& r = GetParam();
  TNetwork network;
  testing::BuildValidLiquidLine(network);
  testing::AddOrifice(network.GetPipe(1));
  TPipe& pipe = network.GetPipe(1);
  pipe.InnerDiameter_m = 0.15;
  TOrifice& orifice = pipe.ComponentPressure->Orifice;
  orifice.D0_m = 1.51e-5;
  orifice.AutoSize = r.AutoSize;
  orifice.AutoFlow_kgs = 1;
  const std::string refusal = PipeBoreRefusal(pipe, r.Bore_m, BoreEntryInUnit(r.Unit));
  EXPECT_EQ(refusal, r.Refusal);
  pipe.InnerDiameter_m = r.Bore_m;
  EXPECT_EQ(refusal.empty(), testing::RefusalBeforeSolve(network).empty());
}

constexpr const char* kWiderThanTheOrificeTakes =
    "The pipe's orifice is 0.0151 mm across: the inside diameter cannot be more than 10000 times the orifice "
    "diameter, the widest pipe the calculation carries it in.\r\rNo flow through a bore so small against its pipe "
    "can be worked out. Please reset the inside diameter to 151.000 mm or less, or make the orifice larger first.";

INSTANTIATE_TEST_SUITE_P(
    Rows, PipeBoreRoundASmallOrifice,
    ::testing::Values(TWidenedBoreRow{"TheBoreItWasDrawnIn", unt_mm, 0.15, false, ""},
                      TWidenedBoreRow{"TenThousandTimesTheOrifice", unt_mm, 0.151, false, ""},
                      TWidenedBoreRow{"ALastDecimalWider", unt_mm, 0.151001, false, kWiderThanTheOrificeTakes},
                      TWidenedBoreRow{"TypedAsTwoHundredMillimetres", unt_mm, 0.2, false, kWiderThanTheOrificeTakes},
                      TWidenedBoreRow{
                          "TypedInInches", unt_inch, 0.2, false,
                          "The pipe's orifice is 0.0151 mm across: the inside diameter cannot be more than 10000 "
                          "times the orifice diameter, the widest pipe the calculation carries it in.\r\rNo flow "
                          "through a bore so small against its pipe can be worked out. Please reset the inside "
                          "diameter to 5.944 inch or less, or make the orifice larger first."},
                      // An auto-sized orifice is sized to its pipe by the solve.
                      TWidenedBoreRow{"AutoSized", unt_mm, 0.2, true, ""}),
    [](const ::testing::TestParamInfo<TWidenedBoreRow>& info) { return info.param.Name; });

// A valid liquid line whose first pipe carries an orifice: its orifice.
TOrifice& OrificeOnAValidLine(TNetwork& network) {
  testing::BuildValidLiquidLine(network);
  testing::AddOrifice(network.GetPipe(1));
  return network.GetPipe(1).ComponentPressure->Orifice;
}

// The checks before a solve hold an orifice's edge to the upstream bore it
// recorded when it was last worked out in its pipe, as they find it (here
// without the corrections that record the pipe's own bore first): the
// rounding and bevel to one above zero, an auto-sized plate to any once a
// solve has sized it. The entries hold the edge to a pipe bore of its own
// size, and an auto-sized plate before it is sized.
struct TRecordedBoreRow {
  const char* Name;
  TOrificeType Edge;
  bool AutoSize;
  double D0_m;
  double EdgeLength_m;  // the rounding radius or the plate's thickness
  double Recorded_m;
  TOrificeEdgeFault OwnSize;
  TOrificeEdgeFault AsRecorded;
  const char* Refusal;  // the validation's, "" when it takes the network
};

void PrintTo(const TRecordedBoreRow& r, std::ostream* os) { *os << r.Name; }

class OrificeEdgeInTheRecordedBore : public ::testing::TestWithParam<TRecordedBoreRow> {};

TEST_P(OrificeEdgeInTheRecordedBore, IsWhatTheValidationRefuses) {
  const TRecordedBoreRow& r = GetParam();
  TNetwork network;
  TOrifice& orifice = OrificeOnAValidLine(network);
  orifice.OrificeType = r.Edge;
  orifice.AutoSize = r.AutoSize;
  orifice.AutoFlow_kgs = 1;
  orifice.D0_m = r.D0_m;
  orifice.r0_m = r.EdgeLength_m;
  orifice.Thickness_m = r.EdgeLength_m;
  orifice.PipeD1_m = r.Recorded_m;
  EXPECT_EQ(OrificeEdgeFault(orifice, r.Recorded_m), r.OwnSize);
  EXPECT_EQ(OrificeEdgeFault(orifice, r.Recorded_m, TOrificeBoreHeld::AsRecorded), r.AsRecorded);
  bool ok = true;
  std::string message;
  int pipeId = 0;
  int nodeId = 0;
  network.IsNetworkOkToCalculate(ok, message, pipeId, nodeId);
  EXPECT_EQ(message, r.Refusal);
  EXPECT_EQ(pipeId, ok ? 0 : 1);
}

constexpr TOrificeEdgeFault kNoFault = TOrificeEdgeFault::None;
constexpr TOrificeEdgeFault kPlateTooThick = TOrificeEdgeFault::AutoSizeThicknessAbove;
constexpr TOrificeEdgeFault kRoundingPastWall = TOrificeEdgeFault::RoundingPastWall;
constexpr const char* kPlateTooThickForNoBore =
    "Pipe 1 contains a thick-edged orifice component.\r\rThe orifice is set to AutoSize for flow.\r\rThe thickness of "
    "the orifice plate is set to 2.0000 mm.\r\rFor auto size, the thickness cannot be specified to be greater than "
    "1.4 * 0.8 * the pipe diameter (0.0000 mm) = 0.0000 mm";

INSTANTIATE_TEST_SUITE_P(
    Rows, OrificeEdgeInTheRecordedBore,
    ::testing::Values(
        TRecordedBoreRow{"SizedPlateInNoBore", kThick, true, 0.05, 0.002, 0, kNoFault, kPlateTooThick,
                         kPlateTooThickForNoBore},
        TRecordedBoreRow{"SizedPlateInTheBore", kThick, true, 0.05, 0.002, 0.1, kNoFault, kNoFault, ""},
        // Not yet sized: the validation leaves the plate to the check after
        // the solve; the entries refuse it at once.
        TRecordedBoreRow{"UnsizedPlateTooThick", kThick, true, 0, 0.2, 0.1, kPlateTooThick, kPlateTooThick, ""},
        // An orifice of two thousand kilometres read from a file, rounded by
        // half its diameter, in a recorded bore of its own diameter.
        TRecordedBoreRow{
            "RoundingPastABoreNoEntryTakes", kRound, false, 2e6, 1e6, 2e6, kNoFault, kRoundingPastWall,
            "Pipe 1 contains a round-edged orifice component.\r\rThe orifice diameter to pipe diameter ratio "
            "(1.00000000) exceeds the calculated rounding limit ratio (0.50000000). \r\rCalculations for orifices "
            "where the rounding limit is exceeded are not supported.\r\rBeyond this point, circular rounding is "
            "limited by the radial distance between the pipe wall and the orifice face.\r\rNote: The rounding radius "
            "may need to be decreased."},
        TRecordedBoreRow{"RoundingInTheBore", kRound, false, 0.05, 0.01, 0.1, kNoFault, kNoFault, ""}),
    [](const ::testing::TestParamInfo<TRecordedBoreRow>& info) { return info.param.Name; });

// A plate of 1.4 orifice diameters and a rounding radius of 0.0004 of
// them, typed in a unit of the list, come back from the unit a last bit to
// either side of the limit (14 mm on 10 mm reads as a last bit less than
// 1.4, 0.07 mm on 0.05 mm a last bit more; 0.002 mm on 5 mm a last bit less
// than 0.0004): each is the limit, which the checks before a solve, the
// rule of the dialog and the geometry check after a solve take, with a loss
// coefficient; a last decimal beyond it is refused.
struct TAtLimitRow {
  const char* Name;
  TOrificeType Edge;
  TUnit Unit;
  double Diameter;  // as typed, in Unit
  double Edge_;     // the thickness or rounding radius as typed, in Unit
  bool Taken;
};

void PrintTo(const TAtLimitRow& r, std::ostream* os) { *os << r.Name; }

class OrificeEdgeAtItsLimit : public ::testing::TestWithParam<TAtLimitRow> {};

TEST_P(OrificeEdgeAtItsLimit, IsTakenAfterTheRoundTripThroughItsUnit) {
  const TAtLimitRow& r = GetParam();
  TNetwork network;
  TOrifice& orifice = OrificeOnAValidLine(network);
  orifice.OrificeType = r.Edge;
  orifice.D0_DisplayUnit = r.Unit;
  orifice.D0_m = ConvertUnit(r.Unit, unt_m, r.Diameter);
  const double edge_m = ConvertUnit(r.Unit, unt_m, r.Edge_);
  if (r.Edge == TOrificeType::OrificeThickEdged) {
    orifice.Thickness_m = edge_m;
  } else {
    orifice.r0_m = edge_m;
  }
  const std::string refusal = testing::RefusalBeforeSolve(network);
  EXPECT_EQ(refusal.empty(), r.Taken) << refusal;
  EXPECT_EQ(OrificeEdgeFault(orifice, 0.1) == TOrificeEdgeFault::None, r.Taken);
  orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
  bool valid = false;
  std::string message;
  orifice.CheckOrificeDiametersValidAfterSolution(valid, message);
  EXPECT_EQ(valid, r.Taken) << message;
  if (r.Taken) {
    EXPECT_GT(orifice.K0, 0);
    EXPECT_TRUE(std::isfinite(orifice.K0));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OrificeEdgeAtItsLimit,
    ::testing::Values(
        TAtLimitRow{"PlateOf14On10Millimetres", TOrificeType::OrificeThickEdged, unt_mm, 10, 14, true},
        TAtLimitRow{"PlateOf0_07On0_05Millimetres", TOrificeType::OrificeThickEdged, unt_mm, 0.05, 0.07, true},
        TAtLimitRow{"PlateOf0_014On0_01Metres", TOrificeType::OrificeThickEdged, unt_m, 0.01, 0.014, true},
        TAtLimitRow{"PlateOf0_14On0_1Inches", TOrificeType::OrificeThickEdged, unt_inch, 0.1, 0.14, true},
        TAtLimitRow{"PlateOf0_042On0_03Feet", TOrificeType::OrificeThickEdged, unt_ft, 0.03, 0.042, true},
        TAtLimitRow{"PlateALastDecimalBeyond", TOrificeType::OrificeThickEdged, unt_mm, 10, 14.0001, false},
        TAtLimitRow{"RadiusOf0_002On5Millimetres", TOrificeType::OrificeRoundEdged, unt_mm, 5, 0.002, true},
        TAtLimitRow{"RadiusOf0_0006On1_5Millimetres", TOrificeType::OrificeRoundEdged, unt_mm, 1.5, 0.0006, true},
        TAtLimitRow{"RadiusOf0_0004On1Inches", TOrificeType::OrificeRoundEdged, unt_inch, 1, 0.0004, true},
        TAtLimitRow{"RadiusALastDecimalShort", TOrificeType::OrificeRoundEdged, unt_mm, 5, 0.0019, false}),
    [](const ::testing::TestParamInfo<TAtLimitRow>& info) { return info.param.Name; });

TEST(UnreadableValueText, NamesAnEmptyFieldAndOneThatIsNoNumber) {
  EXPECT_EQ(UnreadableValueText("Fixed Loss", ""), "Fixed Loss is empty.");
  EXPECT_EQ(UnreadableValueText("Fixed Loss", "."), "Fixed Loss is not a number.");
  EXPECT_EQ(UnreadableValueText("Fixed Loss", "-"), "Fixed Loss is not a number.");
  EXPECT_EQ(UnreadableValueText("Fixed Loss", "1e400"), "Fixed Loss is not a number.");
  EXPECT_EQ(UnreadableValueText("Fixed Loss", "-0.5"), "");
  EXPECT_EQ(UnreadableValueText("Fixed Loss", "0"), "");
}

}  // namespace
}  // namespace corvane
