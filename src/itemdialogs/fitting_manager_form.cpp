/*
 * Shows and runs the dialog in which the user picks, adds, sizes and removes the fittings of one
 * pipe, and edits the catalogue they come from. Each opening copies the pipe's fittings into a
 * working set, and the copy goes back to the caller only after Save. The catalogue is read on the
 * first opening and then kept; its changes are written to the table files at once, so Cancel does
 * not undo them. Both grids are redrawn from their sets after a change, and grid rows serve as
 * fitting ids, so a redraw must follow every reorder.
 */
#include "itemdialogs/fitting_manager_form.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/string_grid_helpers.h"
#include "itemdialogs/core/fitting_tables.h"
#include "itemdialogs/dialog_look.h"
#include "itemdialogs/fitting_symbols.h"
#include "network/item_value_checks.h"
#include "widgets/grid_helpers.h"
#include "widgets/model_colour.h"
#include "widgets/stored_text.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

constexpr int kRowHeight = 18;
constexpr int kCatalogueGridHeight = 470;
constexpr int kNewPanelHeight = 120;
// The columns are wide enough for the shipped fittings' types, descriptions
// and K values at the program's font.
const std::vector<int> kCatalogueWidths = {60, -1, -1, 76, 69, 69, 300, 64};
// The first eight columns match the catalogue's, so one display routine fills both grids. Columns
// 1 and 2 carry the size and the symbol number as text for the code to read back; they have no
// title and count for nothing in the grid widths below.
const std::vector<int> kPipeWidths = {60, -1, -1, 76, 69, 69, 300, 64, 40, 90};
// The pipe grid: its columns and frame, with six rows of 19 pixels.
constexpr int kPipeGridWidth = 60 + 76 + 69 + 69 + 300 + 64 + 40 + 90 + 2;
// The catalogue: its columns, frame and scroll bar.
constexpr int kCatalogueGridWidth = 60 + 76 + 69 + 69 + 300 + 64 + 2 + 17;
// Used both for the button and for the panel's width in BuildLayout, so a wider button moves the
// Save, Cancel and Clear buttons with it.
constexpr int kRemoveButtonWidth = 64;
const std::vector<std::string> kCatalogueTitles = {"Symbol", "", "", "Type", "Metric", "Imperial", "Description", "K "};
const std::vector<std::string> kPipeTitles = {"Symbol",      "",        "",    "Type",    "Metric", "Imperial",
                                              "Description", "K value", "Qty", "Position"};

// A whole number of 0 or more, or -1.
int WholeNumber(const std::string& text) {
  // The conversion reports failure through valid, and -1 then stands for it. Callers test for a
  // negative result, so blank cells and bad text take the same path.
  bool valid = false;
  const int value = TextToInteger(text, valid, true, false);
  return valid ? value : -1;
}

}  // namespace

// Paints the symbol column, the user mark and the pipe rows' colours.
class TFittingGridDelegate : public TTextGridDelegate {
 public:
  // Either function may be empty: the pipe grid passes no user-row test and the catalogue passes
  // no row colour, and paint checks each before calling it. Both take the grid's row counted from
  // 0.
  TFittingGridDelegate(QObject* parent, std::function<bool(int)> userRow, std::function<QColor(int)> rowColour)
      : TTextGridDelegate(parent), userRow_(std::move(userRow)), rowColour_(std::move(rowColour)) {}

  // Column 0 is drawn entirely here, while the other columns go to the base class. The symbol
  // number is read from column 2 of the same row, so the picture follows the cell text and not the
  // fitting set.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    try {
      const int row = index.row();
      if (rowColour_) painter->fillRect(option.rect, rowColour_(row));
      if (index.column() == 0) {
        // The highlight goes on after the row colour and before the symbol, since a later fill
        // would cover what is already drawn.
        if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());
        const std::string symbol = index.sibling(row, 2).data().toString().toStdString();
        const int imageIndex = WholeNumber(symbol);
        // A row without a fitting has blank cells, which leave no symbol to draw.
        if (!symbol.empty() && imageIndex >= 0) {
          painter->drawPixmap(option.rect.left() + 8, option.rect.top() + 1, FittingSymbol(imageIndex));
        }
        if (userRow_ && userRow_(row)) {
          DrawUserMark(*painter, option.rect, option.rect.left() + 42);
        }
        return;
      }
      // A selected cell skips this branch, so that the base class draws it with the usual
      // selection colours. Others get the row colour as their background brush on a copy, because
      // the option passed in is const.
      if (rowColour_ && !(option.state & QStyle::State_Selected)) {
        QStyleOptionViewItem plain(option);
        plain.backgroundBrush = rowColour_(row);
        TTextGridDelegate::paint(painter, plain, index);
        return;
      }
      TTextGridDelegate::paint(painter, option, index);
    } catch (...) {
      // A cell that cannot be drawn stays as it is.
    }
  }

 private:
  std::function<bool(int)> userRow_;
  std::function<QColor(int)> rowColour_;
};

// The calculators and the two helper dialogs are members that also have this form as their Qt
// parent. Each removes itself from the parent when it is destroyed as a member, so Qt does not
// delete it a second time.
TFittingManagerForm::TFittingManagerForm(IPrompt& Prompt, fs::path TablesFolder, QWidget* parent)
    : QDialog(parent),
      SuddenContractionForm(Prompt, this),
      SuddenEnlargementForm(Prompt, this),
      GradualContractionForm(Prompt, this),
      GradualEnlargementForm(Prompt, this),
      LongPipeBendForm(Prompt, this),
      PipeEntranceForm(Prompt, this),
      ChooseSymbolForm(this),
      FileHeaderDisplayForm(this),
      prompt_(Prompt),
      tablesFolder_(std::move(TablesFolder)),
      CatalogueFittingSet(kCatalogueFittingSetSize),
      WorkingFittingSet(kPipeFittingSetSize) {
  // Each column's first sort is ascending; SortCatalogue flips the flag after each use.
  SortAscending.fill(true);
  SetDialogLook(*this, "FittingManagerForm", "Pipe fitting friction coefficients", 0xFFFCF7);
  BuildLayout();
  // The header is fetched through a function returning a reference, so the display sees the one
  // that CommitCatalogue last stored and not the one present at construction.
  AddFileHeaderShortcut(*this, FileHeaderDisplayForm, [this]() -> const TFileHeader& { return CatalogueFileHeader; });
}

TFittingManagerForm::~TFittingManagerForm() = default;

