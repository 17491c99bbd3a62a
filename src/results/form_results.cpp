/*
 * Shows one network's results on tabs over a text grid, with sorting, zooming, docking, unit
 * changes and export. The grid holds the data: a tab change refills it from the network and
 * ShowGridInTable copies it to the table widget, so a change to the grid must be shown again.
 * Selection runs both ways: a click stores the row's id in the shared network states, and a refill
 * or sort looks for the row of that id. Flags keep selections made by code apart from the user's.
 * SetNetwork has to come before the first refill.
 */
#include "results/form_results.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "engineering/input_validation.h"
#include "results/core/dock_placement.h"
#include "results/grid_spreadsheet_commands.h"
#include "widgets/model_colour.h"
#include "widgets/text_grid_table.h"

namespace corvane {

// The order must match the tab constants that UpdateResultsGrid switches on. The texts matter too:
// the sort rule recognises "Pipe Fittings" and "All Results" by caption.
const std::array<const char*, TFormResults::kTabCount> TFormResults::kTabCaptions = {
    "Pipes",  "Pumps",   "FCVs",        "PRVs",           "BPVs",          "Components", "Nodes",
    "Energy", "Factors", "Fluid Zones", "Pipe Materials", "Pipe Fittings", "All Results"};

namespace {

constexpr QRgb kWindowColour = 0xF7FCFF;  // $FFFCF7
constexpr int kDefaultRowHeight = 18;
// The right end of a heading cell that the sort marker covers.
constexpr int kSortMarkerRoom = 17;
constexpr const char* kSheetName = "Corvane - Results";
constexpr const char* kResultsScreenMessage =
    "This is a results screen and the values cannot be amended.\r\rPlease close this window and return to Design "
    "Mode to update the data values.";
constexpr const char* kPipeMaterialsMessage =
    "Some of the data shown on the this grid does not match. \r\rSpecifically, some of the internal diameter data "
    "does not match against the wall thickness and outer diameter data. In addition, this also indicates that the "
    "weight data may be incorrect.\r\rThis issue is likely to have happened due to direct user amendment of internal "
    "diameters without use of the Pipe Database Manager.\r\rNote: All calculations of flow and pressures are "
    "performed using the internal pipe diameters and are not affected by the outer diameter and wall thickness "
    "values.";

TWindowGeometry ToGeometry(const TDockBounds& b) { return {b.Left, b.Top, b.Width, b.Height}; }
TDockBounds ToBounds(const TWindowGeometry& g) { return {g.Left, g.Top, g.Width, g.Height}; }

}  // namespace

// The sheet's cells: the yellow current row, white data cells, id cells in
// the button face or their item's results colour, several lines inset 4, 2
// and 4 pixels, and the sort marker in the header row.
class TFormResults::TCellDelegate : public TTextGridDelegate {
 public:
  explicit TCellDelegate(TFormResults& form) : TTextGridDelegate(&form), form_(form) {}

