#pragma once

// A value field shows a number the dialog holds, rounded to the field's
// decimals and in the unit its unit list names. The field stands for the
// number held, at full precision, as long as it still holds the text it was
// given for it: read back, or shown again in another unit, it gives what is
// held and never its rounded text, so that changing the display unit never
// changes what is stored. A text the user changed is read as typed.

#include <optional>
#include <string>
#include <utility>

namespace corvane {

class TShownText {
 public:
  // The text the field was given for the number held.
  void Show(std::string Text) { text_ = std::move(Text); }
  // The field stands for no number held: its text is read as typed.
  void Forget() { text_.reset(); }
  // The field still holds the text it was given.
  bool Shows(const std::string& Text) const { return text_ && *text_ == Text; }

 private:
  std::optional<std::string> text_;
};

}  // namespace corvane
