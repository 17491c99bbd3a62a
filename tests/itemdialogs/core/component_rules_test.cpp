#include "itemdialogs/core/component_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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

INSTANTIATE_TEST_SUITE_P(
    Rows, OrificeBoreRefusalTest,
    ::testing::Values(
        TBoreRow{"TheBoreItself", kBore, unt_mm, kBore, false, ""},
        TBoreRow{"ALastBitWider", std::nextafter(kBore, 1.0), unt_mm, kBore, false, kWiderInMillimetres},
        TBoreRow{"TheLargestDouble", std::numeric_limits<double>::max(), unt_mm, kBore, false, kWiderInMillimetres},
        TBoreRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), unt_mm, kBore, false, kWiderInMillimetres},
        TBoreRow{"TheSmallestTheEntryTakes", 1e-7, unt_mm, kBore, false, ""},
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
