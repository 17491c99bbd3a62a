// The system file: round trips, the byte layout against an independent
// writer, every older layout through its version gates, the repairs after
// loading, refusals of newer and damaged files, and saving safely.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "engineering/version.h"
#include "items/record_builder.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "support/network_builder.h"
#include "support/oversized_system.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "system_file_samples.h"
#include "system_file_writer.h"

namespace corvane {
namespace {

using testing::BitmapPicture;
using testing::BuildFullNetwork;
using testing::BuildSmallNetwork;
using testing::Bytes;
using testing::ClosedLinks;
using testing::LinkInvariantHolds;
using testing::OpenLinks;
using testing::OversizedSystemFile;
using testing::SameBytes;
using testing::SavedSystem;
using testing::SystemFileOfVersion;
using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using testing::TTempFolder;
using testing::WithoutDefaultPipe;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

template <typename TItem>
Bytes RecordOf(TItem& item, const std::string& version = "8.16") {
  TBinaryWriter w;
  item.Save(w, version);
  return w.Bytes();
}

Bytes FluidRecord(const TFluid& fluid) {
  TBinaryWriter w;
  fluid.Save(w);
  return w.Bytes();
}

Bytes FreeTextRecord(const TFreeText& text) {
  TBinaryWriter w;
  text.Save(w);
  return w.Bytes();
}

// Keeps the texts of the boxes shown, for use on a thread of its own.
class TRecordingPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    texts_.push_back(request.Text);
    return TModalResult::mrOk;
  }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
};

// What a network built by `build` holds once cleared: the fields that Clear
// leaves (the paper sizes) are those of the system cleared away.
Bytes ClearedAfter(void (*build)(TNetwork&)) {
  TNetwork network;
  build(network);
  network.Clear();
  return SavedSystem(network);
}

// Loads the bytes; a scripted prompt expects nothing unless told.
bool Load(TNetwork& network, const Bytes& bytes, IPrompt& prompt) {
  TBinaryReader reader(bytes);
  return network.Load(reader, prompt);
}

bool LoadQuietly(TNetwork& network, const Bytes& bytes) {
  TScriptedPrompt prompt;
  return Load(network, bytes, prompt);
}

// Everything the file stores, compared item by item through the items' own
// records and field by field for the network's rows.
void ExpectSameStoredFields(TNetwork& built, TNetwork& loaded) {
  EXPECT_EQ(loaded.MetaFileDrawing_XGridSpacing, built.MetaFileDrawing_XGridSpacing);
  EXPECT_EQ(loaded.MetaFileDrawing_YGridSpacing, built.MetaFileDrawing_YGridSpacing);
  EXPECT_EQ(loaded.IsometricXRadAng, built.IsometricXRadAng);
  EXPECT_EQ(loaded.IsometricYRadAng, built.IsometricYRadAng);
  EXPECT_EQ(loaded.SymbolScale, built.SymbolScale);

  ASSERT_EQ(loaded.FluidZonesCount, built.FluidZonesCount);
  for (int zone = 1; zone <= built.FluidZonesCount; ++zone) {
    EXPECT_EQ(FluidRecord(loaded.ZoneFluid(zone)), FluidRecord(built.ZoneFluid(zone))) << "zone " << zone;
    EXPECT_EQ(loaded.FluidZones[zone].Color, built.FluidZones[zone].Color) << "zone " << zone;
    EXPECT_TRUE(loaded.FluidZones[zone].InUse);
  }

  ASSERT_EQ(loaded.GetNodeCount(), built.GetNodeCount());
  for (int id = built.GetNextNodeId(0); id > 0; id = built.GetNextNodeId(id)) {
    ASSERT_TRUE(loaded.NodeSet.IsNodeUsed(id)) << "node " << id;
    EXPECT_EQ(RecordOf(loaded.GetNode(id)), RecordOf(built.GetNode(id))) << "node " << id;
  }
  ASSERT_EQ(loaded.GetPipeCount(), built.GetPipeCount());
  for (int id = 1; id <= kMaxPipes; ++id) {
    ASSERT_EQ(loaded.PipeSet.IsPipeUsed(id), built.PipeSet.IsPipeUsed(id)) << "pipe " << id;
    if (built.PipeSet.IsPipeUsed(id)) {
      EXPECT_TRUE(SameBytes(RecordOf(loaded.GetPipe(id)), RecordOf(built.GetPipe(id)))) << "pipe " << id;
    }
  }
  EXPECT_EQ(OpenLinks(loaded), OpenLinks(built));
  EXPECT_EQ(ClosedLinks(loaded), ClosedLinks(built));
  EXPECT_TRUE(LinkInvariantHolds(loaded));

  ASSERT_EQ(loaded.PipeLoopsCount, built.PipeLoopsCount);
  for (int loop = 1; loop <= built.PipeLoopsCount; ++loop) {
    for (int position = 1; position <= kMaxPipeLoopPipes; ++position) {
      ASSERT_EQ(loaded.PipeLoops(loop, position), built.PipeLoops(loop, position)) << loop << ", " << position;
    }
    // The loops' pipe counts are not stored: the next solve rebuilds them.
    EXPECT_EQ(loaded.PipeLoopsPipeCount[loop], 0);
  }

  EXPECT_EQ(WithoutDefaultPipe(loaded.ConfigOptions), WithoutDefaultPipe(built.ConfigOptions));
  EXPECT_EQ(RecordOf(*loaded.ConfigOptions.DefaultPipe), RecordOf(*built.ConfigOptions.DefaultPipe));

  ASSERT_EQ(loaded.pFreeTextsCount(), built.pFreeTextsCount());
  for (int id = 1; id <= built.pFreeTextsCount(); ++id) {
    EXPECT_EQ(FreeTextRecord(loaded.GetFreeText(id)), FreeTextRecord(built.GetFreeText(id))) << "text " << id;
  }

  ASSERT_EQ(loaded.BackgroundImagesCount, built.BackgroundImagesCount);
  for (std::size_t slot = 1; slot <= static_cast<std::size_t>(built.BackgroundImagesCount); ++slot) {
    const TBackgroundImage& a = loaded.BackgroundImages[slot];
    const TBackgroundImage& b = built.BackgroundImages[slot];
    EXPECT_EQ(a.ImageType, b.ImageType);
    EXPECT_EQ(a.Bitmap, b.Bitmap);
    EXPECT_EQ(a.BitmapAdjusted, b.BitmapAdjusted);
    EXPECT_EQ(a.MetaFile, b.MetaFile);
    EXPECT_EQ(a.MetaFileAdjusted, b.MetaFileAdjusted);
    EXPECT_EQ(a.ImageX, b.ImageX);
    EXPECT_EQ(a.ImageY, b.ImageY);
    EXPECT_EQ(a.ImageStretchWidth, b.ImageStretchWidth);
    EXPECT_EQ(a.ImageStretchHeight, b.ImageStretchHeight);
    EXPECT_EQ(a.DisplayLayer, b.DisplayLayer);
    EXPECT_EQ(a.ImageOpacity, b.ImageOpacity);
    EXPECT_EQ(a.UseGreyScale, b.UseGreyScale);
    EXPECT_EQ(a.HideImage, b.HideImage);
    EXPECT_FALSE(a.Selected);
    EXPECT_EQ(a.OrigX, a.ImageX);
    EXPECT_EQ(a.Origy, a.ImageY);
    // The change number is not stored: a loaded picture takes a new one.
    EXPECT_GT(a.AdjustedPictureChange, b.AdjustedPictureChange);
  }
}

// ---- Round trips ----

TEST(SystemFileRoundTrip, EveryKindOfItemSavesLoadsAndSavesAgainToTheSameBytes) {
  TNetwork built;
  BuildFullNetwork(built);
  const Bytes first = SavedSystem(built);

  TNetwork loaded;
  ASSERT_TRUE(LoadQuietly(loaded, first));
  const Bytes second = SavedSystem(loaded);
  EXPECT_TRUE(SameBytes(first, second));
  ExpectSameStoredFields(built, loaded);

  // A few of the stored items, named.
  EXPECT_EQ(loaded.GetPipe(1).Pump->Name, "Test pump");
  EXPECT_EQ(loaded.GetPipe(1).FittingSet.pFittingCount(), 2);
  EXPECT_EQ(loaded.GetPipe(2).ComponentPressure->Name, "Strainer");
  EXPECT_EQ(loaded.GetPipe(3).FlowControl.Name, "FCV-1");
  EXPECT_TRUE(loaded.IsPipeClosed(4));
  EXPECT_EQ(loaded.GetNode(4).NodeType, TNodeType::NotSet);
  EXPECT_EQ(loaded.ZoneFluid(2).name, "Natural Gas");
  EXPECT_EQ(loaded.GetFreeText(1).TextStrings, (std::vector<std::string>{"System A", "Cooling loop é"}));
  EXPECT_EQ(loaded.ConfigOptions.UnitOfFlow, unt_gpm_USA);
  EXPECT_EQ(loaded.ConfigOptions.DefaultPipe->Name, "My default");
  EXPECT_EQ(loaded.FileHeader.VersionReference, "8.16");
}

