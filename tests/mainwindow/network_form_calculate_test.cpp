// The Calculate command in the window, offscreen: an example opened through
// the file command and solved, results mode with its keys and colours, the
// way back to design mode, a cavitating pump, mixed fluids, the refusals of
// the validation, an inaccurate solution, Stop during a long gas solve, and
// the input that a solve ignores.

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iterator>
#include <set>

#include "drawing/painter_canvas.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "form_fixture.h"
#include "mainwindow/calculate_controller.h"
#include "mainwindow/calculate_widgets.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/tab_controller.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/view_controller.h"
#include "network/calculate_command.h"
#include "support/broken_networks.h"
#include "support/counted_workers.h"
#include "support/grid_network.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInvalidSolutionQuestion =
    "The network was NOT SOLVED to an accurate solution.\r\rDo you wish to view the INVALID solution for "
    "troubleshooting purposes?\r";

class CalculateTest : public FormTest {
 protected:
  void Open(const fs::path& file) {
    dialogs_.Answers.push_back(file.string());
    Action("Open1")->trigger();
  }
  QPushButton* CalculateButton() { return Find<QPushButton>("BitBtnCalculate"); }
  void ClickCalculate() { QTest::mouseClick(CalculateButton(), Qt::LeftButton); }
  TNetwork& Network() { return *State().CurrentNetwork; }
  TCalculateController& Calc() { return Form().Calculate(); }
  std::vector<std::string>& LogCalls() { return StubPorts().ResultsLogForm.Calls; }
  std::string Panel(int i) { return State().CurrentNetwork ? Form().StatusBarPanels[i]->text().toStdString() : ""; }
  // Whether a question with this text (or containing it) was asked since
  // the mark.
  bool WasAsked(const std::string& text) const {
    for (std::size_t i = askedMark_; i < prompt_.Asked().size(); ++i)
      if (prompt_.Asked()[i].Text == text) return true;
    return false;
  }
  bool WasAskedContaining(const std::string& fragment) const {
    for (std::size_t i = askedMark_; i < prompt_.Asked().size(); ++i)
      if (prompt_.Asked()[i].Text.find(fragment) != std::string::npos) return true;
    return false;
  }
  void MarkAsked() { askedMark_ = prompt_.Asked().size(); }
  std::size_t askedMark_ = 0;
  // Checks that each straight pipe in the view shows, at its midpoint, the
  // gradient colour of its value; returns how many were checked. The view
  // is saved as an artefact of that name.
  int CheckPipesInResultColours(const std::string& artefact) {
    TDrawingView* view = Form().NetworkImage;
    QApplication::processEvents();
    const QImage shot = view->grab().toImage();
    const QPoint origin = view->viewport()->mapTo(view, QPoint(0, 0));
    EXPECT_TRUE(shot.save(QString::fromStdString((fs::path(CORVANE_TEST_ARTEFACT_DIR) / artefact).string())));
    int checked = 0;
    for (int i = 1; i <= Network().pNodeLinksCount(); ++i) {
      const TNodeLink link = Network().GetNodeLink(i);
      const TNode& a = Network().GetNode(link.FromNodeId);
      const TNode& b = Network().GetNode(link.ToNodeId);
      const int x = origin.x() + PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, (a.x + b.x) / 2);
      const int y = origin.y() + PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, (a.y + b.y) / 2);
      if (x < 2 || y < 2 || x >= shot.width() - 2 || y >= shot.height() - 2) continue;
      if (a.x != b.x && a.y != b.y) continue;  // a straight run: the sample sits on the line
      const QColor expected = TPainterCanvas::ToQColor(
          Network().GetColorFromItemMinMaxValues(Network().GetResultsColorPipeItemValue(link.PipeId)));
      // The line is a pixel wide at this zoom: the pixel at the midpoint or
      // one beside it across the line (the label's tick may sit on the point).
      bool found = false;
      for (int d = -2; d <= 2 && !found; ++d) {
        const QPoint p = a.x == b.x ? QPoint(x + d, y + 3) : QPoint(x + 3, y + d);
        found = QColor(shot.pixel(p)) == expected;
      }
      EXPECT_TRUE(found) << "pipe " << link.PipeId << " at " << x << "," << y;
      ++checked;
    }
    return checked;
  }
  // Builds a network in code into the shown tab, as a load would leave it.
  void Build(const std::function<void(TNetwork&)>& build) {
    Network().Clear();
    build(Network());
    Form().View().RefreshScreen(true);
  }
};

// ---- Drawing passes of a Calculate ----

// A clock that takes no time: the animation's waits are written down.
class TNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return SystemClock().Now(); }
  void Wait(int Milliseconds) const override { Waits.push_back(Milliseconds); }
  mutable std::vector<int> Waits;
};

