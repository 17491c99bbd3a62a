/*
 * Shows the network's items as sheets of editable text: grid_ holds the texts, table_ displays
 * them, and changes go to the network through Edits(). A typed text is written on every change,
 * then judged again when its editor is left; a refusal puts back the snapshot taken when the
 * editor opened. Work that shows a box or rewrites the edited cell is queued until the editor's
 * signal has returned. The rows are narrowed either by the drawing's selection or by the filter
 * boxes, as criteriaFilterAvailable_ tells. SetMainWindowServices has to come before OpenForm,
 * since edits, selection and docking do nothing without the services.
 */
#include "results/pipe_data_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <utility>

#include "engineering/input_validation.h"
#include "items/item_edits.h"
#include "results/core/dock_placement.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_writes.h"
#include "results/grid_spreadsheet_commands.h"
#include "widgets/stored_text.h"
#include "widgets/text_grid_table.h"
#include "windowports/cursors.h"

namespace corvane {

namespace {

constexpr QRgb kPipeWindowColour = 0xF7FCFF;  // $FFFCF7
constexpr int kDefaultColWidth = 100;
constexpr int kEditGridColumns = 25;

TDockBounds PipeToBounds(const TWindowGeometry& g) { return {g.Left, g.Top, g.Width, g.Height}; }

// The column lists change with the sheet: each is made as wide as its
// closed field needs for its widest entry.
void FitListToEntries(QComboBox& list) {
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.editable = false;
  const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
  int widest = 0;
  for (int i = 0; i < list.count(); ++i)
    widest = std::max(widest, list.fontMetrics().horizontalAdvance(list.itemText(i)));
  // The difference between list and field is what the frame and arrow take. With a widest entry of
  // 80, a list of 100 and a field of 76, the minimum becomes 80 + 100 - 76 = 104.
  list.setMinimumWidth(widest + list.width() - field.width());
}

}  // namespace

// The grid's cells: the yellow current row, white data cells, the button
// face elsewhere, the blue underlined "View/Edit" of the pump curves; and
// the editor, which reports its text after every change.
class TPipeDataForm::TCellDelegate : public TTextGridDelegate {
 public:
  explicit TCellDelegate(TPipeDataForm& form) : TTextGridDelegate(&form), form_(form) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const int col = index.column();
    QColor background = option.palette.color(QPalette::Button);
    // Rows 0 and 1 and column 0 are the fixed cells and keep the button colour even when their row
    // is the current one.
    if (row > 1 && col > 0) background = row == form_.EditGridCurrentRow ? QColor(Qt::yellow) : QColor(Qt::white);
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setPen(option.palette.color(QPalette::Mid));
    // Right and bottom edges alone are drawn; the neighbouring cells supply the other two, so no
    // line is doubled.
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    QFont font = option.font;
    QColor text = Qt::black;
    if (form_.Sheet() == SheetPumpsCurve && col == 7 && row > 0) {
      text = Qt::blue;
      font.setUnderline(true);
    }
    painter->setFont(font);
    painter->setPen(text);
    painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("CellEditor");
    editor->setFrame(false);
    const int col = index.column();
    const int row = index.row();
    // A text column holds what the system file keeps of it; its box waits
    // for the key to return, which the box's loop would close the editor in.
    if (const std::size_t capacity = CellTextCapacity(form_.Sheet(), col); capacity > 0)
      ApplyStoredTextRule(*editor, capacity, form_.prompt_, true);
    // The form notes the old text and the snapshot here, before the first keystroke can reach
    // StringGridDataSetEditText.
    form_.EditorOpened(editor, col, row);
    // QLineEdit emits textEdited for the user's changes and not for setText, so setEditorData and
    // SetCellText can fill the editor without starting another write.
    connect(editor, &QLineEdit::textEdited, &form_,
            [this, col, row](const QString& text) { form_.StringGridDataSetEditText(col, row, text.toStdString()); });
    // A newer editor may have been opened before this one is deleted, so the pointer is cleared
    // only while it still names this one.
    connect(editor, &QObject::destroyed, &form_, [this, editor] {
      if (form_.editor_ == editor) form_.editor_ = nullptr;
    });
    return editor;
  }
  // The cell is written as the user types: a text the editor holds already
  // is not written back (that would move the caret to the end).
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (edit->text() != text) edit->setText(text);
  }
  // The model already holds every accepted text; the text the editor is
  // left with is judged once more.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    form_.StringGridDataCommitEdit(index.column(), index.row(), static_cast<QLineEdit*>(editor)->text().toStdString());
  }
  // An editor closed without that (Escape, another sheet, the window
  // closed) has its text judged as well.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // The form reads the editor's text, so it has to be told before the base class disposes of the
    // widget.
    form_.EditorClosing(static_cast<QLineEdit*>(editor));
    TTextGridDelegate::destroyEditor(editor, index);
  }

 private:
  TPipeDataForm& form_;
};

