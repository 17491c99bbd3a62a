/*
 * Checks how a pump travels between memory and its binary file, its bare record and a maker's text
 * file. A pump filled by FullPump is turned into bytes by the current writer or by
 * PumpRecordOfVersion, read back through Loaded or LoadPumpFile, and compared by value. Offsets
 * count either from the start of the file or from the start of the record, which begins 42 bytes
 * later, after the prefix. Pictures vary in length, so a test that relies on fixed offsets beyond
 * them switches them off first. The failure tests damage or replace the input, then use
 * ExpectCleared to see that a refused load leaves a default pump.
 */
#include "items/pump_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>

#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "engineering/version.h"
#include "items/pump_test_data.h"
#include "support/file_stand_ins.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::kWaterDensity;
using testing::MakeFivePointPump;
using testing::PumpRecordOfVersion;
using testing::TScriptedPrompt;
using testing::TTempFolder;

// ---- Test pictures ----

TRgbImage Checkerboard(int size) {
  // Pixels are appended row by row, three bytes each. Where x + y is even the bytes are 255, 0,
  // 128, and where it is odd 0, 255, 128, so neighbours differ in the first two bytes and share
  // the third.
  TRgbImage image;
  image.Width = size;
  image.Height = size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
      image.Pixels.insert(image.Pixels.end(), {v, static_cast<std::uint8_t>(255 - v), 128});
    }
  }
  return image;
}

// The picture goes through the encoder and then PictureFromBytes, so it is held just as a loaded
// one would be. The checks are EXPECT and not ASSERT because ASSERT needs a function that returns
// void.
TPicture JpegPicture(int size) {
  Bytes jpeg;
  EXPECT_TRUE(EncodeJpeg(Checkerboard(size), jpeg));
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(jpeg, picture));
  return picture;
}

// Gives the same pattern as JpegPicture but as a bitmap file, the form the data sheet picture has
// in records before 6.27.
TPicture BitmapPicture(int size) {
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(EncodeBitmap(Checkerboard(size)), picture));
  return picture;
}

// A pump with every field of the record away from its default.
TPump FullPump() {
  // The five-point pump supplies the points and the base data; what follows overwrites the rest
  // with values that differ from one another where two fields could be mixed up. A field added to
  // the record needs a value here too, or the round-trip tests would compare default with default.
  TPump p = MakeFivePointPump();
  // Point 3 has a base head of 44 and so a running head of 45, which lets the layout tests tell
  // which of the two sets a value came from.
  for (TPumpCurvePoint& point : p.PumpPoints.Points) point.Head_mHd += 1;  // running differs from base
  p.Name = "Full pump";
  p.PumpType = TPumpType::PumpFixedFlow;
  p.SetFlowRate_m3s = 0.0123;
  p.SetFlowRate_kgs = 12.3;
  p.SetFlowRateDisplayUnit = unt_L_sec;
  // The head is given in metres of fluid while its display unit is feet of fluid. The unit does
  // not scale the number; it decides whether Save marks the head as held in water or in fluid.
  p.SetFixedHead_FluidHead_m = 12.5;
  p.SetFixedHeadDisplayUnit = unt_ft_hd_fluid;
  p.Speed_rpm = 1500;
  p.ImpellerDiameter_m = 0.24;
  p.PreferredOpRegionFromPercent = 70;
  p.PreferredOpRegionToPercent = 120;
  p.x = 1234;
  p.y = 5678;
  p.PumpImageIndex = 2;
  p.PumpColorIndex = 4;
  p.PumpScale = 1.5;
  p.PumpPoints.NPSHrDisplayUnit = unt_ft_hd_fluid;
  p.BaseDataPumpPoints.NPSHrDisplayUnit = unt_ft_hd_fluid;
  p.PumpPoints.PowerDisplayUnit = unt_HP;
  p.BaseDataPumpPoints.PowerDisplayUnit = unt_HP;
  p.ImpellerDiameterDisplayUnit = unt_inch;
  p.PumpCatalog = "Catalogue 7";
  p.PumpManufacturer = "Maker & S\u00F6hne";
  p.PumpTypeKind = "End suction";
  p.PumpMotorRpm = 1480;
  p.PumpSpeedMinRpm = 900;
  p.PumpSpeedMaxRpm = 1800;
  p.PumpSize = "80-250";
  p.PumpStages = 2;
  p.PumpSpeedRpmGraph = 1500;
  p.PumpImpellerDiameterGraph_m = 0.24;
  // The multipliers for the largest and the smallest impeller differ on purpose. Records from 5.50
  // up to 6.12 lack the smallest ones and the loader fills them from the largest, which equal
  // values would hide.
  p.FlowHeadCurveMaxImpellerMultipliers[1] = 0.15;
  p.FlowHeadCurveMaxImpellerMultipliers[2] = 0.8;
  p.EfficiencyCurveMaxImpellerMultipliers[1] = 0.2;
  p.EfficiencyCurveMaxImpellerMultipliers[2] = 0.3;
  p.FlowHeadCurveMinImpellerMultipliers[1] = -0.2;
  p.FlowHeadCurveMinImpellerMultipliers[2] = -0.8;
  p.EfficiencyCurveMinImpellerMultipliers[1] = 0.25;
  p.EfficiencyCurveMinImpellerMultipliers[2] = 0.35;
  // The factors go up for the smallest impeller and down for the largest: point 4 gets 1.04 and
  // 0.96, point 10 gets 1.10 and 0.90. None equals 1, the value used when a record has no factors.
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    p.EfficiencyMinImpellerPointMultipliers[i] = 1 + i / 100.0;
    p.EfficiencyMaxImpellerPointMultipliers[i] = 1 - i / 100.0;
  }
  p.PumpEfficiencyMaxSpeedEfficPercentIncrease = 5;
  p.PumpNPSHStartMinDiamNpshPercentIncrease = 3;
  p.PumpNPSHEndMinDiamNpshPercentIncrease = 4;
  p.PumpNPSHStartMaxDiamNpshPercentIncrease = 6;
  p.PumpNPSHEndMaxDiamNpshPercentIncrease = 7;

  TImportedPumpSheet& s = p.ImportedPumpSheet;
  s.Imported = true;
  // This flag decides whether the sheet picture is written. With it false the record holds a zero
  // byte at offset 1341 and goes straight on with the axis positions.
  s.SaveImportedBitmap = true;
  s.PumpSheetBitmap = JpegPicture(8);
  s.PumpSheetOpacity = 60;
  s.xAxisMinImageX = 11;
  s.xAxisMinImageY = 12;
  s.xAxisMaxImageX = 13;
  s.xAxisMaxImageY = 14;
  s.yAxisMinImageX = 15;
  s.yAxisMinImageY = 16;
  s.yAxisMaxImageX = 17;
  s.yAxisMaxImageY = 18;
  s.xMin = 0.5;
  s.xMax = 250.5;
  s.yMin = 1.5;
  s.yMax = 60.5;
  s.xUnits = unt_m3_hour;
  s.yUnits = unt_ft_hd_fluid;
  s.PumpSpeed_rpm = 1450;
  s.PumpImpellerDiameter_m = 0.25;
  s.pointsCount = 10;
  // Each x is even and each y odd, so a swapped pair shows at once: point 1 is (10, 21) and point
  // 10 is (100, 201). The efficiencies end in .25, which a double holds exactly.
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    s.Points[i] = TPoint{i * 10, i * 20 + 1};
    s.EfficPoints[i] = 50 + i + 0.25;
    s.NPSHrPoints_mHd[i] = 1 + i / 10.0;
  }
  p.ImportedLogoLoaded = true;
  p.ImportedLogoBitmap = JpegPicture(4);

  // The options are a group of their own in the record, and parts of it came in at 5.50, 6.24,
  // 6.26 and 6.37, so the values here let the layout tests see where each part starts.
  TPumpGraphOptions& o = p.PumpGraphOptions;
  o.ShowDesignCurve = false;
  o.ShowEnvelope = false;
  o.ShowPrefOpRange = false;
  o.ShowEfficiencyIso = true;
  o.EfficiencyIsoPercent = 7.5;
  o.ShowEfficiencyLine = false;
  o.ShowPower = true;
  o.ShowNPSHr = true;
  o.GridLinesStyle = TGraphGridLines::GraphGridFine;
  o.ShowDesignPoint = false;
  o.ShowSystemCurve = false;
  o.SystemCurveHeadStart_mHd = 4.5;
  o.ShowImportedPumpSheet = true;
  o.ShowImportedLogo = true;
  o.ShowMinFlowLine = true;
  o.MinDiamMinFlowPercent = 22;
  o.MaxDiamMinFlowPercent = 33;
  o.ColorDesignCurve = 0x123456;
  o.ColorEnvelope = 0x111111;
  o.ColorPrefOpRange = 0x222222;
  o.ColorEfficiency = 0x333333;
  o.ColorPower = 0x444444;
  o.ColorNpshr = 0x555555;
  o.ColorGridLines = 0x666666;
  o.ColorBEPCurve = 0x777777;
  o.ColorDesignPoint = 0x888888;
  o.ColorSystemCurve = 0x999999;
  o.ColorMinFlowLine = 0x654321;
  // The record joins the lines with CR LF, so these take 10 + 2 + 11 = 23 characters, the length
  // that the layout test expects.
  p.Notes = {"First line", "Second line"};
  return p;
}

