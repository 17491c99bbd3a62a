// Every text of the fitting manager and its calculators, the pipe manager's
// screens and panels, the component dialog's panels, the valve and the demand
// dialogs shows whole, in the states the screenshot script shows them in and
// in every panel a user can open; and each dialog fits the work area of a
// small and of a large screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "component_form_fixture.h"
#include "itemdialogs/choose_symbol_form.h"
#include "itemdialogs/demands_form.h"
#include "itemdialogs/fitting_manager_form.h"
#include "itemdialogs/flow_control_form.h"
#include "itemdialogs/loss_calculator_form.h"
#include "itemdialogs/pipe_diameter_data_form.h"
#include "mainwindow/stub_dialog_ports.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Every text of a shown window fits, once its layout has settled.
void ExpectTextsFit(QWidget& window, const std::string& state) {
  QApplication::processEvents();
  const std::string faults = TextFitFaultText(window);
  EXPECT_TRUE(faults.empty()) << state << ":\n" << faults;
  // Each state walked, as a picture to look at, when asked for.
  const QString folder = qEnvironmentVariable("CORVANE_TEXT_FIT_SHOT_DIR");
  if (!folder.isEmpty()) {
    QString name = QString::fromStdString(std::string(state)).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    window.grab().save(folder + "/" + name + ".png");
  }
}

TEST(ItemDialogsTextFit, TheFittingManagerItsCalculatorsAndItsSymbolPicker) {
  TTempFolder folder;
  fs::copy(fs::path(CORVANE_SOURCE_DATA_DIR) / "FittingTables", folder.Path());
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TFittingManagerForm manager(prompt, folder.Path());
  TFittingSet pipe(kPipeFittingSetSize);
  manager.RunModal = [&](QDialog& dialog) {
    ExpectTextsFit(dialog, "fitting manager");
    manager.SelectCatalogueRow(3);
    manager.AddSelectionToPipeBitBtn->click();
    manager.SelectCatalogueRow(8);
    manager.AddSelectionToPipeBitBtn->click();
    ExpectTextsFit(dialog, "two fittings on the pipe");
    const std::pair<QPushButton*, TLossCalculatorForm*> calculators[] = {
        {manager.PipeEntranceRadiusBitBtn, &manager.PipeEntranceForm},
        {manager.GradualEnlargementBitBtn, &manager.GradualEnlargementForm},
        {manager.GradualContractionBitBtn, &manager.GradualContractionForm},
        {manager.SuddenEnlargementBitBtn, &manager.SuddenEnlargementForm},
        {manager.SuddenContractionBitBtn, &manager.SuddenContractionForm},
        {manager.LongPipeBendBitBtn, &manager.LongPipeBendForm}};
    for (const auto& [button, calculator] : calculators) {
      calculator->RunModal = [](TLossCalculatorForm& f) {
        f.CalculateButton->click();
        ExpectTextsFit(f, f.windowTitle().toStdString());
        f.CreateFittingButton->click();
      };
      button->click();
      ExpectTextsFit(dialog, "new fitting panel from " + calculator->windowTitle().toStdString());
    }
    manager.ChooseSymbolForm.RunModal = [](TChooseSymbolForm& f) {
      ExpectTextsFit(f, "symbol picker");
      f.DoNotSelectSymbolButton->click();
    };
    manager.ChangeImageButton->click();
    manager.RevertToOriginalBitBtn->click();
  };
  manager.OpenFittingManager(pipe, 12, "Pipe 12", 100, false, TFittingPosition::EntryFitting);
}

class PipeManagerTextFit : public ::testing::TestWithParam<bool> {};

