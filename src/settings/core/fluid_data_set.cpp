#include "settings/core/fluid_data_set.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"
#include "engineering/units.h"
#include "network/item_value_checks.h"
#include "settings/core/fluid_texts.h"
#include "settings/core/table_value_limits.h"

namespace corvane {

namespace {

constexpr std::string_view kSeparator = "~|~";

// The text in front of the next separator; the line is cut behind it. False
// when no separator follows.
bool TakeField(std::string& rest, std::string& field) {
  const std::size_t at = rest.find(kSeparator);
  if (at == std::string::npos) return false;
  field = rest.substr(0, at);
  rest.erase(0, at + kSeparator.size());
  return true;
}

// The next field as a number; `field` gets its text.
bool TakeNumber(std::string& rest, double& value, std::string& field) {
  if (!TakeField(rest, field)) return false;
  bool valid = false;
  value = TextToReal(field, valid, true, true);
  return valid;
}

bool TakeNumber(std::string& rest, double& value) {
  std::string field;
  return TakeNumber(rest, value, field);
}

// cSt = cP / density x 1000; 0 for a density that is not positive.
double Centistokes(double centipoise, double density_kgs_m3) {
  return density_kgs_m3 > 0.0 ? centipoise / density_kgs_m3 * 1000.0 : 0.0;
}

// The kind's texts, in the order of TFluidTableKind.
constexpr const char* kTooLargeTexts[] = {kStandardLiquidsTooLarge, kUserLiquidsTooLarge, kStandardGasesTooLarge,
                                          kUserGasesTooLarge};
constexpr const char* kNotSavedTexts[] = {kStandardLiquidsNotSaved, kUserLiquidsNotSaved, kStandardGasesNotSaved,
                                          kUserGasesNotSaved};

const char* TooLargeText(TFluidTableKind kind) { return kTooLargeTexts[static_cast<std::size_t>(kind)]; }

}  // namespace

const char* FluidTableNotSavedText(TFluidTableKind kind) { return kNotSavedTexts[static_cast<std::size_t>(kind)]; }

namespace {

bool IsUserKind(TFluidTableKind kind) {
  return kind == TFluidTableKind::UserLiquids || kind == TFluidTableKind::UserGases;
}

bool IsGasKind(TFluidTableKind kind) {
  return kind == TFluidTableKind::StandardGases || kind == TFluidTableKind::UserGases;
}

// Fixed-point with 3 decimals, blanks in front up to 16 characters.
std::string SortNumber(double value) {
  std::string text = FormatValue(3, value);
  if (text.size() < 16) text.insert(0, 16 - text.size(), ' ');
  return text;
}

}  // namespace

bool FitsFluidTableField(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return false;
  // Read back, the field ends at the first separator: the text with the
  // separator behind it must end there and nowhere earlier.
  return (text + std::string(kSeparator)).find(kSeparator) == text.size();
}

namespace {

constexpr double kFluidTableAtmosphere_bar_a = 1.01325;
constexpr int kFluidLineDecimals = 3;
constexpr int kFluidLineLastDecimals = 6;

// The numbers of a data line in the units the line carries them: kelvin,
// bar g, kg/m³, cP, and a gas's ratio of specific heats or a liquid's vapour
// pressure in kPa a.
struct TFluidLineNumbers {
  double kelvin = 0.0;
  double pressure = 0.0;
  double density = 0.0;
  double centipoise = 0.0;
  double lastField = 0.0;
};

TFluidLineNumbers FluidLineNumbersOf(const TFluid& fluid) {
  return {fluid.degrees_K, fluid.pressure_bar_g, fluid.density_kgs_m3, fluid.centipoise,
          fluid.FluidIsGas ? fluid.specificHeatRatio : fluid.vapourPressure_bar_a * 100.0};
}

// One number of a data line: what it is called, where its floor lies and
// its value in the largest unit an entry offers.
struct TFluidLineValue {
  const char* what;
  TTableValueFloor floor;
  double (*inLargestUnit)(double);
};

double FluidLineValueAsIs(double value) { return value; }
double KelvinInCelsius(double kelvin) { return ConvertUnit(unt_degrees_K, unt_degrees_C, kelvin); }
double DensityInPoundsPerCubicFoot(double density) { return ConvertUnit(unt_kg_m3, unt_lb_ft3, density); }
double KilopascalsInPsi(double kPa) { return ConvertGaugeAbsolutePressureUnit(unt_kPa_A, unt_Psi_A, kPa, 0.0); }

// The entries of the fluid dialog take a temperature above absolute zero, a
// gauge pressure above a perfect vacuum, a density and viscosity above zero,
// no negative vapour pressure or ratio of specific heats (zero: not known).
std::array<TFluidLineValue, 5> FluidLineValues(bool gas) {
  return {{{"temperature", {0.0, false, "is at or below absolute zero"}, KelvinInCelsius},
           {"pressure", {-kFluidTableAtmosphere_bar_a, false, "is at or below a perfect vacuum"}, FluidLineValueAsIs},
           {"density", kAboveZero, DensityInPoundsPerCubicFoot},
           {"viscosity", kAboveZero, FluidLineValueAsIs},
           gas ? TFluidLineValue{"ratio of specific heats", kZeroOrMore, FluidLineValueAsIs}
               : TFluidLineValue{"vapour pressure", kZeroOrMore, KilopascalsInPsi}}};
}

std::array<double, 5> FluidLineNumbersInOrder(const TFluidLineNumbers& n) {
  return {n.kelvin, n.pressure, n.density, n.centipoise, n.lastField};
}

double FieldValue(const std::string& field) {
  bool valid = false;
  return TextToReal(field, valid, true, true);
}

// The number that a field's text stands for divided by 100, rounded once:
// the bar a of a vapour pressure the line carries in kPa a.
double HundredthOf(const std::string& field) {
  std::string text = field;
  std::replace(text.begin(), text.end(), ',', '.');
  text += "e-2";
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return FieldValue(field) / 100.0;
  return value + 0.0;  // no negative zero
}

// Fixed-point text, "." as the decimal mark, of value x 10^shift, with the
// fewest digits that name the value (its shortest round-trip digits) and at
// least `decimals` decimals.
std::string ShortestFixedText(double value, int shift, int decimals) {
  if (value == 0.0) value = 0.0;  // no "-0"
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string text(buffer, error == std::errc() ? end : buffer);
  const std::size_t e = text.find('e');
  const bool negative = !text.empty() && text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits.push_back(text[i]);
  }
  // value = digits x 10^point
  const int point = std::atoi(text.c_str() + e + 1) - static_cast<int>(digits.size()) + 1 + shift;
  std::string whole;
  std::string fraction;
  if (point >= 0) {
    whole = digits + std::string(static_cast<std::size_t>(point), '0');
  } else {
    const std::size_t after = static_cast<std::size_t>(-point);
    if (digits.size() <= after) digits.insert(0, after - digits.size() + 1, '0');
    whole = digits.substr(0, digits.size() - after);
    fraction = digits.substr(digits.size() - after);
  }
  if (fraction.size() < static_cast<std::size_t>(decimals)) fraction.resize(static_cast<std::size_t>(decimals), '0');
  return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// A number as a data line carries it, in the locale's decimal mark: with the
// field's decimals where those read back as the number itself (so that every
// line three or six decimals carry whole is written as it always was), else
// with every digit it holds. `read` is how the reader takes the field's text
// back; `shift` moves the decimal mark to the right (a vapour pressure held
// in bar a and written in kPa a).
std::string FluidLineNumberText(double value, int decimals, double lineValue, int shift,
                                double (*read)(const std::string&)) {
  const std::string fixed = FormatTableValue(decimals, lineValue);
  if (read(fixed) == value) return fixed;
  std::string text = ShortestFixedText(value, shift, decimals);
  std::replace(text.begin(), text.end(), '.', DecimalSeparator());
  return text;
}

// Why a data line of that state cannot carry the numbers; empty when it can.
std::string FluidLineNumbersProblem(bool gas, const TFluidLineNumbers& numbers) {
  const std::array<TFluidLineValue, 5> values = FluidLineValues(gas);
  const std::array<double, 5> inOrder = FluidLineNumbersInOrder(numbers);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const TFluidLineValue& v = values[i];
    // The line carries every digit of the number (FluidToString): what an
    // entry could hold reads back as that.
    const std::string verdict = TableValueVerdict(inOrder[i], v.floor, v.inLargestUnit(inOrder[i]));
    if (!verdict.empty()) return std::string("its ") + v.what + " " + verdict;
  }
  return std::string();
}

std::string FluidTextsProblem(const std::string& name, const std::string& formula) {
  if (!FitsFluidTableField(name)) return "its name holds a line break or the separator \"~|~\", or ends in \"~|\"";
  if (!FitsFluidTableField(formula)) {
    return "its formula holds a line break or the separator \"~|~\", or ends in \"~|\"";
  }
  return std::string();
}

}  // namespace

