#pragma once

// The small interfaces through which the model reaches the person and the
// machine. The model never talks to a person directly: the caller hands in a
// log sink, a prompt and a message pump. The program implements them with its
// windows; tests use a scripted prompt and a recording log.

#include <cstddef>
#include <string>
#include <vector>

namespace corvane {

// The lines of a log memo. The model only appends whole lines (an empty line
// is written as " ") and clears it.
class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Add(const std::string& line) = 0;
  virtual void Clear() = 0;
  virtual std::size_t Count() const = 0;
  virtual std::string Line(std::size_t index) const = 0;
};

// A log that keeps its lines in memory.
class TMemoryLog : public ILogSink {
 public:
  void Add(const std::string& line) override { lines_.push_back(line); }
  void Clear() override { lines_.clear(); }
  std::size_t Count() const override { return lines_.size(); }
  std::string Line(std::size_t index) const override { return lines_.at(index); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};

enum class TModalResult {
  mrNone,
  mrOk,
  mrCancel,
  mrAbort,
  mrRetry,
  mrIgnore,
  mrYes,
  mrNo,
  mrAll,
  mrNoToAll,
  mrYesToAll,
  mrClose
};

// What a message box asks: its kind, text, and for the custom-button box its
// caption, buttons, default button, button captions and widths.
struct TPromptRequest {
  TMsgDlgType DlgType = TMsgDlgType::mtInformation;
  std::string Text;
  std::string Caption;
  std::vector<TMsgDlgBtn> Buttons;
  TMsgDlgBtn DefaultButton = TMsgDlgBtn::mbOK;
  std::vector<std::string> ButtonCaptions;
  std::vector<int> ButtonWidths;
  bool CustomButtons = false;
  // A box placed beside a field: its top-left corner at (Left, Top) in the
  // coordinates of the field's parent; otherwise the box stands centred.
  bool Placed = false;
  int Left = 0;
  int Top = 0;
};

TModalResult ModalResultOf(TMsgDlgBtn button);

// A box's text as lines: split at carriage returns and line feeds, empty
// lines dropped.
std::vector<std::string> MessageTextLines(const std::string& text);

// The modal message box. Paragraphs inside a text are separated by two
// carriage returns.
class IPrompt {
 public:
  virtual ~IPrompt() = default;
  virtual TModalResult Ask(const TPromptRequest& request) = 0;

  // Information box with OK.
  void Information(const std::string& text);
  // Warning box with OK.
  void Warning(const std::string& text);
  // Error box with OK.
  void Error(const std::string& text);
  // Confirmation with Yes and No; true for Yes.
  bool YesNo(const std::string& text, TMsgDlgType type = TMsgDlgType::mtConfirmation,
             TMsgDlgBtn defaultButton = TMsgDlgBtn::mbYes);
  // Confirmation with Yes, No and Cancel.
  TModalResult YesNoCancel(const std::string& text, TMsgDlgType type = TMsgDlgType::mtConfirmation,
                           TMsgDlgBtn defaultButton = TMsgDlgBtn::mbYes);
  // The message box with custom buttons: captions and widths replace those of
  // the standard buttons, in order.
  TModalResult MessageDlgCustomButtons(const std::string& text, TMsgDlgType type, const std::string& caption,
                                       const std::vector<TMsgDlgBtn>& buttons, TMsgDlgBtn defaultButton,
                                       const std::vector<std::string>& buttonCaptions,
                                       const std::vector<int>& buttonWidths);
};

// Lets pending window messages through during a long solve.
class IMessagePump {
 public:
  virtual ~IMessagePump() = default;
  virtual void ProcessMessages() = 0;
};

class TNoMessagePump : public IMessagePump {
 public:
  void ProcessMessages() override {}
};

// Local date and time.
struct TLocalDateTime {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual TLocalDateTime Now() const = 0;
  // Blocks for the given time: the system clock sleeps; a test clock
  // records the wait and returns at once.
  virtual void Wait(int Milliseconds) const;
};

// The program-wide clock: the program's clock unless replaced (tests).
const IClock& Clock();
void SetClock(const IClock* clock);  // nullptr restores the program's clock
// The program's clock, which SetClock(nullptr) restores: the system clock
// unless the program installs its own (the windows' clock waits on their
// event loop); nullptr restores the system clock.
void SetProgramClock(const IClock* clock);
// The system's local time, and waits that sleep.
const IClock& SystemClock();

}  // namespace corvane
