/*
 * Lets the user pick a pump from a library on disk, by browsing a folder tree or by searching for
 * a flow and head, and copies the choice into the caller's pump. OpenForm prepares the dialog,
 * runs it modally and finishes by copying. Both ways load a file into pump_, draw it and enable
 * the Select buttons, whose state tells whether a pump may be chosen. Duty values are kept in kg/s
 * and metres of fluid, whatever unit is shown. A change of mode, library or search field clears
 * the results, so a pump on show belongs to the current settings.
 */
#include "pumps/pump_manager_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "drawing/painter_canvas.h"
#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/input_validation.h"
#include "engineering/maker_addresses.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"
#include "items/pipe.h"
#include "items/pump_file.h"
#include "network/network.h"
#include "pumps/core/pump_form_units.h"
#include "pumps/core/pump_graph_drawing.h"
#include "pumps/pump_library_widgets.h"
#include "widgets/integer_key_filter.h"
#include "widgets/right_edit.h"
#include "widgets/text_grid_table.h"

namespace corvane {

using pumplibrary::AddTreeNode;
using pumplibrary::DeleteSelectedNode;
using pumplibrary::IsPumpNode;
using pumplibrary::kEntryRole;
using pumplibrary::NodeFolderPath;

namespace {

// The picture graphImage_, the label that shows it and the drawing canvas all take this size, so
// the drawing is shown unscaled.
constexpr int kGraphWidth = 543;
constexpr int kGraphHeight = 348;
constexpr int kResultsColumns = 20;

// The head list of the library dialog: the pump dialog's units with the
// library's own texts.
constexpr std::array<const char*, kPumpHeadUnitCount> kHeadTexts = {
    "m Fluid", "ft Fluid", "mm Fluid", "in. Fluid", "bar.g", "psi.g", "kPa.g", "mm Hg", "in. Hg", "mm H20", "in. H20"};

// Texts are held as UTF-8 in std::string, which is what fromStdString expects.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The results grid's cells: the highlighted result row on yellow (beyond the
// hidden entry column), the other result cells on white, black text two
// pixels in; heading rows and the fixed column as headers.
class TPumpResultsDelegate : public TTextGridDelegate {
 public:
  // Keeps a reference to the form's row number, not a copy, so the form only has to change its
  // field and repaint. The referenced integer must outlive the delegate.
  TPumpResultsDelegate(const int& highlightedRow, QObject* parent)
      : TTextGridDelegate(parent), highlightedRow_(highlightedRow) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (IsFixed(index)) {
      PaintFixedCell(painter, option, index);
      return;
    }
    // A highlighted row of -1 matches no index, so a cleared grid has no yellow row.
    const bool highlighted = index.row() == highlightedRow_ && index.column() > 0;
    painter->fillRect(option.rect, highlighted ? QColor(Qt::yellow) : QColor(Qt::white));
    painter->setPen(Qt::black);
    painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
  }

 private:
  const int& highlightedRow_;
};

void SetManagerText(QLineEdit* edit, const std::string& text) { edit->setText(Q(text)); }

// The library list's entries: black on white, on yellow when selected.
class TLibraryListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The view uses the same painter for the following entries, so pen and font are put back
    // afterwards.
    painter->save();
    painter->fillRect(option.rect, (option.state & QStyle::State_Selected) != 0 ? Qt::yellow : Qt::white);
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
  }
};

// The library list: its entries drawn by the delegate above and the chosen
// library in the list's own field in black on yellow. Of the characters
// typed into it, open or closed, only "H" and "J" reach it; keys that type
// no character (the arrows, Return, Escape) work as in any list.
class TLibraryList : public QComboBox {
 public:
  // While the list is open its popup view receives the keys, not the combo box. The filter on the
  // view applies the same key rule there as keyPressEvent does for the closed list.
  explicit TLibraryList(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TLibraryListDelegate(this));
    view()->installEventFilter(this);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (LibraryListKeyPasses(event->text())) {
      QComboBox::keyPressEvent(event);
    } else {
      // Accepting the refused key ends it here; an ignored key event would travel on to the parent
      // widget.
      event->accept();
    }
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view() && event->type() == QEvent::KeyPress &&
        !LibraryListKeyPasses(static_cast<QKeyEvent*>(event)->text())) {
      // Returning true swallows the key before the view can use it to jump to an entry.
      return true;
    }
    return QComboBox::eventFilter(watched, event);
  }
  void paintEvent(QPaintEvent* /*event*/) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only frame and arrow; the text is painted by hand below, after the yellow
    // fill that would cover it.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, Qt::yellow);
    painter.setPen(Qt::black);
    painter.drawText(field.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
  }
};

}  // namespace

// Message for a failed index build. The "\r" characters are the line breaks used in the texts
// handed to the prompt.
std::string PumpIndexErrorText(int ErrorCode, const std::string& ErrorString) {
  return "Cannot Build Pump Database Index.\r\rError Code: " + std::to_string(ErrorCode) + "\r\rError: " + ErrorString +
         "\r\rPlease contact " + kSupportEmailAddress + " for assistance." + " ";
}

// Decides by the text a key produces. Arrows produce none and pass; Return gives character 13 and
// Delete 127, which pass as control characters. Of the printable ones only capital "H" and "J"
// pass, so "h" is refused.
bool LibraryListKeyPasses(const QString& typed) {
  if (typed.isEmpty()) return true;
  const char16_t first = typed.at(0).unicode();
  if (typed.size() == 1 && (first < 32 || first == 127)) return true;
  return typed == "H" || typed == "J";
}

// Takes the prompt by reference, so ports.Prompt must not be null and must outlive the form. The
// window is built before the signals are connected, so the initial values set there run no
// handlers. ClearStringGrid comes last because it needs the table.
TPumpManagerForm::TPumpManagerForm(const TPumpLibraryPorts& ports, QWidget* parent)
    : QDialog(parent), ports_(ports), prompt_(*ports.Prompt) {
  setObjectName("PumpManagerForm");
  setWindowTitle("Pump Library");
  setFixedSize(kClientWidth, kClientHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xF7, 0xFC, 0xFF));
  setPalette(palette);
  BuildWindow();
  ConnectControls();
  graphImage_ = QImage(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
  graphImage_.fill(Qt::white);
  ClearStringGrid();
}

TPumpManagerForm::~TPumpManagerForm() = default;