std::string FluidTableLineProblem(const TFluid& TheFluid) {
  const std::string texts = FluidTextsProblem(TheFluid.name, TheFluid.chemicalFormula);
  if (!texts.empty()) return texts;
  return FluidLineNumbersProblem(TheFluid.FluidIsGas, FluidLineNumbersOf(TheFluid));
}

std::string FluidZoneRefusal(const TFluid& TheFluid, bool Metric) {
  std::string first;
  CheckFluidValues(TheFluid, Metric ? unt_kg_m3 : unt_lb_ft3, Metric ? unt_degrees_C : unt_degrees_F, "The fluid ",
                   [&](const std::string& refusal) {
                     if (first.empty()) first = refusal;
                   });
  return first;
}

std::string FluidTableEntryText(const TFluid& TheFluid) {
  return "The entry " + TheFluid.name + " at " + FormatValue(kFluidLineDecimals, TheFluid.degrees_K) + " K and " +
         FormatValue(kFluidLineDecimals, TheFluid.pressure_bar_g) + " bar g";
}

std::string FluidToString(const TFluid& TheFluid) {
  const std::string problem = FluidTableLineProblem(TheFluid);
  if (!problem.empty()) throw EFluidDataSetClass("TFluidDataSetClass.FluidToString Failed: " + problem);
  const std::string separator(kSeparator);
  std::string line = TheFluid.name + separator + TheFluid.chemicalFormula + separator;
  const TFluidLineNumbers n = FluidLineNumbersOf(TheFluid);
  for (const double value : {n.kelvin, n.pressure, n.density, n.centipoise}) {
    line += FluidLineNumberText(value, kFluidLineDecimals, value, 0, FieldValue) + separator;
  }
  line += TheFluid.FluidIsGas
              ? FluidLineNumberText(n.lastField, kFluidLineLastDecimals, n.lastField, 0, FieldValue)
              : FluidLineNumberText(TheFluid.vapourPressure_bar_a, kFluidLineLastDecimals, n.lastField, 2, HundredthOf);
  return line + separator + (TheFluid.FluidIsGas ? "1" : "0");
}

