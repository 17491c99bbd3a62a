// The configuration record as stored: five sections (units, drawing options,
// calculations, results colours, editor options) and the default pipe, read
// back from every older layout; and the per-machine defaults file, which holds
// the same record without the calculations.

#include <array>
#include <cmath>

#include "engineering/file_io.h"
#include "engineering/file_not_read.h"
#include "engineering/folders.h"
#include "engineering/machine_id.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"
#include "items/record_fields.h"
#include "network/config_option_limits.h"
#include "network/config_option_sections.h"
#include "network/item_value_checks.h"
#include "network/loaded_quantity_checks.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

// Units section.
constexpr const char* kMassFlowUnitVersion = "2.063";
constexpr const char* kGasFlowUnitVersion = "6.41";
constexpr const char* kDecimalPlacesVersion = "8.01";
constexpr const char* kAtmosphereDecimalsVersion = "8.12";
// Drawing-options section.
constexpr const char* kMassFlowLabelVersion = "2.063";
constexpr const char* kGasFlowLabelVersion = "6.41";
constexpr const char* kTextSizesVersion = "7.17";
constexpr const char* kPaperSizesVersion = "8.13";
// Calculations section.
constexpr const char* kMethodsVersion = "7.04";
constexpr const char* kParameterTableVersion = "7.01";
constexpr const char* kPerMethodLimitsVersion = "7.03";
constexpr const char* kSkippedRealVersion = "7.15";
constexpr const char* kPipelineEfficiencyVersion = "7.05";
constexpr const char* kMassFlowBalanceVersion = "2.063";
constexpr const char* kFinalNodeToleranceVersion = "4.60";
constexpr const char* kOldSkippedRealVersion = "6.45";
constexpr const char* kNPSHToleranceVersion = "6.36";
constexpr const char* kDensityToleranceVersion = "6.34";
// Results-colours section.
constexpr const char* kResultsColorsVersion = "1.15";
constexpr const char* kResultsColorItemVersion = "7.01";
// Editor-options section.
constexpr const char* kEditorOptionsVersion = "8.04";
constexpr const char* kPerformanceRubberBandingVersion = "8.11";
constexpr const char* kDockOptionsVersion = "8.06";
// The default pipe of files before this is read in the oldest pipe layout.
constexpr const char* kDefaultPipeLayoutVersion = "4.06";
constexpr const char* kOldestPipeLayout = "0";

constexpr std::size_t kVersionCapacity = 24;
// The bytes of a field held in one byte (an enumeration) and of a real.
constexpr std::size_t kByteField = 1;
constexpr std::size_t kRealField = 8;
constexpr double kSmallestNodeBalancingTolerance_bar = 1e-06;
constexpr double kDefaultNodeBalancingTolerance_bar = 1.8e-05;
// Before the final node tolerance was stored, it followed the loop head balance.
constexpr double kNodeToleranceOfLoopBalance = 1.8;
constexpr double kOldNPSHPercentWarningTolerance = 20;

// The mass-flow unit that files before 2.063 imply by their volume-flow unit.
TUnit MassFlowUnitForFlowUnit(TUnit UnitOfFlow, TUnit UnitOfDensity) {
  switch (UnitOfFlow) {
    case unt_m3_sec:
    case unt_L_sec:
      return unt_kg_sec;
    case unt_m3_min:
    case unt_L_min:
      return unt_kg_min;
    case unt_m3_hour:
    case unt_L_hour:
      return unt_kg_hour;
    case unt_ft3_sec:
    case unt_inch3_sec:
      return unt_lb_sec;
    case unt_ft3_min:
    case unt_inch3_min:
    case unt_gpm_UK:
    case unt_gpm_USA:
    case unt_Barrels_Oil_min:
      return unt_lb_min;
    case unt_ft3_hour:
    case unt_inch3_hour:
    case unt_MGD_UK:
    case unt_MGD_USA:
    case unt_Barrels_Oil_hour:
    case unt_Barrels_Oil_day:
      return unt_lb_hour;
    default:
      return UnitOfDensity == unt_lb_ft3 ? unt_lb_sec : unt_kg_sec;
  }
}

bool IsMetricVolumeFlowUnit(TUnit unit) { return unit >= unt_m3_sec && unit <= unt_L_hour; }

constexpr const char* kFinalNodeToleranceField = "final node pressure tolerance";

// The final node tolerance as the calculations section holds it. One below
// 1e-06, or not a number, takes the default (LoadConfigOptionsCalculations),
// so only an infinity above every tolerance is damage here.
double ReadFinalNodeTolerance(TBinaryReader& r) {
  double value = 0;
  r.ReadBytes(&value, sizeof value);
  if (std::isinf(value) && value > 0)
    r.RefuseField(std::string("the ") + kFinalNodeToleranceField + " is not a number.");
  return value;
}

// A calculation parameter as the texts name it.
std::string ParameterField(TCalculationParameter parameter) {
  return std::string("calculation parameter ") + CalculationParameterNames[static_cast<std::size_t>(parameter)];
}

// Paper sizes in section order: results report, system drawing, pump sheet.
constexpr TPDFDocumentType kPaperSizeOrder[] = {TPDFDocumentType::PDFResultsReport, TPDFDocumentType::PDFSystemDrawing,
                                                TPDFDocumentType::PDFPumpSheet};

