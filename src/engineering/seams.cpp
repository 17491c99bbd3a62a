/*
 * Builds the ready-made message boxes on top of the prompt's single Ask call, and keeps the clock
 * that the rest of the program reads. A box method fills a request, hands it to Ask, and returns,
 * reduces or drops the modal result. The clock half rests on two shared pointers, one for the
 * clock in use and one for the clock to fall back to. Both start at the system clock and neither
 * becomes null, since a null argument is replaced before it is stored.
 */
#include "seams.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace corvane {

// Help maps to mrNone because it names no answer; the return after the switch gives the same for a
// value outside the enumeration.
TModalResult ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes:
      return TModalResult::mrYes;
    case TMsgDlgBtn::mbNo:
      return TModalResult::mrNo;
    case TMsgDlgBtn::mbOK:
      return TModalResult::mrOk;
    case TMsgDlgBtn::mbCancel:
      return TModalResult::mrCancel;
    case TMsgDlgBtn::mbAbort:
      return TModalResult::mrAbort;
    case TMsgDlgBtn::mbRetry:
      return TModalResult::mrRetry;
    case TMsgDlgBtn::mbIgnore:
      return TModalResult::mrIgnore;
    case TMsgDlgBtn::mbAll:
      return TModalResult::mrAll;
    case TMsgDlgBtn::mbNoToAll:
      return TModalResult::mrNoToAll;
    case TMsgDlgBtn::mbYesToAll:
      return TModalResult::mrYesToAll;
    case TMsgDlgBtn::mbClose:
      return TModalResult::mrClose;
    case TMsgDlgBtn::mbHelp:
      return TModalResult::mrNone;
  }
  return TModalResult::mrNone;
}

// Each break character ends a line, but an empty one is not kept, so "a\r\rb" gives "a" and "b". A
// line holding only a blank is kept.
std::vector<std::string> MessageTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  // The last line usually has no break after it, so it is added here.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

namespace {

TModalResult AskSimple(IPrompt& prompt, TMsgDlgType type, const std::string& text, std::vector<TMsgDlgBtn> buttons,
                       TMsgDlgBtn defaultButton) {
  TPromptRequest request;
  request.DlgType = type;
  request.Text = text;
  request.Buttons = std::move(buttons);
  request.DefaultButton = defaultButton;
  return prompt.Ask(request);
}

class TSystemClock : public IClock {
 public:
  TLocalDateTime Now() const override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills the caller's own structure rather than the static one localtime shares between calls.
    localtime_r(&t, &local);
    TLocalDateTime result;
    // The C structure counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    result.Year = local.tm_year + 1900;
    result.Month = local.tm_mon + 1;
    result.Day = local.tm_mday;
    result.Hour = local.tm_hour;
    result.Minute = local.tm_min;
    result.Second = local.tm_sec;
    // Taken from the same reading as the seconds, so the two belong together: 5250 ms since the
    // epoch leaves 250.
    result.Millisecond =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return result;
  }
};

const TSystemClock g_systemClock;
const IClock* g_programClock = &g_systemClock;
const IClock* g_clock = &g_systemClock;

}  // namespace

void IPrompt::Information(const std::string& text) {
  AskSimple(*this, TMsgDlgType::mtInformation, text, {TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbOK);
}

void IPrompt::Warning(const std::string& text) {
  AskSimple(*this, TMsgDlgType::mtWarning, text, {TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbOK);
}

void IPrompt::Error(const std::string& text) {
  AskSimple(*this, TMsgDlgType::mtError, text, {TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbOK);
}

// Any result other than mrYes counts as false, mrNone included.
bool IPrompt::YesNo(const std::string& text, TMsgDlgType type, TMsgDlgBtn defaultButton) {
  return AskSimple(*this, type, text, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, defaultButton) == TModalResult::mrYes;
}

TModalResult IPrompt::YesNoCancel(const std::string& text, TMsgDlgType type, TMsgDlgBtn defaultButton) {
  return AskSimple(*this, type, text, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, defaultButton);
}

TModalResult IPrompt::MessageDlgCustomButtons(const std::string& text, TMsgDlgType type, const std::string& caption,
                                              const std::vector<TMsgDlgBtn>& buttons, TMsgDlgBtn defaultButton,
                                              const std::vector<std::string>& buttonCaptions,
                                              const std::vector<int>& buttonWidths) {
  TPromptRequest request;
  request.DlgType = type;
  request.Text = text;
  request.Caption = caption;
  request.Buttons = buttons;
  request.DefaultButton = defaultButton;
  request.ButtonCaptions = buttonCaptions;
  request.ButtonWidths = buttonWidths;
  request.CustomButtons = true;
  return Ask(request);
}

void IClock::Wait(int Milliseconds) const {
  if (Milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

const IClock& Clock() { return *g_clock; }
// Only the pointer is kept, so the clock must outlive its use here.
void SetClock(const IClock* clock) { g_clock = clock != nullptr ? clock : g_programClock; }

void SetProgramClock(const IClock* clock) {
  // Must be read before the fallback changes, or the comparison would use the new one. A clock set
  // through SetClock stays in use, and the new fallback waits for SetClock(nullptr).
  const bool following = g_clock == g_programClock;
  g_programClock = clock != nullptr ? clock : &g_systemClock;
  if (following) g_clock = g_programClock;
}

const IClock& SystemClock() { return g_systemClock; }

}  // namespace corvane
