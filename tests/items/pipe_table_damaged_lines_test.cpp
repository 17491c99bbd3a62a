// A line of a pipe-size or nominal-size table that does not read (a field
// that is no number, infinite or out of the double range, a missing
// separator) is left out, the next line taking its place, and the first such
// line is named with its file and number; the table's other sizes are read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/pipe_diameter_set.h"
#include "items/pipe_nominal_size_set.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;
using testing::TTempFolder;

constexpr double kInchInMetres = 0.0254;

// The nine fields of a size line: outer diameter (in) as given, the other
// numbers fixed.
std::vector<std::string> SizeFields(const std::string& outer_in) {
  return {"Steel", "Sch 40", "0.001800000", "50", "50 mm", "2 in", "0.154000000", outer_in, "3.653000000"};
}

std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : "~|~") + fields[i];
  return line;
}

std::string TableText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TTextFileReader DamagedTableReader(const std::string& text) {
  return TTextFileReader(std::vector<std::uint8_t>(text.begin(), text.end()));
}

struct FieldValue {
  std::size_t field;  // 0-based: 2 roughness, 3 nominal size, 6 wall, 7 outer, 8 weight
  const char* text;
};

void PrintTo(const FieldValue& c, std::ostream* os) { *os << "field " << c.field + 1 << " = " << c.text; }

class PipeTableValueNoLineCarries : public ::testing::TestWithParam<FieldValue> {};