TPipeDataForm::TPipeDataForm(IPrompt& prompt, IFileDialogs& fileDialogs, IDesktopServices& desktop,
                             IFormMessage& formMessage, IFormDimmer& formDimmer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      prompt_(prompt),
      fileDialogs_(fileDialogs),
      desktop_(desktop),
      formMessage_(formMessage),
      formDimmer_(formDimmer) {
  setObjectName("PipeDataForm");
  setWindowTitle("Edit Grid - Sheet View");
  resize(954, 601);
  QFont font("Arial");
  font.setPixelSize(11);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(kPipeWindowColour));
  setPalette(palette);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  auto item = [this](QMenu* owner, const char* name, const char* text, void (TPipeDataForm::*slot)()) {
    QAction* a = owner->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
  };
  QMenu* file = menu->addMenu("File");
  item(file, "SaveToExcel1", "Save To Excel...", &TPipeDataForm::SaveToExcelClick);
  item(file, "ExportToExcel1", "Export To Excel", &TPipeDataForm::ExportToExcelClick);
  QMenu* units = menu->addMenu("Units");
  item(units, "ImperialUnits1", "Imperial Units", &TPipeDataForm::ImperialUnitsClick);
  item(units, "MetricUnits1", "Metric Units", &TPipeDataForm::MetricUnitsClick);
  item(units, "SpecifyUnits1", "Specify Units...", &TPipeDataForm::SpecifyUnitsClick);

  auto* bar = new QToolBar(this);
  bar->setObjectName("ToolBarEditGrid");
  auto tool = [&](const char* name, const char* hint, QStyle::StandardPixmap icon, auto slot) {
    QAction* a = bar->addAction(style()->standardIcon(icon), hint);
    a->setObjectName(name);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, slot);
  };
  tool("ToolButtonSaveResults", "Save Results", QStyle::SP_DialogSaveButton, &TPipeDataForm::SaveToExcelClick);
  tool("ToolButtonExportResults", "Export Results to Excel", QStyle::SP_ArrowRight, &TPipeDataForm::ExportToExcelClick);
  tool("ToolButtonUnits", "Change Display Units", QStyle::SP_FileDialogInfoView, &TPipeDataForm::SpecifyUnitsClick);
  tool("ToolButtonDockBottom", "Dock Edit Grid to Base of Drawing Window", QStyle::SP_ArrowDown,
       [this] { DockEditGridForm(TDockPosition::DockBottom); });
  tool("ToolButtonDockRight", "Dock Edit Grid to Right of Drawing Window", QStyle::SP_ArrowForward,
       [this] { DockEditGridForm(TDockPosition::DockRight); });
  tool("ToolButtonZoom", "Zoom to Highlighted Item", QStyle::SP_FileDialogContentsView,
       &TPipeDataForm::ToolButtonZoomClick);
  auto* spacer = new QWidget(bar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);
  auto* done = new QPushButton("Done", bar);
  done->setObjectName("BitBtnDone");
  connect(done, &QPushButton::clicked, this, &TPipeDataForm::DoneClick);
  bar->addWidget(done);
  layout->addWidget(bar);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabControlForStringGrid");
  // The position of a tab is its sheet number: Sheet() returns the tab's index, and the sheet
  // constants and name tables are matched against it.
  for (const char* caption : kEditGridSheetNames) tabs_->addTab(caption);
  tabs_->setExpanding(false);
  // Connected after the tabs are added, because the first addTab selects its tab and would call
  // the handler while the form is still being built.
  connect(tabs_, &QTabBar::currentChanged, this, [this] { TabControlForStringGridChange(); });
  layout->addWidget(tabs_);

  auto* band = new QWidget(this);
  auto* bandLayout = new QHBoxLayout(band);
  bandLayout->setContentsMargins(4, 2, 4, 2);
  panelFilter_ = new QWidget(band);
  panelFilter_->setObjectName("PanelFilter");
  auto* filterLayout = new QHBoxLayout(panelFilter_);
  filterLayout->setContentsMargins(0, 0, 0, 0);
  checkBoxFilter_ = new QCheckBox("Filter", panelFilter_);
  checkBoxFilter_->setObjectName("CheckBoxFilter");
  connect(checkBoxFilter_, &QCheckBox::clicked, this, &TPipeDataForm::CheckBoxFilterClick);
  comboBoxShowColumn_ = new QComboBox(panelFilter_);
  comboBoxShowColumn_->setObjectName("ComboBoxShowColumn");
  comboBoxShowCriteria_ = new QComboBox(panelFilter_);
  comboBoxShowCriteria_->setObjectName("ComboBoxShowCriteria");
  // The list position is cast to TFilterCriterion when rows are filtered, so the order of
  // kFilterCriteria has to match that enumeration.
  for (const char* criterion : kFilterCriteria) comboBoxShowCriteria_->addItem(criterion);
  editShowValue_ = new QLineEdit(panelFilter_);
  editShowValue_->setObjectName("EditShowValue");
  editShowValue_->setMaxLength(60);
  bitBtnShowRows_ = new QPushButton("Show Rows", panelFilter_);
  bitBtnShowRows_->setObjectName("BitBtnShowRows");
  connect(bitBtnShowRows_, &QPushButton::clicked, this, &TPipeDataForm::BitBtnShowRowsClick);
  for (QWidget* w : std::initializer_list<QWidget*>{checkBoxFilter_, comboBoxShowColumn_, comboBoxShowCriteria_,
                                                    editShowValue_, bitBtnShowRows_}) {
    filterLayout->addWidget(w);
  }
  panelDrawingSelection_ = new QLabel(kFilteredBySelectionCaption, band);
  panelDrawingSelection_->setObjectName("PanelDrawingSelection");
  panelDrawingSelection_->hide();
  bandLayout->addWidget(panelFilter_);
  bandLayout->addWidget(panelDrawingSelection_);
  bandLayout->addStretch(1);
  bandLayout->addWidget(new QLabel("Set", band));
  comboBoxUpdateColumn_ = new QComboBox(band);
  comboBoxUpdateColumn_->setObjectName("ComboBoxUpdateColumn");
  bandLayout->addWidget(comboBoxUpdateColumn_);
  bandLayout->addWidget(new QLabel("=", band));
  editUpdateValue_ = new QLineEdit(band);
  editUpdateValue_->setObjectName("EditUpdateValue");
  ApplyStoredTextRule(*editUpdateValue_, kUpdateValueMaxLength, prompt_);
  // A name entry takes what the item's name holds.
  connect(comboBoxUpdateColumn_, &QComboBox::currentIndexChanged, this,
          [this](int entry) { editUpdateValue_->setMaxLength(static_cast<int>(UpdateValueCapacity(Sheet(), entry))); });
  bandLayout->addWidget(editUpdateValue_);
  bitBtnUpdateRows_ = new QPushButton("Update Rows", band);
  bitBtnUpdateRows_->setObjectName("BitBtnUpdateRows");
  connect(bitBtnUpdateRows_, &QPushButton::clicked, this, &TPipeDataForm::BitBtnUpdateRowsClick);
  bandLayout->addWidget(bitBtnUpdateRows_);
  layout->addWidget(band);

  table_ = new TTextGridTable(this);
  table_->setObjectName("StringGridData");
  table_->setItemDelegate(new TCellDelegate(*this));
  // Typing is the table's own way to open an editor; opening by mouse is decided in
  // StringGridDataMouseDown.
  table_->setEditTriggers(QAbstractItemView::AnyKeyPressed);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->setDefaultSectionSize(16);
  // Per-item scrolling makes one step of the scroll bar one row, which ScrollOneRow counts on.
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Without tracking, move events come only while a button is held, and the edit cursor set in
  // eventFilter would not follow the mouse.
  table_->setMouseTracking(true);
  layout->addWidget(table_, 1);
  // Qt reports row and column as -1 when no cell is current, which is no selection. Qt passes the
  // row first, the form's methods take the column first.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    if (row >= 0 && col >= 0) StringGridDataSelectCell(col, row);
  });
  // When a single click already zooms, the double click has nothing to add.
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (network_ != nullptr && !network_->ConfigOptions.EditGridSingleClickZoomToItem) ToolButtonZoomClick();
  });
  // Mouse and wheel events arrive at the viewport, focus events at the table itself, so the filter
  // is put on both.
  table_->viewport()->installEventFilter(this);
  table_->installEventFilter(this);

  grid_.SetSize(9, 3);
  grid_.SetFixedRows(2);
  grid_.SetFixedCols(1);
  // The grid's default column width.
  for (int col = 0; col < grid_.ColCount(); ++col) grid_.SetColWidth(col, kDefaultColWidth);
}

TPipeDataForm::~TPipeDataForm() {
  // Set before the editor is closed: EditorClosing then skips judging, which would otherwise queue
  // work on a form that is going away.
  destroying_ = true;
  LeaveEditing();
}