// Creates the controls at fixed places. Each widget has a Qt parent that deletes it, so the
// members are plain pointers. Object names are set so that a control can be found by name.
void TPumpManagerForm::BuildWindow() {
  groupBoxDatabase_ = pumplibrary::Named(new QGroupBox(" Pump Database ", this), "GroupBoxPumpDatabase");
  groupBoxDatabase_->setGeometry(8, 4, 396, 664);
  QWidget* g = groupBoxDatabase_;
  radioSearch_ = pumplibrary::Named(new QRadioButton("Search", g), "RadioButtonSearch");
  radioSearch_->setGeometry(10, 22, 80, 22);
  comboFolder_ = pumplibrary::Named(new TLibraryList(g), "ComboBoxPumpFolder");
  comboFolder_->setMaxVisibleItems(33);
  pumplibrary::Label(g, "Flow", {10, 60, 40, 20});
  editFlow_ = pumplibrary::Named(new TRightEdit(g), "RightEditFlow");
  editFlow_->setGeometry(50, 58, 72, 22);
  comboFlowUnits_ = pumplibrary::Named(new QComboBox(g), "ComboBoxPumpFlowUnits");
  // Entries follow the order of PumpFlowUnitItems, since ComboBoxPumpFlowUnitsChange uses the
  // chosen index to look the unit up in that table.
  for (const TPumpUnitItem& item : PumpFlowUnitItems) comboFlowUnits_->addItem(QString::fromUtf8(item.Text));
  pumplibrary::Label(g, "Head", {10, 87, 40, 20});
  editHead_ = pumplibrary::Named(new TRightEdit(g), "RightEditHead");
  editHead_->setGeometry(50, 85, 72, 22);
  comboHeadUnits_ = pumplibrary::Named(new QComboBox(g), "ComboBoxPumpHeadUnits");
  // The texts of kHeadTexts must stay in the order of PumpHeadUnitItems: only the index links a
  // text to its unit.
  for (const char* text : kHeadTexts) comboHeadUnits_->addItem(QString::fromUtf8(text));
  pumplibrary::Label(g, "where flow", {10, 116, 70, 20});
  comboBEP_ = pumplibrary::Named(new QComboBox(g), "ComboBoxBEP");
  // The index is cast straight to TFlowPreference, so the order of these texts must match the
  // enum's values.
  comboBEP_->addItems({"No Preference", "Left of BEP ", "Right of BEP"});
  comboBEP_->setGeometry(80, 114, 140, 22);
  pumplibrary::Label(g, "allow up to", {10, 143, 70, 20});
  editPercentMiss_ = pumplibrary::Named(new TRightEdit(g), "RightEditPercentMiss");
  editPercentMiss_->setGeometry(80, 141, 50, 22);
  pumplibrary::Label(g, "% Miss", {135, 143, 50, 20});
  pumplibrary::Label(g, "Speed", {10, 170, 70, 20});
  editSpeedMin_ = pumplibrary::Named(new TRightEdit(g), "RightEditSpeedMin");
  editSpeedMin_->setGeometry(80, 168, 50, 22);
  pumplibrary::Label(g, "to", {135, 170, 20, 20});
  editSpeedMax_ = pumplibrary::Named(new TRightEdit(g), "RightEditSpeedMax");
  editSpeedMax_->setGeometry(155, 168, 50, 22);
  pumplibrary::Label(g, "rpm", {210, 170, 30, 20});
  for (TRightEdit* speed : {editSpeedMin_, editSpeedMax_}) SetIntegerKeyFilter(*speed, false, 4);
  editSpeedMin_->setText("0");
  editSpeedMax_->setText("3600");
  pumplibrary::Label(g, "look for", {10, 197, 70, 20});
  comboLookFor_ = pumplibrary::Named(new QComboBox(g), "ComboBoxLookFor");
  // As with the BEP list, the index is cast to an enum, here TPumpSearchMethod; reordering the
  // texts would change the search.
  comboLookFor_->addItems({"Best Efficiency", "Fastest Speed", "Largest Impeller"});
  comboLookFor_->setGeometry(80, 195, 140, 22);
  buttonFind_ = pumplibrary::Button(g, "BitBtnFindPumps", "Find Pumps", {80, 224, 140, 26});

  radioBrowse_ = pumplibrary::Named(new QRadioButton("Browse", g), "RadioButtonBrowseFiles");
  radioBrowse_->setGeometry(10, 262, 80, 22);
  tree_ = pumplibrary::Named(new QTreeWidget(g), "TreeView1");
  tree_->setGeometry(10, 290, 376, 300);
  tree_->setHeaderHidden(true);
  // Several nodes can be selected for "Add to Filtered List", while the single current node
  // decides which pump is drawn and which node is deleted.
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setSortingEnabled(true);
  tree_->sortByColumn(0, Qt::AscendingOrder);
  // Lies over the upper part of the tree and stays hidden until BuildIndex finds no library to
  // show.
  labelEmptyLibrary_ = pumplibrary::Label(g, "", {14, 296, 368, 120}, "LabelEmptyLibrary");
  labelEmptyLibrary_->setWordWrap(true);
  labelEmptyLibrary_->hide();
  buttonCancel_ = pumplibrary::Button(g, "BitBtnCancel", "Cancel", {10, 598, 80, 28});
  buttonSelect_ = pumplibrary::Button(g, "BitBtnSelect", "Select", {96, 598, 80, 28});
  buttonDelete_ = pumplibrary::Button(g, "BitBtnDelete", "Delete", {182, 598, 70, 28});
  buttonAddSelected_ = pumplibrary::Button(g, "BitBtnAddSelectedPumps", "Add to Filtered List", {258, 598, 128, 28});
  auto* cancelPump = pumplibrary::Button(this, "BitBtnCancelPump", "Cancel and Close", {0, 0, 10, 10});
  cancelPump->setEnabled(false);
  cancelPump->hide();
  connect(cancelPump, &QPushButton::clicked, this, &QDialog::reject);

  groupBoxResults_ = pumplibrary::Named(new QGroupBox(" Filtered Pump Results  ", this), "GroupBoxPumpResults");
  groupBoxResults_->setGeometry(410, 4, 556, 664);
  QWidget* r = groupBoxResults_;
  buttonClearResults_ =
      pumplibrary::Button(r, "BitBtnClearFilteredResults", "Clear Filtered Results", {8, 20, 160, 26});
  table_ = pumplibrary::Named(new TTextGridTable(r), "StringGridPumps");
  table_->setGeometry(6, 50, 544, 124);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->setDefaultSectionSize(18);
  // Passes the form's highlightedRow_ by reference; the table owns the delegate and is itself a
  // child of the form.
  table_->setItemDelegate(new TPumpResultsDelegate(highlightedRow_, table_));
  imagePumpCurve_ = pumplibrary::Label(r, "", {6, 178, kGraphWidth, kGraphHeight}, "ImagePumpCurve");
  buttonSelectPump_ = pumplibrary::Button(r, "BitBtnSelectPump", "Select Pump", {6, 530, 110, 28});
  labelSpeedDesc_ = pumplibrary::Label(r, "Speed:", {124, 528, 90, 16}, "LabelRunningSpeedDesc");
  labelSpeed_ = pumplibrary::Label(r, "", {216, 528, 140, 16}, "LabelSpeed");
  labelDiameterDesc_ = pumplibrary::Label(r, "Impeller Diam:", {124, 545, 90, 16}, "LabelRunningDiameterDesc");
  labelDiameter_ = pumplibrary::Label(r, "", {216, 545, 140, 16}, "LabelImpellerDiameter");

  groupBoxDetails_ = pumplibrary::Named(new QGroupBox(r), "GroupBoxPumpDetails");
  groupBoxDetails_->setGeometry(6, 566, 544, 92);
  groupBoxDetails_->setAutoFillBackground(true);
  QPalette info = groupBoxDetails_->palette();
  info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
  groupBoxDetails_->setPalette(info);
  // The order here is the order of the values in UpdatePumpDetailsBox: caption and value are
  // matched by position alone.
  const std::array<std::pair<const char*, const char*>, 9> details = {{{"Name:", "LabelName"},
                                                                       {"Catalog:", "LabelCatalog"},
                                                                       {"Manufacturer:", "LabelManufacturer"},
                                                                       {"Type:", "LabelType"},
                                                                       {"Size:", "LabelSize"},
                                                                       {"Stages:", "LabelStages"},
                                                                       {"Motor rpm:", "LabelMotorSpeed"},
                                                                       {"Min rpm:", "LabelMinSpeed"},
                                                                       {"Max rpm:", "LabelMaxSpeed"}}};
  // Three columns of three details, the original curve's units below; the
  // first two columns take the long texts (up to 30 characters).
  auto* grid = new QGridLayout(groupBoxDetails_);
  grid->setContentsMargins(4, 3, 4, 3);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  for (std::size_t i = 0; i < details.size(); ++i) {
    // Each detail takes two grid columns, caption then value, filled downwards. For i = 5
    // ("Stages:") this gives column 2 and row 2, with its value in column 3.
    const int col = 2 * static_cast<int>(i / 3);
    const int row = static_cast<int>(i % 3);
    // The empty rectangle is harmless to the look, since the grid layout sets the geometry.
    QLabel* caption = pumplibrary::Label(groupBoxDetails_, details[i].first, {});
    QLabel* value = pumplibrary::Label(groupBoxDetails_, "", {}, details[i].second);
    detailCaptions_.push_back(caption);
    detailValues_.push_back(value);
    grid->addWidget(caption, row, col);
    grid->addWidget(value, row, col + 1);
  }
  grid->addWidget(pumplibrary::Label(groupBoxDetails_, "Original Curve", {}), 3, 0, 1, 2);
  grid->addWidget(pumplibrary::Label(groupBoxDetails_, "Flow: ", {}), 3, 2);
  labelBaseFlow_ = pumplibrary::Label(groupBoxDetails_, "", {}, "LabelBaseDataUnitFlow");
  grid->addWidget(labelBaseFlow_, 3, 3);
  grid->addWidget(pumplibrary::Label(groupBoxDetails_, "Head:", {}), 3, 4);
  labelBaseHead_ = pumplibrary::Label(groupBoxDetails_, "", {}, "LabelBaseDataUnitHead");
  grid->addWidget(labelBaseHead_, 3, 5);
  grid->setColumnStretch(1, 5);
  grid->setColumnStretch(3, 3);
  grid->setColumnStretch(5, 1);
  // The form starts in browse mode, and the controls are placed and enabled to match.
  radioBrowse_->setChecked(true);
  SetModeControls(false);
}

