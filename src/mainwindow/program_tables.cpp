#include "mainwindow/program_tables.h"

#include <system_error>

#include "engineering/file_header.h"
#include "engineering/fitting.h"
#include "engineering/text_file.h"

namespace corvane {

namespace fs = std::filesystem;

std::string PipeTablesErrorMessage(const std::string& folder) {
  return "Error reading Pipe Nominal Size Set file.\r\rPlease check read/write file permissions on:\r" + folder;
}

namespace {

// A damaged line is named and left out; the table's other fittings are read.
void ReportDamagedFittingsLine(const char* lineError, int line, const fs::path& file, IPrompt& Prompt) {
  if (line > 0) Prompt.Warning(lineError + std::to_string(line) + "\r\r" + file.string());
}

}  // namespace

void LoadFittingsCatalogue(const TFolders& folders, TFittingSet& FittingsCatalogue, IPrompt& Prompt) {
  FittingsCatalogue.Clear();
  const fs::path fittingsFolder = ProgramTablesFolder(folders, TDataFolder::FittingTables);
  const fs::path standard = fittingsFolder / (std::string(kFittingsTableName) + kFittingsTableExtension);
  const fs::path user = fittingsFolder / (std::string(kFittingsTableName) + kUserFittingsTableExtension);
  for (const fs::path& table : {standard, user}) {
    const bool isUser = table == user;
    // Nothing at the name: the standard table is said to be missing, the
    // user's additions are optional. Anything there (a named pipe, a folder,
    // a link) is read, and named with the reason when it cannot be.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(table, ec))) {
      if (!isUser) Prompt.Information(kFittingsTableMissing + table.string());
      continue;
    }
    try {
      TTextFileReader reader;
      TFileHeader header;
      std::string reason;
      if (!OpenFittingsTable(table, reader, header, reason)) {
        Prompt.Information(FittingsTableNotReadMessage(table, reason));
        continue;
      }
      int damagedLine = 0;
      const bool loaded = isUser
                              ? FittingsCatalogue.LoadUserFittings_FromTextWithoutQuantity(reader, Prompt, &damagedLine)
                              : FittingsCatalogue.LoadFromTextWithoutQuantity(reader, Prompt, &damagedLine);
      if (loaded) {
        ReportDamagedFittingsLine(isUser ? kUserFittingsTableLineError : kFittingsTableLineError, damagedLine, table,
                                  Prompt);
      }
    } catch (const std::exception& e) {
      Prompt.Information(FittingsTableNotReadMessage(table, e.what()));
    }
  }
}

void LoadProgramTables(const TFolders& folders, TFittingSet& FittingsCatalogue, TPipeNominalSizeSet& PipeNominalSizeSet,
                       fs::path& PipeTablesFolder, IPrompt& Prompt, const TPipeTableProgress& Progress,
                       const std::vector<fs::path>& SeededTables) {
  // A table of the program's own that is missing from the user's folder
  // comes back from the shipped copy, and is told: those the start's seeding
  // put back into a folder in use, then those restored here.
  for (const fs::path& restored : SeededTables) Prompt.Information(TableRestoredMessage(restored));
  for (const fs::path& restored : folders.RestoreMissingTables()) Prompt.Information(TableRestoredMessage(restored));
  if (Progress) Progress(std::string("Load Fittings file: ") + kFittingsTableName + kFittingsTableExtension);
  LoadFittingsCatalogue(folders, FittingsCatalogue, Prompt);

  PipeTablesFolder = ProgramTablesFolder(folders, TDataFolder::PipeTables);
  if (Progress) Progress("Create Nominal Pipe Size Data");
  PipeNominalSizeSet.Clear();
  try {
    if (!PipeNominalSizeSet.LoadFromPipeDiameterSetData(PipeTablesFolder, Progress, Prompt))
      Prompt.Information(PipeTablesErrorMessage(PipeTablesFolder.string()));
  } catch (const std::exception&) {
    Prompt.Information(PipeTablesErrorMessage(PipeTablesFolder.string()));
  }
  for (const TDamagedTable& table : PipeNominalSizeSet.pDamagedTables()) {
    Prompt.Warning(kPipeTableLineError + std::to_string(table.Line) + "\r\r" + table.File.string());
  }
}

}  // namespace corvane
