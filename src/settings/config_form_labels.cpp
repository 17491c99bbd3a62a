// The labels, results colours and editor tabs: what the drawing's labels
// show, the text size and the paper of each kind of PDF document; design
// colours or a three-colour gradient by a result quantity; and the drawing
// and grid-window preferences.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "drawing/painter_canvas.h"
#include "drawing/pipe_lines_and_texts.h"
#include "engineering/util.h"
#include "settings/config_form.h"
#include "settings/core/config_rules.h"
#include "widgets/paper_size_combo.h"
#include "windowports/main_window_services.h"

namespace corvane {
namespace {

// Shown through LabelGridNote while selection mode is on; PopulateEditorOptions disables both grid
// buttons under the same condition, so the text explains why they are grey.
constexpr const char* kGridNote = "Drawing grid cannot be changed whilst in selection mode.";

// One row of the label table. The pointer to member ties a button to its flag in TConfigOptions,
// so building, filling and reading back run from the same data with no code per label. Radio
// chooses both the widget class and the prefix of its object name.
struct TLabelControl {
  const char* Caption;
  bool TConfigOptions::*Field;
  bool Radio;
};
// One group box of the labels tab. Its radio buttons share that box as parent, which makes them
// exclusive among themselves and independent of the radio buttons in other boxes.
struct TLabelGroup {
  const char* Title;
  std::vector<TLabelControl> Controls;
};

// Built on the first call and then shared by reference. A label added here also needs a row in the
// table of LabelControlName, or its button gets an empty object name.
const std::vector<TLabelGroup>& LabelGroups() {
  using C = TConfigOptions;
  // The order of the groups decides their place in the grid of BuildLabelsPanel. "Do Not Show on
  // drawing" is a stored flag like the others, so hiding those results is a checked button of its
  // own and not the absence of a choice.
  static const std::vector<TLabelGroup> groups = {
      {"Pipes",
       {{"Show Pipe#", &C::ShowPipeId, false},
        {"Show Name", &C::ShowPipeName, false},
        {"Show Diameter", &C::ShowPipeDiam, false},
        {"Show Length", &C::ShowPipeLength, false},
        {"Component Name", &C::ShowComponentName, false},
        {"Flow Control Name", &C::ShowFlowControlName, false}}},
      {"Pipe Results",
       {{"Show Flow Rate", &C::ShowPipeFlowRate, true},
        {"Show Velocity", &C::ShowPipeVelocity, true},
        {"Show dP (Total Pressure Drop)", &C::ShowPipePressureLoss, true},
        {"Show Mass Flow", &C::ShowPipeMassFlowRate, true},
        {"Show Gas Flow (Std Vol)", &C::ShowPipeGasFlowRate, true}}},
      {"Nodes",
       {{"Show Node#", &C::ShowNodeId, false},
        {"Show Name", &C::ShowNodeName, false},
        {"Show Elevation", &C::ShowNodeElevation, false},
        {"Show Tank Info", &C::ShowNodeTankInfo, false}}},
      {"Fittings",
       {{"Show Valve Symbols", &C::ShowFittingsValves, false},
        {"Show K Values", &C::ShowFittingsKValue, false},
        {"Show Fitting Symbols", &C::ShowFittingsBends, false}}},
      {"Fitting Results",
       {{"Do Not Show on drawing", &C::ShowFittingsNothing, true},
        {"Show Fitting Pressure Losses ", &C::ShowFittingsPressureLoss, true}}},
      {"Node Results",
       {{"Show Pressure at Node", &C::ShowNodePressure, true}, {"Do Not Show on drawing", &C::ShowNodeNothing, true}}},
      {"Pumps",
       {{"Show Pump Name", &C::ShowPumpName, false},
        {"Show Distance on Pipe ", &C::ShowPumpDistance, false},
        {"Show Elevation", &C::ShowPumpElevation, false}}},
      {"Pump Results",
       {{"Show Pump Head", &C::ShowPumpHead, true},
        {"Show NPSH available", &C::ShowPumpNPSHa, true},
        {"Do Not Show on drawing", &C::ShowPumpNothing, true}}},
  };
  return groups;
}

// The object name of a label control: its field's name.
std::string LabelControlName(const TLabelControl& control) {
  struct TName {
    bool TConfigOptions::*Field;
    const char* Name;
  };
  using C = TConfigOptions;
  // A pointer to member carries no name at run time, so the names are spelled out here and found
  // by comparing pointers. ShowPipeId, a check box, gives "CheckBoxShowPipeId"; ShowPipeVelocity,
  // a radio button, gives "RadioButtonShowPipeVelocity".
  static const TName names[] = {
      {&C::ShowPipeId, "ShowPipeId"},
      {&C::ShowPipeName, "ShowPipeName"},
      {&C::ShowPipeDiam, "ShowPipeDiam"},
      {&C::ShowPipeLength, "ShowPipeLength"},
      {&C::ShowComponentName, "ShowComponentName"},
      {&C::ShowFlowControlName, "ShowFlowControlName"},
      {&C::ShowPipeFlowRate, "ShowPipeFlowRate"},
      {&C::ShowPipeVelocity, "ShowPipeVelocity"},
      {&C::ShowPipePressureLoss, "ShowPipePressureLoss"},
      {&C::ShowPipeMassFlowRate, "ShowPipeMassFlowRate"},
      {&C::ShowPipeGasFlowRate, "ShowPipeGasFlowRate"},
      {&C::ShowNodeId, "ShowNodeId"},
      {&C::ShowNodeName, "ShowNodeName"},
      {&C::ShowNodeElevation, "ShowNodeElevation"},
      {&C::ShowNodeTankInfo, "ShowNodeTankInfo"},
      {&C::ShowNodePressure, "ShowNodePressure"},
      {&C::ShowNodeNothing, "ShowNodeNothing"},
      {&C::ShowFittingsValves, "ShowFittingsValves"},
      {&C::ShowFittingsKValue, "ShowFittingsKValue"},
      {&C::ShowFittingsBends, "ShowFittingsBends"},
      {&C::ShowPumpName, "ShowPumpName"},
      {&C::ShowPumpDistance, "ShowPumpDistance"},
      {&C::ShowPumpElevation, "ShowPumpElevation"},
      {&C::ShowFittingsNothing, "ShowFittingsNothing"},
      {&C::ShowFittingsPressureLoss, "ShowFittingsPressureLoss"},
      {&C::ShowPumpHead, "ShowPumpHead"},
      {&C::ShowPumpNPSHa, "ShowPumpNPSHa"},
      {&C::ShowPumpNothing, "ShowPumpNothing"},
  };
  for (const TName& name : names) {
    if (name.Field == control.Field) return std::string(control.Radio ? "RadioButton" : "CheckBox") + name.Name;
  }
  // A field without a row gives an empty name. Its button still loads and saves, because
  // LabelControls links it by field, but it cannot be looked up by object name.
  return {};
}

QPixmap SwatchPixmap(int width, int height, TColor low, TColor middle, TColor high) {
  QPixmap pixmap(width, height);
  // A new QPixmap has undefined contents, so it is filled before the swatch is drawn over it.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  TPainterCanvas canvas(painter);
  DrawColorKeySwatch(canvas, 0, 0, width, height, low, middle, high);
  return pixmap;
}

// Paints the rows of ComboBoxSetColors. The items hold no text or colours: the row number is the
// index into SampleGradients, so the combo box must keep one item per sample, in the same order.
class TGradientSampleDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int i = index.row();
    if (i < 0 || i >= static_cast<int>(SampleGradients.size())) return;
    const TGradientSample& sample = SampleGradients[static_cast<std::size_t>(i)];
    // The view uses one painter for several rows, so changes made to it here must be undone before
    // the next row is painted.
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    TPainterCanvas canvas(*painter);
    const QRect r = option.rect;
    // QRect::bottom() is top + height - 1, so adding 1 gives the edge just under the row, and the
    // 2 taken off matches the margin above. A row with top 18 and height 18 has bottom 35, so the
    // values passed are 20 for the top and 34 for the last coordinate.
    DrawColorKeySwatch(canvas, r.left() + 4, r.top() + 2, r.width() - 8, r.bottom() + 1 - 2, sample.Low, sample.Middle,
                       sample.High);
    painter->restore();
  }
  // The items have empty captions, so the row size is fixed here instead of being measured from
  // text.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {160, 18}; }
};

