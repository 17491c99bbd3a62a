/*
 * Creates the widgets of the pump data dialog, lays them out, and commits a grid cell still being
 * typed before a menu or tool bar command runs. The constructor drives the steps in a fixed order:
 * BuildWindow makes the menu, the pump data half, the graph half and the adjustment groups and
 * stores their widgets in members, the connecting steps then use those members, and the search for
 * menus and tool buttons comes last. The widgets belong to their Qt parents, so the members are
 * plain pointers that hold only while the dialog lives. One prompt serves the key filters, the
 * text limits and the grid's delegate.
 */
#include "pumps/pump_data_form.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedLayout>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "drawing/pdf_document.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/pump_cell_delegates.h"
#include "pumps/pump_form_widgets.h"
#include "pumps/pump_graph_options_panel.h"
#include "pumps/pump_graph_view.h"
#include "pumps/pump_popup_form.h"
#include "widgets/right_edit.h"
#include "widgets/scroll_wheel_guard.h"
#include "widgets/stored_text.h"

namespace corvane {

using pumpform::MakeUpDown;
using pumpform::Named;
using pumpform::TUpDown;

namespace {

// pre and post are the digit limits handed to the key filter, before and after the decimal mark:
// 6, 3 lets 123456.789 be typed, and 6, 0 is for whole numbers. The filter limits the typing, so a
// range or a relation between two fields has to be checked where the value is read.
TRightEdit* NumericField(QWidget* parent, const char* name, IPrompt& prompt, int pre, int post, int width = 70) {
  auto* edit = Named(new TRightEdit(parent), name);
  edit->SetKeyFilter(&prompt, false, pre, post);
  edit->setFixedWidth(width);
  return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(QString::fromUtf8(caption), parent), name);
}

// Without a name the label keeps an empty object name, so findChild cannot reach it by name. The
// labels whose text or visibility changes later are given one.
QLabel* Label(QWidget* parent, const char* caption, const char* name = nullptr) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  if (name != nullptr) label->setObjectName(name);
  return label;
}

// A template, so that the differing unit tables can share it. Just the text is added, with no item
// data, so the list index is the one link back to the unit: entry n of the list is entry n of the
// table. Sorting the list or inserting an entry in it alone would break that.
template <typename Items>
QComboBox* UnitList(QWidget* parent, const char* name, const Items& items) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const auto& item : items) combo->addItem(QString::fromUtf8(item.Text));
  return combo;
}

}  // namespace

// ports.Prompt is dereferenced here and must not be null. The prompt must also outlive the dialog,
// because the grid's delegate keeps a reference to it.
TPumpDataForm::TPumpDataForm(const TPumpDataFormPorts& ports, QWidget* parent)
    : QDialog(parent), ports_(ports), prompt_(*ports.Prompt) {
  setObjectName("PumpDataForm");
  setWindowTitle("Pump Data");
  // The selector names the dialog by its object name, which keeps the background off child widgets
  // and other dialogs. Changing the object name without changing this string would lose the
  // colour.
  setStyleSheet("QDialog#PumpDataForm { background: #F7FCFF; }");
  popup_ = std::make_unique<TPumpPopupForm>(prompt_, this);
  BuildWindow();
  ConnectFields();
  ConnectAdjustments();
  optionsPanel_ = new TPumpGraphOptionsPanel(*this, prompt_, ports_.ColorDialog, this);
  // Has to come after BuildWindow, which creates bitBtnGraphOptions_.
  connect(bitBtnGraphOptions_, &QPushButton::clicked, this, [this] { GraphOptions1Click(); });
  BuildGraphView();
  ConnectLibraryCommands();
  BuildSheetCommands();
  // Stays last: it searches for the menus and tool buttons that exist at this moment, so one added
  // afterwards would run its command without the open cell being committed.
  CommitCellBeforeCommands();
}

// The tool buttons take no focus and a menu leaves it where it was, so a
// point being typed would stay in its editor, unread, while a command ran
// on the pump without it: the editor is committed first, as Return would.
void TPumpDataForm::CommitCellBeforeCommands() {
  // The cast is unchecked. It holds because BuildPumpDataHalf gives the grid a
  // TPumpPointsDelegate, which derives from TPumpCellDelegate. The pointer is also captured by
  // value below, so replacing the grid's delegate later would leave the handlers with the old one.
  auto* cells = static_cast<TPumpCellDelegate*>(grid_->itemDelegate());
  const auto commit = [cells] { cells->CommitOpenEditor(); };
  // The menu bar is found by the object name BuildMenu gives it, and the result is used without a
  // null check, so the two names must stay equal. findChildren searches recursively, which brings
  // in submenus too. aboutToShow comes before any item of the menu can be picked, so the typed
  // point is in the grid by then.
  for (QMenu* menu : findChild<QMenuBar*>("MainMenuPump")->findChildren<QMenu*>()) {
    connect(menu, &QMenu::aboutToShow, this, commit);
  }
  for (QToolButton* button : toolBarPump_->findChildren<QToolButton*>()) {
    // pressed is emitted before clicked, so the cell is committed before the button's command
    // runs. With clicked, the outcome would depend on the order in which the handlers were
    // connected.
    connect(button, &QToolButton::pressed, this, commit);
  }
}