// Creates each widget at a fixed position and connects the signals at the end. No data is shown
// yet: the lists and grids are filled by PrepareForm, so the form is not ready for use after
// construction alone.
void TFittingManagerForm::BuildLayout() {
  // The pipe grid, the remove button beside it and the dialog's buttons.
  const int width = 8 + kPipeGridWidth + 4 + kRemoveButtonWidth + 10 + 90 + 8;
  // With the present sizes the width is 8 + 770 + 4 + 64 + 10 + 90 + 8 = 954, which puts the
  // buttons at 954 - 98 = 856.
  const int buttonsLeft = width - 90 - 8;
  // ---- The pipe's fittings ----
  FittingsOnPipePanel = new QWidget(this);
  FittingsOnPipePanel->setObjectName("FittingsOnPipePanel");
  FittingsOnPipePanel->setAutoFillBackground(true);
  FittingsOnPipePanel->setGeometry(4, 4, width, 190);
  auto* title = new QLabel("Fittings on pipe:", FittingsOnPipePanel);
  title->setGeometry(8, 6, 110, 18);
  PipeIdLabel = new QLabel(FittingsOnPipePanel);
  PipeIdLabel->setObjectName("PipeIdLabel");
  PipeIdLabel->setGeometry(120, 6, 120, 18);
  PipeNameLabel = new QLabel(FittingsOnPipePanel);
  PipeNameLabel->setObjectName("PipeNameLabel");
  PipeNameLabel->setGeometry(244, 6, 360, 18);
  PipeFittingDataStringGrid = MakeTitledGrid(FittingsOnPipePanel, "PipeFittingDataStringGrid", kRowHeight, 0);
  PipeFittingDataStringGrid->setGeometry(8, 28, kPipeGridWidth, 6 * 19 + 4);
  // All rows are in view at once: one title row and five fitting rows, at 6 * 19 + 4 = 118 pixels.
  PipeFittingDataStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PipeFittingDataStringGrid->setItemDelegate(
      new TFittingGridDelegate(PipeFittingDataStringGrid, nullptr, [this](int row) {
        // Grid rows count from 0 and fitting ids from 1.
        const int id = row + 1;
        // Rows past the last fitting are empty, and the count is tested first so that no position
        // is asked for an id outside the set.
        if (id > WorkingFittingSet.pFittingCount()) return QColor(Qt::white);
        // Fittings at the end of the pipe now being worked on stand out from those at the other
        // end. The colour is worked out at each paint, so a change of CurrentFittingPosition shows
        // once the grid is repainted.
        return WorkingFittingSet.GetFittingPosition(id) == CurrentFittingPosition ? QColorOf(0xE0FFFF)
                                                                                  : QColorOf(0xF9F9F9);
      }));
  TotalKLabel = new QLabel(FittingsOnPipePanel);
  TotalKLabel->setObjectName("TotalKLabel");
  TotalKLabel->setGeometry(8 + kPipeGridWidth - 160, 6, 160, 18);
  FittingQuantityComboBox = new QComboBox(FittingsOnPipePanel);
  FittingQuantityComboBox->setObjectName("FittingQuantityComboBox");
  // One entry per allowed quantity, in order. ShowBoxesForPipeRow finds the entry by its text, so
  // these texts have to match what the set writes into the quantity column.
  for (int q = kSmallestFittingQuantity; q <= kLargestFittingQuantity; ++q) {
    FittingQuantityComboBox->addItem(QString::number(q));
  }
  FittingPositionComboBox = new QComboBox(FittingsOnPipePanel);
  FittingPositionComboBox->setObjectName("FittingPositionComboBox");
  // The order matters: PositionChosen and ShowBoxesForPipeRow take index 0 as the entry and index
  // 1 as the exit.
  FittingPositionComboBox->addItems({"Start of Pipe", "End of Pipe"});
  RemoveFittingFromPipeBitBtn =
      MakeDialogButton(FittingsOnPipePanel, "RemoveFittingFromPipeBitBtn", "Remove", 0, 0, kRemoveButtonWidth, 19);
  CloseWindowBitBtn = MakeDialogButton(FittingsOnPipePanel, "CloseWindowBitBtn", "  Save", buttonsLeft, 28, 90);
  RevertToOriginalBitBtn =
      MakeDialogButton(FittingsOnPipePanel, "RevertToOriginalBitBtn", "  Cancel", buttonsLeft, 58, 90);
  ClearBitBtn = MakeDialogButton(FittingsOnPipePanel, "ClearBitBtn", "  Clear", buttonsLeft, 88, 90);
  AddSelectionToPipeBitBtn =
      MakeDialogButton(FittingsOnPipePanel, "AddSelectionToPipeBitBtn", "Add Selected Item On To Pipe", 8, 152, 220);

  // ---- The catalogue ----
  // Its size filter and page buttons stand on the pipe's panel, below the
  // pipe's grid.
  auto* sizeLabel = new QLabel("Size filter:", FittingsOnPipePanel);
  sizeLabel->setGeometry(246, 156, 70, 20);
  MetricDiameterComboBox2 = new QComboBox(FittingsOnPipePanel);
  MetricDiameterComboBox2->setObjectName("MetricDiameterComboBox2");
  MetricDiameterComboBox2->setGeometry(316, 154, 90, 22);
  ImperialDiameterComboBox2 = new QComboBox(FittingsOnPipePanel);
  ImperialDiameterComboBox2->setObjectName("ImperialDiameterComboBox2");
  ImperialDiameterComboBox2->setGeometry(410, 154, 90, 22);
  Label1 = MakeDialogButton(FittingsOnPipePanel, "Label1", "Pipe Size", 506, 154, 70, 22);
  Label1->setFlat(true);
  QFont link = Label1->font();
  link.setUnderline(true);
  Label1->setFont(link);
  GoToTopBitBtn = MakeDialogButton(FittingsOnPipePanel, "GoToTopBitBtn", QString::fromUtf8("\u25B2"), 586, 154, 30, 22);
  GoToTopBitBtn->setToolTip("Previous Page");
  GotoEndBitBtn = MakeDialogButton(FittingsOnPipePanel, "GotoEndBitBtn", QString::fromUtf8("\u25BC"), 620, 154, 30, 22);
  GotoEndBitBtn->setToolTip("Next Page");
  FittingDataStringGrid = MakeTitledGrid(this, "FittingDataStringGrid", kRowHeight, 0);
  ScrollOneRowPerWheelNotch(*FittingDataStringGrid);
  FittingDataStringGrid->setGeometry(12, 196, kCatalogueGridWidth, kCatalogueGridHeight);
  FittingDataStringGrid->setItemDelegate(new TFittingGridDelegate(
      FittingDataStringGrid,
      [this](int row) {
        const int id = row + 1;
        // The count is tested first, as the empty catalogue still has one blank row with no
        // fitting behind it.
        return id <= CatalogueFittingSet.pFittingCount() &&
               CatalogueFittingSet.GetFittingFileType(id) == TFittingFileType::FittingFileUser;
      },
      nullptr));

  // ---- Creating and removing catalogue fittings ----
  CreateButtonPanel = new QWidget(this);
  CreateButtonPanel->setObjectName("CreateButtonPanel");
  const int catalogueRight = 12 + kCatalogueGridWidth;
  CreateButtonPanel->setGeometry(catalogueRight + 16, 196, 160, 70);
  CreateNewFittingBitBtn = MakeDialogButton(CreateButtonPanel, "CreateNewFittingBitBtn", "Create Fitting", 0, 0, 150);
  RemoveFittingBitBtn = MakeDialogButton(CreateButtonPanel, "RemoveFittingBitBtn", "Remove Fitting", 0, 32, 150);
  CalculateRequestPanel = new QWidget(this);
  CalculateRequestPanel->setObjectName("CalculateRequestPanel");
  CalculateRequestPanel->setGeometry(catalogueRight + 16, 280, 160, 240);
  auto* bespoke = new QLabel("Bespoke Fittings\nCalculate K value for", CalculateRequestPanel);
  bespoke->setGeometry(0, 0, 160, 32);
  PipeEntranceRadiusBitBtn =
      MakeDialogButton(CalculateRequestPanel, "PipeEntranceRadiusBitBtn", "Entrance Rounded", 0, 36, 150);
  GradualEnlargementBitBtn =
      MakeDialogButton(CalculateRequestPanel, "GradualEnlargementBitBtn", "Gradual Enlargement", 0, 68, 150);
  GradualContractionBitBtn =
      MakeDialogButton(CalculateRequestPanel, "GradualContractionBitBtn", "Gradual Contraction", 0, 100, 150);
  SuddenEnlargementBitBtn =
      MakeDialogButton(CalculateRequestPanel, "SuddenEnlargementBitBtn", "Sudden Enlargement", 0, 132, 150);
  SuddenContractionBitBtn =
      MakeDialogButton(CalculateRequestPanel, "SuddenContractionBitBtn", "Sudden Contraction", 0, 164, 150);
  LongPipeBendBitBtn = MakeDialogButton(CalculateRequestPanel, "LongPipeBendBitBtn", "Long Pipe Bend", 0, 196, 150);

  // ---- The new-fitting panel ----
  UseThisDataPanel = new QWidget(this);
  UseThisDataPanel->setObjectName("UseThisDataPanel");
  UseThisDataPanel->setAutoFillBackground(true);
  // The panel covers the lowest 120 pixels of the catalogue's place, from 196 + 470 - 120 = 546
  // downwards. CreateNewFitting shortens the grid by the same amount, so the two do not overlap
  // while the panel is open.
  UseThisDataPanel->setGeometry(12, 196 + kCatalogueGridHeight - kNewPanelHeight, kCatalogueGridWidth, kNewPanelHeight);
  // Each heading reaches to the next one.
  const std::vector<std::pair<int, const char*>> headings = {{0, "Symbol"},     {64, "Type"},         {148, "Metric"},
                                                             {242, "Imperial"}, {336, "Description"}, {560, "K value"}};
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const auto& [x, text] = headings[i];
    // The type heading, for example, is 148 - 64 = 84 wide. The last heading has no successor and
    // takes the width of the K value editor.
    const int width = i + 1 < headings.size() ? headings[i + 1].first - x : 70;
    auto* heading = new QLabel(QString(" ") + text, UseThisDataPanel);
    heading->setGeometry(x, 4, width, 18);
  }
  ChosenSymbolImage = new QLabel(UseThisDataPanel);
  ChosenSymbolImage->setObjectName("ChosenSymbolImage");
  ChosenSymbolImage->setGeometry(0, 24, 40, 22);
  ChosenSymbolImage->setAutoFillBackground(true);
  QPalette symbolPalette = ChosenSymbolImage->palette();
  symbolPalette.setColor(QPalette::Window, QColorOf(0xFFD6D5));
  ChosenSymbolImage->setPalette(symbolPalette);
  ChosenSymbolImage->setAlignment(Qt::AlignCenter);
  ChangeImageButton = MakeDialogButton(UseThisDataPanel, "ChangeImageButton", "Change", 0, 50, 60, 22);
  FittingTypeEdit = new QLineEdit(UseThisDataPanel);
  FittingTypeEdit->setObjectName("FittingTypeEdit");
  FittingTypeEdit->setGeometry(64, 24, 80, 22);
  // The editors take no more than the fitting's record holds.
  ApplyStoredTextRule(*FittingTypeEdit, TFitting::kPartTypeStrCapacity, prompt_);
  MetricDiameterComboBox = new QComboBox(UseThisDataPanel);
  MetricDiameterComboBox->setObjectName("MetricDiameterComboBox");
  MetricDiameterComboBox->setGeometry(148, 24, 90, 22);
  ImperialDiameterComboBox = new QComboBox(UseThisDataPanel);
  ImperialDiameterComboBox->setObjectName("ImperialDiameterComboBox");
  ImperialDiameterComboBox->setGeometry(242, 24, 90, 22);
  DescriptionEdit = new QLineEdit(UseThisDataPanel);
  DescriptionEdit->setObjectName("DescriptionEdit");
  DescriptionEdit->setGeometry(336, 24, 220, 22);
  ApplyStoredTextRule(*DescriptionEdit, TFitting::kDescriptionCapacity, prompt_);
  KValueEdit = new TRightEdit(UseThisDataPanel);
  KValueEdit->setObjectName("KValueEdit");
  KValueEdit->setGeometry(560, 24, 70, 22);
  KValueEdit->SetKeyFilter(&prompt_, false, 4, 4);
  // Two hidden editors hold the new fitting's symbol number and size as text. BuildPanelFitting
  // reads them, so whatever changes the picture or the size lists has to update them too.
  ImageIndexEdit = new QLineEdit("0", UseThisDataPanel);
  ImageIndexEdit->setObjectName("ImageIndexEdit");
  ImageIndexEdit->hide();
  SizeIndexEdit = new QLineEdit("0", UseThisDataPanel);
  SizeIndexEdit->setObjectName("SizeIndexEdit");
  SizeIndexEdit->hide();
  SaveNewEntryBitBtn = MakeDialogButton(UseThisDataPanel, "SaveNewEntryBitBtn", "Save To Database", 64, 84, 120);
  AddToPipeBitBtn = MakeDialogButton(UseThisDataPanel, "AddToPipeBitBtn", "Add to Pipe (Start)", 190, 84, 120);
  BitBtn1 = MakeDialogButton(UseThisDataPanel, "BitBtn1", "Add to Pipe (End)", 316, 84, 120);
  CloseNewFittingPanelBitBtn = MakeDialogButton(UseThisDataPanel, "CloseNewFittingPanelBitBtn", "Cancel", 442, 84, 80);
  UseThisDataPanel->hide();
  RestoreRefusedEntryOnExit(*KValueEdit, prompt_, {CloseNewFittingPanelBitBtn, RevertToOriginalBitBtn});
  setFixedSize(width + 8, 196 + kCatalogueGridHeight + 12);

  // ---- Wiring: only what the user does reaches the lists ----
  connect(CloseWindowBitBtn, &QPushButton::clicked, this, [this] { SavePipe(); });
  connect(RevertToOriginalBitBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(ClearBitBtn, &QPushButton::clicked, this, [this] { ClearPipe(); });
  connect(AddSelectionToPipeBitBtn, &QPushButton::clicked, this, [this] { AddSelectedCatalogueFitting(); });
  connect(FittingDataStringGrid, &QTableWidget::cellDoubleClicked, this, [this] { AddSelectedCatalogueFitting(); });
  connect(FittingDataStringGrid, &QTableWidget::cellClicked, this, [this] { CatalogueClick(); });
  connect(FittingDataStringGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { SortCatalogue(column); });
  connect(MetricDiameterComboBox2, &QComboBox::activated, this, [this](int index) { SizeFilterChosen(index); });
  connect(ImperialDiameterComboBox2, &QComboBox::activated, this, [this](int index) { SizeFilterChosen(index); });
  // Returns to the size of the pipe itself after the user has looked at other sizes.
  connect(Label1, &QPushButton::clicked, this, [this] {
    SizeFilterChosen(NominalSizeToSizeIndex(PipeNominalMetricSize));
    RefillPipeGrid();
  });
  connect(GoToTopBitBtn, &QPushButton::clicked, this, [this] { PreviousPage(); });
  connect(GotoEndBitBtn, &QPushButton::clicked, this, [this] { NextPage(); });
  // The grid reports rows from 0, while the handler expects the fitting's number from 1.
  connect(PipeFittingDataStringGrid, &QTableWidget::cellClicked, this, [this](int row) { PipeGridClick(row + 1); });
  connect(FittingQuantityComboBox, &QComboBox::activated, this, [this](int index) { QuantityChosen(index); });
  connect(FittingPositionComboBox, &QComboBox::activated, this, [this](int index) { PositionChosen(index); });
  connect(RemoveFittingFromPipeBitBtn, &QPushButton::clicked, this, [this] { RemoveFittingFromPipe(); });
  connect(CreateNewFittingBitBtn, &QPushButton::clicked, this, [this] { CreateNewFitting(); });
  connect(RemoveFittingBitBtn, &QPushButton::clicked, this, [this] { RemoveCatalogueFitting(); });
  connect(CloseNewFittingPanelBitBtn, &QPushButton::clicked, this, [this] { CloseNewFittingPanel(); });
  connect(ChangeImageButton, &QPushButton::clicked, this, [this] { ChangeSymbol(); });
  connect(MetricDiameterComboBox, &QComboBox::activated, this, [this](int index) { NewPanelSizeChosen(index); });
  connect(ImperialDiameterComboBox, &QComboBox::activated, this, [this](int index) { NewPanelSizeChosen(index); });
  connect(SaveNewEntryBitBtn, &QPushButton::clicked, this, [this] { SaveNewEntry(); });
  connect(AddToPipeBitBtn, &QPushButton::clicked, this,
          [this] { AddPanelFittingToPipe(TFittingPosition::EntryFitting); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { AddPanelFittingToPipe(TFittingPosition::ExitFitting); });
  // Pairs each button with its calculation. A further calculator needs an entry here and a case in
  // OpenCalculator.
  const std::array<std::pair<QPushButton*, TBespokeFitting>, 6> calculators = {{
      {PipeEntranceRadiusBitBtn, TBespokeFitting::PipeEntrance},
      {GradualEnlargementBitBtn, TBespokeFitting::GradualEnlargement},
      {GradualContractionBitBtn, TBespokeFitting::GradualContraction},
      {SuddenEnlargementBitBtn, TBespokeFitting::SuddenEnlargement},
      {SuddenContractionBitBtn, TBespokeFitting::SuddenContraction},
      {LongPipeBendBitBtn, TBespokeFitting::LongPipeBend},
  }};
  for (const auto& [button, kind] : calculators) {
    // The init capture makes a copy of kind for the lambda: a structured binding cannot be
    // captured by plain name in C++17, and the loop variable is gone by the time of the click.
    connect(button, &QPushButton::clicked, this, [this, kind = kind] { OpenCalculator(kind); });
  }
  HideBoxes();
}

// Prepares the form, runs it until it closes, and returns the saved set. The caller gets no value
// after Cancel and must then leave its own fittings as they are.
std::optional<TFittingSet> TFittingManagerForm::OpenFittingManager(const TFittingSet& ThePipeFittingSet, int ThePipeId,
                                                                   const std::string& ThePipeName,
                                                                   int TheNominalMetricSize, bool ResultsMode,
                                                                   TFittingPosition FittingPosition) {
  PrepareForm(ThePipeFittingSet, ThePipeId, ThePipeName, TheNominalMetricSize, ResultsMode, FittingPosition);
  RunModalLoop(*this, RunModal);
  return SavedFittings();
}

std::optional<TFittingSet> TFittingManagerForm::SavedFittings() const {
  if (!saved_) return std::nullopt;
  return SavedFittingSet;
}

// Does everything an opening needs short of showing the window. The form is reused, so whatever an
// earlier opening left behind has to be reset here: the saved mark, the enabled state, the working
// set, the new-fitting panel and the boxes.
void TFittingManagerForm::PrepareForm(const TFittingSet& ThePipeFittingSet, int ThePipeId,
                                      const std::string& ThePipeName, int TheNominalMetricSize, bool ResultsMode,
                                      TFittingPosition FittingPosition) {
  // Without this, a Cancel now would return the set saved in an earlier opening.
  saved_ = false;
  QPalette panel = FittingsOnPipePanel->palette();
  panel.setColor(QPalette::Window, QColorOf(0xFFF3E3));
  FittingsOnPipePanel->setPalette(panel);
  PipeNominalMetricSize = TheNominalMetricSize;
  CurrentFittingPosition = FittingPosition;
  SetAllEnabled(!ResultsMode);
  WorkingFittingSet.CopyFittingSet(ThePipeFittingSet);
  PipeIdLabel->setText(QString::fromStdString(PipeIdText(ThePipeId)));
  PipeNameLabel->setText(QString::fromStdString(ThePipeName));
  // The order within this block matters. The size lists are built from the loaded catalogue, the
  // sort also fills the catalogue grid, and CatalogueClick reads its texts from that grid and sets
  // an entry of those lists.
  if (CatalogueNotYetLoaded) {
    LoadCatalogue();
    FillSizeLists();
    SortCatalogue(-1);
    CatalogueClick();
    CatalogueNotYetLoaded = false;
  }
  CloseNewFittingPanel();
  HideBoxes();
  const int sizeIndex = NominalSizeToSizeIndex(PipeNominalMetricSize);
  // Also sorts and redraws the catalogue, so each opening starts in the default order at the
  // pipe's own size, whatever column was sorted last time.
  SizeFilterChosen(sizeIndex);
  // The set is sorted before the grid is filled, since pipe grid rows are used as ids in the set.
  WorkingFittingSet.SortFittingSet(8, true);
  RefillPipeGrid();
}

// Reaches the form's direct children and those of its four panels. Deeper widgets, such as a
// grid's viewport or scroll bars, are left to follow their parent. Buttons need their own call,
// because a widget disabled explicitly stays so when its parent is enabled again.
void TFittingManagerForm::SetAllEnabled(bool Enabled) {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindChildrenRecursively)) {
    if (child->parentWidget() == this || child->parentWidget() == FittingsOnPipePanel ||
        child->parentWidget() == CreateButtonPanel || child->parentWidget() == CalculateRequestPanel ||
        child->parentWidget() == UseThisDataPanel) {
      // The calculators and other dialogs are children of this form as well, but they are windows
      // of their own and keep their state.
      if (qobject_cast<QDialog*>(child) == nullptr) child->setEnabled(Enabled);
    }
  }
}