TEST(SystemFileRoundTrip, AnEmptyNetworkGivesTheEmptyNetworkBack) {
  TNetwork empty;
  const Bytes bytes = SavedSystem(empty);
  TNetwork loaded;
  BuildFullNetwork(loaded);
  ASSERT_TRUE(LoadQuietly(loaded, bytes));
  EXPECT_EQ(SavedSystem(loaded), bytes);
  ExpectSameStoredFields(empty, loaded);
  EXPECT_EQ(loaded.ReportOptions, TNetwork().ReportOptions);
}

TEST(SystemFileRoundTrip, TheReportColumnsFollowTheLoadedFluids) {
  // The report options are not stored in the system file; the pipe columns
  // are those of the fluids loaded.
  TNetwork gas;
  testing::BuildGasNetwork(gas);
  TNetwork loaded;
  ASSERT_TRUE(LoadQuietly(loaded, SavedSystem(gas)));
  TReportOptions expected;
  expected.ClearPDFReportOptions(true);
  EXPECT_EQ(loaded.ReportOptions, expected);
}

// ---- Layout ----

TEST(SystemFileLayout, TheProgramWritesTheLayoutOfItsVersion) {
  TNetwork network;
  BuildFullNetwork(network);
  // The test writer of the 8.16 layout writes filler into the reserved
  // fields and a name and date into the header; the program writes zeros
  // and empty texts.
  Bytes expected = SystemFileOfVersion(network, "8.16");
  std::fill(expected.begin() + 25, expected.begin() + 83 + 28 + 1, 0);
  EXPECT_TRUE(SameBytes(SavedSystem(network), expected));
}

TEST(SystemFileLayout, AnEmptySystemStartsWithTheHeaderAndTheReservedFields) {
  TNetwork network;
  network.FileHeader.SetData("1.00", "some.cvn", "01/01/2000");
  const Bytes bytes = SavedSystem(network);
  // Header: the version "8.16", an empty file name and date.
  ASSERT_GE(bytes.size(), 83u + 29 + 8);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 5), "8.16");
  EXPECT_TRUE(std::all_of(bytes.begin() + 5, bytes.begin() + 83 + 29, [](std::uint8_t b) { return b == 0; }));
  // No isometric flag: the grid spacing follows the reserved fields.
  EXPECT_EQ(bytes[112], 40);
  EXPECT_EQ(bytes[116], 40);
  EXPECT_EQ(network.FileHeader.VersionReference, "8.16");
  EXPECT_EQ(network.FileHeader.Filename, "");
}

// ---- Older layouts ----

// A network whose stored fields all differ from what a file that predates
// them gives.
void BuildOldVersionSource(TNetwork& n) {
  TNetworkBuilder b(n);
  n.SetisometricDrawing();
  n.v7IsometricDrawing = true;
  n.ConfigOptions.IsometricDrawingMode = false;
  b.SetFluid(1, testing::LightOil());
  b.SetFluid(2, testing::NaturalGas());
  n.FluidZones[1].Color = 0x010203;
  n.FluidZones[2].Color = 0x040506;
  const int tank = b.Tank(100, 100, 0.5, 2, 3);
  const int joint = b.Joint(500, 100, 1, "J");
  const int end = b.EndPressure(900, 100, 1);
  b.Pipe(tank, joint, 20, 0.05);
  b.ClosedPipe(joint, end, 30, 0.05);
  n.PipeLoopsCount = 1;
  n.PipeLoops.Set(1, 1, 1);
  n.AddFreeText("Old text", 10, 20, 0xFF, 9, TFontStyles{false, true, false, false});
  n.BackgroundImagesCount = 2;
  TBackgroundImage& metafile = n.BackgroundImages[1];
  metafile.ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  metafile.MetaFile = testing::MetafilePicture(3);
  metafile.MetaFileAdjusted = testing::MetafilePicture(4);
  TBackgroundImage& bitmap = n.BackgroundImages[2];
  bitmap.Bitmap = BitmapPicture(2, 2, 1);
  bitmap.BitmapAdjusted = BitmapPicture(2, 2, 2);
  bitmap.ImageX = 77;
  testing::SetConfigOptionsAwayFromDefaults(n.ConfigOptions);
  n.ConfigOptions.IsometricDrawingMode = false;
}

struct TOldSystemCase {
  const char* version;
};

std::ostream& operator<<(std::ostream& os, const TOldSystemCase& c) { return os << c.version; }

class OldSystemFile : public ::testing::TestWithParam<TOldSystemCase> {};

