// The pump data dialog's pictures, driven through its real widgets: the
// digitiser from a drawn data sheet to the pump's points, the logo, the
// faded sheet under the graph and the PDF data sheet.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "drawing/pdf_document.h"
#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/util.h"
#include "items/pump_file.h"
#include "mainwindow/pdf_controller.h"
#include "pump_form_fixture.h"
#include "pumps/core/pump_digitiser.h"
#include "pumps/core/pump_sheet_image.h"
#include "pumps/pump_sheet_image_form.h"
#include "pumps/pump_sheet_writer.h"
#include "support/damaged_pictures.h"
#include "support/pdf_text.h"
#include "support/person_input.h"
#include "support/work_folder_scope.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The drawn sheet: an X axis from pixel (100, 500) to (700, 500) over 0 to
// 0.15 m³/s and a Y axis up to (100, 100) over 0 to 60 m, with the curve
// H = 50 - 2000 Q².
constexpr int kX0 = 100, kX1 = 700, kY0 = 500, kY1 = 100;
// Full scale at the far end of each axis. The X axis spans 600 pixels, so one pixel is 0.15 / 600
// = 0.00025 m³/s; the Y axis spans 400 pixels, so one pixel is 60 / 400 = 0.15 m.
constexpr double kFlowMax = 0.15, kHeadMax = 60;
// The true head of the drawn curve, which picked points are compared with: at 0.06 m³/s it gives
// 50 - 2000 * 0.0036 = 42.8 m.
double CurveHead(double q) { return 50 - 2000 * q * q; }
// Pixel column of a flow, for example 0.03 m³/s at 100 + 0.2 * 600 = 220.
int FlowPixel(double q) { return static_cast<int>(std::lround(kX0 + q / kFlowMax * (kX1 - kX0))); }
// Pixel row of a head. Rows count downwards, so the head is taken off kY0: 42.8 m lies at 500 -
// 285.33 = 214.67, which rounds to row 215 and reads back as 42.75 m.
int HeadPixel(double h) { return static_cast<int>(std::lround(kY0 - h / kHeadMax * (kY0 - kY1))); }
// The flows picked on the curve. They fall on the whole columns 100, 220, 340, 460 and 580, so no
// flow is lost to rounding; a flow between two columns would break the 1e-9 comparisons below.
constexpr double kFlows[] = {0, 0.03, 0.06, 0.09, 0.12};

// 4 March 2026, 14:05:09.
class TSheetClock : public IClock {
 public:
  // The time stands still, so the stamp in a sheet's file name is known beforehand; SheetFile()
  // spells the same moment as 20260304140509.
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
  // Returns at once, so code that waits through this clock does not slow the tests down.
  void Wait(int) const override {}
};

// Fixture for the pictures and the data sheet. OpenFromPipePanel opens the pump dialog and runs
// the lambda it is given while the dialog is up. Inside it, a ModalLoop set on the digitiser's
// form runs in place of a person at that form, so it has to be set before the click that opens the
// form.
class PumpSheetTest : public PumpFormTest {
 protected:
  // The clock is set before the base fixture builds its objects, so they see the fixed time from
  // the start. The work folder comes last because its path is made from Work() of the base
  // fixture.
  void SetUp() override {
    SetClock(&clock_);
    PumpFormTest::SetUp();
    workFolder_ = std::make_unique<TWorkFolderScope>(Work() / "run");
  }
  // Takes things down in the opposite order. The clock pointer has to be cleared here: clock_ is a
  // member and goes with the fixture, and a pointer left behind would dangle in the next test.
  void TearDown() override {
    PumpFormTest::TearDown();
    workFolder_.reset();
    SetClock(nullptr);
  }

  // The picture refused with the message given, both as the pump's logo and
  // as the digitiser's sheet, which stays at its first step; the pump keeps
  // neither.
  void ExpectRefusedAsLogoAndAsSheet(const fs::path& file, const std::string& message) {
    prompt_.AnswerEverything = true;
    TPump after;
    std::string logoMessage;
    std::string sheetMessage;
    // Starts as true, so that a form which never opened cannot pass for one that stayed at its
    // first step.
    bool secondStepOpen = true;
    OpenFromPipePanel([&](TPumpDataForm& d) {
      // The messages asked so far are counted first, because Asked() keeps growing over several
      // calls. A message counts as this picture's when the list has become longer; otherwise the
      // text stays empty and the comparison below fails.
      const std::size_t before = prompt_.Asked().size();
      // The path the next file dialog hands back. Each import takes one, so a second one is added
      // for the sheet below.
      dialogs_.Answers.push_back(file.string());
      d.ImportLogoImageontograph1Click();
      logoMessage = prompt_.Asked().size() > before ? prompt_.Asked().back().Text : "";
      const std::size_t asked = prompt_.Asked().size();
      dialogs_.Answers.push_back(file.string());
      d.SheetImageForm().ModalLoop = [&](QDialog&) {
        SClick("BitBtnImportPumpSheet");
        if (prompt_.Asked().size() > asked) sheetMessage = prompt_.Asked().back().Text;
        // The X maximum field is enabled once a sheet has been accepted, so its state tells which
        // step the form is at.
        secondStepOpen = S<QWidget>("RightEditXMax")->isEnabled();
        SClick("BitBtnCancel");
      };
      Click("BitBtnImportCurveImage");
      // Copied while the dialog is still up, since the working pump belongs to the dialog.
      after.CopyPump(d.WorkingPump());
      Click("BitBtnCancelPump");
    });
    EXPECT_EQ(logoMessage, message);
    EXPECT_EQ(sheetMessage, message);
    EXPECT_FALSE(after.ImportedLogoLoaded);
    EXPECT_FALSE(secondStepOpen);
    EXPECT_FALSE(after.ImportedPumpSheet.Imported);
  }

  // A sheet of its own of the pump, with the data point of the dialog's
  // flow field, as the dialog's command writes it.
  std::string WriteSheet(const TPump& pump, TPdfDocument& doc) {
    // Reads the flow field of the open dialog, so it has to be called inside the OpenFromPipePanel
    // lambda. The path returned is that of the file written, which a caller can hand to PdfText.
    TPumpSheetWriter writer(prompt_);
    return writer.WriteSheetDocument(*State().CurrentNetwork, Pipe(), pump,
                                     D<QLineEdit>("RightEditFlow")->text().toStdString(), doc, State().ResultsMode,
                                     Clock());
  }

  // Draws the sheet in the size in which the digitiser keeps its picture. A pixel drawn here is
  // therefore the same pixel ClickPicture presses later, with no scaling between them.
  fs::path DrawSheet() {
    QImage image(kSheetPictureWidth, kSheetPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The painter lives in a block of its own, so that it has finished with the image before the
      // image is saved.
      QPainter p(&image);
      // The maker's grid and caption, which show through the fading.
      p.setPen(QPen(QColor(200, 120, 120), 1));
      // A line for every 10 m. Multiplying before dividing keeps the last line on the axis end: 6
      // * 400 / 6 is 400, whereas 6 * (400 / 6) in whole numbers would stop at 396.
      for (int i = 1; i <= 6; ++i) p.drawLine(kX0, kY0 - i * (kY0 - kY1) / 6, kX1, kY0 - i * (kY0 - kY1) / 6);
      // A line for every 100 pixels, which is 0.025 m³/s.
      for (int i = 1; i <= 6; ++i) p.drawLine(kX0 + i * (kX1 - kX0) / 6, kY0, kX0 + i * (kX1 - kX0) / 6, kY1);
      QFont font("Arial");
      font.setPixelSize(28);
      p.setFont(font);
      p.drawText(kX0 + 260, kY0 - 60, "Maker's curve 1450 rpm");
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(kX0, kY0, kX1, kY0);
      p.drawLine(kX0, kY0, kX0, kY1);
      p.setPen(QPen(QColor(0, 0, 200), 3));
      QPainterPath curve;
      for (int i = 0; i <= 100; ++i) {
        // The curve runs on to 0.13 m³/s, a little past the last picked flow of 0.12, and ends at
        // a head of 16.2 m, still inside the axes.
        const double q = 0.13 * i / 100;
        const QPointF at(kX0 + q / kFlowMax * (kX1 - kX0), kY0 - CurveHead(q) / kHeadMax * (kY0 - kY1));
        // The path has to be moved to its first point. A QPainterPath that begins with lineTo
        // starts at (0, 0) and would draw a stray line from the corner of the picture.
        if (i == 0) {
          curve.moveTo(at);
        } else {
          curve.lineTo(at);
        }
      }
      p.drawPath(curve);
    }
    const fs::path file = Work() / "sheet.png";
    // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a path.
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    return file;
  }

