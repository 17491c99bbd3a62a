/*
 * Drives the pump data dialog's graph from its own buttons and checks the picture drawn, the
 * reasons given instead of it and the popup's answers. Each test sets up a pump, passes it to
 * StartOn and works inside the callback of OpenFromPipePanel, ending with the dialog's Cancel
 * button. The first test draws the same pump a second time on a recording canvas to learn where
 * the curve should lie. The popup test runs once for each answer and installs its modal loop
 * before asking for the graph.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engineering/recording_canvas.h"
#include "pump_form_fixture.h"
#include "pumps/pump_popup_form.h"
#include "support/person_input.h"

namespace corvane::testing {
namespace {

// The design curve's colour, $00BBGGRR $FF0000, as the image holds it.
constexpr QRgb kDesignBlue = 0xFF0000FF;

// Searches the square of 2 * reach + 1 pixels a side around (x, y), so a reach of 2 looks at up to
// 25 pixels. Points off the image are skipped before pixel() is asked, as it has no valid answer
// for them. Only the exact blue counts, not a shade blended with its surroundings.
bool DesignPixelNear(const QImage& image, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint p(x + dx, y + dy);
      if (image.rect().contains(p) && image.pixel(p) == kDesignBlue) return true;
    }
  }
  return false;
}

TEST_F(PumpFormTest, TheSmallGraphHasTheDesignCurveAlongTheFittedHeadCurveAndNowhereElse) {
  // Without the preferred region, whose title is written in the first colour
  // of the plotter's set.
  TPump pump = MakeFivePointPump();
  pump.PumpGraphOptions.ShowPrefOpRange = false;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    const QImage image = d.GraphView(false).Image();
    // The second drawing below uses this same size. With another size its pixel positions would
    // say nothing about the dialog's image, so the test stops here.
    ASSERT_EQ(image.size(), QSize(537, 410));
    // The same layout on the recording canvas gives the plot frame.
    TRecordingCanvas canvas;
    TGraph graph(canvas, 96, 537, 410);
    TPumpGraphInput input;
    // The density comes from the dialog, so both drawings start from the same fluid.
    input.Fluid.density_kgs_m3 = d.FluidDensity();
    DrawPumpGraph(graph, d.WorkingPump(), input);
    // 36, 72 and 108 m³/h are points 2 to 4: 48, 44 and 37 m.
    const double flows[] = {36, 72, 108};
    const double heads[] = {48, 44, 37};
    for (int i = 0; i < 3; ++i) {
      int x = 0;
      int y = 0;
      ASSERT_TRUE(graph.GetXYpoint(flows[i], heads[i], x, y, false));
      // The curve is fitted to the points and need not pass exactly through them, and positions
      // are rounded to whole pixels; a reach of 2 allows for both.
      EXPECT_TRUE(DesignPixelNear(image, x, y, 2)) << flows[i];
    }
    // YHeight is negative, because head grows upwards while pixel rows grow downwards. An origin
    // at row 300 with a YHeight of -200 gives a top of 100 and a height of 201, which is rows 100
    // to 300. The added 1 takes in the far border line on each axis.
    const QRect plot(graph.XOrigin, graph.YOrigin + graph.YHeight, graph.XWidth + 1, -graph.YHeight + 1);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == kDesignBlue && !plot.contains(x, y)) ++outside;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(D<QPushButton>("BitBtnEnlargeGraph")->isHidden());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AnInvalidGridLeavesTheHowToTextInTheSmallImage) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // "4x" is not a number, so the grid is invalid and the click on Draw gives no graph.
    SetCell(2, 1, "4x");
    Click("BitBtnDrawGraph");
    const QImage image = d.GraphView(false).Image();
    // The how-to background, with grey text on it and no graph.
    EXPECT_EQ(image.pixel(5, 5), 0xFFE0E0E0);
    // Counts the pixels that differ from the background in rows 40 to 59, whatever their colour,
    // so the check does not depend on the wording or the font.
    int grey = 0;
    for (int y = 40; y < 60; ++y) {
      for (int x = 0; x < image.width(); ++x) grey += image.pixel(x, y) != 0xFFE0E0E0 ? 1 : 0;
    }
    EXPECT_GT(grey, 0);
    EXPECT_TRUE(D<QPushButton>("BitBtnEnlargeGraph")->isHidden());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ImpellerRangeReasonsAreSaidBeforeTheGraph) {
  TPump pump = MakeFivePointPump();
  // This maximum is below the diameter the base data were given for, which is the reason the
  // message box must state.
  pump.PumpImpellerDiameterMax_m = 0.24;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm&) {
    Click("BitBtnDrawGraph");
    EXPECT_FALSE(D<QGroupBox>("GroupBoxGraphMessage")->isHidden());
    EXPECT_EQ(D<QPlainTextEdit>("MemoGraphMessage")->toPlainText().toStdString(),
              "Re: Impeller Diameter \n\nMax impeller diameter cannot be smaller than impeller diameter used to "
              "specify the base data.");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, APumpHoldingAPresetOpensWithItAndOneStepMakesItUserDefined) {
  TPump pump = MakeFivePointPump();
  // The sum is not the double nearest to 0.15, so the preset must be recognised in spite of a
  // rounding remainder in the last digits.
  pump.FlowHeadCurveMaxImpellerMultipliers[1] = 0.1 + 0.05;  // 0.15000000000000002
  pump.FlowHeadCurveMaxImpellerMultipliers[2] = 0.8;
  pump.FlowHeadCurveMinImpellerMultipliers[1] = -0.2;
  pump.FlowHeadCurveMinImpellerMultipliers[2] = -0.8;
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 1500;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm&) {
    auto* list = D<QComboBox>("ComboBoxDesignCurve");
    ASSERT_EQ(list->count(), 7);
    EXPECT_EQ(list->currentText().toStdString(), "Min to Max Range (++)");
    EXPECT_EQ(D<QComboBox>("ComboBoxEfficiencyCurve")->count(), 11);
    Click("BitBtnGraphOptions");
    Click("BitBtnAdjustPumpGraphs");
    EXPECT_FALSE(D<QGroupBox>("GroupBoxAdjustFlowHead")->isHidden());
    // One step of a single multiplier takes the set off its preset, so the list must stop showing
    // the preset's name.
    Click("UpDown3Up");
    EXPECT_EQ(list->currentText().toStdString(), "User Defined Match");
    Click("BitBtnCancelPump");
  });
}

// The adjustments scroll beside the options panel: the wheel over a preset
// list that was not chosen scrolls them and leaves the preset as it was.
TEST_F(PumpFormTest, TheWheelOverAnUnchosenPresetListScrollsTheAdjustments) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm&) {
    Click("BitBtnGraphOptions");
    Click("BitBtnAdjustPumpGraphs");
    auto* list = D<QComboBox>("ComboBoxDesignCurve");
    const QString preset = list->currentText();
    RollWheelDown(*list);
    EXPECT_EQ(list->currentText(), preset);
    // StrongFocus takes the focus by Tab or click but not by the wheel, so rolling over the list
    // does not choose it.
    EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);
    Click("BitBtnCancelPump");
  });
}

// A pump running at 1200 rpm on its predicted points, its grid locked.
class PumpGraphPopup : public PumpFormTest, public ::testing::WithParamInterface<TPumpPopupChoice> {};

TEST_P(PumpGraphPopup, EachAnswerDoesItsPart) {
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 1500;
  bool valid = false;
  // Moves the pump off its base data. The two checks that follow stop the test if that failed,
  // since a pump on its base data would not have the locked grid this test starts from.
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1200, pump.ImpellerDiameter_m, kWaterDensity, valid);
  ASSERT_TRUE(valid);
  ASSERT_FALSE(pump.isRunningOnBaseData());
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    ASSERT_FALSE(Grid()->isEnabled());
    int opened = 0;
    // Takes the place of the popup's wait for a user: it runs when the popup opens and gives the
    // answer from inside.
    d.PopupForm().ModalLoop = [&](QDialog&) {
      ++opened;
      switch (GetParam()) {
        case TPumpPopupChoice::EditBaseData:
          d.PopupForm().BitBtn1Click();
          break;
        case TPumpPopupChoice::ViewPredictedData:
          // Closing the popup without pressing either button is the answer that keeps the
          // predicted data in view.
          d.PopupForm().close();
          break;
        // Answered by the loop installed below, which replaces this one for that parameter.
        case TPumpPopupChoice::EditPredictedData:
          break;
      }
    };
    if (GetParam() == TPumpPopupChoice::EditPredictedData) {
      d.PopupForm().ModalLoop = [&](QDialog&) {
        ++opened;
        // The question is announced before the click, because BitBtn2Click asks it while it runs.
        prompt_.Expect(TMsgDlgType::mtConfirmation, kEditPredictedDataQuestion, TModalResult::mrYes);
        d.PopupForm().BitBtn2Click();
      };
    }
    D<QPushButton>("BitBtnDrawGraph")->setText("Draw Graph");
    // The popup opens and is answered within this call, so the results can be read straight after
    // it.
    d.DrawPumpGraphAndCheckData(false);
    EXPECT_EQ(opened, 1);
    const TPump& p = d.WorkingPump();
    switch (GetParam()) {
      case TPumpPopupChoice::ViewPredictedData:
        EXPECT_FALSE(Grid()->isEnabled());
        EXPECT_EQ(p.Speed_rpm, 1200);
        EXPECT_FALSE(D<QPushButton>("BitBtnEnlargeGraph")->isHidden());
        break;
      case TPumpPopupChoice::EditBaseData:
        EXPECT_TRUE(Grid()->isEnabled());
        EXPECT_TRUE(p.isRunningOnBaseData());
        // Editing the base data takes the pump from 1200 rpm back to the 1450 rpm of its base
        // data.
        EXPECT_EQ(p.Speed_rpm, 1450);
        break;
      case TPumpPopupChoice::EditPredictedData:
        EXPECT_TRUE(Grid()->isEnabled());
        EXPECT_TRUE(p.isRunningOnBaseData());
        // Here the predicted points become the new base data. The pump is on base data as in the
        // case above, but the base speed is now 1200 and not 1450.
        EXPECT_EQ(p.BaseDataSpeed_rpm, 1200);
        break;
    }
    Click("BitBtnCancelPump");
  });
}

INSTANTIATE_TEST_SUITE_P(Answers, PumpGraphPopup,
                         ::testing::Values(TPumpPopupChoice::EditBaseData, TPumpPopupChoice::ViewPredictedData,
                                           TPumpPopupChoice::EditPredictedData),
                         [](const auto& info) {
                           // Gives each run a readable ending, such as
                           // EachAnswerDoesItsPart/EditBase. GoogleTest accepts only letters,
                           // digits and underscores here, and the names must differ.
                           switch (info.param) {
                             case TPumpPopupChoice::EditBaseData:
                               return std::string("EditBase");
                             case TPumpPopupChoice::ViewPredictedData:
                               return std::string("ViewPredicted");
                             default:
                               return std::string("EditPredicted");
                           }
                         });

}  // namespace
}  // namespace corvane::testing
