/*
 * Exercises the report options dialog from its widgets through to the network's options and the
 * files it saves and loads. Open runs a test's steps inside the modal loop and returns whether a
 * report was asked for. Edits in the fields stay in the dialog until the report is created or the
 * options are saved, while Exit and close drops them. Files are chosen by queueing an answer for
 * the file dialog and then clicking, and expected message boxes are scripted before the step that
 * raises them. The logo belongs to the form and not to the network's options, so it is checked
 * through the form.
 */
#include "settings/pdf_config_form.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "engineering/util.h"
#include "fake_main_window_services.h"
#include "settings/core/report_columns.h"
#include "support/damaged_pictures.h"
#include "support/scripted_prompt.h"
#include "support/stored_text_trial.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TFakeMainWindowServices;
using testing::TScriptedPrompt;
using testing::TTempFolder;
using Bytes = std::vector<std::uint8_t>;

// The paper sizes in the configuration are kept for each document type; this is the place of the
// results report among them.
constexpr auto kResults = static_cast<std::size_t>(TPDFDocumentType::PDFResultsReport);

// A file that cannot be read is reported with its path, and the comparison that follows then works
// on whatever was read.
Bytes FileBytes(const fs::path& path) {
  Bytes bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// A plain one-colour JPEG made in memory, so the tests know its size and its exact bytes without a
// picture file of their own.
Bytes JpegOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(30, 90, 160));
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return Bytes(data.begin(), data.end());
}