// Wires the controls to their handlers. The signals clicked, activated and textEdited report only
// what the user does, so PrepareForm and the unit handlers can set texts and indexes without
// clearing results. currentItemChanged is different: it also fires when code moves the selection.
void TPumpManagerForm::ConnectControls() {
  connect(radioBrowse_, &QRadioButton::clicked, this, [this] { RadioButtonBrowseFilesClick(); });
  connect(radioSearch_, &QRadioButton::clicked, this, [this] { RadioButtonSearchClick(); });
  // Follows the current node rather than mouse clicks, so moving through the tree with the arrow
  // keys shows pumps as well.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseIfShown(); });
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) { StringGridPumpsSelectCell(row); });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { ChooseIfShown(); });
  for (QPushButton* choose : {buttonSelect_, buttonSelectPump_}) {
    connect(choose, &QPushButton::clicked, this, [this] { ChooseIfShown(); });
  }
  connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
  // A QLabel has no double-click signal, so the graph's double-click is caught in eventFilter.
  imagePumpCurve_->installEventFilter(this);
  connect(buttonDelete_, &QPushButton::clicked, this, [this] { BitBtnDeleteClick(); });
  connect(buttonAddSelected_, &QPushButton::clicked, this, [this] { BitBtnAddSelectedPumpsClick(); });
  connect(buttonClearResults_, &QPushButton::clicked, this, [this] { ClearFilteredResults(); });
  connect(buttonFind_, &QPushButton::clicked, this, [this] { BitBtnFindPumpsClick(); });
  connect(comboFolder_, &QComboBox::activated, this, [this] { ComboBoxPumpFolderChange(); });
  connect(comboFlowUnits_, &QComboBox::activated, this, [this] { ComboBoxPumpFlowUnitsChange(); });
  connect(comboHeadUnits_, &QComboBox::activated, this, [this] { ComboBoxPumpHeadUnitsChange(); });
  connect(comboBEP_, &QComboBox::activated, this, [this](int index) {
    // The choice is stored before the results are cleared; results found under the old preference
    // would no longer fit it.
    preference_ = static_cast<TFlowPreference>(index);
    ClearFilteredResults();
  });
  connect(comboLookFor_, &QComboBox::activated, this, [this](int index) {
    lookFor_ = static_cast<TPumpSearchMethod>(index);
    ClearFilteredResults();
  });
  // Connects a duty field to its reader. At each keystroke the reader stores the new value first,
  // then the old results go, since they were found for another duty.
  const auto typed = [this](TRightEdit* edit, void (TPumpManagerForm::*read)()) {
    connect(edit, &QLineEdit::textEdited, this, [this, read] {
      (this->*read)();
      ClearFilteredResults();
    });
  };
  typed(editFlow_, &TPumpManagerForm::ReadFlow);
  typed(editHead_, &TPumpManagerForm::ReadHead);
  typed(editPercentMiss_, &TPumpManagerForm::ReadTolerance);
  typed(editSpeedMin_, &TPumpManagerForm::ReadSpeeds);
  typed(editSpeedMax_, &TPumpManagerForm::ReadSpeeds);
}

// A double-click on the graph chooses the pump, just as one in the tree or the table does.
// Returning true stops further handling; other events go to the base class.
bool TPumpManagerForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imagePumpCurve_ && event->type() == QEvent::MouseButtonDblClick) {
    ChooseIfShown();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Opening and closing ----

bool TPumpManagerForm::OpenForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int ThePipeId,
                                const TNetwork& TheNetwork, int PanelLeft, int PanelTop) {
  // When preparation fails the dialog is never shown and ThePump stays as it was.
  if (!PrepareForm(ThePumpDatabase, ThePump, ThePipe, ThePipeId, TheNetwork, PanelLeft, PanelTop)) return false;
  RunModalLoop(*this, ModalLoop);
  // The outcome rests on pumpChosen_, not on how the modal loop ended, so Cancel, Escape or
  // closing the window all return false.
  return FinishForm(ThePump);
}

