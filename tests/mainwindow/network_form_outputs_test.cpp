/*
 * Checks what the main window takes in and gives out as pictures and documents: imported
 * background images, saved screen images, e-mail attachments, screenshots and printed pages. Each
 * test starts the real window, queues dialog answers and expected messages, calls the outputs
 * controller, and then reads back the network, the written files or the recorded calls. The
 * helpers at the top build small metafiles byte by byte, so that import is tested on known shapes
 * and colours. Two tables check the scaling arithmetic by itself, without a window. Printing is
 * sent to PDF files, which are then examined with external command-line tools.
 */
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSvgRenderer>
#include <cstdlib>
#include <fstream>

#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "engineering/maker_addresses.h"
#include "form_fixture.h"
#include "mainwindow/core/view_geometry.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/outputs_controller.h"
#include "mainwindow/view_controller.h"
#include "support/damaged_pictures.h"
#include "support/file_stand_ins.h"
#include "support/work_folder_scope.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// A clock standing still that records the waits asked of it.
class TRecordingClock : public IClock {
 public:
  TLocalDateTime Now() const override { return now; }
  void Wait(int Milliseconds) const override { waits.push_back(Milliseconds); }
  // The date-named screenshot test expects this moment as 2026-03-04-050607, so changing it
  // changes that file name.
  TLocalDateTime now{2026, 3, 4, 5, 6, 7, 0};
  // Mutable because Wait is const in the interface, yet has to record each call. Tests compare the
  // whole list, which also catches an extra wait.
  mutable std::vector<int> waits;
};

// A placeable Windows metafile of a 2000 x 1000 unit rectangle.
std::string PlaceableMetafile() {
  std::string bytes;
  // Metafile words are little-endian: the low byte goes first.
  auto u16 = [&bytes](int v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  // A 32-bit value is two words, the low word first.
  auto u32 = [&u16](std::uint32_t v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>(v >> 16));
  };
  // Placeable header: key, handle, bounds, units per inch, reserved, checksum.
  const int header[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 2000, 1000, 1000, 0, 0};
  // The checksum is the exclusive or of the ten header words. Here 0xCDD7 ^ 0x9AC6 ^ 2000 gives
  // 0x50C1, as the two 1000s cancel out. Changing a header word needs no other edit.
  int checksum = 0;
  for (int word : header) {
    u16(word);
    checksum ^= word;
  }
  u16(checksum);
  // Records: window origin, window extent, a rectangle, the end.
  std::string records;
  auto record = [&records](int function, std::initializer_list<int> params) {
    // Record sizes count 16-bit words: two for the size field, one for the function, then the
    // parameters. The rectangle has 4 parameters, so its size is 7.
    const std::uint32_t size = 3 + static_cast<std::uint32_t>(params.size());
    for (int i = 0; i < 4; ++i) records.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    records.push_back(static_cast<char>(function & 0xFF));
    records.push_back(static_cast<char>(function >> 8));
    for (int p : params) {
      records.push_back(static_cast<char>(p & 0xFF));
      records.push_back(static_cast<char>((p >> 8) & 0xFF));
    }
  };
  // Parameters are stored in reverse of the usual call order: y before x for the window origin and
  // extent.
  record(0x020B, {0, 0});
  record(0x020C, {1000, 2000});
  // Bottom, right, top, left: a rectangle from (100, 100) to (1900, 900), inside the 2000 x 1000
  // window.
  record(0x041B, {900, 1900, 100, 100});
  record(0x0000, {});
  // Metafile header: type, header words, version, size in words, objects,
  // largest record, parameters.
  u16(1);
  // The header itself is 9 words, which is the 18 bytes added to the size below.
  u16(9);
  u16(0x0300);
  // The records take 5 + 5 + 7 + 3 = 20 words, or 40 bytes, so the size is (18 + 40) / 2 = 29
  // words. The placeable header is not counted.
  u32(static_cast<std::uint32_t>((18 + records.size()) / 2));
  u16(0);
  // The largest record is the rectangle with 7 words; a longer record added above would have to
  // raise this.
  u32(7);
  u16(0);
  return bytes + records;
}

// An enhanced metafile of 200 x 100 device units holding one filled
// rectangle: the header record, brush, selection, rectangle and end.
std::string RectangleEnhancedMetafile() {
  // Each record starts with its type and its size in bytes, so 24 means six 32-bit values. The
  // colour 0x0000FF is red, because the red byte is the lowest. The brush is created as object 1
  // and must be selected before the rectangle is drawn.
  std::vector<std::uint32_t> words = {39, 24, 1, 0,  0x0000FF, 0,   // EMR_CREATEBRUSHINDIRECT
                                      37, 12, 1,                    // EMR_SELECTOBJECT
                                      43, 24, 0, 0,  199,      99,  // EMR_RECTANGLE
                                      14, 20, 0, 16, 20};           // EMR_EOF
  // The 20 values above take 80 bytes and the fixed header 88, so the whole file is 168 bytes.
  const std::uint32_t size = 88 + static_cast<std::uint32_t>(words.size() * 4);
  // The bounds are inclusive, so 0 to 199 and 0 to 99 make 200 x 100. The frame of 5280 x 2640
  // keeps the same 2 : 1 shape. After the size come 5 records, this header included, and 2
  // handles, since object 0 is reserved.
  std::vector<std::uint32_t> header = {1,          88,      0,    0,  199, 99, 0, 0, 5280, 2640,
                                       0x464D4520, 0x10000, size, 5,  2,   0,  0, 0,  // description, palette entries
                                       1024,       768,     320,  240};
  header.insert(header.end(), words.begin(), words.end());
  std::string bytes;
  // Written out byte by byte, lowest first, so the result does not depend on the byte order of the
  // machine.
  for (std::uint32_t w : header)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
  return bytes;
}