// The size screen with its new-size panel and the material screen with its
// new-material panel, in metric and in imperial units.
TEST_P(PipeManagerTextFit, EveryScreenAndPanel) {
  const bool metric = GetParam();
  TTempFolder folder;
  fs::copy(fs::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", folder.Path());
  TScriptedPrompt prompt;
  TPipeNominalSizeSet sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  ASSERT_TRUE(sizes.LoadFromPipeDiameterSetData(folder.Path(), nullptr, prompt));
  TStubFormMessage formMessage;
  TPipeDiameterDataForm manager(prompt, formMessage, folder.Path());
  TPipe pipe;
  pipe.Material = "Steel";
  pipe.ScheduleClass = "Sch 40";
  pipe.InnerDiameter_m = 0.10226;
  manager.RunModal = [&](QDialog& dialog) {
    ExpectTextsFit(dialog, "size screen");
    manager.CreateNewEntryBitBtn->click();
    ExpectTextsFit(dialog, "new size panel");
    manager.CloseNewEntryBitBtn->click();
    manager.ChangeMaterialBitBtn->click();
    ExpectTextsFit(dialog, "material screen");
    manager.AddNewMaterialBitBtn->click();
    ExpectTextsFit(dialog, "new material panel");
    dialog.close();
  };
  manager.OpenPipeDiameterManager(sizes, pipe, 3, metric, false);
}

INSTANTIATE_TEST_SUITE_P(MetricAndImperial, PipeManagerTextFit, ::testing::Bool());

// Each type's panel, the flow coefficient calculators, the orifice's sizing
// calculator and the choked-flow note of a gas zone.
TEST_F(ComponentFormTest, EveryPanelShowsItsTextsWhole) {
  network_.ZoneFluid(1).FluidIsGas = true;
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureFixed, 95);
  c.SetName("Strainer");
  prompt_.AnswerEverything = true;
  Open(single_, [&](QDialog& d) {
    for (int type = 0; type < 7; ++type) {
      Pick(d, "ComboBoxComponentType", type);
      ExpectTextsFit(d, "type " + std::to_string(type));
    }
    for (int type = 2; type <= 5; ++type) {
      Pick(d, "ComboBoxComponentType", type);
      static const char* const buttons[] = {"BitBtnCalcCv", "BitBtnCalcKv", "BitBtnCalcSprinklerKimperial",
                                            "BitBtnCalcSprinklerKmetric"};
      Click(d, buttons[type - 2]);
      ExpectTextsFit(d, std::string("calculator of ") + buttons[type - 2]);
      Click(d, "ButtonCancelCalc");
    }
    Pick(d, "ComboBoxComponentType", 6);
    Click(d, "BitBtnCalcOrifice");
    ExpectTextsFit(d, "orifice sizing");
    Click(d, "BitBtnSizeCancel");
    Click(d, "BitBtnChokedFlowText");
    ExpectTextsFit(d, "choked flow note");
    Click(d, "BitBtn2");
    Click(d, "ButtonCancel");
  });
}

TEST(ItemDialogsTextFit, TheValveAndTheDemandDialogs) {
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TFlowControlForm valve(prompt);
  TNetwork network;
  TNetworkBuilder b(network);
  const int pipe = b.Pipe(b.Tank(0, 0, 2), b.Joint(100, 0, 3.5), 20, 0.08);
  b.Pipe(2, b.EndPressure(200, 0), 10, 0.08);
  valve.ModalLoop = [](QDialog& d) {
    for (const char* kind : {"RadioButtonFCV", "RadioButtonPRV", "RadioButtonBPV"}) {
      Click(d, kind);
      Click(d, "CheckBoxIncludeDpRange");
      ExpectTextsFit(d, kind);
    }
    Click(d, "ButtonCancel");
  };
  valve.OpenForm(network, pipe, network.ConfigOptions, false);

  TDemandsForm demand(prompt);
  TNode node;
  node.NodeType = TNodeType::Joint;
  node.SetName("Outlet J4");
  node.JointSupply_m3s = 0.0015;
  node.JointDischarge_m3s = 0.004;
  TConfigOptions options;
  demand.ModalLoop = [](QDialog& d) {
    ExpectTextsFit(d, "demand");
    Click(d, "ButtonCancel");
  };
  demand.OpenForm(node, 4, options, TFluid(), false);
}

}  // namespace
}  // namespace corvane::testing
