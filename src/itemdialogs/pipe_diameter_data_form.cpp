/*
 * Drives a dialog in which the user picks or types one pipe's size, from tables held in files in
 * one folder. PrepareForm copies the caller's pipe into WorkingPipe, reads the table of its
 * material and fills the screen; SavePipe turns the edit fields back into pipeSize_, which
 * SavedSize hands out after a save. Values are kept in metres and converted for display, and each
 * numeric panel field records whether its text still shows WorkingPipe, so that untouched values
 * keep their full precision. A standard table and an optional user table are read into
 * PipeTableSet together, and writing one back picks its entries by file type. Adding or removing a
 * size also rebuilds the caller's nominal-size set, even when the dialog is cancelled afterwards.
 */
#include "itemdialogs/pipe_diameter_data_form.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/string_grid_helpers.h"
#include "engineering/text_encoding.h"
#include "engineering/text_file.h"
#include "itemdialogs/core/loss_coefficients.h"
#include "itemdialogs/core/pipe_size_rules.h"
#include "itemdialogs/dialog_look.h"
#include "widgets/form_builders.h"
#include "widgets/grid_helpers.h"
#include "widgets/model_colour.h"
#include "widgets/stored_text.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

// Shown when the opened pipe's material has no table of its own in the folder; PrepareForm then
// clears shownTableChosen_, so that this table does not pass for the user's choice.
constexpr const char* kDefaultPipeTable = "Steel_ANSI_Sch40.cvpi";
// Both lists are built with this height and the page buttons pass it on, so the rows drawn and the
// paging step stay in agreement.
constexpr int kDiameterRowHeight = 18;
// Stands in for a figure or nominal size that has yet to be worked out. It is display text:
// SavePipe derives the nominal size from the bore and does not read this mark back.
constexpr const char* kCalculatedMark = " calculated";
constexpr unsigned kEditPanelColour = 0xFFF3E3;
constexpr unsigned kTitleGradientTop = 0xFFFFFF;
constexpr unsigned kTitleGradientBottom = 0xDDDDDD;
// Also the resting background of the two calculated labels, not just the colour of the flash after
// a transfer.
constexpr unsigned kTransferFlashColour = 0xC0C0C0;
// The size list, shortened while the new-size panel is open; the material
// list, its columns (151, 151, 104 and 135), frame and scroll bar, shortened
// while the new-material panel is open.
constexpr int kSizeListShortHeight = 227;
// The four columns make 541, the frame adds 2 and the scroll bar 17, so the list is 560 wide and
// fits the 568 of its panel from x = 4.
constexpr int kMaterialListWidth = 151 + 151 + 104 + 135 + 2 + 17;
// From y = 40 the full list ends at 385, just above the panel's buttons at 392.
constexpr int kMaterialListHeight = 345;
// Shortened, the list ends at 291; the new-material panel then runs from 295 to 387 and still
// clears the buttons at 392. A change to one of these heights has to keep that sum.
constexpr int kMaterialListShortHeight = 251;

// Only the Window role changes. The widget paints it when its auto-fill is on, so callers turn
// that on for the panels and labels they colour.
void SetPanelColour(QWidget& Panel, unsigned Colour) {
  QPalette palette = Panel.palette();
  palette.setColor(QPalette::Window, QColorOf(Colour));
  Panel.setPalette(palette);
}

// Makes either a plain or a right-aligned number edit, as T says. The height of 22 equals the row
// height of the heading grids, over whose row these edits are laid.
template <class T>
T* MakeDiameterEdit(QWidget* parent, const char* name, int x, int y, int w) {
  T* edit = Named(new T(parent), name);
  edit->setGeometry(x, y, w, 22);
  return edit;
}

std::string DiameterText(const QLineEdit& edit) { return edit.text().toStdString(); }

// A figure worked out from a diameter, whole in its place: with its four
// decimals, or as many fewer as its place takes (a bore of the entry's six
// digits has a volume of eight); nothing when there is no diameter.
void ShowFigure(QLabel& Label, bool Shown, double Value) {
  // The callers pass -1 through the volume and surface formulas when there is no diameter; the
  // number that comes out is dropped here.
  if (!Shown) {
    Label.clear();
    return;
  }
  // The indent is taken off because the text starts that far in; without it a text could count as
  // fitting and still be cut at the edge.
  const int room = Label.contentsRect().width() - Label.indent();
  const QFontMetrics metrics(Label.font());
  const std::vector<std::string> texts = CalculatorValueTextsShortening(Value, 4);
  // The last candidate is the fallback when none fits. The list must hold at least one text, as
  // back() on an empty vector is undefined.
  QString text = QString::fromStdString(texts.back());
  for (const std::string& candidate : texts) {
    // The first text that fits wins, so the order of the candidates decides how many decimals are
    // kept.
    if (metrics.horizontalAdvance(QString::fromStdString(candidate)) <= room) {
      text = QString::fromStdString(candidate);
      break;
    }
  }
  Label.setText(text);
}

// Fills an edit with its signals blocked, so that a program-made change sets off no handler. It
// does not record the text as WorkingPipe's; ShowWorkingPipe does that, and a field filled through
// here alone is judged by comparing its text with the last record.
void SetText(QLineEdit& edit, const std::string& text) {
  const QSignalBlocker blocker(edit);
  edit.setText(QString::fromStdString(text));
}

using TPanelField = TPipeDiameterDataForm::TPanelField;

// The enumerator's number is the index into shownFromWorkingPipe_, so each panel field needs its
// own slot there.
std::size_t Slot(TPanelField Field) { return static_cast<std::size_t>(Field); }

// A panel field's value of the pipe, in metres (kg/m for the weight).
double PipeValue(const TPipe& Pipe, TPanelField Field) {
  // Reads the stored figure directly, with no rounding and no unit change; a stored 0 is handed on
  // as 0 and the callers decide whether it counts as a value.
  switch (Field) {
    case TPanelField::Roughness:
      return Pipe.InnerRoughness_m;
    case TPanelField::InsideDiameter:
      return Pipe.InnerDiameter_m;
    case TPanelField::WallThickness:
      return Pipe.WallThickness_m;
    case TPanelField::OutsideDiameter:
      return Pipe.OuterDiameter_m;
    case TPanelField::Weight:
      return Pipe.WeightPerMetre_kg;
  }
  return 0.0;
}

// The titles of the size grids, a carriage return before the unit.
std::vector<std::string> SizeTitles(bool Metric) {
  // The order of the titles is the order of kSizeWidths and of the cells ListTable fills; a column
  // moved in one has to move in all three.
  const std::string length = Metric ? "mm" : "inch";
  return {"Nominal Size",
          "Internal Diam.\r" + length,
          "Wall Thick.\r" + length,
          "Outside Diam.\r" + length,
          std::string("Weight\r") + (Metric ? "kg/m" : "lb/ft"),
          std::string("Internal Vol\r") + (Metric ? "m³/ 100 m" : "ft³/ 100 ft"),
          std::string("Surface Area\r") + (Metric ? "m²/ 100 m" : "ft²/ 100 ft")};
}

// The nominal size column is wide enough for the new-size panel's list.
const std::vector<int> kSizeWidths = {84, 75, 75, 75, 70, 70, 70};
// Widths for the heading grids over the material edits. The third column is wider than the 104 of
// the material list, since its title carries the unit.
const std::vector<int> kMaterialWidths = {151, 151, 141};

std::vector<std::string> MaterialTitles(bool Metric) {
  return {"Material", "Schedule / Class", Metric ? "Internal Roughness (mm)" : "Internal Roughness (inch)"};
}

// A grid of titles over one row of edits: the titles in its header, the
// edits laid over its row; nothing of it is selected or scrolled.
TTextGridTable* MakeHeadingGrid(QWidget* Parent, const char* Name, const std::vector<int>& Widths, int TitleHeight,
                                int X, int Y) {
  // The row height of 22 is that of the edits laid over it, so the edits cover the cells beneath
  // them.
  TTextGridTable* grid = MakeTitledGrid(Parent, Name, 22, TitleHeight);
  UseGradientTitles(*grid, kTitleGradientTop, kTitleGradientBottom);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Starts at 2 for the frame, one pixel on each side; ColumnLeft counts the left one of these
  // when it places the edits.
  int width = 2;
  for (const int column : Widths) width += column;
  // Frame, title and one row: a title of 32 gives a height of 56, which leaves nothing to scroll.
  grid->setGeometry(X, Y, width, 2 + TitleHeight + 22);
  return grid;
}

// Writes the titles (and the cells of its one row) into a heading grid.
void ShowHeadings(TTextGridTable& Grid, const std::vector<int>& Widths, const std::vector<std::string>& Titles,
                  const std::vector<std::string>& Row = {}) {
  // Row 0 of the text grid carries the titles and row 1 the cells of the single row, which stay
  // blank when no Row is passed.
  TStringGrid grid(static_cast<int>(Widths.size()), 2);
  StringGridSetRowTexts(grid, Titles, "", "", 0, 0);
  if (!Row.empty()) StringGridSetRowTexts(grid, Row, "", "", 0, 1);
  int width = 0;
  StringGridSetColWidths(grid, Widths, 0, 1, width);
  ShowTitledGrid(Grid, grid);
}

// The left edge of a column of a heading grid at X.
int ColumnLeft(int X, const std::vector<int>& Widths, std::size_t Column) {
  // The extra pixel is the grid's frame. With X = 8 and the size columns, column 2 starts at 9 +
  // 84 + 75 = 168.
  int left = X + 1;
  for (std::size_t col = 0; col < Column; ++col) left += Widths[col];
  return left;
}

// The inside diameter, wall, outside diameter and weight edits over columns
// 1 to 4 of a size heading grid at X, in its row at Y: the size fields'
// digits before and after the decimal mark, no minus sign.
std::tuple<TRightEdit*, TRightEdit*, TRightEdit*, TRightEdit*> SizeEdits(QWidget* Panel, int X, int Y,
                                                                         const std::array<const char*, 4>& Names,
                                                                         IPrompt& Prompt) {
  std::array<TRightEdit*, 4> edits{};
  for (std::size_t i = 0; i < 4; ++i) {
    // Edit i goes over column i + 1, because column 0 holds the nominal size. At X = 8 the first
    // edit starts at 9 + 84 = 93 and is 75 wide.
    edits[i] = MakeDiameterEdit<TRightEdit>(Panel, Names[i], ColumnLeft(X, kSizeWidths, i + 1), Y, kSizeWidths[i + 1]);
    edits[i]->SetKeyFilter(&Prompt, false, kPipeSizeDigits, kPipeSizeDecimals);
  }
  // The callers unpack this with std::tie by position, and the edits share one type, so a changed
  // order would compile and silently swap the fields.
  return {edits[0], edits[1], edits[2], edits[3]};
}

// Roughness in mm or inch, lengths in mm or inch, the weight in kg/m or lb/ft.
double ToDisplay(TPanelField Field, double Value, bool Metric) {
  // Roughness has its own factors: 0.0000254 m shows as 0.0254 mm or 0.001 inch. The other fields
  // go through the shared length and weight conversions.
  if (Field == TPanelField::Roughness) return Metric ? Value * 1000.0 : Value / 0.0254;
  if (Field == TPanelField::Weight) return KgPerMetreToDisplayWeight(Value, Metric);
  return MetresToDisplayLength(Value, Metric);
}

// The inverse of ToDisplay, meant for typed text. Text shown from a stored value has already been
// rounded, so converting it back would not return the stored value exactly; PanelValue avoids
// that.
double FromDisplay(TPanelField Field, double Value, bool Metric) {
  if (Field == TPanelField::Roughness) return Metric ? Value / 1000.0 : Value * 0.0254;
  if (Field == TPanelField::Weight) return WeightToKgPerMetre(Value, Metric);
  return LengthToMetres(Value, Metric);
}