void TPipeDataForm::SetMainWindowServices(IMainWindowServices* services, IPumpDataForm* pumpDataForm,
                                          IConfigForm* configForm) {
  services_ = services;
  pumpDataForm_ = pumpDataForm;
  configForm_ = configForm;
}

// Null as long as no services are set; the callers test for it before using the states.
TNetworkStates* TPipeDataForm::States() const {
  return services_ != nullptr ? &services_->CurrentNetworkStates() : nullptr;
}

// A tab bar without a current tab reports -1, which is taken as the first sheet so that the result
// can index the name tables.
int TPipeDataForm::Sheet() const { return std::max(0, tabs_->currentIndex()); }

void TPipeDataForm::SetSheet(int Sheet) { tabs_->setCurrentIndex(Sheet); }

// The item's id is read back from the text of column 0. A row outside the grid, a text that is no
// valid integer and a number below 1 all give 0, so "12" gives 12 and "-3" gives 0. The rest of
// the form relies on this: an id above 0 means that the row stands for an item.
int TPipeDataForm::RowId(int Row) const {
  if (Row < 0 || Row >= grid_.RowCount()) return 0;
  bool valid = true;
  const int id = TextToInteger(grid_.Cells(0, Row), valid, false, false);
  return valid && id > 0 ? id : 0;
}

TWindowGeometry TPipeDataForm::Geometry() const {
  const QRect g = geometry();
  return {g.left(), g.top(), g.width(), g.height()};
}

// ---- Opening and closing ----

void TPipeDataForm::OpenForm(const TNetwork& TheNetwork, TPumpDatabase& ThePumpDatabase, const TRect& TheDimmerRect) {
  formDimmer_.OpenForm(TheDimmerRect, 128);
  network_ = &TheNetwork;
  pumpDatabase_ = &ThePumpDatabase;
  {
    // With signals on, moving to the first tab would run the whole sheet change, and the same
    // filling follows below.
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(0);
  }
  // While this is off, a change of the current cell resets the current row and column to 0 and
  // leaves the selected ids alone.
  trackSelection_ = false;
  entered_ = false;
  TNetworkStates* states = States();
  const int status = states != nullptr ? states->SelectionStatus : 0;
  firstClick_ = true;
  ClearStringGrid();
  PopulateFilterBoxesFromSelectedTab();
  PopulateUpdateColumnsFromSelectedTab();
  PopulateStringGridFromSelectedTab();
  ShowHideFilterAsNeeded();
  table_->setEnabled(true);
  bitBtnUpdateRows_->setEnabled(true);
  trackSelection_ = true;
  if (states != nullptr) states->SelectionStatus = status;
  previousRow_ = 0;
  previousCol_ = 0;
  RunModalLoop(*this, ModalLoop);
  // closeEvent clears showing_. If the loop ended in another way it is still set, and the ids and
  // the dimmer are cleared here.
  if (showing_) CloseForm();
}

void TPipeDataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set before the column is fitted, since FitLastColumnWidth returns at once while the window is
  // not showing.
  showing_ = true;
  PositionEditGridAsNeeded();
  FitLastColumnWidth();
}

void TPipeDataForm::CloseForm() {
  showing_ = false;
  if (TNetworkStates* states = States(); states != nullptr) {
    states->CurrentPipeIdSelected = 0;
    states->CurrentNodeIdSelected = 0;
  }
  formDimmer_.CloseForm();
}

void TPipeDataForm::closeEvent(QCloseEvent* event) {
  // The open editor is closed first, so that its last text is still judged with the sheet and row
  // it belongs to.
  LeaveEditing();
  CloseForm();
  QDialog::closeEvent(event);
}

void TPipeDataForm::DoneClick() { close(); }

// ---- Filling ----

void TPipeDataForm::ClearStringGrid() {
  grid_.ClearCells();
  grid_.SetRowCount(3);
  grid_.SetFixedRows(2);
  EditGridCurrentRow = 0;
  if (TNetworkStates* states = States(); states != nullptr) {
    states->CurrentPipeIdSelected = 0;
    states->CurrentNodeIdSelected = 0;
  }
}

void TPipeDataForm::PopulateStringGridFromSelectedTab() {
  if (network_ == nullptr) return;
  // The orifice sheet widens column 6 to 300 just below. The width is put back first, or the next
  // sheet would inherit it.
  if (grid_.ColCount() > 6) grid_.SetColWidth(6, kDefaultColWidth);
  ClearStringGrid();
  if (Sheet() == SheetOrifices) grid_.SetColWidth(6, 300);
  PopulateEditGridSheet(*network_, Sheet(), grid_);
  grid_.SetFixedRows(2);
  grid_.SetFixedCols(1);
  ShowGridInTable();
}

void TPipeDataForm::ShowGridInTable() {
  // Filling the table can move its current cell. With signals on, that would reach
  // StringGridDataSelectCell and change the selected item.
  const QSignalBlocker blocker(table_);
  // The editor is closed before the cells under it are replaced.
  LeaveEditing();
  table_->ShowGrid(grid_);
  FitLastColumnWidth();
  table_->viewport()->update();
}

// Lets the last column take the room the visible columns before it leave. With a viewport of 1000
// and 800 used, the room is 200, so the width is 185, or 170 beside a vertical scroll bar. With
// 920 used the room is 80, less than the default, and the width stays 100.
void TPipeDataForm::FitLastColumnWidth() {
  if (!showing_ || grid_.ColCount() == 0) return;
  const int last = grid_.ColCount() - 1;
  int others = 0;
  for (int col = 0; col < last; ++col) {
    if (!table_->isColumnHidden(col)) others += table_->columnWidth(col);
  }
  int width = kDefaultColWidth;
  const int room = table_->viewport()->width() - others;
  if (width < room) width = room - (table_->verticalScrollBar()->isVisible() ? 30 : 15);
  table_->SetGridColWidth(last, std::max(width, 1));
}

// Refills everything that depends on the sheet: the filter boxes, the update list and the rows.
// Tracking is off meanwhile, and afterwards no row is current until the user picks one.
// firstClick_ is set again, so the first click on the new sheet selects and does not edit.
void TPipeDataForm::TabControlForStringGridChange() {
  if (network_ == nullptr) return;
  const bool selected = AnythingSelectedOnDrawing();
  if (selected) ShowFilteringMessage(true);
  trackSelection_ = false;
  // Under the filter boxes the selected items are those that were marked for the listed rows of
  // the sheet being left, so they are dropped. A selection made on the drawing before the opening
  // is kept and narrows the new sheet too.
  if (IsFilteredByCriteria()) DeselectAllItems();
  if (TNetworkStates* states = States(); states != nullptr) {
    states->CurrentPipeIdSelected = 0;
    states->CurrentNodeIdSelected = 0;
  }
  PopulateFilterBoxesFromSelectedTab();
  PopulateUpdateColumnsFromSelectedTab();
  PopulateStringGridFromSelectedTab();
  if (!criteriaFilterAvailable_) RemoveRowsOfUnselectedItems(TChange::Selection);
  FitLastColumnWidth();
  if (selected) ShowFilteringMessage(false);
  firstClick_ = true;
  EditGridOldCellText = grid_.RowCount() > 2 && EditGridCurrentCol < grid_.ColCount()
                            ? grid_.Cells(std::max(0, EditGridCurrentCol), 2)
                            : std::string();
  LeaveEditing();
  EditGridCurrentRow = 0;
  EditGridCurrentCol = 0;
  trackSelection_ = true;
}

