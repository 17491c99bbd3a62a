// Building the nominal pipe-size set from the tables of the "PipeTables" folder.

#include <exception>
#include <string>

#include "engineering/file_io.h"
#include "engineering/text_file.h"
#include "engineering/version.h"
#include "items/pipe_nominal_size_set.h"

namespace corvane {

namespace {

// Program and user tables before this version carry no metric nominal text:
// their sizes take the nominal sizes of the default table.
constexpr const char* kMetricTextVersion = "1.05";

}  // namespace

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
  ReportLoading(proc1, kLoadingPipeTables);
  FileHeader.Clear();
  TPipeDiameterSet list(kStartUpPipeDiameterSetSize);
  std::filesystem::path reading = PipeFolderPath;

  // Reads one table into the cleared list and appends its sizes; false when
  // the table gave no sizes to the set.
  const auto readTable = [&](const std::filesystem::path& file, bool userTable) {
    reading = file;
    list.Clear();
    TTextFileReader reader;
    std::string error;
    if (!reader.Open(file, &error)) throw EGeneralError(error);
    FileHeader.LoadFromText(reader);
    const std::string fileName = file.string();
    // A damaged line is left out and the table's other sizes read; the table
    // is listed for the caller to name. The line past the capacity of a
    // program table that does not fit is no damaged line: the list has said
    // so.
    int damagedLine = 0;
    if (userTable) {
      list.LoadUserPipes_DiameterData_FromText(reader, fileName, FileHeader.VersionReference, ThePrompt, &damagedLine);
      if (damagedLine > 0) DamagedTables.push_back({file, damagedLine});
      if (!versionAtLeast(FileHeader.VersionReference, kMetricTextVersion)) {
        UpdatePipeDiameterSetToDefaultNominalSizes(list);
      }
    } else if (list.LoadFromText_DiameterData(reader, fileName, FileHeader.VersionReference, ThePrompt, &damagedLine) &&
               damagedLine > 0) {
      DamagedTables.push_back({file, damagedLine});
    }
    return AddOnPipeDiameterSetData(list, ThePrompt) && list.pPipeCount() > 0;
  };

  try {
    const std::vector<std::filesystem::path> defaults =
        ListFilesSorted(PipeFolderPath, kDefaultNominalSizeTableExtension);
    if (!defaults.empty()) {
      ReportLoading(proc1, kLoadingPipeTable + defaults.front().filename().string());
      readTable(defaults.front(), false);
    }
    LastDefaultPipeIndex = pPipeCount();

    for (const char* extension : {kPipeTableListExtension, kPipeTableExtension, kUserPipeTableExtension}) {
      const bool userTables = std::string(extension) == kUserPipeTableExtension;
      const std::vector<std::filesystem::path> files = ListFilesSorted(PipeFolderPath, extension);
      for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string name = files[k].filename().string();
        if (k > 0) ReportLoading(proc1, kLoadingPipeTable + name);
        // A table that added no sizes gets no material entry.
        if (!readTable(files[k], userTables)) continue;
        const TPipe& first = list.GetPipeDiameterData(1);
        AddToPipeMaterialSetData(first.Material, first.ScheduleClass, name, ThePrompt);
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
  return true;
}

}  // namespace corvane
