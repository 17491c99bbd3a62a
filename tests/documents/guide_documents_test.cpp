/*
 * Checks the shipped PDF guides against their sources: each must equal, byte for byte, what
 * RenderGuide makes of its text, and the folder must hold exactly the files that Guides() lists.
 * Further tests look for required wording in a source and in a finished PDF. Rendering relies on
 * main, which prepares reproducible output and the Qt platform before the tests run.
 */
#include "guide_documents.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>

#include "engineering/file_io.h"
#include "support/pdf_text.h"

namespace corvane::guides {
namespace {

namespace fs = std::filesystem;

}  // namespace

// GoogleTest finds this by argument-dependent lookup, which does not search unnamed namespaces, so
// it stands between the two.
void PrintTo(const TGuide& guide, std::ostream* os) { *os << guide.FileName; }

namespace {

fs::path Shipped() { return fs::path(CORVANE_GUIDE_DATA_DIR) / "Documents"; }

class GuideTest : public ::testing::TestWithParam<TGuide> {};

// When this fails, run build/release/tools/make_documents/make_documents and
// commit the guides it writes.
TEST_P(GuideTest, TheShippedFileIsWhatItsSourceMakes) {
  const TGuide& guide = GetParam();
  std::string text;
  ASSERT_TRUE(ReadText(fs::path(CORVANE_GUIDE_SOURCE_DIR) / guide.SourceName, text));
  const QByteArray made = RenderGuide(text);
  std::vector<std::uint8_t> shipped;
  ASSERT_TRUE(ReadFileBytes(Shipped() / guide.FileName, shipped)) << guide.FileName;
  const std::vector<std::uint8_t> bytes(made.begin(), made.end());
  // Compared inside EXPECT_TRUE so that a failure prints the file name, not the bytes of two PDFs.
  EXPECT_TRUE(bytes == shipped) << guide.FileName;
}

INSTANTIATE_TEST_SUITE_P(Shipped, GuideTest, ::testing::ValuesIn(Guides()),
                         [](const ::testing::TestParamInfo<TGuide>& info) {
                           // Test names may not contain a dot, so the extension is dropped.
                           return fs::path(info.param.FileName).stem().string();
                         });

TEST(GuidesTest, TheDocumentsFolderHoldsTheSevenGuidesAndNothingElse) {
  std::vector<std::string> names;
  for (const fs::path& file : ListFilesSorted(Shipped())) names.push_back(file.filename().string());
  std::vector<std::string> expected;
  for (const TGuide& guide : Guides()) expected.push_back(guide.FileName);
  // The vectors are compared in order, and the folder listing is already sorted.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST(GuidesTest, AddressesComeFromTheOnePlaceThatHoldsThem) {
  std::string text;
  ASSERT_TRUE(ReadText(fs::path(CORVANE_GUIDE_SOURCE_DIR) / "QuickStartGuide.txt", text));
  EXPECT_NE(text.find("{support}"), std::string::npos);
  EXPECT_EQ(text.find("corvane.example"), std::string::npos);
}

// The equations guide names each equation as the calculations tab lists it
// and carries the worked example that the gas-flow tests check.
TEST(GuidesTest, TheEquationsGuideHoldsTheSevenEquationsAndTheWeymouthExample) {
  const std::string text = corvane::testing::PdfText(Shipped() / "CorvaneCompressibleEquations.pdf");
  ASSERT_FALSE(text.empty());
  for (const char* name :
       {"General Fundamental Isothermal Flow Equation", "Complete Isothermal Flow Equation",
        "AGA Isothermal Flow Equation", "Weymouth Isothermal Flow Equation", "Panhandle A Isothermal FlowEquation",
        "Panhandle B Isothermal Flow Equation", "IGT Isothermal Flow Equation"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_NE(text.find("105.1 million standard cubic feet a day"), std::string::npos);
  EXPECT_NE(text.find("support@"), std::string::npos);
}

}  // namespace
}  // namespace corvane::guides

int main(int argc, char** argv) {
  corvane::guides::MakeGuideReproducible(argv);
  // Must come before QGuiApplication, which reads the variable when constructed. Offscreen needs
  // no display; a platform already chosen is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
