// Writes the seed corpus of the fuzz targets: valid files of every kind, of
// this version and, for the system file, of older layouts.
//
//   make_seeds <corpus folder>
// makes <folder>/system_file, defaults_file, report_options_file, pump_file,
// component_file, raster_picture and metafile_picture, each holding a few
// valid files.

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

namespace fs = std::filesystem;

namespace corvane {
namespace {

// EncodeBitmap takes packed pixels of three bytes each, so the vector must hold Width * Height * 3
// bytes, here 2 * 2 * 3 = 12.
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
  // An enhanced metafile that is nothing but its 88-byte header. The fields are little-endian
  // 32-bit values, so setting one low byte is enough: type 1 at offset 0, size 88 at offset 4. The
  // signature " EMF" stands at offset 40, and the bounds, frame and record count stay zero.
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
  // One TNode is filled again for each of the three nodes. y is set only once, and the joint's
  // discharge is put back to 0 before the end node is added.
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
  // Zones are numbered from 1, so with a count of 2 the index 2 is the last one. It is made a gas
  // here and is used by the closed pipe below.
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
  // The curves are worked out on the pump reached through the network, by the index AddPipeLink
  // returned, and not on the local pipe.
  n.GetPipe(pumped).Pump->calcPumpCurves(998.2);

  // This must stay the second pipe added: main() fetches it as GetPipe(2) to write its pressure
  // component to filter.cvco.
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
  // The two images use different picture fields: the first fills Bitmap and leaves ImageType as it
  // is, the second sets ImageType and fills MetaFile.
  n.BackgroundImagesCount = 2;
  n.BackgroundImages[1].Bitmap = SmallBitmap();
  n.BackgroundImages[2].ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  n.BackgroundImages[2].MetaFile = SmallMetafile();
  n.PipeLoopsCount = 1;
  n.PipeLoops.Set(1, 1, pumped);
}

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, low byte first; higher bits are dropped by the casts, so 0x12345 is
// written as 45 23.
void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, which gives little-endian order: 0x464D4520 is written as 20 45 4D 46, the
// characters " EMF".
void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}

// A BMP file of `bits` per pixel (1, 4 or 8 with a grey palette, 16, 24 or
// 32), 3 x 2 pixels, bottom-up.
Bytes BitmapOfDepth(int bits) {
  const int width = 3;
  const int height = 2;
  // A palette entry takes four bytes and there is one for each pixel value, so 4 bits need 16 * 4
  // = 64 bytes. Depths above 8 hold their colours in the pixels and have no palette.
  const int paletteSize = bits <= 8 ? (1 << bits) * 4 : 0;
  // BMP rows are padded to a multiple of four bytes. At 24 bits, 3 pixels are 72 bits, (72 + 31) /
  // 32 = 3 whole words, so 12 bytes of which 9 are pixels; at 1 bit the row is still 4 bytes.
  const int rowBytes = ((width * bits + 31) / 32) * 4;
  // The 14-byte file header and the 40-byte information header come before the palette. At 24 bits
  // the pixels start at 54 and the file is 54 + 12 * 2 = 78 bytes long.
  const int offset = 54 + paletteSize;
  Bytes b = {'B', 'M'};
  PutU32(b, static_cast<std::uint32_t>(offset + rowBytes * height));
  PutU32(b, 0);
  PutU32(b, static_cast<std::uint32_t>(offset));
  PutU32(b, 40);
  PutU32(b, width);
  PutU32(b, height);
  PutU16(b, 1);
  PutU16(b, static_cast<std::uint32_t>(bits));
  PutU32(b, 0);  // no compression
  PutU32(b, static_cast<std::uint32_t>(rowBytes * height));
  // Resolution across and down in pixels per metre; 2835 is about 72 per inch.
  PutU32(b, 2835);
  PutU32(b, 2835);
  // Zero colours used means the full palette for the depth, which matches the 1 << bits entries
  // written below.
  PutU32(b, 0);
  PutU32(b, 0);
  for (int i = 0; i < paletteSize / 4; ++i) {
    // Spreads the entries evenly from black to white: at 4 bits the step is 255 / 15 = 17, at 1
    // bit the two entries are 0 and 255.
    const auto grey = static_cast<std::uint8_t>(i * 255 / ((1 << bits) - 1));
    b.insert(b.end(), {grey, grey, grey, 0});
  }
  // The pattern wraps at 256 (i = 7 gives 270, stored as 14) and also runs through the padding
  // bytes, so those are not all zero.
  for (int i = 0; i < rowBytes * height; ++i) b.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  return b;
}

