/*
 * Opens the results log window through OpenForm and ShowModal and checks what it displays and
 * which answer it hands back. Each test puts a lambda in ModalLoop, which runs while the window is
 * up and must click a button or close the dialog. What is visible is checked inside that lambda,
 * and the two flags of the answer, results table and PDF, are checked after the call returns. The
 * outcome and count cases spell out the expected texts, so a new wording of the summary has to be
 * entered here too.
 */
#include "results/results_log_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <limits>

#include "results/core/results_log_summary.h"
#include "support/scripted_prompt.h"
#include "support/text_fit.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

// One outcome of a solve: the first four fields go to OpenForm in this order, the others are the
// label's expected text and look.
struct TLogCase {
  bool solved;
  bool ok;
  int warnings;
  int comments;
  const char* message;
  // Compared as an equality, so false asserts that the label is not yellow and does not leave the
  // colour unchecked.
  bool yellow;
  bool bold;
  bool red;
};

// The window's button, clicked by the modal loop, and the two results.
struct TButtonCase {
  const char* button;  // "" for the close box
  bool showResultsTable;
  bool showCreatePdf;
};

class ResultsLogFormTest : public ::testing::TestWithParam<TLogCase> {
 protected:
  TScriptedPrompt prompt_;
  // Built from prompt_, which therefore has to stay declared above it.
  TResultsLogForm form_{prompt_};