// The form comes after everything its constructor is given, and the network reference after the
// services that own the network. The user folder is only named here; nothing in the fixture
// creates it.
class PdfConfigFormTest : public ::testing::Test {
 protected:
  PdfConfigFormTest() : form(prompt, dialogs, folder.Path() / "user") {
    form.SetMainWindowServices(&services);
    // With this flag on, opening the dialog would overwrite the report's paper size, which would
    // disturb the tests that compare whole option records.
    services.ReportPaperSizeFromConfig() = false;
  }
  // Reports a wrong name or type but still returns null, so the crash that may follow has its
  // cause in the log.
  template <class T>
  T* Find(const char* name) {
    T* found = form.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void Click(const char* name) { Find<QPushButton>(name)->click(); }
  // Opens the dialog on the network; Act runs while it is shown. True when
  // the report was asked for.
  bool Open(TNetwork& network, const std::function<void()>& Act) {
    bool generate = false;
    form.ModalLoop = [&](QDialog&) { Act(); };
    form.OpenForm(network, generate);
    return generate;
  }
  // Counts the ticks in the list widget itself, which is what the person sees, and not the columns
  // stored in the options.
  int Ticked(const char* list) {
    const QListWidget* widget = Find<QListWidget>(list);
    int count = 0;
    for (int i = 0; i < widget->count(); ++i) count += widget->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return count;
  }
  fs::path Path(const char* name) const { return folder.Path() / name; }
  // The path must be queued before the click, since the dialog asks for it and finishes saving
  // before the click returns. LoadFrom depends on the same order.
  void SaveAs(const fs::path& path) {
    dialogs.Answers.push_back(path.string());
    Click("ButtonSaveOptions");
  }
  void LoadFrom(const fs::path& path) {
    dialogs.Answers.push_back(path.string());
    Click("ButtonLoadOptions");
  }
  // Marks the fluid of zone 1 as gas, which the tests rely on to make a fresh network count as an
  // all gas system. It leaves the report options alone, so their columns are still those of a
  // liquid system.
  static void MakeAllGas(TNetwork& network) { network.ZoneFluid(1).FluidIsGas = true; }

  TTempFolder folder;
  TScriptedPrompt prompt;
  TScriptedFileDialogs dialogs;
  TFakeMainWindowServices services;
  TFormPDFConfig form;
  TNetwork& network = services.Network();
};

// A column's position in a list is the number stored in the options, so the lists' lengths and
// order matter to saved files. Items 15 and 2 are spot checks of a ticked and an unticked pipe
// column.
TEST_F(PdfConfigFormTest, ListsTheResultsTablesColumnsAndTicksTheChosenOnes) {
  Open(network, [&] {
    EXPECT_EQ(form.windowTitle(), "PDF Report Generator");
    EXPECT_EQ(Find<QListWidget>("CheckListBoxPipes")->count(), 20);
    EXPECT_EQ(Find<QListWidget>("CheckListBoxNodes")->count(), 17);
    EXPECT_EQ(Find<QListWidget>("CheckListBoxEnergy")->count(), 11);
    EXPECT_TRUE(Find<QListWidget>("CheckListBoxEnergy")->item(10)->text().endsWith(" (Energy Loss)"));
    // The defaults: ten pipe columns, twelve node and eleven energy columns.
    EXPECT_EQ(Ticked("CheckListBoxPipes"), 10);
    EXPECT_EQ(Ticked("CheckListBoxNodes"), 12);
    EXPECT_EQ(Ticked("CheckListBoxEnergy"), 11);
    EXPECT_EQ(Find<QListWidget>("CheckListBoxPipes")->item(15)->checkState(), Qt::Checked);
    EXPECT_EQ(Find<QListWidget>("CheckListBoxPipes")->item(2)->checkState(), Qt::Unchecked);
  });
}

TEST_F(PdfConfigFormTest, AllGasSystemsListTheirOwnColumns) {
  MakeAllGas(network);
  // The defaults for gas have to be asked for: a stored column number means a place in the list,
  // and the gas lists differ, with 21 pipe columns instead of 20 and 16 node columns instead of
  // 17.
  network.ReportOptions.ClearPDFReportOptions(true);
  Open(network, [&] {
    EXPECT_EQ(Find<QListWidget>("CheckListBoxPipes")->count(), 21);
    EXPECT_EQ(Find<QListWidget>("CheckListBoxNodes")->count(), 16);
    EXPECT_EQ(Ticked("CheckListBoxPipes"), 12);
  });
}

// The node list starts with twelve ticks, exactly the limit, so one more is enough to pass it. The
// list takes that tick back itself, and the person's earlier choice stays whole.
TEST_F(PdfConfigFormTest, AThirteenthColumnIsUntickedAgainWithTheLimitMessage) {
  prompt.Expect(TMsgDlgType::mtInformation, ReportColumnLimitMessage());
  Open(network, [&] {
    QListWidget* nodes = Find<QListWidget>("CheckListBoxNodes");
    ASSERT_EQ(Ticked("CheckListBoxNodes"), 12);
    nodes->item(14)->setCheckState(Qt::Checked);
    EXPECT_EQ(nodes->item(14)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Ticked("CheckListBoxNodes"), 12);
    Click("ButtonCreateReport");
  });
  // The stored columns are the ticked places in rising order, filled up with -1. With items 0 to
  // 11 ticked, place 11 holds 11 and place 12 is the first unused one.
  EXPECT_EQ(network.ReportOptions.nodeDataColumns[11], 11);
  EXPECT_EQ(network.ReportOptions.nodeDataColumns[12], -1);
}

// Pins the wording as a literal. The test above takes its expected text from the function and
// would follow any change to it.
TEST(ReportColumnLimit, MessageReadsAsTheListsSayIt) {
  EXPECT_EQ(ReportColumnLimitMessage(),
            "A maximum of 12 items can be selected form this list for inclusion in the PDF report.\r\rPlease deselect "
            "an existing item in order to be able to select a new item.\r");
}

// The report's texts take what the report options keep of them and refuse a
// character they cannot hold, as typed.
TEST_F(PdfConfigFormTest, TheReportsTextsHoldWhatTheFilesKeep) {
  Open(network, [&] {
    for (const char* name : {"EditCompanyName", "EditProjectName", "EditEngineerRef", "EditTitle", "EditSubtitle"})
      testing::ExpectStoredTextRule(*Find<QLineEdit>(name), TReportOptions::kTextCapacity, prompt);
    Click("ButtonExitClose");
  });
}

// One text, one switch and one column tick are changed, each of a different kind, and the whole
// record is then compared with a copy taken before opening.
TEST_F(PdfConfigFormTest, ExitAndCloseKeepsTheOptionsAsTheyWere) {
  const TReportOptions before = network.ReportOptions;
  const bool generate = Open(network, [&] {
    Find<QLineEdit>("EditCompanyName")->setText("North Basin Works");
    Find<QCheckBox>("CheckBoxPipeData")->setChecked(false);
    Find<QListWidget>("CheckListBoxEnergy")->item(0)->setCheckState(Qt::Unchecked);
    Click("ButtonExitClose");
  });
  EXPECT_FALSE(generate);
  EXPECT_EQ(network.ReportOptions, before);
}

TEST_F(PdfConfigFormTest, CreatePdfReportTakesTheFormAndAsksForTheReport) {
  const bool generate = Open(network, [&] {
    Find<QLineEdit>("EditCompanyName")->setText("North Basin Works");
    Find<QLineEdit>("EditTitle")->setText("Cooling Water Study");
    Find<QCheckBox>("CheckBoxPRVs")->setChecked(false);
    // Column 2 joins the ten ticked by default, so eleven are expected. It takes its place by
    // number, between 1 and 4, and not at the end.
    Find<QListWidget>("CheckListBoxPipes")->item(2)->setCheckState(Qt::Checked);
    Find<QComboBox>("ComboBoxPaperSize")->setCurrentIndex(0);
    Click("ButtonCreateReport");
  });
  EXPECT_TRUE(generate);
  const TReportOptions& o = network.ReportOptions;
  EXPECT_EQ(o.companyName, "North Basin Works");
  EXPECT_EQ(o.title, "Cooling Water Study");
  EXPECT_FALSE(o.includePRVs);
  EXPECT_EQ(o.pipeDataColumns, (TReportDataColumns{0, 1, 2, 4, 5, 6, 7, 8, 15, 16, 17, -1, -1, -1, -1}));
  // The combo box lists only the sizes allowed for this document type, so its index has to be
  // translated and is not the paper size's own value.
  EXPECT_EQ(o.PaperSize, PaperSizeFromAllowedIndex(TPDFDocumentType::PDFResultsReport, 0));
}

// The first half checks the state set up from the options on opening, the second half the state
// after a click. The cover sheet governs its text fields, and each data switch its own column
// list.
TEST_F(PdfConfigFormTest, SwitchesEnableTheirFieldsAndListsWhenShownAndWhenClicked) {
  network.ReportOptions.includeCoverSheet = false;
  network.ReportOptions.includeNodeData = false;
  Open(network, [&] {
    EXPECT_FALSE(Find<QLineEdit>("EditTitle")->isEnabled());
    EXPECT_FALSE(Find<QListWidget>("CheckListBoxNodes")->isEnabled());
    EXPECT_TRUE(Find<QListWidget>("CheckListBoxPipes")->isEnabled());
    Find<QCheckBox>("CheckBoxCoverSheet")->setChecked(true);
    Find<QCheckBox>("CheckBoxNodeData")->setChecked(true);
    Find<QCheckBox>("CheckBoxEnergyData")->setChecked(false);
    EXPECT_TRUE(Find<QLineEdit>("EditSubtitle")->isEnabled());
    EXPECT_TRUE(Find<QListWidget>("CheckListBoxNodes")->isEnabled());
    EXPECT_FALSE(Find<QListWidget>("CheckListBoxEnergy")->isEnabled());
  });
  // Showing wrote nothing.
  EXPECT_FALSE(network.ReportOptions.includeCoverSheet);
}

// Follows one file from saving to loading in another system. The file is the options record with
// the logo's JPEG bytes directly behind it, with no length between them, so the logo starts where
// the record ends.
TEST_F(PdfConfigFormTest, SaveWritesTheRecordThenTheLogoAndLoadsBackEqual) {
  const fs::path file = Path("Study.cvnrep");
  Open(network, [&] {
    Find<QLineEdit>("EditCompanyName")->setText("North Basin Works");
    SaveAs(file);
  });
  EXPECT_EQ(dialogs.Requests.at(0).InitialFolder, (folder.Path() / "user").string());
  EXPECT_EQ(dialogs.Requests.at(0).FileName, "CVN Report Options");
  // The report was never asked for, so saving the options is what took the company name into the
  // network.
  EXPECT_EQ(network.ReportOptions.companyName, "North Basin Works");
  TBinaryWriter record;
  network.ReportOptions.SaveReportOptions(record, false);
  const Bytes bytes = FileBytes(file);
  // The 4 leaves room for the start and end markers of a JPEG, FF D8 and FF D9, which keeps the
  // index checks below inside the vector.
  ASSERT_GT(bytes.size(), record.Bytes().size() + 4);
  EXPECT_TRUE(std::equal(record.Bytes().begin(), record.Bytes().end(), bytes.begin()));
  const std::size_t logo = record.Bytes().size();
  EXPECT_EQ(bytes[logo], 0xFF);
  EXPECT_EQ(bytes[logo + 1], 0xD8);
  EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
  EXPECT_EQ(bytes.back(), 0xD9);
  EXPECT_EQ(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(logo), bytes.end()), DefaultReportLogo().Bytes);