void TFittingManagerForm::LoadCatalogue() {
  // Besides the set and the header this hands over damage_, which TableWritable later consults
  // before either table is written.
  ReadFittingsCatalogue(tablesFolder_, CatalogueFittingSet, CatalogueFileHeader, prompt_, damage_);
}

// Fills the four size lists alike, so that one index means the same size in each. The first entry
// stands for no size.
void TFittingManagerForm::FillSizeLists() {
  const std::array<QComboBox*, 4> lists = {MetricDiameterComboBox, ImperialDiameterComboBox, MetricDiameterComboBox2,
                                           ImperialDiameterComboBox2};
  for (QComboBox* list : lists) {
    const QSignalBlocker blocker(list);
    list->clear();
  }
  MetricDiameterComboBox->addItem("N/A");
  ImperialDiameterComboBox->addItem("N/A");
  MetricDiameterComboBox2->addItem("-");
  ImperialDiameterComboBox2->addItem("-");
  for (int id = 1; id <= CatalogueFittingSet.pFittingCount(); ++id) {
    const TFitting& fitting = CatalogueFittingSet.GetFitting(id);
    // Fittings with symbol 0 supply the list of sizes. They are taken in the order of the set, and
    // NominalSizeToSizeIndex knows nothing of these lists, so the order of those entries has to
    // agree with its indexes. PrepareForm therefore fills the lists before the first sort.
    if (fitting.ImageIndex != 0) continue;
    MetricDiameterComboBox->addItem(QString::fromStdString(fitting.MetricDiameter));
    MetricDiameterComboBox2->addItem(QString::fromStdString(fitting.MetricDiameter));
    ImperialDiameterComboBox->addItem(QString::fromStdString(fitting.ImperialDiameter));
    ImperialDiameterComboBox2->addItem(QString::fromStdString(fitting.ImperialDiameter));
  }
}

