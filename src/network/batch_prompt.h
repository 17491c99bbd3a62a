#pragma once

// The message boxes of a batch solve, answered without a person. Every box
// is kept with the answer given, and written into the solve's log as it is
// answered, so the log shows what the batch decided on the person's behalf.
//
// The answers: a solution found with negative flows is turned and accepted
// (Yes); a node-adjustment solution that misses the flow-balance tolerance
// is accepted (Yes); relaxing the loop balance when the Newton iteration can
// get no closer is declined (No), which ends that solve as not solved. Every
// other box gets its default button: the pipe-length, size and pump-curve
// corrections are made as the person who presses Return would make them.

#include <cstddef>
#include <string>
#include <vector>

#include "engineering/seams.h"
#include "network/model_questions.h"

namespace corvane {

class TBatchPrompt : public IPrompt {
 public:
  struct TRecord {
    TMsgDlgType DlgType = TMsgDlgType::mtInformation;
    std::string Text;
    bool Question = false;  // more than one button to choose from
    std::string AnswerName;
  };

  // The log that receives each box as it is answered; nullptr for none.
  void SetLog(ILogSink* TheLog) { Log = TheLog; }

  TModalResult Ask(const TPromptRequest& request) override;

  const std::vector<TRecord>& Records() const { return records; }
  void ClearRecords() { records.clear(); }

  // The batch's answer to a box (always one of its buttons, or mrOk for a
  // box without any).
  static TModalResult AnswerFor(const TPromptRequest& request);
  // The lines of a record: " ", "Batch question: " or "Batch message: " with
  // the first line of the text, its further lines indented, and for a
  // question "Batch answer: " with the button chosen.
  static void AddRecordLines(const TRecord& record, ILogSink& TheLog);
  // A box's text as lines: split at carriage returns and line feeds, empty
  // lines dropped.
  static std::vector<std::string> TextLines(const std::string& text);

 private:
  ILogSink* Log = nullptr;
  std::vector<TRecord> records;
};

}  // namespace corvane