// ---- Selection and mouse ----

void TPipeDataForm::StringGridDataSelectCell(int ACol, int ARow) {
  const bool dataCell = ACol > 0 && ARow > 1 && grid_.RowCount() > 2;
  // Kept as the text to go back to if an edit of this cell is refused.
  if (dataCell && ARow < grid_.RowCount() && ACol < grid_.ColCount()) EditGridOldCellText = grid_.Cells(ACol, ARow);
  const int id = RowId(ARow);
  const bool nodes = IsNodeSheet(Sheet());
  if (trackSelection_) {
    previousRow_ = EditGridCurrentRow;
    previousCol_ = EditGridCurrentCol;
    EditGridCurrentRow = ARow;
    EditGridCurrentCol = ACol;
    if (TNetworkStates* states = States(); states != nullptr) {
      states->CurrentPipeIdSelected = nodes ? 0 : id;
      states->CurrentNodeIdSelected = nodes ? id : 0;
    }
  } else {
    EditGridCurrentRow = 0;
    EditGridCurrentCol = 0;
  }
  table_->viewport()->update();
  // The main window hears of the selection only after the grid has been entered by focus or click,
  // so filling the sheet does not zoom or redraw.
  if (entered_ && services_ != nullptr && network_ != nullptr) {
    if (network_->ConfigOptions.EditGridSingleClickZoomToItem) {
      ToolButtonZoomClick();
    } else {
      Report(TChange::Selection);
    }
  }
}

// Takes over the table's handling of a press. In column 0 the left button selects the row, and
// another button clears the selection and fits the drawing to the screen. In the other columns a
// left click selects first, and a further click on the row already current opens the editor:
// clicking row 5 twice in an editable column edits it, while going on to row 6 just selects that
// row.
void TPipeDataForm::StringGridDataMouseDown(Qt::MouseButton Button, int ACol, int ARow) {
  if (ARow < 0 || ACol < 0 || network_ == nullptr) return;
  const bool dataRow = ARow > 1 && grid_.RowCount() > 2;
  const bool zoomOnClick = network_->ConfigOptions.EditGridSingleClickZoomToItem;
  // Noted now, because StringGridDataSelectCell overwrites the current row before it is compared
  // below.
  const int rowBefore = EditGridCurrentRow;
  if (ACol == 0) {
    if (!dataRow) return;
    if (Button == Qt::LeftButton) {
      {
        const QSignalBlocker blocker(table_);
        table_->setCurrentCell(ARow, 1);
      }
      StringGridDataSelectCell(0, ARow);
      if (zoomOnClick) ToolButtonZoomClick();
    } else {
      EditGridCurrentRow = 0;
      EditGridCurrentCol = 0;
      if (TNetworkStates* states = States(); states != nullptr) {
        states->CurrentPipeIdSelected = 0;
        states->CurrentNodeIdSelected = 0;
      }
      if (services_ != nullptr) {
        services_->ZoomtoFitonScreen1Click();
        Report(TChange::Selection);
      }
      table_->viewport()->update();
    }
  } else if (Button == Qt::LeftButton) {
    const bool first = firstClick_;
    if (first) {
      firstClick_ = false;
      LeaveEditing();
      // Keeps StringGridDataSelectCell from zooming or reporting on the first click; the zoom
      // follows below, once.
      entered_ = false;
    }
    {
      // The selection is handled by the direct call that follows. With signals on it would run
      // twice for a new cell, while a click on the current cell sends no signal at all.
      const QSignalBlocker blocker(table_);
      table_->setCurrentCell(ARow, ACol);
    }
    StringGridDataSelectCell(ACol, ARow);
    if (first) {
      if (zoomOnClick) ToolButtonZoomClick();
      entered_ = true;
    }
    if (Sheet() == SheetPumpsCurve && ACol == 7 && dataRow) ViewEditPump(ARow);
    // Besides a data row and an editable column, this asks that the row was current before the
    // click and that it is not the first click on the sheet.
    if (!first && dataRow && IsEditableColumn(Sheet(), ACol) && ARow == rowBefore) {
      table_->edit(table_->model()->index(ARow, ACol));
    } else {
      LeaveEditing();
    }
  }
  previousRow_ = EditGridCurrentRow;
  previousCol_ = EditGridCurrentCol;
}

bool TPipeDataForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = table_->indexAt(mouse->position().toPoint());
      if (index.isValid()) StringGridDataMouseDown(mouse->button(), index.column(), index.row());
      // The press ends here even beside the cells, so the table does not add its own selecting and
      // editing to StringGridDataMouseDown.
      return true;
    }
    if (event->type() == QEvent::Wheel) {
      ScrollOneRow(*table_, static_cast<QWheelEvent*>(event)->angleDelta().y());
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = table_->indexAt(mouse->position().toPoint());
      // The edit cursor is shown over editable cells of the current row, where a click can open
      // the editor.
      const bool edit = index.isValid() && index.row() > 1 && index.column() > 0 &&
                        IsEditableColumn(Sheet(), index.column()) && index.row() == EditGridCurrentRow;
      table_->viewport()->setCursor(edit ? CursorOfSlot(6) : QCursor(Qt::ArrowCursor));
    }
  }
  // Focus reaching the table counts as entering it, by keyboard as well; the event itself goes on
  // to the table.
  if (watched == table_ && event->type() == QEvent::FocusIn) entered_ = true;
  return QDialog::eventFilter(watched, event);
}

// Zooms to the item in the network's states. StringGridDataSelectCell leaves at most one of the
// two ids set; with neither set, nothing happens.
void TPipeDataForm::ToolButtonZoomClick() {
  if (services_ == nullptr) return;
  const TNetworkStates& states = services_->CurrentNetworkStates();
  if (states.CurrentPipeIdSelected > 0) {
    services_->ZoomtoPipe();
  } else if (states.CurrentNodeIdSelected > 0) {
    services_->ZoomtoNode();
  }
}