// The parent owns the button and also sets its exclusive group: Qt makes radio buttons with the
// same parent switch each other off.
QRadioButton* Radio(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  return button;
}

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

// Must run before FillLabelsTab and SetConfigOptionsFromLabelsTab, which walk the LabelControls
// list filled here. The list is appended to and not cleared, so a second call would add a second
// set of entries. The label buttons have no handlers; their state is read in one go by
// SetConfigOptionsFromLabelsTab, while the combo boxes write to working_ as soon as the user picks
// an item.
QWidget* TConfigForm::BuildLabelsPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigDrawing");
  auto* outer = new QVBoxLayout(panel);
  auto* drawing = new QGroupBox(" Drawing Options", panel);
  auto* grid = new QGridLayout(drawing);
  int index = 0;
  for (const TLabelGroup& group : LabelGroups()) {
    auto* box = new QGroupBox(group.Title, drawing);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    layout->setContentsMargins(8, 4, 8, 4);
    for (const TLabelControl& control : group.Controls) {
      const std::string name = LabelControlName(control);
      // The cast gives both branches of the conditional a common type; a QRadioButton pointer and
      // a QCheckBox pointer do not convert to each other.
      QAbstractButton* button = control.Radio ? static_cast<QAbstractButton*>(Radio(name.c_str(), control.Caption, box))
                                              : Check(name.c_str(), control.Caption, box);
      layout->addWidget(button);
      // Buttons hidden just below are registered too. They are filled from working_ and read back
      // like the visible ones, so their stored flags survive although the user cannot see them.
      LabelControls.emplace_back(button, control.Field);
      // Hidden switches of the pumps group.
      if (control.Field == &TConfigOptions::ShowPumpDistance || control.Field == &TConfigOptions::ShowPumpElevation)
        button->hide();
    }
    // Three boxes to a row: the fifth group, "Fitting Results", has index 4 and lands in row 1,
    // column 1.
    grid->addWidget(box, index / 3, index % 3);
    ++index;
  }
  auto* system = new QGroupBox("System", drawing);
  auto* systemLayout = new QGridLayout(system);
  ComboBoxTextSize = new QComboBox(system);
  ComboBoxTextSize->setObjectName("ComboBoxTextSize");
  // The position in this list stands for the size: position 0 is kSmallestDefaultTextSize and each
  // further step is one size larger. The handler passes the position, not the number shown, to
  // SetTextSizeFields.
  for (int size = kSmallestDefaultTextSize; size <= kLargestDefaultTextSize; ++size)
    ComboBoxTextSize->addItem(QString::number(size));
  systemLayout->addWidget(new QLabel("Drawing Text Size", system), 0, 0);
  systemLayout->addWidget(ComboBoxTextSize, 0, 1);
  // The eight label groups take indexes 0 to 7 and end at row 2, column 1, which leaves this cell
  // free. A ninth group would be placed in the same cell, so this box and the paper box below
  // would have to move.
  grid->addWidget(system, 2, 2);
  auto* paper = new QGroupBox("PDF Paper Size", drawing);
  auto* paperLayout = new QGridLayout(paper);
  ComboBoxPDFDocumentType = new QComboBox(paper);
  ComboBoxPDFDocumentType->setObjectName("ComboBoxPDFDocumentType");
  ComboBoxPaperSize = new QComboBox(paper);
  ComboBoxPaperSize->setObjectName("ComboBoxPaperSize");
  paperLayout->addWidget(ComboBoxPDFDocumentType, 0, 0);
  paperLayout->addWidget(ComboBoxPaperSize, 0, 1);
  grid->addWidget(paper, 3, 0, 1, 3);
  outer->addWidget(drawing);

  connect(ComboBoxTextSize, &QComboBox::activated, this,
          [this](int position) { SetTextSizeFields(working_, position); });
  connect(ComboBoxPDFDocumentType, &QComboBox::activated, this,
          [this](int position) { PDFDocumentTypeChosen(position); });
  connect(ComboBoxPaperSize, &QComboBox::activated, this, [this](int position) { PaperSizeChosen(position); });
  return panel;
}