// The numeric fields whose link to WorkingPipe is tracked; BuildLayout hooks the typing handler to
// each of them. Material and schedule are plain text and are compared directly in RowUnchanged.
constexpr std::array<TPanelField, 5> kPanelFields = {TPanelField::Roughness, TPanelField::InsideDiameter,
                                                     TPanelField::WallThickness, TPanelField::OutsideDiameter,
                                                     TPanelField::Weight};

}  // namespace

TPipeDiameterDataForm::TPipeDiameterDataForm(IPrompt& Prompt, IFormMessage& FormMessage, fs::path TablesFolder,
                                             QWidget* parent)
    : QDialog(parent),
      FileHeaderDisplayForm(this),
      prompt_(Prompt),
      formMessage_(FormMessage),
      tablesFolder_(std::move(TablesFolder)),
      PipeTableSet(kManagerPipeDiameterSetSize) {
  // The look is set first and the widgets are built after it; the pipe-dependent content waits for
  // PrepareForm, so a form that has only been constructed shows no table.
  SetDialogLook(*this, "PipeDiameterDataForm", "Pipe diameter data", 0xFFFCF7);
  BuildLayout();
  // The lambda returns the member by reference when it is called, so the shortcut gets the header
  // last read or written rather than the one from construction time.
  AddFileHeaderShortcut(*this, FileHeaderDisplayForm, [this]() -> const TFileHeader& { return PipeTableFileHeader; });
}

