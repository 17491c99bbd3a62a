/*
 * Rolls the wheel over a combo box, a spin box and a slider inside a scroll area, in a window
 * really shown. Without the focus a roll must move the area and leave the value alone; with the
 * focus it must change the value. The window has to be active first, since a widget in an inactive
 * window does not report the focus.
 */
#include "widgets/scroll_wheel_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "support/person_input.h"

namespace corvane {
namespace {

// A panel that scrolls, holding a list, a number box and a slider between
// tall spacers.
class ScrollWheelGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    auto* outer = new QVBoxLayout(window_.get());
    area_ = new QScrollArea(window_.get());
    area_->setWidgetResizable(true);
    outer->addWidget(area_);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    list_ = new QComboBox(inner);
    list_->addItems({"Black", "Olive", "Navy", "Teal"});
    spin_ = new QSpinBox(inner);
    spin_->setRange(0, 100);
    slider_ = new QSlider(Qt::Horizontal, inner);
    slider_->setRange(0, 100);
    // 300 above and 600 below make the content taller than the 400 high window, which gives the
    // vertical bar a range to move in.
    column->addSpacing(300);
    for (QWidget* control :
         {static_cast<QWidget*>(list_), static_cast<QWidget*>(spin_), static_cast<QWidget*>(slider_)}) {
      column->addWidget(control);
    }
    column->addSpacing(600);
    area_->setWidget(inner);
    ScrollWheelOverControlsScrollsArea(*area_);
    window_->resize(300, 400);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_GT(area_->verticalScrollBar()->maximum(), 0);
  }

  // Owns the whole tree through Qt parentage; the plain pointers below are valid as long as it
  // lives.
  std::unique_ptr<QWidget> window_;
  QScrollArea* area_ = nullptr;
  QComboBox* list_ = nullptr;
  QSpinBox* spin_ = nullptr;
  QSlider* slider_ = nullptr;
};

TEST_F(ScrollWheelGuardTest, WithoutTheFocusTheWheelScrollsThePanelAndChangesNoValue) {
  const struct {
    const char* name;
    QWidget* control;
    std::function<int()> value;
  } controls[] = {
      {"list", list_, [this] { return list_->currentIndex(); }},
      {"number box", spin_, [this] { return spin_->value(); }},
      {"slider", slider_, [this] { return slider_->value(); }},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    // Each pass starts with the focus off the controls and the bar at 0; otherwise the scrolling
    // of the pass before would satisfy the check on the bar.
    window_->setFocus();
    area_->verticalScrollBar()->setValue(0);
    const int before = c.value();
    testing::RollWheelDown(*c.control);
    EXPECT_EQ(c.value(), before);
    EXPECT_GT(area_->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(c.control->hasFocus());
    // StrongFocus takes the focus by tab and click but not by wheel, so a roll cannot hand it
    // over.
    EXPECT_EQ(c.control->focusPolicy(), Qt::StrongFocus);
  }
}

TEST_F(ScrollWheelGuardTest, WithTheFocusTheWheelChangesTheValueAsBefore) {
  int activated = -1;
  // Qt sends activated for a user's choice, not for an index set by code.
  QObject::connect(list_, &QComboBox::activated, [&](int index) { activated = index; });
  list_->setFocus();
  ASSERT_TRUE(list_->hasFocus());
  testing::RollWheelDown(*list_);
  EXPECT_EQ(list_->currentIndex(), 1);
  EXPECT_EQ(activated, 1);
  spin_->setFocus();
  // Starts mid-range, because a roll down from the minimum of 0 could change nothing.
  spin_->setValue(50);
  testing::RollWheelDown(*spin_);
  EXPECT_EQ(spin_->value(), 49);
  slider_->setFocus();
  slider_->setValue(50);
  testing::RollWheelDown(*slider_);
  EXPECT_NE(slider_->value(), 50);
}

// The area's own scroll bars keep the wheel.
TEST_F(ScrollWheelGuardTest, TheScrollBarsAreLeftAsTheyAre) {
  QScrollBar* bar = area_->verticalScrollBar();
  EXPECT_NE(bar->focusPolicy(), Qt::StrongFocus);
  bar->setValue(0);
  testing::RollWheelDown(*bar);
  EXPECT_GT(bar->value(), 0);
}

}  // namespace
}  // namespace corvane