// Adds the recording clock to the window fixture, with helpers that make and import pictures and
// read PDFs. Tests of its parts also serve as the base of the parameterised classes below.
class OutputsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The clock is put in place before a test calls Start, so the waits of the e-mail commands are
    // recorded and not slept through.
    SetClock(&clock_);
  }
  void TearDown() override {
    // The window goes first, while the clock is still set. The pointer is then cleared, because
    // clock_ is destroyed along with the fixture.
    FormTest::TearDown();
    SetClock(nullptr);
  }
  TOutputsController& Outputs() { return Form().Outputs(); }
  TNetwork& Network() { return *State().CurrentNetwork; }
  // The content is PNG whatever name is given. One flat colour is enough, as the tests that use it
  // look at sizes and counts.
  fs::path Picture(const std::string& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x80, 0xC0));
    const fs::path path = Work() / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    return path;
  }
  void Import(const fs::path& file) {
    // The answer has to be queued before the click, because the import asks the file dialog for
    // its picture at once.
    dialogs_.Answers.push_back(file.string());
    Outputs().ImportImageClick();
  }
  // The box of a picture that cannot be loaded: the words, the file and why.
  static std::string NotLoaded(const fs::path& file, const std::string& reason) {
    // The message and the file are parted by two carriage returns, the file and the reason by one.
    // The tests compare the whole text, so the separators count.
    return std::string(kImageCannotBeLoadedMessage) + "\r\r" + file.string() + "\r" + reason;
  }
  static std::string PdfText(const fs::path& pdf, int page) {
    QProcess process;
    // The first and last page are the same, so text from another page cannot slip in, and the
    // final dash sends the text to standard output. The pdftotext tool must be on the path.
    process.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout",
                                QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.readAllStandardOutput().toStdString();
  }
  static int PdfPages(const fs::path& pdf) {
    QProcess process;
    process.start("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : info.split('\n'))
      if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    // No page line was found, for instance because the PDF could not be read. -1 matches no page
    // count that a test expects.
    return -1;
  }

  TRecordingClock clock_;
};

// ---- Import ----

struct TSizeCase {
  int Width, Height, ScaledWidth, ScaledHeight;
  // False means that the picture keeps its size, and the expected scaled size then repeats the
  // original one.
  bool Scaled;
};

class ImportedSizeTest : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(ImportedSizeTest, ASideAbove2000PixelsComesDownKeepingTheShape) {
  const TSizeCase& c = GetParam();
  const TImportedPictureSize size = ImportedPictureSize(c.Width, c.Height);
  EXPECT_EQ(size.Width, c.ScaledWidth);
  EXPECT_EQ(size.Height, c.ScaledHeight);
  EXPECT_EQ(size.Scaled, c.Scaled);
}

// The larger side becomes 2000 and the other follows in proportion, rounded down: for 3000 x 7 the
// height is 7 * 2000 / 3000 = 4.67, so 4. A side of exactly 2000 is left alone, while 2001 is
// already scaled.
INSTANTIATE_TEST_SUITE_P(Table, ImportedSizeTest,
                         ::testing::Values(TSizeCase{4000, 1000, 2000, 500, true},  //
                                           TSizeCase{1000, 4000, 500, 2000, true},  //
                                           TSizeCase{2000, 2000, 2000, 2000, false},
                                           TSizeCase{2001, 2001, 2000, 2000, true},  //
                                           TSizeCase{3000, 7, 2000, 4, true},        //
                                           TSizeCase{6000, 3000, 2000, 1000, true},  //
                                           TSizeCase{1, 1, 1, 1, false}));

