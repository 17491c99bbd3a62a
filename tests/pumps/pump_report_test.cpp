// A pump curve typed into the pump data dialog's points grid as a user types
// it, saved to the pipe, solved with the main window's Calculate, and read
// back from the pump's page of the results report.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/pdf_controller.h"
#include "pump_form_fixture.h"
#include "support/pdf_text.h"
#include "support/work_folder_scope.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// 4 March 2026, 14:05:09; waits are written down, never slept.
class TReportClock : public IClock {
 public:
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
  void Wait(int) const override {}
};

// The typed curve, in the dialog's units (l/s, m of fluid, %, m of fluid):
// a little stronger than the example's own pump.
struct TTypedPoint {
  const char* Flow;
  const char* Head;
  const char* Efficiency;
  const char* NPSHr;
};
constexpr std::array<TTypedPoint, 6> kTypedCurve = {{{"0", "56", "0", "1.5"},
                                                     {"6", "55", "45", "1.7"},
                                                     {"12", "52", "66", "2.1"},
                                                     {"18", "47", "76", "2.8"},
                                                     {"24", "40", "77", "3.7"},
                                                     {"30", "31", "68", "5"}}};

// The first line of the text that holds `label`.
std::string LineWith(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return std::string();
  const std::size_t start = text.rfind('\n', at);
  const std::size_t end = text.find('\n', at);
  return text.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? end : end - start - 1);
}

class PumpReportTest : public PumpFormTest {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    PumpFormTest::SetUp();
    workFolder_.emplace(Work() / "run");
  }
  void TearDown() override {
    PumpFormTest::TearDown();
    workFolder_.reset();
    SetClock(nullptr);
  }

  TReportClock clock_;
  std::optional<TWorkFolderScope> workFolder_;
};

TEST_F(PumpReportTest, ATypedPumpCurveReachesTheReportsPumpPageWithItsSolvedDuty) {
  Start({Example("Common_PumpedTankTransfer.cvn").string()});
  TNetwork& network = *State().CurrentNetwork;
  int pumpPipe = 0;
  for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
    if (network.GetPipe(id).PumpCount > 0) pumpPipe = id;
  }
  ASSERT_GT(pumpPipe, 0);

  // The curve typed point by point; the first point's flow is the shut-off
  // point's, which the grid does not let anyone type.
  State().CurrentNetworkStates.CurrentPipeIdSelected = pumpPipe;
  drive_ = [&](TPumpDataForm&) {
    ASSERT_TRUE(Grid()->isEnabled());
    ASSERT_EQ(D<QComboBox>("ComboBoxPumpFlowUnits")->currentText().toStdString(), "l/sec");
    for (std::size_t i = 0; i < kTypedCurve.size(); ++i) {
      const int row = static_cast<int>(i) + 2;
      const TTypedPoint& p = kTypedCurve[i];
      if (i > 0) TypeIntoCell(row, 0, p.Flow);
      TypeIntoCell(row, 1, p.Head);
      if (i > 0) TypeIntoCell(row, 2, p.Efficiency);
      TypeIntoCell(row, 3, p.NPSHr);
    }
    Click("BitBtnSavePump");
  };
  Form().Commands().BitBtnPumpClick();
  drive_ = nullptr;

  const TPump& pump = *network.GetPipe(pumpPipe).Pump;
  ASSERT_EQ(pump.PumpPoints.PointsCount, 6);
  EXPECT_NEAR(pump.PumpPoints.Points[4].Flow_m3s, 0.018, 1e-12);
  EXPECT_NEAR(pump.PumpPoints.Points[4].Head_mHd, 47, 1e-12);
  EXPECT_NEAR(pump.PumpPoints.Points[5].EfficiencyPercent, 77, 1e-12);
  EXPECT_NEAR(pump.PumpPoints.Points[6].NPSHr_mHd, 5, 1e-12);

  QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  ASSERT_TRUE(State().ResultsMode);
  const double solved_m3s = network.GetPipe(pumpPipe).FlowUncompressed_m3s;
  // The duty lies between the typed points of 18 and 24 l/s.
  ASSERT_GT(solved_m3s, 0.018);
  ASSERT_LT(solved_m3s, 0.024);

  TReportOptions& o = network.ReportOptions;
  o.includeCoverSheet = false;
  o.includeFluidData = o.includePumpData = o.includePipeData = o.includePipeFactors = false;
  o.includePipeMaterials = o.includePipeFittings = o.includeComponents = false;
  o.includeFCVs = o.includePRVs = o.includeBPVs = o.includeNodeData = o.includeEnergyData = false;
  o.includeLogInfo = false;
  o.includePumpGraph = true;
  o.pageOrientation = TPageOrientation::PageOrientationPortrait;
  StubPorts().FormPDFConfig.Answers.push_back(true);
  Form().Pdf().BitBtnResultsPDFClick();
  const std::vector<fs::path> pdfs = ListFilesSorted(GetCVNTempPathString(), ".pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  std::string sheet;
  for (int page = 1; page <= PdfPageCount(pdfs[0]) && sheet.empty(); ++page) {
    const std::string text = PdfText(pdfs[0], page);
    if (text.find("Operating Notes") != std::string::npos) sheet = text;
  }
  ASSERT_FALSE(sheet.empty());

  // The typed curve: its shut-off head and its last point's flow, in the
  // report's units (l/s and m of fluid for this system).
  const TConfigOptions& config = network.ConfigOptions;
  ASSERT_EQ(config.UnitOfFlow, unt_L_sec);
  ASSERT_EQ(config.UnitOfPressureLoss, unt_m_hd_fluid);
  const auto flowText = [](double l_s) { return FormatValueForUnit(unt_L_sec, l_s) + " l/sec"; };
  const auto headText = [](double m) { return FormatValueForUnit(unt_m_hd_fluid, m) + " m.hd Fluid"; };
  EXPECT_NE(LineWith(sheet, "Shutoff Head:").find(headText(56)), std::string::npos) << sheet;
  EXPECT_NE(LineWith(sheet, "Max Flow Power:").find("@ " + flowText(30)), std::string::npos) << sheet;
  // The solved duty: the pipe's flow and the typed curve's head there.
  const double density = network.ZoneFluid(network.GetPipe(pumpPipe).FluidZoneIndex).density_kgs_m3;
  const double head_m = pump.calcPumpHead_mHd_Fluid(solved_m3s, density);
  EXPECT_GT(head_m, 40);
  EXPECT_LT(head_m, 47);
  EXPECT_NE(sheet.find("Data Point"), std::string::npos);
  EXPECT_EQ(sheet.find("Data Point (BEP)"), std::string::npos);
  // (The data point's labels, not the design curve's "Shutoff Head:".)
  EXPECT_NE(LineWith(sheet, "  Flow:").find(flowText(solved_m3s * 1000)), std::string::npos) << sheet;
  EXPECT_NE(LineWith(sheet, "  Head:").find(headText(head_m)), std::string::npos) << sheet;
}

}  // namespace
}  // namespace corvane::testing
