/*
 * Tells which mapped fields touch the drawing and, when CORVANE_SWEEP_DRAWS is defined, draws a
 * network into an offscreen image and returns what Qt warned of meanwhile. The warnings pass
 * through one process-wide list: the message handler appends to it, and DrawingWarnings empties it
 * before drawing and reads it afterwards. Without the macro the same functions exist, but nothing
 * is drawn and no warning is returned.
 */
#include "field_sweep_drawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#ifdef CORVANE_SWEEP_DRAWS
#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <vector>

#include "drawing/picture_cache.h"
#include "drawing/screen_drawing.h"
#include "drawing/text_cache.h"
#endif

namespace corvane::sweep {
namespace {

// Compared whole with TFileField::RecordKind, so each must match, letter for letter, a kind given
// to TFieldRecorder::Record in field_sweep_map.cpp. A kind renamed there silently stops matching
// here.
constexpr std::array<std::string_view, 5> kDrawingRecordKinds = {"Drawing settings", "Config: drawing options",
                                                                 "Free text", "Free texts", "Background image"};

// Fields of items that place or size what is drawn.
constexpr std::array<std::string_view, 26> kDrawingFields = {
    "x",
    "y",
    "z",
    "labelRelativex",
    "labelRelativey",
    "JointSupplyRelativeX",
    "JointSupplyRelativeY",
    "JointDischargeRelativeX",
    "JointDischargeRelativeY",
    "NodeScale",
    "NodeImageIndex",
    "LineWidth",
    "LineStyle",
    "labelPositionPercentageAlongPipe",
    "labelx",
    "labely",
    "EntryFittingsx",
    "EntryFittingsy",
    "ComponentPressurex",
    "ComponentPressurey",
    "FlowControlx",
    "FlowControly",
    "PumpScale",
    "PumpImageIndex",
    "PumpColorIndex",
    "ImageIndex",
};

#ifdef CORVANE_SWEEP_DRAWS
constexpr int kViewWidth = 1500;
constexpr int kViewHeight = 860;

std::vector<std::string>& Warnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

void NoteQtMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) Warnings().push_back(message.toStdString());
}

// The application the drawing needs, made once in the process that draws.
void EnsureApplication() {
  static std::unique_ptr<QGuiApplication> application;
  // The pointer doubles as the mark that the setup is done. The 0 passed to setenv keeps a
  // platform the environment already names.
  if (application) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QGuiApplication keeps references to argc and argv for its whole life, so all three must be
  // static.
  static int argc = 1;
  static char name[] = "field_sweep";
  static char* argv[] = {name, nullptr};
  // Before the application, which has its own words about the platform.
  qInstallMessageHandler(NoteQtMessage);
  application = std::make_unique<QGuiApplication>(argc, argv);
}
#endif

}  // namespace

bool SweepDraws() {
#ifdef CORVANE_SWEEP_DRAWS
  return true;
#else
  return false;
#endif
}

bool ChangesTheDrawing(const TFileField& Field) {
  const auto in = [](const auto& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  // Either match is enough, and names match whole: "x" of a node counts, "ImportedPumpSheet.xMin"
  // does not.
  return in(kDrawingRecordKinds, Field.RecordKind) || in(kDrawingFields, Field.Field);
}

std::string DrawingWarnings([[maybe_unused]] TNetwork& Network) {
#ifdef CORVANE_SWEEP_DRAWS
  EnsureApplication();
  // Drops what start-up or an earlier drawing left, so the answer is about this network only.
  Warnings().clear();
  TNetworkStates states;
  TDrawingSurfaceFrame frame;
  TPictureCache pictures;
  TTextCache texts;
  TScreenPass pass;
  pass.Network = &Network;
  pass.States = &states;
  pass.Frame = &frame;
  pass.Pictures = &pictures;
  pass.Texts = &texts;
  QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
  DrawNetworkOnScreen(image, image.rect(), TScreenView{}, pass);
  std::string said;
  for (const std::string& warning : Warnings()) {
    // Skips a warning already contained in the joined text: A, B, A gives "A / B".
    if (said.find(warning) == std::string::npos) said += (said.empty() ? "" : " / ") + warning;
  }
  return said.empty() ? said : "the drawing warns: " + said;
#else
  return std::string();
#endif
}

}  // namespace corvane::sweep
