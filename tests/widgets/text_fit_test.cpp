// The walk that window tests run over every dialog, on windows made here:
// what it refuses of controls that share a parent and lie over one another.

#include "support/text_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

class SiblingsApart : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("Window");
    window_->resize(400, 300);
  }
  // The walk's findings of controls lying over one another.
  std::vector<std::string> Overlaps() {
    window_->show();
    QApplication::processEvents();
    std::vector<std::string> found;
    for (const std::string& fault : CheckTextsFit(*window_).Cut) {
      if (fault.find(" lies over ") != std::string::npos) found.push_back(fault);
    }
    return found;
  }
  template <class T>
  T* Make(QWidget* parent, const char* name, const QRect& place) {
    auto* w = new T(parent);
    w->setObjectName(name);
    w->setGeometry(place);
    return w;
  }
  static void Paint(QWidget* w) { w->setAutoFillBackground(true); }

  std::unique_ptr<QWidget> window_;
};

TEST_F(SiblingsApart, ABoxDrawnOverPartOfACheckBoxIsRefused) {
  auto* panel = Make<QWidget>(window_.get(), "Panel", QRect(10, 10, 300, 200));
  Make<QCheckBox>(panel, "CheckBoxLogo", QRect(10, 10, 120, 20))->setText("Imported Logo");
  Make<QGroupBox>(panel, "GroupBoxNote", QRect(0, 20, 200, 100))->setTitle(" Note ");
  EXPECT_EQ(Overlaps(), std::vector<std::string>{"GroupBoxNote lies over CheckBoxLogo"});
}

TEST_F(SiblingsApart, ABoxThatPaintsItsAreaMayHideAnotherWholeButNotInPart) {
  auto* panel = Make<QWidget>(window_.get(), "Panel", QRect(10, 10, 300, 200));
  Make<QGroupBox>(panel, "GroupBoxUnder", QRect(0, 0, 200, 100))->setTitle(" Under ");
  auto* over = Make<QGroupBox>(panel, "GroupBoxOver", QRect(0, 0, 200, 100));
  over->setTitle(" Over ");
  Paint(over);
  EXPECT_EQ(Overlaps(), std::vector<std::string>{});
  over->setGeometry(0, 10, 200, 100);
  EXPECT_EQ(Overlaps(), std::vector<std::string>{"GroupBoxOver lies over GroupBoxUnder"});
}

TEST_F(SiblingsApart, TwoControlsALayoutPutsInOnePlaceAreRefused) {
  auto* grid = new QGridLayout(window_.get());
  auto* wide = new QPushButton("Wide", window_.get());
  wide->setObjectName("ButtonWide");
  auto* narrow = new QPushButton("Narrow", window_.get());
  narrow->setObjectName("ButtonNarrow");
  narrow->setFixedWidth(80);
  grid->addWidget(wide, 0, 0);
  grid->addWidget(narrow, 0, 0, Qt::AlignRight);
  EXPECT_EQ(Overlaps(), std::vector<std::string>{"ButtonNarrow lies over ButtonWide"});
  grid->removeWidget(narrow);
  grid->addWidget(narrow, 0, 1);
  EXPECT_EQ(Overlaps(), std::vector<std::string>{});
}

// A panel placed by hand over the window, painting its whole area, lies over
// the window's own controls; the same panel inside another panel may not.
TEST_F(SiblingsApart, OnlyThePanelsLaidOverTheWindowItselfMayCoverPartOfAControl) {
  Make<QGroupBox>(window_.get(), "GroupBoxData", QRect(10, 10, 300, 200))->setTitle(" Data ");
  Paint(Make<QWidget>(window_.get(), "PanelOptions", QRect(100, 50, 150, 250)));
  EXPECT_EQ(Overlaps(), std::vector<std::string>{});

  window_ = std::make_unique<QWidget>();
  window_->resize(400, 300);
  auto* holder = Make<QWidget>(window_.get(), "Holder", QRect(0, 0, 400, 300));
  Make<QGroupBox>(holder, "GroupBoxData", QRect(10, 10, 300, 200))->setTitle(" Data ");
  Paint(Make<QWidget>(holder, "PanelOptions", QRect(100, 50, 150, 250)));
  EXPECT_EQ(Overlaps(), std::vector<std::string>{"PanelOptions lies over GroupBoxData"});
}

// Input fields laid over a table's cells are the cells' editors; one that
// reaches out of the cells is not.
TEST_F(SiblingsApart, AnEditorMayLieWithinATablesCells) {
  auto* table = Make<QTableWidget>(window_.get(), "Grid", QRect(10, 10, 300, 120));
  table->setRowCount(3);
  table->setColumnCount(3);
  window_->show();
  QApplication::processEvents();
  const QRect cell = table->visualRect(table->model()->index(0, 1));
  const QPoint at = table->viewport()->mapTo(window_.get(), cell.topLeft());
  auto* edit = Make<QLineEdit>(window_.get(), "EditCell", QRect(at, cell.size()));
  edit->show();
  EXPECT_EQ(Overlaps(), std::vector<std::string>{});
  edit->move(at.x(), 0);
  EXPECT_EQ(Overlaps(), std::vector<std::string>{"EditCell lies over Grid"});
}

}  // namespace
}  // namespace corvane::testing
