#pragma once

// A bounded, ordered list of pipe sizes, each held in a full pipe with a mark
// of whether it came from the program's own pipe tables or from a user table.
// The nominal pipe-size set reads every table through one such list; the pipe
// manager keeps its own lists to show, edit, sort and save one table.
//
// Pipe tables live in the "PipeTables" folder: one file per material and
// schedule, a file-header line (TFileHeader) whose version is the table's,
// then one pipe-size line per size (TPipe::DiameterDataTextLine).

#include <cstdint>
#include <deque>
#include <string>

#include "engineering/errors.h"
#include "engineering/seams.h"
#include "engineering/text_file.h"
#include "items/pipe.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EPipeDiameterSetClass);

// Table file extensions: the table of the default nominal sizes, the
// program's tables (two kinds) and the user tables.
inline constexpr const char* kDefaultNominalSizeTableExtension = ".cvpin";
inline constexpr const char* kPipeTableListExtension = ".cvpil";
inline constexpr const char* kPipeTableExtension = ".cvpi";
inline constexpr const char* kUserPipeTableExtension = ".cvpiu";
// The version the pipe manager writes into the header of the tables it saves.
inline constexpr const char* kPipeTableVersion = "1.05";

inline constexpr int kStartUpPipeDiameterSetSize = 5000;
inline constexpr int kManagerPipeDiameterSetSize = 200;

inline constexpr const char* kAddPipeDiameterDataFailed =
    "TPipeDiameterSet.AddPipeDiameterData Failed: May have reached Max number of Pipes allowed";
inline constexpr const char* kRemovePipeDiameterDataFailed =
    "TPipeDiameterSet.RemovePipeDiameterData Failed: Specified Id may not be valid";
inline constexpr const char* kPipeDiameterDataIdNotValid = " Failed: Specified Id may not be valid";
inline constexpr const char* kPipeTableNotSaved = "Code -03: Could not save file.";
inline constexpr const char* kUserPipeTableNotSaved = "Code -03a: Could not save file.";
// Followed by the capacity, "." and a carriage return.
inline constexpr const char* kPipeTableTooLarge = "File too large. Max Pipes allowed in file is ";
// "Error in File: " + file name + "\r\r" + kPipeTableLineError + the line.
inline constexpr const char* kPipeTableErrorInFile = "Error in File: ";
// "Too many pipes in file " + file name + ". Ignore remaining data in file."
inline constexpr const char* kUserPipeTableTooLargeStart = "Too many pipes in file ";
inline constexpr const char* kUserPipeTableTooLargeEnd = ". Ignore remaining data in file.";
// Followed by the number of a table's line that does not read (or of the
// entry being read, in the error a user table raises).
inline constexpr const char* kPipeTableLineError = "Code -01: Error on line number ";

enum class TPipeFileType : std::uint8_t {
  PipeFileCorvane = 0,  // a size of the program's own tables
  PipeFileUser = 1,     // a size of a user table, or added by the user
};

struct TPipeData {
  TPipe Pipe;
  TPipeFileType PipeFileType = TPipeFileType::PipeFileCorvane;
};

// Entries are numbered 1 to pMaxPipeCount(); entries 1 to pPipeCount() hold
// the sizes in list order, the entries beyond hold cleared pipes. An entry's
// pipe is made when the entry is first used; references to it stay valid for
// the life of the list.
class TPipeDiameterSet {
 public:
  // A capacity below 0 counts as 0.
  explicit TPipeDiameterSet(int PipeDiameterSetSize);

  int pPipeCount() const { return PipeCount; }
  int pMaxPipeCount() const { return MaxPipeCount; }

  // Every entry's pipe cleared; count 0. The marks stay as they were.
  void Clear();