TPaperSize& PaperSizeOf(TConfigOptions& options, TPDFDocumentType document) {
  return options.PDFDocumentTypePaperSize[static_cast<std::size_t>(document)];
}
TPaperSize PaperSizeOf(const TConfigOptions& options, TPDFDocumentType document) {
  return options.PDFDocumentTypePaperSize[static_cast<std::size_t>(document)];
}

// The atmosphere as the units section holds it. One the configuration does
// not take is refused: no pressure of the system can be told as an absolute
// one from it.
double ReadTakenAtmosphere(TBinaryReader& r) {
  constexpr int kAtmosphereDecimals = 3;
  const double atmosphere = ReadFiniteReal(r, "atmosphere");
  if (IsAtmosphereTaken(atmosphere)) return atmosphere;
  const bool low = atmosphere < kSmallestAtmosphereTaken_bar_a;
  const double limit = low ? kSmallestAtmosphereTaken_bar_a : kSmallestAtmosphereNotTaken_bar_a;
  const std::string limitText = value_checks::LimitText(limit, kAtmosphereDecimals, unt_Bar_A);
  r.RefuseField("the atmosphere is " +
                value_checks::RefusedValueText(atmosphere, kAtmosphereDecimals, limit, IsAtmosphereTaken) + " " +
                GetUnitDisplayName(unt_Bar_A) + "; it must be " +
                (low ? limitText + " or more." : "below " + limitText + "."));
}

// The warning of a damaged defaults file: the file (when named), a line for
// each value refused (the options', then what broke the reading off, then the
// default pipe's) and what was kept; empty when nothing was refused.
std::string DefaultsFileDamageText(const TDefaultsFileReading& reading, const std::filesystem::path& file) {
  const bool optionsRefused = !reading.OptionRefusals.empty();
  if (!optionsRefused && !reading.SectionsDamaged && !reading.PipeDamaged) return std::string();
  std::vector<std::string> lines = reading.OptionRefusals;
  for (const std::string* line : {&reading.SectionsRefusal, &reading.PipeRefusal}) {
    if (!line->empty()) lines.push_back(*line);
  }
  std::string refused;
  for (const std::string& line : lines) refused += (refused.empty() ? "" : "\r") + line;
  const std::string text = FileNotReadMessage(kDefaultsFileReadError, file, refused) + "\r";
  if (reading.SectionsDamaged) return text + kDefaultsSectionsKeptStandard;
  if (optionsRefused && reading.PipeDamaged) return text + kDefaultsOptionsAndPipeKeptStandard;
  return text + (optionsRefused ? kDefaultsOptionsKeptStandard : kDefaultsPipeKeptStandard);
}

// The line of a record whose damage names no value, at the reader's place.
std::string DamagedRecordLine(const TBinaryReader& reader) {
  return reader.PlaceText() + ": " + kDefaultsRecordDamaged;
}

// The message of a defaults file made by a newer version.
std::string NewerDefaultsFileText(const std::string& version) {
  return kNewerDefaultsFileStart + version + kNewerDefaultsFileMiddle + kProgramFileVersion + kNewerDefaultsFileEnd;
}

// What a new pipe must not take over from the default pipe: its control
// valve and its pump.
void StripDefaultPipe(TPipe& pipe) {
  pipe.FlowControlCount = 0;
  pipe.FlowControlUseInCalc = true;
  pipe.FlowControl.Name.clear();
  pipe.FlowControl.FlowControl_m3s = 0;
  pipe.FlowControlLoss_Bar = 0;
  pipe.FlowControlPositionPercentageAlongPipe = 0;
  pipe.FlowControlx = 0;
  pipe.FlowControly = 0;
  pipe.PreventBackflow = false;
  pipe.PumpCount = 0;
  pipe.PumpUseInCalc = true;
  pipe.Pump.Release();
  pipe.PumpDistanceFromStartOfPipe_m = 0;
  pipe.PumpPositionPercentageAlongPipe = 0;
  pipe.PumpElevation_m = 0;
  pipe.Pump_mHd_Fluid = 0;
}

// A size of the default pipe that its entry does not take, held in `source`
// and shown in `unit`: beyond what a person reads in digits, which side of
// that it lies.
std::string DefaultPipeSizeText(double value, TUnit source, TUnit unit, double limit,
                                const value_checks::TValueTaken& taken) {
  const double shown = ConvertUnit(source, unit, value);
  if (std::abs(shown) < value_checks::kLargestValueWrittenOut) {
    return value_checks::RefusedShown(source, unit, value, limit, taken);
  }
  return value_checks::ValueText(shown, 0) + " " + GetUnitDisplayName(unit);
}

// A size of the default pipe as new pipes take it: one that its entry does
// not take, and that a pipe drawn with it could not be solved with, gives
// the standard default pipe's, and the reader's value notes say so. `limit`
// is the limit the value breaks, in metres (kg/m for the weight), and the
// texts show it in `unit`.
double DefaultPipeSizeTakenOr(TBinaryReader& r, double value, const char* field, TUnit unit,
                              const value_checks::TValueTaken& taken, double limit, double replacement) {
  if (taken(value)) return value;
  r.NoteValue("the " + std::string(field) + " is " + DefaultPipeSizeText(value, unt_m, unit, limit, taken) +
              ", which its entry does not take; " + value_checks::Shown(unt_m, unit, replacement) + " is used.");
  return replacement;
}

