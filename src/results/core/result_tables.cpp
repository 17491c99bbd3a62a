/*
 * Writes the results of one network as a series of workbooks and removes such workbooks again. A
 * constant table pairs a file ending with the network member that fills the grid. The writing loop
 * and the removal loop both walk it by index, so they agree on the names. A write goes from name
 * check to fill to save, and after a failed save to the removal of an older file. One grid serves
 * the whole run, so a fill has to clear it first.
 */
#include "results/core/result_tables.h"

#include <cctype>
#include <exception>
#include <system_error>

#include "engineering/file_io.h"
#include "results/core/spreadsheet_export.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr int kClearedColumns = 26;
constexpr int kClearedRows = 5001;
constexpr int kFixedRows = 2;

using TFill = void (TNetwork::*)(TStringGrid&, int, int&, bool) const;

struct TResultTable {
  const char* Ending;
  TFill Fill;  // nullptr: the pipe results of the batch tools
};

// The position here is the Index of FillResultTable and the order in which files are written. The
// array size is fixed by kResultTableCount, so with an entry too few the last one would still
// compile, with a null Ending.
const TResultTable kResultTables[kResultTableCount] = {
    {".PR639.xlsx", nullptr},
    {".PR.xlsx", &TNetwork::PopulateStringGridPipeSummaryResults},
    {".FR.xlsx", &TNetwork::PopulateStringGridFittingResults},
    {".PU.xlsx", &TNetwork::PopulateStringGridPumpResults},
    {".FL.xlsx", &TNetwork::PopulateStringGridFluidResults},
    {".NR.xlsx", &TNetwork::PopulateStringGridNodeResults},
    {".PM.xlsx", &TNetwork::PopulateStringGridPipeMaterialResults},
    {".ER.xlsx", &TNetwork::PopulateStringGridEnergyResults},
    {".FA.xlsx", &TNetwork::PopulateStringGridPipeFactorResults},
    {".FCV.xlsx", &TNetwork::PopulateStringGridFCVResults},
    {".PRV.xlsx", &TNetwork::PopulateStringGridPRVResults},
    {".BPV.xlsx", &TNetwork::PopulateStringGridBPVResults},
};

fs::path TableFileName(const fs::path& stem, int index) { return fs::path(stem) += kResultTables[index].Ending; }

// Why a table cannot be written at this name; empty when it can.
std::string NameRefusal(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  // A status that cannot be read counts as no refusal; the attempt to save then gives the reason.
  if (ec || !fs::exists(status)) return std::string();
  if (fs::is_symlink(status)) return "the name is held by a symbolic link";
  if (!fs::is_regular_file(status)) return "the name is held by something that is not a regular file";
  return std::string();
}

bool IsRegularFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(file, ec));
}

}  // namespace

const std::vector<std::string>& ResultTableEndings() {
  static const std::vector<std::string> endings = [] {
    std::vector<std::string> list;
    for (const TResultTable& table : kResultTables) list.emplace_back(table.Ending);
    return list;
  }();
  return endings;
}

fs::path ResultTablesStem(const fs::path& SystemFile) {
  std::string extension = SystemFile.extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // char above 127 can have.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".cvn") return SystemFile;
  return fs::path(SystemFile).replace_extension();
}

void FillResultTable(const TNetwork& Network, int Index, TStringGrid& Grid) {
  // The grid comes back from the previous table at this same size, so it is taken down to nothing
  // before being sized again.
  Grid.SetSize(0, 0);
  Grid.SetSize(kClearedColumns, kClearedRows);
  Grid.SetFixedRows(kFixedRows);
  int finish = 0;
  const TFill fill = kResultTables[Index].Fill;
  // This fill takes no decimals flag in its call, so it is called by name here instead of through
  // a TFill pointer.
  if (fill == nullptr) {
    Network.PopulateStringGridPipeResults(Grid, 0, finish);
  } else {
    (Network.*fill)(Grid, 0, finish, false);
  }
}

std::vector<TResultTableSave> WriteResultTables(const TNetwork& Network, const fs::path& Stem,
                                                const std::function<void(int)>& BeforeTable) {
  std::vector<TResultTableSave> saves;
  TStringGrid grid;
  for (int index = 0; index < kResultTableCount; ++index) {
    if (BeforeTable) BeforeTable(index);
    TResultTableSave save;
    save.FileName = TableFileName(Stem, index);
    save.Error = NameRefusal(save.FileName);
    // A refused name skips the removal below as well, so whatever holds the name stays.
    if (save.Error.empty()) {
      try {
        FillResultTable(Network, index, grid);
        save.Saved = SaveStringGridToExcel(grid, kResultTablesSheetName, save.FileName, 0, &save.Error);
      } catch (const std::exception& e) {
        save.Error = e.what();
      }
      // Gives an unsaved table a reason even when the save returned false without one.
      if (!save.Saved && save.Error.empty()) save.Error = "the table could not be written";
      // A table of an earlier run must not stand in for this one, unless the
      // user protected it: what the run may not write it does not delete.
      if (!save.Saved && IsRegularFile(save.FileName)) {
        if (IsReadOnlyFile(save.FileName)) {
          save.Error += kReadOnlyTableLeft;
        } else {
          std::error_code ec;
          save.EarlierRemoved = fs::remove(save.FileName, ec);
          if (ec) save.Error += kEarlierTableNotRemoved + ec.message();
        }
      }
    }
    saves.push_back(std::move(save));
  }
  return saves;
}

std::vector<fs::path> RemoveResultTables(const fs::path& Stem, std::vector<fs::path>* LeftReadOnly) {
  std::vector<fs::path> removed;
  for (int index = 0; index < kResultTableCount; ++index) {
    const fs::path file = TableFileName(Stem, index);
    // Links, folders and missing names are passed over, as the status is read without following a
    // link.
    if (!IsRegularFile(file)) continue;
    if (IsReadOnlyFile(file)) {
      if (LeftReadOnly != nullptr) LeftReadOnly->push_back(file);
      continue;
    }
    std::error_code ec;
    if (fs::remove(file, ec)) removed.push_back(file);
  }
  return removed;
}

}  // namespace corvane