QWidget* TConfigForm::BuildResultsColorsPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigResultsColors");
  auto* layout = new QGridLayout(panel);
  RadioButtonUseDesignColors = Radio("RadioButtonUseDesignColors", "Use Design Colors", panel);
  RadioButtonUseResultsColors = Radio("RadioButtonUseResultsColors", "Use Color Gradient", panel);
  CheckBoxShowColorKey = Check("CheckBoxShowColorKey", "Show Color Key on Results Screen", panel);
  CheckBoxShowColorKey->hide();
  layout->addWidget(RadioButtonUseDesignColors, 0, 0);
  layout->addWidget(RadioButtonUseResultsColors, 1, 0);
  layout->addWidget(new QLabel("Color Gradient: Used to highlight items on the Results Screen", panel), 2, 0, 1, 3);
  ImageColorBar = new QLabel(panel);
  ImageColorBar->setObjectName("ImageColorBar");
  ImageColorBar->setFixedSize(300, 20);
  layout->addWidget(ImageColorBar, 3, 0, 1, 3);
  ButtonLowColor = new QPushButton("Low Color", panel);
  ButtonLowColor->setObjectName("ButtonLowColor");
  ButtonMiddleColor = new QPushButton("Middle Color", panel);
  ButtonMiddleColor->setObjectName("ButtonMiddleColor");
  ButtonHighColor = new QPushButton("High Color", panel);
  ButtonHighColor->setObjectName("ButtonHighColor");
  layout->addWidget(ButtonLowColor, 4, 0);
  layout->addWidget(ButtonMiddleColor, 4, 1);
  layout->addWidget(ButtonHighColor, 4, 2);
  layout->addWidget(new QLabel("Determine the Results Color based on:", panel), 5, 0, 1, 2);
  ListBoxResultsColorItems = new QListWidget(panel);
  ListBoxResultsColorItems->setObjectName("ListBoxResultsColorItems");
  layout->addWidget(ListBoxResultsColorItems, 6, 0, 1, 2);
  layout->addWidget(new QLabel("Sample Gradients", panel), 5, 2);
  ComboBoxSetColors = new QComboBox(panel);
  ComboBoxSetColors->setObjectName("ComboBoxSetColors");
  // Empty items, one per sample, give TGradientSampleDelegate the rows it paints.
  for (std::size_t i = 0; i < SampleGradients.size(); ++i) ComboBoxSetColors->addItem(QString());
  ComboBoxSetColors->setItemDelegate(new TGradientSampleDelegate(ComboBoxSetColors));
  ComboBoxSetColors->setMinimumWidth(170);
  layout->addWidget(ComboBoxSetColors, 6, 2, Qt::AlignTop);
  layout->setRowStretch(6, 1);

  // The handlers hang on clicked, which Qt emits for user clicks and not for setChecked.
  // UpdateResultsColors can therefore set these buttons from working_ without starting the
  // handlers again.
  connect(RadioButtonUseDesignColors, &QRadioButton::clicked, this, [this] {
    working_.UseResultsColors = false;
    UpdateResultsColors();
  });
  connect(RadioButtonUseResultsColors, &QRadioButton::clicked, this, [this] { UseResultsColorsChecked(); });
  // The hidden key switch writes the working copy, so that Cancel undoes it.
  connect(CheckBoxShowColorKey, &QCheckBox::clicked, this, [this](bool on) { working_.ShowResultsColorKey = on; });
  // PickColor receives a reference to the field in working_, so an accepted colour is stored there
  // directly and the three buttons can share one method.
  connect(ButtonLowColor, &QPushButton::clicked, this, [this] { PickColor(working_.ResultsColor1); });
  connect(ButtonMiddleColor, &QPushButton::clicked, this, [this] { PickColor(working_.ResultsColor2); });
  connect(ButtonHighColor, &QPushButton::clicked, this, [this] { PickColor(working_.ResultsColor3); });
  connect(ListBoxResultsColorItems, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The row number is the index into ResultsColorItems.Order, because UpdateResultsColors adds
    // the items in that order. Sorting the list widget would break this link.
    const int position = ListBoxResultsColorItems->row(item);
    if (position >= 0 && position < kResultsColorItemCount)
      working_.ResultsColorItem = TNetwork::ResultsColorItems.Order[static_cast<std::size_t>(position)];
  });
  connect(ListBoxResultsColorItems, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int position = ListBoxResultsColorItems->row(item);
    // The item is stored before ButtonOKClick runs, so the double-clicked quantity is already in
    // working_ when the form is accepted.
    if (position >= 0 && position < kResultsColorItemCount)
      working_.ResultsColorItem = TNetwork::ResultsColorItems.Order[static_cast<std::size_t>(position)];
    ButtonOKClick();
  });
  connect(ComboBoxSetColors, &QComboBox::activated, this, [this](int position) {
    if (position < 0 || position >= static_cast<int>(SampleGradients.size())) return;
    const TGradientSample& sample = SampleGradients[static_cast<std::size_t>(position)];
    // The sample's colours are copied, not linked: changing one of them later with a colour button
    // leaves the sample itself as it was.
    working_.ResultsColor1 = sample.Low;
    working_.ResultsColor2 = sample.Middle;
    working_.ResultsColor3 = sample.High;
    DrawColorBar();
  });
  return panel;
}

