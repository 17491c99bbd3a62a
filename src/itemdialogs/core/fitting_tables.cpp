/*
 * Loads the fittings catalogue from two text tables and writes either one back. Reading clears the
 * catalogue, takes the standard table, then adds the user table, and records damage for each table
 * separately. Writing takes no damage record, so a caller must consult the one from the last read
 * before replacing a table. Failures return false, with the message shown through the prompt on
 * reading and handed back in Error on writing.
 */
#include "itemdialogs/core/fitting_tables.h"

#include <exception>

#include "engineering/file_io.h"
#include "engineering/fitting.h"
#include "engineering/text_file.h"

namespace corvane {

namespace fs = std::filesystem;

fs::path StandardFittingsTablePath(const fs::path& Folder) {
  return Folder / (std::string(kFittingsTableName) + kFittingsTableExtension);
}

fs::path UserFittingsTablePath(const fs::path& Folder) {
  return Folder / (std::string(kFittingsTableName) + kUserFittingsTableExtension);
}

std::string FittingsTableWriteError(const fs::path& File, const std::string& Reason) {
  return "Could not save the fittings database file:\r" + File.string() + "\r\r" + Reason +
         "\r\rThe fittings database is unchanged.";
}

namespace {

// Reads one table into the catalogue. False when it was not read whole: a
// table that exists is then noted in Damage (a damaged line also reported
// here; an overflow the set reports itself).
bool ReadFittingsTable(const fs::path& File, bool User, TFittingSet& Catalogue, TFileHeader& Header, IPrompt& Prompt,
                       std::optional<TDamagedTable>& Damage) {
  TTextFileReader reader;
  std::string error;
  if (!reader.Open(File, &error)) {
    std::error_code ec;
    // The entry itself is examined without following a link, so a link whose target is gone still
    // counts as an existing table.
    const bool exists = fs::exists(fs::symlink_status(File, ec));
    if (exists) Damage = TDamagedTable{File, 0};
    Prompt.Information(exists ? FittingsTableNotReadMessage(File, ReadErrorReason(File, error))
                              : kFittingsTableMissing + File.string());
    return false;
  }
  if (reader.Eof()) {
    // Not even a header line: nothing to keep, but nothing read either.
    Prompt.Information(FittingsTableNotReadMessage(File, kFittingsTableEmpty));
    // Damage stays empty here, unlike for an existing table that cannot be opened.
    return false;
  }
  int damagedLine = 0;
  bool loaded = false;
  try {
    Header.LoadFromText(reader);
    loaded = User ? Catalogue.LoadUserFittings_FromTextWithoutQuantity(reader, Prompt, &damagedLine)
                  : Catalogue.LoadFromTextWithoutQuantity(reader, Prompt, &damagedLine);
  } catch (const std::exception&) {
    // The header line does not read.
    damagedLine = 1;
  }
  if (damagedLine == 0) return true;
  Damage = TDamagedTable{File, damagedLine};
  if (loaded || damagedLine == 1) {
    Prompt.Warning(std::string(User ? kUserFittingsTableLineError : kFittingsTableLineError) +
                   std::to_string(damagedLine) + "\r\r" + DamagedTableRefusal(*Damage));
  }
  return false;
}

}  // namespace

bool ReadFittingsCatalogue(const fs::path& Folder, TFittingSet& Catalogue, TFileHeader& Header, IPrompt& Prompt,
                           TFittingsTablesDamage& Damage) {
  Damage = {};
  Catalogue.Clear();
  bool ok = ReadFittingsTable(StandardFittingsTablePath(Folder), false, Catalogue, Header, Prompt, Damage.Standard);
  const fs::path user = UserFittingsTablePath(Folder);
  std::error_code ec;
  // An absent user table leaves the result alone; a present one is read even after the standard
  // table failed.
  if (fs::exists(user, ec) && !ReadFittingsTable(user, true, Catalogue, Header, Prompt, Damage.User)) ok = false;
  return ok;
}

bool WriteFittingsTable(const fs::path& Folder, const TFittingSet& Catalogue, bool User, TFileHeader& Header,
                        std::string& Error) {
  const fs::path file = User ? UserFittingsTablePath(Folder) : StandardFittingsTablePath(Folder);
  try {
    TFileHeader header;
    header.SetData(kFittingsTableVersion, "", "");
    // The text is gathered in the writer first, so an exception while saving the fittings leaves
    // the file on disk untouched.
    TTextFileWriter writer;
    header.SaveToText(writer);
    if (User) {
      Catalogue.SaveUserFittings_ToTextWithoutQuantity(writer);
    } else {
      Catalogue.SaveToTextWithoutQuantity(writer);
    }
    std::string reason;
    if (!writer.SaveToFile(file, &reason)) {
      Error = FittingsTableWriteError(file, reason);
      return false;
    }
    // The caller's header changes only once the file is written.
    Header = header;
    return true;
  } catch (const std::exception& e) {
    Error = FittingsTableWriteError(file, e.what());
    return false;
  }
}

}  // namespace corvane
