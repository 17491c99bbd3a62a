/*
 * Runs the free text dialog without a screen loop: a test adds a text to the network, puts the
 * user's actions in the form's modal loop and lets the document apply how the dialog closed. What
 * counts is the network afterwards, so the actions must be set before OpenAndApply, which opens
 * the form.
 */
#include "settings/free_texts_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mainwindow/core/network_document.h"
#include "network/network.h"

namespace corvane {
namespace {

class FreeTextsFormTest : public ::testing::Test {
 protected:
  template <typename T>
  T& Find(const char* name) {
    // The name must belong to a child of exactly this kind, since the result is used unchecked.
    return *form.findChild<T*>(name);
  }
  // The dialog shown on free text `id`, and how it was closed applied by the
  // tab's document as the text tool does.
  bool OpenAndApply(int id) { return document.ApplyFreeText(id, form.OpenForm(network.GetFreeText(id), id, network)); }
  TFreeTextsForm form;
  TNetworkStates states;
  TNetworkDocument document{states};
  // Refers into document, so it stays declared after it, as document does after states.
  TNetwork& network = document.Network();
};

TEST_F(FreeTextsFormTest, TheCloseBoxSavesLikeOk) {
  const int id = network.AddFreeText("before", 1000, 1000, 0, 10, TFontStyles{});
  form.ModalLoop = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Add Free Text");
    Find<QPlainTextEdit>("MemoText").setPlainText("after");
    Find<QLineEdit>("EditAngle").setText("-30");
    // Closes the window itself, with no button clicked, and the edits must still reach the
    // network.
    dialog.close();
  };
  EXPECT_TRUE(OpenAndApply(id));
  EXPECT_TRUE(document.SystemChanged());
  EXPECT_EQ(network.GetFreeText(id).TextStrings, std::vector<std::string>{"after"});
  EXPECT_EQ(network.GetFreeText(id).Angle, -30);
}

TEST_F(FreeTextsFormTest, FortyEightPointsOpenWithTheirEntryAndStay) {
  const int id = network.AddFreeText("big", 1000, 1000, 0, 48, TFontStyles{});
  form.ModalLoop = [&](QDialog&) {
    EXPECT_EQ(Find<QComboBox>("ComboBoxSize").currentText(), "48");
    Find<QPushButton>("ButtonOK").click();
  };
  OpenAndApply(id);
  EXPECT_EQ(network.GetFreeText(id).Size, 48);
}

TEST_F(FreeTextsFormTest, CancelOnANewTextRemovesIt) {
  const int id = network.AddFreeText("", 1000, 1000, 0, 10, TFontStyles{});
  form.ModalLoop = [&](QDialog&) {
    Find<QPlainTextEdit>("MemoText").setPlainText("typed");
    Find<QPushButton>("ButtonCancel").click();
  };
  // True even on Cancel, because taking the new text out again changes the network: its count goes
  // from 1 to 0.
  EXPECT_TRUE(OpenAndApply(id));
  EXPECT_TRUE(document.SystemChanged());
  EXPECT_EQ(network.pFreeTextsCount(), 0);
}

TEST_F(FreeTextsFormTest, TheTextIsCutTo25000Characters) {
  const int id = network.AddFreeText("x", 1000, 1000, 0, 10, TFontStyles{});
  form.ModalLoop = [&](QDialog&) {
    Find<QPlainTextEdit>("MemoText").setPlainText(QString(25010, 'a'));
    // Ten characters too many go in, and the cut must show before OK is clicked.
    EXPECT_EQ(Find<QPlainTextEdit>("MemoText").toPlainText().size(), 25000);
    Find<QPushButton>("ButtonOK").click();
  };
  OpenAndApply(id);
}

}  // namespace
}  // namespace corvane
