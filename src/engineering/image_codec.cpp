#include "image_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

// The message codes of the coder's warnings; after jpeglib.h, which it needs.
#include <jerror.h>

namespace corvane {
namespace {

std::uint32_t U32BigEndian(std::span<const std::uint8_t> b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
         (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

struct TBitmapInfo {
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows, always positive
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::size_t infoSize = 0;
  std::size_t pixelOffset = 0;
  std::uint32_t colorsUsed = 0;
};

bool ReadBitmapInfo(std::span<const std::uint8_t> b, TBitmapInfo& info) {
  if (b.size() < kBmpFileHeaderSize + 40 || b[0] != 'B' || b[1] != 'M') return false;
  info.pixelOffset = LittleEndianU32(b, 10);
  info.infoSize = LittleEndianU32(b, 14);
  if (info.infoSize < 40 || info.infoSize > b.size() - kBmpFileHeaderSize) return false;
  const auto width = static_cast<std::int32_t>(LittleEndianU32(b, 18));
  const auto height = static_cast<std::int32_t>(LittleEndianU32(b, 22));
  if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) return false;
  if (LittleEndianU16(b, 26) != 1) return false;
  info.width = width;
  info.topDown = height < 0;
  info.height = height < 0 ? -static_cast<std::int64_t>(height) : height;
  info.bitCount = LittleEndianU16(b, 28);
  info.compression = LittleEndianU32(b, 30);
  info.colorsUsed = LittleEndianU32(b, 46);
  return info.pixelOffset >= kBmpFileHeaderSize + info.infoSize && info.pixelOffset <= b.size();
}

// One channel taken out of a pixel by its mask, scaled to 0..255.
struct TChannelMask {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t maximum = 0;

  explicit TChannelMask(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1u) == 0) ++shift;
    maximum = mask >> shift;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    if (maximum == 0) return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255u + maximum / 2) / maximum);
  }
};

// The error manager of the JPEG coder: an error jumps back to the coder call
// instead of ending the program; warnings are not printed.
struct TJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  // A warning that the scan data end early or are corrupt was given.
  bool corrupt = false;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<TJpegError*>(cinfo->err);
  std::longjmp(error->jump, 1);
}

void JpegSilence(j_common_ptr) {}

void InitJpegError(TJpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.output_message = JpegSilence;
}

// The coder calls below keep only plain data in their own frames, so that the
// jump back from an error skips no destructor; the results live in the
// caller's objects.
bool RunJpegDecode(const std::uint8_t* data, unsigned long size, TRgbImage& image) {
  jpeg_decompress_struct cinfo;
  TJpegError error;
  cinfo.err = &error.manager;
  InitJpegError(error);
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  if (static_cast<std::int64_t>(cinfo.image_width) * cinfo.image_height > kMaxImagePixels) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3 || cinfo.output_width == 0 || cinfo.output_height == 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  image.Width = static_cast<int>(cinfo.output_width);
  image.Height = static_cast<int>(cinfo.output_height);
  image.Pixels.assign(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 3, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.Pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * image.Width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Notes the warnings by which the decoder says it filled in missing or
// corrupt scan data; the trace messages (level 0 and above) are ignored.
void JpegNoteCorruption(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  auto* error = reinterpret_cast<TJpegError*>(cinfo->err);
  // A file that ends early makes the decoder meet the end of its data in a
  // scan (JWRN_HIT_MARKER); one that lacks only its end marker is whole.
  // Damaged scan data make it lose its place: it then finishes the picture
  // before the data end (JWRN_EXTRANEOUS_DATA), or meets a code or marker
  // where none can be.
  switch (cinfo->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
      error->corrupt = true;
      break;
    default:
      break;
  }
  ++cinfo->err->num_warnings;
}

// Decodes every scan of a JPEG file at an eighth of its size (the entropy
// data are all read, the pictures made are small): true when no scan data
// were missing or corrupt.
bool RunJpegScan(const std::uint8_t* data, unsigned long size) {
  jpeg_decompress_struct cinfo;
  TJpegError error;
  cinfo.err = &error.manager;
  InitJpegError(error);
  error.manager.emit_message = JpegNoteCorruption;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
      static_cast<std::int64_t>(cinfo.image_width) * cinfo.image_height > kMaxImagePixels) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.scale_num = 1;
  cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  const JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                    cinfo.output_width * cinfo.output_components, 1);
  while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, row, 1);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return !error.corrupt;
}

// Skips the data sub-blocks of a GIF block from `at`; false when they run
// past the end.
bool SkipGifSubBlocks(std::span<const std::uint8_t> b, std::size_t& at) {
  while (at < b.size()) {
    const std::size_t length = b[at++];
    if (length == 0) return true;
    at += length;
  }
  return false;
}

