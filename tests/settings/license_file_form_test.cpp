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

TEST(FormLicenseFile, FillingOnlyShowsNoWindow) {
  TScriptedPrompt prompt;
  TFormLicenseFile form(prompt, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / kLicenseFileName);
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
  form.Memo1().setPlainText("old");
  form.ModalLoop = [](QDialog&) { ADD_FAILURE() << "shown"; };
  form.OpenForm(true);
  EXPECT_TRUE(form.Memo1().toPlainText().isEmpty());
  EXPECT_EQ(prompt.Asked().size(), 1u);
}

}  // namespace
}  // namespace corvane