// The click arrives from the running event loop, as the user's does, and the
// loop goes on until the window is idle again.
TEST_F(CalculateTest, TheGridIsDrawnOnceAfterTheSolveAndOncePerAnimationFrame) {
  TNoWaitClock clock;
  SetClock(&clock);
  Start();
  BuildGridNetwork(Network(), SolveGridOptions(1000));
  ASSERT_EQ(Network().GetPipeCount(), 1000);
  Form().View().ZoomtoFitonScreen1Click();
  Form().View().RefreshScreen(true);
  prompt_.AnswerEverything = true;
  const int passes = Form().View().SurfacePassCount();
  const int frames = Form().View().AnimationFrameCount();
  const int viewPasses = Form().NetworkImage->PassCount();
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    ClickCalculate();
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
  });
  loop.exec();
  QApplication::processEvents();
  SetClock(nullptr);
  ASSERT_TRUE(State().ResultsMode);
  const int animated = Form().View().AnimationFrameCount() - frames;
  // Ten frames shown for the frame delay each, and the last one.
  EXPECT_GE(animated, 11);
  EXPECT_EQ(std::count(clock.Waits.begin(), clock.Waits.end(), AnimationFrameDelayMs(1000)), 10);
  EXPECT_EQ(Form().View().SurfacePassCount() - passes, animated + 1);
  // The view itself drew its image as many times: no pass of a scroll, a
  // zoom or a paint came on top.
  EXPECT_EQ(Form().NetworkImage->PassCount() - viewPasses, animated + 1);
}

// ---- An example through the file command ----

// The menu entries greyed with an example loaded, in design mode or in
// results mode: "File/Save..." for each.
std::set<std::string> GreyedMenuEntries(QMainWindow& form) {
  std::set<std::string> greyed;
  std::function<void(QMenu*, const std::string&)> walk = [&](QMenu* menu, const std::string& path) {
    menu->aboutToShow();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      const std::string name = path + "/" + action->text().remove('&').toStdString();
      if (action->menu() != nullptr) {
        walk(action->menu(), name);
      } else if (!action->isEnabled()) {
        greyed.insert(name);
      }
    }
  };
  for (QAction* action : form.menuBar()->actions()) {
    if (action->menu() != nullptr) walk(action->menu(), action->text().remove('&').toStdString());
  }
  return greyed;
}

// No menu entry stays greyed in design mode with a selection on the drawing
// and in results mode: each is there for a command the program carries out.
TEST_F(CalculateTest, NoMenuEntryIsGreyedInBothModes) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  State().CurrentNetworkStates.SelectionStatus = 1;
  Form().UpdateDrawingMenuFromNetwork();
  const std::set<std::string> design = GreyedMenuEntries(Form());
  State().CurrentNetworkStates.SelectionStatus = 0;
  ClickCalculate();
  ASSERT_TRUE(State().ResultsMode);
  const std::set<std::string> results = GreyedMenuEntries(Form());
  std::vector<std::string> always;
  std::set_intersection(design.begin(), design.end(), results.begin(), results.end(), std::back_inserter(always));
  EXPECT_EQ(always, std::vector<std::string>());
}

TEST_F(CalculateTest, AnExampleIsSolvedShownInResultsModeAndReDesigned) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  ASSERT_EQ(CalculateButton()->text(), "CALCULATE");
  ClickCalculate();

  ASSERT_EQ(LogCalls().size(), 1u);
  EXPECT_EQ(LogCalls()[0],
            "OpenForm 1 1 " + std::to_string(Network().WarningCount) + " " + std::to_string(Network().CommentCount));
  EXPECT_EQ(CalculateButton()->text(), "RE-DESIGN");
  EXPECT_TRUE(CalculateButton()->isEnabled());
  EXPECT_TRUE(State().ResultsMode);
  EXPECT_EQ(Calc().WorkingMode(), TWorkingMode::Results);
  const TConfigOptions& o = Network().ConfigOptions;
  ASSERT_TRUE(o.ShowPipeFlowRate);
  EXPECT_EQ(Calc().PanelResultsKey()->LabelResultsKey->text().toStdString(),
            "f = flow in " + GetUnitDisplayNameNoSuffix(o.UnitOfFlow));
  EXPECT_TRUE(Calc().PanelResultsKey()->isVisible());
  EXPECT_EQ(Calc().PanelResultsColorKey()->isVisible(), o.UseResultsColors);
  EXPECT_EQ(Panel(2), " " + Network().GetMethodOfSolutionAndCalculationString());
  EXPECT_FALSE(Calc().PanelCalculating()->isVisible());
  EXPECT_FALSE(State().Calculating);
  EXPECT_TRUE(Find<QPushButton>("BitBtnResultsTable")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("BitBtnShowLog")->isEnabled());

  // Results mode pays no heed to the selection: nothing is picked.
  State().CurrentNetworkStates.CurrentPipeIdSelected = 0;
  State().CurrentNetworkStates.CurrentNodeIdSelected = 0;
  Form().View().RefreshScreen(true);
  ASSERT_TRUE(o.UseResultsColors) << "the example colours its pipes";
  EXPECT_GT(CheckPipesInResultColours("results_mode.png"), 0);

  // RE-DESIGN: back to design mode without a question.
  ClickCalculate();
  EXPECT_EQ(CalculateButton()->text(), "CALCULATE");
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_EQ(Calc().WorkingMode(), TWorkingMode::Design);
  EXPECT_FALSE(Calc().PanelResultsKey()->isVisible());
  EXPECT_FALSE(Calc().PanelResultsColorKey()->isVisible());
  EXPECT_EQ(LogCalls().size(), 1u);
  EXPECT_EQ(Panel(0), "  Design Mode");

  // Calculate changed the model: closing asks.
  prompt_.Expect(kConfirmation,
                 "There may be unsaved changes in the existing system.\r\rAny unsaved changes will be lost.\r\rDo you "
                 "wish to continue to close the application?",
                 TModalResult::mrNo);
  EXPECT_FALSE(Form().close());
}

