/*
 * Answers message boxes from fixed rules instead of showing them. Ask picks a button, records the
 * box with that button's name, writes the record to the log when one is set, and returns the
 * matching modal result. The choice depends on fragments of the box's text or on its caption, so
 * it relies on the constants shared with the code that asks the questions.
 */
#include "network/batch_prompt.h"

#include <algorithm>

namespace corvane {
namespace {

bool Contains(const std::string& text, const char* fragment) { return text.find(fragment) != std::string::npos; }

bool HasButton(const TPromptRequest& request, TMsgDlgBtn button) {
  return std::find(request.Buttons.begin(), request.Buttons.end(), button) != request.Buttons.end();
}

// The button the box falls back on: its default when it offers it, else its first.
TMsgDlgBtn DefaultButtonOf(const TPromptRequest& request) {
  // The empty test comes first because front() below needs at least one button.
  if (request.Buttons.empty() || HasButton(request, request.DefaultButton)) return request.DefaultButton;
  // With buttons mbYes and mbNo and a default of mbOK, this gives mbYes.
  return request.Buttons.front();
}

// The tests run in order and the first match decides. A box that matches none keeps the fallback
// button set here.
TMsgDlgBtn ChosenButton(const TPromptRequest& request) {
  TMsgDlgBtn wanted = DefaultButtonOf(request);
  if (Contains(request.Text, kReverseNegativeFlowsQuestion)) {
    wanted = TMsgDlgBtn::mbYes;
  } else if (request.Caption == kAcceptSolutionCaption || Contains(request.Text, kAcceptSolutionQuestion)) {
    wanted = TMsgDlgBtn::mbYes;
  } else if (Contains(request.Text, kRelaxLoopBalanceQuestion) || Contains(request.Text, kRelaxFlowBalanceQuestion)) {
    wanted = TMsgDlgBtn::mbNo;
  }
  // A rule may want a button the box lacks: if Yes is wanted and mbOK is the sole button, the
  // answer is mbOK.
  return HasButton(request, wanted) ? wanted : DefaultButtonOf(request);
}

const char* StandardButtonName(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes:
      return "Yes";
    case TMsgDlgBtn::mbNo:
      return "No";
    case TMsgDlgBtn::mbOK:
      return "OK";
    case TMsgDlgBtn::mbCancel:
      return "Cancel";
    case TMsgDlgBtn::mbAbort:
      return "Abort";
    case TMsgDlgBtn::mbRetry:
      return "Retry";
    case TMsgDlgBtn::mbIgnore:
      return "Ignore";
    case TMsgDlgBtn::mbAll:
      return "All";
    case TMsgDlgBtn::mbNoToAll:
      return "No to All";
    case TMsgDlgBtn::mbYesToAll:
      return "Yes to All";
    case TMsgDlgBtn::mbHelp:
      return "Help";
    case TMsgDlgBtn::mbClose:
      return "Close";
  }
  // Reached for a value that has no case above.
  return "OK";
}

// A custom-button box names its buttons by their own captions.
std::string ButtonName(const TPromptRequest& request, TMsgDlgBtn button) {
  if (request.CustomButtons) {
    const auto at = std::find(request.Buttons.begin(), request.Buttons.end(), button);
    const auto index = static_cast<std::size_t>(at - request.Buttons.begin());
    // Captions pair with buttons by position, and a missing or empty one falls through to the
    // standard name. With buttons mbYes and mbNo and the single caption "Keep", mbNo has index 1,
    // beyond the list, and is named "No".
    if (at != request.Buttons.end() && index < request.ButtonCaptions.size() && !request.ButtonCaptions[index].empty())
      return request.ButtonCaptions[index];
  }
  return StandardButtonName(button);
}

}  // namespace

TModalResult TBatchPrompt::AnswerFor(const TPromptRequest& request) {
  if (request.Buttons.empty()) return TModalResult::mrOk;
  return ModalResultOf(ChosenButton(request));
}

TModalResult TBatchPrompt::Ask(const TPromptRequest& request) {
  TRecord record;
  record.DlgType = request.DlgType;
  record.Text = request.Text;
  record.Question = request.Buttons.size() > 1;
  // A box without buttons is recorded as OK, which agrees with the mrOk that AnswerFor returns for
  // it. Otherwise both use ChosenButton, so the recorded name and the returned answer match.
  const TMsgDlgBtn button = request.Buttons.empty() ? TMsgDlgBtn::mbOK : ChosenButton(request);
  record.AnswerName = ButtonName(request, button);
  records.push_back(record);
  if (Log != nullptr) AddRecordLines(record, *Log);
  return AnswerFor(request);
}

std::vector<std::string> TBatchPrompt::TextLines(const std::string& text) { return MessageTextLines(text); }

void TBatchPrompt::AddRecordLines(const TRecord& record, ILogSink& TheLog) {
  const std::string head = record.Question ? "Batch question: " : "Batch message: ";
  const std::vector<std::string> lines = TextLines(record.Text);
  TheLog.Add(" ");
  // A text with no lines still gets its heading, so the box leaves a trace in the log.
  TheLog.Add(head + (lines.empty() ? std::string() : lines.front()));
  for (std::size_t i = 1; i < lines.size(); ++i) TheLog.Add("  " + lines[i]);
  if (record.Question) TheLog.Add("Batch answer: " + record.AnswerName);
}

}  // namespace corvane
