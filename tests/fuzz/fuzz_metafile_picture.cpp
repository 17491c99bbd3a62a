// The metafiles a system file can hold on arbitrary bytes, along every path
// they take: recognised when loaded (an enhanced metafile by its header, a
// Windows metafile by its placeable header), faded or greyed record by
// record, and an enhanced metafile converted to SVG and drawn. Each may
// refuse the bytes, but must neither crash nor read outside them.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

#include "drawing/picture_cache.h"
#include "engineering/picture.h"
#include "engineering/picture_colours.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  TPicture picture;
  if (PictureFromBytes(std::vector<std::uint8_t>(data, data + size), picture) &&
      picture.Kind == TPictureKind::Metafile) {
    for (const bool toGrey : {false, true}) {
      TPicture faded = picture;
      FadeMetafile(faded, toGrey, 0.5f);
      fuzz::Require(faded.Bytes.size() == picture.Bytes.size(), "fading keeps the metafile's size");
    }
  }

  // As drawn: the converter is tried on anything, as the drawing tries it.
  const QByteArray svg = ConvertMetafileToSvg(data, size);
  if (!svg.isEmpty()) {
    QSvgRenderer renderer(svg);
    if (renderer.isValid()) {
      QImage image(32, 32, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      renderer.render(&painter, QRectF(0, 0, 32, 32));
    }
  }
  return 0;
}
