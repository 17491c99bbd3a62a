/*
 * Solves the plain grid first and decorates it afterwards, so the flows and pressures on show owe
 * nothing to the pumps, valves and supplies added later. What each pipe or node receives follows
 * from remainders of its link number or id, so the dressing repeats from run to run. The
 * background pictures are made in memory and need no picture file.
 */
#include "busy_grid.h"

#include <stdexcept>
#include <string>

#include "broken_networks.h"
#include "engineering/fitting.h"
#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "grid_network.h"
#include "network_builder.h"

namespace corvane::testing {
namespace {

// Lets the solve run unattended, whatever it asks.
class TYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

// Byte i is i * 7 cut to 8 bits: 0, 7, 14 ... 252, 3 and on. As 7 is odd, all 256 values turn up
// before the run repeats.
TPicture Bitmap(int width, int height) {
  TRgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<std::uint8_t>(i * 7);
  TPicture picture;
  PictureFromBytes(EncodeBitmap(image), picture);
  return picture;
}

}  // namespace

void BuildBusyGrid(TNetwork& n) {
  BuildGridNetwork(n, SolveGridOptions(1000));
  n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TMemoryLog log;
  TMemoryLog privateLog;
  TYesPrompt prompt;
  bool solved = false;
  bool solutionOk = false;
  n.SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  if (!solved) throw std::runtime_error("the busy grid did not solve");
  // Items added after the solve: they are drawn, not solved.
  const int pumpImages[] = {0, 1, 7};
  // Links count from 1, and one pipe can take several items: link 70 gets both a pump and
  // fittings. Link 10 takes pumpImages[1], link 20 pumpImages[2] and link 30 pumpImages[0].
  for (int i = 1; i <= n.pNodeLinksCount(); ++i) {
    TPipe& pipe = n.GetPipe(n.GetNodeLink(i).PipeId);
    pipe.Name = "Pipe " + std::to_string(i);
    if (i % 10 == 0) {
      TPump& pump = AddPump(pipe, TPumpType::PumpFixedSpeed);
      pump.PumpImageIndex = pumpImages[(i / 10) % 3];
    }
    if (i % 7 == 0) {
      TFitting bend;
      bend.ImageIndex = 1;
      bend.KValue = 0.3;
      TFitting valve;
      valve.ImageIndex = 8;
      valve.KValue = 0.2;
      pipe.FittingSet.AddFitting(bend, 2, TFittingPosition::EntryFitting);
      pipe.FittingSet.AddFitting(valve, 1, TFittingPosition::ExitFitting);
    }
    if (i % 11 == 0) {
      pipe.ComponentPressureCount = 1;
      // Steps through images 0 to 18: link 11 gets 1, link 209 gets 0. Link 143, a multiple of 11
      // and 13, gets the component and no valve.
      pipe.ComponentPressure->ImageIndex = (i / 11) % 19;
      pipe.ComponentPressure->Name = "C" + std::to_string(i);
      pipe.ComponentPressurePositionPercentageAlongPipe = 50;
    } else if (i % 13 == 0) {
      AddValve(pipe, i % 2 == 0 ? TControlType::FCV : TControlType::PRV).FlowControl_m3s = 0.01;
    }
  }
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    TNode& node = n.GetNode(id);
    node.Name = "Node " + std::to_string(id);
    if (node.NodeType == TNodeType::Joint && id % 3 == 0) node.JointSupply_m3s = 0.001;
  }
  n.BackgroundImagesCount = 2;
  for (int i = 1; i <= 2; ++i) {
    TBackgroundImage& image = n.BackgroundImages[i];
    image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
    image.Bitmap = Bitmap(800, 600);
    image.BitmapAdjusted = image.Bitmap;
    image.AdjustedPictureChanged();
    // The images start at 400 and 4400, so at 4000 wide they stand side by side.
    image.ImageX = 400 + (i - 1) * 4000;
    image.ImageY = 400;
    image.ImageStretchWidth = 4000;
    image.ImageStretchHeight = 3000;
    image.DisplayLayer = i;
  }
  TConfigOptions& co = n.ConfigOptions;
  co.ShowPipeName = co.ShowPipeLength = co.ShowNodeName = co.ShowNodeElevation = true;
  co.ShowComponentName = co.ShowFlowControlName = co.ShowPumpName = true;
  co.ShowFittingsBends = co.ShowFittingsValves = co.ShowFittingsKValue = true;
  co.ShowPipeVelocity = co.ShowNodePressure = true;
  co.UseResultsColors = true;
  co.ResultsColorItem = TResultsColorItemEnum::ResultsVelocity;
  n.SetResultsColorItemMinMaxValues();
}

}  // namespace corvane::testing