bool TPumpManagerForm::PrepareForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int ThePipeId,
                                   const TNetwork& TheNetwork, int PanelLeft, int PanelTop) {
  // The form can be opened again, and a choice from an earlier opening must not count for this
  // one.
  pumpChosen_ = false;
  // Database, pipe and network are kept as pointers, not copies, so the caller's objects must live
  // until the dialog has ended.
  database_ = &ThePumpDatabase;
  pipe_ = &ThePipe;
  pipeId_ = ThePipeId;
  network_ = &TheNetwork;
  // Zones count from 1, so an index of 0 is taken as zone 1 and one above kMaxFluidZones as the
  // last zone. This density serves all later flow and head conversions.
  density_ = TheNetwork.ZoneFluid(std::clamp(ThePipe.FluidZoneIndex, 1, kMaxFluidZones)).density_kgs_m3;
  atmosphere_bar_a_ = TheNetwork.ConfigOptions.Atmosphere_bar_a;
  // Looked up only while still empty, so a folder already set is kept for later openings.
  if (pumpsFolder_.empty()) pumpsFolder_ = Folders().UserFolder(TDataFolder::Pumps).string();
  // currentIndex is -1 when nothing is selected; max turns that into the first entry instead of an
  // invalid enum value.
  preference_ = static_cast<TFlowPreference>(std::max(0, comboBEP_->currentIndex()));
  lookFor_ = static_cast<TPumpSearchMethod>(std::max(0, comboLookFor_->currentIndex()));

  // A new flow or head unit on the pump resets that duty value.
  const TUnit pumpFlowUnit = ThePump.PumpPoints.FlowDisplayUnit;
  const TUnit pumpHeadUnit = PumpShownHeadUnit(ThePump.PumpPoints.HeadDisplayUnit);
  // On the first opening unitsSet_ is false, so both branches run and give the fields their start
  // values. Later openings keep the typed duty as long as the pump's units are the same.
  if (!unitsSet_ || pumpFlowUnit != flowUnit_) {
    // The unit must be set before ReadFlow, which converts the text from flowUnit_ to kg/s.
    flowUnit_ = pumpFlowUnit;
    SetManagerText(editFlow_, "0.0");
    comboBEP_->setCurrentIndex(0);
    preference_ = TFlowPreference::FlowNoPreference;
    ReadFlow();
  }
  if (!unitsSet_ || pumpHeadUnit != headUnit_) {
    headUnit_ = pumpHeadUnit;
    SetManagerText(editHead_, "0.0");
    SetManagerText(editPercentMiss_, "5.0");
    ReadHead();
    ReadTolerance();
  }
  unitsSet_ = true;
  // The head unit decides the whole unit family: when its associated fluid head is feet, impellers
  // are shown in inches and NPSHr in feet, otherwise in millimetres and metres.
  const bool imperial = associatedFluidHeadUnitUnit(headUnit_) == unt_ft_hd_fluid;
  impellerUnit_ = imperial ? unt_inch : unt_mm;
  npshrUnit_ = imperial ? unt_ft_hd_fluid : unt_m_hd_fluid;

  if (ports_.FormMessage != nullptr) {
    ports_.FormMessage->PlaceMessage(TMessagePlacement::At(PanelLeft, PanelTop));
    ports_.FormMessage->ShowMessage("Opening Pump Database...");
  }
  ClearGraph();
  radioBrowse_->setChecked(true);
  radioSearch_->setChecked(false);
  SetFlowHeadDisplayUnits();
  SetModeControls(false);

  comboFolder_->clear();
  for (const std::string& library : TPumpDatabase::TStringsBuildTopLevelFoldersBasedOnFileSystem(pumpsFolder_)) {
    comboFolder_->addItem(Q(library));
  }
  // The library of the last opening is selected again by name, as its position may have changed.
  // findText gives -1 when it is gone, and the first library is taken.
  const int last = comboFolder_->findText(Q(lastLibrary_));
  comboFolder_->setCurrentIndex(last >= 0 ? last : 0);
  // Read back from the box, because LibraryPath, used by BuildIndex, builds the folder from
  // lastLibrary_.
  lastLibrary_ = comboFolder_->currentText().toStdString();

  bool shown = true;
  const bool built = BuildIndex(shown);
  if (ports_.FormMessage != nullptr) ports_.FormMessage->CloseMessage();
  if (!built) return false;
  // Comes after the index is built and leaves the Select buttons off, so nothing can be chosen
  // before the user picks a pump.
  ClearFilteredResults();
  return shown;
}

// Copies the chosen pump to the caller and recalculates its curves for the density of the pipe's
// fluid. Without a choice ThePump is not touched.
bool TPumpManagerForm::FinishForm(TPump& ThePump) {
  if (!pumpChosen_) return false;
  ThePump.CopyPump(pump_);
  ThePump.calcPumpCurves(density_);
  return true;
}

// Valid only once lastLibrary_ matches the library box, so callers set that field first.
std::string TPumpManagerForm::LibraryPath() const { return pumpsFolder_ + "/" + lastLibrary_; }

// Indexes the library of the list, fills the tree and says a full index and
// the pump files left out.
// False (after the error box) when the library cannot be indexed.
bool TPumpManagerForm::BuildIndex(bool& Shown) {
  Shown = true;
  tree_->clear();
  // Cleared before the test for an empty list, so the early return below does not leave the
  // previous library's entries behind.
  database_->IndexClear();
  if (comboFolder_->count() == 0) {
    // No library to show: an empty dialog that says where libraries belong.
    database_->folderPath = pumpsFolder_ + "/";
    database_->topFolderName.clear();
    labelEmptyLibrary_->setText(Q("There is no pump library in the folder:\n\n" + pumpsFolder_ +
                                  "\n\nA pump saved with \"Add Pump to Database\" starts one."));
    labelEmptyLibrary_->show();
    return true;
  }
  labelEmptyLibrary_->hide();
  int code = 0;
  std::string error;
  std::string message;
  database_->IndexBuild(LibraryPath(), density_, code, error, message);
  if (code != 0) {
    // The progress message is closed before each box, so that it does not stand beside a question
    // or warning waiting for the user.
    if (ports_.FormMessage != nullptr) ports_.FormMessage->CloseMessage();
    prompt_.Error(PumpIndexErrorText(code, error));
    Shown = false;
    return false;
  }
  FillTree();
  // A message of a single character counts as no message.
  if (message.size() > 1) {
    if (ports_.FormMessage != nullptr) ports_.FormMessage->CloseMessage();
    prompt_.Warning(message);
  }
  // Files left out do not fail the build: the user is told and the remaining pumps can be used.
  if (!database_->SkippedFiles.empty()) {
    if (ports_.FormMessage != nullptr) ports_.FormMessage->CloseMessage();
    prompt_.Warning(SkippedPumpFilesText(database_->SkippedFiles));
  }
  return true;
}

void TPumpManagerForm::FillTree() {
  // Keeps currentItemChanged from running TreeView1Click, and so from loading pump files, while
  // nodes are being replaced.
  const QSignalBlocker block(tree_);
  tree_->clear();
  // A null parent makes this the top-level node; AddTreeNode then adds all its children
  // recursively.
  QTreeWidgetItem* root = AddTreeNode(*tree_, nullptr, database_->TreeViewBuildFromIndex());
  root->setExpanded(true);
  tree_->viewport()->update();
}

// ---- Units ----

