#pragma once

// The dimmer: while the edit grid is open over the main window, the rest of
// the main window is dimmed by a partly transparent panel laid over it. The
// panel is a child widget of the main window (a translucent top-level window
// needs a compositor under X11), covering the given screen rectangle as far
// as it lies inside the main window's client area. One instance serves the
// program; the main window owns the panel.

#include <QPointer>
#include <QWidget>

#include "widgets/window_ports.h"

namespace corvane {

class TFormDimmer : public IFormDimmer {
 public:
  TFormDimmer() = default;
  ~TFormDimmer() override;
  TFormDimmer(const TFormDimmer&) = delete;
  TFormDimmer& operator=(const TFormDimmer&) = delete;

  // The window the dimmer lies over; the panel ("FormDimmer") becomes its
  // child.
  void SetMainWindow(QWidget* mainWindow);

  // The window's frame rectangle as it is: the visible rectangle of a window.
  TRect GetNonExtendedFormDimensions(const TWindowGeometry& TheForm) override;
  void OpenForm(const TRect& TheDimensions, int TheTransparency) override;
  void CloseForm() override;

  // The panel (null before a main window is given or after it is gone).
  QWidget* Panel() const { return panel_.data(); }
  int Transparency() const { return transparency_; }

 private:
  QPointer<QWidget> panel_;
  int transparency_ = 128;
};

}  // namespace corvane