// Defaulted here instead of in the class, because a unique_ptr member needs the complete
// TPumpPopupForm when it is destroyed, and its header is included above.
TPumpDataForm::~TPumpDataForm() = default;

// The layout must be installed on the dialog before BuildMenu runs, since BuildMenu reaches it
// through layout(). The two halves share the width with stretch 0 and 1, so extra width goes to
// the graph. The adjustment groups are not put into this layout; they lie over the dialog as a
// panel of their own.
void TPumpDataForm::BuildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 4);
  BuildMenu();
  auto* halves = new QHBoxLayout;
  halves->addWidget(BuildPumpDataHalf(), 0, Qt::AlignTop);
  halves->addWidget(BuildGraphHalf(), 1, Qt::AlignTop);
  layout->addLayout(halves);
  BuildAdjustmentGroups();
  BuildSymbolPanel();
}

// Save, Exit and Draw Graph are the items that start enabled and are connected here. The rest
// start disabled, with an object name by which they can be found, enabled and connected later, so
// renaming an item can break such a lookup.
void TPumpDataForm::BuildMenu() {
  auto* bar = Named(new QMenuBar(this), "MainMenuPump");
  layout()->setMenuBar(bar);
  QMenu* file = bar->addMenu("File");
  const auto item = [this](QMenu* menu, const char* name, const char* caption, bool enabled) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    action->setEnabled(enabled);
    return action;
  };
  item(file, "OpenPumpDatabase1", "Open Pump Database", false);
  item(file, "AddtoPumpDatabase1", "Add to Pump Database", false);
  item(file, "LoadStandalonePumpFile1", "Load Standalone Pump File", false);
  item(file, "SaveStandalonePumpFile1", "Save Standalone Pump File", false);
  actionSavePump_ = item(file, "SavePumptopipe1", "Save Pump (to pipe)", true);
  QAction* exitAction = item(file, "Exit1", "Exit", true);
  QMenu* edit = bar->addMenu("Edit");
  item(edit, "GraphOptions1", "Graph Options", false);
  item(edit, "CopyGraphImage1", "Copy Graph Image", false);
  QMenu* graph = bar->addMenu("Graph");
  actionDrawGraph_ = item(graph, "DrawGraph1", "Draw Graph", true);
  item(graph, "ImportLogoImage1", "Import Logo Image (on to graph)", false);
  item(graph, "ImportCurveImage1", "Import Curve Image (to trace over)", false);
  item(graph, "CreatePDFPumpSheet1", "Create PDF Pump Sheet", false);
  connect(actionSavePump_, &QAction::triggered, this, [this] { BitBtnSavePumpClick(); });
  connect(exitAction, &QAction::triggered, this, [this] { ExitClick(); });
  connect(actionDrawGraph_, &QAction::triggered, this, [this] { DrawGraphClick(); });
}

