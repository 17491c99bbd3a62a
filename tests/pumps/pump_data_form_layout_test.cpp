// Where the pump data dialog puts its controls: each colour swatch of the
// graph options beside the check box of what it colours, the captions of
// the adjustments and of the minimum-flow percentages beside their values,
// the up-downs with their arrows, the adjustments beside the options panel,
// and the nine tool buttons of the tool bar, each running its command.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "pump_library_fixture.h"
#include "pumps/core/pump_graph_interaction.h"
#include "pumps/pump_sheet_image_form.h"

namespace corvane::testing {
namespace {

// The rectangle of `w` in the coordinates of `window`.
QRect In(const QWidget& window, const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }

// Whether `right` stands on the line of `left`, to its right.
bool Beside(const QWidget& window, const QWidget* left, const QWidget* right) {
  const QRect a = In(window, left);
  const QRect b = In(window, right);
  return b.center().y() >= a.top() && b.center().y() <= a.bottom() && b.left() >= a.right();
}

QColor Shown(TColor colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

bool ImageHolds(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

// ---- The colour swatches ----

struct TSwatchCase {
  const char* Check;
  TColor TPumpGraphOptions::*Colour;
};

void PrintTo(const TSwatchCase& c, std::ostream* os) { *os << c.Check; }

class PumpOptionSwatches : public PumpFormTest, public ::testing::WithParamInterface<TSwatchCase> {};

// The ten-point pump with every element of the graph on, and a design
// point typed in, so that each colour has something to show in.
TEST_P(PumpOptionSwatches, TheSwatchBesideEachCheckBoxColoursWhatItNames) {
  const TSwatchCase& c = GetParam();
  TPump pump = MakeTenPointPumpShowingItAll();
  TPumpGraphOptions& o = pump.PumpGraphOptions;
  o.ShowEfficiencyIso = false;
  o.ShowEfficiencyLine = true;
  o.ShowPrefOpRange = o.ShowDesignPoint = o.ShowSystemCurve = true;
  o.SystemCurveHeadStart_mHd = 10;
  StartOn(pump);
  constexpr TColor kPicked = 0x3A5F1D;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditFlow", "72");
    Click("ButtonCalcCurvePoint");
    Click("BitBtnGraphOptions");
    QApplication::processEvents();
    auto* check = D<QCheckBox>(c.Check);
    QToolButton* swatch = nullptr;
    for (QToolButton* b : D<QFrame>("PanelGraphOptions")->findChildren<QToolButton*>()) {
      if (b->objectName().startsWith("LabelColor") && Beside(d, check, b)) swatch = b;
    }
    ASSERT_NE(swatch, nullptr) << "no swatch beside " << c.Check;
    ASSERT_FALSE(ImageHolds(d.GraphView(false).Image(), Shown(kPicked)));
    colours_.Colors.push_back(kPicked);
    colours_.Answers.push_back(true);
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.*(c.Colour), kPicked) << swatch->objectName().toStdString();
    EXPECT_TRUE(ImageHolds(d.GraphView(false).Image(), Shown(kPicked)));
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

INSTANTIATE_TEST_SUITE_P(EachColouredElement, PumpOptionSwatches,
                         ::testing::Values(TSwatchCase{"CheckBoxHead", &TPumpGraphOptions::ColorDesignCurve},
                                           TSwatchCase{"CheckBoxEnvelope", &TPumpGraphOptions::ColorEnvelope},
                                           TSwatchCase{"CheckBoxPrefOp", &TPumpGraphOptions::ColorPrefOpRange},
                                           TSwatchCase{"CheckBoxDesignPoint", &TPumpGraphOptions::ColorDesignPoint},
                                           TSwatchCase{"CheckBoxSystemCurve", &TPumpGraphOptions::ColorSystemCurve},
                                           TSwatchCase{"CheckBoxEffic", &TPumpGraphOptions::ColorEfficiency},
                                           TSwatchCase{"CheckBoxPower", &TPumpGraphOptions::ColorPower},
                                           TSwatchCase{"CheckBoxNPSHr", &TPumpGraphOptions::ColorNpshr},
                                           TSwatchCase{"CheckBoxGridLines", &TPumpGraphOptions::ColorGridLines},
                                           TSwatchCase{"CheckBoxMinFlowLine", &TPumpGraphOptions::ColorMinFlowLine}));

// ---- Captions beside their values ----

struct TCaptionCase {
  const char* Value;    // the label that shows the value
  const char* Caption;  // the text that says what it is
  const char* UpDown;   // the up-down that steps it
};

void PrintTo(const TCaptionCase& c, std::ostream* os) { *os << c.Value; }

class PumpAdjustmentCaptions : public PumpFormTest, public ::testing::WithParamInterface<TCaptionCase> {};

// Each percentage of the additional adjustments and of the minimum-flow
// line stands on one line with its caption before it and its up-down after.
TEST_P(PumpAdjustmentCaptions, EachValueStandsBetweenItsCaptionAndItsUpDown) {
  const TCaptionCase& c = GetParam();
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnGraphOptions");
    Click("BitBtnAdjustPumpGraphs");
    QApplication::processEvents();
    auto* value = D<QLabel>(c.Value);
    ASSERT_NE(value, nullptr);
    const QLabel* caption = nullptr;
    for (const QLabel* label : d.findChildren<QLabel*>()) {
      if (label->text() == QString::fromUtf8(c.Caption) && label->isVisibleTo(&d)) caption = label;
    }
    ASSERT_NE(caption, nullptr) << c.Caption;
    auto* up = D<QToolButton>((std::string(c.UpDown) + "Up").c_str());
    const bool captionFirst = std::string(c.Value).find("MinFlow") == std::string::npos;
    if (captionFirst) {
      EXPECT_TRUE(Beside(d, caption, value));
      EXPECT_TRUE(Beside(d, value, up));
    } else {
      EXPECT_TRUE(Beside(d, value, up));
      EXPECT_TRUE(Beside(d, up->parentWidget(), caption));
    }
    EXPECT_FALSE(value->text().isEmpty());
    Click("BitBtnDoneAdjustingPump");
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

INSTANTIATE_TEST_SUITE_P(
    EachRow, PumpAdjustmentCaptions,
    ::testing::Values(TCaptionCase{"LabelNPSHStartMinDiamPercentIncrease", "NPSH start value when on Min Impeller",
                                   "UpDownNPSHStartMinImpeller"},
                      TCaptionCase{"LabelNPSHEndMinDiamPercentIncrease", "NPSH end value when on Min Impeller",
                                   "UpDownNPSHEndMinImpeller"},
                      TCaptionCase{"LabelNPSHStartMaxDiamPercentIncrease", "NPSH start value when on Max Impeller",
                                   "UpDownNPSHstartMaxImpeller"},
                      TCaptionCase{"LabelNPSHEndMaxDiamPercentIncrease", "NPSH end value when on Max Impeller",
                                   "UpDownNPSHEndMaxImpeller"},
                      TCaptionCase{"LabelEfficiencyMaxSpeedPercentIncrease", "Efficiency > on max speed than min speed",
                                   "UpDownEfficiencyMaxSpeed"},
                      // The minimum-flow percentages: value, up-down, then
                      // which impeller's flow they are of.
                      TCaptionCase{"LabelMaxDiamMinFlowPercent", "of max diam", "UpDownMinFlowLineMaxDiam"},
                      TCaptionCase{"LabelMinDiamMinFlowPercent", "of min diam", "UpDownMinFlowLineMinDiam"}));

// ---- The options panel and the adjustments ----

// Every up-down of the options panel and the adjustments shows its arrow.
TEST_F(PumpFormTest, EveryUpDownOfTheOptionsAndAdjustmentsShowsItsArrow) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm&) {
    Click("BitBtnGraphOptions");
    Click("BitBtnAdjustPumpGraphs");
    int seen = 0;
    for (QWidget* holder : {static_cast<QWidget*>(D<QFrame>("PanelGraphOptions")),
                            static_cast<QWidget*>(D<QScrollArea>("PanelAdjustments"))}) {
      for (const QToolButton* b : holder->findChildren<QToolButton*>()) {
        const QString name = b->objectName();
        if (name.endsWith("Up")) {
          EXPECT_EQ(b->arrowType(), Qt::UpArrow) << name.toStdString();
          ++seen;
        } else if (name.endsWith("Down")) {
          EXPECT_EQ(b->arrowType(), Qt::DownArrow) << name.toStdString();
          ++seen;
        }
      }
    }
    // The iso step, two minimum-flow percentages, four flow-head steps,
    // four NPSH steps and the maximum-speed efficiency, up and down.
    EXPECT_EQ(seen, 2 * 12);
    Click("BitBtnDoneAdjustingPump");
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

// No text, swatch or up-down of the options panel or of the adjustments
// lies over another: the panel's own captions ("View Table Data" among
// them) and the adjustments' rows each keep their place.
TEST_F(PumpFormTest, TheOptionsAndTheAdjustmentsLayNoControlOverAnother) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnGraphOptions");
    Click("BitBtnAdjustPumpGraphs");
    QApplication::processEvents();
    for (QWidget* holder : {static_cast<QWidget*>(D<QFrame>("PanelGraphOptions")),
                            static_cast<QWidget*>(D<QScrollArea>("PanelAdjustments"))}) {
      std::vector<QWidget*> shown;
      for (QWidget* w : holder->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(w) != nullptr || qobject_cast<QAbstractButton*>(w) != nullptr;
        if (control && w->isVisibleTo(&d)) shown.push_back(w);
      }
      ASSERT_GT(shown.size(), 20U);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          if (shown[i]->isAncestorOf(shown[j]) || shown[j]->isAncestorOf(shown[i])) continue;
          EXPECT_FALSE(In(d, shown[i]).intersects(In(d, shown[j])))
              << shown[i]->objectName().toStdString() << " \"" << shown[i]->property("text").toString().toStdString()
              << "\" over " << shown[j]->objectName().toStdString() << " \""
              << shown[j]->property("text").toString().toStdString() << "\"";
        }
      }
    }
    Click("BitBtnDoneAdjustingPump");
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

// "Adjust Pump Model" shows the adjustments beside the options panel,
// clear of it and of the graph, wholly inside the dialog; "Done Adjusting
// Pump" takes its place and hides them.
TEST_F(PumpFormTest, TheAdjustmentsLieBesideTheOptionsClearOfTheGraph) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnGraphOptions");
    auto* adjust = D<QPushButton>("BitBtnAdjustPumpGraphs");
    const QRect adjustAt = In(d, adjust);
    Click("BitBtnAdjustPumpGraphs");
    QApplication::processEvents();
    auto* adjustments = D<QScrollArea>("PanelAdjustments");
    ASSERT_TRUE(adjustments->isVisible());
    const QRect at = In(d, adjustments);
    EXPECT_TRUE(d.rect().contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    EXPECT_FALSE(at.intersects(In(d, D<QFrame>("PanelGraphOptions"))));
    EXPECT_FALSE(at.intersects(In(d, D<QLabel>("ImagePumpCurve"))));
    for (const char* box : {"GroupBoxAdjustFlowHead", "GroupBoxAdjustEfficiency", "GroupBoxAdditionalAdjustments"}) {
      EXPECT_TRUE(D<QWidget>(box)->isVisible()) << box;
    }
    EXPECT_TRUE(adjust->isHidden());
    EXPECT_EQ(In(d, D<QPushButton>("BitBtnDoneAdjustingPump")).topLeft(), adjustAt.topLeft());
    Click("BitBtnDoneAdjustingPump");
    EXPECT_TRUE(adjustments->isHidden());
    EXPECT_FALSE(adjust->isHidden());
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

// Slid out of the way by "View Table Data", the panel leaves the points
// grid in view.
TEST_F(PumpFormTest, ThePanelSlidAwayLeavesThePointsGridInView) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnGraphOptions");
    auto* panel = D<QFrame>("PanelGraphOptions");
    EXPECT_TRUE(In(d, panel).intersects(In(d, Grid())));
    Click("BitBtnGraphOptionsPanelMoveUp");
    while (d.OptionsPanel().GraphOptionsSliding()) d.OptionsPanel().TimerGraphOptionsSlideTick();
    EXPECT_EQ(panel->y(), -440);
    EXPECT_FALSE(In(d, panel).intersects(In(d, Grid())));
    EXPECT_TRUE(D<QPushButton>("BitBtnGraphOptionsPanelMoveDown")->isVisible());
    EXPECT_GT(In(d, D<QPushButton>("BitBtnGraphOptionsPanelMoveDown")).top(), 0);
    Click("BitBtnGraphOptionsPanelMoveDown");
    while (d.OptionsPanel().GraphOptionsSliding()) d.OptionsPanel().TimerGraphOptionsSlideTick();
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

// ---- The tool bar ----

class PumpToolBar;

struct TToolCase {
  const char* Hint;
  void (*Arrange)(PumpToolBar&);  // sets up what shows that the command ran
  bool (*Ran)(PumpToolBar&);
};

void PrintTo(const TToolCase& c, std::ostream* os) { *os << c.Hint; }

class PumpToolBar : public PumpLibraryTest, public ::testing::WithParamInterface<TToolCase> {
 public:
  // A dialog the command opens closes again at once.
  void CloseLibraryWhenOpened() {
    libraryDrive_ = [this](TPumpManagerForm& library) {
      opened_ = true;
      library.reject();
    };
  }
  void CloseSaveDialogWhenOpened() {
    saveDrive_ = [this](TPumpManagerSaveForm& save) {
      opened_ = true;
      save.reject();
    };
  }
  void CloseDigitiserWhenOpened() {
    Dialog().SheetImageForm().ModalLoop = [this](QDialog& digitiser) {
      opened_ = true;
      digitiser.reject();
    };
  }
  bool Opened() const { return opened_; }
  bool AskedForFile(const char* title) const {
    return dialogs_.Requests.size() == 1 && dialogs_.Requests[0].Title == title;
  }
  void ExpectCopied() { prompt_.Expect(TMsgDlgType::mtInformation, kSmallGraphCopied); }
  bool Told() const { return prompt_.AllAnswered(); }
  bool SheetOpened() const { return desktop_.Files.size() == 1; }
  TPumpDataForm& Shown() { return Dialog(); }

 private:
  bool opened_ = false;
};

// The tool bar holds the nine tool buttons of the dialog's commands, each
// with a caption and its hint, and each runs the command its hint names.
TEST_P(PumpToolBar, EachToolButtonRunsItsCommand) {
  const TToolCase& c = GetParam();
  StartOn();
  bool ran = false;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    auto* bar = D<QToolBar>("ToolBarPump");
    std::vector<QToolButton*> tools;
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
      if (!b->objectName().isEmpty() && b->isVisibleTo(bar)) tools.push_back(b);
    }
    ASSERT_EQ(tools.size(), 9U);
    QToolButton* tool = nullptr;
    for (QToolButton* b : tools) {
      EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
      EXPECT_TRUE(In(d, b).right() < d.width()) << b->objectName().toStdString();
      if (b->toolTip() == QString::fromUtf8(c.Hint)) tool = b;
    }
    ASSERT_NE(tool, nullptr) << c.Hint;
    c.Arrange(*this);
    QTest::mouseClick(tool, Qt::LeftButton);
    QApplication::processEvents();
    ran = c.Ran(*this);
    if (d.isVisible()) Click("BitBtnCancelPump");
  });
  EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(
    TheNineCommands, PumpToolBar,
    ::testing::Values(
        TToolCase{"Open Pump Database", [](PumpToolBar& t) { t.CloseLibraryWhenOpened(); },
                  [](PumpToolBar& t) { return t.Opened(); }},
        TToolCase{"Add to Pump Database", [](PumpToolBar& t) { t.CloseSaveDialogWhenOpened(); },
                  [](PumpToolBar& t) { return t.Opened(); }},
        TToolCase{"Load Pump from File", [](PumpToolBar&) {},
                  [](PumpToolBar& t) { return t.AskedForFile("Load Pump File"); }},
        TToolCase{"Save Pump to File", [](PumpToolBar&) {},
                  [](PumpToolBar& t) { return t.AskedForFile("Save Pump File"); }},
        TToolCase{"Graph Options", [](PumpToolBar&) {},
                  [](PumpToolBar& t) { return t.Shown().findChild<QFrame*>("PanelGraphOptions")->isVisible(); }},
        TToolCase{"Copy Graph Image to Clipboard", [](PumpToolBar& t) { t.ExpectCopied(); },
                  [](PumpToolBar& t) { return t.Told(); }},
        // The tool closes the enlarged graph before it draws the small one.
        TToolCase{"Draw Graph", [](PumpToolBar& t) { t.Shown().BitBtnEnlargeGraphClick(); },
                  [](PumpToolBar& t) { return t.Shown().findChild<QFrame*>("Panel2")->isHidden(); }},
        TToolCase{"Import Pump Curve Image (to trace over)", [](PumpToolBar& t) { t.CloseDigitiserWhenOpened(); },
                  [](PumpToolBar& t) { return t.Opened(); }},
        TToolCase{"Create PDF Pump Sheet", [](PumpToolBar&) {}, [](PumpToolBar& t) { return t.SheetOpened(); }}));

}  // namespace
}  // namespace corvane::testing
