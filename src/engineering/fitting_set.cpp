/*
 * Keeps a pipe's fittings in an array whose size is fixed at construction, each with a quantity,
 * an end of the pipe and the table it came from. Ids run from 1 to FittingCount and are positions,
 * not lasting names: id n lives at index n - 1, and removing or sorting gives entries new ids. The
 * slots past FittingCount are spare and are cleared when entries leave or a set is copied or
 * loaded. The counts and K sums walk the used slots with a predicate. Save and Load share a layout
 * that depends on the file version, so both need the same version string.
 */
#include "engineering/fitting_set.h"

#include <algorithm>
#include <utility>

#include "engineering/text_encoding.h"
#include "engineering/version.h"

namespace corvane {
namespace {

// A new size takes a catalogue fitting whose size lies in (0.925 × size, size].
constexpr long double kSameTypeSmallestSizeRatio = 0.925L;

// Both limits belong to the range, so image indexes 7 and 20 count as valves.
bool IsValve(const TFitting& fitting) {
  return fitting.ImageIndex >= kFirstValveImageIndex && fitting.ImageIndex <= kLastValveImageIndex;
}

// The size test leaves out entries with a positive catalogue size, even when their part type is
// one of the two codes.
bool IsContraction(const TFitting& fitting) {
  return fitting.MetricSize <= 0 && (fitting.PartTypeStr == "SuCon" || fitting.PartTypeStr == "GrCon");
}

bool IsExpansion(const TFitting& fitting) {
  return fitting.MetricSize <= 0 && (fitting.PartTypeStr == "SuEn" || fitting.PartTypeStr == "GrEn");
}

// Exit fittings of files written before the position byte existed.
TFittingPosition PositionByPartType(const TFitting& fitting) {
  return fitting.PartTypeStr == "ExitCon" || fitting.PartTypeStr == "Open" ? TFittingPosition::ExitFitting
                                                                           : TFittingPosition::EntryFitting;
}

// A case-insensitive collation in the manner of a locale's: control
// characters, then blanks, punctuation and symbols, digits, and letters with
// capitals folded onto small letters.
std::uint32_t CollationWeight(char32_t c) {
  // The order of these enumerators is the sort order of the classes; moving one changes how grids
  // sort.
  enum Class : std::uint32_t { Control, Blank, Symbol, Digit, Letter };
  char32_t folded = c;
  // In Latin-1 a capital stands 0x20 below its small letter. 0xD7, the multiplication sign, sits
  // among the capitals but is no letter, and 0xF7, the division sign, is left out below for the
  // same reason.
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) folded = c + 0x20;
  Class kind = Symbol;
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
    kind = Control;
  } else if (c == U' ' || c == 0xA0) {
    kind = Blank;
  } else if (c >= U'0' && c <= U'9') {
    kind = Digit;
  } else if ((folded >= U'a' && folded <= U'z') || (folded >= 0xDF && folded <= 0xFF && folded != 0xF7) || c > 0xFF) {
    // Code points above 0xFF land here without folding, so capitals outside Latin-1 stay distinct
    // from their small letters.
    kind = Letter;
  }
  // The class fills the top byte and outranks the code point: "9" gives 0x03000039, while "A" and
  // "a" both give 0x04000061. Unicode ends at 0x10FFFF, so the 24-bit mask loses nothing.
  return (static_cast<std::uint32_t>(kind) << 24) | static_cast<std::uint32_t>(folded & 0xFFFFFF);
}

std::vector<std::uint32_t> CollationKey(const std::string& text) {
  std::vector<std::uint32_t> key;
  for (const char32_t c : Utf8ToCodePoints(text)) key.push_back(CollationWeight(c));
  return key;
}

// The three sized fields of a sort key for each grid column.
struct TSortFields {
  int Field1;
  int Field2;
  int Field3;
};

// The numbers returned are those of TFitting::GetSizedField. The first field decides the order and
// the other two break ties.
TSortFields SortFieldsOfColumn(int SortCol) {
  switch (SortCol) {
    case 0:
      return {0, 1, 2};
    case 3:
      return {2, 1, 5};
    case 4:
    case 5:
      // Columns 4 and 5 both sort by the numeric MetricSize, not by the text of a diameter.
      return {1, 2, 5};
    case 6:
      return {5, 1, 2};
    case 7:
      return {6, 5, 2};
    case 8:
      // GetSortString needs three fields, so the size is simply repeated; SortFittingSet puts the
      // position in front of it.
      return {1, 1, 1};
    default:
      return {1, 0, 5};
  }
}

