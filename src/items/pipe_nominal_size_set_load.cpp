// Building the nominal pipe-size set from the tables of the "PipeTables" folder.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/text_file.h"
#include "engineering/util.h"
#include "engineering/version.h"
#include "items/pipe_nominal_size_set.h"

namespace corvane {

namespace {

// Program and user tables before this version carry no metric nominal text:
// their sizes take the nominal sizes of the default table.
constexpr const char* kMetricTextVersion = "1.05";

// Keeps what the lists and the set would say of a table: the load says it
// once, for every table it left out, with the file's name.
class TUnsaidPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    return request.Buttons.empty() ? TModalResult::mrOk : ModalResultOf(request.DefaultButton);
  }
};

bool IsUtf16Text(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

TReadPipeTable ReadTableOf(const std::filesystem::path& file, const char* extension, const TPipeDiameterSet& list) {
  TReadPipeTable read;
  read.File = file;
  read.Extension = extension;
  read.SizeCount = list.pPipeCount();
  if (read.SizeCount == 0) return read;
  const TPipe& first = list.GetPipeDiameterData(1);
  const TPipe& last = list.GetPipeDiameterData(read.SizeCount);
  read.Material = first.Material;
  read.ScheduleClass = first.ScheduleClass;
  read.InnerRoughness_m = first.InnerRoughness_m;
  read.FirstNominalMetricString = first.NominalDiameterMetricString;
  read.FirstNominalImperialString = first.NominalDiameterImperialString;
  read.LastNominalMetricString = last.NominalDiameterMetricString;
  read.LastNominalImperialString = last.NominalDiameterImperialString;
  return read;
}

}  // namespace

std::string LeftOutPipeTablesText(const std::vector<TLeftOutPipeTable>& Tables, int MaxPipeCount) {
  std::vector<const TLeftOutPipeTable*> unread;
  std::vector<const TLeftOutPipeTable*> notFitting;
  for (const TLeftOutPipeTable& table : Tables) (table.Reason.empty() ? notFitting : unread).push_back(&table);
  std::string text;
  if (!unread.empty()) {
    text = std::string("Error reading Pipe database files.\r\r") +
           (unread.size() == 1 ? "This pipe table cannot be read and is left out:"
                               : "These pipe tables cannot be read and are left out:");
    std::vector<std::string> named;
    for (const TLeftOutPipeTable* table : unread) named.push_back(table->File.string() + "\r" + table->Reason);
    text += NamedFirstTen(named, "\r\r");
  }
  if (!notFitting.empty()) {
    if (!text.empty()) text += "\r\r";
    text += kPipeNominalSizeSetTooLarge + std::to_string(MaxPipeCount) + ".\r" + "\r" +
            (notFitting.size() == 1 ? "This pipe table does not fit and is left out:"
                                    : "These pipe tables do not fit and are left out:");
    std::vector<std::string> named;
    for (const TLeftOutPipeTable* table : notFitting) named.push_back(table->File.string());
    text += NamedFirstTen(named, "\r");
  }
  return text + "\r\rThe other pipe tables are read.";
}

void TPipeNominalSizeSet::ReportLoading(const TPipeTableProgress& proc1, const std::string& text) {
  currentFilename = text;
  if (proc1) proc1(text);
}

void TPipeNominalSizeSet::SortLoaded() {
  QuickSortPipeNominalSizeDataByMaterialScheduleOD(LastDefaultPipeIndex + 1, pPipeCount());
  BubbleSortPipeMaterialDataByMaterial();
}

