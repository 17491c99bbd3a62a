/*
 * Builds in code the network the drawing tests share, together with the one-colour pictures for
 * its backgrounds. Nodes come first because a pipe is made from the ids of its two ends; flows,
 * pump, fitting, component, valve, text and images are then set on the objects stored in the
 * network. The caller owns the network and gets back the ids and slots needed to find its parts.
 */
#include "network_pass_fixture.h"

#include <gtest/gtest.h>

#include "engineering/fitting.h"
#include "engineering/image_codec.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"

namespace corvane::testing {

// Encodes the pixels as a bitmap file and reads that back, so the picture is made from real file
// bytes. A failed read is recorded against the running test, but a picture is still returned.
TPicture SolidBitmap(int width, int height, TColor colour) {
  TRgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < image.Pixels.size(); i += 3) {
    // Splits the colour from its low byte up: 0xFF0000 is stored as 0, 0, 255.
    image.Pixels[i] = colour & 0xFF;
    image.Pixels[i + 1] = (colour >> 8) & 0xFF;
    image.Pixels[i + 2] = (colour >> 16) & 0xFF;
  }
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(EncodeBitmap(image), picture));
  return picture;
}

PassFixtureIds BuildPassFixtureNetwork(TNetwork& network) {
  PassFixtureIds ids;
  TNetworkBuilder build(network);
  ids.Tank = build.Tank(ids.TankPoint.X, ids.TankPoint.Y, 0.5, 3.0, 5.0);
  network.GetNode(ids.Tank).Name = "Tank1";
  ids.J2 = build.Joint(ids.J2Point.X, ids.J2Point.Y, 0, "J2");
  ids.J3 = build.Joint(ids.J3Point.X, ids.J3Point.Y, 0, "J3");
  ids.J4 = build.Joint(ids.J4Point.X, ids.J4Point.Y, 0, "J4");
  ids.End = build.EndPressure(ids.EndPoint.X, ids.EndPoint.Y, 1.0, 2.5);
  network.GetNode(ids.End).Name = "E5";

  TNode& j2 = network.GetNode(ids.J2);
  j2.JointDemandUseFlowType = TFlowType::VolumeFlow;
  j2.JointDischarge_m3s = 0.002;
  // The same flow in both measures: 0.002 x 998 = 1.996 kg/s. Change one and the other must
  // follow.
  j2.JointDischarge_kgs = 0.002 * 998;
  TNode& j3 = network.GetNode(ids.J3);
  j3.JointDemandUseFlowType = TFlowType::MassFlow;
  j3.JointSupply_kgs = 0.5;
  j3.JointSupply_m3s = 0.5 / 998;
  TNode& j4 = network.GetNode(ids.J4);
  j4.JointDemandUseFlowType = TFlowType::GasFlow;
  j4.JointDischarge_SCMH = 10;
  j4.JointDischarge_kgs = 0.0034;

  ids.PumpPipe = build.Pipe(ids.Tank, ids.J2, 100.0);
  ids.ComponentPipe = build.Pipe(ids.J2, ids.J3, 100.0);
  ids.ValvePipe = build.Pipe(ids.J3, ids.J4, 100.0);
  ids.EndPipe = build.Pipe(ids.J4, ids.End, 100.0);
  ids.ClosedPipe = build.ClosedPipe(ids.J2, ids.J4, 100.0);
  const int pipes[] = {ids.PumpPipe, ids.ComponentPipe, ids.ValvePipe, ids.EndPipe, ids.ClosedPipe};
  // The array's order gives the names, P1 for the pump pipe to P5 for the closed one, and the
  // bound 5 must match its length.
  for (int i = 0; i < 5; ++i) network.GetPipe(pipes[i]).Name = "P" + std::to_string(i + 1);

  TPipe& pumpPipe = network.GetPipe(ids.PumpPipe);
  TPump& pump = AddPump(pumpPipe, TPumpType::PumpFixedSpeed);
  pump.PumpImageIndex = 1;
  pump.Name = "Pump1";
  TFitting entry;
  entry.ImageIndex = 1;
  entry.KValue = 0.5;
  pumpPipe.FittingSet.AddFitting(entry, 1, TFittingPosition::EntryFitting);

  TPipe& componentPipe = network.GetPipe(ids.ComponentPipe);
  componentPipe.ComponentPressureCount = 1;
  componentPipe.ComponentPressure->ImageIndex = 0;
  componentPipe.ComponentPressure->Name = "C1";
  componentPipe.ComponentPressurePositionPercentageAlongPipe = 30;

  AddValve(network.GetPipe(ids.ValvePipe), TControlType::PRV, 0);
  network.GetPipe(ids.ValvePipe).FlowControl.RegulatedPressure_Bar_g = 2.0;

  const int text = network.AddFreeText("Note", 2000, 1000, 0x000000, 10, TFontStyles{});
  network.GetFreeText(text).Angle = 30;

  network.BackgroundImagesCount = 3;
  // Display layers run 2, 3, 1 against slots 1, 2, 3, so drawing in slot order and drawing in
  // layer order can be told apart.
  const struct {
    int slot, layer, x, y, w, h;
    TColor source, adjusted;
  } images[] = {{ids.ImageLayer2, 2, 3000, 3000, 400, 400, 0x0000FF, 0xFF0000},
                {ids.ImageLayer3, 3, 4000, 3000, 400, 400, 0x00FF00, 0x808080},
                {ids.ImageLayer1, 1, 5000, 3000, 400, 300, 0x00FFFF, 0x00FF00}};
  for (const auto& im : images) {
    TBackgroundImage& image = network.BackgroundImages[im.slot];
    image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
    image.Bitmap = SolidBitmap(8, 8, im.source);
    image.BitmapAdjusted = SolidBitmap(8, 8, im.adjusted);
    // Needed after the adjusted picture is replaced: a surface decodes it again once its change
    // number moves on.
    image.AdjustedPictureChanged();
    image.DisplayLayer = im.layer;
    image.ImageX = im.x;
    image.ImageY = im.y;
    image.ImageStretchWidth = im.w;
    image.ImageStretchHeight = im.h;
  }

  TConfigOptions& co = network.ConfigOptions;
  co.ShowPipeId = co.ShowPipeDiam = co.ShowPipeLength = false;
  co.ShowNodeId = co.ShowNodeElevation = co.ShowNodeTankInfo = false;
  co.ShowPipeName = true;
  co.ShowNodeName = true;
  return ids;
}

}  // namespace corvane::testing
