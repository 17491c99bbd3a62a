/*
 * Holds a table of pipe sizes addressed by ids from 1 to MaxPipeCount, backed by a deque that
 * grows only when an entry is first needed for writing. PipeCount marks how many leading entries
 * are in use; the deque may be longer, since entries can be made past that count and clearing does
 * not shrink it. Const lookups never grow the deque and read an unmade entry as a shared cleared
 * pipe. Loading appends after PipeCount and tags each entry with a file type, by which saving
 * later picks the entries to write.
 */
#include "items/pipe_diameter_set.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"

namespace corvane {

namespace {

constexpr int kSortKeyDecimals = 6;
constexpr int kSortKeyWidth = 16;

// Built on the first call and shared by the const lookups, so a reference to it stays valid after
// they return.
const TPipe& ClearedPipe() {
  static const TPipe cleared;
  return cleared;
}

}  // namespace

// A negative size becomes 0, which makes every id out of range and every add fail.
TPipeDiameterSet::TPipeDiameterSet(int PipeDiameterSetSize) : MaxPipeCount(std::max(PipeDiameterSetSize, 0)) {}

// Makes all entries up to the id, but leaves PipeCount alone: a caller that wants the entry
// counted must raise it itself.
TPipeData& TPipeDiameterSet::Entry(int id, const char* operation) {
  if (id < 1 || id > MaxPipeCount) {
    throw EPipeDiameterSetClass(std::string("TPipeDiameterSet.") + operation + kPipeDiameterDataIdNotValid);
  }
  // Growing a deque at its end keeps references to the entries made before.
  if (static_cast<std::size_t>(id) > PipeDiameterDataArray.size()) {
    PipeDiameterDataArray.resize(static_cast<std::size_t>(id));
  }
  return PipeDiameterDataArray[static_cast<std::size_t>(id - 1)];
}

// Applies the same range check as Entry but returns null instead of growing. With MaxPipeCount 100
// and 3 entries made, id 5 gives null and id 101 throws.
const TPipeData* TPipeDiameterSet::MadeEntry(int id, const char* operation) const {
  if (id < 1 || id > MaxPipeCount) {
    throw EPipeDiameterSetClass(std::string("TPipeDiameterSet.") + operation + kPipeDiameterDataIdNotValid);
  }
  if (static_cast<std::size_t>(id) > PipeDiameterDataArray.size()) return nullptr;
  return &PipeDiameterDataArray[static_cast<std::size_t>(id - 1)];
}

void TPipeDiameterSet::Clear() {
  for (TPipeData& entry : PipeDiameterDataArray) entry.Pipe.Clear();
  PipeCount = 0;
}

// Takes a 1-based id, so firstId 4 starts at index 3. PipeCount is left for the caller to set
// back.
void TPipeDiameterSet::ClearEntriesFrom(int firstId) {
  for (std::size_t i = static_cast<std::size_t>(std::max(firstId, 1) - 1); i < PipeDiameterDataArray.size(); ++i) {
    PipeDiameterDataArray[i].Pipe.Clear();
  }
}

TPipe& TPipeDiameterSet::GetPipeDiameterData(int ThePipeDiameterDataId) {
  return Entry(ThePipeDiameterDataId, "GetPipeDiameterData").Pipe;
}

const TPipe& TPipeDiameterSet::GetPipeDiameterData(int ThePipeDiameterDataId) const {
  const TPipeData* entry = MadeEntry(ThePipeDiameterDataId, "GetPipeDiameterData");
  return entry != nullptr ? entry->Pipe : ClearedPipe();
}

void TPipeDiameterSet::ReplacePipeDiameterData(int ThePipeDiameterDataId, const TPipe& The_PipeDiameterData) {
  Entry(ThePipeDiameterDataId, "ReplacePipeDiameterData").Pipe.Copy(The_PipeDiameterData);
}

TPipeFileType TPipeDiameterSet::GetPipeDiameterFileType(int ThePipeDiameterDataId) const {
  const TPipeData* entry = MadeEntry(ThePipeDiameterDataId, "GetPipeDiameterFileType");
  return entry != nullptr ? entry->PipeFileType : TPipeFileType::PipeFileCorvane;
}

void TPipeDiameterSet::SetPipeFileType(int ThePipeDiameterDataId, TPipeFileType ThePipeFileType) {
  Entry(ThePipeDiameterDataId, "SetPipeFileType").PipeFileType = ThePipeFileType;
}

int TPipeDiameterSet::AddPipeDiameterData(const TPipe& The_PipeDiameterData) {
  if (PipeCount >= MaxPipeCount) throw EPipeDiameterSetClass(kAddPipeDiameterDataFailed);
  // The entry may already exist with old contents; Copy overwrites it. PipeCount rises only at the
  // end, so a throw before that leaves the new entry uncounted.
  TPipeData& entry = Entry(PipeCount + 1, "AddPipeDiameterData");
  entry.Pipe.Copy(The_PipeDiameterData);
  entry.PipeFileType = TPipeFileType::PipeFileUser;
  return ++PipeCount;
}

void TPipeDiameterSet::RemovePipeDiameterData(int ThePipeDiameterDataId) {
  if (ThePipeDiameterDataId < 1 || ThePipeDiameterDataId > PipeCount) {
    throw EPipeDiameterSetClass(kRemovePipeDiameterDataFailed);
  }
  // The removed entry travels to the end of the entries made, and is renewed
  // there as a cleared pipe.
  const std::size_t last = PipeDiameterDataArray.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(ThePipeDiameterDataId - 1); i < last; ++i) {
    std::swap(PipeDiameterDataArray[i], PipeDiameterDataArray[i + 1]);
  }
  PipeDiameterDataArray[last].Pipe = TPipe();
  --PipeCount;
}