QWidget* TConfigForm::BuildEditorPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigEditor");
  auto* layout = new QGridLayout(panel);
  auto* drawing = new QGroupBox(" Drawing Options ", panel);
  auto* drawingLayout = new QVBoxLayout(drawing);
  CheckBoxRubberBanding = Check("CheckBoxRubberBanding", "Add Pipes - Continuous Rubber Banding", drawing);
  CheckBoxFirstPipeReminder = Check("CheckBoxFirstPipeReminder", "Add Pipes - First Reminder", drawing);
  CheckBoxPerformanceRubberBanding =
      Check("CheckBoxPerformanceRubberBanding", "Add Pipes - Performance Rubber Banding", drawing);
  for (QCheckBox* box : {CheckBoxRubberBanding, CheckBoxFirstPipeReminder, CheckBoxPerformanceRubberBanding})
    drawingLayout->addWidget(box);
  layout->addWidget(drawing, 0, 0, 1, 2);

  auto* gridBox = new QGroupBox(" Drawing Grid ", panel);
  auto* gridLayout = new QVBoxLayout(gridBox);
  RadioButtonStandardGrid = Radio("RadioButtonStandardGrid", "Standard", gridBox);
  RadioButtonIsometricGrid = Radio("RadioButtonIsometricGrid", "Isometric", gridBox);
  LabelGridNote = new QLabel(kGridNote, gridBox);
  LabelGridNote->setObjectName("LabelGridNote");
  gridLayout->addWidget(RadioButtonStandardGrid);
  gridLayout->addWidget(RadioButtonIsometricGrid);
  gridLayout->addWidget(LabelGridNote);
  layout->addWidget(gridBox, 1, 0, 1, 2);

  // Builds the box for one grid window and hands the four new buttons back through the pointer
  // references. The prefix makes the object names unique: "EditGrid" gives
  // "RadioButtonEditGridSingleClick", "ResultsGrid" gives "RadioButtonResultsGridSingleClick".
  auto pairBox = [&](const char* title, QRadioButton*& single, QRadioButton*& dbl, QRadioButton*& bottom,
                     QRadioButton*& right, const char* prefix, int column) {
    auto* box = new QGroupBox(title, panel);
    auto* boxLayout = new QGridLayout(box);
    // The zoom and dock buttons sit in separate child widgets because radio buttons are exclusive
    // per parent. Placed directly in the box, all four would form one group, and choosing a dock
    // position would clear the zoom choice.
    auto* zoom = new QWidget(box);
    auto* zoomLayout = new QVBoxLayout(zoom);
    zoomLayout->addWidget(new QLabel("Zoom to Item", zoom));
    single = Radio((std::string("RadioButton") + prefix + "SingleClick").c_str(), "Single Click", zoom);
    dbl = Radio((std::string("RadioButton") + prefix + "DoubleClick").c_str(), "Double Click", zoom);
    zoomLayout->addWidget(single);
    zoomLayout->addWidget(dbl);
    auto* dock = new QWidget(box);
    auto* dockLayout = new QVBoxLayout(dock);
    dockLayout->addWidget(new QLabel("Dock Position", dock));
    bottom = Radio((std::string("RadioButton") + prefix + "DockBottom").c_str(), "Bottom", dock);
    right = Radio((std::string("RadioButton") + prefix + "DockRight").c_str(), "Right", dock);
    dockLayout->addWidget(bottom);
    dockLayout->addWidget(right);
    boxLayout->addWidget(zoom, 0, 0);
    boxLayout->addWidget(dock, 0, 1);
    layout->addWidget(box, 2, column);
  };
  pairBox(" Edit Grid ", RadioButtonEditGridSingleClick, RadioButtonEditGridDoubleClick, RadioButtonEditGridDockBottom,
          RadioButtonEditGridDockRight, "EditGrid", 0);
  pairBox(" Results Grid ", RadioButtonResultsGridSingleClick, RadioButtonResultsGridDoubleClick,
          RadioButtonResultsGridDockBottom, RadioButtonResultsGridDockRight, "ResultsGrid", 1);
  layout->setRowStretch(3, 1);

  // These handlers write to working_ on user clicks; PopulateEditorOptions goes the other way with
  // setChecked, which does not trigger clicked. Each pair of radio buttons shares one field, so
  // both buttons need a handler to write its two values.
  connect(CheckBoxRubberBanding, &QCheckBox::clicked, this, [this](bool on) { working_.RubberBanding = on; });
  connect(CheckBoxFirstPipeReminder, &QCheckBox::clicked, this, [this](bool on) { working_.FirstPipeReminder = on; });
  connect(CheckBoxPerformanceRubberBanding, &QCheckBox::clicked, this,
          [this](bool on) { working_.PerformanceRubberBanding = on; });
  connect(RadioButtonStandardGrid, &QRadioButton::clicked, this, [this] { working_.IsometricDrawingMode = false; });
  connect(RadioButtonIsometricGrid, &QRadioButton::clicked, this, [this] { working_.IsometricDrawingMode = true; });
  connect(RadioButtonEditGridSingleClick, &QRadioButton::clicked, this,
          [this] { working_.EditGridSingleClickZoomToItem = true; });
  connect(RadioButtonEditGridDoubleClick, &QRadioButton::clicked, this,
          [this] { working_.EditGridSingleClickZoomToItem = false; });
  connect(RadioButtonEditGridDockBottom, &QRadioButton::clicked, this,
          [this] { working_.EditGridDockPosition = TDockPosition::DockBottom; });
  connect(RadioButtonEditGridDockRight, &QRadioButton::clicked, this,
          [this] { working_.EditGridDockPosition = TDockPosition::DockRight; });
  connect(RadioButtonResultsGridSingleClick, &QRadioButton::clicked, this,
          [this] { working_.ResultsGridSingleClickZoomToItem = true; });
  connect(RadioButtonResultsGridDoubleClick, &QRadioButton::clicked, this,
          [this] { working_.ResultsGridSingleClickZoomToItem = false; });
  connect(RadioButtonResultsGridDockBottom, &QRadioButton::clicked, this,
          [this] { working_.ResultsGridDockPosition = TDockPosition::DockBottom; });
  connect(RadioButtonResultsGridDockRight, &QRadioButton::clicked, this,
          [this] { working_.ResultsGridDockPosition = TDockPosition::DockRight; });
  return panel;
}

