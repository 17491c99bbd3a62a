/*
 * Draws pictures into rectangles and keeps their decoded forms for later draws. Draw looks up the
 * slot and change number; on a miss it makes room, has Decode build an entry and stores it, then
 * stamps the entry with the use clock that Evict compares. Decode yields a raster image, an SVG
 * renderer or neither, and DrawEntry picks the output from whichever is set.
 */
#include "picture_cache.h"

#include <emf2svg.h>

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engineering/image_codec.h"
#include "engineering/picture.h"

namespace corvane {
namespace {

// Zero bytes after the converter's copy of a metafile: where it reads a text
// up to its terminating zero past the end of the bytes (the header's
// description, for one), it meets these instead of memory not its own.
constexpr std::size_t kConverterPadding = 4096;

// An enhanced metafile starts with its header record (type 1) and carries the
// signature " EMF" at offset 40.
bool IsEnhancedMetafile(const std::uint8_t* bytes, std::size_t size) {
  // Keeps the reads below, of bytes 0 to 3 and 40 to 43, inside the buffer.
  if (size < 88) return false;
  const std::uint32_t type = LittleEndianU32({bytes, size}, 0);
  return type == 1 && std::memcmp(bytes + 40, " EMF", 4) == 0;
}

}  // namespace

// Decode sets at most one of Image and Svg. With neither set the entry stands for a failed decode,
// which is cached too, so bad bytes are not decoded again on each draw.
struct TPictureCache::TEntry {
  QImage Image;
  std::unique_ptr<QSvgRenderer> Svg;
  std::uint64_t LastUse = 0;
};

// Defined here because destroying the map's unique_ptr values needs the complete TEntry.
TPictureCache::TPictureCache() = default;
TPictureCache::~TPictureCache() = default;

QByteArray ConvertMetafileToSvg(const std::uint8_t* bytes, std::size_t size) {
  if (!IsEnhancedMetafile(bytes, size)) return {};
  // The converter takes a writable buffer; it gets a copy of its own, padded.
  std::vector<char> contents(size + kConverterPadding, 0);
  std::memcpy(contents.data(), bytes, size);
  char nameSpace[] = "";
  generatorOptions options{};
  options.nameSpace = nameSpace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  std::size_t outLength = 0;
  // The length passed is the real one, without the padding.
  const int ok = emf2svg(contents.data(), size, &out, &outLength, &options);
  QByteArray svg;
  // QByteArray copies the bytes, so the converter's buffer can be freed right after.
  if (ok != 0 && out != nullptr && outLength > 0) svg = QByteArray(out, static_cast<qsizetype>(outLength));
  std::free(out);
  return svg;
}

void DrawPicturePlaceholder(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
  painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
  // An outline reaches one pixel past the rectangle's width and height: unscaled, a width of 100
  // is drawn as 99 to cover columns 0 to 99.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.drawLine(rect.topLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomLeft());
  painter.restore();
}

std::unique_ptr<TPictureCache::TEntry> TPictureCache::Decode(const TCanvasPicture& picture) {
  ++decodes_;
  auto entry = std::make_unique<TEntry>();
  const TPicture& source = *picture.Picture;
  if (source.Bytes.empty()) return entry;
  switch (source.Kind) {
    case TPictureKind::Bitmap:
    case TPictureKind::Jpeg:
    case TPictureKind::Png:
      entry->Image = QImage::fromData(source.Bytes.data(), static_cast<int>(source.Bytes.size()));
      break;
    case TPictureKind::Metafile: {
      const QByteArray svg = ConvertMetafileToSvg(source.Bytes.data(), source.Bytes.size());
      if (!svg.isEmpty()) {
        auto renderer = std::make_unique<QSvgRenderer>(svg);
        if (renderer->isValid()) entry->Svg = std::move(renderer);
      }
      break;
    }
    case TPictureKind::None:
      break;
  }
  return entry;
}

void TPictureCache::DrawEntry(QPainter& painter, const QRect& rect, const TEntry& entry) {
  if (!entry.Image.isNull()) {
    painter.drawImage(rect, entry.Image);
  } else if (entry.Svg) {
    entry.Svg->render(&painter, QRectF(rect));
  } else {
    DrawPicturePlaceholder(painter, rect);
  }
}

void TPictureCache::Draw(QPainter& painter, const QRect& rect, const TCanvasPicture& picture) {
  if (picture.Picture == nullptr || rect.isEmpty()) return;
  if (picture.Change == 0) {
    // The temporary entry lives until DrawEntry returns.
    DrawEntry(painter, rect, *Decode(picture));
    return;
  }
  const TKey key{picture.Slot, picture.Change};
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // Evicting comes before inserting, as a new entry's LastUse is still 0 and it would be the one
    // dropped. At 64 entries, one goes and the count returns to 64.
    if (static_cast<int>(entries_.size()) >= kMaxEntries) Evict();
    found = entries_.emplace(key, Decode(picture)).first;
  }
  found->second->LastUse = ++useClock_;
  DrawEntry(painter, rect, *found->second);
}

void TPictureCache::Evict() {
  auto oldest = entries_.begin();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->second->LastUse < oldest->second->LastUse) oldest = it;
  }
  if (oldest != entries_.end()) entries_.erase(oldest);
}

}  // namespace corvane
