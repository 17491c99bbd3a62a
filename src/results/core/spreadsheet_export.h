#pragma once

// Tables handed on as spreadsheets: a text grid written as an .xlsx workbook
// of one worksheet, cell (c, r) of the grid in row r, column c of the sheet.

#include <filesystem>
#include <functional>
#include <string>

#include "engineering/file_io.h"
#include "engineering/seams.h"
#include "engineering/string_grid.h"

namespace corvane {

// The reference of a worksheet cell, rows and columns from 1: one column
// letter and the row number, (1, 1) giving "A1" and (40, 26) "Z40".
std::string CellReference(int Row, int Col);

// True, with the value, when the whole text reads as one number once the
// locale's decimal mark is turned into "."; "", "-", "1-2", "1.2.3" and
// "12.3 m" are not numbers.
bool CellExportNumber(const std::string& text, double& value);

// A text cell as a worksheet holds it: lines end with a line feed (a carriage
// return, alone or before a line feed, becomes one) and the line breaks at
// its end are dropped.
std::string SpreadsheetCellText(const std::string& text);

// The name a worksheet can carry: the characters the format forbids
// ([ ] : * ? / \) dropped and the rest cut to 31 characters.
std::string SpreadsheetSheetName(const std::string& SheetName);

// Writes the whole grid as a workbook of one worksheet named SheetName into
// FileName: numbers as numbers, any other non-empty text as text (a text of
// several lines in a wrapping cell), empty cells not at all; every column ColumnWidth characters wide when ColumnWidth
// is above 0. The workbook is made in a scratch file of the temporary folder (an unforeseeable name, created
// exclusively, removed on every path; the spreadsheet library's own scratch files go there too) and written over
// FileName (as Options say) only when complete. No message, and none of the library's on the standard error; false
// on any failure, with FileName as it was and, when Error is given, the reason in it, with the system's cause where
// there is one ("the workbook could not be made in /tmp: No space left on device").
bool SaveStringGridToExcel(const TStringGrid& TheStringGrid, const std::string& SheetName,
                           const std::filesystem::path& FileName, int ColumnWidth = 0, std::string* Error = nullptr,
                           const TWriteOptions& Options = {});

// The visible workbook: the grid saved under the sheet name and a time stamp
// in WorkFolder, under a name no file there has yet (a counter added when
// another export of the same second took it; nothing there is written over or
// through), every column ColumnWidth wide, and opened for the person by
// OpenDocument. A workbook that could not be written is told through Prompt and
// gives false; one written that OpenDocument cannot open gives true, the person
// told where it was saved.
bool ExportStringGridToExcel(const TStringGrid& TheStringGrid, const std::string& SheetName, int ColumnWidth,
                             const std::filesystem::path& WorkFolder,
                             const std::function<bool(const std::filesystem::path&)>& OpenDocument, IPrompt& Prompt);

// The message of a workbook written that nothing could open: where it lies.
std::string ExcelCannotBeStartedMessage(const std::string& FileName);

}  // namespace corvane
