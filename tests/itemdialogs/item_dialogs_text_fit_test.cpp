// Every text of the fitting manager and its calculators, the pipe manager's
// screens and panels and the component dialog's panels shows whole, in every
// panel a user can open; and each dialog fits the work area of a small and of
// a large screen. (The valve and demand dialogs are walked with their
// pictures.)

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "component_form_fixture.h"
#include "itemdialogs/choose_symbol_form.h"
#include "itemdialogs/fitting_manager_form.h"
#include "itemdialogs/loss_calculator_form.h"
#include "pipe_manager_fixture.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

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
  TSteelPipeManager pipes;
  ASSERT_TRUE(pipes.Loaded);
  TPipeDiameterDataForm& manager = *pipes.Manager;
  pipes.Open(
      [&](QDialog& dialog) {
        ExpectTextsFit(dialog, "size screen");
        manager.CreateNewEntryBitBtn->click();
        ExpectTextsFit(dialog, "new size panel");
        manager.CloseNewEntryBitBtn->click();
        manager.ChangeMaterialBitBtn->click();
        ExpectTextsFit(dialog, "material screen");
        manager.AddNewMaterialBitBtn->click();
        ExpectTextsFit(dialog, "new material panel");
        dialog.close();
      },
      GetParam(), false);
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

}  // namespace
}  // namespace corvane::testing