void TFittingManagerForm::RefillCatalogueGrid() {
  const int count = CatalogueFittingSet.pFittingCount();
  // One title row and at least one row below it: 0 fittings give 2 rows, 20 fittings give 21. The
  // blank row of an empty catalogue is hidden further down.
  catalogueGrid_.SetSize(8, std::max(2, count + 1));
  StringGridSetRowTexts(catalogueGrid_, kCatalogueTitles, " ", "", 0, 0);
  int gridWidth = 0;
  StringGridSetColWidths(catalogueGrid_, kCatalogueWidths, 0, 1, gridWidth);
  // Old texts go first, as a catalogue that has shrunk would otherwise leave its former rows in
  // the cells.
  StringGridFillCells(catalogueGrid_, 0, 1, "");
  int row = 1;
  for (int id = 1; id <= count; ++id) {
    const TFitting& fitting = CatalogueFittingSet.GetFitting(id);
    if (fitting.ImageIndex < 0) continue;
    fitting.DisplayOnStringGrid(catalogueGrid_, 1, row);
    ++row;
  }
  ShowTitledGrid(*FittingDataStringGrid, catalogueGrid_);
  FittingDataStringGrid->setRowHidden(0, count == 0);
  GoToTopBitBtn->setVisible(count > 0);
  GotoEndBitBtn->setVisible(count > 0);
}