QWidget* TConfigForm::BuildNotesPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigNotes");
  auto* layout = new QVBoxLayout(panel);
  auto* notes = new QLabel("Notes", panel);
  notes->setWordWrap(true);
  layout->addWidget(notes);
  layout->addStretch();
  return panel;
}

// ---- Labels ----

void TConfigForm::FillLabelsTab() {
  for (auto& [button, field] : LabelControls) {
    const QSignalBlocker blocker(button);
    // A radio button of a group can only be unchecked outside the group.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(working_.*field);
    // Exclusivity returns once the button has its value, so later clicks work as a normal radio
    // group. As each button is set with it off, a group whose flags are all false is shown with
    // nothing checked.
    button->setAutoExclusive(exclusive);
  }
  {
    const QSignalBlocker blocker(ComboBoxTextSize);
    ComboBoxTextSize->setCurrentIndex(TextSizePosition(working_));
  }
  {
    const QSignalBlocker blocker(ComboBoxPDFDocumentType);
    ComboBoxPDFDocumentType->clear();
    for (const char* name : PDFDocumentTypeNames) ComboBoxPDFDocumentType->addItem(name);
    // The type list restarts at its first entry, so the paper list filled below must be the one
    // for that entry: PDFResultsReport and paper size 0.
    ComboBoxPDFDocumentType->setCurrentIndex(0);
  }
  const QSignalBlocker blocker(ComboBoxPaperSize);
  FillPaperSizeComboBox(*ComboBoxPaperSize, TPDFDocumentType::PDFResultsReport);
  SelectPaperSizeInComboBox(*ComboBoxPaperSize, TPDFDocumentType::PDFResultsReport,
                            working_.PDFDocumentTypePaperSize[0]);
}