constexpr int kSortByPositionColumn = 8;

}  // namespace

// A size of 0 is accepted and gives a set to which nothing can be added. The array is not resized
// after this, so MaxFittingCount stays equal to its length, which the indexing below relies on.
TFittingSet::TFittingSet(int FittingSetSize) {
  if (FittingSetSize < 0) throw EFittingSetClass(kFittingSetSizeNotValid);
  MaxFittingCount = FittingSetSize;
  FittingArray.resize(static_cast<std::size_t>(FittingSetSize));
}

// The one bounds check behind the accessors that take an id. Spare slots are refused too, although
// they exist in the array; `operation` opens the error text so that it tells which call failed.
TFittingData& TFittingSet::Slot(int TheFittingId, const char* operation) {
  if (TheFittingId < 1 || TheFittingId > FittingCount) {
    throw EFittingSetClass(std::string(operation) + kFittingIdNotValid);
  }
  return FittingArray[static_cast<std::size_t>(TheFittingId - 1)];
}

const TFittingData& TFittingSet::Slot(int TheFittingId, const char* operation) const {
  // The cast is sound because the other overload changes nothing itself, and the result goes out
  // as a const reference.
  return const_cast<TFittingSet*>(this)->Slot(TheFittingId, operation);
}

// FittingFileType is left as it is; Clear resets it separately. When firstId lies past the last
// slot, as after filling the set completely, the loop does nothing.
void TFittingSet::ClearSlotsFrom(int firstId) {
  for (int id = std::max(firstId, 1); id <= MaxFittingCount; ++id) {
    TFittingData& slot = FittingArray[static_cast<std::size_t>(id - 1)];
    slot.Fitting.Clear();
    slot.Quantity = 0;
    slot.FittingPosition = TFittingPosition::EntryFitting;
  }
}

void TFittingSet::Clear() {
  ClearSlotsFrom(1);
  for (TFittingData& slot : FittingArray) slot.FittingFileType = TFittingFileType::FittingFileUser;
  FittingCount = 0;
}

void TFittingSet::CopyFittingSet(const TFittingSet& TheFittingSet) {
  if (&TheFittingSet == this) return;
  // Only the number of used entries has to fit, so sets of different capacity can be copied. The
  // check stands before the first write, so a refused copy leaves this set unchanged.
  if (TheFittingSet.FittingCount > MaxFittingCount) throw EFittingSetClass(kCopyFittingSetFailed);
  FittingCount = TheFittingSet.FittingCount;
  for (int id = 1; id <= FittingCount; ++id) {
    const TFittingData& from = TheFittingSet.FittingArray[static_cast<std::size_t>(id - 1)];
    TFittingData& to = FittingArray[static_cast<std::size_t>(id - 1)];
    to.Fitting.CopyFitting(from.Fitting);
    to.Quantity = from.Quantity;
    to.FittingFileType = from.FittingFileType;
    to.FittingPosition = from.FittingPosition;
  }
  ClearSlotsFrom(FittingCount + 1);
}

int TFittingSet::AddFitting(const TFitting& TheFitting, std::int32_t TheQuantity, TFittingPosition TheFittingPosition) {
  if (FittingCount >= MaxFittingCount) throw EFittingSetClass(kAddFittingFailed);
  TFittingData& slot = FittingArray[static_cast<std::size_t>(FittingCount)];
  slot.Fitting.CopyFitting(TheFitting);
  slot.Quantity = TheQuantity;
  slot.FittingPosition = TheFittingPosition;
  // A new entry counts as the user's; for one from the standard table the caller follows up with
  // SetFittingFileType and the returned id.
  slot.FittingFileType = TFittingFileType::FittingFileUser;
  return ++FittingCount;
}

// Needs an id from 1 to FittingCount, which the callers ensure. The rotation keeps the order of
// the rest: removing id 2 of 4 turns ids 3 and 4 into 2 and 3 and brings the removed entry to
// place 4, where it is cleared.
void TFittingSet::RemoveSlot(int TheFittingId) {
  const auto first = FittingArray.begin() + (TheFittingId - 1);
  const auto end = FittingArray.begin() + FittingCount;
  std::rotate(first, first + 1, end);
  TFittingData& vacated = FittingArray[static_cast<std::size_t>(FittingCount - 1)];
  vacated.Fitting.Clear();
  vacated.Quantity = 0;
  vacated.FittingPosition = TFittingPosition::EntryFitting;
  --FittingCount;
}