// The sizes of the default pipe, held to what the default pipe page takes
// (what the checks before a solve take of a pipe drawn with them).
void TakeDefaultPipeSizes(TBinaryReader& r, TPipe& pipe) {
  const TReadPlace named(r, pipe.Name);
  const double beyond = SmallestLengthNoEntryTakes_m();
  const double smallest = SmallestLengthAnEntryTakes_m();
  const auto lengthLimit = [&](double value) { return value < smallest ? (value > 0 ? smallest : 0) : beyond; };
  const auto length = [&](double value) {
    return value > 0 && !IsBelowEntryLengths(value) && !IsBeyondEntryLengths(value);
  };
  const auto bore = [&](double value) {
    return HasUsableBore(value) && !IsBelowEntryLengths(value) && !IsBeyondEntryLengths(value);
  };
  const auto size = [&](double value) { return value >= 0 && !IsBeyondEntryLengths(value); };
  const auto sizeLimit = [&](double value) { return value < 0 ? 0 : beyond; };
  const double heaviest = SmallestPipeWeightNoEntryTakes_kg_m();
  const auto weight = [&](double value) { return value >= 0 && value < heaviest; };

  pipe.Length_m = DefaultPipeSizeTakenOr(r, pipe.Length_m, "length", unt_m, length, lengthLimit(pipe.Length_m),
                                         default_pipe::kLength_m);
  pipe.InnerDiameter_m = DefaultPipeSizeTakenOr(r, pipe.InnerDiameter_m, "inside diameter", unt_mm, bore,
                                                lengthLimit(pipe.InnerDiameter_m), default_pipe::kInnerDiameter_m);
  pipe.InnerRoughness_m = DefaultPipeSizeTakenOr(r, pipe.InnerRoughness_m, "roughness", unt_mm, size,
                                                 sizeLimit(pipe.InnerRoughness_m), default_pipe::kInnerRoughness_m);
  pipe.WallThickness_m = DefaultPipeSizeTakenOr(r, pipe.WallThickness_m, "wall thickness", unt_mm, size,
                                                sizeLimit(pipe.WallThickness_m), default_pipe::kWallThickness_m);
  pipe.OuterDiameter_m = DefaultPipeSizeTakenOr(r, pipe.OuterDiameter_m, "outside diameter", unt_mm, size,
                                                sizeLimit(pipe.OuterDiameter_m), default_pipe::kOuterDiameter_m);
  if (!weight(pipe.WeightPerMetre_kg)) {
    const double limit = pipe.WeightPerMetre_kg < 0 ? 0 : heaviest;
    r.NoteValue("the weight per length is " +
                DefaultPipeSizeText(pipe.WeightPerMetre_kg, unt_kgs_per_m, unt_kgs_per_m, limit, weight) +
                ", which its entry does not take; " +
                value_checks::Shown(unt_kgs_per_m, unt_kgs_per_m, default_pipe::kWeightPerMetre_kg) + " is used.");
    pipe.WeightPerMetre_kg = default_pipe::kWeightPerMetre_kg;
  }
}

void SaveDefaultPipe(const TConfigOptions& options, TBinaryWriter& writer) {
  if (options.DefaultPipe != nullptr) {
    options.DefaultPipe->Save(writer, kProgramFileVersion);
  } else {
    TPipe().Save(writer, kProgramFileVersion);
  }
}

// The default pipe, or a scratch pipe that takes the record when the record
// refers to none.
void LoadDefaultPipe(TConfigOptions& options, TBinaryReader& reader, const std::string& version) {
  const TReadPlace place(reader, kDefaultPipePlace);
  TPipe scratch;
  TPipe& pipe = options.DefaultPipe != nullptr ? *options.DefaultPipe : scratch;
  pipe.Load(reader, version);
  TakeDefaultPipeSizes(reader, pipe);
}

}  // namespace

// ---- Units ----

void SaveConfigOptionsUnits(const TConfigOptions& c, TBinaryWriter& w) {
  WriteEnumByte(w, c.PressureReference);
  w.WriteDouble(c.Atmosphere_bar_a);
  for (const TConfigUnitField& field : ConfigUnitFields) WriteEnumByte(w, c.*field.Member);
  WriteEnumByte(w, c.GasFlowTemperaturePressureModel);
  w.WriteBoolean(c.OverrideDecimalsOnSystemDrawing);
  w.WriteBoolean(c.OverrideDecimalsOnResultsSheet);
  w.WriteBoolean(c.OverrideDecimalsOnPDFReport);
  for (const std::int32_t decimals : c.UnitAttributePostDecimalPlaces) w.WriteInt32(decimals);
  WriteEnumByte(w, c.LastSelectedUnitAttributeEnum);
}

