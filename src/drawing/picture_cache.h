#pragma once

// Decoded forms of the background pictures, kept for drawing: a bitmap or JPEG
// decoded once into a QImage, an enhanced metafile converted once to SVG and
// kept as a renderer. Entries are keyed by the image slot and the change
// number of the picture, which every write of the picture renews from one
// program-wide sequence, so an entry never outlives the bytes it was made
// from. The cache holds no model data and is never saved.
//
// A picture that cannot be shown (damaged bytes, a metafile the converter
// refuses, a placeable Windows metafile, which is not converted) is drawn as
// a framed placeholder over its rectangle; its bytes stay as they are.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engineering/canvas.h"

class QPainter;
class QSvgRenderer;

namespace corvane {

class TPictureCache {
 public:
  // How many pictures are kept at most; the least recently drawn goes first.
  static constexpr int kMaxEntries = 64;

  TPictureCache();
  ~TPictureCache();
  TPictureCache(const TPictureCache&) = delete;
  TPictureCache& operator=(const TPictureCache&) = delete;

  // Draws the picture stretched into the rectangle (Qt's width and height).
  // A picture with Change 0 is decoded for this call only.
  void Draw(QPainter& painter, const QRect& rect, const TCanvasPicture& picture);

  int Count() const { return static_cast<int>(entries_.size()); }
  // How many times a picture was decoded or converted.
  int Decodes() const { return decodes_; }

 private:
  struct TEntry;
  using TKey = std::pair<int, std::uint64_t>;

  std::unique_ptr<TEntry> Decode(const TCanvasPicture& picture);
  static void DrawEntry(QPainter& painter, const QRect& rect, const TEntry& entry);
  void Evict();

  std::map<TKey, std::unique_ptr<TEntry>> entries_;
  std::uint64_t useClock_ = 0;
  int decodes_ = 0;
};

// The placeholder of a picture that cannot be shown: a pale box with a grey
// frame and its two diagonals.
void DrawPicturePlaceholder(QPainter& painter, const QRect& rect);

// An enhanced metafile converted to an SVG document; empty when the bytes are
// no enhanced metafile or the converter refuses them.
QByteArray ConvertMetafileToSvg(const std::uint8_t* bytes, std::size_t size);

}  // namespace corvane