// Redraws the pipe's fittings and their total K. It clears the selection but leaves the boxes
// alone, so callers select the row again or hide the boxes as their change requires.
void TFittingManagerForm::RefillPipeGrid() {
  pipeGrid_.SetSize(10, 6);
  StringGridSetRowTexts(pipeGrid_, kPipeTitles, " ", "", 0, 0);
  int gridWidth = 0;
  StringGridSetColWidths(pipeGrid_, kPipeWidths, 0, 1, gridWidth);
  StringGridFillCells(pipeGrid_, 0, 1, "");
  int row = 1;
  for (int id = 1; id <= WorkingFittingSet.pFittingCount() && row <= kPipeFittingSetSize; ++id) {
    if (WorkingFittingSet.GetFitting(id).ImageIndex < 0) continue;
    WorkingFittingSet.GetFitting(id).DisplayOnStringGrid(pipeGrid_, 1, row);
    WorkingFittingSet.DisplayQuantityOnStringGrid(id, pipeGrid_, 8, row);
    WorkingFittingSet.DisplayPositionOnStringGrid(id, pipeGrid_, 9, row);
    ++row;
  }
  ShowTitledGrid(*PipeFittingDataStringGrid, pipeGrid_);
  StringGridClearSelection(*PipeFittingDataStringGrid);
  TotalKLabel->setText(QString::fromStdString(TotalKText(WorkingFittingSet.CalculateTotal_KValue())));
  PipeFittingDataStringGrid->viewport()->update();
}

// Gives the selected row counted from 1, which callers use as the fitting's id, or 0 if nothing is
// selected. Qt reports no current row as -1, which becomes 0 here; the blank row of an empty
// catalogue fails the count test.
int TFittingManagerForm::CurrentCatalogueRow() const {
  const int row = FittingDataStringGrid->currentRow() + 1;
  return row >= 1 && row <= CatalogueFittingSet.pFittingCount() ? row : 0;
}

void TFittingManagerForm::SelectCatalogueRow(int Row) {
  if (Row < 1 || Row > CatalogueFittingSet.pFittingCount()) {
    StringGridClearSelection(*FittingDataStringGrid);
    return;
  }
  // Setting the current cell from code does not emit cellClicked, so the new-fitting editors stay
  // unchanged unless the caller also runs CatalogueClick.
  FittingDataStringGrid->setCurrentCell(Row - 1, 3);
  StringGridScrollToCurrentRow(*FittingDataStringGrid);
}

int TFittingManagerForm::CatalogueTopRow() const { return StringGridTopRow(*FittingDataStringGrid) + 1; }

// Sorts the catalogue set itself and then redraws the grid, which keeps rows and ids together. A
// column outside 0 to 7 gives the default order, recorded as -1.
void TFittingManagerForm::SortCatalogue(int Column) {
  if (Column < 0 || Column > 7) {
    CatalogueFittingSet.SortFittingSet(-1, true);
    Column = -1;
  } else {
    CatalogueFittingSet.SortFittingSet(Column, SortAscending[static_cast<std::size_t>(Column)]);
    // Flipping after the sort makes a second click on the same title reverse the order: the first
    // click on the type column sorts ascending, the next descending. The flags of other columns
    // keep their state.
    SortAscending[static_cast<std::size_t>(Column)] = !SortAscending[static_cast<std::size_t>(Column)];
  }
  StringGridClearSelection(*FittingDataStringGrid);
  RefillCatalogueGrid();
  LastSortColumn = Column;
  // The default sort leaves the scroll position alone; SizeFilterChosen sets it afterwards by
  // size.
  if (Column >= 0) StringGridSetTopRow(*FittingDataStringGrid, 0);
}

// Brings the first fitting of the chosen size to the top. If that fitting has id 12, the grid's
// top row becomes 11, counted from 0. An index without a size, or a size that no fitting has,
// leads to the first row.
void TFittingManagerForm::ScrollCatalogueToSize(int SizeIndex) {
  const int size = SizeIndexToNominalSize(SizeIndex);
  int row = 1;
  for (int id = 1; id <= CatalogueFittingSet.pFittingCount(); ++id) {
    if (size > 0 && CatalogueFittingSet.GetFitting(id).MetricSize == size) {
      row = id;
      break;
    }
  }
  StringGridSetTopRow(*FittingDataStringGrid, row - 1);
}