TEST_F(OutputsTest, AWidePictureIsImportedAt2000PixelsWideWithTheSizeMessage) {
  Start();
  // Expected before the import, since the message comes up during it. It names the old size and
  // then the new one.
  prompt_.Expect(kInformation, ImageTooLargeMessage(4000, 1000, 2000, 500));
  Import(Picture("wide.png", 4000, 1000));
  ASSERT_EQ(Network().BackgroundImagesCount, 1);
  // The images are counted from 1, so the first import is at index 1 and not 0.
  const TBackgroundImage& image = Network().BackgroundImages[1];
  EXPECT_EQ(image.ImageType, TBackgroundImageEnum::BackgroundImageBitmap);
  EXPECT_EQ(image.ImageStretchWidth, 2000);
  EXPECT_EQ(image.ImageStretchHeight, 500);
  // A 24-bit bitmap, the same in both copies.
  int width = 0, height = 0;
  // The size is read from the stored bytes, so the pixels themselves must have been scaled and not
  // just the stretch size.
  ASSERT_TRUE(ReadBitmapSize(image.Bitmap.Bytes, width, height));
  EXPECT_EQ(width, 2000);
  EXPECT_EQ(height, 500);
  EXPECT_EQ(ReadBitmapBitCount(image.Bitmap.Bytes), 24);
  EXPECT_EQ(image.BitmapAdjusted, image.Bitmap);
  EXPECT_TRUE(image.MetaFile.Empty());
  // A third across and an eighth down the visible drawing.
  EXPECT_EQ(image.ImageX,
            State().MetaFileOffsetX + static_cast<int>(Form().View().VisibleWidth() / 3.0 / State().MetaFileScale));
  // Dividing by the scale turns screen pixels into drawing units: 800 visible pixels at scale 0.5
  // give 100 pixels, or 200 units, below the offset. The cast drops the fraction.
  EXPECT_EQ(image.ImageY,
            State().MetaFileOffsetY + static_cast<int>(Form().View().VisibleHeight() / 8.0 / State().MetaFileScale));
  EXPECT_EQ(image.DisplayLayer, 2);
  EXPECT_EQ(image.ImageOpacity, 100);
  EXPECT_FALSE(image.UseGreyScale || image.HideImage || image.Selected);
}

TEST_F(OutputsTest, ATallPictureIsImportedAt2000PixelsHigh) {
  Start();
  // The same 4 : 1 shape turned on its side, so that scaling by the height is covered too.
  prompt_.Expect(kInformation, ImageTooLargeMessage(1000, 4000, 500, 2000));
  Import(Picture("tall.png", 1000, 4000));
  ASSERT_EQ(Network().BackgroundImagesCount, 1);
  EXPECT_EQ(Network().BackgroundImages[1].ImageStretchWidth, 500);
  EXPECT_EQ(Network().BackgroundImages[1].ImageStretchHeight, 2000);
}

