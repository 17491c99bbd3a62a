/*
 * Recognises picture files from their bytes and moves them between TPicture values and counted
 * stream records. Saving goes through SaveRecord, which writes the stored bytes, a zero count or a
 * re-encoded copy. Loading goes through LoadRecord, which has PictureFromBytes and
 * DetectPictureKind classify the bytes. It fills a separate TPicture and assigns it last, so a
 * refused record leaves the caller's picture unchanged.
 */
#include "picture.h"

#include <cstring>

#include "errors.h"
#include "image_codec.h"

namespace corvane {
namespace {

constexpr std::uint32_t kEmrHeader = 1;
// Stored least significant byte first, the value is the bytes 20 45 4D 46, so the little-endian
// read at offset 40 matches the text in file order.
constexpr std::uint32_t kEnhancedMetafileSignature = 0x464D4520;  // " EMF"

bool IsMetafile(std::span<const std::uint8_t> b) {
  // The size test comes first because it keeps the reads at 0 and 40 inside the buffer; a shorter
  // buffer can still pass as a placeable metafile below.
  if (b.size() >= 88 && LittleEndianU32(b, 0) == kEmrHeader && LittleEndianU32(b, 40) == kEnhancedMetafileSignature)
    return true;
  return b.size() >= 22 && LittleEndianU32(b, 0) == kPlaceableMetafileKey;
}

bool IsJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

[[noreturn]] void CannotSaveAs(const char* form) {
  throw EWriteError(std::string("Picture cannot be saved as ") + form);
}

// Writes the picture in the record's form; a bitmap and a JPEG picture are
// re-encoded into each other's form.
void SaveRecord(TBinaryWriter& stream, const TPicture& picture, TPictureKind form, const char* formName) {
  // Goes by Kind, not by Bytes: the lone zero count reads back as the empty picture.
  if (picture.Kind == TPictureKind::None) {
    stream.WriteInt32(0);
    return;
  }
  if (picture.Kind == form) {
    stream.WriteByteRecord(picture.Bytes);
    return;
  }
  std::vector<std::uint8_t> converted;
  if (picture.Kind == TPictureKind::Bitmap && form == TPictureKind::Jpeg) converted = BitmapToJpeg(picture.Bytes);
  if (picture.Kind == TPictureKind::Jpeg && form == TPictureKind::Bitmap) converted = JpegToBitmap(picture.Bytes);
  // Still empty when the pair has no conversion, such as PNG to bitmap, or when the codec gave
  // nothing back. The throw comes before any write, so no partial record is left in the stream.
  if (converted.empty()) CannotSaveAs(formName);
  stream.WriteByteRecord(converted);
}

// An empty field name refuses with a plain EReadError.
void LoadRecord(TBinaryReader& stream, TPicture& picture, bool raster, std::string_view field = {}) {
  // Taken before the count is read, so that refuse can put the stream back at the start of the
  // record before raising the error.
  const std::size_t start = stream.Position();
  const auto refuse = [&stream, start, field]() {
    stream.Seek(start);
    if (field.empty()) throw EReadError();
    stream.RefuseField("the " + std::string(field) + " is not a picture that can be read.");
  };
  TPicture loaded;
  if (!PictureFromBytes(field.empty() ? stream.ReadByteRecord() : stream.ReadByteRecord(field), loaded)) refuse();
  const bool rasterKind = loaded.Kind == TPictureKind::Bitmap || loaded.Kind == TPictureKind::Jpeg;
  // A bitmap record may hold a JPEG and the other way round, since both loaders pass raster as
  // true. PNG is recognised but fits neither family; the empty picture fits both.
  const bool fits = loaded.Empty() || (raster ? rasterKind : loaded.Kind == TPictureKind::Metafile);
  if (!fits) refuse();
  picture = std::move(loaded);
}

}  // namespace

TPictureKind DetectPictureKind(std::span<const std::uint8_t> bytes) {
  int width = 0;
  int height = 0;
  if (ReadBitmapSize(bytes, width, height)) return TPictureKind::Bitmap;
  if (IsJpeg(bytes)) return TPictureKind::Jpeg;
  if (ReadPngSize(bytes, width, height)) return TPictureKind::Png;
  if (IsMetafile(bytes)) return TPictureKind::Metafile;
  return TPictureKind::None;
}

bool PictureFromBytes(std::vector<std::uint8_t> bytes, TPicture& picture) {
  if (bytes.empty()) {
    picture.Clear();
    return true;
  }
  TPicture result;
  result.Kind = DetectPictureKind(bytes);
  switch (result.Kind) {
    case TPictureKind::None:
      return false;
    case TPictureKind::Bitmap:
      ReadBitmapSize(bytes, result.Width, result.Height);
      break;
    case TPictureKind::Jpeg:
      // A JPEG whose size cannot be read is still kept, with both sizes 0 rather than a
      // half-filled pair.
      if (!ReadJpegSize(bytes, result.Width, result.Height)) result.Width = result.Height = 0;
      break;
    case TPictureKind::Png:
      ReadPngSize(bytes, result.Width, result.Height);
      break;
    case TPictureKind::Metafile:
      break;
  }
  // Moved last, because the size readers above still need the buffer.
  result.Bytes = std::move(bytes);
  picture = std::move(result);
  return true;
}

void SaveBitmapToStream(TBinaryWriter& stream, const TPicture& picture) {
  SaveRecord(stream, picture, TPictureKind::Bitmap, "a bitmap");
}

void SaveJPEGToStream(TBinaryWriter& stream, const TPicture& picture) {
  SaveRecord(stream, picture, TPictureKind::Jpeg, "JPEG");
}

void SaveMetafileToStream(TBinaryWriter& stream, const TPicture& picture) {
  SaveRecord(stream, picture, TPictureKind::Metafile, "a metafile");
}

void LoadBitmapFromStream(TBinaryReader& stream, TPicture& picture) { LoadRecord(stream, picture, true); }

void LoadJPEGFromStream(TBinaryReader& stream, TPicture& picture) { LoadRecord(stream, picture, true); }

void LoadMetafileFromStream(TBinaryReader& stream, TPicture& picture) { LoadRecord(stream, picture, false); }

void LoadBitmapFromStream(TBinaryReader& stream, TPicture& picture, std::string_view field) {
  LoadRecord(stream, picture, true, field);
}

void LoadJPEGFromStream(TBinaryReader& stream, TPicture& picture, std::string_view field) {
  LoadRecord(stream, picture, true, field);
}

void LoadMetafileFromStream(TBinaryReader& stream, TPicture& picture, std::string_view field) {
  LoadRecord(stream, picture, false, field);
}

void CopyMetafile(const TPicture& source, TPicture& destination) { destination = source; }

}  // namespace corvane