// Fills the group box and returns it for BuildWindow to place. The points grid, the model type and
// the closing buttons go to the left column, the rest to the right.
QWidget* TPumpDataForm::BuildPumpDataHalf() {
  groupBoxPumpData_ = Named(new QGroupBox(this), "GroupBoxPumpData");
  auto* layout = new QVBoxLayout(groupBoxPumpData_);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Label(groupBoxPumpData_, "Pump Name"));
  editPumpName_ = Named(new QLineEdit(groupBoxPumpData_), "EditPumpName");
  // The limit comes from TPump's own capacity constant, here as for the catalogue texts and the
  // notes, so a changed capacity reaches the field without an edit in the dialog.
  ApplyStoredTextRule(*editPumpName_, TPump::kNameCapacity, prompt_);
  nameRow->addWidget(editPumpName_, 1);
  bitBtnPumpIcon_ = Button(groupBoxPumpData_, "BitBtnPumpIcon", "Icon");
  nameRow->addWidget(bitBtnPumpIcon_);
  imagePumpSymbol_ = Named(new QLabel(groupBoxPumpData_), "ImagePumpSymbol");
  imagePumpSymbol_->setFixedSize(100, 60);
  nameRow->addWidget(imagePumpSymbol_);
  layout->addLayout(nameRow);

  // Two columns: the points and the pump type with the ways out of the
  // dialog on the left; speed, impeller, catalogue details, region, notes
  // and the library on the right.
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  layout->addLayout(columns);

  // kPumpGridColumns has to stay 4: the headings array below has four entries and is indexed by
  // column, and the fixed width is worked out for four columns.
  grid_ = Named(new QTableWidget(kPumpGridRows, kPumpGridColumns, groupBoxPumpData_), "StringGridPumpPoints");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  auto* cells = new TPumpPointsDelegate(prompt_, *grid_);
  // Runs when a cell is painted, not here. It reads the checked type, the results mode and the
  // grid's enabled state as they are at that moment, so a change in one of them needs a repaint of
  // the grid but no change to the items. It also means the radio buttons, made further down, exist
  // before the first call.
  cells->SetLook([this](const QModelIndex& index) {
    return PumpGridCellLook(index.row(), index.column(), index.data().toString().toStdString(), CheckedType(),
                            resultsMode_, grid_->isEnabled());
  });
  grid_->setItemDelegate(cells);
  for (int c = 0; c < kPumpGridColumns; ++c) grid_->setColumnWidth(c, 74);
  for (int r = 0; r < kPumpGridRows; ++r) grid_->setRowHeight(r, 22);
  // Large enough for all cells, as the scroll bars are switched off below: 4 * 74 + 4 = 300 pixels
  // wide, with the 4 spare pixels for the frame. The 74 and 22 must match the column width and row
  // height set above.
  grid_->setFixedSize(4 * 74 + 4, kPumpGridRows * 22 + 4);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const char* headings[] = {"Flow", "Head", "Efficiency", "NPSHr"};
  for (int c = 0; c < kPumpGridColumns; ++c) {
    for (int r = 0; r < kPumpGridRows; ++r) {
      auto* cell = new QTableWidgetItem;
      // Flags of ItemIsEnabled alone make a cell neither editable nor selectable. That covers the
      // heading rows and, in the first point row, the Flow and Efficiency cells (columns 0 and 2).
      // The Head and NPSHr cells of that row keep the default flags and can be typed in, like the
      // rows below.
      if (r < kPumpGridFirstPointRow) {
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(QColor(0xF0, 0xF0, 0xF0));
      } else if (r == kPumpGridFirstPointRow && (c == 0 || c == 2)) {
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(QColor(0xC0, 0xC0, 0xC0));
      }
      // The grid takes ownership of the item. Filling all cells here means item(r, c) is not null
      // for any cell in range, which the heading texts below rely on.
      grid_->setItem(r, c, cell);
    }
    grid_->item(0, c)->setText(headings[c]);
  }
  grid_->item(1, 2)->setText("%");
  // Row 1 holds the units: lists for Flow and Head, a fixed "%" for Efficiency, and nothing yet
  // for NPSHr.
  comboFlowUnits_ = UnitList(grid_, "ComboBoxPumpFlowUnits", PumpFlowUnitItems);
  comboHeadUnits_ = UnitList(grid_, "ComboBoxPumpHeadUnits", PumpHeadUnitItems);
  // The grid's cells are too narrow for the longer units ("ft³/hour",
  // "in. Fluid") in the dialog's face: these two lists take a narrow
  // 11-pixel sans face.
  QFont narrow("Arial");
  narrow.setPixelSize(11);
  for (QComboBox* list : {comboFlowUnits_, comboHeadUnits_}) list->setFont(narrow);
  // The grid owns a cell widget and deletes it when another widget is set in the cell or the row
  // is removed, which would leave comboFlowUnits_ or comboHeadUnits_ dangling.
  grid_->setCellWidget(1, 0, comboFlowUnits_);
  grid_->setCellWidget(1, 1, comboHeadUnits_);
  // Watches the grid itself, not its viewport: the dialog's eventFilter gets the keys sent to the
  // grid, while mouse presses on cells go to the viewport and do not pass through it.
  grid_->installEventFilter(this);
  left->addWidget(grid_);

  // The three radio buttons exclude one another because they share this group box as parent. One
  // moved to a different parent would leave the set.
  auto* model = Named(new QGroupBox(" Model Pump for ", groupBoxPumpData_), "GroupBoxPumpModel");
  auto* modelLayout = new QGridLayout(model);
  radioFixedSpeed_ = Named(new QRadioButton("Set Speed", model), "RadioButtonFixedSpeed");
  radioFixedFlow_ = Named(new QRadioButton("Set Flow Rate", model), "RadioButtonFixedFlow");
  radioFixedHead_ = Named(new QRadioButton("Set Head Increase", model), "RadioButtonFixedHeadRise");
  editSetFlow_ = NumericField(model, "RightEditSetFlowRate", prompt_, 9, 4);
  comboSetFlowUnits_ = UnitList(model, "ComboBoxSetFlowUnits", PumpFlowUnitItems);
  editSetHead_ = NumericField(model, "RightEditSetFixedHead", prompt_, 9, 4);
  // Uses a table of its own, not the grid's PumpHeadUnitItems, so an index from this list must not
  // be used for the grid's head units without going through the unit. The two flow lists do share
  // a table.
  comboSetHeadUnits_ = UnitList(model, "ComboBoxSetFixedHeadUnits", PumpSetHeadUnitItems);
  modelLayout->addWidget(radioFixedSpeed_, 0, 0);
  modelLayout->addWidget(radioFixedFlow_, 1, 0);
  modelLayout->addWidget(editSetFlow_, 1, 1);
  modelLayout->addWidget(comboSetFlowUnits_, 1, 2);
  modelLayout->addWidget(radioFixedHead_, 2, 0);
  modelLayout->addWidget(editSetHead_, 2, 1);
  modelLayout->addWidget(comboSetHeadUnits_, 2, 2);
  left->addWidget(model);

  auto* details = new QGridLayout;
  // row moves on at the last widget of a line, through row++ in that call, so a new line must
  // advance it exactly once. Speed takes row 0, the impeller 1, its units 2, the four text rows 3
  // to 6, stages and motor 7, and elevation 8.
  int row = 0;
  editSpeed_ = NumericField(groupBoxPumpData_, "RightEditPumpSpeed", prompt_, 6, 0);
  editSpeedMin_ = NumericField(groupBoxPumpData_, "RightEditPumpSpeedMinRpm", prompt_, 6, 0);
  editSpeedMax_ = NumericField(groupBoxPumpData_, "RightEditPumpSpeedMaxRpm", prompt_, 6, 0);
  details->addWidget(Label(groupBoxPumpData_, "Speed (rpm)"), row, 0);
  details->addWidget(editSpeed_, row, 1);
  details->addWidget(Label(groupBoxPumpData_, "Min"), row, 2);
  details->addWidget(editSpeedMin_, row, 3);
  details->addWidget(Label(groupBoxPumpData_, "Max"), row, 4);
  details->addWidget(editSpeedMax_, row++, 5);
  editImpeller_ = NumericField(groupBoxPumpData_, "RightEditImpellerDiameter", prompt_, 6, 3);
  editImpellerMin_ = NumericField(groupBoxPumpData_, "RightEditImpellerDiameterMin", prompt_, 4, 3);
  editImpellerMax_ = NumericField(groupBoxPumpData_, "RightEditImpellerDiameterMax", prompt_, 4, 3);
  comboImpellerUnits_ = UnitList(groupBoxPumpData_, "ComboBoxImpellerDiameterUnits", PumpImpellerUnitItems);
  labelImpellerMinUnit_ = Label(groupBoxPumpData_, "", "LabelImpellerMinUnit");
  labelImpellerMaxUnit_ = Label(groupBoxPumpData_, "", "LabelImpellerMaxUnit");
  details->addWidget(Label(groupBoxPumpData_, "Impeller"), row, 0);
  details->addWidget(editImpeller_, row, 1);
  details->addWidget(Label(groupBoxPumpData_, "Min"), row, 2);
  details->addWidget(editImpellerMin_, row, 3);
  details->addWidget(Label(groupBoxPumpData_, "Max"), row, 4);
  details->addWidget(editImpellerMax_, row++, 5);
  details->addWidget(comboImpellerUnits_, row, 1);
  details->addWidget(labelImpellerMinUnit_, row, 3);
  details->addWidget(labelImpellerMaxUnit_, row++, 5);
  // Captures row by reference, so successive calls stack downwards. The field spans columns 1 to
  // 5, the width of the three number fields and their captions above.
  const auto textRow = [&](const char* caption, const char* name, std::size_t capacity) {
    auto* edit = Named(new QLineEdit(groupBoxPumpData_), name);
    ApplyStoredTextRule(*edit, capacity, prompt_);
    details->addWidget(Label(groupBoxPumpData_, caption), row, 0);
    details->addWidget(edit, row++, 1, 1, 5);
    return edit;
  };
  editCatalog_ = textRow("Catalog", "EditPumpCatalog", TPump::kCatalogCapacity);
  editManufacturer_ = textRow("Manufacturer", "EditPumpManufacturer", TPump::kCatalogCapacity);
  editType_ = textRow("Type", "EditPumpType", TPump::kCatalogCapacity);
  editSize_ = textRow("Size", "EditPumpSize", TPump::kSizeCapacity);
  editStages_ = NumericField(groupBoxPumpData_, "RightEditPumpStages", prompt_, 2, 0);
  editMotorRpm_ = NumericField(groupBoxPumpData_, "RightEditPumpMotorRpm", prompt_, 6, 0);
  details->addWidget(Label(groupBoxPumpData_, "Stages"), row, 0);
  details->addWidget(editStages_, row, 1);
  details->addWidget(Label(groupBoxPumpData_, "Motor rpm"), row, 2, 1, 2);
  details->addWidget(editMotorRpm_, row++, 4, 1, 2);
  editElevation_ = NumericField(groupBoxPumpData_, "RightEditElevation", prompt_, 6, 3);
  // Starts disabled, so the elevation can be shown here but not typed.
  editElevation_->setEnabled(false);
  labelElevationUnit_ = Label(groupBoxPumpData_, "", "LabelElevationUnit");
  details->addWidget(Label(groupBoxPumpData_, "Elevation"), row, 0);
  details->addWidget(editElevation_, row, 1);
  details->addWidget(labelElevationUnit_, row++, 2);
  right->addLayout(details);

  groupBoxRegion_ = Named(new QGroupBox(" Preferred Operating Region (% of BEP flow) ", groupBoxPumpData_),
                          "GroupBoxPreferredOpRegion");
  auto* region = new QHBoxLayout(groupBoxRegion_);
  // Three digits leave room for a region that ends above the BEP flow, such as 70 to 120 percent.
  editRegionFrom_ = NumericField(groupBoxRegion_, "RightEditPreferredOpRegionFromPercent", prompt_, 3, 0, 50);
  editRegionTo_ = NumericField(groupBoxRegion_, "RightEditPreferredOpRegionToPercent", prompt_, 3, 0, 50);
  region->addWidget(Label(groupBoxRegion_, "From"));
  region->addWidget(editRegionFrom_);
  region->addWidget(Label(groupBoxRegion_, "to"));
  region->addWidget(editRegionTo_);
  region->addStretch();
  right->addWidget(groupBoxRegion_);

  memoNotes_ = Named(new QPlainTextEdit(groupBoxPumpData_), "MemoPumpNotes");
  ApplyStoredTextRule(*memoNotes_, TPump::kNotesCapacity, prompt_);
  memoNotes_->setFixedHeight(48);
  right->addWidget(memoNotes_);

  auto* origin = new QHBoxLayout;
  labelOrigCurveText_ = Label(groupBoxPumpData_, "Edit Orig Curve:", "LabelOrigCurveText");
  labelOrigCurve_ = Label(groupBoxPumpData_, "", "LabelOrigCurve");
  origin->addWidget(labelOrigCurveText_);
  origin->addWidget(labelOrigCurve_, 1);
  right->addLayout(origin);

  auto* library = new QHBoxLayout;
  for (const auto& [name, caption] : {std::pair{"BitBtnOpenPumpDatabase", "Open Pump Database"},
                                      std::pair{"BitBtnAddPumpToDatabase", "Add Pump to Database"}}) {
    QPushButton* button = Button(groupBoxPumpData_, name, caption);
    button->setEnabled(false);
    // These buttons get no member of their own; they are reached by object name or through
    // libraryControls_. BuildGraphHalf runs later and appends two more, so the order is open, add,
    // import curve image, create sheet.
    libraryControls_.push_back(button);
    library->addWidget(button);
  }
  right->addLayout(library);
  // The results-mode note, below the library buttons.
  panelWarning_ = Named(new QLabel(QString::fromUtf8(kPumpResultsModeNote), groupBoxPumpData_), "PanelWarning");
  panelWarning_->setWordWrap(true);
  panelWarning_->setStyleSheet("background: #FFFFE0; border: 1px solid #808080; padding: 4px;");
  // While hidden, the note takes no room in the column, so the layout closes up over it.
  panelWarning_->hide();
  right->addWidget(panelWarning_);
  right->addStretch();

  // Made after the right column's fields although placed on the left. Qt's default tab order
  // follows creation, so Tab reaches these buttons after the fields.
  auto* buttons = new QGridLayout;
  bitBtnSavePump_ = Button(groupBoxPumpData_, "BitBtnSavePump", "Save Pump to Pipe");
  bitBtnCancelPump_ = Button(groupBoxPumpData_, "BitBtnCancelPump", "Cancel and Close");
  bitBtnDeletePump_ = Button(groupBoxPumpData_, "BitBtnDeletePump", "Delete Pump");
  bitBtnClearPump_ = Button(groupBoxPumpData_, "BitBtnClearPump", "Clear Pump Curve");
  buttons->addWidget(bitBtnSavePump_, 0, 0);
  buttons->addWidget(bitBtnCancelPump_, 0, 1);
  buttons->addWidget(bitBtnClearPump_, 1, 0);
  buttons->addWidget(bitBtnDeletePump_, 1, 1);
  left->addLayout(buttons);
  left->addStretch();
  return groupBoxPumpData_;
}