// Creates the widgets at fixed positions, then wires them. The wiring has to stay last: it
// dereferences the edits and buttons created above it, and PanelEdit, used in the final loops,
// returns references to them.
void TPipeDiameterDataForm::BuildLayout() {
  PipeDiameterDatabaseTitleLabel = new QLabel(this);
  PipeDiameterDatabaseTitleLabel->setObjectName("PipeDiameterDatabaseTitleLabel");
  PipeDiameterDatabaseTitleLabel->setGeometry(12, 8, 300, 18);
  InternalRoughnessLabel = new QLabel(this);
  InternalRoughnessLabel->setObjectName("InternalRoughnessLabel");
  InternalRoughnessLabel->setGeometry(316, 8, 200, 18);
  MetricRadioButton = new QRadioButton("Metric", this);
  MetricRadioButton->setObjectName("MetricRadioButton");
  MetricRadioButton->setGeometry(420, 30, 70, 20);
  ImperialRadioButton = new QRadioButton("Imperial", this);
  ImperialRadioButton->setObjectName("ImperialRadioButton");
  ImperialRadioButton->setGeometry(494, 30, 80, 20);
  // A starting choice made before the handlers are connected; PrepareForm sets the button that
  // matches the caller's unit.
  ImperialRadioButton->setChecked(true);
  PipeDiameterDataStringGrid = MakeTitledGrid(this, "PipeDiameterDataStringGrid", kDiameterRowHeight, 32);
  PipeDiameterDataStringGrid->setGeometry(12, 56, 540, 338);
  UseGradientTitles(*PipeDiameterDataStringGrid, kTitleGradientTop, kTitleGradientBottom);
  // Marks the rows that come from the user table. The delegate asks PipeTableSet by row each time,
  // so the marks follow a new table or a new sort without being updated.
  PipeDiameterDataStringGrid->setItemDelegate(new TUserMarkDelegate(
      PipeDiameterDataStringGrid,
      [this](int row) {
        // Grid rows count from 0 and the set's ids from 1. The bound is needed because ListTable
        // gives an empty table one blank row, for which there is no pipe to look up.
        return row + 1 <= PipeTableSet.pPipeCount() &&
               PipeTableSet.GetPipeDiameterFileType(row + 1) == TPipeFileType::PipeFileUser;
      },
      [](const QRect& cell) { return cell.left() + 53; }));
  UseSelectedSizeBitBtn = MakeDialogButton(this, "UseSelectedSizeBitBtn", "Transfer Selected Size", 12, 400, 160);
  ChangeMaterialBitBtn = MakeDialogButton(this, "ChangeMaterialBitBtn", "Change Material", 180, 400, 120);
  GoToTopBitBtn = MakeDialogButton(this, "GoToTopBitBtn", QString::fromUtf8("\u25B2"), 350, 30, 30, 22);
  GoToTopBitBtn->setToolTip("Previous Page");
  GotoEndBitBtn = MakeDialogButton(this, "GotoEndBitBtn", QString::fromUtf8("\u25BC"), 384, 30, 30, 22);
  GotoEndBitBtn->setToolTip("Next Page");
  ScrollOneRowPerWheelNotch(*PipeDiameterDataStringGrid);

  SelectedPipeDataPanel = new QWidget(this);
  SelectedPipeDataPanel->setObjectName("SelectedPipeDataPanel");
  // Without auto-fill a child widget lets its parent show through, and neither the panel colour
  // nor the transfer flash would be seen.
  SelectedPipeDataPanel->setAutoFillBackground(true);
  SetPanelColour(*SelectedPipeDataPanel, kEditPanelColour);
  SelectedPipeDataPanel->setGeometry(12, 436, 540, 140);
  auto* title = new QLabel("Pipe data:", SelectedPipeDataPanel);
  title->setGeometry(8, 4, 70, 18);
  PipeNameLabel = new QLabel(SelectedPipeDataPanel);
  PipeNameLabel->setObjectName("PipeNameLabel");
  PipeNameLabel->setGeometry(80, 4, 200, 18);
  PipeIdLabel = new QLabel(SelectedPipeDataPanel);
  PipeIdLabel->setObjectName("PipeIdLabel");
  PipeIdLabel->setGeometry(290, 4, 120, 18);
  // The material and the size titles, each over a row of edits.
  PipeMaterialStringGrid = MakeHeadingGrid(SelectedPipeDataPanel, "PipeMaterialStringGrid", kMaterialWidths, 20, 8, 24);
  // Top of the grid, one pixel of frame and the title's 20 give y = 45, the top of the row on
  // which the edits are laid.
  const int materialRow = 24 + 1 + 20;
  DmPipeMaterialEdit = MakeDiameterEdit<QLineEdit>(SelectedPipeDataPanel, "DmPipeMaterialEdit",
                                                   ColumnLeft(8, kMaterialWidths, 0), materialRow, kMaterialWidths[0]);
  // The editors take no more than the pipe's record holds.
  ApplyStoredTextRule(*DmPipeMaterialEdit, TPipe::kMaterialCapacity, prompt_);
  DmPipeScheduleClassEdit =
      MakeDiameterEdit<QLineEdit>(SelectedPipeDataPanel, "DmPipeScheduleClassEdit", ColumnLeft(8, kMaterialWidths, 1),
                                  materialRow, kMaterialWidths[1]);
  ApplyStoredTextRule(*DmPipeScheduleClassEdit, TPipe::kScheduleClassCapacity, prompt_);
  DmPipeInternalRoughnessEdit =
      MakeDiameterEdit<TRightEdit>(SelectedPipeDataPanel, "DmPipeInternalRoughnessEdit",
                                   ColumnLeft(8, kMaterialWidths, 2), materialRow, kMaterialWidths[2]);
  // No minus sign, three digits before the decimal mark and six after it; the six match the
  // decimals with which a roughness in inches is shown.
  DmPipeInternalRoughnessEdit->SetKeyFilter(&prompt_, false, 3, 6);
  ChosenSizeStringGrid = MakeHeadingGrid(SelectedPipeDataPanel, "ChosenSizeStringGrid", kSizeWidths, 32, 8, 74);
  // 74 + 1 + 32 puts the size edits at y = 107; with their height of 22 they end at 129, inside
  // the panel's 140.
  const int sizeRow = 74 + 1 + 32;
  DmPipeNominalSizeEdit = MakeDiameterEdit<QLineEdit>(SelectedPipeDataPanel, "DmPipeNominalSizeEdit",
                                                      ColumnLeft(8, kSizeWidths, 0), sizeRow, kSizeWidths[0]);
  // The user does not type a nominal size for the pipe: it comes with a transferred size or is
  // worked out from the bore on saving.
  DmPipeNominalSizeEdit->setEnabled(false);
  // The order must be that of SizeEdits: inside, wall, outside, weight.
  std::tie(DmPipeInternalDiameterEdit, DmPipeWallThicknessEdit, DmPipeOutsideDiameterEdit, DmPipeWeightPerMetreEdit) =
      SizeEdits(SelectedPipeDataPanel, 8, sizeRow,
                {"DmPipeInternalDiameterEdit", "DmPipeWallThicknessEdit", "DmPipeOutsideDiameterEdit",
                 "DmPipeWeightPerMetreEdit"},
                prompt_);
  // The volume and surface worked out from the diameters, on grey.
  const auto calculated = [&](const char* name, std::size_t column) {
    auto* label = new QLabel(SelectedPipeDataPanel);
    label->setObjectName(name);
    label->setGeometry(ColumnLeft(8, kSizeWidths, column), sizeRow, kSizeWidths[column], 22);
    label->setAutoFillBackground(true);
    SetPanelColour(*label, kTransferFlashColour);
    // ShowFigure subtracts this indent when it tests whether a figure fits.
    label->setIndent(3);
    return label;
  };
  InternalVolumeLabel = calculated("InternalVolumeLabel", 5);
  SurfaceAreaLabel = calculated("SurfaceAreaLabel", 6);
  // Despite its name this button saves: it runs SavePipe, which may refuse and leave the dialog
  // open.
  CloseWindowBitBtn = MakeDialogButton(this, "CloseWindowBitBtn", "Save Pipe", 332, 596, 100);
  // Wired to reject(). It closes the dialog with saved_ still false, but material and size files
  // already written stay as they are.
  RevertToOriginalBitBtn = MakeDialogButton(this, "RevertToOriginalBitBtn", "Cancel ", 440, 596, 100);

  // Lies over the size list and the edit panel, from y = 56 to 576. Save and Cancel at 596 stay in
  // sight, which is why ShowMaterialScreen disables them.
  ChoosePipeTypePanel = new QWidget(this);
  ChoosePipeTypePanel->setObjectName("ChoosePipeTypePanel");
  ChoosePipeTypePanel->setAutoFillBackground(true);
  ChoosePipeTypePanel->setGeometry(8, 56, 568, 520);
  (new QLabel("Choose new pipe material:", ChoosePipeTypePanel))->setGeometry(4, 0, 300, 18);
  (new QLabel("Double click on the material list to select a new pipe material.", ChoosePipeTypePanel))
      ->setGeometry(4, 18, 400, 18);
  FileListStringGrid = MakeTitledGrid(ChoosePipeTypePanel, "FileListStringGrid", kDiameterRowHeight, 20);
  // The material list's columns, frame and scroll bar.
  FileListStringGrid->setGeometry(4, 40, kMaterialListWidth, kMaterialListHeight);
  ScrollOneRowPerWheelNotch(*FileListStringGrid);
  FileListStringGrid->setItemDelegate(new TUserMarkDelegate(
      FileListStringGrid,
      [this](int row) {
        // The list keeps one padding row when there are no materials, so the row is checked before
        // it is used as an index. A user material is told by its file name in column 4: rfind with
        // position 0 is a test for a leading "UserMaterial".
        return row >= 0 && row < static_cast<int>(materials_.size()) &&
               materials_[static_cast<std::size_t>(row)][4].rfind("UserMaterial", 0) == 0;
      },
      [](const QRect& cell) { return cell.right() - 20; }));
  ChooseNewPipeMaterialBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "ChooseNewPipeMaterialBitBtn", "Select", 4, 392, 100);
  CancelNewPipeMaterialPanelBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "CancelNewPipeMaterialPanelBitBtn", "Cancel", 110, 392, 100);
  AddNewMaterialBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "AddNewMaterialBitBtn", " Add New Material", 300, 392, 116);
  RemoveMaterialBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "RemoveMaterialBitBtn", "Remove Material", 422, 392, 116);
  BitBtnPageUpMaterials =
      MakeDialogButton(ChoosePipeTypePanel, "BitBtnPageUpMaterials", QString::fromUtf8("\u25B2"), 222, 392, 30);
  BitBtnPageUpMaterials->setToolTip("Previous Page");
  BitBtnPageDownMaterials =
      MakeDialogButton(ChoosePipeTypePanel, "BitBtnPageDownMaterials", QString::fromUtf8("\u25BC"), 256, 392, 30);
  BitBtnPageDownMaterials->setToolTip("Next Page");
  // A child of the material panel, so it goes out of sight with it.
  CreateNewMaterialPanel = new QWidget(ChoosePipeTypePanel);
  CreateNewMaterialPanel->setObjectName("CreateNewMaterialPanel");
  CreateNewMaterialPanel->setAutoFillBackground(true);
  // Under the material list shortened to make room for it.
  CreateNewMaterialPanel->setGeometry(4, 40 + kMaterialListShortHeight + 4, kMaterialListWidth, 92);
  (new QLabel("Add pipe material:", CreateNewMaterialPanel))->setGeometry(4, 2, 200, 16);
  NewMaterialHeadingStringGrid =
      MakeHeadingGrid(CreateNewMaterialPanel, "NewMaterialHeadingStringGrid", kMaterialWidths, 20, 4, 20);
  // 20 + 1 + 20 puts the edits at y = 41; they end at 63, above the panel's buttons at 66.
  const int newMaterialRow = 20 + 1 + 20;
  AddPipeMaterialEdit =
      MakeDiameterEdit<QLineEdit>(CreateNewMaterialPanel, "AddPipeMaterialEdit", ColumnLeft(4, kMaterialWidths, 0),
                                  newMaterialRow, kMaterialWidths[0]);
  ApplyStoredTextRule(*AddPipeMaterialEdit, TPipe::kMaterialCapacity, prompt_);
  AddPipeScheduleClassEdit =
      MakeDiameterEdit<QLineEdit>(CreateNewMaterialPanel, "AddPipeScheduleClassEdit", ColumnLeft(4, kMaterialWidths, 1),
                                  newMaterialRow, kMaterialWidths[1]);
  ApplyStoredTextRule(*AddPipeScheduleClassEdit, TPipe::kScheduleClassCapacity, prompt_);
  AddPipeInternalRoughnessEdit =
      MakeDiameterEdit<TRightEdit>(CreateNewMaterialPanel, "AddPipeInternalRoughnessEdit",
                                   ColumnLeft(4, kMaterialWidths, 2), newMaterialRow, kMaterialWidths[2]);
  AddPipeInternalRoughnessEdit->SetKeyFilter(&prompt_, false, 3, 6);
  AddNewMaterialEntryBitBtn =
      MakeDialogButton(CreateNewMaterialPanel, "AddNewMaterialEntryBitBtn", "Save new material ", 4, 66, 130);
  CancelNewMaterialEntryBitBtn =
      MakeDialogButton(CreateNewMaterialPanel, "CancelNewMaterialEntryBitBtn", "Cancel", 140, 66, 90);
  CreateNewMaterialPanel->hide();
  // Hidden explicitly, since ListTable asks isHidden() of this panel to decide whether the page
  // buttons may show.
  ChoosePipeTypePanel->hide();

  CreateNewEntryBitBtn = MakeDialogButton(this, "CreateNewEntryBitBtn", "Add New Size", 308, 400, 110);
  RemoveEntryBitBtn = MakeDialogButton(this, "RemoveEntryBitBtn", "Remove Entry", 424, 400, 110);
  // With the size list shortened to 227 from y = 56, this panel runs from 289 to 397 and ends just
  // above the row of buttons at 400.
  CreateNewEntryPanel = new QWidget(this);
  CreateNewEntryPanel->setObjectName("CreateNewEntryPanel");
  CreateNewEntryPanel->setAutoFillBackground(true);
  // Under the size list shortened to make room for it.
  CreateNewEntryPanel->setGeometry(12, 56 + kSizeListShortHeight + 6, 540, 108);
  (new QLabel("Add pipe data:", CreateNewEntryPanel))->setGeometry(4, 2, 100, 16);
  NewEntryTypeHdLabel = new QLabel(CreateNewEntryPanel);
  NewEntryTypeHdLabel->setObjectName("NewEntryTypeHdLabel");
  NewEntryTypeHdLabel->setGeometry(110, 2, 10, 16);
  InternalRoughnessLabel2 = new QLabel(CreateNewEntryPanel);
  InternalRoughnessLabel2->setObjectName("InternalRoughnessLabel2");
  InternalRoughnessLabel2->setGeometry(130, 2, 10, 16);
  NewPipeDataHeadingStringGrid =
      MakeHeadingGrid(CreateNewEntryPanel, "NewPipeDataHeadingStringGrid", kSizeWidths, 32, 4, 20);
  // 20 + 1 + 32 puts the entry row at y = 53; it ends at 75 and the panel's buttons start at 80.
  const int newSizeRow = 20 + 1 + 32;
  // Left empty here; FillNominalSizeList fills it when the panel opens, so that the sizes are in
  // the unit then shown.
  ComboBoxNominalSize = new QComboBox(CreateNewEntryPanel);
  ComboBoxNominalSize->setObjectName("ComboBoxNominalSize");
  ComboBoxNominalSize->setGeometry(ColumnLeft(4, kSizeWidths, 0), newSizeRow, kSizeWidths[0], 22);
  std::tie(UserInternalDiameterEdit, UserWallThicknessEdit, UserOutsideDiameterEdit, UserWeightPerFootEdit) = SizeEdits(
      CreateNewEntryPanel, 4, newSizeRow,
      {"UserInternalDiameterEdit", "UserWallThicknessEdit", "UserOutsideDiameterEdit", "UserWeightPerFootEdit"},
      prompt_);
  AddNewEntryBitBtn = MakeDialogButton(CreateNewEntryPanel, "AddNewEntryBitBtn", " Add New Entry", 4, 80, 120);
  CloseNewEntryBitBtn = MakeDialogButton(CreateNewEntryPanel, "CloseNewEntryBitBtn", "Cancel", 130, 80, 90);
  CreateNewEntryPanel->hide();
  // The positions above are absolute and no layout would move them, so the window may not be
  // resized.
  setFixedSize(580, 630);
  // Each number edit is registered together with the buttons that abandon its entry. For the
  // pipe's own fields that is the dialog's Cancel alone.
  for (TRightEdit* edit : {DmPipeInternalRoughnessEdit, DmPipeInternalDiameterEdit, DmPipeWallThicknessEdit,
                           DmPipeOutsideDiameterEdit, DmPipeWeightPerMetreEdit}) {
    RestoreRefusedEntryOnExit(*edit, prompt_, {RevertToOriginalBitBtn});
  }
  // This edit can be abandoned at three levels: the new-material panel, the material screen and
  // the whole dialog.
  RestoreRefusedEntryOnExit(*AddPipeInternalRoughnessEdit, prompt_,
                            {RevertToOriginalBitBtn, CancelNewMaterialEntryBitBtn, CancelNewPipeMaterialPanelBitBtn});
  for (TRightEdit* edit :
       {UserInternalDiameterEdit, UserWallThicknessEdit, UserOutsideDiameterEdit, UserWeightPerFootEdit}) {
    RestoreRefusedEntryOnExit(*edit, prompt_, {RevertToOriginalBitBtn, CloseNewEntryBitBtn});
  }

  // Shortens the list before the panel appears, then scrolls so that the current row is not left
  // below the new lower edge. Add and Remove go away while the entry is open;
  // CloseNewMaterialPanel undoes these steps.
  connect(AddNewMaterialBitBtn, &QPushButton::clicked, this, [this] {
    FileListStringGrid->setFixedHeight(kMaterialListShortHeight);
    StringGridScrollToCurrentRow(*FileListStringGrid);
    CreateNewMaterialPanel->show();
    CreateNewMaterialPanel->raise();
    AddNewMaterialBitBtn->hide();
    RemoveMaterialBitBtn->hide();
  });
  connect(CancelNewMaterialEntryBitBtn, &QPushButton::clicked, this, [this] { CloseNewMaterialPanel(); });
  connect(AddNewMaterialEntryBitBtn, &QPushButton::clicked, this, [this] { CreateUserMaterial(); });
  connect(RemoveMaterialBitBtn, &QPushButton::clicked, this, [this] { RemoveMaterial(); });
  connect(CreateNewEntryBitBtn, &QPushButton::clicked, this, [this] { OpenNewSizePanel(); });
  connect(CloseNewEntryBitBtn, &QPushButton::clicked, this, [this] { CloseNewSizePanel(); });
  connect(AddNewEntryBitBtn, &QPushButton::clicked, this, [this] { AddUserSize(); });
  connect(RemoveEntryBitBtn, &QPushButton::clicked, this, [this] { RemoveSize(); });

  connect(UseSelectedSizeBitBtn, &QPushButton::clicked, this, [this] { TransferSelectedSize(); });
  // The second argument is the direction, false for up and true for down. The count is taken at
  // the click, so paging follows the table then loaded.
  connect(GoToTopBitBtn, &QPushButton::clicked, this, [this] {
    PageTitledGrid(*PipeDiameterDataStringGrid, false, PipeTableSet.pPipeCount(), kDiameterRowHeight, 0);
  });
  connect(GotoEndBitBtn, &QPushButton::clicked, this, [this] {
    PageTitledGrid(*PipeDiameterDataStringGrid, true, PipeTableSet.pPipeCount(), kDiameterRowHeight, 0);
  });
  connect(BitBtnPageUpMaterials, &QPushButton::clicked, this, [this] {
    PageTitledGrid(*FileListStringGrid, false, static_cast<int>(materials_.size()), kDiameterRowHeight, 0);
  });
  connect(BitBtnPageDownMaterials, &QPushButton::clicked, this, [this] {
    PageTitledGrid(*FileListStringGrid, true, static_cast<int>(materials_.size()), kDiameterRowHeight, 0);
  });
  // The pointer is captured by value because the loop variable is gone by the time a header is
  // pressed.
  for (TTextGridTable* grid : {PipeDiameterDataStringGrid, FileListStringGrid}) {
    connect(grid->horizontalHeader(), &QHeaderView::sectionPressed, this, [grid] { StringGridClearSelection(*grid); });
  }
  connect(PipeDiameterDataStringGrid, &QTableWidget::cellDoubleClicked, this, [this] { TransferSelectedSize(); });
  // clicked comes from the user, not from setChecked, so PrepareForm can set the buttons without
  // starting a conversion. A click on the button already checked does arrive, and UnitSwitch
  // ignores it.
  connect(MetricRadioButton, &QRadioButton::clicked, this, [this] { UnitSwitch(true); });
  connect(ImperialRadioButton, &QRadioButton::clicked, this, [this] { UnitSwitch(false); });
  connect(CloseWindowBitBtn, &QPushButton::clicked, this, [this] { SavePipe(); });
  connect(RevertToOriginalBitBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(ChangeMaterialBitBtn, &QPushButton::clicked, this, [this] { ShowMaterialScreen(); });
  connect(ChooseNewPipeMaterialBitBtn, &QPushButton::clicked, this, [this] { SelectMaterial(); });
  connect(FileListStringGrid, &QTableWidget::cellDoubleClicked, this, [this] { SelectMaterial(); });
  connect(CancelNewPipeMaterialPanelBitBtn, &QPushButton::clicked, this, [this] { ShowSizeScreen(); });
  // A typed key marks the figure worked out from the diameter as pending
  // until the field is left.
  DmPipeInternalDiameterEdit->OnKeyPassed = [this](char32_t key) {
    // Tab and Return leave the field rather than change it. Marking the figure for them would put
    // the mark over a figure that is still right.
    if (key != kKeyTab && key != kKeyReturn) InternalVolumeLabel->setText(kCalculatedMark);
  };
  DmPipeOutsideDiameterEdit->OnKeyPassed = [this](char32_t key) {
    if (key != kKeyTab && key != kKeyReturn) SurfaceAreaLabel->setText(kCalculatedMark);
  };
  // editingFinished comes on Return and on loss of focus; the figure worked out from the finished
  // text then replaces the pending mark.
  connect(DmPipeInternalDiameterEdit, &QLineEdit::editingFinished, this, [this] { UpdateCalculatedFigures(); });
  connect(DmPipeOutsideDiameterEdit, &QLineEdit::editingFinished, this, [this] { UpdateCalculatedFigures(); });
  // textEdited is emitted for the user's changes and not for setText, so filling the panel keeps
  // the record while one typed character drops it. From then on the field's text is its value, not
  // WorkingPipe's figure.
  for (const TPanelField field : kPanelFields) {
    connect(&PanelEdit(field), &QLineEdit::textEdited, this,
            [this, field] { shownFromWorkingPipe_[Slot(field)].Forget(); });
  }
  // Only the three diameters are hooked here: a typed roughness or weight makes neither the
  // nominal size nor the weight out of date.
  for (const TPanelField field :
       {TPanelField::InsideDiameter, TPanelField::WallThickness, TPanelField::OutsideDiameter}) {
    connect(&PanelEdit(field), &QLineEdit::textEdited, this, [this, field] { DiameterTyped(field); });
  }
}