  // Draws the whole cell without calling the base class, so background, cell lines and text all
  // come from here.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const int col = index.column();
    const int last = form_.LastFixedRow();
    const QPalette& palette = option.palette;
    QColor background = palette.color(QPalette::Button);
    if (row > last && col > 0) {
      // CurrentRow 0 means that no data row is current, since row 0 is a heading and cannot reach
      // this branch.
      background = row == form_.CurrentRow ? QColor(Qt::yellow) : QColor(Qt::white);
    } else if (row > last && col == 0) {
      background = IdColour(row).value_or(background);
    }
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setPen(palette.color(QPalette::Mid));
    // Lines are drawn at the right and bottom edges alone, so neighbouring cells share one line
    // instead of doubling it.
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    QString text = index.data(Qt::DisplayRole).toString();
    // The grid's texts break lines with a carriage return, while the painter breaks at a line
    // feed.
    text.replace('\r', '\n');
    // Headings are broken between words, clear of the sort marker.
    const bool heading = row <= last;
    // These insets must stay equal to HeadingInsetWidth, from which the heading heights are worked
    // out; otherwise the text would wrap differently from what was measured.
    const QRect inner = option.rect.adjusted(4, 2, row == 0 ? -kSortMarkerRoom : -4, 0);
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignTop | (heading ? Qt::TextWordWrap : 0), text);
    const int tab = form_.TabControlResultsGridIndex();
    // The two tabs left out are those whose sorting HeaderClick refuses. Columns 0 and 1 get the
    // marker even under an empty heading.
    if (row == 0 && tab != PipeFittings && tab != AllResults && (!text.isEmpty() || col <= 1)) {
      // The sort marker: a small pair of triangles at the right end.
      const int x = option.rect.right() - (kSortMarkerRoom - 1);
      // With the cell's right edge at 100, x is 84: both triangles span 84 to 92, the upper one 4
      // to 8 pixels below the cell's top and the lower one 10 to 14.
      const int y = option.rect.top() + 1;
      painter->setPen(Qt::NoPen);
      painter->setBrush(palette.color(QPalette::Dark));
      painter->drawPolygon(QPolygon({QPoint(x + 4, y + 3), QPoint(x + 8, y + 7), QPoint(x, y + 7)}));
      painter->drawPolygon(QPolygon({QPoint(x, y + 9), QPoint(x + 8, y + 9), QPoint(x + 4, y + 13)}));
    }
    painter->restore();
  }

 private:
  // An empty result means that the id cell keeps the button face. A colour is given when the tab
  // and the chosen colour item agree: items up to 10 belong to pipes and items from 11 to nodes,
  // so item 4 colours ids on the Pipes tab and none on the Nodes tab.
  std::optional<QColor> IdColour(int row) const {
    if (form_.network_ == nullptr || !form_.network_->ConfigOptions.UseResultsColors) return std::nullopt;
    if (row >= form_.grid_.RowCount()) return std::nullopt;
    const int id = GetCellIdValue(form_.grid_.Cells(0, row));
    if (id <= 0) return std::nullopt;
    const TNetwork& network = *form_.network_;
    const int item = network.GetResultsColorItemIndex(network.ConfigOptions.ResultsColorItem);
    const int tab = form_.TabControlResultsGridIndex();
    if (tab == Pipes && item <= 10) {
      // A closed pipe keeps the plain background instead of a colour from the value scale.
      if (network.IsPipeClosed(id)) return std::nullopt;
      // The value is worked out on the current tab's system, the one the
      // sheet shows.
      if (form_.services_ == nullptr || &form_.services_->CurrentNetwork() != form_.network_) return std::nullopt;
      const double value = form_.services_->GridEdits().ResultsColourPipeValue(id);
      return QColorOf(network.GetColorFromItemMinMaxValues(value));
    }
    if (tab == Nodes && item >= 11) {
      return QColorOf(network.GetColorFromItemMinMaxValues(network.GetResultsColorNodeItemValue(id)));
    }
    return std::nullopt;
  }

  TFormResults& form_;
};

