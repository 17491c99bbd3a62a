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
constexpr double kKgPerMetrePerLbPerFoot = 0.45359237 / 0.3048;

double ReadPositive(const std::string& text) {
  bool valid = false;
  const double value = TextToReal(text, valid, false, false);
  return valid ? value : -1.0;
}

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

TDiameterCheck CheckPipeDiameterEntries(double id, double wt, double od) {
  TDiameterCheck check;
  if (id <= 0 || wt <= 0 || od <= 0) {
    if (od <= 0 && id > 0 && wt > 0) {
      const double value = id + 2 * wt;
      check.Proposal =
          Proposal(TDiameterField::OutsideDiameter, value,
                   "Outside Diameter is not set.\rSet Outside Diameter to: " + CalculatorValueText(value, 3) +
                       "\rbased on Internal Diameter and Wall Thickness?");
    } else if (id <= 0 && od > 0 && wt > 0 && od - 2 * wt > 0.01) {
      const double value = od - 2 * wt;
      check.Proposal =
          Proposal(TDiameterField::InsideDiameter, value,
                   "Internal Diameter is not set.\rSet Internal Diameter to:" + CalculatorValueText(value, 3) +
                       "\rbased on Outside Diameter and Wall Thickness?");
    } else if (wt <= 0 && od > 0 && id > 0 && od - id >= 0.01) {
      const double value = (od - id) / 2;
      check.Proposal = Proposal(TDiameterField::WallThickness, value,
                                "Wall Thickness is not set.\rSet Wall Thickness to:" + CalculatorValueText(value, 3) +
                                    "\rbased on Internal Diameter and Outside Diameter?");
    }
    return check;
  }
  const double ratio = od / (id + 2 * wt);
  if (ratio < 0.9995 || ratio > 1.0005) {
    const double value = id + 2 * wt;
    check.Proposal = Proposal(TDiameterField::OutsideDiameter, value,
                              "Outside Diameter does not equate with other data.\rSet Outside Diameter to: " +
                                  CalculatorValueText(value, 3) + "\rbased on Internal Diameter and Wall Thickness?");
    return check;
  }
  check.Consistent = true;
  return check;
}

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
      return ToMetric ? 4 : 6;
    case TPipeFieldKind::Length:
      return 3;
    case TPipeFieldKind::Weight:
      return 4;
  }
  return 3;
}

double LengthToMetres(double Value, bool Metric) { return Metric ? Value / 1000.0 : Value * kMmPerInch / 1000.0; }
double WeightToKgPerMetre(double Value, bool Metric) { return Metric ? Value : Value * kKgPerMetrePerLbPerFoot; }
double MetresToDisplayLength(double Value_m, bool Metric) {
  return Metric ? Value_m * 1000.0 : Value_m * 1000.0 / kMmPerInch;
}
double KgPerMetreToDisplayWeight(double Value_kg_m, bool Metric) {
  return Metric ? Value_kg_m : Value_kg_m / kKgPerMetrePerLbPerFoot;
}

double InternalVolumePer100(double InsideDiameter, bool Metric) {
  const double d = Metric ? InsideDiameter / 1000.0 : InsideDiameter / 12.0;
  return std::numbers::pi / 4.0 * d * d * 100.0;
}

double SurfaceAreaPer100(double OutsideDiameter, bool Metric) {
  const double d = Metric ? OutsideDiameter / 1000.0 : OutsideDiameter / 12.0;
  return std::numbers::pi * d * 100.0;
}