// One complete session: prepare, run the modal loop, hand back the result. The nominal-size set is
// used through a pointer for as long as the form works, so it has to outlive the session, and
// adding or removing a size refills it in place.
std::optional<TPipeSizeEdit> TPipeDiameterDataForm::OpenPipeDiameterManager(TPipeNominalSizeSet& ThePipeNominalSizeSet,
                                                                            const TPipe& ThePipe, int ThePipeId,
                                                                            bool Metric, bool DisplayChangeMaterial) {
  PrepareForm(ThePipeNominalSizeSet, ThePipe, ThePipeId, Metric, DisplayChangeMaterial);
  RunModalLoop(*this, RunModal);
  return SavedSize();
}

std::optional<TPipeSizeEdit> TPipeDiameterDataForm::SavedSize() const {
  // saved_ is set by SavePipe alone, so each other way of closing yields no size and the caller
  // leaves its pipe as it was.
  if (!saved_) return std::nullopt;
  return pipeSize_;
}

// Brings the form to a fresh state for one pipe, so the same form can be opened again. The order
// matters: unit before fields, table before list and titles, screen choice last.
void TPipeDiameterDataForm::PrepareForm(TPipeNominalSizeSet& ThePipeNominalSizeSet, const TPipe& ThePipe, int ThePipeId,
                                        bool Metric, bool DisplayChangeMaterial) {
  saved_ = false;
  // Lets RowUnchanged recognise a save without changes; transferring a size or choosing a material
  // clears it.
  workingIsOpenedPipe_ = true;
  NominalSizeSet = &ThePipeNominalSizeSet;
  // Starts as the opened pipe's own sizes. An unchanged save returns exactly this, with no figure
  // passed through display text.
  pipeSize_ = PipeSizeOf(ThePipe);
  WorkingPipe.Copy(ThePipe);
  // The pipe must carry a ComponentPressure object, since it is dereferenced here without a test.
  const TComponentPressure& component = *ThePipe.ComponentPressure;
  // An orifice limits the bore only when the pipe's component is used in the calculation and is an
  // orifice. The reset keeps the orifice of an earlier session from being applied to this pipe.
  orifice_.reset();
  if (ThePipe.ComponentPressureUseInCalc && component.PressureType == TPressureType::ComponentPressureOrifice)
    orifice_ = component.Orifice;
  PipeIdLabel->setText(QString::fromStdString("( Pipe Id: " + std::to_string(ThePipeId) + " )"));
  PipeNameLabel->setText(QString::fromStdString(ThePipe.Name));
  {
    const QSignalBlocker metric(MetricRadioButton);
    const QSignalBlocker imperial(ImperialRadioButton);
    (Metric ? MetricRadioButton : ImperialRadioButton)->setChecked(true);
  }
  // Has to come before the panel is filled, because the conversion to display text reads this
  // flag.
  MetricDisplay = Metric;
  FillEditPanel(WorkingPipe);
  previousNominalSize_ = ThePipe.NominalDiameterMetric;
  std::string material;
  std::string schedule;
  std::string fileName;
  // Looks up which table holds this material and schedule; an empty file name means that none was
  // found.
  NominalSizeSet->getMaterialAndScheduleString(ThePipe.Material, ThePipe.ScheduleClass, material, schedule, fileName);
  // The extension is replaced so that the standard table is opened whatever extension the lookup
  // gave; ReadTable finds the user table from it.
  fs::path file = tablesFolder_ / fs::path(fileName).replace_extension(kPipeTableExtension);
  bool materialScreen = DisplayChangeMaterial;
  shownTableChosen_ = true;
  std::error_code ec;
  // The empty name is tested by itself, since the path built from it already has an extension and
  // names something in the folder. With the error code, exists() reports a failure as false
  // instead of throwing.
  if (fileName.empty() || !fs::exists(file, ec)) {
    file = tablesFolder_ / kDefaultPipeTable;
    shownTableChosen_ = false;
    // When the caller asked for the material screen, the user is about to choose a material anyway
    // and no warning is needed.
    if (!DisplayChangeMaterial) {
      const TPipeNominalSizeData first = NominalSizeSet->getPipeNominalSizeData(1);
      const bool firstEntry = material == first.Material && schedule == first.ScheduleClass;
      prompt_.Warning(MaterialNotFoundWarning(ThePipe.Material, ThePipe.ScheduleClass, firstEntry));
      materialScreen = true;
    }
  }
  ReadTable(file);
  ListTable(0);
  // Finds the opened pipe's row: id 1 is grid row 0. The first match ends the search; without a
  // match the list stays unselected, as ListTable(0) left it.
  for (int id = 1; id <= PipeTableSet.pPipeCount(); ++id) {
    if (PipeTableSet.GetPipeDiameterData(id).EqualsPipeDiameter(ThePipe)) {
      PipeDiameterDataStringGrid->setCurrentCell(id - 1, 0);
      StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
      break;
    }
  }
  // Needs the table already read, because the material and roughness in the titles come from its
  // first entry.
  SetTitles();
  if (materialScreen) {
    ShowMaterialScreen();
  } else {
    ShowSizeScreen();
  }
}

namespace {

// Says nothing: every box counts as answered with its default button.
class TQuietPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    // A request without buttons counts as OK. Reading the tables through this prompt runs the same
    // code as a normal read but stops for no box.
    return request.Buttons.empty() ? TModalResult::mrOk : ModalResultOf(request.DefaultButton);
  }
};

}  // namespace

// Replaces the loaded sizes with those of a standard table and of the user table beside it. A file
// that does not exist is no damage, so a folder with just one of the two still gives true; false
// means that at least one present file did not read whole.
bool TPipeDiameterDataForm::ReadTable(const fs::path& File, bool Quiet) {
  PipeTableSet.Clear();
  // The damage notes belong to the tables about to be read. Left from the earlier material they
  // would block writes to a sound file.
  standardDamage_.reset();
  userDamage_.reset();
  TQuietPrompt silent;
  IPrompt& prompt = Quiet ? static_cast<IPrompt&>(silent) : prompt_;
  // Reads one table; a table that does not read whole is noted and its
  // other sizes are kept.
  const auto read = [this, &prompt](const fs::path& file, bool user, std::optional<TDamagedTable>& damage) {
    TTextFileReader reader;
    if (!reader.Open(file)) {
      damage = TDamagedTable{file, 0};
      prompt.Warning(std::string(kPipeTableNotValid) + "\r" + DamagedTableRefusal(*damage));
      return;
    }
    // Set to the number of the line that failed; 0 means that the table read whole.
    int line = 0;
    try {
      PipeTableFileHeader.LoadFromText(reader);
    } catch (const std::exception&) {
      line = 1;
    }
    bool complete = true;
    if (line == 0) {
      // The sets report an overflow (and a damaged program table) themselves.
      complete = user ? PipeTableSet.LoadUserPipes_DiameterData_FromText(
                            reader, file.filename().string(), PipeTableFileHeader.VersionReference, prompt, &line)
                      : PipeTableSet.LoadFromText_DiameterData(reader, file.filename().string(),
                                                               PipeTableFileHeader.VersionReference, prompt, &line);
    }
    if (line == 0) return;
    damage = TDamagedTable{file, line};
    // Avoids a second message: an incomplete load has already been reported by the set. This
    // warning covers a bad header, where complete is still true, and a damaged line in a load that
    // otherwise went through.
    if (complete || line == 1) {
      prompt.Warning(std::string(kPipeTableNotValid) + "\r" + kPipeTableLineError + std::to_string(line) + "\r\r" +
                     DamagedTableRefusal(*damage));
    }
  };
  std::error_code ec;
  if (fs::exists(File, ec)) {
    read(File, false, standardDamage_);
    // The name without its folder. WriteTable builds its target from it, and ShowMaterialScreen
    // matches it against the material list.
    PipeDataFileName = File.filename().string();
  }
  fs::path user = File;
  // The user table has the standard table's name with another extension, which is what ties a
  // user's sizes to a material.
  user.replace_extension(kUserPipeTableExtension);
  if (fs::exists(user, ec)) read(user, true, userDamage_);
  // Sorted once both tables are in, so that user sizes take their place among the standard ones.
  // Ids are positions in this order and do not survive a read or a sort.
  PipeTableSet.SortPipeSet(true);
  return !standardDamage_ && !userDamage_;
}

