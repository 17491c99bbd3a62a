/*
 * Decides which question, if any, follows the loading of a component file, and words it. The
 * choice rests on the file's version, the way its losses are held and its loss display unit; the
 * two message functions just put the version into fixed text.
 */
#include "itemdialogs/core/component_file_rules.h"

#include "engineering/version.h"

namespace corvane {

const char* const kComponentNotValidForSaveMessage = "Component is not valid and therefore cannot be saved. \r";
const char* const kComponentFileOverwriteQuestion = "File already exists. Do wish to overwrite? \r";

TComponentFileQuestion ComponentFileQuestionFor(const std::string& FileVersion, bool SetPressureLoss_Stored_mH2O,
                                                TUnit LossDisplayUnit) {
  // A file without a version counts as older than 4.10. The comparison with "0" keeps version text
  // that does not reach even that from being taken for an old release.
  const bool beforeRelease410 =
      FileVersion.empty() || (versionAtLeast(FileVersion, "0") && !versionAtLeast(FileVersion, "4.10"));
  if (beforeRelease410 && SetPressureLoss_Stored_mH2O) return TComponentFileQuestion::HeadsStoredAsWater;
  // The version must be exactly this text, so "4.10.1" brings no question. Losses displayed as a
  // head of fluid need no review either.
  if (FileVersion == "4.10" && !IsFluidHeadUnit(LossDisplayUnit)) return TComponentFileQuestion::ReviewRelease410;
  return TComponentFileQuestion::None;
}

std::string ComponentFileHeadsStoredAsWaterQuestion(const std::string& FileVersion) {
  return "The component file version is " + FileVersion + "\r\r" +
         "The component data was previously stored in m H2O (m Water)." + "\r" +
         "You can choose to accept the head values as m Head of the current fluid in the pipe?" + "\r" +
         "Or you can decline and convert the m H2O to the equivalent m head of the fluid in the pipe?" + "\r\r" +
         "Choose Yes to accept the head values as m Head of the current fluid in the pipe." + "\r" + " " + "\r";
}

std::string ComponentFileReviewMessage(const std::string& FileVersion) {
  return "The component file version is " + FileVersion + "\r\r" + "Due to a specific issue with program release " +
         FileVersion + " it may be that the data" + "\r" + "for this individual component was not saved correctly." +
         "\r\r" + "Please review the data to ensure it appears as you would expect." + "\r" + " " + "\r";
}

}  // namespace corvane