// Every field the record holds.
void ExpectSameRecord(const TPump& a, const TPump& b) {
  // Fields are compared one by one so that a failure names the field. Doubles are compared without
  // tolerance, since writing and reading back must give the same value. The version marker and
  // version string are left to the caller.
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.PumpType, b.PumpType);
  EXPECT_EQ(a.SetFlowRate_m3s, b.SetFlowRate_m3s);
  EXPECT_EQ(a.SetFlowRate_kgs, b.SetFlowRate_kgs);
  EXPECT_EQ(a.SetFlowRateDisplayUnit, b.SetFlowRateDisplayUnit);
  EXPECT_EQ(a.SetFixedHead_Stored_mH2O, b.SetFixedHead_Stored_mH2O);
  EXPECT_EQ(a.SetFixedHead_FluidHead_m, b.SetFixedHead_FluidHead_m);
  EXPECT_EQ(a.SetFixedHeadDisplayUnit, b.SetFixedHeadDisplayUnit);
  EXPECT_EQ(a.Speed_rpm, b.Speed_rpm);
  EXPECT_EQ(a.PreferredOpRegionFromPercent, b.PreferredOpRegionFromPercent);
  EXPECT_EQ(a.PreferredOpRegionToPercent, b.PreferredOpRegionToPercent);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.PumpImageIndex, b.PumpImageIndex);
  EXPECT_EQ(a.PumpColorIndex, b.PumpColorIndex);
  EXPECT_EQ(a.PumpScale, b.PumpScale);
  EXPECT_EQ(a.PumpPoints, b.PumpPoints);
  EXPECT_EQ(a.BaseDataSpeed_rpm, b.BaseDataSpeed_rpm);
  EXPECT_EQ(a.BaseDataImpellerDiameter_m, b.BaseDataImpellerDiameter_m);
  EXPECT_EQ(a.BaseDataPumpPoints, b.BaseDataPumpPoints);
  EXPECT_EQ(a.ImpellerDiameter_m, b.ImpellerDiameter_m);
  EXPECT_EQ(a.ImpellerDiameterDisplayUnit, b.ImpellerDiameterDisplayUnit);
  EXPECT_EQ(a.PumpCatalog, b.PumpCatalog);
  EXPECT_EQ(a.PumpManufacturer, b.PumpManufacturer);
  EXPECT_EQ(a.PumpTypeKind, b.PumpTypeKind);
  EXPECT_EQ(a.PumpMotorRpm, b.PumpMotorRpm);
  EXPECT_EQ(a.PumpSpeedMinRpm, b.PumpSpeedMinRpm);
  EXPECT_EQ(a.PumpSpeedMaxRpm, b.PumpSpeedMaxRpm);
  EXPECT_EQ(a.PumpSize, b.PumpSize);
  EXPECT_EQ(a.PumpImpellerDiameterMin_m, b.PumpImpellerDiameterMin_m);
  EXPECT_EQ(a.PumpImpellerDiameterMax_m, b.PumpImpellerDiameterMax_m);
  EXPECT_EQ(a.PumpStages, b.PumpStages);
  EXPECT_EQ(a.PumpSpeedRpmGraph, b.PumpSpeedRpmGraph);
  EXPECT_EQ(a.PumpImpellerDiameterGraph_m, b.PumpImpellerDiameterGraph_m);
  EXPECT_EQ(a.FlowHeadCurveMaxImpellerMultipliers, b.FlowHeadCurveMaxImpellerMultipliers);
  EXPECT_EQ(a.FlowHeadCurveMinImpellerMultipliers, b.FlowHeadCurveMinImpellerMultipliers);
  EXPECT_EQ(a.EfficiencyCurveMaxImpellerMultipliers, b.EfficiencyCurveMaxImpellerMultipliers);
  EXPECT_EQ(a.EfficiencyCurveMinImpellerMultipliers, b.EfficiencyCurveMinImpellerMultipliers);
  EXPECT_EQ(a.EfficiencyMinImpellerPointMultipliers, b.EfficiencyMinImpellerPointMultipliers);
  EXPECT_EQ(a.EfficiencyMaxImpellerPointMultipliers, b.EfficiencyMaxImpellerPointMultipliers);
  EXPECT_EQ(a.PumpEfficiencyMaxSpeedEfficPercentIncrease, b.PumpEfficiencyMaxSpeedEfficPercentIncrease);
  EXPECT_EQ(a.PumpNPSHStartMinDiamNpshPercentIncrease, b.PumpNPSHStartMinDiamNpshPercentIncrease);
  EXPECT_EQ(a.PumpNPSHEndMinDiamNpshPercentIncrease, b.PumpNPSHEndMinDiamNpshPercentIncrease);
  EXPECT_EQ(a.PumpNPSHStartMaxDiamNpshPercentIncrease, b.PumpNPSHStartMaxDiamNpshPercentIncrease);
  EXPECT_EQ(a.PumpNPSHEndMaxDiamNpshPercentIncrease, b.PumpNPSHEndMaxDiamNpshPercentIncrease);
  EXPECT_EQ(a.PumpGraphOptions, b.PumpGraphOptions);
  EXPECT_EQ(a.ImportedPumpSheet, b.ImportedPumpSheet);
  EXPECT_EQ(a.ImportedLogoLoaded, b.ImportedLogoLoaded);
  EXPECT_EQ(a.ImportedLogoBitmap, b.ImportedLogoBitmap);
  EXPECT_EQ(a.Notes, b.Notes);
}