// Builds the window in code: menu, tool bar, tabs, table and the empty grid. The services come
// later through SetMainWindowServices, so the handlers connected here must cope with a null
// services_ or network_.
TFormResults::TFormResults(IPrompt& prompt, IFileDialogs& fileDialogs, IDesktopServices& desktop, QWidget* parent)
    : QWidget(parent, Qt::Tool), prompt_(prompt), fileDialogs_(fileDialogs), desktop_(desktop) {
  setObjectName("FormResults");
  setWindowTitle("Corvane - Results");
  resize(901, 497);
  QFont font("Arial");
  font.setPixelSize(11);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(kWindowColour));
  setPalette(palette);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  auto action = [this](QWidget* owner, const char* name, const char* text, void (TFormResults::*slot)()) {
    auto* a = new QAction(text, owner);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    owner->addAction(a);
    return a;
  };
  QMenu* file = menu->addMenu("File");
  action(file, "SaveToExcel1", "Save To Excel...", &TFormResults::SaveToExcelClick);
  action(file, "ExportToExcel1", "Export To Excel", &TFormResults::ExportToExcelClick);
  file->addSeparator();
  action(file, "SavetoClipboard1", "Save to Clipboard", &TFormResults::SaveToClipboardClick);
  QMenu* units = menu->addMenu("Units");
  action(units, "ImperialUnits1", "Imperial Units", &TFormResults::ImperialUnitsClick);
  action(units, "MetricUnits1", "Metric Units", &TFormResults::MetricUnitsClick);
  action(units, "SpecifyUnits1", "Specify Units...", &TFormResults::SpecifyUnitsClick);

  auto* bar = new QToolBar(this);
  bar->setObjectName("ToolBarResults");
  bar->setIconSize(QSize(20, 18));
  // The slot is a template parameter, unlike that of the menu helper, because the docking and
  // undocking buttons pass lambdas rather than member functions.
  auto tool = [&](const char* name, const char* hint, QStyle::StandardPixmap icon, auto slot) {
    QAction* a = bar->addAction(style()->standardIcon(icon), hint);
    a->setObjectName(name);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  tool("ToolButtonSaveResults", "Save Results", QStyle::SP_DialogSaveButton, &TFormResults::SaveToExcelClick);
  tool("ToolButtonExportResults", "Export Results to Excel", QStyle::SP_ArrowRight, &TFormResults::ExportToExcelClick);
  tool("ToolButtonCopy", "Copy To Clipboard", QStyle::SP_FileDialogDetailedView, &TFormResults::SaveToClipboardClick);
  tool("ToolButtonUnits", "Change Display Units", QStyle::SP_FileDialogInfoView,
       &TFormResults::ChangeDisplayUnitsClick);
  bar->addSeparator();
  tool("ToolButtonDockBottom", "Dock Edit Grid to Base of Drawing Window", QStyle::SP_ArrowDown,
       [this] { DockResultsForm(TDockPosition::DockBottom); });
  tool("ToolButtonDockRight", "Dock Results Grid to Right of Drawing Window", QStyle::SP_ArrowForward,
       [this] { DockResultsForm(TDockPosition::DockRight); });
  bar->addSeparator();
  zoomTo_ = tool("ToolButtonZoomTo", "Zoom To Selected Item", QStyle::SP_FileDialogContentsView,
                 &TFormResults::ToolButtonZoomToClick);
  bar->addSeparator();
  QAction* undock =
      tool("ToolButtonUnDock", "UnDock Results to last position", QStyle::SP_TitleBarNormalButton, [this] {
        if (network_ == nullptr || services_ == nullptr) return;
        // The undocking comes first, because PositionFormAsNeeded then asks GridEdits for the
        // place the window is to take.
        services_->GridEdits().UndockGridWindow(TGridWindow::ResultsSheet);
        PositionFormAsNeeded(*network_);
      });
  undock->setVisible(false);
  panelResultsMsg_ = new QLabel(
      "* Inlet and Outlet Pressure are not calculated unless the FCV is positioned at end of the pipe.", bar);
  panelResultsMsg_->setObjectName("PanelResultsMsg");
  // The tool bar shows its widgets through their actions.
  panelResultsMsgAction_ = bar->addWidget(panelResultsMsg_);
  panelResultsMsgAction_->setVisible(false);
  layout->addWidget(bar);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabControlResultsGrid");
  // The padding is for the widget alone; code that compares captions uses the unpadded
  // kTabCaptions.
  for (const char* caption : kTabCaptions) tabs_->addTab(QString("  %1  ").arg(caption));
  tabs_->setExpanding(false);
  // Connected after the tabs are added, because the first added tab becomes current and emits this
  // signal before table_ exists.
  connect(tabs_, &QTabBar::currentChanged, this, [this] { UpdateResultsGrid(); });
  layout->addWidget(tabs_);

  table_ = new TTextGridTable(this);
  table_->setObjectName("StringGridResults");
  table_->setItemDelegate(new TCellDelegate(*this));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  layout->addWidget(table_, 1);
  // The heading rows are ordinary table rows, so a press on one arrives here and means a sort.
  // Presses in the id column are handled here too, while the data columns are left to
  // currentCellChanged, so one click is not handled twice.
  connect(table_, &QTableWidget::cellPressed, this, [this](int row, int col) {
    if (row <= LastFixedRow()) {
      StringGridResultsHeaderClick(col);
    } else if (col == 0) {
      StringGridResultsSelectCell(0, row);
    }
  });
  // The flag is off while code moves the current cell, so that a refill or a row lookup is not
  // taken for a choice by the user.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    if (selectionEventEnabled_ && row > LastFixedRow() && col > 0) StringGridResultsSelectCell(col, row);
  });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { StringGridResultsDblClick(); });
  // Both objects are needed: key presses go to the table itself, wheel and mouse events to its
  // viewport.
  table_->installEventFilter(this);
  table_->viewport()->installEventFilter(this);
  // A sideways scroll makes the new left column the current column.
  connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int left) { CurrentCol = left; });

  grid_.SetSize(kColumns, 5000);
  grid_.SetFixedCols(1);
  grid_.SetFixedRows(2);
  for (int col = 0; col < kColumns; ++col) grid_.SetColWidth(col, 86);
}

TFormResults::~TFormResults() = default;

// The pointers are kept as given and not deleted here, so both objects must outlive their use by
// this window. Null is allowed; the commands that need them then do nothing.
void TFormResults::SetMainWindowServices(IMainWindowServices* services, IConfigForm* configForm) {
  services_ = services;
  configForm_ = configForm;
}

// An index, not a count: the Energy tab has three heading rows, 0 to 2, so its data begins at row
// 3.
int TFormResults::LastFixedRow() const { return TabControlResultsGridIndex() == Energy ? 2 : 1; }

// Works by exclusion, so a newly added tab is treated as having pipe ids in column 0 unless it is
// named here.
bool TFormResults::IsPipeIdTab() const {
  const int tab = TabControlResultsGridIndex();
  return tab != Nodes && tab != FluidZones && tab != AllResults;
}