// Rebuilds the size list from PipeTableSet in the unit shown. With a nominal size above 0 it makes
// a row of that size current; with 0 it leaves the list unselected, and callers that want a row
// set it afterwards.
void TPipeDiameterDataForm::ListTable(int PreviousNominalSize) {
  const int count = PipeTableSet.pPipeCount();
  // One title row and at least one body row; an empty table gets a blank row, which is hidden
  // below.
  TStringGrid grid(7, std::max(2, count + 1));
  StringGridSetRowTexts(grid, SizeTitles(MetricDisplay), "", "", 0, 0);
  int width = 0;
  StringGridSetColWidths(grid, kSizeWidths, 0, 1, width);
  int current = 0;
  for (int id = 1; id <= count; ++id) {
    const TPipe& pipe = PipeTableSet.GetPipeDiameterData(id);
    // The volume and surface formulas take the diameter in display units together with the unit
    // flag, so the converted values are kept rather than converted twice.
    const double id_ = MetresToDisplayLength(pipe.InnerDiameter_m, MetricDisplay);
    const double od = MetresToDisplayLength(pipe.OuterDiameter_m, MetricDisplay);
    grid.Cells(0, id) = MetricDisplay ? pipe.NominalDiameterMetricString : pipe.NominalDiameterImperialString;
    grid.Cells(1, id) = CalculatorValueText(id_, 3);
    grid.Cells(2, id) = CalculatorValueText(MetresToDisplayLength(pipe.WallThickness_m, MetricDisplay), 3);
    grid.Cells(3, id) = CalculatorValueText(od, 3);
    grid.Cells(4, id) = CalculatorValueText(KgPerMetreToDisplayWeight(pipe.WeightPerMetre_kg, MetricDisplay), 3);
    grid.Cells(5, id) = CalculatorValueText(InternalVolumePer100(id_, MetricDisplay), 4);
    grid.Cells(6, id) = CalculatorValueText(SurfaceAreaPer100(od, MetricDisplay), 4);
    // The search goes on after a match, so where several sizes share the nominal size the last of
    // them becomes current.
    if (PreviousNominalSize > 0 && pipe.NominalDiameterMetric == PreviousNominalSize) current = id;
  }
  ShowTitledGrid(*PipeDiameterDataStringGrid, grid);
  // Row 0 is hidden for an empty table, where it is padding, and for a new material's placeholder,
  // whose nominal size is negative. The same call shows it again once there is a real first size.
  PipeDiameterDataStringGrid->setRowHidden(
      0, count == 0 || (count > 0 && PipeTableSet.GetPipeDiameterData(1).NominalDiameterMetric < 0));
  // Asks isHidden() of the material panel rather than isVisible(): before the dialog is on screen
  // isVisible() is false for its children, while isHidden() still tells whether the panel was put
  // away.
  GoToTopBitBtn->setVisible(count > 0 && ChoosePipeTypePanel->isHidden());
  GotoEndBitBtn->setVisible(count > 0 && ChoosePipeTypePanel->isHidden());
  if (current > 0) {
    PipeDiameterDataStringGrid->setCurrentCell(current - 1, 0);
    StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
  } else {
    StringGridClearSelection(*PipeDiameterDataStringGrid);
  }
}

void TPipeDiameterDataForm::SetTitles() {
  // The panels' titles in the units shown.
  ShowHeadings(*PipeMaterialStringGrid, kMaterialWidths, MaterialTitles(MetricDisplay));
  // The headings over the edits carry units in their titles, so they are rewritten here together
  // with the roughness text after each unit switch.
  ShowHeadings(*NewMaterialHeadingStringGrid, kMaterialWidths, MaterialTitles(MetricDisplay));
  ShowHeadings(*ChosenSizeStringGrid, kSizeWidths, SizeTitles(MetricDisplay));
  ShowHeadings(*NewPipeDataHeadingStringGrid, kSizeWidths, SizeTitles(MetricDisplay),
               {"", "", "", "", "", kCalculatedMark, kCalculatedMark});
  std::string type;
  std::string roughness;
  // An empty table leaves both texts empty, which blanks the labels instead of naming the former
  // material.
  if (PipeTableSet.pPipeCount() > 0) {
    const TPipe& first = PipeTableSet.GetPipeDiameterData(1);
    type = first.Material + " " + first.ScheduleClass;
    // Metric uses four decimals and inches six, since the same roughness is a much smaller number
    // in inches: 0.0254 mm is 0.001 inch.
    roughness = ", IR= " + (MetricDisplay ? CalculatorValueText(first.InnerRoughness_m * 1000.0, 4) + " mm"
                                          : CalculatorValueText(first.InnerRoughness_m / 0.0254, 6) + " inch");
  }
  // The roughness 2 pixels right of the table's material.
  PipeDiameterDatabaseTitleLabel->setText(QString::fromStdString(type));
  // The label is resized before its width is read; otherwise the roughness would be placed beside
  // the size of the former text.
  PipeDiameterDatabaseTitleLabel->adjustSize();
  InternalRoughnessLabel->setText(QString::fromStdString(roughness));
  InternalRoughnessLabel->adjustSize();
  InternalRoughnessLabel->move(PipeDiameterDatabaseTitleLabel->x() + PipeDiameterDatabaseTitleLabel->width() + 2,
                               PipeDiameterDatabaseTitleLabel->y());
  // The new-size panel's title: the table's material, and 20 pixels to its
  // right its roughness.
  NewEntryTypeHdLabel->setText(QString::fromStdString(type));
  NewEntryTypeHdLabel->adjustSize();
  InternalRoughnessLabel2->setText(QString::fromStdString(roughness));
  InternalRoughnessLabel2->adjustSize();
  InternalRoughnessLabel2->move(NewEntryTypeHdLabel->x() + NewEntryTypeHdLabel->width() + 20, NewEntryTypeHdLabel->y());
}

// The panel is filled from WorkingPipe, which is the pipe shown.
void TPipeDiameterDataForm::FillEditPanel(const TPipe& Pipe) {
  // The texts come from the argument but the numbers from WorkingPipe, through ShowWorkingPipe.
  // Callers therefore pass WorkingPipe itself; another pipe would give a panel of mixed values.
  SetText(*DmPipeMaterialEdit, Pipe.Material);
  SetText(*DmPipeScheduleClassEdit, Pipe.ScheduleClass);
  SetText(*DmPipeNominalSizeEdit,
          MetricDisplay ? Pipe.NominalDiameterMetricString : Pipe.NominalDiameterImperialString);
  ShowWorkingPipe(TPanelField::Roughness, MetricDisplay ? 4 : 6);
  for (const TPanelField field :
       {TPanelField::InsideDiameter, TPanelField::WallThickness, TPanelField::OutsideDiameter, TPanelField::Weight}) {
    ShowWorkingPipe(field, 3);
  }
  // Last, because the figures are worked out from the diameter fields just filled.
  UpdateCalculatedFigures();
}

TRightEdit& TPipeDiameterDataForm::PanelEdit(TPanelField Field) const {
  switch (Field) {
    case TPanelField::Roughness:
      return *DmPipeInternalRoughnessEdit;
    case TPanelField::InsideDiameter:
      return *DmPipeInternalDiameterEdit;
    case TPanelField::WallThickness:
      return *DmPipeWallThicknessEdit;
    case TPanelField::OutsideDiameter:
      return *DmPipeOutsideDiameterEdit;
    case TPanelField::Weight:
      // Weight leaves the switch for the final return, so the function hands out a valid edit on
      // each path.
      break;
  }
  return *DmPipeWeightPerMetreEdit;
}

bool TPipeDiameterDataForm::ShowsWorkingPipe(TPanelField Field) const {
  // Compares the text now in the edit with the one recorded when WorkingPipe was shown, so a text
  // the program has since replaced or blanked no longer counts as WorkingPipe's value.
  return shownFromWorkingPipe_[Slot(Field)].Shows(PanelEdit(Field).text().toStdString());
}

void TPipeDiameterDataForm::ShowWorkingPipe(TPanelField Field, int Decimals) {
  const std::string text =
      CalculatorValueText(ToDisplay(Field, PipeValue(WorkingPipe, Field), MetricDisplay), Decimals);
  SetText(PanelEdit(Field), text);
  // The record is taken from the edit, not from the text passed in: if the edit shortened it,
  // comparing with the original would make an untouched field look changed.
  shownFromWorkingPipe_[Slot(Field)].Show(PanelEdit(Field).text().toStdString());
}

// The field's value in the unit shown, or -1 when there is none. An untouched field gives the
// stored figure, not its rounded text: a bore of 0.10226 m shows as 4.026 inch but comes back as
// about 4.02598.
double TPipeDiameterDataForm::PanelDisplayValue(TPanelField Field) const {
  if (ShowsWorkingPipe(Field)) {
    const double value = PipeValue(WorkingPipe, Field);
    return value > 0 ? ToDisplay(Field, value, MetricDisplay) : -1.0;
  }
  bool read = false;
  const double typed = EditToReal(DiameterText(PanelEdit(Field)), read, false, false);
  return read ? typed : -1.0;
}

// The field's value in metres, or kg/m for the weight. Taken from the text, a bore of 0.10226 m
// shown as 4.026 inch would return as 0.1022604 m and change the pipe by being looked at; the
// stored figure prevents that. Read is false for a stored value of 0 or less.
double TPipeDiameterDataForm::PanelValue(TPanelField Field, bool& Read) const {
  if (ShowsWorkingPipe(Field)) {
    const double value = PipeValue(WorkingPipe, Field);
    Read = value > 0;
    return value;
  }
  const double typed = EditToReal(DiameterText(PanelEdit(Field)), Read, false, false);
  return Read ? FromDisplay(Field, typed, MetricDisplay) : 0.0;
}

void TPipeDiameterDataForm::DiameterTyped(TPanelField Field) {
  // The nominal size on show belonged to the former bore, and the new one is not looked up until
  // the pipe is saved.
  if (Field == TPanelField::InsideDiameter) SetText(*DmPipeNominalSizeEdit, kCalculatedMark);
  // A weight that came with the size no longer fits the changed diameter and is blanked. A weight
  // the user typed is kept.
  if (ShowsWorkingPipe(TPanelField::Weight)) SetText(*DmPipeWeightPerMetreEdit, "");
}

void TPipeDiameterDataForm::UpdateCalculatedFigures() {
  // Both diameters come as display values, -1 for none, so a blank or unreadable field clears its
  // figure instead of leaving an old one.
  const double id = PanelDisplayValue(TPanelField::InsideDiameter);
  ShowFigure(*InternalVolumeLabel, id > 0, InternalVolumePer100(id, MetricDisplay));
  const double od = PanelDisplayValue(TPanelField::OutsideDiameter);
  ShowFigure(*SurfaceAreaLabel, od > 0, SurfaceAreaPer100(od, MetricDisplay));
}

// Takes the current row into the edit panel as a whole. Nothing is saved by this: the size reaches
// the caller only through SavePipe.
void TPipeDiameterDataForm::TransferSelectedSize() {
  const int row = PipeDiameterDataStringGrid->currentRow() + 1;
  // With no current row the grid gives -1, hence 0 here. The upper bound covers the blank row of
  // an empty table.
  if (row < 1 || row > PipeTableSet.pPipeCount()) return;
  WorkingPipe.Copy(PipeTableSet.GetPipeDiameterData(row));
  // Even if the same size is transferred again, saving now writes the row's values instead of
  // keeping the opened pipe's.
  workingIsOpenedPipe_ = false;
  FillEditPanel(WorkingPipe);
  // The edit panel flashes grey for half a second to show it took the size.
  SetPanelColour(*SelectedPipeDataPanel, kTransferFlashColour);
  // repaint() draws at once, whereas a normal update waits for the event loop; the grey has to be
  // on screen before the wait begins.
  SelectedPipeDataPanel->repaint();
  Clock().Wait(500);
  SetPanelColour(*SelectedPipeDataPanel, kEditPanelColour);
}