// Skips a GIF colour table announced by a packed-fields byte.
void SkipGifColourTable(std::uint8_t packed, std::size_t& at) {
  if ((packed & 0x80) != 0) at += 3 * (std::size_t{1} << ((packed & 7) + 1));
}

// Walks the blocks of a GIF file to its trailer.
bool GifIsWhole(std::span<const std::uint8_t> b) {
  constexpr std::size_t kScreenDescriptorEnd = 13;
  if (b.size() < kScreenDescriptorEnd) return false;
  std::size_t at = kScreenDescriptorEnd;
  SkipGifColourTable(b[10], at);
  while (at < b.size()) {
    const std::uint8_t kind = b[at++];
    if (kind == 0x3B) return true;  // the trailer
    if (kind == 0x21) {             // an extension: its label, then sub-blocks
      ++at;
      if (!SkipGifSubBlocks(b, at)) return false;
    } else if (kind == 0x2C) {  // an image: descriptor, colour table, code size, sub-blocks
      if (at + 9 > b.size()) return false;
      const std::uint8_t packed = b[at + 8];
      at += 9;
      SkipGifColourTable(packed, at);
      ++at;
      if (!SkipGifSubBlocks(b, at)) return false;
    } else {
      return false;
    }
  }
  return false;
}

constexpr std::size_t kBmpCoreHeaderSize = 12;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;

// Walks the runs of a run-length BMP from `at` as a reader fills its rows:
// true when they reach the end-of-picture code, or fill every row, before the
// bytes end.
bool RunLengthBitmapIsWhole(std::span<const std::uint8_t> b, std::size_t at, int bits, std::int64_t width,
                            std::int64_t height) {
  std::int64_t x = 0;
  std::int64_t y = 0;
  while (y < height) {
    if (at >= b.size()) return y == height - 1 && x >= width;
    const std::uint8_t count = b[at++];
    if (at >= b.size()) return false;
    const std::uint8_t value = b[at++];
    if (count != 0) {  // a run of one colour (or of two, alternating)
      x += count;
      continue;
    }
    if (value == 0) {  // the end of a row
      x = 0;
      ++y;
    } else if (value == 1) {  // the end of the picture
      return true;
    } else if (value == 2) {  // a move right and down
      if (b.size() - at < 2) return false;
      x += b[at];
      y += b[at + 1];
      at += 2;
    } else {  // pixels as they are, padded to a whole number of words
      const std::size_t bytes = bits == 8 ? value : (value + 1u) / 2;
      const std::size_t padded = bytes + bytes % 2;
      if (b.size() - at < padded) return false;
      at += padded;
      x += value;
    }
  }
  return true;
}

// Whether a file that starts as a BMP holds its headers, colour table or
// masks and every row of pixels. A reader takes the pixels from the data
// offset, or right after the colour table when the offset points into the
// headers (as some writers leave it); an offset past the end, or rows past it,
// would leave the picture grey.
bool BitmapFileIsWhole(std::span<const std::uint8_t> b) {
  if (b.size() < kBmpFileHeaderSize + 4) return false;
  const std::size_t infoSize = LittleEndianU32(b, 14);
  std::int64_t width = 0;
  std::int64_t height = 0;
  int bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  std::size_t entryBytes = 4;
  if (infoSize == kBmpCoreHeaderSize) {
    if (b.size() < kBmpFileHeaderSize + kBmpCoreHeaderSize) return false;
    width = static_cast<std::int16_t>(LittleEndianU16(b, 18));
    height = static_cast<std::int16_t>(LittleEndianU16(b, 20));
    if (LittleEndianU16(b, 22) != 1) return false;
    bits = LittleEndianU16(b, 24);
    entryBytes = 3;
  } else {
    if (infoSize < 40 || infoSize > b.size() - kBmpFileHeaderSize) return false;
    width = static_cast<std::int32_t>(LittleEndianU32(b, 18));
    height = static_cast<std::int32_t>(LittleEndianU32(b, 22));
    if (LittleEndianU16(b, 26) != 1) return false;
    bits = LittleEndianU16(b, 28);
    compression = LittleEndianU32(b, 30);
    colorsUsed = LittleEndianU32(b, 46);
  }
  if (width <= 0 || height == 0) return false;
  height = height < 0 ? -height : height;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const bool runLength = (compression == kBiRle8 && bits == 8) || (compression == kBiRle4 && bits == 4);
  const bool masks = compression == kBiBitfields && (bits == 16 || bits == 32);
  if (compression != kBiRgb && !runLength && !masks) return false;

  std::uint64_t tableEnd = kBmpFileHeaderSize + infoSize;
  if (masks && infoSize < 108) tableEnd += 12;  // the masks follow a short header
  if (bits <= 8) {
    const std::uint64_t colours = colorsUsed == 0 ? (std::uint64_t{1} << bits) : colorsUsed;
    if (colours > 256) return false;
    tableEnd += colours * entryBytes;
  }
  const std::uint64_t offset = LittleEndianU32(b, 10);
  if (tableEnd > b.size() || offset >= b.size()) return false;
  const std::size_t pixels = static_cast<std::size_t>(std::max(offset, tableEnd));
  if (runLength) return RunLengthBitmapIsWhole(b, pixels, bits, width, height);
  const std::int64_t stride = (width * bits + 31) / 32 * 4;
  return height <= static_cast<std::int64_t>(b.size() - pixels) / stride;
}