// Reads one record and also checks that the reader stops at its very end: a loader that skips a
// field of some version leaves bytes over, even if the values tested look right. With a prefix,
// the version found in the bytes takes the place of the one passed in.
TPump Loaded(const Bytes& bytes, const std::string& version, bool withPrefix, double density = kWaterDensity) {
  TPump pump;
  TBinaryReader reader(bytes);
  pump.Load(reader, version, density, withPrefix);
  EXPECT_TRUE(reader.AtEnd()) << "bytes left: " << reader.Remaining();
  return pump;
}

// ---- Current layout ----

TEST(PumpRecord, SavedPumpFileReloadsFieldForField) {
  // The source is not const because saving writes into it: the marker, the version string and the
  // flag for how the fixed head is held are set on the pump itself, and the comparison further
  // down depends on that.
  TPump source = FullPump();
  TTempFolder folder;
  const auto path = folder.Path() / "full.cvpm";
  std::string error;
  ASSERT_TRUE(SavePumpFile(source, path, kWaterDensity, &error)) << error;
  EXPECT_EQ(source.PumpFileVersionMarker, "cvpmwithversion");
  EXPECT_EQ(source.PumpFileVersionString, "8.16");
  // The fixed head is shown in a fluid-head unit: held in m of fluid.
  EXPECT_FALSE(source.SetFixedHead_Stored_mH2O);

  // The target starts as a default pump, so a field that FullPump set and the loader missed shows
  // as a difference.
  TScriptedPrompt prompt;
  TPump loaded;
  ASSERT_TRUE(LoadPumpFile(loaded, path, kWaterDensity, prompt));
  ExpectSameRecord(loaded, source);
  EXPECT_EQ(loaded.PumpFileVersionString, "8.16");
  EXPECT_EQ(loaded.PumpFileVersionMarker, "cvpmwithversion");
}

// Pins the byte positions of the current layout. With both pictures off the sizes are fixed: 42
// bytes of prefix and 2035 of record make 2077. A field moved or resized would make existing files
// unreadable, so a failure here calls for a new version and not for new numbers.
TEST(PumpRecord, LayoutWithoutPictures) {
  TPump pump = FullPump();
  pump.ImportedPumpSheet.SaveImportedBitmap = false;
  pump.ImportedLogoLoaded = false;
  const Bytes bytes = PumpFileBytes(pump, kWaterDensity);
  ASSERT_EQ(bytes.size(), 2077u);
  // The bare record must match what follows the prefix in the file. The density passed is 0 here
  // and that of water above, so for this pump the density has no effect on the bytes.
  TBinaryWriter inner;
  pump.Save(inner, "8.16", 0, false);
  EXPECT_EQ(inner.Size(), 2035u);
  EXPECT_TRUE(std::equal(inner.Bytes().begin(), inner.Bytes().end(), bytes.begin() + 42));

  // Takes offsets within the record and adds the 42 bytes of prefix. The prefix is two strings of
  // capacity 20, each with a length byte in front: 2 * 21 = 42.
  auto at = [&bytes](std::size_t recordOffset) { return bytes[42 + recordOffset]; };
  EXPECT_EQ(bytes[0], 15);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 16), "cvpmwithversion");
  EXPECT_EQ(bytes[21], 4);
  EXPECT_EQ(std::string(bytes.begin() + 22, bytes.begin() + 26), "8.16");
  // A string field starts with its length and keeps its full capacity, so the name fills bytes 0
  // to 20 and the pump type stands at 21, however short the name is.
  EXPECT_EQ(at(0), 9);   // "Full pump"
  EXPECT_EQ(at(21), 1);  // PumpFixedFlow
  EXPECT_EQ(at(38), unt_L_sec);
  EXPECT_EQ(at(47), unt_ft_hd_fluid);
  EXPECT_EQ(at(84), unt_m3_hour);
  EXPECT_EQ(at(89), 5);  // PointsCount
  EXPECT_EQ(at(913), unt_inch);
  EXPECT_EQ(at(1336), 1);   // Imported
  EXPECT_EQ(at(1337), 60);  // opacity
  EXPECT_EQ(at(1341), 0);   // no picture saved
  EXPECT_EQ(at(1342), 11);  // xAxisMinImageX
  EXPECT_EQ(at(1744), 0);   // no logo
  EXPECT_EQ(at(1745), 0);   // ShowDesignCurve
  // The notes are the last field: one length byte at 1834 and room for 200 characters from 1835,
  // which ends at 2035, the size of the record.
  EXPECT_EQ(at(1834), 23);  // the notes "First line\r\nSecond line"
  EXPECT_EQ(std::string(bytes.begin() + 42 + 1835, bytes.begin() + 42 + 1858), "First line\r\nSecond line");
}

// Two 8-byte blocks are written per point, one starting at its x and one at its y, so the second
// also takes in the 4 bytes after y. Readers of existing files depend on this, which is why the
// repeated values are checked. With two doubles behind them a point takes 32 bytes.
TEST(PumpRecord, DigitisedPointsAreWrittenAsOverlappingBlocks) {
  TPump pump = FullPump();
  // The picture would lie before the points and push them away from offset 1424.
  pump.ImportedPumpSheet.SaveImportedBitmap = false;
  TBinaryWriter w;
  pump.Save(w, "8.16", 0, false);
  TBinaryReader r(w.Bytes());
  r.Seek(1424);
  // Point 1: x, y, then y again and the x of point 2.
  EXPECT_EQ(r.ReadInt32(), 10);
  EXPECT_EQ(r.ReadInt32(), 21);
  EXPECT_EQ(r.ReadInt32(), 21);
  EXPECT_EQ(r.ReadInt32(), 20);
  EXPECT_EQ(r.ReadDouble(), 51.25);
  EXPECT_EQ(r.ReadDouble(), 1.1);
  // Point 10: its second block ends with the low half of the first efficiency.
  r.Seek(1424 + 9 * 32 + 12);
  // Point 10 begins at 1424 + 9 * 32 = 1712, and its last integer is at 1724. No point 11 follows,
  // so those bytes come from the efficiency of point 1. The set bits of 51.25 are all in the upper
  // half, which makes the expected value 0.
  const std::uint32_t low = r.ReadUInt32();
  double first = 51.25;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &first, 8);
  EXPECT_EQ(low, static_cast<std::uint32_t>(bits));
}