  // An id outside 1 to pMaxPipeCount() raises EPipeDiameterSetClass
  // "TPipeDiameterSet.<operation> Failed: Specified Id may not be valid".
  TPipe& GetPipeDiameterData(int ThePipeDiameterDataId);
  const TPipe& GetPipeDiameterData(int ThePipeDiameterDataId) const;
  void ReplacePipeDiameterData(int ThePipeDiameterDataId, const TPipe& The_PipeDiameterData);
  TPipeFileType GetPipeDiameterFileType(int ThePipeDiameterDataId) const;
  void SetPipeFileType(int ThePipeDiameterDataId, TPipeFileType ThePipeFileType);

  // Appends a copy marked PipeFileUser and returns its id; a full list raises
  // EPipeDiameterSetClass kAddPipeDiameterDataFailed.
  int AddPipeDiameterData(const TPipe& The_PipeDiameterData);
  // Removes a size in use; the later ones move down one place (pipe and
  // mark). Any other id raises EPipeDiameterSetClass
  // kRemovePipeDiameterDataFailed.
  void RemovePipeDiameterData(int ThePipeDiameterDataId);
  // True when some entry, the cleared ones beyond the count included, has the
  // same size (TPipe::EqualsPipeDiameter).
  bool PipeDiameterDataExists(const TPipe& ThePipeDiamaterData) const;
  // Sorts the sizes by outer diameter, ascending when AscDec; sizes of equal
  // outer diameter (to the micrometre) keep the text order of their entry
  // numbers (entry 10 before entry 2).
  void SortPipeSet(bool AscDec);

  // One pipe-size line per size marked PipeFileCorvane (or PipeFileUser), in
  // list order; the caller writes the header line first. A size that cannot
  // be written raises EPipeDiameterSetClass kPipeTableNotSaved
  // (kUserPipeTableNotSaved) and nothing is written.
  void SaveToText_DiameterData(TTextFileWriter& TheFile) const;
  void SaveUserPipes_DiameterData_ToText(TTextFileWriter& TheFile) const;

  // Appends the remaining lines of a program table (the reader past the
  // header line) after the sizes in use, marked PipeFileCorvane. A line that
  // does not read (a missing separator, a field that is no number, or one
  // beyond the double range) is left out and the next line takes its entry;
  // the first such line is named: in DamagedLine when given (the caller says
  // it), else in the warning "Error in File: " + FileName + "\r\r" +
  // kPipeTableLineError + its number. A table that does not fit shows the
  // warning kPipeTableTooLarge, leaves the list cleared and empty and returns
  // false. DamagedLine holds the first line of the file not taken (a damaged
  // one or the first past the capacity), 0 when every line was.
  bool LoadFromText_DiameterData(TTextFileReader& TheFile, const std::string& FileName, const std::string& FileVersion,
                                 IPrompt& ThePrompt, int* DamagedLine = nullptr);
  // Appends the lines of a user table, marked PipeFileUser. When the list
  // fills up, the sizes that fitted stay and the warning "Too many pipes in
  // file ..." tells that the rest is ignored (false returned). A line that
  // does not read raises EPipeDiameterSetClass "Code -01: Error on line
  // number " with the entry's number, and the sizes it had added are taken
  // out again. With DamagedLine such lines are left out and the others read
  // instead; DamagedLine then holds the first line of the file not taken (a
  // damaged one or the first past the capacity), 0 when every line was.
  bool LoadUserPipes_DiameterData_FromText(TTextFileReader& TheFile, const std::string& FileName,
                                           const std::string& FileVersion, IPrompt& ThePrompt,
                                           int* DamagedLine = nullptr);

 private:
  TPipeData& Entry(int id, const char* operation);
  const TPipeData* MadeEntry(int id, const char* operation) const;
  void SaveLines(TTextFileWriter& TheFile, TPipeFileType fileType, const char* failure) const;
  void ClearEntriesFrom(int firstId);

  // Entry id k lives at index k - 1, made on first use.
  std::deque<TPipeData> PipeDiameterDataArray;
  int PipeCount = 0;
  int MaxPipeCount = 0;
};

}  // namespace corvane
