#pragma once

// Two doubles worked on together, lane by lane (two divisions in one
// instruction where the processor has them). Every operation is the IEEE
// operation of each lane, so a lane gives the same bits as the scalar
// expression written in the same order.

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {

using TDoublePair = double __attribute__((vector_size(16)));
// A lane's test: all bits set where true.
using TMaskPair = std::int64_t __attribute__((vector_size(16)));

inline TDoublePair LoadPair(const double* From) {
  TDoublePair v;
  std::memcpy(&v, From, sizeof v);
  return v;
}

inline void StorePair(double* To, TDoublePair Value) { std::memcpy(To, &Value, sizeof Value); }

inline TDoublePair PairOf(double Value) { return TDoublePair{Value, Value}; }

inline TDoublePair Select(TMaskPair Test, TDoublePair IfTrue, TDoublePair IfFalse) {
  return reinterpret_cast<TDoublePair>((reinterpret_cast<TMaskPair>(IfTrue) & Test) |
                                       (reinterpret_cast<TMaskPair>(IfFalse) & ~Test));
}

inline TDoublePair AbsPair(TDoublePair Value) {
  return reinterpret_cast<TDoublePair>(reinterpret_cast<TMaskPair>(Value) & TMaskPair{INT64_MAX, INT64_MAX});
}

inline TDoublePair NegateWhere(TMaskPair Test, TDoublePair Value) {
  return reinterpret_cast<TDoublePair>(reinterpret_cast<TMaskPair>(Value) ^ (Test & TMaskPair{INT64_MIN, INT64_MIN}));
}

// Finite: neither infinite nor NaN.
inline TMaskPair IsFinitePair(TDoublePair Value) { return AbsPair(Value) < PairOf(HUGE_VAL); }

// Of lanes not below 0.
inline TDoublePair SqrtPair(TDoublePair Value) {
#if defined(__SSE2__)
  return _mm_sqrt_pd(Value);
#else
  return TDoublePair{std::sqrt(Value[0]), std::sqrt(Value[1])};
#endif
}

}  // namespace corvane
