#pragma once

// The fluid table files of the FluidTables folder: reading one file into the
// table, writing the entries of one kind, the first load of all four and the
// one-time import of the old single fluids file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/seams.h"
#include "engineering/text_file.h"
#include "settings/core/fluid_data_set.h"

namespace corvane {

// What reading or writing one table file came to: on a failure the table's
// text (its "Code -0…" message, or a reason of the file system) and the file.
struct TFluidFileResult {
  bool Ok = true;
  std::string Message;
  std::filesystem::path File;
  // A file that did not read whole (ReadFailure): the first line not read
  // (0 when the file could not be read at all) and, for one of the four
  // table files, its kind. Such a file is not to be written.
  bool ReadFailure = false;
  int DamagedLine = 0;
  std::optional<TFluidTableKind> Kind;
  TDamagedTable Damage() const { return {File, DamagedLine}; }
  // The message and, two lines below it, the file; for a file that did not
  // read whole, that it cannot be changed until it is mended.
  std::string Text() const;
};

// The file of a kind of entry, e.g. "cvw_Liquids.cvli".
const char* FluidTableFileName(TFluidTableKind kind);

// Reads one table file into the table; the reader is chosen by the file's
// extension (".cvli", ".cvliu", ".cvga", ".cvgau", ".cvflu"). A file that does
// not exist is skipped; one that cannot be read (a named pipe, a link that
// loops or leads nowhere) is a read failure; an empty one (0 bytes) a failure
// that names it. The header line goes into `header` as it stands.
TFluidFileResult LoadFluidDataSetFromText(TFluidDataSet& table, const std::filesystem::path& S, TFileHeader& header);

// Writes the entries of one kind as a whole file: the header line "1.03~|~~|~"
// (also set into `header`), then one line per entry. The old file stays as it
// was when the write fails.
TFluidFileResult SaveFluidDataSetToText(const TFluidDataSet& table, TFluidTableKind kind,
                                        const std::filesystem::path& s, TFileHeader& header);

// The first load: clears the table, reads the four files of the folder in
// the order standard liquids, user liquids, standard gases, user gases. The
// failures, if any, in that order.
std::vector<TFluidFileResult> LoadFluidTables(TFluidDataSet& table, const std::filesystem::path& folder,
                                              TFileHeader& header);

// When the folder holds the old single fluids file, asks whether to import
// it; Yes appends its entries, writes the user gases and user liquids files
// and renames the old file to "cvw_Fluids_OLD.cvfluOLD". The failures, if any.
// While a user table did not read whole (UserTablesWritable false) nothing is
// imported: the question comes again once it is mended.
std::vector<TFluidFileResult> CheckForAndLoadOldVersionOfFluidFile(TFluidDataSet& table,
                                                                   const std::filesystem::path& folder,
                                                                   TFileHeader& header, IPrompt& prompt,
                                                                   bool UserTablesWritable = true);

}  // namespace corvane
