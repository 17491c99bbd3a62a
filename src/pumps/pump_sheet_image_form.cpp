/*
 * Turns the picture of a pump curve into pump data: the user loads an image, marks both axes and
 * clicks points on the curve. The work is done on a copy, pump_, and in digitiser_, which holds
 * the axes, the points and the click mode; PrepareForm fills both, and FinishForm copies pump_
 * back only after a save. SetStep decides which controls are open. The picture passes from
 * original_ through faded_ to overlay_, so fading and marks leave original_ as it is. Changed
 * points go through CheckAndListPoints or ListPoints, which refresh the grid and the picture
 * together.
 */
#include "pumps/pump_sheet_image_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableWidget>
#include <algorithm>

#include "drawing/picture_import.h"
#include "engineering/file_not_read.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/core/pump_sheet_image.h"
#include "pumps/pump_cell_delegates.h"
#include "pumps/pump_form_widgets.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

constexpr TColor kYellow = 0x00FFFF;
const QColor kStepActive(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
constexpr int kDataPointsLeftDock = 23;
constexpr int kDataPointsRightDock = 778;
constexpr int kDataPointsTop = 144;

using pumpform::Named;

// A push button whose caption breaks at its line feeds and, where a line is
// wider than the button, between words, centred both ways.
class TWrapButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption is taken out of the option before the style draws the button, so the style
    // paints only the face and frame. Otherwise the text would appear twice, once of it unwrapped.
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(),
                         caption, QPalette::ButtonText);
  }
};

QPushButton* SheetButton(QWidget* parent, const char* name, const char* caption) {
  return Named(new TWrapButton(QString::fromUtf8(caption), parent), name);
}

QLabel* SheetLabel(QWidget* parent, const char* caption, int x, int y, int width = 100) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->move(x, y);
  label->setFixedWidth(width);
  return label;
}

TRightEdit* Field(QWidget* parent, const char* name, IPrompt& prompt, int pre, int post) {
  auto* edit = Named(new TRightEdit(parent), name);
  edit->SetKeyFilter(&prompt, false, pre, post);
  edit->setFixedWidth(70);
  return edit;
}

void SetGroupColour(QGroupBox* group, const QColor& colour) {
  QPalette palette = group->palette();
  palette.setColor(QPalette::Window, colour);
  group->setPalette(palette);
  group->setAutoFillBackground(true);
}

// Position of a unit in the flow table, which is also its position in the combo box filled from
// that table. An unlisted unit gives -1, which clears the selection of the combo box.
int FlowListIndex(TUnit unit) {
  for (int i = 0; i < kPumpFlowUnitCount; ++i) {
    if (PumpFlowUnitItems[static_cast<std::size_t>(i)].Unit == unit) return i;
  }
  return -1;
}

// Searches for the unit that PumpShownHeadUnit gives, not for the one passed in, so the entry
// found can differ from the stored unit. SetYDisplayUnits deals with that difference.
int HeadListIndex(TUnit unit) {
  const TUnit shown = PumpShownHeadUnit(unit);
  for (int i = 0; i < kPumpHeadUnitCount; ++i) {
    if (PumpHeadUnitItems[static_cast<std::size_t>(i)].HeadUnit == shown) return i;
  }
  return -1;
}

std::string SheetTextOf(const QString& text) { return text.toStdString(); }

// Moves a box of the window while the left button is held down on its
// caption; the box stays inside the window.
class TCaptionDrag : public QObject {
 public:
  // The caption is the parent, so the filter is deleted with it and the plain new in Caption needs
  // no other owner. The box needs a parent widget, because MoveTo measures against it.
  TCaptionDrag(QWidget* caption, QWidget* box) : QObject(caption), box_(box) {
    caption->installEventFilter(this);
    caption->setCursor(Qt::SizeAllCursor);
  }

 protected:
  // Only the left button starts or ends a drag. The test of the event type at the top is what
  // makes the cast to QMouseEvent valid, and returning true keeps a handled event from the
  // caption.
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
      return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
      if (mouse->button() != Qt::LeftButton) return false;
      grab_ = at;
      dragging_ = true;
      box_->raise();
      return true;
    }
    if (!dragging_) return false;
    if (type == QEvent::MouseMove) {
      // The mouse position is relative to the caption, which moves with the box, so its difference
      // from the grab point is the distance still to go. Grabbed at x 20 and now at 35, a box at
      // 300 moves to 315, and the mouse is at 20 again.
      MoveTo(box_->pos() + at - grab_);
    } else if (mouse->button() == Qt::LeftButton) {
      dragging_ = false;
    }
    return true;
  }

 private:
  void MoveTo(const QPoint& target) {
    const QWidget* window = box_->parentWidget();
    // The limits are kept at 0 or more, because std::clamp needs a lower bound no greater than the
    // upper one and a box larger than the window would make them negative. In a window 986 wide, a
    // box 200 wide can take x from 0 to 786.
    const int right = std::max(0, window->width() - box_->width());
    const int bottom = std::max(0, window->height() - box_->height());
    box_->move(std::clamp(target.x(), 0, right), std::clamp(target.y(), 0, bottom));
  }

  QWidget* box_;
  QPoint grab_;
  bool dragging_ = false;
};

// The caption of a box, by which the box is dragged.
QLabel* Caption(QWidget* box, const char* name, const char* text, int width) {
  QLabel* caption = Named(SheetLabel(box, text, 4, 4, width), name);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  new TCaptionDrag(caption, box);
  return caption;
}

}  // namespace

// ---- The picture ----

TSheetPictureWidget::TSheetPictureWidget(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void TSheetPictureWidget::SetImage(const QImage& image) {
  image_ = image;
  update();
}

void TSheetPictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
}

void TSheetPictureWidget::mousePressEvent(QMouseEvent* event) {
  if (OnPress) OnPress(event->position().toPoint().x(), event->position().toPoint().y(), event->button());
}

// Mouse tracking is on from the constructor, so moves arrive with no button held. The line that
// follows the mouse between the two clicks of an axis depends on it.
void TSheetPictureWidget::mouseMoveEvent(QMouseEvent* event) {
  if (OnMove) OnMove(event->position().toPoint().x(), event->position().toPoint().y());
}

// ---- The window ----

TPumpSheetImageForm::TPumpSheetImageForm(IPrompt& prompt, IFileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), prompt_(prompt), fileDialogs_(fileDialogs) {
  setObjectName("PumpSheetImageForm");
  setWindowTitle("Pump Sheet Import and Point Selection");
  setFixedSize(986, 720);
  // The layout was drawn for a narrow 8-point dialog face: the window's
  // controls take a sans face of that size (11 pixels), the narrowest of them
  // one pixel less.
  setStyleSheet(
      "QDialog#PumpSheetImageForm { background: #F7FCFF; }"
      "QWidget { font-family: Arial; font-size: 11px; }"
      "#GroupBoxOpacity, #BitBtnDockLeft, #BitBtnDockRight { font-size: 10px; }");
  // BuildWindow creates picture_, so it must run before SetImage. The three images start as one
  // white canvas; QImage shares the pixels until one of them is painted on.
  BuildWindow();
  original_ = QImage(kSheetPictureWidth, kSheetPictureHeight, QImage::Format_RGB32);
  original_.fill(Qt::white);
  faded_ = original_;
  overlay_ = original_;
  picture_->SetImage(overlay_);
}

TPumpSheetImageForm::~TPumpSheetImageForm() = default;