void TPipeDiameterDataForm::UnitSwitch(bool Metric) {
  // Kept before ListTable(0), which clears the selection, and set again at the end. Changing the
  // unit does not reorder the sizes, so the row number still fits.
  const int current = PipeDiameterDataStringGrid->currentRow();
  if (Metric == MetricDisplay) return;
  // The flag turns before anything is redrawn. The fields can still be told apart afterwards,
  // because ShowsWorkingPipe compares texts and does not look at the unit.
  MetricDisplay = Metric;
  ListTable(0);
  // A field that shows WorkingPipe's value shows it again in the new unit; a
  // typed one has its text converted.
  const auto convert = [this, Metric](TPanelField field, TPipeFieldKind kind) {
    // A shown value is converted afresh from metres, so switching back and forth adds no rounding
    // error. One of 0 or less keeps its text, as does typed text that cannot be converted.
    if (ShowsWorkingPipe(field)) {
      if (PipeValue(WorkingPipe, field) > 0) ShowWorkingPipe(field, SwitchedFieldDecimals(kind, Metric));
    } else if (const std::optional<std::string> text = ConvertEditValue(DiameterText(PanelEdit(field)), kind, Metric)) {
      SetText(PanelEdit(field), *text);
    }
  };
  convert(TPanelField::Roughness, TPipeFieldKind::Roughness);
  convert(TPanelField::InsideDiameter, TPipeFieldKind::Length);
  convert(TPanelField::WallThickness, TPipeFieldKind::Length);
  convert(TPanelField::OutsideDiameter, TPipeFieldKind::Length);
  convert(TPanelField::Weight, TPipeFieldKind::Weight);
  // With no bore in the panel the nominal size stays as it is; a typed bore has no nominal size
  // yet and gets the mark.
  if (!DmPipeInternalDiameterEdit->text().isEmpty()) {
    SetText(*DmPipeNominalSizeEdit, !ShowsWorkingPipe(TPanelField::InsideDiameter) ? std::string(kCalculatedMark)
                                    : Metric ? WorkingPipe.NominalDiameterMetricString
                                             : WorkingPipe.NominalDiameterImperialString);
  }
  UpdateCalculatedFigures();
  SetTitles();
  if (current >= 0) PipeDiameterDataStringGrid->setCurrentCell(current, 0);
}

// Settles the outcome of a diameter check. Without a proposal the answer is whether the entries
// agree; with one, a yes writes the proposed text into its field and counts as agreement, and a no
// changes nothing and returns false.
bool TPipeDiameterDataForm::ApplyDiameterCheck(const TDiameterCheck& check, QLineEdit& Inside, QLineEdit& Wall,
                                               QLineEdit& Outside) {
  if (!check.Proposal) return check.Consistent;
  if (!prompt_.YesNo(check.Proposal->Question)) return false;
  QLineEdit* edit = check.Proposal->Field == TDiameterField::InsideDiameter  ? &Inside
                    : check.Proposal->Field == TDiameterField::WallThickness ? &Wall
                                                                             : &Outside;
  // Not recorded as a value of WorkingPipe, so a proposed text that differs from the shown one is
  // read as if typed.
  SetText(*edit, check.Proposal->Text);
  UpdateCalculatedFigures();
  return true;
}

// Checks the panel and, if it passes, fills pipeSize_ and closes. Each refusal returns before
// saved_ is set and before pipeSize_ is touched, so the user can correct the entry and try again.
void TPipeDiameterDataForm::SavePipe() {
  bool roughnessRead = false;
  bool diameterRead = false;
  const double roughness = PanelValue(TPanelField::Roughness, roughnessRead);
  const double inside = PanelValue(TPanelField::InsideDiameter, diameterRead);
  // Roughness and bore are the two values a pipe cannot be saved without; the others may be
  // missing if the user agrees to it further down.
  if (!roughnessRead) {
    prompt_.Information(kRoughnessMustBeSet);
    return;
  }
  if (!diameterRead) {
    prompt_.Information(kInsideDiameterMustBeSet);
    return;
  }
  // Runs only when PrepareForm found an orifice in use. The bore goes in as metres, with the unit
  // flag for the wording; an empty string means no objection.
  if (const std::string refused = orifice_ ? BoreAgainstOrificeRefusal(inside, *orifice_, MetricDisplay) : "";
      !refused.empty()) {
    prompt_.Information(refused);
    return;
  }
  // Uses display values, with -1 for a missing one, so that a proposal can be worded and written
  // in the unit on screen.
  const TDiameterCheck check = CheckPipeDiameterEntries(PanelDisplayValue(TPanelField::InsideDiameter),
                                                        PanelDisplayValue(TPanelField::WallThickness),
                                                        PanelDisplayValue(TPanelField::OutsideDiameter));
  // A failed or declined check does not end the matter: the user may still choose to save
  // incomplete data, and the missing values are then stored as 0.
  if (!ApplyDiameterCheck(check, *DmPipeInternalDiameterEdit, *DmPipeWallThicknessEdit, *DmPipeOutsideDiameterEdit) &&
      !prompt_.YesNo(kPipeDataIncomplete)) {
    return;
  }
  // Nothing changed: the pipe keeps its sizes, its nominal size among them,
  // also where its own table was left out of the sizes read and the nominal
  // size worked out would be another material's.
  if (RowUnchanged()) {
    // pipeSize_ still holds what PrepareForm took from the opened pipe, so closing here returns
    // that unaltered.
    saved_ = true;
    accept();
    return;
  }
  // A value that does not read counts as 0.
  const auto valueOrZero = [this](TPanelField field) {
    bool read = false;
    const double value = PanelValue(field, read);
    return read ? value : 0.0;
  };
  // Wall and outside diameter are read after the check, which may just have written one of them.
  const double wall = valueOrZero(TPanelField::WallThickness);
  const double outside = valueOrZero(TPanelField::OutsideDiameter);
  const double weight = valueOrZero(TPanelField::Weight);
  TPipeSizeEdit& pipe = pipeSize_;
  pipe.InnerDiameter_m = inside;
  pipe.InnerRoughness_m = roughness;
  // Cut to what a pipe's record holds, so that the stored name equals the one compared and looked
  // up later.
  pipe.Material = CutToCapacity(DiameterText(*DmPipeMaterialEdit), TPipe::kMaterialCapacity);
  if (NominalSizeSet->IsOwnTableLeftOut(pipe.Material, pipe.ScheduleClass) &&
      ShowsWorkingPipe(TPanelField::InsideDiameter) && pipe.Material == WorkingPipe.Material) {
    // No size read is of the pipe's material: the bore it had keeps the
    // nominal size it had.
    pipe.NominalDiameterMetric = WorkingPipe.NominalDiameterMetric;
    pipe.NominalDiameterMetricString = WorkingPipe.NominalDiameterMetricString;
    pipe.NominalDiameterImperialString = WorkingPipe.NominalDiameterImperialString;
  } else {
    // The nominal size of the bore saved, or none when no size's belongs to
    // it.
    const std::optional<TPipeNominalSizeData> nominal =
        NominalSizeOfBore(*NominalSizeSet, pipe.InnerDiameter_m, pipe.Material, pipe.ScheduleClass);
    // With no nominal size for the bore the pipe gets 0 and blank names, so it does not carry the
    // name of a size it no longer has.
    pipe.NominalDiameterMetric = nominal ? nominal->NominalDiameterMetric : 0;
    pipe.NominalDiameterMetricString = nominal ? nominal->NominalDiameterMetricString : std::string();
    pipe.NominalDiameterImperialString = nominal ? nominal->NominalDiameterImperialString : std::string();
  }
  pipe.ScheduleClass = CutToCapacity(DiameterText(*DmPipeScheduleClassEdit), TPipe::kScheduleClassCapacity);
  pipe.OuterDiameter_m = outside;
  pipe.WallThickness_m = wall;
  pipe.WeightPerMetre_kg = weight;
  pipe.PipeDataFilename = WorkingPipe.PipeDataFilename;
  saved_ = true;
  accept();
}

bool TPipeDiameterDataForm::RowUnchanged() const {
  // A transferred size or newly chosen material is a change by itself, even if each text reads the
  // same as before.
  if (!workingIsOpenedPipe_) return false;
  for (const TPanelField field : {TPanelField::Roughness, TPanelField::InsideDiameter, TPanelField::WallThickness,
                                  TPanelField::OutsideDiameter, TPanelField::Weight}) {
    // A field typed in counts as changed, so its text is what gets saved.
    if (!ShowsWorkingPipe(field)) return false;
  }
  // The two names have no record of their own and are compared as text, to the letter.
  return DiameterText(*DmPipeMaterialEdit) == WorkingPipe.Material &&
         DiameterText(*DmPipeScheduleClassEdit) == WorkingPipe.ScheduleClass;
}

// ---- The material screen ----

std::string TPipeDiameterDataForm::SizeRange(const TReadPipeTable& Table) const {
  // No sizes gives an empty string, while a table whose first and last names are blank gives \" -
  // \". BuildMaterialList tests for both.
  if (Table.SizeCount == 0) return std::string();
  return MetricDisplay ? Table.FirstNominalMetricString + " - " + Table.LastNominalMetricString
                       : Table.FirstNominalImperialString + " - " + Table.LastNominalImperialString;
}

// Reads the folder's tables into a temporary set and lists one row per standard table. The order
// of materials_ is the order of the grid rows, and the other material methods index it by row.
// SayLeftOut is false after a change made here, so that left-out tables are not announced again.
void TPipeDiameterDataForm::BuildMaterialList(bool SayLeftOut) {
  materials_.clear();
  // The tables as the start-up reads them, with the capacities of the
  // program's sizes: a table it leaves out is not offered, and is named with
  // its reason as the start-up names it.
  TPipeNominalSizeSet reading(NominalSizeSet != nullptr ? NominalSizeSet->pMaxMaterialCount() : 0,
                              NominalSizeSet != nullptr ? NominalSizeSet->pMaxPipeCount() : 0);
  TQuietPrompt silent;
  reading.LoadFromPipeDiameterSetData(tablesFolder_, nullptr, SayLeftOut ? prompt_ : static_cast<IPrompt&>(silent));
  // The extension is lowered before comparing, so a file in capitals counts too. The character
  // goes in as unsigned because tolower is undefined for negative values.
  const auto isMaterialTable = [](const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == kPipeTableExtension;
  };
  const std::vector<TReadPipeTable>& read = reading.pReadTables();
  const std::vector<TLeftOutPipeTable>& leftOut = reading.pLeftOutTables();
  // Left-out tables count as present, so the error that there are no data files is kept for a
  // folder that really has none; a left-out table has its own message.
  const bool anyTable =
      std::any_of(read.begin(), read.end(),
                  [](const TReadPipeTable& t) { return t.Extension == kPipeTableExtension; }) ||
      std::any_of(leftOut.begin(), leftOut.end(), [&](const TLeftOutPipeTable& t) { return isMaterialTable(t.File); });
  if (!anyTable) prompt_.Error(kNoPipeDataFiles);
  for (const TReadPipeTable& table : read) {
    // User tables are not materials of their own; they serve below to find a size range.
    if (table.Extension != kPipeTableExtension) continue;
    std::vector<std::string> item(5);
    item[0] = table.Material;
    item[1] = table.ScheduleClass;
    // A table without sizes has no roughness to quote, and its cell stays blank.
    if (table.SizeCount > 0) {
      item[2] = MetricDisplay ? CalculatorValueText(table.InnerRoughness_m * 1000.0, 4) + " (mm)"
                              : CalculatorValueText(table.InnerRoughness_m / 0.0254, 6) + " (inch)";
    }
    item[3] = SizeRange(table);
    if (item[3].empty() || item[3] == " - ") {
      // A new user material's sizes are in its user table.
      fs::path user = table.File;
      user.replace_extension(kUserPipeTableExtension);
      // The placeholder in a new material's standard table has no nominal names, so the range
      // comes from the user table of the same name, when one was read.
      for (const TReadPipeTable& other : read) {
        if (other.File == user) item[3] = SizeRange(other);
      }
    }
    // The key of the row: selecting, removing and marking go by this file name, as two tables may
    // share a material name.
    item[4] = table.File.filename().string();
    materials_.push_back(item);
  }
  // Rows compare column by column, so materials come first, then schedules; the file name settles
  // rows that agree in the rest.
  std::sort(materials_.begin(), materials_.end());
  TStringGrid grid(5, std::max(2, static_cast<int>(materials_.size()) + 1));
  StringGridSetRowTexts(grid, {"Material", "Schedule / Class", "Internal Roughness", "Pipe Size Range", ""}, "", "", 0,
                        0);
  int width = 0;
  // The fifth column gets width 0: the file name travels with the row but is not on view.
  StringGridSetColWidths(grid, {151, 151, 104, 135, 0}, 0, 1, width);
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    for (int col = 0; col < 5; ++col)
      grid.Cells(col, static_cast<int>(i) + 1) = materials_[i][static_cast<std::size_t>(col)];
  }
  ShowTitledGrid(*FileListStringGrid, grid);
  // Hides the padding row that the minimum of two grid rows leaves when there are no materials.
  FileListStringGrid->setRowHidden(0, materials_.empty());
}

