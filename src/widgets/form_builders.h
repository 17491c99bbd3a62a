#pragma once

// What every form builds its controls from: a widget given its object name,
// a push button, a label and a numeric field, each made on its parent and, in
// the forms laid out by pixel, placed at a rectangle of it.

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace corvane {

class TRightEdit;

// The widget with its object name (left empty for a null name).
template <class T>
T* Named(T* widget, const char* name) {
  if (name != nullptr) widget->setObjectName(name);
  return widget;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place);

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text);
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);

// The numeric field (TRightEdit), without a key filter.
TRightEdit* NumericField(QWidget* parent, const char* name);
TRightEdit* NumericField(QWidget* parent, const char* name, const QRect& place);

}  // namespace corvane