namespace {

// The fields of a data line as read, before a fluid takes any of them.
struct TFluidLine {
  std::string name;
  std::string formula;
  double kelvin = 0.0;
  double pressure = 0.0;
  double density = 0.0;
  double centipoise = 0.0;
  double lastField = 0.0;
  // A liquid's vapour pressure in bar a, the last field's kPa divided by 100
  // as its digits stand.
  double lastFieldHundredth = 0.0;
  bool isGas = false;
};

void SetFluidFromLine(const TFluidLine& read, TFluid& TheFluid) {
  TheFluid.FluidIsGas = read.isGas;
  TheFluid.SetName(read.name);
  TheFluid.SetChemicalFormula(read.formula);
  TheFluid.degrees_K = read.kelvin;
  TheFluid.pressure_bar_g = read.pressure;
  TheFluid.density_kgs_m3 = read.density;
  TheFluid.centipoise = read.centipoise;
  if (read.isGas) {
    TheFluid.specificHeatRatio = read.lastField;
  } else {
    TheFluid.vapourPressure_bar_a = read.lastFieldHundredth;
  }
  TheFluid.centistokes = Centistokes(read.centipoise, read.density);
}

// Reads every field of a data line; the state is the whole last field, "1"
// for a gas or "0" for a liquid. Raises EFluidDataSetClass when a field is
// missing or does not read, or a text is longer than its capacity.
TFluidLine ReadFluidLine(const std::string& line) {
  TFluidLine read;
  std::string rest = line;
  std::string last;
  if (line.empty() || !TakeField(rest, read.name) || !TakeField(rest, read.formula) || !TakeNumber(rest, read.kelvin) ||
      !TakeNumber(rest, read.pressure) || !TakeNumber(rest, read.density) || !TakeNumber(rest, read.centipoise) ||
      !TakeNumber(rest, read.lastField, last) || (rest != "0" && rest != "1")) {
    throw EFluidDataSetClass(kSetFluidFromStringFailed);
  }
  read.lastFieldHundredth = HundredthOf(last);
  // A name or formula longer than the fluid's record holds would be cut, and
  // the cut text written back at the table's next write: such a line does
  // not read.
  if (AnsiLength(read.name) > TFluid::kNameCapacity || AnsiLength(read.formula) > TFluid::kChemicalFormulaCapacity) {
    throw EFluidDataSetClass(kSetFluidFromStringFailed);
  }
  read.isGas = rest == "1";
  // A value no entry of the fluid dialog could hold, or one the line could
  // not carry back, would be read and written back as it stands.
  if (!FluidTextsProblem(read.name, read.formula).empty() ||
      !FluidLineNumbersProblem(read.isGas, {read.kelvin, read.pressure, read.density, read.centipoise, read.lastField})
           .empty()) {
    throw EFluidDataSetClass(kSetFluidFromStringFailed);
  }
  return read;
}

}  // namespace