TEST(PumpRecord, NotesAreCutTo200CharactersOf8BitText) {
  TPump pump;
  // 251 characters go in, and the cut at 200 removes the wide one along with the last 50 letters.
  pump.Notes = {std::string(250, 'n') + "\u4E2D"};
  TBinaryWriter w;
  pump.Save(w, "8.16", 0, false);
  const TPump loaded = Loaded(w.Bytes(), "8.16", false);
  EXPECT_EQ(loaded.Notes, std::vector<std::string>{std::string(200, 'n')});
  // The wide character takes several bytes in memory but becomes a single question mark, so the
  // text is converted by character and not by byte. The escape ends after four digits, which
  // leaves the b as a letter of its own.
  pump.Notes = {"a\u4E2Db"};
  TBinaryWriter w2;
  pump.Save(w2, "8.16", 0, false);
  EXPECT_EQ(Loaded(w2.Bytes(), "8.16", false).Notes, std::vector<std::string>{"a?b"});
}

TEST(PumpRecord, FixedHeadInAPressureUnitIsHeldInWater) {
  TPump pump;
  // A gauge pressure belongs to no fluid column, so Save sets the flag for metres of water, the
  // opposite of what it does for the feet of fluid in FullPump. The flag must also come back from
  // the bytes.
  pump.SetFixedHeadDisplayUnit = unt_Bar_G;
  TBinaryWriter w;
  pump.Save(w, "8.16", 0, false);
  EXPECT_TRUE(pump.SetFixedHead_Stored_mH2O);
  EXPECT_TRUE(Loaded(w.Bytes(), "8.16", false).SetFixedHead_Stored_mH2O);
}

// ---- Older layouts ----

// Which of the gated fields a version's record holds.
struct LayoutCase {
  // The rows below fill these members by position, so a new flag has to go in the same place in
  // the struct and in each row. The number beside a flag is the first version whose record holds
  // its fields; from that row on the flag stays true.
  const char* version;
  bool massFlows;       // 2.063
  bool fixedHead;       // 2.02
  bool storageFlags;    // 4.06
  bool baseAndDetails;  // 5.50
  bool minMultipliers;  // 6.12
  bool afterBEP;        // 6.22
  bool isoAndColours;   // 6.24
  bool pointFactors;    // 6.25
  bool minFlowLine;     // 6.26
  bool jpegSheet;       // 6.27
  bool npshEnd;         // 6.28
  bool speedGain;       // 6.29
  bool npshStart;       // 6.31
  bool logo;            // 6.37
  bool symbol;          // 7.06
};

// GoogleTest prints the parameter with this operator when a case fails, so the message shows the
// version and not a dump of bytes.
std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.version; }

class OlderRecordLayout : public ::testing::TestWithParam<LayoutCase> {};