void TPumpManagerForm::SetFlowHeadDisplayUnits() {
  const int flowIndex = PumpFlowUnitIndex(flowUnit_);
  // The found index is checked against the table before use, so a unit the list does not hold
  // leaves the box unchanged instead of showing a wrong unit.
  if (PumpFlowUnitItems[static_cast<std::size_t>(flowIndex)].Unit == flowUnit_) {
    comboFlowUnits_->setCurrentIndex(flowIndex);
  }
  // The head unit is first turned into one the dialog can show; the box, the database and the key
  // filter below then all use that same unit.
  headUnit_ = PumpShownHeadUnit(headUnit_);
  const int headIndex = PumpHeadUnitIndex(headUnit_);
  if (PumpHeadUnitItems[static_cast<std::size_t>(headIndex)].HeadUnit == headUnit_) {
    comboHeadUnits_->setCurrentIndex(headIndex);
  }
  if (database_ != nullptr) {
    database_->flowUnit = flowUnit_;
    database_->headUnit = headUnit_;
  }
  // How many digits may be typed before and after the decimal point depends on the unit, so the
  // filters are renewed with it.
  editFlow_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(flowUnit_), GetUnitPostDecimalPlaces(flowUnit_));
  editHead_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(headUnit_), GetUnitPostDecimalPlaces(headUnit_));
}

// Sets only the units in which the pump is displayed. A loaded file brings its own, so this runs
// after each load and before drawing.
void TPumpManagerForm::ApplyUnitsToPump(TPump& ThePump) const {
  ThePump.PumpPoints.FlowDisplayUnit = flowUnit_;
  ThePump.PumpPoints.HeadDisplayUnit = headUnit_;
  ThePump.ImpellerDiameterDisplayUnit = impellerUnit_;
  ThePump.PumpPoints.NPSHrDisplayUnit = npshrUnit_;
}

// A changed flow or head unit: a search's results (in the old units) are
// cleared; a browsed pump is shown again in the new units.
void TPumpManagerForm::DutyUnitsChanged() {
  if (radioSearch_->isChecked()) {
    ClearFilteredResults();
    return;
  }
  ApplyUnitsToPump(pump_);
  // These two labels are filled again only by UpdatePumpDetailsBox; they stay empty when there is
  // no curve to draw.
  labelSpeed_->clear();
  labelDiameter_->clear();
  // A working pump with fewer than three curve points, such as one never loaded, is not drawn.
  if (pump_.PumpPoints.PointsCount > 2) {
    DrawWorkingPump(false);
    UpdatePumpDetailsBox();
  }
}

void TPumpManagerForm::ComboBoxPumpFlowUnitsChange() {
  // The list index picks the unit from the same table that filled the list.
  flowUnit_ = PumpFlowUnitItems[static_cast<std::size_t>(std::max(0, comboFlowUnits_->currentIndex()))].Unit;
  if (database_ != nullptr) database_->flowUnit = flowUnit_;
  // The text is made from the stored kg/s value, not from the old text, so switching units back
  // and forth does not add up rounding errors.
  SetManagerText(editFlow_, ConvertFlowUnitToStr(unt_kg_sec, flowUnit_, 4, dutyFlow_kgs_, density_, 0.0, 288.15,
                                                 1.01325, std_15degC_101325Pa));
  editFlow_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(flowUnit_), GetUnitPostDecimalPlaces(flowUnit_));
  DutyUnitsChanged();
}

// Does for head what the flow handler does, and also switches the impeller and NPSHr units, which
// follow the head unit.
void TPumpManagerForm::ComboBoxPumpHeadUnitsChange() {
  headUnit_ = PumpHeadUnitItems[static_cast<std::size_t>(std::max(0, comboHeadUnits_->currentIndex()))].HeadUnit;
  if (database_ != nullptr) database_->headUnit = headUnit_;
  const bool imperial = associatedFluidHeadUnitUnit(headUnit_) == unt_ft_hd_fluid;
  impellerUnit_ = imperial ? unt_inch : unt_mm;
  npshrUnit_ = imperial ? unt_ft_hd_fluid : unt_m_hd_fluid;
  // Converted from the stored metres of fluid. For example, 10 m at a density of 1000 kg/m3
  // becomes about 0.98 bar.g, and a lighter fluid gives less.
  SetManagerText(editHead_,
                 ConvertAndFormatPressure(unt_m_hd_fluid, headUnit_, dutyHead_mHd_, atmosphere_bar_a_, density_));
  editHead_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(headUnit_), GetUnitPostDecimalPlaces(headUnit_));
  DutyUnitsChanged();
}

// ---- Modes ----

void TPumpManagerForm::SetModeControls(bool Search) {
  const QRect radio = (Search ? radioSearch_ : radioBrowse_)->geometry();
  // Both modes share one library list, which is moved beside the active radio button: top 21 for
  // Search (button at 22) and 261 for Browse (button at 262).
  comboFolder_->setGeometry(100, radio.top() - 1, 200, 22);
  editFlow_->setEnabled(Search);
  editHead_->setEnabled(Search);
  // The unit lists stay enabled in both modes, because in browse mode they set the units of the
  // graph. Only their place changes.
  comboFlowUnits_->setGeometry(Search ? QRect(127, 58, 100, 22) : QRect(267, 200, 110, 22));
  comboHeadUnits_->setGeometry(Search ? QRect(127, 85, 100, 22) : QRect(267, 227, 110, 22));
  for (QWidget* w : std::initializer_list<QWidget*>{editSpeedMin_, editSpeedMax_, comboBEP_, comboLookFor_,
                                                    editPercentMiss_, buttonFind_}) {
    w->setEnabled(Search);
  }
  tree_->setEnabled(!Search);
}

void TPumpManagerForm::RadioButtonBrowseFilesClick() {
  // Acts only when the button is really on after the click.
  if (!radioBrowse_->isChecked()) return;
  radioSearch_->setChecked(false);
  SetModeControls(false);
  // The units may have been changed during the search, when DutyUnitsChanged leaves pump_ alone,
  // so they are brought up to date here.
  ApplyUnitsToPump(pump_);
  ClearFilteredResults();
}

void TPumpManagerForm::RadioButtonSearchClick() {
  if (!radioSearch_->isChecked()) return;
  radioBrowse_->setChecked(false);
  SetModeControls(true);
  // In search mode a pump can be chosen only after a result row has been loaded.
  SetChooseButtons(false);
  ClearFilteredResults();
}

// ---- Browsing ----

void TPumpManagerForm::SetChooseButtons(bool PumpShown) {
  for (QPushButton* b : {buttonSelectPump_, buttonSelect_, buttonDelete_, buttonAddSelected_}) b->setEnabled(PumpShown);
}

