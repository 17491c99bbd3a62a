#include "settings/core/fluid_data_set.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"
#include "settings/core/fluid_texts.h"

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

bool TakeNumber(std::string& rest, double& value) {
  std::string field;
  if (!TakeField(rest, field)) return false;
  bool valid = false;
  value = TextToReal(field, valid, true, true);
  return valid;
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

std::string FluidToString(const TFluid& TheFluid) {
  if (!FitsFluidTableField(TheFluid.name) || !FitsFluidTableField(TheFluid.chemicalFormula)) {
    throw EFluidDataSetClass("TFluidDataSetClass.FluidToString Failed: The name or formula cannot be written");
  }
  const std::string separator(kSeparator);
  std::string line = TheFluid.name + separator + TheFluid.chemicalFormula + separator;
  line += FormatValue(3, TheFluid.degrees_K) + separator;
  line += FormatValue(3, TheFluid.pressure_bar_g) + separator;
  line += FormatValue(3, TheFluid.density_kgs_m3) + separator;
  line += FormatValue(3, TheFluid.centipoise) + separator;
  if (TheFluid.FluidIsGas) {
    line += FormatValue(6, TheFluid.specificHeatRatio) + separator + "1";
  } else {
    line += FormatValue(6, TheFluid.vapourPressure_bar_a * 100.0) + separator + "0";
  }
  return line;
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
  bool isGas = false;
};

// Reads every field of a data line; the state is the whole last field, "1"
// for a gas or "0" for a liquid. Raises EFluidDataSetClass when a field is
// missing or does not read, or a text is longer than its capacity.
TFluidLine ReadFluidLine(const std::string& line) {
  TFluidLine read;
  std::string rest = line;
  if (line.empty() || !TakeField(rest, read.name) || !TakeField(rest, read.formula) || !TakeNumber(rest, read.kelvin) ||
      !TakeNumber(rest, read.pressure) || !TakeNumber(rest, read.density) || !TakeNumber(rest, read.centipoise) ||
      !TakeNumber(rest, read.lastField) || (rest != "0" && rest != "1")) {
    throw EFluidDataSetClass(kSetFluidFromStringFailed);
  }
  // A name or formula longer than the fluid's record holds would be cut, and
  // the cut text written back at the table's next write: such a line does
  // not read.
  if (AnsiLength(read.name) > TFluid::kNameCapacity || AnsiLength(read.formula) > TFluid::kChemicalFormulaCapacity) {
    throw EFluidDataSetClass(kSetFluidFromStringFailed);
  }
  read.isGas = rest == "1";
  return read;
}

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
    TheFluid.vapourPressure_bar_a = read.lastField / 100.0;
  }
  TheFluid.centistokes = Centistokes(read.centipoise, read.density);
}

}  // namespace

void SetFluidFromString(const std::string& line, TFluid& TheFluid) { SetFluidFromLine(ReadFluidLine(line), TheFluid); }

void SetFluidFromV639String(const std::string& line, TFluid& TheFluid) {
  std::string rest = line;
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
  TheFluid.SetName(name);
  TheFluid.SetChemicalFormula(formula);
  TheFluid.degrees_K = kelvin;
  TheFluid.pressure_bar_g = pressure;
  TheFluid.density_kgs_m3 = density;
  TheFluid.centipoise = centipoise;
  TheFluid.vapourPressure_bar_a = vapourPressure_kPa_a / 100.0;
  TheFluid.FluidIsGas = state != "0";
  if (TheFluid.FluidIsGas) {
    TheFluid.vapourPressure_bar_a = 0.0;
    TheFluid.specificHeatRatio = 0.0;
  }
  TheFluid.centistokes = Centistokes(centipoise, density);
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
    try {
      lines.push_back(FluidToString(slot.Fluid));
    } catch (const std::exception&) {
      throw EFluidDataSetClass(FluidTableNotSavedText(kind));
    }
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
