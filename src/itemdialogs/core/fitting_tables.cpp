#include "itemdialogs/core/fitting_tables.h"

#include <exception>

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

std::string FittingsTableReadError(const fs::path& File) {
  return "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r" + File.string();
}

std::string FittingsTableWriteError(const fs::path& File, const std::string& Reason) {
  return "Could not save the fittings database file:\r" + File.string() + "\r\r" + Reason +
         "\r\rThe fittings database is unchanged.";
}

bool ReadFittingsCatalogue(const fs::path& Folder, TFittingSet& Catalogue, TFileHeader& Header, IPrompt& Prompt) {
  bool ok = true;
  Catalogue.Clear();
  const fs::path standard = StandardFittingsTablePath(Folder);
  try {
    TTextFileReader reader;
    bool loaded = reader.Open(standard);
    if (loaded) {
      Header.LoadFromText(reader);
      loaded = Catalogue.LoadFromTextWithoutQuantity(reader, Prompt);
    }
    if (!loaded) {
      Catalogue.Clear();
      Prompt.Information(FittingsTableReadError(standard));
      ok = false;
    }
  } catch (const std::exception&) {
    Catalogue.Clear();
    Prompt.Information(FittingsTableReadError(standard));
    ok = false;
  }
  const fs::path user = UserFittingsTablePath(Folder);
  std::error_code ec;
  if (!fs::exists(user, ec)) return ok;
  try {
    TTextFileReader reader;
    if (reader.Open(user)) {
      Header.LoadFromText(reader);
      if (!Catalogue.LoadUserFittings_FromTextWithoutQuantity(reader, Prompt)) ok = false;
    } else {
      Prompt.Information(FittingsTableReadError(user));
      ok = false;
    }
  } catch (const std::exception&) {
    Prompt.Information(FittingsTableReadError(user));
    ok = false;
  }
  return ok;
}

bool WriteFittingsTable(const fs::path& Folder, const TFittingSet& Catalogue, bool User, TFileHeader& Header,
                        std::string& Error) {
  const fs::path file = User ? UserFittingsTablePath(Folder) : StandardFittingsTablePath(Folder);
  try {
    TFileHeader header;
    header.SetData(kFittingsTableVersion, "", "");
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
    Header = header;
    return true;
  } catch (const std::exception& e) {
    Error = FittingsTableWriteError(file, e.what());
    return false;
  }
}

}  // namespace corvane