// Brings up the material list over the size screen and disables what lies behind it, Save and
// Cancel included, so the user first has to settle the material or step back with the panel's own
// Cancel.
void TPipeDiameterDataForm::ShowMaterialScreen() {
  // Announces left-out tables, since this is where the user would look for them.
  BuildMaterialList(true);
  // The material of the sizes shown is current, when they are the pipe's or
  // chosen here; the table shown in place of a pipe's own is no choice of
  // the user's, and no other material is put forward.
  int current = -1;
  for (std::size_t i = 0; i < materials_.size() && shownTableChosen_; ++i) {
    if (materials_[i][4] == PipeDataFileName) current = static_cast<int>(i);
  }
  if (current >= 0) {
    FileListStringGrid->setCurrentCell(current, 0);
  } else {
    StringGridClearSelection(*FileListStringGrid);
  }
  for (QWidget* w : {static_cast<QWidget*>(CloseWindowBitBtn), static_cast<QWidget*>(RevertToOriginalBitBtn),
                     static_cast<QWidget*>(PipeDiameterDataStringGrid), static_cast<QWidget*>(UseSelectedSizeBitBtn),
                     static_cast<QWidget*>(MetricRadioButton), static_cast<QWidget*>(ImperialRadioButton),
                     static_cast<QWidget*>(ChangeMaterialBitBtn), static_cast<QWidget*>(SelectedPipeDataPanel)}) {
    w->setEnabled(false);
  }
  GoToTopBitBtn->hide();
  GotoEndBitBtn->hide();
  ChoosePipeTypePanel->show();
  ChoosePipeTypePanel->raise();
}

void TPipeDiameterDataForm::ShowSizeScreen() {
  // Hidden first and then the rest enabled, the reverse of ShowMaterialScreen; each widget
  // disabled there has to be in this list too.
  ChoosePipeTypePanel->hide();
  for (QWidget* w : {static_cast<QWidget*>(CloseWindowBitBtn), static_cast<QWidget*>(RevertToOriginalBitBtn),
                     static_cast<QWidget*>(PipeDiameterDataStringGrid), static_cast<QWidget*>(UseSelectedSizeBitBtn),
                     static_cast<QWidget*>(MetricRadioButton), static_cast<QWidget*>(ImperialRadioButton),
                     static_cast<QWidget*>(ChangeMaterialBitBtn), static_cast<QWidget*>(SelectedPipeDataPanel)}) {
    w->setEnabled(true);
  }
  // The panel around it was just enabled, and this field stays closed to typing.
  DmPipeNominalSizeEdit->setEnabled(false);
  GoToTopBitBtn->setVisible(PipeTableSet.pPipeCount() > 0);
  GotoEndBitBtn->setVisible(PipeTableSet.pPipeCount() > 0);
}

int TPipeDiameterDataForm::ChosenMaterialRow() const {
  // The focus coming to the list makes its first row current without
  // choosing it.
  const int row = FileListStringGrid->currentRow();
  const QItemSelectionModel* selection = FileListStringGrid->selectionModel();
  // A row that is merely current gives -1 like no row at all, so Select and Remove do nothing
  // until the user has really picked a material.
  return row >= 0 && selection != nullptr && selection->isRowSelected(row, QModelIndex()) ? row : -1;
}

// Loads the chosen material and empties the size part of the panel. The pipe takes over material,
// schedule and roughness at once, but its size fields stay blank until a size is transferred or
// typed, so the old diameters cannot be saved under the new material.
void TPipeDiameterDataForm::SelectMaterial() {
  const int row = ChosenMaterialRow();
  // Also covers the hidden padding row of an empty list.
  if (row < 0 || row >= static_cast<int>(materials_.size())) return;
  ReadTable(tablesFolder_ / materials_[static_cast<std::size_t>(row)][4]);
  shownTableChosen_ = true;
  workingIsOpenedPipe_ = false;
  // A table from which nothing could be read leaves WorkingPipe's material as it was.
  if (PipeTableSet.pPipeCount() > 0) {
    const TPipe& first = PipeTableSet.GetPipeDiameterData(1);
    WorkingPipe.Material = first.Material;
    WorkingPipe.ScheduleClass = first.ScheduleClass;
    WorkingPipe.InnerRoughness_m = first.InnerRoughness_m;
    // The placeholder is dropped once a real size stands beside it. With two or more entries
    // required the set cannot become empty, which matters because AddUserSize copies its first
    // entry. The reference first must not be used after this removal.
    if (PipeTableSet.pPipeCount() >= 2 && first.NominalDiameterMetric < 0) PipeTableSet.RemovePipeDiameterData(1);
  }
  ListTable(previousNominalSize_);
  StringGridClearSelection(*PipeDiameterDataStringGrid);
  SetTitles();
  ShowSizeScreen();
  if (PipeTableSet.pPipeCount() > 0) PipeDiameterDataStringGrid->setCurrentCell(0, 0);
  SetText(*DmPipeMaterialEdit, WorkingPipe.Material);
  SetText(*DmPipeScheduleClassEdit, WorkingPipe.ScheduleClass);
  SetText(*DmPipeInternalRoughnessEdit, MetricDisplay ? CalculatorValueText(WorkingPipe.InnerRoughness_m * 1000.0, 6)
                                                      : CalculatorValueText(WorkingPipe.InnerRoughness_m / 0.0254, 6));
  SetText(*DmPipeNominalSizeEdit, kCalculatedMark);
  // Blank text differs from the recorded one, so these fields count as missing although
  // WorkingPipe still holds the former size.
  for (QLineEdit* edit :
       {static_cast<QLineEdit*>(DmPipeInternalDiameterEdit), static_cast<QLineEdit*>(DmPipeWallThicknessEdit),
        static_cast<QLineEdit*>(DmPipeOutsideDiameterEdit), static_cast<QLineEdit*>(DmPipeWeightPerMetreEdit)}) {
    SetText(*edit, "");
  }
  UpdateCalculatedFigures();
}

// ---- User materials and sizes ----

bool TPipeDiameterDataForm::TableWritable(bool User) {
  // A damaged table was read only in part. Since a write replaces the whole file by what is in
  // memory, it would lose the lines that did not read; hence the refusal.
  const std::optional<TDamagedTable>& damage = User ? userDamage_ : standardDamage_;
  if (!damage) return true;
  prompt_.Warning(DamagedTableRefusal(*damage));
  return false;
}

// Writes one of the two tables anew from memory, leaving out the entry with id Skip and adding
// Extra at the end. Ids start at 1, so a Skip of 0 leaves out nothing. PipeTableSet is not
// changed; the caller brings it in line after a success. On false, Error says why.
bool TPipeDiameterDataForm::WriteTable(bool User, int Skip, const TPipe* Extra, std::string& Error) {
  const std::optional<TDamagedTable>& damage = User ? userDamage_ : standardDamage_;
  if (damage) {
    Error = DamagedTableRefusal(*damage);
    return false;
  }
  fs::path file = tablesFolder_ / PipeDataFileName;
  if (User) file.replace_extension(kUserPipeTableExtension);
  try {
    TFileHeader header;
    header.SetData(kPipeTableVersion, "", "");
    TTextFileWriter writer;
    header.SaveToText(writer);
    // Memory holds both tables mixed; this filter keeps standard sizes out of the user file and
    // user sizes out of the standard one.
    const TPipeFileType kind = User ? TPipeFileType::PipeFileUser : TPipeFileType::PipeFileCorvane;
    for (int id = 1; id <= PipeTableSet.pPipeCount(); ++id) {
      if (id == Skip || PipeTableSet.GetPipeDiameterFileType(id) != kind) continue;
      PipeTableSet.GetPipeDiameterData(id).SaveDiameterDataToText(writer);
    }
    if (Extra != nullptr) Extra->SaveDiameterDataToText(writer);
    std::string reason;
    if (!writer.SaveToFile(file, &reason)) {
      Error = file.string() + "\r\r" + reason;
      return false;
    }
    // Taken over after the file is written, so a failed write leaves the header of the table still
    // on disk.
    PipeTableFileHeader = header;
    return true;
  } catch (const std::exception& e) {
    Error = file.string() + "\r\r" + e.what();
    return false;
  }
}

// Refills the caller's nominal-size set from the tables just changed, with progress shown
// meanwhile. The set is the one given to PrepareForm, so the program sees the new sizes without
// reading them again.
void TPipeDiameterDataForm::RebuildNominalSizes() {
  if (NominalSizeSet == nullptr) return;
  formMessage_.ShowMessage("Updating pipe nominal sizes...");
  NominalSizeSet->Clear();
  try {
    NominalSizeSet->LoadFromPipeDiameterSetData(
        tablesFolder_, [this](const std::string& text) { formMessage_.ShowMessage(text); }, prompt_);
  } catch (const std::exception&) {
    prompt_.Information("Error reading Pipe Nominal Size Set file.\r\rPlease check read/write file permissions on:\r" +
                        tablesFolder_.string());
  }
  // Reached after a failed load as well, so the progress message does not stay on screen.
  formMessage_.CloseMessage();
  FillNominalSizeList();
}

// Item 0 is \"Calculated\" and item i is entry i of the nominal-size set, so AddUserSize can use
// the chosen index as it stands. Another item put in front would shift each size by one.
void TPipeDiameterDataForm::FillNominalSizeList() {
  const QSignalBlocker blocker(ComboBoxNominalSize);
  ComboBoxNominalSize->clear();
  ComboBoxNominalSize->addItem("Calculated");
  if (NominalSizeSet == nullptr) return;
  for (int i = 1; i <= NominalSizeSet->pLastDefaultPipeIndex(); ++i) {
    const TPipeNominalSizeData size = NominalSizeSet->getPipeNominalSizeData(i);
    ComboBoxNominalSize->addItem(
        QString::fromStdString(MetricDisplay ? size.NominalDiameterMetricString : size.NominalDiameterImperialString));
  }
}

