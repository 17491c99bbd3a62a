// What start-up says of the data folder and the fittings tables it reads
// there: a fittings table that is there and cannot be read keeps the
// message's words and adds the file and the reader's reason, and a data
// folder the seeding could not fill is named in the window, each sub-folder
// with the cause, once the splash window has gone.

#include <QApplication>
#include <fstream>
#include <optional>
#include <random>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/splash_screen_form.h"
#include "support/file_stand_ins.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// What stands at a fittings table's name besides the stand-ins every reader
// meets, with the reason the fittings reader gives.
const TFileStandIn kEmptyTable{"Empty", "the file is empty", [](const fs::path& path) { std::ofstream{path}; }};
const TFileStandIn kRandomBytesTable{"RandomBytes", "line 1 is not the header line of a fittings table",
                                     [](const fs::path& path) {
                                       std::mt19937 random(87);
                                       std::ofstream out(path, std::ios::binary);
                                       for (int i = 0; i < 5000; ++i) out.put(static_cast<char>(random() & 0xFF));
                                     }};

std::string NotReadMessage(const fs::path& table, const std::string& reason) {
  return "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r" + table.string() +
         "\r" + reason;
}

class UnreadFittingsTable : public FormTest, public ::testing::WithParamInterface<TFileStandIn> {
 protected:
  fs::path Table(const char* extension) const {
    return UserFolder() / "FittingTables" / (std::string("Cvw_Fittings") + extension);
  }
};

// The standard table: named with the reason, and start-up goes on with an
// empty catalogue; nothing blocks on a named pipe.
TEST_P(UnreadFittingsTable, TheStandardOneIsNamedWithTheReason) {
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  const fs::path table = Table(".cvfi");
  ASSERT_TRUE(fs::remove(table));
  GetParam().Make(table);
  // A file of the user's keeps the folder the user's own, whatever stands at
  // the table's name (a folder holds no file).
  temp_.WriteFile("user/FittingTables/notes.txt", "mine");
  prompt_.Expect(kInformation, NotReadMessage(table, GetParam().Reason));
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(Form().FormInitialised());
  EXPECT_EQ(State().FittingsCatalogue->pFittingCount(), 0);
}

// The user's table: named as the standard one is, and the standard table's
// fittings are read.
TEST_P(UnreadFittingsTable, TheUsersOneIsNamedWithTheReason) {
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  const fs::path table = Table(".cvfiu");
  GetParam().Make(table);
  prompt_.Expect(kInformation, NotReadMessage(table, GetParam().Reason));
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_GT(State().FittingsCatalogue->pFittingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadFittingsTable,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kLinkLoopStandIn, kEmptyTable,
                                           kRandomBytesTable, kNoReadPermissionStandIn),
                         FileStandInName);

// A first start on a disk that fills while the fluid tables are copied: the
// fluid tables and the pump library are not there, and the window says so,
// naming each with the cause, after the splash window has gone. The tables
// that were copied are read without a word.
TEST_F(FormTest, ADataFolderTheSeedingCouldNotFillIsNamedInTheWindow) {
  const fs::path data = temp_.Path() / "data";
  const TFolders folders(ShippedData(), data);
  SetFolders(folders);
  {
    std::optional<TWriteFailureInjection> full;
    const TSeedingCopyHook fill([&](int copied) {
      if (copied == 21) full.emplace(0);
    });
    ASSERT_FALSE(folders.SeedUserFolder(&dataFolderError_));
  }
  ASSERT_FALSE(fs::exists(data / "FluidTables"));
  ASSERT_FALSE(fs::exists(data / "Pumps"));
  const std::string fluids = "Cannot copy " + (ShippedData() / "FluidTables").string() + " to " +
                             (data / "FluidTables").string() + ": No space left on device";
  const std::string pumps = "Cannot copy " + (ShippedData() / "Pumps").string() + " to " + (data / "Pumps").string() +
                            ": No space left on device";
  EXPECT_EQ(dataFolderError_, fluids + "\n" + pumps);
  prompt_.Expect(kWarning, "Warning: Could not make the data folder ready.\r\r" + fluids + "\r" + pumps +
                               "\r\rThe program starts without what is missing; the next start tries again.");
  showSplash_ = true;
  int underTheSplash = 0;
  prompt_.OnAsk = [&underTheSplash](const std::string&) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<TSplashScreenForm*>(window) != nullptr && window->isVisible()) ++underTheSplash;
    }
  };
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(underTheSplash, 0);
  EXPECT_GT(State().FittingsCatalogue->pFittingCount(), 0);
  EXPECT_GT(State().PipeNominalSizeSet->pPipeCount(), 0);
}

}  // namespace
}  // namespace corvane::testing