// Hides no rows in spite of its name: it sets both lists to the same entry, restores the default
// order and scrolls to the size. An index out of range counts as the first entry, so a pipe size
// missing from the lists shows the catalogue from its start.
void TFittingManagerForm::SizeFilterChosen(int Index) {
  if (Index < 0 || Index >= MetricDiameterComboBox2->count()) Index = 0;
  {
    const QSignalBlocker metric(MetricDiameterComboBox2);
    const QSignalBlocker imperial(ImperialDiameterComboBox2);
    MetricDiameterComboBox2->setCurrentIndex(Index);
    ImperialDiameterComboBox2->setCurrentIndex(Index);
  }
  SortCatalogue(-1);
  ScrollCatalogueToSize(Index);
}

void TFittingManagerForm::PreviousPage() {
  // The page helpers count rows from 1 and the grid from 0, hence the top - 1 below. The
  // viewport's present height is passed, so pages get shorter while the new-fitting panel is open.
  const int top = PreviousPageTopRow(CatalogueTopRow(), FittingDataStringGrid->viewport()->height(), kRowHeight);
  StringGridSetTopRow(*FittingDataStringGrid, top - 1);
  FittingDataStringGrid->setCurrentCell(top - 1, 3);
}

void TFittingManagerForm::NextPage() {
  const int top = NextPageTopRow(CatalogueTopRow(), FittingDataStringGrid->viewport()->height(), kRowHeight,
                                 CatalogueFittingSet.pFittingCount());
  StringGridSetTopRow(*FittingDataStringGrid, top - 1);
  FittingDataStringGrid->setCurrentCell(top - 1, 3);
}

void TFittingManagerForm::AddSelectedCatalogueFitting() {
  const int row = CurrentCatalogueRow();
  // The size cell is read as well as the row, so a row without a whole number there is not added.
  if (row == 0 || WholeNumber(catalogueGrid_.Cells(1, row)) < 0) return;
  if (WorkingFittingSet.pFittingCount() >= kPipeFittingSetSize) {
    prompt_.Information(kPipeFittingRecordFull);
    return;
  }
  // Starts with quantity 1 at the current position, which comes from the caller or from the last
  // fitting added through the panel.
  WorkingFittingSet.AddFitting(CatalogueFittingSet.GetFitting(row), 1, CurrentFittingPosition);
  RefillPipeGrid();
  // Relies on the new fitting being last in the set. The grid is refilled first, because the boxes
  // take their values from its texts.
  ShowBoxesForPipeRow(WorkingFittingSet.pFittingCount());
}

void TFittingManagerForm::HideBoxes() {
  FittingQuantityComboBox->hide();
  FittingPositionComboBox->hide();
  RemoveFittingFromPipeBitBtn->hide();
  // Row 0 means that no fitting is being edited; the box handlers test for it and then do nothing.
  boxesRow_ = 0;
}

// Places the quantity list, the position list and the remove button at one pipe row and makes that
// row their target. Anything that moves or removes fittings afterwards has to hide or replace
// them, or they would act on another fitting.
void TFittingManagerForm::ShowBoxesForPipeRow(int Row) {
  if (Row < 1 || Row > kPipeFittingSetSize) {
    HideBoxes();
    return;
  }
  PipeFittingDataStringGrid->setCurrentCell(Row - 1, 3);
  const int top = PipeFittingDataStringGrid->y() + PipeFittingDataStringGrid->rowViewportPosition(Row - 1) +
                  PipeFittingDataStringGrid->horizontalHeader()->height() + 1;
  const int left = PipeFittingDataStringGrid->x() + PipeFittingDataStringGrid->width() + 2;
  // Over the row's quantity and position cells.
  FittingQuantityComboBox->setGeometry(left - 133, top, 40, 19);
  FittingPositionComboBox->setGeometry(left - 93, top, 90, 19);
  // Beside the row, right of the grid.
  RemoveFittingFromPipeBitBtn->move(left + 2, top);
  bool valid = false;
  // Only the validity is of interest: a blank quantity marks a row without a fitting, which gets
  // no boxes.
  TextToInteger(pipeGrid_.Cells(8, Row), valid, true, false);
  if (!valid) {
    StringGridClearSelection(*PipeFittingDataStringGrid);
    HideBoxes();
    return;
  }
  boxesRow_ = Row;
  {
    const QSignalBlocker quantity(FittingQuantityComboBox);
    const QSignalBlocker position(FittingPositionComboBox);
    FittingQuantityComboBox->setCurrentIndex(
        FittingQuantityComboBox->findText(QString::fromStdString(pipeGrid_.Cells(8, Row))));
    FittingPositionComboBox->setCurrentIndex(
        WorkingFittingSet.GetFittingPosition(Row) == TFittingPosition::ExitFitting ? 1 : 0);
  }
  FittingQuantityComboBox->show();
  FittingQuantityComboBox->raise();
  if (FittingQuantityComboBox->isEnabled()) FittingQuantityComboBox->setFocus();
  RemoveFittingFromPipeBitBtn->show();
  RemoveFittingFromPipeBitBtn->raise();
  FittingPositionComboBox->show();
  FittingPositionComboBox->raise();
}

void TFittingManagerForm::PipeGridClick(int Row) {
  const int count = WorkingFittingSet.pFittingCount();
  if (count == 0) return;
  // A click on an empty row selects the last fitting instead: with 2 fittings, a click on row 4
  // moves to row 2 without opening the boxes.
  if (Row > count) {
    PipeFittingDataStringGrid->setCurrentCell(count - 1, 3);
    HideBoxes();
    return;
  }
  ShowBoxesForPipeRow(Row);
}

void TFittingManagerForm::QuantityChosen(int Index) {
  // Guards against boxes that have no target row, or whose row is no longer in the set.
  if (boxesRow_ < 1 || boxesRow_ > WorkingFittingSet.pFittingCount()) return;
  const std::string text = FittingQuantityComboBox->itemText(Index).toStdString();
  pipeGrid_.Cells(8, boxesRow_) = text;
  WorkingFittingSet.UpdateFittingQuantity(boxesRow_, QuantityFromText(text));
  const int row = boxesRow_;
  RefillPipeGrid();
  // The refill has cleared the selection, so the row is marked again. The order is unchanged, so
  // the boxes may stay on it for another change.
  PipeFittingDataStringGrid->setCurrentCell(row - 1, 3);
}

void TFittingManagerForm::PositionChosen(int Index) {
  if (boxesRow_ < 1 || boxesRow_ > WorkingFittingSet.pFittingCount()) return;
  WorkingFittingSet.UpdateFittingPosition(boxesRow_,
                                          Index == 1 ? TFittingPosition::ExitFitting : TFittingPosition::EntryFitting);
  // The sort can move the fitting to another row, which makes boxesRow_ stale. The boxes are
  // therefore hidden rather than kept.
  WorkingFittingSet.SortFittingSet(8, true);
  RefillPipeGrid();
  HideBoxes();
}

void TFittingManagerForm::RemoveFittingFromPipe() {
  if (boxesRow_ >= 1 && boxesRow_ <= WorkingFittingSet.pFittingCount()) {
    WorkingFittingSet.RemoveFitting(boxesRow_);
  }
  RefillPipeGrid();
  StringGridClearSelection(*PipeFittingDataStringGrid);
  HideBoxes();
}

