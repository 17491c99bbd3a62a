#pragma once

// A bounded list of fittings, each with its quantity, its origin (standard or
// user table) and its position on the pipe. Every pipe owns a set of 5; the
// fitting manager holds the catalogue, a set of 5000 read from the fittings
// tables.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"
#include "engineering/file_header.h"
#include "engineering/fitting.h"
#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "engineering/text_file.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EFittingSetClass);

inline constexpr int kPipeFittingSetSize = 5;
inline constexpr int kCatalogueFittingSetSize = 5000;

// The file version from which a set's record carries the position byte.
inline constexpr const char* kFittingPositionVersion = "6.40";

inline constexpr const char* kAddFittingFailed =
    "TFittingSet.AddFitting Failed: May have reached Max number of Fittings allowed";
inline constexpr const char* kRemoveFittingFailed =
    "TFittingSet.RemoveFitting Failed: Specified FittingId may not be valid (or is not a used Fitting)";
inline constexpr const char* kCopyFittingSetFailed =
    "TFittingSet.CopyFittingSet Failed: May have reached Max number of Fittings allowed";
inline constexpr const char* kFittingIdNotValid = " Failed: Specified FittingId may not be valid";
inline constexpr const char* kFittingSetSizeNotValid = "TFittingSet.Create Failed: Fitting set size may not be valid";

// Messages of the fittings tables. The line messages are followed by a
// number: the slot being filled, or the line of the file (1 is the header
// line) where the reader leaves damaged lines out.
inline constexpr const char* kFittingsTableLineError = "Code -01: Error on line number ";
inline constexpr const char* kFittingsTableTooLarge = "Code -02: File too large - Read past max number of fittings.";
inline constexpr const char* kFittingsTableNotSaved = "Code -03: Could not save file.";
inline constexpr const char* kUserFittingsTableLineError = "Code -01u: Error on line number ";
inline constexpr const char* kUserFittingsTableTooLarge =
    "Code -02u: File too large - Read past max number of fittings.";
inline constexpr const char* kUserFittingsTableNotSaved = "Code -03u: Could not save file.";
// The standard table is not there (followed by the path where it belongs).
inline constexpr const char* kFittingsTableMissing =
    "Error reading Fittings database file.\r\rThe file does not exist:\r";
// Why a fittings table that is there cannot be read, besides the reader's own
// reason (a named pipe, a folder, no permission): it holds no byte, or its
// first line is no header line.
inline constexpr const char* kFittingsTableEmpty = "the file is empty";
inline constexpr const char* kFittingsTableNoHeader = "line 1 is not the header line of a fittings table";

// A fittings table that is there and cannot be read: "Error reading Fittings
// database file." with the advice on permissions, the file, and on the next
// line the reason it cannot be read.
std::string FittingsTableNotReadMessage(const std::filesystem::path& File, const std::string& Reason);

// Reads a fittings table whole and its header line into Header, the reader
// left at the first fitting line. False, with Reason set, when it cannot be
// read: the reader's reason (ReadErrorReason; anything but a regular file is
// refused unopened, so a named pipe never blocks), kFittingsTableEmpty or
// kFittingsTableNoHeader.
bool OpenFittingsTable(const std::filesystem::path& File, TTextFileReader& Reader, TFileHeader& Header,
                       std::string& Reason);

// One slot of a set.
struct TFittingData {
  TFitting Fitting;
  std::int32_t Quantity = 0;
  TFittingFileType FittingFileType = TFittingFileType::FittingFileCorvane;
  TFittingPosition FittingPosition = TFittingPosition::EntryFitting;
};

// Fittings are addressed by their 1-based slot number, the fitting id. The
// fittings in use are always the first pFittingCount() slots; the slots
// beyond hold cleared fittings. An id outside 1 to the count raises
// EFittingSetClass "TFittingSet.<operation> Failed: Specified FittingId may
// not be valid".
class TFittingSet {
 public:
  // Binary form of one slot as written: the fitting record, Int32 quantity,
  // the position byte.
  static constexpr std::size_t kEntryRecordSize = TFitting::kRecordSize + 4 + 1;

  // Capacity FittingSetSize, count 0; every slot a cleared fitting with
  // quantity 0, file type FittingFileCorvane, position EntryFitting.
  explicit TFittingSet(int FittingSetSize);

  int pFittingCount() const { return FittingCount; }
  int pMaxFittingCount() const { return MaxFittingCount; }

  // Every slot: fitting cleared, quantity 0, file type FittingFileUser,
  // position EntryFitting; count 0.
  void Clear();
  // Takes the other set's count and its fittings in use (fitting, quantity,
  // file type, position); the slots beyond are cleared. A set holding more
  // fittings than this one's capacity raises EFittingSetClass, this set
  // unchanged.
  void CopyFittingSet(const TFittingSet& TheFittingSet);

  // Appends a copy with the quantity, the position and file type
  // FittingFileUser; returns its id. A full set raises EFittingSetClass.
  int AddFitting(const TFitting& TheFitting, std::int32_t TheQuantity, TFittingPosition TheFittingPosition);
  // Removes a fitting in use whose symbol index is 0 or more; the later ones
  // move down one place. Any other id raises EFittingSetClass.
  void RemoveFitting(int TheFittingId);
  // Remove every fitting at that position, the others kept in order.
  void RemoveEntryFittings();
  void RemoveExitFittings();
  void ReplaceFitting(int TheFittingId, const TFitting& TheFitting);

