/*
 * Writes values to a growing byte buffer and reads them back from memory or from a source loaded
 * on demand. Reads go through Require, which makes the bytes available or raises before the
 * position moves. The reader keeps two stacks, the places it is in and the counts whose entries it
 * is reading; TReadPlace and TCountedEntries push and pop them by scope, and refusal texts draw on
 * them. For a bad value, methods given a field name raise a line naming field and place, where
 * their plain forms raise a bare EReadError.
 */
#include "binary_stream.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "errors.h"
#include "text_encoding.h"

namespace corvane {

// Numbers are copied to and from the buffer as they lie in memory, with no byte swapping, so the
// machine's own order has to be that of the records.
static_assert(std::endian::native == std::endian::little, "the binary records are little-endian");
static_assert(sizeof(double) == 8 && sizeof(float) == 4);

namespace {

std::string CountBeyondFileText(std::string_view field, std::int64_t count) {
  return "the " + std::string(field) + " is " + std::to_string(count) + ", more than the file holds.";
}

}  // namespace

void TBinaryWriter::WriteInt32(std::int32_t value) { WriteBytes(&value, sizeof value); }
void TBinaryWriter::WriteUInt32(std::uint32_t value) { WriteBytes(&value, sizeof value); }
void TBinaryWriter::WriteInt64(std::int64_t value) { WriteBytes(&value, sizeof value); }
void TBinaryWriter::WriteDouble(double value) { WriteBytes(&value, sizeof value); }
void TBinaryWriter::WriteSingle(float value) { WriteBytes(&value, sizeof value); }

void TBinaryWriter::WriteBytes(std::span<const std::uint8_t> data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void TBinaryWriter::WriteBytes(const void* data, std::size_t count) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + count);
}

// The field takes 1 + capacity bytes whatever the text: three characters at capacity 20 give one
// length byte, 3 bytes of text and 17 zeros. Cutting comes after the conversion, because the
// capacity counts 8-bit characters and not UTF-8 bytes. The second limit, 255, is the most the
// length byte can state.
void TBinaryWriter::WriteShortString(const std::string& utf8, std::size_t capacity) {
  std::string ansi = Utf8ToAnsi(utf8);
  if (ansi.size() > capacity) ansi.resize(capacity);
  if (ansi.size() > 255) ansi.resize(255);
  WriteByte(static_cast<std::uint8_t>(ansi.size()));
  WriteBytes(ansi.data(), ansi.size());
  bytes_.insert(bytes_.end(), capacity - ansi.size(), 0);
}

void TBinaryWriter::WriteStringRecord(const std::string& utf8) {
  WriteInt32(static_cast<std::int32_t>(utf8.size()));
  WriteBytes(utf8.data(), utf8.size());
}

void TBinaryWriter::WriteByteRecord(std::span<const std::uint8_t> data) {
  WriteInt32(static_cast<std::int32_t>(data.size()));
  WriteBytes(data);
}

// Remaining counts the whole source, not just the part loaded, so the first test finds the true
// end and also keeps position_ + count from overflowing. The source's span starts at its first
// byte again, so position_ stays right when data_ is replaced. The last test catches a source that
// delivered less than asked.
void TBinaryReader::Require(std::size_t count) {
  if (count > Remaining()) RefusePastEnd();
  if (position_ + count <= data_.size()) return;
  if (source_ != nullptr) data_ = source_->BytesUpTo(position_ + count);
  if (position_ + count > data_.size()) throw EReadError();
}

std::uint8_t TBinaryReader::ReadByte() {
  Require(1);
  return data_[position_++];
}

void TBinaryReader::ReadBytes(void* target, std::size_t count) {
  Require(count);
  // An empty span may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(target, data_.data() + position_, count);
  position_ += count;
}

