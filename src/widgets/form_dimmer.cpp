/*
 * Lays a translucent child panel over a host window and shows or hides it on request.
 * SetMainWindow must come before OpenForm for a panel to appear; without one, OpenForm just stores
 * the transparency.
 */
#include "widgets/form_dimmer.h"

#include <QPainter>
#include <algorithm>

namespace corvane {

namespace {

// The panel: the button face at the dimmer's transparency.
class TDimmerPanel : public QWidget {
 public:
  TDimmerPanel(QWidget* parent, const int& transparency) : QWidget(parent), transparency_(transparency) {
    setObjectName("FormDimmer");
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor dim = palette().color(QPalette::Button);
    dim.setAlpha(transparency_);
    painter.fillRect(rect(), dim);
  }

 private:
  // Refers to the dimmer's own member, so a new value shows at the next paint. The dimmer's
  // destructor deletes the panel before that member goes.
  const int& transparency_;
};

}  // namespace

TFormDimmer::~TFormDimmer() { delete panel_.data(); }

void TFormDimmer::SetMainWindow(QWidget* mainWindow) {
  // Deleting null does nothing, and deleting a panel also clears the guarded pointer.
  delete panel_.data();
  if (mainWindow == nullptr) return;
  panel_ = new TDimmerPanel(mainWindow, transparency_);
  panel_->hide();
}

TRect TFormDimmer::GetNonExtendedFormDimensions(const TWindowGeometry& TheForm) {
  return TRect{TheForm.Left, TheForm.Top, TheForm.Left + TheForm.Width, TheForm.Top + TheForm.Height};
}

void TFormDimmer::OpenForm(const TRect& TheDimensions, int TheTransparency) {
  transparency_ = std::clamp(TheTransparency, 0, 255);
  if (panel_.isNull()) return;
  QWidget& host = *panel_->parentWidget();
  // Screen pixels into the host's, kept inside its client area.
  QRect area(host.mapFromGlobal(QPoint(TheDimensions.Left, TheDimensions.Top)),
             QSize(TheDimensions.Right - TheDimensions.Left, TheDimensions.Bottom - TheDimensions.Top));
  panel_->setGeometry(area.intersected(host.rect()));
  panel_->show();
  panel_->raise();
  // An already visible panel with unchanged geometry would otherwise not repaint for a new
  // transparency.
  panel_->update();
}

void TFormDimmer::CloseForm() {
  if (!panel_.isNull()) panel_->hide();
}

}  // namespace corvane