void TConfigForm::SetConfigOptionsFromLabelsTab() {
  // All fields are cleared first and the checked ones set in a second pass, so a field listed
  // under more than one button would end up true if one of them is checked.
  for (auto& [button, field] : LabelControls) working_.*field = false;
  for (auto& [button, field] : LabelControls) {
    if (button->isChecked()) working_.*field = true;
  }
  // currentIndex is -1 when nothing is selected; it is raised to 0, which stands for the smallest
  // size.
  SetTextSizeFields(working_, std::max(ComboBoxTextSize->currentIndex(), 0));
}

void TConfigForm::PDFDocumentTypeChosen(int ThePosition) {
  // The position indexes the paper size array and is cast to the document type, so values outside
  // the range, such as -1 for no selection, must stop here.
  if (ThePosition < 0 || ThePosition >= kPDFDocumentTypeCount) return;
  const auto type = static_cast<TPDFDocumentType>(ThePosition);
  const QSignalBlocker blocker(ComboBoxPaperSize);
  // The list depends on the document type, so it is refilled before the stored size is selected.
  // Sizes are kept per type in working_, so going back to an earlier type shows the size chosen
  // for it.
  FillPaperSizeComboBox(*ComboBoxPaperSize, type);
  SelectPaperSizeInComboBox(*ComboBoxPaperSize, type,
                            working_.PDFDocumentTypePaperSize[static_cast<std::size_t>(ThePosition)]);
}