void LoadConfigOptionsUnits(TConfigOptions& c, TBinaryReader& r, const std::string& version) {
  // A refused value of a field whose bytes the layout holds whatever it is
  // leaves the reader at the next field: a reader that goes on past refused
  // values (the defaults file's) names each and reads the rest.
  r.ReadFieldOrKeep(kByteField,
                    [&] { c.PressureReference = ReadEnumByte<TPressureReference>(r, 2, "pressure reference"); });
  r.ReadFieldOrKeep(kRealField, [&] { c.Atmosphere_bar_a = ReadTakenAtmosphere(r); });
  // Each unit as stored; one of another quantity is replaced (the
  // atmosphere's last, by the absolute twin of the pressure unit, which the
  // file holds after it).
  constexpr std::size_t kUnitsAlwaysStored = 16;
  constexpr std::size_t kFlowUnitField = 4;
  static_assert(kFlowUnitField < kUnitsAlwaysStored);
  std::array<std::uint8_t, kUnitsAlwaysStored> codes{};
  for (std::uint8_t& code : codes) code = r.ReadByte();
  const auto take = [&](std::size_t field, std::uint8_t code) {
    const TConfigUnitField& f = ConfigUnitFields[field];
    c.*f.Member = UnitOfQuantityOr(r, code, f.Name, f.Quantity, ConfigUnitReplacement(c, f));
  };
  for (std::size_t field = 1; field < kUnitsAlwaysStored; ++field) take(field, codes[field]);
  take(0, codes[0]);
  if (versionAtLeast(version, kMassFlowUnitVersion)) {
    take(16, r.ReadByte());
    take(17, r.ReadByte());
  } else {
    // Worked out from the flow unit as the file holds it, a replaced one too.
    const auto storedFlow = static_cast<TUnit>(codes[kFlowUnitField]);
    c.UnitOfMassFlow = MassFlowUnitForFlowUnit(storedFlow, c.UnitOfDensity);
    c.UnitOfEnergy = IsMetricVolumeFlowUnit(storedFlow) ? unt_KW : unt_HP;
  }
  if (versionAtLeast(version, kGasFlowUnitVersion)) {
    take(18, r.ReadByte());
    r.ReadFieldOrKeep(kByteField, [&] {
      c.GasFlowTemperaturePressureModel = ReadEnumByte<TGasFlowTemperaturePressureModel>(
          r, kGasFlowTemperaturePressureModelCount, "gas flow reference condition");
    });
  } else if (IsMetricUnit(c.UnitOfMassFlow)) {
    c.UnitOfGasFlow = unt_SCMH;
    c.GasFlowTemperaturePressureModel = std_15degC_101325Pa;
  } else {
    c.UnitOfGasFlow = unt_SCFM;
    c.GasFlowTemperaturePressureModel = std_68degF_14pt696Psi;
  }
  if (versionAtLeast(version, kDecimalPlacesVersion)) {
    c.OverrideDecimalsOnSystemDrawing = r.ReadBoolean();
    c.OverrideDecimalsOnResultsSheet = r.ReadBoolean();
    c.OverrideDecimalsOnPDFReport = r.ReadBoolean();
    const int stored =
        versionAtLeast(version, kAtmosphereDecimalsVersion) ? kUnitAttributeCount : kUnitAttributeCount - 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(stored); ++i) {
      c.UnitAttributePostDecimalPlaces[i] =
          IntegerTakenOr(r, r.ReadInt32(), std::string("number of decimals shown for ") + UnitAttributeNames[i], 0,
                         kMaxDisplayDecimals, DefaultUnitAttributeDecimals[i]);
    }
    r.ReadFieldOrKeep(kByteField, [&] {
      c.LastSelectedUnitAttributeEnum =
          ReadEnumByte<TUnitAttributeEnum>(r, kUnitAttributeCount, "last quantity chosen");
    });
  }
}

// ---- Drawing options ----

void SaveConfigOptionsDrawingOptions(const TConfigOptions& c, TBinaryWriter& w) {
  for (bool TConfigOptions::*label : ConfigOptionsLabelSwitches) w.WriteBoolean(c.*label);
  w.WriteInt32(c.DefaultTextSize);
  w.WriteInt32(c.DemandTextSize);
  w.WriteInt32(c.NodeLabelSpacingY);
  for (const TPDFDocumentType document : kPaperSizeOrder) WriteEnumByte(w, PaperSizeOf(c, document));
}

void LoadConfigOptionsDrawingOptions(TConfigOptions& c, TBinaryReader& r, const std::string& version) {
  for (int i = 0; i < kLabelSwitchCount; ++i) {
    bool TConfigOptions::*label = ConfigOptionsLabelSwitches[static_cast<std::size_t>(i)];
    if (label == &TConfigOptions::ShowPipeMassFlowRate && !versionAtLeast(version, kMassFlowLabelVersion)) continue;
    if (label == &TConfigOptions::ShowPipeGasFlowRate && !versionAtLeast(version, kGasFlowLabelVersion)) continue;
    c.*label = r.ReadBoolean();
  }
  if (versionAtLeast(version, kTextSizesVersion)) {
    c.DefaultTextSize =
        IntegerTakenOr(r, r.ReadInt32(), "text size", kSmallestDefaultTextSize, kLargestDefaultTextSize, 7);
    c.DemandTextSize =
        IntegerTakenOr(r, r.ReadInt32(), "demand text size", kSmallestDemandTextSize, kLargestDemandTextSize, 8);
    c.NodeLabelSpacingY =
        IntegerTakenOr(r, r.ReadInt32(), "node label spacing", kSmallestNodeLabelSpacing, kLargestNodeLabelSpacing, 11);
  } else {
    c.DefaultTextSize = 7;
    c.DemandTextSize = 8;
    c.NodeLabelSpacingY = 11;
  }
  if (versionAtLeast(version, kPaperSizesVersion)) {
    for (const TPDFDocumentType document : kPaperSizeOrder) {
      r.ReadFieldOrKeep(kByteField,
                        [&] { PaperSizeOf(c, document) = ReadEnumByte<TPaperSize>(r, kPaperSizeCount, "paper size"); });
    }
  } else {
    PaperSizeOf(c, TPDFDocumentType::PDFResultsReport) = TPaperSize::PaperSizeA3;
    PaperSizeOf(c, TPDFDocumentType::PDFSystemDrawing) = TPaperSize::PaperSizeA0;
    PaperSizeOf(c, TPDFDocumentType::PDFPumpSheet) = TPaperSize::PaperSizeA3;
  }
}

