#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engineering/seams.h"

namespace corvane::testing {

// A prompt that holds the questions a test expects, in order, with their
// answers. An unexpected question, or one whose text or kind differs, fails the
// test; questions left unasked fail it when the prompt is destroyed.
class TScriptedPrompt : public IPrompt {
 public:
  ~TScriptedPrompt() override;

  // Expects a box of this kind whose text is exactly `text`.
  TScriptedPrompt& Expect(TMsgDlgType type, const std::string& text, TModalResult answer = TModalResult::mrOk);
  // Expects a box of this kind whose text contains `fragment`.
  TScriptedPrompt& ExpectContaining(TMsgDlgType type, const std::string& fragment,
                                    TModalResult answer = TModalResult::mrOk);

  TModalResult Ask(const TPromptRequest& request) override;

  const std::vector<TPromptRequest>& Asked() const { return asked_; }
  bool AllAnswered() const { return expected_.empty(); }

  // Set: a question that no expectation is left for is answered instead of
  // failing the test: Yes when the box offers it (No when its text contains
  // one of AnswerNoContaining), else OK or its first button.
  bool AnswerEverything = false;
  std::vector<std::string> AnswerNoContaining;
  // Called with each question's text as it is asked.
  std::function<void(const std::string&)> OnAsk;

 private:
  struct TExpectation {
    TMsgDlgType type;
    std::string text;
    bool exact;
    TModalResult answer;
  };
  std::deque<TExpectation> expected_;
  std::vector<TPromptRequest> asked_;
};

// A log that records its lines (the memo of a solve).
using TRecordingLog = TMemoryLog;

}  // namespace corvane::testing
