/*
 * Finds the table size that suits a pipe's bore, material and schedule, and fills and sorts the
 * table it searches. A match runs in steps: the texts are resolved loosely to the keys of a known
 * material and schedule, the bore picks a size in that group, that size's wall gives a trial outer
 * diameter, and this picks the final size. If no size fits, the group of size 1 is used without a
 * tolerance test. New entries are appended unsorted, while the outer diameter search needs each
 * group in one ascending run, so sorting must come between adding and matching. Numbers start at
 * 1, which leaves 0 to mean no size.
 */
#include "items/pipe_nominal_size_set.h"

#include <algorithm>
#include <utility>

#include "engineering/input_validation.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/text_encoding.h"

namespace corvane {

namespace {

// Six decimals of a metre resolve one micrometre; outer diameters that agree to that many decimals
// give equal sort text.
constexpr int kNominalSortKeyDecimals = 6;
// With the point and six decimals, 20 characters leave 13 places for whole metres and padding.
constexpr int kSortKeyDiameterWidth = 20;
// Keys of more than this many characters may match by their beginning.
constexpr std::size_t kShortestPrefixKey = 2;
// Materials whose keys have this many characters in common at the start match.
constexpr std::size_t kMaterialStemLength = 6;
// A pipe fits a table size when its outer diameter lies within these
// fractions of the size's (bounds excluded).
constexpr long double kMatchLowFraction = 0.94L;
// For a size of 0.100 m, an outer diameter of 0.105 m fits and one of 0.107 m does not.
constexpr long double kMatchHighFraction = 1.06L;

// The text is simplified before it is cut, so blanks, dots and dashes use up none of the capacity.
// Stored entries and lookup texts must both pass through here with the same capacity, or long
// names would no longer compare equal.
std::string Key(const std::string& text, std::size_t capacity) {
  return CutToCapacity(SimplifyForMatchNoDots(text), capacity);
}

// A text shorter than the start compares unequal, so no length check is needed first.
bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// `key` (of more than 2 characters) is the beginning of the longer `entry`.
bool KeyBeginsEntry(const std::string& key, const std::string& entry) {
  const std::size_t k = AnsiLength(key);
  return k > kShortestPrefixKey && k < AnsiLength(entry) && StartsWith(entry, key);
}

// The shorter `entry` is the beginning of `key` (of more than 2 characters).
bool EntryBeginsKey(const std::string& key, const std::string& entry) {
  // An empty entry counts as the beginning of any key long enough for this rule.
  const std::size_t k = AnsiLength(key);
  return k > kShortestPrefixKey && AnsiLength(entry) < k && StartsWith(key, entry);
}

// Catches names that part after a common start: "carbonsteel" and "carbonalloy" share "carbon" and
// match. A key shorter than six characters never matches here, even when the other begins with it.
bool SameStem(const std::string& key, const std::string& entry) {
  return AnsiLength(key) >= kMaterialStemLength && AnsiLength(entry) >= kMaterialStemLength &&
         CutToCapacity(key, kMaterialStemLength) == CutToCapacity(entry, kMaterialStemLength);
}

}  // namespace

TPipeNominalSizeSet::TPipeNominalSizeSet(int PipeMaterialSizeSet, int PipeNominalSizeSetSize)
    : MaxMaterialCount(std::max(PipeMaterialSizeSet, 0)), MaxPipeCount(std::max(PipeNominalSizeSetSize, 0)) {
  Clear();
}

// The capacities, the file header and the lists of tables from the last load are kept; only the
// entries and the count of default sizes go.
void TPipeNominalSizeSet::Clear() {
  PipeMaterialDataArray.clear();
  PipeNominalSizeDataArray.clear();
  LastDefaultPipeIndex = 0;
}

void TPipeNominalSizeSet::CopyPipeNominalSizeData(const TPipeNominalSizeData& FromPipeNominalSizeData,
                                                  TPipeNominalSizeData& ToPipeNominalSizeData) {
  ToPipeNominalSizeData = FromPipeNominalSizeData;
}

void TPipeNominalSizeSet::SwitchPipeNominalSizeData(TPipeNominalSizeData& PipeNominalSizeData1,
                                                    TPipeNominalSizeData& PipeNominalSizeData2) {
  std::swap(PipeNominalSizeData1, PipeNominalSizeData2);
}

void TPipeNominalSizeSet::SwitchPipeMaterialData(TPipeMaterialData& PipeMaterialData1,
                                                 TPipeMaterialData& PipeMaterialData2) {
  std::swap(PipeMaterialData1, PipeMaterialData2);
}

TPipeNominalSizeData TPipeNominalSizeSet::getPipeNominalSizeData(int Index) const {
  // This test must come first, because the fallback to size 1 below needs at least one size.
  if (PipeNominalSizeDataArray.empty()) return TPipeNominalSizeData();
  if (Index < 1 || Index > pPipeCount()) Index = 1;
  return Size(Index);
}

TPipeMaterialData TPipeNominalSizeSet::getPipeMaterialData(int Index) const {
  if (Index < 1 || Index > pMaterialCount()) return TPipeMaterialData();
  return PipeMaterialDataArray[static_cast<std::size_t>(Index - 1)];
}

void TPipeNominalSizeSet::getMaterialAndScheduleString(const std::string& MaterialString,
                                                       const std::string& ScheduleString,
                                                       std::string& TheSelecedMaterialString,
                                                       std::string& TheSelectedScehduleString,
                                                       std::string& ThePipeDataFilename) const {
  // These keys are not cut to capacity, unlike the stored ones. A text too long for the table can
  // still be found, since the cut entry is then the beginning of the key.
  const std::string m = SimplifyForMatchNoDots(MaterialString);
  const std::string s = SimplifyForMatchNoDots(ScheduleString);
  ThePipeDataFilename.clear();

  // The first rule that finds an entry wins, each rule scanning the table in order.
  const auto firstMaterial = [this](auto rule) -> const TPipeMaterialData* {
    for (const TPipeMaterialData& entry : PipeMaterialDataArray) {
      if (rule(entry.Material)) return &entry;
    }
    return nullptr;
  };
  // The rules run from strict to loose over the whole table, so an exact entry far down wins over
  // a partial match near the top. The key "steel" takes an entry "steel" if there is one, and only
  // otherwise an entry such as "steelcarbon".
  const TPipeMaterialData* material = firstMaterial([&m](const std::string& e) { return e == m; });
  if (material == nullptr) material = firstMaterial([&m](const std::string& e) { return KeyBeginsEntry(m, e); });
  if (material == nullptr) material = firstMaterial([&m](const std::string& e) { return EntryBeginsKey(m, e); });
  if (material == nullptr) material = firstMaterial([&m](const std::string& e) { return SameStem(m, e); });
  // An unknown material takes the first entry's material, so the schedule search below still has a
  // chance.
  if (material == nullptr && !PipeMaterialDataArray.empty()) material = &PipeMaterialDataArray.front();

  if (material != nullptr) {
    const std::string chosen = material->Material;
    // Searches all entries of the chosen material, not only the one that matched, because each
    // schedule has an entry of its own.
    const auto firstSchedule = [this, &chosen](auto rule) -> const TPipeMaterialData* {
      for (const TPipeMaterialData& entry : PipeMaterialDataArray) {
        if (entry.Material == chosen && rule(entry.ScheduleClass)) return &entry;
      }
      return nullptr;
    };
    // Schedules get the first three rules only. There is no common-stem rule and no fallback to
    // the material's first schedule; a miss leads to size 1 below.
    const TPipeMaterialData* schedule = firstSchedule([&s](const std::string& e) { return e == s; });
    if (schedule == nullptr) schedule = firstSchedule([&s](const std::string& e) { return KeyBeginsEntry(s, e); });
    if (schedule == nullptr) schedule = firstSchedule([&s](const std::string& e) { return EntryBeginsKey(s, e); });
    if (schedule != nullptr) {
      TheSelecedMaterialString = chosen;
      TheSelectedScehduleString = schedule->ScheduleClass;
      ThePipeDataFilename = schedule->PipeDataFilename;
      return;
    }
  }
  // The file name stays empty here, which tells the caller that no material entry was chosen. With
  // an empty set both texts come back empty too.
  const TPipeNominalSizeData first = getPipeNominalSizeData(1);
  TheSelecedMaterialString = first.Material;
  TheSelectedScehduleString = first.ScheduleClass;
}

// Compares ready keys as they are, and the index is not checked: it must lie within 1 to the size
// count.
bool TPipeNominalSizeSet::SameGroup(int index, const std::string& MaterialKey, const std::string& ScheduleKey) const {
  const TPipeNominalSizeData& size = Size(index);
  return size.Material == MaterialKey && size.ScheduleClass == ScheduleKey;
}

int TPipeNominalSizeSet::FirstOfGroup(const std::string& MaterialKey, const std::string& ScheduleKey) const {
  for (int i = 1; i <= pPipeCount(); ++i) {
    if (SameGroup(i, MaterialKey, ScheduleKey)) return i;
  }
  return 0;
}

bool TPipeNominalSizeSet::IsOwnTableLeftOut(const std::string& MaterialString,
                                            const std::string& ScheduleString) const {
  // Uses exact keys and not the loose rules of getMaterialAndScheduleString, which could settle on
  // another table's group and hide that this one is absent.
  return !LeftOutTables.empty() && FirstOfGroup(Key(MaterialString, TPipeNominalSizeData::kMaterialCapacity),
                                                Key(ScheduleString, TPipeNominalSizeData::kScheduleClassCapacity)) == 0;
}

int TPipeNominalSizeSet::getIDPipeNominalSizeSetIndex(double InnerDiameter_m, const std::string& MaterialString,
                                                      const std::string& ScheduleString) const {
  const std::string materialKey = Key(MaterialString, TPipeNominalSizeData::kMaterialCapacity);
  const std::string scheduleKey = Key(ScheduleString, TPipeNominalSizeData::kScheduleClassCapacity);
  int last = 0;
  // Runs through the whole array instead of stopping where a group ends, so it also finds sizes of
  // the group that stand apart, such as default sizes at the front.
  for (int i = 1; i <= pPipeCount(); ++i) {
    if (!SameGroup(i, materialKey, scheduleKey)) continue;
    // With bores of 0.05, 0.08 and 0.10 m in this order, 0.07 m gives the 0.08 m size, and 0.12 m
    // ends at the 0.10 m size through the last index kept below.
    if (Size(i).InnerDiameter_m >= InnerDiameter_m) return i;
    last = i;
  }
  return last;
}

bool TPipeNominalSizeSet::IsBoreBeyondEverySize(double InnerDiameter_m, const std::string& MaterialString,
                                                const std::string& ScheduleString) const {
  std::string material;
  std::string schedule;
  std::string fileName;
  // The texts are resolved to a group just as GetMatchingDiameterData does it, so the answer
  // concerns the group that a match would try first.
  getMaterialAndScheduleString(MaterialString, ScheduleString, material, schedule, fileName);
  const int index = getIDPipeNominalSizeSetIndex(InnerDiameter_m, material, schedule);
  // The lookup falls back to the group's largest size for a bore beyond them all.
  return index > 0 && !(Size(index).InnerDiameter_m >= InnerDiameter_m);
}

int TPipeNominalSizeSet::getODPipeNominalSizeSetIndex(double OuterDiameter_m, const std::string& MaterialString,
                                                      const std::string& ScheduleString) const {
  // Takes ready keys, whereas getIDPipeNominalSizeSetIndex turns its texts into keys itself; a raw
  // text would find no group here.
  int current = FirstOfGroup(MaterialString, ScheduleString);
  if (current == 0) return 0;
  if (Size(current).OuterDiameter_m > OuterDiameter_m) return current;
  for (;;) {
    const int next = current + 1;
    // The walk ends at the first size of another group, so it relies on the group standing
    // together in ascending outer diameter.
    if (next > pPipeCount() || !SameGroup(next, MaterialString, ScheduleString)) return current;
    const long double c = Size(current).OuterDiameter_m;
    const long double n = Size(next).OuterDiameter_m;
    // Between 0.060 and 0.070 m the midpoint is 0.065 m: 0.064 m keeps the smaller size, 0.066 m
    // takes the larger, and exactly 0.065 m stays with the smaller. A diameter equal to the next
    // size moves on to it.
    if (n > OuterDiameter_m) {
      // The larger size only when the diameter lies beyond the midpoint.
      const long double midpoint = c + (n - c) * 50 / 100;
      return OuterDiameter_m > midpoint ? next : current;
    }
    current = next;
  }
}

// The result says only that both lookups gave a size; whether it fits is told by foundMatch. That
// flag is only ever set to true here, so the caller must clear it first.
bool TPipeNominalSizeSet::MatchInGroup(const std::string& MaterialKey, const std::string& ScheduleKey,
                                       double InnerDiameter_m, bool toleranceTest, double& WallThickness_m,
                                       double& OuterDiameter_m, double& WeightPerMetre_kg,
                                       std::int32_t& NominalMetricSize, std::string& NominalMetricString,
                                       std::string& NominalImperialString, bool& foundMatch) const {
  const int i = getIDPipeNominalSizeSetIndex(InnerDiameter_m, MaterialKey, ScheduleKey);
  if (i <= 0) return false;
  const auto outerDiameter = [InnerDiameter_m](double wall) {
    // The sum is formed in long double and rounded to double once.
    return static_cast<double>(InnerDiameter_m + 2.0L * wall);
  };
  // The bore alone gives a first guess at the wall. A bore of 0.0525 m with a wall of 0.0039 m
  // makes a trial outer diameter of 0.0603 m, and the size nearest to that may differ from the
  // first guess.
  const int j = getODPipeNominalSizeSetIndex(outerDiameter(Size(i).WallThickness_m), MaterialKey, ScheduleKey);
  if (j <= 0) return false;
  // The pipe takes size k's wall, weight and nominal size; true when its outer
  // diameter then fits size k's.
  const auto take = [&](int k) {
    const TPipeNominalSizeData& size = Size(k);
    WallThickness_m = size.WallThickness_m;
    OuterDiameter_m = outerDiameter(size.WallThickness_m);
    // The weight is worked out from this pipe's own bore and wall with the size's density, because
    // a weight for the table's bore would not hold for another one.
    WeightPerMetre_kg = CalcPipeWeightPerLength(InnerDiameter_m, OuterDiameter_m, size.Density_lb_per_inch3);
    NominalMetricSize = size.NominalDiameterMetric;
    NominalMetricString = size.NominalDiameterMetricString;
    NominalImperialString = size.NominalDiameterImperialString;
    return OuterDiameter_m > kMatchLowFraction * size.OuterDiameter_m &&
           OuterDiameter_m < kMatchHighFraction * size.OuterDiameter_m;
  };
  // The outputs are written before the fit is known, so after a miss they hold a rejected size's
  // values. Callers that must keep their old values need copies.
  const bool fits = take(j);
  // Without the tolerance test the nearest size is accepted however far off it is.
  if (!toleranceTest || fits) {
    foundMatch = true;
    return true;
  }
  // The next larger size, only within the same material and schedule.
  if (j < pPipeCount() && SameGroup(j + 1, Size(j).Material, Size(j).ScheduleClass) && take(j + 1)) {
    foundMatch = true;
  }
  return true;
}

void TPipeNominalSizeSet::GetMatchingDiameterData(const std::string& MaterialString, const std::string& ScheduleString,
                                                  double InnerDiameter_m, double& WallThickness_m,
                                                  double& OuterDiameter_m, double& WeightPerMetre_kg,
                                                  std::int32_t& NominalMetricSize, std::string& NominalMetricString,
                                                  std::string& NominalImperialString, bool& foundMatch) const {
  // Cleared before the first attempt because MatchInGroup never sets it to false.
  foundMatch = false;
  std::string materialKey;
  std::string scheduleKey;
  std::string fileName;
  getMaterialAndScheduleString(MaterialString, ScheduleString, materialKey, scheduleKey, fileName);
  MatchInGroup(materialKey, scheduleKey, InnerDiameter_m, true, WallThickness_m, OuterDiameter_m, WeightPerMetre_kg,
               NominalMetricSize, NominalMetricString, NominalImperialString, foundMatch);
  // A second attempt is needed only after a miss, and size 1 must exist before its group can be
  // read.
  if (foundMatch || PipeNominalSizeDataArray.empty()) return;
  // The default table's group, taken as it comes.
  const TPipeNominalSizeData& first = Size(1);
  MatchInGroup(first.Material, first.ScheduleClass, InnerDiameter_m, false, WallThickness_m, OuterDiameter_m,
               WeightPerMetre_kg, NominalMetricSize, NominalMetricString, NominalImperialString, foundMatch);
}

void TPipeNominalSizeSet::CalcNominalMetricSize(double InnerDiameter_m, const std::string& MaterialString,
                                                const std::string& ScheduleString, std::int32_t& NominalDiameter_mm,
                                                std::string& NominalDiameterMetricString,
                                                std::string& NominalDiameterImperialString, bool& Updated) const {
  double wall = 0;
  double outer = 0;
  double weight = 0;
  // The match works on copies, since it may overwrite its outputs with a size that then fails the
  // test. The caller's values change only once a match is certain.
  std::int32_t nominal = NominalDiameter_mm;
  std::string metric = NominalDiameterMetricString;
  std::string imperial = NominalDiameterImperialString;
  bool found = false;
  GetMatchingDiameterData(MaterialString, ScheduleString, InnerDiameter_m, wall, outer, weight, nominal, metric,
                          imperial, found);
  Updated = found;
  if (!found) return;
  NominalDiameter_mm = nominal;
  NominalDiameterMetricString = metric;
  NominalDiameterImperialString = imperial;
}

bool TPipeNominalSizeSet::AddOnPipeDiameterSetData(const TPipeDiameterSet& ThePipeDiameterSet, IPrompt& ThePrompt) {
  const int count = ThePipeDiameterSet.pPipeCount();
  // Checked before anything is appended, so a list goes in whole or not at all. With room for 5000
  // and 4990 held, 10 more are taken and 11 refused. Comparing with the room left avoids a sum of
  // counts that could overflow.
  if (count > MaxPipeCount - pPipeCount()) {
    ThePrompt.Warning(kPipeNominalSizeSetTooLarge + std::to_string(MaxPipeCount) + ".\r");
    return false;
  }
  for (int id = 1; id <= count; ++id) {
    const TPipe& pipe = ThePipeDiameterSet.GetPipeDiameterData(id);
    TPipeNominalSizeData size;
    size.Material = Key(pipe.Material, TPipeNominalSizeData::kMaterialCapacity);
    size.ScheduleClass = Key(pipe.ScheduleClass, TPipeNominalSizeData::kScheduleClassCapacity);
    size.InnerRoughness_m = pipe.InnerRoughness_m;
    size.NominalDiameterMetric = pipe.NominalDiameterMetric;
    size.NominalDiameterMetricString =
        CutToCapacity(pipe.NominalDiameterMetricString, TPipeNominalSizeData::kNominalSizeCapacity);
    size.NominalDiameterImperialString =
        CutToCapacity(pipe.NominalDiameterImperialString, TPipeNominalSizeData::kNominalSizeCapacity);
    size.WallThickness_m = pipe.WallThickness_m;
    size.OuterDiameter_m = pipe.OuterDiameter_m;
    // Density is kept in place of the table's weight per metre, so that MatchInGroup can work out
    // a weight for a bore that differs from the table's.
    size.Density_lb_per_inch3 =
        CalcMaterialDensityFromWeightPerLength(pipe.InnerDiameter_m, pipe.OuterDiameter_m, pipe.WeightPerMetre_kg);
    // The bore is derived, not copied from the pipe, so it agrees with the outer diameter and wall
    // that the match combines: 0.0603 m less two walls of 0.0039 m gives 0.0525 m.
    size.InnerDiameter_m =
        static_cast<double>(static_cast<long double>(pipe.OuterDiameter_m) - 2.0L * pipe.WallThickness_m);
    // Sizes join the end in list order; a sort has to bring them into their groups.
    PipeNominalSizeDataArray.push_back(std::move(size));
  }
  return true;
}

bool TPipeNominalSizeSet::AddToPipeMaterialSetData(const std::string& TheMaterial, const std::string& TheSchedule,
                                                   const std::string& TheFilename, IPrompt& ThePrompt) {
  if (pMaterialCount() >= MaxMaterialCount) {
    // The text names the size capacity, as the size list's warning does.
    ThePrompt.Warning(kPipeNominalSizeSetTooLarge + std::to_string(MaxPipeCount) + ".\r");
    return false;
  }
  TPipeMaterialData material;
  material.Material = Key(TheMaterial, TPipeMaterialData::kMaterialCapacity);
  material.ScheduleClass = Key(TheSchedule, TPipeMaterialData::kScheduleClassCapacity);
  material.PipeDataFilename = CutToCapacity(TheFilename, TPipeMaterialData::kPipeDataFilenameCapacity);
  // Repeated materials and schedules are not merged; where two entries are equal, lookups take the
  // earlier one.
  PipeMaterialDataArray.push_back(std::move(material));
  return true;
}

void TPipeNominalSizeSet::UpdatePipeDiameterSetToDefaultNominalSizes(TPipeDiameterSet& ThePipeDiameterSet) const {
  if (PipeNominalSizeDataArray.empty()) return;
  const TPipeNominalSizeData& first = Size(1);
  for (int id = 1; id <= ThePipeDiameterSet.pPipeCount(); ++id) {
    TPipe& pipe = ThePipeDiameterSet.GetPipeDiameterData(id);
    std::int32_t nominal = pipe.NominalDiameterMetric;
    std::string metric = pipe.NominalDiameterMetricString;
    std::string imperial = pipe.NominalDiameterImperialString;
    bool updated = false;
    // The keys of size 1 are passed in place of the pipe's own material and schedule; from the
    // pipe only the bore counts.
    CalcNominalMetricSize(pipe.InnerDiameter_m, first.Material, first.ScheduleClass, nominal, metric, imperial,
                          updated);
    // A pipe without a match keeps its nominal size, and the loop goes on with the next.
    if (!updated) continue;
    pipe.NominalDiameterMetric = nominal;
    pipe.SetNominalDiameterMetricString(metric);
    pipe.SetNominalDiameterImperialString(imperial);
  }
}

std::string TPipeNominalSizeSet::PipeNominalSizeDataStringToSortOn(int PipeNominalSizeDataArrayIndex) const {
  const TPipeNominalSizeData& size = Size(PipeNominalSizeDataArrayIndex);
  std::string diameter = FormatValue(kNominalSortKeyDecimals, size.OuterDiameter_m);
  // Padding to one width makes text order agree with number order. Unpadded, "10.000000" would
  // sort before "9.500000" because its first character is smaller.
  PadLeft(diameter, kSortKeyDiameterWidth);
  return size.Material + size.ScheduleClass + diameter;
}

void TPipeNominalSizeSet::QuickSortPipeNominalSizeDataByMaterialScheduleOD(int iLo, int iHi) {
  // The range is clipped to the sizes present, and fewer than two sizes need no sorting. A start
  // above 1 leaves the sizes before it untouched, which is how default sizes can keep their file
  // order at the front.
  iLo = std::max(iLo, 1);
  iHi = std::min(iHi, pPipeCount());
  if (iLo >= iHi) return;
  // Keys compared by the character codes of their 8-bit form, built once and
  // exchanged along with their sizes.
  std::vector<std::string> keys(static_cast<std::size_t>(pPipeCount() + 1));
  for (int i = iLo; i <= iHi; ++i) {
    // Keys are stored under the size number itself, so slot 0 stays unused, while the size array
    // is offset by one.
    keys[static_cast<std::size_t>(i)] = Utf8ToAnsi(PipeNominalSizeDataStringToSortOn(i));
  }
  const auto key = [&keys](int i) -> const std::string& { return keys[static_cast<std::size_t>(i)]; };
  // The lambda receives itself as an argument, because a lambda held in an auto variable cannot
  // name itself in its own body.
  const auto sortRange = [&](auto& self, int lo0, int hi0) -> void {
    int lo = lo0;
    int hi = hi0;
    // A copy is needed: the exchanges below move keys about, and a reference would start to show a
    // different key partway through.
    const std::string pivot = key((lo0 + hi0) / 2);
    do {
      while (key(lo) < pivot) ++lo;
      while (key(hi) > pivot) --hi;
      // Equality is included so that both ends step past each other when they meet; otherwise the
      // loop would not end. For the keys c, a, b the pivot is a: c and a change places, the ends
      // cross, and only the range c, b is left to sort.
      if (lo <= hi) {
        SwitchPipeNominalSizeData(PipeNominalSizeDataArray[static_cast<std::size_t>(lo - 1)],
                                  PipeNominalSizeDataArray[static_cast<std::size_t>(hi - 1)]);
        // The key must move together with its size, or later comparisons would judge sizes by the
        // wrong keys.
        std::swap(keys[static_cast<std::size_t>(lo)], keys[static_cast<std::size_t>(hi)]);
        ++lo;
        --hi;
      }
    } while (lo <= hi);
    // The ends have crossed by now, so the two ranges do not overlap, and an entry left between
    // them equals the pivot and is already in place. Sizes with equal keys may change their order
    // in this sort.
    if (hi > lo0) self(self, lo0, hi);
    if (lo < hi0) self(self, lo, hi0);
  };
  sortRange(sortRange, iLo, iHi);
}

std::string TPipeNominalSizeSet::PipeMaterialDataStringToSortOn(int PipeMaterialDataArrayIndex) const {
  // The index is not checked and must lie within 1 to the material count.
  const TPipeMaterialData& material = PipeMaterialDataArray[static_cast<std::size_t>(PipeMaterialDataArrayIndex - 1)];
  return material.Material + " " + material.ScheduleClass;
}

void TPipeNominalSizeSet::BubbleSortPipeMaterialDataByMaterial() {
  const int count = pMaterialCount();
  std::vector<std::string> keys(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    keys[static_cast<std::size_t>(i - 1)] = Utf8ToAnsi(PipeMaterialDataStringToSortOn(i));
  }
  // Neighbours change places only when the later key is strictly smaller, so
  // equal keys keep the order in which the folder was read.
  bool exchanged = true;
  // Passes repeat until one makes no exchange, so a table already in order costs a single pass.
  while (exchanged) {
    exchanged = false;
    // Starting at 1 and looking back keeps an empty or one-entry table out of the loop without
    // subtracting from an unsigned size.
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (keys[i] < keys[i - 1]) {
        SwitchPipeMaterialData(PipeMaterialDataArray[i - 1], PipeMaterialDataArray[i]);
        std::swap(keys[i - 1], keys[i]);
        exchanged = true;
      }
    }
  }
}

}  // namespace corvane
