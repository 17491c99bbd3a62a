/*
 * Runs the spreadsheet commands and small grid helpers for the calling windows. Both spreadsheet
 * commands turn failure into a prompt, whether the writer returns false or throws a
 * std::exception, so callers get no result to check. Saving asks for a name first; exporting first
 * secures the work folder and then gives the writer a callback that opens a path on the desktop.
 */
#include "results/grid_spreadsheet_commands.h"

#include <QAbstractItemView>
#include <QScrollBar>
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
    // A cancelled dialog gives no name, and the command ends without a message.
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
    std::string folder;
    std::string reason;
    if (!EnsureWorkFolder(folder, reason)) {
      Prompt.Information("Error occurred .\r\rExport of data to Excel failed.\r\r" + reason);
      return;
    }
    const bool exported = ExportStringGridToExcel(
        Grid, SheetName, 14, folder, [&Desktop](const std::filesystem::path& path) { return Desktop.OpenFile(path); },
        Prompt);
    if (!exported) Prompt.Information("Error occurred .\r\rExport of data to Excel failed.");
  } catch (const std::exception&) {
    Prompt.Information("Error occurred .\r\rData was not exported to Excel.");
  }
}

void ScrollOneRow(QAbstractItemView& Grid, int WheelDelta) {
  // The sign of the delta alone counts: -120 and -360 both move one step down, 0 moves nothing.
  // QScrollBar holds the value within its range at either end.
  QScrollBar& bar = *Grid.verticalScrollBar();
  if (WheelDelta < 0) bar.setValue(bar.value() + 1);
  if (WheelDelta > 0) bar.setValue(bar.value() - 1);
}

void ConfirmationOk(IPrompt& Prompt, const std::string& Text) {
  TPromptRequest request;
  request.DlgType = TMsgDlgType::mtConfirmation;
  request.Text = Text;
  request.Buttons = {TMsgDlgBtn::mbOK};
  Prompt.Ask(request);
}

}  // namespace corvane