// Loads the pump of the current node into pump_, brings its two sets of curve data into step,
// recalculates and draws it. A node that is no indexed pump only changes which buttons are
// enabled.
void TPumpManagerForm::TreeView1Click() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr || database_ == nullptr) return;
  // Entry numbers run from 1 to pumpCount; 0 marks a node without an index entry and is refused
  // below.
  const int entry = item->data(0, kEntryRole).toInt();
  if (!IsPumpNode(item) || entry < 1 || entry > database_->pumpCount) {
    SetChooseButtons(false);
    // A folder can still be deleted.
    buttonDelete_->setEnabled(!IsPumpNode(item));
    return;
  }
  TPumpIndexItem& indexed = database_->Entry(entry);
  const std::string path = database_->GetFullPathFromRelativePath(indexed.RelativeFilePath);
  // When loading fails, the graph and details are emptied so they do not show the previous pump
  // under the new node's name.
  if (!LoadPumpFile(pump_, path, density_, prompt_)) {
    ClearGraph();
    ClearPumpDetailsBox();
    SetChooseButtons(false);
    // Delete stays available, so a pump file that cannot be read can still be removed.
    buttonDelete_->setEnabled(true);
    return;
  }
  // The index entry receives the pump as just read, before the dialog's display units are applied
  // to pump_.
  indexed.Pump->CopyPump(pump_);
  ApplyUnitsToPump(pump_);
  pump_.PumpGraphOptions.ShowPrefOpRange = false;
  // The file version decides which data leads. Above 5.12 the running data is rebuilt from the
  // base data; for 5.12 and earlier the base data is filled from the running data. Copying the
  // wrong way would overwrite the data the file really holds.
  if (CompareVersions(pump_.PumpFileVersionString, "5.12") > 0) {
    pump_.CopyRunningDataFromBaseData();
  } else {
    pump_.CopyBaseDataFromRunningData();
  }
  pump_.calcPumpCurves(density_);
  // A diameter of 0 means none is given, and the curves stay as calculated from the file's points.
  if (pump_.ImpellerDiameter_m > 0) {
    bool valid = false;
    pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(pump_.Speed_rpm, pump_.ImpellerDiameter_m, density_, valid);
  }
  // Browsing has no duty to meet, so no duty point is marked.
  DrawWorkingPump(false);
  UpdatePumpDetailsBox();
  SetChooseButtons(true);
}

void TPumpManagerForm::ChooseIfShown() {
  // Only a pump on show can be chosen: a stale or cleared pump never
  // replaces the pipe's.
  if (!buttonSelectPump_->isEnabled()) return;
  // Set before accept, which ends the modal loop; FinishForm then reads it.
  pumpChosen_ = true;
  accept();
}

// Returns the folder of the current node, or an empty string without one. For a pump in folder B
// of library A the result is pumpsFolder_/A/B and Level is 2, as the pump's own depth is counted
// but its name left out.
std::string TPumpManagerForm::CurrentFolderPath(int& Level) const {
  QTreeWidgetItem* item = tree_->currentItem();
  Level = 0;
  if (item == nullptr) return {};
  return NodeFolderPath(item, pumpsFolder_, false, Level);
}

void TPumpManagerForm::BitBtnDeleteClick() {
  bool removedTop = false;
  if (!DeleteSelectedNode(*tree_, pumpsFolder_, false, prompt_, removedTop)) return;
  // The library's own folder is gone, so its entry leaves the list and the first remaining library
  // is loaded as if the user had picked it.
  if (removedTop) {
    comboFolder_->removeItem(comboFolder_->currentIndex());
    comboFolder_->setCurrentIndex(0);
    ComboBoxPumpFolderChange();
    return;
  }
  // The parent is now current, and its buttons are set here. The index is not rebuilt, so the
  // entry numbers held by the other nodes stay valid.
  TreeView1Click();
}

// Marks the selected pumps in the index and lists all marked ones. Marks from earlier clicks are
// kept, so the list grows until ClearFilteredResults removes them.
void TPumpManagerForm::BitBtnAddSelectedPumpsClick() {
  QTreeWidgetItem* root = tree_->topLevelItemCount() > 0 ? tree_->topLevelItem(0) : nullptr;
  if (root != nullptr) {
    for (int i = 0; i < root->childCount(); ++i) {
      QTreeWidgetItem* child = root->child(i);
      // Marks a node only if it is selected, is a pump and has an entry within the index. It is
      // applied to the nodes one and two levels below the root.
      const auto tick = [this](QTreeWidgetItem* node) {
        const int entry = node->data(0, kEntryRole).toInt();
        if (node->isSelected() && IsPumpNode(node) && entry >= 1 && entry <= database_->pumpCount) {
          database_->Entry(entry).Selected = true;
        }
      };
      tick(child);
      for (int j = 0; j < child->childCount(); ++j) tick(child->child(j));
    }
  }
  // Empties only the grid; the marks in the index must survive, as the grid is filled from them
  // next.
  ClearStringGrid();
  int finish = 0;
  database_->impellerDiameterUnit = impellerUnit_;
  database_->PopulateStringGridPumpDataSelected(grid_, 0, finish);
  grid_.SetFixedRows(2);
  grid_.SetFixedCols(0);
  ShowGrid();
  // The count is taken from the end position the fill reports: a finish of 4 gives "3 Pumps".
  groupBoxResults_->setTitle(Q("Filtered List: " + std::to_string(finish - 1) + " Pumps"));
  // Clicking the button took the focus; giving it back lets the user go on selecting by keyboard.
  if (tree_->isEnabled()) tree_->setFocus();
}

void TPumpManagerForm::ComboBoxPumpFolderChange() {
  // Runs while the old index is still in place; the new library name is stored next, because
  // BuildIndex reads it through LibraryPath.
  ClearFilteredResults();
  lastLibrary_ = comboFolder_->currentText().toStdString();
  bool shown = true;
  // The error box has already been shown by BuildIndex, so the dialog just closes without a
  // choice.
  if (!BuildIndex(shown)) reject();
}

// ---- Results and details ----

void TPumpManagerForm::ClearStringGrid() {
  // Replaces the grid with a fresh one of two heading rows and one blank row. grid_ holds the data
  // and table_ only shows it, so each change to grid_ needs a ShowGrid.
  table_->clearSelection();
  grid_ = TStringGrid(kResultsColumns, 3);
  grid_.SetFixedRows(2);
  highlightedRow_ = -1;
  ShowGrid();
}

// The grid's widths were laid out for a narrower face than the program's:
// a column too narrow for a heading or a value it holds is shown as wide as
// its widest text (2 pixels in on each side), the grid keeping its widths.
void TPumpManagerForm::ShowGrid() {
  table_->ShowGrid(grid_);
  const QFontMetrics metrics(table_->font());
  for (int col = 0; col < grid_.ColCount(); ++col) {
    // A width of 0 or less marks a hidden column, such as the entry numbers; widening it to its
    // text would make it visible.
    if (grid_.ColWidths(col) <= 0) continue;
    int widest = 0;
    for (int row = 0; row < grid_.RowCount(); ++row) {
      // The 5 pixels are the 2 on each side plus one spare. A text 52 pixels wide in a column of
      // 40 thus makes the column 57 wide.
      widest = std::max(widest, metrics.horizontalAdvance(Q(grid_.Cells(col, row))) + 5);
    }
    table_->setColumnWidth(col, std::max(grid_.ColWidths(col), widest));
  }
}