// Opens the pump dialog for the pipe of the row. The pipe has to carry a pump, since Pump is
// dereferenced for the call. Whatever the dialog returns, the sheet is filled again from the
// network afterwards, and cut to the drawing's selection when that is what narrows it.
void TPipeDataForm::ViewEditPump(int Row) {
  const int id = RowId(Row);
  if (id <= 0 || pumpDataForm_ == nullptr || network_ == nullptr || pumpDatabase_ == nullptr || services_ == nullptr)
    return;
  const TPipe& pipe = network_->GetPipe(id);
  const std::optional<TPumpEdit> edit = pumpDataForm_->OpenForm(*pumpDatabase_, *pipe.Pump, id, pipe, *network_, false);
  // A pump saved is drawn as the edit it is; the rows kept to the drawing's
  // selection need no second drawing.
  TChange shown = TChange::Data;
  if (edit && edit->Delete) {
    // The pump dialog's delete would take the pump off: the grid keeps it.
    ConfirmationOk(prompt_, kPumpNotDeletedMessage);
  } else if (edit) {
    Edits().ApplyGridPump(id, *edit);
    shown = TChange::None;
  }
  PopulateStringGridFromSelectedTab();
  if (!criteriaFilterAvailable_) RemoveRowsOfUnselectedItems(shown);
}

// ---- Cell edits ----

void TPipeDataForm::SetCellText(int Col, int Row, const std::string& Text) {
  if (Row < grid_.RowCount() && Col < grid_.ColCount()) grid_.Cells(Col, Row) = Text;
  const QSignalBlocker blocker(table_);
  table_->SetCell(Col, Row, Text);
  if (editor_ != nullptr && editorCol_ == Col && editorRow_ == Row) editor_->setText(QString::fromStdString(Text));
}

QLineEdit* TPipeDataForm::CellEditor() const {
  // A closed editor waits for its deletion: it is no longer the cell's.
  if (editor_ == nullptr || table_->indexWidget(table_->model()->index(editorRow_, editorCol_)) != editor_)
    return nullptr;
  return editor_;
}

void TPipeDataForm::LeaveEditing() {
  if (editor_ == nullptr) return;
  // Closing it judges its text (EditorClosing); Qt may have closed it
  // already (an editor opened on another cell).
  if (table_->indexWidget(table_->model()->index(editorRow_, editorCol_)) == editor_) table_->CloseEditor(editor_);
  editor_ = nullptr;
}

// Notes what a refusal needs later: the cell, its text and a snapshot of the item as it was before
// the first keystroke. editorJudgedText_ is emptied, since nothing typed in this editor has been
// judged yet.
void TPipeDataForm::EditorOpened(QLineEdit* Editor, int ACol, int ARow) {
  editor_ = Editor;
  editorCol_ = ACol;
  editorRow_ = ARow;
  if (ARow < grid_.RowCount() && ACol < grid_.ColCount()) EditGridOldCellText = grid_.Cells(ACol, ARow);
  editorOldText_ = EditGridOldCellText;
  editorJudgedText_.reset();
  editSnapshot_ = network_ != nullptr ? TakeCellEditSnapshot(*network_, Sheet(), RowId(ARow)) : TCellEditSnapshot{};
}

void TPipeDataForm::EditorClosing(QLineEdit* Editor) {
  // An earlier editor may be destroyed after a new one has opened; its text must not be judged
  // against the new editor's cell.
  if (Editor != editor_) return;
  // Cleared before the judging, so that later steps do not write into an editor that is closing.
  editor_ = nullptr;
  const std::string text = Editor->text().toStdString();
  // A text already judged on commit is not judged again, which would show the same box twice.
  if (destroying_ || (editorJudgedText_ && *editorJudgedText_ == text)) return;
  // The sheet and row may have been refilled already: the cell is the one
  // the editor was opened on.
  JudgeLeftCell(editSnapshot_.Sheet, editorCol_, editorRow_, editSnapshot_.Id, editorOldText_, text);
}

// Boxes, and writes that may close the editor, wait until the editor's own
// signal or event has returned: a box's loop closes and deletes the editor
// that lost the focus to it.
void TPipeDataForm::AfterEditorSignal(std::function<void()> Step) {
  // Queued steps run in the order they were added. Qt drops those still waiting when the form is
  // destroyed, so a step may use the form's members.
  QMetaObject::invokeMethod(this, std::move(Step), Qt::QueuedConnection);
}

// Builds the refusal from the cell as the sheet shows it now. A null Message puts the old text
// back without a box.
void TPipeDataForm::RefuseCellEdit(int ACol, int ARow, const char* Message) {
  std::optional<std::string> message;
  if (Message != nullptr) message = Message;
  RefuseCellEdit({Sheet(), ACol, ARow, RowId(ARow), EditGridOldCellText, {}, message});
}

void TPipeDataForm::RefuseCellEdit(TCellRefusal Refusal) {
  // The snapshot is used only if it was taken for the same sheet and item. It is copied now,
  // because another editor could replace editSnapshot_ before the queued step runs.
  if (editSnapshot_.Sheet == Refusal.Sheet && editSnapshot_.Id == Refusal.Id) Refusal.Snapshot = editSnapshot_;
  AfterEditorSignal([this, Refusal] { ApplyCellRefusal(Refusal); });
}

// Finds the row an item has now, or -1 if it is not listed. The noted row is tried first; if it no
// longer fits, the rows are searched, also on another sheet of the same kind, pipes or nodes. If
// pipe 12 was edited in row 5 and row 3 has since been struck out, the search finds it in row 4.
int TPipeDataForm::ShownRowOf(int TheSheet, int Id, int Row) const {
  if (Sheet() == TheSheet && RowId(Row) == Id) return Row;
  if (Id <= 0 || IsNodeSheet(Sheet()) != IsNodeSheet(TheSheet)) return -1;
  for (int row = 2; row < grid_.RowCount(); ++row) {
    if (RowId(row) == Id) return row;
  }
  return -1;
}

// The network is put back first, since the row is then read from it. The old text of the cell
// comes after that, or the row's refill would replace it. The box is last, because its loop lets
// other events run.
void TPipeDataForm::ApplyCellRefusal(const TCellRefusal& Refusal) {
  if (network_ == nullptr || services_ == nullptr) return;
  // The item's row wherever the sheet now shown lists it.
  const int row = ShownRowOf(Refusal.Sheet, Refusal.Id, Refusal.Row);
  Edits().RestoreGridCell(Refusal.Snapshot);
  if (Refusal.Snapshot.Id > 0 && row >= 0) ShowRowFromModel(row);
  // The column number means the same cell only on the sheet the edit was made on.
  if (row >= 0 && Sheet() == Refusal.Sheet) SetCellText(Refusal.Col, row, Refusal.OldText);
  if (Refusal.Message) ConfirmationOk(prompt_, *Refusal.Message);
}

void TPipeDataForm::ShowRowFromModel(int Row) {
  if (network_ == nullptr) return;
  const std::vector<std::string> texts = EditGridRowTexts(*network_, Sheet(), RowId(Row));
  // Starts at column 1: column 0 holds the id that RowId reads. The loop ends at the shorter of
  // the texts and the grid's columns.
  for (int col = 1; col < static_cast<int>(texts.size()) && col < grid_.ColCount(); ++col) {
    grid_.Cells(col, Row) = texts[static_cast<std::size_t>(col)];
    const QSignalBlocker blocker(table_);
    table_->SetCell(col, Row, texts[static_cast<std::size_t>(col)]);
  }
}