// The Calculate menu does what the panel's buttons do: Calculate solves,
// Design Mode returns to design mode.
TEST_F(CalculateTest, TheCalculateMenuSolvesAndReturnsToDesignMode) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  Action("Calculate2")->trigger();
  ASSERT_TRUE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "RE-DESIGN");
  Action("DesignMode1")->trigger();
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "CALCULATE");
}

TEST_F(CalculateTest, WithoutResultsColoursOnlyTheResultsKeyShows) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  Network().ConfigOptions.UseResultsColors = false;
  ClickCalculate();
  ASSERT_TRUE(State().ResultsMode);
  EXPECT_TRUE(Calc().PanelResultsKey()->isVisible());
  EXPECT_FALSE(Calc().PanelResultsColorKey()->isVisible());
}

// Shown for an example folder in design mode, the hint points at the
// Calculate button: its left edge right of the button, at the button's
// height, on the same bar. In results mode the hint goes and the results
// buttons stand in one row right of the button, each at the previous one's
// right edge.
TEST_F(CalculateTest, TheHintShowsForAnExampleFolderInDesignModeAndPointsAtCalculate) {
  Start();
  const fs::path folder = Work() / "ExampleSystems";
  fs::create_directories(folder);
  const fs::path file = folder / "Common_PumpedTankTransfer.cvn";
  fs::copy_file(ShippedData() / "ExampleSystems" / "Common_PumpedTankTransfer.cvn", file);
  Open(file);
  Calc().ClickCalculateTextOnOff();
  QApplication::processEvents();
  EXPECT_EQ(Calc().PanelClickCalculateText()->size(), QSize(292, 23));
  QPushButton* calculate = CalculateButton();
  const QWidget* hint = Calc().PanelClickCalculateText();
  ASSERT_TRUE(hint->isVisible());
  ASSERT_EQ(hint->parentWidget(), calculate->parentWidget());
  const QRect button = calculate->geometry();
  EXPECT_GT(hint->x(), button.right());
  EXPECT_LT(hint->x(), button.right() + 10);
  EXPECT_GE(hint->y(), button.top());
  EXPECT_LE(hint->geometry().bottom(), button.bottom());
  // The hint's arrow stands at the button's side, not under any other button.
  for (const char* name : {"BitBtnLoadExamples", "BitBtnNextExample"}) {
    const QWidget* other = Find<QWidget>(name);
    EXPECT_FALSE(other->isVisible() && other->geometry().intersects(hint->geometry())) << name;
  }

  ClickCalculate();
  ASSERT_TRUE(State().ResultsMode);
  QApplication::processEvents();
  int left = calculate->x() + calculate->width();
  for (const char* name : {"BitBtnResultsTable", "BitBtnResultsPDF", "BitBtnShowLog"}) {
    const QWidget* b = Find<QWidget>(name);
    EXPECT_TRUE(b->isVisible()) << name;
    EXPECT_EQ(b->parentWidget(), calculate->parentWidget()) << name;
    EXPECT_EQ(b->x(), left) << name;
    EXPECT_EQ(b->y(), calculate->y()) << name;
    left = b->x() + b->width();
  }
  EXPECT_FALSE(hint->isVisible());
}

// The example buttons go in results mode and come back, enabled, in design
// mode.
TEST_F(CalculateTest, DesignModeShowsAndEnablesTheExampleButtons) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  // Their bar lays them out again as the event loop turns.
  const auto expectExampleButtons = [this](bool on) {
    QApplication::processEvents();
    for (const char* name : {"BitBtnLoadExamples", "BitBtnNextExample"}) {
      EXPECT_EQ(Find<QPushButton>(name)->isVisible(), on) << name;
      EXPECT_EQ(Find<QPushButton>(name)->isEnabled(), on) << name;
    }
  };
  expectExampleButtons(true);
  ClickCalculate();
  ASSERT_TRUE(State().ResultsMode);
  expectExampleButtons(false);
  ClickCalculate();
  ASSERT_FALSE(State().ResultsMode);
  expectExampleButtons(true);
}

