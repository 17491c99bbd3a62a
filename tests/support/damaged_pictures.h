#pragma once

// Picture files with detail everywhere, whole and cut short, for the tests of
// the picture imports: a reader that meets the end of a cut JPEG file early
// would fill the rest of the picture with grey.

#include <cstdint>
#include <vector>

namespace corvane::testing {

// A JPEG file of a width x height picture.
std::vector<std::uint8_t> PatternJpeg(int width, int height);
// The same file cut after half its bytes.
std::vector<std::uint8_t> TruncatedJpeg(int width, int height);

}  // namespace corvane::testing