  template <class T>
  T* Find(const char* name) {
    T* found = form_.findChild<T*>(name);
    // Only records the failure; the null pointer is still returned to the caller.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

TEST_P(ResultsLogFormTest, ShowsTheSummaryAndOffersTheButtonsOfTheOutcome) {
  const TLogCase& c = GetParam();
  // Just two buttons set a flag. The drawing button, ButtonOk and the close box all answer with
  // both flags false.
  const std::vector<TButtonCase> buttons =
      c.solved ? std::vector<TButtonCase>{{"BitBtnViewDrawing", false, false},
                                          {"BitBtnViewResults", true, false},
                                          {"BitBtnCreatePDF", false, true},
                                          {"", false, false}}
               : std::vector<TButtonCase>{{"ButtonOk", false, false}, {"", false, false}};
  for (const TButtonCase& b : buttons) {
    std::vector<std::string> visible;
    // One form serves all the passes, so each later pass also shows that no earlier answer stays
    // behind.
    form_.ModalLoop = [&](QDialog& dialog) {
      EXPECT_TRUE(dialog.isVisible());
      // Every text shows whole, and the window fits a small screen.
      const testing::TTextFitReport fit = testing::CheckTextsFit(dialog);
      // Without this the check for cut texts could pass because hardly any text was found.
      EXPECT_GT(fit.Checked, 3);
      EXPECT_EQ(fit.Cut, std::vector<std::string>{});
      EXPECT_TRUE(testing::WindowFitsWorkArea(dialog, testing::kSmallWorkArea));
      // Read before the click, while the window is up, and in the fixed order that the comparison
      // with offered needs.
      for (const char* name : {"BitBtnViewDrawing", "BitBtnViewResults", "BitBtnCreatePDF", "ButtonOk"}) {
        if (Find<QPushButton>(name)->isVisible()) visible.push_back(name);
      }
      EXPECT_TRUE(Find<QToolButton>("BitBtnCopyToClipboard")->isVisible());
      if (*b.button != '\0') {
        Find<QPushButton>(b.button)->click();
      } else {
        dialog.close();
      }
      EXPECT_FALSE(dialog.isVisible());
    };
    // Leftovers of an earlier opening are cleared on entry.
    bool table = true;
    bool pdf = true;
    form_.OpenForm(c.solved, c.ok, c.warnings, c.comments, table, pdf);
    EXPECT_EQ(table, b.showResultsTable) << b.button;
    EXPECT_EQ(pdf, b.showCreatePdf) << b.button;
    const std::vector<std::string> offered =
        c.solved ? std::vector<std::string>{"BitBtnViewDrawing", "BitBtnViewResults", "BitBtnCreatePDF"}
                 : std::vector<std::string>{"ButtonOk"};
    EXPECT_EQ(visible, offered);
  }
  // Read after the last closing: the label keeps its text and look once the window is hidden.
  EXPECT_EQ(form_.LabelResultsMessage(), c.message);
  QLabel* label = Find<QLabel>("LabelResultsMessage");
  EXPECT_EQ(label->text().toStdString(), c.message);
  EXPECT_EQ(label->font().bold(), c.bold);
  EXPECT_EQ(label->palette().color(QPalette::Window) == QColor(Qt::yellow), c.yellow);
  EXPECT_EQ(label->palette().color(QPalette::WindowText) == QColor(Qt::red), c.red);
}

// Warnings give bold red on yellow and an unsolved network bold on yellow without red. Comments
// alone, or a solution that is not valid, change the text but leave the look plain.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultsLogFormTest,
    ::testing::Values(
        TLogCase{true, true, 0, 0, "The network was solved successfully.", false, false, false},
        TLogCase{true, true, 1, 1, "Solved with 1 WARNING *** plus 1 comments", true, true, true},
        TLogCase{true, true, 2, 2, "Solved with 2 WARNINGS *** plus 2 comments.", true, true, true},
        TLogCase{true, true, 0, 3, "The network was solved successfully. The log contains 3 comments for review.",
                 false, false, false},
        TLogCase{true, false, 0, 0, "INVALID SOLUTION: The network was solved successfully.", false, false, false},
        TLogCase{false, true, 0, 0, "The network was not solved.", true, true, false}));

// The advice under an unsolved network's summary, both of its texts: three
// lines each, shown whole.
class ResultsLogAdviceTest : public ::testing::TestWithParam<bool> {};

TEST_P(ResultsLogAdviceTest, TheAdviceOfAnUnsolvedNetworkShowsWhole) {
  TScriptedPrompt prompt;
  TResultsLogForm form(prompt);
  // The parameter is the last argument here. OpenForm below is not given it, so the texts are put
  // in by hand.
  const TResultsLogSummary summary = ResultsLogSummary(false, true, 0, 0, GetParam());
  bool table = false;
  bool pdf = false;
  form.ModalLoop = [&](QDialog& dialog) {
    // Done inside the loop because OpenForm sets the summary before the loop starts and would
    // overwrite a text set earlier.
    form.SetLabelResultsMessages(summary.LabelResultsMessage, summary.LabelResultsMessage2);
    EXPECT_EQ(testing::CheckTextsFit(dialog).Cut, std::vector<std::string>{});
    dialog.close();
  };
  form.OpenForm(false, true, 0, 0, table, pdf);
  EXPECT_EQ(form.LabelResultsMessage2(), summary.LabelResultsMessage2);
}

INSTANTIATE_TEST_SUITE_P(ToleranceMaybeTooSmall, ResultsLogAdviceTest, ::testing::Bool());

// The summary of a solution that is not valid, with the longest counts an
// integer holds: its text stays as it is built, shows whole inside the box
// under the log, clear of the advice under it, and nothing of the window is
// cut or covered.
struct TVerdictCase {
  const char* name;
  int warnings;
  int comments;
  const char* message;
};

// GoogleTest finds this function by the argument's type and prints the name in place of the
// struct's bytes.
void PrintTo(const TVerdictCase& c, std::ostream* os) { *os << c.name; }

class ResultsLogVerdictTest : public ::testing::TestWithParam<TVerdictCase> {};

TEST_P(ResultsLogVerdictTest, ShowsWholeInItsBox) {
  const TVerdictCase& c = GetParam();
  TScriptedPrompt prompt;
  TResultsLogForm form(prompt);
  bool table = false;
  bool pdf = false;
  form.ModalLoop = [&](QDialog& dialog) {
    // Lets pending layout events run, since the positions compared below are final only after
    // them.
    QApplication::processEvents();
    auto* label = dialog.findChild<QLabel*>("LabelResultsMessage");
    auto* advice = dialog.findChild<QLabel*>("LabelResultsMessage2");
    auto* box = dialog.findChild<QGroupBox*>("GroupBoxResults");
    // A failed ASSERT leaves this lambda alone; the test itself goes on after OpenForm.
    ASSERT_NE(label, nullptr);
    ASSERT_NE(advice, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(label->text().toStdString(), c.message);
    EXPECT_TRUE(testing::TextFits(label->font(), label->contentsRect(), label->text(), label->wordWrap(), false));
    // geometry() is in the parent's coordinates, so this comparison needs the label to be a direct
    // child of the box.
    EXPECT_TRUE(box->rect().contains(label->geometry())) << label->geometry().bottom();
    EXPECT_TRUE(box->rect().contains(advice->geometry())) << advice->geometry().bottom();
    EXPECT_LE(label->geometry().bottom(), advice->geometry().top());
    EXPECT_EQ(testing::TextFitFaultText(dialog), "");
    dialog.close();
  };
  form.OpenForm(true, false, c.warnings, c.comments, table, pdf);
  EXPECT_EQ(form.LabelResultsMessage(), c.message);
}

// With a 32-bit int this is 2147483647, whose ten digits make the longest count the text can hold.
constexpr int kMostCounted = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Counts, ResultsLogVerdictTest,
    ::testing::Values(
        TVerdictCase{"NoWarningsNoComments", 0, 0, "INVALID SOLUTION: The network was solved successfully."},
        TVerdictCase{"SomeComments", 0, 12,
                     "INVALID SOLUTION: The network was solved successfully. The log contains 12 comments for review."},
        TVerdictCase{"Comments", 0, kMostCounted,
                     "INVALID SOLUTION: The network was solved successfully. The log contains 2147483647 comments "
                     "for review."},
        TVerdictCase{"Warnings", kMostCounted, 0, "INVALID SOLUTION: Solved with 2147483647 WARNINGS ***."},
        TVerdictCase{"WarningsAndComments", kMostCounted, kMostCounted,
                     "INVALID SOLUTION: Solved with 2147483647 WARNINGS *** plus 2147483647 comments."},
        TVerdictCase{"OneWarningAndOneComment", 1, 1, "INVALID SOLUTION: Solved with 1 WARNING *** plus 1 comments"}),
    [](const ::testing::TestParamInfo<TVerdictCase>& info) { return info.param.name; });

TEST(ResultsLogFormCopyTest, CopiesTheMemoAndStaysOpen) {
  TScriptedPrompt prompt;
  TResultsLogForm form(prompt);
  form.MemoLog().Add("First line");
  form.MemoLog().Add("Second line");
  prompt.Expect(TMsgDlgType::mtInformation, "Results Log copied to clipboard.");
  // Both start true, so the false expected of pdf is a value OpenForm must have written.
  bool table = true;
  bool pdf = true;
  form.ModalLoop = [&](QDialog& dialog) {
    EXPECT_EQ(form.findChild<QTextEdit*>("MemoLog")->toPlainText(), "First line\nSecond line");
    form.findChild<QToolButton*>("BitBtnCopyToClipboard")->click();
    EXPECT_TRUE(dialog.isVisible());
    // Each memo line ends with a line feed here, the last one included, while toPlainText() only
    // separates the lines.
    EXPECT_EQ(QApplication::clipboard()->text(), "First line\nSecond line\n");
    form.findChild<QPushButton*>("BitBtnViewResults")->click();
  };
  form.OpenForm(true, true, 0, 0, table, pdf);
  EXPECT_TRUE(table);
  EXPECT_FALSE(pdf);
  EXPECT_TRUE(prompt.AllAnswered());
}

TEST(ResultsLogFormCopyTest, ShowModalShowsTheWindowAsTheLastOpeningLeftIt) {
  TScriptedPrompt prompt;
  TResultsLogForm form(prompt);
  bool table = false;
  bool pdf = false;
  form.ModalLoop = [&](QDialog& dialog) { dialog.close(); };
  form.OpenForm(true, true, 1, 0, table, pdf);
  form.SetResultsLogShowResultsTable(false);
  form.ModalLoop = [&](QDialog&) {
    // ShowModal takes no outcome, so the one warning still shown comes from the OpenForm call
    // above.
    EXPECT_EQ(form.findChild<QLabel*>("LabelResultsMessage")->text(), "Solved with 1 WARNING ***.");
    form.findChild<QPushButton*>("BitBtnCreatePDF")->click();
  };
  form.ShowModal();
  // ShowModal has no flag arguments either; its answer is read from the form.
  EXPECT_FALSE(form.ResultsLogShowResultsTable());
  EXPECT_TRUE(form.ResultsLogShowCreatePDF());
}

}  // namespace
}  // namespace corvane