// ---- A pump that cavitates ----

// Tank 1 (0 m, 2 m of liquid at 0 bar g) -> pipe 1 with a 20 m fixed-head
// pump -> J2 -> pipe 2 -> tank 3 (10 m). With a vapour pressure of 2 bar a
// the suction cannot hold the liquid (NPSH available below 0); with
// ordinary water it can.
void BuildPumpSystem(TNetwork& network, double vapourPressure_bar_a) {
  TNetworkBuilder b(network);
  TFluid& water = network.ZoneFluid(1);
  water.density_kgs_m3 = 998.0;
  water.centipoise = 1.002;
  water.vapourPressure_bar_a = vapourPressure_bar_a;
  b.Tank(10000, 6000, 0, 2.0, 0.0);
  b.Joint(12000, 6000, 0.0);
  b.Tank(14000, 6000, 0, 0, 10.0);
  b.Pipe(1, 2, 10.0, 0.1);
  b.Pipe(2, 3, 100.0, 0.1);
  TPipe& pipe = network.GetPipe(1);
  pipe.Name = "P1";
  TPump& pump = AddPump(pipe, TPumpType::PumpFixedHead);
  pump.SetFixedHead_FluidHead_m = 20.0;
  pump.Name = "Pump A";
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
}

TEST_F(CalculateTest, ACavitatingPumpIsNeverShownAsSolved) {
  Start();
  Build([](TNetwork& n) { BuildPumpSystem(n, 2.0); });
  prompt_.ExpectContaining(kConfirmation, "Outer Diameter", TModalResult::mrNo)
      .Expect(kConfirmation, kInvalidSolutionQuestion, TModalResult::mrYes);
  ClickCalculate();
  ASSERT_EQ(LogCalls().size(), 1u);
  // Shown for troubleshooting, but the review finds the pump cavitating.
  EXPECT_EQ(LogCalls()[0],
            "OpenForm 0 0 " + std::to_string(Network().WarningCount) + " " + std::to_string(Network().CommentCount));
  EXPECT_GE(Network().WarningCount, 1);
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "CALCULATE");
  const std::vector<std::string>& lines = dynamic_cast<TMemoryLog&>(StubPorts().ResultsLogForm.MemoLog()).Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "P1,Pump A => NPSHa = -8.082 - NPSHa cannot be negative"),
            lines.end());
}

TEST_F(CalculateTest, ThePumpWithEnoughSuctionStaysInResultsMode) {
  Start();
  Build([](TNetwork& n) { BuildPumpSystem(n, 0.0317); });
  prompt_.ExpectContaining(kConfirmation, "Outer Diameter", TModalResult::mrNo);
  ClickCalculate();
  ASSERT_EQ(LogCalls().size(), 1u);
  EXPECT_EQ(LogCalls()[0].substr(0, 11), "OpenForm 1 ");
  EXPECT_TRUE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "RE-DESIGN");
}

// ---- Refusals ----

TEST_F(CalculateTest, MixedLiquidAndGasIsRefusedAndStaysInDesignMode) {
  Start();
  Build([](TNetwork& n) {
    BuildValidLiquidLine(n);
    TNetworkBuilder(n).SetFluid(2, NaturalGas());
    n.GetPipe(2).FluidZoneIndex = 2;
  });
  prompt_.Expect(kInformation, kMixedFluidsRefusal);
  ClickCalculate();
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "CALCULATE");
  EXPECT_TRUE(CalculateButton()->isEnabled());
  EXPECT_TRUE(LogCalls().empty());
}

// A system file whose fluid has a density of zero or below opens (so that the
// fluid can be mended), is drawn, and Calculate refuses it naming the zone
// and showing its first pipe.
class CalculateZoneWithoutDensityTest : public CalculateTest, public ::testing::WithParamInterface<double> {};

