// make_documents: writes the shipped guides (data/Documents) from their text
// sources through the program's PDF document class.
//
//   make_documents [--sources DIR] [--out DIR] [--check]
//
//   --sources DIR  the folder of the guides' texts (default: this tool's
//                  guides folder)
//   --out DIR      the folder to write into (default: the shipped
//                  data/Documents)
//   --check        write nothing; exit 1 when a shipped guide differs from
//                  what would be written

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "guide_documents.h"

namespace {

using namespace corvane;
using namespace corvane::guides;

int Usage() {
  std::fprintf(stderr, "usage: make_documents [--sources DIR] [--out DIR] [--check]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  MakeGuideReproducible(argv);
  std::filesystem::path sources = CORVANE_GUIDE_SOURCE_DIR;
  std::filesystem::path out = std::filesystem::path(CORVANE_GUIDE_DATA_DIR) / "Documents";
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--sources" && i + 1 < argc) {
      sources = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      return Usage();
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  int differences = 0;
  for (const TGuide& guide : Guides()) {
    std::string text;
    if (!ReadText(sources / guide.SourceName, text)) {
      std::fprintf(stderr, "cannot read %s\n", (sources / guide.SourceName).string().c_str());
      return 1;
    }
    const QByteArray pdf = RenderGuide(text);
    const std::vector<std::uint8_t> bytes(pdf.begin(), pdf.end());
    const std::filesystem::path target = out / guide.FileName;
    if (check) {
      std::vector<std::uint8_t> shipped;
      if (!ReadFileBytes(target, shipped) || shipped != bytes) {
        std::printf("%s differs\n", target.string().c_str());
        ++differences;
      }
      continue;
    }
    std::filesystem::create_directories(out);
    std::string error;
    if (!WriteFileAtomically(target, bytes, &error)) {
      std::fprintf(stderr, "cannot write %s: %s\n", target.string().c_str(), error.c_str());
      return 1;
    }
    std::printf("%s\n", target.string().c_str());
  }
  return differences == 0 ? 0 : 1;
}
