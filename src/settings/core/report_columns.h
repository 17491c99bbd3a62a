#pragma once

// The report options dialog's rules without its window: the column lists of
// the pipe, node and energy tables read from the results tables' headers, the
// ticks a column array gives and the column array the ticks give, the limit
// of columns per table and the dialog's texts.

#include <string>
#include <vector>

#include "engineering/string_grid.h"
#include "network/report_options.h"

namespace corvane {

// The most columns one table of the report may show.
inline constexpr int kReportColumnLimit = 12;

inline constexpr const char* kReportConfigCaption = "PDF Report Generator";
inline constexpr const char* kReportOptionsFileFilter = "Corvane Network Report Options (*.cvnrep)";
inline constexpr const char* kReportOptionsDefaultFileName = "CVN Report Options";
inline constexpr const char* kReportLogoFileFilter = "Jpeg File (*.jpg)";
inline constexpr const char* kReportOptionsOverwriteQuestion = "File already exists. Do wish to overwrite? \r";
inline constexpr const char* kReportOptionsSaveError = "Error Saving Report Options.\r";
inline constexpr const char* kReportFileNotLoadedStart = "Cannot load selected file.";
inline constexpr const char* kReportFileCannotBeLoaded =
    "Cannot load selected file.\r\rSpecified file may not exist or \rthere may be a problem with the file "
    "permissions.";
// What a report options file that cannot be loaded says: "Cannot load
// selected file.", the file and the reason (the line naming what in the
// record cannot be read, or the reading error, which names the file itself);
// the whole of kReportFileCannotBeLoaded, and the file, when no reason is
// known.
std::string ReportOptionsNotLoadedMessage(const std::string& Path, const std::string& Reason);
// What a chosen logo file that cannot be read says: the whole of
// kReportFileCannotBeLoaded, then the file and the reason the reader gave
// (a named pipe, a folder, no permission).
std::string ReportLogoNotReadMessage(const std::string& Path, const std::string& Reason);
// What a chosen logo file, or the cover picture a report options file holds,
// that was read but is not a JPEG picture that can be decoded says.
std::string ReportLogoNotDecodedMessage(const std::string& Path);
std::string ReportOptionsLogoNotDecodedMessage(const std::string& Path);
inline constexpr const char* kReportLogoNote =
    "Loaded images should have X:Y ratio of 2:1 with the max width being 1600 pixels. ";

// "A maximum of 12 items can be selected form this list ..." as the lists say it.
std::string ReportColumnLimitMessage();

// The texts of a column list, read from the header rows of its results table
// as the network fills it into an empty grid: the pipe table's row 0, columns
// 0 to 19 (to 20 in an all-gas system); the node table's row 0, columns 0 to
// 16 (to 15 in an all-gas system); the energy table's row 0 for columns 0 and
// 1 and row 1 followed by " (Energy Loss)" for columns 2 to 10. A cell the
// grid lacks reads as empty.
std::vector<std::string> PipeReportColumnTitles(const TStringGrid& Grid, bool IsAllGasSystem);
std::vector<std::string> NodeReportColumnTitles(const TStringGrid& Grid, bool IsAllGasSystem);
std::vector<std::string> EnergyReportColumnTitles(const TStringGrid& Grid);

// Which of ItemCount list items a column array ticks: item i when i is one of
// the array's first kReportColumnLimit entries.
std::vector<bool> ReportColumnsTicked(const TReportDataColumns& Columns, int ItemCount);
// The column array of the ticked items: their indexes in list order, the
// remaining entries -1. Ticks beyond the array's length are not kept.
TReportDataColumns ReportColumnsFromTicks(const std::vector<bool>& Ticked);

}  // namespace corvane
