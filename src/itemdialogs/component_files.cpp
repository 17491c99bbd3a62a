// The component files of the component dialog: the working copy saved to and
// loaded from a .cvco file.

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <filesystem>
#include <system_error>

#include "itemdialogs/component_pressure_form.h"
#include "itemdialogs/core/component_file_rules.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

TFileDialogRequest ComponentFileRequest(const char* title) {
  TFileDialogRequest request;
  request.Title = title;
  request.Filter = kComponentFileFilter;
  request.DefaultExtension = kComponentFileExtension;
  return request;
}

}  // namespace

// valid turns false through edited fixed loss text that cannot be read; the coefficient and
// orifice fields do not report theirs. A curve is then put through AcceptCurveGrid, where an empty
// grid also counts as valid for saving.
bool TComponentPressureForm::UpdateComponentPressureFromForm() {
  bool valid = true;
  UpdateComponentPressureFromFormFields(work_, valid);
  // The file holds its losses as the kind of their display unit.
  HoldLossesInWater(work_, !IsFluidHeadUnit(work_.CurvePoints.LossDisplayUnit), ZoneDensity());
  if (!valid || !typeRadios_[1]->isChecked()) return valid;
  return AcceptCurveGrid() != TCurveAccept::Refused;
}

void TComponentPressureForm::ButtonSaveFileClick() {
  if (!UpdateComponentPressureFromForm()) {
    prompt_.Information(kComponentNotValidForSaveMessage);
    return;
  }
  const std::optional<std::string> chosen = fileDialogs_.GetSaveFileName(ComponentFileRequest("Save Component"));
  if (!chosen) return;
  const std::filesystem::path path(*chosen);
  std::error_code error;
  // exists with an error code does not throw: a path that cannot be examined counts as absent, so
  // no overwrite question is asked and the save goes ahead.
  if (std::filesystem::exists(path, error) && !prompt_.YesNo(kComponentFileOverwriteQuestion)) return;
  work_.SaveToFile(path, prompt_);
}

void TComponentPressureForm::ButtonLoadFileClick() {
  const std::optional<std::string> chosen = fileDialogs_.GetOpenFileName(ComponentFileRequest("Load Component"));
  if (!chosen) return;
  std::filesystem::path path(*chosen);
  std::error_code error;
  // A name typed without its extension names a component file.
  if (!path.has_extension() && !std::filesystem::exists(path, error)) path += kComponentFileExtension;
  // The file is read into a scratch component, taken only when it reads whole.
  TComponentPressure loaded;
  if (!loaded.LoadFromFile(path, prompt_)) return;
  const std::string version = loaded.ComponentFileVersionString;
  switch (ComponentFileQuestionFor(version, loaded.SetPressureLoss_Stored_mH2O, loaded.CurvePoints.LossDisplayUnit)) {
    case TComponentFileQuestion::HeadsStoredAsWater:
      if (prompt_.YesNo(ComponentFileHeadsStoredAsWaterQuestion(version))) {
        // Only the mark changes here, not the numbers: a loss read as 10 now means 10 m of fluid
        // head instead of 10 m of water.
        loaded.SetPressureLoss_Stored_mH2O = false;
        loaded.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
      }
      break;
    case TComponentFileQuestion::ReviewRelease410:
      prompt_.Information(ComponentFileReviewMessage(version));
      loaded.SetPressureLoss_Stored_mH2O = true;
      break;
    case TComponentFileQuestion::None:
      break;
  }
  loaded.UpdateToStoredFluidHeadIfDisplaySetFluidHead(ZoneDensity());
  work_.CopyComponentPressure(loaded);
  UpdateFormAndDisplayUnitsFromComponentPressure();
  {
    // ComboBoxComponentTypeChange below takes the new type from this list and the old type from
    // the radios, so both must show the loaded type before it runs, or the loaded component would
    // be turned into whatever type was on screen.
    const QSignalBlocker blocker(listType_);
    listType_->setCurrentIndex(static_cast<int>(work_.PressureType));
  }
  PanelComponentShowHide();
  UpdateFormFromComponentPressure();
  // The type change sets the type's default symbol, so the index from the file is kept aside and
  // put back.
  const int imageIndex = work_.ImageIndex;
  ComboBoxComponentTypeChange();
  work_.ImageIndex = imageIndex;
  UpdateComponentPressureImageSymbol();
}

}  // namespace corvane
