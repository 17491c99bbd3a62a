// The pump points grid typed as a person types: a cell's editor opened with
// a double click or a key, keys one by one, and every box answered by a
// prompt that acts on the windows as a real box does.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "engineering/input_validation.h"
#include "pump_form_fixture.h"
#include "support/person_input.h"

namespace corvane::testing {
namespace {

enum class TOpenBy : std::uint8_t { DoubleClick, Typing };

struct TPointsCase {
  const char* Name;
  int Point;   // 1 to 10
  int Column;  // 0 flow, 1 head, 2 efficiency, 3 NPSHr
  TOpenBy OpenBy;
  const char* Keys;
  const char* Message;  // the box asked; none when null
  const char* Shown;    // the cell's text once it is left
};

class PumpPointsTypingTest : public PumpFormTest, public ::testing::WithParamInterface<TPointsCase> {};

TEST_P(PumpPointsTypingTest, TypedIntoACell) {
  const TPointsCase& c = GetParam();
  StartOn();
  prompt_.OnAsk = [](const std::string&) { ActLikeAModalBox(); };
  if (c.Message != nullptr) prompt_.Expect(kInformation, c.Message);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    QApplication::setActiveWindow(&d);
    QTableWidget* grid = Grid();
    const QModelIndex index = grid->model()->index(c.Point + 1, c.Column);
    const QPoint centre = grid->visualRect(index).center();
    if (c.OpenBy == TOpenBy::DoubleClick) {
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    } else {
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
      grid->setFocus();
    }
    LetEventsThrough();
    TypeKeys(c.Keys);
    // Return leaves an editor still open.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor != nullptr) {
      QTest::keyClick(editor, Qt::Key_Return);
      LetEventsThrough();
    }
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Cell(c.Point, c.Column), c.Shown);
    Click("BitBtnCancelPump");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PumpPointsTypingTest,
    ::testing::Values(TPointsCase{"LetterRefused", 2, 1, TOpenBy::DoubleClick, "4x", nullptr, "4"},
                      TPointsCase{"MinusRefused", 3, 1, TOpenBy::DoubleClick, "-44", nullptr, "44"},
                      TPointsCase{"TenthWholeDigit", 2, 0, TOpenBy::DoubleClick, "1234567890",
                                  kMaxPreDecimalDigitsReached, "123456789"},
                      TPointsCase{"SixthDecimal", 4, 3, TOpenBy::Typing, "3.123456", kMaxPostDecimalDigitsReached,
                                  "3.12345"},
                      TPointsCase{"ZeroHeadTaken", 5, 1, TOpenBy::Typing, "0", nullptr, "0"},
                      TPointsCase{"ShutOffFlowNotEditable", 1, 0, TOpenBy::DoubleClick, "7", nullptr, "0"},
                      TPointsCase{"ShutOffEfficiencyNotEditable", 1, 2, TOpenBy::Typing, "7", nullptr, "0"}),
    [](const ::testing::TestParamInfo<TPointsCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane::testing