  // Finds a control of the digitiser's form by its object name, while the pump dialog is open. An
  // unknown name or a wrong type records a failure and gives null; it does not stop the test.
  template <class T>
  T* S(const char* name) {
    T* found = Dialog().SheetImageForm().findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Clicks with the mouse, after making sure that the button is enabled: a click on a disabled
  // button would do nothing, and the test would fail later for a reason hard to see. The ASSERT
  // leaves this helper, not the calling test.
  void SClick(const char* name) {
    auto* b = S<QAbstractButton>(name);
    ASSERT_TRUE(b != nullptr && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Replaces the text key by key instead of with setText, so that the field's own validation and
  // its reactions to editing run as they do for a person.
  void SType(const char* name, const std::string& text) {
    auto* e = S<QLineEdit>(name);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromStdString(text));
  }
  // Qt sends activated when a person picks an entry but not on setCurrentIndex, so it is sent by
  // hand. It also goes out when the index is the one already chosen, which the NPSHr unit test
  // relies on.
  void SChoose(const char* name, int index) {
    auto* c = S<QComboBox>(name);
    ASSERT_NE(c, nullptr);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  // The position is relative to the overlay, which takes the pixel coordinates of the drawn sheet.
  void ClickPicture(int x, int y) {
    QTest::mouseClick(S<QWidget>("PumpSheetImageOverlay"), Qt::LeftButton, {}, QPoint(x, y));
  }

  // Imports the drawn sheet, calibrates it, picks the five points with
  // efficiencies and NPSHr and saves.
  void Digitise(TPumpSheetImageForm&) {
    PickPoints(0);  // m³/sec
    SavePoints();
  }
  // Imports the drawn sheet, calibrates it with the X axis in the flow unit
  // of the list's entry and picks the five points (NPSHr 1 to 4 m from the
  // second point on).
  void PickPoints(int FlowUnitIndex) {
    // The steps follow the order of the form: the picture, the X axis, the Y axis, then the
    // points. For each axis the maximum and the unit are entered before its button is clicked,
    // because the form refuses to start an axis without them.
    SClick("BitBtnImportPumpSheet");
    SType("RightEditXMax", "0.15");
    SChoose("ComboBoxXUnits", FlowUnitIndex);
    SClick("BitBtnSelectXAxis");
    // The first click marks the axis at its minimum, the second at its maximum.
    ClickPicture(kX0, kY0);
    ClickPicture(kX1, kY0);
    SType("RightEditYMax", "60");
    SChoose("ComboBoxYUnits", 0);  // m Fluid
    SClick("BitBtnSelectYAxis");
    ClickPicture(kX0, kY0);
    ClickPicture(kX0, kY1);
    SClick("BitBtnSelectPoints");
    for (int i = 0; i < 5; ++i) {
      // Clicks the pixel nearest to the curve. The column is exact, while the row is rounded, so
      // the head read back can differ slightly from the formula.
      ClickPicture(FlowPixel(kFlows[i]), HeadPixel(CurveHead(kFlows[i])));
      // The point at zero flow gets neither value. The others get 50, 60, 70 and 80 % with NPSHr
      // 1, 2, 3 and 4. The form counts points from 1, so i = 2 is its point 3, with 60 % and 2 m.
      if (i > 0) {
        SType("RightEditEffic", std::to_string(40 + 10 * i));
        SType("RightEditNPSHr", std::to_string(i));
        SClick("ButtonSaveEfficNSPHr");
      }
    }
  }
  // Types the speed and diameter (1450 rpm, 0.3 m) and saves.
  void SavePoints() {
    // The diameter's unit is chosen before the number is typed, so that 0.3 is entered as metres.
    // The last click saves and may raise questions, so expected prompts have to be set before this
    // call.
    SType("RightEditSpeed", "1450");
    SChoose("ComboBoxImpellerDiameterUnits", 0);  // m
    SType("RightEditDiameter", "0.3");
    SClick("BitBtnSavePoints");
  }

  TSheetClock clock_;
  std::unique_ptr<TWorkFolderScope> workFolder_;
};

// Opens the digitiser twice from one dialog: the first run picks and saves the points, the second
// reads back what the form restored. The pump is then taken through a file of its own.
TEST_F(PumpSheetTest, ADrawnSheetDigitisedGivesTheCurvesPointsAndReopensAsLeft) {
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  // This question is answered No, while the other questions take the general answer.
  prompt_.AnswerNoContaining = {"Previous pump details may exist"};
  TPump digitised;
  std::vector<TDigitisedPoint> reopened;
  TImportedPumpSheet reopenedAxes;
  std::string diameterUnits;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog&) {
      QApplication::processEvents();
      Digitise(d.SheetImageForm());
    };
    Click("BitBtnImportCurveImage");
    digitised.CopyPump(d.WorkingPump());
    // Opened again: the same calibration and points.
    d.SheetImageForm().ModalLoop = [&](QDialog&) {
      // Read through a reference to the form's own digitiser, so the values have to be copied out
      // before the form closes. Its points count from 1.
      const TDigitiser& g = d.SheetImageForm().Digitiser();
      for (int i = 1; i <= g.Count; ++i) reopened.push_back(g.Point(i));
      reopenedAxes = g.Axes;
      // The entries of the unit list and the one shown are joined into one string, so a single
      // comparison checks their texts, their order and the current choice.
      const auto* units = d.SheetImageForm().findChild<QComboBox*>("ComboBoxImpellerDiameterUnits");
      for (int i = 0; units != nullptr && i < units->count(); ++i)
        diameterUnits += units->itemText(i).toStdString() + ";";
      if (units != nullptr) diameterUnits += "shown " + units->currentText().toStdString();
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  const TPumpPoints& points = digitised.PumpPoints;
  ASSERT_EQ(points.PointsCount, 5);
  // A click can only hit a whole row, so a head is compared to within one pixel: 60 / 400 = 0.15
  // m.
  const double headPerPixel = kHeadMax / (kY0 - kY1);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(points.Points[i].Flow_m3s, kFlows[i - 1], 1e-9) << i;
    EXPECT_NEAR(points.Points[i].Head_mHd, CurveHead(kFlows[i - 1]), headPerPixel) << i;
  }
  // Point 3 was picked with i = 2, so its efficiency is 40 + 10 * 2.
  EXPECT_EQ(points.Points[3].EfficiencyPercent, 60);
  EXPECT_NEAR(points.Points[5].NPSHr_mHd, 4, 1e-9);
  // The Y axis was calibrated in metres of fluid, so the heads are not marked as metres of water.
  EXPECT_FALSE(points.SetHead_Stored_mH2O);
  EXPECT_EQ(digitised.Speed_rpm, 1450);
  EXPECT_DOUBLE_EQ(digitised.ImpellerDiameter_m, 0.3);
  // The kept minimum impeller (0.18 m) lies below 65 % of the new 0.3 m.
  bool offered = false;
  for (const TPromptRequest& r : prompt_.Asked()) {
    offered |= r.Text ==
               "Previous Minimum Impeller Diameter is 0.180m\r\rMinimum Predictable Impeller Diameter is "
               "0.195m\r\rSet the Minimum Impeller Diameter to 0.195m ?\r\r";
  }
  EXPECT_TRUE(offered);
  // 65 % of 0.3 m is 0.195 m; the offered minimum was accepted and replaces the 0.18 m.
  EXPECT_NEAR(digitised.PumpImpellerDiameterMin_m, 0.195, 1e-12);
  const TImportedPumpSheet& s = digitised.ImportedPumpSheet;
  EXPECT_TRUE(s.Imported);
  EXPECT_EQ(s.PumpSheetBitmap.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(s.PumpSheetBitmap.Width, kSheetPictureWidth);
  ASSERT_EQ(reopened.size(), 5u);
  for (int i = 1; i <= 5; ++i) {
    // Compared exactly: these are picture positions, which have to come back as they were stored.
    // The vector counts from 0 and the pump's points from 1, hence the shift.
    EXPECT_EQ(reopened[static_cast<std::size_t>(i - 1)].X, s.Points[i].X);
    EXPECT_EQ(reopened[static_cast<std::size_t>(i - 1)].Y, s.Points[i].Y);
  }
  // The ends of the axes are kept as pixels of the picture, next to the scale values they stand
  // for.
  EXPECT_EQ(reopenedAxes.xAxisMaxImageX, kX1);
  EXPECT_EQ(reopenedAxes.yAxisMaxImageY, kY1);
  EXPECT_EQ(reopenedAxes.xMax, kFlowMax);
  EXPECT_EQ(diameterUnits, "m;mm;ft;inch;shown m");

  // The pump with its sheet saves and loads back.
  const fs::path file = Work() / "Digitised.cvnpmp";
  ASSERT_TRUE(SavePumpFile(digitised, file, 1000));
  TPump loaded;
  ASSERT_TRUE(LoadPumpFile(loaded, file, 1000, prompt_));
  EXPECT_TRUE(loaded.ImportedPumpSheet.Imported);
  EXPECT_FALSE(loaded.ImportedPumpSheet.PumpSheetBitmap.Empty());
  TRgbImage image;
  // Decoding shows that the picture survived the file as a picture, which a check for mere bytes
  // would not.
  EXPECT_TRUE(DecodePicture(loaded.ImportedPumpSheet.PumpSheetBitmap, image));
  EXPECT_EQ(image.Width, kSheetPictureWidth);
}

TEST_F(PumpSheetTest, AnAxisDrawnTheWrongWayIsRefused) {
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog&) {
      SClick("BitBtnImportPumpSheet");
      SClick("BitBtnSelectXAxis");  // no maximum yet
      SType("RightEditXMax", "0.15");
      SClick("BitBtnSelectXAxis");  // no unit yet
      SChoose("ComboBoxXUnits", 0);
      SClick("BitBtnSelectXAxis");
      // Two clicks in the same column, 300 rows apart: a vertical line given as the X axis.
      ClickPicture(100, 500);
      ClickPicture(100, 200);
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  // Each refusal is looked for anywhere among the messages, so neither their order nor other
  // messages in between matter.
  std::vector<std::string> texts;
  for (const TPromptRequest& r : prompt_.Asked()) texts.push_back(r.Text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Please specify X axis minimum and maximum scale values.\r"),
            texts.end());
  EXPECT_NE(
      std::find(texts.begin(), texts.end(), "Please select the units for the X axis scale from the drop down list.\r"),
      texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "X Axis should be drawn horizontally.\r"), texts.end());
}

// The menu handler is called directly. The ModalLoop sets the flag if the form opens after all, so
// a flag still false means that the refusal came before the form.
TEST_F(PumpSheetTest, ImportIsRefusedForAPumpThatIsNotSetSpeed) {
  TPump pump = MakeFivePointPump();
  pump.PumpType = TPumpType::PumpFixedFlow;
  pump.SetFlowRate_m3s = 0.01;
  StartOn(pump);
  prompt_.AnswerEverything = true;
  bool opened = false;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.SheetImageForm().ModalLoop = [&](QDialog&) { opened = true; };
    d.ImportPumpSheetImage1Click();
    Click("BitBtnCancelPump");
  });
  EXPECT_FALSE(opened);
  bool said = false;
  for (const TPromptRequest& r : prompt_.Asked()) {
    // rfind with position 0 matches at the beginning of the text and nowhere else; the rest of the
    // message is left unchecked.
    said |= r.Text.rfind("The pump type must be switched to 'Set Speed' before the Import Pump Curve screen", 0) == 0;
  }
  EXPECT_TRUE(said);
}

