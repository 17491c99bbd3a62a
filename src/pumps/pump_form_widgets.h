#pragma once

// Small pieces the pump data dialog's files build their controls from.

#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

namespace corvane::pumpform {

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// An up-down: two small arrow buttons, NAME + "Up" over NAME + "Down", in a
// box of their own that a layout places.
struct TUpDown {
  QWidget* Box = nullptr;
  QToolButton* Up = nullptr;
  QToolButton* Down = nullptr;
};

inline TUpDown MakeUpDown(QWidget* parent, const std::string& name, const QString& hint = QString()) {
  TUpDown pair;
  pair.Box = new QWidget(parent);
  pair.Box->setObjectName(QString::fromStdString(name));
  auto* layout = new QVBoxLayout(pair.Box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pair.Up = Named(new QToolButton(pair.Box), (name + "Up").c_str());
  pair.Down = Named(new QToolButton(pair.Box), (name + "Down").c_str());
  pair.Up->setArrowType(Qt::UpArrow);
  pair.Down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {pair.Up, pair.Down}) {
    b->setFixedSize(18, 11);
    if (!hint.isEmpty()) b->setToolTip(hint);
    layout->addWidget(b);
  }
  return pair;
}

}  // namespace corvane::pumpform
