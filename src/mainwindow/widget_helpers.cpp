#include "mainwindow/widget_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QWidget>

#include "drawing/painter_canvas.h"
#include "widgets/window_ownership.h"

namespace corvane {
namespace {

class TQtColorDialog : public IColorDialog {
 public:
  explicit TQtColorDialog(QWidget* parent) : parent_(parent) {}
  bool Execute(TColor& Color) override {
    const QColor chosen = QColorDialog::getColor(TPainterCanvas::ToQColor(Color), AskingWindow(parent_));
    if (!chosen.isValid()) return false;
    Color = static_cast<TColor>(chosen.red()) | (static_cast<TColor>(chosen.green()) << 8) |
            (static_cast<TColor>(chosen.blue()) << 16);
    return true;
  }

 private:
  QWidget* parent_;
};

}  // namespace

void SetToolsEnabled(QWidget& root, std::initializer_list<const char*> Names, bool Enabled) {
  for (const char* name : Names) {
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
  QPalette palette = List->palette();
  palette.setColor(QPalette::Base, TPainterCanvas::ToQColor(Color));
  palette.setColor(QPalette::Button, TPainterCanvas::ToQColor(Color));
  List->setPalette(palette);
}

std::unique_ptr<IColorDialog> MakeQtColorDialog(QWidget* Parent) { return std::make_unique<TQtColorDialog>(Parent); }

}  // namespace corvane
