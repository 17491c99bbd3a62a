// Pictures of a shipped example system drawn by the pass and replayed into
// PNG files in the build folder, to be looked at: the design drawing, the
// results coloured by velocity after a solve, and the drawing on the
// isometric grid.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>
#include <string>

#include "drawing/metafile_drawing.h"
#include "network/network.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems";
const std::filesystem::path kArtefacts = CORVANE_TEST_ARTEFACT_DIR;

class ExampleRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network_ = std::make_unique<TNetwork>();
    testing::TScriptedPrompt prompt;
    std::string error;
    ASSERT_TRUE(network_->LoadSystemFile(kExamples / "Common_PumpedTankTransfer.cvn", prompt, &error)) << error;
  }

  // Draws the network and writes the part holding it (with a margin) as a
  // PNG; returns the picture.
  QImage Render(const std::string& name, bool results) {
    surface_.DrawMetaFileFromNetwork(*network_, TNetworkStates{}, results, true, false, 0, true, false);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    network_->GetMinMaxXY(x1, y1, x2, y2, false);
    const int margin = 160;
    QImage image(x2 - x1 + 2 * margin, y2 - y1 + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(margin - x1, margin - y1);
    painter.drawPicture(0, 0, surface_.MetaFile);
    painter.end();
    EXPECT_TRUE(image.save(QString::fromStdString((kArtefacts / (name + ".png")).string())));
    return image;
  }

  // How many pixels are neither white nor the grid's grey.
  static int InkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y) & 0xFFFFFF;
        if (p != 0xFFFFFF && p != 0xE0E0E0) ++count;
      }
    }
    return count;
  }

  std::unique_ptr<TNetwork> network_;
  TMetaFileDrawing surface_{25260, 13330};
};

TEST_F(ExampleRenderTest, DesignResultsAndIsometricPictures) {
  const QImage design = Render("example_design", false);
  EXPECT_GT(InkPixels(design), 2000);

  testing::TRecordingLog log;
  testing::TRecordingLog privateLog;
  testing::TScriptedPrompt prompt;
  bool solved = false;
  bool solutionOk = false;
  network_->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  ASSERT_TRUE(solved);
  network_->ConfigOptions.UseResultsColors = true;
  network_->ConfigOptions.ResultsColorItem = TResultsColorItemEnum::ResultsVelocity;
  network_->ConfigOptions.ShowPipeVelocity = true;
  network_->SetResultsColorItemMinMaxValues();
  const QImage results = Render("example_results_velocity", true);
  EXPECT_GT(InkPixels(results), 2000);
  EXPECT_NE(design, results);

  network_->ConfigOptions.ShowPipeVelocity = false;
  network_->RotateNormalDrawingToIso(prompt);
  network_->SetisometricDrawing();
  const QImage isometric = Render("example_isometric", false);
  EXPECT_GT(InkPixels(isometric), 2000);
}

}  // namespace
}  // namespace corvane
