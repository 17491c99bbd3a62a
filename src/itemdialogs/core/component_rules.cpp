/*
 * Words the reason a value field cannot be read, testing for empty text before TextToReal judges
 * the number.
 */
#include "itemdialogs/core/component_rules.h"

#include "engineering/input_validation.h"

namespace corvane {

std::string UnreadableValueText(const std::string& Name, const std::string& Text) {
  if (Text.empty()) return Name + " is empty.";
  bool valid = true;
  TextToReal(Text, valid, true, true);
  return valid ? std::string() : Name + " is not a number.";
}

}  // namespace corvane