// Fills the graph's group box and returns it for BuildWindow to place. From top to bottom it holds
// the graph, the running speed and impeller, the point calculation and the sheet buttons.
QWidget* TPumpDataForm::BuildGraphHalf() {
  groupBoxGraph_ = Named(new QGroupBox(" Pump Graph ", this), "GroupBoxPumpGraph");
  auto* layout = new QVBoxLayout(groupBoxGraph_);
  graphView_ = new TPumpGraphView(TPumpGraphView::TSize::Small, groupBoxGraph_);
  layout->addWidget(graphView_);
  // A child of the graph view in no layout, so it lies over the graph at the fixed place set below
  // instead of pushing it aside. A change in the graph's size does not move it.
  groupBoxGraphMessage_ = Named(new QGroupBox(graphView_), "GroupBoxGraphMessage");
  auto* messageLayout = new QVBoxLayout(groupBoxGraphMessage_);
  memoGraphMessage_ = Named(new QPlainTextEdit(groupBoxGraphMessage_), "MemoGraphMessage");
  memoGraphMessage_->setReadOnly(true);
  messageLayout->addWidget(memoGraphMessage_);
  groupBoxGraphMessage_->setGeometry(20, 20, 497, 200);
  groupBoxGraphMessage_->setStyleSheet("QGroupBox { background: #FFFFE0; }");
  groupBoxGraphMessage_->hide();

  auto* running = new QHBoxLayout;
  // Same digit limits as the speed and impeller fields of the pump data half, so a number that
  // fits one field also fits its counterpart.
  editSpeedGraph_ = NumericField(groupBoxGraph_, "RightEditPumpSpeedGraph", prompt_, 6, 0);
  editImpellerGraph_ = NumericField(groupBoxGraph_, "RightEditImpellerDiameterGraph", prompt_, 6, 3);
  const TUpDown speed = MakeUpDown(groupBoxGraph_, "UpDownSpeed", "Increase or Decrease the pump speed");
  const TUpDown impeller =
      MakeUpDown(groupBoxGraph_, "UpDownImpellerDiameter", "Increase or Decrease the impeller diameter");
  // The Up and Down buttons are kept for connecting; the box around them is needed just for the
  // layout below.
  speedUp_ = speed.Up;
  speedDown_ = speed.Down;
  impellerUp_ = impeller.Up;
  impellerDown_ = impeller.Down;
  running->addWidget(Label(groupBoxGraph_, "Speed"));
  running->addWidget(editSpeedGraph_);
  running->addWidget(speed.Box);
  running->addWidget(Label(groupBoxGraph_, "Impeller"));
  running->addWidget(editImpellerGraph_);
  running->addWidget(impeller.Box);
  running->addStretch();
  bitBtnDrawGraph_ = Button(groupBoxGraph_, "BitBtnDrawGraph", "Draw Graph");
  bitBtnGraphOptions_ = Button(groupBoxGraph_, "BitBtnGraphOptions", "Graph Options");
  bitBtnEnlargeGraph_ = Button(groupBoxGraph_, "BitBtnEnlargeGraph", "Enlarge");
  bitBtnAddLogo_ = Button(groupBoxGraph_, "BitBtnAddLogo", "Logo");
  bitBtnMoveToProblemDiam_ = Button(groupBoxGraph_, "BitBtnMoveToProblemDiam", "Show Problem Efficiency Line");
  // Hidden and in none of this half's layouts, so whoever shows it must also give it a position.
  bitBtnMoveToProblemDiam_->hide();
  // Both hidden and disabled, so showing one of them is not enough to make it usable. The logo
  // button gets its place in the sheet row at the end of this method.
  for (QPushButton* b : {bitBtnEnlargeGraph_, bitBtnAddLogo_}) {
    b->setEnabled(false);
    b->hide();
  }
  running->addWidget(bitBtnDrawGraph_);
  running->addWidget(bitBtnGraphOptions_);
  layout->addLayout(running);

  groupBoxShowPoint_ = Named(new QGroupBox(" Calculate Point on Curve ", groupBoxGraph_), "GroupBoxShowPoint");
  auto* point = new QGridLayout(groupBoxShowPoint_);
  labelShowFlow_ = Label(groupBoxShowPoint_, "Flow", "LabelShowFlow");
  labelShowHead_ = Label(groupBoxShowPoint_, "Head", "LabelShowHead");
  editFlow_ = NumericField(groupBoxShowPoint_, "RightEditFlow", prompt_, 6, 3, 80);
  editHead_ = NumericField(groupBoxShowPoint_, "RightEditHead", prompt_, 6, 3, 80);
  buttonCalc_ = Button(groupBoxShowPoint_, "ButtonCalcCurvePoint", "Calculate");
  labelShowNPSHr_ = Label(groupBoxShowPoint_, "", "LabelShowNPSHr");
  labelShowEffic_ = Label(groupBoxShowPoint_, "", "LabelShowEffic");
  labelShowPower_ = Label(groupBoxShowPoint_, "", "LabelShowPower");
  labelHeaderPower_ = Label(groupBoxShowPoint_, "Power KW", "LabelHeaderPower");
  point->addWidget(labelShowFlow_, 0, 0);
  point->addWidget(labelShowHead_, 0, 1);
  // Column 2 has no heading, because the Calculate button stands there in the row below; the
  // results start in column 3.
  point->addWidget(Label(groupBoxShowPoint_, "NPSHr"), 0, 3);
  point->addWidget(Label(groupBoxShowPoint_, "Effic. %"), 0, 4);
  point->addWidget(labelHeaderPower_, 0, 5);
  point->addWidget(editFlow_, 1, 0);
  point->addWidget(editHead_, 1, 1);
  point->addWidget(buttonCalc_, 1, 2);
  point->addWidget(labelShowNPSHr_, 1, 3);
  point->addWidget(labelShowEffic_, 1, 4);
  point->addWidget(labelShowPower_, 1, 5);
  layout->addWidget(groupBoxShowPoint_);

  auto* sheet = new QHBoxLayout;
  for (const auto& [name, caption] : {std::pair{"BitBtnImportCurveImage", "Import Curve Image  "},
                                      std::pair{"BitBtnCreatePumpSheet", "Create Pump Sheet "}}) {
    QPushButton* button = Button(groupBoxGraph_, name, caption);
    button->setEnabled(false);
    libraryControls_.push_back(button);
    sheet->addWidget(button);
  }
  sheet->addStretch();
  sheet->addWidget(bitBtnAddLogo_);
  layout->addLayout(sheet);
  layout->addStretch();
  return groupBoxGraph_;
}