TEST_F(PumpSheetTest, ALogoIsKeptWhenItsDeletionIsDeclined) {
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"Delete existing logo image"};
  TPump after;
  std::size_t requests = 0;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.ImportLogoImageontograph1Click();
    // The number of file dialogs shown so far. When the deletion is declined, the second import
    // has to end before it asks for a file, so the count stays at 1.
    requests = dialogs_.Requests.size();
    d.ImportLogoImageontograph1Click();  // asks, No
    after.CopyPump(d.WorkingPump());
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(requests, 1u);
  EXPECT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_TRUE(after.ImportedLogoLoaded);
  EXPECT_EQ(after.ImportedLogoBitmap.Kind, TPictureKind::Bitmap);
  // The drawn sheet comes in with a width of 1000 pixels, and the height follows in proportion,
  // cut to a whole number.
  EXPECT_EQ(after.ImportedLogoBitmap.Width, 1000);
  EXPECT_EQ(after.ImportedLogoBitmap.Height, 1000 * kSheetPictureHeight / kSheetPictureWidth);
}

TEST_F(PumpSheetTest, APictureThatIsNoPictureIsRefused) {
  StartOn();
  const fs::path bad = Work() / "bad.png";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // import reads it.
  std::ofstream(bad) << "not a picture";
  prompt_.AnswerEverything = true;
  TPump after;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(bad.string());
    d.ImportLogoImageontograph1Click();
    after.CopyPump(d.WorkingPump());
    Click("BitBtnCancelPump");
  });
  EXPECT_FALSE(after.ImportedLogoLoaded);
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text, "Image File cannot be loaded: Error occured.\r\r" + bad.string() +
                                             "\rThe file is not a picture that can be decoded.");
}

// What stands at the name of a picture the logo or the digitiser's sheet
// is to take, but is no picture to read, is named with the reader's reason
// and never called missing; a named pipe is refused without being opened for
// reading. A missing picture is not found, and named.
class UnreadPumpPicture : public PumpSheetTest, public ::testing::WithParamInterface<TFileStandIn> {};

TEST_P(UnreadPumpPicture, IsNamedWithTheReasonAsLogoAndAsSheet) {
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  StartOn();
  const fs::path file = Work() / "i.jpg";
  GetParam().Make(file);
  // The reason decides the opening words: nothing at the path is reported as not found, and
  // whatever else stands there as not loadable. The std::string makes this a comparison of texts,
  // not of pointers.
  const std::string words = GetParam().Reason == std::string("No such file or directory")
                                ? "Image File not found.\r"
                                : "Image File cannot be loaded: Error occured.\r";
  ExpectRefusedAsLogoAndAsSheet(file, words + "\r" + file.string() + "\r" + GetParam().Reason);
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadPumpPicture,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kLinkLoopStandIn, kMissingStandIn,
                                           kNoReadPermissionStandIn, kEmptyPictureStandIn, kRandomPictureStandIn),
                         FileStandInName);