std::string UserMaterialFileName(const std::string& MaterialName) {
  const std::string filtered = FilterPumpFileName(MaterialName);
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
  std::string prefix = FileName.substr(0, 12);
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

std::string PipeSizeRangeUnreadable(const std::string& Path) {
  return "Cannot determine min/max pipe sizes from string: " + Path + "\r";
}

std::optional<TPipeNominalSizeData> NominalSizeOfBore(const TPipeNominalSizeSet& Sizes, double InnerDiameter_m,
                                                      const std::string& Material, const std::string& Schedule) {
  std::string material;
  std::string schedule;
  std::string fileName;
  Sizes.getMaterialAndScheduleString(Material, Schedule, material, schedule, fileName);
  const int index = Sizes.getIDPipeNominalSizeSetIndex(InnerDiameter_m, material, schedule);
  if (index <= 0 || Sizes.IsBoreBeyondEverySize(InnerDiameter_m, Material, Schedule)) return std::nullopt;
  const TPipeNominalSizeData byInside = Sizes.getPipeNominalSizeData(index);
  const double outside = byInside.InnerDiameter_m + 2 * byInside.WallThickness_m;
  const int odIndex = Sizes.getODPipeNominalSizeSetIndex(outside, material, schedule);
  if (odIndex <= 0) return std::nullopt;
  return Sizes.getPipeNominalSizeData(odIndex);
}

namespace {

// Which of its orifice's relations to the pipe a bore breaks: its rounding
// or bevel reaching past the wall (the orifice wider than the bore among
// them), an auto-sized plate too thick for it, the orifice wider than the
// bore. What the orifice breaks on its own is not the bore's to mend.
enum class TBoreBreak { Nothing, Diameter, Rounding, Bevel, AutoSizedPlate };

TBoreBreak BoreBreak(const TOrifice& Orifice, double Bore_m) {
  switch (OrificeEdgeFault(Orifice, Bore_m)) {
    case TOrificeEdgeFault::RoundingPastWall:
      return TBoreBreak::Rounding;
    case TOrificeEdgeFault::BevelPastWall:
      return TBoreBreak::Bevel;
    case TOrificeEdgeFault::AutoSizeThicknessAbove:
      return TBoreBreak::AutoSizedPlate;
    default:
      break;
  }
  return !Orifice.AutoSize && Orifice.D0_m > 0 && !(Bore_m >= Orifice.D0_m) ? TBoreBreak::Diameter
                                                                            : TBoreBreak::Nothing;
}

// About the smallest bore the orifice takes: its diameter, with a rounding
// or bevel its reach on both sides; an auto-sized plate's thickness over its
// limit in pipe bores.
double SmallestBoreEstimate_m(const TOrifice& Orifice) {
  if (Orifice.AutoSize) {
    return Orifice.OrificeType == TOrificeType::OrificeThickEdged
               ? Orifice.Thickness_m / kLargestAutoSizeThicknessPerPipeBore
               : 0;
  }
  switch (Orifice.OrificeType) {
    case TOrificeType::OrificeRoundEdged:
      return Orifice.D0_m + 2 * Orifice.r0_m;
    case TOrificeType::OrificeBevelEdged:
      return Orifice.D0_m + 2 * Orifice.BevelWidth_m * std::tan(Orifice.BevelAngleDegrees * std::numbers::pi / 180);
    default:
      return Orifice.D0_m;
  }
}

}  // namespace

std::string BoreBelowOrificeRefusal(double InnerDiameter_m, const TOrifice& Orifice, bool Metric) {
  const TBoreBreak broken = BoreBreak(Orifice, InnerDiameter_m);
  if (broken == TBoreBreak::Nothing) return {};
  const double inField = MetresToDisplayLength(SmallestBoreEstimate_m(Orifice), Metric);
  if (!(inField < std::pow(10.0, kPipeSizeDigits))) return {};
  const TUnit unit = Metric ? unt_mm : unt_inch;
  const std::string name = " " + GetUnitDisplayName(unit);
  // The smallest the field takes, read back as Save reads it: a step up
  // where the conversion lands a last bit below, a step down where the
  // estimate lies a last bit above.
  const double step = std::pow(10.0, -kPipeSizeDecimals);
  const auto text = [&](double steps) { return FormatValue(kPipeSizeDecimals, steps * step); };
  const auto taken = [&](double steps) {
    bool read = false;
    return BoreBreak(Orifice, LengthToMetres(TextToReal(text(steps), read, false, false), Metric)) ==
           TBoreBreak::Nothing;
  };
  double steps = std::ceil(inField / step);
  for (int i = 0; i < 2 && !taken(steps); ++i) ++steps;
  for (int i = 0; i < 2 && taken(steps - 1); ++i) --steps;
  const auto shown = [&](double length_m) { return ConvertUnitToStr(unt_m, unit, kPipeSizeDecimals, length_m) + name; };
  std::string cause;
  switch (broken) {
    case TBoreBreak::Rounding:
      cause = "The pipe's orifice is " + shown(Orifice.D0_m) + " across with a rounding radius of " +
              shown(Orifice.r0_m) +
              ": the inside diameter cannot be less than the orifice diameter with the rounding on both sides.";
      break;
    case TBoreBreak::Bevel:
      cause = "The pipe's orifice is " + shown(Orifice.D0_m) + " across with a bevel " + shown(Orifice.BevelWidth_m) +
              " thick at " + FormatValue(0, Orifice.BevelAngleDegrees) +
              " degrees: the inside diameter cannot be less than the orifice diameter with the bevel on both sides.";
      break;
    case TBoreBreak::AutoSizedPlate:
      cause = "The pipe's orifice is auto-sized in a plate " + shown(Orifice.Thickness_m) +
              " thick: the inside diameter cannot be less than the thickness over " +
              FormatValue(1, kLargestOrificeThicknessRatio) + " * " + FormatValue(1, kLargestAutoSizeBorePerPipeBore) +
              ".";
      break;
    default:
      cause = "The pipe's orifice is " + shown(Orifice.D0_m) +
              " across: the inside diameter cannot be less than the orifice diameter.";
      break;
  }
  return cause + "\r\rPlease reset the inside diameter to " + text(steps) + name +
         (broken == TBoreBreak::AutoSizedPlate ? " or more, or make the plate thinner first."
                                               : " or more, or make the orifice smaller first.");
}

}  // namespace corvane