TEST_F(OutputsTest, APictureOf2000PixelsSquareIsImportedUnchangedWithoutAMessage) {
  Start();
  Import(Picture("square.png", 2000, 2000));
  ASSERT_EQ(Network().BackgroundImagesCount, 1);
  EXPECT_EQ(Network().BackgroundImages[1].ImageStretchWidth, 2000);
  EXPECT_EQ(Network().BackgroundImages[1].ImageStretchHeight, 2000);
  // 2000 is still within the limit, so no size message may appear.
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(OutputsTest, AnUpperCaseWmfExtensionTakesTheMetafilePath) {
  Start();
  // The extension is in capitals on purpose: the choice of the metafile path must not depend on
  // letter case.
  const fs::path file = temp_.WriteFile("work/DRAWING.WMF", PlaceableMetafile());
  Import(file);
  ASSERT_EQ(Network().BackgroundImagesCount, 1);
  const TBackgroundImage& image = Network().BackgroundImages[1];
  // Rasterised: a bitmap of the metafile's shape (2 : 1).
  EXPECT_EQ(image.ImageType, TBackgroundImageEnum::BackgroundImageBitmap);
  EXPECT_EQ(image.Bitmap.Kind, TPictureKind::Bitmap);
  // A height of zero would make the division in the next check meaningless, so the test stops here
  // first.
  ASSERT_GT(image.ImageStretchHeight, 0);
  // The tolerance allows for the rounding of the width and height to whole pixels.
  EXPECT_NEAR(static_cast<double>(image.ImageStretchWidth) / image.ImageStretchHeight, 2.0, 0.05);
}

TEST_F(OutputsTest, AnEnhancedMetafileIsImportedAsABitmap) {
  Start();
  Import(temp_.WriteFile("work/plan.emf", RectangleEnhancedMetafile()));
  ASSERT_EQ(Network().BackgroundImagesCount, 1);
  const TBackgroundImage& image = Network().BackgroundImages[1];
  EXPECT_EQ(image.ImageType, TBackgroundImageEnum::BackgroundImageBitmap);
  EXPECT_EQ(ReadBitmapBitCount(image.BitmapAdjusted.Bytes), 24);
  ASSERT_GT(image.ImageStretchHeight, 0);
  EXPECT_NEAR(static_cast<double>(image.ImageStretchWidth) / image.ImageStretchHeight, 2.0, 0.1);
  // The rectangle's red is in the picture.
  TRgbImage pixels;
  ASSERT_TRUE(DecodeBitmap(image.Bitmap.Bytes, pixels));
  // Three bytes per pixel, row after row. In a 200 x 100 picture the middle pixel would start at
  // (50 * 200 + 100) * 3 = 30300.
  const std::size_t middle = (static_cast<std::size_t>(pixels.Height / 2) * pixels.Width + pixels.Width / 2) * 3;
  EXPECT_GT(pixels.Pixels[middle], 200);
  // Two bytes after the red value is the blue one. High red with low blue shows both that the
  // rectangle was filled and that the colours were not swapped.
  EXPECT_LT(pixels.Pixels[middle + 2], 60);
}

TEST_F(OutputsTest, ADamagedMetafileLeavesTheCountUnchanged) {
  Start();
  const fs::path wmf = temp_.WriteFile("work/broken.wmf", "not a metafile");
  prompt_.Expect(kInformation, NotLoaded(wmf, "The file is not a metafile that can be converted."));
  Import(wmf);
  // 200 bytes are more than the 88 of an enhanced metafile header, so the file is not simply too
  // short to hold one.
  const fs::path emf = temp_.WriteFile("work/broken.emf", std::string(200, '\x01'));
  prompt_.Expect(kInformation, NotLoaded(emf, "The file is not a metafile that can be converted."));
  Import(emf);
  EXPECT_EQ(Network().BackgroundImagesCount, 0);
}

TEST_F(OutputsTest, TheEleventhImportIsRefused) {
  Start();
  const fs::path file = Picture("small.png", 40, 30);
  // The same file can be imported again and again; each import takes a place of its own. The check
  // after the loop ties the constant to 10.
  for (int i = 1; i <= kMaxBackgroundImages; ++i) Import(file);
  ASSERT_EQ(Network().BackgroundImagesCount, 10);
  prompt_.Expect(kInformation, MaxBackgroundImagesMessage());
  EXPECT_EQ(MaxBackgroundImagesMessage(),
            "Max number of background images is 10\r\rNo further images can be imported.\r\r");
  Import(file);
  EXPECT_EQ(Network().BackgroundImagesCount, 10);
}

TEST_F(OutputsTest, ADamagedPictureLeavesTheCountUnchanged) {
  Start();
  // The text begins with a genuine PNG signature, so the file looks like a picture until its
  // content is decoded.
  const fs::path file = temp_.WriteFile("work/damaged.png", "\x89PNG\r\n\x1a\n this is no picture at all");
  prompt_.Expect(kInformation, NotLoaded(file, "The file is not a picture that can be decoded."));
  Import(file);
  EXPECT_EQ(Network().BackgroundImagesCount, 0);
  // Not just the count but also the first place must be untouched, so a failed import may not
  // leave half a picture behind.
  EXPECT_TRUE(Network().BackgroundImages[1].Bitmap.Empty());
}

// A picture cut short or damaged inside would come in with a grey part or a
// corrupt band: it is refused with the load message instead.
TEST_F(OutputsTest, ADamagedPictureIsRefusedWithTheLoadMessage) {
  Start();
  // All damaged pictures go through one window in turn, which also shows that a refusal does not
  // spoil the next import.
  for (const TDamagedPicture& picture : DamagedPictures()) {
    SCOPED_TRACE(picture.Name);
    const fs::path file =
        temp_.WriteFile(fs::path("work") / picture.Name, std::string(picture.Bytes.begin(), picture.Bytes.end()));
    prompt_.Expect(kInformation, NotLoaded(file, "The picture in the file is cut short or damaged."));
    Import(file);
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_EQ(Network().BackgroundImagesCount, 0);
    EXPECT_TRUE(Network().BackgroundImages[1].Bitmap.Empty());
  }
  // The whole file comes in.
  const std::vector<std::uint8_t> whole = PatternJpeg(320, 240);
  Import(temp_.WriteFile("work/whole.jpg", std::string(whole.begin(), whole.end())));
  EXPECT_EQ(Network().BackgroundImagesCount, 1);
}

TEST_F(OutputsTest, AMissingPictureIsNotFound) {
  Start();
  // A missing file has a message of its own, followed by the system's words for the error.
  prompt_.Expect(kInformation, std::string(kImageFileNotFoundMessage) + "\r\r" + (Work() / "nowhere.png").string() +
                                   "\rNo such file or directory");
  Import(Work() / "nowhere.png");
  EXPECT_EQ(Network().BackgroundImagesCount, 0);
}

// What stands at a picture's name but is no picture file to read is named
// with the reader's reason, never called missing; a named pipe is refused
// without being opened for reading, so nothing waits on it.
class UnreadPicture : public OutputsTest, public ::testing::WithParamInterface<TFileStandIn> {};

TEST_P(UnreadPicture, IsNamedWithTheReason) {
  // Permission bits do not stop root from reading, so the case without read permission cannot be
  // set up there and is skipped.
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  Start();
  const fs::path file = Work() / "i.jpg";
  GetParam().Make(file);
  prompt_.Expect(kInformation, NotLoaded(file, GetParam().Reason));
  Import(file);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Network().BackgroundImagesCount, 0);
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadPicture,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kLinkLoopStandIn,
                                           kNoReadPermissionStandIn, kEmptyPictureStandIn, kRandomPictureStandIn),
                         FileStandInName);

// ---- Screen images ----

TEST_F(OutputsTest, TheScreenImageIsAJpegOfTheVisibleViewsSize) {
  Start({Example("General_LoopedWaterDistribution.cvn").string()});
  const fs::path file = Work() / "screen.jpg";
  dialogs_.Answers.push_back(file.string());
  Outputs().SaveScreenImage1Click();
  ASSERT_EQ(dialogs_.Requests.size(), 1U);
  EXPECT_EQ(dialogs_.Requests[0].Filter, "Corvane Screen Image (*.jpg)");
  // The proposed name is that of the shown system with its extension replaced.
  EXPECT_EQ(dialogs_.Requests[0].FileName, "General_LoopedWaterDistribution.jpg");
  QImageReader reader(QString::fromStdString(file.string()));
  EXPECT_EQ(reader.format(), "jpeg");
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull());
  // The size is that of the visible view and not of the whole drawing surface, which the SVG
  // further down covers.
  EXPECT_EQ(image.width(), Form().View().VisibleWidth());
  EXPECT_EQ(image.height(), Form().View().VisibleHeight());
  // The drawing is in it: not one colour.
  bool dark = false;
  // Every second pixel in both directions is sampled, and both loops stop at the first one darker
  // than mid-grey.
  for (int y = 0; y < image.height() && !dark; y += 2)
    for (int x = 0; x < image.width() && !dark; x += 2) dark = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(dark);
}

