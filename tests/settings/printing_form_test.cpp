/*
 * Checks the page counts of a print job first as a plain rule on two texts, then through the
 * dialog that applies it. The dialog tests put a lambda in ModalLoop, which must be set before
 * OpenForm because it runs while the dialog is open and plays the user. What the dialog asks of
 * the main window is recorded by a fake, and the messages it shows are met by a scripted prompt.
 * An accepted print closes the dialog and reports a view change, while a refused or failed one
 * leaves it open.
 */
#include "settings/printing_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "fake_main_window_services.h"
#include "settings/core/print_rules.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TFakeMainWindowServices;
using testing::TScriptedPrompt;

struct TPagesCase {
  const char* Wide;
  const char* High;
  const char* Message;  // empty: printed
};

class PrintPages : public ::testing::TestWithParam<TPagesCase> {};

TEST_P(PrintPages, AreCheckedBeforePrinting) {
  int wide = 0;
  int high = 0;
  EXPECT_EQ(PrintPagesCheck(GetParam().Wide, GetParam().High, wide, high), GetParam().Message);
}

// Text that is no number gives the shared message ending in \r, whichever field holds it. Numbers
// are then held to 1 to 9 each: "3" and "0" pass the wide check and fail the high one, while "9"
// and "9" sit on the upper limit and pass.
INSTANTIATE_TEST_SUITE_P(Cases, PrintPages,
                         ::testing::Values(TPagesCase{"0", "1", "Page wide value must be between 1 and 9."},
                                           TPagesCase{"", "1", "Page wide and page high values are not valid.\r"},
                                           TPagesCase{"1", "x", "Page wide and page high values are not valid.\r"},
                                           TPagesCase{"3", "0", "Page high value must be between 1 and 9."},
                                           TPagesCase{"3", "2", ""}, TPagesCase{"9", "9", ""}));

class PrintingFormTest : public ::testing::Test {
 protected:
  PrintingFormTest() : form(prompt) { form.SetMainWindowServices(&services); }
  QLineEdit& Edit(const char* name) { return *form.findChild<QLineEdit*>(name); }
  void Click(const char* name) { form.findChild<QPushButton*>(name)->click(); }
  // The prompt and the services are declared before the form, so they exist when its constructor
  // uses them and are destroyed after it.
  TScriptedPrompt prompt;
  TFakeMainWindowServices services;
  TPrintingForm form;
};

TEST_F(PrintingFormTest, PrintsThreeByTwoWithTheTitleThenRedrawsAndCloses) {
  form.SetEditPageHeading("Plant room");
  form.ModalLoop = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Print Drawing");
    Edit("RightEditPagesWide").setText("3");
    Edit("RightEditPagesHigh").setText("2");
    Click("ButtonPrint");
    // Checked inside the loop, so it is the click itself that closes the dialog, not the end of
    // the lambda.
    EXPECT_FALSE(dialog.isVisible());
  };
  form.OpenForm();
  ASSERT_EQ(services.Prints.size(), 1u);
  EXPECT_EQ(services.Prints[0].PageHeading, "Plant room");
  EXPECT_EQ(services.Prints[0].PagesWide, 3);
  EXPECT_EQ(services.Prints[0].PagesHigh, 2);
  EXPECT_EQ(services.Changes, std::vector<TChange>{TChange::View});
  // The title stays for the next opening.
  EXPECT_EQ(form.EditPageHeading(), "Plant room");
}

TEST_F(PrintingFormTest, ZeroPagesWideIsRefusedAndTheDialogStays) {
  prompt.Expect(TMsgDlgType::mtInformation, "Page wide value must be between 1 and 9.");
  form.ModalLoop = [&](QDialog& dialog) {
    Edit("RightEditPagesWide").setText("0");
    Click("ButtonPrint");
    EXPECT_TRUE(dialog.isVisible());
  };
  form.OpenForm();
  EXPECT_TRUE(services.Prints.empty());
}

TEST_F(PrintingFormTest, PageSetupRunsTheMainWindowsPrinterSetupOnce) {
  form.ModalLoop = [&](QDialog&) { Click("ButtonPageSetup"); };
  form.OpenForm();
  EXPECT_EQ(services.PrintSetups, 1);
}

TEST_F(PrintingFormTest, APrintingErrorIsToldAndTheDialogStays) {
  services.PrintThrows = true;
  prompt.Expect(TMsgDlgType::mtInformation, kPrintErrorMessage);
  // The page fields are left as they open, so the print request is reached with the form's own
  // starting values.
  form.ModalLoop = [&](QDialog& dialog) {
    Click("ButtonPrint");
    EXPECT_TRUE(dialog.isVisible());
  };
  form.OpenForm();
  EXPECT_TRUE(services.Changes.empty());
}

}  // namespace
}  // namespace corvane
