#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "errors.h"

namespace corvane {
namespace {

char g_decimalSeparator = '.';

constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 18;

// The value's magnitude as 15 significant decimal digits and the power of ten
// of the first one.
void SignificantDigits(double magnitude, std::vector<int>& digits, int& exponent) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
  digits.clear();
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p - '0');
  }
  exponent = std::atoi(p + 1);
}

std::string Scientific(bool negative, const std::vector<int>& digits, int exponent) {
  std::size_t last = digits.size();
  while (last > 1 && digits[last - 1] == 0) --last;
  std::string text = negative ? "-" : "";
  text.push_back(static_cast<char>('0' + digits[0]));
  if (last > 1) {
    text.push_back(g_decimalSeparator);
    for (std::size_t i = 1; i < last; ++i) text.push_back(static_cast<char>('0' + digits[i]));
  }
  text += "E" + std::to_string(exponent);
  return text;
}

}  // namespace

char DecimalSeparator() { return g_decimalSeparator; }
void SetDecimalSeparator(char separator) { g_decimalSeparator = separator; }

std::string FormatValue(int decimals, double value) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (!std::isfinite(value)) return kValueNotKnownText;
  const bool negative = std::signbit(value) && value != 0;
  std::vector<int> digits;
  int exponent = 0;
  SignificantDigits(std::fabs(value), digits, exponent);
  if (value == 0) exponent = 0;
  if (exponent >= kSignificantDigits) return Scientific(negative, digits, exponent);

  // Place the digits on a fixed grid from 10^max(exponent, 0) down to
  // 10^-decimals, with one guard digit below for the rounding.
  const int top = std::max(exponent, 0);
  const int bottom = -decimals - 1;
  std::vector<int> grid(static_cast<std::size_t>(top - bottom + 1), 0);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int power = exponent - static_cast<int>(i);
    if (power >= bottom) grid[static_cast<std::size_t>(top - power)] = digits[i];
  }
  // The 15 digits are exact, so a guard digit of 5 or more is at least a half:
  // round away from zero.
  const bool roundUp = grid.back() >= 5;
  grid.pop_back();
  if (roundUp) {
    std::size_t i = grid.size();
    while (i > 0) {
      --i;
      if (++grid[i] < 10) break;
      grid[i] = 0;
      if (i == 0) grid.insert(grid.begin(), 1);
    }
  }
  const std::size_t integerDigits = grid.size() - static_cast<std::size_t>(decimals);
  const bool allZero = std::all_of(grid.begin(), grid.end(), [](int d) { return d == 0; });
  std::string text = negative && !allZero ? "-" : "";
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (i == integerDigits) text.push_back(g_decimalSeparator);
    text.push_back(static_cast<char>('0' + grid[i]));
  }
  return text;
}

std::string FormatTableValue(int decimals, double value) {
  if (!std::isfinite(value)) throw EGeneralError("A value that is not a finite number cannot be written to a table");
  return FormatValue(decimals, value);
}

}  // namespace corvane
