/*
 * Orders version texts by their digits without turning them into numbers, so long ones cannot
 * overflow. CompareVersions passes both texts through Split, which strips the zeros that carry no
 * value, and looks at the fractions only when the major parts are equal.
 */
#include "version.h"

#include <cctype>
#include <cstddef>

namespace corvane {
namespace {

struct TVersionParts {
  std::string major;     // digits without leading zeros
  std::string fraction;  // digits without trailing zeros
};

// Reading stops at the first character that does not fit, so "8.16.3" counts as 8.16, and "v8"
// gives two empty parts, which stand for 0.
TVersionParts Split(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  TVersionParts parts;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) parts.major.push_back(text[i++]);
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) parts.fraction.push_back(text[i++]);
  }
  const auto first = parts.major.find_first_not_of('0');
  parts.major = first == std::string::npos ? std::string() : parts.major.substr(first);
  const auto last = parts.fraction.find_last_not_of('0');
  parts.fraction = last == std::string::npos ? std::string() : parts.fraction.substr(0, last + 1);
  return parts;
}

}  // namespace

int CompareVersions(const std::string& a, const std::string& b) {
  const TVersionParts pa = Split(a);
  const TVersionParts pb = Split(b);
  // Without leading zeros the longer number is the larger; plain text order would put "10" before
  // "8".
  if (pa.major.size() != pb.major.size()) return pa.major.size() < pb.major.size() ? -1 : 1;
  if (const int c = pa.major.compare(pb.major); c != 0) return c < 0 ? -1 : 1;
  // Decimal fractions: lexicographic order of the digit strings with trailing
  // zeros removed is their numeric order.
  if (const int c = pa.fraction.compare(pb.fraction); c != 0) return c < 0 ? -1 : 1;
  return 0;
}

}  // namespace corvane
