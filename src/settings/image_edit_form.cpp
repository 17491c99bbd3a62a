/*
 * Shows the properties of one background image and writes each change straight into the network.
 * PrepareForm copies the image's values into the controls; after that the signals of the controls
 * run through ChangeLook, which hands the whole changed look to the main window's settings edits.
 * Image() stands as a gate before the handlers: it gives null while the controls are being filled,
 * after the modal loop and after a deletion, so signals at those times change nothing.
 */
#include "settings/image_edit_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include "settings/core/image_adjust.h"
#include "settings/dialog_buttons.h"
#include "settings/settings_colours.h"
#include "widgets/form_builders.h"
#include "widgets/model_colour.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

// The pattern accepts an empty field, so that the user can clear it and type anew; a sign, a
// decimal point or a sixth digit cannot be typed.
TRightEdit* SizeEdit(QWidget* Parent, const char* Name) {
  auto* edit = NumericField(Parent, Name);
  edit->setMaxLength(5);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), edit));
  edit->setFixedWidth(80);
  return edit;
}

void SetBackground(QLineEdit* Edit, std::uint32_t Colour) {
  QPalette palette = Edit->palette();
  palette.setColor(QPalette::Base, QColorOf(Colour));
  Edit->setPalette(palette);
}

}  // namespace

