// The digitiser's points grid as a person types into it: a drawn data sheet
// is imported, its axes calibrated and three points clicked, then values are
// typed into the real cell editor of the grid.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "engineering/input_validation.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_digitiser.h"
#include "pumps/pump_sheet_image_form.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "windowports/platform_ports.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The sheet's X axis runs from pixel (100, 500) to (700, 500) over 0 to
// 0.15 m³/s, its Y axis up to (100, 100) over 0 to 60 m of fluid.
constexpr int kTypingX0 = 100, kTypingX1 = 700, kTypingY0 = 500, kTypingY1 = 100;
constexpr double kTypingFlowMax = 0.15, kTypingHeadMax = 60;
int TypingFlowPixel(double q) {
  return static_cast<int>(std::lround(kTypingX0 + q / kTypingFlowMax * (kTypingX1 - kTypingX0)));
}
int TypingHeadPixel(double h) {
  return static_cast<int>(std::lround(kTypingY0 - h / kTypingHeadMax * (kTypingY0 - kTypingY1)));
}

class DigitiserTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TPumpSheetImageForm>(prompt_, dialogs_);
    form_->PrepareForm(MakeFivePointPump(), TFluid());
    form_->show();
    QApplication::setActiveWindow(form_.get());
  }
  void TearDown() override { form_.reset(); }

  template <class T>
  T* F(const char* name) {
    T* found = form_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void Click(const char* name) {
    auto* b = F<QAbstractButton>(name);
    ASSERT_TRUE(b != nullptr && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void Type(const char* name, const std::string& text) {
    auto* e = F<QLineEdit>(name);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromStdString(text));
  }
  void Choose(const char* name, int index) {
    auto* c = F<QComboBox>(name);
    ASSERT_NE(c, nullptr);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  void ClickPicture(int x, int y) {
    QTest::mouseClick(F<QWidget>("PumpSheetImageOverlay"), Qt::LeftButton, {}, QPoint(x, y));
  }
  fs::path DrawSheet() {
    QImage image(kSheetPictureWidth, kSheetPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(kTypingX0, kTypingY0, kTypingX1, kTypingY0);
      p.drawLine(kTypingX0, kTypingY0, kTypingX0, kTypingY1);
    }
    const fs::path file = folder_.Path() / "sheet.png";
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    return file;
  }
  // Imports the sheet, calibrates both axes and clicks the points at 0,
  // 0.05 and 0.1 m³/s on heads of 50, 45 and 30 m.
  void PickThreePoints() {
    prompt_.AnswerEverything = true;
    dialogs_.Answers.push_back(DrawSheet().string());
    Click("BitBtnImportPumpSheet");
    Type("RightEditXMax", "0.15");
    Choose("ComboBoxXUnits", 0);  // m³/sec
    Click("BitBtnSelectXAxis");
    ClickPicture(kTypingX0, kTypingY0);
    ClickPicture(kTypingX1, kTypingY0);
    Type("RightEditYMax", "60");
    Choose("ComboBoxYUnits", 0);  // m Fluid
    Click("BitBtnSelectYAxis");
    ClickPicture(kTypingX0, kTypingY0);
    ClickPicture(kTypingX0, kTypingY1);
    Click("BitBtnSelectPoints");
    const double flows[] = {0, 0.05, 0.1};
    const double heads[] = {50, 45, 30};
    for (int i = 0; i < 3; ++i) {
      ClickPicture(TypingFlowPixel(flows[i]), TypingHeadPixel(heads[i]));
      if (i > 0) Click("ButtonSaveEfficNSPHr");
    }
    prompt_.AnswerEverything = false;
    ASSERT_EQ(form_->Digitiser().Count, 3);
  }
  QTableWidget* Grid() { return F<QTableWidget>("StringGrid1"); }
  std::string Cell(int row, int col) { return Grid()->item(row, col)->text().toStdString(); }
  // Opens the cell's editor as a person does (a double click) and types
  // the keys into it, then Return.
  void TypeIntoCell(int row, int col, const std::string& keys) {
    QTableWidget* grid = Grid();
    const QModelIndex index = grid->model()->index(row, col);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    LetEventsThrough();
    ASSERT_NE(qobject_cast<QLineEdit*>(grid->indexWidget(index)), nullptr)
        << "no editor on row " << row << " column " << col;
    TypeKeys(keys);
    if (grid->indexWidget(index) != nullptr) QTest::keyClick(grid->indexWidget(index), Qt::Key_Return);
    LetEventsThrough();
  }

  TTempFolder folder_;
  TScriptedPrompt prompt_;
  TScriptedFileDialogs dialogs_;
  std::unique_ptr<TPumpSheetImageForm> form_;
};

// A value typed into the grid: held within its axis (efficiencies within 0
// and 100 %; a head falls on a pixel of the picture, 0.15 m here), keys the
// filter refuses dropped or refused with their box, the cell then showing
// the point's value.
struct TGridCase {
  const char* Name;
  TDigitiserDataType Type;
  int Row;  // the point
  int Col;  // 0 flow, 1 the data type's value
  const char* Keys;
  const char* Box;  // the filter's box, none when null
  const char* Shown;
  double (*Value)(const TDigitiser&, int Point);
  double Stored;
};

double FlowOf(const TDigitiser& d, int point) { return d.Flow(point); }
double HeadOf(const TDigitiser& d, int point) { return d.Head(point); }
double EfficiencyOf(const TDigitiser& d, int point) { return d.Point(point).EfficiencyPercent; }
double NPSHrOf(const TDigitiser& d, int point) { return d.Point(point).NPSHr_mHd; }

class DigitiserGridTypingTest : public DigitiserTypingTest, public ::testing::WithParamInterface<TGridCase> {};

TEST_P(DigitiserGridTypingTest, IsHeldAndShown) {
  const TGridCase& c = GetParam();
  PickThreePoints();
  Choose("ComboBoxDataType", static_cast<int>(c.Type));
  prompt_.OnAsk = [](const std::string&) { ActLikeAModalBox(); };
  if (c.Box != nullptr) prompt_.Expect(TMsgDlgType::mtInformation, c.Box);
  TypeIntoCell(c.Row, c.Col, c.Keys);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Cell(c.Row, c.Col), c.Shown);
  EXPECT_NEAR(c.Value(form_->Digitiser(), c.Row), c.Stored, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitiserGridTypingTest,
    ::testing::Values(
        TGridCase{"HeadAboveTheAxis", TDigitiserDataType::Head, 2, 1, "99", nullptr, "60.000", HeadOf, kTypingHeadMax},
        TGridCase{"HeadWithinTheAxis", TDigitiserDataType::Head, 2, 1, "40.5", nullptr, "40.500", HeadOf, 40.5},
        TGridCase{"FlowAboveTheAxis", TDigitiserDataType::Head, 3, 0, "0.2", nullptr, "0.150", FlowOf, kTypingFlowMax},
        TGridCase{"EfficiencyAboveAHundred", TDigitiserDataType::Effic, 2, 1, "120", nullptr, "100.00", EfficiencyOf,
                  100},
        TGridCase{"NPSHrAsTyped", TDigitiserDataType::NPSHr, 3, 1, "3.5", nullptr, "3.50", NPSHrOf, 3.5},
        TGridCase{"MinusDropped", TDigitiserDataType::Head, 2, 1, "-21", nullptr, "21.000", HeadOf, 21},
        TGridCase{"LettersDropped", TDigitiserDataType::Head, 2, 1, "4x2", nullptr, "42.000", HeadOf, 42},
        TGridCase{"AnEleventhDigitRefused", TDigitiserDataType::Head, 2, 1, "12345678901", kMaxPreDecimalDigitsReached,
                  "60.000", HeadOf, kTypingHeadMax},
        TGridCase{"ASixthDecimalRefused", TDigitiserDataType::Effic, 2, 1, "1.123456", kMaxPostDecimalDigitsReached,
                  "1.12", EfficiencyOf, 1.12345}),
    [](const ::testing::TestParamInfo<TGridCase>& info) { return std::string(info.param.Name); });

// Leaving the grid with a point current shows that point's efficiency and
// NPSHr in the "Additional Data:" fields.
TEST_F(DigitiserTypingTest, LeavingTheGridFillsTheAdditionalData) {
  PickThreePoints();
  prompt_.AnswerEverything = true;
  ClickPicture(TypingFlowPixel(0.12), TypingHeadPixel(20));
  prompt_.AnswerEverything = false;
  ASSERT_EQ(form_->Digitiser().Count, 4);
  ASSERT_EQ(form_->Digitiser().Current, 4);
  auto* effic = F<QLineEdit>("RightEditEffic");
  auto* npshr = F<QLineEdit>("RightEditNPSHr");
  ASSERT_TRUE(effic->isVisible());
  EXPECT_EQ(effic->text(), "0");
  TypeIntoCell(4, 1, "55");
  Choose("ComboBoxDataType", static_cast<int>(TDigitiserDataType::NPSHr));
  TypeIntoCell(4, 1, "2.5");
  QTest::mouseClick(effic, Qt::LeftButton);
  LetEventsThrough();
  EXPECT_EQ(effic->text(), "55.00");
  EXPECT_EQ(npshr->text(), "2.50");
  EXPECT_DOUBLE_EQ(form_->Digitiser().Point(4).EfficiencyPercent, 55);
}

}  // namespace
}  // namespace corvane::testing