void TConfigForm::PaperSizeChosen(int ThePosition) {
  const int document = std::max(ComboBoxPDFDocumentType->currentIndex(), 0);
  const auto type = static_cast<TPDFDocumentType>(document);
  // ThePosition counts within the papers allowed for this document type, so it has to be
  // translated with the same type that filled the list. Storing the bare position could name a
  // different paper.
  working_.PDFDocumentTypePaperSize[static_cast<std::size_t>(document)] = PaperSizeFromAllowedIndex(type, ThePosition);
  // For the results report the flag is raised as soon as the paper is chosen, not when the form is
  // accepted. Without Services the size is still stored in working_.
  if (type == TPDFDocumentType::PDFResultsReport && ports_.Services != nullptr)
    ports_.Services->ReportPaperSizeFromConfig() = true;
}

// ---- Results colours ----

void TConfigForm::UpdateResultsColors() {
  {
    const QSignalBlocker blocker(ListBoxResultsColorItems);
    ListBoxResultsColorItems->clear();
    // Rows are added in the order of ResultsColorItems.Order, which the click handlers rely on. A
    // network supplies its own text for an item; without one the fixed caption at the same
    // position is used.
    for (int position = 0; position < kResultsColorItemCount; ++position) {
      const TResultsColorItemEnum item = TNetwork::ResultsColorItems.Order[static_cast<std::size_t>(position)];
      ListBoxResultsColorItems->addItem(
          network_ != nullptr ? QString::fromStdString(network_->GetResultsColorItemStringsText(item))
                              : QString(TNetwork::ResultsColorItems.Captions[static_cast<std::size_t>(position)]));
    }
  }
  DrawColorBar();
  const bool gradient = working_.UseResultsColors;
  // Filling shows the choice without the gradient button's handler.
  RadioButtonUseResultsColors->setChecked(gradient);
  // Qt refuses to uncheck the checked button of an exclusive group. When changing to design
  // colours, the call above therefore has no effect, and checking this button is what clears the
  // other.
  RadioButtonUseDesignColors->setChecked(!gradient);
  CheckBoxShowColorKey->setChecked(working_.ShowResultsColorKey);
  // The list type is spelled out because the widgets have different classes. With design colours
  // they are disabled, but their values stay in working_ and come back when the gradient is chosen
  // again.
  for (QWidget* widget : std::initializer_list<QWidget*>{CheckBoxShowColorKey, ListBoxResultsColorItems, ButtonLowColor,
                                                         ButtonMiddleColor, ButtonHighColor, ComboBoxSetColors})
    widget->setEnabled(gradient);
  const QSignalBlocker blocker(ListBoxResultsColorItems);
  // Rebuilding the list dropped its selection, so the current row is set again from working_. If
  // no entry matches, no row is selected here.
  for (int position = 0; position < kResultsColorItemCount; ++position) {
    if (TNetwork::ResultsColorItems.Order[static_cast<std::size_t>(position)] == working_.ResultsColorItem)
      ListBoxResultsColorItems->setCurrentRow(position);
  }
}

