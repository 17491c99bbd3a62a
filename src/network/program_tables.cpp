/*
 * Fills the pipe size set and the fittings catalogue from disk and turns what goes wrong into
 * lines of text. One collecting prompt serves all the loads: it answers each question at once and
 * holds its text until the end, so those texts follow the loader's own lines in Problems. Each
 * load catches its own standard exceptions, so one that throws does not stop the next. The folder
 * is chosen separately for pipes and fittings, so one may come from the user's copy and the other
 * from the shipped one.
 */
#include "network/program_tables.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engineering/constants.h"
#include "engineering/file_header.h"
#include "engineering/fitting.h"
#include "engineering/seams.h"
#include "engineering/text_file.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Answers every box with its default button and keeps its text.
class TCollectingPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    texts.push_back(request.Text);
    if (request.Buttons.empty()) return TModalResult::mrOk;
    // A default that is not among the offered buttons gives way to the first of them; the return
    // above keeps front() off an empty list.
    const bool offered =
        std::find(request.Buttons.begin(), request.Buttons.end(), request.DefaultButton) != request.Buttons.end();
    return ModalResultOf(offered ? request.DefaultButton : request.Buttons.front());
  }
  std::vector<std::string> texts;
};

void LoadFittingsTable(const fs::path& file, bool user, TFittingSet& catalogue, IPrompt& prompt,
                       std::vector<std::string>& problems) {
  // The user's additions are optional: nothing at their name is no problem.
  std::error_code ec;
  // The link itself is tested, not its target, so a dangling link counts as present and goes on to
  // the open below.
  if (user && !fs::exists(fs::symlink_status(file, ec))) return;
  try {
    TTextFileReader reader;
    TFileHeader header;
    std::string reason;
    if (!OpenFittingsTable(file, reader, header, reason)) {
      problems.push_back("Cannot read the fittings table " + file.string() + ": " + reason);
      return;
    }
    // A damaged line is named and left out; the table's other fittings are read.
    int damagedLine = 0;
    // Stays 0 unless the loader reports a damaged line, and holds one number, so at most one line
    // is named per table.
    const bool loaded = user ? catalogue.LoadUserFittings_FromTextWithoutQuantity(reader, prompt, &damagedLine)
                             : catalogue.LoadFromTextWithoutQuantity(reader, prompt, &damagedLine);
    if (!loaded) {
      problems.push_back("The fittings table " + file.string() + " was not read.");
    } else if (damagedLine > 0) {
      problems.push_back("The fittings table " + file.string() + ": line " + std::to_string(damagedLine) +
                         " cannot be read and was left out.");
    }
  } catch (const std::exception& e) {
    problems.push_back("The fittings table " + file.string() + " was not read: " + e.what());
  }
}

}  // namespace

TProgramTables::TProgramTables()
    : PipeNominalSizeSet(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize),
      FittingsCatalogue(kCatalogueFittingSetSize) {}

fs::path ProgramTablesFolder(const TFolders& Folders, TDataFolder Folder) {
  const fs::path user = Folders.UserFolder(Folder);
  return DirExists(user) && !Folders.AwaitsItsTables(Folder) ? user : Folders.ShippedFolder(Folder);
}

void LoadProgramTables(const TFolders& Folders, TProgramTables& Tables, std::vector<std::string>& Problems) {
  TCollectingPrompt prompt;
  // Set before the load, so the folder is known to the caller even when reading fails.
  Tables.PipeTablesFolder = ProgramTablesFolder(Folders, TDataFolder::PipeTables);
  try {
    // A folder whose tables were all left out is not called empty: that message needs both lists
    // to be empty after a successful load.
    if (!Tables.PipeNominalSizeSet.LoadFromPipeDiameterSetData(Tables.PipeTablesFolder, nullptr, prompt)) {
      Problems.push_back("The pipe tables in " + Tables.PipeTablesFolder.string() + " were not all read.");
    } else if (Tables.PipeNominalSizeSet.pReadTables().empty() && Tables.PipeNominalSizeSet.pLeftOutTables().empty()) {
      // Said here with its true cause: the Calculate command's warning can
      // only blame the permissions.
      Problems.push_back("The folder " + Tables.PipeTablesFolder.string() +
                         (DirExists(Tables.PipeTablesFolder) ? " holds no pipe table." : " does not exist."));
    }
  } catch (const std::exception& e) {
    Problems.push_back("The pipe tables in " + Tables.PipeTablesFolder.string() + " were not read: " + e.what());
  }
  // Placed after the try, so damaged lines recorded before a failed load are still reported.
  for (const TDamagedTable& table : Tables.PipeNominalSizeSet.pDamagedTables()) {
    Problems.push_back("The pipe table " + table.File.string() + ": line " + std::to_string(table.Line) +
                       " cannot be read and was left out.");
  }
  // Both fittings files are sought in this one folder, so a user folder without the standard table
  // does not borrow the shipped one.
  const fs::path fittingsFolder = ProgramTablesFolder(Folders, TDataFolder::FittingTables);
  const fs::path standard = fittingsFolder / (std::string(kFittingsTableName) + kFittingsTableExtension);
  const fs::path user = fittingsFolder / (std::string(kFittingsTableName) + kUserFittingsTableExtension);
  LoadFittingsTable(standard, false, Tables.FittingsCatalogue, prompt, Problems);
  LoadFittingsTable(user, true, Tables.FittingsCatalogue, prompt, Problems);
  for (const std::string& text : prompt.texts)
    for (const std::string& line : MessageTextLines(text)) Problems.push_back(line);
}

}  // namespace corvane
