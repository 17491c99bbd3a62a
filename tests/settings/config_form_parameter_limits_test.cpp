// The calculations tab in the real main window, typed into as a person types:
// a parameter the checks before a solve would refuse is refused at OK with
// its limits and keeps its value; one within them is taken.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>

#include "config_window_fixture.h"
#include "mainwindow/calculate_controller.h"
#include "settings/config_form.h"
#include "support/person_input.h"

namespace corvane::testing {
namespace {

class CalculationsTabLimitsTest : public ConfigWindowFixture {
 protected:
  void StartWithTheCalculationsTab() { StartWithConfigForm(); }
  // Opens the tab from the tool bar, types the keys into the parameter's
  // value and presses OK.
  void TypeIntoTheParameter(TCalculationParameter parameter, const std::string& keys) {
    config_->ModalLoop = [this, parameter, keys](QDialog&) {
      QTableWidget* list = config_->ValueListEditor1;
      const QModelIndex index = list->model()->index(parameter, 1);
      list->scrollTo(index);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
      LetEventsThrough();
      TypeKeys(keys);
      QTest::mouseClick(config_->ButtonOK, Qt::LeftButton);
      LetEventsThrough();
    };
    Form().Calculate().ToolButtonCalculationsClick();
  }
  double Parameter(TCalculationParameter parameter) {
    return State().CurrentNetwork->ConfigOptions.CalculationParameters[parameter];
  }
};

TEST_F(CalculationsTabLimitsTest, ALoopHeadBalanceOf9999999BarIsRefusedWithItsLimit) {
  StartWithTheCalculationsTab();
  const TCalculationParameter parameter = NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar;
  const double before = Parameter(parameter);
  prompt_.OnAsk = [](const std::string&) { ActLikeAModalBox(); };
  prompt_.Expect(kInformation, std::string(CalculationParameterNames[parameter]) +
                                   " value = 9999999 is not allowed.\r\rThe value must be zero or a positive value "
                                   "below 100000.\r\rThis parameter value will not be updated.");
  TypeIntoTheParameter(parameter, "9999999");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_DOUBLE_EQ(Parameter(parameter), before);
}

TEST_F(CalculationsTabLimitsTest, ALoopHeadBalanceWithinTheLimitIsTaken) {
  StartWithTheCalculationsTab();
  const TCalculationParameter parameter = NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar;
  TypeIntoTheParameter(parameter, "0.5");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_DOUBLE_EQ(Parameter(parameter), 0.5);
}

}  // namespace
}  // namespace corvane::testing