// Returns 0 for text that is not a whole number and for zero or negative numbers. Callers
// therefore test for an id above 0 before using it.
int TFormResults::GetCellIdValue(const std::string& CellString) {
  bool valid = true;
  const int id = TextToInteger(CellString, valid, false, false);
  return valid && id > 0 ? id : 0;
}

// Counts carriage returns at 16 pixels a line: "a\rb" gives 32, while "a\r" and "a\r\n" give 16.
// An empty cell gives 18, so a row with an empty cell is at least that high.
int TFormResults::GetCellHeight(const TStringGrid& AGrid, int ACol, int ARow) {
  const std::string& text = AGrid.Cells(ACol, ARow);
  if (text.empty()) return kDefaultRowHeight;
  int lines = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r') {
      // A break at the very end opens no line.
      if (at + 1 < text.size() && !(text[at + 1] == '\n' && at + 2 == text.size())) ++lines;
    }
  }
  return 16 * lines;
}

// Keeps the address without copying the network or refilling the sheet, so the network must stay
// alive and UpdateResultsGrid must follow to show it.
void TFormResults::SetNetwork(const TNetwork& TheNetwork) {
  network_ = &TheNetwork;
  grid_.SetFixedCols(1);
  grid_.SetFixedRows(2);
}

void TFormResults::ClearResultsGrid() {
  grid_.ClearCells();
  CurrentRow = 0;
  CurrentCol = 0;
  // Starts at column 2, so the first two columns keep their widths through a refill.
  for (int col = 2; col < kColumns; ++col) grid_.SetColWidth(col, 90);
  sortDirections_.Clear();
  // The change of current cell is reported with row -1, which the handler's test against the fixed
  // rows ignores.
  table_->setCurrentCell(-1, -1);
}

// Refills the sheet for the current tab: the selected ids are noted, the grid is cleared and
// filled, the table is shown from its start, the ids are put back and the row of the selected item
// is looked up. Without a network it does nothing.
void TFormResults::UpdateResultsGrid() {
  if (network_ == nullptr) return;
  const TNetwork& network = *network_;
  const bool enabled = selectionEventEnabled_;
  // Off until the table is filled and placed, so that cell changes on the way do not overwrite the
  // selected ids.
  selectionEventEnabled_ = false;
  TNetworkStates* states = services_ != nullptr ? &services_->CurrentNetworkStates() : nullptr;
  const int pipeId = states != nullptr ? states->CurrentPipeIdSelected : 0;
  const int nodeId = states != nullptr ? states->CurrentNodeIdSelected : 0;
  {
    // The braces limit the bracket to the refill; it ends before the window is placed and a row is
    // selected.
    const TStringGrid::TUpdateBracket bracket(grid_);
    ClearResultsGrid();
    grid_.SetFixedCols(1);
    const int tab = TabControlResultsGridIndex();
    panelResultsMsgAction_->setVisible(tab == FCVs && !network.IsAllGasSystem());
    const bool decimals = network.ConfigOptions.OverrideDecimalsOnResultsSheet;
    int finish = 0;
    grid_.SetFixedRows(tab == Energy ? 3 : tab == AllResults ? 1 : 2);
    switch (tab) {
      case Pipes:
        network.PopulateStringGridPipeSummaryResults(grid_, 0, finish, decimals);
        break;
      case Pumps:
        network.PopulateStringGridPumpResults(grid_, 0, finish, decimals);
        break;
      case FCVs:
        network.PopulateStringGridFCVResults(grid_, 0, finish, decimals);
        break;
      case PRVs:
        network.PopulateStringGridPRVResults(grid_, 0, finish, decimals);
        break;
      case BPVs:
        network.PopulateStringGridBPVResults(grid_, 0, finish, decimals);
        break;
      case Components:
        network.PopulateStringGridComponentResults(grid_, 0, finish, decimals);
        break;
      case Nodes:
        network.PopulateStringGridNodeResults(grid_, 0, finish, decimals);
        break;
      case Energy:
        network.PopulateStringGridEnergyResults(grid_, 0, finish, decimals);
        break;
      case Factors:
        network.PopulateStringGridPipeFactorResults(grid_, 0, finish, decimals);
        break;
      case FluidZones:
        network.PopulateStringGridFluidResults(grid_, 0, finish, decimals);
        break;
      case PipeMaterials:
        network.PopulateStringGridPipeMaterialResults(grid_, 0, finish, decimals);
        break;
      case PipeFittings:
        network.PopulateStringGridFittingResults(grid_, 0, finish, decimals);
        break;
      default:
        network.PopulateStringGridAllResults(grid_, 3, 0, finish, decimals);
        break;
    }
    // Set a second time so that ShowGridInTable sees this count whatever the fill did to it.
    grid_.SetFixedRows(tab == Energy ? 3 : tab == AllResults ? 1 : 2);
    ShowGridInTable();
    // Every table opens at its first row and column.
    table_->SetLeftColTopRow(grid_.FixedCols(), grid_.FixedRows());
    if (tab == PipeMaterials && !network.CheckDiameterDataMatchOk()) prompt_.Information(kPipeMaterialsMessage);
  }
  // Showing the table can move the horizontal scroll bar, whose signal writes CurrentCol, so both
  // are set back to 0 afterwards.
  CurrentRow = 0;
  CurrentCol = 0;
  if (states != nullptr) {
    states->CurrentPipeIdSelected = pipeId;
    states->CurrentNodeIdSelected = nodeId;
  }
  // The button stays off until the mouse moves over the table, when eventFilter enables it if a
  // pipe or node is selected.
  zoomTo_->setEnabled(false);
  selectionEventEnabled_ = enabled;
  PositionFormAsNeeded(network);
  if (pipeId > 0 || nodeId > 0) DisplayRowWithSelectedId();
}