// The save dialog of a screen image starts where that dialog last showed a
// choice (screen images and system files share it), and before any choice
// in the shown system's folder: never in the folder the program was started
// from.
TEST_F(OutputsTest, TheScreenImageDialogStartsInItsLastFolderElseTheSystemsFolder) {
  const fs::path project = Work() / "project";
  fs::create_directories(project);
  const fs::path system = Example("General_LoopedWaterDistribution.cvn");
  // A copy in a folder of its own lets the test tell the system's folder apart from the work
  // folder.
  fs::copy_file(system, project / "Plant.cvn");
  Start({(project / "Plant.cvn").string()});
  // No answer is queued, so this dialog is recorded and then cancelled. It therefore leaves no
  // last folder behind.
  Outputs().SaveScreenImage1Click();
  ASSERT_EQ(dialogs_.Requests.size(), 1U);
  EXPECT_EQ(dialogs_.Requests[0].InitialFolder, project.string());
  EXPECT_EQ(dialogs_.Requests[0].FileName, "Plant.jpg");
  // A choice in another folder: the next screen image, picture or system
  // save starts there.
  const fs::path shots = Work() / "shots";
  fs::create_directories(shots);
  dialogs_.Answers.push_back((shots / "first.jpg").string());
  Outputs().SaveScreenImage1Click();
  EXPECT_TRUE(fs::is_regular_file(shots / "first.jpg"));
  // This and the next call are cancelled as well. They bring the requests to four: 0 before any
  // choice, 1 the saved JPEG, 2 the SVG and 3 the system.
  Outputs().SaveScree1Click();
  Form().Files().SaveFileAs();
  ASSERT_EQ(dialogs_.Requests.size(), 4U);
  EXPECT_EQ(dialogs_.Requests[2].InitialFolder, shots.string());
  EXPECT_EQ(dialogs_.Requests[2].FileName, "Plant.svg");
  EXPECT_EQ(dialogs_.Requests[3].InitialFolder, shots.string());
  // A system saved elsewhere moves the screen image's start with it.
  const fs::path saved = Work() / "saved";
  fs::create_directories(saved);
  dialogs_.Answers.push_back((saved / "Plant2.cvn").string());
  // Request 4 is this save and request 5 the screen image after it. The proposed name changes too,
  // because the shown system is now Plant2.
  ASSERT_TRUE(Form().Files().SaveFileAs());
  Outputs().SaveScreenImage1Click();
  ASSERT_EQ(dialogs_.Requests.size(), 6U);
  EXPECT_EQ(dialogs_.Requests[5].InitialFolder, saved.string());
  EXPECT_EQ(dialogs_.Requests[5].FileName, "Plant2.jpg");
}

TEST_F(OutputsTest, WithoutASystemFileTheScreenImageDialogStartsInTheSystemsFolder) {
  Start();
  Outputs().SaveScreenImage1Click();
  ASSERT_EQ(dialogs_.Requests.size(), 1U);
  // With no file loaded there is no folder to take from the system, so the start falls back to the
  // CorvaneSystems folder of the user.
  EXPECT_EQ(dialogs_.Requests[0].InitialFolder, (UserFolder() / "CorvaneSystems").string());
}

TEST_F(OutputsTest, AnExistingScreenImageIsKeptWhenTheOverwriteIsDeclined) {
  Start();
  // The short text stands for an earlier image. Reading back the same three bytes shows that the
  // file was neither replaced nor emptied.
  const fs::path file = temp_.WriteFile("work/screen.jpg", "old");
  dialogs_.Answers.push_back(file.string());
  prompt_.Expect(kConfirmation, kOverwriteQuestion, TModalResult::mrNo);
  Outputs().SaveScreenImage1Click();
  EXPECT_EQ(FileBytes(file), std::vector<std::uint8_t>({'o', 'l', 'd'}));
}

// A screen image saved over an old one that fails part-way (a full disk)
// leaves the old file whole, and the box says why.
class ScreenImageOverAnOldOne : public OutputsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenImageOverAnOldOne, ThatFailsKeepsTheOldFile) {
  const bool svg = GetParam();
  Start({Example("General_LoopedWaterDistribution.cvn").string()});
  const fs::path file = temp_.WriteFile(svg ? "work/screen.svg" : "work/screen.jpg", "old");
  dialogs_.Answers.push_back(file.string());
  // The two messages must come in this order: consent to overwrite, then the failure. Consent
  // alone must not cost the user the old file.
  prompt_.Expect(kConfirmation, kOverwriteQuestion, TModalResult::mrYes);
  prompt_.Expect(kInformation, ScreenImageNotSavedMessage(
                                   file.string(), "Cannot write file " + file.string() + ": No space left on device"));
  {
    // The failure lasts as long as this object, so the block ends before the old file is read
    // back.
    const TWriteFailureInjection full(10);
    if (svg) {
      Outputs().SaveScree1Click();
    } else {
      Outputs().SaveScreenImage1Click();
    }
    // Shows that a write really was made to fail, so the old file did not survive merely because
    // nothing was written.
    EXPECT_EQ(full.FailedWrites(), 1);
  }
  EXPECT_EQ(FileBytes(file), std::vector<std::uint8_t>({'o', 'l', 'd'}));
}