TEST_P(CalculateZoneWithoutDensityTest, OpensAndIsRefusedNamingTheZone) {
  const double density = GetParam();
  TNetwork saved;
  BuildPumpSystem(saved, 0.0317);
  saved.GetNode(2).JointDischarge_m3s = 0.001;
  saved.ConfigOptions.UnitOfPressureLoss = unt_m_hd_fluid;
  saved.ZoneFluid(1).density_kgs_m3 = density;
  const fs::path file = temp_.Path() / "NoDensity.cvn";
  ASSERT_TRUE(saved.SaveSystemFile(file));
  Start();
  Open(file);
  EXPECT_TRUE(prompt_.Asked().empty());
  ASSERT_EQ(Network().GetPipeCount(), 2);
  EXPECT_EQ(Network().ZoneFluid(1).density_kgs_m3, density);
  EXPECT_FALSE(Form().NetworkImage->grab().isNull());
  // The items of the zone can be looked at: selected, their panels filled,
  // the status bar describing what the pointer is over.
  QWidget* viewport = Form().NetworkImage->viewport();
  const auto pixel = [&](int x, int y) {
    return QPoint(PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, x),
                  PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, y));
  };
  for (const int node : {1, 2, 3}) {
    const QPoint at = pixel(Network().GetNode(node).x, Network().GetNode(node).y);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  }
  EXPECT_EQ(State().CurrentNetworkStates.CurrentNodeIdSelected, 3);
  const QPoint onPipe = pixel(11000, 6000);
  QMouseEvent move(QEvent::MouseMove, QPointF(onPipe), viewport->mapToGlobal(QPointF(onPipe)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, onPipe);
  EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 1);
  const std::string refusal = "Fluid zone 1, Water, has a density of " + FormatValue(4, density) +
                              " kg/m³, which is not allowed.\r\rPlease amend the fluid's density to a value above "
                              "zero.";
  prompt_.Expect(kInformation, refusal);
  ClickCalculate();
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "CALCULATE");
  EXPECT_TRUE(LogCalls().empty());
  EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 1);
  EXPECT_FALSE(Form().NetworkImage->grab().isNull());
}

INSTANTIATE_TEST_SUITE_P(Densities, CalculateZoneWithoutDensityTest, ::testing::Values(0.0, -998.0));

class CalculateBrokenTest : public CalculateTest, public ::testing::WithParamInterface<TBrokenNetwork> {};

TEST_P(CalculateBrokenTest, TheMessageIsShownAndTheViewMovesToTheItem) {
  const TBrokenNetwork& c = GetParam();
  Start();
  Build(c.Build);
  prompt_.AnswerEverything = true;
  // The method and the pipe sizes stay as built, so that the validation
  // meets what it was built for.
  prompt_.AnswerNoContaining = {"USE COMPRESSIBLE FLOW CALCULATIONS", "Outer Diameter"};
  ClickCalculate();
  EXPECT_TRUE(WasAsked(c.Message)) << c.Message;
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "CALCULATE");
  EXPECT_TRUE(LogCalls().empty());
  const TNetworkStates& states = State().CurrentNetworkStates;
  if (c.ZoomToPipeId >= 1) {
    EXPECT_EQ(states.CurrentPipeIdSelected, c.ZoomToPipeId);
  } else if (c.ZoomToNodeId >= 1) {
    EXPECT_EQ(states.CurrentNodeIdSelected, c.ZoomToNodeId);
    const TNode& node = Network().GetNode(c.ZoomToNodeId);
    const int x = PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, node.x);
    const int y = PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, node.y);
    EXPECT_TRUE(Form().NetworkImage->viewport()->rect().contains(x, y)) << x << "," << y;
  }
}

