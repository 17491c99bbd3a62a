// Loading a report options file that cannot give its options: the message
// says the file cannot be loaded, names it and why (the field refused, the
// end of the file inside the record, the reading error), and the options
// shown stay as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "fake_main_window_services.h"
#include "settings/core/report_columns.h"
#include "settings/pdf_config_form.h"
#include "support/file_stand_ins.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "windowports/platform_ports.h"

namespace corvane {
namespace {

// The dialog on an empty network, with scripted answers for its message boxes and file dialogs.
// The form is declared after the prompt, the dialogs and the folder because its constructor uses
// them.
class PdfConfigDamagedFileTest : public ::testing::Test {
 protected:
  PdfConfigDamagedFileTest() : form(prompt, dialogs, folder.Path() / "user") {
    form.SetMainWindowServices(&services);
    // Keeps the configuration's paper size from being copied into the report options when the
    // dialog opens, so the options change only through what a test does.
    services.ReportPaperSizeFromConfig() = false;
  }

  // A missing widget is reported with its name, yet null is still returned to the caller.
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

// A complete record with one bad byte, the last one. All fields before it read well, so the test
// shows that the file is taken as a whole or not at all: the company name in it must not reach the
// dialog.
TEST_F(PdfConfigDamagedFileTest, APaperSizeCodeThatIsNoneIsNamed) {
  TReportOptions saved;
  saved.companyName = "Should Not Appear";
  TBinaryWriter writer;
  saved.SaveReportOptions(writer, false);
  std::vector<std::uint8_t> bytes = writer.Bytes();
  bytes.back() = 9;  // the paper size, the record's last byte
  const std::filesystem::path file = folder.Path() / "Damaged.cvnrep";
  ASSERT_TRUE(WriteFileAtomically(file, bytes));
  // Set before opening, because the dialog fills its fields from the network's options.
  network.ReportOptions.companyName = "Kept Company";
  prompt.Expect(TMsgDlgType::mtInformation,
                "Cannot load selected file.\r\r" + file.string() +
                    "\r\rReport options: the paper size has the code 9, which is not valid.");
  bool generate = false;
  form.ModalLoop = [&](QDialog&) {
    dialogs.Answers.push_back(file.string());
    Find<QPushButton>("ButtonLoadOptions")->click();
    EXPECT_EQ(Find<QLineEdit>("EditCompanyName")->text(), "Kept Company");
    // Creating the report writes the dialog's options back to the network. The check after closing
    // therefore also covers options held by the dialog that no field shows as changed.
    Find<QPushButton>("ButtonCreateReport")->click();
  };
  form.OpenForm(network, generate);
  EXPECT_EQ(network.ReportOptions.companyName, "Kept Company");
}

// What stands at the chosen name in place of a report options file.
enum class TOptionsStandIn { NamedPipe, LinkLoop, Missing, Empty, CutShort };

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
struct TOptionsStandInCase {
  TOptionsStandIn StandIn;
  const char* Name;
};

std::string OptionsStandInName(const ::testing::TestParamInfo<TOptionsStandInCase>& info) { return info.param.Name; }

// The base fixture derives from the plain Test class, so the parameter has to come in through
// WithParamInterface.
class PdfConfigUnreadableFile : public PdfConfigDamagedFileTest,
                                public ::testing::WithParamInterface<TOptionsStandInCase> {};

// A chosen file that gives no options names the file and why, and the
// options shown stay as they were.
TEST_P(PdfConfigUnreadableFile, IsNamedWithItsReason) {
  const std::filesystem::path file = folder.Path() / "Chosen.cvnrep";
  std::string reason;
  switch (GetParam().StandIn) {
    // Opening a named pipe for reading normally waits for a writer, and none comes here. A loader
    // that did not look at the kind of file first would hang.
    case TOptionsStandIn::NamedPipe:
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      reason = "Cannot open file " + file.string() + ": not a regular file (a named pipe)";
      break;
    // The link's target is its own name, taken relative to the folder it stands in, so following
    // it never ends and the system gives up with this error.
    case TOptionsStandIn::LinkLoop:
      std::filesystem::create_symlink("Chosen.cvnrep", file);
      reason = "Cannot open file " + file.string() + ": Too many levels of symbolic links";
      break;
    case TOptionsStandIn::Missing:
      reason = "Cannot open file " + file.string() + ": No such file or directory";
      break;
    // An empty file opens and reads without an error. It fails only when the record is parsed, so
    // the reason is the record's and the path stands before it, unlike in the three cases above.
    case TOptionsStandIn::Empty:
      folder.WriteFile("Chosen.cvnrep", "");
      reason = file.string() + "\r\rReport options: the file ends inside this record.";
      break;
    case TOptionsStandIn::CutShort: {
      TBinaryWriter writer;
      TReportOptions().SaveReportOptions(writer, false);
      std::vector<std::uint8_t> bytes = writer.Bytes();
      // Leaves the first 100 bytes of a valid record, so reading starts well and runs out part of
      // the way through. The record has to be longer than that, since resize would otherwise add
      // zeros.
      bytes.resize(100);
      ASSERT_TRUE(WriteFileAtomically(file, bytes));
      reason = file.string() + "\r\rReport options: the file ends inside this record.";
      break;
    }
  }
  network.ReportOptions.companyName = "Kept Company";
  prompt.Expect(TMsgDlgType::mtInformation, "Cannot load selected file.\r\r" + reason);
  bool generate = false;
  form.ModalLoop = [&](QDialog&) {
    // The file dialog's answer must be waiting before the click, because the load runs to its end
    // inside it.
    dialogs.Answers.push_back(file.string());
    Find<QPushButton>("ButtonLoadOptions")->click();
    EXPECT_TRUE(prompt.AllAnswered());
    EXPECT_EQ(Find<QLineEdit>("EditCompanyName")->text(), "Kept Company");
    Find<QPushButton>("ButtonCreateReport")->click();
  };
  form.OpenForm(network, generate);
  EXPECT_EQ(network.ReportOptions.companyName, "Kept Company");
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfConfigUnreadableFile,
                         ::testing::Values(TOptionsStandInCase{TOptionsStandIn::NamedPipe, "NamedPipe"},
                                           TOptionsStandInCase{TOptionsStandIn::LinkLoop, "LinkLoop"},
                                           TOptionsStandInCase{TOptionsStandIn::Missing, "Missing"},
                                           TOptionsStandInCase{TOptionsStandIn::Empty, "Empty"},
                                           TOptionsStandInCase{TOptionsStandIn::CutShort, "CutShort"}),
                         OptionsStandInName);

class PdfConfigUnreadableLogo : public PdfConfigDamagedFileTest,
                                public ::testing::WithParamInterface<testing::TFileStandIn> {};

// "Load JPEG Image" of something that is no file to read: the dialog's words,
// then the file and the reason; the logo stays.
TEST_P(PdfConfigUnreadableLogo, IsNamedWithItsReason) {
  const std::filesystem::path file = folder.Path() / "Cover.jpg";
  GetParam().Make(file);
  prompt.Expect(TMsgDlgType::mtInformation,
                "Cannot load selected file.\r\rSpecified file may not exist or \rthere may be a problem with the file "
                "permissions.\r\r" +
                    file.string() + "\r" + GetParam().Reason);
  bool generate = false;
  form.ModalLoop = [&](QDialog&) {
    // A copy taken before the load, to compare the whole picture afterwards and not just its size.
    const TPicture before = form.ImageCompanyLogo();
    dialogs.Answers.push_back(file.string());
    QTest::mouseClick(Find<QPushButton>("ButtonLoadJpeg"), Qt::LeftButton);
    EXPECT_TRUE(prompt.AllAnswered());
    EXPECT_EQ(form.ImageCompanyLogo(), before);
  };
  form.OpenForm(network, generate);
}

INSTANTIATE_TEST_SUITE_P(StandIns, PdfConfigUnreadableLogo,
                         ::testing::Values(testing::kNamedPipeStandIn, testing::kFolderStandIn,
                                           testing::kLinkLoopStandIn, testing::kMissingStandIn),
                         testing::FileStandInName);

}  // namespace
}  // namespace corvane
