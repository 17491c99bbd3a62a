#pragma once

// The program tables the window reads at start-up: the pipe size tables and
// the fittings catalogue, from the per-user copy of their folder when there
// is one, else from the shipped folder (as the batch command reads them).

#include <filesystem>
#include <string>

#include "engineering/fitting_set.h"
#include "engineering/folders.h"
#include "engineering/seams.h"
#include "items/pipe_nominal_size_set.h"
#include "network/program_tables.h"

namespace corvane {

std::string PipeTablesErrorMessage(const std::string& folder);

// Reads the fittings catalogue: the standard table, then the user's; a table
// that cannot be read is reported through the prompt (a missing standard
// table as missing, one that is there and cannot be read with
// FittingsTableNotReadMessage, which gives the reason).
void LoadFittingsCatalogue(const TFolders& folders, TFittingSet& FittingsCatalogue, IPrompt& Prompt);

// Tells the program's own tables that the seeding of the user's folder put
// back (SeededTables, see TFolders::SeedUserFolder) and restores those
// missing from the user's folder (each told through the prompt), then reads the fittings catalogue (the standard
// table, then the user's) and the pipe size tables; a table that cannot be
// read is reported through the prompt with its message and the load goes on
// with what was read.
void LoadProgramTables(const TFolders& folders, TFittingSet& FittingsCatalogue, TPipeNominalSizeSet& PipeNominalSizeSet,
                       std::filesystem::path& PipeTablesFolder, IPrompt& Prompt, const TPipeTableProgress& Progress,
                       const std::vector<std::filesystem::path>& SeededTables = {});

}  // namespace corvane
