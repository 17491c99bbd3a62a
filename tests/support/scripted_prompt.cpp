/*
 * Answers questions from a queue of expectations, strictly from the front, and reports a mismatch
 * as a test failure while still returning an answer, so the code under test runs on.
 * AnswerEverything takes effect only once the queue is empty, so scripted expectations are used up
 * first.
 */
#include "support/scripted_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::testing {

TScriptedPrompt::~TScriptedPrompt() {
  for (const auto& e : expected_) ADD_FAILURE() << "Question never asked: \"" << e.text << "\"";
}

TScriptedPrompt& TScriptedPrompt::Expect(TMsgDlgType type, const std::string& text, TModalResult answer) {
  expected_.push_back({type, text, true, answer});
  return *this;
}

TScriptedPrompt& TScriptedPrompt::ExpectContaining(TMsgDlgType type, const std::string& fragment, TModalResult answer) {
  expected_.push_back({type, fragment, false, answer});
  return *this;
}

TModalResult TScriptedPrompt::Ask(const TPromptRequest& request) {
  asked_.push_back(request);
  // The callback runs before the queue is looked at, so an expectation it adds can still serve
  // this very question.
  if (OnAsk) OnAsk(request.Text);
  if (expected_.empty() && AnswerEverything) {
    const auto offers = [&](TMsgDlgBtn button) {
      return std::find(request.Buttons.begin(), request.Buttons.end(), button) != request.Buttons.end();
    };
    // A matching fragment counts only when the box offers No; otherwise the choice falls through
    // to Yes, OK or the first button.
    for (const std::string& fragment : AnswerNoContaining) {
      if (request.Text.find(fragment) != std::string::npos && offers(TMsgDlgBtn::mbNo)) return TModalResult::mrNo;
    }
    if (offers(TMsgDlgBtn::mbYes)) return TModalResult::mrYes;
    if (offers(TMsgDlgBtn::mbOK) || request.Buttons.empty()) return TModalResult::mrOk;
    return ModalResultOf(request.Buttons.front());
  }
  if (expected_.empty()) {
    ADD_FAILURE() << "Unexpected question: \"" << request.Text << "\"";
    return ModalResultOf(request.DefaultButton);
  }
  // Copied, since pop_front destroys the element.
  const TExpectation e = expected_.front();
  expected_.pop_front();
  const bool textMatches = e.exact ? request.Text == e.text : request.Text.find(e.text) != std::string::npos;
  EXPECT_TRUE(textMatches) << "Asked \"" << request.Text << "\"\nexpected " << (e.exact ? "" : "text containing ")
                           << "\"" << e.text << "\"";
  EXPECT_EQ(static_cast<int>(request.DlgType), static_cast<int>(e.type)) << "for \"" << request.Text << "\"";
  return e.answer;
}

}  // namespace corvane::testing
