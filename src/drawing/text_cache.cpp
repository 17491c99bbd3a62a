/*
 * Lays out and measures a text once per font, resolution and string, so that repeated drawing only
 * looks the result up. Both lookups work alike: build the key, return the stored entry on a hit,
 * otherwise do the Qt work and store it. The glyph map and the extent map fill and empty
 * independently.
 */
#include "text_cache.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

namespace corvane {

std::string TTextCache::Key(const TFont& spec, const std::string& text, const QPaintDevice* device) {
  const int dpi = device != nullptr ? device->logicalDpiY() : 0;
  // One letter stands for the four styles: bold with underline gives 'A' + 1 + 4 = 'F'. Being no
  // digit, it also parts the pixel size from the resolution, as in 11A96.
  const char styles = static_cast<char>('A' + (spec.Style.Bold ? 1 : 0) + (spec.Style.Italic ? 2 : 0) +
                                        (spec.Style.Underline ? 4 : 0) + (spec.Style.StrikeOut ? 8 : 0));
  std::string key = spec.Name;
  key += '\x1f';
  key += std::to_string(FontPixelSize(spec));
  key += styles;
  key += std::to_string(dpi);
  key += '\x1f';
  key += text;
  return key;
}

const QList<QGlyphRun>& TTextCache::Glyphs(const TFont& spec, const QFont& font, const std::string& text,
                                           const QPaintDevice* device) {
  std::string key = Key(spec, text, device);
  auto found = layouts_.find(key);
  if (found != layouts_.end()) return found->second;
  // Clearing ends the references handed out by earlier calls, so a caller must be done with one
  // before asking for another text. An insertion alone leaves them valid, even when the map
  // rehashes.
  if (layouts_.size() >= kMaxEntries) layouts_.clear();
  // One line, left to right, trailing spaces kept, never wrapped: what Qt's
  // single-line text drawing into a cell (and so a picture's replay of a
  // text) lays out.
  QTextLayout layout(QString::fromStdString(text), font, const_cast<QPaintDevice*>(device));
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
  return layouts_.emplace(std::move(key), layout.glyphRuns()).first->second;
}

TSize TTextCache::Extent(const TFont& spec, const QFont& font, const std::string& text, const QPaintDevice* device) {
  std::string key = Key(spec, text, device);
  auto found = extents_.find(key);
  if (found != extents_.end()) return found->second;
  if (extents_.size() >= kMaxEntries) extents_.clear();
  const QFontMetrics metrics(font, device);
  const TSize extent{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
  extents_.emplace(std::move(key), extent);
  return extent;
}

}  // namespace corvane
