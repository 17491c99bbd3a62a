/*
 * Drives the pump data form's graph through its real widgets and checks the results in the working
 * pump, the labels and the drawn pixels. Each test puts a pump in place with StartOn, opens the
 * dialog with OpenFromPipePanel and does its work in the lambda passed there, which ends by
 * cancelling the dialog. The small graph and the enlarged view share one working pump, so a change
 * made in one view is often checked in the other. Pixel tests turn graph values into image
 * positions through the frame of the drawn graph, so a graph has to be drawn first. The closing
 * tests grab pictures of the dialog and write them to disk only when a folder is set in the
 * environment.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "drawing/picture_import.h"
#include "engineering/number_format.h"
#include "engineering/picture.h"
#include "pump_form_fixture.h"
#include "pumps/core/pump_graph_interaction.h"
#include "pumps/core/pump_sheet_image.h"

namespace corvane::testing {
namespace {

// The pixel of graph values (display units) in a drawn graph's frame.
QPoint PixelOf(const TPumpGraphFrame& f, double Flow, double Head) {
  // Both start at 0 so that a failed lookup still returns a defined point. The check is an EXPECT
  // because ASSERT macros can only be used in functions that return void.
  int x = 0;
  int y = 0;
  EXPECT_TRUE(PumpGraphPixelAt(f, Flow, Head, x, y));
  return QPoint(x, y);
}

// A std::string prints as readable text when an expectation fails.
std::string LabelText(const QLabel* label) { return label->text().toStdString(); }

// Sets an edit's text and presses Enter in it.
void Enter(QLineEdit* edit, const std::string& text) {
  // setText replaces the old text in one go, without key events; the Return key sent afterwards is
  // what commits the value. The focus is set between the two, so the edit has it when the key
  // arrives.
  edit->setText(QString::fromStdString(text));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
}

void MoveMouse(QWidget* widget, QPoint at) {
  // The event is sent without any button held, as for plain hovering. sendEvent delivers it before
  // returning, so the labels and the magnified image can be checked on the next line, and the real
  // cursor stays where it is.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// The enlarged view's own buttons (the curve-point pop-up, a child of the
// dialog too, has buttons of the same names).
void ClickOnLargeView(TPumpDataForm& d, const char* name) {
  auto* button = d.findChild<QFrame*>("Panel2")->findChild<QAbstractButton*>(name);
  // A failed ASSERT leaves only this helper, not the calling test, but it does keep a missing
  // button from being clicked through a null pointer.
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// An entry over the pump's top speed is replaced by that speed, not refused: 5000 becomes 3600 in
// the edit, in the running speed, in the graph speed and in the enlarged view's label. The fifth
// point's flow goes from 0.04 to about 0.0993 m³/s, so the curve is seen to be worked out from the
// limited speed and not from the typed one.
TEST_F(PumpFormTest, AGraphSpeedAboveTheMaximumIsShownAndUsedAsTheMaximum) {
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 900;
  pump.PumpSpeedMaxRpm = 3600;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Enter(D<QLineEdit>("RightEditPumpSpeedGraph"), "5000");
    EXPECT_EQ(D<QLineEdit>("RightEditPumpSpeedGraph")->text().toStdString(), "3600");
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 3600);
    EXPECT_EQ(d.WorkingPump().PumpSpeedRpmGraph, 3600);
    EXPECT_EQ(LabelText(D<QLabel>("LabelSpeedLargeGraph")), "Speed: 3600 rpm");
    // The running points follow the affinity laws: flow × 3600/1450.
    EXPECT_NEAR(d.WorkingPump().PumpPoints.Points[5].Flow_m3s, 0.04 * 3600 / 1450, 1e-9);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AGraphDiameterOfTenPercentOfTheBaseBecomesSixtyFivePercentWithTheMessage) {
  TPump pump = MakeFivePointPump();
  // The pump's own minimum of 10 mm lies below the 25 mm typed next, so it is the 65 % rule that
  // decides the result here.
  pump.PumpImpellerDiameterMin_m = 0.01;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // The edit takes millimetres while the pump holds metres. 25 mm is a tenth of the 250 mm base
    // diameter, and 65 % of the base is 0.65 × 0.25 = 0.1625 m, shown as 162.500.
    Enter(D<QLineEdit>("RightEditImpellerDiameterGraph"), "25");
    EXPECT_NEAR(d.WorkingPump().ImpellerDiameter_m, 0.1625, 1e-12);
    EXPECT_EQ(D<QLineEdit>("RightEditImpellerDiameterGraph")->text().toStdString(), "162.500");
    EXPECT_EQ(LabelText(D<QLabel>("LabelDiameterLargeGraph")), "Diameter: 162.500 mm");
    EXPECT_FALSE(D<QGroupBox>("GroupBoxGraphMessage")->isHidden());
    EXPECT_EQ(D<QPlainTextEdit>("MemoGraphMessage")->toPlainText().toStdString(),
              "\n\nThe predicted data cannot use an Impeller Diameter that is less than 65% of the Impeller Diameter "
              "(250.000mm) specified as part of the pump's base data.");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AGraphDiameterKeyWithoutAnImpellerRangeIsRefusedWithTheReason) {
  TPump pump = MakeFivePointPump();
  // A minimum diameter of 0 stands for an impeller range that was not given.
  pump.PumpImpellerDiameterMin_m = 0;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    auto* edit = D<QLineEdit>("RightEditImpellerDiameterGraph");
    const QString before = edit->text();
    // The expected message is registered before the key is pressed, because the refusal comes
    // while the key is being handled.
    prompt_.Expect(TMsgDlgType::mtInformation, kGraphDiameterRangeMissing);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_5);
    // The key must be swallowed, not just answered with a message: the edit keeps its old text and
    // the pump its 250 mm impeller.
    EXPECT_EQ(edit->text(), before);
    EXPECT_DOUBLE_EQ(d.WorkingPump().ImpellerDiameter_m, 0.25);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TheEnlargedViewReadsFlowAndHeadUnderTheMouseAndMagnifiesTwice) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnEnlargeGraph");
    EXPECT_FALSE(D<QFrame>("Panel2")->isHidden());
    EXPECT_EQ(LabelText(D<QLabel>("LabelSpeedLargeGraph")), "Speed: 1450 rpm");
    EXPECT_EQ(LabelText(D<QLabel>("LabelDiameterLargeGraph")), "Diameter: 250.000 mm");
    auto* image = D<QLabel>("ImagePumpCurveLarge");
    const TPumpGraphFrame& frame = d.GraphView(true).Frame();
    ASSERT_GT(frame.XWidth, 0);
    const QPoint at = PixelOf(frame, 72, 44);
    MoveMouse(image, at);
    double flow = 0;
    double head = 0;
    // The pixel is turned back into graph values, since a pixel holds only whole positions and 72
    // m³/h may come back slightly off. The labels are compared with what this pixel stands for,
    // not with the exact 72 and 44.
    ASSERT_TRUE(PumpGraphValueAt(frame, at.x(), at.y(), flow, head));
    EXPECT_NEAR(flow, 72, 0.5);
    EXPECT_EQ(LabelText(D<QLabel>("LabelFlow")), PumpGraphFlowReadOut(flow));
    EXPECT_EQ(LabelText(D<QLabel>("LabelHead")), PumpGraphHeadReadOut(head));

    // The same button switches the magnifier on and off, and its caption tells the present state:
    // after this first click it reads Magnify On.
    ClickOnLargeView(d, "BitBtn2");
    EXPECT_EQ(d.findChild<QFrame*>("Panel2")->findChild<QPushButton*>("BitBtn2")->text().toStdString(), "Magnify On");
    // This copy is taken before the mouse moves over the image. It is the reference for the
    // magnified picture and also for the later check that the large image was not drawn on.
    const QImage clean = d.GraphView(true).Image();
    const QPoint centre(400, 300);
    MoveMouse(image, centre);
    const QImage shown = d.GraphView(true).ShownImage();
    // Equal sizes let the same pixel coordinates be used in both images below.
    ASSERT_EQ(shown.size(), clean.size());
    // Inside the circle: the image at half the distance from the centre.
    for (const QPoint offset : {QPoint(150, 0), QPoint(-120, 60), QPoint(30, -170)}) {
      // With the centre at (400, 300), the offset (150, 0) compares shown pixel (550, 300) with
      // clean pixel (475, 300). The offsets have even coordinates, so halving them needs no
      // rounding, and they are at most about 173 pixels long, inside the circle whose ring is
      // looked for at 201 or 202.
      EXPECT_EQ(shown.pixel(centre + offset), clean.pixel(centre + offset / 2)) << offset.x() << "," << offset.y();
    }
    // Outside it the image is untouched, and the large image itself keeps no trace.
    EXPECT_EQ(shown.pixel(centre + QPoint(250, 250)), clean.pixel(centre + QPoint(250, 250)));
    EXPECT_EQ(shown.pixel(10, 10), clean.pixel(10, 10));
    EXPECT_EQ(d.GraphView(true).Image(), clean);
    // The ring just outside the magnified circle is black.
    EXPECT_TRUE(shown.pixel(centre + QPoint(0, 201)) == 0xFF000000 ||
                shown.pixel(centre + QPoint(0, 202)) == 0xFF000000);
    ClickOnLargeView(d, "BitBtn2");
    EXPECT_EQ(d.findChild<QFrame*>("Panel2")->findChild<QPushButton*>("BitBtn2")->text().toStdString(), "Magnify Off");
    // The enlarged view's impeller up-down runs the graph at the next size.
    ClickOnLargeView(d, "UpDownImpellerDiameterLargeGraphDown");
    // The test asks only that the diameter got smaller, and builds the expected label from the
    // pump's new value, so it does not depend on the step between sizes.
    EXPECT_LT(d.WorkingPump().ImpellerDiameter_m, 0.25);
    EXPECT_EQ(LabelText(D<QLabel>("LabelDiameterLargeGraph")),
              "Diameter: " + FormatValue(3, d.WorkingPump().ImpellerDiameter_m * 1000) + " mm");
    // BitBtn1 closes the enlarged view and leaves the dialog itself open.
    ClickOnLargeView(Dialog(), "BitBtn1");
    EXPECT_TRUE(D<QFrame>("Panel2")->isHidden());
    Click("BitBtnCancelPump");
  });
}

// The pump with a maker's sheet of one colour (200, 40, 40) calibrated over
// its graph and shown, faded by `fading` percent.
constexpr QRgb kSheetColour = 0xFFC82828;
// The pump is taken by value and handed back changed, so a caller can wrap a freshly made pump and
// keep its other settings. The sheet has a single colour, so a sampled plot pixel shows the fading
// whatever part of the sheet lies under it.
TPump WithSheet(TPump pump, int fading) {
  TImportedPumpSheet& s = pump.ImportedPumpSheet;
  s.Imported = true;
  s.SaveImportedBitmap = true;
  s.PumpSheetOpacity = fading;
  // The two axes are given by their end pixels in the picture. 600 pixels stand for 0 to 200 in
  // flow, 3 pixels a unit, and 400 pixels for 0 to 60 in head. Image rows count downwards, so the
  // head axis runs from row 500 up to row 100; flow 100 and head 30 fall on pixel (400, 300).
  s.xAxisMinImageX = 100, s.xAxisMinImageY = 500, s.xAxisMaxImageX = 700, s.xAxisMaxImageY = 500;
  s.yAxisMinImageX = 100, s.yAxisMinImageY = 500, s.yAxisMaxImageX = 100, s.yAxisMaxImageY = 100;
  s.xMin = 0, s.xMax = 200, s.yMin = 0, s.yMax = 60;
  // The axis values above are in the pump's display units, so the sheet takes its units from the
  // pump's points.
  s.xUnits = pump.PumpPoints.FlowDisplayUnit;
  s.yUnits = pump.PumpPoints.HeadDisplayUnit;
  TRgbImage picture;
  picture.Width = 800, picture.Height = 600;
  // Each pixel is three bytes, red, green and blue, which must agree with kSheetColour: 0xC8 is
  // 200 and 0x28 is 40. The 480,000 pixels make 1,440,000 bytes.
  for (int i = 0; i < 800 * 600; ++i) picture.Pixels.insert(picture.Pixels.end(), {0xC8, 0x28, 0x28});
  s.PumpSheetBitmap = BitmapPictureOf(picture);
  // Showing the sheet is a graph option of its own, apart from the pump having one.
  pump.PumpGraphOptions.ShowImportedPumpSheet = true;
  return pump;
}

// A pixel of the plot area near its top right corner, between grid lines and
// away from every curve.
QRgb PlotPixel(const QImage& image, const TPumpGraphFrame& f) {
  // The point lies 95 % of the way along both axes from the origin. Multiplying before dividing
  // keeps the integer arithmetic from cutting the fraction to 0.
  return image.pixel(f.XOrigin + f.XWidth * 95 / 100, f.YOrigin + f.YHeight * 95 / 100);
}

QSlider* LargeViewSlider(TPumpDataForm& d) {
  // The slider is looked up inside Panel2, the enlarged view's frame. The result is null when
  // there is none, so the first test to use it checks that before going on.
  return d.findChild<QFrame*>("Panel2")->findChild<QSlider*>("TrackBarImageOpacity");
}

TEST_F(PumpFormTest, TheEnlargedViewsFadeSliderFadesTheSheetAndKeepsTheSmallOneInStep) {
  StartOn(WithSheet(MakeFivePointPump(), 30));
  OpenFromPipePanel([&](TPumpDataForm& d) {
    auto* small = D<QSlider>("TrackBarImageOpacity2");
    EXPECT_FALSE(D<QGroupBox>("GroupBoxImageOpacity2")->isHidden());
    // Both sliders must start from the fading stored with the sheet, 30, and not from a default.
    EXPECT_EQ(small->value(), 30);
    Click("BitBtnEnlargeGraph");
    QSlider* large = LargeViewSlider(d);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(d.findChild<QFrame*>("Panel2")->findChild<QGroupBox*>("GroupBoxImageOpacity")->isHidden());
    EXPECT_EQ(large->value(), 30);

    // The value counts fading, in spite of the field's name: at 0 the sheet shows in its full
    // colour, at 100 nothing of it is left and the plot is white. setValue makes the slider report
    // the change just as a drag does.
    large->setValue(0);
    EXPECT_EQ(d.WorkingPump().ImportedPumpSheet.PumpSheetOpacity, 0);
    EXPECT_EQ(PlotPixel(d.GraphView(true).Image(), d.GraphView(true).Frame()), kSheetColour);
    EXPECT_EQ(small->value(), 0);
    large->setValue(100);
    EXPECT_EQ(PlotPixel(d.GraphView(true).Image(), d.GraphView(true).Frame()), 0xFFFFFFFFu);

    // Closing the enlarged view draws the small graph with the same fading.
    ClickOnLargeView(d, "BitBtn1");
    EXPECT_EQ(small->value(), 100);
    EXPECT_EQ(PlotPixel(d.GraphView(false).Image(), d.GraphView(false).Frame()), 0xFFFFFFFFu);
    // Moving the small one moves the large one with it.
    small->setValue(0);
    EXPECT_EQ(large->value(), 0);
    EXPECT_EQ(PlotPixel(d.GraphView(false).Image(), d.GraphView(false).Frame()), kSheetColour);

    // Without the sheet shown, neither slider is offered.
    d.GraphOptions1Click();
    Click("CheckBoxImportedPumpSheet");
    EXPECT_TRUE(D<QGroupBox>("GroupBoxImageOpacity2")->isHidden());
    EXPECT_TRUE(d.findChild<QFrame*>("Panel2")->findChild<QGroupBox*>("GroupBoxImageOpacity")->isHidden());
    // Cancelling the options panel takes back the unticked box, so the sheet is shown again and
    // its slider returns.
    Click("ButtonCancel");
    EXPECT_FALSE(D<QGroupBox>("GroupBoxImageOpacity2")->isHidden());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AFadeChangeUnderTheMagnifierMagnifiesTheNewlyFadedGraph) {
  StartOn(WithSheet(MakeFivePointPump(), 0));
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnEnlargeGraph");
    ClickOnLargeView(d, "BitBtn2");
    // The rest of the test reads pixels through the magnifier, so it makes sense only if the click
    // really switched it on.
    ASSERT_TRUE(d.GraphView(true).MagnifierOn());
    const TPumpGraphFrame& f = d.GraphView(true).Frame();
    // The plot pixel near the top right corner, seen through the magnifier
    // centred below and left of it, shows twice as far from the centre.
    const QPoint corner(f.XOrigin + f.XWidth * 95 / 100, f.YOrigin + f.YHeight * 95 / 100);
    // Seen from this centre the corner lies at (50, -40). Doubled, that is (100, -80), which is
    // corner + (50, -40). It is about 128 pixels from the centre and so still inside the circle.
    const QPoint centre = corner + QPoint(-50, 40);
    const QPoint shownAt = corner + QPoint(50, -40);
    MoveMouse(D<QLabel>("ImagePumpCurveLarge"), centre);
    EXPECT_EQ(d.GraphView(true).ShownImage().pixel(shownAt), kSheetColour);
    LargeViewSlider(d)->setValue(100);
    // The mouse is moved again before the image is read, so the check covers the first move after
    // the fading and not the slider change alone.
    MoveMouse(D<QLabel>("ImagePumpCurveLarge"), centre);
    EXPECT_EQ(d.GraphView(true).ShownImage().pixel(shownAt), 0xFFFFFFFFu);
    // The magnified pixel is also compared with the large image as it is now, which fails if the
    // magnifier still works from a picture taken before the fading.
    EXPECT_EQ(d.GraphView(true).ShownImage().pixel(shownAt), d.GraphView(true).Image().pixel(corner));
    ClickOnLargeView(d, "BitBtn2");
    ClickOnLargeView(d, "BitBtn1");
    Click("BitBtnCancelPump");
  });
}

// The first opening is closed with the magnifier still on, and the second must start with it off
// in both the state and the button's caption.
TEST_F(PumpFormTest, EachOpeningStartsWithTheMagnifierOff) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnEnlargeGraph");
    ClickOnLargeView(d, "BitBtn2");
    ASSERT_TRUE(d.GraphView(true).MagnifierOn());
    d.BitBtnCancelPumpClick();
  });
  OpenFromPipePanel([&](TPumpDataForm& d) {
    EXPECT_FALSE(d.GraphView(true).MagnifierOn());
    EXPECT_EQ(d.findChild<QFrame*>("Panel2")->findChild<QPushButton*>("BitBtn2")->text().toStdString(), "Magnify Off");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, APumpWithoutASheetOffersNoFadeSlider) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnEnlargeGraph");
    // The slider stays hidden in the enlarged view, and below also in the small one after the way
    // back, so changing views does not bring it out.
    EXPECT_TRUE(d.findChild<QFrame*>("Panel2")->findChild<QGroupBox*>("GroupBoxImageOpacity")->isHidden());
    ClickOnLargeView(d, "BitBtn1");
    EXPECT_TRUE(D<QGroupBox>("GroupBoxImageOpacity2")->isHidden());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, CopyGraphPutsAnImageOfTheGraphsSizeOnTheClipboard) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    Click("BitBtnDrawGraph");
    prompt_.Expect(TMsgDlgType::mtInformation, kSmallGraphCopied);
    Click("ToolButtonCopyGraphImage");
    // The small graph is 537 by 410 pixels and the large one 825 by 599. The different sizes also
    // show that the second copy really replaced the first on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(537, 410));
    Click("BitBtnEnlargeGraph");
    prompt_.Expect(TMsgDlgType::mtInformation, kLargeGraphCopied);
    Dialog().findChild<QAction*>("CopyGraphImage1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(825, 599));
    ClickOnLargeView(Dialog(), "BitBtn1");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AClickOnAPredictedPointChoosesItAndABetweenClickChoosesNothing) {
  TPump pump = MakeFivePointPump();
  // With a speed range around the pump's speed the form can predict, which the efficiency point
  // adjustments rely on.
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 1500;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnGraphOptions");
    Click("BitBtnAdjustPumpGraphs");
    Click("BitBtnUpdateIndividualEfficiencyPoints");
    EXPECT_FALSE(D<QFrame>("PanelPointEfficiencies")->isHidden());
    const TPump envelope = PumpGraphEnvelopePump(d.WorkingPump(), d.FluidDensity());
    // The reference points into the envelope pump made on the line above, so that pump has to stay
    // alive for as long as the curve is used. The curve holds flows in kg/s, as the name of its
    // field says, while the graph is read in m³/h; 20 kg/s becomes 72 m³/h.
    const TQuadraticCurves& max = *envelope.PumpMaxDiamCurve_Qkgs_mHd;
    // kg/s of water to m³/h.
    const auto flow = [](double kgs) { return kgs / 1000 * 3600; };
    auto* image = D<QLabel>("ImagePumpCurve");
    const QPoint onPoint = PixelOf(d.GraphView(false).Frame(), flow(max.CurvePoints[3].X), max.CurvePoints[3].Y);
    QTest::mouseClick(image, Qt::LeftButton, {}, onPoint);
    // Points are numbered as in the curve's own array, so point 3 here is also index 3 of the
    // efficiency multipliers. Number 0 means that no point is chosen.
    EXPECT_EQ(d.SelectedPointNumber(), 3);
    EXPECT_TRUE(d.SelectedPointOnMaxDiamCurve());
    EXPECT_FALSE(D<QGroupBox>("GroupBoxPointEffic")->isHidden());
    // The lookup works on the curve's own kg/s, so the flow is passed on without the conversion
    // used for the pixel.
    const TPredictedPointChoice choice = FindPredictedPoint(envelope, max.CurvePoints[3].X, max.CurvePoints[3].Y);
    EXPECT_EQ(LabelText(D<QLabel>("LabelPointEffic")), PointEfficiencyText(choice.Efficiency));
    // One step up and one down leaves no point counted as adjusted.
    Click("UpDownIndividualEfficiencyUp");
    EXPECT_DOUBLE_EQ(d.WorkingPump().EfficiencyMaxImpellerPointMultipliers[3], 1.001);
    EXPECT_FALSE(D<QLabel>("LabelIndividualEffics")->isHidden());
    Click("UpDownIndividualEfficiencyDown");
    EXPECT_TRUE(D<QLabel>("LabelIndividualEffics")->isHidden());

    // The target is halfway between points 2 and 3 in both flow and head, close to the curve but
    // on neither point. The frame is asked for again because the adjustments above may have
    // redrawn the graph.
    const QPoint between = PixelOf(d.GraphView(false).Frame(), flow((max.CurvePoints[2].X + max.CurvePoints[3].X) / 2),
                                   (max.CurvePoints[2].Y + max.CurvePoints[3].Y) / 2);
    QTest::mouseClick(image, Qt::LeftButton, {}, between);
    EXPECT_EQ(d.SelectedPointNumber(), 0);
    EXPECT_TRUE(D<QGroupBox>("GroupBoxPointEffic")->isHidden());
    Click("BitBtnReturnToGroupAdjustments");
    EXPECT_TRUE(D<QFrame>("PanelPointEfficiencies")->isHidden());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ShowProblemEfficiencyLineMovesToTheProblemImpellerWithTheEfficiencyLine) {
  // A point of the largest impeller tuned far down puts a bump into its
  // predicted efficiency curve, which the iso lines report.
  TPump pump = MakeFivePointPump();
  pump.EfficiencyMaxImpellerPointMultipliers[3] = 0.5;
  // The iso lines start on and the efficiency line off, the reverse of what the button must leave
  // behind, so both checks at the end need a real change.
  pump.PumpGraphOptions.ShowEfficiencyIso = true;
  pump.PumpGraphOptions.ShowEfficiencyLine = false;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    ASSERT_FALSE(D<QPushButton>("BitBtnMoveToProblemDiam")->isHidden());
    const double problem_m = d.ProblemImpellerDiameter();
    // The diameter is read before the click and must be a real size, or the comparison after the
    // move would prove nothing.
    ASSERT_GT(problem_m, 0);
    Click("BitBtnMoveToProblemDiam");
    // The button goes away once it has done its work: the graph now runs at the problem diameter,
    // with the efficiency line in place of the iso lines.
    EXPECT_TRUE(D<QPushButton>("BitBtnMoveToProblemDiam")->isHidden());
    EXPECT_NEAR(d.WorkingPump().ImpellerDiameter_m, problem_m, 1e-9);
    EXPECT_TRUE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyLine);
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyIso);
    EXPECT_EQ(D<QLineEdit>("RightEditImpellerDiameterGraph")->text().toStdString(), FormatValue(3, problem_m * 1000));
    Click("BitBtnCancelPump");
  });
}

// The five-point pump run at 1200 rpm on its predicted points.
TPump PredictedAt1200() {
  // The speed range of 1000 to 1500 rpm takes in both the base speed of 1450 and the 1200 rpm
  // asked for. The impeller keeps its base diameter, so only the speed takes the pump off its base
  // curve.
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 1500;
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1200, pump.ImpellerDiameter_m, kWaterDensity, valid);
  EXPECT_TRUE(valid);
  return pump;
}

TEST_F(PumpFormTest, EditOrigCurveTakesAPredictedPumpBackToItsBaseCurve) {
  StartOn(PredictedAt1200());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // While the pump runs on predicted points its grid is locked, and the label beside it names
    // the base curve that a click goes back to.
    ASSERT_FALSE(Grid()->isEnabled());
    EXPECT_EQ(LabelText(D<QLabel>("LabelOrigCurve")), "Speed: 1450 rpm, Diam: 250.000 mm");
    QTest::mouseClick(D<QLabel>("LabelOrigCurveText"), Qt::LeftButton);
    EXPECT_TRUE(Grid()->isEnabled());
    EXPECT_TRUE(d.WorkingPump().isRunningOnBaseData());
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 1450);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TheFirstPointRowShowsZeroFlowOnGreyWhateverWasTyped) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    QTableWidget* grid = Grid();
    // The rectangle is in the viewport's coordinates, which is why the viewport is grabbed and not
    // the table. The test treats point 1 of SetCell as row 2 of the grid.
    const QRect cell = grid->visualItemRect(grid->item(2, 0));
    const auto cellImage = [&] {
      grid->viewport()->update();
      return grid->viewport()->grab(cell).toImage();
    };
    SetCell(1, 0, "0");
    const QImage zero = cellImage();
    SetCell(1, 0, "55");
    const QImage typed = cellImage();
    // The two pictures must match pixel for pixel, so the 55 held by the cell must leave no mark
    // on what is painted.
    EXPECT_EQ(zero, typed);
    EXPECT_EQ(typed.pixel(typed.width() - 3, typed.height() - 3), 0xFFC0C0C0);
    // Some text is drawn on the grey.
    int dark = 0;
    for (int y = 0; y < typed.height(); ++y) {
      // The grey background has a grey value of 192, well above the limit of 100, so only pixels
      // of the text are counted.
      for (int x = 0; x < typed.width(); ++x) dark += qGray(typed.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 0);
    Click("BitBtnCancelPump");
  });
}

// The point cell at grid row `row`, column `column` as the grid paints it
// (the grid lines lie outside the cell's rectangle).
QImage PaintedCell(QTableWidget* grid, int row, int column) {
  // The cell needs an item, since both its rectangle and its text come from it. The picture is
  // converted to RGB32 because images of different formats do not compare as equal, and
  // ExpectedCell paints in that format.
  grid->viewport()->update();
  return grid->viewport()
      ->grab(grid->visualItemRect(grid->item(row, column)))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// A cell of that size filled with `background` and `text` written in `font`
// 2 pixels in from its top left corner, in the grid's font.
QImage ExpectedCell(const QTableWidget* grid, QSize size, QRgb background, QRgb font, const QString& text) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  painter.setFont(grid->font());
  painter.setPen(QColor(font));
  // Only the left and top edges move in by 2, so the text starts 2 pixels from the corner. The
  // result is compared exactly, so a change to the grid's text offset or font has to be made here
  // too.
  painter.drawText(QRect(QPoint(0, 0), size).adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
  return image;
}

// What one grid cell should look like. The row is the grid's own, in which the first pump point is
// row 2.
struct TCellLook {
  int row, column;
  QRgb background, font;
};

// The colours carry full alpha in the top byte, as QImage::pixel returns for an opaque image;
// without it no comparison could hold.
constexpr QRgb kWhiteCell = 0xFFFFFFFF, kGreyCell = 0xFFC0C0C0, kLightGreyCell = 0xFFE0E0E0, kBlackText = 0xFF000000;

void ExpectCells(QTableWidget* grid, std::initializer_list<TCellLook> cells, const char* state) {
  for (const TCellLook& c : cells) {
    const QImage painted = PaintedCell(grid, c.row, c.column);
    // The shut-off point's flow reads 0 whatever the cell holds.
    const QString text = c.row == 2 && c.column == 0 ? QString("0") : grid->item(c.row, c.column)->text();
    // The background is checked first at a pixel near the bottom right corner, away from the text,
    // so a wrong fill is reported apart from wrong text. The state serves only to name the case in
    // a failure.
    EXPECT_EQ(painted.pixel(painted.width() - 2, painted.height() - 2), c.background)
        << state << " row " << c.row << " column " << c.column;
    EXPECT_EQ(painted, ExpectedCell(grid, painted.size(), c.background, c.font, text))
        << state << " row " << c.row << " column " << c.column;
  }
}

TEST_F(PumpFormTest, ThePointCellsShowWhetherThePointsCanBeEdited) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    QTableWidget* grid = Grid();
    SetCell(1, 0, "55");
    // In an editable grid two cells of the first point, columns 0 and 2, are still grey, while the
    // others listed are white.
    ExpectCells(grid,
                {{2, 0, kGreyCell, kBlackText},
                 {2, 1, kWhiteCell, kBlackText},
                 {2, 2, kGreyCell, kBlackText},
                 {2, 3, kWhiteCell, kBlackText},
                 {3, 0, kWhiteCell, kBlackText},
                 {6, 1, kWhiteCell, kBlackText}},
                "Set Speed");
    Click("RadioButtonFixedFlow");
    ASSERT_FALSE(grid->isEnabled());
    // Set Flow Rate disables the grid and turns the text grey. The first point's two grey cells
    // then have text in the colour of their background, so nothing can be read in them.
    ExpectCells(grid,
                {{2, 0, kGreyCell, kGreyCell},
                 {2, 1, kLightGreyCell, kGreyCell},
                 {2, 2, kGreyCell, kGreyCell},
                 {3, 0, kLightGreyCell, kGreyCell},
                 {6, 3, kLightGreyCell, kGreyCell}},
                "Set Flow Rate");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, APumpOnPredictedPointsShowsItsGridLocked) {
  StartOn(PredictedAt1200());
  OpenFromPipePanel([&](TPumpDataForm&) {
    ASSERT_FALSE(Grid()->isEnabled());
    // A disabled grid alone does not settle the text colour: on predicted points the values stay
    // black and readable, unlike under Set Flow Rate above.
    ExpectCells(Grid(),
                {{2, 0, kGreyCell, kBlackText},
                 {2, 1, kLightGreyCell, kBlackText},
                 {4, 1, kLightGreyCell, kBlackText},
                 {6, 3, kLightGreyCell, kBlackText}},
                "locked");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, InResultsModeTheShutOffPointIsGreyAndTheOtherPointsBlackOnLightGrey) {
  StartOn();
  // The mode is set before the dialog opens, so the form starts up in it.
  State().ResultsMode = true;
  OpenFromPipePanel([&](TPumpDataForm&) {
    ASSERT_FALSE(Grid()->isEnabled());
    ExpectCells(Grid(),
                {{2, 0, kGreyCell, kGreyCell},
                 {2, 1, kLightGreyCell, kGreyCell},
                 {2, 2, kGreyCell, kGreyCell},
                 {3, 1, kLightGreyCell, kBlackText},
                 {5, 2, kLightGreyCell, kBlackText}},
                "results mode");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, InResultsModeTheDisplayOptionsWorkAndTheAdjustmentsAreDisabled) {
  StartOn();
  State().ResultsMode = true;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.findChild<QAction*>("GraphOptions1")->trigger();
    EXPECT_FALSE(D<QFrame>("PanelGraphOptions")->isHidden());
    // The present setting is kept, so the test can see it flip and later return without knowing
    // the default.
    const bool power = d.WorkingPump().PumpGraphOptions.ShowPower;
    Click("CheckBoxPower");
    EXPECT_NE(d.WorkingPump().PumpGraphOptions.ShowPower, power);
    Click("UpDown6Up");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.EfficiencyIsoPercent, 6);
    // The names belong to different kinds of widgets, so they are looked up as plain QWidget. A
    // widget also counts as disabled when one of its parents is.
    for (const char* name : {"BitBtnAdjustPumpGraphs", "ComboBoxDesignCurve", "ComboBoxEfficiencyCurve", "BitBtnNotes",
                             "GroupBoxCurveMultipliers", "UpDownMinFlowLineMaxDiamUp", "UpDownMinFlowLineMinDiamDown",
                             "UpDownNPSHEndMaxImpellerUp", "GroupBoxAdjustEfficiency"}) {
      EXPECT_FALSE(D<QWidget>(name)->isEnabled()) << name;
    }
    Click("ButtonCancel");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.ShowPower, power);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TheOptionsPanelShowsTheMultipliersAndItsNotesAndSitsForEachView) {
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 1500;
  // One multiplier is set apart from the others, so the list must show the pump's own value: Qm
  // reads 0.15, while e1, left alone, reads 1.00. Both have two decimals.
  pump.FlowHeadCurveMaxImpellerMultipliers[1] = 0.15;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm&) {
    Click("ToolButton5");
    auto* panel = D<QFrame>("PanelGraphOptions");
    EXPECT_EQ(panel->pos(), QPoint(24, 44));
    EXPECT_TRUE(D<QGroupBox>("GroupBoxNoteSingleCurve")->isHidden());
    const QStringList lines = D<QPlainTextEdit>("MemoMaxImpellerMultipliers")->toPlainText().split('\n');
    // The list must have five lines before lines[4] is read.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0].toStdString(), "Qm = 0.15");
    EXPECT_EQ(lines[4].toStdString(), "e1 = 1.00");
    Click("BitBtnNotes");
    EXPECT_FALSE(D<QGroupBox>("GroupBoxNotes")->isHidden());
    // The multiplier list is taller while the notes are open, 132 pixels against 94 after they are
    // closed.
    EXPECT_EQ(D<QPlainTextEdit>("MemoMaxImpellerMultipliers")->height(), 132);
    EXPECT_TRUE(D<QPushButton>("BitBtnNotes")->isHidden());
    EXPECT_TRUE(D<QPlainTextEdit>("Memo1")->toPlainText().startsWith("Notes (scroll down to read):"));
    Click("BitBtnCloseNotes");
    EXPECT_EQ(D<QPlainTextEdit>("MemoMaxImpellerMultipliers")->height(), 94);
    EXPECT_FALSE(D<QPushButton>("BitBtnAdjustPumpGraphs")->isHidden());
    Click("ButtonGraphOptionsOk");
    Click("BitBtnDrawGraph");
    Click("BitBtnEnlargeGraph");
    Click("ToolButton5");
    // The same panel sits elsewhere over the enlarged view, where it also has no button for
    // sliding it up.
    EXPECT_EQ(panel->pos(), QPoint(4, 54));
    EXPECT_TRUE(D<QPushButton>("BitBtnGraphOptionsPanelMoveUp")->isHidden());
    Click("ButtonGraphOptionsOk");
    ClickOnLargeView(Dialog(), "BitBtn1");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, APumpThatCannotBePredictedShowsTheSingleCurveNote) {
  StartOn();  // no speed range
  OpenFromPipePanel([&](TPumpDataForm&) {
    Click("ToolButton5");
    auto* note = D<QGroupBox>("GroupBoxNoteSingleCurve");
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(D<QPlainTextEdit>("MemoNoteSingleCurve")->toPlainText().startsWith("Note:\nWhen the Pump's speed"));
    // It covers the multipliers exactly, once the panel has settled too.
    QApplication::processEvents();
    const auto* multipliers = D<QGroupBox>("GroupBoxCurveMultipliers");
    // The two boxes may have different parents, so both are mapped to the dialog before their
    // places and sizes are compared.
    EXPECT_EQ(QRect(note->mapTo(&Dialog(), QPoint(0, 0)), note->size()),
              QRect(multipliers->mapTo(&Dialog(), QPoint(0, 0)), multipliers->size()));
    // The note has to paint its own background, or the multipliers under it would show through.
    EXPECT_TRUE(note->autoFillBackground());
    Click("ButtonGraphOptionsOk");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ClosingTheDialogBringsASlidAwayPanelHome) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.GraphOptions1Click();
    Click("BitBtnGraphOptionsPanelMoveUp");
    // With the panel slid away the toolbar is disabled, so closing the dialog in this state has to
    // undo both.
    EXPECT_FALSE(D<QWidget>("ToolBarPump")->isEnabled());
    d.BitBtnCancelPumpClick();
  });
  // These checks come after OpenFromPipePanel has returned: the form's widgets outlive the
  // closing, and a state left behind would show at the next opening.
  EXPECT_EQ(D<QFrame>("PanelGraphOptions")->pos(), QPoint(24, 44));
  EXPECT_TRUE(D<QWidget>("ToolBarPump")->isEnabled());
  EXPECT_TRUE(D<QFrame>("PanelGraphOptions")->isHidden());
}

// ---- Screenshots ----

void SaveShot(const QImage& shot, const char* name) {
  // An empty picture fails the test even when no folder is set, so the screenshot tests check
  // something in an ordinary run too. save does not create a missing folder; the expectation below
  // fails instead.
  ASSERT_FALSE(shot.isNull());
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/" + name + ".png"));
  }
}

// Saved as pump-graph-dialog.png into CORVANE_SHOT_DIR when that is set.
TEST_F(PumpFormTest, ScreenshotOfThePumpGraphInTheDialog) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.resize(d.sizeHint());
    Click("BitBtnDrawGraph");
    // Pending layout and paint events are worked off first, so the picture shows the settled
    // dialog.
    QApplication::processEvents();
    SaveShot(d.grab().toImage(), "pump-graph-dialog");
    Click("BitBtnCancelPump");
  });
}

// The graph options panel out over the dialog, saved as
// pump-graph-options.png, and with the pump model's adjustments shown, as
// pump-adjust-model.png.
TEST_F(PumpFormTest, ScreenshotsOfTheGraphOptionsAndTheModelAdjustments) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnGraphOptions");
    QApplication::processEvents();
    SaveShot(d.grab().toImage(), "pump-graph-options");
    Click("BitBtnAdjustPumpGraphs");
    QApplication::processEvents();
    SaveShot(d.grab().toImage(), "pump-adjust-model");
    // The panels are closed from the inside out: first the adjustments, then the options, then the
    // dialog.
    Click("BitBtnDoneAdjustingPump");
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

// The enlarged view with the magnifier over the best-efficiency region,
// saved as pump-graph-enlarged.png.
TEST_F(PumpFormTest, ScreenshotOfThePumpGraphEnlargedWithTheMagnifier) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // expandedTo takes the larger value for width and height separately, so the dialog is at least
    // 911 by 700 and never smaller than its own hint. That leaves room for the large graph of 825
    // by 599.
    d.resize(d.sizeHint().expandedTo(QSize(911, 700)));
    Click("BitBtnDrawGraph");
    Click("BitBtnEnlargeGraph");
    ClickOnLargeView(d, "BitBtn2");
    MoveMouse(D<QLabel>("ImagePumpCurveLarge"), PixelOf(d.GraphView(true).Frame(), 108, 39));
    QApplication::processEvents();
    SaveShot(d.grab().toImage(), "pump-graph-enlarged");
    ClickOnLargeView(d, "BitBtn2");
    ClickOnLargeView(d, "BitBtn1");
    Click("BitBtnCancelPump");
  });
}

// The enlarged view of the ten-point pump over a maker's sheet faded by 40 %,
// with its fade slider, saved as pump-graph-enlarged-sheet.png.
TEST_F(PumpFormTest, ScreenshotOfThePumpGraphEnlargedWithAFadedSheet) {
  // The maker's sheet: axes from pixel (100, 500) to (700, 500) over 0 to
  // 200 m³/h and up to (100, 100) over 0 to 60 m, its grid, caption and a
  // curve a little above the pump's own.
  QImage picture(800, 600, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The painter lives only in this block, so it has finished with the picture before the picture
    // is turned into a bitmap below.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(210, 140, 140), 1));
    // Six lines divide the 60 m of head into steps of 10 m, about 67 pixels each with whole-number
    // rounding: the first lies at row 500 - 66 = 434. The eight upright lines are 75 pixels apart,
    // which is 25 m³/h.
    for (int i = 1; i <= 6; ++i) p.drawLine(100, 500 - i * 400 / 6, 700, 500 - i * 400 / 6);
    for (int i = 1; i <= 8; ++i) p.drawLine(100 + i * 600 / 8, 500, 100 + i * 600 / 8, 100);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(100, 500, 700, 500);
    p.drawLine(100, 500, 100, 100);
    QFont font("Arial");
    font.setPixelSize(26);
    p.setFont(font);
    p.drawText(330, 160, "Maker's curve 1450 rpm");
    p.setPen(QPen(QColor(0, 0, 200), 4));
    QPainterPath curve;
    for (int i = 0; i <= 60; ++i) {
      const double q_m3h = 170.0 * i / 60;
      const double q = q_m3h / 3600;
      // Head falls with the square of the flow in m³/s and is placed by the same axes that
      // WithSheet calibrates. At no flow 52 m gives about (100, 153); at 170 m³/h the head is
      // about 24.1 m, which gives (610, 339).
      const QPointF at(100 + q_m3h / 200 * 600, 500 - (52 - 12500 * q * q) / 60 * 400);
      // A painter path starts at (0, 0), so without the move to the first point a stray line would
      // run in from the picture's corner.
      if (i == 0) {
        curve.moveTo(at);
      } else {
        curve.lineTo(at);
      }
    }
    p.drawPath(curve);
  }
  TPump pump = WithSheet(MakeTenPointPumpShowingItAll(), 40);
  // The drawn picture takes the place of WithSheet's plain one. It has the same 800 by 600 pixels
  // and the same axis positions, so the calibration still fits.
  ASSERT_TRUE(PictureFromBytes(BitmapFileOf(picture), pump.ImportedPumpSheet.PumpSheetBitmap));
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.resize(d.sizeHint().expandedTo(QSize(911, 700)));
    Click("BitBtnDrawGraph");
    Click("BitBtnEnlargeGraph");
    QApplication::processEvents();
    SaveShot(d.grab().toImage(), "pump-graph-enlarged-sheet");
    ClickOnLargeView(d, "BitBtn1");
    Click("BitBtnCancelPump");
  });
}

}  // namespace
}  // namespace corvane::testing