// A tall, thin logo is kept at a size fitted from its own (never one side
// stretched to 1000 and the other with it), so the pump and its system can
// still be written.
TEST_F(PumpSheetTest, ATallThinLogoIsFittedAndThePumpCanStillBeWritten) {
  StartOn();
  const fs::path thin = Work() / "thin.png";
  // One pixel wide and 70 high, an extreme shape that shows which side the fitting goes by.
  QImage image(1, 70, QImage::Format_RGB32);
  image.fill(QColor(0x20, 0x80, 0xC0));
  ASSERT_TRUE(image.save(QString::fromStdString(thin.string()), "PNG"));
  prompt_.AnswerEverything = true;
  TPump after;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(thin.string());
    d.ImportLogoImageontograph1Click();
    after.CopyPump(d.WorkingPump());
    Click("BitBtnCancelPump");
  });
  ASSERT_TRUE(after.ImportedLogoLoaded);
  // The height is the longer side, so it becomes 1000 and the width 1000 / 70 = 14.3, cut to 14.
  // Had the width been brought to 1000, the height would have grown to 70000.
  EXPECT_EQ(after.ImportedLogoBitmap.Width, 14);
  EXPECT_EQ(after.ImportedLogoBitmap.Height, 1000);
  std::vector<std::uint8_t> bytes;
  EXPECT_NO_THROW(bytes = PumpFileBytes(after, 998.0));
  EXPECT_FALSE(bytes.empty());
}

// Cut-short pictures and pictures damaged inside are refused with the load
// message instead of coming in with a grey part or a corrupt band: the logo
// and the digitiser's sheet, which stays at its first step.
TEST_F(PumpSheetTest, ADamagedPictureIsRefusedAsLogoAndAsSheet) {
  StartOn();
  // All pictures go through one fixture, so messages pile up from round to round; the helper
  // allows for that by counting before each import. The trace names the picture in a failure.
  for (const TDamagedPicture& picture : DamagedPictures()) {
    SCOPED_TRACE(picture.Name);
    const fs::path file = Work() / picture.Name;
    ASSERT_TRUE(WriteFileAtomically(file, picture.Bytes));
    ExpectRefusedAsLogoAndAsSheet(file, "Image File cannot be loaded: Error occured.\r\r" + file.string() +
                                            "\rThe picture in the file is cut short or damaged.");
  }
}

// ---- The data sheet ----

fs::path SheetFile() {
  // The path the first sheet of the fixed second takes. It is only worked out here; neither the
  // folder nor the file is created.
  std::string folder = GetCVNTempPathString();
  return fs::path(folder) / "Pump_Graph_20260304140509.pdf";
}

TEST_F(PumpSheetTest, ASheetOfItsOwnLiesInTheWorkFolderAndOpens) {
  StartOn();
  // The paper size is kept per kind of document, so the entry for the pump sheet is set before the
  // dialog writes it.
  State().CurrentNetwork->ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(
      TPDFDocumentType::PDFPumpSheet)] = TPaperSize::PaperSizeA4;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    d.CreatePDFPumpSheet1Click();
    Click("BitBtnCancelPump");
  });
  const fs::path file = SheetFile();
  ASSERT_TRUE(fs::exists(file)) << file;
  ASSERT_FALSE(desktop_.Files.empty());
  EXPECT_EQ(desktop_.Files.back(), file.string());
  const std::string text = PdfText(file, 1);
  for (const char* expected : {"PUMP DATA SHEET generated using Corvane software", "Pump Data", "Fluid Data",
                               "Design Curve", "Operating Notes", "Data Point (BEP)"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(PdfPageCount(file), 1);
  double width = 0;
  double height = 0;
  ASSERT_TRUE(PdfPageSizeInches(file, width, height));
  // The page has to be as wide as the paper's short side, which makes it portrait.
  EXPECT_NEAR(width, PaperShortSideInches(TPaperSize::PaperSizeA4), 0.01);
  EXPECT_NEAR(height, PaperLongSideInches(TPaperSize::PaperSizeA4), 0.01);
  // A picture of the page is kept only when this variable names a folder; an ordinary run writes
  // none.
  const char* artefacts = std::getenv("CORVANE_SHOT_DIR");
  if (artefacts != nullptr) {
    EXPECT_TRUE(PdfPageToPng(file, 1, 100, fs::path(artefacts) / "pump-data-sheet"));
  }
}

TEST_F(PumpSheetTest, OnA4TheTextIsOnePointSmallerAndThePageIsPortrait) {
  StartOn();
  State().CurrentNetwork->ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(
      TPDFDocumentType::PDFPumpSheet)] = TPaperSize::PaperSizeA4;
  TPdfDocument doc;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    WriteSheet(d.WorkingPump(), doc);
    Click("BitBtnCancelPump");
  });
  double scaleX = 0;
  double scaleY = 0;
  // The scale from A3 to A4 is worked out with the writer's resulting page, so the expected text
  // size below follows the page and is not a number written down here.
  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, TPaperSize::PaperSizeA4, scaleX, doc.Page.PageWidth,
                        doc.Page.PageHeight, scaleY);
  EXPECT_LT(doc.Page.PageWidth, doc.Page.PageHeight);
  EXPECT_NEAR(doc.Page.PageWidth, PaperShortSideInches(TPaperSize::PaperSizeA4), 1e-9);
  bool found = false;
  for (const TPdfRecordEntry& e : doc.Record()) {
    if (e.Text == "Name: ") {
      found = true;
      // Size 10 is scaled and rounded first, and the one point is taken off afterwards; the other
      // way round could give a different whole number.
      EXPECT_EQ(e.FontSize, static_cast<int>(std::lround(10 * scaleX)) - 1);
    }
  }
  // Without this the test would also pass if the label were never drawn.
  EXPECT_TRUE(found);
}

TEST_F(PumpSheetTest, APumpWithoutSpeedShowsNotSpecified) {
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 0;
  StartOn(pump);
  TPdfDocument doc;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    TPump shown;
    // The speed is cleared on a copy, so the pump in the open dialog stays as it is.
    shown.CopyPump(d.WorkingPump());
    shown.Speed_rpm = 0;
    WriteSheet(shown, doc);
    Click("BitBtnCancelPump");
  });
  const std::vector<std::string> texts = doc.PageTexts(1);
  // The sheet writes a label and its value as two texts in a row, so the value is the entry after
  // the label.
  const auto speed = std::find(texts.begin(), texts.end(), "Speed: ");
  ASSERT_NE(speed, texts.end());
  EXPECT_EQ(*(speed + 1), "Not Specified");
}

TEST_F(PumpSheetTest, AViewerMissingNamesTheSavedFile) {
  StartOn();
  // The viewer refuses to open, although the sheet has been written. The message therefore has to
  // name the file, so that the user can find it.
  desktop_.Opens = false;
  prompt_.AnswerEverything = true;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.CreatePDFPumpSheet1Click();
    Click("BitBtnCancelPump");
  });
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text, PdfCannotBeViewedMessage(SheetFile().string()));
}

TEST_F(PumpSheetTest, AFileWhereTheWorkFolderShouldBeIsSaid) {
  StartOn();
  // An ordinary file takes the path where the work folder would be created, so creating the folder
  // fails.
  std::ofstream(workFolder_->Folder()) << "in the way";
  prompt_.AnswerEverything = true;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.CreatePDFPumpSheet1Click();
    Click("BitBtnCancelPump");
  });
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text,
            "Cannot create Pump Data Sheet PDF.\r\rFailed to create folder:\r" + GetCVNTempPathString() +
                "\r\rThe folder " + workFolder_->Folder().string() + " is not a folder. Remove it and try again.");
  // With no sheet written, nothing may be handed to the viewer.
  EXPECT_TRUE(desktop_.Files.empty());
}

// The sheet's name can be foretold: a link planted there (by whoever could
// write into the folder) is neither followed nor replaced; the sheet takes
// the next name, and the file the link points to is left as it was.
TEST_F(PumpSheetTest, ALinkPlantedAtTheSheetsNameIsNotFollowed) {
  StartOn();
  const fs::path outside = Work() / "outside.txt";
  std::ofstream(outside) << "somebody else's file";
  std::string folder;
  std::string reason;
  // The folder is created first, because the link needs a place to lie in before the dialog writes
  // anything.
  ASSERT_TRUE(EnsureWorkFolder(folder, reason)) << reason;
  fs::create_symlink(outside, SheetFile());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.CreatePDFPumpSheet1Click();
    Click("BitBtnCancelPump");
  });
  std::ifstream in(outside);
  // Reads the whole file. The extra brackets round the first iterator keep the line from being
  // taken as the declaration of a function.
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compared inside EXPECT_TRUE, so a failure prints the sentence and not the bytes of a whole
  // PDF.
  EXPECT_TRUE(kept == "somebody else's file") << "the sheet was written through the link";
  // Looks at the link itself and not at its target, so a link replaced by a real file is noticed.
  EXPECT_TRUE(fs::is_symlink(SheetFile()));
  const fs::path sheet = fs::path(folder) / "Pump_Graph_20260304140509_2.pdf";
  EXPECT_EQ(desktop_.Files, std::vector<std::string>{sheet.string()});
  EXPECT_EQ(PdfPageCount(sheet), 1);
}

