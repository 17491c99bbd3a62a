// Calculate in the window never closes the program. A gas system whose file
// holds, from an earlier calculation, a tank pressure below a perfect vacuum:
// the calculating timer ticks while the solve runs, as it does wherever a
// solve takes a while, and the program goes on running with all its tabs,
// solves the system and says which node held the pressure it did not start
// from. A frame of the calculating timer that cannot be drawn from what the
// solve holds part-way is left out.

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "mainwindow/corvane_application.h"
#include "mainwindow/tab_strip.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAirRingMain = "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn";

class CalculateKeepsRunningTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    application_ = static_cast<TCorvaneApplication*>(QCoreApplication::instance());
  }
  void TearDown() override {
    application_->SetExceptionHandler(nullptr);
    FormTest::TearDown();
  }
  // The shipped air ring main with the receiver's stored pressure edited.
  fs::path AirRingMainWithReceiverAt(double pressure_bar_g) {
    TNetwork network;
    TScriptedPrompt quiet;
    std::string error;
    EXPECT_TRUE(network.LoadSystemFile(ShippedData() / kAirRingMain, quiet, &error)) << error;
    network.GetNode(1).Pressure_Bar_g = pressure_bar_g;
    const fs::path file = Work() / "ReceiverBelowAVacuum.cvn";
    EXPECT_TRUE(network.SaveSystemFile(file, &error)) << error;
    return file;
  }
  // Starts the window as the program does: an error that escapes an event
  // handler reaches its handler, which offers the backup and closes.
  void StartAsTheProgram() {
    Start();
    application_->SetExceptionHandler([this](const std::string& message) { Form().GlobalExceptionHandler(message); });
  }
  TCorvaneApplication* application_ = nullptr;
};

// While the solve runs, each turn of the event loop that the solve lets
// through delivers a tick of the calculating timer (at most `limit`).
class TCalculatingTicks {
 public:
  TCalculatingTicks(TNetworkForm& form, int limit) : limit_(limit) {
    ticker_.setInterval(0);
    QObject::connect(&ticker_, &QTimer::timeout, [&form, this] {
      auto* timer = form.findChild<QTimer*>("TimerCalculating");
      if (!form.State().Calculating || timer == nullptr || !timer->isActive() || Ticks >= limit_) return;
      ++Ticks;
      QTimerEvent tick(timer->timerId());
      QCoreApplication::sendEvent(timer, &tick);
    });
    ticker_.start();
  }
  int Ticks = 0;

 private:
  QTimer ticker_;
  int limit_;
};

TEST_F(CalculateKeepsRunningTest, ATankBelowAVacuumFromAnEarlierCalculationIsNotStartedFrom) {
  const fs::path file = AirRingMainWithReceiverAt(-10);
  StartAsTheProgram();
  dialogs_.Answers.push_back(file.string());
  Action("Open1")->trigger();
  ASSERT_EQ(State().CurrentNetwork->GetNodeCount(), 18);
  ASSERT_NE(Form().TabControl1, nullptr);
  const int tabs = Form().TabControl1->count();

  TCalculatingTicks ticks(Form(), 4);
  QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  EXPECT_GT(ticks.Ticks, 0) << "the calculating timer never ticked during the solve";

  // Nothing was asked: no error, no backup offer, no closing.
  EXPECT_EQ(prompt_.Asked().size(), 0u);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Form().TabControl1->count(), tabs);
  EXPECT_EQ(State().CurrentNetwork->GetNodeCount(), 18);
  EXPECT_TRUE(State().ResultsMode);
  EXPECT_EQ(Find<QPushButton>("BitBtnCalculate")->text(), "RE-DESIGN");
  // The receiver's pressure is the solved one again.
  EXPECT_GT(State().CurrentNetwork->GetNode(1).Pressure_Bar_g, 0);

  ILogSink& memo = StubPorts().ResultsLogForm.MemoLog();
  std::vector<std::string> log;
  for (std::size_t i = 0; i < memo.Count(); ++i) log.push_back(memo.Line(i));
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Node 1, Air receiver, holds a pressure from an earlier calculation at or below that of a "
                      "perfect vacuum (0.0 bar absolute): the calculation does not start from it."),
            log.end());
}

// While a solve runs, the zone fluids are held at the system's pressure
// level, and part-way they can be at a state no flow can be shown at: the
// calculating timer's frame drawn from them is left out, and nothing reaches
// the handler of errors that escape.
TEST_F(CalculateKeepsRunningTest, ATimerFrameThatCannotBeDrawnIsLeftOut) {
  const fs::path file = Work() / "AirRingMain.cvn";
  fs::copy_file(ShippedData() / kAirRingMain, file);
  StartAsTheProgram();
  dialogs_.Answers.push_back(file.string());
  Action("Open1")->trigger();
  State().CurrentNetwork->ZoneFluid(1).pressure_bar_g = -10;
  auto* timer = Form().findChild<QTimer*>("TimerCalculating");
  ASSERT_NE(timer, nullptr);
  timer->start();
  for (int tick = 0; tick < 2; ++tick) {
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
  }
  timer->stop();
  EXPECT_EQ(prompt_.Asked().size(), 0u);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(State().AutoSaveStopped);
}

}  // namespace
}  // namespace corvane::testing
