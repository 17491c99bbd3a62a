#pragma once

// The image properties dialog "Image Properties" of one background image:
// its scaled size on the drawing, fading, grey scale, visibility, display
// layer and deletion. Every change is written into the network through the
// main window's settings edits, which has it drawn; there is nothing to
// cancel.

#include <QDialog>
#include <functional>

#include "engineering/seams.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace corvane {

class TRightEdit;

class TFormImageEdit : public QDialog, public IFormImageEdit {
  Q_OBJECT
 public:
  // The clock times the one-second flash of a field the dialog sets.
  TFormImageEdit(IPrompt& Prompt, const IClock& TheClock, QWidget* Parent = nullptr);

  // The main window that redraws after each change.
  void SetMainWindowServices(IMainWindowServices* Services) { services_ = Services; }
  // The modal loop (the dialog's own when empty).
  TModalLoop ModalLoop;

  // Shows the dialog for the image; true when the image was deleted.
  bool OpenForm(int& ImageIndex, const TNetwork& TheNetwork, TNetworkStates& TheNetworkStates) override;
  // The opening before the modal loop.
  void PrepareForm(int ImageIndex, const TNetwork& TheNetwork);

  void ButtonResetPixelSizeClick();
  void ButtonResetAspectRatioClick();
  void ButtonDeleteImageClick();

 private:
  // The image shown, while the dialog is open on it.
  const TBackgroundImage* Image() const;
  // The image's look changed by Change, written through the main window.
  void ChangeLook(const std::function<void(TBackgroundImageLook&)>& Change, bool Regenerate);
  void ScaledWidthChanged();
  void ScaledHeightChanged();
  void Flash(QLineEdit* Edit);

  IPrompt& prompt_;
  const IClock& clock_;
  IMainWindowServices* services_ = nullptr;
  const TNetwork* network_ = nullptr;
  int index_ = 0;
  bool deleted_ = false;
  bool showing_ = false;

  QGroupBox* group_ = nullptr;
  QLabel* sizeX_ = nullptr;
  QLabel* sizeY_ = nullptr;
  TRightEdit* scaledX_ = nullptr;
  TRightEdit* scaledY_ = nullptr;
  QSlider* opacity_ = nullptr;
  QCheckBox* hide_ = nullptr;
  QCheckBox* grey_ = nullptr;
  QComboBox* layer_ = nullptr;
};

}  // namespace corvane