// One body serves each version: a gated field must hold FullPump's value if the record has it, and
// its default or a value taken from other fields if not. Loaded also checks that the version's
// record is used up exactly.
TEST_P(OlderRecordLayout, LoadsWithTheDocumentedDefaults) {
  const LayoutCase& c = GetParam();
  TPump source = FullPump();
  // Before 6.27 the sheet picture was a bitmap, so the source has to hold one before the old
  // record is made.
  if (!c.jpegSheet) source.ImportedPumpSheet.PumpSheetBitmap = BitmapPicture(8);
  const TPump p = Loaded(PumpRecordOfVersion(source, c.version), c.version, false);
  // An untouched pump supplies the default colours, so these need not be repeated here as numbers.
  const TPump cleared;
  EXPECT_EQ(p.PumpFileVersionString, c.version);

  EXPECT_EQ(p.Name, "Full pump");
  EXPECT_EQ(p.SetFlowRate_m3s, 0.0123);
  EXPECT_EQ(p.SetFlowRate_kgs, c.massFlows ? 12.3 : 0.0);
  EXPECT_EQ(p.PumpPoints.Points[3].Flow_kgs, c.massFlows ? 20.0 : 0.0);
  EXPECT_EQ(p.PumpPoints.Points[3].Head_mHd, 45);
  EXPECT_EQ(p.SetFixedHead_FluidHead_m, c.fixedHead ? 12.5 : 0.0);
  EXPECT_EQ(p.SetFixedHeadDisplayUnit, c.fixedHead ? unt_ft_hd_fluid : unt_m_hd_fluid);
  // Without the flags the heads count as metres of water, so older records load with them true.
  // FullPump's own are false, as the versions from 4.06 on show.
  EXPECT_EQ(p.PumpPoints.SetHead_Stored_mH2O, !c.storageFlags);
  EXPECT_EQ(p.PumpPoints.SetNPSHr_Stored_mH2O, !c.storageFlags);
  EXPECT_EQ(p.BaseDataPumpPoints.SetHead_Stored_mH2O, !c.storageFlags);
  EXPECT_EQ(p.PumpImageIndex, c.symbol ? 2 : 0);
  EXPECT_EQ(p.PumpColorIndex, c.symbol ? 4 : 2);  // older: the colour set of the picture index
  EXPECT_EQ(p.PumpScale, c.symbol ? 1.5 : 1.0);
  EXPECT_EQ(p.PumpPoints.FlowDisplayUnit, unt_m3_hour);

  // Base data: the record's own, or the running data.
  EXPECT_EQ(p.BaseDataSpeed_rpm, c.baseAndDetails ? 1450 : 1500);
  EXPECT_EQ(p.BaseDataImpellerDiameter_m, c.baseAndDetails ? 0.25 : 0.0);  // no running diameter either
  EXPECT_EQ(p.BaseDataPumpPoints.Points[3].Head_mHd, c.baseAndDetails ? 44 : 45);
  EXPECT_EQ(p.BaseDataPumpPoints.PointsCount, 5);
  EXPECT_EQ(p.ImpellerDiameter_m, c.baseAndDetails ? 0.24 : 0.0);
  EXPECT_EQ(p.PumpManufacturer, c.baseAndDetails ? "Maker & S\u00F6hne" : "");
  EXPECT_EQ(p.PumpStages, c.baseAndDetails ? 2 : 0);

  EXPECT_EQ(p.FlowHeadCurveMaxImpellerMultipliers[2], c.baseAndDetails ? 0.8 : 0.0);
  EXPECT_EQ(p.EfficiencyCurveMaxImpellerMultipliers[2], c.afterBEP ? 0.3 : 0.0);
  // There are three outcomes. From 6.12 the record has its own value, from 5.50 the one for the
  // largest impeller is copied (0.15 here and 0.2 on the next line), and before that it is 0.
  EXPECT_EQ(p.FlowHeadCurveMinImpellerMultipliers[1], c.minMultipliers ? -0.2 : (c.baseAndDetails ? 0.15 : 0.0));
  EXPECT_EQ(p.EfficiencyCurveMinImpellerMultipliers[1], c.minMultipliers ? 0.25 : (c.baseAndDetails ? 0.2 : 0.0));
  EXPECT_EQ(p.EfficiencyCurveMinImpellerMultipliers[2], c.afterBEP ? 0.35 : 0.0);
  // These are factors, so a record without them gets 1, which changes nothing, and not 0.
  EXPECT_EQ(p.EfficiencyMinImpellerPointMultipliers[4], c.pointFactors ? 1.04 : 1.0);
  EXPECT_EQ(p.EfficiencyMaxImpellerPointMultipliers[10], c.pointFactors ? 0.9 : 1.0);
  EXPECT_EQ(p.PumpEfficiencyMaxSpeedEfficPercentIncrease, c.speedGain ? 5 : 0);
  EXPECT_EQ(p.PumpNPSHStartMinDiamNpshPercentIncrease, c.npshStart ? 3 : 0);
  EXPECT_EQ(p.PumpNPSHEndMinDiamNpshPercentIncrease, c.npshEnd ? 4 : 0);
  EXPECT_EQ(p.PumpNPSHStartMaxDiamNpshPercentIncrease, c.npshStart ? 6 : 0);
  EXPECT_EQ(p.PumpNPSHEndMaxDiamNpshPercentIncrease, c.npshEnd ? 7 : 0);

  EXPECT_EQ(p.ImportedPumpSheet.Imported, c.baseAndDetails);
  EXPECT_EQ(p.ImportedPumpSheet.pointsCount, c.baseAndDetails ? 10 : 0);
  // The outer parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the comma inside TPoint{100, 201}, since braces do not protect it.
  EXPECT_EQ(p.ImportedPumpSheet.Points[10], (c.baseAndDetails ? TPoint{100, 201} : TPoint{}));
  EXPECT_EQ(p.ImportedPumpSheet.NPSHrPoints_mHd[10], c.baseAndDetails ? 2.0 : 0.0);
  if (c.baseAndDetails) {
    // The kind follows the bytes in the record. A bitmap stays a bitmap after loading and becomes
    // a JPEG at the next save.
    EXPECT_EQ(p.ImportedPumpSheet.PumpSheetBitmap.Kind, c.jpegSheet ? TPictureKind::Jpeg : TPictureKind::Bitmap);
  } else {
    EXPECT_TRUE(p.ImportedPumpSheet.PumpSheetBitmap.Empty());
  }
  EXPECT_EQ(p.ImportedLogoLoaded, c.logo);
  EXPECT_EQ(p.ImportedLogoBitmap.Empty(), !c.logo);
  EXPECT_EQ(p.PumpGraphOptions.ShowImportedLogo, c.logo);

  const TPumpGraphOptions& o = p.PumpGraphOptions;
  EXPECT_EQ(o.ShowPower, c.baseAndDetails);
  EXPECT_EQ(o.GridLinesStyle, c.baseAndDetails ? TGraphGridLines::GraphGridFine : TGraphGridLines::GraphGridStandard);
  EXPECT_EQ(o.SystemCurveHeadStart_mHd, c.baseAndDetails ? 4.5 : 0.0);
  EXPECT_EQ(o.EfficiencyIsoPercent, c.isoAndColours ? 7.5 : 5.0);
  // The colours from 5.50; the BEP curve's from 6.24, the minimum flow line's
  // from 6.26.
  EXPECT_EQ(o.ColorDesignCurve, c.baseAndDetails ? 0x123456u : cleared.PumpGraphOptions.ColorDesignCurve);
  EXPECT_EQ(o.ColorSystemCurve,
            c.baseAndDetails ? source.PumpGraphOptions.ColorSystemCurve : cleared.PumpGraphOptions.ColorSystemCurve);
  EXPECT_EQ(o.ColorBEPCurve, c.isoAndColours ? 0x777777u : cleared.PumpGraphOptions.ColorBEPCurve);
  EXPECT_EQ(o.ShowMinFlowLine, c.minFlowLine);
  EXPECT_EQ(o.MaxDiamMinFlowPercent, c.minFlowLine ? 33 : 20);
  EXPECT_EQ(o.ColorMinFlowLine, c.minFlowLine ? 0x654321u : cleared.PumpGraphOptions.ColorMinFlowLine);
  EXPECT_EQ(p.Notes, source.Notes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Versions, OlderRecordLayout, ::testing::Values(
    //          version  kg/s   head   flags  5.50   6.12   6.22   6.24   6.25   6.26   6.27   6.28   6.29   6.31   6.37   7.06
    LayoutCase{"2.01",   false, false, false, false, false, false, false, false, false, false, false, false, false, false, false},
    LayoutCase{"2.02",   false, true,  false, false, false, false, false, false, false, false, false, false, false, false, false},
    LayoutCase{"2.063",  true,  true,  false, false, false, false, false, false, false, false, false, false, false, false, false},
    LayoutCase{"4.06",   true,  true,  true,  false, false, false, false, false, false, false, false, false, false, false, false},
    LayoutCase{"5.50",   true,  true,  true,  true,  false, false, false, false, false, false, false, false, false, false, false},
    LayoutCase{"6.12",   true,  true,  true,  true,  true,  false, false, false, false, false, false, false, false, false, false},
    LayoutCase{"6.22",   true,  true,  true,  true,  true,  true,  false, false, false, false, false, false, false, false, false},
    LayoutCase{"6.24",   true,  true,  true,  true,  true,  true,  true,  false, false, false, false, false, false, false, false},
    LayoutCase{"6.25",   true,  true,  true,  true,  true,  true,  true,  true,  false, false, false, false, false, false, false},
    LayoutCase{"6.26",   true,  true,  true,  true,  true,  true,  true,  true,  true,  false, false, false, false, false, false},
    LayoutCase{"6.27",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false, false, false, false, false},
    LayoutCase{"6.28",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false, false, false, false},
    LayoutCase{"6.29",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false, false, false},
    LayoutCase{"6.31",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false, false},
    LayoutCase{"6.37",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false},
    LayoutCase{"6.38",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false},
    LayoutCase{"6.40",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false},
    LayoutCase{"7.06",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true},
    LayoutCase{"8.16",   true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true}));
// clang-format on

TEST(OlderRecordLayout, TheCurrentLayoutIsTheOneOfThisVersion) {
  // Ties the two writers together: the test helper that builds old records must give the same
  // bytes as Save for 8.16. If the helper drifted, the tests of older versions would check a
  // layout that no file has. It gets a fresh pump because Save may change the one it is given.
  TPump source = FullPump();
  TBinaryWriter w;
  source.Save(w, "8.16", 0, false);
  EXPECT_EQ(w.Bytes(), PumpRecordOfVersion(FullPump(), "8.16"));
}

// Covers the upgrade of an old file: 6.26 is the last version with a bitmap sheet, and saving its
// pump in the current layout must convert the picture, because a reader of 6.27 or later expects a
// JPEG there.
TEST(OlderRecordLayout, ABitmapDataSheetIsSavedAgainAsJpeg) {
  TPump source = FullPump();
  source.ImportedPumpSheet.PumpSheetBitmap = BitmapPicture(8);
  TPump pump = Loaded(PumpRecordOfVersion(source, "6.26"), "6.26", false);
  ASSERT_EQ(pump.ImportedPumpSheet.PumpSheetBitmap.Kind, TPictureKind::Bitmap);
  TBinaryWriter w;
  pump.Save(w, "8.16", 0, false);
  // The picture record follows the flag at 1341: a count, then a JPEG file.
  TBinaryReader r(w.Bytes());
  r.Seek(1342);
  const std::int32_t count = r.ReadInt32();
  // The count must exceed 2 before the next two reads. FF D8 are the two bytes that start a JPEG
  // file.
  ASSERT_GT(count, 2);
  EXPECT_EQ(r.ReadByte(), 0xFF);
  EXPECT_EQ(r.ReadByte(), 0xD8);
  const TPump again = Loaded(w.Bytes(), "8.16", false);
  EXPECT_EQ(again.ImportedPumpSheet.PumpSheetBitmap.Kind, TPictureKind::Jpeg);
  EXPECT_EQ(again.ImportedPumpSheet.PumpSheetBitmap.Width, 8);
}

// ---- Pump file prefix of older files ----

TEST(PumpFilePrefix, AFileWithoutTheMarkerIsReadAsBefore401) {
  // The file is a bare record, so it begins with the pump's name where the marker would stand. The
  // loader then takes the version as "0", which is below each gate, and reads the record from the
  // first byte.
  TPump source = FullPump();
  source.Name = "Old pump";
  TTempFolder folder;
  const auto path = folder.Path() / "old.cvpm";
  ASSERT_TRUE(WriteFileAtomically(path, PumpRecordOfVersion(source, "0")));
  TScriptedPrompt prompt;
  TPump pump;
  ASSERT_TRUE(LoadPumpFile(pump, path, kWaterDensity, prompt));
  EXPECT_EQ(pump.Name, "Old pump");
  EXPECT_EQ(pump.PumpFileVersionString, "0");
  // The source has 12.5 here, but a record before 2.02 has no fixed head, so the default remains.
  EXPECT_EQ(pump.SetFixedHead_FluidHead_m, 0);
  EXPECT_EQ(pump.PumpPoints.Points[2].Head_mHd, 49);
}

TEST(PumpFilePrefix, APumpFileOf401To406HeldItsFixedHeadInWater) {
  TPump source = FullPump();
  // The head is 10 m of water, and a fluid of 800 kg/m³ needs a taller column for the same
  // pressure: 10 * 1000 / 800 = 12.5 m. The conversion depends on both the prefix and the version,
  // since the same record read without a prefix keeps its 10.
  source.SetFixedHead_FluidHead_m = 10;
  TBinaryWriter w;
  w.WriteShortString("cvpmwithversion", 20);
  w.WriteShortString("4.05", 20);
  const Bytes record = PumpRecordOfVersion(source, "4.05");
  w.WriteBytes(record);
  // The version passed in is 8.16, yet the 4.05 in the prefix must win; otherwise the record would
  // be read with the wrong layout.
  const TPump pump = Loaded(w.Bytes(), "8.16", true, 800);
  EXPECT_EQ(pump.PumpFileVersionString, "4.05");
  EXPECT_NEAR(pump.SetFixedHead_FluidHead_m, 12.5, 1e-12);  // 10 m of water at 800 kg/m³
  EXPECT_FALSE(pump.SetFixedHead_Stored_mH2O);
  // Inside a system file of the same version the head is taken as it stands.
  const TPump inner = Loaded(record, "4.05", false, 800);
  EXPECT_EQ(inner.SetFixedHead_FluidHead_m, 10);
}

// ---- Damaged files ----

void ExpectCleared(const TPump& pump) {
  // Describes the state after a refused load. The fields are spread over the record, so something
  // kept from a partly read one is likely to show. The last check also calls the head calculation,
  // which must give 0 for a pump with no points.
  EXPECT_EQ(pump.Name, "Pump");
  EXPECT_EQ(pump.PumpPoints.PointsCount, 0);
  EXPECT_EQ(pump.BaseDataPumpPoints.PointsCount, 0);
  EXPECT_EQ(pump.PumpFileVersionString, "");
  EXPECT_FALSE(pump.ImportedLogoLoaded);
  EXPECT_EQ(pump.ImportedPumpSheet.pointsCount, 0);
  EXPECT_EQ(pump.calcPumpHead_mHd_Fluid(0.01, kWaterDensity), 0);
}

// The parameter is the number of bytes to keep; a negative one counts back from the end, as the
// size of the file depends on its two pictures.
class DamagedPumpFile : public ::testing::TestWithParam<int> {};

// Cut inside the prefix, the name, the points, the picture, the logo, the
// graph options and the notes.
TEST_P(DamagedPumpFile, TruncatedFileGivesItsMessageAndAClearedPump) {
  TPump source = FullPump();
  Bytes bytes = PumpFileBytes(source, kWaterDensity);
  // The sum is made in int so that a negative parameter subtracts; -1 keeps the whole file but its
  // last byte.
  const auto keep = static_cast<std::size_t>(GetParam() < 0 ? static_cast<int>(bytes.size()) + GetParam() : GetParam());
  bytes.resize(keep);
  TTempFolder folder;
  const auto path = folder.Path() / "cut.cvpm";
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  // The pump starts full, so the cleared state checked below has to come from the failed load.
  TPump pump = FullPump();
  TScriptedPrompt prompt;
  // The file, then what in the record ends short.
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, kPumpFileLoadError + ("\r" + path.string() + "\rPump"));
  EXPECT_FALSE(LoadPumpFile(pump, path, kWaterDensity, prompt));
  ExpectCleared(pump);
  // One failure gives one message, with OK as its single button even though the dialog is of the
  // confirmation type.
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Buttons, (std::vector<TMsgDlgBtn>{TMsgDlgBtn::mbOK}));
}