TEST_P(OldSystemFile, LoadsWithTheDocumentedDefaults) {
  const std::string V = GetParam().version;
  const auto from = [&V](const char* gate) { return versionAtLeast(V, gate); };
  TNetwork source;
  BuildOldVersionSource(source);
  const Bytes bytes = SystemFileOfVersion(source, V);

  TScriptedPrompt prompt;
  if (!from("6.40"))
    prompt.ExpectContaining(TMsgDlgType::mtInformation, "old version of the software (version " + V + ")");
  TNetwork n;
  ASSERT_TRUE(Load(n, bytes, prompt));
  const TNetwork cleared;

  // Drawing settings and the isometric flag.
  EXPECT_EQ(n.v7IsometricDrawing, from("3.12") && CompareVersions(V, "8.08") <= 0);
  const TNetwork& grid = from("3.12") ? source : cleared;
  EXPECT_EQ(n.MetaFileDrawing_XGridSpacing, grid.MetaFileDrawing_XGridSpacing);
  EXPECT_EQ(n.IsometricXRadAng, grid.IsometricXRadAng);
  EXPECT_EQ(n.IsometricYRadAng, grid.IsometricYRadAng);
  EXPECT_EQ(n.SymbolScale, grid.SymbolScale);
  EXPECT_EQ(n.ConfigOptions.IsometricDrawingMode, from("8.04") ? false : n.v7IsometricDrawing);

  // Fluid zones: before 2.063 one fluid, the first default colour.
  EXPECT_EQ(n.FluidZonesCount, from("2.063") ? 2 : 1);
  EXPECT_EQ(n.ZoneFluid(1).name, "Light Oil");
  EXPECT_EQ(n.ZoneFluid(1).specificHeatRatio, from("7.02") ? 1.1 : 0.0);
  EXPECT_EQ(n.FluidZones[1].Color, from("2.063") ? 0x010203u : cleared.FluidZones[1].Color);
  EXPECT_EQ(n.ZoneFluid(2).name, from("2.063") ? "Natural Gas" : cleared.ZoneFluid(2).name);

  // The pools, links and loops.
  EXPECT_EQ(n.GetNodeCount(), 3);
  EXPECT_EQ(n.GetNode(2).Name, "J");
  EXPECT_EQ(n.GetPipe(1).Length_m, 20);
  EXPECT_EQ(OpenLinks(n), OpenLinks(source));
  EXPECT_EQ(ClosedLinks(n), ClosedLinks(source));
  EXPECT_EQ(n.PipeLoopsCount, 1);
  EXPECT_EQ(n.PipeLoops(1, 1), 1);

  // The configuration sections sit where their layouts put them.
  const TConfigOptions& c = n.ConfigOptions;
  EXPECT_EQ(c.UnitOfGasFlow, from("6.41") ? unt_MMSCFD : unt_SCFM);
  EXPECT_EQ(c.DefaultTextSize, from("7.17") ? 9 : 7);
  EXPECT_EQ(c.MethodOfSolution,
            from("7.04") ? TMethodOfSolution::CompressibleFlowAdjust : TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_EQ(c.ResultsColor1, from("1.15") ? 0x112233u : cleared.ConfigOptions.ResultsColor1);
  EXPECT_EQ(c.PerformanceRubberBanding, !from("8.11"));
  // The default pipe of files before 4.06 is in the oldest pipe layout.
  EXPECT_EQ(c.DefaultPipe->Name, "My default");
  EXPECT_EQ(c.DefaultPipe->FluidZoneIndex, from("4.06") ? 2 : 1);
  EXPECT_EQ(c.DefaultPipe->Notes, (std::vector<std::string>{"default notes"}));

  ASSERT_EQ(n.pFreeTextsCount(), 1);
  EXPECT_EQ(n.GetFreeText(1).TextStrings, (std::vector<std::string>{"Old text"}));
  EXPECT_TRUE(n.GetFreeText(1).Style.Italic);

  // Background images from 7.08, all bitmaps before the type byte of 8.01.
  if (!from("7.08")) {
    EXPECT_EQ(n.BackgroundImagesCount, 0);
  } else if (!from("8.01")) {
    ASSERT_EQ(n.BackgroundImagesCount, 1);
    EXPECT_EQ(n.BackgroundImages[1].ImageType, TBackgroundImageEnum::BackgroundImageBitmap);
    EXPECT_EQ(n.BackgroundImages[1].Bitmap, BitmapPicture(2, 2, 1));
    EXPECT_EQ(n.BackgroundImages[1].ImageX, 77);
  } else {
    ASSERT_EQ(n.BackgroundImagesCount, 2);
    EXPECT_EQ(n.BackgroundImages[1].ImageType, TBackgroundImageEnum::BackgroundImageWMF);
    EXPECT_EQ(n.BackgroundImages[1].MetaFileAdjusted, testing::MetafilePicture(4));
    EXPECT_EQ(n.BackgroundImages[2].BitmapAdjusted, BitmapPicture(2, 2, 2));
  }
  EXPECT_EQ(n.FileHeader.VersionReference, V);

  // Saved as 8.16, the system loads to the same fields and bytes.
  const Bytes saved = SavedSystem(n);
  TNetwork again;
  TScriptedPrompt quiet;
  ASSERT_TRUE(Load(again, saved, quiet));
  ExpectSameStoredFields(n, again);
  EXPECT_TRUE(SameBytes(SavedSystem(again), saved));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OldSystemFile,
    ::testing::Values(TOldSystemCase{"1.10"}, TOldSystemCase{"1.15"}, TOldSystemCase{"2.05"}, TOldSystemCase{"2.062"},
                      TOldSystemCase{"2.063"}, TOldSystemCase{"3.11"}, TOldSystemCase{"3.12"}, TOldSystemCase{"4.05"},
                      TOldSystemCase{"4.06"}, TOldSystemCase{"5.49"}, TOldSystemCase{"5.50"}, TOldSystemCase{"6.00"},
                      TOldSystemCase{"6.23"}, TOldSystemCase{"6.24"}, TOldSystemCase{"6.25"}, TOldSystemCase{"6.26"},
                      TOldSystemCase{"6.28"}, TOldSystemCase{"6.29"}, TOldSystemCase{"6.30"}, TOldSystemCase{"6.39"},
                      TOldSystemCase{"6.40"}, TOldSystemCase{"6.41"}, TOldSystemCase{"7.03"}, TOldSystemCase{"7.04"},
                      TOldSystemCase{"7.05"}, TOldSystemCase{"7.07"}, TOldSystemCase{"7.08"}, TOldSystemCase{"7.17"},
                      TOldSystemCase{"8.00"}, TOldSystemCase{"8.01"}, TOldSystemCase{"8.04"}, TOldSystemCase{"8.08"},
                      TOldSystemCase{"8.09"}, TOldSystemCase{"8.11"}, TOldSystemCase{"8.16"}),
    [](const auto& info) {
      std::string name = std::string("V") + info.param.version;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

TEST(OldSystemFile, AFileOf808HoldsTheIsometricFlagAndOneOf810DoesNot) {
  TNetwork source;
  BuildOldVersionSource(source);
  const Bytes v808 = SystemFileOfVersion(source, "8.08");
  const Bytes v810 = SystemFileOfVersion(source, "8.10");
  // Header, reserved fields, then the flag (true) before the grid spacing.
  EXPECT_EQ(v808[112], 1);
  EXPECT_EQ(v808[113], 40);
  EXPECT_EQ(v810[112], 40);
}

// ---- Versions ----

TEST(SystemFileVersions, VersionsCompareAsNumbers) {
  EXPECT_LT(CompareVersions("8.07", "8.16"), 0);
  EXPECT_LT(CompareVersions("8.16", "10.0"), 0);
  EXPECT_LT(CompareVersions("2.063", "2.1"), 0);
  EXPECT_LT(CompareVersions("6.40", "6.5"), 0);
  EXPECT_GT(CompareVersions("8.2", "8.16"), 0);
  EXPECT_GT(CompareVersions("6.9", "6.41"), 0);
  EXPECT_FALSE(versionAtLeast("2.05", "2.063"));
  EXPECT_TRUE(versionAtLeast("10.0", "8.16"));
}

TEST(SystemFileVersions, TheRefusalNamesBothVersions) {
  EXPECT_EQ(TNetwork::GetFileVersionErrorString("9.01"),
            "The file was produced by Corvane version 9.01\r\rThis version of Corvane is 8.16 and cannot read the "
            "file.\r\rPlease use Corvane version 9.01 or newer to load the file.\r");
}

class NewerSystemFile : public ::testing::TestWithParam<const char*> {};

TEST_P(NewerSystemFile, IsRefusedAndLeavesTheNetworkEmpty) {
  const std::string version = GetParam();
  TNetwork source;
  BuildOldVersionSource(source);
  const Bytes bytes = SystemFileOfVersion(source, version);
  TNetwork n;
  BuildFullNetwork(n);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, TNetwork::GetFileVersionErrorString(version));
  EXPECT_FALSE(Load(n, bytes, prompt));
  EXPECT_TRUE(SameBytes(SavedSystem(n), ClearedAfter(BuildFullNetwork)));
}

// 10.0 is newer than 8.16 (as a number, not as text).
INSTANTIATE_TEST_SUITE_P(Versions, NewerSystemFile, ::testing::Values("8.2", "8.17", "9.00", "10.0"));

TEST(SystemFileVersions, AVersionWithALetterIsRefusedWithTheFormatMessage) {
  TNetwork source;
  BuildSmallNetwork(source);
  Bytes bytes = SavedSystem(source);
  bytes[2] = 'a';  // "8a16"
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                std::string(kSystemFileFormatError) + "\rFile header: the version is not a version number.");
  EXPECT_FALSE(Load(n, bytes, prompt));
  EXPECT_EQ(n.GetNodeCount(), 0);
}

TEST(SystemFileVersions, TheVersionOfAFileIsReadFromItsHeader) {
  TTempFolder folder;
  TNetwork source;
  BuildOldVersionSource(source);
  const auto path = folder.Path() / "old.cvn";
  ASSERT_TRUE(WriteFileAtomically(path, SystemFileOfVersion(source, "7.05")));
  TNetwork n;
  EXPECT_EQ(n.GetFileVersionReference(path), "7.05");
  EXPECT_EQ(n.FileHeader.Filename, "old.cvn");
  EXPECT_EQ(n.GetFileVersionReference(folder.Path() / "missing.cvn"), "");
  ASSERT_TRUE(WriteFileAtomically(folder.Path() / "short.cvn", Bytes{4, '8'}));
  EXPECT_EQ(n.GetFileVersionReference(folder.Path() / "short.cvn"), "");
}

// ---- Repairs after loading ----

TEST(SystemFileRepairs, OldSystemsAreToldWhereItemsNowSit) {
  TNetwork n;
  n.FileHeader.SetData("6.39", "", "");
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "The system being loaded was saved with an old version of the software (version 6.39)\r\r"
                "Note: The current version (8.16) requires the following:\r\r"
                "  1. Fittings are specified at the start or end of a pipe\r"
                "  2. Pumps are specified at the start of a pipe\r"
                "  3. Components are specified at the end of a pipe (for gas systems)\r\r"
                "The software will automatically update the position of these items.\r\r"
                "In most cases any updates will not affect the calculations, however updating a Pump's position may "
                "change the NPSH available calculation since previously a component may have been positioned on the "
                "same pipe but in front of the pump. \r\r"
                "After loading, please check that the 'arrangement' of the model meets your requirements.\r\r");
  n.CheckLoadOfOldSystemVersion(prompt);
  n.FileHeader.SetData("6.40", "", "");
  n.CheckLoadOfOldSystemVersion(prompt);
}

// A system of the given version with a pipe that has, or has not, a
// fixed-loss component.
Bytes SystemWithComponent(const std::string& version, bool withComponent) {
  TNetwork source;
  BuildSmallNetwork(source);
  if (withComponent) {
    source.GetPipe(1).ComponentPressureCount = 1;
    source.GetPipe(1).ComponentPressure->SetName("Filter");
    source.GetPipe(1).ComponentPressure->FixedPressureLoss_mHd = 2;
  }
  return SystemFileOfVersion(source, version);
}

std::string ComponentWarning(const std::string& v) {
  return "The system being loaded was saved with a previous version of Corvane: Version " + v +
         "\r\rDue to a specific issue with program release " + v +
         ", pressure loss component data could have been saved incorrectly.\r\r"
         "Pressure loss component data means the data associated with a Fixed Loss Component or Curve Loss "
         "Component on a pipe.\r\r"
         "Most systems will be unaffected by this issue however as a precaution we recommend that you should\r"
         "REVIEW ANY PRESSURE LOSS COMPONENTS IN YOUR SYSTEM TO ENSURE THE DATA IS VALID. \r";
}

struct TComponentWarningCase {
  const char* version;
  bool withComponent;
  bool warned;
};

class ComponentWarningOnLoad : public ::testing::TestWithParam<TComponentWarningCase> {};

