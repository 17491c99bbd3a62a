/*
 * Finds actions and widgets by object name under a root widget to enable, disable or uncheck them,
 * and recolours a combo box through its palette.
 */
#include "mainwindow/widget_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QWidget>

#include "drawing/painter_canvas.h"

namespace corvane {

void SetToolsEnabled(QWidget& root, std::initializer_list<const char*> Names, bool Enabled) {
  for (const char* name : Names) {
    // A name is tried as an action and as a widget, because findChild matches on type too; a miss
    // gives nullptr.
    if (QAction* action = root.findChild<QAction*>(name)) action->setEnabled(Enabled);
    if (QWidget* widget = root.findChild<QWidget*>(name)) widget->setEnabled(Enabled);
  }
}

void ReleaseTools(QWidget& root, std::initializer_list<const char*> Names) {
  for (const char* name : Names) {
    if (QAction* action = root.findChild<QAction*>(name)) action->setChecked(false);
    if (auto* button = root.findChild<QAbstractButton*>(name)) button->setChecked(false);
  }
}

void SetFluidZoneListColour(QComboBox* List, TColor Color) {
  // Works on a copy, so the palette's other roles keep their colours.
  QPalette palette = List->palette();
  palette.setColor(QPalette::Base, TPainterCanvas::ToQColor(Color));
  palette.setColor(QPalette::Button, TPainterCanvas::ToQColor(Color));
  List->setPalette(palette);
}

}  // namespace corvane
