// The pump data dialog's pictures: importing and calibrating a maker's data
// sheet through the digitiser, its fading under the graph, and the logo on
// the graph.

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/picture_import.h"
#include "engineering/file_not_read.h"
#include "engineering/image_codec.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "network/network.h"
#include "pumps/core/pump_digitiser.h"
#include "pumps/core/pump_sheet_image.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_graph_view.h"
#include "pumps/pump_sheet_image_form.h"

namespace corvane {

namespace {

// The enlarged view's fade box, in the lower right corner of the large image
// (which lies at 40, 31), below the flow scale's numbers.
constexpr int kLargeFadeBoxWidth = 146;
// Both offsets below place the box by its far edges: the right edge falls 2 pixels inside the
// image's right side, at 40 + kPumpGraphLargeWidth - 2, and the bottom edge 1 pixel above the
// image's lower side, whatever size the box is given here.
constexpr int kLargeFadeBoxHeight = 40;
constexpr int kLargeFadeBoxLeft = 40 + kPumpGraphLargeWidth - kLargeFadeBoxWidth - 2;
constexpr int kLargeFadeBoxTop = 31 + kPumpGraphLargeHeight - kLargeFadeBoxHeight - 1;

// The layout under `layout` that holds the widget directly; null when none.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget* widget) {
  // Items that are widgets or spacers give a null layout, so this test ends the recursion for them
  // as well as for a missing top layout.
  if (layout == nullptr) return nullptr;
  // indexOf sees only direct members. If the layout that holds the widget is not a box layout, the
  // cast gives null and that branch counts as not found.
  if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
  for (int i = 0; i < layout->count(); ++i) {
    if (QBoxLayout* found = LayoutHolding(layout->itemAt(i)->layout(), widget)) return found;
  }
  return nullptr;
}

// The fade slider of the small and of the enlarged graph: the sheet's
// fading in percent.
QGroupBox* FadeBox(QWidget* parent, const char* boxName, const char* barName, QSlider*& bar) {
  // The slider goes back to the caller through bar, because the two boxes need different handlers.
  // The box stays hidden until ShowFadeBoxes finds a sheet to fade.
  auto* box = new QGroupBox("Fade Imported Image", parent);
  box->setObjectName(boxName);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(4, 2, 4, 2);
  bar = new QSlider(Qt::Horizontal, box);
  bar->setObjectName(barName);
  bar->setRange(0, 100);
  bar->setToolTip("Adjust opacity / fading of imported image");
  bar->setFixedWidth(110);
  row->addWidget(bar);
  box->hide();
  return box;
}

}  // namespace

