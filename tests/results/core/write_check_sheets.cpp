// Writes the workbooks that the checks beside it read with independent
// spreadsheet readers, into the folder given:
//   grid.xlsx          a 26 x 40 grid whose cell (c, r) holds the number 100 r + c
//   decimal_comma.xlsx cells written with "," as the decimal mark
//   long_name.xlsx     a sheet name of 32 characters
//   pipe_summary.xlsx  the pipe summary of a solved shipped example, and
//   pipe_summary.tsv   the same grid as text: cells joined by tabs, a carriage
//                      return inside a cell written as "\r"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engineering/folders.h"
#include "engineering/number_format.h"
#include "engineering/string_grid.h"
#include "network/calculate_command.h"
#include "network/network.h"
#include "network/program_tables.h"
#include "results/core/spreadsheet_export.h"
#include "support/scripted_prompt.h"

namespace {

using corvane::TStringGrid;

bool WriteGrid(const std::filesystem::path& folder) {
  TStringGrid grid(26, 40);
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 26; ++c) grid.SetCell(c, r, std::to_string(100 * (r + 1) + (c + 1)));
  }
  return corvane::SaveStringGridToExcel(grid, "Grid", folder / "grid.xlsx");
}

bool WriteDecimalComma(const std::filesystem::path& folder) {
  corvane::SetDecimalSeparator(',');
  TStringGrid grid(6, 1);
  const char* cells[] = {"1,5", "N/A", "12.3 m", "-", "1-2", ""};
  for (int c = 0; c < 6; ++c) grid.SetCell(c, 0, cells[c]);
  const bool ok = corvane::SaveStringGridToExcel(grid, "Pipe Results", folder / "decimal_comma.xlsx");
  corvane::SetDecimalSeparator('.');
  return ok;
}

bool WriteLongName(const std::filesystem::path& folder) {
  TStringGrid grid(1, 1);
  grid.SetCell(0, 0, "x");
  return corvane::SaveStringGridToExcel(grid, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", folder / "long_name.xlsx");
}

bool WritePipeSummary(const std::filesystem::path& folder) {
  const std::filesystem::path data = CORVANE_SOURCE_DATA_DIR;
  corvane::testing::TScriptedPrompt prompt;
  corvane::testing::TRecordingLog log;
  corvane::testing::TRecordingLog privateLog;
  corvane::TNetwork network;
  if (!network.LoadSystemFile(data / "ExampleSystems" / "General_LoopedWaterDistribution.cvn", prompt)) return false;
  corvane::TProgramTables tables;
  std::vector<std::string> problems;
  corvane::LoadProgramTables(corvane::TFolders(data, data), tables, problems);
  if (corvane::RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr).Outcome !=
      corvane::TCalculateOutcome::Solved) {
    return false;
  }
  TStringGrid grid;
  int finish = 0;
  network.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  std::ofstream text(folder / "pipe_summary.tsv", std::ios::binary);
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColCount(); ++c) {
      if (c > 0) text << '\t';
      for (const char ch : grid.Cells(c, r)) {
        if (ch == '\r') {
          text << "\\r";
        } else {
          text << ch;
        }
      }
    }
    text << '\n';
  }
  return static_cast<bool>(text) && corvane::SaveStringGridToExcel(grid, "Pipe Summary", folder / "pipe_summary.xlsx");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_check_sheets FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  if (!WriteGrid(folder) || !WriteDecimalComma(folder) || !WriteLongName(folder) || !WritePipeSummary(folder)) {
    std::fprintf(stderr, "write_check_sheets: a workbook could not be written\n");
    return 1;
  }
  return 0;
}
