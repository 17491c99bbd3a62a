/*
 * Builds the prompt with custom buttons from one shared request and reads its widgets back by
 * object name. The tests compare captions, widths and placing with the request, click the first
 * two buttons for their result codes, and check that the texts fit. The dialog is shown without a
 * modal loop, so each test goes straight on to inspect or click it.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "form_fixture.h"
#include "mainwindow/qt_prompt.h"
#include "support/text_fit.h"

namespace corvane::testing {
namespace {

TPromptRequest PasteQuestion() {
  TPromptRequest request;
  request.CustomButtons = true;
  request.DlgType = TMsgDlgType::mtConfirmation;
  request.Caption = "Paste";
  request.Text = "When pasting the selection, do you wish to:\r\rReplace the fluid zones?";
  request.Buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel};
  request.DefaultButton = TMsgDlgBtn::mbNo;
  // Captions and widths go by position with Buttons. In Qt button text a doubled ampersand shows
  // as one; a single one would mark a shortcut key.
  request.ButtonCaptions = {"Paste && Replace Fluid Zones", "Paste && Use Current Fluid Zones", "Cancel"};
  request.ButtonWidths = {190, 210, 80};
  return request;
}

TEST(CustomButtonsDialog, CarriesTheCaptionTheButtonsAndTheirWidths) {
  TCustomButtonsDialog dialog(PasteQuestion());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Paste");
  // Each carriage return of the request must arrive as a line feed.
  EXPECT_EQ(dialog.findChild<QLabel*>("MessageText")->text(),
            "When pasting the selection, do you wish to:\n\nReplace the fluid zones?");
  auto* first = dialog.findChild<QPushButton*>("CustomButton1");
  auto* second = dialog.findChild<QPushButton*>("CustomButton2");
  auto* third = dialog.findChild<QPushButton*>("CustomButton3");
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->text(), "Paste && Replace Fluid Zones");
  EXPECT_EQ(second->text(), "Paste && Use Current Fluid Zones");
  EXPECT_EQ(first->width(), 190);
  EXPECT_EQ(second->width(), 210);
  EXPECT_EQ(third->width(), 80);
  EXPECT_EQ(first->height(), 26);
  EXPECT_FALSE(first->isDefault());
  EXPECT_TRUE(second->isDefault());
  // Right to left: the last ends 20 pixels inside, 10 pixels between them.
  EXPECT_EQ(third->geometry().right() + 1, dialog.width() - 20);
  // QRect's right() is left + width - 1, so 1 is added to get the true edge.
  EXPECT_EQ(second->geometry().right() + 1, third->x() - 10);
  EXPECT_EQ(first->geometry().right() + 1, second->x() - 10);
  EXPECT_GE(dialog.width(), 190 + 210 + 80 + 100);
  dialog.hide();
}

TEST(CustomButtonsDialog, TheFirstTwoButtonsAnswerYesAndNo) {
  // The result codes of mbYes and mbNo.
  for (const auto& [name, answer] : {std::pair{"CustomButton1", 6}, std::pair{"CustomButton2", 7}}) {
    TCustomButtonsDialog dialog(PasteQuestion());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), answer) << name;
  }
}

// The paste question's text and its three long captions show whole.
TEST(CustomButtonsDialog, ItsTextsShowWhole) {
  TCustomButtonsDialog dialog(PasteQuestion());
  dialog.show();
  ExpectTextsFit(dialog, "paste question");
  dialog.hide();
}

}  // namespace
}  // namespace corvane::testing
