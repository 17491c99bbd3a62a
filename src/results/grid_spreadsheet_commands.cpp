#include "results/grid_spreadsheet_commands.h"

#include <filesystem>

#include "engineering/folders.h"
#include "results/core/spreadsheet_export.h"

namespace corvane {

void SaveGridToExcelCommand(const TStringGrid& Grid, const std::string& SheetName, IFileDialogs& FileDialogs,
                            IPrompt& Prompt) {
  try {
    TFileDialogRequest request;
    request.Title = "Save To Excel";
    request.Filter = "Corvane Network (*.xlsx)";
    request.DefaultExtension = ".xlsx";
    const std::optional<std::string> name = FileDialogs.GetSaveFileName(request);
    if (!name) return;
    if (!SaveStringGridToExcel(Grid, SheetName, *name)) Prompt.Information("Error occurred .\r\rExcel file not saved.");
  } catch (const std::exception&) {
    Prompt.Information("Error occurred .\r\rSave To Excel file failed.");
  }
}

void ExportGridToExcelCommand(const TStringGrid& Grid, const std::string& SheetName, IDesktopServices& Desktop,
                              IPrompt& Prompt) {
  try {
    // The work folder is made when it is missing.
    const std::string folder = GetCVNTempPathString();
    bool ok = false;
    EnsureFolderExists(folder, ok);
    const bool exported =
        ok && ExportStringGridToExcel(
                  Grid, SheetName, 14, folder,
                  [&Desktop](const std::filesystem::path& path) { return Desktop.OpenFile(path); }, Prompt);
    if (!exported) Prompt.Information("Error occurred .\r\rExport of data to Excel failed.");
  } catch (const std::exception&) {
    Prompt.Information("Error occurred .\r\rData was not exported to Excel.");
  }
}

void ConfirmationOk(IPrompt& Prompt, const std::string& Text) {
  TPromptRequest request;
  request.DlgType = TMsgDlgType::mtConfirmation;
  request.Text = Text;
  request.Buttons = {TMsgDlgBtn::mbOK};
  Prompt.Ask(request);
}

}  // namespace corvane