QGroupBox* TPumpSheetImageForm::StepGroup(const char* name, const char* caption, int x, int width,
                                          QLabel*& captionLabel) {
  auto* group = Named(new QGroupBox(this), name);
  group->setGeometry(x, 4, width, 128);
  captionLabel = SheetLabel(group, caption, 8, 4, width - 16);
  QFont bold = captionLabel->font();
  bold.setBold(true);
  captionLabel->setFont(bold);
  auto* header = SheetLabel(group, "Click on the button in each step to start the required action.", 8, 22, width - 16);
  header->setWordWrap(true);
  header->setFixedHeight(30);
  header->setStyleSheet("color: #800000;");
  return group;
}

void TPumpSheetImageForm::BuildWindow() {
  // Step 1: the picture and its fading.
  QGroupBox* g1 = StepGroup("GroupBox1", "Step 1: Import Pump Sheet Image", 4, 236, stepCaptions_[0]);
  SheetLabel(g1, "Load pump curve jpg or bmp file ", 8, 54, 220);
  auto* opacity = Named(new QGroupBox("Fade Imported Image", g1), "GroupBoxOpacity");
  opacity->setGeometry(8, 70, 110, 52);
  trackBarOpacity_ = Named(new QSlider(Qt::Horizontal, opacity), "TrackBarImageOpacity");
  trackBarOpacity_->setRange(0, 100);
  trackBarOpacity_->setGeometry(6, 22, 98, 22);
  trackBarOpacity_->setToolTip("Adjust opacity / fading of imported image");
  bitBtnImport_ = SheetButton(g1, "BitBtnImportPumpSheet", "Import Pump Sheet Image");
  bitBtnImport_->setGeometry(122, 78, 108, 40);
  bitBtnImport_->setStyleSheet("text-align: center;");

  // Steps 2 and 3: the axes.
  const auto axisGroup = [this](int index, const char* name, const char* caption, int x, const char* minName,
                                const char* maxName, const char* unitsName, const char* buttonName,
                                const char* buttonCaption, TRightEdit*& minEdit, TRightEdit*& maxEdit,
                                QComboBox*& units, QPushButton*& button, char axis) {
    // One lambda builds both axis groups, and its reference parameters store the new controls
    // straight in the members used by the rest of the window. axis only picks the label texts and
    // the unit list; index is the group's place in the step arrays.
    QGroupBox* g = StepGroup(name, caption, x, 236, stepCaptions_[static_cast<std::size_t>(index)]);
    stepGroups_[static_cast<std::size_t>(index)] = g;
    SheetLabel(g, axis == 'X' ? "X Axis Min" : "Y Axis Min", 8, 56, 70);
    SheetLabel(g, axis == 'X' ? "X Axis Max" : "Y Axis Max", 8, 80, 70);
    SheetLabel(g, axis == 'X' ? "X Axis Units" : "Y Axis Units", 8, 104, 70);
    minEdit = Field(g, minName, prompt_, 6, 3);
    minEdit->move(80, 52);
    maxEdit = Field(g, maxName, prompt_, 6, 3);
    maxEdit->move(80, 76);
    units = Named(new QComboBox(g), unitsName);
    units->setGeometry(80, 100, 70, 22);
    if (axis == 'X') {
      // Items are added in table order, since FlowListIndex, HeadListIndex and the two unit
      // handlers use a list index directly as a table index.
      for (const auto& item : PumpFlowUnitItems) units->addItem(QString::fromUtf8(item.Text));
    } else {
      for (const auto& item : PumpHeadUnitItems) units->addItem(QString::fromUtf8(item.Text));
    }
    button = SheetButton(g, buttonName, buttonCaption);
    button->setGeometry(156, 56, 74, 66);
    button->setStyleSheet("text-align: center;");
  };
  stepGroups_[0] = g1;
  axisGroup(1, "GroupBox2", "Step 2: Define X Axis", 244, "RightEditXMin", "RightEditXMax", "ComboBoxXUnits",
            "BitBtnSelectXAxis", "Select X Axis\non Image\n(Click min &&\nmax X)", editXMin_, editXMax_, comboXUnits_,
            bitBtnSelectXAxis_, 'X');
  axisGroup(2, "GroupBox3", "Step 3: Define Y Axis ", 484, "RightEditYMin", "RightEditYMax", "ComboBoxYUnits",
            "BitBtnSelectYAxis", "Select Y Axis\non Image\n(Click min &&\nmax Y)", editYMin_, editYMax_, comboYUnits_,
            bitBtnSelectYAxis_, 'Y');

  // Step 4: the points.
  QGroupBox* g4 = StepGroup("GroupBox4", "Step 4: Select Pump Data Points", 724, 258, stepCaptions_[3]);
  stepGroups_[3] = g4;
  QLabel* memo = SheetLabel(g4, "Click 'Select Points' then \nClick on points on the image. ", 8, 56, 138);
  memo->setWordWrap(true);
  memo->setFixedHeight(66);
  memo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  bitBtnSelectPoints_ = SheetButton(g4, "BitBtnSelectPoints", "Select Points\non Curve");
  bitBtnSelectPoints_->setGeometry(150, 56, 100, 66);

  // The picture.
  groupBoxPicture_ = Named(new QGroupBox(this), "GroupBox5");
  groupBoxPicture_->setGeometry(4, 136, kSheetPictureWidth + 2, kSheetPictureHeight + 2);
  groupBoxPicture_->setStyleSheet("QGroupBox#GroupBox5 { border: 1px solid #808080; margin: 0; padding: 0; }");
  picture_ = Named(new TSheetPictureWidget(groupBoxPicture_), "PumpSheetImageOverlay");
  picture_->setGeometry(1, 1, kSheetPictureWidth, kSheetPictureHeight);
  picture_->OnPress = [this](int x, int y, Qt::MouseButton button) {
    if (button == Qt::LeftButton) PictureMouseDown(x, y);
  };
  picture_->OnMove = [this](int x, int y) { PictureMouseMove(x, y); };

  BuildDataPointsBox();
  BuildAdditionalBox();
  BuildNoteBox();

  connect(bitBtnImport_, &QPushButton::clicked, this, [this] { BitBtnImportPumpSheetClick(); });
  connect(bitBtnSelectXAxis_, &QPushButton::clicked, this, [this] { BitBtnSelectXAxisClick(); });
  connect(bitBtnSelectYAxis_, &QPushButton::clicked, this, [this] { BitBtnSelectYAxisClick(); });
  connect(bitBtnSelectPoints_, &QPushButton::clicked, this, [this] { BitBtnSelectPointsClick(); });
  // valueChanged also fires when the program moves the slider, which is why PrepareForm blocks it.
  // The textEdited and activated signals below come only from the user, so setText and
  // setCurrentIndex do not run their handlers.
  connect(trackBarOpacity_, &QSlider::valueChanged, this, [this](int v) { OpacityChanged(v); });
  connect(editXMin_, &QLineEdit::textEdited, this, [this] { ScaleTyped(editXMin_, digitiser_.Axes.xMin); });
  connect(editXMax_, &QLineEdit::textEdited, this, [this] { ScaleTyped(editXMax_, digitiser_.Axes.xMax); });
  connect(editYMin_, &QLineEdit::textEdited, this, [this] { ScaleTyped(editYMin_, digitiser_.Axes.yMin); });
  connect(editYMax_, &QLineEdit::textEdited, this, [this] { ScaleTyped(editYMax_, digitiser_.Axes.yMax); });
  connect(comboXUnits_, &QComboBox::activated, this, [this](int i) { XUnitChosen(i); });
  connect(comboYUnits_, &QComboBox::activated, this, [this](int i) { YUnitChosen(i); });
}

