/*
 * Creates controls on their parents and names them; the overloads with a rectangle build on those
 * without, so both make the same control.
 */
#include "widgets/form_builders.h"

#include <QLabel>
#include <QPushButton>

#include "widgets/right_edit.h"

namespace corvane {
namespace {

// Hands the pointer back with its own type, so an overload can create, name and place in one
// expression. The rectangle is in the parent's coordinates.
template <class T>
T* Placed(T* widget, const QRect& place) {
  widget->setGeometry(place);
  return widget;
}

}  // namespace

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QPushButton(caption, parent), name);
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  return Placed(NamedButton(parent, name, caption), place);
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
  return Named(new QLabel(text, parent), name);
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  return Placed(NamedLabel(parent, name, text), place);
}

TRightEdit* NumericField(QWidget* parent, const char* name) { return Named(new TRightEdit(parent), name); }

TRightEdit* NumericField(QWidget* parent, const char* name, const QRect& place) {
  return Placed(NumericField(parent, name), place);
}

}  // namespace corvane
