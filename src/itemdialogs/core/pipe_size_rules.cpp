/*
 * Checks and completes pipe dimensions, converts them between display and SI units, finds the
 * nominal size of a bore and words the questions put to the user. Typed text is first read into
 * numbers, with -1 standing for unreadable, and the diameter check then either accepts the three
 * values or offers one replacement. The functions keep no state and write to no field or file: a
 * proposal, a converted text or a message goes back to the caller to act on.
 */
#include "itemdialogs/core/pipe_size_rules.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "itemdialogs/core/component_rules.h"
#include "itemdialogs/core/loss_coefficients.h"

namespace corvane {

namespace {

constexpr double kMmPerInch = 25.4;
// One lb/ft is about 1.488 kg/m. Both directions use this one factor, by multiplying or dividing,
// so they stay inverse to each other.
constexpr double kKgPerMetrePerLbPerFoot = 0.45359237 / 0.3048;

// The -1 lets the diameter check treat an unreadable text like a value that is not set, through
// its single test for 0 or less.
double ReadPositive(const std::string& text) {
  bool valid = false;
  const double value = TextToReal(text, valid, false, false);
  return valid ? value : -1.0;
}

// Text is rounded to 3 decimals while Value keeps full precision, so the two can differ slightly.
TDiameterProposal Proposal(TDiameterField field, double value, const std::string& question) {
  TDiameterProposal proposal;
  proposal.Field = field;
  proposal.Value = value;
  proposal.Text = CalculatorValueText(value, 3);
  proposal.Question = question;
  return proposal;
}

}  // namespace

TDiameterCheck CheckPipeDiameterEntries(const std::string& InsideDiameter, const std::string& WallThickness,
                                        const std::string& OutsideDiameter) {
  return CheckPipeDiameterEntries(ReadPositive(InsideDiameter), ReadPositive(WallThickness),
                                  ReadPositive(OutsideDiameter));
}

// With exactly one value missing, the other two may give a proposal for it; with two or three
// missing there is nothing to derive from, and the result is neither consistent nor carries a
// proposal. Consistent is set only on the last path, so a proposal and a pass never come together.
TDiameterCheck CheckPipeDiameterEntries(double id, double wt, double od) {
  TDiameterCheck check;
  if (id <= 0 || wt <= 0 || od <= 0) {
    if (od <= 0 && id > 0 && wt > 0) {
      // An inside diameter of 52.5 and a wall of 3.91 offer 60.32.
      const double value = id + 2 * wt;
      check.Proposal =
          Proposal(TDiameterField::OutsideDiameter, value,
                   "Outside Diameter is not set.\rSet Outside Diameter to: " + CalculatorValueText(value, 3) +
                       "\rbased on Internal Diameter and Wall Thickness?");
    } else if (id <= 0 && od > 0 && wt > 0 && od - 2 * wt > 0.01) {
      // The condition above wants more than 0.01 left inside the walls, so an outside diameter of
      // 20 with a wall of 10 makes no offer instead of offering a bore of 0.
      const double value = od - 2 * wt;
      check.Proposal =
          Proposal(TDiameterField::InsideDiameter, value,
                   "Internal Diameter is not set.\rSet Internal Diameter to:" + CalculatorValueText(value, 3) +
                       "\rbased on Outside Diameter and Wall Thickness?");
    } else if (wt <= 0 && od > 0 && id > 0 && od - id >= 0.01) {
      // The diameters must differ by at least 0.01 to get here, which keeps the offered wall at
      // about 0.005 or more, still visible with 3 decimals.
      const double value = (od - id) / 2;
      check.Proposal = Proposal(TDiameterField::WallThickness, value,
                                "Wall Thickness is not set.\rSet Wall Thickness to:" + CalculatorValueText(value, 3) +
                                    "\rbased on Internal Diameter and Outside Diameter?");
    }
    return check;
  }
  // All three are above 0 here, so the divisor cannot be 0. For an inside diameter of 100 and a
  // wall of 5 the sum is 110: an outside diameter of 110.05 gives 1.00045 and passes, 110.06 gives
  // 1.00055 and does not.
  const double ratio = od / (id + 2 * wt);
  if (ratio < 0.9995 || ratio > 1.0005) {
    // On a mismatch the inside diameter and the wall are kept and the outside diameter is the one
    // offered for change.
    const double value = id + 2 * wt;
    check.Proposal = Proposal(TDiameterField::OutsideDiameter, value,
                              "Outside Diameter does not equate with other data.\rSet Outside Diameter to: " +
                                  CalculatorValueText(value, 3) + "\rbased on Internal Diameter and Wall Thickness?");
    return check;
  }
  check.Consistent = true;
  return check;
}

// ToMetric names the unit being switched to, so the text must still be in the other one. Because
// the rounded text is what gets converted, switching back and forth can shift a value: a length of
// 10 mm becomes 0.394 inch and returns as 10.008 mm.
std::optional<std::string> ConvertEditValue(const std::string& Text, TPipeFieldKind Kind, bool ToMetric) {
  bool valid = false;
  const double value = EditToReal(Text, valid, false, false);
  if (!valid) return std::nullopt;
  const int decimals = SwitchedFieldDecimals(Kind, ToMetric);
  if (Kind == TPipeFieldKind::Weight) {
    return CalculatorValueText(ToMetric ? value * kKgPerMetrePerLbPerFoot : value / kKgPerMetrePerLbPerFoot, decimals);
  }
  return CalculatorValueText(ToMetric ? value * kMmPerInch : value / kMmPerInch, decimals);
}

int SwitchedFieldDecimals(TPipeFieldKind Kind, bool ToMetric) {
  switch (Kind) {
    case TPipeFieldKind::Roughness:
    case TPipeFieldKind::UserInsideDiameter:
      // The sixth decimal of an inch is 0.0000254 mm, finer than the fourth decimal of a
      // millimetre, so switching to inches loses no shown digit.
      return ToMetric ? 4 : 6;
    case TPipeFieldKind::Length:
      return 3;
    case TPipeFieldKind::Weight:
      return 4;
  }
  // Reached only by a value outside the enumeration, since every kind returns above.
  return 3;
}

// Metric means the value is in mm, otherwise in inches; MetresToDisplayLength undoes this with the
// same flag.
double LengthToMetres(double Value, bool Metric) { return Metric ? Value / 1000.0 : Value * kMmPerInch / 1000.0; }
double WeightToKgPerMetre(double Value, bool Metric) { return Metric ? Value : Value * kKgPerMetrePerLbPerFoot; }
double MetresToDisplayLength(double Value_m, bool Metric) {
  return Metric ? Value_m * 1000.0 : Value_m * 1000.0 / kMmPerInch;
}
double KgPerMetreToDisplayWeight(double Value_kg_m, bool Metric) {
  return Metric ? Value_kg_m : Value_kg_m / kKgPerMetrePerLbPerFoot;
}

// The diameter is brought to metres or feet first, so the result is m³ per 100 m or ft³ per 100
// ft: 100 mm gives about 0.785 m³.
double InternalVolumePer100(double InsideDiameter, bool Metric) {
  const double d = Metric ? InsideDiameter / 1000.0 : InsideDiameter / 12.0;
  return std::numbers::pi / 4.0 * d * d * 100.0;
}

// Gives m² per 100 m or ft² per 100 ft: an outside diameter of 100 mm gives about 31.4 m².
double SurfaceAreaPer100(double OutsideDiameter, bool Metric) {
  const double d = Metric ? OutsideDiameter / 1000.0 : OutsideDiameter / 12.0;
  return std::numbers::pi * d * 100.0;
}

std::string UserMaterialFileName(const std::string& MaterialName) {
  const std::string filtered = FilterPumpFileName(MaterialName);
  // The test is on the filtered name, so a name made up entirely of characters the filter drops
  // also gives the empty result, which callers must take as no file name.
  if (filtered.empty() || filtered == "." || filtered == "..") return std::string();
  return "UserMaterial" + filtered + ".cvpi";
}

std::string CalculatedNominalQuestion(const std::string& NominalText) {
  return "The calculated nominal is " + NominalText + "\r\r" +
         "The nominal value is calculated from the set of standard nominals and is not specific to your material." +
         "\r\r" + "If needed, the nominal value can be specified manually." + "\r\r" + "Note: It is used to check " +
         "that fittings on the pipe have the same nominal size, " +
         "to ensure appropriate fitting k factors are used in the calculations." + "\r\r" +
         "Nominal sizes can and do vary, particularly between imperial sizes and metric sizes, " +
         "and they are not always the same as the size of the inner or outer diameter of the pipe." + "\r\r" +
         kProceedAddingPipeSize;
}

std::string RemoveMaterialQuestion(const std::string& FileName) {
  // The prefix has 12 letters and is compared without regard to case. A shorter name is taken
  // whole and simply does not match; the match only decides whether the question starts with a
  // line break.
  std::string prefix = FileName.substr(0, 12);
  // The cast to unsigned char is needed because tolower is undefined for negative character
  // values.
  for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::string(prefix == "usermaterial" ? "" : "\r") +
         "ALL pipe size data for this material will be permanently removed.\r" + "This action cannot be reversed.\r\r" +
         "Do you wish to continue with removal?";
}

std::string RemovePipeSizeQuestion(bool StandardSize) {
  return std::string(StandardSize ? "This is a standard pipe size it " : "The selected pipe size ") +
         "will be permanently removed.\rThis action cannot be reversed.\r\rContinue with removal?";
}

std::string MaterialNotFoundWarning(const std::string& Material, const std::string& Schedule, bool FirstEntryMaterial) {
  if (FirstEntryMaterial) {
    return "Material '" + Material + "/" + Schedule + "' not found in pipe database." + "\r\r" +
           "Pipe Database will open on 'Choose Material' screen." + "\r" +
           "You can then select a new material or click on 'Cancel' in order " + "to keep existing pipe data." + "\r";
  }
  return "Material '" + Material + "/" + Schedule + "' does not exist in the pipe database." + "\r\r" +
         "It either never existed or it has been superceded by a later schedule standard in the pipe database." +
         "\r\r" + "The Database will now open on 'Choose Material' screen." + "\r\r" +
         "You can then select a new pipe material and size " + "\r" +
         "or click on 'Cancel' to keep the existing pipe data." + "\r";
}

// Two searches are needed because the bore finds a size by its inside diameter, while the nominal
// size goes by the outside diameter. The size returned can therefore differ from the one the bore
// found. Each step that finds nothing ends with nullopt.
std::optional<TPipeNominalSizeData> NominalSizeOfBore(const TPipeNominalSizeSet& Sizes, double InnerDiameter_m,
                                                      const std::string& Material, const std::string& Schedule) {
  if (Sizes.IsOwnTableLeftOut(Material, Schedule)) return std::nullopt;
  std::string material;
  std::string schedule;
  std::string fileName;
  Sizes.getMaterialAndScheduleString(Material, Schedule, material, schedule, fileName);
  const int index = Sizes.getIDPipeNominalSizeSetIndex(InnerDiameter_m, material, schedule);
  // An index above 0 is not enough on its own: a bore beyond every size is refused as well, before
  // any size is read.
  if (index <= 0 || Sizes.IsBoreBeyondEverySize(InnerDiameter_m, Material, Schedule)) return std::nullopt;
  const TPipeNominalSizeData byInside = Sizes.getPipeNominalSizeData(index);
  const double outside = byInside.InnerDiameter_m + 2 * byInside.WallThickness_m;
  const int odIndex = Sizes.getODPipeNominalSizeSetIndex(outside, material, schedule);
  if (odIndex <= 0) return std::nullopt;
  return Sizes.getPipeNominalSizeData(odIndex);
}

// Describes the size field to the shared rule: its unit, its decimals and conversions both ways.
// Unit and the two conversions must follow the same Metric flag, or the limits in the message
// would not match their unit.
std::string BoreAgainstOrificeRefusal(double InnerDiameter_m, const TOrifice& Orifice, bool Metric) {
  TBoreEntry entry;
  entry.Unit = Metric ? unt_mm : unt_inch;
  entry.Decimals = kPipeSizeDecimals;
  entry.ToMetres = [Metric](double value) { return LengthToMetres(value, Metric); };
  entry.FromMetres = [Metric](double value_m) { return MetresToDisplayLength(value_m, Metric); };
  // The smallest value with one digit too many before the mark; 4 digits would give 10000.
  entry.Beyond = std::pow(10.0, kPipeSizeDigits);
  return BoreAgainstOrificeRefusal(InnerDiameter_m, Orifice, entry);
}

}  // namespace corvane
