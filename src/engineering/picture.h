#pragma once

// Pictures inside binary files. A picture is kept as its own file (BMP, JPEG,
// PNG or enhanced metafile bytes) with its kind, so that it is written back
// byte for byte; the picture records are an Int32 byte count followed by the
// picture's file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engineering/binary_stream.h"

namespace corvane {

enum class TPictureKind : std::uint8_t { None, Bitmap, Jpeg, Png, Metafile };

// The first four bytes, least significant first, of a placeable metafile (a
// 16-bit metafile behind a header that places it).
inline constexpr std::uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;

struct TPicture {
  TPictureKind Kind = TPictureKind::None;
  std::vector<std::uint8_t> Bytes;  // the picture's file
  int Width = 0;                    // pixels; 0 when not known (metafiles)
  int Height = 0;

  bool Empty() const { return Kind == TPictureKind::None; }
  void Clear() { *this = TPicture(); }
  bool operator==(const TPicture&) const = default;
};

// The kind of a picture file by its signature and headers; None when it is no
// picture file this program keeps.
TPictureKind DetectPictureKind(std::span<const std::uint8_t> bytes);
// Takes a picture file's bytes. False, and the picture left as it was, when
// they are no recognised picture; an empty buffer gives the empty picture.
bool PictureFromBytes(std::vector<std::uint8_t> bytes, TPicture& picture);

// Picture records. The bitmap record holds a BMP file, the JPEG record a JPEG
// file and the metafile record an enhanced (or placeable Windows) metafile; an
// empty picture is written as the count 0. A JPEG picture written as a bitmap
// and a bitmap written as JPEG are re-encoded; any other mismatch raises
// EWriteError.
void SaveBitmapToStream(TBinaryWriter& stream, const TPicture& picture);
void SaveJPEGToStream(TBinaryWriter& stream, const TPicture& picture);
void SaveMetafileToStream(TBinaryWriter& stream, const TPicture& picture);

// Reading a picture record. A negative count, one beyond the bytes left, or
// bytes that are not a picture of the record's family (BMP or JPEG for the
// raster records, a metafile for the metafile record) raise EReadError and
// leave the picture as it was. The count 0 gives the empty picture.
void LoadBitmapFromStream(TBinaryReader& stream, TPicture& picture);
void LoadJPEGFromStream(TBinaryReader& stream, TPicture& picture);
void LoadMetafileFromStream(TBinaryReader& stream, TPicture& picture);
// The same for a named field, refused naming it ("the data sheet picture is
// not a picture that can be read.").
void LoadBitmapFromStream(TBinaryReader& stream, TPicture& picture, std::string_view field);
void LoadJPEGFromStream(TBinaryReader& stream, TPicture& picture, std::string_view field);
void LoadMetafileFromStream(TBinaryReader& stream, TPicture& picture, std::string_view field);

void CopyMetafile(const TPicture& source, TPicture& destination);

}  // namespace corvane