// Looks at every entry made, counted or not. Entries not yet made stand for cleared pipes, so one
// comparison with the cleared pipe covers them all.
bool TPipeDiameterSet::PipeDiameterDataExists(const TPipe& ThePipeDiamaterData) const {
  for (const TPipeData& entry : PipeDiameterDataArray) {
    if (entry.Pipe.EqualsPipeDiameter(ThePipeDiamaterData)) return true;
  }
  const bool unmadeEntries = PipeDiameterDataArray.size() < static_cast<std::size_t>(MaxPipeCount);
  return unmadeEntries && ClearedPipe().EqualsPipeDiameter(ThePipeDiamaterData);
}

void TPipeDiameterSet::SortPipeSet(bool AscDec) {
  const std::size_t count = static_cast<std::size_t>(PipeCount);
  // Key: the outer diameter in metres with 6 decimals, padded on the left to
  // 16 characters, a tab and the entry number. Keys hold only blanks,
  // digits, the decimal mark, a minus sign and a tab, for which a
  // case-insensitive text comparison is the order of their character codes.
  std::vector<std::string> keys(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string key = FormatValue(kSortKeyDecimals, PipeDiameterDataArray[i].Pipe.OuterDiameter_m);
    PadLeft(key, kSortKeyWidth);
    // The entry number makes each key unique, so the result does not depend on std::sort being
    // unstable. It is compared as text: at equal diameters entry 10 comes before entry 2.
    keys[i] = key + "\t" + std::to_string(i + 1);
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  if (!AscDec) std::reverse(order.begin(), order.end());

  std::vector<TPipeData> work;
  work.reserve(count);
  // Entries are moved out first because order holds old positions; assigning in place would
  // overwrite entries still to be read. Those past PipeCount stay where they are.
  for (std::size_t i = 0; i < count; ++i) work.push_back(std::move(PipeDiameterDataArray[i]));
  for (std::size_t i = 0; i < count; ++i) PipeDiameterDataArray[i] = std::move(work[order[i]]);
}

void TPipeDiameterSet::SaveLines(TTextFileWriter& TheFile, TPipeFileType fileType, const char* failure) const {
  // Lines are gathered before any is written, so a pipe that cannot be put into a line raises
  // while the file is still untouched.
  std::vector<std::string> lines;
  for (int id = 1; id <= PipeCount; ++id) {
    const TPipeData& entry = PipeDiameterDataArray[static_cast<std::size_t>(id - 1)];
    if (entry.PipeFileType != fileType) continue;
    try {
      lines.push_back(entry.Pipe.DiameterDataTextLine());
    } catch (const EGeneralError&) {
      throw EPipeDiameterSetClass(failure);
    }
  }
  for (const std::string& line : lines) TheFile.WriteLine(line);
}

void TPipeDiameterSet::SaveToText_DiameterData(TTextFileWriter& TheFile) const {
  SaveLines(TheFile, TPipeFileType::PipeFileCorvane, kPipeTableNotSaved);
}

void TPipeDiameterSet::SaveUserPipes_DiameterData_ToText(TTextFileWriter& TheFile) const {
  SaveLines(TheFile, TPipeFileType::PipeFileUser, kUserPipeTableNotSaved);
}

// Returns true even when lines were left out; the caller learns of them through DamagedLine or, if
// that is null, through a warning.
bool TPipeDiameterSet::LoadFromText_DiameterData(TTextFileReader& TheFile, const std::string& FileName,
                                                 const std::string& FileVersion, IPrompt& ThePrompt, int* DamagedLine) {
  int id = PipeCount + 1;
  int firstDamaged = 0;
  if (DamagedLine != nullptr) *DamagedLine = 0;
  while (!TheFile.Eof()) {
    // Tested only while input remains, so a file that exactly fills the table loads. One line more
    // clears the whole table, including entries present before the call.
    if (id > MaxPipeCount) {
      if (DamagedLine != nullptr) *DamagedLine = firstDamaged > 0 ? firstDamaged : TheFile.LineNumber() + 1;
      Clear();
      ThePrompt.Warning(kPipeTableTooLarge + std::to_string(MaxPipeCount) + ".\r");
      return false;
    }
    TPipeData& entry = Entry(id, "LoadFromText_DiameterData");
    bool ok = false;
    entry.Pipe.LoadDiameterDataFromText(TheFile, FileName, ok, FileVersion);
    if (!ok) {
      // The line is left out (it left its entry cleared) and the next one
      // takes the entry; the first such line is named.
      if (firstDamaged == 0) firstDamaged = TheFile.LineNumber();
      // The id does not advance, so no gap is left: starting from an empty table, four lines with
      // the second damaged fill ids 1 to 3, and PipeCount becomes 3.
      continue;
    }
    entry.PipeFileType = TPipeFileType::PipeFileCorvane;
    ++id;
  }
  PipeCount = id - 1;
  if (DamagedLine != nullptr) {
    *DamagedLine = firstDamaged;
  } else if (firstDamaged > 0) {
    ThePrompt.Warning(std::string(kPipeTableErrorInFile) + FileName + "\r\r" + kPipeTableLineError +
                      std::to_string(firstDamaged));
  }
  return true;
}

// Unlike the other loader, this one keeps what it has read when the table is full. A null
// DamagedLine makes it strict: the first bad line undoes the load and raises.
bool TPipeDiameterSet::LoadUserPipes_DiameterData_FromText(TTextFileReader& TheFile, const std::string& FileName,
                                                           const std::string& FileVersion, IPrompt& ThePrompt,
                                                           int* DamagedLine) {
  const int countBefore = PipeCount;
  int id = PipeCount + 1;
  if (DamagedLine != nullptr) *DamagedLine = 0;
  while (!TheFile.Eof()) {
    if (id > MaxPipeCount) {
      PipeCount = id - 1;
      // The line that found no room has not been read yet, hence the 1 added to the reader's line
      // number.
      if (DamagedLine != nullptr) *DamagedLine = TheFile.LineNumber() + 1;
      ThePrompt.Warning(kUserPipeTableTooLargeStart + FileName + kUserPipeTableTooLargeEnd);
      return false;
    }
    TPipeData& entry = Entry(id, "LoadUserPipes_DiameterData_FromText");
    bool ok = false;
    entry.Pipe.LoadDiameterDataFromText(TheFile, FileName, ok, FileVersion);
    if (!ok && DamagedLine != nullptr) {
      // The line is left out (it left its entry cleared) and the others are
      // read; the first such line is named by its number.
      if (*DamagedLine == 0) *DamagedLine = TheFile.LineNumber();
      continue;
    }
    if (!ok) {
      // Entries filled by this call start right after the old count: with 10 pipes before,
      // clearing begins at id 11 and the first 10 stay.
      ClearEntriesFrom(countBefore + 1);
      PipeCount = countBefore;
      throw EPipeDiameterSetClass(kPipeTableLineError + std::to_string(id));
    }
    entry.PipeFileType = TPipeFileType::PipeFileUser;
    ++id;
  }
  PipeCount = id - 1;
  return true;
}

}  // namespace corvane
