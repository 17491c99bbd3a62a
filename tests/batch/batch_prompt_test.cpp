// The batch's answers to the boxes of the checks and the solve, and how each
// box is recorded in the log.

#include "network/batch_prompt.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace {

using Btn = TMsgDlgBtn;

// Sets only the fields an ordinary box needs; the caption and custom-button fields keep their
// defaults. The default button is not checked against the offered ones, which lets a case below
// ask with a default that the box lacks.
TPromptRequest Box(TMsgDlgType type, const std::string& text, std::vector<TMsgDlgBtn> buttons, TMsgDlgBtn def) {
  TPromptRequest r;
  r.DlgType = type;
  r.Text = text;
  r.Buttons = std::move(buttons);
  r.DefaultButton = def;
  return r;
}

const std::string kReverseFirstVariant =
    "Solution found with flow showing as negative in some pipes.\r\rThe following pipe directions will be "
    "automatically reversed to give a solution with positive flows:\r\rPipe 3 direction will be changed to show "
    "positive flow.\r\rDo you wish to reverse the pipes and accept this solution?\r";
// Opens with other words than the first variant but ends in the same question, so the two together
// show that the answer does not hang on the opening sentence.
const std::string kReverseNodeBalance =
    "Solution found with negative flow in some pipes\r\rThe following pipe directions will be automatically reversed "
    "to give a solution with positive flows:\r\rPipe 1 direction will be changed to show positive flow.\r\rDo you "
    "wish to reverse the pipes and accept this solution?\r";
const std::string kRelax =
    "Cannot converge further.\r\rOption: Allow relaxation of Loop Balance.\r\rSet Loop Balance to 0.000000000100 "
    "bar ?\r";
const std::string kPipeLength =
    "Pipe 1, P1, Length (1.0000 m) is less than the change in elevation (5.0000 m) between the start and end "
    "nodes.\r\rAutomatically update pipe length to difference in start and end elevation?\r\r(choose 'Cancel' to "
    "stop further checks of pipe length)\r\r";
const std::string kPumpCurve =
    "Where possible, do you want to automatically update the final flow value for each pump to produce a curve "
    "that turns 'downwards'?\r";

// Captions and widths are listed in the order of the buttons, so the first caption belongs to Yes.
// Keep the lists in step: the tests expect the caption, not a plain "Yes", as the recorded answer.
TPromptRequest AcceptNodeAdjustment() {
  TPromptRequest r = Box(TMsgDlgType::mtConfirmation,
                         "Node Pressure accurate to: 0.000000000001 bar\r\rDo you wish to accept this solution?\r\r",
                         {Btn::mbYes, Btn::mbNo}, Btn::mbYes);
  r.Caption = kAcceptSolutionCaption;
  r.CustomButtons = true;
  r.ButtonCaptions = {"Yes, accept this solution", "No, continue to refine solution"};
  r.ButtonWidths = {210, 210};
  return r;
}

// Name becomes part of the test's own name, so it must be unique and hold only letters, digits or
// underscores. Answer is the value returned to the caller, AnswerName the button text kept in the
// record.
struct TAnswerCase {
  const char* Name;
  TPromptRequest Request;
  TModalResult Answer;
  std::string AnswerName;
};

class BatchPromptAnswers : public ::testing::TestWithParam<TAnswerCase> {};

// A new prompt for each case leaves exactly one record, and the size is asserted before that
// record is indexed. The record must hold the text as asked, carriage returns included; only the
// log splits it into lines.
TEST_P(BatchPromptAnswers, AnswersAndNamesTheButton) {
  const TAnswerCase& c = GetParam();
  TBatchPrompt prompt;
  EXPECT_EQ(prompt.Ask(c.Request), c.Answer);
  ASSERT_EQ(prompt.Records().size(), 1u);
  EXPECT_EQ(prompt.Records()[0].AnswerName, c.AnswerName);
  EXPECT_EQ(prompt.Records()[0].Text, c.Request.Text);
}