// Empties only the working set; the caller's fittings stay as they were until Save.
void TFittingManagerForm::ClearPipe() {
  WorkingFittingSet.Clear();
  HideBoxes();
  RefillPipeGrid();
}

void TFittingManagerForm::SavePipe() {
  // A separate copy is kept for the caller, and the mark is set before accept ends the dialog,
  // since SavedFittings reads both after the modal loop.
  SavedFittingSet.CopyFittingSet(WorkingFittingSet);
  saved_ = true;
  accept();
}

// ---- The new-fitting panel ----

void TFittingManagerForm::SetSymbol(int ImageIndex) {
  ChosenSymbolImage->setPixmap(FittingSymbol(ImageIndex));
  const QSignalBlocker blocker(ImageIndexEdit);
  ImageIndexEdit->setText(QString::number(ImageIndex));
}

// Copies the selected catalogue fitting into the new-fitting editors, even while their panel is
// hidden. Create Fitting thus opens with that fitting as a starting point. With no selection the
// first row is taken, and an empty catalogue leaves the editors as they are.
void TFittingManagerForm::CatalogueClick() {
  StringGridClearSelection(*PipeFittingDataStringGrid);
  if (CatalogueFittingSet.pFittingCount() == 0) return;
  if (CurrentCatalogueRow() == 0) FittingDataStringGrid->setCurrentCell(0, 3);
  const int row = CurrentCatalogueRow();
  if (row == 0) return;
  const QSignalBlocker sizeBlocker(SizeIndexEdit);
  // Despite the editor's name this is the nominal size and not a list index; it is turned into an
  // index for the two lists below.
  SizeIndexEdit->setText(QString::fromStdString(catalogueGrid_.Cells(1, row)));
  const int size = WholeNumber(catalogueGrid_.Cells(1, row));
  if (size < 0) return;
  {
    const QSignalBlocker metric(MetricDiameterComboBox);
    const QSignalBlocker imperial(ImperialDiameterComboBox);
    MetricDiameterComboBox->setCurrentIndex(NominalSizeToSizeIndex(size));
    ImperialDiameterComboBox->setCurrentIndex(NominalSizeToSizeIndex(size));
  }
  const QSignalBlocker type(FittingTypeEdit);
  const QSignalBlocker description(DescriptionEdit);
  const QSignalBlocker k(KValueEdit);
  FittingTypeEdit->setText(QString::fromStdString(catalogueGrid_.Cells(3, row)));
  DescriptionEdit->setText(QString::fromStdString(catalogueGrid_.Cells(6, row)));
  KValueEdit->setText(QString::fromStdString(catalogueGrid_.Cells(7, row)));
  const int symbol = WholeNumber(catalogueGrid_.Cells(2, row));
  SetSymbol(symbol < 0 ? 0 : symbol);
}

void TFittingManagerForm::CreateNewFitting() {
  CreateButtonPanel->hide();
  const int symbol = WholeNumber(ImageIndexEdit->text().toStdString());
  // Symbol 0 marks the size entries used by FillSizeLists, so a new fitting does not start with
  // it. Numbers beyond the symbol table are replaced as well.
  if (symbol < 1 || symbol >= kFittingSymbolCount) SetSymbol(kNewFittingSymbol);
  // The grid shrinks from 470 to 350 pixels and ends at 196 + 350 = 546, where the panel begins.
  FittingDataStringGrid->setFixedHeight(kCatalogueGridHeight - kNewPanelHeight);
  UseThisDataPanel->show();
  UseThisDataPanel->raise();
}

void TFittingManagerForm::CloseNewFittingPanel() {
  UseThisDataPanel->hide();
  FittingDataStringGrid->setFixedHeight(kCatalogueGridHeight);
  CreateButtonPanel->show();
}

void TFittingManagerForm::ChangeSymbol() {
  // Unreadable text gives -1, which becomes 0 so that the chooser starts from a symbol number that
  // is not negative.
  const int preset = std::max(0, WholeNumber(ImageIndexEdit->text().toStdString()));
  ChooseSymbolForm.move(x() + 12, y() + 179);
  const int chosen = ChooseSymbolForm.Choose(preset);
  // A negative result means that nothing was chosen, and the present symbol stays.
  if (chosen >= 0) SetSymbol(chosen);
}

void TFittingManagerForm::NewPanelSizeChosen(int Index) {
  const QSignalBlocker metric(MetricDiameterComboBox);
  const QSignalBlocker imperial(ImperialDiameterComboBox);
  MetricDiameterComboBox->setCurrentIndex(Index);
  ImperialDiameterComboBox->setCurrentIndex(Index);
  // Stores the size and not the index, in the same form as CatalogueClick does.
  SizeIndexEdit->setText(QString::number(SizeIndexToNominalSize(Index)));
}

// Checks the K value and stores it in the fitting, leaving the other fields alone. It runs before
// the panel is closed, so that after a refusal the user can still correct the entry.
bool TFittingManagerForm::ReadPanelFitting(TFitting& Fitting, bool& KValid) {
  std::string text = KValueEdit->text().toStdString();
  // The text is adapted to the local decimal separator before it is converted.
  LocalizeDecimalSeparator(text);
  KValid = false;
  const double k = TextToReal(text, KValid, true, false);
  if (!KValid) {
    prompt_.Information(kKValueNotValid);
    return false;
  }
  Fitting.KValue = k;
  return true;
}

// Fills the remaining fields from the editors and passes the fitting's own KValue back in, so
// ReadPanelFitting has to come first. It also works on a hidden panel, since hidden widgets keep
// their contents.
bool TFittingManagerForm::BuildPanelFitting(TFitting& Fitting) {
  // A combo box has index -1 when no entry is current, for instance after it was set to an index
  // it does not hold. The fitting then gets the first entry and size 0, so that text and size
  // agree.
  if (MetricDiameterComboBox->currentIndex() < 0) {
    const QSignalBlocker metric(MetricDiameterComboBox);
    const QSignalBlocker imperial(ImperialDiameterComboBox);
    MetricDiameterComboBox->setCurrentIndex(0);
    ImperialDiameterComboBox->setCurrentIndex(0);
    SizeIndexEdit->setText("0");
  }
  const int size = std::max(0, WholeNumber(SizeIndexEdit->text().toStdString()));
  const int symbol = std::max(0, WholeNumber(ImageIndexEdit->text().toStdString()));
  Fitting.SetFittingData(
      size, symbol, FittingTypeEdit->text().toStdString(), MetricDiameterComboBox->currentText().toStdString(),
      ImperialDiameterComboBox->currentText().toStdString(), DescriptionEdit->text().toStdString(), Fitting.KValue);
  return true;
}

// Refuses with a warning when reading the catalogue recorded damage for the table in question. The
// standard and the user table are judged separately, so damage to one does not block changes to
// the other.
bool TFittingManagerForm::TableWritable(bool UserTable) {
  const std::optional<TDamagedTable>& damage = damage_.Of(UserTable);
  if (!damage) return true;
  prompt_.Warning(DamagedTableRefusal(*damage));
  return false;
}