void TFormResults::ShowGridInTable() {
  table_->ShowGrid(grid_);
  // Headings show whole: broken between words inside their column, which is
  // widened only for a word longer than it (the grid keeps its widths for
  // the spreadsheets); the heading rows grow to their lines.
  const QFontMetrics metrics(table_->font());
  const int fixedRows = std::min(grid_.FixedRows(), grid_.RowCount());
  for (int col = 0; col < grid_.ColCount() && col < table_->columnCount(); ++col) {
    if (table_->isColumnHidden(col)) continue;
    int needed = 0;
    for (int row = 0; row < fixedRows; ++row) {
      QString text = QString::fromStdString(grid_.Cells(col, row));
      // A line break separates words just as a space does, so the longest single word decides the
      // width.
      text.replace('\r', ' ');
      for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        // A word 80 pixels wide in row 0 needs 80 + 21 = 101, so a column of 90 is widened to 101.
        needed = std::max(needed, metrics.horizontalAdvance(word) + HeadingInsetWidth(row));
      }
    }
    if (table_->columnWidth(col) < needed) table_->setColumnWidth(col, needed);
  }
  // Every row as high as its highest cell.
  for (int row = 0; row < grid_.RowCount(); ++row) {
    int height = 0;
    for (int col = 0; col < kColumns && col < grid_.ColCount(); ++col) {
      height = std::max(height, GetCellHeight(grid_, col, row));
      if (row < fixedRows && col < table_->columnCount() && !table_->isColumnHidden(col)) {
        height = std::max(height, HeadingHeight(metrics, col, row));
      }
    }
    if (table_->rowHeight(row) != height) table_->setRowHeight(row, height);
  }
}

// The left and right insets of a heading as paint draws them: 4 + 17 = 21 in row 0, where the sort
// marker stands, and 4 + 4 = 8 in the rows below.
int TFormResults::HeadingInsetWidth(int Row) { return 4 + (Row == 0 ? kSortMarkerRoom : 4); }

// Measures the heading wrapped as paint will wrap it and returns 16 pixels a line, the same unit
// as GetCellHeight. An empty heading returns 0 and so does not affect the row.
int TFormResults::HeadingHeight(const QFontMetrics& Metrics, int Col, int Row) const {
  QString text = QString::fromStdString(grid_.Cells(Col, Row));
  if (text.isEmpty()) return 0;
  text.replace('\r', '\n');
  // A break at the very end opens no line.
  while (text.endsWith('\n')) text.chop(1);
  const int width = table_->columnWidth(Col) - HeadingInsetWidth(Row);
  // The width is kept at 1 or more for columns narrower than their insets, and the large height
  // leaves the wrapped text room to grow.
  const QRect used = Metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text);
  // Rounds up to whole lines: with a line spacing of 13, a height of 26 gives (26 + 12) / 13 = 2
  // lines and so 32 pixels.
  const int lines = (used.height() + Metrics.lineSpacing() - 1) / Metrics.lineSpacing();
  return 16 * std::max(1, lines);
}

// Makes a row current on behalf of the program. Events are off while the table's cell moves, and
// StringGridResultsSelectCell is then called once directly to update the ids and status bar.
// Zooming is off during that call, so a lookup does not move the drawing. A row of 0 or less is
// recorded and nothing else happens.
void TFormResults::MakeRowCurrent(int Row) {
  CurrentRow = Row;
  if (Row <= 0) return;
  const bool enabled = selectionEventEnabled_;
  selectCanZoom_ = false;
  selectionEventEnabled_ = false;
  // Column 0 holds the ids, so the cursor is put in column 1 or further right.
  table_->setCurrentCell(Row, std::max(1, CurrentCol));
  StringGridResultsSelectCell(std::max(1, CurrentCol), Row);
  selectionEventEnabled_ = enabled;
  selectCanZoom_ = true;
  table_->viewport()->update();
}

