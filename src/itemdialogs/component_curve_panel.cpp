// The loss-curve panel of the component dialog: the points grid, its flow and
// loss unit lists and Generate Curve.

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <array>
#include <string>

#include "engineering/units.h"
#include "itemdialogs/component_pressure_form.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "widgets/right_edit.h"

namespace corvane {

// Builds on typePanels_[1], so BuildTypePanel must have run first. Table row r stands for row r +
// 1 of TCurveGridCells, whose row 0 is not shown in the table; that is why it has kCurveGridRows -
// 1 rows.
void TComponentPressureForm::BuildCurvePanel() {
  QWidget* panel = typePanels_[1];
  grid_ = new QTableWidget(kCurveGridRows - 1, 2, panel);
  grid_->setObjectName("StringGridPressureCurve");
  grid_->setGeometry(10, 30, 200, 230);
  grid_->verticalHeader()->setDefaultSectionSize(23);
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 96);
  grid_->setColumnWidth(1, 96);
  grid_->setTabKeyNavigation(true);
  // Each cell gets its item now, because QTableWidget::item gives null for a cell without one and
  // the methods that read, fill, paint and clear the grid use its result unchecked.
  for (int row = 0; row < grid_->rowCount(); ++row)
    for (int col = 0; col < 2; ++col) grid_->setItem(row, col, new QTableWidgetItem);
  // The first point's flow is always 0 and cannot be selected.
  grid_->item(0, 0)->setFlags(Qt::ItemIsEnabled);
  MakeLabel(panel, "LabelCurveFlowUnits", "Flow", 220, 34);
  listCurveFlowUnits_ = MakeList(panel, "ComboBoxComponentPressureFlowUnits", 260, 30, 120);
  SetListEntries(*listCurveFlowUnits_, FlowUnitListTexts(false, TFlowUnitListSpelling::CurveList));
  MakeLabel(panel, "LabelCurveLossUnits", "Loss", 220, 64);
  listCurveLossUnits_ = MakeList(panel, "ComboBoxComponentPressureLossUnits", 260, 60, 120);
  SetListEntries(*listCurveLossUnits_, CurveLossUnitListTexts());
  buttonGenerate_ = MakeButton(panel, "ButtonGenerateCurve", "Generate Curve", 260, 100, 120);
  auto* note =
      MakeLabel(panel, "LabelCurveNote",
                "Enter 3 points and then use generate curve to fit quadratic and expand points.", 220, 134, 170, 80);
  note->setWordWrap(true);
  // activated fires on a user's choice and not on a change made in code, so putting a refused list
  // back to its old entry does not run the handler again.
  connect(listCurveFlowUnits_, &QComboBox::activated, this,
          &TComponentPressureForm::ComboBoxComponentPressureFlowUnitsChange);
  connect(listCurveLossUnits_, &QComboBox::activated, this,
          &TComponentPressureForm::ComboBoxComponentPressureLossUnitsChange);
  connect(buttonGenerate_, &QPushButton::clicked, this, &TComponentPressureForm::ButtonGenerateCurveClick);
}

TCurveGridCells TComponentPressureForm::CurveGridCells() const {
  // The first flow is always 0, whatever the cell holds.
  TCurveGridCells cells{};
  for (int row = 1; row < kCurveGridRows; ++row)
    for (int col = 0; col < 2; ++col)
      cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
          row == 1 && col == 0 ? QString("0").toStdString() : FromQ(grid_->item(row - 1, col)->text().trimmed());
  return cells;
}

