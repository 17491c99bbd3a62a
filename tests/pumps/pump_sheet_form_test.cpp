// The pump data dialog's pictures, driven through its real widgets: the
// digitiser from a drawn data sheet to the pump's points, the logo, the
// faded sheet under the graph and the PDF data sheet.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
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
#include "pumps/core/pump_sheet_image.h"
#include "pumps/pump_sheet_image_form.h"
#include "support/pdf_text.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The drawn sheet: an X axis from pixel (100, 500) to (700, 500) over 0 to
// 0.15 m³/s and a Y axis up to (100, 100) over 0 to 60 m, with the curve
// H = 50 - 2000 Q².
constexpr int kX0 = 100, kX1 = 700, kY0 = 500, kY1 = 100;
constexpr double kFlowMax = 0.15, kHeadMax = 60;
double CurveHead(double q) { return 50 - 2000 * q * q; }
int FlowPixel(double q) { return static_cast<int>(std::lround(kX0 + q / kFlowMax * (kX1 - kX0))); }
int HeadPixel(double h) { return static_cast<int>(std::lround(kY0 - h / kHeadMax * (kY0 - kY1))); }
constexpr double kFlows[] = {0, 0.03, 0.06, 0.09, 0.12};

// 4 March 2026, 14:05:09.
class TSheetClock : public IClock {
 public:
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
  void Wait(int) const override {}
};