void TFittingSet::RemoveFitting(int TheFittingId) {
  // The range is tested first, as the image index may only be read from a valid slot. An entry
  // with a negative image index, such as a cleared fitting, is refused as well.
  if (TheFittingId < 1 || TheFittingId > FittingCount ||
      FittingArray[static_cast<std::size_t>(TheFittingId - 1)].Fitting.ImageIndex < 0) {
    throw EFittingSetClass(kRemoveFittingFailed);
  }
  RemoveSlot(TheFittingId);
}

void TFittingSet::RemoveFittingsAt(TFittingPosition position) {
  int id = 1;
  while (id <= FittingCount) {
    if (FittingArray[static_cast<std::size_t>(id - 1)].FittingPosition == position) {
      // The id does not advance here, because the next entry has just moved down into it; stepping
      // on would skip the second of two neighbours at the same end.
      RemoveSlot(id);
    } else {
      ++id;
    }
  }
}

void TFittingSet::RemoveEntryFittings() { RemoveFittingsAt(TFittingPosition::EntryFitting); }

void TFittingSet::RemoveExitFittings() { RemoveFittingsAt(TFittingPosition::ExitFitting); }

// Exchanges the catalogue data only; quantity, position and file type of the slot stay.
void TFittingSet::ReplaceFitting(int TheFittingId, const TFitting& TheFitting) {
  Slot(TheFittingId, "TFittingSet.ReplaceFitting").Fitting.CopyFitting(TheFitting);
}

// The reference belongs to the slot, not to the fitting: after a removal or a sort it may show
// another entry.
TFitting& TFittingSet::GetFitting(int TheFittingId) { return Slot(TheFittingId, "TFittingSet.GetFitting").Fitting; }

const TFitting& TFittingSet::GetFitting(int TheFittingId) const {
  return Slot(TheFittingId, "TFittingSet.GetFitting").Fitting;
}

std::int32_t TFittingSet::GetQuantity(int TheFittingId) const {
  return Slot(TheFittingId, "TFittingSet.GetQuantity").Quantity;
}

void TFittingSet::UpdateFittingQuantity(int TheFittingId, std::int32_t TheQuantity) {
  Slot(TheFittingId, "TFittingSet.UpdateFittingQuantity").Quantity = TheQuantity;
}

TFittingPosition TFittingSet::GetFittingPosition(int TheFittingId) const {
  return Slot(TheFittingId, "TFittingSet.GetFittingPosition").FittingPosition;
}

void TFittingSet::UpdateFittingPosition(int TheFittingId, TFittingPosition TheFittingPosition) {
  Slot(TheFittingId, "TFittingSet.UpdateFittingPosition").FittingPosition = TheFittingPosition;
}

TFittingFileType TFittingSet::GetFittingFileType(int TheFittingId) const {
  return Slot(TheFittingId, "TFittingSet.GetFittingFileType").FittingFileType;
}

void TFittingSet::SetFittingFileType(int TheFittingId, TFittingFileType TheFittingFileType) {
  Slot(TheFittingId, "TFittingSet.SetFittingFileType").FittingFileType = TheFittingFileType;
}

std::int32_t TFittingSet::GetFittingCountIncludingQuantities() const {
  // Summed in 64 bits and then held to the 32-bit range: two quantities of 2000000000 give
  // 2147483647 instead of overflowing.
  std::int64_t total = 0;
  for (int i = 0; i < FittingCount; ++i) total += FittingArray[static_cast<std::size_t>(i)].Quantity;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

namespace {

// `count` bounds the loop because the vector also holds the spare slots. The sum is rounded to
// double once, at the end: 3 × 0.25 + 2 × 0.5 gives 1.75, and an empty set gives 0.
template <typename Predicate>
double SumQuantityTimesK(const std::vector<TFittingData>& slots, int count, Predicate take) {
  long double total = 0;
  for (int i = 0; i < count; ++i) {
    const TFittingData& slot = slots[static_cast<std::size_t>(i)];
    if (take(slot)) total += static_cast<long double>(slot.Quantity) * slot.Fitting.KValue;
  }
  return static_cast<double>(total);
}

// Counts entries and ignores their quantities: one entry with quantity 3 adds 1 here but 3 to
// GetFittingCountIncludingQuantities.
template <typename Predicate>
int CountSlots(const std::vector<TFittingData>& slots, int count, Predicate take) {
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (take(slots[static_cast<std::size_t>(i)])) ++found;
  }
  return found;
}

bool AtEntry(const TFittingData& slot) { return slot.FittingPosition == TFittingPosition::EntryFitting; }
bool AtExit(const TFittingData& slot) { return slot.FittingPosition == TFittingPosition::ExitFitting; }

}  // namespace

