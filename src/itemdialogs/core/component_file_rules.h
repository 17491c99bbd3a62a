#pragma once

// What the component dialog asks after loading a component file of an older
// version, and the file dialogs' filter.

#include <string>

#include "engineering/units.h"

namespace corvane {

inline constexpr const char* kComponentFileFilter = "Corvane Component (*.cvco)";
inline constexpr const char* kComponentFileExtension = ".cvco";
extern const char* const kComponentNotValidForSaveMessage;
extern const char* const kComponentFileOverwriteQuestion;

enum class TComponentFileQuestion {
  None,
  // Losses held in m of water by a file before 4.10: keep the numbers as m of
  // the pipe's fluid (Yes) or convert them (No).
  HeadsStoredAsWater,
  // A 4.10 file with a pressure loss unit: ask the user to review it.
  ReviewRelease410,
};

TComponentFileQuestion ComponentFileQuestionFor(const std::string& FileVersion, bool SetPressureLoss_Stored_mH2O,
                                                TUnit LossDisplayUnit);
std::string ComponentFileHeadsStoredAsWaterQuestion(const std::string& FileVersion);
std::string ComponentFileReviewMessage(const std::string& FileVersion);

}  // namespace corvane
