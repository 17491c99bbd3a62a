#pragma once

// Writes records field by field in a given (often older) layout, so tests can
// build the bytes a file of that version holds without going through the
// code under test.

#include <cstdint>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"

namespace corvane::testing {

using Bytes = std::vector<std::uint8_t>;

class TRecordBuilder {
 public:
  TRecordBuilder& Byte(std::uint8_t value) {
    writer_.WriteByte(value);
    return *this;
  }
  TRecordBuilder& Bool(bool value) { return Byte(value ? 1 : 0); }
  TRecordBuilder& Int32(std::int32_t value) {
    writer_.WriteInt32(value);
    return *this;
  }
  TRecordBuilder& Double(double value) {
    writer_.WriteDouble(value);
    return *this;
  }
  // A length byte and `capacity` bytes, zero padded (ASCII texts only).
  TRecordBuilder& Text(const std::string& ascii, std::size_t capacity) {
    writer_.WriteByte(static_cast<std::uint8_t>(ascii.size()));
    for (std::size_t i = 0; i < capacity; ++i) writer_.WriteByte(i < ascii.size() ? ascii[i] : 0);
    return *this;
  }
  TRecordBuilder& Zeros(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) writer_.WriteByte(0);
    return *this;
  }
  TRecordBuilder& Append(const Bytes& bytes) {
    writer_.WriteBytes(bytes.data(), bytes.size());
    return *this;
  }
  Bytes Build() const { return writer_.Bytes(); }

 private:
  TBinaryWriter writer_;
};

// Every proper prefix of a record: each must be refused.
inline std::vector<Bytes> TruncatedCopies(const Bytes& record) {
  std::vector<Bytes> copies;
  for (std::size_t length = 0; length < record.size(); ++length) {
    copies.emplace_back(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
  }
  return copies;
}

// A copy of a record with one byte replaced.
inline Bytes WithByte(Bytes record, std::size_t index, std::uint8_t value) {
  record.at(index) = value;
  return record;
}

}  // namespace corvane::testing
