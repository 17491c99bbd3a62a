// Writes the seed corpus of the fuzz targets: valid files of every kind, of
// this version and, for the system file, of older layouts.
//
//   make_seeds <corpus folder>
// makes <folder>/system_file, defaults_file, report_options_file, pump_file
// and component_file, each holding a few valid files.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "fuzz_support.h"
#include "items/pump_file.h"
#include "items/pump_test_data.h"
#include "network/config_option_sections.h"
#include "network/network.h"
#include "network/report_options.h"
#include "network/system_file_writer.h"

using namespace corvane;
namespace fs = std::filesystem;

namespace {

TPicture SmallBitmap() {
  TRgbImage image;
  image.Width = 2;
  image.Height = 2;
  image.Pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  TPicture picture;
  PictureFromBytes(EncodeBitmap(image), picture);
  return picture;
}

TPicture SmallMetafile() {
  std::vector<std::uint8_t> bytes(88, 0);
  bytes[0] = 1;
  bytes[4] = 88;
  bytes[40] = ' ';
  bytes[41] = 'E';
  bytes[42] = 'M';
  bytes[43] = 'F';
  TPicture picture;
  PictureFromBytes(bytes, picture);
  return picture;
}

// Every kind of item, kept small.
void BuildSeedNetwork(TNetwork& n) {
  TNode node;
  node.SetType(TNodeType::Tank);
  node.x = 100;
  node.y = 100;
  const int tank = n.AddNode(node);
  node.SetType(TNodeType::Joint);
  node.x = 600;
  node.JointDischarge_m3s = 0.002;
  const int joint = n.AddNode(node);
  node.SetType(TNodeType::EndPressure);
  node.x = 1200;
  node.JointDischarge_m3s = 0;
  const int end = n.AddNode(node);
  n.FluidZonesCount = 2;
  n.FluidZones[2].Fluid.SetName("Air");
  n.FluidZones[2].Fluid.density_kgs_m3 = 1.2;
  n.FluidZones[2].Fluid.FluidIsGas = true;

  TPipe pipe;
  pipe.Clear();
  pipe.Length_m = 10;
  pipe.InnerDiameter_m = 0.05;
  TFitting elbow;
  elbow.SetFittingData(50, 3, "Elbow", "50", "2\"", "Elbow", 0.3);
  pipe.FittingSet.AddFitting(elbow, 2, TFittingPosition::EntryFitting);
  pipe.PumpCount = 1;
  *pipe.Pump = testing::MakeFivePointPump();
  const int pumped = n.AddPipeLink(tank, joint, pipe);
  n.GetPipe(pumped).Pump->calcPumpCurves(998.2);

  TPipe valve;
  valve.Clear();
  valve.Length_m = 5;
  valve.InnerDiameter_m = 0.05;
  valve.FlowControlCount = 1;
  valve.FlowControl.SetName("PRV");
  valve.FlowControl.ControlType = TControlType::PRV;
  valve.ComponentPressureCount = 1;
  valve.ComponentPressure->SetName("Filter");
  valve.ComponentPressure->FixedPressureLoss_mHd = 1;
  n.AddPipeLink(joint, end, valve);
  TPipe closed;
  closed.Clear();
  closed.FluidZoneIndex = 2;
  n.AddClosedPipeLink(tank, end, closed);

  n.AddFreeText("Seed\r\ntext", 50, 50, 0xFF, 10, TFontStyles{true, false, false, false});
  n.BackgroundImagesCount = 2;
  n.BackgroundImages[1].Bitmap = SmallBitmap();
  n.BackgroundImages[2].ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  n.BackgroundImages[2].MetaFile = SmallMetafile();
  n.PipeLoopsCount = 1;
  n.PipeLoops.Set(1, 1, pumped);
}

void Write(const fs::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(folder);
  std::string error;
  if (!WriteFileAtomically(folder / name, bytes, &error)) std::fprintf(stderr, "%s\n", error.c_str());
}

std::vector<std::uint8_t> Saved(TNetwork& network) {
  TBinaryWriter writer;
  network.Save(writer);
  return writer.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <corpus folder>\n");
    return 2;
  }
  const fs::path corpus = argv[1];

  TNetwork empty;
  Write(corpus / "system_file", "empty.cvn", Saved(empty));
  TNetwork network;
  BuildSeedNetwork(network);
  Write(corpus / "system_file", "items.cvn", Saved(network));
  for (const char* version : {"1.10", "2.063", "3.12", "4.10", "6.30", "7.02", "7.08", "8.01", "8.07", "8.08"}) {
    Write(corpus / "system_file", std::string("v") + version + ".cvn", testing::SystemFileOfVersion(network, version));
  }

  TBinaryWriter defaults;
  SaveDefaultConfigOptions(network.ConfigOptions, defaults);
  Write(corpus / "defaults_file", "current.defaults", defaults.Bytes());
  for (const char* version : {"2.062", "6.40", "8.05"}) {
    Write(corpus / "defaults_file", std::string("v") + version + ".defaults",
          testing::DefaultsFileOfVersion(network.ConfigOptions, version));
  }

  const fs::path report = corpus / "report_options_file";
  fs::create_directories(report);
  SaveReportOptionsFile(report / "plain.cvnrep", network.ReportOptions, false, TPicture());
  TPicture logo;
  PictureFromBytes(BitmapToJpeg(SmallBitmap().Bytes), logo);
  SaveReportOptionsFile(report / "logo.cvnrep", network.ReportOptions, true, logo);

  const fs::path pumps = corpus / "pump_file";
  fs::create_directories(pumps);
  TPump pump = testing::MakeFivePointPump();
  SavePumpFile(pump, pumps / "five.cvpm", 998.2);
  Write(pumps, "old.cvpm", testing::PumpRecordOfVersion(pump, "3.00"));

  const fs::path components = corpus / "component_file";
  fs::create_directories(components);
  fuzz::TSilentPrompt prompt;
  network.GetPipe(2).ComponentPressure->SaveToFile(components / "filter.cvco", prompt);
  TComponentPressure curve;
  curve.SetName("Curve");
  curve.PressureType = TPressureType::ComponentPressureCurve;
  curve.AddCurvePointFlowm3s(0.001, 1, 998.2);
  curve.AddCurvePointFlowm3s(0.002, 4, 998.2);
  curve.SaveToFile(components / "curve.cvco", prompt);
  return 0;
}