// Takes a changed copy of the catalogue, writes one of its two tables and adopts the copy only
// after the write succeeded. After a failure, set and header are still those from before, and the
// caller must stop.
bool TFittingManagerForm::CommitCatalogue(const TFittingSet& Changed, bool UserTable) {
  if (!TableWritable(UserTable)) return false;
  std::string error;
  // The write works on a copy of the header for the same reason as with the set: the member
  // changes only on success.
  TFileHeader header = CatalogueFileHeader;
  if (!WriteFittingsTable(tablesFolder_, Changed, UserTable, header, error)) {
    prompt_.Warning(error);
    return false;
  }
  CatalogueFittingSet = Changed;
  CatalogueFileHeader = header;
  if (services_ != nullptr) services_->ReloadFittingsCatalogue();
  return true;
}

// Adds the panel's fitting to the user table and selects it in the grid. The checks that can
// refuse the K value or the table come before the question, so the user does not confirm something
// that cannot be done.
void TFittingManagerForm::SaveNewEntry() {
  TFitting fitting;
  bool kValid = false;
  if (!ReadPanelFitting(fitting, kValid)) return;
  if (!TableWritable(true)) return;
  if (!prompt_.YesNo(kAddNewFittingQuestion)) return;
  CloseNewFittingPanel();
  BuildPanelFitting(fitting);
  if (CatalogueFittingSet.pFittingCount() >= CatalogueFittingSet.pMaxFittingCount()) {
    prompt_.Warning(CatalogueFullMessage());
    return;
  }
  // The addition is made on a copy, which is dropped if the write fails.
  TFittingSet changed = CatalogueFittingSet;
  const int id = changed.AddFitting(fitting, 1, TFittingPosition::EntryFitting);
  changed.SetFittingFileType(id, TFittingFileType::FittingFileUser);
  if (!CommitCatalogue(changed, true)) return;
  // Sorting twice by the last column keeps the order and direction shown.
  const int column = LastSortColumn;
  SortCatalogue(column);
  SortCatalogue(column);
  // The sort may have put the new fitting anywhere, so it is searched by content and not by the id
  // it got when added. If the catalogue already held an equal fitting, the first of them is
  // selected.
  for (int row = 1; row <= CatalogueFittingSet.pFittingCount(); ++row) {
    if (CatalogueFittingSet.GetFitting(row).EqualsFitting(fitting)) {
      SelectCatalogueRow(row);
      break;
    }
  }
}

// Puts the panel's fitting on the pipe without storing it in the catalogue. A full pipe is refused
// before the panel closes, so the entries stay in view.
void TFittingManagerForm::AddPanelFittingToPipe(TFittingPosition Position) {
  TFitting fitting;
  bool kValid = false;
  if (!ReadPanelFitting(fitting, kValid)) return;
  if (WorkingFittingSet.pFittingCount() >= kPipeFittingSetSize) {
    prompt_.Information(kPipeFittingRecordFull);
    return;
  }
  CloseNewFittingPanel();
  BuildPanelFitting(fitting);
  // The chosen end becomes the current position: later additions from the catalogue go there too,
  // and the row colours follow it.
  CurrentFittingPosition = Position;
  WorkingFittingSet.AddFitting(fitting, 1, Position);
  RefillPipeGrid();
  ShowBoxesForPipeRow(WorkingFittingSet.pFittingCount());
}

void TFittingManagerForm::RemoveCatalogueFitting() {
  const int row = CurrentCatalogueRow();
  if (row == 0) return;
  // The fitting's origin decides which table is rewritten and which question is asked. Anything
  // that is not a standard fitting belongs to the user table.
  const bool standard = CatalogueFittingSet.GetFittingFileType(row) == TFittingFileType::FittingFileCorvane;
  if (!TableWritable(!standard)) return;
  if (!prompt_.YesNo(RemoveCatalogueFittingQuestion(standard))) return;
  TFittingSet changed = CatalogueFittingSet;
  changed.RemoveFitting(row);
  if (!CommitCatalogue(changed, !standard)) return;
  // A plain redraw without a sort, so the remaining fittings keep their order and the row numbers
  // around the removed one stay valid.
  RefillCatalogueGrid();
  // Selects the fitting that moved up into the gap: row 3 again after removing row 3 of 7. After
  // removing row 7 of 7 it is row 6, and an emptied catalogue gives 0.
  const int next = std::min(row, CatalogueFittingSet.pFittingCount());
  if (next >= 1) {
    SelectCatalogueRow(next);
    CatalogueClick();
  } else {
    StringGridClearSelection(*FittingDataStringGrid);
  }
}

// Opens the new-fitting panel with blank fields, runs the calculator for the given kind and, if it
// created a result, takes over its K value together with the kind's type, description and symbol.
// Nothing is stored here; the user still has to save the fitting or add it to the pipe.
void TFittingManagerForm::OpenCalculator(TBespokeFitting Kind) {
  const TBespokeFittingData& data = BespokeFittingData(Kind);
  TLossCalculatorForm* calculator = nullptr;
  // Each kind needs a case, since the pointer starts as null and is dereferenced below.
  switch (Kind) {
    case TBespokeFitting::PipeEntrance:
      calculator = &PipeEntranceForm;
      break;
    case TBespokeFitting::GradualEnlargement:
      calculator = &GradualEnlargementForm;
      break;
    case TBespokeFitting::GradualContraction:
      calculator = &GradualContractionForm;
      break;
    case TBespokeFitting::SuddenEnlargement:
      calculator = &SuddenEnlargementForm;
      break;
    case TBespokeFitting::SuddenContraction:
      calculator = &SuddenContractionForm;
      break;
    case TBespokeFitting::LongPipeBend:
      calculator = &LongPipeBendForm;
      break;
  }
  // Comes before the fields are cleared, because it may set a symbol of its own, which the next
  // lines replace.
  CreateNewFitting();
  {
    const QSignalBlocker blocker(ImageIndexEdit);
    ImageIndexEdit->setText(QString::number(data.ImageIndex));
  }
  ChosenSymbolImage->clear();
  {
    const QSignalBlocker metric(MetricDiameterComboBox);
    const QSignalBlocker imperial(ImperialDiameterComboBox);
    MetricDiameterComboBox->setCurrentIndex(0);
    ImperialDiameterComboBox->setCurrentIndex(0);
  }
  SizeIndexEdit->setText("0");
  FittingTypeEdit->clear();
  DescriptionEdit->clear();
  const QString last = calculator->KValueLabel->text();
  // The calculators live as long as this form, so a label can still hold the result of an earlier
  // calculation. Before there is one, the kind's starting value is shown.
  KValueEdit->setText(last.isEmpty() ? QString(data.StartingK) : last);
  // The K value is coloured only while the calculator is open; the window colour returns whether
  // or not a result was created.
  SetRightEditColor(*KValueEdit, 0x0000FFFF);
  calculator->move(x() + 214, y() + 179);
  const bool created = calculator->Open();
  SetRightEditColor(*KValueEdit, SystemColorWindow);
  // Without a result the K value set above stays in the panel, while type and description remain
  // blank.
  if (created) {
    KValueEdit->setText(calculator->KValueLabel->text());
    FittingTypeEdit->setText(data.PartType);
    DescriptionEdit->setText(data.Description);
    SetSymbol(data.ImageIndex);
  }
}

}  // namespace corvane