TEST_P(ComponentWarningOnLoad, IsShownForReleases410And411WithComponents) {
  const TComponentWarningCase& c = GetParam();
  TScriptedPrompt prompt;
  if (c.warned) prompt.Expect(TMsgDlgType::mtWarning, ComponentWarning(c.version));
  prompt.ExpectContaining(TMsgDlgType::mtInformation, "old version of the software");
  TNetwork n;
  ASSERT_TRUE(Load(n, SystemWithComponent(c.version, c.withComponent), prompt));
  EXPECT_EQ(n.GetPipe(1).ComponentPressureCount, c.withComponent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, ComponentWarningOnLoad,
                         ::testing::Values(TComponentWarningCase{"4.10", true, true},
                                           TComponentWarningCase{"4.11", true, true},
                                           TComponentWarningCase{"4.10", false, false},
                                           TComponentWarningCase{"4.09", true, false},
                                           TComponentWarningCase{"4.12", true, false}));

TEST(SystemFileRepairs, ANodeOffTheDrawingAreaIsRemovedWithItsPipesAfterAWarning) {
  TNetwork source;
  TNetworkBuilder b(source);
  const int corner = b.Joint(25260, 13330, 0, "corner");  // inside: both ends are
  const int origin = b.Joint(0, 0, 0, "origin");
  const int right = b.Joint(25261, 500, 0, "right");
  const int below = b.Joint(700, -1, 0, "below");
  const int kept = b.Pipe(origin, corner);
  b.Pipe(corner, right);
  b.Pipe(right, origin);
  b.ClosedPipe(below, origin);
  source.AddFreeText("stays", 30000, 100, 0, 10, TFontStyles{});

  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "The system has nodes that have been moved off the visible grid.\r\r"
                "In previous versions of the software, the selection tool did not stop the user if they attempted to "
                "move items off the grid.\r\r"
                "Any pipes or nodes that are not within the visible grid area will be removed. \r"
                "\rNodes removed: Node 3, right (x = 25261, y = 500); Node 4, below (x = 700, y = -1).\r"
                "\rPipes removed: Pipe 2; Pipe 3; Pipe 4.\r");
  ASSERT_TRUE(Load(n, SavedSystem(source), prompt));
  EXPECT_EQ(n.GetNodeCount(), 2);
  EXPECT_TRUE(n.NodeSet.IsNodeUsed(corner));
  EXPECT_TRUE(n.NodeSet.IsNodeUsed(origin));
  EXPECT_EQ(OpenLinks(n), (std::vector<TNodeLink>{{origin, corner, kept}}));
  EXPECT_TRUE(ClosedLinks(n).empty());
  EXPECT_EQ(n.GetPipeCount(), 1);
  EXPECT_TRUE(LinkInvariantHolds(n));
  EXPECT_EQ(n.pFreeTextsCount(), 1);
  EXPECT_FALSE(n.GetNode(origin).Selected);
}

// The warning names every node it removes, with its position, and every
// pipe, open or closed, that goes with one; a pipe between two kept nodes
// stays unnamed and kept.
struct TOffTheAreaCase {
  const char* Name;
  int X, Y;           // where node 2 lies
  const char* Named;  // node 2's name
  bool Closed;        // its pipe to node 1 closed
  bool Piped;         // any pipe to it
  const char* Said;   // the warning after its fixed text
};

void PrintTo(const TOffTheAreaCase& c, std::ostream* os) { *os << c.Name; }

class NodeOffTheDrawingArea : public ::testing::TestWithParam<TOffTheAreaCase> {};

TEST_P(NodeOffTheDrawingArea, IsNamedInTheWarningWithItsPipes) {
  const TOffTheAreaCase& c = GetParam();
  TNetwork source;
  TNetworkBuilder b(source);
  const int inside = b.Joint(100, 100, 0, "Header");
  const int off = b.Joint(c.X, c.Y, 0, c.Named);
  const int other = b.Joint(300, 100, 0, "Tail");
  if (c.Piped) {
    const int pipe = c.Closed ? b.ClosedPipe(inside, off) : b.Pipe(off, inside);
    source.GetPipe(pipe).SetName("Main");
  }
  const int kept = b.Pipe(inside, other);
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, std::string(kNodesOffTheGridWarning) + c.Said);
  ASSERT_TRUE(Load(n, SavedSystem(source), prompt));
  EXPECT_FALSE(n.NodeSet.IsNodeUsed(off));
  EXPECT_EQ(OpenLinks(n), (std::vector<TNodeLink>{{inside, other, kept}}));
  EXPECT_TRUE(ClosedLinks(n).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeOffTheDrawingArea,
    ::testing::Values(
        TOffTheAreaCase{"LeftOfTheArea", -1, 500, "Pump house", false, true,
                        "\rNodes removed: Node 2, Pump house (x = -1, y = 500).\r\rPipes removed: Pipe 1, Main.\r"},
        TOffTheAreaCase{"AboveTheArea", 700, -1, "", true, true,
                        "\rNodes removed: Node 2 (x = 700, y = -1).\r\rPipes removed: Pipe 1, Main.\r"},
        TOffTheAreaCase{"RightOfTheArea", 25261, 13330, "East", false, true,
                        "\rNodes removed: Node 2, East (x = 25261, y = 13330).\r\rPipes removed: Pipe 1, Main.\r"},
        TOffTheAreaCase{"BelowTheAreaWithoutPipes", 0, 13331, "Spare", false, false,
                        "\rNodes removed: Node 2, Spare (x = 0, y = 13331).\r"},
        TOffTheAreaCase{"FarOff", -2147483647, 2147483647, "Lost", false, true,
                        "\rNodes removed: Node 2, Lost (x = -2147483647, y = 2147483647).\r\rPipes removed: Pipe 1, "
                        "Main.\r"}),
    [](const ::testing::TestParamInfo<TOffTheAreaCase>& info) { return std::string(info.param.Name); });

// A prompt whose first box fails as no file can make it fail; it keeps the
// boxes after.
class TFailingFirstPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    if (!failed_) {
      failed_ = true;
      throw std::runtime_error("injected fault");
    }
    asked.push_back(request);
    return TModalResult::mrOk;
  }
  std::vector<TPromptRequest> asked;

 private:
  bool failed_ = false;
};

TEST(SystemFileRepairs, AnUnexpectedErrorIsNotCalledADamagedFileAndLeavesTheNetworkEmpty) {
  TNetwork source;
  TNetworkBuilder b(source);
  b.Pipe(b.Joint(0, 0), b.Joint(25261, 500));  // off the drawing area: the load warns
  TNetwork n;
  BuildSmallNetwork(n);
  TFailingFirstPrompt prompt;
  EXPECT_FALSE(Load(n, SavedSystem(source), prompt));
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].DlgType, TMsgDlgType::mtError);
  EXPECT_EQ(prompt.asked[0].Text, std::string(kSystemFileUnexpectedError) + "injected fault\r");
  EXPECT_TRUE(SameBytes(SavedSystem(n), ClearedAfter(BuildSmallNetwork)));
}

TEST(SystemFileRepairs, NodesOnTheEdgesOfTheDrawingAreaStay) {
  TNetwork source;
  TNetworkBuilder b(source);
  b.Pipe(b.Joint(0, 13330), b.Joint(25260, 0));
  TNetwork n;
  ASSERT_TRUE(LoadQuietly(n, SavedSystem(source)));
  EXPECT_EQ(n.GetNodeCount(), 2);
  EXPECT_EQ(n.GetPipeCount(), 1);
}

TEST(SystemFileRepairs, ABitmapIsLoadedAs24BitsPerPixel) {
  // A 2 x 1 bitmap of 32 bits per pixel: blue-green-red-unused.
  const Bytes bmp32 = testing::TRecordBuilder()
                          .Byte('B')
                          .Byte('M')
                          .Int32(62)
                          .Int32(0)
                          .Int32(54)
                          .Int32(40)
                          .Int32(2)
                          .Int32(1)
                          .Byte(1)
                          .Byte(0)
                          .Byte(32)
                          .Byte(0)
                          .Int32(0)
                          .Int32(8)
                          .Int32(2835)
                          .Int32(2835)
                          .Int32(0)
                          .Int32(0)
                          .Byte(10)
                          .Byte(20)
                          .Byte(30)
                          .Byte(0)
                          .Byte(40)
                          .Byte(50)
                          .Byte(60)
                          .Byte(0)
                          .Build();
  TNetwork source;
  source.BackgroundImagesCount = 1;
  ASSERT_TRUE(PictureFromBytes(bmp32, source.BackgroundImages[1].Bitmap));
  TNetwork n;
  ASSERT_TRUE(LoadQuietly(n, SavedSystem(source)));
  const TPicture& loaded = n.BackgroundImages[1].Bitmap;
  ASSERT_EQ(loaded.Kind, TPictureKind::Bitmap);
  EXPECT_EQ(loaded.Bytes[28], 24);
  TRgbImage image;
  ASSERT_TRUE(DecodeBitmap(loaded.Bytes, image));
  EXPECT_EQ(image.Pixels, (std::vector<std::uint8_t>{30, 20, 10, 60, 50, 40}));
  EXPECT_TRUE(n.BackgroundImages[1].BitmapAdjusted.Empty());
}

// ---- Damaged files ----

