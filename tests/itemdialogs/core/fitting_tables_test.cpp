#include "itemdialogs/core/fitting_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engineering/file_io.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TScriptedPrompt;
using testing::TTempFolder;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Line(int size, int symbol, const char* type, double k) {
  TFitting fitting;
  fitting.SetFittingData(size, symbol, type, std::to_string(size) + " mm", "", std::string("Test ") + type, k);
  return fitting.TextLine() + "\r\n";
}

TEST(FittingTables, AMissingStandardTableIsReportedAndTheUserFittingsRead) {
  TTempFolder folder;
  folder.WriteFile("Cvw_Fittings.cvfiu", "1.02~|~~|~\r\n" + Line(0, 32, "SuCon", 120) + Line(0, 2, "PRad", 0.27));
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtInformation,
                          "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r" +
                              (folder.Path() / "Cvw_Fittings.cvfi").string());
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFileHeader header;
  EXPECT_FALSE(ReadFittingsCatalogue(folder.Path(), catalogue, header, prompt));
  ASSERT_EQ(catalogue.pFittingCount(), 2);
  EXPECT_EQ(catalogue.GetFitting(1).PartTypeStr, "SuCon");
  EXPECT_EQ(catalogue.GetFittingFileType(1), TFittingFileType::FittingFileUser);
}

TEST(FittingTables, TheUserTableIsWrittenWithItsHeaderAndReadBack) {
  TTempFolder folder;
  folder.WriteFile("Cvw_Fittings.cvfi", "1.02~|~Cvw_Fittings.cvfi~|~2024-01-01\r\n" + Line(100, 0, "Elb90", 0.51));
  TScriptedPrompt prompt;
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFileHeader header;
  ASSERT_TRUE(ReadFittingsCatalogue(folder.Path(), catalogue, header, prompt));
  EXPECT_EQ(header.Filename, "Cvw_Fittings.cvfi");
  TFitting made;
  made.SetFittingData(0, 32, "SuCon", "N/A", "N/A", "Sudden contraction", 120);
  catalogue.SetFittingFileType(catalogue.AddFitting(made, 1, TFittingPosition::EntryFitting),
                               TFittingFileType::FittingFileUser);
  std::string error;
  ASSERT_TRUE(WriteFittingsTable(folder.Path(), catalogue, true, header, error)) << error;
  EXPECT_EQ(header.Filename, "");
  EXPECT_EQ(header.FileDate, "");
  EXPECT_EQ(Contents(folder.Path() / "Cvw_Fittings.cvfiu"), "1.02~|~~|~\r\n" + made.TextLine() + "\r\n");
  TFittingSet again(kCatalogueFittingSetSize);
  ASSERT_TRUE(ReadFittingsCatalogue(folder.Path(), again, header, prompt));
  ASSERT_EQ(again.pFittingCount(), 2);
  EXPECT_TRUE(again.GetFitting(2).EqualsFitting(made));
}

TEST(FittingTables, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  TTempFolder folder;
  const std::string old = "1.02~|~~|~\r\n" + Line(0, 31, "SuEn", 0.88);
  folder.WriteFile("Cvw_Fittings.cvfiu", old);
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFitting made;
  made.SetFittingData(0, 30, "GrCon", "N/A", "N/A", "Gradual contraction", 2.48);
  catalogue.SetFittingFileType(catalogue.AddFitting(made, 1, TFittingPosition::EntryFitting),
                               TFittingFileType::FittingFileUser);
  TFileHeader header;
  header.SetData("1.02", "kept", "");
  std::string error;
  {
    const TWriteFailureInjection failure(4);
    EXPECT_FALSE(WriteFittingsTable(folder.Path(), catalogue, true, header, error));
  }
  EXPECT_NE(error.find("Cvw_Fittings.cvfiu"), std::string::npos) << error;
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(Contents(folder.Path() / "Cvw_Fittings.cvfiu"), old);
  EXPECT_EQ(header.Filename, "kept");
}

}  // namespace
}  // namespace corvane
