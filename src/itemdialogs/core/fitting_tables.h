#pragma once

// The fitting manager's tables: reading the catalogue from the standard
// fittings table and the user's table, and writing either table back in
// one piece.

#include <filesystem>
#include <optional>
#include <string>

#include "engineering/file_header.h"
#include "engineering/fitting_set.h"
#include "engineering/seams.h"
#include "engineering/text_file.h"

namespace corvane {

std::filesystem::path StandardFittingsTablePath(const std::filesystem::path& Folder);
std::filesystem::path UserFittingsTablePath(const std::filesystem::path& Folder);

// A table could not be written: its message with the file and the reason.
std::string FittingsTableWriteError(const std::filesystem::path& File, const std::string& Reason);

// The tables that did not read whole: neither is written until it is mended.
struct TFittingsTablesDamage {
  std::optional<TDamagedTable> Standard;
  std::optional<TDamagedTable> User;
  const std::optional<TDamagedTable>& Of(bool UserTable) const { return UserTable ? User : Standard; }
};

// Reads the standard table into the catalogue, then appends the user table
// when it exists; the header takes the last header line read. A standard
// table that is missing (kFittingsTableMissing) or cannot be opened
// (FittingsTableNotReadMessage, with the reason) is reported by name through the prompt and the
// catalogue holds the user's fittings alone (or none). A
// damaged line is reported with its number in the file and left out, the
// table's other fittings read; such a table, one too large for the catalogue
// and one that exists but cannot be read are noted in Damage. False when a
// table was reported.
bool ReadFittingsCatalogue(const std::filesystem::path& Folder, TFittingSet& Catalogue, TFileHeader& Header,
                           IPrompt& Prompt, TFittingsTablesDamage& Damage);

// Writes the catalogue's standard fittings (User false) or user fittings
// into their table, replacing the file only with a complete one; the header
// becomes version "1.02" with an empty file name and date. False, with the
// reason, when the file was not written (the old file is then intact).
bool WriteFittingsTable(const std::filesystem::path& Folder, const TFittingSet& Catalogue, bool User,
                        TFileHeader& Header, std::string& Error);

}  // namespace corvane