struct TJpegOutput {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool RunJpegEncode(const TRgbImage& image, int quality, TJpegOutput& output) {
  jpeg_compress_struct cinfo;
  TJpegError error;
  cinfo.err = &error.manager;
  InitJpegError(error);
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &output.buffer, &output.size);
  cinfo.image_width = static_cast<JDIMENSION>(image.Width);
  cinfo.image_height = static_cast<JDIMENSION>(image.Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(image.Pixels.data() + static_cast<std::size_t>(cinfo.next_scanline) * image.Width * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool RasterFileIsWhole(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return RunJpegScan(bytes.data(), static_cast<unsigned long>(bytes.size()));
  }
  if (bytes.size() >= 6 && std::equal(bytes.begin(), bytes.begin() + 3, "GIF")) return GifIsWhole(bytes);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return BitmapFileIsWhole(bytes);
  return true;
}

bool ReadBitmapSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
  TBitmapInfo info;
  if (!ReadBitmapInfo(bytes, info)) return false;
  width = static_cast<int>(info.width);
  height = static_cast<int>(info.height);
  return true;
}

int ReadBitmapBitCount(std::span<const std::uint8_t> bytes) {
  TBitmapInfo info;
  return ReadBitmapInfo(bytes, info) ? info.bitCount : 0;
}

bool DecodeBitmap(std::span<const std::uint8_t> b, TRgbImage& image) {
  TBitmapInfo info;
  if (!ReadBitmapInfo(b, info)) return false;
  const int bits = info.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (info.width * info.height > kMaxImagePixels) return false;

  // Colour table (palettised) or colour masks (16 and 32 bits).
  const std::size_t tableOffset = kBmpFileHeaderSize + info.infoSize;
  std::vector<std::uint8_t> palette;  // B, G, R, reserved per entry
  std::uint32_t masks[3] = {0, 0, 0};
  if (bits <= 8) {
    if (info.compression != kBiRgb) return false;
    const std::uint32_t count = info.colorsUsed == 0 ? (1u << bits) : info.colorsUsed;
    if (count > (1u << bits) || count * 4 > info.pixelOffset - tableOffset) return false;
    palette.assign(b.begin() + static_cast<std::ptrdiff_t>(tableOffset),
                   b.begin() + static_cast<std::ptrdiff_t>(tableOffset + count * 4));
  } else if (info.compression == kBiBitfields && (bits == 16 || bits == 32)) {
    // The masks follow a 40-byte header, or are part of a longer one.
    const std::size_t maskOffset = kBmpFileHeaderSize + 40;
    if (maskOffset + 12 > b.size() || (info.infoSize < 52 && maskOffset + 12 > info.pixelOffset)) return false;
    for (int i = 0; i < 3; ++i) masks[i] = LittleEndianU32(b, maskOffset + 4 * static_cast<std::size_t>(i));
  } else if (info.compression == kBiRgb) {
    if (bits == 16) {
      masks[0] = 0x7C00;
      masks[1] = 0x03E0;
      masks[2] = 0x001F;
    } else if (bits == 32) {
      masks[0] = 0x00FF0000;
      masks[1] = 0x0000FF00;
      masks[2] = 0x000000FF;
    }
  } else {
    return false;
  }
  const TChannelMask red(masks[0]), green(masks[1]), blue(masks[2]);

  const std::int64_t stride = (info.width * bits + 31) / 32 * 4;
  const auto available = static_cast<std::int64_t>(b.size() - info.pixelOffset);
  if (info.height > available / stride) return false;

  TRgbImage result;
  result.Width = static_cast<int>(info.width);
  result.Height = static_cast<int>(info.height);
  result.Pixels.resize(static_cast<std::size_t>(info.width * info.height * 3));
  const std::size_t paletteCount = palette.size() / 4;
  for (std::int64_t y = 0; y < info.height; ++y) {
    const std::int64_t fileRow = info.topDown ? y : info.height - 1 - y;
    const std::size_t row = info.pixelOffset + static_cast<std::size_t>(fileRow * stride);
    std::uint8_t* out = result.Pixels.data() + static_cast<std::size_t>(y * info.width * 3);
    for (std::int64_t x = 0; x < info.width; ++x, out += 3) {
      if (bits <= 8) {
        const std::size_t bitPos = static_cast<std::size_t>(x * bits);
        const std::uint8_t byte = b[row + bitPos / 8];
        const std::size_t index = (byte >> (8 - bits - static_cast<int>(bitPos % 8))) & ((1u << bits) - 1);
        if (index >= paletteCount) return false;
        out[0] = palette[index * 4 + 2];
        out[1] = palette[index * 4 + 1];
        out[2] = palette[index * 4];
      } else if (bits == 24) {
        const std::size_t at = row + static_cast<std::size_t>(x * 3);
        out[0] = b[at + 2];
        out[1] = b[at + 1];
        out[2] = b[at];
      } else {
        const std::size_t at = row + static_cast<std::size_t>(x * (bits / 8));
        const std::uint32_t pixel = bits == 16 ? LittleEndianU16(b, at) : LittleEndianU32(b, at);
        out[0] = red.Of(pixel);
        out[1] = green.Of(pixel);
        out[2] = blue.Of(pixel);
      }
    }
  }
  image = std::move(result);
  return true;
}

std::vector<std::uint8_t> EncodeBitmap(const TRgbImage& image) {
  const std::size_t stride = (static_cast<std::size_t>(image.Width) * 3 + 3) / 4 * 4;
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(image.Height);
  const std::size_t headers = kBmpFileHeaderSize + 40;
  std::vector<std::uint8_t> out;
  out.reserve(headers + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, static_cast<std::uint32_t>(headers + pixelBytes));
  PutU32(out, 0);
  PutU32(out, static_cast<std::uint32_t>(headers));
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(image.Width));
  PutU32(out, static_cast<std::uint32_t>(image.Height));
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, kBiRgb);
  PutU32(out, static_cast<std::uint32_t>(pixelBytes));
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = image.Height - 1; y >= 0; --y) {
    const std::uint8_t* in = image.Pixels.data() + static_cast<std::size_t>(y) * image.Width * 3;
    for (int x = 0; x < image.Width; ++x, in += 3) {
      out.push_back(in[2]);
      out.push_back(in[1]);
      out.push_back(in[0]);
    }
    out.insert(out.end(), stride - static_cast<std::size_t>(image.Width) * 3, 0);
  }
  return out;
}