TEST(DamagedSystemFile, EveryTruncatedCopyIsRefusedAndLeavesTheNetworkEmpty) {
  TNetwork source;
  BuildSmallNetwork(source);
  const Bytes bytes = SavedSystem(source);
  const Bytes empty = ClearedAfter(BuildSmallNetwork);
  // Every load clears a network of 1000-item pools twice, so the cuts are
  // shared among threads, each with its own network.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::mutex mutex;
  std::vector<std::string> failures;
  const auto work = [&](unsigned first) {
    TNetwork n;
    for (std::size_t length = first; length < bytes.size(); length += workers) {
      const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      BuildSmallNetwork(n);
      TRecordingPrompt prompt;
      TBinaryReader reader(cut);
      const bool loaded = n.Load(reader, prompt);
      // The format message, then, inside a record, the line that names
      // where the file ends.
      const bool told = prompt.Texts().size() == 1 && prompt.Texts()[0].rfind(kSystemFileFormatError, 0) == 0;
      if (loaded || !told || SavedSystem(n) != empty) {
        const std::lock_guard<std::mutex> lock(mutex);
        failures.push_back("cut at " + std::to_string(length));
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) threads.emplace_back(work, w);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<std::string>{});
}

// Offsets in the file of the small network (two joints, one pipe).
struct TSmallFileOffsets {
  std::size_t zones, nodes, pipes, links, closedLinks, loops, options, defaultPipe, freeTexts, images;
};

// Where each row starts, found by writing the rows one by one.
TSmallFileOffsets SmallFileOffsets() {
  TNetwork n;
  BuildSmallNetwork(n);
  TBinaryWriter w;
  TSmallFileOffsets o{};
  o.zones = 83 + 29 + 32;
  o.nodes = o.zones + 4 + TFluid::kRecordSize + 4;
  n.NodeSet.Save(w, "8.16");
  o.pipes = o.nodes + w.Size();
  TBinaryWriter pipes;
  n.PipeSet.Save(pipes, "8.16");
  o.links = o.pipes + pipes.Size();
  o.closedLinks = o.links + 4 + 12;
  o.loops = o.closedLinks + 4;
  o.options = o.loops + 4;
  o.defaultPipe = o.options + 133 + 43 + 397 + 14 + 8;
  TBinaryWriter pipe;
  n.ConfigOptions.DefaultPipe->Save(pipe, "8.16");
  o.freeTexts = o.defaultPipe + pipe.Size();
  o.images = o.freeTexts + 4;
  return o;
}

Bytes Int32Bytes(std::int32_t v) {
  TBinaryWriter w;
  w.WriteInt32(v);
  return w.Bytes();
}

Bytes DoubleBytes(double v) {
  TBinaryWriter w;
  w.WriteDouble(v);
  return w.Bytes();
}

// A copy of the small file in which `erase` bytes at an offset (a row's start
// and a shift) are replaced by `bytes`.
struct TDamage {
  const char* what;
  std::size_t TSmallFileOffsets::*row;
  std::ptrdiff_t shift;
  std::size_t erase;
  Bytes bytes;
};

std::ostream& operator<<(std::ostream& os, const TDamage& d) { return os << d.what; }

class DamagedSystemFile : public ::testing::TestWithParam<TDamage> {};

TEST_P(DamagedSystemFile, IsRefusedWithTheFormatMessageAndLeavesTheNetworkEmpty) {
  const TDamage& d = GetParam();
  TNetwork source;
  BuildSmallNetwork(source);
  Bytes bytes = SavedSystem(source);
  ASSERT_EQ(bytes.size(), SmallFileOffsets().images + 4);  // the offsets are right
  const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(SmallFileOffsets().*d.row) + d.shift;
  const auto erased = bytes.erase(at, at + static_cast<std::ptrdiff_t>(d.erase));
  bytes.insert(erased, d.bytes.begin(), d.bytes.end());
  TNetwork n;
  BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  // A refused field is named in a line after the message.
  prompt.ExpectContaining(TMsgDlgType::mtInformation, kSystemFileFormatError);
  EXPECT_FALSE(Load(n, bytes, prompt));
  EXPECT_TRUE(SameBytes(SavedSystem(n), ClearedAfter(BuildSmallNetwork)));
}

using O = TSmallFileOffsets;
// A link record: from, to, pipe.
Bytes Link(std::int32_t from, std::int32_t to, std::int32_t pipe) {
  Bytes b = Int32Bytes(from);
  for (const std::int32_t v : {to, pipe}) {
    const Bytes more = Int32Bytes(v);
    b.insert(b.end(), more.begin(), more.end());
  }
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSystemFile,
    ::testing::Values(
        TDamage{"grid spacing 0", &O::zones, -32, 4, Int32Bytes(0)},
        TDamage{"symbol scale not a number", &O::zones, -8, 8, DoubleBytes(std::nan(""))},
        TDamage{"symbol scale 0", &O::zones, -8, 8, DoubleBytes(0)},
        TDamage{"no fluid zone", &O::zones, 0, 4, Int32Bytes(0)},
        TDamage{"21 fluid zones", &O::zones, 0, 4, Int32Bytes(21)},
        TDamage{"fluid viscosity infinite", &O::zones, 4 + 81 + 31 + 24, 8, DoubleBytes(kInfinity)},
        TDamage{"node id 1001", &O::nodes, 4, 4, Int32Bytes(1001)},
        TDamage{"pipe count 1001", &O::pipes, 0, 4, Int32Bytes(1001)},
        TDamage{"1001 links", &O::links, 0, 4, Int32Bytes(1001)},
        TDamage{"link to a free node", &O::links, 4, 12, Link(1, 3, 1)},
        TDamage{"link of a free pipe", &O::links, 4, 12, Link(1, 2, 2)},
        TDamage{"link with a negative pipe id", &O::links, 4, 12, Link(1, 2, -1)},
        TDamage{"a pipe without a link", &O::links, 0, 16, Int32Bytes(0)},
        TDamage{"a pipe with two links", &O::closedLinks, 0, 4, Bytes{1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}},
        TDamage{"1001 loops", &O::loops, 0, 4, Int32Bytes(1001)},
        TDamage{"a loop beyond the file", &O::loops, 0, 4, Int32Bytes(1)},
        TDamage{"a pressure reference out of range", &O::options, 0, 1, Bytes{2}},
        TDamage{"atmosphere not a number", &O::options, 1, 8, DoubleBytes(std::nan(""))},
        TDamage{"a paper size out of range", &O::options, 133 + 40, 1, Bytes{7}},
        TDamage{"a method of solution out of range", &O::options, 133 + 43, 1, Bytes{5}},
        TDamage{"a calculation parameter infinite", &O::options, 133 + 43 + 4, 8, DoubleBytes(-kInfinity)},
        TDamage{"a results colour item out of range", &O::options, 133 + 43 + 397 + 13, 1, Bytes{15}},
        TDamage{"a dock position out of range", &O::options, 133 + 43 + 397 + 14 + 4, 1, Bytes{3}},
        TDamage{"a default pipe in zone 21", &O::defaultPipe, 198, 4, Int32Bytes(21)},
        TDamage{"1001 free texts", &O::freeTexts, 0, 4, Int32Bytes(1001)},
        TDamage{"a free text beyond the file", &O::freeTexts, 0, 4, Int32Bytes(1)},
        TDamage{"11 background images", &O::images, 0, 4, Int32Bytes(11)},
        TDamage{"an image type byte out of range", &O::images, 0, 4, Bytes{1, 0, 0, 0, 2}},
        TDamage{"an image that is no picture", &O::images, 0, 4, Bytes{1, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'}}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

// The loops are rebuilt by the next solve: a stored entry that is no pipe id
// is dropped, the file is not refused.
TEST(SystemFileLoops, EntriesOutsideThePipeIdsAreDropped) {
  for (const std::int32_t entry : {1001, -1, 2147483647}) {
    TNetwork source;
    BuildSmallNetwork(source);
    Bytes bytes = SavedSystem(source);
    const std::size_t at = SmallFileOffsets().loops;
    Bytes loop = Int32Bytes(1);
    for (const std::int32_t value : {1, entry, 1}) {
      const Bytes more = Int32Bytes(value);
      loop.insert(loop.end(), more.begin(), more.end());
    }
    loop.resize(4 + 4000, 0);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), loop.begin(), loop.end());
    TNetwork n;
    ASSERT_TRUE(LoadQuietly(n, bytes)) << entry;
    EXPECT_EQ(n.PipeLoopsCount, 1);
    EXPECT_EQ(n.PipeLoops(1, 1), 1);
    EXPECT_EQ(n.PipeLoops(1, 2), 0) << entry;
    EXPECT_EQ(n.PipeLoops(1, 3), 1);
  }
}

// ---- Reals that are no number ----

// Refused naming the record and the field: system_file_field_texts_test.cpp.

// Values that are merely unusual load: the checks before a solve name them.
TEST(SystemFileValues, UnusualButRealValuesLoad) {
  TNetwork source;
  BuildSmallNetwork(source);
  source.GetPipe(1).Length_m = -3;
  source.GetPipe(1).InnerRoughness_m = 1;  // larger than the bore
  source.GetPipe(1).InnerDiameter_m = 0;
  const Bytes bytes = SavedSystem(source);
  TNetwork n;
  ASSERT_TRUE(LoadQuietly(n, bytes));
  EXPECT_EQ(n.GetPipe(1).Length_m, -3);
  EXPECT_EQ(n.GetPipe(1).InnerRoughness_m, 1);
  EXPECT_TRUE(SameBytes(SavedSystem(n), bytes));
}

// ---- Older layouts: what the previous system held never survives ----

TEST(OldSystemFile, AValveOfAFileOf200GetsTheDefaultVolumeFlowType) {
  TNetwork source;
  BuildOldVersionSource(source);
  source.GetPipe(1).FlowControlCount = 1;
  source.GetPipe(1).FlowControl.FlowControl_m3s = 0.01;
  const Bytes bytes = SystemFileOfVersion(source, "2.00");

  TNetwork n;
  BuildOldVersionSource(n);
  TFlowControl& before = n.GetPipe(1).FlowControl;
  before.FlowControlFlowType = TFlowType::MassFlow;
  before.FlowControl_kgs = 5;
  before.FlowControl_SCMH = 6;
  before.ControlType = TControlType::PRV;
  before.RegulatedPressure_Bar_g = 4;
  TRecordingPrompt prompt;
  ASSERT_TRUE(Load(n, bytes, prompt));
  const TFlowControl& valve = n.GetPipe(1).FlowControl;
  EXPECT_EQ(valve.FlowControlFlowType, TFlowType::VolumeFlow);
  EXPECT_EQ(valve.FlowControl_m3s, 0.01);
  EXPECT_EQ(valve.ControlType, TControlType::FCV);
  EXPECT_EQ(valve.RegulatedPressure_Bar_g, 0);
  // The derived flows follow the loaded volume flow, not the old mass flow.
  EXPECT_GT(valve.FlowControl_kgs, 0);
  EXPECT_NE(valve.FlowControl_kgs, 5);
}

TEST(OldSystemFile, AnOlderFileLoadedOverAnotherSystemGivesWhatItLoadsIntoAnEmptyNetwork) {
  for (const char* version : {"1.10", "2.00", "2.063", "4.05", "6.00", "7.03"}) {
    TNetwork source;
    BuildOldVersionSource(source);
    const Bytes bytes = SystemFileOfVersion(source, version);
    TRecordingPrompt prompt;
    TNetwork fresh;
    ASSERT_TRUE(Load(fresh, bytes, prompt)) << version;
    TNetwork reused;
    BuildFullNetwork(reused);
    ASSERT_TRUE(Load(reused, bytes, prompt)) << version;
    EXPECT_TRUE(SameBytes(SavedSystem(reused), SavedSystem(fresh))) << version;
  }
}

// The pump graph colours: the BEP curve's from 6.24 and the minimum flow
// line's from 6.26, the other nine from 5.50.
class OldPumpGraphColours : public ::testing::TestWithParam<const char*> {};

TEST_P(OldPumpGraphColours, FollowTheirOwnVersionGates) {
  const std::string V = GetParam();
  TNetwork source;
  BuildOldVersionSource(source);
  TPumpGraphOptions& o = source.GetPipe(1).Pump->PumpGraphOptions;
  o.ColorDesignCurve = 0x101010;
  o.ColorGridLines = 0x202020;
  o.ColorBEPCurve = 0x303030;
  o.ColorDesignPoint = 0x404040;
  o.ColorSystemCurve = 0x505050;
  o.ColorMinFlowLine = 0x606060;
  o.ShowMinFlowLine = true;
  TRecordingPrompt prompt;
  TNetwork n;
  ASSERT_TRUE(Load(n, SystemFileOfVersion(source, V), prompt));
  const TPumpGraphOptions& l = n.GetPipe(1).Pump->PumpGraphOptions;
  const TPumpGraphOptions cleared;
  const auto from = [&V](const char* gate) { return versionAtLeast(V, gate); };
  EXPECT_EQ(l.ColorDesignCurve, from("5.50") ? 0x101010u : cleared.ColorDesignCurve);
  EXPECT_EQ(l.ColorGridLines, from("5.50") ? 0x202020u : cleared.ColorGridLines);
  EXPECT_EQ(l.ColorBEPCurve, from("6.24") ? 0x303030u : cleared.ColorBEPCurve);
  EXPECT_EQ(l.ColorDesignPoint, from("5.50") ? 0x404040u : cleared.ColorDesignPoint);
  EXPECT_EQ(l.ColorSystemCurve, from("5.50") ? 0x505050u : cleared.ColorSystemCurve);
  EXPECT_EQ(l.ColorMinFlowLine, from("6.26") ? 0x606060u : cleared.ColorMinFlowLine);
  EXPECT_EQ(l.ShowMinFlowLine, from("6.26"));
  // Saved as 8.16 and loaded again, every colour stays.
  TNetwork again;
  ASSERT_TRUE(Load(again, SavedSystem(n), prompt));
  EXPECT_TRUE(SameBytes(SavedSystem(again), SavedSystem(n)));
}

INSTANTIATE_TEST_SUITE_P(Versions, OldPumpGraphColours,
                         ::testing::Values("5.49", "5.50", "6.00", "6.23", "6.24", "6.25", "6.26", "8.16"),
                         [](const auto& info) {
                           std::string name = std::string("V") + info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// ---- Version texts ----

class NewerReleaseVersion : public ::testing::TestWithParam<const char*> {};

TEST_P(NewerReleaseVersion, IsRefusedWithTheNewerVersionMessage) {
  const std::string version = GetParam();
  TNetwork source;
  BuildSmallNetwork(source);
  Bytes bytes = SavedSystem(source);
  // The same layout under another version text.
  TBinaryWriter header;
  header.WriteShortString(version, TFileHeader::kVersionCapacity);
  std::copy(header.Bytes().begin(), header.Bytes().end(), bytes.begin());
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, TNetwork::GetFileVersionErrorString(version));
  EXPECT_FALSE(Load(n, bytes, prompt));
  EXPECT_EQ(n.GetPipeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, NewerReleaseVersion, ::testing::Values("8.16.1", "8.16.0", "8.17.2", "9.1.1"));

class AcceptedVersionText : public ::testing::TestWithParam<const char*> {};

TEST_P(AcceptedVersionText, Loads) {
  TNetwork source;
  BuildOldVersionSource(source);
  TRecordingPrompt prompt;
  TNetwork n;
  EXPECT_TRUE(Load(n, SystemFileOfVersion(source, GetParam()), prompt));
  EXPECT_EQ(n.GetPipeCount(), 2);
  EXPECT_EQ(n.FileHeader.VersionReference, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Versions, AcceptedVersionText,
                         ::testing::Values("", "0", "-1", "6.4", "6.4.1", "8.15.9", "8.16", "08.16"));

// ---- Reading the header first ----

// Loads the file over a system: refused with the format message, the network
// left empty. The bytes the load read.
std::uint64_t BytesReadRefusingDamagedFile(const std::filesystem::path& path) {
  TNetwork n;
  BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtInformation, kSystemFileFormatError);
  const std::uint64_t before = FileBytesReadSoFar();
  EXPECT_FALSE(n.LoadSystemFile(path, prompt));
  const std::uint64_t read = FileBytesReadSoFar() - before;
  EXPECT_EQ(n.GetPipeCount(), 0);
  EXPECT_EQ(n.BackgroundImagesCount, 0);
  return read;
}

TEST(SystemFileHeaderFirst, AFileThatIsNoSystemIsRefusedAfterItsHeader) {
  TTempFolder folder;
  const auto path = folder.Path() / "big.cvn";
  Bytes bytes(50u << 20, 0);
  const std::string text = "PK\x03\x04 not a system";
  std::copy(text.begin(), text.end(), bytes.begin());
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  EXPECT_LE(BytesReadRefusingDamagedFile(path), TFileHeader::kRecordSize);
}

TEST(SystemFileHeaderFirst, ANewerFileIsRefusedAfterItsHeader) {
  TTempFolder folder;
  TNetwork source;
  BuildFullNetwork(source);
  Bytes bytes = SavedSystem(source);
  bytes[4] = '7';  // "8.17"
  const auto path = folder.Path() / "newer.cvn";
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, TNetwork::GetFileVersionErrorString("8.17"));
  const std::uint64_t before = FileBytesReadSoFar();
  EXPECT_FALSE(n.LoadSystemFile(path, prompt));
  EXPECT_LE(FileBytesReadSoFar() - before, TFileHeader::kRecordSize);
}

// A complete system followed by far more bytes than any system holds: the
// load reads the system and stops; the rest never enters memory.
TEST(SystemFileReadBound, BytesAfterACompleteSystemAreNotRead) {
  TTempFolder folder;
  TNetwork source;
  BuildFullNetwork(source);
  const Bytes system = SavedSystem(source);
  const auto path = folder.Path() / "followed.cvn";
  ASSERT_TRUE(WriteFileAtomically(path, system));
  std::filesystem::resize_file(path, std::uintmax_t{500} << 20);
  TNetwork n;
  TRecordingPrompt prompt;
  const std::uint64_t before = FileBytesReadSoFar();
  ASSERT_TRUE(n.LoadSystemFile(path, prompt));
  EXPECT_LE(FileBytesReadSoFar() - before, TFileHeader::kRecordSize + system.size() + (64u << 10));
  EXPECT_TRUE(SameBytes(SavedSystem(n), system));
}

// A valid header followed by 500 MB that hold no system: refused after the
// first few kilobytes.
TEST(SystemFileReadBound, AHeaderFollowedByJunkIsRefusedEarly) {
  TTempFolder folder;
  TNetwork empty;
  const Bytes system = SavedSystem(empty);
  const auto path = folder.Path() / "junk.cvn";
  ASSERT_TRUE(WriteFileAtomically(path, Bytes(system.begin(), system.begin() + TFileHeader::kRecordSize)));
  std::filesystem::resize_file(path, std::uintmax_t{500} << 20);
  EXPECT_LE(BytesReadRefusingDamagedFile(path), TFileHeader::kRecordSize + (64u << 10));
}

// A picture whose stated size is more than the file holds is damage, found
// before its bytes are read or memory is set aside for them.
TEST(SystemFileReadBound, APictureStatedLargerThanTheFileIsRefused) {
  TTempFolder folder;
  TNetwork source;
  source.BackgroundImagesCount = 1;
  source.BackgroundImages[1].Bitmap = BitmapPicture(4, 4, 7);
  Bytes bytes = SavedSystem(source);
  const Bytes picture = source.BackgroundImages[1].Bitmap.Bytes;
  const auto at = std::search(bytes.begin(), bytes.end(), picture.begin(), picture.end());
  ASSERT_NE(at, bytes.end());
  const std::int32_t claimed = 400 << 20;
  std::memcpy(&*(at - 4), &claimed, 4);
  const auto path = folder.Path() / "claims.cvn";
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  EXPECT_LE(BytesReadRefusingDamagedFile(path), TFileHeader::kRecordSize + bytes.size());
}

TEST(SystemFileHeaderFirst, AnEmptyFileIsReportedAsEmpty) {
  TTempFolder folder;
  const auto path = folder.WriteFile("empty.cvn", "");
  TNetwork n;
  BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  std::string error;
  EXPECT_FALSE(n.LoadSystemFile(path, prompt, &error));
  EXPECT_EQ(error, "The file " + path.string() + " is empty.");
  EXPECT_EQ(n.GetPipeCount(), 1);
}

// A refusal of what a file holds is given back, when the caller asks, for
// its own box that names the file: nothing is shown, and the network is left
// empty as after any refusal. A reading error is given back as ever.
TEST(SystemFileHeaderFirst, ARefusalIsGivenBackWhenAsked) {
  TTempFolder folder;
  const auto damaged = folder.WriteFile("damaged.cvn", std::string(400, 'x'));
  TNetwork n;
  BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  std::string error;
  EXPECT_FALSE(n.LoadSystemFile(damaged, prompt, &error, TLoadRefusal::Returned));
  EXPECT_EQ(error, std::string(kSystemFileFormatError) +
                       "\rFile header: the version is 120 characters long; at most 24 are held.");
  EXPECT_EQ(n.GetPipeCount(), 0);
  // Cut inside its rows: the record and what was refused.
  TNetwork source;
  BuildSmallNetwork(source);
  Bytes bytes = SavedSystem(source);
  bytes.resize(bytes.size() - 10);
  const auto cut = folder.Path() / "cut.cvn";
  ASSERT_TRUE(WriteFileAtomically(cut, bytes));
  EXPECT_FALSE(n.LoadSystemFile(cut, prompt, &error, TLoadRefusal::Returned));
  EXPECT_TRUE(error.starts_with(std::string(kSystemFileFormatError) + "\r")) << error;
  EXPECT_TRUE(error.ends_with("the file ends inside this record.")) << error;
  EXPECT_FALSE(n.LoadSystemFile(folder.Path() / "none.cvn", prompt, &error, TLoadRefusal::Returned));
  EXPECT_EQ(error, "Cannot open file " + (folder.Path() / "none.cvn").string() + ": No such file or directory");
  EXPECT_TRUE(prompt.AllAnswered());
  // Shown, as Load shows it, when not asked.
  prompt.Expect(
      TMsgDlgType::mtInformation,
      std::string(kSystemFileFormatError) + "\rFile header: the version is 120 characters long; at most 24 are held.");
  error.clear();
  EXPECT_FALSE(n.LoadSystemFile(damaged, prompt, &error));
  EXPECT_EQ(error, "");
  EXPECT_TRUE(prompt.AllAnswered());
}

// ---- Systems bigger than the program holds ----

struct TCapacityCase {
  int Nodes;
  int Pipes;
  const char* Message;  // empty: refused as a damaged file, with this line
  const char* Line = "";
};

class SystemFileCapacity : public ::testing::TestWithParam<TCapacityCase> {};

// A file whose node or pipe pool holds more than the program's 1000 names
// both counts and the limits; up to the limits the pools are read (and this
// file, which has no links for its pipes, is then refused as damaged).
TEST_P(SystemFileCapacity, IsRefusedWithBothCountsAndTheLimit) {
  const TCapacityCase c = GetParam();
  TNetwork n;
  BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                *c.Message != 0 ? std::string(c.Message) : std::string(kSystemFileFormatError) + "\r" + c.Line);
  EXPECT_FALSE(Load(n, OversizedSystemFile(c.Nodes, c.Pipes), prompt));
  EXPECT_EQ(n.GetPipeCount(), 0);
  EXPECT_EQ(n.GetNodeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SystemFileCapacity,
    ::testing::Values(
        TCapacityCase{1003, 1987,
                      "The system has 1987 pipes and 1003 nodes. Corvane holds at most 1000 pipes and 1000 nodes."},
        TCapacityCase{1001, 0,
                      "The system has 0 pipes and 1001 nodes. Corvane holds at most 1000 pipes and 1000 nodes."},
        TCapacityCase{2, 1001,
                      "The system has 1001 pipes and 2 nodes. Corvane holds at most 1000 pipes and 1000 nodes."},
        TCapacityCase{1, 2500,
                      "The system has 2500 pipes and 1 node. Corvane holds at most 1000 pipes and 1000 nodes."},
        TCapacityCase{1000, 1000, "",
                      "the open link count is 0 and the closed link count 0, but the system has 1000 pipes, each "
                      "joined by one link."}));

// At the limits the pools are read: 1000 joints and no pipe make a system.
TEST(SystemFileCapacity, AtTheLimitTheSystemLoads) {
  TNetwork n;
  TScriptedPrompt prompt;
  ASSERT_TRUE(Load(n, OversizedSystemFile(1000, 0), prompt));
  EXPECT_EQ(n.GetNodeCount(), 1000);
}

// Where the files of two sizes first differ: the place of the count that
// differs between them.
std::size_t FirstDifference(const Bytes& a, const Bytes& b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// The place of the pipe count in the file of a bigger model of that many nodes.
std::size_t PipeCountAt(int Nodes) {
  return FirstDifference(OversizedSystemFile(Nodes, 0), OversizedSystemFile(Nodes, 1));
}

// Counts beyond the limits in a file that is damaged as well (a pipe count
// that the bytes after it cannot hold, or a node count of 1500 over 1003
// records) are not believed: the file is refused as damaged.
TEST(SystemFileCapacity, ADamagedBiggerFileIsRefusedAsDamaged) {
  Bytes cut = OversizedSystemFile(1003, 1100);
  cut.resize(PipeCountAt(1003) + 4 + 1100 * 400);
  Bytes counted = OversizedSystemFile(1003, 10);
  // The node count's first byte: where files of one and two nodes differ.
  const std::size_t count = FirstDifference(OversizedSystemFile(1, 0), OversizedSystemFile(2, 0));
  counted[count] = 0xDC;  // 1500 = 0x05DC
  counted[count + 1] = 0x05;
  for (const auto& [bytes, line] :
       {std::pair<const Bytes&, std::string>{cut, "the pipe count is 1100, more than the file holds."},
        std::pair<const Bytes&, std::string>{counted,
                                             "Node pool, entry 1004: the id is 10, which an earlier entry "
                                             "holds."}}) {
    TNetwork n;
    TScriptedPrompt prompt;
    prompt.Expect(TMsgDlgType::mtInformation, std::string(kSystemFileFormatError) + "\r" + line);
    EXPECT_FALSE(Load(n, bytes, prompt));
  }
}

// A bigger model is refused as soon as its pipe count is read: the pipe
// records after it are never read, whatever the file's size.
TEST(SystemFileCapacity, ABiggerModelIsRefusedBeforeItsPipesAreRead) {
  struct TCase {
    int Nodes;
    int Pipes;
    const char* Message;
  };
  for (const TCase& c :
       {TCase{2, 3000, "The system has 3000 pipes and 2 nodes. Corvane holds at most 1000 pipes and 1000 nodes."},
        TCase{1500, 3000, "The system has 3000 pipes and 1500 nodes. Corvane holds at most 1000 pipes and 1000 nodes."},
        TCase{1001, 900,
              "The system has 900 pipes and 1001 nodes. Corvane holds at most 1000 pipes and 1000 nodes."}}) {
    SCOPED_TRACE(c.Message);
    TTempFolder folder;
    const Bytes bytes = OversizedSystemFile(c.Nodes, c.Pipes);
    const std::size_t pipesStart = PipeCountAt(c.Nodes) + 4;
    ASSERT_GT(bytes.size() - pipesStart, std::size_t{1} << 20);
    const auto path = folder.Path() / "bigger.cvn";
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    TNetwork n;
    BuildSmallNetwork(n);
    TScriptedPrompt prompt;
    prompt.Expect(TMsgDlgType::mtInformation, c.Message);
    const std::uint64_t before = FileBytesReadSoFar();
    EXPECT_FALSE(n.LoadSystemFile(path, prompt));
    EXPECT_LE(FileBytesReadSoFar() - before, pipesStart + (64u << 10));
    EXPECT_EQ(n.GetPipeCount(), 0);
    EXPECT_EQ(n.GetNodeCount(), 0);
  }
}

// A file of 400 MB that says it holds 100,000 pipes (its first ten whole,
// the rest of its bytes zero) is refused with its counts after its first
// kilobytes.
TEST(SystemFileCapacity, AFileOf100000PipesIsRefusedAfterItsCounts) {
  TTempFolder folder;
  Bytes bytes = OversizedSystemFile(3, 10);
  const std::size_t pipeCount = PipeCountAt(3);
  const std::int32_t pipes = 100000;
  std::memcpy(bytes.data() + pipeCount, &pipes, 4);
  const auto path = folder.Path() / "hundred_thousand.cvn";
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  std::filesystem::resize_file(path, std::uintmax_t{400} << 20);
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "The system has 100000 pipes and 3 nodes. Corvane holds at most 1000 pipes and 1000 nodes.");
  const std::uint64_t before = FileBytesReadSoFar();
  EXPECT_FALSE(n.LoadSystemFile(path, prompt));
  EXPECT_LE(FileBytesReadSoFar() - before, pipeCount + 4 + (64u << 10));
  EXPECT_EQ(n.GetPipeCount(), 0);
}

// The file of a model of 1003 nodes and 1002 pipes, as a bigger program wrote it.
TEST(SystemFileCapacity, TheFileOf1003NodesNamesItsCounts) {
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "The system has 1002 pipes and 1003 nodes. Corvane holds at most 1000 pipes and 1000 nodes.");
  EXPECT_FALSE(n.LoadSystemFile(
      std::filesystem::path(CORVANE_NETWORK_FIXTURES_DIR) / "system_file" / "a_model_of_1003_nodes.cvn", prompt));
}

// ---- Inputs found by fuzzing ----

std::filesystem::path SystemFileFixture(const std::string& name) {
  return std::filesystem::path(CORVANE_NETWORK_FIXTURES_DIR) / "system_file" / name;
}

// Every system file the fuzzing turned up: read (or refused) without harm,
// and, when read, saved, loaded and saved again to the same bytes.
TEST(SystemFileFixtures, EachLoadsOnceAndThenKeepsItsBytes) {
  const auto files = ListFilesSorted(std::filesystem::path(CORVANE_NETWORK_FIXTURES_DIR) / "system_file");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    TNetwork n;
    TRecordingPrompt prompt;
    if (!n.LoadSystemFile(file, prompt)) continue;
    const Bytes first = SavedSystem(n);
    TNetwork again;
    ASSERT_TRUE(Load(again, first, prompt)) << file;
    EXPECT_TRUE(SameBytes(SavedSystem(again), first)) << file;
  }
}

TEST(SystemFileFixtures, NotesOfBlankLinesKeepTheirLines) {
  // A file of 1.10 whose default pipe's pump notes are ten line breaks.
  TNetwork n;
  TRecordingPrompt prompt;
  ASSERT_TRUE(n.LoadSystemFile(SystemFileFixture("pump_notes_of_blank_lines.cvn"), prompt));
  const std::vector<std::string> blank(11, "");
  EXPECT_EQ(n.ConfigOptions.DefaultPipe->Pump->Notes, blank);
  TNetwork again;
  ASSERT_TRUE(Load(again, SavedSystem(n), prompt));
  EXPECT_EQ(again.ConfigOptions.DefaultPipe->Pump->Notes, blank);
}

TEST(SystemFileFixtures, AHeadThatOverflowsInTheZoneFluidIsADamagedFile) {
  // A file of 1.10 whose pump heads are in m of water, one of them -1.7e308:
  // in the zone fluid (998 kg/m3) it would be infinite.
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                std::string(kSystemFileFormatError) +
                    "\rPipe 2, pump, point 7: the head is too large to be worked with in the zone's fluid.");
  EXPECT_FALSE(n.LoadSystemFile(SystemFileFixture("pump_head_overflowing_in_the_fluid.cvn"), prompt));
  EXPECT_EQ(n.GetPipeCount(), 0);
}

// The system saved and loaded again: refused as a damaged file, with nothing
// of it kept.
bool LoadRefusesAsDamaged(TNetwork& source) {
  TNetwork n;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtInformation, kSystemFileFormatError);
  return !Load(n, SavedSystem(source), prompt) && n.GetPipeCount() == 0;
}