double TFittingSet::CalculateTotal_KValue() const {
  return SumQuantityTimesK(FittingArray, FittingCount, [](const TFittingData&) { return true; });
}

double TFittingSet::CalculateEntryFittingsKValue() const {
  return SumQuantityTimesK(FittingArray, FittingCount, AtEntry);
}

double TFittingSet::CalculateExitFittingsKValue() const {
  return SumQuantityTimesK(FittingArray, FittingCount, AtExit);
}

int TFittingSet::countEntryFittings() const { return CountSlots(FittingArray, FittingCount, AtEntry); }

int TFittingSet::countExitFittings() const { return CountSlots(FittingArray, FittingCount, AtExit); }

int TFittingSet::countEntryFittingsValves() const {
  return CountSlots(FittingArray, FittingCount,
                    [](const TFittingData& slot) { return AtEntry(slot) && IsValve(slot.Fitting); });
}

int TFittingSet::countExitFittingsValves() const {
  return CountSlots(FittingArray, FittingCount,
                    [](const TFittingData& slot) { return AtExit(slot) && IsValve(slot.Fitting); });
}

// The size -1 of a cleared fitting falls under this too, not only 0.
int TFittingSet::countBespokeNominalSizeZeroFittings() const {
  return CountSlots(FittingArray, FittingCount, [](const TFittingData& slot) { return slot.Fitting.MetricSize < 1; });
}

int TFittingSet::countContractionFittings() const {
  return CountSlots(FittingArray, FittingCount, [](const TFittingData& slot) { return IsContraction(slot.Fitting); });
}

int TFittingSet::countExpansionFittings() const {
  return CountSlots(FittingArray, FittingCount, [](const TFittingData& slot) { return IsExpansion(slot.Fitting); });
}

int TFittingSet::countContractionFittingsAtStartOfPipe() const {
  return CountSlots(FittingArray, FittingCount,
                    [](const TFittingData& slot) { return AtEntry(slot) && IsContraction(slot.Fitting); });
}

int TFittingSet::countExpansionFittingsAtStartOfPipe() const {
  return CountSlots(FittingArray, FittingCount,
                    [](const TFittingData& slot) { return AtEntry(slot) && IsExpansion(slot.Fitting); });
}

void TFittingSet::GetFittingSameTypeNewSize(TFittingFileType TheFittingFileType, int TheMetricSize_mm,
                                            TFitting& TheFitting, bool& FittingFound) const {
  FittingFound = false;
  // TheFitting is both the question and the answer, so its part type is set aside before a match
  // overwrites it.
  const std::string partType = TheFitting.PartTypeStr;
  // For a new size of 100 the limit is 92.5, so whole sizes 93 to 100 qualify. The loop runs on
  // after a match, so the last one in the set's order wins; without a match TheFitting stays as it
  // came.
  const long double smallest = kSameTypeSmallestSizeRatio * TheMetricSize_mm;
  for (int i = 0; i < FittingCount; ++i) {
    const TFittingData& slot = FittingArray[static_cast<std::size_t>(i)];
    const int size = slot.Fitting.MetricSize;
    if (slot.FittingFileType == TheFittingFileType && slot.Fitting.PartTypeStr == partType &&
        static_cast<long double>(size) > smallest && size <= TheMetricSize_mm) {
      TheFitting.CopyFitting(slot.Fitting);
      FittingFound = true;
    }
  }
}