// Sheets written in the same second (the clock stands still): each keeps a
// file of its own, so a viewer opened on the first never shows another.
TEST_F(PumpSheetTest, SheetsOfTheSameSecondEachKeepTheirFile) {
  StartOn();
  std::vector<std::uint8_t> first;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.CreatePDFPumpSheet1Click();
    // The bytes are taken before the second sheet is written, to compare with the file once all
    // three exist.
    first = FileBytes(SheetFile());
    // A new pump name before each further sheet makes the contents differ, so the texts below show
    // which sheet went to which file.
    Type("EditPumpName", "Second Pump");
    d.CreatePDFPumpSheet1Click();
    Type("EditPumpName", "Third Pump");
    d.CreatePDFPumpSheet1Click();
    Click("BitBtnCancelPump");
  });
  const std::string folder = GetCVNTempPathString();
  // The names are joined to the folder without a separator, so the folder's string has to end in
  // one. The numbering starts at 2, since the first sheet keeps the plain name.
  const std::vector<std::string> expected = {SheetFile().string(), folder + "Pump_Graph_20260304140509_2.pdf",
                                             folder + "Pump_Graph_20260304140509_3.pdf"};
  ASSERT_EQ(desktop_.Files, expected);
  EXPECT_EQ(FileBytes(SheetFile()), first);
  EXPECT_EQ(PdfText(expected[0], 1).find("Second Pump"), std::string::npos);
  EXPECT_NE(PdfText(expected[1], 1).find("Second Pump"), std::string::npos);
  EXPECT_NE(PdfText(expected[2], 1).find("Third Pump"), std::string::npos);
}

TEST_F(PumpSheetTest, AFailedWriteLeavesNoFile) {
  StartOn();
  prompt_.AnswerEverything = true;
  {
    // Writes fail for as long as this object lives. The block ends before the checks, so these run
    // with writing back to normal.
    TWriteFailureInjection failure(100);
    OpenFromPipePanel([&](TPumpDataForm& d) {
      d.CreatePDFPumpSheet1Click();
      Click("BitBtnCancelPump");
    });
  }
  EXPECT_FALSE(fs::exists(SheetFile()));
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text, "Cannot create Pump Data Sheet PDF with name: " + SheetFile().string() +
                                             "\r\rCheck file is not already open or in use.\r");
}

TEST_F(PumpSheetTest, APageWithoutRoomForTheGraphFailsAndSaysSo) {
  StartOn();
  prompt_.AnswerEverything = true;
  TPdfDocument doc;
  doc.Page.PageWidth = 0.5;  // narrower than its left margin
  doc.Page.LeftMargin = 0.8;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // The page is inserted directly into a document with its own measures, because the usual
    // command would set the paper size itself. With a width of 0.5 and a left margin of 0.8,
    // nothing is left for the graph.
    doc.Render([&](TPdfDocument& r) {
      TPumpSheetWriter(prompt_).InsertSheetPage(*State().CurrentNetwork, Pipe(), d.WorkingPump(),
                                                Pipe().FlowUncompressed_m3s, r, false);
    });
    Click("BitBtnCancelPump");
  });
  // Counted and not just noted, so a message shown twice fails as well.
  int said = 0;
  for (const TPromptRequest& r : prompt_.Asked()) {
    said += r.Text.rfind("Cannot create Pump Data Sheet PDF with name: ", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(said, 1);
}

TEST_F(PumpSheetTest, ImportIsRefusedInResultsMode) {
  StartOn();
  State().ResultsMode = true;
  prompt_.AnswerEverything = true;
  bool opened = false;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.SheetImageForm().ModalLoop = [&](QDialog&) { opened = true; };
    d.ImportPumpSheetImage1Click();
    d.ExitClick();
  });
  EXPECT_FALSE(opened);
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text, "Cannot import a pump sheet image in Results Mode.\r\r");
}

TEST_F(PumpSheetTest, APumpWithItsSheetTravelsInASystemFile) {
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"Previous pump details may exist"};
  TPump digitised;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog&) { Digitise(d.SheetImageForm()); };
    Click("BitBtnImportCurveImage");
    digitised.CopyPump(d.WorkingPump());
    Click("BitBtnCancelPump");
  });
  // The pump goes into a network that is written as a system file, and a separate network reads it
  // back, so nothing can be carried over in memory.
  const fs::path file = PumpSystem(digitised);
  TNetwork loaded;
  ASSERT_TRUE(loaded.LoadSystemFile(file, prompt_));
  const TPump& back = *loaded.GetPipe(kPipe).Pump;
  EXPECT_TRUE(back.ImportedPumpSheet.Imported);
  EXPECT_EQ(back.ImportedPumpSheet.pointsCount, 5);
  // One point compared as a whole stands for the rest; together with the count it shows that the
  // picked points came along with the picture.
  EXPECT_EQ(back.ImportedPumpSheet.Points[3], digitised.ImportedPumpSheet.Points[3]);
  TRgbImage image;
  EXPECT_TRUE(DecodePicture(back.ImportedPumpSheet.PumpSheetBitmap, image));
}

TEST_F(PumpSheetTest, APumpThatIsNotSetSpeedGetsNoSheet) {
  StartOn();
  prompt_.AnswerEverything = true;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    TPump shown;
    shown.CopyPump(d.WorkingPump());
    // The kind of pump is changed on a copy, past the dialog's own controls, so the refusal has to
    // come from the sheet writer itself.
    shown.PumpType = TPumpType::PumpFixedHead;
    TPdfDocument doc;
    WriteSheet(shown, doc);
    Click("BitBtnCancelPump");
  });
  EXPECT_FALSE(fs::exists(SheetFile()));
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text.rfind("The pump type must be switched to 'Set Speed' before a Pump Data "
                                              "Sheet can be created.",
                                              0),
            0u);
}

// ---- Boxes dragged by their caption ----

struct TDraggedBox {
  // Object names in the form: the box that moves, and the label inside it that the mouse takes
  // hold of.
  const char* Box;
  const char* Caption;
};

class PumpSheetBoxDragTest : public PumpSheetTest, public ::testing::WithParamInterface<TDraggedBox> {};