// A demand or a valve's set flow whose other flow kinds are not finite in the
// zone fluid: the load works them out and saves them with the system, so the
// file is refused like any damaged one.
TEST(DamagedSystemFile, DemandsAndValvesWhoseOtherFlowKindsAreNotFiniteAreRefused) {
  const auto refused = [](void (*damage)(TNetwork&)) {
    TNetwork source;
    BuildSmallNetwork(source);
    damage(source);
    return LoadRefusesAsDamaged(source);
  };
  EXPECT_TRUE(refused([](TNetwork& n) {
    TNode& node = n.GetNode(n.GetNextNodeId(0));
    node.JointDemandUseFlowType = TFlowType::VolumeFlow;
    node.JointDischarge_m3s = 1.7e308;
  }));
  EXPECT_TRUE(refused([](TNetwork& n) {
    TPipe& pipe = n.GetPipe(1);
    pipe.FlowControlCount = 1;
    pipe.FlowControl.ControlType = TControlType::FCV;
    pipe.FlowControl.FlowControlFlowType = TFlowType::VolumeFlow;
    pipe.FlowControl.FlowControl_m3s = 1.7e308;
  }));
}

// Pumps and components whose quantities are not finite once in the zone
// fluid: the file is refused like any damaged one.
TEST(DamagedSystemFile, ItemsWhoseQuantitiesAreNotFiniteAreRefused) {
  const auto refused = [](void (*damage)(TNetwork&)) {
    TNetwork source;
    BuildSmallNetwork(source);
    source.ZoneFluid(1).density_kgs_m3 = 850;
    damage(source);
    return LoadRefusesAsDamaged(source);
  };
  EXPECT_TRUE(refused([](TNetwork& n) {
    TPump& pump = *n.GetPipe(1).Pump;
    n.GetPipe(1).PumpCount = 1;
    pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
    pump.PumpPoints.SetHead_Stored_mH2O = true;
    pump.PumpPoints.PointsCount = 1;
    pump.PumpPoints.Points[1].Head_mHd = 1.7e308;
  }));
  EXPECT_TRUE(refused([](TNetwork& n) { n.GetPipe(1).ComponentPressure->FixedPressureLoss_mHd = std::nan(""); }));
  EXPECT_TRUE(refused([](TNetwork& n) {
    n.ConfigOptions.DefaultPipe->ComponentPressure->CurvePoints.Points[2].Loss_mHd = -kInfinity;
  }));
}