class PumpSheetTest : public PumpFormTest {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    PumpFormTest::SetUp();
    oldTemp_ = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
    tempRoot_ = Work() / "tmp";
    fs::create_directories(tempRoot_);
    setenv("TMPDIR", tempRoot_.c_str(), 1);
  }
  void TearDown() override {
    PumpFormTest::TearDown();
    if (oldTemp_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", oldTemp_.c_str(), 1);
    }
    SetClock(nullptr);
  }

  fs::path DrawSheet() {
    QImage image(kSheetPictureWidth, kSheetPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      // The maker's grid and caption, which show through the fading.
      p.setPen(QPen(QColor(200, 120, 120), 1));
      for (int i = 1; i <= 6; ++i) p.drawLine(kX0, kY0 - i * (kY0 - kY1) / 6, kX1, kY0 - i * (kY0 - kY1) / 6);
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
        const double q = 0.13 * i / 100;
        const QPointF at(kX0 + q / kFlowMax * (kX1 - kX0), kY0 - CurveHead(q) / kHeadMax * (kY0 - kY1));
        if (i == 0) {
          curve.moveTo(at);
        } else {
          curve.lineTo(at);
        }
      }
      p.drawPath(curve);
    }
    const fs::path file = Work() / "sheet.png";
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    return file;
  }

  template <class T>
  T* S(const char* name) {
    T* found = Dialog().SheetImageForm().findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void SClick(const char* name) {
    auto* b = S<QAbstractButton>(name);
    ASSERT_TRUE(b != nullptr && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void SType(const char* name, const std::string& text) {
    auto* e = S<QLineEdit>(name);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromStdString(text));
  }
  void SChoose(const char* name, int index) {
    auto* c = S<QComboBox>(name);
    ASSERT_NE(c, nullptr);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  void ClickPicture(int x, int y) {
    QTest::mouseClick(S<QWidget>("PumpSheetImageOverlay"), Qt::LeftButton, {}, QPoint(x, y));
  }

  // Imports the drawn sheet, calibrates it, picks the five points with
  // efficiencies and NPSHr and saves.
  void Digitise(TPumpSheetImageForm&) {
    SClick("BitBtnImportPumpSheet");
    SType("RightEditXMax", "0.15");
    SChoose("ComboBoxXUnits", 0);  // m³/sec
    SClick("BitBtnSelectXAxis");
    ClickPicture(kX0, kY0);
    ClickPicture(kX1, kY0);
    SType("RightEditYMax", "60");
    SChoose("ComboBoxYUnits", 0);  // m Fluid
    SClick("BitBtnSelectYAxis");
    ClickPicture(kX0, kY0);
    ClickPicture(kX0, kY1);
    SClick("BitBtnSelectPoints");
    for (int i = 0; i < 5; ++i) {
      ClickPicture(FlowPixel(kFlows[i]), HeadPixel(CurveHead(kFlows[i])));
      if (i > 0) {
        SType("RightEditEffic", std::to_string(40 + 10 * i));
        SType("RightEditNPSHr", std::to_string(i));
        SClick("ButtonSaveEfficNSPHr");
      }
    }
    SType("RightEditSpeed", "1450");
    SChoose("ComboBoxImpellerDiameterUnits", 0);  // m
    SType("RightEditDiameter", "0.3");
    SClick("BitBtnSavePoints");
  }

  TSheetClock clock_;
  std::string oldTemp_;
  fs::path tempRoot_;
};

TEST_F(PumpSheetTest, ADrawnSheetDigitisedGivesTheCurvesPointsAndReopensAsLeft) {
  StartOn();
  const fs::path sheet = DrawSheet();
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"Previous pump details may exist"};
  TPump digitised;
  std::vector<TDigitisedPoint> reopened;
  TImportedPumpSheet reopenedAxes;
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
      const TDigitiser& g = d.SheetImageForm().Digitiser();
      for (int i = 1; i <= g.Count; ++i) reopened.push_back(g.Point(i));
      reopenedAxes = g.Axes;
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  const TPumpPoints& points = digitised.PumpPoints;
  ASSERT_EQ(points.PointsCount, 5);
  const double headPerPixel = kHeadMax / (kY0 - kY1);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(points.Points[i].Flow_m3s, kFlows[i - 1], 1e-9) << i;
    EXPECT_NEAR(points.Points[i].Head_mHd, CurveHead(kFlows[i - 1]), headPerPixel) << i;
  }
  EXPECT_EQ(points.Points[3].EfficiencyPercent, 60);
  EXPECT_NEAR(points.Points[5].NPSHr_mHd, 4, 1e-9);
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
  EXPECT_NEAR(digitised.PumpImpellerDiameterMin_m, 0.195, 1e-12);
  const TImportedPumpSheet& s = digitised.ImportedPumpSheet;
  EXPECT_TRUE(s.Imported);
  EXPECT_EQ(s.PumpSheetBitmap.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(s.PumpSheetBitmap.Width, kSheetPictureWidth);
  ASSERT_EQ(reopened.size(), 5u);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(reopened[static_cast<std::size_t>(i - 1)].X, s.Points[i].X);
    EXPECT_EQ(reopened[static_cast<std::size_t>(i - 1)].Y, s.Points[i].Y);
  }
  EXPECT_EQ(reopenedAxes.xAxisMaxImageX, kX1);
  EXPECT_EQ(reopenedAxes.yAxisMaxImageY, kY1);
  EXPECT_EQ(reopenedAxes.xMax, kFlowMax);

  // The pump with its sheet saves and loads back.
  const fs::path file = Work() / "Digitised.cvnpmp";
  ASSERT_TRUE(SavePumpFile(digitised, file, 1000));
  TPump loaded;
  ASSERT_TRUE(LoadPumpFile(loaded, file, 1000, prompt_));
  EXPECT_TRUE(loaded.ImportedPumpSheet.Imported);
  EXPECT_FALSE(loaded.ImportedPumpSheet.PumpSheetBitmap.Empty());
  TRgbImage image;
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
      ClickPicture(100, 500);
      ClickPicture(100, 200);
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    Click("BitBtnCancelPump");
  });
  std::vector<std::string> texts;
  for (const TPromptRequest& r : prompt_.Asked()) texts.push_back(r.Text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Please specify X axis minimum and maximum scale values.\r"),
            texts.end());
  EXPECT_NE(
      std::find(texts.begin(), texts.end(), "Please select the units for the X axis scale from the drop down list.\r"),
      texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "X Axis should be drawn horizontally.\r"), texts.end());
}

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
    requests = dialogs_.Requests.size();
    d.ImportLogoImageontograph1Click();  // asks, No
    after.CopyPump(d.WorkingPump());
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(requests, 1u);
  EXPECT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_TRUE(after.ImportedLogoLoaded);
  EXPECT_EQ(after.ImportedLogoBitmap.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(after.ImportedLogoBitmap.Width, 1000);
  EXPECT_EQ(after.ImportedLogoBitmap.Height, 1000 * kSheetPictureHeight / kSheetPictureWidth);
}

TEST_F(PumpSheetTest, APictureThatIsNoPictureIsRefused) {
  StartOn();
  const fs::path bad = Work() / "bad.png";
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
  EXPECT_EQ(prompt_.Asked().back().Text, "Image File cannot be loaded: Error occured.\r");
}

// ---- The data sheet ----

fs::path SheetFile() {
  std::string folder = GetCVNTempPathString();
  return fs::path(folder) / "Pump_Graph_20260304140509.pdf";
}