// A 2 x 2 RGB PNG file.
const Bytes kSmallPng = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
                         0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A,
                         0x73, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x38, 0xC1, 0x20, 0x27,
                         0x72, 0x47, 0x83, 0xE1, 0x04, 0x17, 0x90, 0xD2, 0x04, 0x00, 0x1C, 0xBB, 0x04, 0x08, 0x62, 0xB7,
                         0xD9, 0xC4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// An enhanced metafile of 100 x 100 device units: the records of a drawing
// (colours, a pen and a brush selected, lines, a rectangle, an ellipse, a
// polyline and a text), then the end.
Bytes DrawingEmf() {
  // The records are built before the header because the header states the total size and the
  // number of records. The count starts at 1 for the header itself.
  Bytes records;
  int count = 1;
  // Each record starts with its type and its size in bytes, and the size includes those 8 bytes:
  // EMR_MOVETOEX with two values is 8 + 4 * 2 = 16.
  const auto record = [&](std::uint32_t type, std::initializer_list<std::uint32_t> values) {
    PutU32(records, type);
    PutU32(records, static_cast<std::uint32_t>(8 + 4 * values.size()));
    for (const std::uint32_t v : values) PutU32(records, v);
    ++count;
  };
  // Colours have red in the lowest byte, so this text is red, the pen 0x00FF0000 is blue and the
  // brush 0x0000FF00 is green.
  record(24, {0x000000FF});                                           // EMR_SETTEXTCOLOR
  record(25, {0x00FFFFFF});                                           // EMR_SETBKCOLOR
  record(38, {1, 0, 2, 0, 0x00FF0000});                               // EMR_CREATEPEN: handle 1, solid, width 2
  record(37, {1});                                                    // EMR_SELECTOBJECT
  record(39, {2, 0, 0x0000FF00, 0});                                  // EMR_CREATEBRUSHINDIRECT: handle 2, solid
  record(37, {2});                                                    // EMR_SELECTOBJECT
  record(27, {10, 10});                                               // EMR_MOVETOEX
  record(54, {90, 90});                                               // EMR_LINETO
  record(43, {20, 20, 60, 50});                                       // EMR_RECTANGLE
  record(42, {30, 30, 80, 70});                                       // EMR_ELLIPSE
  // Bounds, the number of points, then each point packed in one value with x in the low half:
  // 0x0032001E is (30, 50).
  record(87, {0, 0, 50, 50, 3, 0x000A000A, 0x0032001E, 0x000A0046});  // EMR_POLYLINE16
  // EMR_EXTTEXTOUTW: bounds, graphics mode, scales, then the text "Ab".
  record(84, {0, 0, 40, 20, 1, 0x3F800000, 0x3F800000, 5, 5, 2, 76, 0, 0, 0, 40, 20, 84, 0x00620041});
  record(40, {1});          // EMR_DELETEOBJECT
  // No palette entries, the offset where they would start, and last the record's own size again: 8
  // + 4 * 3 = 20.
  record(14, {0, 16, 20});  // EMR_EOF
  Bytes b;
  PutU32(b, 1);  // EMR_HEADER
  PutU32(b, 88);
  // The bounds include their last unit, so 0 to 99 makes 100 units.
  for (const std::uint32_t v : {0u, 0u, 99u, 99u}) PutU32(b, v);      // bounds
  for (const std::uint32_t v : {0u, 0u, 2640u, 2640u}) PutU32(b, v);  // frame, 0.01 mm
  PutU32(b, 0x464D4520);                                              // " EMF"
  PutU32(b, 0x10000);
  // The 14 records above take 332 bytes, so the file states 88 + 332 = 420 bytes and 15 records.
  // Adding a record updates both values.
  PutU32(b, static_cast<std::uint32_t>(88 + records.size()));
  PutU32(b, static_cast<std::uint32_t>(count));
  // The handle count includes the reserved handle 0, so the pen 1 and the brush 2 make 3. A new
  // object with a higher handle needs a larger count. The upper half of the value fills the
  // reserved field.
  PutU32(b, 3);  // handles 3, reserved 0
  PutU32(b, 0);  // description
  PutU32(b, 0);
  PutU32(b, 0);  // palette entries
  PutU32(b, 1024);
  PutU32(b, 768);  // device pixels
  PutU32(b, 320);
  PutU32(b, 240);  // device millimetres
  b.insert(b.end(), records.begin(), records.end());
  return b;
}