// ---- Saving ----

TEST(SystemFileSave, SavesThroughAFileAndLoadsItBack) {
  TTempFolder folder;
  TNetwork built;
  BuildFullNetwork(built);
  const auto path = folder.Path() / "system.cvn";
  std::string error;
  ASSERT_TRUE(built.SaveSystemFile(path, &error)) << error;
  TNetwork loaded;
  TScriptedPrompt prompt;
  ASSERT_TRUE(loaded.LoadSystemFile(path, prompt));
  ExpectSameStoredFields(built, loaded);
  EXPECT_EQ(loaded.GetFileVersionReference(path), "8.16");
}

TEST(SystemFileSave, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  TTempFolder folder;
  const auto path = folder.Path() / "system.cvn";
  TNetwork old;
  BuildSmallNetwork(old);
  ASSERT_TRUE(old.SaveSystemFile(path));
  Bytes before;
  ASSERT_TRUE(ReadFileBytes(path, before));

  // A picture that cannot be written as the bitmap its image needs fails the
  // save before anything is written.
  TNetwork failing;
  BuildFullNetwork(failing);
  failing.BackgroundImages[1].Bitmap = testing::MetafilePicture(9);
  std::string error;
  EXPECT_FALSE(failing.SaveSystemFile(path, &error));
  EXPECT_EQ(error, "Picture cannot be saved as a bitmap");
  Bytes after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // A folder that does not exist.
  error.clear();
  EXPECT_FALSE(old.SaveSystemFile(folder.Path() / "missing" / "system.cvn", &error));
  EXPECT_NE(error.find("missing does not exist"), std::string::npos) << error;
}