// Drags a box through both corners of the window and then back inside. All positions are noted
// while the form is open and compared after it has closed.
TEST_P(PumpSheetBoxDragTest, ABoxFollowsItsCaptionAndStaysInsideTheWindow) {
  StartOn();
  prompt_.AnswerEverything = true;
  QPoint start;
  QPoint moved;
  QPoint topLeft;
  QPoint bottomRight;
  QPoint released;
  QPoint rightButton;
  QPoint expectedBottomRight;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.SheetImageForm().ModalLoop = [&](QDialog& form) {
      QApplication::processEvents();
      auto* box = S<QWidget>(GetParam().Box);
      auto* caption = S<QWidget>(GetParam().Caption);
      ASSERT_TRUE(box != nullptr && caption != nullptr);
      // The caption has to be a child of its box. It then moves along with the box, which the
      // relative mouse positions below depend on.
      ASSERT_EQ(caption->parentWidget(), box);
      // Starts well away from the edges, so that the first short drag is not held back by one. The
      // box is shown because it may be hidden at this step of the form.
      box->move(300, 200);
      box->show();
      start = box->pos();
      const QPoint grip(12, 6);
      QTest::mousePress(caption, Qt::LeftButton, {}, grip);
      // Positions are relative to the caption where it is now. Since the caption follows the box,
      // each move is a shift from the box's present place: (300, 200) with (-40, 30) gives (260,
      // 230).
      QTest::mouseMove(caption, grip + QPoint(-40, 30));
      moved = box->pos();
      // Far beyond the top left corner, where the box has to stop at (0, 0).
      QTest::mouseMove(caption, grip + QPoint(-5000, -5000));
      topLeft = box->pos();
      QTest::mouseMove(caption, grip + QPoint(5000, 5000));
      bottomRight = box->pos();
      // The furthest place at which the whole box is still inside. It is worked out here because
      // the form's size is known only while it is open.
      expectedBottomRight = QPoint(form.width() - box->width(), form.height() - box->height());
      QTest::mouseMove(caption, grip + QPoint(-100, -100));
      // The caption has already moved by now, so this release lies another 100 pixels off. The box
      // is expected to stay where the last move left it, so the release itself must not shift it.
      QTest::mouseRelease(caption, Qt::LeftButton, {}, grip + QPoint(-100, -100));
      released = box->pos();
      // Held with the right button, the caption moves nothing.
      QTest::mousePress(caption, Qt::RightButton, {}, grip);
      QTest::mouseMove(caption, grip + QPoint(-60, -60));
      QTest::mouseRelease(caption, Qt::RightButton, {}, grip + QPoint(-60, -60));
      rightButton = box->pos();
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(start, QPoint(300, 200));
  EXPECT_EQ(moved, QPoint(260, 230));
  EXPECT_EQ(topLeft, QPoint(0, 0));
  EXPECT_EQ(bottomRight, expectedBottomRight);
  EXPECT_EQ(released, expectedBottomRight - QPoint(100, 100));
  EXPECT_EQ(rightButton, released);
}

INSTANTIATE_TEST_SUITE_P(TheThreeBoxes, PumpSheetBoxDragTest,
                         ::testing::Values(TDraggedBox{"GroupBoxPumpPoints", "LabelPumpPointsCaption"},
                                           TDraggedBox{"GroupBoxEfficNpshr", "LabelEfficNpshrCaption"},
                                           TDraggedBox{"GroupBoxOriginalImportedSpeedAndDiameter",
                                                       "LabelNoteCaption"}));

// ---- Texts that fit ----

// Every caption, label, button, check box, box title and list item of the
// digitiser shows its whole text in the place the window gives it; the
// buttons break their captions between words.
TEST_F(PumpSheetTest, EveryTextOfTheDigitiserFitsItsControl) {
  StartOn();
  prompt_.AnswerEverything = true;
  std::vector<std::string> cut;
  int checked = 0;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.SheetImageForm().ModalLoop = [&](QDialog& form) {
      QApplication::processEvents();
      const TTextFitReport report = CheckTextsFit(form);
      checked = report.Checked;
      cut = report.Cut;
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  // Guards against an empty pass: a report that found no controls would have no cut texts either.
  EXPECT_GT(checked, 30);
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

// ---- The digitiser's questions ----

// A Y unit chosen while the pump holds digitised points: Yes keeps each
// NPSHr number as shown and takes it in the new unit; No keeps the values,
// which then show in the new unit.
struct TNPSHrUnitCase {
  bool StoredInWater;  // the pump keeps NPSHr in m of water
  bool Yes;
};

class PumpSheetNPSHrUnitTest : public PumpSheetTest, public ::testing::WithParamInterface<TNPSHrUnitCase> {};

// The first run of the form digitises and saves the points, because the question concerns values
// the pump already holds. The second run changes the unit and reads the NPSHr before and after
// through the same digitiser.
TEST_P(PumpSheetNPSHrUnitTest, ChangingTheYUnitAsksAboutTheEnteredNPSHr) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.SetNPSHr_Stored_mH2O = GetParam().StoredInWater;
  StartOn(pump);
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"Previous pump details may exist"};
  std::array<double, 5> before{};
  std::array<double, 5> after{};
  std::string shownNPSHr;
  std::size_t askedForTheSameUnit = 0;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog&) { Digitise(d.SheetImageForm()); };
    Click("BitBtnImportCurveImage");
    d.SheetImageForm().ModalLoop = [&](QDialog&) {
      const TDigitiser& g = d.SheetImageForm().Digitiser();
      ASSERT_EQ(g.Count, 5);
      for (int i = 1; i <= 5; ++i) before[static_cast<std::size_t>(i - 1)] = g.Point(i).NPSHr_mHd;
      // The count is taken just before the choice, so that earlier questions do not enter into it.
      const std::size_t asked = prompt_.Asked().size();
      SChoose("ComboBoxYUnits", 0);  // the unit it has: nothing asked
      askedForTheSameUnit = prompt_.Asked().size() - asked;
      // The answer has to be in place before the unit is chosen, since the question is raised
      // during that choice.
      prompt_.Expect(TMsgDlgType::mtConfirmation,
                     "Existing NPSHr values were entered in m.hd Fluid\r\rIf the actual NPSHr values entered should "
                     "have \rrelated to ft.hd Fluid then the software can\rchange the units associated with the "
                     "values.\r\rWere the entered values meant to be associated with ft.hd Fluid?\r",
                     GetParam().Yes ? TModalResult::mrYes : TModalResult::mrNo);
      SChoose("ComboBoxYUnits", 1);  // ft Fluid
      EXPECT_TRUE(prompt_.AllAnswered());
      for (int i = 1; i <= 5; ++i) after[static_cast<std::size_t>(i - 1)] = g.Point(i).NPSHr_mHd;
      SChoose("ComboBoxDataType", 2);  // NPSHr
      // The row number in the list is the number of the point, so this is the NPSHr of point 3.
      shownNPSHr = S<QTableWidget>("StringGrid1")->item(3, 1)->text().toStdString();
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(askedForTheSameUnit, 0u);
  // 1 ft = 0.3048 m, whichever head the values are kept in.
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_NEAR(after[i], GetParam().Yes ? before[i] * 0.3048 : before[i], 1e-9 * before[i]) << i;
  }
  // Values kept in metres of water need not be the number that was typed, so the 2 m and the text
  // in the list are checked for fluid heads alone. After No, 2 m shows as 2 / 0.3048 = 6.56 ft.
  if (!GetParam().StoredInWater) {
    // Point 3 was given 2 m.
    EXPECT_NEAR(before[2], 2, 1e-12);
    EXPECT_EQ(shownNPSHr, GetParam().Yes ? "2.00" : "6.56");
  }
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, PumpSheetNPSHrUnitTest,
                         ::testing::Values(TNPSHrUnitCase{false, true}, TNPSHrUnitCase{false, false},
                                           TNPSHrUnitCase{true, true}, TNPSHrUnitCase{true, false}));

TEST_F(PumpSheetTest, NoNPSHrQuestionBeforeAnyPointWasSaved) {
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  std::vector<std::string> asked;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog&) {
      // The points are picked but not saved to the pump, so there are no earlier NPSHr values to
      // ask about.
      PickPoints(0);
      // Set after the points are picked, so that it records only what the change of unit asks. It
      // refers to a local list and is cleared again straight afterwards.
      prompt_.OnAsk = [&](const std::string& text) { asked.push_back(text); };
      SChoose("ComboBoxYUnits", 1);
      prompt_.OnAsk = nullptr;
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  // The first text is fetched only when the check fails, which is when the list has one.
  EXPECT_TRUE(asked.empty()) << asked.front();
}

// A cell of the digitiser's points list typed and left as a person does
// it, with the editors that closed deleted at once: the window still runs,
// no editor that had closed reached the list again, and the point holds the
// typed value (a text that is no number leaves it as it was).
struct TDigitisedCellCase {
  const char* Name;
  int Column;  // 0 flow (m³/sec), 1 head (m Fluid), of point 3
  const char* Keys;
  // How the cell is left after typing: by a key, or by a key followed by a second way out while
  // the editor is already closing.
  TCellLeave Leave;
  const char* Shown;  // the cell's text once left; as before when null
  double Held;        // the point's flow or head; as before when Shown is null
};