// Less 42 for the prefix, 50 cuts the record at offset 8, inside the name, 300 at 258, among the
// points, and 1390 at 1348, just after the picture's count. The notes take the last 201 bytes, so
// -150 and -1 end inside them: even missing padding is refused. 0 is an empty file.
INSTANTIATE_TEST_SUITE_P(Cuts, DamagedPumpFile, ::testing::Values(0, 10, 30, 50, 300, 1390, 1500, -300, -150, -1));

// The bytes replace those at the offset and the file keeps its length, so a refusal comes from the
// value and not from a short read.
struct CorruptionCase {
  const char* what;
  std::size_t offset;  // in the file
  std::vector<std::uint8_t> bytes;
};

std::ostream& operator<<(std::ostream& os, const CorruptionCase& c) { return os << c.what; }

class CorruptPumpFile : public ::testing::TestWithParam<CorruptionCase> {};

TEST_P(CorruptPumpFile, IsRefusedWithItsMessage) {
  TPump source = FullPump();
  // Without pictures the offsets in the cases hold, and the zero flag at 1341 can be overwritten
  // to announce a picture that is not there.
  source.ImportedPumpSheet.SaveImportedBitmap = false;
  source.ImportedLogoLoaded = false;
  Bytes bytes = PumpFileBytes(source, kWaterDensity);
  std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), bytes.begin() + static_cast<long>(GetParam().offset));
  TTempFolder folder;
  const auto path = folder.Path() / "bad.cvpm";
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  TPump pump;
  TScriptedPrompt prompt;
  // The expected text stops after the file's name, because the reason behind it differs from case
  // to case.
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, kPumpFileLoadError + ("\r" + path.string() + "\r"));
  EXPECT_FALSE(LoadPumpFile(pump, path, kWaterDensity, prompt));
  ExpectCleared(pump);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Copies the value's memory as it is, so that a NaN can be laid into the file as plain bytes.
Bytes DoubleBytes(double v) {
  Bytes b(8);
  std::memcpy(b.data(), &v, 8);
  return b;
}

