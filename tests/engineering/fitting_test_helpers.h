/*
 * Builds the inputs for fitting tests: the Append functions put together a binary record piece by
 * piece in file order, ReaderOf turns 8-bit text into a file reader, and MakeFitting fills a
 * fitting from a few values.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engineering/fitting.h"
#include "engineering/number_format.h"
#include "engineering/text_file.h"
#include "support/decimal_separator_scope.h"

namespace corvane::testing {

using Bytes = std::vector<std::uint8_t>;

inline void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }

inline void AppendInt32(Bytes& bytes, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  // The lowest byte goes first on any machine, since shifts do not depend on memory order; -1
  // gives four FF bytes.
  Append(bytes, {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
                 static_cast<std::uint8_t>(u >> 24)});
}

// A string[N] field as written: the length byte, the 8-bit characters, zeros
// up to the capacity.
inline void AppendShortString(Bytes& bytes, const std::string& ansi, std::size_t capacity) {
  bytes.push_back(static_cast<std::uint8_t>(ansi.size()));
  bytes.insert(bytes.end(), ansi.begin(), ansi.end());
  // The text must not be longer than the capacity, because the unsigned difference would wrap
  // around to a huge count.
  bytes.insert(bytes.end(), capacity - ansi.size(), 0);
}

inline TTextFileReader ReaderOf(const std::string& ansiText) {
  return TTextFileReader(Bytes(ansiText.begin(), ansiText.end()));
}

inline TFitting MakeFitting(std::int32_t metricSize, std::int32_t imageIndex, const std::string& partType,
                            const std::string& description, double k) {
  TFitting f;
  // A size of 50 gives "50 mm"; zero or less gives "N/A".
  const std::string metric = metricSize > 0 ? std::to_string(metricSize) + " mm" : "N/A";
  f.SetFittingData(metricSize, imageIndex, partType, metric, "", description, k);
  return f;
}

}  // namespace corvane::testing