// Redraws the bar from the three colours in working_, so it has to be called after any of them
// changes. The label has a fixed size of 300 by 20, so the pixmap is right even before the form is
// laid out.
void TConfigForm::DrawColorBar() {
  ImageColorBar->setPixmap(SwatchPixmap(ImageColorBar->width(), ImageColorBar->height(), working_.ResultsColor1,
                                        working_.ResultsColor2, working_.ResultsColor3));
}

// Choosing the gradient also turns the colour key on, whatever it was before; going back to design
// colours leaves the key setting alone. The fields are written first because UpdateResultsColors
// reads them to set and enable the widgets.
void TConfigForm::UseResultsColorsChecked() {
  working_.UseResultsColors = true;
  working_.ShowResultsColorKey = true;
  CheckBoxShowColorKey->setChecked(true);
  UpdateResultsColors();
}

void TConfigForm::PickColor(TColor& TheColor) {
  // The dialog works on a copy, so a colour it changed before being cancelled does not reach
  // working_. Without a dialog the colour stays as it is.
  TColor colour = TheColor;
  if (ports_.ColorDialog != nullptr && ports_.ColorDialog->Execute(colour)) TheColor = colour;
  DrawColorBar();
}

// ---- Editor ----

void TConfigForm::PopulateEditorOptions() {
  CheckBoxRubberBanding->setChecked(working_.RubberBanding);
  CheckBoxFirstPipeReminder->setChecked(working_.FirstPipeReminder);
  CheckBoxPerformanceRubberBanding->setChecked(working_.PerformanceRubberBanding);
  // Both buttons of a pair are set because a checked radio button cannot be unchecked directly.
  // Going from isometric to standard, this call is refused and the next one, which checks the
  // standard button, makes the change.
  RadioButtonIsometricGrid->setChecked(working_.IsometricDrawingMode);
  RadioButtonStandardGrid->setChecked(!working_.IsometricDrawingMode);
  RadioButtonEditGridSingleClick->setChecked(working_.EditGridSingleClickZoomToItem);
  RadioButtonEditGridDoubleClick->setChecked(!working_.EditGridSingleClickZoomToItem);
  // Any position other than DockBottom is shown as right, so one of the two buttons is always
  // chosen.
  const bool editBottom = working_.EditGridDockPosition == TDockPosition::DockBottom;
  RadioButtonEditGridDockBottom->setChecked(editBottom);
  RadioButtonEditGridDockRight->setChecked(!editBottom);
  RadioButtonResultsGridSingleClick->setChecked(working_.ResultsGridSingleClickZoomToItem);
  RadioButtonResultsGridDoubleClick->setChecked(!working_.ResultsGridSingleClickZoomToItem);
  const bool resultsBottom = working_.ResultsGridDockPosition == TDockPosition::DockBottom;
  RadioButtonResultsGridDockBottom->setChecked(resultsBottom);
  RadioButtonResultsGridDockRight->setChecked(!resultsBottom);
  // Missing Services count as not selecting, which leaves the grid choice open. The mode is read
  // once here, so the note and the buttons follow a later change only when this method runs again.
  const bool selecting = ports_.Services != nullptr && ports_.Services->IsSelectionModeEnabled();
  LabelGridNote->setVisible(selecting);
  RadioButtonStandardGrid->setEnabled(!selecting);
  RadioButtonIsometricGrid->setEnabled(!selecting);
}

}  // namespace corvane