// Fills the grid from work_ and notes in curveShown_ what was put there. ReadCurveGrid gets that
// note with the next read, so text set here must go together with a fresh note, or shown and typed
// cells could not be told apart.
void TComponentPressureForm::ShowCurveGrid() {
  const TCurveGridCells cells = CurveGridFromComponent(work_, ZoneDensity());
  const QSignalBlocker blocker(grid_);
  for (int row = 1; row < kCurveGridRows; ++row)
    for (int col = 0; col < 2; ++col)
      grid_->item(row - 1, col)->setText(ToQ(cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
  curveShown_ = CurveGridShown(cells);
  // Cell (0, 0) is not selectable, so the cursor starts on the first loss.
  grid_->setCurrentCell(0, 1);
  ShowCurveGridTitles();
}

void TComponentPressureForm::ShowCurveGridTitles() {
  const std::array<std::string, 2> titles = CurveGridTitles(work_.CurvePoints);
  grid_->setHorizontalHeaderLabels({ToQ(titles[0]), ToQ(titles[1])});
}

// Colours follow the type and the mode: a fixed loss greys text and background, results mode greys
// the text only, and cell (0, 0) keeps a grey background throughout. SetTypeInputsEnabled calls
// this, so a change of type repaints the grid.
void TComponentPressureForm::PaintCurveGrid() {
  const bool fixed = work_.PressureType == TPressureType::ComponentPressureFixed;
  const QColor text = fixed || resultsMode_ ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black);
  for (int row = 0; row < grid_->rowCount(); ++row)
    for (int col = 0; col < 2; ++col) {
      QTableWidgetItem* item = grid_->item(row, col);
      item->setForeground(text);
      item->setBackground((row == 0 && col == 0) || fixed ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    }
}

bool TComponentPressureForm::ReadCurveGridIntoWork(const TCurveGridCells& Cells) {
  std::string message;
  if (!ReadCurveGrid(Cells, curveShown_, work_, ZoneDensity(), message)) {
    prompt_.Information(message);
    return false;
  }
  curveShown_ = CurveGridShown(Cells);
  return true;
}

// Checks the grid and reads a valid one into the working copy; an empty grid
// empties the curve. False, with the check's message shown, otherwise.
bool TComponentPressureForm::CheckAndReadCurveGrid(bool& WasEmpty) {
  const TCurveGridCells cells = CurveGridCells();
  WasEmpty = IsCurveGridEmpty(cells);
  const TCurveGridCheck check = CheckCurveGrid(cells);
  if (check.Valid) {
    // Callers go on to refill the form from work_, name field included, so the typed name is taken
    // over first.
    work_.SetName(FromQ(editName_->text()));
    return ReadCurveGridIntoWork(cells);
  }
  if (WasEmpty) {
    work_.ClearComponentPressureCurve();
    curveShown_ = CurveGridShown(cells);
    return true;
  }
  prompt_.Information(check.ErrorMessage);
  return false;
}

// Does the work of CheckAndReadCurveGrid for OK and for saving to a file, with two differences:
// the losses are first held as the kind of their display unit, and an accepted or empty grid is
// copied to saved_, so a later Cancel returns to it. The three results let OK treat an empty curve
// apart from a refused one.
TComponentPressureForm::TCurveAccept TComponentPressureForm::AcceptCurveGrid() {
  const TCurveGridCells cells = CurveGridCells();
  const bool empty = IsCurveGridEmpty(cells);
  const TCurveGridCheck check = CheckCurveGrid(cells);
  if (check.Valid) {
    HoldLossesInWater(work_, !IsFluidHeadUnit(work_.CurvePoints.LossDisplayUnit), ZoneDensity());
    if (!ReadCurveGridIntoWork(cells)) return TCurveAccept::Refused;
    saved_.CopyComponentPressure(work_);
    return TCurveAccept::Read;
  }
  if (empty) {
    work_.ClearComponentPressureCurve();
    curveShown_ = CurveGridShown(cells);
    saved_.CopyComponentPressure(work_);
    return TCurveAccept::Empty;
  }
  prompt_.Information(check.ErrorMessage);
  return TCurveAccept::Refused;
}

// The grid is read while FlowDisplayUnit still names the old unit; only then does the unit change.
// A refused grid puts the list back to curveFlowUnitIndex_, the last entry accepted.
void TComponentPressureForm::ComboBoxComponentPressureFlowUnitsChange() {
  const int entry = listCurveFlowUnits_->currentIndex();
  bool wasEmpty = false;
  if (!CheckAndReadCurveGrid(wasEmpty)) {
    SelectListEntry(*listCurveFlowUnits_, curveFlowUnitIndex_);
    return;
  }
  work_.CurvePoints.FlowDisplayUnit = FlowUnitOfListEntry(entry);
  work_.CurvePoints.UseMassFlow = entry >= kFlowUnitListFirstMassEntry;
  curveFlowUnitIndex_ = entry;
  if (!wasEmpty) UpdateFormFromComponentPressure();
  // An empty grid skips the refill, which would have set the titles, so they are set here for both
  // cases.
  ShowCurveGridTitles();
}

void TComponentPressureForm::ComboBoxComponentPressureLossUnitsChange() {
  const int entry = listCurveLossUnits_->currentIndex();
  // The typed losses are read in the unit they were typed in, those shown
  // keep their values; then every loss is held as the new unit's kind.
  bool wasEmpty = false;
  if (!CheckAndReadCurveGrid(wasEmpty)) {
    SelectListEntry(*listCurveLossUnits_, curveLossUnitIndex_);
    return;
  }
  // Entries 0 to 3 ask for fluid head and entries from 4 up for water, so the rule leans on the
  // order of the loss unit list.
  HoldLossesInWater(work_, entry >= 4, ZoneDensity());
  work_.CurvePoints.LossDisplayUnit = LossUnitOfListEntry(entry);
  // Both loss lists stand for the one LossDisplayUnit, so they move together.
  SelectListEntry(*listFixedLossUnits_, entry);
  curveLossUnitIndex_ = entry;
  if (wasEmpty) {
    // The fixed loss, whose list follows this one, shows in its new unit.
    ShowFixedLoss();
  } else {
    UpdateFormFromComponentPressure();
    CheckAndReadCurveGrid(wasEmpty);
  }
  ShowCurveGridTitles();
}

void TComponentPressureForm::ButtonGenerateCurveClick() {
  bool wasEmpty = false;
  if (!CheckAndReadCurveGrid(wasEmpty)) return;
  // The fit takes exactly three points: a grid with 2 or 4 is refused with the message, though its
  // values have already been read into work_.
  if (work_.CurvePoints.PointsCount != 3) {
    prompt_.Information("The first three points only must entered to generate a second order curve.");
    return;
  }
  work_.CreateQuadraticCurvePointsFromFirst3Points(ZoneDensity());
  UpdateFormFromComponentPressure();
  bool negative = false;
  work_.CheckIfCurveContainsNegativeValues(negative);
  if (negative)
    prompt_.Information(
        "The quadratic fit generated some points with negative values.\r\rPlease review the curve data and correct "
        "the entries to be all positive values.");
}

}  // namespace corvane
