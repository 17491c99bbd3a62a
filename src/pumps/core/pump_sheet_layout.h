#pragma once

// The page rules of the pump data sheet: the page a graph picture is laid
// out on, the proportional shrinking of a picture box until it fits, and the
// display units of a pump shown from a solved system.

#include "engineering/constants.h"
#include "engineering/units.h"

namespace corvane {

// How FitPictureToPage orients the page: the picture's own orientation,
// portrait or landscape.
enum class TPageFitMode { Picture = 0, Portrait = 1, Landscape = 2 };

// The page for a picture of PictureWidth x PictureHeight pixels at the
// resolutions given, on the paper: the picture's box enlarged to the paper's
// side ratio in the orientation asked, then replaced by the paper's sides in
// the orientation the box has (portrait when higher than wide).
void FitPictureToPage(int PictureWidth, int PictureHeight, int ResolutionX, int ResolutionY, TPageFitMode FitMode,
                      TPaperSize Paper, double& PageWidth, double& PageHeight);

// Shrinks both sides by steps of 0.99, keeping their proportion, first until
// the width fits its limit, then until the height fits. The steps taken; -1,
// with the box unchanged, when a limit is 0 or below (no box can fit) or not
// a number.
int ShrinkToFit(double& BoxWidth, double& BoxHeight, double LimitWidth, double LimitHeight);

// The flow and head units of a pump shown from a solved system: the system's
// mass-flow unit when it shows pipe flows as mass (or gas flows), else its
// volume-flow unit; heads in its pressure-loss unit.
struct TPumpFlowHeadUnits {
  TUnit Flow = unt_m3_sec;
  TUnit Head = unt_m_hd_fluid;
};
TPumpFlowHeadUnits PumpResultsModeUnits(bool ShowPipeMassFlowRate, bool ShowPipeGasFlowRate, TUnit UnitOfMassFlow,
                                        TUnit UnitOfFlow, TUnit UnitOfPressureLoss);

}  // namespace corvane