// The table is filled at startup from the strings above, so it must stay below them. Where the
// batch has its own answer, most cases give the box the opposite default, so that merely taking
// the default would fail: both reversals default to No and expect Yes, and the relaxation defaults
// to Yes and expects No. DefaultNotOfferedFirst has default OK but offers No and Yes, so the first
// button offered, No, is expected.
const TAnswerCase kAnswerCases[] = {
    // name                       box answer                 button
    {"ReverseNegativeFlows", Box(TMsgDlgType::mtConfirmation, kReverseFirstVariant, {Btn::mbYes, Btn::mbNo}, Btn::mbNo),
     TModalResult::mrYes, "Yes"},
    {"ReverseNodeBalanceFlows",
     Box(TMsgDlgType::mtConfirmation, kReverseNodeBalance, {Btn::mbYes, Btn::mbNo}, Btn::mbNo), TModalResult::mrYes,
     "Yes"},
    {"AcceptNodeAdjustment", AcceptNodeAdjustment(), TModalResult::mrYes, "Yes, accept this solution"},
    {"RelaxLoopBalanceDeclined", Box(TMsgDlgType::mtConfirmation, kRelax, {Btn::mbYes, Btn::mbNo}, Btn::mbYes),
     TModalResult::mrNo, "No"},
    {"PipeLengthByDefault",
     Box(TMsgDlgType::mtConfirmation, kPipeLength, {Btn::mbYes, Btn::mbNo, Btn::mbCancel}, Btn::mbYes),
     TModalResult::mrYes, "Yes"},
    {"PumpCurveByDefault", Box(TMsgDlgType::mtConfirmation, kPumpCurve, {Btn::mbYes, Btn::mbNo}, Btn::mbYes),
     TModalResult::mrYes, "Yes"},
    {"DefaultNo", Box(TMsgDlgType::mtConfirmation, "Delete?", {Btn::mbYes, Btn::mbNo}, Btn::mbNo), TModalResult::mrNo,
     "No"},
    {"DefaultNotOfferedFirst", Box(TMsgDlgType::mtConfirmation, "Go on?", {Btn::mbNo, Btn::mbYes}, Btn::mbOK),
     TModalResult::mrNo, "No"},
    {"Information", Box(TMsgDlgType::mtInformation, "Noted.", {Btn::mbOK}, Btn::mbOK), TModalResult::mrOk, "OK"},
    {"NoButtons", Box(TMsgDlgType::mtWarning, "Careful.", {}, Btn::mbOK), TModalResult::mrOk, "OK"},
    // A policy answer the box does not offer falls back on its default.
    {"RelaxWithoutNoButton", Box(TMsgDlgType::mtInformation, kRelax, {Btn::mbOK}, Btn::mbOK), TModalResult::mrOk, "OK"},
};

INSTANTIATE_TEST_SUITE_P(Policy, BatchPromptAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<TAnswerCase>& info) { return info.param.Name; });

// Every question the model asks, inside a longer text as the model asks it,
// with either default button: the batch's own answer where it has one, the
// default otherwise.
TEST(BatchPrompt, AnswersEveryModelQuestion) {
  // The expected answers are written out here apart from the batch's own code, so a changed policy
  // shows up as a failure.
  struct TRule {
    const char* Question;
    std::optional<TModalResult> Answer;  // none: the default button
  };
  const TRule rules[] = {
      {kReverseNegativeFlowsQuestion, TModalResult::mrYes},
      {kAcceptSolutionQuestion, TModalResult::mrYes},
      {kRelaxLoopBalanceQuestion, TModalResult::mrNo},
      {kRelaxFlowBalanceQuestion, TModalResult::mrNo},
      {kPipeLengthQuestion, std::nullopt},
      {kPumpCurveTurnDownQuestion, std::nullopt},
      {kContinueToSolveQuestion, std::nullopt},
      {kPipeSizesInconsistentQuestion, std::nullopt},
      {kFittingSizesQuestion, std::nullopt},
      {kUseCompressibleQuestion, std::nullopt},
      {kOpenPipeAdjacentControlValveQuestion, std::nullopt},
  };
  int asked = 0;
  for (const char* question : kModelQuestions) {
    const TRule* rule = nullptr;
    // Compares the characters rather than the pointers, since equal texts need not share an
    // address.
    for (const TRule& r : rules)
      if (std::string(r.Question) == question) rule = &r;
    // A question added to the model's list without a rule here stops the test, which forces a
    // decision on its answer.
    ASSERT_NE(rule, nullptr) << "no answer expected for: " << question;
    // Asking with both defaults tells a fixed answer from a default one: the reversal must give
    // Yes both times, while the pipe length question must give Yes and then No.
    for (const TMsgDlgBtn def : {Btn::mbYes, Btn::mbNo}) {
      const std::string text = std::string("Pipe 1.\r\r") + question + "\r\r";
      TBatchPrompt prompt;
      const TModalResult answer =
          prompt.Ask(Box(TMsgDlgType::mtConfirmation, text, {Btn::mbYes, Btn::mbNo, Btn::mbCancel}, def));
      EXPECT_EQ(answer, rule->Answer.value_or(ModalResultOf(def))) << question;
      ++asked;
    }
  }
  // Catches the opposite gap, a rule whose question is no longer in the model's list: 11 rules
  // asked with 2 defaults make 22.
  EXPECT_EQ(asked, 2 * static_cast<int>(std::size(rules)));
}