// The window runs the corrections too: CheckAndSetAllComponentsOrificeData
// works out the orifice data again, which mends these three, and they are
// solved.
std::vector<TBrokenNetwork> RefusedInTheWindow() {
  std::vector<TBrokenNetwork> cases;
  for (const TBrokenNetwork& c : BrokenNetworks()) {
    if (c.Name != "orifice_k0_not_computed" && c.Name != "round_edge_beyond_rounding_limit" &&
        c.Name != "bevel_beyond_bevel_limit") {
      cases.push_back(c);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Broken, CalculateBrokenTest, ::testing::ValuesIn(RefusedInTheWindow()),
                         [](const ::testing::TestParamInfo<TBrokenNetwork>& info) { return info.param.Name; });

// ---- Questions on the way ----

TEST_F(CalculateTest, APipeJustLongEnoughPassesAndAShortOneIsShownAndAsked) {
  Start();
  Build([](TNetwork& n) {
    BuildValidLiquidLine(n);
    n.GetPipe(1).Length_m = 1.0;
    n.GetNode(2).Elevation_m = n.GetNode(1).Elevation_m + 1.0005;
  });
  prompt_.AnswerEverything = true;
  ClickCalculate();
  EXPECT_FALSE(WasAskedContaining("Length (")) << "1.0005 m is within the tolerance";

  Calc().SetDesignMode();
  Build([](TNetwork& n) {
    BuildValidLiquidLine(n);
    n.GetPipe(1).Length_m = 1.0;
    n.GetNode(2).Elevation_m = n.GetNode(1).Elevation_m + 1.5;
  });
  State().CurrentNetworkStates.CurrentPipeIdSelected = 0;
  MarkAsked();
  int selectedWhenAsked = -1;
  prompt_.OnAsk = [&](const std::string& text) {
    if (text.find("Length (") != std::string::npos)
      selectedWhenAsked = State().CurrentNetworkStates.CurrentPipeIdSelected;
  };
  ClickCalculate();
  EXPECT_TRUE(WasAskedContaining("Pipe 1, "));
  EXPECT_EQ(selectedWhenAsked, 1);
}

TEST_F(CalculateTest, AGasSystemOnLinearTheoryAnsweredNoIsSolvedWithIt) {
  Start();
  Build([](TNetwork& n) {
    BuildValidGasLine(n);
    n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  });
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"USE COMPRESSIBLE FLOW CALCULATIONS"};
  ClickCalculate();
  EXPECT_TRUE(WasAskedContaining("USE COMPRESSIBLE FLOW CALCULATIONS"));
  EXPECT_EQ(Network().ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  ASSERT_EQ(LogCalls().size(), 1u);
}

// A liquid whose vapour pressure is above every node's pressure: solved,
// but the solution is not verified.
void BuildBoilingLine(TNetwork& n) {
  BuildValidLiquidLine(n);
  n.ZoneFluid(1).vapourPressure_bar_a = 50.0;
}

TEST_F(CalculateTest, AnInaccurateSolutionDeclinedStaysInDesignMode) {
  Start();
  Build(&BuildBoilingLine);
  prompt_.AnswerEverything = true;
  prompt_.AnswerNoContaining = {"INVALID solution"};
  ClickCalculate();
  ASSERT_TRUE(WasAsked(kInvalidSolutionQuestion));
  ASSERT_EQ(LogCalls().size(), 1u);
  EXPECT_EQ(LogCalls()[0].substr(0, 13), "OpenForm 0 0 ");
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_FALSE(Calc().PanelInvalidSolution()->isVisible());
  const std::vector<std::string>& lines = dynamic_cast<TMemoryLog&>(StubPorts().ResultsLogForm.MemoLog()).Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Network was not solved."), lines.end());
}

TEST_F(CalculateTest, AnInaccurateSolutionAcceptedShowsTheBand) {
  Start();
  Build(&BuildBoilingLine);
  prompt_.AnswerEverything = true;
  ClickCalculate();
  ASSERT_TRUE(WasAsked(kInvalidSolutionQuestion));
  ASSERT_EQ(LogCalls().size(), 1u);
  EXPECT_EQ(LogCalls()[0].substr(0, 13), "OpenForm 1 0 ");
  EXPECT_TRUE(State().ResultsMode);
  EXPECT_TRUE(Calc().PanelInvalidSolution()->isVisible());
  EXPECT_EQ(Calc().PanelInvalidSolution()->height(), 40);
  EXPECT_EQ(Panel(2).substr(0, 19), " INVALID SOLUTION: ");
}

// The keys stay readable below the band, and the pipes show their result
// colours as for a verified solution.
TEST_F(CalculateTest, AnInaccurateSolutionShowsItsKeysAndResultColours) {
  Start();
  Build(&BuildBoilingLine);
  prompt_.AnswerEverything = true;
  ClickCalculate();
  ASSERT_TRUE(State().ResultsMode);
  const QWidget* band = Calc().PanelInvalidSolution();
  ASSERT_TRUE(band->isVisible());
  ASSERT_TRUE(Network().ConfigOptions.UseResultsColors);
  for (const QWidget* key :
       std::initializer_list<const QWidget*>{Calc().PanelResultsKey(), Calc().PanelResultsColorKey()}) {
    EXPECT_TRUE(key->isVisible()) << key->objectName().toStdString();
    EXPECT_EQ(key->parentWidget(), band->parentWidget());
    EXPECT_FALSE(key->geometry().intersects(band->geometry())) << key->objectName().toStdString();
  }
  // The line (y = 100) below the band and the keys, at 100 %.
  State().MetaFileScale = 1.0;
  State().MetaFileOffsetX = 0;
  State().MetaFileOffsetY = 0;
  Form().View().RefreshScreen(true);
  EXPECT_EQ(CheckPipesInResultColours("invalid_solution.png"), Network().pNodeLinksCount());

  // Another tab and back: the band, the keys below it and the colours return.
  Action("NewTab1")->trigger();
  EXPECT_FALSE(band->isVisible());
  Form().Tabs().TabControl1MouseDown(0);
  ASSERT_TRUE(State().ResultsMode);
  EXPECT_TRUE(band->isVisible());
  EXPECT_FALSE(Calc().PanelResultsKey()->geometry().intersects(band->geometry()));
  EXPECT_EQ(CheckPipesInResultColours("invalid_solution_again.png"), Network().pNodeLinksCount());
}

// ---- Stop, and the input a solve ignores ----

// The 1000-pipe gas grid of the solver benchmarks.
void BuildGasGrid(TNetwork& network) {
  TGridNetworkOptions options = CapacityGridOptions();
  options.RandomSizes = false;
  options.RandomDirections = false;
  BuildGridNetwork(network, options);
  MakeGasNetwork(network, 5.0, 4.8);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  network.ConfigOptions.MethodOfCalculationCompressible =
      TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
}

// The program's column workers, handed to the window, share the per-pipe
// arithmetic of a Calculate, and serve the network for that command only.
TEST_F(CalculateTest, TheProgramsColumnWorkersShareTheSolve) {
  TCountedWorkers workers(4);
  columnWorkers_ = &workers;
  Start();
  Build([](TNetwork& network) {
    BuildGridNetwork(network, SolveGridOptions(1000));
    network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  });
  prompt_.AnswerEverything = true;
  ClickCalculate();
  EXPECT_EQ(Calc().WorkingMode(), TWorkingMode::Results);
  EXPECT_TRUE(Network().solvedSuccessful);
  EXPECT_GT(workers.Calls, 0);
  EXPECT_EQ(Network().GetColumnWorkers(), nullptr);
}

TEST_F(CalculateTest, StopEndsALongGasSolveAndInputIsIgnoredMeanwhile) {
  Start();
  Build(&BuildGasGrid);
  prompt_.AnswerEverything = true;
  const int nodeId = Network().GetNextNodeId(0);
  const TNode& node = Network().GetNode(nodeId);
  const int nodeX = node.x;
  const int nodeY = node.y;
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  int autosaves = 0;
  bool stopped = false;
  bool menuWasBlank = false;
  bool tabsWereOff = false;
  QTimer poke;
  poke.setInterval(5);
  QObject::connect(&poke, &QTimer::timeout, [&] {
    if (!State().Calculating || stopped) return;
    QWidget* viewport = Form().NetworkImage->viewport();
    const QPoint at(PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, nodeX),
                    PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, nodeY));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::postEvent(Form().NetworkImage, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QTest::keyClick(&Form(), Qt::Key_S, Qt::ControlModifier);
    Form().TimerAutoSave->setInterval(1);
    Form().TimerAutoSave->start();
    ++autosaves;
    menuWasBlank = true;
    for (QAction* a : Form().menuBar()->actions()) {
      if (a->isVisible() != (a->text() == "Calculating")) menuWasBlank = false;
    }
    tabsWereOff = !Form().TabControl1->isEnabled();
    QTest::mouseClick(Calc().PanelCalculating()->ButtonStopCalculating, Qt::LeftButton);
    stopped = true;
  });
  poke.start();
  ClickCalculate();
  poke.stop();
  ASSERT_TRUE(stopped) << "the solve ended before the Stop button was pressed";
  EXPECT_TRUE(menuWasBlank);
  EXPECT_TRUE(tabsWereOff);
  EXPECT_GT(autosaves, 0);
  const std::vector<std::string>& lines = dynamic_cast<TMemoryLog&>(StubPorts().ResultsLogForm.MemoLog()).Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "*** Calculation Stopped. System was not solved."), lines.end());
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_EQ(CalculateButton()->text(), "CALCULATE");
  EXPECT_EQ(State().CurrentNetworkStates.CurrentNodeIdSelected, 0);
  EXPECT_EQ(Network().GetNode(nodeId).x, nodeX);
  EXPECT_TRUE(dialogs_.Requests.empty()) << "no save dialog during the solve";
  for (QAction* a : Form().menuBar()->actions()) EXPECT_EQ(a->isVisible(), a->text() != "Calculating");
  EXPECT_TRUE(Form().TabControl1->isEnabled());
  EXPECT_FALSE(State().Calculating);
}