class PumpSheetGridTypingTest : public PumpSheetTest, public ::testing::WithParamInterface<TDigitisedCellCase> {
 protected:
  // Gathers warnings about editors that the list no longer knows. As a member it is in place
  // before the test body starts and covers all of the typing.
  TForeignEditorWarnings foreignEditors_;
};

// Types into the cell of point 3 in the open form and leaves it in the way the case asks, then
// compares the cell's text with the value held by the digitiser, since either could be right
// without the other.
TEST_P(PumpSheetGridTypingTest, TypedAndLeft) {
  const TDigitisedCellCase& c = GetParam();
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  std::size_t askedWhileTyping = 0;
  std::string before;
  std::string shown;
  double beforeValue = 0;
  double held = 0;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog& form) {
      PickPoints(0);
      SChoose("ComboBoxDataType", 0);  // Head
      // Keys go to the widget with the focus in the active window, so the form has to be active
      // before typing.
      QApplication::setActiveWindow(&form);
      const TDigitiser& g = d.SheetImageForm().Digitiser();
      const auto value = [&g, &c] { return c.Column == 0 ? g.Flow(3) : g.Head(3); };
      auto* grid = S<QTableWidget>("StringGrid1");
      before = grid->item(3, c.Column)->text().toStdString();
      beforeValue = value();
      const std::size_t asked = prompt_.Asked().size();
      // If a question appears while the cell is being left, it acts like a real message box, and
      // closed editors waiting to be deleted are deleted at once. Code that still used such an
      // editor would then show up here.
      prompt_.OnAsk = [](const std::string&) {
        ActLikeAModalBox();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      };
      const QModelIndex index = grid->model()->index(3, c.Column);
      // The cell's rectangle is given in the coordinates of the viewport, so the viewport and not
      // the list itself is clicked.
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
      grid->setFocus();
      LetEventsThrough();
      TypeKeys(c.Keys);
      // Shows that the keys went into an editor in this very cell and not into some other field of
      // the form.
      EXPECT_EQ(grid->indexWidget(index), QApplication::focusWidget());
      LeaveCellEditor(*grid, c.Leave, grid->model()->index(5, c.Column));
      prompt_.OnAsk = nullptr;
      askedWhileTyping = prompt_.Asked().size() - asked;
      // Return typed in a cell must finish the cell and not press a button that closes the window.
      EXPECT_TRUE(form.isVisible());
      shown = grid->item(3, c.Column)->text().toStdString();
      held = value();
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(askedWhileTyping, 0u);
  EXPECT_EQ(foreignEditors_.Lines(), std::vector<std::string>());
  // A case without an expected text means that the cell has to read as it did before, and the next
  // line treats the held value in the same way.
  EXPECT_EQ(shown, c.Shown != nullptr ? std::string(c.Shown) : before);
  EXPECT_NEAR(held, c.Shown != nullptr ? c.Held : beforeValue, 1e-9);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpSheetGridTypingTest,
    ::testing::Values(
        //                 name                   c  keys    leave                        shown     held
        TDigitisedCellCase{"HeadReturn",          1, "42",   TCellLeave::Return,          "42.000", 42},
        TDigitisedCellCase{"HeadTab",             1, "42",   TCellLeave::Tab,             "42.000", 42},
        TDigitisedCellCase{"HeadReturnThenTab",   1, "42",   TCellLeave::ReturnThenTab,   "42.000", 42},
        TDigitisedCellCase{"HeadReturnThenClick", 1, "42",   TCellLeave::ReturnThenClick, "42.000", 42},
        TDigitisedCellCase{"FlowReturnThenTab",   0, "0.07", TCellLeave::ReturnThenTab,   "0.070",  0.07},
        TDigitisedCellCase{"LetterDropped",       1, "4x",   TCellLeave::Return,          "4.050",  4.05}),
    [](const ::testing::TestParamInfo<TDigitisedCellCase>& info) { return std::string(info.param.Name); });
// clang-format on

// Saving points whose X axis is a mass flow asks first; Yes saves the flows
// as volume flows at the pipe fluid's density, No writes nothing and keeps
// the window open with the typed speed and diameter.
class PumpSheetMassFlowTest : public PumpSheetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PumpSheetMassFlowTest, SavingAMassFlowAxisAsksFirst) {
  const bool yes = GetParam();
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"Previous pump details may exist"};
  const double density = State().CurrentNetwork->ZoneFluid(1).density_kgs_m3;
  TPump original;
  TPump result;
  TPump working;
  bool saved = true;
  bool visible = false;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    original.CopyPump(d.WorkingPump());
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog& form) {
      // The axis maximum of 0.15 now means kg/s, so the picked flows are 0 to 0.12 kg/s.
      PickPoints(14);  // kg/sec
      // Has to be set before SavePoints, whose last click raises the question. The density in the
      // text is that of the pipe's fluid.
      prompt_.Expect(TMsgDlgType::mtConfirmation,
                     "The pump's flow rate is defined in units of mass flow.\r\rFluid in the pipe for current pump "
                     "has a density of \r998.000000"
                     " kg/m³\r\rThis density will be used to convert the mass flow to a volumetric flow that is "
                     "used as the base data that defines the pump performance.\r\rPlease check that the mass flow "
                     "entered for your pump performance is indeed correct for the current fluid used with this "
                     "pump.\r\rDo you wish to save the pump now?",
                     yes ? TModalResult::mrYes : TModalResult::mrNo);
      SavePoints();
      EXPECT_TRUE(prompt_.AllAnswered());
      saved = d.SheetImageForm().Saved();
      visible = form.isVisible();
      // This is the digitiser's own pump. It is kept apart from the dialog's pump, copied further
      // down, to show where the values stop when the answer is No.
      working.CopyPump(d.SheetImageForm().WorkingPump());
      // After Yes the form has closed itself. After No it is still open and is closed here, with
      // the typed values already copied.
      if (form.isVisible()) SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    result.CopyPump(d.WorkingPump());
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(saved, yes);
  EXPECT_EQ(visible, !yes);
  // The typed speed and diameter are kept either way.
  EXPECT_EQ(working.Speed_rpm, 1450);
  EXPECT_DOUBLE_EQ(working.ImpellerDiameter_m, 0.3);
  if (yes) {
    ASSERT_EQ(result.PumpPoints.PointsCount, 5);
    // The flows are stored as volume flows, but the pump goes on showing them in the unit of the
    // axis.
    EXPECT_EQ(result.PumpPoints.FlowDisplayUnit, unt_kg_sec);
    for (int i = 1; i <= 5; ++i) {
      // A picked 0.03 kg/s at 998 kg/m³ is stored as about 0.00003 m³/s, which is why the
      // tolerance is this small.
      EXPECT_NEAR(result.PumpPoints.Points[i].Flow_m3s, kFlows[i - 1] / density, 1e-12) << i;
    }
  } else {
    // Nothing reached the pump's points, in the digitiser or the dialog.
    ASSERT_EQ(result.PumpPoints.PointsCount, original.PumpPoints.PointsCount);
    for (int i = 1; i <= original.PumpPoints.PointsCount; ++i) {
      EXPECT_EQ(working.PumpPoints.Points[i].Flow_m3s, original.PumpPoints.Points[i].Flow_m3s) << i;
      EXPECT_EQ(result.PumpPoints.Points[i].Flow_m3s, original.PumpPoints.Points[i].Flow_m3s) << i;
    }
    EXPECT_FALSE(result.ImportedPumpSheet.Imported);
  }
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, PumpSheetMassFlowTest, ::testing::Bool());

// ---- Decimals on the data sheet ----

