/*
 * Checks the helpers that create or name the child widgets of a form. The tests look at the
 * returned pointer, its name, text and rectangle, and several look the widget up again with
 * findChild, which proves that it became a child of the form under that name. The forms are never
 * shown.
 */
#include "widgets/form_builders.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "widgets/right_edit.h"

namespace corvane {
namespace {

TEST(FormBuilders, NamedKeepsTheWidgetAndGivesItTheName) {
  QWidget form;
  auto* child = new QWidget(&form);
  // Named hands back the pointer it was given, so a widget can be created, named and stored in one
  // expression.
  EXPECT_EQ(Named(child, "PanelSample"), child);
  EXPECT_EQ(form.findChild<QWidget*>("PanelSample"), child);
}

TEST(FormBuilders, NamedLeavesTheNameEmptyForNone) {
  QWidget form;
  // A null name is accepted and leaves the object name empty.
  auto* child = Named(new QLabel(&form), nullptr);
  EXPECT_TRUE(child->objectName().isEmpty());
}

TEST(FormBuilders, ButtonIsFoundByItsNameWithItsCaption) {
  QWidget form;
  QPushButton* made = NamedButton(&form, "BitBtnSample", "Save Icon");
  EXPECT_EQ(form.findChild<QPushButton*>("BitBtnSample"), made);
  EXPECT_EQ(made->text(), "Save Icon");
  EXPECT_EQ(made->parentWidget(), &form);
}

TEST(FormBuilders, PlacedButtonTakesItsRectangle) {
  QWidget form;
  QPushButton* made = NamedButton(&form, "ButtonApply", "Apply", QRect(188, 26, 92, 26));
  EXPECT_EQ(made->geometry(), QRect(188, 26, 92, 26));
  EXPECT_EQ(made->objectName(), "ButtonApply");
}

TEST(FormBuilders, CaptionKeepsItsUtf8Text) {
  QWidget form;
  QLabel* made = NamedLabel(&form, "LabelDegrees", "Temperature °C");
  // The degree sign takes two bytes in UTF-8, so reading the caption as Latin-1 would give one
  // character too many.
  EXPECT_EQ(made->text(), QString::fromUtf8("Temperature °C"));
}

TEST(FormBuilders, PlacedLabelTakesItsRectangle) {
  QWidget form;
  QLabel* made = NamedLabel(&form, "LabelTitle", "Load, View, and Run Calculations", QRect(560, 0, 350, 44));
  EXPECT_EQ(form.findChild<QLabel*>("LabelTitle"), made);
  EXPECT_EQ(made->geometry(), QRect(560, 0, 350, 44));
  EXPECT_EQ(made->text(), "Load, View, and Run Calculations");
}

TEST(FormBuilders, NumericFieldIsTheRightAlignedEditWithoutFilter) {
  QWidget form;
  TRightEdit* made = NumericField(&form, "RightEditLength");
  EXPECT_EQ(form.findChild<TRightEdit*>("RightEditLength"), made);
  EXPECT_TRUE(made->alignment() & Qt::AlignRight);
  EXPECT_FALSE(made->KeyFilterSet());
  // The characters arrive as key events, so this also shows that the field accepts digits and a
  // decimal point when typed.
  QTest::keyClicks(made, "12.5");
  EXPECT_EQ(made->text(), "12.5");
}

TEST(FormBuilders, PlacedNumericFieldTakesItsRectangle) {
  QWidget form;
  TRightEdit* made = NumericField(&form, "RightEditInFlow", QRect(10, 40, 90, 23));
  EXPECT_EQ(made->geometry(), QRect(10, 40, 90, 23));
}

}  // namespace
}  // namespace corvane