// The adjustments of the predicted curves: presets and steps of the flow-head
// curves, presets and track bars of the efficiency curves, and the NPSH and
// maximum-speed efficiency percentages. "Adjust Pump Model" in the options
// panel shows them, in a box of their own beside the panel.
void TPumpDataForm::BuildAdjustmentGroups() {
  // A child of the dialog outside its layout, so it can lie over the other controls and needs its
  // position set when shown. With a resizable widget and no horizontal bar, the holder follows the
  // area's width and scrolls vertically.
  panelAdjustments_ = Named(new QScrollArea(this), "PanelAdjustments");
  panelAdjustments_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panelAdjustments_->setWidgetResizable(true);
  auto* holder = new QWidget(panelAdjustments_);
  holder->setObjectName("PanelAdjustmentGroups");
  holder->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(6, 6, 6, 6);
  const auto pair = [](const TUpDown& upDown) { return std::pair{upDown.Up, upDown.Down}; };

  groupBoxAdjustFlowHead_ = Named(new QGroupBox(" Adjust Flow v Head Curves", holder), "GroupBoxAdjustFlowHead");
  auto* flowHead = new QGridLayout(groupBoxAdjustFlowHead_);
  comboDesignCurve_ = Named(new QComboBox(groupBoxAdjustFlowHead_), "ComboBoxDesignCurve");
  flowHead->addWidget(comboDesignCurve_, 0, 0, 1, 5);
  flowHead->addWidget(Label(groupBoxAdjustFlowHead_, "Max Impeller Diameter Curve"), 1, 0, 1, 5);
  flowHead->addWidget(Label(groupBoxAdjustFlowHead_, "Min Impeller Diameter Curve"), 3, 0, 1, 5);
  // Steps 0 and 1 are head and curvature of the maximum impeller curve (row 2), steps 2 and 3
  // those of the minimum (row 4). For i = 3 the row is 4 and the column 2, so the caption goes in
  // column 2 and its buttons in column 3. Object names count from 1: index 3 is "UpDown4".
  for (int i = 0; i < 4; ++i) {
    const TUpDown step = MakeUpDown(groupBoxAdjustFlowHead_, "UpDown" + std::to_string(i + 1));
    flowHeadSteps_[i] = pair(step);
    const int row = i < 2 ? 2 : 4;
    const int column = i % 2 == 0 ? 0 : 2;
    flowHead->addWidget(Label(groupBoxAdjustFlowHead_, i % 2 == 0 ? "Move Head" : "Curvature"), row, column,
                        Qt::AlignRight);
    flowHead->addWidget(step.Box, row, column + 1);
  }
  flowHead->setColumnStretch(4, 1);
  layout->addWidget(groupBoxAdjustFlowHead_);

  groupBoxAdjustEfficiency_ =
      Named(new QGroupBox(" Adjust Predicted Efficiencies", holder), "GroupBoxAdjustEfficiency");
  // The presets and track bars, or, while single points are adjusted, the
  // panel of the individual points in their place.
  auto* efficPages = new QStackedLayout(groupBoxAdjustEfficiency_);
  auto* efficPage = Named(new QWidget(groupBoxAdjustEfficiency_), "PanelEfficiencyAdjustments");
  // The first page added is the one shown. The lists, labels and bars below are created on the
  // group box, but adding them to this page's layout makes them children of the page, so switching
  // pages hides them together.
  efficPages->addWidget(efficPage);
  auto* effic = new QGridLayout(efficPage);
  effic->setVerticalSpacing(2);
  comboEfficiencyCurve_ = Named(new QComboBox(groupBoxAdjustEfficiency_), "ComboBoxEfficiencyCurve");
  effic->addWidget(comboEfficiencyCurve_, 0, 0, 1, 3);
  for (int side = 0; side < 2; ++side) {
    effic->addWidget(Label(groupBoxAdjustEfficiency_, side == 0 ? "Left" : "Right"), 1, side + 1, Qt::AlignHCenter);
    effic->addWidget(Label(groupBoxAdjustEfficiency_, "Curvature"), 2, side + 1, Qt::AlignHCenter);
  }
  effic->addWidget(Label(groupBoxAdjustEfficiency_, "Max Impeller Efficiency "), 3, 0);
  effic->addWidget(Label(groupBoxAdjustEfficiency_, "Min Impeller Efficiency"), 4, 0);
  const char* bars[] = {"TrackBar1", "TrackBar2", "TrackBar3", "TrackBar4"};
  for (int i = 0; i < 4; ++i) {
    trackBars_[i] = Named(new QSlider(Qt::Horizontal, groupBoxAdjustEfficiency_), bars[i]);
    // The middle position is 0, with equal travel to both sides.
    trackBars_[i]->setRange(-100, 100);
    trackBars_[i]->setMinimumWidth(90);
  }
  // The bars run the other way round from the flow-head steps: indexes 2 and 3 are left and right
  // of the maximum impeller, 0 and 1 those of the minimum. Code that handles both arrays must not
  // assume one order for them.
  effic->addWidget(trackBars_[2], 3, 1);
  effic->addWidget(trackBars_[3], 3, 2);
  effic->addWidget(trackBars_[0], 4, 1);
  effic->addWidget(trackBars_[1], 4, 2);
  labelIndividualEffics_ = Label(groupBoxAdjustEfficiency_, "", "LabelIndividualEffics");
  labelIndividualEffics_->hide();
  effic->addWidget(labelIndividualEffics_, 5, 0, 1, 3);
  layout->addWidget(groupBoxAdjustEfficiency_);

  // Each percentage with what it raises: the four NPSHr ends, as their hints
  // name them, and the efficiency gained at the maximum speed.
  groupBoxAdditional_ = Named(new QGroupBox("  Additional Adjustments", holder), "GroupBoxAdditionalAdjustments");
  auto* additional = new QGridLayout(groupBoxAdditional_);
  additional->setVerticalSpacing(2);
  // Four parallel arrays, this one and the three made or filled with it in the loop, share one
  // index: 0 start and 1 end on the minimum impeller, 2 start and 3 end on the maximum. Reordering
  // one means reordering them all. "UpDownNPSHstartMaxImpeller" has a small s, and lookups by
  // object name are case-sensitive.
  const char* npshNames[] = {"UpDownNPSHStartMinImpeller", "UpDownNPSHEndMinImpeller", "UpDownNPSHstartMaxImpeller",
                             "UpDownNPSHEndMaxImpeller"};
  const char* npshLabels[] = {"LabelNPSHStartMinDiamPercentIncrease", "LabelNPSHEndMinDiamPercentIncrease",
                              "LabelNPSHStartMaxDiamPercentIncrease", "LabelNPSHEndMaxDiamPercentIncrease"};
  const char* npshCaptions[] = {"NPSH start value when on Min Impeller", "NPSH end value when on Min Impeller",
                                "NPSH start value when on Max Impeller", "NPSH end value when on Max Impeller"};
  // Room for a wide value, measured in the holder's font, so the step buttons beside the labels do
  // not shift as the text changes, for instance from "+5.0%" to "+12.5%".
  const int valueWidth = QFontMetrics(holder->font()).horizontalAdvance("+100.0%");
  for (int i = 0; i < 4; ++i) {
    const TUpDown step = MakeUpDown(groupBoxAdditional_, npshNames[i]);
    npshSteps_[i] = pair(step);
    npshLabels_[i] = Label(groupBoxAdditional_, "", npshLabels[i]);
    npshLabels_[i]->setMinimumWidth(valueWidth);
    npshLabels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    additional->addWidget(Label(groupBoxAdditional_, npshCaptions[i]), i, 0);
    additional->addWidget(npshLabels_[i], i, 1);
    additional->addWidget(step.Box, i, 2);
  }
  const TUpDown maxSpeed = MakeUpDown(groupBoxAdditional_, "UpDownEfficiencyMaxSpeed");
  maxSpeedEfficiencySteps_ = pair(maxSpeed);
  labelMaxSpeedEfficiency_ = Label(groupBoxAdditional_, "", "LabelEfficiencyMaxSpeedPercentIncrease");
  labelMaxSpeedEfficiency_->setMinimumWidth(valueWidth);
  labelMaxSpeedEfficiency_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Row 4 follows the four NPSH rows, 0 to 3, filled by the loop.
  additional->addWidget(Label(groupBoxAdditional_, "Efficiency > on max speed than min speed"), 4, 0);
  additional->addWidget(labelMaxSpeedEfficiency_, 4, 1);
  additional->addWidget(maxSpeed.Box, 4, 2);
  layout->addWidget(groupBoxAdditional_);
  layout->addStretch();

  // Done after the holder has its layout: Qt does not show a scroll area's widget whose layout is
  // added later. The area owns the holder from here on.
  panelAdjustments_->setWidget(holder);
  ScrollWheelOverControlsScrollsArea(*panelAdjustments_);
  // Runs within BuildWindow, before the constructor has made optionsPanel_ and the graph view's
  // connections, so ShowAdjustments(false) must not depend on either.
  ShowAdjustments(false);
}

}  // namespace corvane