// ---- The status bar, the results sheet and the log ----

TEST_F(CalculateTest, TheStatusBarHasTwoFixedPanelsTheDescriptionTheRestAndAHintTimer) {
  Start();
  Form().resize(1700, 1000);
  Form().statusBar()->layout()->activate();
  EXPECT_EQ(Form().StatusBarPanels[0]->width(), 201);
  EXPECT_EQ(Form().StatusBarPanels[1]->width(), 130);
  // The description takes the rest of the bar, and a description longer
  // than that is cut at the bar's end without widening the window.
  QLabel* description = Form().StatusBarPanels[2];
  EXPECT_GT(description->width(), 1700 - 201 - 130 - 60);
  EXPECT_GE(description->minimumWidth(), 650);
  description->setText(QString(" Pipe 12, ") + QString(400, 'x'));
  Form().statusBar()->layout()->activate();
  EXPECT_EQ(Form().width(), 1700);
  EXPECT_LE(description->geometry().right(), Form().statusBar()->width());
  Form().resize(800, 1000);
  Form().statusBar()->layout()->activate();
  EXPECT_GE(description->width(), 650);
  Calc().StartStatusBarHint();
  EXPECT_EQ(State().StatusBarHintColor, 0x00FFFFu);
  EXPECT_TRUE(Calc().TimerStatusBarHint()->isActive());
  EXPECT_TRUE(Calc().TimerStatusBarHint()->isSingleShot());
  EXPECT_EQ(Calc().TimerStatusBarHint()->interval(), 800);
  EXPECT_EQ(Form().StatusBarPanels[2]->palette().color(QPalette::Window), TPainterCanvas::ToQColor(0x00FFFF));
  Calc().TimerStatusBarHintTimer();
  EXPECT_EQ(State().StatusBarHintColor, State().StatusBarColor);
  EXPECT_FALSE(Calc().TimerStatusBarHint()->isActive());
  EXPECT_EQ(Form().StatusBarPanels[2]->palette().color(QPalette::Window), TPainterCanvas::ToQColor(kPanelColour));
}

