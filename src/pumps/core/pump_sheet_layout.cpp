/*
 * Works out page and box sizes for the pump data sheet and picks its flow and head units. The
 * sizes are returned through reference parameters.
 */
#include "pumps/core/pump_sheet_layout.h"

#include <cmath>

#include "engineering/util.h"

namespace corvane {

void FitPictureToPage(int PictureWidth, int PictureHeight, int ResolutionX, int ResolutionY, TPageFitMode FitMode,
                      TPaperSize Paper, double& PageWidth, double& PageHeight) {
  // A resolution of 0 or below gives a side of 0, which skips the ratio step and its division.
  double width = ResolutionX > 0 ? static_cast<double>(PictureWidth) / ResolutionX : 0;
  double height = ResolutionY > 0 ? static_cast<double>(PictureHeight) / ResolutionY : 0;
  const double S = PaperShortToLongRatio(Paper);
  const double L = PaperLongToShortRatio(Paper);
  if (width > 0 && height > 0) {
    const double ratio = width / height;
    switch (FitMode) {
      case TPageFitMode::Picture:
        // Only the side that is too short grows, so the picture still fits: with L = 1.414 and S =
        // 0.707, a 10 x 5 box has ratio 2 and becomes 10 x 7.07.
        if (height <= width) {
          if (ratio < L) {
            width = height * L;
          } else if (ratio > L) {
            height = width * S;
          }
        } else {
          if (ratio < S) {
            width = height * S;
          } else if (ratio > S) {
            height = width * L;
          }
        }
        break;
      case TPageFitMode::Portrait:
        if (ratio < S) {
          width = height * S;
        } else {
          height = width / S;
        }
        break;
      case TPageFitMode::Landscape:
        if (ratio < L) {
          width = height * L;
        } else {
          height = width / L;
        }
        break;
    }
  }
  PageWidth = width;
  PageHeight = height;
  SetPaperSidesKeepOrientation(Paper, PageWidth, PageHeight);
}

int ShrinkToFit(double& BoxWidth, double& BoxHeight, double LimitWidth, double LimitHeight) {
  // Positive limits and a finite box guarantee that the loops end; an infinite side would never
  // shrink.
  if (!(LimitWidth > 0) || !(LimitHeight > 0) || !std::isfinite(BoxWidth) || !std::isfinite(BoxHeight)) return -1;
  int steps = 0;
  // A width of 100 against a limit of 98 goes 99, 98.01, 97.03: three steps. The height loop only
  // shrinks further, so the width still fits afterwards.
  while (BoxWidth > LimitWidth) {
    BoxWidth *= 0.99;
    BoxHeight *= 0.99;
    ++steps;
  }
  while (BoxHeight > LimitHeight) {
    BoxWidth *= 0.99;
    BoxHeight *= 0.99;
    ++steps;
  }
  return steps;
}

TPumpFlowHeadUnits PumpResultsModeUnits(bool ShowPipeMassFlowRate, bool ShowPipeGasFlowRate, TUnit UnitOfMassFlow,
                                        TUnit UnitOfFlow, TUnit UnitOfPressureLoss) {
  TPumpFlowHeadUnits units;
  units.Flow = ShowPipeMassFlowRate || ShowPipeGasFlowRate ? UnitOfMassFlow : UnitOfFlow;
  units.Head = UnitOfPressureLoss;
  return units;
}

}  // namespace corvane
