/*
 * Moves fluid data between the in-memory table and its text files, and imports the single old file
 * into the user tables. Every outcome travels as a TFluidFileResult, and the functions that handle
 * several files collect the failed ones, so one bad file does not keep the next from being tried.
 * The header is passed by reference and ends up describing the last file whose header line was
 * read or written. The import uses the same reader and writer as the ordinary tables, and renames
 * the old file only once both user files are saved.
 */
#include "settings/core/fluid_table_files.h"

#include <system_error>

#include "engineering/text_file.h"
#include "settings/core/fluid_texts.h"

namespace corvane {

namespace {

TFluidFileResult Failure(const std::string& message, const std::filesystem::path& file) {
  TFluidFileResult result;
  result.Ok = false;
  result.Message = message;
  result.File = file;
  return result;
}

TFluidFileResult ReadFailure(const std::string& message, const std::filesystem::path& file, int line) {
  TFluidFileResult result = Failure(message, file);
  result.ReadFailure = true;
  result.DamagedLine = line;
  return result;
}

std::string OldFileImportQuestion() {
  return std::string("User defined Fluid data from an old version of Corvane has been found in file: ") + "\r\r" +
         kOldFluidsFileName + "\r\r" + "Import and Save this data to the latest Fluid Database?" + "\r";
}

std::string RenameFailedText() {
  return std::string("Could not rename ") + kOldFluidsFileName + "\r\r" + "Check file permissions." + "\r\r" +
         "On restarting Corvane may ask whether to import of the file again. " +
         "If the file imported successfully then re-importing will duplicate fluid data entries. " + "\r\r" +
         "It is recommended that you check if the import of old user fluid data was successful and if so " +
         "then manually rename the file listed above to avoid further import of the same data." + "\r";
}

}  // namespace

std::string TFluidFileResult::Text() const {
  return Message + "\r\r" + (ReadFailure ? DamagedTableRefusal(Damage()) : File.string());
}

const char* FluidTableFileName(TFluidTableKind kind) {
  // The kind is cast straight to an index, so the names must stand in the order of the enumerators
  // of TFluidTableKind. Moving or adding a kind there needs the same change here.
  constexpr const char* kFileNames[] = {kStandardLiquidsFileName, kUserLiquidsFileName, kStandardGasesFileName,
                                        kUserGasesFileName};
  return kFileNames[static_cast<std::size_t>(kind)];
}

TFluidFileResult LoadFluidDataSetFromText(TFluidDataSet& table, const std::filesystem::path& S, TFileHeader& header) {
  // Nothing at the name: skipped. A link that leads nowhere or round in a
  // loop stands there and is named with the reason its reading gives.
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
  // Open, which supplies the reason. An absent file returns the default result, whose Ok is true,
  // so callers count it as a success.
  if (!std::filesystem::exists(std::filesystem::symlink_status(S, ec))) return {};
  TTextFileReader reader;
  std::string error;
  if (!reader.Open(S, &error)) return ReadFailure(error, S, 0);
  // Nothing is lost by writing it again: it is named, not kept from changes.
  if (reader.Eof()) return Failure(kEmptyFluidTableFile, S);
  // The header line is kept as it stands: any version is accepted.
  header.Clear();
  if (!reader.Eof()) {
    const std::string line = reader.ReadLine();
    try {
      header.LoadFromTextLine(line);
    } catch (const EGeneralError&) {
      // A line the header parser rejects goes whole into the place where saving puts the version,
      // and the entries below it are still read.
      header.SetData(line, "", "");
    }
  }
  // extension() returns everything from the last dot, and whole strings are compared, so ".cvliu"
  // cannot be taken for ".cvli".
  const std::string extension = S.extension().string();
  TFluidLoadOutcome outcome;
  if (extension == ".cvli") {
    outcome = table.LoadFromText(reader, TFluidTableKind::StandardLiquids);
  } else if (extension == ".cvliu") {
    outcome = table.LoadFromText(reader, TFluidTableKind::UserLiquids);
  } else if (extension == ".cvga") {
    outcome = table.LoadFromText(reader, TFluidTableKind::StandardGases);
  } else if (extension == ".cvgau") {
    outcome = table.LoadFromText(reader, TFluidTableKind::UserGases);
  } else if (extension == ".cvflu") {
    outcome = table.LoadFromText_V639FluidsDataSet(reader);
  }
  if (!outcome.Ok) return ReadFailure(outcome.Message, S, outcome.DamagedLine);
  return {};
}

TFluidFileResult SaveFluidDataSetToText(const TFluidDataSet& table, TFluidTableKind kind,
                                        const std::filesystem::path& s, TFileHeader& header) {
  // This changes the caller's header before anything is written, so it carries the new version
  // even when the save fails afterwards.
  header.SetData(kFluidTablesVersion, "", "");
  TTextFileWriter writer;
  header.SaveToText(writer);
  // The lines are first gathered in the writer, which does not know the path yet. An entry that
  // cannot be written therefore ends the save before the file on disk is touched.
  try {
    table.SaveToText(writer, kind);
  } catch (const EGeneralError& e) {
    return Failure(e.what(), s);
  }
  std::string error;
  if (!writer.SaveToFile(s, &error)) {
    return Failure(std::string(FluidTableNotSavedText(kind)) + (error.empty() ? "" : "\r\r" + error), s);
  }
  return {};
}

std::vector<TFluidFileResult> LoadFluidTables(TFluidDataSet& table, const std::filesystem::path& folder,
                                              TFileHeader& header) {
  std::vector<TFluidFileResult> failures;
  // Clearing happens here and not in LoadFluidDataSetFromText, because the four files add to one
  // table and the import adds the old entries to those already loaded.
  table.ClearFluidDataArray();
  for (const TFluidTableKind kind : {TFluidTableKind::StandardLiquids, TFluidTableKind::UserLiquids,
                                     TFluidTableKind::StandardGases, TFluidTableKind::UserGases}) {
    TFluidFileResult result = LoadFluidDataSetFromText(table, folder / FluidTableFileName(kind), header);
    if (result.Ok) continue;
    // The single-file loader knows only a path, so the kind is filled in here, before the result
    // is moved into the list.
    result.Kind = kind;
    failures.push_back(std::move(result));
  }
  return failures;
}

std::vector<TFluidFileResult> CheckForAndLoadOldVersionOfFluidFile(TFluidDataSet& table,
                                                                   const std::filesystem::path& folder,
                                                                   TFileHeader& header, IPrompt& prompt,
                                                                   bool UserTablesWritable) {
  std::vector<TFluidFileResult> failures;
  const std::filesystem::path oldFile = folder / kOldFluidsFileName;
  std::error_code ec;
  // With the error code passed in, a file system error gives false instead of an exception, and
  // the user is not asked.
  if (!UserTablesWritable || !std::filesystem::is_regular_file(oldFile, ec)) return failures;
  if (!prompt.YesNo(OldFileImportQuestion())) return failures;
  TFluidFileResult loaded = LoadFluidDataSetFromText(table, oldFile, header);
  if (!loaded.Ok) {
    // A damaged old file is neither saved nor renamed: the question comes again.
    failures.push_back(std::move(loaded));
    return failures;
  }
  // Each save rewrites the file of its kind from the table, so entries loaded earlier are written
  // along with the imported ones. That is why both user tables must have been read whole first:
  // entries missing from memory would vanish from the file.
  for (const TFluidTableKind kind : {TFluidTableKind::UserGases, TFluidTableKind::UserLiquids}) {
    TFluidFileResult saved = SaveFluidDataSetToText(table, kind, folder / FluidTableFileName(kind), header);
    if (!saved.Ok) failures.push_back(std::move(saved));
  }
  // After a failed save the old file may be the only copy on disk of some entries, so it keeps its
  // name.
  if (!failures.empty()) return failures;
  std::filesystem::rename(oldFile, folder / kOldFluidsRenamedFileName, ec);
  // The data is already saved at this point, so a failed rename is only told to the user and the
  // returned list stays empty.
  if (ec) prompt.Information(RenameFailedText());
  return failures;
}

}  // namespace corvane