std::vector<std::uint8_t> TBinaryReader::ReadBytes(std::size_t count) {
  Require(count);
  std::vector<std::uint8_t> result(data_.begin() + static_cast<std::ptrdiff_t>(position_),
                                   data_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
  position_ += count;
  return result;
}

std::int32_t TBinaryReader::ReadInt32() {
  std::int32_t value;
  ReadBytes(&value, sizeof value);
  return value;
}

std::uint32_t TBinaryReader::ReadUInt32() {
  std::uint32_t value;
  ReadBytes(&value, sizeof value);
  return value;
}

std::int64_t TBinaryReader::ReadInt64() {
  std::int64_t value;
  ReadBytes(&value, sizeof value);
  return value;
}

double TBinaryReader::ReadDouble() {
  double value;
  ReadBytes(&value, sizeof value);
  // The 8 bytes are already consumed when the value is refused, so the position stands after the
  // field.
  if (refuseNonFiniteReals_ && !std::isfinite(value)) throw EReadError();
  return value;
}

double TBinaryReader::ReadDouble(std::string_view field) {
  double value;
  ReadBytes(&value, sizeof value);
  if (refuseNonFiniteReals_ && !std::isfinite(value)) RefuseField("the " + std::string(field) + " is not a number.");
  return value;
}

float TBinaryReader::ReadSingle() {
  float value;
  ReadBytes(&value, sizeof value);
  if (refuseNonFiniteReals_ && !std::isfinite(value)) throw EReadError();
  return value;
}

std::string TBinaryReader::ReadShortString(std::size_t capacity) {
  Require(1 + capacity);
  const std::size_t length = data_[position_];
  // The length is only peeked at; the position moves once it is accepted, and then past the whole
  // field, padding included.
  if (length > capacity) throw EReadError();
  std::string ansi(reinterpret_cast<const char*>(data_.data() + position_ + 1), length);
  position_ += 1 + capacity;
  return AnsiToUtf8(ansi);
}

std::string TBinaryReader::ReadShortString(std::size_t capacity, std::string_view field) {
  Require(1 + capacity);
  const std::size_t length = data_[position_];
  if (length > capacity) {
    RefuseField("the " + std::string(field) + " is " + std::to_string(length) + " characters long; at most " +
                std::to_string(capacity) + " are held.");
  }
  return ReadShortString(capacity);
}

std::string TBinaryReader::ReadStringRecord() {
  const std::size_t start = position_;
  const std::int32_t count = ReadInt32();
  // The count is tested against the bytes left first, so a damaged one cannot cause a huge
  // allocation. On this failure, as on a failed load below, the position returns to the count, so
  // the record is either read whole or not at all.
  if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
    position_ = start;
    throw EReadError();
  }
  try {
    Require(static_cast<std::size_t>(count));
  } catch (const EReadError&) {
    position_ = start;
    throw;
  }
  // The pointer is taken only after Require, which may have replaced data_ with another span.
  std::string text(reinterpret_cast<const char*>(data_.data() + position_), static_cast<std::size_t>(count));
  position_ += static_cast<std::size_t>(count);
  return text;
}

std::vector<std::uint8_t> TBinaryReader::ReadByteRecord() {
  const std::size_t start = position_;
  const std::int32_t count = ReadInt32();
  if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
    position_ = start;
    throw EReadError();
  }
  try {
    return ReadBytes(static_cast<std::size_t>(count));
  } catch (const EReadError&) {
    position_ = start;
    throw;
  }
}

void TBinaryReader::RefuseRecordSize(std::string_view field) {
  const std::size_t start = position_;
  const std::int32_t count = ReadInt32();
  position_ = start;
  if (count < 0) {
    RefuseField("the " + std::string(field) + " is " + std::to_string(count) + " bytes long, which cannot be.");
  }
  // The position is back at the count, so Remaining still includes its 4 bytes. With 10 bytes
  // left, a count of 6 passes and 7 is refused.
  if (static_cast<std::size_t>(count) > Remaining() - sizeof count) {
    RefuseField("the " + std::string(field) + " is " + std::to_string(count) +
                " bytes long, more than the file holds.");
  }
}

std::string TBinaryReader::ReadStringRecord(std::string_view field) {
  RefuseRecordSize(field);
  return ReadStringRecord();
}

std::vector<std::uint8_t> TBinaryReader::ReadByteRecord(std::string_view field) {
  RefuseRecordSize(field);
  return ReadByteRecord();
}