bool TPipeNominalSizeSet::LoadFromPipeDiameterSetData(const std::filesystem::path& PipeFolderPath,
                                                      const TPipeTableProgress& proc1, IPrompt& ThePrompt) {
  // A reload rebuilds the set; it never adds the tables a second time.
  Clear();
  DamagedTables.clear();
  LeftOutTables.clear();
  ReadTables.clear();
  ReportLoading(proc1, kLoadingPipeTables);
  FileHeader.Clear();
  TPipeDiameterSet list(kStartUpPipeDiameterSetSize);
  std::filesystem::path reading = PipeFolderPath;
  TUnsaidPrompt unsaid;

  // Reads one table into the cleared list and appends its sizes, with a
  // material entry unless it is the default table (a table without sizes gets
  // none). A table that cannot be read, or does not fit, is left out whole
  // and listed; the load goes on with the next. Each table read is listed
  // too.
  const auto readTable = [&](const std::filesystem::path& file, const char* extension, bool materialEntry) {
    const bool userTable = std::string(extension) == kUserPipeTableExtension;
    reading = file;
    list.Clear();
    const auto leaveOut = [&](const std::string& reason) { LeftOutTables.push_back({file, reason}); };
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(file, bytes, &error)) return leaveOut(ReadErrorReason(file, error));
    if (bytes.empty()) return leaveOut(kPipeTableEmpty);
    const bool utf16 = IsUtf16Text(bytes);
    TTextFileReader reader(std::move(bytes));
    try {
      FileHeader.LoadFromText(reader);
    } catch (const EGeneralError&) {
      return leaveOut(utf16 ? kPipeTableUtf16 : kPipeTableNoHeader);
    }
    const std::string fileName = file.string();
    // A damaged line is left out and the table's other sizes read; the table
    // is listed for the caller to name. The line past the capacity of a
    // program table that does not fit is no damaged line: the table is left
    // out whole.
    int damagedLine = 0;
    if (userTable) {
      list.LoadUserPipes_DiameterData_FromText(reader, fileName, FileHeader.VersionReference, ThePrompt, &damagedLine);
      if (damagedLine > 0) DamagedTables.push_back({file, damagedLine});
      if (!versionAtLeast(FileHeader.VersionReference, kMetricTextVersion)) {
        UpdatePipeDiameterSetToDefaultNominalSizes(list);
      }
    } else if (!list.LoadFromText_DiameterData(reader, fileName, FileHeader.VersionReference, unsaid, &damagedLine)) {
      return leaveOut(kPipeTableTooLarge + std::to_string(list.pMaxPipeCount()) + ".");
    } else if (damagedLine > 0) {
      DamagedTables.push_back({file, damagedLine});
    }
    const std::size_t sizesBefore = PipeNominalSizeDataArray.size();
    if (!AddOnPipeDiameterSetData(list, unsaid)) return leaveOut("");
    if (list.pPipeCount() > 0 && materialEntry) {
      const TPipe& first = list.GetPipeDiameterData(1);
      if (!AddToPipeMaterialSetData(first.Material, first.ScheduleClass, file.filename().string(), unsaid)) {
        // No material or schedule would lead to its sizes.
        PipeNominalSizeDataArray.resize(sizesBefore);
        return leaveOut("");
      }
    }
    ReadTables.push_back(ReadTableOf(file, extension, list));
  };

  try {
    const std::vector<std::filesystem::path> defaults =
        ListFileEntriesSorted(PipeFolderPath, kDefaultNominalSizeTableExtension);
    if (!defaults.empty()) {
      ReportLoading(proc1, kLoadingPipeTable + defaults.front().filename().string());
      readTable(defaults.front(), kDefaultNominalSizeTableExtension, false);
    }
    LastDefaultPipeIndex = pPipeCount();

    for (const char* extension : {kPipeTableListExtension, kPipeTableExtension, kUserPipeTableExtension}) {
      const std::vector<std::filesystem::path> files = ListFileEntriesSorted(PipeFolderPath, extension);
      for (std::size_t k = 0; k < files.size(); ++k) {
        if (k > 0) ReportLoading(proc1, kLoadingPipeTable + files[k].filename().string());
        readTable(files[k], extension, true);
      }
    }
  } catch (const std::exception&) {
    // The sizes read so far stay, in the order lookups rely on.
    SortLoaded();
    ThePrompt.Information(kErrorReadingPipeTables + reading.string());
    return false;
  }

  if (proc1) proc1(kSortingPipeDiameterData);
  QuickSortPipeNominalSizeDataByMaterialScheduleOD(LastDefaultPipeIndex + 1, pPipeCount());
  if (proc1) proc1(kSortingPipeMaterialData);
  BubbleSortPipeMaterialDataByMaterial();
  if (proc1) proc1("");
  if (!LeftOutTables.empty()) ThePrompt.Warning(LeftOutPipeTablesText(LeftOutTables, MaxPipeCount));
  return true;
}

}  // namespace corvane