// Sizes of 1.315, 2.375 and 4.5 in, the second damaged: it is named and the
// other two are read, in both kinds of table, whatever line it stands on.
TEST_P(PipeTableValueNoLineCarries, IsLeftOutAndNamed) {
  const FieldValue& c = GetParam();
  std::vector<std::string> damaged = SizeFields("2.375");
  damaged[c.field] = c.text;
  for (const bool user : {false, true}) {
    for (int at = 1; at <= 3; ++at) {
      std::vector<std::string> lines = {Join(SizeFields("1.315")), Join(SizeFields("4.5"))};
      lines.insert(lines.begin() + (at - 1), Join(damaged));
      TPipeDiameterSet set(5);
      TTextFileReader reader = DamagedTableReader(TableText(lines));
      TScriptedPrompt prompt;  // no message: the caller names the line
      int damagedLine = -1;
      const bool read = user ? set.LoadUserPipes_DiameterData_FromText(reader, "t", "1.05", prompt, &damagedLine)
                             : set.LoadFromText_DiameterData(reader, "t", "1.05", prompt, &damagedLine);
      EXPECT_TRUE(read) << (user ? "user" : "program") << " table, line " << at;
      EXPECT_EQ(damagedLine, at) << (user ? "user" : "program") << " table";
      ASSERT_EQ(set.pPipeCount(), 2);
      EXPECT_NEAR(set.GetPipeDiameterData(1).OuterDiameter_m, 1.315 * kInchInMetres, 1e-15);
      EXPECT_NEAR(set.GetPipeDiameterData(2).OuterDiameter_m, 4.5 * kInchInMetres, 1e-15);
      EXPECT_EQ(set.GetPipeDiameterData(3).OuterDiameter_m, 0.0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Values, PipeTableValueNoLineCarries,
                         ::testing::Values(FieldValue{2, "nan"}, FieldValue{2, "inf"}, FieldValue{2, "1e309"},
                                           FieldValue{3, "nan"}, FieldValue{3, "inf"}, FieldValue{3, "99999999999"},
                                           FieldValue{6, "NaN"}, FieldValue{6, "-inf"}, FieldValue{6, "-1e309"},
                                           FieldValue{7, "nan"}, FieldValue{7, "INF"}, FieldValue{7, "1e400"},
                                           FieldValue{7, "infinity"}, FieldValue{8, "nan"}, FieldValue{8, "-inf"},
                                           FieldValue{8, "1e309"}, FieldValue{8, ""}));

class PipeTableValueTheLineCarries : public ::testing::TestWithParam<FieldValue> {};

// The finite values of the double range read as the numbers they are.
TEST_P(PipeTableValueTheLineCarries, IsRead) {
  const FieldValue& c = GetParam();
  std::vector<std::string> fields = SizeFields("2.375");
  fields[c.field] = c.text;
  TPipeDiameterSet set(5);
  TTextFileReader reader = DamagedTableReader(TableText({Join(SizeFields("1.315")), Join(fields)}));
  TScriptedPrompt prompt;
  int damagedLine = -1;
  EXPECT_TRUE(set.LoadFromText_DiameterData(reader, "t", "1.05", prompt, &damagedLine));
  EXPECT_EQ(damagedLine, 0);
  EXPECT_EQ(set.pPipeCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Values, PipeTableValueTheLineCarries,
                         ::testing::Values(FieldValue{2, "0"}, FieldValue{2, "-1"}, FieldValue{2, "1e-300"},
                                           FieldValue{6, "5e-324"}, FieldValue{7, "1e308"}, FieldValue{8, "-1e308"}));

// Read without a caller to name it, a program table says which line of which
// file it left out.
TEST(PipeTableDamagedLine, AProgramTableReadAloneNamesTheFileAndTheLine) {
  std::vector<std::string> damaged = SizeFields("2.375");
  damaged[7] = "nan";
  TPipeDiameterSet set(5);
  TTextFileReader reader =
      DamagedTableReader(TableText({Join(SizeFields("1.315")), Join(damaged), Join(SizeFields("4.5")), ""}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, "Error in File: /p/Steel.cvpi\r\rCode -01: Error on line number 2");
  EXPECT_TRUE(set.LoadFromText_DiameterData(reader, "/p/Steel.cvpi", "1.05", prompt));
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(set.pPipeCount(), 2);
  EXPECT_NEAR(set.GetPipeDiameterData(2).OuterDiameter_m, 4.5 * kInchInMetres, 1e-15);
}

// The folder's default nominal-size table and a program table, each with a
// line that does not read: their other sizes are in the set, their material
// entry is made, and each table is named with the line (1 is the header).
TEST(PipeTableDamagedLine, TheSetReadsTheOtherSizesAndNamesEachTable) {
  TTempFolder folder;
  std::vector<std::string> infinite = SizeFields("3.5");
  infinite[0] = infinite[1] = "Default";
  infinite[6] = "inf";
  std::vector<std::string> small = SizeFields("2.375");
  std::vector<std::string> large = SizeFields("4.5");
  small[0] = small[1] = large[0] = large[1] = "Default";
  const std::filesystem::path nominal =
      folder.WriteFile("Default.cvpin", TableText({"1.05~|~~|~", Join(small), Join(large), Join(infinite)}));
  std::vector<std::string> notANumber = SizeFields("2.375");
  notANumber[8] = "NaN";
  const std::filesystem::path steel = folder.WriteFile(
      "Steel.cvpi", TableText({"1.05~|~~|~", Join(SizeFields("1.315")), Join(notANumber), Join(SizeFields("4.5"))}));

  TPipeNominalSizeSet set(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  TScriptedPrompt prompt;  // the caller tells the damaged tables
  EXPECT_TRUE(set.LoadFromPipeDiameterSetData(folder.Path(), nullptr, prompt));
  EXPECT_EQ(set.pLastDefaultPipeIndex(), 2);
  EXPECT_EQ(set.pPipeCount(), 4);
  EXPECT_EQ(set.pMaterialCount(), 1);
  EXPECT_EQ(set.getPipeMaterialData(1).PipeDataFilename, "Steel.cvpi");
  ASSERT_EQ(set.pDamagedTables().size(), 2u);
  EXPECT_EQ(set.pDamagedTables()[0].File, nominal);
  EXPECT_EQ(set.pDamagedTables()[0].Line, 4);
  EXPECT_EQ(set.pDamagedTables()[1].File, steel);
  EXPECT_EQ(set.pDamagedTables()[1].Line, 3);
}

}  // namespace
}  // namespace corvane