// Scans to the end, so of several rows with the same id the last is taken. The id must be above 0:
// cells without an id read as 0, and looking for 0 would find one of those rows.
void TFormResults::DisplayRowWithPipeId(int TheCellId) {
  if (!IsPipeIdTab()) return;
  int found = 0;
  for (int row = LastFixedRow() + 1; row < grid_.RowCount(); ++row) {
    if (GetCellIdValue(grid_.Cells(0, row)) == TheCellId) found = row;
  }
  // 0 can stand for not found because row 0 is a heading.
  if (found > 0) MakeRowCurrent(found);
  table_->viewport()->update();
}

void TFormResults::DisplayRowWithNodeId(int TheCellId) {
  if (TabControlResultsGridIndex() != Nodes) return;
  int found = 0;
  for (int row = LastFixedRow() + 1; row < grid_.RowCount(); ++row) {
    if (GetCellIdValue(grid_.Cells(0, row)) == TheCellId) found = row;
  }
  if (found > 0) MakeRowCurrent(found);
  table_->viewport()->update();
}

// At most one of the two lookups acts, since the Nodes tab is not a pipe id tab. Outside results
// mode nothing is looked up.
void TFormResults::DisplayRowWithSelectedId() {
  if (services_ == nullptr || !services_->ResultsMode()) return;
  const TNetworkStates& states = services_->CurrentNetworkStates();
  // Copied before the node's row is shown, as that call reaches the services that share these
  // states.
  const int pipeId = states.CurrentPipeIdSelected;
  if (states.CurrentNodeIdSelected > 0) DisplayRowWithNodeId(states.CurrentNodeIdSelected);
  if (pipeId > 0) DisplayRowWithPipeId(pipeId);
}

// The common path for a chosen cell, from a click, from MakeRowCurrent or from showing the window.
// It records the cell, shows the item in the status bar, stores its id for the rest of the
// program, may zoom to it and then reports the changed selection.
void TFormResults::StringGridResultsSelectCell(int ACol, int ARow) {
  // Set during the zoom below, so a selection that the zoom triggers in turn is dropped instead of
  // zooming again.
  if (selectBusy_) return;
  CurrentRow = ARow;
  CurrentCol = ACol;
  if (services_ == nullptr) return;
  const int tab = TabControlResultsGridIndex();
  const int id = ARow < grid_.RowCount() ? GetCellIdValue(grid_.Cells(0, ARow)) : 0;
  TNetworkStates& states = services_->CurrentNetworkStates();
  // Pumps and fittings are tested before IsPipeIdTab, which is true for their tabs as well and
  // would show them as plain pipes.
  if (tab == Pumps) {
    services_->StatusBarShowPump(id);
  } else if (tab == Nodes) {
    services_->StatusBarShowNode(id);
  } else if (tab == PipeFittings) {
    services_->StatusBarShowFitting(id);
  } else if (IsPipeIdTab()) {
    services_->StatusBarShowPipe(id);
  }
  // A row without an id leaves the earlier selection in the states unchanged.
  if (id > 0 && IsPipeIdTab()) states.CurrentPipeIdSelected = id;
  if (id > 0 && tab == Nodes) states.CurrentNodeIdSelected = id;
  if (isVisible() && network_ != nullptr && network_->ConfigOptions.ResultsGridSingleClickZoomToItem &&
      selectCanZoom_) {
    selectBusy_ = true;
    ToolButtonZoomToClick();
    selectBusy_ = false;
    // Puts this window back on top after the zoom in the drawing.
    raise();
  }
  services_->DialogChanged(TChange::Selection);
  // The yellow row follows CurrentRow, which the table widget knows nothing of, so the repaint has
  // to be asked for.
  table_->viewport()->update();
}

// Sorts the grid itself from the first row below the headings, then copies it to the table. The
// selected item has usually moved to another row by then, so its row is looked up last.
void TFormResults::StringGridResultsHeaderClick(int ACol) {
  // The column is checked here because HeaderClick returns no refusal for one out of range and
  // sets no direction.
  if (network_ == nullptr || ACol < 0 || ACol >= kColumns) return;
  int ascending = 0;
  const std::string refusal = sortDirections_.HeaderClick(kTabCaptions[TabControlResultsGridIndex()], ACol, ascending);
  if (!refusal.empty()) {
    prompt_.Information(refusal);
    return;
  }
  network_->SortStringGrid(grid_, ACol, grid_.FixedRows(), ascending);
  ShowGridInTable();
  DisplayRowWithSelectedId();
}