bool ReadJpegSize(std::span<const std::uint8_t> b, int& width, int& height) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  std::size_t at = 2;
  while (at < b.size()) {
    if (b[at] != 0xFF) return false;
    while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
    if (at >= b.size()) return false;
    const std::uint8_t marker = b[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a segment
    if (marker == 0xD9 || marker == 0xDA) return false;                  // no frame header before the data
    if (at + 2 > b.size()) return false;
    const std::size_t length = static_cast<std::size_t>(b[at] << 8 | b[at + 1]);
    if (length < 2 || at + length > b.size()) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return false;
      height = b[at + 3] << 8 | b[at + 4];
      width = b[at + 5] << 8 | b[at + 6];
      return width > 0 && height > 0;
    }
    at += length;
  }
  return false;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, TRgbImage& image) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return false;
  TRgbImage result;
  if (!RunJpegDecode(bytes.data(), static_cast<unsigned long>(bytes.size()), result)) return false;
  image = std::move(result);
  return true;
}

bool EncodeJpeg(const TRgbImage& image, std::vector<std::uint8_t>& jpeg, int quality) {
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 3) {
    return false;
  }
  TJpegOutput output;
  const bool ok = RunJpegEncode(image, quality, output);
  if (ok) jpeg.assign(output.buffer, output.buffer + output.size);
  std::free(output.buffer);
  return ok;
}

std::vector<std::uint8_t> BitmapToJpeg(std::span<const std::uint8_t> bitmap) {
  TRgbImage image;
  std::vector<std::uint8_t> jpeg;
  if (!DecodeBitmap(bitmap, image) || !EncodeJpeg(image, jpeg)) return {};
  return jpeg;
}

std::vector<std::uint8_t> JpegToBitmap(std::span<const std::uint8_t> jpeg) {
  TRgbImage image;
  if (!DecodeJpeg(jpeg, image)) return {};
  return EncodeBitmap(image);
}

bool ReadPngSize(std::span<const std::uint8_t> b, int& width, int& height) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  const std::uint32_t w = U32BigEndian(b, 16);
  const std::uint32_t h = U32BigEndian(b, 20);
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace corvane