void SetFluidFromString(const std::string& line, TFluid& TheFluid) { SetFluidFromLine(ReadFluidLine(line), TheFluid); }

void SetFluidFromV639String(const std::string& line, TFluid& TheFluid) {
  std::string rest = line;
  // The fluid takes the line only when every value is one an entry could hold.
  TFluid result;
  result.CopyFluid(TheFluid);
  std::string name;
  std::string formula;
  std::string state;
  double kelvin = 0.0;
  double pressure = 0.0;
  double density = 0.0;
  double centipoise = 0.0;
  double vapourPressure_kPa_a = 0.0;
  if (line.empty() || !TakeField(rest, name) || !TakeField(rest, formula) || !TakeNumber(rest, kelvin) ||
      !TakeNumber(rest, pressure) || !TakeNumber(rest, density) || !TakeNumber(rest, centipoise) ||
      !TakeNumber(rest, vapourPressure_kPa_a) || !TakeField(rest, state)) {
    throw EFluidDataSetClass(kSetFluidFromV639StringFailed);
  }
  result.SetName(name);
  result.SetChemicalFormula(formula);
  result.degrees_K = kelvin;
  result.pressure_bar_g = pressure;
  result.density_kgs_m3 = density;
  result.centipoise = centipoise;
  result.vapourPressure_bar_a = vapourPressure_kPa_a / 100.0;
  result.FluidIsGas = state != "0";
  if (result.FluidIsGas) {
    result.vapourPressure_bar_a = 0.0;
    result.specificHeatRatio = 0.0;
  }
  result.centistokes = Centistokes(centipoise, density);
  if (!FluidTableLineProblem(result).empty()) throw EFluidDataSetClass(kSetFluidFromV639StringFailed);
  TheFluid.CopyFluid(result);
}

