/*
 * Checks that the symbol chooser returns the index of the chosen cell, or -1 when it is cancelled,
 * and that the symbols it offers have pictures. The form tests replace RunModal with a function
 * that acts as the user while Choose is running, then check what Choose returns. The picture tests
 * need no form: they ask FittingSymbol directly, for its whole range and for each fitting of the
 * shipped table.
 */
#include "itemdialogs/choose_symbol_form.h"

#include <gtest/gtest.h>

#include <QTest>

#include "engineering/file_header.h"
#include "engineering/fitting_set.h"
#include "engineering/text_file.h"
#include "itemdialogs/fitting_symbols.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

// The grid is seven columns wide, so an index is row * 7 + column: 48 is 6 * 7 + 6.
struct TPresetCase {
  int preset;
  int row;
  int column;
};

class ChooseSymbolPreset : public ::testing::TestWithParam<TPresetCase> {};

TEST_P(ChooseSymbolPreset, MakesItsCellCurrentAndOkReturnsIt) {
  TChooseSymbolForm form;
  form.RunModal = [&](TChooseSymbolForm& f) {
    EXPECT_EQ(f.SymbolsDrawGrid->currentRow(), GetParam().row);
    EXPECT_EQ(f.SymbolsDrawGrid->currentColumn(), GetParam().column);
    // The preset only moves the current cell; nothing counts as chosen until the button is
    // clicked.
    EXPECT_EQ(f.ChosenSymbolIndex, -1);
    f.SelectSymbolButton->click();
  };
  EXPECT_EQ(form.Choose(GetParam().preset), GetParam().preset);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseSymbolPreset,
                         ::testing::Values(TPresetCase{48, 6, 6}, TPresetCase{7, 1, 0}, TPresetCase{0, 0, 0},
                                           TPresetCase{32, 4, 4}));

TEST(ChooseSymbolForm, CancelAfterMovingTheSelectionReturnsMinusOne) {
  TChooseSymbolForm form;
  form.RunModal = [](TChooseSymbolForm& f) {
    f.SymbolsDrawGrid->setCurrentCell(2, 3);
    f.DoNotSelectSymbolButton->click();
  };
  EXPECT_EQ(form.Choose(10), -1);
}

TEST(ChooseSymbolForm, ADoubleClickChoosesTheCell) {
  TChooseSymbolForm form;
  form.RunModal = [](TChooseSymbolForm& f) {
    f.SymbolsDrawGrid->setCurrentCell(3, 5);
    // The rectangle is in viewport coordinates, so the clicks must go to the viewport and not to
    // the grid.
    const QRect cell = f.SymbolsDrawGrid->visualItemRect(f.SymbolsDrawGrid->item(3, 5));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.SymbolsDrawGrid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(f.SymbolsDrawGrid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  };
  // The hook waits for an exposed window, so the form is shown before Choose runs it.
  form.show();
  EXPECT_EQ(form.Choose(0), SymbolIndexFromCell(3, 5));
}

TEST(FittingSymbols, EverySymbolHasAPictureOfTwentyFourBySixteen) {
  for (int i = 0; i < kFittingSymbolCount; ++i) {
    const QPixmap& symbol = FittingSymbol(i);
    ASSERT_FALSE(symbol.isNull()) << i;
    EXPECT_EQ(symbol.size(), QSize(kFittingSymbolWidth, kFittingSymbolHeight)) << i;
  }
  EXPECT_TRUE(FittingSymbol(49).isNull());
  EXPECT_TRUE(FittingSymbol(-1).isNull());
}

TEST(FittingSymbols, EveryImageIndexOfTheShippedTableHasAPicture) {
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TTextFileReader reader;
  std::string table = CORVANE_SOURCE_DATA_DIR;
  table += "/FittingTables/Cvw_Fittings.cvfi";
  ASSERT_TRUE(reader.Open(table));
  TFileHeader header;
  // The header comes first in the file and must be read before the fittings.
  header.LoadFromText(reader);
  testing::TScriptedPrompt prompt;
  ASSERT_TRUE(catalogue.LoadFromTextWithoutQuantity(reader, prompt));
  // With an empty table the loop below would check nothing and still pass.
  ASSERT_GT(catalogue.pFittingCount(), 0);
  for (int id = 1; id <= catalogue.pFittingCount(); ++id) {
    EXPECT_FALSE(FittingSymbol(catalogue.GetFitting(id).ImageIndex).isNull()) << id;
  }
}

}  // namespace
}  // namespace corvane