// False runs the JPEG case and true the SVG case.
INSTANTIATE_TEST_SUITE_P(JpegAndSvg, ScreenImageOverAnOldOne, ::testing::Bool());

TEST_F(OutputsTest, TheWholeSurfaceSavesAsAnSvgThatRenders) {
  Start({Example("General_LoopedWaterDistribution.cvn").string()});
  const fs::path file = Work() / "surface.svg";
  dialogs_.Answers.push_back(file.string());
  Outputs().SaveScree1Click();
  EXPECT_EQ(dialogs_.Requests.at(0).Filter, "Corvane Screen Image (*.svg)");
  QSvgRenderer renderer(QString::fromStdString(file.string()));
  ASSERT_TRUE(renderer.isValid());
  // The view box is the full drawing surface, whatever part of it the window shows.
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, kDrawingWidth, kDrawingHeight));
  QImage image(1263, 667, QImage::Format_RGB32);
  // The white ground makes each pixel that the SVG paints countable below.
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  int marked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) marked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
  // Some 842,000 pixels are examined. Asking for more than 1000 coloured ones tells a real drawing
  // from a blank or nearly blank picture.
  EXPECT_GT(marked, 1000);
}

// ---- E-mail ----

TEST_F(OutputsTest, EmailingTheSystemMakesTheMissingWorkFolderAndAttachesTheSystem) {
  Start({Example("Common_PumpedTankTransfer.cvn").string()});
  const TWorkFolderScope work(temp_.Path() / "run");
  // The folder must be absent at the start, or the test would not show that the command makes it.
  ASSERT_FALSE(fs::exists(work.Folder()));
  Outputs().Emai1Click();
  const fs::path file = work.Folder() / "CorvaneSystem.cvn";
  ASSERT_TRUE(fs::is_regular_file(file));
  // The attachment is loaded into a fresh network, so its pipe count comes from the file and not
  // from the shown system.
  TNetwork reread;
  TScriptedPrompt quiet;
  ASSERT_TRUE(reread.LoadSystemFile(file, quiet));
  EXPECT_EQ(reread.GetPipeCount(), Network().GetPipeCount());
  // One wait of 2000 milliseconds, against 500 for a screen image.
  EXPECT_EQ(clock_.waits, std::vector<int>({2000}));
  // The expected call is built from the same list that the command should pass on, in its order;
  // the text of some entries is then checked by position below.
  std::string expected = "SendEmail";
  for (const auto& [name, value] : EmailSystemList(file.string())) expected += " " + name + "=" + value;
  EXPECT_EQ(StubPorts().SendEmail.Calls, std::vector<std::string>({expected}));
  EXPECT_EQ(EmailSystemList("F").at(4), (std::pair<std::string, std::string>("attachment0", "F")));
  // No recipient: the person types one into the mail program.
  EXPECT_EQ(EmailSystemList("F").at(0), (std::pair<std::string, std::string>("to", "")));
  EXPECT_EQ(EmailScreenImageList("F").at(0), (std::pair<std::string, std::string>("to", "")));
  EXPECT_EQ(EmailSystemList("F").at(1).second, "Corvane - System Attached");
  EXPECT_EQ(EmailSystemList("F").at(3).second, std::string("\rCorvane systems can be viewed by downloading the "
                                                           "software from ") +
                                                   kMakerWebAddress + " and then opening the file.\r\r");
}

std::vector<std::uint8_t> OutputFileBytes(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(file, bytes)) << file;
  return bytes;
}

// A second e-mail never changes the attachment of the first, which the mail
// program may read only when that message is sent.
TEST_F(OutputsTest, EachEmailAttachesAFileOfItsOwn) {
  Start({Example("Common_PumpedTankTransfer.cvn").string()});
  const TWorkFolderScope work(temp_.Path() / "run");
  Outputs().Emai1Click();
  const fs::path first = work.Folder() / "CorvaneSystem.cvn";
  ASSERT_TRUE(fs::is_regular_file(first));
  const std::vector<std::uint8_t> firstBytes = OutputFileBytes(first);
  // Emptying the system makes the second attachment differ from the first, so a shared or
  // overwritten file would show up in the comparisons.
  Network().Clear();
  Outputs().Emai1Click();
  const fs::path second = work.Folder() / "CorvaneSystem_2.cvn";
  ASSERT_TRUE(fs::is_regular_file(second));
  // The first file is read again after the second e-mail and must still hold the bytes saved
  // earlier.
  EXPECT_EQ(OutputFileBytes(first), firstBytes);
  EXPECT_NE(OutputFileBytes(second), firstBytes);
  ASSERT_EQ(StubPorts().SendEmail.Calls.size(), 2U);
  EXPECT_NE(StubPorts().SendEmail.Calls[1].find("attachment0=" + second.string()), std::string::npos);
  Outputs().EmailScreenImage1Click();
  // Screen images follow the same numbering: the first keeps the plain name and the second gets
  // _2.
  Outputs().EmailScreenImage1Click();
  EXPECT_TRUE(fs::is_regular_file(work.Folder() / "CVNImg.jpg"));
  EXPECT_TRUE(fs::is_regular_file(work.Folder() / "CVNImg_2.jpg"));
}