TFluidDataSet::TFluidDataSet(int FluidDataSetSize)
    : FluidDataArray(static_cast<std::size_t>(std::max(FluidDataSetSize, 0)) + 1),
      MaxFluidCount(std::max(FluidDataSetSize, 0)),
      TempSortFluidDataArray(FluidDataArray.size()) {}

void TFluidDataSet::ClearFluidDataArray() {
  for (int id = 1; id <= MaxFluidCount; ++id) ClearFluidDataRec(id);
  FluidCount = 0;
}

void TFluidDataSet::ClearFluidDataRec(int TheFluidDataId) {
  TFluidDataRec& slot = Slot(TheFluidDataId);
  slot.Fluid.Clear();
  slot.Is_UserFluidData = false;
}

void TFluidDataSet::CopyFluidDataRec(int TheFluidDataId, const TFluidDataRec& The_FluidDataRec) {
  TFluidDataRec& slot = Slot(TheFluidDataId);
  slot.Fluid.CopyFluid(The_FluidDataRec.Fluid);
  slot.Is_UserFluidData = The_FluidDataRec.Is_UserFluidData;
}

void TFluidDataSet::ReplaceFluidDataRec(int TheFluidDataId, const TFluidDataRec& The_FluidDataRec) {
  CopyFluidDataRec(TheFluidDataId, The_FluidDataRec);
}

const TFluidDataRec& TFluidDataSet::GetFluidDataRec(int TheFluidDataId) const { return Slot(TheFluidDataId); }

int TFluidDataSet::AddFluidDataRec(const TFluidDataRec& The_FluidDataRec) {
  if (FluidCount >= MaxFluidCount) throw EFluidDataSetClass(kAddFluidDataFailed);
  CopyFluidDataRec(FluidCount + 1, The_FluidDataRec);
  return ++FluidCount;
}

void TFluidDataSet::RemoveFluidDataRec(int TheFluidDataId) {
  if (TheFluidDataId < 1 || TheFluidDataId > MaxFluidCount) throw EFluidDataSetClass(kRemoveFluidDataFailed);
  for (int id = TheFluidDataId; id < MaxFluidCount; ++id) CopyFluidDataRec(id, Slot(id + 1));
  ClearFluidDataRec(MaxFluidCount);
  --FluidCount;
}

int TFluidDataSet::FindEntryNameId(const std::string& s) const {
  int found = -1;
  for (int id = 1; id <= FluidCount; ++id) {
    if (Slot(id).Fluid.name == s) found = id;
  }
  return found;
}

int TFluidDataSet::FindEntryNameIDAndTemperaturePressure(const std::string& s, double temperature_deg_K,
                                                         double pressure_bar_g) const {
  int found = -1;
  for (int id = 1; id <= FluidCount; ++id) {
    const TFluid& fluid = Slot(id).Fluid;
    if (fluid.name == s && fluid.degrees_K == temperature_deg_K && fluid.pressure_bar_g == pressure_bar_g) {
      found = id;
    }
  }
  return found;
}

void TFluidDataSet::SortFluidDataSet(bool AscDec) {
  for (std::size_t i = 1; i < TempSortFluidDataArray.size(); ++i) {
    TempSortFluidDataArray[i].Fluid.Clear();
    TempSortFluidDataArray[i].Is_UserFluidData = false;
  }
  std::vector<std::pair<std::string, int>> keys;
  keys.reserve(static_cast<std::size_t>(FluidCount));
  for (int id = 1; id <= FluidCount; ++id) {
    TFluidDataRec& copy = TempSortFluidDataArray[static_cast<std::size_t>(id)];
    copy.Fluid.CopyFluid(Slot(id).Fluid);
    copy.Is_UserFluidData = Slot(id).Is_UserFluidData;
    const TFluid& fluid = copy.Fluid;
    std::string key = fluid.FluidIsGas ? "Gas" : "Fluid";
    key += fluid.name + SortNumber(fluid.degrees_K) + SortNumber(fluid.pressure_bar_g) + "\t" + std::to_string(id);
    keys.emplace_back(std::move(key), id);
  }
  // Ordinal comparison, byte by byte; the id behind the tab keeps keys unique.
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (!AscDec) std::reverse(keys.begin(), keys.end());
  for (int k = 1; k <= FluidCount; ++k) {
    CopyFluidDataRec(k, TempSortFluidDataArray[static_cast<std::size_t>(keys[static_cast<std::size_t>(k - 1)].second)]);
  }
}