std::int32_t TBinaryReader::ReadCount(std::int32_t minimum, std::int32_t maximum) {
  const std::size_t start = position_;
  const std::int32_t count = ReadInt32();
  if (count < minimum || count > maximum) {
    position_ = start;
    throw EReadError();
  }
  return count;
}

std::int32_t TBinaryReader::ReadCount(std::int32_t minimum, std::int32_t maximum, std::string_view field) {
  const std::size_t start = position_;
  const std::int32_t count = ReadInt32();
  if (count < minimum || count > maximum) {
    // Going back to the count means ReadFieldOrKeep sees this field as not consumed and lets the
    // refusal through.
    position_ = start;
    RefuseField("the " + std::string(field) + " is " + std::to_string(count) + "; it must be " +
                std::to_string(minimum) + " to " + std::to_string(maximum) + ".");
  }
  return count;
}

std::string TBinaryReader::PlaceText() const {
  std::string text;
  for (const std::string& part : place_) text += (text.empty() ? "" : ", ") + part;
  return text;
}

void TBinaryReader::RefuseField(const std::string& text) const {
  const std::string place = PlaceText();
  throw EFieldReadError(place.empty() ? text : place + ": " + text);
}

void TBinaryReader::RefuseCode(std::string_view field, int code) const {
  RefuseField("the " + std::string(field) + " has the code " + std::to_string(code) + ", which is not valid.");
}

void TBinaryReader::RefuseCountBeyondFile(std::string_view field, std::int64_t count) const {
  RefuseField(CountBeyondFileText(field, count));
}

// The position tells the two kinds of failure apart. A named double refused as not finite has
// moved it by 8, so with size 8 the line is noted and reading goes on; a read cut short has not
// reached start + size and raises again. The size must therefore match exactly what the callback
// reads.
void TBinaryReader::ReadFieldOrKeep(std::size_t size, const std::function<void()>& read) {
  const std::size_t start = position_;
  try {
    read();
  } catch (const EFieldReadError& e) {
    if (refusals_ == nullptr || position_ != start + size) throw;
    refusals_->push_back(e.Line());
  }
}

void TBinaryReader::RefusePastEnd() const {
  // The innermost count comes before the place, and its stored text already includes the place
  // where that count was read.
  if (!counts_.empty()) throw EFieldReadError(counts_.back());
  const std::string place = PlaceText();
  if (place.empty()) throw EReadError();
  throw EFieldReadError(place + ": the file ends inside this record.");
}

void TBinaryReader::Note(const std::string& text) {
  if (notes_ == nullptr) return;
  const std::string place = PlaceText();
  notes_->push_back(place.empty() ? text : place + ": " + text);
}

void TBinaryReader::NoteValue(const std::string& text) {
  if (valueNotes_ == nullptr) return;
  const std::string place = PlaceText();
  valueNotes_->push_back(place.empty() ? text : place + ": " + text);
}

// The refusal is worded now, while the reader is still at the count's own place; the entries read
// later may push places of their own. The destructor pops the last text, so these objects must end
// in the reverse order of their creation, as nested scopes do.
TCountedEntries::TCountedEntries(TBinaryReader& reader, std::string_view field, std::int64_t count) : reader_(reader) {
  const std::string place = reader_.PlaceText();
  const std::string text = CountBeyondFileText(field, count);
  reader_.counts_.push_back(place.empty() ? text : place + ": " + text);
}

TCountedEntries::~TCountedEntries() { reader_.counts_.pop_back(); }

// Whether a part was pushed is remembered before the text is moved away, so the destructor pops
// only what this object added.
TReadPlace::TReadPlace(TBinaryReader& reader, std::string part) : reader_(reader), added_(!part.empty()) {
  if (added_) reader_.place_.push_back(std::move(part));
}

TReadPlace::~TReadPlace() {
  if (added_) reader_.place_.pop_back();
}

void TBinaryReader::Skip(std::size_t count) {
  // Skipped bytes are loaded from the source too, so a skip fails at the end just as a read does.
  Require(count);
  position_ += count;
}

void TBinaryReader::Seek(std::size_t position) {
  // The end itself is a valid position. Nothing is loaded here; the next read fetches what it
  // needs.
  if (position > Size()) throw EReadError();
  position_ = position;
}

}  // namespace corvane
