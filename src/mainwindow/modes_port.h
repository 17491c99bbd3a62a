#pragma once

// The working modes of the main window (design, results, selection) with the
// keys they show, the Calculate hint and the results sheet's opening. The
// calculate controller implements it.

#include "engineering/canvas.h"

class QImage;

namespace corvane {

class IWorkingModes {
 public:
  virtual ~IWorkingModes() = default;

  virtual void SetDesignMode() = 0;
  virtual void SetResultsMode() = 0;
  virtual void SetSelectionMode() = 0;
  // The "click Calculate" hint over an example system in design mode.
  virtual void ClickCalculateTextOnOff() = 0;
  virtual void BitBtnResultsTableClick() = 0;
  // Whether the band of an invalid solution is showing.
  virtual bool InvalidSolutionShown() const = 0;
  // The colour key drawn filling the image, and on any canvas.
  virtual void UpdateResultsColorKey(QImage& TheImage, int TheTextSize, TColor TheTextColor, TColor TheAxisColor,
                                     int TheScaleDivSize) = 0;
  virtual void UpdateResultsColorKeyOnCanvas(ICanvas& TheCanvas, int x1, int y1, int x2, int y2, int TheTextSize,
                                             TColor TheTextColor, TColor TheAxisColor, int TheScaleDivSize) = 0;
};

}  // namespace corvane