void TFluidDataSet::SaveToText(TTextFileWriter& TheFile, TFluidTableKind kind) const {
  const bool user = IsUserKind(kind);
  const bool gas = IsGasKind(kind);
  std::vector<std::string> lines;
  for (int id = 1; id <= FluidCount; ++id) {
    const TFluidDataRec& slot = Slot(id);
    if (slot.Is_UserFluidData != user || slot.Fluid.FluidIsGas != gas) continue;
    // An entry the line cannot carry is refused before anything is written,
    // with the entry named.
    const std::string problem = FluidTableLineProblem(slot.Fluid);
    if (!problem.empty()) {
      throw EFluidDataSetClass(std::string(FluidTableNotSavedText(kind)) + "\r\r" + FluidTableEntryText(slot.Fluid) +
                               " cannot be written: " + problem + ".");
    }
    lines.push_back(FluidToString(slot.Fluid));
  }
  for (const std::string& line : lines) TheFile.WriteLine(line);
}

template <typename ReadLine>
TFluidLoadOutcome TFluidDataSet::LoadLines(TTextFileReader& TheFile, const char* tooLarge, bool leaveOutDamaged,
                                           ReadLine readLine) {
  TFluidLoadOutcome outcome;
  int next = FluidCount + 1;
  while (!TheFile.Eof()) {
    if (next > MaxFluidCount) {
      outcome.Ok = false;
      outcome.Message = tooLarge;
      outcome.DamagedLine = TheFile.LineNumber() + 1;
      return outcome;
    }
    try {
      readLine(TheFile.ReadLine(), Slot(next));
    } catch (const EGeneralError&) {
      // The first damaged line is named by its number in the file.
      if (outcome.Ok) {
        outcome.Ok = false;
        outcome.DamagedLine = TheFile.LineNumber();
        outcome.Message = kFluidLineError + std::to_string(outcome.DamagedLine);
      }
      if (!leaveOutDamaged) return outcome;
      continue;
    }
    ++next;
  }
  FluidCount = next - 1;
  return outcome;
}

TFluidLoadOutcome TFluidDataSet::LoadFromText(TTextFileReader& TheFile, TFluidTableKind kind) {
  const bool user = IsUserKind(kind);
  const bool gas = IsGasKind(kind);
  return LoadLines(TheFile, TooLargeText(kind), true, [user, gas](const std::string& line, TFluidDataRec& slot) {
    // A liquid in a gases file (or a gas in a liquids file) would be written
    // to no file: it is a damaged line like any other.
    const TFluidLine read = ReadFluidLine(line);
    if (read.isGas != gas) throw EFluidDataSetClass(kSetFluidFromStringFailed);
    SetFluidFromLine(read, slot.Fluid);
    slot.Is_UserFluidData = user;
  });
}

TFluidLoadOutcome TFluidDataSet::LoadFromText_V639FluidsDataSet(TTextFileReader& TheFile) {
  // The old file is imported whole or not at all.
  return LoadLines(TheFile, kOldFluidsTooLarge, false, [](const std::string& line, TFluidDataRec& slot) {
    SetFluidFromV639String(line, slot.Fluid);
    slot.Is_UserFluidData = line.back() != '0';
  });
}

}  // namespace corvane