// Finds the actions and buttons by object name, so they must already exist under these names; one
// that is absent is skipped without a message. The file dialogs port is dereferenced at once and
// has to be set before this call.
void TPumpDataForm::BuildSheetCommands() {
  sheetImageForm_ = new TPumpSheetImageForm(prompt_, *ports_.FileDialogs, this);
  for (const char* name : {"ImportLogoImage1", "ImportCurveImage1", "CreatePDFPumpSheet1"}) {
    if (auto* action = findChild<QAction*>(name)) action->setEnabled(true);
  }
  // Takes the command as a member pointer, so that one lambda can serve each name and its handler.
  const auto onAction = [this](const char* name, void (TPumpDataForm::*command)()) {
    if (auto* action = findChild<QAction*>(name))
      connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
  };
  onAction("ImportLogoImage1", &TPumpDataForm::ImportLogoImageontograph1Click);
  onAction("ImportCurveImage1", &TPumpDataForm::ImportPumpSheetImage1Click);
  onAction("CreatePDFPumpSheet1", &TPumpDataForm::CreatePDFPumpSheet1Click);
  const auto onButton = [this](const char* name, void (TPumpDataForm::*command)()) {
    if (auto* button = findChild<QPushButton*>(name)) {
      button->setEnabled(true);
      connect(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    }
  };
  onButton("BitBtnImportCurveImage", &TPumpDataForm::ImportPumpSheetImage1Click);
  onButton("BitBtnCreatePumpSheet", &TPumpDataForm::CreatePDFPumpSheet1Click);
  connect(bitBtnAddLogo_, &QPushButton::clicked, this, [this] { ImportLogoImageontograph1Click(); });
  bitBtnAddLogo_->setToolTip("Add Logo Image to Pump Graph");

  // The small graph's box becomes a child of the graph group here and gets its place in the button
  // row further down. The enlarged view's box has no layout and is placed by fixed geometry.
  groupBoxImageOpacity2_ =
      FadeBox(groupBoxGraph_, "GroupBoxImageOpacity2", "TrackBarImageOpacity2", trackBarImageOpacity2_);
  connect(trackBarImageOpacity2_, &QSlider::valueChanged, this, [this](int v) { TrackBarImageOpacityChange(v); });
  // The enlarged view's own.
  groupBoxImageOpacity_ = FadeBox(panel2_, "GroupBoxImageOpacity", "TrackBarImageOpacity", trackBarImageOpacity_);
  groupBoxImageOpacity_->setGeometry(kLargeFadeBoxLeft, kLargeFadeBoxTop, kLargeFadeBoxWidth, kLargeFadeBoxHeight);
  // The true marks the enlarged view's slider, so that the handler moves the other one and
  // refreshes the magnifier.
  connect(trackBarImageOpacity_, &QSlider::valueChanged, this, [this](int v) { TrackBarImageOpacityChange(v, true); });
  if (auto* importButton = findChild<QPushButton*>("BitBtnImportCurveImage")) {
    if (QBoxLayout* row = LayoutHolding(groupBoxGraph_->layout(), importButton)) {
      // Two places on from the import button leaves the item right after the button where it is:
      // with the button at index 3, the fade box goes in at index 5.
      row->insertWidget(row->indexOf(importButton) + 2, groupBoxImageOpacity2_);
    }
  }
}

// Runs the digitiser form on the working pump, then brings the limits, the form and the graph into
// line with what the form left in the pump. The steps after OpenForm run however the form was
// closed, since it reports no result here.
void TPumpDataForm::ImportPumpSheetImage1Click() {
  if (resultsMode_) {
    prompt_.Information("Cannot import a pump sheet image in Results Mode.\r\r");
    return;
  }
  if (pump_.PumpType != TPumpType::PumpFixedSpeed) {
    TPromptRequest request;
    request.DlgType = TMsgDlgType::mtConfirmation;
    request.Text =
        "The pump type must be switched to 'Set Speed' before the Import Pump Curve screen can be opened.\r\ri.e. "
        "You cannot import a pump curve image when the pump type is 'Set Flow Rate' or 'Set Head Increase'.\r\r";
    request.Buttons = {TMsgDlgBtn::mbOK};
    prompt_.Ask(request);
    return;
  }
  // The clamp keeps a zone number outside 1 to kMaxFluidZones from reaching the network. The
  // dialog's own density then replaces the zone's, so that the form and the curves below work with
  // the same value.
  TFluid fluid = network_->ZoneFluid(std::clamp(pipe_->FluidZoneIndex, 1, kMaxFluidZones));
  fluid.density_kgs_m3 = density_;
  sheetImageForm_->OpenForm(pump_, fluid);
  pump_.calcPumpCurves(density_);

  // Diameter limits are compared with the range that can be predicted from the base diameter. The
  // user is asked before a limit changes, and a refusal leaves it as it was.
  if (pump_.isRunningOnBaseData()) {
    const TUnit unit = pump_.ImpellerDiameterDisplayUnit;
    const auto text = [&](double d) { return FormatValue(3, ConvertUnit(unt_m, unit, d)) + GetUnitDisplayName(unit); };
    const double predictableMin_m = pump_.ImpellerDiameter_m * MinImpellerPercentOfBase / 100;
    const double predictableMax_m = pump_.ImpellerDiameter_m * MaxImpellerPercentOfBase / 100;
    // References into the pump, so an accepted question writes the new limit straight back.
    double& min_m = pump_.PumpImpellerDiameterMin_m;
    double& max_m = pump_.PumpImpellerDiameterMax_m;
    // A minimum of zero means that none was given, so it raises no question.
    if (min_m > 0 && min_m < predictableMin_m &&
        prompt_.YesNo("Previous Minimum Impeller Diameter is " + text(min_m) + "\r\r" +
                      "Minimum Predictable Impeller Diameter is " + text(predictableMin_m) + "\r\r" +
                      "Set the Minimum Impeller Diameter to " + text(predictableMin_m) + " ?" + "\r\r")) {
      min_m = predictableMin_m;
    }
    if (max_m > predictableMax_m &&
        prompt_.YesNo("Previous Maximum Impeller Diameter is " + text(max_m) + "\r\r" +
                      "Maximum Predictable Impeller Diameter is " + text(predictableMax_m) + "\r\r" +
                      "Set the Maximum Impeller Diameter to " + text(predictableMax_m) + " ?" + "\r\r")) {
      max_m = predictableMax_m;
    }
  }
  // A speed limit that no longer brackets the pump's speed is cleared to 0, which the options
  // panel reads as not specified. At 1450 rpm, a minimum of 1500 or a maximum of 1400 becomes 0,
  // while 1450 itself is kept.
  if (pump_.PumpSpeedMinRpm > pump_.Speed_rpm) pump_.PumpSpeedMinRpm = 0;
  if (pump_.PumpSpeedMaxRpm < pump_.Speed_rpm) pump_.PumpSpeedMaxRpm = 0;

  // Filling the form changes many controls. With updates off, GraphOptionChanged does not draw
  // from a half-filled form; the graph is drawn once at the end.
  graphUpdatesEnabled_ = false;
  UpdateFormFromPump();
  SetPumpDisplayUnits();
  SetPumpStringGridState();
  graphUpdatesEnabled_ = true;
  SetFadeTrackBarsFromPump();
  DrawPumpGraphAndCheckData(true);
}

// Stores the fading in the pump, brings the other slider to the same position and draws again. The
// second drawing call is made only if the first returned true.
void TPumpDataForm::TrackBarImageOpacityChange(int Position, bool Large) {
  pump_.ImportedPumpSheet.PumpSheetOpacity = Position;
  {
    QSlider* other = Large ? trackBarImageOpacity2_ : trackBarImageOpacity_;
    // Without the block, moving the other slider would call this method again and draw the graph
    // twice for one movement.
    const QSignalBlocker block(other);
    other->setValue(Position);
  }
  if (DrawPumpGraphAfterUpdateFromStringGrid(false)) DrawPumpGraphAfterUpdateFromStringGrid(true);
  // The magnifier shows the newly faded graph.
  if (Large && largeGraphView_->MagnifierOn()) largeGraphView_->KeepImageForMagnifier();
}

void TPumpDataForm::SetFadeTrackBarsFromPump() {
  // The clamp serves the sliders only. As their signals are blocked, a stored value outside 0 to
  // 100 is not overwritten by showing it: 130 shows as 100 and stays 130 in the pump.
  const int fading = std::clamp(pump_.ImportedPumpSheet.PumpSheetOpacity, 0, 100);
  for (QSlider* bar : {trackBarImageOpacity_, trackBarImageOpacity2_}) {
    const QSignalBlocker block(bar);
    bar->setValue(fading);
  }
  ShowFadeBoxes(pump_.ImportedPumpSheet.Imported && pump_.PumpGraphOptions.ShowImportedPumpSheet);
}

void TPumpDataForm::ShowFadeBoxes(bool Show) {
  groupBoxImageOpacity_->setVisible(Show);
  groupBoxImageOpacity2_->setVisible(Show);
  // This box lies over the large image without a layout, so it has to be brought in front of its
  // siblings to be seen.
  if (Show) groupBoxImageOpacity_->raise();
}

void TPumpDataForm::ImportLogoImageontograph1Click() {
  if (pump_.ImportedLogoLoaded) {
    if (!prompt_.YesNo("Delete existing logo image and load new image?")) return;
    pump_.ImportedLogoLoaded = false;
    DrawPumpGraph(true);
    DrawPumpGraph(false);
    return;
  }
  TFileDialogRequest request;
  request.Title = "Open";
  request.Filter = "Pictures (*.jpg *.jpeg *.bmp *.png *.gif *.tif *.tiff)";
  request.DefaultExtension.clear();
  const std::optional<std::string> chosen = ports_.FileDialogs->GetOpenFileName(request);
  if (!chosen) return;
  // Each box names the file and the reason the reader gave.
  if (const std::string missing = PictureFileMissingReason(*chosen); !missing.empty()) {
    prompt_.Information(FileNotReadMessage(kDigitiserImageNotFoundMessage, *chosen, missing));
    return;
  }
  // Empty means success from here on: the reader fills it when the picture cannot be read, the
  // check below when it cannot be kept, and the test after that looks at nothing else.
  std::string reason;
  const QImage picture = ReadPictureFileLimited(*chosen, &reason);
  // The logo is built in a local, so a failure leaves the pump's logo and its flags untouched.
  TPicture logo;
  // Fitted from its own size into 1000 x 1000, so that a tall, thin picture
  // never becomes an enormous one; and kept only when the pump file can hold
  // it (as JPEG), so that it never blocks a save.
  const TPictureSize size = picture.isNull() ? TPictureSize{} : PumpLogoStoredSize(picture.width(), picture.height());
  // The order of the tests matters: PictureFromBytes fills logo, and BitmapToJpeg then reads
  // logo.Bytes. A null picture skips them all and keeps the reader's own reason.
  if (!picture.isNull() &&
      (size.Width < 1 ||
       !PictureFromBytes(
           BitmapFileOf(picture.scaled(size.Width, size.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
           logo) ||
       BitmapToJpeg(logo.Bytes).empty())) {
    reason = kPumpLogoNotHeld;
  }
  if (!reason.empty()) {
    prompt_.Information(FileNotReadMessage(kDigitiserImageNotLoadedMessage, *chosen, reason));
    return;
  }
  pump_.ImportedLogoBitmap = std::move(logo);
  pump_.ImportedLogoLoaded = true;
  // A new logo is switched on for display at once, even if the option was off before.
  pump_.PumpGraphOptions.ShowImportedLogo = true;
  DrawPumpGraph(true);
  DrawPumpGraph(false);
}

}  // namespace corvane