// The common reset after any change that makes the shown results out of date. It removes the marks
// in the index as well as the grid, graph and details, and turns the Select buttons off, so an old
// pump cannot be chosen.
void TPumpManagerForm::ClearFilteredResults() {
  if (database_ != nullptr) database_->IndexUnSelectAll();
  ClearStringGrid();
  groupBoxResults_->setTitle("Filtered Results");
  ClearGraph();
  ClearPumpDetailsBox();
  SetChooseButtons(false);
}

void TPumpManagerForm::ClearGraph() {
  graphImage_.fill(Qt::white);
  // The label holds its own pixmap, so a change to graphImage_ is seen only after it is set again.
  imagePumpCurve_->setPixmap(QPixmap::fromImage(graphImage_));
}

void TPumpManagerForm::ClearPumpDetailsBox() {
  for (QLabel* value : detailValues_) value->clear();
  labelBaseFlow_->clear();
  labelBaseHead_->clear();
  labelSpeed_->clear();
  labelDiameter_->clear();
  // Captions are greyed through a style sheet; UpdatePumpDetailsBox sets an empty one to bring
  // back the normal colour.
  const QColor inactive = palette().color(QPalette::Disabled, QPalette::WindowText);
  for (QLabel* caption : detailCaptions_) caption->setStyleSheet(QString("color: %1").arg(inactive.name()));
  labelSpeedDesc_->hide();
  labelDiameterDesc_->hide();
}

void TPumpManagerForm::UpdatePumpDetailsBox() {
  const TPump& p = pump_;
  // Nine values in the order of the captions made in BuildWindow. They are written by index
  // without a check, so both lists must be changed together.
  const std::array<std::string, 9> values = {p.Name,
                                             p.PumpCatalog,
                                             p.PumpManufacturer,
                                             p.PumpTypeKind,
                                             p.PumpSize,
                                             std::to_string(p.PumpStages),
                                             std::to_string(p.PumpMotorRpm),
                                             std::to_string(p.PumpSpeedMinRpm),
                                             std::to_string(p.PumpSpeedMaxRpm)};
  for (std::size_t i = 0; i < values.size(); ++i) detailValues_[i]->setText(Q(values[i]));
  // These are the units of the original curve, which may differ from the units chosen for the
  // graph.
  labelBaseFlow_->setText(Q(GetUnitDisplayNameNoSuffix(p.BaseDataPumpPoints.FlowDisplayUnit)));
  labelBaseHead_->setText(Q(GetUnitDisplayNameNoSuffix(p.BaseDataPumpPoints.HeadDisplayUnit)));
  labelSpeed_->setText(Q(std::to_string(p.Speed_rpm) + "  rpm"));
  // The diameter is stored in metres: 0.25 m is shown as 250 mm, or as about 9.84 in inches.
  labelDiameter_->setText(Q(ConvertAndFormatUnitDecimals(unt_m, impellerUnit_, 3, p.ImpellerDiameter_m) + " " +
                            GetUnitDisplayName(impellerUnit_)));
  for (QLabel* caption : detailCaptions_) caption->setStyleSheet(QString());
  labelSpeedDesc_->show();
  labelDiameterDesc_->show();
}

// Draws pump_ into graphImage_ and shows it. The fluid comes from the pipe's zone, so PrepareForm
// must have set pipe_ and network_ first.
void TPumpManagerForm::DrawWorkingPump(bool MarkDutyPoint) {
  TPumpGraphInput input;
  const int zone = std::clamp(pipe_->FluidZoneIndex, 1, kMaxFluidZones);
  input.Fluid = network_->ZoneFluid(zone);
  // The density taken at opening replaces the zone's, so the drawing agrees with the curves and
  // duty values calculated from it.
  input.Fluid.density_kgs_m3 = density_;
  input.DensityUnit = network_->ConfigOptions.UnitOfDensity;
  input.TemperatureUnit = network_->ConfigOptions.UnitOfTemperature;
  {
    // The inner block ends the painter before the image is turned into a pixmap; a QPainter should
    // be finished before its image is read.
    QPainter painter(&graphImage_);
    TPainterCanvas canvas(painter, TRect{0, 0, kGraphWidth, kGraphHeight});
    TGraph graph(canvas, 96, kGraphWidth, kGraphHeight);
    corvane::DrawPumpGraph(graph, pump_, input);
    if (MarkDutyPoint) {
      // The duty flow is stored in kg/s but the graph is drawn in the display unit, so it is
      // converted back before the point is placed.
      const double flow = ConvertPumpFlow(unt_kg_sec, flowUnit_, dutyFlow_kgs_, density_);
      pump_.DrawOperatingPoint(graph, flow, density_, pump_.PumpGraphOptions.ColorDesignPoint, 4);
    }
  }
  imagePumpCurve_->setPixmap(QPixmap::fromImage(graphImage_));
}

// ---- The search ----

void TPumpManagerForm::ReadFlow() {
  bool valid = false;
  const double value = EditToReal(editFlow_->text().toStdString(), valid, true, false);
  if (valid) dutyFlow_kgs_ = ConvertPumpFlow(flowUnit_, unt_kg_sec, value, density_);
}

// Keeps the last good value like ReadFlow. The atmosphere and density are needed because the head
// may be typed as a pressure.
void TPumpManagerForm::ReadHead() {
  bool valid = false;
  const double value = EditToReal(editHead_->text().toStdString(), valid, true, false);
  if (valid) dutyHead_mHd_ = ConvertPressureUnit(headUnit_, unt_m_hd_fluid, value, atmosphere_bar_a_, density_);
}

void TPumpManagerForm::ReadTolerance() {
  bool valid = false;
  const double value = EditToReal(editPercentMiss_->text().toStdString(), valid, true, false);
  // Unlike flow and head, invalid text does not keep the old value: it counts as 0 and is then
  // raised to the minimum of 0.1 percent. An entry of 0.05 also becomes 0.1, while 5.0 stays.
  percentMiss_ = valid ? value : 0;
  if (percentMiss_ < 0.1) percentMiss_ = 0.1;
}

// Text that is not a whole number counts as 0. An invalid maximum is therefore caught by the speed
// checks in BitBtnFindPumpsClick.
void TPumpManagerForm::ReadSpeeds() {
  bool valid = false;
  speedMin_ = EditToInteger(editSpeedMin_->text().toStdString(), valid, false, false);
  if (!valid) speedMin_ = 0;
  speedMax_ = EditToInteger(editSpeedMax_->text().toStdString(), valid, false, false);
  if (!valid) speedMax_ = 0;
}

// Reads every search field again just before a search. A reopened form may keep its text while the
// fluid's density has changed, so the stored kg/s and head must be worked out anew.
void TPumpManagerForm::UpdateGlobalFlowHeadSpeedFromForm() {
  ReadFlow();
  ReadHead();
  ReadTolerance();
  ReadSpeeds();
  impellerUnit_ = associatedFluidHeadUnitUnit(headUnit_) == unt_ft_hd_fluid ? unt_inch : unt_mm;
  preference_ = static_cast<TFlowPreference>(std::max(0, comboBEP_->currentIndex()));
  lookFor_ = static_cast<TPumpSearchMethod>(std::max(0, comboLookFor_->currentIndex()));
}