TEST_F(CalculateTest, ThePumpIsDescribedOnlyInResultsMode) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  int pumpPipe = 0;
  for (int i = 1; i <= Network().pNodeLinksCount(); ++i)
    if (Network().GetPipe(Network().GetNodeLink(i).PipeId).PumpCount > 0) pumpPipe = Network().GetNodeLink(i).PipeId;
  ASSERT_GT(pumpPipe, 0);
  Form().StatusBarPanels[2]->setText("before");
  Calc().StatusBarShowPump(pumpPipe);
  EXPECT_EQ(Panel(2), "before");
  ClickCalculate();
  ASSERT_TRUE(State().ResultsMode);
  Calc().StatusBarShowPump(pumpPipe);
  EXPECT_NE(Panel(2).find(", Head "), std::string::npos) << Panel(2);
}

TEST_F(CalculateTest, TheResultsSheetAndTheLogFollowTheirChoices) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  // The log window asks for the sheet at once.
  StubPorts().ResultsLogForm.Answers = {true, false};
  std::vector<std::string>& sheet = StubPorts().FormResults.Calls;
  sheet.clear();
  ClickCalculate();
  ASSERT_TRUE(State().ResultsMode);
  EXPECT_EQ(sheet, (std::vector<std::string>{"SelectionEventOff", "SetNetwork", "UpdateResultsGrid", "Restore",
                                             "PlaceGridCursor 1 2 1 2", "SelectionEventOn"}));
  EXPECT_TRUE(StubPorts().FormResults.Visible());
  EXPECT_TRUE(State().Tab(State().CurrentTabIndex).FormResultsShow);

  // Show Log: the sheet again when the log asks for it.
  sheet.clear();
  StubPorts().ResultsLogForm.Answers = {true, false};
  QTest::mouseClick(Find<QPushButton>("BitBtnShowLog"), Qt::LeftButton);
  EXPECT_EQ(LogCalls().back(), "ShowModal");
  EXPECT_EQ(sheet.front(), "SelectionEventOff");

  // Design mode hides the sheet and empties it.
  ClickCalculate();
  EXPECT_FALSE(StubPorts().FormResults.Visible());
  EXPECT_EQ(StubPorts().FormResults.Calls.back(), "ClearResultsGrid");
  EXPECT_FALSE(Find<QPushButton>("BitBtnShowLog")->isEnabled());
}

TEST_F(CalculateTest, TheColourRangeButtonsMoveTheRangeAndRedraw) {
  Start();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  ClickCalculate();
  ASSERT_TRUE(Calc().PanelResultsColorKey()->isVisible());
  const TConfigOptions& o = Network().ConfigOptions;
  const double step = 0.05 * (o.ResultsColorItemAxisMaxValue - o.ResultsColorItemAxisMinValue);
  const double min = o.ResultsColorItemMinValue;
  const int passes = Form().View().SurfacePassCount();
  QTest::mouseClick(Calc().PanelResultsColorKey()->Button1, Qt::LeftButton);
  EXPECT_NEAR(o.ResultsColorItemMinValue, min + step, 1e-12);
  EXPECT_GT(Form().View().SurfacePassCount(), passes);
  EXPECT_EQ(Calc().PanelResultsColorKey()->LabelColorKeyTitle->text().toStdString().substr(0, 10), " Color of ");
}

TEST_F(CalculateTest, TheSelectionModeFollowsTheIndividualPickRow) {
  Start();
  State().CurrentNetworkStates.SelectionStatus = 9;
  Calc().SetSelectionMode();
  EXPECT_EQ(Calc().WorkingMode(), TWorkingMode::SelectionIndividualPick);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingSelection);
  EXPECT_EQ(Panel(2), " SELECTION MODE - Left Click and drag to move the selection. Right Click to release.");
  EXPECT_TRUE(Action("ToolButtonDelete")->isEnabled());
  EXPECT_FALSE(Action("ToolButtonCut")->isEnabled());
  EXPECT_FALSE(Action("ToolButtonCopy")->isEnabled());
  EXPECT_FALSE(Action("ToolButtonPaste")->isEnabled());
  EXPECT_FALSE(Action("ToolButtonZoomSelection")->isEnabled());
  Calc().SetDesignMode();
  EXPECT_EQ(State().CurrentNetworkStates.SelectionStatus, 0);
  EXPECT_TRUE(Action("ToolButtonCut")->isEnabled());
  EXPECT_EQ(Panel(2), "Show Info: Left click on an item to show its details in the left hand panel.");
}

}  // namespace
}  // namespace corvane::testing
