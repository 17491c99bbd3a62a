// The pipe tables of the data folder as start-up reads them: a table that
// cannot be read, or does not fit, is named and left out, the others are
// read, and a system opened afterwards keeps the pipe sizes of the tables
// read, or its own where its table was left out.

#include <sys/stat.h>

#include <QAction>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engineering/file_io.h"
#include "panels_fixture.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGasExample = "Gases_NaturalGasDistribution.cvn";

// Every pipe's sizes as the pipe table shows them, in link order, numbers to
// the last bit.
std::vector<std::string> PipeSizeRows(const TNetwork& network) {
  std::vector<std::string> rows;
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const int id = network.GetNodeLink(i).PipeId;
    const TPipe& pipe = network.GetPipe(id);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%a %a %a %a", pipe.InnerDiameter_m, pipe.WallThickness_m,
                  pipe.OuterDiameter_m, pipe.WeightPerMetre_kg);
    rows.push_back(std::to_string(id) + ": " + pipe.Material + " / " + pipe.ScheduleClass + " / " +
                   std::to_string(pipe.NominalDiameterMetric) + " / " + pipe.NominalDiameterMetricString + " / " +
                   pipe.NominalDiameterImperialString + " / " + numbers);
  }
  return rows;
}

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ShippedTableText(const char* name) {
  const std::vector<std::uint8_t> bytes = FileBytes(fs::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables" / name);
  return std::string(bytes.begin(), bytes.end());
}

std::string OneTableLeftOut(const fs::path& table, const std::string& reason) {
  return "Error reading Pipe database files.\r\rThis pipe table cannot be read and is left out:\r\r" + table.string() +
         "\r" + reason + "\r\rThe other pipe tables are read.";
}

// A table of `count` sizes of its own material and schedule.
std::string ExtraTable(const std::string& schedule, int count) {
  std::string text = "1.05~|~~|~\r\n";
  for (int k = 1; k <= count; ++k) {
    text += "Extra~|~" + schedule + "~|~0.001811024~|~" + std::to_string(k) + "~|~" + std::to_string(k) + " mm~|~N" +
            std::to_string(k) + "~|~0.1~|~" + std::to_string(k) + ".5~|~3.0\r\n";
  }
  return text;
}

// What the data folder's "PipeTables" gets besides the shipped tables; gives
// the warning start-up shows.
struct TDamagedTables {
  const char* Name;
  std::string (*Make)(const fs::path& folder);
};

const TDamagedTables kDamagedTables[] = {
    {"Empty",
     [](const fs::path& folder) {
       WriteBytes(folder / "AAA_zero.cvpi", "");
       return OneTableLeftOut(folder / "AAA_zero.cvpi", "the file is empty");
     }},
    {"RandomBytes",
     [](const fs::path& folder) {
       std::string bytes;
       std::uint32_t state = 2024;
       for (int i = 0; i < 8192; ++i) {
         state = state * 1664525u + 1013904223u;
         const char c = static_cast<char>(state >> 24);
         bytes.push_back(c == '~' ? 'x' : c);
       }
       WriteBytes(folder / "AAA_random.cvpi", bytes);
       return OneTableLeftOut(folder / "AAA_random.cvpi", "line 1 is not the header line of a pipe table");
     }},
    {"Utf16",
     [](const fs::path& folder) {
       std::string bytes = "\xFF\xFE";
       for (const char c : ShippedTableText("Copper_ASTM_B88_TypeK.cvpi")) bytes += std::string{c, '\0'};
       WriteBytes(folder / "AAA_utf16.cvpi", bytes);
       return OneTableLeftOut(folder / "AAA_utf16.cvpi", "UTF-16 text: pipe tables are 8-bit text");
     }},
    {"NamedPipe",
     [](const fs::path& folder) {
       EXPECT_EQ(::mkfifo((folder / "AAA_fifo.cvpi").c_str(), 0644), 0);
       return OneTableLeftOut(folder / "AAA_fifo.cvpi", "not a regular file (a named pipe)");
     }},
    {"LinkLoop",
     [](const fs::path& folder) {
       fs::create_symlink("AAA_loop.cvpi", folder / "AAA_loop.cvpi");
       return OneTableLeftOut(folder / "AAA_loop.cvpi", "Too many levels of symbolic links");
     }},
    {"TooLong",
     [](const fs::path& folder) {
       WriteBytes(folder / "AAA_long.cvpi", ExtraTable("Long", 120000));
       return OneTableLeftOut(folder / "AAA_long.cvpi", "File too large. Max Pipes allowed in file is 5000.");
     }},
    {"FourHundredTables",
     [](const fs::path& folder) {
       // 37 default sizes and 381 tables of 13 fill 4990 of the 5000 places:
       // the other 19 tables of 13 do not fit, and no shipped table (16 sizes
       // at least) fits in the 10 places left.
       constexpr int kSizes = 13;
       const std::string defaultTable = ShippedTableText("Default_NominalSizes.cvpin");
       const int defaults = static_cast<int>(std::count(defaultTable.begin(), defaultTable.end(), '\n')) - 1;
       EXPECT_EQ(defaults, 37);
       const int fitting = (5000 - defaults) / kSizes;
       std::vector<fs::path> leftOut;
       for (int i = 0; i < 400; ++i) {
         char name[32];
         std::snprintf(name, sizeof name, "AAA_%03d.cvpi", i);
         WriteBytes(folder / name, ExtraTable("T" + std::to_string(i), kSizes));
         if (i >= fitting) leftOut.push_back(folder / name);
       }
       for (const fs::path& shipped : ListFilesSorted(fs::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", ".cvpi")) {
         leftOut.push_back(folder / shipped.filename());
       }
       std::string text =
           "Pipe Nominal Size set File too large. Max Pipes allowed in file is 5000.\r\rThese pipe tables do not fit "
           "and are left out:";
       for (std::size_t i = 0; i < 10; ++i) text += "\r" + leftOut[i].string();
       return text + "\r... and " + std::to_string(leftOut.size() - 10) + " more.\r\rThe other pipe tables are read.";
     }},
};

class PipeTablesAtStartUp : public PanelsFormTest, public ::testing::WithParamInterface<TDamagedTables> {
 protected:
  fs::path PipeTables() const { return UserFolder() / "PipeTables"; }
  // A copy of the natural gas example in the work folder.
  fs::path GasExample() {
    const fs::path to = Work() / kGasExample;
    fs::copy_file(ShippedData() / "ExampleSystemsCompressible" / kGasExample, to, fs::copy_options::overwrite_existing);
    return to;
  }
  // The example's pipe table as the program shows it after a start on the
  // shipped tables alone.
  std::vector<std::string> RowsOnShippedTables() {
    Start({GasExample().string()});
    const std::vector<std::string> rows = PipeSizeRows(Net());
    Stop();
    return rows;
  }
};

// The damaged table is named with its reason in one warning; every other
// table is read, and the example opens with the pipe table it has on the
// shipped tables alone.
TEST_P(PipeTablesAtStartUp, ATableThatCannotBeReadIsNamedAndTheExampleKeepsItsPipeTable) {
  const std::vector<std::string> shipped = RowsOnShippedTables();
  ASSERT_FALSE(shipped.empty());
  EXPECT_NE(shipped[0].find("DN/OD 250"), std::string::npos) << shipped[0];
  prompt_.Expect(kWarning, GetParam().Make(PipeTables()));
  Start({GasExample().string()});
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(PipeSizeRows(Net()), shipped);
}

INSTANTIATE_TEST_SUITE_P(Tables, PipeTablesAtStartUp, ::testing::ValuesIn(kDamagedTables),
                         [](const ::testing::TestParamInfo<TDamagedTables>& info) { return info.param.Name; });

class PipeTablesSave : public PipeTablesAtStartUp {
 protected:
  // Types another length for a pipe, then its length again as it showed, as
  // the user does: everything selected, the text typed, then Tab.
  void RetypeLength(int pipeId) {
    SelectPipe(pipeId);
    TRightEdit* field = W().RightEditPipeLength;
    const QString shown = field->text();
    field->selectAll();
    QTest::keyClicks(field, "1");
    QTest::keyClick(field, Qt::Key_Tab);
    field->selectAll();
    QTest::keyClicks(field, shown);
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  }
  std::vector<std::string> SavedRows(const fs::path& file) {
    TNetwork saved;
    TScriptedPrompt quiet;
    EXPECT_TRUE(saved.LoadSystemFile(file, quiet));
    return PipeSizeRows(saved);
  }
};

// With an unreadable table beside the shipped ones, a pipe length typed and
// typed back and a save leave every pipe with the sizes of its own material.
TEST_F(PipeTablesSave, ASaveAfterAStartWithADamagedTableKeepsEveryPipesSizes) {
  const std::vector<std::string> shipped = RowsOnShippedTables();
  WriteBytes(PipeTables() / "AAA_zero.cvpi", "");
  prompt_.Expect(kWarning, OneTableLeftOut(PipeTables() / "AAA_zero.cvpi", "the file is empty"));
  const fs::path file = GasExample();
  Start({file.string()});
  RetypeLength(1);
  Action("Save1")->trigger();
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_EQ(SavedRows(file), shipped);
}

// A pipe whose own table cannot be read keeps the sizes its file holds: it
// never takes a size of another material's table in its place.
TEST_F(PipeTablesSave, APipeWhoseOwnTableCannotBeReadKeepsTheSizesOfItsFile) {
  const fs::path file = GasExample();
  const std::vector<std::string> inFile = SavedRows(file);
  const fs::path own = PipeTables() / "PE100_ISO4427_SDR11.cvpi";
  WriteBytes(own, "");
  prompt_.Expect(kWarning, OneTableLeftOut(own, "the file is empty"));
  Start({file.string()});
  EXPECT_EQ(PipeSizeRows(Net()), inFile);
  RetypeLength(1);
  Action("Save1")->trigger();
  EXPECT_EQ(SavedRows(file), inFile);
}

}  // namespace
}  // namespace corvane::testing
