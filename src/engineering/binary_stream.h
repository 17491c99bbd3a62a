#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Little-endian writer of the binary records: every field written explicitly,
// no padding.
class TBinaryWriter {
 public:
  void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
  void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
  void WriteInt32(std::int32_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteInt64(std::int64_t value);
  void WriteDouble(double value);
  void WriteSingle(float value);
  void WriteBytes(std::span<const std::uint8_t> data);
  void WriteBytes(const void* data, std::size_t count);
  // A fixed-capacity text: a length byte, then `capacity` bytes of the text in
  // its 8-bit (Windows-1252) form; bytes past the length are zeros. The text is
  // cut to the capacity.
  void WriteShortString(const std::string& utf8, std::size_t capacity);
  // A text record: Int32 byte count, then the UTF-8 bytes.
  void WriteStringRecord(const std::string& utf8);
  // A byte record: Int32 byte count, then the bytes.
  void WriteByteRecord(std::span<const std::uint8_t> data);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Where a reader takes its bytes from when they are not all in memory (a file
// read as far as the reader gets).
class IByteSource {
 public:
  virtual ~IByteSource() = default;
  // The bytes the source holds in all.
  virtual std::size_t Size() const = 0;
  // The bytes from the start of the source up to at least `end` (more may
  // come; fewer only when reading fails), read as they are first asked for.
  virtual std::span<const std::uint8_t> BytesUpTo(std::size_t end) = 0;
};

// Little-endian reader over a byte buffer, or over a source whose bytes are
// read only as far as the reader gets. Every read is checked against the
// bytes left; a read past the end raises EReadError and leaves the position
// where it was.
class TBinaryReader {
 public:
  explicit TBinaryReader(std::span<const std::uint8_t> data) : data_(data) {}
  // The source must outlive the reader.
  explicit TBinaryReader(IByteSource& source) : source_(&source) {}

  std::uint8_t ReadByte();
  bool ReadBoolean() { return ReadByte() != 0; }
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  // With RefuseNonFiniteReals set, a NaN or an infinity raises EReadError.
  double ReadDouble();
  // The same for a named field: a NaN or an infinity is refused naming the
  // field ("the length is not a number.").
  double ReadDouble(std::string_view field);
  float ReadSingle();
  void ReadBytes(void* target, std::size_t count);
  std::vector<std::uint8_t> ReadBytes(std::size_t count);
  // Reads a fixed-capacity text (see WriteShortString) and returns it as UTF-8.
  // A length byte above the capacity raises EReadError.
  std::string ReadShortString(std::size_t capacity);
  // The same for a named field: a length above the capacity is refused naming
  // the field ("the name is 21 characters long; at most 20 are held.").
  std::string ReadShortString(std::size_t capacity, std::string_view field);
  // Reads a text record. A negative count or one beyond the bytes left raises
  // EReadError before anything is allocated.
  std::string ReadStringRecord();
  // The same for a named field, its size refused as ReadByteRecord(field)
  // refuses it ("the version is 900 bytes long, more than the file holds.").
  std::string ReadStringRecord(std::string_view field);
  // Reads a byte record, checked like ReadStringRecord.
  std::vector<std::uint8_t> ReadByteRecord();
  // The same for a named field: a size below zero or beyond the bytes left
  // is refused naming the field ("the picture is 900 bytes long, more than
  // the file holds.").
  std::vector<std::uint8_t> ReadByteRecord(std::string_view field);
  // Reads an Int32 count and checks it lies in [minimum, maximum].
  std::int32_t ReadCount(std::int32_t minimum, std::int32_t maximum);
  // The same for a named field, refused naming it.
  std::int32_t ReadCount(std::int32_t minimum, std::int32_t maximum, std::string_view field);

  void Skip(std::size_t count);
  std::size_t Position() const { return position_; }
  void Seek(std::size_t position);
  std::size_t Remaining() const { return Size() - position_; }
  std::size_t Size() const { return source_ != nullptr ? source_->Size() : data_.size(); }
  bool AtEnd() const { return position_ >= Size(); }

  // A file in which every real is a number: one that holds NaN or an
  // infinity is damaged.
  void RefuseNonFiniteReals(bool refuse = true) { refuseNonFiniteReals_ = refuse; }

  // Where the reader is among a file's records, outermost first ("Pipe 3",
  // "P3", "pump", "point 2"), joined by ", "; TReadPlace keeps it. The texts
  // that refuse or replace a field's value name the place.
  std::string PlaceText() const;
  // Refuses the value of a field: raises EFieldReadError whose line is the
  // place, ": " and the text ("the fluid zone is 0; it must be 1 to 20.").
  [[noreturn]] void RefuseField(const std::string& text) const;
  // Refuses a code outside its field's values ("the pump type has the code
  // 7, which is not valid.").
  [[noreturn]] void RefuseCode(std::string_view field, int code) const;
  // Refuses a count of entries that the bytes left cannot hold ("the free
  // text count is 3, more than the file holds.").
  [[noreturn]] void RefuseCountBeyondFile(std::string_view field, std::int64_t count) const;
  // A reader that replaces a field's value by another tells it here, as the
  // place, ": " and the text; the notes go to the list set, or nowhere.
  void SetNotes(std::vector<std::string>* notes) { notes_ = notes; }
  void Note(const std::string& text);
  // The same for a value beyond what its entry takes that a reader replaced
  // by the value it takes ("the text size is 99, which its entry does not
  // take; 7 is used."): a list of their own, told apart from the units.
  void SetValueNotes(std::vector<std::string>* notes) { valueNotes_ = notes; }
  void NoteValue(const std::string& text);

  // A reader that goes on past a refused value: while a list is set, a field
  // of `size` bytes read with ReadFieldOrKeep whose value is refused once its
  // bytes are read has the refusal's line noted there, keeps the value it
  // held, and reading goes on after it. Without a list, or when the field's
  // bytes were not all read (the file ends inside it), the refusal raises as
  // it stands.
  void SetRefusalNotes(std::vector<std::string>* refusals) { refusals_ = refusals; }
  void ReadFieldOrKeep(std::size_t size, const std::function<void()>& read);

 private:
  friend class TReadPlace;
  friend class TCountedEntries;
  // Makes `count` bytes from the position readable, or raises EReadError.
  void Require(std::size_t count);
  // A read past the end of the file: refused naming the count whose entries
  // are being read, else the record the reader is in; a plain EReadError
  // outside any record.
  [[noreturn]] void RefusePastEnd() const;
  // Refuses a record whose Int32 size, at the position, is below zero or
  // beyond the bytes left, naming the field; the position stays.
  void RefuseRecordSize(std::string_view field);

  std::span<const std::uint8_t> data_;
  IByteSource* source_ = nullptr;
  std::size_t position_ = 0;
  bool refuseNonFiniteReals_ = false;
  std::vector<std::string> place_;
  // The refusal of each count whose entries are being read, innermost last.
  std::vector<std::string> counts_;
  std::vector<std::string>* notes_ = nullptr;
  std::vector<std::string>* valueNotes_ = nullptr;
  std::vector<std::string>* refusals_ = nullptr;
};

// The entries of a count just read, for as long as this object lives: a
// read that runs past the end of the file among them is refused naming the
// count where it was read ("the free text count is 3, more than the file
// holds."), since a count too large is what makes the entries run past it.
class TCountedEntries {
 public:
  TCountedEntries(TBinaryReader& reader, std::string_view field, std::int64_t count);
  ~TCountedEntries();
  TCountedEntries(const TCountedEntries&) = delete;
  TCountedEntries& operator=(const TCountedEntries&) = delete;

 private:
  TBinaryReader& reader_;
};

// A record the reader is inside for as long as this object lives; an empty
// part (an item without a name) adds nothing.
class TReadPlace {
 public:
  TReadPlace(TBinaryReader& reader, std::string part);
  ~TReadPlace();
  TReadPlace(const TReadPlace&) = delete;
  TReadPlace& operator=(const TReadPlace&) = delete;

 private:
  TBinaryReader& reader_;
  bool added_;
};

}  // namespace corvane
