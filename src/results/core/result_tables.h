#pragma once

// The twelve results tables of one solved system written as workbooks beside
// its file, for comparing results between program versions: each table
// filled from row 0 with the units' own decimals and saved under the sheet
// name "Corvane - Results" as the file's stem + its ending (S.cvn gives
// S.PR639.xlsx, S.PR.xlsx ...). Both the batch command and the example
// browser's test tools write them through this routine.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engineering/string_grid.h"
#include "network/network.h"

namespace corvane {

inline constexpr const char* kResultTablesSheetName = "Corvane - Results";
inline constexpr int kResultTableCount = 12;

// The endings of the twelve tables in the order they are written: ".PR639.xlsx",
// ".PR.xlsx", ".FR.xlsx", ".PU.xlsx", ".FL.xlsx", ".NR.xlsx", ".PM.xlsx", ".ER.xlsx",
// ".FA.xlsx", ".FCV.xlsx", ".PRV.xlsx", ".BPV.xlsx".
const std::vector<std::string>& ResultTableEndings();

// The stem the tables of a system file take: its path without the trailing
// ".cvn" (any case); a name with another ending keeps it whole.
std::filesystem::path ResultTablesStem(const std::filesystem::path& SystemFile);

// The table of the given order (0 to 11) filled into a grid cleared first: 26
// columns, rows 0 to 5000 empty, 2 fixed rows.
void FillResultTable(const TNetwork& Network, int Index, TStringGrid& Grid);

struct TResultTableSave {
  std::filesystem::path FileName;
  bool Saved = false;
  std::string Error;            // why the table was not saved
  bool EarlierRemoved = false;  // not saved: the table an earlier run left at its name was removed
};

// Fills and saves the twelve tables under Stem + ending, in order. BeforeTable,
// when given, is called with each table's order before it is filled. A name
// held by a symbolic link or anything but a regular file is refused, so
// nothing outside the folder is written through it; a table that is not
// saved leaves no older table of its name behind (EarlierRemoved tells the
// caller, who says so), except a read-only one (IsReadOnlyFile), which is
// left as it is and its Error says so, as it says why one could not be
// removed.
std::vector<TResultTableSave> WriteResultTables(const TNetwork& Network, const std::filesystem::path& Stem,
                                                const std::function<void(int)>& BeforeTable = {});

// Removes the regular files of the twelve names of Stem (the tables of an
// earlier run), so that a system that is no longer validly solved keeps no
// tables that look like its results. A read-only file, which the run may not
// write, is not removed: it is added to LeftReadOnly. The names of those
// removed.
std::vector<std::filesystem::path> RemoveResultTables(const std::filesystem::path& Stem,
                                                      std::vector<std::filesystem::path>* LeftReadOnly = nullptr);

// Added to the reason of a table not saved over a read-only table of an
// earlier run.
inline constexpr const char* kReadOnlyTableLeft = "; the read-only table of an earlier run is left as it is";
// Added to the reason of a table not saved whose older table could not be
// removed, before the system's reason.
inline constexpr const char* kEarlierTableNotRemoved = "; the table of an earlier run could not be removed: ";

}  // namespace corvane
