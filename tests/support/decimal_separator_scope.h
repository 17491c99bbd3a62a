#pragma once

#include "engineering/number_format.h"

namespace corvane::testing {

// Sets the locale decimal mark for one test and puts "." back afterwards.
class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(char separator) { SetDecimalSeparator(separator); }
  ~TDecimalSeparatorScope() { SetDecimalSeparator('.'); }
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;
};

}  // namespace corvane::testing