// The states can hold a pipe and a node at once; the pipe then takes precedence.
void TFormResults::ToolButtonZoomToClick() {
  if (services_ == nullptr) return;
  const TNetworkStates& states = services_->CurrentNetworkStates();
  if (states.CurrentPipeIdSelected > 0) {
    services_->ZoomtoPipe();
  } else if (states.CurrentNodeIdSelected > 0) {
    services_->ZoomtoNode();
  }
}

void TFormResults::StringGridResultsDblClick() {
  // With single-click zoom on, the first click of the pair has already zoomed.
  if (network_ != nullptr && !network_->ConfigOptions.ResultsGridSingleClickZoomToItem) ToolButtonZoomToClick();
}

bool TFormResults::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Printable keys are answered with the message and consumed. Arrow keys and control
    // combinations carry no printable text and pass on to the table.
    if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
      ConfirmationOk(prompt_, kResultsScreenMessage);
      return true;
    }
  }
  if (watched == table_->viewport() && event->type() == QEvent::Wheel) {
    ScrollOneRow(*table_, static_cast<QWheelEvent*>(event)->angleDelta().y());
    // Consumed, so that the table's own wheel scrolling is not added to the one row.
    return true;
  }
  // Not consumed: the move goes on to the table after the zoom button is updated and the result
  // panel is hidden.
  if (watched == table_->viewport() && event->type() == QEvent::MouseMove && services_ != nullptr) {
    const TNetworkStates& states = services_->CurrentNetworkStates();
    zoomTo_->setEnabled(states.CurrentPipeIdSelected > 0 || states.CurrentNodeIdSelected > 0);
    services_->HidePanelResultInfo();
  }
  return QWidget::eventFilter(watched, event);
}

void TFormResults::Show() {
  show();
  raise();
}

void TFormResults::Restore() {
  if (isMinimized()) showNormal();
}

void TFormResults::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Row 0 is a heading, so a newly shown window starts with no data row marked yellow.
  StringGridResultsSelectCell(0, 0);
  if (network_ != nullptr) PositionFormAsNeeded(*network_);
  selectBusy_ = false;
  selectCanZoom_ = true;
  if (services_ != nullptr) services_->EnableTabControl1();
}

TWindowGeometry TFormResults::Geometry() const {
  const QRect g = geometry();
  return {g.left(), g.top(), g.width(), g.height()};
}

// The tab bar reports -1 when it has no current tab; that reads as the first one.
int TFormResults::TabControlResultsGridIndex() const { return std::max(0, tabs_->currentIndex()); }

// The signal is blocked, so the sheet is not refilled here; the caller has to call
// UpdateResultsGrid. An index out of range is ignored.
void TFormResults::SetTabControlResultsGridIndex(int index) {
  if (index < 0 || index >= kTabCount) return;
  const QSignalBlocker blocker(tabs_);
  tabs_->setCurrentIndex(index);
}

std::array<int, 26> TFormResults::StringGridResultsColWidths() const {
  std::array<int, 26> widths{};
  // Taken from the grid, because ShowGridInTable may have widened the table's columns for long
  // heading words.
  for (int col = 0; col < kColumns; ++col) widths[static_cast<std::size_t>(col)] = grid_.ColWidths(col);
  return widths;
}

void TFormResults::SetStringGridResultsColWidths(const std::array<int, 26>& widths) {
  for (int col = 0; col < kColumns; ++col) {
    const int width = widths[static_cast<std::size_t>(col)];
    // A width of 0 or less keeps the column as it is, so an array of zeros changes nothing.
    if (width <= 0) continue;
    grid_.SetColWidth(col, width);
    table_->SetGridColWidth(col, width);
  }
}

// Restores cursor and scroll position without running the selection handlers. The scroll position
// is set last, because making a cell current can itself scroll the table.
void TFormResults::PlaceGridCursor(int Col, int Row, int LeftCol, int TopRow) {
  if (Row < table_->rowCount() && Col < table_->columnCount()) {
    const QSignalBlocker blocker(table_);
    table_->setCurrentCell(Row, Col);
  }
  table_->SetLeftColTopRow(LeftCol, TopRow);
}

// ---- Placing and docking ----

namespace {

TDockFrame FrameOf(IMainWindowServices& services) {
  return TDockFrame{ToBounds(services.MainWindowFrame()), services.PanelLeftWidth(), services.NetworkImageWidth()};
}

}  // namespace

