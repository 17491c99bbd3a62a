#pragma once

// The program tables every Calculate needs: the pipe nominal size tables and
// the fittings catalogue. One loader for the program and the batch command:
// each table folder is read from its per-user copy when that exists, else
// from the shipped one.

#include <filesystem>
#include <string>
#include <vector>

#include "engineering/fitting_set.h"
#include "engineering/folders.h"
#include "items/pipe_nominal_size_set.h"

namespace corvane {

struct TProgramTables {
  TProgramTables();
  TPipeNominalSizeSet PipeNominalSizeSet;
  TFittingSet FittingsCatalogue;
  // The folder the pipe tables were read from (named in the Calculate
  // command's warning when they hold no size).
  std::filesystem::path PipeTablesFolder;
};

// The per-user copy of a table folder, unless it is missing or holds no file
// (at any depth) while the shipped one does: the shipped one is then read,
// as what the window's next start fills it with (TFolders::AwaitsItsTables).
std::filesystem::path ProgramTablesFolder(const TFolders& Folders, TDataFolder Folder);

// Reads the pipe tables and the fittings catalogue (the shipped table, then
// the user's additions). Every problem, the tables' own messages included,
// becomes a line of Problems (a table that cannot be read with the reader's
// reason, a pipe tables folder that holds no pipe table); a table that cannot be read is left empty (the
// Calculate command then warns and runs without the size reconciliation).
void LoadProgramTables(const TFolders& Folders, TProgramTables& Tables, std::vector<std::string>& Problems);

}  // namespace corvane