// Gathers the search settings from the fields. Flow and head go in as kg/s and metres of fluid,
// with the display units beside them, so UpdateGlobalFlowHeadSpeedFromForm must have run before.
TPumpSearchInput TPumpManagerForm::SearchInput() const {
  TPumpSearchInput input;
  input.Flow_kgs = dutyFlow_kgs_;
  input.FlowUnit = flowUnit_;
  input.Head_mHd = dutyHead_mHd_;
  input.HeadUnit = headUnit_;
  input.ImpellerDiameterUnit = impellerUnit_;
  input.SpeedMinRpm = speedMin_;
  input.SpeedMaxRpm = speedMax_;
  input.FluidDensity_kgs_m3 = density_;
  input.FlowPreference = preference_;
  input.AllowedPercentHeadMiss = percentMiss_;
  input.Atmosphere_bar_a = atmosphere_bar_a_;
  return input;
}

// Rebuilds the index, checks the entered duty, then fills the grid with the matches and shows the
// first one.
void TPumpManagerForm::BitBtnFindPumpsClick() {
  if (ports_.FormMessage != nullptr) {
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // The offsets are from the dialog's top left corner and place the message over the results
    // box, which starts at x = 410.
    ports_.FormMessage->PlaceMessage(TMessagePlacement::At(topLeft.x() + 476, topLeft.y() + 68));
    ports_.FormMessage->ShowMessage("Searching Pump Database...");
  }
  lastLibrary_ = comboFolder_->currentText().toStdString();
  // The index is built again from the folder, so the search works on the files as they are now. It
  // also drops marks set by "Add to Filtered List".
  database_->IndexClear();
  if (comboFolder_->count() > 0) {
    int code = 0;
    std::string error;
    std::string message;
    database_->IndexBuild(LibraryPath(), density_, code, error, message);
  }
  UpdateGlobalFlowHeadSpeedFromForm();
  ClearStringGrid();
  grid_.SetFixedCols(1);
  // The units are handed over before the headings are written and the matches are looked up.
  database_->flowUnit = flowUnit_;
  database_->headUnit = headUnit_;
  database_->impellerDiameterUnit = impellerUnit_;
  database_->AddPumpRowHeaderToStringGrid(grid_);
  std::string failed;
  // Only the first broken rule is reported. Equal speeds pass, so 1450 to 1450 finds pumps of
  // exactly one speed, while 0 to 0 passes here and stops at the next test.
  if (speedMax_ < speedMin_) {
    failed = "Maximum speed must be greater than minimum speed.\r";
  } else if (speedMax_ <= 0) {
    failed = "Maximum speed must be greater than zero.\r";
  } else if (speedMin_ < 0) {
    failed = "Minimum speed cannot be less than zero.\r";
  } else if (dutyFlow_kgs_ <= 0) {
    failed = "Flow must be greater than zero.\r";
  } else if (dutyHead_mHd_ <= 0) {
    failed = "Head must be greater than zero.\r";
  }
  if (!failed.empty()) {
    if (ports_.FormMessage != nullptr) ports_.FormMessage->CloseMessage();
    // The headings are already in the grid, so a refused search still shows them above an empty
    // list.
    ShowGrid();
    prompt_.Error(failed);
    return;
  }
  // Rows 0 and 1 are headings, so results start at 2. The search moves row on past the last
  // result: 7 afterwards means 5 pumps, and 2 means none.
  int row = 2;
  database_->IndexFindMatchingPumpsAddToStringGrid(lookFor_, SearchInput(), grid_, row);
  grid_.SetFixedRows(2);
  grid_.SetFixedCols(1);
  ShowGrid();
  groupBoxResults_->setTitle(Q("Filtered Results: " + std::to_string(row - 2) + " Pumps"));
  // Shows the first match at once. Without matches the row has no entry number, and the call only
  // turns the Select buttons off.
  StringGridPumpsSelectCell(2);
  if (table_->isEnabled()) table_->setFocus();
  if (ports_.FormMessage != nullptr) ports_.FormMessage->CloseMessage();
}

// Highlights a result row and loads, draws and describes its pump. The entry number in column 0
// links the row to the index, so sorting or filling the grid must keep that number with its row.
void TPumpManagerForm::StringGridPumpsSelectCell(int Row) {
  highlightedRow_ = Row;
  // The current cell is set in column 1, as column 0 is the hidden one. Setting it from code emits
  // no cellClicked, so this method is not entered again.
  if (Row >= 0 && Row < table_->rowCount()) table_->setCurrentCell(Row, std::min(1, table_->columnCount() - 1));
  bool valid = false;
  // A row outside the grid gives an empty id, which fails the number test below instead of reading
  // past the cells.
  const std::string id = Row >= 0 && Row < grid_.RowCount() && grid_.ColCount() > 0 ? grid_.Cells(0, Row) : "";
  const int entry = TextToInteger(id, valid, true, false);
  // Heading rows are refused along with numbers outside 1 to pumpCount; with 40 pumps, "12" is
  // accepted and "41" is not.
  if (Row < 2 || !valid || entry < 1 || database_ == nullptr || entry > database_->pumpCount) {
    SetChooseButtons(false);
    return;
  }
  const TPumpIndexItem& indexed = database_->Entry(entry);
  if (!LoadPumpFile(pump_, database_->GetFullPathFromRelativePath(indexed.RelativeFilePath), density_, prompt_)) {
    SetChooseButtons(false);
    return;
  }
  TPumpGraphOptions& o = pump_.PumpGraphOptions;
  // Every result is drawn with the same set of curves, whatever options its file holds, so that
  // matches can be compared.
  o.ShowDesignCurve = o.ShowEnvelope = o.ShowEfficiencyIso = o.ShowDesignPoint = o.ShowImportedLogo = true;
  o.ShowMinFlowLine = true;
  o.ShowPrefOpRange = o.ShowEfficiencyLine = o.ShowPower = o.ShowNPSHr = o.ShowSystemCurve = false;
  o.ShowImportedPumpSheet = false;
  o.SystemCurveHeadStart_mHd = 0;
  ApplyUnitsToPump(pump_);
  // Applies the same version rule as TreeView1Click and must likewise come before the curves are
  // calculated.
  if (CompareVersions(pump_.PumpFileVersionString, "5.12") > 0) {
    pump_.CopyRunningDataFromBaseData();
  } else {
    pump_.CopyBaseDataFromRunningData();
  }
  pump_.calcPumpCurves(density_);
  if (pump_.ImpellerDiameter_m > 0) {
    bool updated = false;
    // Speed and diameter come from the index entry, not from the file just loaded as in
    // TreeView1Click.
    pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(indexed.Pump->Speed_rpm, indexed.Pump->ImpellerDiameter_m,
                                                        density_, updated);
  }
  DrawWorkingPump(true);
  UpdatePumpDetailsBox();
  // Delete, Select and "Add to Filtered List" belong to the tree, so only "Select Pump" is turned
  // on for a search result. That is enough for a double-click to choose it too.
  SetChooseButtons(false);
  buttonSelectPump_->setEnabled(true);
  // The delegate reads highlightedRow_ only while painting, so the table must be repainted for the
  // yellow row to move.
  table_->viewport()->update();
}

}  // namespace corvane