TEST_F(OutputsTest, EmailingTheScreenWritesTheImageAndWaitsHalfASecond) {
  Start();
  const TWorkFolderScope work(temp_.Path() / "run");
  Outputs().EmailScreenImage1Click();
  const fs::path file = work.Folder() / "CVNImg.jpg";
  // Loading the file back shows that it is a complete picture and not just an existing name.
  EXPECT_FALSE(QImage(QString::fromStdString(file.string())).isNull());
  EXPECT_EQ(clock_.waits, std::vector<int>({500}));
  ASSERT_EQ(StubPorts().SendEmail.Calls.size(), 1U);
  EXPECT_NE(StubPorts().SendEmail.Calls[0].find("subject=Corvane - ScreenShot Attached"), std::string::npos);
  EXPECT_NE(StubPorts().SendEmail.Calls[0].find("attachment0=" + file.string()), std::string::npos);
}

TEST_F(OutputsTest, AWorkFolderThatCannotBeMadeIsSaidAndNoEmailIsPrepared) {
  Start();
  const TWorkFolderScope work(temp_.Path() / "run");
  // A plain file takes the place where the work folder should be made, so creating it must fail.
  temp_.WriteFile("run/corvane", "a file where the folder should be");
  prompt_.Expect(kInformation,
                 EmailWorkFolderFailedMessage(work.Folder().string() + "/", "The folder " + work.Folder().string() +
                                                                                " is not a folder. Remove it and try "
                                                                                "again."));
  Outputs().Emai1Click();
  EXPECT_TRUE(StubPorts().SendEmail.Calls.empty());
  // No wait either: the command has to stop at the folder, before it comes to the pause that
  // precedes an e-mail.
  EXPECT_TRUE(clock_.waits.empty());
}

// ---- Screenshots ----

TEST_F(OutputsTest, AScreenshotWithNoFileIsNamedByTheDateAndTime) {
  Start();
  std::string name;
  bool success = false;
  // No system file is loaded, so the name is made from the clock; the name passed first does not
  // appear in it.
  Outputs().GenerateAppScreenshot("ignored.cvn", Work().string(), 0x0000FF, 5, name, success);
  EXPECT_TRUE(success);
  EXPECT_EQ(name, "CorvaneScreenshot-2026-03-04-050607.jpg");
  const QImage image(QString::fromStdString((Work() / name).string()));
  ASSERT_FALSE(image.isNull());
  // The border of 5 pixels lies on both sides, so each dimension grows by 2 * 5 = 10.
  EXPECT_EQ(image.width(), Form().width() + 10);
  EXPECT_EQ(image.height(), Form().height() + 10);
  // The border in the given colour (red).
  const QColor corner = image.pixelColor(1, 1);
  EXPECT_GT(corner.red(), 200);
  EXPECT_LT(corner.blue(), 60);
  // The status bar got its texts back.
  EXPECT_EQ(Form().StatusBarPanels[0]->text(), " ");
}

TEST_F(OutputsTest, AScreenshotIsNamedAfterTheSystemAndFailsIntoAMissingFolder) {
  Start({SmallSystem("Plant.cvn").string()});
  std::string name;
  // Starts as true so that the call itself must report the failure; the test above starts from
  // false for the same reason.
  bool success = true;
  Outputs().GenerateAppScreenshot("", (Work() / "missing").string(), 0, 0, name, success);
  // The name is filled in even though nothing could be saved.
  EXPECT_EQ(name, "Plant.jpg");
  EXPECT_FALSE(success);
  // A missing target folder is not made on the way.
  EXPECT_FALSE(fs::exists(Work() / "missing"));
}

// ---- Printing ----

struct TPosterCase {
  // IW and IH are the image's size, TW and TH the space to fill, and the last two the expected
  // result.
  int IW, IH, TW, TH, Width, Height;
};

class PosterSizeTest : public ::testing::TestWithParam<TPosterCase> {};

TEST_P(PosterSizeTest, TheImageIsScaledByTheSmallerRatio) {
  const TPosterCase& c = GetParam();
  const TPosterImageSize size = PosterImageSize(c.IW, c.IH, c.TW, c.TH);
  EXPECT_EQ(size.Width, c.Width);
  EXPECT_EQ(size.Height, c.Height);
}

// In the first row the ratios are 2000 / 4096 = 0.488 and 1000 / 1024 = 0.977. The smaller one
// gives 2000 x 500, so nothing sticks out. An image without width gives 0 x 0 and no division by
// zero.
INSTANTIATE_TEST_SUITE_P(Table, PosterSizeTest,
                         ::testing::Values(TPosterCase{4096, 1024, 2000, 1000, 2000, 500},   // wider: fills the width
                                           TPosterCase{1000, 1000, 4000, 2000, 2000, 2000},  // taller: the height
                                           TPosterCase{4096, 2048, 8000, 3000, 6000, 3000},
                                           TPosterCase{0, 10, 100, 100, 0, 0}));

