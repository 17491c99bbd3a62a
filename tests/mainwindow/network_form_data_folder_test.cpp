// What start-up says of the data folder: a data folder the seeding could not
// fill is named in the window, each sub-folder with the cause, once the
// splash window has gone.

#include <QApplication>
#include <optional>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/splash_screen_form.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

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