void TPumpSheetImageForm::BuildDataPointsBox() {
  groupBoxPoints_ = Named(new QGroupBox(this), "GroupBoxPumpPoints");
  groupBoxPoints_->setGeometry(kDataPointsRightDock, kDataPointsTop, 200, 470);
  groupBoxPoints_->setStyleSheet("QGroupBox#GroupBoxPumpPoints { background: #FFFFFF; border: 1px solid #808080; }");
  Caption(groupBoxPoints_, "LabelPumpPointsCaption", "   Data Points", 192);
  auto* dockLeft = SheetButton(groupBoxPoints_, "BitBtnDockLeft", "Dock To Left Side");
  dockLeft->setGeometry(4, 22, 94, 20);
  auto* dockRight = SheetButton(groupBoxPoints_, "BitBtnDockRight", "Dock To Right Side");
  dockRight->setGeometry(100, 22, 96, 20);
  connect(dockLeft, &QPushButton::clicked, this,
          [this] { groupBoxPoints_->move(kDataPointsLeftDock, kDataPointsTop); });
  connect(dockRight, &QPushButton::clicked, this,
          [this] { groupBoxPoints_->move(kDataPointsRightDock, kDataPointsTop); });
  auto* flow = SheetButton(groupBoxPoints_, "BitBtn12", "Flow");
  flow->setGeometry(4, 46, 64, 20);
  comboDataType_ = Named(new QComboBox(groupBoxPoints_), "ComboBoxDataType");
  comboDataType_->addItems({"Head", "Effic", "NPSHr"});
  comboDataType_->setGeometry(68, 46, 66, 20);
  connect(comboDataType_, &QComboBox::activated, this,
          [this](int i) { SetDataType(static_cast<TDigitiserDataType>(i)); });
  // Row 0 holds the unit names and each row below it one point, so a row number is also a point
  // number.
  grid_ = Named(new QTableWidget(kMaxDigitisedPoints + 1, 2, groupBoxPoints_), "StringGrid1");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 63);
  grid_->setColumnWidth(1, 63);
  for (int r = 0; r <= kMaxDigitisedPoints; ++r) {
    grid_->setRowHeight(r, 18);
    // The cells get their items here, because ListPoints and GridCellChanged use item() without
    // testing for null.
    for (int c = 0; c < 2; ++c) grid_->setItem(r, c, new QTableWidgetItem);
  }
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setGeometry(4, 68, 130, 11 * 18 + 4);
  grid_->setToolTip("Click on value in table to edit data");
  // Values are typed without a sign, 10 digits before the decimal mark and
  // 5 after; Return and Tab leave only the cell's open editor.
  grid_->setItemDelegate(new TPumpPointsDelegate(prompt_, *grid_, "StringGrid1Editor", 10, 5));
  // ListPoints changes texts, flags and backgrounds, and such changes fire itemChanged. listing_
  // holds those signals back; without it a refresh would be taken for an edit and would list the
  // points again from inside itself.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!listing_) GridCellChanged(item->row(), item->column());
  });
  // Leaving the grid for another control of the window (not for a box).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const auto inGrid = [this](const QWidget* w) { return w != nullptr && (w == grid_ || grid_->isAncestorOf(w)); };
    // focusChanged reports focus changes in the whole application. A null widget means that no
    // control of the application has the focus, and a message box is a window of its own, so
    // neither counts as leaving the grid.
    if (inGrid(old) && !inGrid(now) && now != nullptr && now->window() == this) {
      // Queued so that the focus change finishes first, since GridLeft rewrites the cells and can
      // open a message box. The call is dropped if the form is destroyed before it runs.
      QMetaObject::invokeMethod(
          this, [this] { GridLeft(); }, Qt::QueuedConnection);
    }
  });
  for (int i = 0; i < kMaxDigitisedPoints; ++i) {
    const std::string name = "BitBtn" + std::to_string(i + 1);
    QPushButton* b = SheetButton(groupBoxPoints_, name.c_str(), "x");
    b->setToolTip("Delete Point");
    b->setGeometry(138, 68 + 18 * (i + 1) + 2, 20, 18);
    connect(b, &QPushButton::clicked, this, [this, i] { DeletePoint(i + 1); });
    deleteButtons_[static_cast<std::size_t>(i)] = b;
  }
  bitBtnClearPoints_ = SheetButton(groupBoxPoints_, "BitBtnClearPoints", "Clear All Data Points");
  bitBtnClearPoints_->setGeometry(4, 276, 130, 22);
  connect(bitBtnClearPoints_, &QPushButton::clicked, this, [this] { BitBtnClearPointsClick(); });
  SheetLabel(groupBoxPoints_, "Speed", 4, 306, 60);
  editSpeed_ = Field(groupBoxPoints_, "RightEditSpeed", prompt_, 6, 0);
  editSpeed_->move(66, 302);
  SheetLabel(groupBoxPoints_, "rpm", 140, 306, 40);
  SheetLabel(groupBoxPoints_, "Imp. Diam.", 4, 332, 58);
  editDiameter_ = Field(groupBoxPoints_, "RightEditDiameter", prompt_, 6, 3);
  editDiameter_->setFixedWidth(54);
  editDiameter_->move(64, 328);
  comboImpellerUnits_ = Named(new QComboBox(groupBoxPoints_), "ComboBoxImpellerDiameterUnits");
  for (const auto& item : DigitiserImpellerUnitItems) comboImpellerUnits_->addItem(QString::fromUtf8(item.Text));
  comboImpellerUnits_->setGeometry(120, 328, 78, 22);
  connect(comboImpellerUnits_, &QComboBox::activated, this, [this](int i) {
    // The number in the field stays and is read again in the new unit: 250 is 0.25 m as
    // millimetres but 6.35 m as inches. The unit has to be set before DiameterTyped, which
    // converts with it.
    pump_.ImpellerDiameterDisplayUnit = i >= 0 ? DigitiserImpellerUnitItems[static_cast<std::size_t>(i)].Unit : unt_m;
    DiameterTyped();
  });
  connect(editSpeed_, &QLineEdit::textEdited, this, [this] { SpeedTyped(); });
  connect(editDiameter_, &QLineEdit::textEdited, this, [this] { DiameterTyped(); });
  checkSaveImage_ = Named(new QCheckBox("Save Image with Pump", groupBoxPoints_), "CheckBoxSaveImage");
  checkSaveImage_->setGeometry(4, 358, 190, 20);
  checkSaveImage_->setChecked(true);
  bitBtnSavePoints_ = SheetButton(groupBoxPoints_, "BitBtnSavePoints", "Save Data To Pump");
  bitBtnSavePoints_->setGeometry(4, 384, 190, 34);
  bitBtnCancel_ = SheetButton(groupBoxPoints_, "BitBtnCancel", "Cancel Without Saving");
  bitBtnCancel_->setGeometry(4, 424, 190, 34);
  connect(bitBtnSavePoints_, &QPushButton::clicked, this, [this] { BitBtnSavePointsClick(); });
  // reject ends the loop with saved_ still false, so FinishForm leaves the caller's pump as it
  // was.
  connect(bitBtnCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void TPumpSheetImageForm::BuildAdditionalBox() {
  groupBoxAdditional_ = Named(new QGroupBox(this), "GroupBoxEfficNpshr");
  groupBoxAdditional_->setGeometry(300, 300, 200, 110);
  groupBoxAdditional_->setStyleSheet("QGroupBox#GroupBoxEfficNpshr { background: #FFFFE0; }");
  Caption(groupBoxAdditional_, "LabelEfficNpshrCaption", "Additional Data:", 168);
  SheetLabel(groupBoxAdditional_, "Efficiency", 8, 26, 60);
  editEffic_ = Field(groupBoxAdditional_, "RightEditEffic", prompt_, 2, 3);
  editEffic_->move(70, 22);
  SheetLabel(groupBoxAdditional_, "%", 146, 26, 30);
  SheetLabel(groupBoxAdditional_, "NPSHr", 8, 52, 60);
  editNPSHr_ = Field(groupBoxAdditional_, "RightEditNPSHr", prompt_, 6, 3);
  editNPSHr_->move(70, 48);
  labelNPSHrUnits_ = Named(SheetLabel(groupBoxAdditional_, "", 146, 52, 50), "LabelNPSHrUnits");
  auto* save = SheetButton(groupBoxAdditional_, "ButtonSaveEfficNSPHr", "Save and Close");
  save->setGeometry(8, 78, 120, 24);
  auto* close = SheetButton(groupBoxAdditional_, "BitBtn14", "x");
  close->setGeometry(176, 4, 20, 18);
  connect(save, &QPushButton::clicked, this, [this] { ButtonSaveEfficNPSHrClick(); });
  // The x button runs the same handler as the save button: valid values are already stored while
  // they are typed, and the check of the NPSHr order applies either way.
  connect(close, &QPushButton::clicked, this, [this] { ButtonSaveEfficNPSHrClick(); });
  connect(editEffic_, &QLineEdit::textEdited, this, [this] { EfficiencyTyped(); });
  connect(editNPSHr_, &QLineEdit::textEdited, this, [this] { NPSHrTyped(); });
  groupBoxAdditional_->hide();
}

void TPumpSheetImageForm::BuildNoteBox() {
  groupBoxNote_ = Named(new QGroupBox(this), "GroupBoxOriginalImportedSpeedAndDiameter");
  groupBoxNote_->setGeometry(250, 180, 330, 330);
  groupBoxNote_->setStyleSheet("QGroupBox#GroupBoxOriginalImportedSpeedAndDiameter { background: #FFFFE0; }");
  Caption(groupBoxNote_, "LabelNoteCaption", "  Note:", 322);
  labelNote_ = Named(SheetLabel(groupBoxNote_, "", 10, 24, 310), "LabelNote");
  labelNote_->setFixedHeight(260);
  labelNote_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* ok = SheetButton(groupBoxNote_, "ButtonNoteOk", "Ok");
  ok->setGeometry(130, 292, 70, 26);
  connect(ok, &QPushButton::clicked, groupBoxNote_, &QWidget::hide);
  groupBoxNote_->hide();
}

// ---- Opening and closing ----

bool TPumpSheetImageForm::OpenForm(TPump& ThePump, const TFluid& TheFluid) {
  PrepareForm(ThePump, TheFluid);
  RunModalLoop(*this, ModalLoop);
  return FinishForm(ThePump);
}

// Puts back state that an earlier use may have left, then loads a working copy of the pump.
// Without an imported sheet the window starts at step 1 with zero scales and no points; with one
// it goes to step 4 and counts each step as done. The refade and the listing at the end serve both
// cases.
void TPumpSheetImageForm::PrepareForm(const TPump& ThePump, const TFluid& TheFluid) {
  digitiser_.ClickMode = TDigitiserClickMode::None;
  density_ = TheFluid.density_kgs_m3;
  digitiser_.Density_kg_m3 = density_;
  SetDataType(TDigitiserDataType::Head);
  groupBoxNote_->hide();
  HideAdditionalBox();
  pump_.CopyPump(ThePump);
  pump_.calcPumpCurves(density_);
  // Runs in both cases, since it loads the digitiser from the pump. Without a sheet,
  // SetStartValues then clears the axes, the scales and the points again.
  SetStartValuesFromPump();
  const TImportedPumpSheet& sheet = pump_.ImportedPumpSheet;
  original_.fill(Qt::white);
  if (!sheet.Imported) {
    comboXUnits_->setCurrentIndex(-1);
    comboYUnits_->setCurrentIndex(-1);
    checkSaveImage_->setChecked(true);
    SetStartValues();
    stepDone_ = {};
    SetStep(1);
    digitiser_.Count = 0;
    pump_.ImportedPumpSheet.PumpSheetOpacity = 25;
  } else {
    stepDone_ = {true, true, true, true};
    checkSaveImage_->setChecked(sheet.SaveImportedBitmap);
    TRgbImage image;
    // If the picture was not kept or cannot be decoded, the canvas stays white and the axes and
    // points are still shown.
    if (sheet.SaveImportedBitmap && DecodePicture(sheet.PumpSheetBitmap, image)) {
      // The row length is given because QImage otherwise expects rows padded to 4 bytes: 5 pixels
      // take 15 bytes here, not 16. This image only borrows the bytes of the local buffer; the
      // conversion to RGB32 below gives original_ pixels of its own.
      const QImage stored(image.Pixels.data(), image.Width, image.Height, image.Width * 3, QImage::Format_RGB888);
      original_ =
          stored.scaled(kSheetPictureWidth, kSheetPictureHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB32);
    }
    SetXDisplayUnits();
    SetYDisplayUnits();
    editSpeed_->setText(QString::fromStdString(FormatValue(0, sheet.PumpSpeed_rpm)));
    editDiameter_->setText(QString::fromStdString(
        FormatValueForUnit(pump_.ImpellerDiameterDisplayUnit,
                           ConvertUnit(unt_m, pump_.ImpellerDiameterDisplayUnit, sheet.PumpImpellerDiameter_m))));
    SetStep(4);
    // The base data can differ from the speed and diameter the sheet was digitised for. With a
    // sheet at 1450 rpm and base data at 1750 rpm the note appears. The diameters are compared in
    // metres and must be exactly equal for it to stay hidden.
    const bool differs = pump_.BaseDataSpeed_rpm != sheet.PumpSpeed_rpm ||
                         pump_.BaseDataImpellerDiameter_m != sheet.PumpImpellerDiameter_m;
    if (differs) {
      const TUnit unit = pump_.ImpellerDiameterDisplayUnit;
      const std::string name = GetUnitDisplayName(unit);
      const auto diameter = [&](double d) { return FormatValueForUnit(unit, ConvertUnit(unt_m, unit, d)); };
      labelNote_->setText(QString::fromStdString(
          "The pump's current base data is defined for\r\rPump Speed: " + std::to_string(pump_.BaseDataSpeed_rpm) +
          " rpm\rImpeller Diameter: " + diameter(pump_.BaseDataImpellerDiameter_m) + " " + name +
          "\r\rThe Points on the Imported Pump Graph \rwere originally defined for\r\rPump Speed: " +
          std::to_string(sheet.PumpSpeed_rpm) + " rpm\rImpeller Diameter: " + diameter(sheet.PumpImpellerDiameter_m) +
          " " + name +
          "\r\r\rIf you click on 'Save Points To Pump'\rthe imported pump points will be associated\rwith the Pump "
          "Speed and Diameter as \rspecified on this screen."));
      groupBoxNote_->show();
      groupBoxNote_->raise();
    }
  }
  {
    // Blocked so that setting the slider does not run OpacityChanged, which would write the
    // clamped value into the pump and fade the picture an extra time.
    const QSignalBlocker block(trackBarOpacity_);
    trackBarOpacity_->setValue(std::clamp(pump_.ImportedPumpSheet.PumpSheetOpacity, 0, 100));
  }
  RefadePicture();
  CheckAndListPoints();
  saved_ = false;
}

// Does nothing to the caller's pump unless the points were saved. Previous details are cleared on
// the working copy first, so the caller's pump receives the final state in one copy; its curves
// are then calculated for the density of the fluid given to PrepareForm.
bool TPumpSheetImageForm::FinishForm(TPump& ThePump) {
  if (!saved_) return false;
  if (prompt_.YesNo(kClearPreviousDetailsQuestion)) {
    ClearPreviousPumpDetails(pump_);
    prompt_.Information(kPreviousDetailsClearedMessage);
  }
  ThePump.CopyPump(pump_);
  ThePump.calcPumpCurves(density_);
  return true;
}

void TPumpSheetImageForm::SetStartValuesFromPump() {
  LoadDigitiserFromPump(digitiser_, pump_);
  digitiser_.Density_kg_m3 = density_;
  const TImportedPumpSheet& a = digitiser_.Axes;
  editXMin_->setText(QString::fromStdString(FormatValue(3, a.xMin)));
  editXMax_->setText(QString::fromStdString(FormatValue(3, a.xMax)));
  editYMin_->setText(QString::fromStdString(FormatValue(3, a.yMin)));
  editYMax_->setText(QString::fromStdString(FormatValue(3, a.yMax)));
  comboImpellerUnits_->setCurrentIndex(PumpImpellerUnitIndex(pump_.ImpellerDiameterDisplayUnit));
}

void TPumpSheetImageForm::SetStartValues() {
  TImportedPumpSheet& a = digitiser_.Axes;
  // Zero marks an axis end that is not placed yet: DrawOverlay leaves out an axis while one of its
  // four positions is 0.
  a.xAxisMinImageX = a.xAxisMinImageY = a.xAxisMaxImageX = a.xAxisMaxImageY = 0;
  a.yAxisMinImageX = a.yAxisMinImageY = a.yAxisMaxImageX = a.yAxisMaxImageY = 0;
  a.xMin = a.xMax = a.yMin = a.yMax = 0;
  a.xUnits = pump_.PumpPoints.FlowDisplayUnit;
  a.yUnits = pump_.PumpPoints.HeadDisplayUnit;
  for (TRightEdit* e : {editXMin_, editXMax_, editYMin_, editYMax_}) e->setText("0.0");
  ClearDigitisedPoints(digitiser_);
  editSpeed_->setText("0");
  editDiameter_->setText("0.0");
  comboImpellerUnits_->setCurrentIndex(-1);
}

void TPumpSheetImageForm::SetXDisplayUnits() { comboXUnits_->setCurrentIndex(FlowListIndex(digitiser_.Axes.xUnits)); }

void TPumpSheetImageForm::SetYDisplayUnits() {
  const int index = HeadListIndex(digitiser_.Axes.yUnits);
  comboYUnits_->setCurrentIndex(index);
  // The list may show another unit than the one stored. Taking over the listed unit keeps the
  // axis, the list and the grid heading in agreement.
  if (index >= 0) digitiser_.Axes.yUnits = PumpHeadUnitItems[static_cast<std::size_t>(index)].HeadUnit;
}

// ---- Steps ----

void TPumpSheetImageForm::SetStep(int Step) {
  // Steps 1 to 4 match the four groups. Step 5 is the picking of points: it lights no group, opens
  // the controls of the earlier steps and makes clicks on the picture add points.
  const QColor face = palette().color(QPalette::Button);
  for (int i = 0; i < 4; ++i) {
    SetGroupColour(stepGroups_[static_cast<std::size_t>(i)], i + 1 == Step ? kStepActive : face);
    stepCaptions_[static_cast<std::size_t>(i)]->setStyleSheet(i + 1 == Step ? "color: #FF0000;" : "");
  }
  HideAdditionalBox();
  // A step is marked when it is entered, not when it is finished. On the first pass, entering step
  // 3 completes the marks of both axes, so the point controls open there, while the grid waits for
  // step 4.
  if (Step >= 1 && Step <= 4) stepDone_[static_cast<std::size_t>(Step - 1)] = true;
  if (stepDone_[1] && stepDone_[2]) stepDone_[3] = true;
  const bool all = Step == 5;
  const bool xGroup = Step >= 2;
  // Going back to step 2 leaves the Y group open if step 3 was reached before; on the first pass
  // it is still closed.
  const bool yGroup = Step >= 3 || (Step == 2 && stepDone_[2]);
  const bool pointControls = all || (Step >= 2 && stepDone_[3]);
  // The X minimum is closed at each step, so it keeps the value loaded from the pump or the 0 from
  // SetStartValues.
  editXMin_->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(editXMax_), static_cast<QWidget*>(comboXUnits_),
                     static_cast<QWidget*>(bitBtnSelectXAxis_)}) {
    w->setEnabled(xGroup);
  }
  for (QWidget* w : {static_cast<QWidget*>(editYMin_), static_cast<QWidget*>(editYMax_),
                     static_cast<QWidget*>(comboYUnits_), static_cast<QWidget*>(bitBtnSelectYAxis_)}) {
    w->setEnabled(yGroup);
  }
  for (QWidget* w : {static_cast<QWidget*>(bitBtnSelectPoints_), static_cast<QWidget*>(bitBtnClearPoints_),
                     static_cast<QWidget*>(editSpeed_), static_cast<QWidget*>(editDiameter_),
                     static_cast<QWidget*>(comboImpellerUnits_), static_cast<QWidget*>(checkSaveImage_),
                     static_cast<QWidget*>(bitBtnSavePoints_)}) {
    w->setEnabled(pointControls);
  }
  grid_->setEnabled(Step >= 4);
  trackBarOpacity_->setEnabled(Step >= 2);
  bitBtnImport_->setEnabled(true);
  if (Step == 1) digitiser_.Count = std::min(digitiser_.Count, 0);
  if (all) {
    digitiser_.ClickMode = TDigitiserClickMode::AddPoint;
    picture_->setCursor(Qt::CrossCursor);
  }
}