TEST_F(OutputsTest, PrintingOnTwoSheetsAcrossPutsTheHeadingOnTheFirstOnly) {
  Start({Example("General_LoopedWaterDistribution.cvn").string()});
  const fs::path pdf = Work() / "printed.pdf";
  QPrinter& printer = Outputs().Printer();
  // Writing to a PDF file lets the pages be examined and needs no real printer. It has to be set
  // before printing starts.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  // Two sheets across and one down, so two pages are expected.
  Outputs().PrintImageDisplayedOnScreen("Looped Main Heading", 2, 1);
  // The window must accept input again once the print is done.
  EXPECT_TRUE(Form().isEnabled());
  ASSERT_TRUE(fs::is_regular_file(pdf));
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_NE(PdfText(pdf, 1).find("Looped Main Heading"), std::string::npos);
  // find gives npos when the text is absent, so this check is the opposite of the one for page 1.
  EXPECT_EQ(PdfText(pdf, 2).find("Looped Main Heading"), std::string::npos);
}

TEST_F(OutputsTest, ThePrintDialogsPrintButtonPrintsTheDrawing) {
  Start({Example("Common_PumpedTankTransfer.cvn").string()});
  const fs::path pdf = Work() / "dialog.pdf";
  Outputs().Printer().setOutputFormat(QPrinter::PdfFormat);
  Outputs().Printer().setOutputFileName(QString::fromStdString(pdf.string()));
  // Closed without printing.
  Action("Print1")->trigger();
  EXPECT_EQ(StubPorts().PrintingForm.Calls, std::vector<std::string>({"OpenForm"}));
  EXPECT_FALSE(fs::exists(pdf));
  // The script plays the dialog's print button: a heading, one sheet across and two down. The
  // first showing had no script and so closed without printing.
  StubPorts().PrintingForm.PrintScript.push_back({"Pump Station", 1, 2});
  Action("Print1")->trigger();
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_NE(PdfText(pdf, 1).find("Pump Station"), std::string::npos);
  EXPECT_EQ(PdfText(pdf, 2).find("Pump Station"), std::string::npos);
  EXPECT_EQ(Action("Print1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

// With no printer installed, the printer is Qt's print to a PDF file
// without a file: Print asks where to write the PDF and prints there, each
// time; a print that fails still says so.
TEST_F(OutputsTest, WithoutAPrinterThePrintGoesToAPdfFileAskedFor) {
  Start({Example("Common_PumpedTankTransfer.cvn").string()});
  QPrinter& printer = Outputs().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The empty file name puts the printer into the state that makes Print ask for a file.
  printer.setOutputFileName(QString());
  const fs::path pdf = Work() / "printed.pdf";
  dialogs_.Answers.push_back(pdf.string());
  Outputs().PrintImageDisplayedOnScreen("Pump Station", 1, 2);
  ASSERT_EQ(dialogs_.Requests.size(), 1U);
  EXPECT_EQ(dialogs_.Requests[0].Filter, "PDF file (*.pdf)");
  EXPECT_EQ(dialogs_.Requests[0].DefaultExtension, ".pdf");
  EXPECT_EQ(dialogs_.Requests[0].FileName, "Common_PumpedTankTransfer.pdf");
  EXPECT_EQ(dialogs_.Requests[0].InitialFolder, Work().string());
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_NE(PdfText(pdf, 1).find("Pump Station"), std::string::npos);
  // The chosen name must not stay with the printer, or the next print would write there without
  // asking.
  EXPECT_TRUE(printer.outputFileName().isEmpty());
  EXPECT_TRUE(Form().isEnabled());
  // Cancelled: nothing printed, nothing said.
  Outputs().PrintImageDisplayedOnScreen("Pump Station", 1, 1);
  // A second request was made although the first print had been given a file, so the question does
  // come each time.
  EXPECT_EQ(dialogs_.Requests.size(), 2U);
  EXPECT_TRUE(Form().isEnabled());
  // A file that cannot be written: the print failed.
  const fs::path nowhere = Work() / "missing" / "printed.pdf";
  dialogs_.Answers.push_back(nowhere.string());
  // Just part of the message is compared, so the test does not depend on the words around it.
  prompt_.ExpectContaining(kInformation, kPrinterCorruptMessage);
  Outputs().PrintImageDisplayedOnScreen("Pump Station", 1, 1);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_TRUE(Form().isEnabled());
}

TEST_F(OutputsTest, PrintingWhileTheLastJobIsStillPrintingIsRefused) {
  Start();
  const fs::path pdf = Work() / "busy.pdf";
  QPrinter& printer = Outputs().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  // A painter that is open on the printer keeps it active, which is how an unfinished job looks to
  // the controller.
  QPainter busy(&printer);
  ASSERT_EQ(printer.printerState(), QPrinter::Active);
  prompt_.Expect(kInformation, kAlreadyPrintingMessage);
  Outputs().PrintImageDisplayedOnScreen("Heading", 1, 1);
  // Ends the job that the test itself began, once the refusal has been given.
  busy.end();
  // The refusal must not leave the window disabled.
  EXPECT_TRUE(Form().isEnabled());
}

}  // namespace
}  // namespace corvane::testing