// Each value of the sheet with the quantity whose decimals it shows when the
// network overrides the decimals of reports, and the decimals it shows
// otherwise (its unit's own, or the sheet's fixed number).
struct TSheetDecimals {
  // The whole text as the sheet writes it, with colon and space: it is compared in full, so "Flow:
  // " does not match the label of the preferred flow range.
  const char* Label;
  TUnitAttributeEnum Quantity;
  int DefaultDecimals;
};

// The NPSHr rows go by the decimals of pressure loss, while the other heads go by those of pump
// head; the two have different overrides, so mixing them up would be noticed.
constexpr TSheetDecimals kSheetDecimals[] = {
    {"Impeller Diam: ", unt_diameter, 3},
    {"Min Diam: ", unt_diameter, 3},
    {"Max Diam: ", unt_diameter, 3},
    {"Density: ", unt_density, 6},
    {"Viscosity: ", unt_viscosity, 4},
    {"Temperature: ", unt_temperature, 3},
    {"Vapor Pressure: ", unt_atmospheric_pressure, 4},
    {"Atm Pressure: ", unt_atmospheric_pressure, 4},
    {"Shutoff Head: ", unt_pump_head, 3},
    {"Shutoff dP: ", unt_pressure, 4},
    {"BEP: ", unt_efficiency, 2},
    {"Power at BEP: ", unt_power, 2},
    {"NPSHr at BEP: ", unt_pressure_loss, 3},
    {"Max Flow Power: ", unt_power, 2},
    {"Flow: ", unt_volume_flow, 3},
    {"Head: ", unt_pump_head, 3},
    {"Efficiency: ", unt_efficiency, 2},
    {"Power: ", unt_power, 2},
    {"NPSHr: ", unt_pressure_loss, 3},
};

// Decimals for the quantities, each its own and none a default above.
int OverrideDecimals(TUnitAttributeEnum Quantity) {
  // As no two quantities share a number, a value shown with the decimals of a wrong quantity
  // cannot pass by chance.
  switch (Quantity) {
    case unt_diameter:
      return 5;
    case unt_density:
      return 0;
    case unt_viscosity:
      return 1;
    case unt_temperature:
      return 2;
    case unt_atmospheric_pressure:
      return 6;
    case unt_pump_head:
      return 7;
    case unt_pressure:
      return 8;
    case unt_efficiency:
      return 4;
    case unt_power:
      return 9;
    case unt_pressure_loss:
      return 10;
    case unt_volume_flow:
      return 11;
    default:
      // Quantities without a row in the table get 12, which no row expects, so a value that goes
      // by one of them is noticed too.
      return 12;
  }
}

// The decimals of the first number in a text.
int DecimalsOf(const std::string& Text) {
  // Takes the digits from the first one on, so a sign or words in front do not matter. In "2.50
  // kW" the point is at 1 and the digits end at 4, giving 4 - 1 - 1 = 2; "12 mm" gives 0. A text
  // without digits gives -1, which no row expects.
  const std::size_t start = Text.find_first_of("0123456789");
  if (start == std::string::npos) return -1;
  std::size_t end = Text.find_first_not_of("0123456789", start);
  if (end == std::string::npos || Text[end] != '.') return 0;
  const std::size_t after = Text.find_first_not_of("0123456789", end + 1);
  return static_cast<int>((after == std::string::npos ? Text.size() : after) - end - 1);
}

// The value written after a label on the sheet's first page.
std::string SheetValue(const TPdfDocument& Doc, const std::string& Label) {
  const std::vector<std::string> texts = Doc.PageTexts(1);
  const auto at = std::find(texts.begin(), texts.end(), Label);
  // A label that is absent, or is the last text, gives an empty string, which DecimalsOf turns
  // into -1, so the row fails instead of reading past the end.
  return at == texts.end() || at + 1 == texts.end() ? std::string() : *(at + 1);
}

TEST_F(PumpSheetTest, TheSheetTakesTheNetworksDecimalsWhenItOverridesThoseOfReports) {
  StartOn();
  TConfigOptions& config = State().CurrentNetwork->ConfigOptions;
  // The overrides are in place for both sheets. The switch is then the only setting that differs,
  // so the first sheet also shows that unused overrides have no effect.
  for (int q = 0; q < kUnitAttributeCount; ++q) {
    config.UnitAttributePostDecimalPlaces[static_cast<std::size_t>(q)] =
        OverrideDecimals(static_cast<TUnitAttributeEnum>(q));
  }
  TPdfDocument plain;
  TPdfDocument overridden;
  std::string plainText;
  std::string overriddenText;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    config.OverrideDecimalsOnPDFReport = false;
    // The texts are read back from the file just written, apart from the document's own record, so
    // that both can be compared.
    plainText = PdfText(WriteSheet(d.WorkingPump(), plain), 1);
    config.OverrideDecimalsOnPDFReport = true;
    overriddenText = PdfText(WriteSheet(d.WorkingPump(), overridden), 1);
    Click("BitBtnCancelPump");
  });
  for (const TSheetDecimals& row : kSheetDecimals) {
    SCOPED_TRACE(row.Label);
    const std::string off = SheetValue(plain, row.Label);
    const std::string on = SheetValue(overridden, row.Label);
    EXPECT_EQ(DecimalsOf(off), row.DefaultDecimals) << off;
    EXPECT_EQ(DecimalsOf(on), OverrideDecimals(row.Quantity)) << on;
    // What the PDF holds.
    EXPECT_NE(plainText.find(off), std::string::npos) << off;
    EXPECT_NE(overriddenText.find(on), std::string::npos) << on;
  }
  // Flows the sheet shows with their unit's own decimals whatever the
  // network says.
  const auto flowPart = [](const std::string& text) { return text.substr(text.find(" @ ")); };
  EXPECT_EQ(flowPart(SheetValue(overridden, "BEP: ")), flowPart(SheetValue(plain, "BEP: ")));
  EXPECT_EQ(flowPart(SheetValue(overridden, "Max Flow Power: ")), flowPart(SheetValue(plain, "Max Flow Power: ")));
  EXPECT_EQ(SheetValue(overridden, "Pref. Flow Range: "), SheetValue(plain, "Pref. Flow Range: "));
}

// ---- Screenshots ----

void SaveSheetShot(const QImage& shot, const char* name) {
  // Pictures are kept only when the variable names a folder. The tests still draw them without it,
  // so they run the same way in both cases.
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/" + name + ".png"));
  }
}

TEST_F(PumpSheetTest, ScreenshotsOfTheDigitiserAndTheGraphWithTheSheetAndALogo) {
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"Previous pump details may exist"};
  QImage graph;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    dialogs_.Answers.push_back(sheet.string());
    d.SheetImageForm().ModalLoop = [&](QDialog& form) {
      QApplication::processEvents();
      Digitise(d.SheetImageForm());
      form.show();
      QApplication::processEvents();
    };
    // The shot is taken before the save closes the window: a second run
    // shows the calibrated picture with its points.
    Click("BitBtnImportCurveImage");
    d.SheetImageForm().ModalLoop = [&](QDialog& form) {
      QApplication::processEvents();
      const QImage shot = form.grab().toImage();
      ASSERT_FALSE(shot.isNull());
      SaveSheetShot(shot, "pump-digitiser");
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    // The sheet was imported with the first path, so the logo needs one of its own; the drawn
    // sheet serves for both.
    dialogs_.Answers.push_back(sheet.string());
    d.ImportLogoImageontograph1Click();
    // The size the layout asks for gives the picture the same proportions whatever size the dialog
    // opened at, and the events are let through so that the graph is redrawn before it is taken.
    d.resize(d.sizeHint());
    QApplication::processEvents();
    graph = d.grab().toImage();
    Click("BitBtnCancelPump");
  });
  // Checked even when no picture is kept, so a dialog that cannot be drawn fails in an ordinary
  // run as well.
  ASSERT_FALSE(graph.isNull());
  SaveSheetShot(graph, "pump-graph-sheet-underlay");
}

}  // namespace
}  // namespace corvane::testing