void TFittingSet::SortFittingSet(int SortCol, bool AscDec) {
  struct TKey {
    std::vector<std::uint32_t> Collation;
    int Id;
  };
  const TSortFields fields = SortFieldsOfColumn(SortCol);
  // The entries are copied and the keys built before the array is touched, since the final loop
  // overwrites slots that later steps would still need to read.
  std::vector<TFittingData> scratch(FittingArray.begin(), FittingArray.begin() + FittingCount);
  std::vector<TKey> keys;
  keys.reserve(scratch.size());
  for (int id = 1; id <= FittingCount; ++id) {
    const TFittingData& slot = scratch[static_cast<std::size_t>(id - 1)];
    std::string key = slot.Fitting.GetSortString(fields.Field1, fields.Field2, fields.Field3, id);
    if (SortCol == kSortByPositionColumn) {
      // As the first character, the digit outranks the rest of the key, so entry fittings come
      // before exit fittings in ascending order.
      key.insert(key.begin(), slot.FittingPosition == TFittingPosition::ExitFitting ? '1' : '0');
    }
    keys.push_back({CollationKey(key), id});
  }
  // The id at the end of the sort string makes each key different, so no two entries tie and a
  // descending sort is the exact reverse of the ascending one.
  std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) { return a.Collation < b.Collation; });
  for (int k = 1; k <= FittingCount; ++k) {
    // Descending order reads the same sorted keys from the back: with 3 entries, k = 1 takes
    // keys[2]. Each id occurs in one key, so no scratch entry is moved from twice.
    const std::size_t from = AscDec ? static_cast<std::size_t>(k - 1) : static_cast<std::size_t>(FittingCount - k);
    FittingArray[static_cast<std::size_t>(k - 1)] = std::move(scratch[static_cast<std::size_t>(keys[from].Id - 1)]);
  }
}

void TFittingSet::DisplayQuantityOnStringGrid(int TheFittingId, TStringGrid& The_StringGrid, int The_Column,
                                              int The_Row_number) const {
  The_StringGrid.Cells(The_Column, The_Row_number) =
      std::to_string(Slot(TheFittingId, "TFittingSet.DisplayQuantityOnStringGrid").Quantity);
}

void TFittingSet::DisplayPositionOnStringGrid(int TheFittingId, TStringGrid& The_StringGrid, int The_Column,
                                              int The_Row_number) const {
  The_StringGrid.Cells(The_Column, The_Row_number) =
      FittingPositionName(Slot(TheFittingId, "TFittingSet.DisplayPositionOnStringGrid").FittingPosition);
}

// After the count, an entry takes 172 bytes for the fitting and 4 for the quantity, plus 1 for the
// position from kFittingPositionVersion on. FittingFileType is not written.
void TFittingSet::Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) const {
  const bool withPosition = versionAtLeast(FileVersion, kFittingPositionVersion);
  TheFileStream.WriteInt32(FittingCount);
  for (int i = 0; i < FittingCount; ++i) {
    const TFittingData& slot = FittingArray[static_cast<std::size_t>(i)];
    slot.Fitting.Save(TheFileStream);
    TheFileStream.WriteInt32(slot.Quantity);
    if (withPosition) TheFileStream.WriteByte(static_cast<std::uint8_t>(slot.FittingPosition));
  }
}

void TFittingSet::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  const bool withPosition = versionAtLeast(FileVersion, kFittingPositionVersion);
  // Entries are gathered here first, so the set is filled only once the whole block has been read.
  std::vector<TFittingData> read;
  try {
    // The upper limit matters beyond the file check: the entries are later moved into FittingArray
    // by index, with no further test against its length.
    const int count = TheFileStream.ReadCount(0, MaxFittingCount, "fitting count");
    const TCountedEntries entries(TheFileStream, "fitting count", count);
    read.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < read.size(); ++i) {
      TFittingData& entry = read[i];
      const TReadPlace place(TheFileStream, "fitting " + std::to_string(i + 1));
      entry.Fitting.Load(TheFileStream);
      entry.Quantity = TheFileStream.ReadInt32();
      if (withPosition) {
        const std::uint8_t position = TheFileStream.ReadByte();
        // Only 0 and 1 name an end of the pipe; a larger byte must not reach the cast below.
        if (position > static_cast<std::uint8_t>(TFittingPosition::ExitFitting)) {
          TheFileStream.RefuseCode("position", position);
        }
        entry.FittingPosition = static_cast<TFittingPosition>(position);
      } else {
        entry.FittingPosition = PositionByPartType(entry.Fitting);
      }
    }
  } catch (const EReadError&) {
    // A failed read leaves an empty set, not the earlier contents, just as TFitting::Load leaves a
    // cleared fitting.
    Clear();
    throw;
  }
  FittingCount = static_cast<int>(read.size());
  for (int i = 0; i < FittingCount; ++i) {
    TFittingData& slot = FittingArray[static_cast<std::size_t>(i)];
    slot.Fitting = std::move(read[static_cast<std::size_t>(i)].Fitting);
    slot.Quantity = read[static_cast<std::size_t>(i)].Quantity;
    slot.FittingPosition = read[static_cast<std::size_t>(i)].FittingPosition;
  }
  // A shorter set than before would otherwise leave old entries in the spare slots.
  ClearSlotsFrom(FittingCount + 1);
}

}  // namespace corvane