// Moves only the colour among groups 2 to 4. Typing a scale or choosing a unit therefore does not
// change which controls are open; that is left to SetStep.
void TPumpSheetImageForm::HighlightGroup(QGroupBox* Group) {
  const QColor face = palette().color(QPalette::Button);
  for (std::size_t i = 1; i < 4; ++i) SetGroupColour(stepGroups_[i], stepGroups_[i] == Group ? kStepActive : face);
}

// ---- Step 1: the picture ----

void TPumpSheetImageForm::BitBtnImportPumpSheetClick() {
  TFileDialogRequest request;
  request.Title = "Open";
  request.Filter = "Pictures (*.jpg *.jpeg *.bmp *.png *.gif *.tif *.tiff)";
  request.DefaultExtension.clear();
  const std::optional<std::string> chosen = fileDialogs_.GetOpenFileName(request);
  if (!chosen) return;
  // Each box names the file and the reason the reader gave.
  if (const std::string missing = PictureFileMissingReason(*chosen); !missing.empty()) {
    prompt_.Information(FileNotReadMessage(kDigitiserImageNotFoundMessage, *chosen, missing));
    return;
  }
  std::string reason;
  const QImage picture = ReadPictureFileLimited(*chosen, &reason);
  if (picture.isNull()) {
    prompt_.Information(FileNotReadMessage(kDigitiserImageNotLoadedMessage, *chosen, reason));
    return;
  }
  // The picture is stretched to fill the canvas whatever its shape, so axis ends, points and mouse
  // positions all use the same fixed range of pixels.
  original_ = picture.scaled(kSheetPictureWidth, kSheetPictureHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
  RefadePicture();
  SetStep(2);
  // On no, the old axes and points stay and lie over the new picture. On yes, the scales, the
  // units and the step marks go as well, since they were set for the old picture.
  if (digitiser_.Count > 0 && prompt_.YesNo(kDigitiserClearPointsQuestion)) {
    ClearDigitisedPoints(digitiser_);
    ListPoints();
    comboXUnits_->setCurrentIndex(-1);
    comboYUnits_->setCurrentIndex(-1);
    checkSaveImage_->setChecked(true);
    SetStartValues();
    stepDone_ = {true, false, false, false};
    // Step 1 closes the axis groups and step 2 opens the X axis again. With the marks reset, the Y
    // axis and the point controls stay closed until the X axis is accepted.
    SetStep(1);
    SetStep(2);
  }
  DrawOverlay();
}

void TPumpSheetImageForm::OpacityChanged(int Value) {
  pump_.ImportedPumpSheet.PumpSheetOpacity = Value;
  RefadePicture();
}

void TPumpSheetImageForm::RefadePicture() {
  // Starts from original_ each time, so moving the slider back brings the picture back. Fading the
  // faded copy again would add up.
  faded_ = original_.copy();
  const int alpha = FadeAlpha(pump_.ImportedPumpSheet.PumpSheetOpacity);
  if (alpha > 0) {
    QPainter painter(&faded_);
    painter.fillRect(faded_.rect(), QColor(255, 255, 255, alpha));
  }
  DrawOverlay();
}

// Rebuilds what the user sees from the faded picture: the placed axes, then either the line being
// drawn or the points. A call without RubberBandEnd removes the last such line, because each call
// begins with an unmarked copy.
void TPumpSheetImageForm::DrawOverlay(const QPoint* RubberBandEnd) {
  overlay_ = faded_.copy();
  {
    // The inner block ends the painter before SetImage shares the image, since a QImage should not
    // be copied while it is being painted on.
    QPainter painter(&overlay_);
    painter.setPen(QPen(kRed, 2));
    const TImportedPumpSheet& a = digitiser_.Axes;
    if (a.xAxisMinImageX != 0 && a.xAxisMinImageY != 0 && a.xAxisMaxImageX != 0 && a.xAxisMaxImageY != 0) {
      painter.drawLine(a.xAxisMinImageX, a.xAxisMinImageY, a.xAxisMaxImageX, a.xAxisMaxImageY);
    }
    if (a.yAxisMinImageX != 0 && a.yAxisMinImageY != 0 && a.yAxisMaxImageX != 0 && a.yAxisMaxImageY != 0) {
      painter.drawLine(a.yAxisMinImageX, a.yAxisMinImageY, a.yAxisMaxImageX, a.yAxisMaxImageY);
    }
    if (RubberBandEnd != nullptr) {
      const bool x = digitiser_.ClickMode == TDigitiserClickMode::XAxisEnd;
      painter.drawLine(x ? a.xAxisMinImageX : a.yAxisMinImageX, x ? a.xAxisMinImageY : a.yAxisMinImageY,
                       RubberBandEnd->x(), RubberBandEnd->y());
    } else {
      for (int i = 1; i <= digitiser_.Count; ++i) {
        const TDigitisedPoint& p = digitiser_.Point(i);
        // Two strokes make a cross: a point at 100, 50 gets lines from 96, 46 to 104, 54 and from
        // 96, 54 to 104, 46.
        painter.drawLine(p.X - 4, p.Y - 4, p.X + 4, p.Y + 4);
        painter.drawLine(p.X - 4, p.Y + 4, p.X + 4, p.Y - 4);
      }
    }
  }
  picture_->SetImage(overlay_);
}

// ---- Steps 2 and 3: the axes ----

void TPumpSheetImageForm::ScaleTyped(TRightEdit* Edit, double& Value) {
  HighlightGroup(Edit == editXMin_ || Edit == editXMax_ ? stepGroups_[1] : stepGroups_[2]);
  bool valid = false;
  const double value = EditToReal(SheetTextOf(Edit->text()), valid, true, false);
  // Empty or unreadable text stores 0, and a maximum of 0 stops BitBtnSelectPointsClick. An empty
  // field gives no message, since the user may pass through it while retyping.
  Value = valid ? value : 0;
  if (!valid && !Edit->text().isEmpty()) ShowNumericEntryNotValid(*Edit, kYellow, 0, 0, 0, 0, prompt_);
}

void TPumpSheetImageForm::XUnitChosen(int Index) {
  HighlightGroup(stepGroups_[1]);
  digitiser_.Axes.xUnits = Index >= 0 ? PumpFlowUnitItems[static_cast<std::size_t>(Index)].Unit : unt_m3_sec;
  ListPoints();
}

void TPumpSheetImageForm::YUnitChosen(int Index) {
  HighlightGroup(stepGroups_[2]);
  const TUnit old = digitiser_.Axes.yUnits;
  const TUnit chosen = Index >= 0 ? PumpHeadUnitItems[static_cast<std::size_t>(Index)].HeadUnit : old;
  digitiser_.Axes.yUnits = chosen;
  if (pump_.ImportedPumpSheet.pointsCount > 0 && chosen != old) {
    const std::string oldName = GetUnitDisplayName(old);
    const std::string newName = GetUnitDisplayName(chosen);
    // Yes means that the figures were right and the unit was wrong, so the shown figure is kept
    // and its unit replaced. A value shown as 10 feet is stored as 3.048 m; after choosing metres
    // and answering yes it is stored as 10 m. On no, the stored values stay.
    const bool keep = prompt_.YesNo("Existing NPSHr values were entered in " + oldName +
                                    "\r\rIf the actual NPSHr values entered should have " + "\rrelated to " + newName +
                                    " then the software can\rchange the units associated with the values.\r\r" +
                                    "Were the entered values meant to be associated with " + newName + "?\r");
    if (keep) {
      // Values are taken out of and put back in the unit the pump stores, metres of water or
      // metres of the pumped fluid. The two differ with the density, so both conversions must use
      // the same one.
      const TUnit base = pump_.PumpPoints.SetNPSHr_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid;
      for (int i = 1; i <= digitiser_.Count; ++i) {
        double& npshr = digitiser_.Point(i).NPSHr_mHd;
        const double shown = ConvertGaugePressureUnit(base, old, npshr, density_);
        npshr = ConvertGaugePressureUnit(chosen, base, shown, density_);
      }
    }
  }
  ListPoints();
}

void TPumpSheetImageForm::BitBtnSelectXAxisClick() {
  HighlightGroup(stepGroups_[1]);
  // An empty text means that the axis can be picked. Otherwise the user gets the message, and the
  // click mode stays as it was.
  const std::string message = AxisSelectionMessage(true, digitiser_.Axes.xMax, comboXUnits_->currentIndex() >= 0);
  if (!message.empty()) {
    prompt_.Information(message);
    return;
  }
  StartAxisSelection(digitiser_, true);
  picture_->setCursor(Qt::CrossCursor);
  DrawOverlay();
  QCursor::setPos(picture_->mapToGlobal(QPoint(50, picture_->height() - 10)));
}

void TPumpSheetImageForm::BitBtnSelectYAxisClick() {
  HighlightGroup(stepGroups_[2]);
  const std::string message = AxisSelectionMessage(false, digitiser_.Axes.yMax, comboYUnits_->currentIndex() >= 0);
  if (!message.empty()) {
    prompt_.Information(message);
    return;
  }
  StartAxisSelection(digitiser_, false);
  picture_->setCursor(Qt::CrossCursor);
  DrawOverlay();
  QCursor::setPos(picture_->mapToGlobal(QPoint(10, picture_->height() - 40)));
}

// ---- Clicks on the picture ----

void TPumpSheetImageForm::PictureMouseDown(int X, int Y) {
  const TDigitiserClickMode mode = digitiser_.ClickMode;
  if (mode == TDigitiserClickMode::None) return;
  if (mode != TDigitiserClickMode::AddPoint) {
    const bool xAxis = mode == TDigitiserClickMode::XAxisStart || mode == TDigitiserClickMode::XAxisEnd;
    switch (DigitiserAxisClick(digitiser_, X, Y)) {
      case TAxisClickOutcome::StartSet:
        DrawOverlay();
        break;
      case TAxisClickOutcome::Refused:
        DrawOverlay();
        prompt_.Information(xAxis ? kXAxisNotHorizontalMessage : kYAxisNotVerticalMessage);
        SetStep(xAxis ? 2 : 3);
        break;
      case TAxisClickOutcome::Accepted:
        SetStep(xAxis ? 3 : 4);
        // Points that were already there are tested against the new axis at once, which may send
        // the user back to an axis step.
        CheckAndListPoints();
        picture_->setCursor(Qt::ArrowCursor);
        break;
      case TAxisClickOutcome::Ignored:
        break;
    }
    return;
  }
  if (digitiser_.Count >= kMaxDigitisedPoints) return;
  CheckAndListPoints();
  // The check may have found points outside a scale and set the mode to None; this click must then
  // not add another point.
  if (digitiser_.ClickMode != TDigitiserClickMode::AddPoint) return;
  const TPointClickResult added = DigitiserAddPoint(digitiser_, X, Y);
  if (!added.Message.empty()) prompt_.Information(added.Message);
  if (added.Added) {
    SetDataType(TDigitiserDataType::Effic);
    CheckAndListPoints();
    // The first point opens no box. If the check failed, SetStep has hidden the box and set
    // Current to 0, so this test keeps it closed in that case too.
    if (digitiser_.Count >= 2 && digitiser_.Current > 0) {
      labelNPSHrUnits_->setText(QString::fromStdString(YUnitName()));
      editEffic_->setText("0");
      editNPSHr_->setText("0.0");
      const QPoint at = mapFromGlobal(QCursor::pos());
      groupBoxAdditional_->move(at.x() + 18, at.y() - 5);
      ShowAdditionalBox();
      QApplication::processEvents();
      editEffic_->setFocus();
      editEffic_->selectAll();
    }
  }
  DrawOverlay();
}

void TPumpSheetImageForm::PictureMouseMove(int X, int Y) {
  const TDigitiserClickMode mode = digitiser_.ClickMode;
  picture_->setCursor(mode == TDigitiserClickMode::None ? Qt::ArrowCursor : Qt::CrossCursor);
  if (mode == TDigitiserClickMode::XAxisEnd || mode == TDigitiserClickMode::YAxisEnd) {
    const QPoint end(X, Y);
    DrawOverlay(&end);
  }
}

// ---- Step 4: the points ----

void TPumpSheetImageForm::BitBtnSelectPointsClick() {
  // Tested here as well, since this button is already open at step 3, when the Y scale may not
  // have been typed. The negated form also turns away a value that is not a number.
  if (!(digitiser_.Axes.xMax > 0) || !(digitiser_.Axes.yMax > 0)) {
    prompt_.Information(kPointsScaleMissingMessage);
    return;
  }
  int offset = 150;
  if (digitiser_.Count == 0) {
    prompt_.Information(kFirstPointNote);
    offset = 50;
  }
  SetStep(5);
  DrawOverlay();
  QCursor::setPos(picture_->mapToGlobal(QPoint(offset, picture_->height() / 4 - 10)));
}

// Lists the points only if they fit the axes. Otherwise it explains the fault, goes back to the
// step of the axis concerned, stops the picking of points and returns false. It can thus change
// the click mode and Current, so a caller that goes on to use them must look at them again.
bool TPumpSheetImageForm::CheckAndListPoints() {
  const TPointsCheckResult check = CheckDigitisedPoints(digitiser_);
  if (check.Check == TPointsCheck::OutsideX) {
    DrawOverlay();
    prompt_.Information(kXPointsOutsideMessage);
    stepDone_[3] = false;
    SetStep(2);
    digitiser_.ClickMode = TDigitiserClickMode::None;
    return false;
  }
  if (check.FirstPointMoved) prompt_.Information(kFirstPointMovedMessage);
  if (check.Check == TPointsCheck::OutsideY) {
    DrawOverlay();
    prompt_.Information(kYPointsOutsideMessage);
    stepDone_[3] = false;
    SetStep(3);
    digitiser_.ClickMode = TDigitiserClickMode::None;
    return false;
  }
  ListPoints();
  return true;
}

std::string TPumpSheetImageForm::YUnitName() const { return GetUnitDisplayName(digitiser_.Axes.yUnits); }

// Writes the whole grid from the digitiser and redraws the picture. The grid holds no data of its
// own: an edit goes to the digitiser first and comes back to the cells through here.
void TPumpSheetImageForm::ListPoints() {
  listing_ = true;
  grid_->item(0, 0)->setText(QString::fromStdString(GetUnitDisplayName(digitiser_.Axes.xUnits)));
  grid_->item(0, 1)->setText(
      QString::fromStdString(dataType_ == TDigitiserDataType::Effic ? "Percent %" : YUnitName()));
  const std::vector<TDigitisedRow> rows = DigitisedRows(digitiser_, dataType_);
  for (int r = 1; r <= kMaxDigitisedPoints; ++r) {
    const bool used = r <= static_cast<int>(rows.size());
    for (int c = 0; c < 2; ++c) {
      QTableWidgetItem* item = grid_->item(r, c);
      const TDigitisedRow* row = used ? &rows[static_cast<std::size_t>(r - 1)] : nullptr;
      item->setText(row == nullptr ? QString() : QString::fromStdString(c == 0 ? row->Flow : row->Value));
      Qt::ItemFlags flags = Qt::ItemIsEnabled;
      if (used && !(r == 1 && c == 0)) flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
      item->setFlags(flags);
      // Marks the value of the point whose box is open. HideAdditionalBox sets Current to 0, which
      // matches no point row, so nothing is marked then.
      const bool current = c == 1 && r > 1 && r == digitiser_.Current;
      item->setBackground(current ? QBrush(QColor(0xFF, 0xFF, 0x00)) : QBrush(Qt::white));
    }
  }
  listing_ = false;
  DrawOverlay();
}

// The type is used directly as the list index, and the combo box casts its index back to the type,
// so the order Head, Effic, NPSHr must match the enum.
void TPumpSheetImageForm::SetDataType(TDigitiserDataType Type) {
  dataType_ = Type;
  comboDataType_->setCurrentIndex(static_cast<int>(Type));
  ListPoints();
}

void TPumpSheetImageForm::GridCellChanged(int Row, int Column) {
  EditDigitisedCell(digitiser_, Row, Column, dataType_, SheetTextOf(grid_->item(Row, Column)->text()));
  CheckAndListPoints();
}

// Brings the fields of the additional box into line with the current point, whose values may just
// have been changed in the grid. Without a current point the fields are left alone.
void TPumpSheetImageForm::GridLeft() {
  const int current = digitiser_.Current;
  if (current >= 1 && current <= digitiser_.Count) {
    const TDigitisedPoint& point = digitiser_.Point(current);
    editEffic_->setText(QString::fromStdString(FormatValue(2, point.EfficiencyPercent)));
    // In the Y unit from m of fluid, whatever the pump stores NPSHr in.
    editNPSHr_->setText(QString::fromStdString(
        FormatValue(2, ConvertGaugePressureUnit(unt_m_hd_fluid, digitiser_.Axes.yUnits, point.NPSHr_mHd, density_))));
  }
  CheckAndListPoints();
}

void TPumpSheetImageForm::DeletePoint(int Number) {
  DeleteDigitisedPoint(digitiser_, Number);
  // Once point 1 is deleted another point is first in the list, and the check may move it, so the
  // remaining points are checked again and not only listed.
  CheckAndListPoints();
  grid_->clearSelection();
}

void TPumpSheetImageForm::BitBtnClearPointsClick() {
  ClearDigitisedPoints(digitiser_);
  ListPoints();
}

void TPumpSheetImageForm::ShowAdditionalBox() {
  const int top = std::min(groupBoxAdditional_->y(), height() - groupBoxAdditional_->height() - 20);
  groupBoxAdditional_->move(std::clamp(groupBoxAdditional_->x(), 0, width() - groupBoxAdditional_->width()),
                            std::max(0, top));
  groupBoxAdditional_->show();
  groupBoxAdditional_->raise();
  // Deleting is closed while the box is open, because the box writes to a point by its number and
  // a deletion could shift that number or remove the point.
  for (QPushButton* b : deleteButtons_) b->hide();
  bitBtnClearPoints_->hide();
}

void TPumpSheetImageForm::HideAdditionalBox() {
  groupBoxAdditional_->hide();
  // 0 means that no point is being edited; the typing handlers test for it before they use Current
  // as a point number.
  digitiser_.Current = 0;
  for (QPushButton* b : deleteButtons_) b->show();
  bitBtnClearPoints_->show();
}

void TPumpSheetImageForm::EfficiencyTyped() {
  bool valid = false;
  const double value = EditToReal(SheetTextOf(editEffic_->text()), valid, true, false);
  // Text that is not a number yet is ignored without a message, and the point keeps its last good
  // value.
  if (!valid || digitiser_.Current < 1) return;
  digitiser_.Point(digitiser_.Current).EfficiencyPercent = value;
  SetDataType(TDigitiserDataType::Effic);
}

void TPumpSheetImageForm::NPSHrTyped() {
  bool valid = false;
  const double value = EditToReal(SheetTextOf(editNPSHr_->text()), valid, true, false);
  if (!valid || digitiser_.Current < 1) return;
  const TUnit base = pump_.PumpPoints.SetNPSHr_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid;
  digitiser_.Point(digitiser_.Current).NPSHr_mHd =
      ConvertGaugePressureUnit(digitiser_.Axes.yUnits, base, value, density_);
  SetDataType(TDigitiserDataType::NPSHr);
}

void TPumpSheetImageForm::ButtonSaveEfficNPSHrClick() {
  const int current = digitiser_.Current;
  // The result serves twice: its sign picks the question, and its value is the offset to the
  // neighbouring point. At point 3, a result of -1 refers to point 2.
  const int question = NPSHrOrderQuestion(digitiser_, current);
  if (question != 0) {
    const bool same = prompt_.YesNo(question < 0 ? kNPSHrPreviousQuestion : kNPSHrNextQuestion);
    if (same) {
      const double other = digitiser_.Point(current + question).NPSHr_mHd;
      editNPSHr_->setText(QString::fromStdString(
          FormatValue(2, ConvertGaugePressureUnit(unt_m_hd_fluid, digitiser_.Axes.yUnits, other, density_))));
      // setText does not fire textEdited, so the handler is called by hand to store the copied
      // value.
      NPSHrTyped();
    }
    // Both answers leave the box open with the field ready for typing; the next click on either
    // button runs the check again.
    editNPSHr_->setFocus();
    return;
  }
  CheckAndListPoints();
  HideAdditionalBox();
  // Listed once more, because Current becomes 0 only when the box is hidden, and the yellow mark
  // would otherwise stay.
  ListPoints();
}

// ---- Saving ----

void TPumpSheetImageForm::SpeedTyped() {
  bool valid = false;
  const int speed = EditToInteger(SheetTextOf(editSpeed_->text()), valid, true, false);
  if (valid) {
    // Only a valid entry is stored. An empty or wrong one keeps the last good speed, which is why
    // saving reads the field again instead of relying on this value.
    pump_.ImportedPumpSheet.PumpSpeed_rpm = speed;
  } else if (!editSpeed_->text().isEmpty()) {
    ShowNumericEntryNotValid(*editSpeed_, kYellow, 0, 0, 0, 0, prompt_);
  }
}

void TPumpSheetImageForm::DiameterTyped() {
  bool valid = false;
  const double diameter = EditToReal(SheetTextOf(editDiameter_->text()), valid, true, false);
  if (valid) {
    pump_.ImportedPumpSheet.PumpImpellerDiameter_m = ConvertUnit(pump_.ImpellerDiameterDisplayUnit, unt_m, diameter);
  } else if (!editDiameter_->text().isEmpty()) {
    ShowNumericEntryNotValid(*editDiameter_, kYellow, 0, 0, 0, 0, prompt_);
  }
}

void TPumpSheetImageForm::BitBtnSavePointsClick() {
  bool speedValid = false;
  const int speed = EditToInteger(SheetTextOf(editSpeed_->text()), speedValid, true, false);
  bool diameterValid = false;
  const double diameter = EditToReal(SheetTextOf(editDiameter_->text()), diameterValid, true, false);
  if (!speedValid || speed <= 0) {
    prompt_.Information(kDigitiserSpeedMissingMessage);
    return;
  }
  if (!diameterValid || !(diameter > 0)) {
    prompt_.Information(kDigitiserDiameterMissingMessage);
    return;
  }
  const double diameter_m = ConvertUnit(pump_.ImpellerDiameterDisplayUnit, unt_m, diameter);
  pump_.ImportedPumpSheet.PumpSpeed_rpm = speed;
  pump_.ImportedPumpSheet.PumpImpellerDiameter_m = diameter_m;
  // The sheet and the pump take the same speed and diameter. Only the working copy changes here,
  // so answering no to the question below and then cancelling still leaves the caller's pump
  // alone.
  pump_.Speed_rpm = speed;
  pump_.ImpellerDiameter_m = diameter_m;
  bool save = true;
  // Mass flow becomes volume flow through the density, so the user is shown the density first: 10
  // kg/s is 0.01 m3/s at 1000 kg/m3 but 0.0125 m3/s at 800.
  if (IsMassFlowUnit(digitiser_.Axes.xUnits)) {
    save = prompt_.YesNo(
        "The pump's flow rate is defined in units of mass flow.\r\rFluid in the pipe for current pump has a density "
        "of \r" +
        FormatValueForUnit(unt_kg_m3, density_) + " " + GetUnitDisplayName(unt_kg_m3) +
        "\r\rThis density will be used to convert the mass flow to a volumetric flow that is used as the base data "
        "that defines the pump performance.\r\rPlease check that the mass flow entered for your pump performance "
        "is indeed correct for the current fluid used with this pump.\r\rDo you wish to save the pump now?");
  }
  if (!save) return;
  TPicture picture;
  // original_ is stored, not the image on the screen, so the picture kept with the pump has
  // neither fading nor marks. If the bytes cannot be read back, an empty picture is passed and the
  // save goes on.
  if (!PictureFromBytes(BitmapFileOf(original_), picture)) picture.Clear();
  SaveDigitisedPointsIntoPump(digitiser_, pump_, speed, diameter_m, checkSaveImage_->isChecked(), picture);
  if (!checkSaveImage_->isChecked()) {
    original_.fill(Qt::white);
    RefadePicture();
  }
  saved_ = true;
  accept();
}

}  // namespace corvane
