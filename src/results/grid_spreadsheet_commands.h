#pragma once

// The spreadsheet commands of the results sheet and the edit grid: "Save To
// Excel..." through the save dialog, and "Export To Excel" into the work
// folder, opened on the desktop. Failures are told through the prompt.

#include <string>

#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "mainwindow/platform_ports.h"

namespace corvane {

void SaveGridToExcelCommand(const TStringGrid& Grid, const std::string& SheetName, IFileDialogs& FileDialogs,
                            IPrompt& Prompt);
void ExportGridToExcelCommand(const TStringGrid& Grid, const std::string& SheetName, IDesktopServices& Desktop,
                              IPrompt& Prompt);

// A confirmation box with an OK button alone.
void ConfirmationOk(IPrompt& Prompt, const std::string& Text);

}  // namespace corvane