// A placeable Windows metafile with colour, pen, brush and drawing records.
Bytes PlaceableWmf() {
  Bytes b;
  PutU32(b, 0x9AC6CDD7);
  PutU16(b, 0);  // handle
  for (const std::uint32_t v : {0u, 0u, 100u, 100u}) PutU16(b, v);
  PutU16(b, 1440);  // units per inch
  PutU32(b, 0);
  PutU16(b, 0);  // checksum
  PutU16(b, 1);  // in memory
  // The header size is in 16-bit words: the fields from the "in memory" one to the last before the
  // records take 18 bytes.
  PutU16(b, 9);  // header words
  PutU16(b, 0x0300);
  PutU32(b, 0);
  // Room for two objects, the pen and the brush created below.
  PutU16(b, 2);
  PutU32(b, 0);
  PutU16(b, 0);
  // Sizes here count 16-bit words and include the three words of size and function, so META_MOVETO
  // with two parameters is 5 words long.
  const auto record = [&](std::uint32_t function, std::initializer_list<std::uint32_t> words) {
    PutU32(b, static_cast<std::uint32_t>(3 + words.size()));
    PutU16(b, function);
    for (const std::uint32_t w : words) PutU16(b, w);
  };
  // A colour is split into two words, low word first: 0x00FF, 0x0000 is 0x000000FF, red.
  record(0x0209, {0x00FF, 0x0000});           // META_SETTEXTCOLOR
  record(0x0201, {0x2030, 0x0010});           // META_SETBKCOLOR
  record(0x02FA, {0, 1, 0, 0x0000, 0x00FF});  // META_CREATEPENINDIRECT
  // A Windows metafile does not state handles on creation; an object takes the first free slot, so
  // the pen is number 0.
  record(0x012D, {0});                        // META_SELECTOBJECT
  record(0x02FC, {1, 0xFF00, 0x0000, 0});     // META_CREATEBRUSHINDIRECT
  // Parameters are stored in reverse order, y before x; the rectangle below is bottom, right, top,
  // left.
  record(0x0214, {10, 10});                   // META_MOVETO
  record(0x0213, {90, 90});                   // META_LINETO
  record(0x041B, {60, 60, 20, 20});           // META_RECTANGLE
  record(0x041F, {0xCDEF, 0x00AB, 5, 5});     // META_SETPIXEL
  record(0x0000, {});                         // META_EOF
  return b;
}

// A failed write is only reported on stderr: the other seeds are still made and the exit code does
// not change.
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
}  // namespace corvane

int main(int argc, char** argv) {
  using namespace corvane;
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
  // Each older layout is made from the same network as items.cvn, so the seeds differ in layout
  // and not in the items they start from.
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
  // The folder is made here because the files below are not saved through Write(), which would
  // make it.
  fs::create_directories(report);
  SaveReportOptionsFile(report / "plain.cvnrep", network.ReportOptions, false, TPicture());
  TPicture logo;
  // The logo is a JPEG made from the small bitmap, so the two report files differ in their picture
  // as well as in the flag.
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
  // The points follow a square law: twice the flow gives 4 instead of 1.
  curve.AddCurvePointFlowm3s(0.001, 1, 998.2);
  curve.AddCurvePointFlowm3s(0.002, 4, 998.2);
  curve.SaveToFile(components / "curve.cvco", prompt);

  const fs::path raster = corpus / "raster_picture";
  for (const int bits : {1, 4, 8, 16, 24, 32})
    Write(raster, "depth" + std::to_string(bits) + ".bmp", BitmapOfDepth(bits));
  std::vector<std::uint8_t> jpeg;
  TRgbImage image;
  // The JPEG is made from the 24-bit seed. If either step fails, small.jpg is left out without a
  // message.
  if (DecodeBitmap(BitmapOfDepth(24), image) && EncodeJpeg(image, jpeg)) Write(raster, "small.jpg", jpeg);
  Write(raster, "small.png", kSmallPng);

  const fs::path metafile = corpus / "metafile_picture";
  Write(metafile, "drawing.emf", DrawingEmf());
  // Only a header with no records after it, against the full set of records in drawing.emf.
  Write(metafile, "header.emf", SmallMetafile().Bytes);
  Write(metafile, "placeable.wmf", PlaceableWmf());
  return 0;
}
