// The fittings tables: the standard table and the user table, one fitting line
// each after the header line.

#include <string>
#include <utility>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/fitting_set.h"

namespace corvane {

std::string FittingsTableNotReadMessage(const std::filesystem::path& File, const std::string& Reason) {
  return "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r" + File.string() +
         "\r" + Reason;
}

bool OpenFittingsTable(const std::filesystem::path& File, TTextFileReader& Reader, TFileHeader& Header,
                       std::string& Reason) {
  std::string error;
  // A path that cannot be opened stops here, with Header not yet touched; the reader's own error
  // text is turned into the reason given to the caller.
  if (!Reader.Open(File, &error)) {
    Reason = ReadErrorReason(File, error);
    return false;
  }
  // Tested before the header is read, so that an empty file gets a reason of its own instead of
  // being taken for one with a bad first line.
  if (Reader.Eof()) {
    Reason = kFittingsTableEmpty;
    return false;
  }
  try {
    Header.LoadFromText(Reader);
  } catch (const EGeneralError&) {
    Reason = kFittingsTableNoHeader;
    return false;
  }
  return true;
}

void TFittingSet::SaveTableLines(TTextFileWriter& TheFile, TFittingFileType fileType, const char* failure) const {
  // Every line is built before the first is written, so a fitting that cannot be turned into text
  // raises its error while TheFile is still untouched.
  std::vector<std::string> lines;
  for (int i = 0; i < FittingCount; ++i) {
    const TFittingData& slot = FittingArray[static_cast<std::size_t>(i)];
    if (slot.FittingFileType != fileType) continue;
    try {
      lines.push_back(slot.Fitting.TextLine());
    } catch (const EFittingClass&) {
      throw EFittingClass(failure);
    }
  }
  for (const std::string& line : lines) TheFile.WriteLine(line);
}

void TFittingSet::SaveToTextWithoutQuantity(TTextFileWriter& TheFile) const {
  SaveTableLines(TheFile, TFittingFileType::FittingFileCorvane, kFittingsTableNotSaved);
}

void TFittingSet::SaveUserFittings_ToTextWithoutQuantity(TTextFileWriter& TheFile) const {
  SaveTableLines(TheFile, TFittingFileType::FittingFileUser, kUserFittingsTableNotSaved);
}

// Reads every line into scratch space first: the set takes them only when the
// whole file has been read and fits, so a refused file leaves it as it was.
bool TFittingSet::LoadTableLines(TTextFileReader& TheFile, IPrompt& ThePrompt, TFittingFileType fileType,
                                 const char* lineError, const char* tooLarge, int* damagedLine) {
  // User fittings go after those in use, a standard table starts again at slot 1: with 40 in use,
  // the first user line is meant for slot 41. The id grows with the lines accepted, so a damaged
  // line that is left out uses up no slot.
  const int firstId = fileType == TFittingFileType::FittingFileUser ? FittingCount + 1 : 1;
  if (damagedLine != nullptr) *damagedLine = 0;
  std::vector<TFitting> read;
  while (!TheFile.Eof()) {
    const int id = firstId + static_cast<int>(read.size());
    // Checked before the line is read, so a file that fills the set exactly ends at Eof without a
    // complaint. With a capacity of 5000 and 4990 in use, ten lines fit and an eleventh would get
    // id 5001.
    if (id > MaxFittingCount) {
      if (damagedLine != nullptr) *damagedLine = TheFile.LineNumber() + 1;
      TPromptRequest request;
      request.DlgType = TMsgDlgType::mtError;
      request.Text = tooLarge;
      request.Buttons = {TMsgDlgBtn::mbAbort};
      request.DefaultButton = TMsgDlgBtn::mbAbort;
      ThePrompt.Ask(request);
      return false;
    }
    TFitting fitting;
    try {
      fitting.LoadFromText(TheFile);
    } catch (const EGeneralError&) {
      if (damagedLine == nullptr) throw EFittingClass(lineError + std::to_string(id));
      if (*damagedLine == 0) *damagedLine = TheFile.LineNumber();
      // Going on relies on LoadFromText having moved past the line before it threw.
      continue;
    }
    read.push_back(std::move(fitting));
  }
  // The set is first changed here, after the last point at which the file can be refused. For user
  // fittings the count stays, and the loop below carries on from it.
  if (fileType == TFittingFileType::FittingFileCorvane) FittingCount = 0;
  for (TFitting& fitting : read) {
    TFittingData& slot = FittingArray[static_cast<std::size_t>(FittingCount)];
    slot.Fitting = std::move(fitting);
    slot.Quantity = 0;
    slot.FittingFileType = fileType;
    slot.FittingPosition = TFittingPosition::EntryFitting;
    ++FittingCount;
  }
  // A table shorter than the one it replaces would otherwise leave old fittings behind the count:
  // going from 300 to 200, slots 201 onwards must be cleared.
  ClearSlotsFrom(FittingCount + 1);
  return true;
}

bool TFittingSet::LoadFromTextWithoutQuantity(TTextFileReader& TheFile, IPrompt& ThePrompt, int* DamagedLine) {
  return LoadTableLines(TheFile, ThePrompt, TFittingFileType::FittingFileCorvane, kFittingsTableLineError,
                        kFittingsTableTooLarge, DamagedLine);
}

bool TFittingSet::LoadUserFittings_FromTextWithoutQuantity(TTextFileReader& TheFile, IPrompt& ThePrompt,
                                                           int* DamagedLine) {
  return LoadTableLines(TheFile, ThePrompt, TFittingFileType::FittingFileUser, kUserFittingsTableLineError,
                        kUserFittingsTableTooLarge, DamagedLine);
}

}  // namespace corvane