TFormImageEdit::TFormImageEdit(IPrompt& Prompt, const IClock& TheClock, QWidget* Parent)
    : QDialog(Parent), prompt_(Prompt), clock_(TheClock) {
  setObjectName("FormImageEdit");
  setWindowTitle(kImageEditCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setStyleSheet("QDialog#FormImageEdit, QDialog#FormImageEdit QGroupBox { background-color: #f7fcff; }");
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  group_ = new QGroupBox(this);
  group_->setObjectName("GroupBoxImage");
  layout->addWidget(group_);
  auto* grid = new QGridLayout(group_);
  grid->addWidget(new QLabel("Picture size (pixels)", group_), 0, 0);
  sizeX_ = new QLabel(group_);
  sizeX_->setObjectName("LabelImageSizeX");
  sizeY_ = new QLabel(group_);
  sizeY_->setObjectName("LabelImageSizeY");
  grid->addWidget(sizeX_, 0, 1);
  grid->addWidget(sizeY_, 0, 2);
  grid->addWidget(new QLabel("Scaled size (width, height)", group_), 1, 0);
  scaledX_ = SizeEdit(group_, "RightEditScaledSizeX");
  scaledY_ = SizeEdit(group_, "RightEditScaledSizeY");
  grid->addWidget(scaledX_, 1, 1);
  grid->addWidget(scaledY_, 1, 2);
  QPushButton* resetSize = DialogButton(group_, "ButtonResetPixelSize", "Reset to original pixel size");
  QPushButton* resetRatio = DialogButton(group_, "ButtonResetAspectRatio", "Reset original aspect ratio");
  grid->addWidget(resetSize, 2, 0, 1, 3);
  grid->addWidget(resetRatio, 3, 0, 1, 3);
  grid->addWidget(new QLabel("Fade", group_), 4, 0);
  opacity_ = new QSlider(Qt::Horizontal, group_);
  opacity_->setObjectName("TrackBarImageOpacity");
  opacity_->setRange(0, 100);
  opacity_->setToolTip(kImageOpacityHint);
  grid->addWidget(opacity_, 4, 1, 1, 2);
  hide_ = new QCheckBox("Hide Image ", group_);
  hide_->setObjectName("CheckBoxHideImage");
  grey_ = new QCheckBox("Grey Scale", group_);
  grey_->setObjectName("CheckBoxGreyScale");
  grid->addWidget(hide_, 5, 0);
  grid->addWidget(grey_, 5, 1, 1, 2);
  layer_ = new QComboBox(group_);
  layer_->setObjectName("ComboBoxDisplayLayer");
  layer_->addItems({"Layer 1 - Above Grid Lines", "Layer 2 - Behind Grid Lines", "Layer 3 - Behind Layer 2"});
  grid->addWidget(layer_, 6, 0, 1, 3);

  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  QPushButton* remove = DialogButton(this, "ButtonDeleteImage", "Delete Image");
  QPushButton* ok = DialogButton(this, "ButtonOK", "OK");
  buttons->addWidget(remove);
  buttons->addStretch();
  buttons->addWidget(ok);

  // textChanged, unlike textEdited, also fires for setText. The reset buttons depend on that: they
  // only fill the fields, and these handlers do the writing.
  connect(scaledX_, &QLineEdit::textChanged, this, [this] { ScaledWidthChanged(); });
  connect(scaledY_, &QLineEdit::textChanged, this, [this] { ScaledHeightChanged(); });
  connect(opacity_, &QSlider::valueChanged, this,
          [this](int value) { ChangeLook([value](TBackgroundImageLook& look) { look.Opacity = value; }, true); });
  connect(grey_, &QCheckBox::toggled, this, [this](bool checked) {
    ChangeLook([checked](TBackgroundImageLook& look) { look.GreyScale = checked; }, true);
  });
  connect(hide_, &QCheckBox::toggled, this,
          [this](bool checked) { ChangeLook([checked](TBackgroundImageLook& look) { look.Hidden = checked; }, true); });
  // Index -1 means that no row is selected. Rows count from 0 and layers from 1, so row 2 is
  // stored as DisplayLayer 3.
  connect(layer_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    ChangeLook([index](TBackgroundImageLook& look) { look.DisplayLayer = index + 1; }, true);
  });
  connect(resetSize, &QPushButton::clicked, this, [this] { ButtonResetPixelSizeClick(); });
  connect(resetRatio, &QPushButton::clicked, this, [this] { ButtonResetAspectRatioClick(); });
  connect(remove, &QPushButton::clicked, this, [this] { ButtonDeleteImageClick(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Images count from 1 and BackgroundImages is indexed by that number without a shift, so index 0
// can stand for no image. The array limit is tested besides the network's count, since the count
// alone would not keep the index inside the array.
const TBackgroundImage* TFormImageEdit::Image() const {
  if (showing_ || network_ == nullptr || index_ < 1 || index_ > network_->BackgroundImagesCount ||
      index_ > kMaxBackgroundImages) {
    return nullptr;
  }
  return &network_->BackgroundImages[static_cast<std::size_t>(index_)];
}

// An index with no image behind it leaves network_ null, and the dialog is then not shown. The
// pointer is dropped after the loop because the network belongs to the caller.
bool TFormImageEdit::OpenForm(int& ImageIndex, const TNetwork& TheNetwork, TNetworkStates&) {
  PrepareForm(ImageIndex, TheNetwork);
  if (network_ == nullptr) return false;
  RunModalLoop(*this, ModalLoop);
  network_ = nullptr;
  return deleted_;
}

void TFormImageEdit::PrepareForm(int ImageIndex, const TNetwork& TheNetwork) {
  deleted_ = false;
  // Cleared before the index is checked, so that a refused opening cannot leave the dialog working
  // on the previous network.
  network_ = nullptr;
  if (ImageIndex < 1 || ImageIndex > std::min(TheNetwork.BackgroundImagesCount, kMaxBackgroundImages)) return;
  network_ = &TheNetwork;
  index_ = ImageIndex;
  const TBackgroundImage& image = TheNetwork.BackgroundImages[static_cast<std::size_t>(ImageIndex)];
  // Showing the image's values writes nothing back.
  showing_ = true;
  group_->setTitle("  Image " + QString::number(ImageIndex) + "  ");
  int width = 0;
  int height = 0;
  const bool known = SourcePictureSize(image, width, height);
  sizeX_->setText(known ? QString::number(width) : QString());
  sizeY_->setText(known ? QString::number(height) : QString());
  scaledX_->setText(QString::number(image.ImageStretchWidth));
  scaledY_->setText(QString::number(image.ImageStretchHeight));
  opacity_->setValue(std::clamp(image.ImageOpacity, 0, 100));
  grey_->setChecked(image.UseGreyScale);
  hide_->setChecked(image.HideImage);
  // Layers 1 to 3 become rows 0 to 2. A stored value outside them is shown as the nearest row, for
  // example 7 as row 2, and stays in the network until the user picks another.
  layer_->setCurrentIndex(std::clamp(image.DisplayLayer - 1, 0, 2));
  showing_ = false;
}

// The look is read afresh from the network for each change, so that Change alters its one field
// and the others go back as they stand.
void TFormImageEdit::ChangeLook(const std::function<void(TBackgroundImageLook&)>& Change, bool Regenerate) {
  const TBackgroundImage* image = Image();
  if (image == nullptr || services_ == nullptr) return;
  TBackgroundImageLook look = BackgroundImageLookOf(*image);
  Change(look);
  services_->SettingsEdits().SetBackgroundImageLook(index_, look, Regenerate);
}

// Runs at every change of the text: typing 640 reads 6, 64 and then 640. A refused or ignored
// entry stays in the field while the network keeps the last accepted width.
void TFormImageEdit::ScaledWidthChanged() {
  if (Image() == nullptr) return;
  int value = 0;
  switch (ReadScaledImageSize(scaledX_->text().toStdString(), kMaxScaledImageWidth, value)) {
    case TScaledSizeEntry::Accepted:
      ChangeLook([value](TBackgroundImageLook& look) { look.StretchWidth = value; }, true);
      break;
    case TScaledSizeEntry::TooLarge:
      prompt_.Information(ScaledImageWidthMessage());
      break;
    case TScaledSizeEntry::Ignored:
      break;
  }
}

void TFormImageEdit::ScaledHeightChanged() {
  if (Image() == nullptr) return;
  int value = 0;
  switch (ReadScaledImageSize(scaledY_->text().toStdString(), kMaxScaledImageHeight, value)) {
    case TScaledSizeEntry::Accepted:
      ChangeLook([value](TBackgroundImageLook& look) { look.StretchHeight = value; }, false);
      break;
    case TScaledSizeEntry::TooLarge:
      prompt_.Information(ScaledImageHeightMessage());
      break;
    case TScaledSizeEntry::Ignored:
      break;
  }
}

// processEvents lets the colour be painted before the wait begins. It can also run other handlers,
// so callers should not use an image pointer fetched before this call.
void TFormImageEdit::Flash(QLineEdit* Edit) {
  SetBackground(Edit, kFlashColour);
  QApplication::processEvents();
  clock_.Wait(1000);
  SetBackground(Edit, 0xFFFFFF);
}

// Both fields flash within the same second: the width is coloured first, the one wait happens
// inside Flash for the height, and the width is turned white afterwards.
void TFormImageEdit::ButtonResetPixelSizeClick() {
  const TBackgroundImage* image = Image();
  int width = 0;
  int height = 0;
  if (image == nullptr || !SourcePictureSize(*image, width, height)) return;
  scaledX_->setText(QString::number(width));
  scaledY_->setText(QString::number(height));
  SetBackground(scaledX_, kFlashColour);
  Flash(scaledY_);
  SetBackground(scaledX_, 0xFFFFFF);
}

// The width comes from the network, that is the last accepted one, and not from the field's text.
// For a picture of 800 by 600 scaled to a width of 400, the height that keeps the ratio is 300. A
// negative result leaves the height alone.
void TFormImageEdit::ButtonResetAspectRatioClick() {
  const TBackgroundImage* image = Image();
  int width = 0;
  int height = 0;
  if (image == nullptr || !SourcePictureSize(*image, width, height)) return;
  const int scaled = AspectRatioHeight(width, height, image->ImageStretchWidth);
  if (scaled < 0) return;
  scaledY_->setText(QString::number(scaled));
  Flash(scaledY_);
}

// The question comes last in the test, so that it is not asked when there is nothing to delete.
// Index 0 makes Image() null for later signals, and deleted_ is what OpenForm returns once accept
// has ended the loop.
void TFormImageEdit::ButtonDeleteImageClick() {
  if (Image() == nullptr || services_ == nullptr || !prompt_.YesNo(kDeleteImageQuestion)) return;
  services_->SettingsEdits().DeleteBackgroundImage(index_);
  deleted_ = true;
  index_ = 0;
  accept();
}

}  // namespace corvane