  // Another system, with the blank logo: loading gives the saved options and logo.
  TFakeMainWindowServices otherServices;
  otherServices.ReportPaperSizeFromConfig() = false;
  form.SetMainWindowServices(&otherServices);
  TNetwork* other = &otherServices.Network();
  Open(*other, [&] {
    // The logo is cleared first, so that the 400 x 200 picture found at the end can only have come
    // from the file.
    Click("ButtonClearLogo");
    EXPECT_EQ(form.ImageCompanyLogo().Width, 8);
    LoadFrom(file);
    EXPECT_EQ(Find<QLineEdit>("EditCompanyName")->text(), "North Basin Works");
    Click("ButtonExitClose");
  });
  // The dialog was left by Exit and close, so loading must have written the options to the network
  // by itself.
  EXPECT_EQ(other->ReportOptions, network.ReportOptions);
  EXPECT_EQ(form.ImageCompanyLogo().Width, 400);
  EXPECT_EQ(form.ImageCompanyLogo().Height, 200);
}

// Nine bytes that are no options file are enough, because the question depends on the name being
// taken and not on what the file holds.
TEST_F(PdfConfigFormTest, OverwritingIsAskedAndNoKeepsTheFile) {
  const fs::path file = folder.WriteFile("Old.cvnrep", "old bytes");
  prompt.Expect(TMsgDlgType::mtConfirmation, "File already exists. Do wish to overwrite? \r", TModalResult::mrNo);
  Open(network, [&] { SaveAs(file); });
  EXPECT_EQ(FileBytes(file), (Bytes{'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}));
}

// The old file is written before the failure is switched on, and the inner scope ends the failure
// again before the results are read. The person agrees to overwrite, so only the failed write can
// be what protects the old file.
TEST_F(PdfConfigFormTest, AFailedSaveKeepsTheOldFileByteForByte) {
  const fs::path file = Path("Kept.cvnrep");
  ASSERT_TRUE(SaveReportOptionsFile(file, TReportOptions(), false, BlankReportLogo()));
  const Bytes before = FileBytes(file);
  prompt.Expect(TMsgDlgType::mtConfirmation, "File already exists. Do wish to overwrite? \r", TModalResult::mrYes);
  prompt.Expect(TMsgDlgType::mtInformation, "Error Saving Report Options.\r");
  {
    TWriteFailureInjection failure(100);
    Open(network, [&] {
      Find<QLineEdit>("EditCompanyName")->setText("Changed");
      SaveAs(file);
    });
    EXPECT_EQ(failure.FailedWrites(), 1);
  }
  EXPECT_EQ(FileBytes(file), before);
  std::error_code ec;
  // Counts the entries left in the folder. A single one means the failed save left no partly
  // written file beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path(), ec), fs::directory_iterator()), 1);
}

// Column numbers are places in a list, and the lists of liquid and gas systems differ, so the
// numbers in the file would name other columns here. The texts and switches mean the same in both
// and are kept.
TEST_F(PdfConfigFormTest, ALiquidSystemsFileInAnAllGasSystemKeepsTextsAndResetsTheColumns) {
  const fs::path file = Path("Liquid.cvnrep");
  TReportOptions liquid;
  liquid.companyName = "North Basin Works";
  liquid.includeDate = false;
  // Ticks at places 0 and 2, a choice unlike the defaults, so that columns carried over by mistake
  // would be noticed.
  liquid.pipeDataColumns = ReportColumnsFromTicks({true, false, true});
  ASSERT_TRUE(SaveReportOptionsFile(file, liquid, false, DefaultReportLogo()));
  MakeAllGas(network);
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsSavedForNonGasSystem);
  Open(network, [&] {
    LoadFrom(file);
    Click("ButtonCreateReport");
  });
  EXPECT_EQ(network.ReportOptions.companyName, "North Basin Works");
  EXPECT_FALSE(network.ReportOptions.includeDate);
  TReportOptions gas;
  gas.ClearPDFReportOptions(true);
  // Compared with a fresh record given the gas defaults, so the test does not repeat the column
  // numbers.
  EXPECT_EQ(network.ReportOptions.pipeDataColumns, gas.pipeDataColumns);
}

TEST_F(PdfConfigFormTest, AFileOfTheFirstLayoutIsReadByTheFallback) {
  // The first layout: a version text, the texts and header switches, six
  // section switches and five column lists; then the logo.
  TBinaryWriter w;
  // The order and the capacity of each item are the format itself: a short string fills its whole
  // capacity in the file, so one wrong length would shift everything after it.
  w.WriteShortString("first", TReportOptions::kVersionCapacity);
  for (const char* text : {"Old Company", "Old Project", "Old Ref"}) w.WriteShortString(text, 40);
  w.WriteBoolean(true);
  w.WriteShortString("Old Title", 40);
  w.WriteShortString("Old Subtitle", 40);
  for (int i = 0; i < 4; ++i) w.WriteBoolean(true);
  w.WriteByte(2);  // landscape
  for (int i = 0; i < 3; ++i) w.WriteBoolean(false);
  // The six switches alternate, starting with off, so that they are not all alike.
  for (int i = 0; i < 6; ++i) w.WriteBoolean(i % 2 == 1);
  for (int list = 0; list < 5; ++list) {
    // Each list holds one column and is then filled with -1. The column is the list's number plus
    // one: the first list starts with 1, the third with 3.
    for (int i = 0; i < kReportDataColumnCount; ++i) w.WriteInt32(i == 0 ? list + 1 : -1);
  }
  const Bytes logo = JpegOf(40, 20);
  w.WriteBytes(logo);
  const fs::path file = Path("First.cvnrep");
  ASSERT_TRUE(WriteFileAtomically(file, w.Bytes()));
  prompt.Expect(TMsgDlgType::mtInformation, kReportOptionsOlderVersion);
  Open(network, [&] {
    LoadFrom(file);
    EXPECT_EQ(Find<QLineEdit>("EditCompanyName")->text(), "Old Company");
    Click("ButtonCreateReport");
  });
  EXPECT_EQ(network.ReportOptions.title, "Old Title");
  EXPECT_EQ(network.ReportOptions.pageOrientation, TPageOrientation::PageOrientationLandscape);
  // The value 3 marks the third list written, so this also proves that the reader takes the pipe
  // columns from the right place among the five.
  EXPECT_EQ(network.ReportOptions.pipeDataColumns[0], 3);
  EXPECT_EQ(form.ImageCompanyLogo().Bytes, logo);
}

// The record is valid and only the ten bytes after it are wrong. The loader has to look at the
// logo before it takes any option, or the company name would already have changed.
TEST_F(PdfConfigFormTest, ADamagedFileIsRefusedAndTheWorkingCopyAndLogoStay) {
  const fs::path file = Path("Damaged.cvnrep");
  TBinaryWriter w;
  TReportOptions saved;
  saved.companyName = "Should Not Appear";
  saved.SaveReportOptions(w, false);
  w.WriteBytes(Bytes{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
  ASSERT_TRUE(WriteFileAtomically(file, w.Bytes()));
  network.ReportOptions.companyName = "Kept Company";
  prompt.Expect(TMsgDlgType::mtInformation, "Cannot load selected file.\r\r" + file.string() +
                                                "\r\rReport options: the bytes after the record are not a JPEG "
                                                "picture.");
  // The form has its logo before it is first opened, so it can be remembered here.
  const TPicture logo = form.ImageCompanyLogo();
  Open(network, [&] {
    LoadFrom(file);
    EXPECT_EQ(Find<QLineEdit>("EditCompanyName")->text(), "Kept Company");
    // Writes the dialog's options to the network, so that the check below would show anything the
    // refused file had left in them.
    Click("ButtonCreateReport");
  });
  EXPECT_EQ(network.ReportOptions.companyName, "Kept Company");
  EXPECT_EQ(form.ImageCompanyLogo(), logo);
}

// The flag in the services works once: opening copies the configuration's size for the results
// report and clears the flag. The copy holds even when the dialog is left by Exit and close, which
// otherwise keeps nothing.
TEST_F(PdfConfigFormTest, TheFirstOpeningTakesTheConfigurationsPaperSizeOnce) {
  network.ConfigOptions.PDFDocumentTypePaperSize[kResults] = TPaperSize::PaperSizeA4;
  network.ReportOptions.PaperSize = TPaperSize::PaperSizeA3;
  services.ReportPaperSizeFromConfig() = true;
  Open(network, [&] { Click("ButtonExitClose"); });
  EXPECT_EQ(network.ReportOptions.PaperSize, TPaperSize::PaperSizeA4);
  EXPECT_FALSE(services.ReportPaperSizeFromConfig());
  // Later openings keep the report's own size ...
  network.ReportOptions.PaperSize = TPaperSize::PaperSizeA3;
  Open(network, [&] { Click("ButtonExitClose"); });
  EXPECT_EQ(network.ReportOptions.PaperSize, TPaperSize::PaperSizeA3);
  // ... until the configuration chooses it again.
  services.ReportPaperSizeFromConfig() = true;
  Open(network, [&] { Click("ButtonExitClose"); });
  EXPECT_EQ(network.ReportOptions.PaperSize, TPaperSize::PaperSizeA4);
}

// A JPEG whose frame header claims 60000 x 60000 pixels.
Bytes HugeJpeg() {
  Bytes bytes = JpegOf(16, 16);
  // Starts behind the two bytes of the start marker. The bound keeps i + 8, the last byte written
  // below, inside the data.
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
    // FF C0 and FF C2 open the frame header of a baseline and of a progressive JPEG. After the
    // marker come two bytes of length and one of precision, so the height is at i + 5 and the
    // width at i + 7, high byte first. EA 60 is 234 x 256 + 96 = 60000.
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      bytes[i + 5] = 0xEA;
      bytes[i + 6] = 0x60;
      bytes[i + 7] = 0xEA;
      bytes[i + 8] = 0x60;
      break;
    }
  }
  return bytes;
}

// Goes through the logo's three buttons in one opening. The two built-in pictures are tried first
// and the user's file is loaded after them, so that each refused file has a logo to leave in place
// that is neither built-in picture.
TEST_F(PdfConfigFormTest, LogoButtonsGiveTheBuiltInPicturesAndAUsersJpeg) {
  EXPECT_EQ(DefaultReportLogo().Kind, TPictureKind::Jpeg);
  EXPECT_EQ(BlankReportLogo().Kind, TPictureKind::Jpeg);
  const Bytes users = JpegOf(64, 32);
  const fs::path jpeg = Path("Logo.jpg");
  ASSERT_TRUE(WriteFileAtomically(jpeg, users));
  // Carries a JPEG's extension but begins like a PNG, so the refusal must come from the content
  // and not from the name.
  const fs::path png = folder.WriteFile("NotJpeg.jpg", "\x89PNG\r\n\x1a\n not really");
  const fs::path huge = Path("Huge.jpg");
  ASSERT_TRUE(WriteFileAtomically(huge, HugeJpeg()));
  // Not a JPEG, and one too large to decode, say so with their names; a file
  // that cannot be read at all gets the advice about existence and
  // permissions, its name and the reason.
  prompt
      .Expect(TMsgDlgType::mtInformation, "Cannot load selected file.\r\r" + png.string() +
                                              "\r\rThe file is not a JPEG picture that can be decoded.")
      .Expect(TMsgDlgType::mtInformation, "Cannot load selected file.\r\r" + huge.string() +
                                              "\r\rThe file is not a JPEG picture that can be decoded.")
      .Expect(TMsgDlgType::mtInformation, std::string(kReportFileCannotBeLoaded) + "\r\r" +
                                              Path("Missing.jpg").string() + "\rNo such file or directory");
  Open(network, [&] {
    EXPECT_EQ(form.ImageCompanyLogo(), DefaultReportLogo());
    Click("ButtonClearLogo");
    EXPECT_EQ(form.ImageCompanyLogo(), BlankReportLogo());
    Click("ButtonResetLogo");
    EXPECT_EQ(form.ImageCompanyLogo(), DefaultReportLogo());
    dialogs.Answers.push_back(jpeg.string());
    Click("ButtonLoadJpeg");
    // The bytes equal the file's own: the picture is kept as it was read and not compressed a
    // second time.
    EXPECT_EQ(form.ImageCompanyLogo().Bytes, users);
    EXPECT_EQ(form.ImageCompanyLogo().Width, 64);
    // Not a JPEG, and one too large to decode: refused, the logo stays.
    dialogs.Answers.push_back(png.string());
    Click("ButtonLoadJpeg");
    dialogs.Answers.push_back(huge.string());
    Click("ButtonLoadJpeg");
    dialogs.Answers.push_back(Path("Missing.jpg").string());
    Click("ButtonLoadJpeg");
    EXPECT_EQ(form.ImageCompanyLogo().Bytes, users);
  });
  // Each of the four loads asked for a file, the refused ones included, and clearing or resetting
  // the logo asked for none.
  ASSERT_EQ(dialogs.Requests.size(), 4u);
  EXPECT_EQ(dialogs.Requests[0].InitialFolder, (folder.Path() / "user").string());
  EXPECT_EQ(dialogs.Requests[0].Filter, "Jpeg File (*.jpg)");
}

// A JPEG file cut short or damaged inside would show with a grey part or a
// corrupt band: it is refused with the dialog's load message for a picture
// that does not decode, and the logo stays.
TEST_F(PdfConfigFormTest, ADamagedJpegIsRefusedAndTheLogoStays) {
  const fs::path cut = Path("Cut.jpg");
  ASSERT_TRUE(WriteFileAtomically(cut, testing::TruncatedJpeg(320, 240)));
  const fs::path overwritten = Path("Overwritten.jpg");
  ASSERT_TRUE(WriteFileAtomically(overwritten, testing::OverwrittenJpeg(640, 480)));
  // The messages are scripted in the order in which the files are loaded below, since each one
  // names its file.
  for (const fs::path& file : {cut, overwritten}) {
    prompt.Expect(TMsgDlgType::mtInformation, "Cannot load selected file.\r\r" + file.string() +
                                                  "\r\rThe file is not a JPEG picture that can be decoded.");
  }
  Open(network, [&] {
    for (const fs::path& file : {cut, overwritten}) {
      dialogs.Answers.push_back(file.string());
      Click("ButtonLoadJpeg");
      // Checked after each file, so that a failure names the one that got through.
      EXPECT_EQ(form.ImageCompanyLogo(), DefaultReportLogo()) << file;
    }
  });
  EXPECT_TRUE(prompt.AllAnswered());
}

// The same holds for the picture a report options file carries: the file is
// refused and the options and the logo stay.
TEST_F(PdfConfigFormTest, AnOptionsFileWithADamagedLogoIsRefused) {
  const fs::path file = Path("Damaged.cvnrep");
  TReportOptions other;
  other.companyName = "North Basin Works";
  TPicture damaged;
  damaged.Kind = TPictureKind::Jpeg;
  // The picture is put together by hand with its kind set to JPEG. Saving accepts it as it stands,
  // so the damage is first noticed when the file is loaded.
  damaged.Bytes = testing::OverwrittenJpeg(640, 480);
  ASSERT_TRUE(SaveReportOptionsFile(file, other, false, damaged));
  prompt.Expect(TMsgDlgType::mtInformation,
                "Cannot load selected file.\r\r" + file.string() +
                    "\r\rThe cover sheet picture it holds is not a JPEG picture that can be decoded.");
  Open(network, [&] {
    const QString company = Find<QLineEdit>("EditCompanyName")->text();
    // Makes sure the name in the file differs from the one shown; otherwise the comparison after
    // loading could not tell a refusal from a load.
    ASSERT_NE(company, "North Basin Works");
    LoadFrom(file);
    EXPECT_EQ(form.ImageCompanyLogo(), DefaultReportLogo());
    EXPECT_EQ(Find<QLineEdit>("EditCompanyName")->text(), company);
  });
  EXPECT_TRUE(prompt.AllAnswered());
}

}  // namespace
}  // namespace corvane
