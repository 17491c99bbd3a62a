#pragma once

// What the results sheet and the edit grid share: the spreadsheet commands
// ("Save To Excel..." through the save dialog, "Export To Excel" into the
// work folder, opened on the desktop; failures told through the prompt), the
// wheel's scroll and the confirmation with an OK button.

#include <string>

class QAbstractItemView;

#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "windowports/platform_ports.h"

namespace corvane {

void SaveGridToExcelCommand(const TStringGrid& Grid, const std::string& SheetName, IFileDialogs& FileDialogs,
                            IPrompt& Prompt);
void ExportGridToExcelCommand(const TStringGrid& Grid, const std::string& SheetName, IDesktopServices& Desktop,
                              IPrompt& Prompt);

// A notch of the mouse wheel moves the grid's top row by one, never the
// current row.
void ScrollOneRow(QAbstractItemView& Grid, int WheelDelta);

// A confirmation box with an OK button alone.
void ConfirmationOk(IPrompt& Prompt, const std::string& Text);

}  // namespace corvane
