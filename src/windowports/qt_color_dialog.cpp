/*
 * Shows the Qt colour chooser starting from the caller's colour and reports by its result whether
 * a colour was accepted. The colour is written just before the true return, so after false the
 * caller's value still stands.
 */
#include "windowports/qt_color_dialog.h"

#include <QColorDialog>
#include <QWidget>

#include "drawing/painter_canvas.h"
#include "widgets/model_colour.h"
#include "widgets/window_ownership.h"

namespace corvane {
namespace {

class TQtColorDialog : public IColorDialog {
 public:
  explicit TQtColorDialog(QWidget* parent) : parent_(parent) {}
  bool Execute(TColor& Color) override {
    const QColor chosen = QColorDialog::getColor(TPainterCanvas::ToQColor(Color), AskingWindow(parent_));
    if (!chosen.isValid()) return false;
    Color = TColorOf(chosen);
    return true;
  }

 private:
  QWidget* parent_;
};

}  // namespace

std::unique_ptr<IColorDialog> MakeQtColorDialog(QWidget* Parent) { return std::make_unique<TQtColorDialog>(Parent); }

}  // namespace corvane