// Runs on every change of the editor's text and writes it to the network at once. A refused text
// is undone by a queued refusal, and an exception rebuilds the sheet from the network. An accepted
// text is kept as typed for now, while the row's other cells take the texts that came back with
// the result.
void TPipeDataForm::StringGridDataSetEditText(int ACol, int ARow, const std::string& Value) {
  if (network_ == nullptr || services_ == nullptr) return;
  using TOutcome = TCellEditResult::TOutcome;
  TCellEditResult result;
  try {
    result = Edits().TypeGridCell(Sheet(), ACol, RowId(ARow), Value, services_->PipeNominalSizeSet());
  } catch (const std::exception&) {
    // The grid is rebuilt: the text is not judged again when its editor
    // closes.
    if (editor_ != nullptr && editorCol_ == ACol && editorRow_ == ARow) editorJudgedText_ = Value;
    AfterEditorSignal([this] {
      ConfirmationOk(prompt_, kCellValueNotValidMessage);
      // The selected sheet is rebuilt.
      ClearStringGrid();
      PopulateStringGridFromSelectedTab();
      Report(TChange::Data);
    });
    return;
  }
  switch (result.Outcome) {
    case TOutcome::CannotEdit:
      RefuseCellEdit(ACol, ARow, kCellCannotBeEditedMessage);
      return;
    case TOutcome::Invalid:
      RefuseCellEdit(ACol, ARow, kCellValueNotValidMessage);
      return;
    case TOutcome::Restore:
      // An empty refusal text means that the old value comes back without a box.
      RefuseCellEdit(ACol, ARow, result.Refusal.empty() ? nullptr : result.Refusal.c_str());
      return;
    case TOutcome::Nothing:
    case TOutcome::Written:
      break;
  }
  if (ARow < grid_.RowCount() && ACol < grid_.ColCount()) grid_.Cells(ACol, ARow) = Value;
  {
    const QSignalBlocker blocker(table_);
    table_->SetCell(ACol, ARow, Value);
  }
  // The row's other cells follow at once; the edited one is rewritten (and
  // the vacuum told) once the editor's signal has returned.
  std::vector<std::pair<int, std::string>> own;
  for (auto& [col, text] : result.Cells) {
    // Setting this column now would replace the text under the user's caret while the editor's
    // signal is still running, so it is held back.
    if (col == ACol) {
      own.emplace_back(col, std::move(text));
    } else {
      SetCellText(col, ARow, text);
    }
  }
  if (!own.empty() || result.Vacuum) {
    const int sheet = Sheet();
    const int id = RowId(ARow);
    const bool vacuum = result.Vacuum;
    AfterEditorSignal([this, sheet, id, ARow, own, vacuum] {
      // By the time this runs the user may have changed the sheet or the rows. The texts are set
      // only if the same item still stands in the row.
      if (Sheet() == sheet && RowId(ARow) == id) {
        for (const auto& [col, text] : own) SetCellText(col, ARow, text);
      }
      if (vacuum) prompt_.Information(kVacuumMessage);
    });
  }
}

void TPipeDataForm::StringGridDataCommitEdit(int ACol, int ARow, const std::string& Value) {
  const bool editorsCell = editor_ != nullptr && editorCol_ == ACol && editorRow_ == ARow;
  // Noted before judging, so that EditorClosing finds the same text and leaves it alone.
  if (editorsCell) editorJudgedText_ = Value;
  JudgeLeftCell(Sheet(), ACol, ARow, RowId(ARow), editorsCell ? editorOldText_ : EditGridOldCellText, Value);
}

// Decides what becomes of a text when its cell is left: refused with a box, put back silently, or
// kept. Sheet and id are passed in, not read from the grid, because the sheet may have changed
// since the editor was opened.
void TPipeDataForm::JudgeLeftCell(int TheSheet, int ACol, int ARow, int Id, const std::string& OldText,
                                  const std::string& Value) {
  if (network_ == nullptr) return;
  switch (EditGridCellCommit(*network_, TheSheet, ACol, Id, Value)) {
    case TCellCommit::Refuse: {
      // A value refused for what it relates to on the pipe says so as the
      // item dialogs do.
      bool valid = true;
      const double value = TextToReal(Value, valid, true, true);
      // A text that does not read as a number has no relation to test and gets the general
      // message.
      std::string refused = valid ? EditGridRelationRefusal(*network_, TheSheet, ACol, Id, value) : std::string();
      if (refused.empty()) refused = kCellValueNotValidMessage;
      RefuseCellEdit({TheSheet, ACol, ARow, Id, OldText, {}, refused});
      return;
    }
    case TCellCommit::Restore:
      RefuseCellEdit({TheSheet, ACol, ARow, Id, OldText, {}, std::nullopt});
      return;
    case TCellCommit::Keep:
      break;
  }
  if (Id <= 0) return;
  // The row as the sheet shows it: the typed "300" becomes "300.000".
  AfterEditorSignal([this, TheSheet, Id, ARow] {
    // The row is rewritten only if it still shows the same item; otherwise the texts of another
    // sheet or item would be touched.
    if (Sheet() == TheSheet && RowId(ARow) == Id) ShowRowFromModel(ARow);
  });
}

// ---- Filtering ----

bool TPipeDataForm::AnythingSelectedOnDrawing() const {
  return network_ != nullptr && (network_->GetNumberOfNodesSelected() > 0 || network_->GetPipeSelectedCount() > 0);
}

// The filter boxes are offered only if nothing was selected at the opening, so under them a
// selection is taken to come from the filter.
bool TPipeDataForm::IsFilteredByCriteria() const { return criteriaFilterAvailable_ && AnythingSelectedOnDrawing(); }

void TPipeDataForm::PopulateFilterBoxesFromSelectedTab() {
  comboBoxShowCriteria_->setCurrentIndex(0);
  editShowValue_->clear();
  comboBoxShowColumn_->clear();
  for (const TFilterColumn& column : FilterColumns(Sheet())) comboBoxShowColumn_->addItem(column.Name);
  comboBoxShowColumn_->setCurrentIndex(0);
  FitListToEntries(*comboBoxShowColumn_);
}

void TPipeDataForm::PopulateUpdateColumnsFromSelectedTab() {
  editUpdateValue_->clear();
  comboBoxUpdateColumn_->clear();
  for (const std::string& entry : UpdateColumns(Sheet())) comboBoxUpdateColumn_->addItem(QString::fromStdString(entry));
  comboBoxUpdateColumn_->setCurrentIndex(0);
  FitListToEntries(*comboBoxUpdateColumn_);
}

