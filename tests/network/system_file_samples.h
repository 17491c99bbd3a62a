#pragma once

// Networks and records for the tests of the system file and the defaults
// file, with every stored field set away from its default.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/fluid.h"
#include "engineering/picture.h"
#include "items/pipe.h"
#include "network/config_options.h"
#include "network/network.h"

namespace corvane::testing {

// A 24-bit BMP of the given size with a recognisable pattern.
TPicture BitmapPicture(int width, int height, std::uint8_t seed);
// A small enhanced metafile (header record only).
TPicture MetafilePicture(std::uint8_t seed);

// A light oil at 15 °C.
TFluid LightOil();

// Every stored configuration field away from the defaults of a cleared
// network (the calculation parameters each a distinct value), and the default
// pipe renamed and resized.
void SetConfigOptionsAwayFromDefaults(TConfigOptions& options);

// Every kind of item: joint with demands, tank, end pressure and an unset
// node; pipes with fittings, a fixed-loss component, a control valve and a
// pump; a closed pipe; three fluid zones; free texts; a bitmap and a
// metafile background image; two stored pipe loops; the isometric grid and
// the configuration of SetConfigOptionsAwayFromDefaults.
void BuildFullNetwork(TNetwork& network);

// Two joints and a pipe between them: the small system of the damage tests.
void BuildSmallNetwork(TNetwork& network);

// The record without its reference to a default pipe, so that the records
// of two networks compare field by field.
TConfigOptions WithoutDefaultPipe(TConfigOptions options);

// The bytes of Save.
std::vector<std::uint8_t> SavedSystem(TNetwork& network);

// An integer field of the system file that the reader replaces when it is
// beyond what it takes: the field in a network, the place and the name the
// reader's line gives it, the values kept and what replaces one beyond them.
struct TReplacedInteger {
  const char* what;
  std::function<std::int32_t&(TNetwork&)> field;
  std::string place;
  const char* name;
  std::int32_t first;
  std::int32_t last;
  std::function<std::int32_t(std::int32_t)> replacement;
};

inline std::ostream& operator<<(std::ostream& os, const TReplacedInteger& r) { return os << r.what; }

// `source` saved and read into `read`, the reader's one box listing the
// values it replaced being `replaced` (no box when it is empty); the network
// read, saved again, opens without a word and saves the same bytes.
void ExpectReadReplacing(TNetwork& source, const std::string& replaced, TNetwork& read);

// Success when the two byte strings are equal; otherwise the sizes and the
// first offset at which they differ.
::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace corvane::testing