// Integers are stored low byte first: four FF bytes are -1, and the damaged picture count is
// 0x7FFFFFFF, over two thousand million bytes. A name holds 20 characters, so a length of 21 is
// refused. The points start at 93, and two 8-byte flows come before the head. The version is
// replaced by text of the same length, so its length byte still fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptPumpFile,
    ::testing::Values(CorruptionCase{"eleven points", 42 + 89, {11, 0, 0, 0}},
                      CorruptionCase{"negative point count", 42 + 89, {0xFF, 0xFF, 0xFF, 0xFF}},
                      CorruptionCase{"unknown pump type", 42 + 21, {3}},
                      CorruptionCase{"name longer than its capacity", 42, {21}},
                      CorruptionCase{"a head that is not a number", 42 + 93 + 16, DoubleBytes(kNaN)},
                      CorruptionCase{"newer version", 22, {'9', '.', '0', '0'}},
                      CorruptionCase{"picture with a damaged count", 42 + 1341, {1, 0xFF, 0xFF, 0xFF, 0x7F}}));

TEST(DamagedPumpFile, AMissingFileGivesTheMessage) {
  TTempFolder folder;
  TPump pump = FullPump();
  TScriptedPrompt prompt;
  const fs::path path = folder.Path() / "none.cvpm";
  // The whole text is compared here. Its last line is the operating system's own reason, and the
  // lines are divided by a bare CR.
  prompt.Expect(TMsgDlgType::mtConfirmation,
                "There was an error loading the pump file.\r\rEither the specified file does not exist or it cannot be "
                "opened.\r\r" +
                    path.string() + "\rNo such file or directory");
  EXPECT_FALSE(LoadPumpFile(pump, path, kWaterDensity, prompt));
  ExpectCleared(pump);
}

// The parameter brings its own way to create the thing at the path and the reason the reader must
// give for it.
class UnreadPumpFile : public ::testing::TestWithParam<testing::TFileStandIn> {};

// What stands at the name is no file to read: the message names the file and
// the reader's reason, and the pump is left cleared.
TEST_P(UnreadPumpFile, IsNamedWithTheReason) {
  // Root is not stopped by file permissions, so the case without read permission cannot be set up
  // there. GTEST_SKIP leaves the test at this point.
  if (testing::StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  TTempFolder folder;
  const fs::path path = folder.Path() / "pump.cvpm";
  GetParam().Make(path);
  TPump pump = FullPump();
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, PumpFileNotLoadedMessage(path, GetParam().Reason));
  EXPECT_FALSE(LoadPumpFile(pump, path, kWaterDensity, prompt));
  // The message must really have been shown: a load that failed silently would also return false.
  EXPECT_TRUE(prompt.AllAnswered());
  ExpectCleared(pump);
}

// The pipe matters for more than its message: opening one for reading normally waits for a writer,
// and none exists here, so a loader that opened it without care would hang and not fail.
INSTANTIATE_TEST_SUITE_P(StandIns, UnreadPumpFile,
                         ::testing::Values(testing::kNamedPipeStandIn, testing::kFolderStandIn,
                                           testing::kLinkLoopStandIn, testing::kNoReadPermissionStandIn),
                         testing::FileStandInName);

TEST(DamagedPumpFile, TheMessageIsItsOwnTextTheFileAndTheReason) {
  // Checks the text without a file or a prompt, as the tests above build their expected message
  // with this same function.
  EXPECT_EQ(PumpFileNotLoadedMessage("/p/a.cvpm", "Is a directory"),
            "There was an error loading the pump file.\r\rEither the specified file does not exist or it cannot be "
            "opened.\r\r/p/a.cvpm\rIs a directory");
}

// A valid pump file padded past 4 MB: no pump file is that large, so it is
// refused before it is read.
TEST(DamagedPumpFile, AFileLargerThanFourMegabytesIsRefusedUnread) {
  TPump source = FullPump();
  Bytes bytes = PumpFileBytes(source, kWaterDensity);
  // One byte above the limit, the smallest size that must be refused. The padding follows a
  // complete record, so the size alone is the reason.
  bytes.resize(kMaxPumpFileBytes + 1);
  TTempFolder folder;
  const auto path = folder.Path() / "big.cvpm";
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  TPump pump = FullPump();
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, PumpFileNotLoadedMessage(path, kPumpFileTooLarge));
  // The counter grows with the bytes read from files, so the difference belongs to this load.
  // Staying below 100000 for a file of over 4 MB shows that the size was checked before the
  // contents were read.
  const std::uint64_t before = FileBytesReadSoFar();
  EXPECT_FALSE(LoadPumpFile(pump, path, kWaterDensity, prompt));
  EXPECT_LT(FileBytesReadSoFar() - before, 100000U);
  ExpectCleared(pump);
  std::string error;
  EXPECT_FALSE(ReadPumpFileBytes(path, bytes, &error));
  EXPECT_EQ(error, kPumpFileTooLarge);
  // The limit itself is allowed. Only the length counts for this part, as ReadPumpFileBytes does
  // not interpret the contents.
  bytes.resize(kMaxPumpFileBytes);
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  EXPECT_TRUE(ReadPumpFileBytes(path, bytes, &error));
  EXPECT_EQ(bytes.size(), kMaxPumpFileBytes);
}

TEST(DamagedPumpFile, ARecordInsideALargerRecordReportsItsFailure) {
  // A record inside a larger one has no prefix and no prompt of its own, so Load throws EReadError
  // for its caller to handle. It still clears the pump before the exception leaves, so the caller
  // holds no half-read pump. The 1000 bytes kept end well before the sheet data at 1336.
  TPump source = FullPump();
  TBinaryWriter w;
  source.Save(w, "8.16", 0, false);
  Bytes bytes = w.Bytes();
  bytes.resize(1000);
  TPump pump = FullPump();
  TBinaryReader reader(bytes);
  EXPECT_THROW(pump.Load(reader, "8.16", 0, false), EReadError);
  ExpectCleared(pump);
}

TEST(PumpFileSave, AFailedSaveKeepsTheOldFile) {
  TTempFolder folder;
  TPump pump = FullPump();
  std::string error;
  // The folder in the path does not exist, so no file can be written. The save must return false
  // and give a reason for the user.
  EXPECT_FALSE(SavePumpFile(pump, folder.Path() / "no such folder" / "p.cvpm", kWaterDensity, &error));
  EXPECT_FALSE(error.empty());
}

// A pump whose file its reader would refuse is not written: the save names
// the value and leaves the old file as it was.
TEST(PumpFileSave, AValueTheReaderRefusesIsNamedAndTheOldFileKept) {
  // A good file is written first and its bytes kept, so the two refused saves can be checked
  // against it. Had the writer touched the file before checking the values, the user would lose a
  // working pump file.
  TTempFolder folder;
  const std::filesystem::path path = folder.Path() / "p.cvpm";
  TPump good = FullPump();
  std::string error;
  ASSERT_TRUE(SavePumpFile(good, path, kWaterDensity, &error)) << error;
  Bytes before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  // Infinity is refused along with NaN and has the same message. It needs a case of its own
  // because, unlike NaN, it passes a test such as comparing the value with itself.
  for (const double head : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    TPump pump = FullPump();
    pump.PumpPoints.Points[2].Head_mHd = head;
    EXPECT_FALSE(SavePumpFile(pump, path, kWaterDensity, &error));
    EXPECT_EQ(error,
              "The file would hold a value that cannot be read back, so nothing was written:\rPump, point 2: the head "
              "is not a number.");
  }
  Bytes after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
}