  // The fitting of a slot, owned by the set.
  TFitting& GetFitting(int TheFittingId);
  const TFitting& GetFitting(int TheFittingId) const;
  std::int32_t GetQuantity(int TheFittingId) const;
  void UpdateFittingQuantity(int TheFittingId, std::int32_t TheQuantity);
  TFittingPosition GetFittingPosition(int TheFittingId) const;
  void UpdateFittingPosition(int TheFittingId, TFittingPosition TheFittingPosition);
  TFittingFileType GetFittingFileType(int TheFittingId) const;
  void SetFittingFileType(int TheFittingId, TFittingFileType TheFittingFileType);

  // Sum of the quantities.
  std::int32_t GetFittingCountIncludingQuantities() const;
  // Σ Quantity × KValue over the fittings in use, the entry or the exit ones.
  double CalculateTotal_KValue() const;
  double CalculateEntryFittingsKValue() const;
  double CalculateExitFittingsKValue() const;
  int countEntryFittings() const;
  int countExitFittings() const;
  // Those of them with a valve symbol (7 to 20).
  int countEntryFittingsValves() const;
  int countExitFittingsValves() const;
  // Fittings with MetricSize below 1 (not tied to a catalogue size).
  int countBespokeNominalSizeZeroFittings() const;
  // Fittings with MetricSize not above 0 and part type "SuCon" or "GrCon"
  // (contractions), "SuEn" or "GrEn" (expansions); the AtStartOfPipe ones
  // count entry fittings only.
  int countContractionFittings() const;
  int countExpansionFittings() const;
  int countContractionFittingsAtStartOfPipe() const;
  int countExpansionFittingsAtStartOfPipe() const;

  // Over the fittings in use of this (catalogue) set, in slot order: every one
  // of file type TheFittingFileType, of TheFitting's part type and with a size
  // m where 0.925 × TheMetricSize_mm < m ≤ TheMetricSize_mm is copied into
  // TheFitting and sets FittingFound; the last match wins.
  void GetFittingSameTypeNewSize(TFittingFileType TheFittingFileType, int TheMetricSize_mm, TFitting& TheFitting,
                                 bool& FittingFound) const;

  // Sorts the fittings in use by the keys of a grid column: 0 symbol, 3 type,
  // 4 and 5 size, 6 description, 7 K, 8 position then size, any other value
  // size, symbol, description. Ascending when AscDec, else descending.
  void SortFittingSet(int SortCol, bool AscDec);

  // The quantity in decimal; "Start of Pipe" or "End of Pipe".
  void DisplayQuantityOnStringGrid(int TheFittingId, TStringGrid& The_StringGrid, int The_Column,
                                   int The_Row_number) const;
  void DisplayPositionOnStringGrid(int TheFittingId, TStringGrid& The_StringGrid, int The_Column,
                                   int The_Row_number) const;

  // Int32 count, then per fitting its record, Int32 quantity and (from file
  // version 6.40) the position byte. File types are not stored.
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) const;
  // Reads that form; the file types of the slots are kept. Files before 6.40
  // put "ExitCon" and "Open" fittings at the exit, the others at the entry. A
  // count beyond the capacity, a position byte other than 0 or 1, or a short
  // record raises EReadError and leaves the set cleared.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);

  // Fittings tables (the reader or writer positioned after the header line).
  // Writes one line per fitting in use of file type FittingFileCorvane, in
  // slot order. A fitting that cannot be written as a line raises
  // EFittingClass "Code -03: Could not save file." and nothing is written.
  void SaveToTextWithoutQuantity(TTextFileWriter& TheFile) const;
  // Replaces the set's content with the lines of a standard table, each with
  // quantity 0, file type FittingFileCorvane and position EntryFitting. A
  // file with more lines than the capacity shows "Code -02: ..." (error box,
  // Abort) and returns false, the set left as it was. A line that does not
  // read: without DamagedLine it raises EFittingClass "Code -01: Error on
  // line number " and the slot's number, the set left as it was; with
  // DamagedLine such lines are left out, the others taken. Then
  // DamagedLine holds the first line of the file not taken (a damaged one or
  // the first past the capacity), 0 when every line was.
  bool LoadFromTextWithoutQuantity(TTextFileReader& TheFile, IPrompt& ThePrompt, int* DamagedLine = nullptr);
  // The same for the user table and the user fittings ("Code -03u: ...").
  void SaveUserFittings_ToTextWithoutQuantity(TTextFileWriter& TheFile) const;
  // Appends the lines of a user table after the fittings in use, as
  // FittingFileUser, as LoadFromTextWithoutQuantity reads them; the messages
  // are "Code -02u: ..." and "Code -01u: Error on line number ".
  bool LoadUserFittings_FromTextWithoutQuantity(TTextFileReader& TheFile, IPrompt& ThePrompt,
                                                int* DamagedLine = nullptr);

 private:
  TFittingData& Slot(int TheFittingId, const char* operation);
  const TFittingData& Slot(int TheFittingId, const char* operation) const;
  void RemoveSlot(int TheFittingId);
  void RemoveFittingsAt(TFittingPosition position);
  void ClearSlotsFrom(int firstId);
  void SaveTableLines(TTextFileWriter& TheFile, TFittingFileType fileType, const char* failure) const;
  bool LoadTableLines(TTextFileReader& TheFile, IPrompt& ThePrompt, TFittingFileType fileType, const char* lineError,
                      const char* tooLarge, int* damagedLine);

  // Slot id k lives at index k - 1.
  std::vector<TFittingData> FittingArray;
  int FittingCount = 0;
  int MaxFittingCount = 0;
};

}  // namespace corvane
