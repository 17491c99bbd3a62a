// Loading a report options file whose record holds a code the reader
// refuses: the message says the file cannot be loaded and names the field,
// and the options shown stay as they were.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "fake_main_window_services.h"
#include "settings/core/report_columns.h"
#include "settings/pdf_config_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "windowports/platform_ports.h"

namespace corvane {
namespace {

class PdfConfigDamagedFileTest : public ::testing::Test {
 protected:
  PdfConfigDamagedFileTest() : form(prompt, dialogs, folder.Path() / "user") {
    form.SetMainWindowServices(&services);
    services.ReportPaperSizeFromConfig() = false;
  }

  template <class T>
  T* Find(const char* name) {
    T* found = form.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  testing::TTempFolder folder;
  testing::TScriptedPrompt prompt;
  TScriptedFileDialogs dialogs;
  testing::TFakeMainWindowServices services;
  TFormPDFConfig form;
  TNetwork& network = services.Network();
};

TEST_F(PdfConfigDamagedFileTest, APaperSizeCodeThatIsNoneIsNamed) {
  TReportOptions saved;
  saved.companyName = "Should Not Appear";
  TBinaryWriter writer;
  saved.SaveReportOptions(writer, false);
  std::vector<std::uint8_t> bytes = writer.Bytes();
  bytes.back() = 9;  // the paper size, the record's last byte
  const std::filesystem::path file = folder.Path() / "Damaged.cvnrep";
  ASSERT_TRUE(WriteFileAtomically(file, bytes));
  network.ReportOptions.companyName = "Kept Company";
  prompt.Expect(TMsgDlgType::mtInformation, std::string(kReportFileCannotBeLoaded) +
                                                "\rReport options: the paper size has the code 9, which is not valid.");
  bool generate = false;
  form.ModalLoop = [&](QDialog&) {
    dialogs.Answers.push_back(file.string());
    Find<QPushButton>("ButtonLoadOptions")->click();
    EXPECT_EQ(Find<QLineEdit>("EditCompanyName")->text(), "Kept Company");
    Find<QPushButton>("ButtonCreateReport")->click();
  };
  form.OpenForm(network, generate);
  EXPECT_EQ(network.ReportOptions.companyName, "Kept Company");
}

}  // namespace
}  // namespace corvane
