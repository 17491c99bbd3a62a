#pragma once

// The curve digitiser: reads a pump's head curve off a picture of a maker's
// data sheet. The user imports the picture, types the scales of its flow and
// head axes and clicks their ends, clicks up to ten points on the curve with
// an efficiency and NPSHr for each, and saves them into a copy of the pump,
// which goes back to the caller only when the data were saved.

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <string>

#include "engineering/fluid.h"
#include "engineering/seams.h"
#include "items/pump.h"
#include "pumps/core/pump_digitiser.h"
#include "widgets/modal_loop.h"
#include "windowports/platform_ports.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;

namespace corvane {

class TRightEdit;

// The size of the picture the digitiser shows and the pump keeps.
inline constexpr int kSheetPictureWidth = 976;
inline constexpr int kSheetPictureHeight = 578;

// The picture the user clicks: it paints the overlay and reports presses
// and moves in picture pixels.
class TSheetPictureWidget : public QWidget {
 public:
  explicit TSheetPictureWidget(QWidget* parent);
  void SetImage(const QImage& image);
  std::function<void(int, int, Qt::MouseButton)> OnPress;
  std::function<void(int, int)> OnMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

class TPumpSheetImageForm : public QDialog {
 public:
  TPumpSheetImageForm(IPrompt& prompt, IFileDialogs& fileDialogs, QWidget* parent = nullptr);
  ~TPumpSheetImageForm() override;

  // Shows the digitiser on a copy of the pump; when the data were saved the
  // copy goes into ThePump, fitted at the fluid's density. True when saved.
  bool OpenForm(TPump& ThePump, const TFluid& TheFluid);
  // The steps of OpenForm before and after its modal loop.
  void PrepareForm(const TPump& ThePump, const TFluid& TheFluid);
  bool FinishForm(TPump& ThePump);
  TModalLoop ModalLoop;

  // Commands, as the controls run them.
  void BitBtnImportPumpSheetClick();
  void BitBtnSelectXAxisClick();
  void BitBtnSelectYAxisClick();
  void BitBtnSelectPointsClick();
  void PictureMouseDown(int X, int Y);
  void PictureMouseMove(int X, int Y);
  void DeletePoint(int Number);
  void BitBtnClearPointsClick();
  void ButtonSaveEfficNPSHrClick();
  void BitBtnSavePointsClick();

  const TDigitiser& Digitiser() const { return digitiser_; }
  const TPump& WorkingPump() const { return pump_; }
  const QImage& OverlayImage() const { return overlay_; }
  bool Saved() const { return saved_; }

 private:
  void BuildWindow();
  QGroupBox* StepGroup(const char* name, const char* caption, int x, int width, QLabel*& captionLabel);
  void BuildDataPointsBox();
  void BuildAdditionalBox();
  void BuildNoteBox();

  void SetStartValues();
  void SetStartValuesFromPump();
  void SetStep(int Step);
  void SetXDisplayUnits();
  void SetYDisplayUnits();
  void HighlightGroup(QGroupBox* Group);
  void ScaleTyped(TRightEdit* Edit, double& Value);
  void XUnitChosen(int Index);
  void YUnitChosen(int Index);
  void OpacityChanged(int Value);

  void RefadePicture();
  void DrawOverlay(const QPoint* RubberBandEnd = nullptr);
  bool CheckAndListPoints();
  void ListPoints();
  void SetDataType(TDigitiserDataType Type);
  void GridCellChanged(int Row, int Column);
  // The grid left for another control: a current point's efficiency and
  // NPSHr into the "Additional Data:" fields, then the points checked and
  // listed.
  void GridLeft();
  void ShowAdditionalBox();
  void HideAdditionalBox();
  void EfficiencyTyped();
  void NPSHrTyped();
  void SpeedTyped();
  void DiameterTyped();
  std::string YUnitName() const;

  IPrompt& prompt_;
  IFileDialogs& fileDialogs_;
  TPump pump_;
  double density_ = 1000;
  TDigitiser digitiser_;
  std::array<bool, 4> stepDone_{};
  bool saved_ = false;
  bool listing_ = false;
  TDigitiserDataType dataType_ = TDigitiserDataType::Head;
  QImage original_;
  QImage faded_;
  QImage overlay_;

  std::array<QGroupBox*, 4> stepGroups_{};
  std::array<QLabel*, 4> stepCaptions_{};
  QSlider* trackBarOpacity_ = nullptr;
  QPushButton* bitBtnImport_ = nullptr;
  TRightEdit* editXMin_ = nullptr;
  TRightEdit* editXMax_ = nullptr;
  TRightEdit* editYMin_ = nullptr;
  TRightEdit* editYMax_ = nullptr;
  QComboBox* comboXUnits_ = nullptr;
  QComboBox* comboYUnits_ = nullptr;
  QPushButton* bitBtnSelectXAxis_ = nullptr;
  QPushButton* bitBtnSelectYAxis_ = nullptr;
  QPushButton* bitBtnSelectPoints_ = nullptr;
  QGroupBox* groupBoxPicture_ = nullptr;
  TSheetPictureWidget* picture_ = nullptr;
  QGroupBox* groupBoxPoints_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QComboBox* comboDataType_ = nullptr;
  std::array<QPushButton*, kMaxDigitisedPoints> deleteButtons_{};
  QPushButton* bitBtnClearPoints_ = nullptr;
  TRightEdit* editSpeed_ = nullptr;
  TRightEdit* editDiameter_ = nullptr;
  QComboBox* comboImpellerUnits_ = nullptr;
  QCheckBox* checkSaveImage_ = nullptr;
  QPushButton* bitBtnSavePoints_ = nullptr;
  QPushButton* bitBtnCancel_ = nullptr;
  QGroupBox* groupBoxAdditional_ = nullptr;
  TRightEdit* editEffic_ = nullptr;
  TRightEdit* editNPSHr_ = nullptr;
  QLabel* labelNPSHrUnits_ = nullptr;
  QGroupBox* groupBoxNote_ = nullptr;
  QLabel* labelNote_ = nullptr;
};

}  // namespace corvane