// A write that fails part-way, as on a full disk, keeps the old file.
TEST(SystemFileSave, AWriteFailingPartWayKeepsTheOldFile) {
  TTempFolder folder;
  const auto path = folder.Path() / "system.cvn";
  TNetwork old;
  BuildSmallNetwork(old);
  ASSERT_TRUE(old.SaveSystemFile(path));
  Bytes before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  TNetwork bigger;
  BuildFullNetwork(bigger);
  for (const std::size_t failAfter : {std::size_t{0}, std::size_t{83}, before.size(), before.size() + 1000}) {
    std::string error;
    {
      const TWriteFailureInjection failure(failAfter);
      EXPECT_FALSE(bigger.SaveSystemFile(path, &error)) << failAfter;
    }
    EXPECT_EQ(error, "Cannot write file " + path.string() + ": No space left on device");
    Bytes after;
    ASSERT_TRUE(ReadFileBytes(path, after));
    EXPECT_EQ(after, before) << failAfter;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  }
}

TEST(SystemFileSave, AFileThatCannotBeReadLeavesTheNetworkAsItWas) {
  TTempFolder folder;
  TNetwork n;
  BuildSmallNetwork(n);
  TScriptedPrompt prompt;
  std::string error;
  EXPECT_FALSE(n.LoadSystemFile(folder.Path() / "missing.cvn", prompt, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(n.GetPipeCount(), 1);
}

}  // namespace
}  // namespace corvane