// Settles at the opening how rows are narrowed. If something is selected on the drawing, the
// sheets list the selected items and the filter boxes are hidden; otherwise the boxes are offered,
// switched off.
void TPipeDataForm::ShowHideFilterAsNeeded() {
  panelFilter_->show();
  panelDrawingSelection_->hide();
  // Has to be false before RemoveRowsOfUnselectedItems, which returns at once when the filter
  // boxes are in use.
  criteriaFilterAvailable_ = false;
  if (AnythingSelectedOnDrawing()) {
    checkBoxFilter_->setEnabled(false);
    RemoveRowsOfUnselectedItems(TChange::View);
    panelFilter_->hide();
    panelDrawingSelection_->show();
  } else {
    criteriaFilterAvailable_ = true;
    checkBoxFilter_->setEnabled(true);
    checkBoxFilter_->setChecked(false);
    // setChecked does not emit clicked, so the handler is called directly to disable the boxes and
    // fill the sheet.
    CheckBoxFilterClick();
  }
}

void TPipeDataForm::CheckBoxFilterClick() {
  if (!checkBoxFilter_->isEnabled()) return;
  const bool on = checkBoxFilter_->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{comboBoxShowColumn_, comboBoxShowCriteria_, editShowValue_, bitBtnShowRows_}) {
    w->setEnabled(on);
  }
  // Ticking the box just opens the filter boxes; the rows stay until Show Rows is pressed.
  // Unticking lists the whole sheet again and drops the selection that the filter made.
  if (on) {
    if (isVisible()) comboBoxShowColumn_->showPopup();
    return;
  }
  PopulateStringGridFromSelectedTab();
  DeselectAllItems();
}

void TPipeDataForm::ShowFilteringMessage(bool Show) {
  if (!Show) {
    formMessage_.CloseMessage();
    return;
  }
  formMessage_.PlaceMessage(TMessagePlacement::CenterOn(Geometry()));
  formMessage_.ShowMessage(kFilteringMessage);
}

void TPipeDataForm::BitBtnShowRowsClick() {
  trackSelection_ = false;
  ShowFilteringMessage(true);
  table_->setEnabled(false);
  // The whole sheet is filled again first. The criterion is then tested on all of its rows, not on
  // those an earlier filter left.
  PopulateStringGridFromSelectedTab();
  FilterStringGridForSelectedTabAndFilterColumn();
  table_->setEnabled(true);
  FitLastColumnWidth();
  ShowFilteringMessage(false);
  // The rows that remain become the selection on the drawing, so this has to follow the filtering.
  SelectItemsOfListedRows();
  trackSelection_ = true;
}

void TPipeDataForm::FilterStringGridForSelectedTabAndFilterColumn() {
  const int sheet = Sheet();
  const int col = GetFilterColumnNumberForSelectedTab(sheet, comboBoxShowColumn_->currentIndex());
  // A negative column means that there is nothing to filter by, and the full sheet stays.
  if (col < 0) return;
  const auto criterion = static_cast<TFilterCriterion>(std::max(0, comboBoxShowCriteria_->currentIndex()));
  const std::string value = editShowValue_->text().toStdString();
  int row = 2;
  while (row < grid_.RowCount()) {
    std::string cell = col < grid_.ColCount() ? grid_.Cells(col, row) : std::string();
    // Material and schedule are matched together.
    if (sheet == SheetPipes && col == 3) cell += "/" + grid_.Cells(4, row);
    // The row number moves on only when a row is kept. After a deletion the next row has moved up
    // into the same number and would be skipped otherwise.
    if (FilterKeepsRow(criterion, cell, value)) {
      ++row;
    } else {
      DeleteGridRow(row);
      if (grid_.RowCount() <= 2) break;
      if (row >= grid_.RowCount()) break;
    }
  }
  ShowGridInTable();
}

// Moves the rows below up by one and drops the last. With 7 rows, deleting row 4 moves row 5 to 4
// and row 6 to 5 and leaves 6. Heading rows are refused. The table is not touched, so callers
// finish with ShowGridInTable.
void TPipeDataForm::DeleteGridRow(int Row) {
  const bool entered = entered_;
  entered_ = false;
  if (grid_.RowCount() > 2 && Row >= 2 && Row < grid_.RowCount()) {
    for (int r = Row; r + 1 < grid_.RowCount(); ++r) {
      for (int col = 0; col < grid_.ColCount(); ++col) grid_.Cells(col, r) = std::move(grid_.Cells(col, r + 1));
    }
    grid_.SetRowCount(grid_.RowCount() - 1);
  }
  entered_ = entered;
}

// Strikes out the rows whose pipe or node is not selected on the drawing, then shows the grid and
// reports the given change. It does nothing under the filter boxes.
void TPipeDataForm::RemoveRowsOfUnselectedItems(TChange shown) {
  if (criteriaFilterAvailable_ || network_ == nullptr) return;
  const bool nodes = IsNodeSheet(Sheet());
  int row = 2;
  while (row < grid_.RowCount()) {
    const int id = RowId(row);
    // A row without an id stands for no item and is kept; the test also keeps GetNode and GetPipe
    // from being asked for id 0.
    const bool selected = id <= 0 || (nodes ? network_->GetNode(id).Selected : network_->GetPipe(id).Selected);
    if (selected) {
      ++row;
    } else {
      DeleteGridRow(row);
      if (grid_.RowCount() <= 2) break;
    }
  }
  ShowGridInTable();
  Report(shown);
}

void TPipeDataForm::DeselectAllItems() {
  if (network_ == nullptr || services_ == nullptr) return;
  Edits().DeselectAllItems();
}

void TPipeDataForm::SelectItemsOfListedRows() {
  if (network_ == nullptr || services_ == nullptr) return;
  std::vector<int> ids;
  for (int row = 2; row < grid_.RowCount(); ++row) {
    if (const int id = RowId(row); id > 0) ids.push_back(id);
  }
  // The sheet's kind tells whether the ids are those of nodes or of pipes; the numbers alone do
  // not.
  Edits().SelectListedItems(IsNodeSheet(Sheet()), ids);
}

// ---- Bulk update ----

void TPipeDataForm::RefillKeepingFilter() {
  if (criteriaFilterAvailable_) {
    if (checkBoxFilter_->isChecked()) {
      if (!editShowValue_->text().trimmed().isEmpty()) {
        BitBtnShowRowsClick();
      } else {
        checkBoxFilter_->setChecked(false);
        CheckBoxFilterClick();
      }
    } else {
      PopulateStringGridFromSelectedTab();
    }
  } else {
    PopulateStringGridFromSelectedTab();
    RemoveRowsOfUnselectedItems(TChange::Data);
  }
}

void TPipeDataForm::Report(TChange what) {
  // TChange::None lets a caller go through the same steps without a second redraw.
  if (services_ != nullptr && what != TChange::None) services_->DialogChanged(what);
}

