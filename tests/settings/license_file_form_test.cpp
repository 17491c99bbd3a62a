/*
 * Checks how the license dialog fills its memo from a file and when it shows a window. The path is
 * given to the constructor, and the flag passed to OpenForm decides whether the modal loop runs
 * after the memo is filled. With a missing file the message box takes the window's place.
 */
#include "settings/license_file_form.h"

#include <gtest/gtest.h>

#include <QTextEdit>
#include <fstream>

#include "engineering/maker_addresses.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;
using testing::TTempFolder;

// The text is taken inside the loop, while the dialog is visible, and compared afterwards. The
// loop counter shows that the window ran exactly once.
TEST(FormLicenseFile, TheShippedLicenceShowsInTheReadOnlyMemo) {
  TScriptedPrompt prompt;
  TFormLicenseFile form(prompt, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / kLicenseFileName);
  QString shown;
  int loops = 0;
  form.ModalLoop = [&](QDialog& dialog) {
    ++loops;
    EXPECT_TRUE(dialog.isVisible());
    shown = dialog.findChild<QTextEdit*>("Memo1")->toPlainText();
  };
  form.OpenForm(true);
  EXPECT_EQ(loops, 1);
  EXPECT_TRUE(shown.startsWith("MIT License\n\nCopyright (c) 2026 the Corvane authors\n")) << shown.toStdString();
  EXPECT_TRUE(form.Memo1().isReadOnly());
  EXPECT_EQ(form.windowTitle(), "License");
  EXPECT_TRUE(prompt.Asked().empty());
}

// The file breaks its lines at a fixed width; the memo shows each paragraph
// as one line of text and breaks it at its own width, so that no line ends
// in a short remnant.
TEST(FormLicenseFile, EachParagraphIsOneLineTheMemoBreaks) {
  const std::filesystem::path file = std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / kLicenseFileName;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QString expected;
  // A blank line parts paragraphs, and a single line break inside one becomes a space: "a\nb\n\nc"
  // is expected as "a b\n\nc". The copy is needed because replace changes the string it is called
  // on.
  for (const QString& paragraph : QString::fromStdString(text).trimmed().split("\n\n")) {
    if (!expected.isEmpty()) expected += "\n\n";
    expected += QString(paragraph).replace('\n', ' ');
  }
  TScriptedPrompt prompt;
  TFormLicenseFile form(prompt, file);
  form.OpenForm(false);
  EXPECT_EQ(form.Memo1().toPlainText().trimmed().toStdString(), expected.toStdString());
  EXPECT_NE(form.Memo1().lineWrapMode(), QTextEdit::NoWrap);
}

TEST(FormLicenseFile, FillingOnlyShowsNoWindow) {
  TScriptedPrompt prompt;
  TFormLicenseFile form(prompt, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / kLicenseFileName);
  // Entering the loop is itself the failure, so the test needs no flag of its own.
  form.ModalLoop = [](QDialog&) { ADD_FAILURE() << "shown"; };
  form.OpenForm(false);
  EXPECT_FALSE(form.Memo1().toPlainText().isEmpty());
}

TEST(FormLicenseFile, AMissingFileIsToldWithTheSupportAddressAndNoWindow) {
  TTempFolder folder;
  TScriptedPrompt prompt;
  std::string expected = "License file not found.\r\rPlease email ";
  expected += kSupportEmailAddress;
  expected += "\r\r ";
  prompt.Expect(TMsgDlgType::mtInformation, expected);
  TFormLicenseFile form(prompt, folder.Path() / kLicenseFileName);
  // Old text is put in first, so that the empty memo afterwards proves it was cleared and not
  // merely never filled.
  form.Memo1().setPlainText("old");
  form.ModalLoop = [](QDialog&) { ADD_FAILURE() << "shown"; };
  form.OpenForm(true);
  EXPECT_TRUE(form.Memo1().toPlainText().isEmpty());
  EXPECT_EQ(prompt.Asked().size(), 1u);
}

}  // namespace
}  // namespace corvane