// One prompt serves all four calls, so its records pile up in call order: index 0 is the first
// question and index 3 the information box, which is not marked as a question.
TEST(BatchPrompt, TheWrappersGetTheirDefaults) {
  TBatchPrompt prompt;
  EXPECT_TRUE(prompt.YesNo("Update?"));
  EXPECT_FALSE(prompt.YesNo("Update?", TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbNo));
  EXPECT_EQ(prompt.YesNoCancel(kPipeLength), TModalResult::mrYes);
  prompt.Information("Told.");
  ASSERT_EQ(prompt.Records().size(), 4u);
  EXPECT_TRUE(prompt.Records()[0].Question);
  EXPECT_FALSE(prompt.Records()[3].Question);
}

// The whole log is compared, so the layout is fixed too: a line of one space first, the prefix on
// the first line of text only, later lines indented by two spaces, blank paragraphs dropped and
// the answer last. The default is No, so the Yes comes from the batch's own rule.
TEST(BatchPrompt, RecordsAQuestionAndItsAnswerInTheLog) {
  TMemoryLog log;
  TBatchPrompt prompt;
  prompt.SetLog(&log);
  EXPECT_TRUE(prompt.YesNo(kReverseNodeBalance, TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbNo));
  const std::vector<std::string> expected = {
      " ",
      "Batch question: Solution found with negative flow in some pipes",
      "  The following pipe directions will be automatically reversed to give a solution with positive flows:",
      "  Pipe 1 direction will be changed to show positive flow.",
      "  Do you wish to reverse the pipes and accept this solution?",
      "Batch answer: Yes",
  };
  EXPECT_EQ(log.Lines(), expected);
}

// Comparing all the lines also proves that no "Batch answer" line follows a message.
TEST(BatchPrompt, RecordsAMessageWithoutAnAnswer) {
  TMemoryLog log;
  TBatchPrompt prompt;
  prompt.SetLog(&log);
  prompt.Warning("First paragraph.\r\rSecond paragraph.\r");
  const std::vector<std::string> expected = {" ", "Batch message: First paragraph.", "  Second paragraph."};
  EXPECT_EQ(log.Lines(), expected);
}

// Passes the box's fields one by one through the custom-button wrapper instead of calling Ask, so
// it also checks that the captions reach the log by that path.
TEST(BatchPrompt, RecordsACustomBoxByItsButtonCaption) {
  TMemoryLog log;
  TBatchPrompt prompt;
  prompt.SetLog(&log);
  const TPromptRequest r = AcceptNodeAdjustment();
  EXPECT_EQ(prompt.MessageDlgCustomButtons(r.Text, r.DlgType, r.Caption, r.Buttons, r.DefaultButton, r.ButtonCaptions,
                                           r.ButtonWidths),
            TModalResult::mrYes);
  EXPECT_EQ(log.Lines().back(), "Batch answer: Yes, accept this solution");
}

// The pair "\r\n" between b and c must not yield an empty line, and a text of separators alone
// gives no lines at all rather than one empty one.
TEST(BatchPrompt, TextLinesDropEmptyLines) {
  EXPECT_EQ(TBatchPrompt::TextLines("a\r\rb\r\nc\n"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(TBatchPrompt::TextLines("\r\r").empty());
}

}  // namespace
}  // namespace corvane