// Sets one value in the listed rows after a question. The ids come from the rows now in the grid,
// so a filter limits what is changed. A refusal and an exception end the same way, with a message
// and the grid left as it is.
void TPipeDataForm::BitBtnUpdateRowsClick() {
  if (network_ == nullptr || services_ == nullptr) return;
  const int sheet = Sheet();
  const int entry = comboBoxUpdateColumn_->currentIndex();
  const std::string value = editUpdateValue_->text().toStdString();
  if (!prompt_.YesNo(UpdateRowsQuestion(sheet, entry, value))) return;
  formMessage_.ShowMessage(kUpdatingRowsMessage);
  table_->setEnabled(false);
  std::vector<int> ids;
  for (int row = 2; row < grid_.RowCount(); ++row) {
    if (const int id = RowId(row); id > 0) ids.push_back(id);
  }
  bool ok = false;
  try {
    ok = Edits().UpdateGridRows(sheet, entry, ids, value);
  } catch (const std::exception&) {
    ok = false;
  }
  table_->setEnabled(true);
  formMessage_.CloseMessage();
  if (!ok) {
    // A reason found in how the value relates to the listed pipes is shown first; if there is
    // none, the general text names the entry and value.
    const std::string refused = EditGridBulkRelationRefusal(*network_, sheet, entry, ids, value);
    ConfirmationOk(prompt_, refused.empty() ? UpdateValueNotValidMessage(sheet, entry, value) : refused);
    return;
  }
  // The new values may change which rows meet the criterion, so the filter is applied afresh.
  RefillKeepingFilter();
}

// ---- Placing and docking ----

namespace {

TDockFrame PipeFrameOf(IMainWindowServices& services) {
  return TDockFrame{PipeToBounds(services.MainWindowFrame()), services.PanelLeftWidth(), services.NetworkImageWidth()};
}

}  // namespace

void TPipeDataForm::PositionEditGridAsNeeded() {
  if (services_ == nullptr || network_ == nullptr) return;
  TDockBounds bounds;
  // The stored or docked bounds are used only if the placing succeeds and they have a real size;
  // otherwise the window stays where it is.
  if (Edits().PlaceGridWindow(TGridWindow::EditGrid, PipeFrameOf(*services_), isMaximized() || isMinimized(),
                              PipeToBounds(Geometry()), bounds) &&
      bounds.Width > 0 && bounds.Height > 0) {
    // Set before setGeometry, so that move and resize events sent during the call match it and are
    // not taken for the user's.
    placed_ = QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    setGeometry(placed_);
    // Read back because the window system may have adjusted the bounds; the adjusted ones are what
    // later events are compared with.
    placed_ = geometry();
  }
}

void TPipeDataForm::DockEditGridForm(TDockPosition Position) {
  if (services_ == nullptr || network_ == nullptr) return;
  // The present bounds go in and the docked ones come out of the same variable. When docking is
  // refused the window is not moved.
  TDockBounds bounds = PipeToBounds(Geometry());
  if (!Edits().DockGridWindow(TGridWindow::EditGrid, Position, PipeFrameOf(*services_), isVisible(), bounds)) {
    return;
  }
  placed_ = QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  setGeometry(placed_);
  placed_ = geometry();
  update();
}

void TPipeDataForm::UserMovedOrResized() {
  // Bounds equal to placed_ are those the form gave itself. Others come from the user and are
  // passed on to be noted for the edit grid.
  if (!isVisible() || network_ == nullptr || services_ == nullptr || geometry() == placed_) return;
  placed_ = geometry();
  Edits().GridWindowMovedByUser(TGridWindow::EditGrid, PipeToBounds(Geometry()));
}

void TPipeDataForm::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  UserMovedOrResized();
}

void TPipeDataForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  UserMovedOrResized();
  // The last column takes up whatever width the window has gained or lost.
  FitLastColumnWidth();
}

// ---- Units and spreadsheets ----

void TPipeDataForm::AfterUnitChange() {
  ClearStringGrid();
  PopulateStringGridFromSelectedTab();
  if (!criteriaFilterAvailable_) RemoveRowsOfUnselectedItems(TChange::Data);
  Report(TChange::Data);
}

void TPipeDataForm::ImperialUnitsClick() {
  // false asks for the imperial preset and true for the metric one. When the call returns false
  // the sheet is left alone.
  if (services_ != nullptr && services_->ChangeUnitsPreset(false)) AfterUnitChange();
}

void TPipeDataForm::MetricUnitsClick() {
  if (services_ != nullptr && services_->ChangeUnitsPreset(true)) AfterUnitChange();
}

// Opens the units page of the configuration dialog and then rebuilds the sheet even when nothing
// was changed, since the editor's options are applied in either case. The result decides whether
// the main window is told of changed data or of a changed view.
void TPipeDataForm::SpecifyUnitsClick() {
  if (network_ == nullptr || services_ == nullptr || configForm_ == nullptr || pumpDatabase_ == nullptr) return;
  TNetworkStates& states = services_->CurrentNetworkStates();
  // Both ids are noted because ClearStringGrid sets them to 0; they are put back once the sheet is
  // filled.
  const int node = states.CurrentNodeIdSelected;
  const int pipe = states.CurrentPipeIdSelected;
  // The configuration dialog edits the shown system itself.
  const TNetwork& network = services_->CurrentNetwork();
  const bool changed =
      configForm_->openForm(TConfigTabs::ConfigUnits, network.ConfigOptions, network, *pumpDatabase_, false, false);
  const TChange shown = changed ? TChange::Data : TChange::View;
  PositionEditGridAsNeeded();
  services_->ApplyConfigEditorOptions();
  ShowFilteringMessage(true);
  trackSelection_ = false;
  ClearStringGrid();
  PopulateStringGridFromSelectedTab();
  // The filter is applied directly and not through Show Rows, so the selection on the drawing is
  // not made again.
  if (criteriaFilterAvailable_ && checkBoxFilter_->isChecked()) {
    FilterStringGridForSelectedTabAndFilterColumn();
  } else if (!criteriaFilterAvailable_) {
    RemoveRowsOfUnselectedItems(shown);
  }
  states.CurrentNodeIdSelected = node;
  states.CurrentPipeIdSelected = pipe;
  trackSelection_ = true;
  ShowFilteringMessage(false);
  Report(shown);
}

void TPipeDataForm::SaveToExcelClick() {
  // grid_ is what gets written, so rows struck out by a filter are not in the spreadsheet. The
  // name table needs an entry for every sheet number.
  SaveGridToExcelCommand(grid_, kEditGridSpreadsheetNames[static_cast<std::size_t>(Sheet())], fileDialogs_, prompt_);
}

void TPipeDataForm::ExportToExcelClick() {
  ExportGridToExcelCommand(grid_, kEditGridSpreadsheetNames[static_cast<std::size_t>(Sheet())], desktop_, prompt_);
}

}  // namespace corvane