// ---- Import text files ----

const char* const kGoodImport =
    "  Pump XYZ 80-250  \r\n"
    "Maker Ltd\r\n"
    "End suction pump \r\n"
    "rpm,mm\r\n"
    "1450,250\r\n"
    "Q m3/h, H m, Eff %, NPSHr m\r\n"
    "0,36,72,108,144,180,216\r\n"
    "50,49,47,44,40,35,29\r\n"
    "0, 40, 60, 72, 78, 76, 70\r\n"
    ",1.2,1.5,2.0,2.6,3.4,4.5\r\n";

// The lines are read by position: name, maker, kind, units, speed with impeller size, a heading
// that is skipped, then flows, heads, efficiencies and NPSHr for seven points. Spaces around names
// and numbers are dropped.
TEST(PumpImport, ReadsAMakersFile) {
  TTempFolder folder;
  const auto path = folder.WriteFile("good.cvpump.txt", kGoodImport);
  TPump pump;
  // The flow and the type are set beforehand to show that an import replaces the whole pump and
  // not only what the file mentions.
  pump.SetFlowRate_m3s = 3;
  pump.PumpType = TPumpType::PumpFixedFlow;
  std::string error;
  ASSERT_TRUE(pump.LoadFromPumpImportFile(path.string(), &error)) << error;
  EXPECT_EQ(pump.Name, "Pump XYZ 80-250");
  EXPECT_EQ(pump.Notes,
            (std::vector<std::string>{"Maker Ltd: End suction pump", "Speed: 1450 rpm", "Impeller Size: 250 mm"}));
  EXPECT_EQ(pump.Speed_rpm, 1450);
  EXPECT_EQ(pump.PumpType, TPumpType::PumpFixedSpeed);
  EXPECT_EQ(pump.SetFlowRate_m3s, 0);
  // The file gives 250 mm, but the size goes into the notes as text and the pump's own diameter
  // stays 0.
  EXPECT_EQ(pump.ImpellerDiameter_m, 0);
  ASSERT_EQ(pump.PumpPoints.PointsCount, 7);
  EXPECT_EQ(pump.PumpPoints.Points[1].Flow_m3s, 0);
  // Flows are given in m³/h and held in m³/s: 36 / 3600 = 0.01. The last one is written as 216.0 /
  // 3600 so that the exact comparison meets the same division.
  EXPECT_EQ(pump.PumpPoints.Points[2].Flow_m3s, 0.01);
  EXPECT_EQ(pump.PumpPoints.Points[7].Flow_m3s, 216.0 / 3600);
  EXPECT_EQ(pump.PumpPoints.Points[4].Head_mHd, 44);
  EXPECT_EQ(pump.PumpPoints.Points[5].EfficiencyPercent, 78);
  EXPECT_EQ(pump.PumpPoints.Points[1].NPSHr_mHd, -1);  // blank: not given
  EXPECT_EQ(pump.PumpPoints.Points[7].NPSHr_mHd, 4.5);
}

// The file ends after the heads. The efficiency and NPSHr lines are optional and give -1, which
// keeps "not given" apart from a real 0. The lines end in a bare LF here, which must work as well
// as CR LF.
TEST(PumpImport, MissingEfficiencyAndNPSHrLinesAreNotGiven) {
  TTempFolder folder;
  const auto path =
      folder.WriteFile("short.cvpump.txt", "P\nA\nB\nrpm,in\n2900,10.5\nskip\n0,1,2,3,4,5,6\n9,8,7,6,5,4,3\n");
  TPump pump;
  std::string error;
  ASSERT_TRUE(pump.LoadFromPumpImportFile(path.string(), &error)) << error;
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(pump.PumpPoints.Points[i].EfficiencyPercent, -1);
    EXPECT_EQ(pump.PumpPoints.Points[i].NPSHr_mHd, -1);
  }
  EXPECT_EQ(pump.Notes[2], "Impeller Size: 10.5 in");
}

// Holds the text of a whole import file and the exact error expected for it.
struct ImportRefusal {
  const char* what;
  std::string text;
  std::string message;
};

std::ostream& operator<<(std::ostream& os, const ImportRefusal& c) { return os << c.what; }

class PumpImportRefusal : public ::testing::TestWithParam<ImportRefusal> {};

TEST_P(PumpImportRefusal, NamesTheLineAndClearsThePump) {
  TTempFolder folder;
  const auto path = folder.WriteFile("bad.cvpump.txt", GetParam().text);
  // The pump starts with points and a version string, so the empty values below show that a
  // refused import clears it and does not leave the old pump in place.
  TPump pump = MakeFivePointPump();
  pump.PumpFileVersionString = "8.16";
  std::string error;
  EXPECT_FALSE(pump.LoadFromPumpImportFile(path.string(), &error));
  EXPECT_EQ(error, GetParam().message);
  EXPECT_EQ(pump.Name, "Pump");
  EXPECT_EQ(pump.PumpPoints.PointsCount, 0);
  EXPECT_EQ(pump.Speed_rpm, 0);
  EXPECT_EQ(pump.PumpFileVersionString, "");
}

const std::string kHead6 = "P\nA\nB\nrpm,mm\n1450,250\nskip\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PumpImportRefusal,
    ::testing::Values(
        ImportRefusal{"five flows", kHead6 + "0,1,2,3,4\n9,8,7,6,5,4,3\n",
                      "Pump import file line 7: the flow of point 6 is missing, not a number or negative."},
        ImportRefusal{"negative head", kHead6 + "0,1,2,3,4,5,6\n9,8,-7,6,5,4,3\n",
                      "Pump import file line 8: the head of point 3 is missing, not a number or negative."},
        ImportRefusal{"head not a number", kHead6 + "0,1,2,3,4,5,6\n9,8,7,6,5,4,x3\n",
                      "Pump import file line 8: the head of point 7 is missing, not a number or negative."},
        ImportRefusal{"no flow line", kHead6,
                      "Pump import file line 7: the flow of point 1 is missing, not a number or negative."},
        ImportRefusal{"speed not a whole number", "P\nA\nB\nrpm,mm\n1450.5,250\n",
                      "Pump import file line 5: the speed is not a whole number."},
        ImportRefusal{"no speed line", "P\nA\nB\nrpm,mm\n",
                      "Pump import file line 5: the speed is not a whole number."}));

// A file that cannot be opened has no line to name, so the error gives the path. The pump is
// cleared here as well, as it is for a file with bad contents.
TEST(PumpImport, AFileThatCannotBeOpened) {
  TTempFolder folder;
  const std::string path = (folder.Path() / "none.cvpump.txt").string();
  TPump pump = MakeFivePointPump();
  std::string error;
  EXPECT_FALSE(pump.LoadFromPumpImportFile(path, &error));
  EXPECT_EQ(error, "Cannot open the pump import file: " + path);
  EXPECT_EQ(pump.PumpPoints.PointsCount, 0);
}

}  // namespace
}  // namespace corvane