// placed_ is set before the move because setGeometry can raise move and resize events at once, and
// UserMovedOrResized would take them for the user's. It is read back afterwards in case the window
// took a different rectangle, for example because of a minimum size.
void TFormResults::PlaceWindow(const TWindowGeometry& b) {
  placed_ = QRect(b.Left, b.Top, b.Width, b.Height);
  setGeometry(placed_);
  placed_ = geometry();
}

// The sheet shows the current tab's system, whose configuration keeps its
// place.
void TFormResults::PositionFormAsNeeded(const TNetwork&) {
  if (services_ == nullptr) return;
  TDockBounds bounds;
  if (services_->GridEdits().PlaceGridWindow(TGridWindow::ResultsSheet, FrameOf(*services_),
                                             isMaximized() || isMinimized(), ToBounds(Geometry()), bounds)) {
    // An answer without width or height is ignored, so the window keeps its present place.
    if (bounds.Width > 0 && bounds.Height > 0) PlaceWindow(ToGeometry(bounds));
  }
}

void TFormResults::DockResultsForm(TDockPosition Position) {
  if (services_ == nullptr || network_ == nullptr) return;
  // Passed in as the present place and, when docking succeeds, read back as the new one; a false
  // return leaves the window alone.
  TDockBounds bounds = ToBounds(Geometry());
  if (!services_->GridEdits().DockGridWindow(TGridWindow::ResultsSheet, Position, FrameOf(*services_), isVisible(),
                                             bounds)) {
    return;
  }
  PlaceWindow(ToGeometry(bounds));
  // The new size can leave the selected row out of view, so it is made current again.
  DisplayRowWithSelectedId();
  update();
}

// Reports a geometry that PlaceWindow did not set, so that the user's own placing is kept.
void TFormResults::UserMovedOrResized() {
  if (!isVisible() || network_ == nullptr || services_ == nullptr || geometry() == placed_) return;
  // Remembered at once, so that a move and a resize event for the same rectangle are reported one
  // time.
  placed_ = geometry();
  services_->GridEdits().GridWindowMovedByUser(TGridWindow::ResultsSheet, ToBounds(Geometry()));
}

void TFormResults::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  UserMovedOrResized();
}

void TFormResults::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UserMovedOrResized();
}

// ---- Units ----

void TFormResults::AfterUnitChange() {
  if (network_ == nullptr) return;
  // The cells hold finished text in the old units, so the sheet is filled again from the network.
  SetNetwork(*network_);
  UpdateResultsGrid();
}

void TFormResults::ImperialUnitsClick() {
  // The sheet is refilled only when the services report that the preset was changed.
  if (services_ != nullptr && services_->ChangeUnitsPreset(false)) AfterUnitChange();
}

void TFormResults::MetricUnitsClick() {
  if (services_ != nullptr && services_->ChangeUnitsPreset(true)) AfterUnitChange();
}

void TFormResults::ChangeDisplayUnitsClick() {
  if (network_ == nullptr || services_ == nullptr || configForm_ == nullptr) return;
  // The configuration dialog edits the shown system itself.
  const TNetwork& network = services_->CurrentNetwork();
  configForm_->openForm(TConfigTabs::ConfigUnits, network.ConfigOptions, network, services_->PumpDatabase(), true,
                        false);
  services_->ApplyConfigEditorOptions();
}

void TFormResults::SpecifyUnitsClick() {
  if (network_ == nullptr || services_ == nullptr || configForm_ == nullptr) return;
  // The configuration dialog edits the shown system itself.
  const TNetwork& network = services_->CurrentNetwork();
  configForm_->openForm(TConfigTabs::ConfigUnits, network.ConfigOptions, network, services_->PumpDatabase(), true,
                        false);
  SetNetwork(*network_);
  services_->ApplyConfigEditorOptions();
}

// ---- Spreadsheets and clipboard ----

void TFormResults::SaveToExcelClick() { SaveGridToExcelCommand(grid_, kSheetName, fileDialogs_, prompt_); }

void TFormResults::ExportToExcelClick() { ExportGridToExcelCommand(grid_, kSheetName, desktop_, prompt_); }

// Copies the whole grid, headings and blank rows included, as tab-separated text. A tab follows
// each of the 26 columns, the last one too, so a row with "1" and "5.0" becomes those two values
// followed by their tabs, 24 more tabs and a line feed.
void TFormResults::SaveToClipboardClick() {
  std::string text;
  for (int row = 0; row < grid_.RowCount(); ++row) {
    for (int col = 0; col < kColumns; ++col) text += (col < grid_.ColCount() ? grid_.Cells(col, row) : "") + "\t";
    text += "\n";
  }
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace corvane