// Creates a material as a standard table with a single placeholder entry that carries its name,
// schedule and roughness. Its sizes come later through AddUserSize and go into the user table.
// Each check returns before the file is written.
void TPipeDiameterDataForm::CreateUserMaterial() {
  const std::string name = DiameterText(*AddPipeMaterialEdit);
  if (name.empty()) {
    prompt_.Information(kNewMaterialBlank);
    return;
  }
  bool valid = false;
  const double roughness = EditToReal(DiameterText(*AddPipeInternalRoughnessEdit), valid, false, false);
  if (!valid) {
    prompt_.Information(kNewMaterialRoughnessBlank);
    return;
  }
  // The file name keeps only file-name characters, so that a name never
  // reaches outside the folder; the material inside keeps its name as typed.
  const std::string fileName = UserMaterialFileName(name);
  // A name made up entirely of characters a file name cannot keep leaves nothing to call the file.
  if (fileName.empty()) {
    prompt_.Warning(kCannotCreateMaterial);
    return;
  }
  std::error_code ec;
  // Different names can shorten to the same file name, and an existing table must not be
  // overwritten.
  if (fs::exists(tablesFolder_ / fileName, ec)) {
    prompt_.Warning(kMaterialExists);
    return;
  }
  TPipeDiameterSet set(kManagerPipeDiameterSetSize);
  TPipe placeholder;
  placeholder.Material = CutToCapacity(name, TPipe::kMaterialCapacity);
  placeholder.ScheduleClass = CutToCapacity(DiameterText(*AddPipeScheduleClassEdit), TPipe::kScheduleClassCapacity);
  placeholder.InnerRoughness_m = MetricDisplay ? roughness / 1000.0 : roughness * 0.0254;
  // The negative nominal size marks the entry as no real size: ListTable hides it, and it is
  // dropped from memory when a real one joins it.
  placeholder.NominalDiameterMetric = -1;
  placeholder.PipeDataFilename = fileName;
  try {
    set.SetPipeFileType(set.AddPipeDiameterData(placeholder), TPipeFileType::PipeFileCorvane);
    TFileHeader header;
    header.SetData(kPipeTableVersion, fileName, "");
    TTextFileWriter writer;
    header.SaveToText(writer);
    set.SaveToText_DiameterData(writer);
    // Throwing sends a failed write through the same message as the other failures.
    if (!writer.SaveToFile(tablesFolder_ / fileName)) throw std::runtime_error("not written");
  } catch (const std::exception&) {
    prompt_.Warning(kCannotCreateMaterial);
    return;
  }
  PipeDataFileName = fileName;
  shownTableChosen_ = true;
  BuildMaterialList(false);
  // Rows are in sorted order, so the new material is looked up by its name, as cut to the record's
  // length.
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i][0] == placeholder.Material) FileListStringGrid->setCurrentCell(static_cast<int>(i), 0);
  }
  CloseNewMaterialPanel();
}

void TPipeDiameterDataForm::CloseNewMaterialPanel() {
  CreateNewMaterialPanel->hide();
  // Back to the height BuildLayout gave the list; the two buttons hidden on opening return with
  // it.
  FileListStringGrid->setFixedHeight(kMaterialListHeight);
  AddNewMaterialBitBtn->show();
  RemoveMaterialBitBtn->show();
}

void TPipeDiameterDataForm::RemoveMaterial() {
  const int row = ChosenMaterialRow();
  if (row < 0 || row >= static_cast<int>(materials_.size())) return;
  // A copy, because materials_ is cleared and rebuilt at the end.
  const std::string fileName = materials_[static_cast<std::size_t>(row)][4];
  if (!prompt_.YesNo(RemoveMaterialQuestion(fileName))) return;
  std::error_code ec;
  fs::path user = tablesFolder_ / fileName;
  user.replace_extension(kUserPipeTableExtension);
  // The user table goes first. If it cannot be removed, the standard table is left and the
  // material stays listed with its sizes. A user table that does not exist is no error for
  // fs::remove.
  fs::remove(user, ec);
  if (!ec) fs::remove(tablesFolder_ / fileName, ec);
  if (ec) prompt_.Warning("Cannot remove the material's pipe data file.\r\r" + ec.message());
  // Done after a failure too, so the list shows what is really left in the folder.
  BuildMaterialList(false);
}

void TPipeDiameterDataForm::OpenNewSizePanel() {
  // The new size belongs to the table on show, so the material may not change while the panel is
  // open.
  ChangeMaterialBitBtn->setEnabled(false);
  CreateNewEntryBitBtn->hide();
  RemoveEntryBitBtn->hide();
  PipeDiameterDataStringGrid->setFixedHeight(kSizeListShortHeight);
  // The shortened list could otherwise hide the current row beneath the panel.
  StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
  FillNominalSizeList();
  CreateNewEntryPanel->show();
  CreateNewEntryPanel->raise();
  UserInternalDiameterEdit->setFocus();
}

void TPipeDiameterDataForm::CloseNewSizePanel() {
  CreateNewEntryPanel->hide();
  // The same height as in BuildLayout; the two have to change together.
  PipeDiameterDataStringGrid->setFixedHeight(338);
  CreateNewEntryBitBtn->show();
  RemoveEntryBitBtn->show();
  ChangeMaterialBitBtn->setEnabled(true);
}

// Adds a typed size to the material's user table. The order protects the data: entries are
// checked, the user is asked, the file is written, and only then do the set in memory and the list
// change.
void TPipeDiameterDataForm::AddUserSize() {
  bool idRead = false;
  bool odRead = false;
  bool wtRead = false;
  bool weightRead = false;
  // Runs before the fields are read, because an accepted proposal fills one of them, and the value
  // read must be the one written.
  const bool consistent = ApplyDiameterCheck(
      CheckPipeDiameterEntries(DiameterText(*UserInternalDiameterEdit), DiameterText(*UserWallThicknessEdit),
                               DiameterText(*UserOutsideDiameterEdit)),
      *UserInternalDiameterEdit, *UserWallThicknessEdit, *UserOutsideDiameterEdit);
  const double inside = EditToReal(DiameterText(*UserInternalDiameterEdit), idRead, false, false);
  EditToReal(DiameterText(*UserOutsideDiameterEdit), odRead, false, false);
  const double wall = EditToReal(DiameterText(*UserWallThicknessEdit), wtRead, false, false);
  const double weight = EditToReal(DiameterText(*UserWeightPerFootEdit), weightRead, false, false);
  // All four numbers are needed here, unlike in SavePipe. The table must have an entry too, as the
  // new size takes its material from the first one.
  if (!consistent || !idRead || !odRead || !wtRead || !weightRead || PipeTableSet.pPipeCount() == 0) {
    prompt_.Warning(kNewPipeDataNotComplete);
    return;
  }
  try {
    TPipe entry;
    // Brings along material, schedule and roughness; the size figures and names copied with them
    // are replaced below.
    entry.Copy(PipeTableSet.GetPipeDiameterData(1));
    entry.InnerDiameter_m = LengthToMetres(inside, MetricDisplay);
    entry.WallThickness_m = LengthToMetres(wall, MetricDisplay);
    // Worked out from bore and wall instead of taken from its field, so the three figures stored
    // agree: 102.26 + 2 * 6.02 = 114.30 mm.
    entry.OuterDiameter_m = LengthToMetres(inside + 2 * wall, MetricDisplay);
    entry.WeightPerMetre_kg = WeightToKgPerMetre(weight, MetricDisplay);
    // Index 0 is \"Calculated\", and -1, for no choice, is treated the same way.
    const bool calculated = ComboBoxNominalSize->currentIndex() <= 0;
    int index = ComboBoxNominalSize->currentIndex();
    if (calculated) {
      int byInside = NominalSizeSet->getIDPipeNominalSizeSetIndex(entry.InnerDiameter_m, "default", "default");
      // A bore for which the default sizes give no match is put at the last of them, so there is a
      // valid entry to compare with.
      if (byInside <= 0) byInside = NominalSizeSet->pLastDefaultPipeIndex();
      const int byOutside = NominalSizeSet->getODPipeNominalSizeSetIndex(entry.OuterDiameter_m, "default", "default");
      index = byInside;
      // Bore and outside diameter can point to different nominal sizes, and the larger is taken:
      // 100 by the bore and 125 by the outside gives 125.
      if (byOutside > 0 && NominalSizeSet->getPipeNominalSizeData(byOutside).NominalDiameterMetric >
                               NominalSizeSet->getPipeNominalSizeData(byInside).NominalDiameterMetric) {
        index = byOutside;
      }
    }
    const TPipeNominalSizeData nominal = NominalSizeSet->getPipeNominalSizeData(index);
    entry.NominalDiameterMetric = nominal.NominalDiameterMetric;
    entry.NominalDiameterMetricString = CutToCapacity(nominal.NominalDiameterMetricString, TPipe::kNominalSizeCapacity);
    entry.NominalDiameterImperialString =
        CutToCapacity(nominal.NominalDiameterImperialString, TPipe::kNominalSizeCapacity);
    entry.PipeDataFilename = CutToCapacity(PipeDataFileName, TPipe::kPipeDataFilenameCapacity);
    if (PipeTableSet.PipeDiameterDataExists(entry)) {
      prompt_.Information(kPipeSizeExists);
      return;
    }
    const std::string nominalText =
        MetricDisplay ? entry.NominalDiameterMetricString : entry.NominalDiameterImperialString;
    // Asked before the question, so the user does not confirm an addition that is then refused.
    if (!TableWritable(true)) return;
    if (!prompt_.YesNo(calculated ? CalculatedNominalQuestion(nominalText) : kProceedAddingPipeSize)) return;
    // Checked before the write; otherwise the file could gain a size that the set in memory has no
    // room for.
    if (PipeTableSet.pPipeCount() >= PipeTableSet.pMaxPipeCount()) throw std::runtime_error("the table is full");
    std::string error;
    // Memory is still as it was at this point, so a failed write leaves list and file in
    // agreement.
    if (!WriteTable(true, 0, &entry, error)) {
      prompt_.Warning(std::string(kCannotSavePipeSize) + "\r\r" + error);
      return;
    }
    const int id = PipeTableSet.AddPipeDiameterData(entry);
    // The type has to be set before the sort, while the id just returned still points to the new
    // entry.
    PipeTableSet.SetPipeFileType(id, TPipeFileType::PipeFileUser);
    PipeTableSet.SortPipeSet(true);
    // The first real size makes a new material's placeholder superfluous in memory, where it sits
    // in front by its negative nominal size.
    if (PipeTableSet.pPipeCount() >= 2 && PipeTableSet.GetPipeDiameterData(1).NominalDiameterMetric < 0) {
      PipeTableSet.RemovePipeDiameterData(1);
    }
    ListTable(0);
    for (int row = 1; row <= PipeTableSet.pPipeCount(); ++row) {
      if (PipeTableSet.GetPipeDiameterData(row).EqualsPipeDiameter(entry)) {
        PipeDiameterDataStringGrid->setCurrentCell(row - 1, 0);
        StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
      }
    }
    CloseNewSizePanel();
    // Last, once the table is written, because the nominal sizes are read again from the files.
    RebuildNominalSizes();
  } catch (const std::exception&) {
    // Also where a full table ends up, through the exception thrown above.
    prompt_.Warning(kCannotSavePipeSize);
  }
}

// Removes the current row's size from the table it came from, standard or user, by writing that
// file without it.
void TPipeDiameterDataForm::RemoveSize() {
  const int row = PipeDiameterDataStringGrid->currentRow() + 1;
  if (row < 1 || row > PipeTableSet.pPipeCount()) return;
  const bool standard = PipeTableSet.GetPipeDiameterFileType(row) == TPipeFileType::PipeFileCorvane;
  // The argument asks for the user table, hence the negation; damage in the other file does not
  // stand in the way.
  if (!TableWritable(!standard)) return;
  if (!prompt_.YesNo(RemovePipeSizeQuestion(standard))) return;
  // The file is written first: a failed write leaves file and list as they
  // were.
  std::string error;
  // The row number is the id to leave out, valid because the list has the set's order.
  if (!WriteTable(!standard, row, nullptr, error)) {
    prompt_.Warning("Cannot remove the pipe size.\r\r" + error + "\r\rThe pipe data is unchanged.");
    return;
  }
  // Read again after the write: what it says about the tables was said.
  ReadTable(tablesFolder_ / PipeDataFileName, true);
  ListTable(0);
  // The size after the removed one has moved up to its place and becomes current; after the last
  // one, its predecessor does. Removing 3 of 5 selects 3, removing 5 of 5 selects 4.
  const int next = std::min(row, PipeTableSet.pPipeCount());
  // A new material's placeholder entry is no size to select.
  if (next >= 1 && PipeTableSet.GetPipeDiameterData(next).NominalDiameterMetric >= 0) {
    PipeDiameterDataStringGrid->setCurrentCell(next - 1, 0);
  } else {
    StringGridClearSelection(*PipeDiameterDataStringGrid);
  }
  RebuildNominalSizes();
}

}  // namespace corvane