TEST_F(PumpSheetTest, ASheetOfItsOwnLiesInTheWorkFolderAndOpens) {
  StartOn();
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
  EXPECT_NEAR(width, PaperShortSideInches(TPaperSize::PaperSizeA4), 0.01);
  EXPECT_NEAR(height, PaperLongSideInches(TPaperSize::PaperSizeA4), 0.01);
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
    d.CreatePDFPumpSheet(*State().CurrentNetwork, kPipe, Pipe(), d.WorkingPump(), doc, true, false);
    Click("BitBtnCancelPump");
  });
  double scaleX = 0;
  double scaleY = 0;
  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, TPaperSize::PaperSizeA4, scaleX, doc.Page.PageWidth,
                        doc.Page.PageHeight, scaleY);
  EXPECT_LT(doc.Page.PageWidth, doc.Page.PageHeight);
  EXPECT_NEAR(doc.Page.PageWidth, PaperShortSideInches(TPaperSize::PaperSizeA4), 1e-9);
  bool found = false;
  for (const TPdfRecordEntry& e : doc.Record()) {
    if (e.Text == "Name: ") {
      found = true;
      EXPECT_EQ(e.FontSize, static_cast<int>(std::lround(10 * scaleX)) - 1);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(PumpSheetTest, APumpWithoutSpeedShowsNotSpecified) {
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 0;
  StartOn(pump);
  TPdfDocument doc;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    TPump shown;
    shown.CopyPump(d.WorkingPump());
    shown.Speed_rpm = 0;
    d.CreatePDFPumpSheet(*State().CurrentNetwork, kPipe, Pipe(), shown, doc, true, false);
    Click("BitBtnCancelPump");
  });
  const std::vector<std::string> texts = doc.PageTexts(1);
  const auto speed = std::find(texts.begin(), texts.end(), "Speed: ");
  ASSERT_NE(speed, texts.end());
  EXPECT_EQ(*(speed + 1), "Not Specified");
}

TEST_F(PumpSheetTest, AViewerMissingNamesTheSavedFile) {
  StartOn();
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
  std::ofstream(tempRoot_ / "Corvane") << "in the way";
  prompt_.AnswerEverything = true;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.CreatePDFPumpSheet1Click();
    Click("BitBtnCancelPump");
  });
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text,
            "Cannot create Pump Data Sheet PDF.\r\rFailed to create folder:\r" + GetCVNTempPathString());
  EXPECT_TRUE(desktop_.Files.empty());
}

TEST_F(PumpSheetTest, AFailedWriteLeavesNoFile) {
  StartOn();
  prompt_.AnswerEverything = true;
  {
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
    doc.Render([&](TPdfDocument& r) {
      d.CreatePDFPumpSheet(*State().CurrentNetwork, kPipe, Pipe(), d.WorkingPump(), r, false, false);
    });
    Click("BitBtnCancelPump");
  });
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
  const fs::path file = PumpSystem(digitised);
  TNetwork loaded;
  ASSERT_TRUE(loaded.LoadSystemFile(file, prompt_));
  const TPump& back = *loaded.GetPipe(kPipe).Pump;
  EXPECT_TRUE(back.ImportedPumpSheet.Imported);
  EXPECT_EQ(back.ImportedPumpSheet.pointsCount, 5);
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
    shown.PumpType = TPumpType::PumpFixedHead;
    TPdfDocument doc;
    d.CreatePDFPumpSheet(*State().CurrentNetwork, kPipe, Pipe(), shown, doc, true, false);
    Click("BitBtnCancelPump");
  });
  EXPECT_FALSE(fs::exists(SheetFile()));
  ASSERT_FALSE(prompt_.Asked().empty());
  EXPECT_EQ(prompt_.Asked().back().Text.rfind("The pump type must be switched to 'Set Speed' before a Pump Data "
                                              "Sheet can be created.",
                                              0),
            0u);
}

// ---- Screenshots ----

void SaveShot(const QImage& shot, const char* name) {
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
      SaveShot(shot, "pump-digitiser");
      SClick("BitBtnCancel");
    };
    Click("BitBtnImportCurveImage");
    dialogs_.Answers.push_back(sheet.string());
    d.ImportLogoImageontograph1Click();
    d.resize(d.sizeHint());
    QApplication::processEvents();
    graph = d.grab().toImage();
    Click("BitBtnCancelPump");
  });
  ASSERT_FALSE(graph.isNull());
  SaveShot(graph, "pump-graph-sheet-underlay");
}

}  // namespace
}  // namespace corvane::testing