// ---- Calculations ----

void SaveConfigOptionsCalculations(const TConfigOptions& c, TBinaryWriter& w) {
  WriteEnumByte(w, c.MethodOfSolution);
  WriteEnumByte(w, c.MethodOfCalculationNonCompressible);
  WriteEnumByte(w, c.MethodOfCalculationCompressible);
  w.WriteBoolean(c.GasSystemCheckFinalNodeBalanceUsePercent);
  for (const double value : c.CalculationParameters) w.WriteDouble(value);
  w.WriteDouble(c.PipelineEfficiencyE);
  WriteEnumByte(w, c.ZCompressibilityModel);
  w.WriteDouble(c.ZCompressibilityFactor);
  w.WriteDouble(c.NodeBalancingToleranceFinal_bar);
}

void TNetwork::LoadConfigOptionsCalculations(TConfigOptions& c, TBinaryReader& r, const std::string& version) const {
  const auto from = [&version](const char* gate) { return versionAtLeast(version, gate); };
  TCalculationParameters& k = c.CalculationParameters;
  const auto read = [&](std::initializer_list<TCalculationParameter> parameters) {
    const double value = ReadFiniteReal(r, ParameterField(*parameters.begin()));
    for (const TCalculationParameter parameter : parameters) k[parameter] = value;
  };
  const auto readRange = [&](int first, int last) {
    for (int i = first; i <= last; ++i) {
      k[static_cast<std::size_t>(i)] = ReadFiniteReal(r, ParameterField(static_cast<TCalculationParameter>(i)));
    }
  };

  c.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  c.MethodOfCalculationNonCompressible = TMethodOfCalculationNonCompressible::DarcyWeisbachEquation;
  c.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  c.GasSystemCheckFinalNodeBalanceUsePercent = true;
  if (from(kMethodsVersion)) {
    c.MethodOfSolution = ReadEnumByte<TMethodOfSolution>(r, kMethodOfSolutionCount, "method of solution");
    c.MethodOfCalculationNonCompressible =
        ReadEnumByte<TMethodOfCalculationNonCompressible>(r, 1, "liquid flow equation");
    c.MethodOfCalculationCompressible =
        ReadEnumByte<TMethodOfCalculationCompressible>(r, kMethodOfCalculationCompressibleCount, "gas flow equation");
    c.GasSystemCheckFinalNodeBalanceUsePercent = r.ReadBoolean();
  }

  double nodeTolerance = 0;
  if (from(kParameterTableVersion)) {
    const bool perMethodLimits = from(kPerMethodLimitsVersion);
    readRange(0, 2);
    if (perMethodLimits) readRange(3, 5);
    readRange(6, 16);
    if (perMethodLimits) readRange(17, 19);
    readRange(20, 27);
    if (perMethodLimits) readRange(28, 30);
    readRange(31, 36);
    if (perMethodLimits) readRange(37, 37);
    if (CompareVersions(version, kSkippedRealVersion) == 0) r.Skip(8);
    readRange(38, 44);
    if (perMethodLimits) readRange(45, 45);
    c.PipelineEfficiencyE = from(kPipelineEfficiencyVersion) ? ReadFiniteReal(r, "pipeline efficiency") : 1.0;
    if (perMethodLimits) {
      c.ZCompressibilityModel = ReadEnumByte<TZCompressibilityModel>(r, 3, "compressibility model");
      c.ZCompressibilityFactor = ReadFiniteReal(r, "compressibility factor");
      if (c.ZCompressibilityFactor == 0) c.ZCompressibilityFactor = 1.0;
    } else {
      c.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
      c.ZCompressibilityFactor = 1.0;
    }
    nodeTolerance = ReadFinalNodeTolerance(r);
    if (!perMethodLimits) readRange(3, 5);
  } else {
    const std::string flowBalanceField = ParameterField(NewtonDarcyFromLinearMinFlowBalanceKgPerSec);
    double flowBalance = ReadFiniteReal(r, flowBalanceField);
    if (!from(kMassFlowBalanceVersion)) {
      const TFluid& fluid = ZoneFluid(1);
      flowBalance = ConvertFlowUnit(unt_m3_sec, unt_kg_sec, flowBalance, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                    fluid.degrees_K, c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel);
      if (!std::isfinite(flowBalance)) {
        r.RefuseField("the " + flowBalanceField + " is too large to be worked out as a mass flow.");
      }
    }
    k[NewtonDarcyFromDischargeEstMinFlowBalanceKgPerSec] = flowBalance;
    k[NewtonDarcyFromLinearMinFlowBalanceKgPerSec] = flowBalance;
    read({NewtonDarcyFromDischargeEstMinLoopHeadBalanceInitialBar, NewtonDarcyFromLinearMinLoopHeadBalanceInitialBar});
    read({NewtonDarcyFromDischargeEstMinLoopHeadBalanceFinalBar, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar});
    nodeTolerance = kNodeToleranceOfLoopBalance * k[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
    if (from(kFinalNodeToleranceVersion)) nodeTolerance = ReadFinalNodeTolerance(r);
    if (from(kOldSkippedRealVersion)) r.Skip(8);
    const double initialIterations = r.ReadInt32();
    const double finalIterations = r.ReadInt32();
    k[NewtonDarcyFromDischargeEstMaxIterationsInitial] = initialIterations;
    k[NewtonDarcyFromLinearMaxIterationsInitial] = initialIterations;
    k[NewtonDarcyFromDischargeEstMaxIterationsFinal] = finalIterations;
    k[NewtonDarcyFromLinearMaxIterationsFinal] = finalIterations;
    read({NewtonDarcyFromDischargeEstDeltaMultiperFinal, NewtonDarcyFromLinearDeltaMultiperFinal});
    read({NewtonDarcyFromDischargeEstMinVelocity_mPerSec});
    read({NewtonDarcyFromDischargeEstMaxVelocity_mPerSec});
    k[LinearTheoryNPSHPercentWarningTolerance] = kOldNPSHPercentWarningTolerance;
    if (from(kNPSHToleranceVersion)) read({LinearTheoryNPSHPercentWarningTolerance});
    read({LinearTheoryHighLiquidVelocity_ms});
    read({LinearTheoryHighGasVelocity_ms});
    if (from(kDensityToleranceVersion)) {
      read({LinearTheoryFluidZoneToActualGasDensityPercentageTolerance,
            NewtonDarcyFromDischargeEstFluidZoneToActualGasDensityPercentageTolerance,
            NewtonDarcyFromLinearFluidZoneToActualGasDensityPercentageTolerance});
    }
    c.PipelineEfficiencyE = 1.0;
    c.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
    c.ZCompressibilityFactor = 1.0;
  }

  if (!from(kPerMethodLimitsVersion)) {
    // One set of limits served every method.
    for (const TCalculationParameter p :
         {NewtonDarcyFromDischargeEstNPSHPercentWarningTolerance, NewtonDarcyFromLinearNPSHPercentWarningTolerance}) {
      k[p] = k[LinearTheoryNPSHPercentWarningTolerance];
    }
    for (const TCalculationParameter p :
         {NewtonDarcyFromDischargeEstHighLiquidVelocity_ms, NewtonDarcyFromLinearHighLiquidVelocity_ms}) {
      k[p] = k[LinearTheoryHighLiquidVelocity_ms];
    }
    for (const TCalculationParameter p :
         {NewtonDarcyFromDischargeEstHighGasVelocity_ms, NewtonDarcyFromLinearHighGasVelocity_ms,
          CompressibleNodeAdjustHighGasVelocity_ms, CompressibleFlowAdjustHighGasVelocity_ms}) {
      k[p] = k[LinearTheoryHighGasVelocity_ms];
    }
  }

  if (!std::isfinite(nodeTolerance) && nodeTolerance > 0)
    r.RefuseField(std::string("the ") + kFinalNodeToleranceField + " is not a number.");
  if (!(nodeTolerance >= kSmallestNodeBalancingTolerance_bar)) {
    // A tolerance below it is what files from before it was stored may
    // give; one that is no number is damage, and the value notes say what
    // replaced it.
    if (!std::isfinite(nodeTolerance)) {
      r.NoteValue(std::string("the ") + kFinalNodeToleranceField + " is not a number; " +
                  FormatValue(6, kDefaultNodeBalancingTolerance_bar) + " " + GetUnitDisplayNameNoSuffix(unt_Bar_G) +
                  " is used.");
    }
    nodeTolerance = kDefaultNodeBalancingTolerance_bar;
  }
  c.NodeBalancingToleranceFinal_bar = nodeTolerance;
}

// ---- Results colours ----

void SaveConfigOptionsResultsColors(const TConfigOptions& c, TBinaryWriter& w) {
  w.WriteBoolean(c.UseResultsColors);
  w.WriteUInt32(c.ResultsColor1);
  w.WriteUInt32(c.ResultsColor2);
  w.WriteUInt32(c.ResultsColor3);
  WriteEnumByte(w, c.ResultsColorItem);
}

void LoadConfigOptionsResultsColors(TConfigOptions& c, TBinaryReader& r, const std::string& version) {
  if (versionAtLeast(version, kResultsColorsVersion)) {
    c.UseResultsColors = r.ReadBoolean();
    c.ResultsColor1 = r.ReadUInt32();
    c.ResultsColor2 = r.ReadUInt32();
    c.ResultsColor3 = r.ReadUInt32();
    r.ReadFieldOrKeep(kByteField, [&] {
      c.ResultsColorItem = ReadEnumByte<TResultsColorItemEnum>(r, kResultsColorItemCount, "results colour item");
    });
  }
  c.ShowResultsColorKey = c.UseResultsColors;
  // Before 7.01 the flow was not a colour item of its own.
  if (!versionAtLeast(version, kResultsColorItemVersion) && c.ResultsColorItem == TResultsColorItemEnum::ResultsFlow) {
    c.ResultsColorItem = TResultsColorItemEnum::ResultsVelocity;
  }
}

// ---- Editor options ----

void SaveConfigOptionsEditorOptions(const TConfigOptions& c, TBinaryWriter& w) {
  w.WriteBoolean(c.RubberBanding);
  w.WriteBoolean(c.FirstPipeReminder);
  w.WriteBoolean(c.IsometricDrawingMode);
  w.WriteBoolean(c.PerformanceRubberBanding);
  WriteEnumByte(w, c.EditGridDockPosition);
  w.WriteBoolean(c.EditGridSingleClickZoomToItem);
  WriteEnumByte(w, c.ResultsGridDockPosition);
  w.WriteBoolean(c.ResultsGridSingleClickZoomToItem);
}

void TNetwork::LoadConfigEditorOptions(TConfigOptions& c, TBinaryReader& r, const std::string& version) const {
  constexpr int kDockPositionCount = 3;
  if (versionAtLeast(version, kEditorOptionsVersion)) {
    c.RubberBanding = r.ReadBoolean();
    c.FirstPipeReminder = r.ReadBoolean();
    c.IsometricDrawingMode = r.ReadBoolean();
  } else {
    c.RubberBanding = false;
    c.FirstPipeReminder = true;
    c.IsometricDrawingMode = v7IsometricDrawing;
  }
  if (versionAtLeast(version, kPerformanceRubberBandingVersion)) c.PerformanceRubberBanding = r.ReadBoolean();
  if (versionAtLeast(version, kDockOptionsVersion)) {
    r.ReadFieldOrKeep(kByteField, [&] {
      c.EditGridDockPosition = ReadEnumByte<TDockPosition>(r, kDockPositionCount, "edit grid dock position");
    });
    c.EditGridSingleClickZoomToItem = r.ReadBoolean();
    r.ReadFieldOrKeep(kByteField, [&] {
      c.ResultsGridDockPosition = ReadEnumByte<TDockPosition>(r, kDockPositionCount, "results sheet dock position");
    });
    c.ResultsGridSingleClickZoomToItem = r.ReadBoolean();
  } else {
    c.EditGridDockPosition = TDockPosition::DockBottom;
    c.EditGridSingleClickZoomToItem = true;
    c.ResultsGridDockPosition = TDockPosition::DockBottom;
    c.ResultsGridSingleClickZoomToItem = true;
  }
}

// ---- The block of the system file ----

void TNetwork::SaveConfigOptions(TBinaryWriter& TheFileStream) {
  SaveConfigOptionsUnits(ConfigOptions, TheFileStream);
  SaveConfigOptionsDrawingOptions(ConfigOptions, TheFileStream);
  SaveConfigOptionsCalculations(ConfigOptions, TheFileStream);
  SaveConfigOptionsResultsColors(ConfigOptions, TheFileStream);
  SaveConfigOptionsEditorOptions(ConfigOptions, TheFileStream);
  SaveDefaultPipe(ConfigOptions, TheFileStream);
}

void TNetwork::LoadConfigOptions(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream,
                                 const std::string& TheVersionReference) {
  const std::string version = CutToCapacity(TheVersionReference, kVersionCapacity);
  LoadConfigOptionsUnits(TheConfigOptions, TheFileStream, version);
  LoadConfigOptionsDrawingOptions(TheConfigOptions, TheFileStream, version);
  LoadConfigOptionsCalculations(TheConfigOptions, TheFileStream, version);
  LoadConfigOptionsResultsColors(TheConfigOptions, TheFileStream, version);
  LoadConfigEditorOptions(TheConfigOptions, TheFileStream, version);
  // A default pipe that does not read is a damaged file like any other record.
  LoadDefaultPipe(TheConfigOptions, TheFileStream,
                  versionAtLeast(version, kDefaultPipeLayoutVersion) ? version : kOldestPipeLayout);
}

// ---- The defaults file ----

void SaveDefaultConfigOptions(const TConfigOptions& TheConfigOptions, TBinaryWriter& TheFileStream) {
  TheFileStream.WriteStringRecord(kProgramFileVersion);
  SaveConfigOptionsUnits(TheConfigOptions, TheFileStream);
  SaveConfigOptionsDrawingOptions(TheConfigOptions, TheFileStream);
  SaveConfigOptionsResultsColors(TheConfigOptions, TheFileStream);
  SaveConfigOptionsEditorOptions(TheConfigOptions, TheFileStream);
  SaveDefaultPipe(TheConfigOptions, TheFileStream);
}

TDefaultsFileReading TNetwork::ReadDefaultConfigOptions(TConfigOptions& TheConfigOptions,
                                                        TBinaryReader& TheFileStream) const {
  TDefaultsFileReading reading;
  // The file is held to the system file's rules: a real that is not a number
  // is damage, as there.
  TheFileStream.RefuseNonFiniteReals();
  TheFileStream.SetNotes(&reading.ReplacedUnits);
  TheFileStream.SetValueNotes(&reading.ReplacedValues);
  std::string version;
  {
    const TReadPlace place(TheFileStream, kConfigurationOptionsPlace);
    // A refused option keeps its value and the options after it are read:
    // each refused one is named.
    TheFileStream.SetRefusalNotes(&reading.OptionRefusals);
    try {
      version = CutToCapacity(TheFileStream.ReadStringRecord("version"), kVersionCapacity);
      if (CompareVersions(version, kProgramFileVersion) > 0) {
        reading.NewerVersion = version;
      } else {
        LoadConfigOptionsUnits(TheConfigOptions, TheFileStream, version);
        LoadConfigOptionsDrawingOptions(TheConfigOptions, TheFileStream, version);
        LoadConfigOptionsResultsColors(TheConfigOptions, TheFileStream, version);
        LoadConfigEditorOptions(TheConfigOptions, TheFileStream, version);
      }
    } catch (const EFieldReadError& e) {
      reading.SectionsDamaged = true;
      reading.SectionsRefusal = e.Line();
    } catch (const EGeneralError&) {
      reading.SectionsDamaged = true;
      reading.SectionsRefusal = DamagedRecordLine(TheFileStream);
    }
    TheFileStream.SetRefusalNotes(nullptr);
    TPipe* pipe = TheConfigOptions.DefaultPipe;
    // After a newer file or damaged sections the reader stands somewhere
    // inside them: a pipe read from there would be made of their bytes.
    if (pipe != nullptr && reading.NewerVersion.empty() && !reading.SectionsDamaged) {
      // What the pipe's record replaced is told only of a pipe that is kept.
      const std::size_t unitsBefore = reading.ReplacedUnits.size();
      const std::size_t valuesBefore = reading.ReplacedValues.size();
      try {
        LoadDefaultPipe(TheConfigOptions, TheFileStream, version);
        // What the pipe's record worked out from the file's values (a fixed
        // loss of an older layout, held in bar) is held to the system file's
        // rules too.
        RefuseDefaultPipeQuantitiesNotNumbers(*pipe);
      } catch (const EFieldReadError& e) {
        reading.PipeDamaged = true;
        reading.PipeRefusal = e.Line();
      } catch (const EGeneralError&) {
        reading.PipeDamaged = true;
        const TReadPlace pipePlace(TheFileStream, kDefaultPipePlace);
        reading.PipeRefusal = DamagedRecordLine(TheFileStream);
      }
      if (reading.PipeDamaged) {
        reading.ReplacedUnits.resize(unitsBefore);
        reading.ReplacedValues.resize(valuesBefore);
      }
    }
    // A pipe that was not read takes the standard default pipe's values, as
    // a new system does: a cleared pipe has no length and no bore, which no
    // pipe drawn with it could be solved with.
    if (pipe != nullptr && (!reading.NewerVersion.empty() || reading.SectionsDamaged || reading.PipeDamaged)) {
      SetToStandardDefaultPipe(*pipe);
    }
    if (pipe != nullptr) StripDefaultPipe(*pipe);
  }
  TheFileStream.SetNotes(nullptr);
  TheFileStream.SetValueNotes(nullptr);
  return reading;
}

void TDefaultsFileReading::RaiseFirstRefusal() const {
  if (!NewerVersion.empty()) throw EReadError(NewerDefaultsFileText(NewerVersion));
  if (!OptionRefusals.empty()) throw EFieldReadError(OptionRefusals.front());
  for (const auto& [damaged, refusal] : {std::pair{SectionsDamaged, SectionsRefusal}, {PipeDamaged, PipeRefusal}}) {
    if (!damaged) continue;
    if (refusal.empty()) throw EReadError();
    throw EFieldReadError(refusal);
  }
}

void TNetwork::LoadDefaultConfigOptions(TConfigOptions& TheConfigOptions, TBinaryReader& TheFileStream, IPrompt& Prompt,
                                        const std::filesystem::path& FileName) {
  const TDefaultsFileReading reading = ReadDefaultConfigOptions(TheConfigOptions, TheFileStream);
  if (!reading.NewerVersion.empty()) {
    Prompt.Information(NewerDefaultsFileText(reading.NewerVersion));
    return;
  }
  if (!reading.ReplacedUnits.empty()) Prompt.Information(ReplacedDisplayUnitsText(reading.ReplacedUnits));
  if (const std::string damage = DefaultsFileDamageText(reading, FileName); !damage.empty()) Prompt.Warning(damage);
  if (!reading.ReplacedValues.empty()) Prompt.Information(ReplacedValuesText(reading.ReplacedValues));
}

std::filesystem::path TNetwork::DefaultConfigOptionsFileName() {
  std::string machine;
  GetMacAddressString(machine);
  return Folders().UserDataFolder() / ("ConfigOptions" + machine + ".defaults");
}

bool TNetwork::SaveDefaultConfigOptionsFile(const TConfigOptions& TheConfigOptions,
                                            const std::filesystem::path& FileName, std::string* error) {
  TBinaryWriter writer;
  SaveDefaultConfigOptions(TheConfigOptions, writer);
  // A file the reader would not take back whole is never written: the value
  // is named instead.
  const auto scratch = std::make_unique<TNetwork>();
  const auto readSaved = [&] {
    TBinaryReader reader(writer.Bytes());
    scratch->ReadDefaultConfigOptions(scratch->ConfigOptions, reader).RaiseFirstRefusal();
  };
  if (!ReadsBackWhole(readSaved, error)) return false;
  return WriteFileAtomically(FileName, writer.Bytes(), error);
}

bool TNetwork::LoadDefaultConfigOptionsFile(const std::filesystem::path& FileName, IPrompt& Prompt) {
  std::error_code ec;
  if (!std::filesystem::exists(FileName, ec)) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(FileName, bytes, &error)) {
    ResetDefaultConfigOptions();
    Prompt.Warning(FileNotReadMessage(kDefaultsFileReadError, FileName, ReadErrorReason(FileName, error)) + "\r\r" +
                   kDefaultsFileNotReadEnd);
    return false;
  }
  TBinaryReader reader(bytes);
  LoadDefaultConfigOptions(ConfigOptions, reader, Prompt, FileName);
  return true;
}

}  // namespace corvane
