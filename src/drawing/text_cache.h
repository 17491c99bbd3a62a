#pragma once

// Text laid out once for the screen: the same labels are drawn by every
// drawing pass, and shaping them (finding the glyphs and their advances) is
// most of a pass's text work. The cache keeps, per font, device resolution
// and text, the glyphs of the one-line layout that a replayed picture draws
// and the text's extent, so a later pass only draws the glyphs. It holds no model data; it
// is emptied when it grows past its bound.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <string>
#include <unordered_map>

#include "engineering/canvas.h"

class QPaintDevice;

namespace corvane {

class TTextCache {
 public:
  // Entries kept at most; past it the cache starts again empty.
  static constexpr std::size_t kMaxEntries = 20000;

  // The glyphs of the text laid out in one line from the top of its cell, as
  // a replayed picture of it lays it out on the device. `font` is the Qt font
  // of `spec`.
  const QList<QGlyphRun>& Glyphs(const TFont& spec, const QFont& font, const std::string& text,
                                 const QPaintDevice* device);
  // The text's advance and the font's height on the device.
  TSize Extent(const TFont& spec, const QFont& font, const std::string& text, const QPaintDevice* device);

  std::size_t Count() const { return layouts_.size() + extents_.size(); }

 private:
  // What the layout depends on: the font's name, pixel size and styles, the
  // device's resolution and the text (not the colour or the escapement).
  static std::string Key(const TFont& spec, const std::string& text, const QPaintDevice* device);

  std::unordered_map<std::string, QList<QGlyphRun>> layouts_;
  std::unordered_map<std::string, TSize> extents_;
};

}  // namespace corvane
