/*
 * Runs the modal fluid dialog, in which one fluid is edited in the top row while entries are
 * picked, added and removed in a list backed by fluid table files. PrepareForm, the modal loop and
 * FinishForm run in that order, and only Save fills the result. Numbers are kept in base units
 * beside the text shown for them, so switching between metric and imperial does not wear them down
 * by rounding. Additions and removals change the table in memory, write its file, and are undone
 * if the write fails. Row n of the list is entry n of the table, with entries of the other kind
 * hidden.
 */
#include "settings/fluid_data_manager_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "drawing/painter_canvas.h"
#include "engineering/fluid.h"
#include "engineering/folders.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/shown_text.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "settings/core/fluid_texts.h"
#include "settings/dialog_buttons.h"
#include "settings/gas_data_calc_form.h"
#include "settings/settings_colours.h"
#include "settings/specific_gravity_form.h"
#include "widgets/file_header_display_form.h"
#include "widgets/form_builders.h"
#include "widgets/grid_helpers.h"
#include "widgets/model_colour.h"
#include "widgets/right_edit.h"
#include "widgets/stored_text.h"
#include "widgets/text_grid_table.h"

namespace corvane {

namespace {

// Used for the vapour pressure conversion and for the note on gauge pressure shown with gases.
constexpr double kStandardAtmosphere_bar_a = 1.01325;
// Smallest column widths in pixels. The constructor widens a column whose titles or numbers need
// more at the dialog's font.
constexpr int kListColWidths[] = {141, 75, 70, 80, 80, 80, 80, 45};
// Same as the list except for the last column, which is wider here because it holds the state box
// instead of plain text.
constexpr int kRowColWidths[] = {141, 75, 70, 80, 80, 80, 80, 65};
constexpr int kGridLeft = 8;
// The right-hand column of buttons.
constexpr int kButtonsWidth = 150;
constexpr int kHeaderHeight = 32;
constexpr int kEntryRowHeight = 18;
// The list starts at y = 148, so it ends at 526 inside the window height of 530.
constexpr int kListHeight = 378;
// Leaves room for the add panel: 148 + 284 = 432, just above the panel's top at 434.
constexpr int kListHeightWithAddRow = 284;
constexpr std::uint32_t kAddRowColour = 0xFFFCF7;
constexpr TColor kGradientTop = 0xFFFFFF;
constexpr TColor kGradientBottom = 0xE8D0B8;

constexpr const char* kNameBlank = "The fluid name cannot be blank.";
constexpr const char* kDataNotComplete = "The fluid data is not complete.\rPlease enter missing data.";
// A name or formula the table's line could not carry: the separator "~|~"
// would split it (and a name ending in "~|" runs into the separator behind it).
constexpr const char* kNameNotWritable = "The name cannot contain \"~|~\" or end in \"~|\"";
constexpr const char* kFormulaNotWritable = "The formula cannot contain \"~|~\" or end in \"~|\"";
constexpr const char* kAddQuestion = "Add new fluid data to Fluid database.\rProceed with this operation?";
constexpr const char* kRemoveQuestion =
    "The selected fluid data will be permanently removed.\rThis action cannot be reversed.\r\rContinue with removal?";

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string Std(const QString& text) { return text.toStdString(); }

// The header cells of the fluid dialog's grids: a vertical gradient and the
// title drawn word-wrapped, inset 2 pixels.
// Marks the first cell of a user entry in the list.
constexpr int kUserEntryRole = Qt::UserRole + 2;

// The cells of the fluid dialog's grids: header cells with a vertical
// gradient and the title drawn word-wrapped, inset 2 pixels; in the list, the
// header's first cell with the sort mark 16 pixels from its right edge, a line
// along the top edge of every cell and a mark 109 pixels into the first cell
// of a user entry.
class TGradientHeaderDelegate : public TTextGridDelegate {
 public:
  TGradientHeaderDelegate(QObject* parent, bool list) : TTextGridDelegate(parent), list_(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!IsFixed(index)) {
      TTextGridDelegate::paint(painter, option, index);
      if (!list_) return;
      painter->save();
      painter->setPen(QColor(0xD0, 0xD0, 0xD0));
      painter->drawLine(option.rect.topLeft(), option.rect.topRight());
      if (index.data(kUserEntryRole).toBool()) {
        // The user's own entry: a small filled diamond.
        const QPoint c(option.rect.left() + 109 + 4, option.rect.center().y());
        // The centre lies 109 + 4 pixels into the cell, so the diamond reaches from 109 to 117
        // pixels, 4 pixels to each side.
        const QPoint diamond[] = {{c.x(), c.y() - 4}, {c.x() + 4, c.y()}, {c.x(), c.y() + 4}, {c.x() - 4, c.y()}};
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x20, 0x80, 0x20));
        painter->drawPolygon(diamond, 4);
      }
      painter->restore();
      return;
    }
    painter->save();
    {
      // The canvas lives in its own block so that it is gone before the painter is used directly
      // again below.
      TPainterCanvas canvas(*painter);
      const QRect r = option.rect;
      // QRect::right() and bottom() name the last pixel inside the rectangle, hence the + 1 to
      // reach the outer edge.
      canvas.GradientFillVertical(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, kGradientTop,
                                  kGradientBottom);
    }
    QString title = index.data().toString();
    // Titles separate their lines with a carriage return, as WriteTitles builds them, while
    // drawText breaks lines at a newline.
    title.replace('\r', '\n');
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->drawText(option.rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    // Only the list carries the mark. It is drawn in the cell where eventFilter turns a click into
    // SortByHeader.
    if (list_ && index.row() == 0 && index.column() == 0) {
      // The sort mark: a click here reverses the order.
      const int x = option.rect.right() - 16;
      const int y = option.rect.center().y();
      const QPoint up[] = {{x + 4, y - 5}, {x + 8, y}, {x, y}};
      const QPoint down[] = {{x, y + 2}, {x + 8, y + 2}, {x + 4, y + 7}};
      painter->setPen(Qt::NoPen);
      painter->setBrush(QColor(0x60, 0x60, 0x60));
      painter->drawPolygon(up, 3);
      painter->drawPolygon(down, 3);
    }
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }

 private:
  bool list_;
};

TTextGridTable* Grid(QWidget* parent, const char* name, bool list = false) {
  auto* grid = new TTextGridTable(parent);
  grid->setObjectName(name);
  // The delegate is a child of the grid and the grid a child of its parent widget, so Qt deletes
  // both with the dialog.
  grid->setItemDelegate(new TGradientHeaderDelegate(grid, list));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  return grid;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  auto* button = DialogButton(parent, name, caption);
  button->setGeometry(geometry);
  return button;
}

// The eight titles of a grid; the seventh by the kind shown.
void WriteTitles(TStringGrid& grid, bool metric, bool gas) {
  const char* titles[] = {"Name", "Formula", "Temperature", "Pressure", "Density", "Viscosity"};
  const char* units[] = {"",          "", metric ? "°C" : "°F", metric ? "bar g" : "psi g", metric ? "kg/m³" : "lb/ft³",
                         "Centipoise"};
  for (int col = 0; col < 6; ++col) {
    // Name and formula have no unit, so they stay on one line. The others put the unit on a second
    // line after the carriage return.
    grid.SetCell(col, 0, col < 2 ? std::string(titles[col]) : std::string(titles[col]) + "\r" + units[col]);
  }
  // The seventh column holds a vapour pressure for liquids and a ratio without unit for gases, so
  // its title depends on the kind as well as on the unit system.
  grid.SetCell(6, 0,
               gas ? "Specific Heat\rRatio" : std::string("Vapour Press.\r") + (metric ? "kPa (abs)" : "psi (abs)"));
  grid.SetCell(7, 0, "State");
}

// The widest text a grid column shows: each line of its titles in either
// unit system and for either kind, and for a number column the widest
// number its edits take (six digits before the decimal mark, a minus sign
// where the column takes one, and the column's decimals).
int ColumnTextWidth(const QFontMetrics& metrics, int col) {
  // The titles of both unit systems and both kinds are measured together, so a column fits
  // whichever is shown and need not be resized on a switch. The outer index is the grid column and
  // must stay in step with WriteTitles.
  static const std::vector<std::vector<QString>> titles = {
      {"Name"},
      {"Formula"},
      {"Temperature", "°C", "°F"},
      {"Pressure", "bar g", "psi g"},
      {"Density", "kg/m³", "lb/ft³"},
      {"Viscosity", "Centipoise"},
      {"Vapour Press.", "kPa (abs)", "psi (abs)", "Specific Heat", "Ratio"},
      {"State", "Liquid", "Gas"}};
  static const QString numbers[] = {
      "", "", "-000000.000", "000000.000000", "000000.000000", "-000000.000000", "000000.000000", ""};
  int width = 0;
  for (const QString& title : titles[static_cast<std::size_t>(col)]) {
    width = std::max(width, metrics.horizontalAdvance(title) + 4);
  }
  // A cell's text stands 3 pixels in from either side, an edit's 4.
  return std::max(width, metrics.horizontalAdvance(numbers[col]) + 10);
}

}  // namespace

namespace {

// The numeric fields of a row, each shown in the units of the display
// system chosen.
enum class TFluidValue : std::uint8_t { Temperature, Pressure, Density, Viscosity, Last };

// Decimals used when a number is written into a field. What the rounding drops is not lost,
// because TEditRow keeps the full number beside the text.
int FluidValueDecimals(TFluidValue value) { return value == TFluidValue::Temperature ? 3 : 6; }

// A value held in base units as its field shows it.
double FluidValueShown(TFluidValue value, double base, bool metric, bool gas) {
  switch (value) {
    case TFluidValue::Temperature:
      // Temperatures are held in kelvin: 293.15 K is shown as 20 °C or 68 °F.
      return ConvertUnit(unt_degrees_K, metric ? unt_degrees_C : unt_degrees_F, base);
    case TFluidValue::Pressure:
      // Gauge to gauge, so no atmosphere enters. The base unit is already the metric one, which
      // makes this a change for psi only.
      return ConvertGaugePressureUnit(unt_Bar_G, metric ? unt_Bar_G : unt_Psi_G, base, 0.0);
    case TFluidValue::Density:
      return ConvertUnit(unt_kg_m3, metric ? unt_kg_m3 : unt_lb_ft3, base);
    case TFluidValue::Viscosity:
      return base;
    case TFluidValue::Last:
      // The last field means two things. A specific heat ratio has no unit and passes through,
      // while a vapour pressure is converted from bar absolute, 0.03 bar a being 3 kPa a.
      if (gas) return base;
      return ConvertPressureUnit(unt_Bar_A, metric ? unt_kPa_A : unt_Psi_A, base, kStandardAtmosphere_bar_a, 0.0);
  }
  return base;
}

// A value typed in the units its field shows, in base units.
double FluidValueBase(TFluidValue value, double typed, bool metric, bool gas) {
  // The inverse of FluidValueShown. Metric pressure and density are already in base units and are
  // returned untouched, which keeps a typed number exactly as it was typed.
  switch (value) {
    case TFluidValue::Temperature:
      return ConvertUnit(metric ? unt_degrees_C : unt_degrees_F, unt_degrees_K, typed);
    case TFluidValue::Pressure:
      return metric ? typed : ConvertGaugePressureUnit(unt_Psi_G, unt_Bar_G, typed, 0.0);
    case TFluidValue::Density:
      return metric ? typed : ConvertUnit(unt_lb_ft3, unt_kg_m3, typed);
    case TFluidValue::Viscosity:
      return typed;
    case TFluidValue::Last:
      if (gas) return typed;
      // Absolute to absolute is a factor alone: by way of the gauge units, so
      // that no atmosphere is taken away and added back (3 kPa a is 0.03 bar
      // a, not 0.030000000000000027).
      return ConvertGaugePressureUnit(metric ? unt_kPa_G : unt_Psi_G, unt_Bar_G, typed, 0.0);
  }
  return typed;
}

// The values of a row of edits in base units, and the first that fails.
struct TRowValues {
  // The name without its leading spaces. It is empty when the field holds nothing but spaces,
  // which callers test for separately from failure.
  std::string name;
  double temperature_K = 0.0;
  double pressure_bar_g = 0.0;
  double density_kgs_m3 = 0.0;
  double centipoise = 0.0;
  // Vapour pressure in bar absolute for a liquid, specific heat ratio for a gas. The struct does
  // not say which, so the caller must pass the state along, as it does to FluidOf.
  double last = 0.0;
  // Null when the numbers were accepted, otherwise a literal naming the first bad field. Numbers
  // after that field have not been read and keep 0, so the values must not be used while this is
  // set.
  const char* failure = nullptr;
};

}  // namespace

// One row of edits, used both for the fluid being edited and for the entry being added. The
// widgets belong to their panel through Qt and are only pointed to here. BuildEditRow must have
// filled the pointers before a method is called.
struct TFluidDataManagerForm::TEditRow {
  QFrame* panel = nullptr;
  TTextGridTable* titles = nullptr;
  QLineEdit* name = nullptr;
  QLineEdit* formula = nullptr;
  TRightEdit* temperature = nullptr;
  TRightEdit* pressure = nullptr;
  TRightEdit* density = nullptr;
  TRightEdit* centipoise = nullptr;
  TRightEdit* last = nullptr;  // vapour pressure of a liquid, specific heat ratio of a gas
  QComboBox* state = nullptr;
  QPushButton* sg = nullptr;

  // Depends on BuildEditRow adding "Liquid" first and "Gas" second to the state box.
  bool IsGas() const { return state->currentIndex() == 1; }
  // The numbers a field was given, in base units (kelvin, bar g, kg/m³,
  // centipoise, bar a or a ratio): a field still showing the text it was
  // given stands for its number at full precision.
  struct THeld {
    double Base = 0.0;
    TShownText Shown;
  };
  // Keyed by the address of the edit. A field without an entry is read as typed, so removing its
  // entry is the way to cut a text loose from an older number.
  std::map<const TRightEdit*, THeld> held;
  void ForgetHeld() { held.clear(); }

  // Fields are told apart by address. An edit that is none of the first four is taken as the last
  // field, so a new numeric field would need a line of its own here.
  TFluidValue ValueOf(const TRightEdit& edit) const {
    if (&edit == temperature) return TFluidValue::Temperature;
    if (&edit == pressure) return TFluidValue::Pressure;
    if (&edit == density) return TFluidValue::Density;
    if (&edit == centipoise) return TFluidValue::Viscosity;
    return TFluidValue::Last;
  }
  // Shows a number held in base units, in the units of the display system.
  void ShowValue(TRightEdit& edit, double base, bool metric) {
    // The state box must already show the right state, because IsGas decides how the last field is
    // converted.
    const TFluidValue value = ValueOf(edit);
    edit.setText(Text(FormatValue(FluidValueDecimals(value), FluidValueShown(value, base, metric, IsGas()))));
    THeld& kept = held[&edit];
    kept.Base = base;
    // The text is read back from the edit, so that what is remembered is what the field really
    // holds after setText.
    kept.Shown.Show(Std(edit.text()));
  }
  bool ShowsHeld(const TRightEdit& edit) const {
    // False once the user has changed the text to something that no longer matches, and for a
    // field that was never given a number.
    const auto found = held.find(&edit);
    return found != held.end() && found->second.Shown.Shows(Std(edit.text()));
  }
  // The field's number in base units: the one held while the field shows
  // the text it was given, else the text as typed in the units shown.
  // Valid as EditToReal finds the text.
  double Read(const TRightEdit& edit, bool metric, bool& valid, bool allowZero, bool allowNegative) const {
    // The text is parsed even when the held number will be returned, because the validity is that
    // of the text: a cleared or unsuitable field is reported whatever number is held for it.
    const double typed = EditToReal(Std(edit.text()), valid, allowZero, allowNegative);
    // Avoids rounding through the display. A density of 1000 kg/m³ shown in lb/ft³ with six
    // decimals still reads back as exactly 1000. The call to at() finds its entry because
    // ShowsHeld has just found it.
    if (ShowsHeld(edit)) return held.at(&edit).Base;
    return FluidValueBase(ValueOf(edit), typed, metric, IsGas());
  }
  TRowValues Values(bool metric, bool allowNegativePressure) const;
};

// A row of edits under a title grid: each edit under its column. Names: the
// name, formula, temperature, pressure, density, viscosity and last edits,
// the state box, the "SG" button and the title grid.
void TFluidDataManagerForm::BuildEditRow(TEditRow& row, QFrame* panel, int top, const char* const names[10]) {
  // Called twice by the constructor, once for each row, after rowWidths_ has been worked out. It
  // lays the edits from left to right over the second line of a two-line title grid, and the order
  // of the names must match the indexes used below.
  row.panel = panel;
  row.titles = Grid(panel, names[9]);
  int titlesWidth = 4;
  for (const int column : rowWidths_) titlesWidth += column;
  row.titles->setGeometry(kGridLeft, top, titlesWidth, kHeaderHeight + 22);
  // This grid only serves as a heading behind the edits, so it takes neither selection nor
  // keyboard focus.
  row.titles->setSelectionMode(QAbstractItemView::NoSelection);
  row.titles->setFocusPolicy(Qt::NoFocus);
  // One pixel inside the left edge of the grid, which stands at 8.
  int x = 9;
  const int y = top + kHeaderHeight + 1;
  row.name = new QLineEdit(panel);
  row.name->setObjectName(names[0]);
  ApplyStoredTextRule(*row.name, TFluid::kNameCapacity, prompt_);
  // The name edit is 2 pixels wider than its column, and x moves on by the same amount. At the
  // designed widths it starts at 9 and is 143 wide, so the formula starts at 152 and the
  // temperature at 227.
  row.name->setGeometry(x, y, rowWidths_[0] + 2, 20);
  x += rowWidths_[0] + 2;
  row.formula = new QLineEdit(panel);
  row.formula->setObjectName(names[1]);
  ApplyStoredTextRule(*row.formula, TFluid::kChemicalFormulaCapacity, prompt_);
  row.formula->setGeometry(x, y, rowWidths_[1], 20);
  x += rowWidths_[1];
  // Temperature and viscosity take a minus sign; pressure, density and the
  // last field do not. The temperature takes fewer decimals.
  TRightEdit** numbers[] = {&row.temperature, &row.pressure, &row.density, &row.centipoise, &row.last};
  // These arrays run in parallel with the list of edits above: index i belongs to name 2 + i and
  // column 2 + i. A change in the order of one must be made in all of them.
  const bool negative[] = {true, false, false, true, false};
  const int post[] = {kFluidTemperatureEntryDecimals, kFluidEntryDecimals, kFluidEntryDecimals, kFluidEntryDecimals,
                      kFluidEntryDecimals};
  for (int i = 0; i < 5; ++i) {
    TRightEdit* edit = NumericField(panel, names[2 + i], QRect(x, y, rowWidths_[static_cast<std::size_t>(2 + i)], 20));
    // The sign rule here only filters typing. Values checks the row again with limits that the
    // calling action chooses.
    edit->SetKeyFilter(&prompt_, negative[i], kFluidEntryDigits, post[i]);
    *numbers[i] = edit;
    x += rowWidths_[static_cast<std::size_t>(2 + i)];
  }
  row.state = new QComboBox(panel);
  row.state->setObjectName(names[7]);
  // The order matters: IsGas and the calls to setCurrentIndex take 0 as liquid and 1 as gas.
  row.state->addItems({"Liquid", "Gas"});
  row.state->setGeometry(x, y, rowWidths_[7], 20);
  row.sg = DialogButton(panel, names[8], "SG");
  // At the right of the density title, clear of its text.
  int densityEnd = 9;
  // At the designed widths this gives 9 + 141 + 75 + 70 + 80 + 80 = 455, so the button covers 425
  // to 453, inside the density column.
  for (std::size_t col = 0; col <= 4; ++col) densityEnd += rowWidths_[col];
  row.sg->setGeometry(densityEnd - 30, top + 1, 28, 20);
}

// The order of the steps matters. The column widths come first because the geometry below is
// derived from them, and the signals are connected last because the buttons are looked up by name
// among widgets that must already exist.
TFluidDataManagerForm::TFluidDataManagerForm(IPrompt& prompt, const IClock& clock, QWidget* parent)
    : QDialog(parent),
      prompt_(prompt),
      clock_(clock),
      top_(std::make_unique<TEditRow>()),
      add_(std::make_unique<TEditRow>()) {
  setObjectName("FluidDataManagerForm");
  setWindowTitle("Fluid Data");
  // The designed column widths, widened where a title or a number would not
  // show whole at the dialog's font; the window follows the grids.
  const QFontMetrics metrics(font());
  for (int col = 0; col < 8; ++col) {
    const auto c = static_cast<std::size_t>(col);
    listWidths_[c] = std::max(kListColWidths[col], ColumnTextWidth(metrics, col));
    // A row column is never narrower than the list column below it, so whatever was measured for
    // the list also fits in the edits.
    rowWidths_[c] = std::max(kRowColWidths[col], listWidths_[c]);
  }
  const int buttonsLeft = kGridLeft + GridWidth() + 16;
  // At the designed list widths, which add up to 651, and with a scroll bar of 16 pixels,
  // GridWidth is 669, the buttons start at 693 and the window becomes 855 wide. With less than
  // that it stops at 850.
  const int width = std::max(850, buttonsLeft + kButtonsWidth + 12);
  setFixedSize(width, 530);
  // SetPanelColour only changes the palette. The colour shows because the widget fills its own
  // background.
  setAutoFillBackground(true);
  SetPanelColour(*this, kDialogBackgroundColour);

  topPanel_ = new QFrame(this);
  topPanel_->setObjectName("SelectedFluidDataPanel");
  topPanel_->setGeometry(0, 0, width, 118);
  topPanel_->setAutoFillBackground(true);
  SetPanelColour(*topPanel_, kEditedItemPanelColour);
  (new QLabel("Fluid Properties:", topPanel_))->setGeometry(9, 4, 160, 18);
  gasNote_ = new QLabel(topPanel_);
  gasNote_->setObjectName("LabelGasesPressureNote");
  gasNote_->setGeometry(180, 4, GridWidth() + kGridLeft - 180, 18);
  {
    // In the order BuildEditRow expects: seven edits, the state box, the SG button, then the title
    // grid.
    const char* const names[] = {"FmFluidnameEdit",      "FmFormulaEdit",        "FmTemperatureEdit",
                                 "FmPressureEdit",       "FmDensityEdit",        "FmCentipoiseEdit",
                                 "FmVapourPressureEdit", "FmComboBoxFluidState", "BitBtnSpecificGravity",
                                 "ChosenFluidStringGrid"};
    BuildEditRow(*top_, topPanel_, 24, names);
  }
  Button(topPanel_, "RevertToOriginalBitBtn", "Cancel", QRect(buttonsLeft + 10, 30, kButtonsWidth - 10, 30));
  save_ = Button(topPanel_, "CloseWindowBitBtn", "Save", QRect(buttonsLeft + 10, 70, kButtonsWidth - 10, 30));

  (new QLabel("Fluids Database:", this))->setGeometry(9, 124, 140, 20);
  transfer_ = Button(this, "UseSelectedFluidBitBtn", "Transfer Selected Fluid", QRect(150, 121, 170, 24));
  const int gridRight = kGridLeft + GridWidth();
  previousPage_ = Button(this, "GoToTopBitBtn", "Previous Page", QRect(gridRight - 220, 121, 105, 24));
  nextPage_ = Button(this, "GotoEndBitBtn", "Next Page", QRect(gridRight - 105, 121, 105, 24));

  list_ = Grid(this, "FluidDataStringGrid", true);
  list_->setGeometry(kGridLeft, 148, GridWidth(), kListHeight);
  // Mouse presses on an item view arrive at its viewport, not at the table itself, so the filter
  // has to sit there.
  list_->viewport()->installEventFilter(this);

  imperial_ = new QRadioButton("Imperial", this);
  imperial_->setObjectName("ImperialRadioButton");
  imperial_->setGeometry(buttonsLeft + 6, 150, kButtonsWidth - 10, 22);
  metricButton_ = new QRadioButton("Metric", this);
  metricButton_->setObjectName("MetricRadioButton");
  metricButton_->setGeometry(buttonsLeft + 6, 174, kButtonsWidth - 10, 22);
  // Radio buttons exclude each other within one parent. The box gives Liquids and Gases a parent
  // of their own, so that choosing one does not uncheck Imperial or Metric.
  auto* kinds = new QGroupBox(this);
  kinds->setObjectName("ShowFluidTypeOptionsRadioGroup");
  kinds->setGeometry(buttonsLeft, 204, kButtonsWidth, 64);
  liquids_ = new QRadioButton("Liquids", kinds);
  liquids_->setObjectName("LiquidsRadioButton");
  gases_ = new QRadioButton("Gases", kinds);
  gases_->setObjectName("GasesRadioButton");
  auto* kindsLayout = new QVBoxLayout(kinds);
  kindsLayout->addWidget(liquids_);
  kindsLayout->addWidget(gases_);
  // Set before the signals are connected, so no list is built yet. PrepareForm makes the real
  // choice.
  liquids_->setChecked(true);
  calculateGasData_ =
      Button(this, "CalculateGasDataBitBtn", "Calculate Gas Data", QRect(buttonsLeft, 280, kButtonsWidth, 30));
  createNewEntry_ = Button(this, "CreateNewEntryBitBtn", "Add New Fluid", QRect(buttonsLeft, 460, kButtonsWidth, 28));
  removeEntry_ = Button(this, "RemoveEntryBitBtn", "Remove Fluid", QRect(buttonsLeft, 494, kButtonsWidth, 28));

  // Created after the add and remove buttons and as wide as the window, so it covers them at y =
  // 460 and 494 when shown. CreateNewEntryBitBtnClick hides those buttons as well.
  addPanel_ = new QFrame(this);
  addPanel_->setObjectName("CreateNewEntryPanel");
  addPanel_->setGeometry(0, 434, width, 96);
  addPanel_->setAutoFillBackground(true);
  SetPanelColour(*addPanel_, kAddRowColour);
  (new QLabel("Add fluid data:", addPanel_))->setGeometry(9, 2, 160, 18);
  {
    const char* const names[] = {"UserFluidNameEdit",
                                 "UserFormulaEdit",
                                 "UserTemperatureEdit",
                                 "UserPressureEdit",
                                 "UserDensityEdit",
                                 "UserCentipoiseEdit",
                                 "UserVapourPressureEdit",
                                 "ComboBoxUserFluidState",
                                 "BitBtnAddFluidDataSpecificGravity",
                                 "NewFluidDataHeadingStringGrid"};
    BuildEditRow(*add_, addPanel_, 20, names);
  }
  Button(addPanel_, "BitBtn2", "Transfer Selected Fluid", QRect(buttonsLeft, 4, kButtonsWidth, 26));
  Button(addPanel_, "CloseNewEntryBitBtn", "Cancel", QRect(buttonsLeft, 34, kButtonsWidth, 26));
  Button(addPanel_, "AddNewEntryBitBtn", "Add to Fluid Data", QRect(buttonsLeft, 64, kButtonsWidth, 26));
  addPanel_->hide();

  // Ends the highlight that a transfer puts on the top panel. It fires once for each start, and a
  // second transfer within the half second starts the wait again.
  highlightTimer_ = new QTimer(this);
  highlightTimer_->setObjectName("SelectNewSizeTimer");
  highlightTimer_->setSingleShot(true);
  highlightTimer_->setInterval(500);
  connect(highlightTimer_, &QTimer::timeout, this, [this] { SetPanelColour(*topPanel_, kEditedItemPanelColour); });

  specificGravity_ = new TFormSpecificGravity(prompt_, this);
  gasDataCalc_ = new TFormGasDataCalc(prompt_, this);
  fileHeaderDisplay_ = new TFileHeaderDisplayForm(this);
  // The lambda hands out the member itself, so the display sees the header as it stands when asked
  // and not as it was at construction.
  AddFileHeaderShortcut(*this, *fileHeaderDisplay_, [this]() -> const TFileHeader& { return header_; });

  // Finds a button anywhere below the dialog by its object name. The name must match the one given
  // at creation exactly, since a mistyped one is noticed only at run time.
  auto clicked = [this](const char* name, auto handler) {
    connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, handler);
  };
  clicked("CloseWindowBitBtn", [this] { CloseWindowBitBtnClick(); });
  clicked("RevertToOriginalBitBtn", [this] { reject(); });
  clicked("UseSelectedFluidBitBtn", [this] { UseSelectedFluidBitBtnClick(); });
  clicked("BitBtn2", [this] { BitBtn2Click(); });
  clicked("CreateNewEntryBitBtn", [this] { CreateNewEntryBitBtnClick(); });
  clicked("CloseNewEntryBitBtn", [this] { CloseNewEntryBitBtnClick(); });
  clicked("AddNewEntryBitBtn", [this] { AddNewEntryBitBtnClick(); });
  clicked("RemoveEntryBitBtn", [this] { RemoveEntryBitBtnClick(); });
  clicked("CalculateGasDataBitBtn", [this] { CalculateGasDataBitBtnClick(); });
  clicked("GoToTopBitBtn", [this] { GoToTopBitBtnClick(); });
  clicked("GotoEndBitBtn", [this] { GotoEndBitBtnClick(); });
  clicked("BitBtnSpecificGravity", [this] { OpenSpecificGravity(*top_); });
  clicked("BitBtnAddFluidDataSpecificGravity", [this] { OpenSpecificGravity(*add_); });
  // The clicked signal comes from the user and not from setChecked, so code that changes the
  // choice has to call the handler itself, as PrepareForm and SelectKind do.
  connect(imperial_, &QRadioButton::clicked, this, [this] { MetricRadioButtonClick(); });
  connect(metricButton_, &QRadioButton::clicked, this, [this] { MetricRadioButtonClick(); });
  connect(liquids_, &QRadioButton::clicked, this, [this] { ShowFluidTypeOptionsRadioGroupClick(); });
  connect(gases_, &QRadioButton::clicked, this, [this] { ShowFluidTypeOptionsRadioGroupClick(); });
  // The activated signal is sent for a choice by the user. When DisplayFluid sets the index,
  // StateBoxChanged does not run and cannot overwrite the last field.
  connect(top_->state, &QComboBox::activated, this, [this] { StateBoxChanged(*top_, true); });
  connect(add_->state, &QComboBox::activated, this, [this] { StateBoxChanged(*add_, false); });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { UseSelectedFluidBitBtnClick(); });
  // Keeps the remembered row up to date while the user moves through the list. Code that rebuilds
  // or moves the list blocks this signal first.
  connect(list_, &QTableWidget::currentCellChanged, this, [this] { RememberListRow(); });
}

// Defined here because TEditRow is complete only in this source file, and the unique_ptr members
// need the complete type to delete their rows.
TFluidDataManagerForm::~TFluidDataManagerForm() = default;

std::filesystem::path TFluidDataManagerForm::FluidTablesFolder() const {
  return Folders().UserFolder(TDataFolder::FluidTables);
}

void TFluidDataManagerForm::SetPanelColour(QWidget& panel, std::uint32_t colour) {
  QPalette palette = panel.palette();
  palette.setColor(QPalette::Window, QColorOf(colour));
  panel.setPalette(palette);
}

void TFluidDataManagerForm::ReportFileFailure(const TFluidFileResult& result) {
  TPromptRequest request;
  request.DlgType = TMsgDlgType::mtError;
  request.Text = result.Text();
  // A table file too large for the table stops its reading: the box offers
  // Abort alone.
  const TMsgDlgBtn button = result.Message.rfind("Code -02", 0) == 0 ? TMsgDlgBtn::mbAbort : TMsgDlgBtn::mbOK;
  request.Buttons = {button};
  request.DefaultButton = button;
  prompt_.Ask(request);
}

// Refuses to write a table whose file could not be read properly. The table in memory may lack
// entries from that file, and a save would replace the file with what is in memory. The user is
// warned here, so callers simply stop on false.
bool TFluidDataManagerForm::KindWritable(TFluidTableKind kind) {
  const std::optional<TDamagedTable>& damage = damaged_[static_cast<std::size_t>(kind)];
  if (!damage) return true;
  prompt_.Warning(DamagedTableRefusal(*damage));
  return false;
}

// False means that nothing usable was written and that the user has already been told, either by
// KindWritable or by the failure report. Callers then restore the table and add no message of
// their own.
bool TFluidDataManagerForm::SaveKind(TFluidTableKind kind) {
  if (!KindWritable(kind)) return false;
  const TFluidFileResult result =
      SaveFluidDataSetToText(table_, kind, FluidTablesFolder() / FluidTableFileName(kind), header_);
  if (!result.Ok) ReportFileFailure(result);
  return result.Ok;
}

// Reads the tables and notes which kinds failed to read, then takes in an older fluid file if
// there is one. The damage marks are reset first and must be complete before the second step,
// which is told whether the user tables may be written.
void TFluidDataManagerForm::LoadTables() {
  const std::filesystem::path folder = FluidTablesFolder();
  damaged_ = {};
  for (const TFluidFileResult& failure : LoadFluidTables(table_, folder, header_)) {
    // Only a read failure tied to a particular kind blocks later saves of that kind. Other
    // failures are reported and nothing more.
    if (failure.ReadFailure && failure.Kind) damaged_[static_cast<std::size_t>(*failure.Kind)] = failure.Damage();
    ReportFileFailure(failure);
  }
  // Both user tables have to be undamaged, since the flag passed on covers the two together.
  const bool userTablesWritable = !damaged_[static_cast<std::size_t>(TFluidTableKind::UserLiquids)] &&
                                  !damaged_[static_cast<std::size_t>(TFluidTableKind::UserGases)];
  for (const TFluidFileResult& failure :
       CheckForAndLoadOldVersionOfFluidFile(table_, folder, header_, prompt_, userTablesWritable)) {
    ReportFileFailure(failure);
  }
  table_.SortFluidDataSet(true);
}

// Blocks until the dialog is closed. The result is empty unless the user pressed Save and the data
// passed the checks.
std::optional<TFluid> TFluidDataManagerForm::OpenFluidDataManager(const TFluid& The_Fluid, bool Metric,
                                                                  bool ResultsMode) {
  PrepareForm(The_Fluid, Metric, ResultsMode);
  RunModalLoop(*this, ModalLoop);
  return FinishForm();
}

void TFluidDataManagerForm::PrepareForm(const TFluid& The_Fluid, bool Metric, bool ResultsMode) {
  SetPanelColour(*this, kDialogBackgroundColour);
  SetPanelColour(*addPanel_, kAddRowColour);
  // Forgets the result of an earlier opening. Otherwise a Cancel now would hand back the fluid
  // saved last time.
  saved_.reset();
  // The files are read at the first opening only. Later openings go on with the table in memory
  // and with the rows remembered for each kind.
  if (firstOpening_) {
    firstOpening_ = false;
    liquidsRow_ = liquidsTopRow_ = gasesRow_ = gasesTopRow_ = 1;
    LoadTables();
  }
  SetPanelColour(*topPanel_, kEditedItemPanelColour);
  for (QLineEdit* edit : {add_->name, add_->formula}) edit->clear();
  for (TRightEdit* edit : {add_->temperature, add_->pressure, add_->density, add_->centipoise, add_->last}) {
    edit->clear();
  }
  // Without this a number typed later that happens to match an old text would be read as the old
  // held number.
  add_->ForgetHeld();
  CloseNewEntryBitBtnClick();
  ApplyResultsMode(ResultsMode);
  workingFluid_.CopyFluid(The_Fluid);
  {
    const QSignalBlocker blockMetric(metricButton_);
    const QSignalBlocker blockImperial(imperial_);
    (Metric ? metricButton_ : imperial_)->setChecked(true);
  }
  // Sets metric_ before the fluid is displayed, since DisplayFluid formats its numbers in that
  // system.
  MetricRadioButtonClick();
  DisplayFluid(*top_, The_Fluid);
  // Lists the kind the fluid belongs to. It also writes the titles again, now that the top row
  // shows the fluid's state.
  SelectKind(The_Fluid.FluidIsGas);
}

std::optional<TFluid> TFluidDataManagerForm::FinishForm() { return saved_; }

void TFluidDataManagerForm::ApplyResultsMode(bool resultsMode) {
  // Kept for later, because the transfer handlers and the visibility of the SG buttons ask for it
  // while the dialog is open.
  readOnly_ = resultsMode;
  for (QLineEdit* edit : {top_->name, top_->formula}) edit->setReadOnly(resultsMode);
  for (TRightEdit* edit : {top_->temperature, top_->density, top_->centipoise, top_->last}) {
    edit->setReadOnly(resultsMode);
  }
  save_->setEnabled(!resultsMode);
  // The list type is spelled out because the pointers are of different widget classes, from which
  // the compiler could not deduce a common type.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{transfer_, metricButton_, imperial_, liquids_, gases_, createNewEntry_}) {
    widget->setEnabled(!resultsMode);
  }
  removeEntry_->setVisible(!resultsMode);
  top_->sg->setVisible(!resultsMode && top_->IsGas());
  add_->sg->setVisible(!resultsMode && add_->IsGas());
}

void TFluidDataManagerForm::SelectKind(bool gasesWanted) {
  {
    const QSignalBlocker blockLiquids(liquids_);
    const QSignalBlocker blockGases(gases_);
    (gasesWanted ? gases_ : liquids_)->setChecked(true);
  }
  // Called explicitly because setChecked does not emit clicked. The blockers above hold back the
  // other signals of the buttons, so the list is rebuilt just once.
  ShowFluidTypeOptionsRadioGroupClick();
}

// Fills a row from a fluid and holds its numbers at full precision. The title of the last column
// depends on the state set here, so callers follow up with SetTitles or SelectKind.
void TFluidDataManagerForm::DisplayFluid(TEditRow& row, const TFluid& fluid) {
  row.name->setText(Text(fluid.name));
  row.formula->setText(Text(fluid.chemicalFormula));
  // The last field shows what the fluid's state gives it.
  row.state->setCurrentIndex(fluid.FluidIsGas ? 1 : 0);
  // The old numbers go before new ones are held, so none of them can answer for a field of the new
  // fluid.
  row.ForgetHeld();
  row.ShowValue(*row.centipoise, fluid.centipoise, metric_);
  row.ShowValue(*row.temperature, fluid.degrees_K, metric_);
  row.ShowValue(*row.pressure, fluid.pressure_bar_g, metric_);
  row.ShowValue(*row.density, fluid.density_kgs_m3, metric_);
  row.ShowValue(*row.last, fluid.FluidIsGas ? fluid.specificHeatRatio : fluid.vapourPressure_bar_a, metric_);
  row.sg->setVisible(fluid.FluidIsGas && !readOnly_);
  row.sg->setEnabled(fluid.FluidIsGas);
}

// The list's columns, its frame and its scroll bar.
int TFluidDataManagerForm::GridWidth() const {
  // The 2 pixels are for the frame on both sides. The scroll bar is counted even when it is not
  // showing, so the columns keep their place.
  int width = 2 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (const int column : listWidths_) width += column;
  return width;
}

void TFluidDataManagerForm::SetTitles() {
  auto titleGrid = [this](TTextGridTable& table, const std::array<int, 8>& widths, bool gas) {
    TStringGrid grid(8, 2);
    grid.SetFixedRows(1);
    for (int col = 0; col < 8; ++col) grid.SetColWidth(col, widths[static_cast<std::size_t>(col)]);
    WriteTitles(grid, metric_, gas);
    table.ShowGrid(grid);
    table.setRowHeight(0, kHeaderHeight);
    table.setRowHeight(1, 20);
  };
  // The top row follows its own state box, while the add row and the list follow the kind listed.
  titleGrid(*top_->titles, rowWidths_, top_->IsGas());
  titleGrid(*add_->titles, rowWidths_, gasesListed_);
  // The list has no rows until it is first shown, so there is no header to rewrite before that.
  // Later only the header cells change and the entries stay as they are.
  if (list_->rowCount() > 0) {
    TStringGrid titles(9, 1);
    WriteTitles(titles, metric_, gasesListed_);
    for (int col = 0; col < 8; ++col) list_->SetCell(col, 0, titles.Cells(col, 0));
  }
  gasNote_->setVisible(gasesListed_);
  if (gasesListed_) {
    // The base value is absolute pressure, so the note reads 1.01325 in bar or about 14.696 in
    // psi.
    const TUnit absolute = metric_ ? unt_Bar_A : unt_Psi_A;
    gasNote_->setText(
        Text("Gauge pressure is referenced against standard atmosphere @ " +
             FormatValue(6, ConvertGaugeAbsolutePressureUnit(unt_Bar_A, absolute, kStandardAtmosphere_bar_a,
                                                             kStandardAtmosphere_bar_a)) +
             " " + GetUnitDisplayName(absolute)));
  }
}

// Rebuilds the whole list. Only the sign of the argument counts: a positive one brings back the
// row remembered for the kind listed, while zero or less leaves nothing selected.
void TFluidDataManagerForm::DisplayFluidDataList(int requestedRow) {
  // Without the blocker the changes of current cell during the rebuild would reach RememberListRow
  // and overwrite the very row to be restored.
  const QSignalBlocker blocker(list_);
  const int count = table_.pFluidCount();
  // One header row plus the entries, and at least 2 rows so that an empty table still has a row
  // below the header.
  TStringGrid grid(9, std::max(count + 1, 2));
  grid.SetFixedRows(1);
  for (int col = 0; col < 8; ++col) grid.SetColWidth(col, listWidths_[static_cast<std::size_t>(col)]);
  // The ninth column is given no width and so stays out of sight.
  grid.SetColWidth(8, 0);
  WriteTitles(grid, metric_, gasesListed_);
  // Both kinds are written, each entry into the row of its own number. Other methods rely on this
  // and pass a list row straight to GetFluidDataRec.
  for (int id = 1; id <= count; ++id) {
    const TFluid& fluid = table_.GetFluidDataRec(id).Fluid;
    if (metric_) {
      fluid.DisplayOnStringGrid_Metric(grid, 0, id, id);
    } else {
      fluid.DisplayOnStringGrid_Imperial(grid, 0, id, id);
    }
  }
  list_->ShowGrid(grid);
  list_->setRowHeight(0, kHeaderHeight);
  for (int row = 1; row < list_->rowCount(); ++row) {
    list_->setRowHeight(row, kEntryRowHeight);
    if (QTableWidgetItem* first = list_->item(row, 0)) {
      // The test against count comes first because the spare row of an empty table has no record
      // to ask for.
      first->setData(kUserEntryRole, row <= count && table_.GetFluidDataRec(row).Is_UserFluidData);
    }
    const bool entryOfKind = row <= count && table_.GetFluidDataRec(row).Fluid.FluidIsGas == gasesListed_;
    list_->setRowHidden(row, !entryOfKind);
  }
  previousPage_->setVisible(count > 0);
  nextPage_->setVisible(count > 0);
  int& remembered = gasesListed_ ? gasesRow_ : liquidsRow_;
  int& top = gasesListed_ ? gasesTopRow_ : liquidsTopRow_;
  // Entries may have been removed since the row was remembered. With an empty table this gives 0,
  // which IsVisibleEntry rejects.
  if (remembered > count) remembered = count;
  if (top > count) top = count;
  if (requestedRow <= 0) {
    StringGridClearSelection(*list_);
  } else {
    // The remembered row, or the first entry of the kind listed when that
    // row now holds the other kind.
    int row = remembered;
    // If row 5 is remembered but now holds a gas while liquids are listed, and row 3 is the first
    // liquid, the loop tries 1, 2 and 3 and stops there. With no entry of the kind it ends on a
    // hidden row, which the next test catches.
    for (int next = 1; !IsVisibleEntry(row) && next <= count; ++next) row = next;
    if (IsVisibleEntry(row)) {
      list_->setCurrentCell(row, 0);
      list_->selectRow(row);
      StringGridSetTopRow(*list_, IsVisibleEntry(top) ? top : row);
    } else {
      StringGridClearSelection(*list_);
    }
  }
  list_->viewport()->update();
}

void TFluidDataManagerForm::SetRowCount() {
  // The list always holds the table's entries after its header row (one
  // hidden row when the table is empty).
  if (list_->rowCount() != std::max(table_.pFluidCount() + 1, 2)) DisplayFluidDataList(0);
}

// This is -1 when no cell is current. Callers pass the result through IsVisibleEntry or test it
// against 1 before using it.
int TFluidDataManagerForm::CurrentRow() const { return list_->currentRow(); }

bool TFluidDataManagerForm::IsVisibleEntry(int row) const {
  // The range tests come first so that the hidden flag is asked only of a row that exists. Row 0
  // is the header and does not count as an entry.
  return row >= 1 && row <= table_.pFluidCount() && row < list_->rowCount() && !list_->isRowHidden(row);
}

// Selects an entry from code. A row that is out of range or of the other kind clears the
// selection, so callers may pass a row they have not checked.
void TFluidDataManagerForm::SelectListRow(int row) {
  const QSignalBlocker blocker(list_);
  if (!IsVisibleEntry(row)) {
    StringGridClearSelection(*list_);
    return;
  }
  list_->setCurrentCell(row, 0);
  list_->selectRow(row);
  StringGridScrollToCurrentRow(*list_);
  // Signals are blocked here, so the row has to be remembered by hand. It is done after scrolling,
  // so that the top row stored is the final one.
  RememberListRow();
}

void TFluidDataManagerForm::RememberListRow() {
  const int row = CurrentRow();
  // No current cell, or the header: the row remembered earlier is kept.
  if (row < 1) return;
  (gasesListed_ ? gasesRow_ : liquidsRow_) = row;
  (gasesListed_ ? gasesTopRow_ : liquidsTopRow_) = StringGridTopRow(*list_);
}

void TFluidDataManagerForm::ShowFluidTypeOptionsRadioGroupClick() {
  gasesListed_ = gases_->isChecked();
  // isHidden asks for the panel's own flag and not whether it is on screen. It therefore gives the
  // right answer while PrepareForm runs and the dialog is not yet shown.
  calculateGasData_->setVisible(gasesListed_ && addPanel_->isHidden());
  DisplayFluidDataList(1);
  SetTitles();
}

void TFluidDataManagerForm::MetricRadioButtonClick() {
  const bool toMetric = metricButton_->isChecked();
  // The handler also runs when the chosen button is clicked again and at each opening. Converting
  // without a change would read typed text in the wrong system: a typed 20 °C would be taken as 20
  // °F and become about -6.67 °C.
  const bool changed = toMetric != metric_;
  metric_ = toMetric;
  if (changed) {
    ConvertRowUnits(*top_, toMetric);
    ConvertRowUnits(*add_, toMetric);
  }
  SetTitles();
  DisplayFluidDataList(1);
}

// Every value of the row is shown again in the other system: a number the
// field was given from the number held, a typed text that reads as a number
// read in the units it was typed in and held from then on; a text that is no
// number stays as typed. Viscosity and a specific heat ratio do not change.
void TFluidDataManagerForm::ConvertRowUnits(TEditRow& row, bool toMetric) {
  const auto convert = [&](TRightEdit& edit) {
    bool valid = false;
    // The text still stands in the old system, hence the negated flag. Zero and negative numbers
    // are let through because this is a conversion and not a check, and Values judges the row
    // later. A typed 68 °F is held as 293.15 K and shown as 20 °C.
    const double base = row.Read(edit, !toMetric, valid, true, true);
    if (valid) row.ShowValue(edit, base, toMetric);
  };
  convert(*row.temperature);
  convert(*row.pressure);
  convert(*row.density);
  if (!row.IsGas()) convert(*row.last);
}

// Reads a row: temperature (any value above absolute zero), pressure (zero
// allowed; negative only when allowNegativePressure), density and viscosity
// (above zero), the last field (zero allowed, unreadable counts as 0). A
// field still showing the text it was given gives the number it holds.
TRowValues TFluidDataManagerForm::TEditRow::Values(bool metric, bool allowNegativePressure) const {
  // Stops at the first field that fails, so the order of the checks decides which message the user
  // sees.
  TRowValues values;
  std::string text = Std(name->text());
  // Removes leading spaces only. A name of nothing but spaces becomes empty and is caught by the
  // callers.
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  values.name = text;
  bool valid = false;
  // The sign is allowed because of °C and °F. The limit is then tested in kelvin, so -273.15 °C is
  // refused in the same way as its equal in °F.
  values.temperature_K = Read(*temperature, metric, valid, true, true);
  // No fluid state at or below absolute zero.
  if (!valid || !(values.temperature_K > 0.0)) {
    values.failure = "Temperature value is incorrect";
    return values;
  }
  // Save passes false and so refuses a gauge pressure below zero, while adding an entry to the
  // database accepts one.
  values.pressure_bar_g = Read(*pressure, metric, valid, true, allowNegativePressure);
  if (!valid) {
    values.failure = "Pressure value is incorrect";
    return values;
  }
  // Zero is not allowed, which also matters to FluidOf, where the density is a divisor.
  values.density_kgs_m3 = Read(*density, metric, valid, false, false);
  if (!valid) {
    values.failure = "Density value is incorrect";
    return values;
  }
  values.centipoise = Read(*centipoise, metric, valid, false, false);
  if (!valid) {
    values.failure = "Viscosity value is incorrect";
    return values;
  }
  values.last = Read(*last, metric, valid, true, false);
  if (!valid) values.last = 0.0;
  return values;
}

// Builds a fluid from numbers already in base units. Callers must have checked failure first,
// because a row that failed may carry a density of 0.
static TFluid FluidOf(const TRowValues& values, const std::string& formula, bool gas) {
  TFluid fluid;
  fluid.SetName(values.name);
  fluid.SetChemicalFormula(formula);
  fluid.degrees_K = values.temperature_K;
  fluid.pressure_bar_g = values.pressure_bar_g;
  fluid.centipoise = values.centipoise;
  fluid.density_kgs_m3 = values.density_kgs_m3;
  // Kinematic viscosity from dynamic viscosity and density: 1 cP at 1000 kg/m³ gives 1 / 1000 *
  // 1000 = 1 cSt.
  fluid.centistokes = values.centipoise / values.density_kgs_m3 * 1000.0;
  fluid.FluidIsGas = gas;
  // Only the quantity that belongs to the state is set. The other keeps the value a new TFluid
  // starts with.
  if (gas) {
    fluid.specificHeatRatio = values.last;
  } else {
    fluid.vapourPressure_bar_a = values.last;
  }
  fluid.compressedFlowFactor = 1.0;
  return fluid;
}

void TFluidDataManagerForm::CloseWindowBitBtnClick() {
  const TEditRow& r = *top_;
  const TRowValues values = r.Values(metric_, false);
  // Tested before failure, so a missing name is reported first even when numbers are wrong too.
  if (values.name.empty()) {
    prompt_.Warning(kNameBlank);
    return;
  }
  if (values.failure != nullptr) {
    prompt_.Warning(kDataNotComplete);
    return;
  }
  const TFluid fluid = FluidOf(values, Std(r.formula->text()), r.IsGas());
  if (const std::string refusal = FluidZoneRefusal(fluid, metric_); !refusal.empty()) {
    prompt_.Warning("The fluid data cannot be saved.\r" + refusal);
    return;
  }
  // Stored only after the checks have passed. FinishForm hands it to the caller once accept() has
  // closed the dialog.
  saved_ = fluid;
  accept();
}

void TFluidDataManagerForm::UseSelectedFluidBitBtnClick() {
  const int row = CurrentRow();
  // The list stays enabled in results mode, so a double click can still arrive here although the
  // transfer button is disabled.
  if (readOnly_ || !IsVisibleEntry(row)) return;
  RememberListRow();
  const TFluid& entry = table_.GetFluidDataRec(row).Fluid;
  // The working fluid keeps its own compressed flow factor. The copy takes everything else from
  // the entry, so the factor is saved before and put back after.
  const double factor = workingFluid_.compressedFlowFactor;
  workingFluid_.CopyFluid(entry);
  workingFluid_.compressedFlowFactor = factor;
  // Showing the working fluid and not the entry keeps the two in step, since StateBoxChanged later
  // takes the last field from workingFluid_.
  DisplayFluid(*top_, workingFluid_);
  SetTitles();
  SetPanelColour(*topPanel_, kHighlightedPanelColour);
  highlightTimer_->start(500);
}

void TFluidDataManagerForm::BitBtn2Click() {
  const int row = CurrentRow();
  if (readOnly_ || !IsVisibleEntry(row)) return;
  RememberListRow();
  DisplayFluid(*add_, table_.GetFluidDataRec(row).Fluid);
  SetTitles();
  SetPanelColour(*addPanel_, kFlashColour);
  // Draws the flash at once. Left to a later paint event, it might not appear before the wait
  // below is over.
  addPanel_->repaint();
  clock_.Wait(500);
  SetPanelColour(*addPanel_, kAddRowColour);
}

void TFluidDataManagerForm::SetListHeight(int height) {
  list_->setFixedHeight(height);
  // The visible rows change with the height, so the current row is scrolled back into view below.
  list_->resize(list_->width(), height);
  StringGridScrollToCurrentRow(*list_);
}

void TFluidDataManagerForm::CreateNewEntryBitBtnClick() {
  calculateGasData_->hide();
  createNewEntry_->hide();
  removeEntry_->hide();
  // The list shrinks before the panel is shown, so that the panel does not cover its last rows.
  SetListHeight(kListHeightWithAddRow);
  for (QLineEdit* edit : {add_->name, add_->formula}) edit->clear();
  for (TRightEdit* edit : {add_->temperature, add_->pressure, add_->density, add_->centipoise, add_->last}) {
    edit->clear();
  }
  add_->ForgetHeld();
  // A new entry starts as the kind listed. The index is set after the held numbers are gone and
  // does not trigger StateBoxChanged.
  add_->state->setCurrentIndex(gasesListed_ ? 1 : 0);
  add_->sg->setVisible(gasesListed_);
  add_->sg->setEnabled(gasesListed_);
  SetTitles();
  addPanel_->show();
  add_->name->setFocus();
}

// Serves the Cancel button, but also puts the layout back at each opening and after an entry was
// added. It leaves the texts alone, because CreateNewEntryBitBtnClick clears them.
void TFluidDataManagerForm::CloseNewEntryBitBtnClick() {
  createNewEntry_->show();
  removeEntry_->setVisible(!readOnly_);
  addPanel_->hide();
  calculateGasData_->setVisible(gasesListed_);
  SetListHeight(kListHeight);
}

// The state of either row also decides which kind the list shows. SelectKind comes first, so that
// gasesListed_ already agrees with the box when the titles are written at the end.
void TFluidDataManagerForm::StateBoxChanged(TEditRow& row, bool topRow) {
  const bool gas = row.IsGas();
  SelectKind(gas);
  row.sg->setVisible(gas && !readOnly_);
  row.sg->setEnabled(gas);
  if (topRow) {
    // The top row has a fluid behind it, so the last field can show that fluid's value for the new
    // state instead of a number that meant something else.
    row.ShowValue(*row.last, gas ? workingFluid_.specificHeatRatio : workingFluid_.vapourPressure_bar_a, metric_);
  } else {
    // The last field's text now means the other quantity: it is read as typed.
    row.held.erase(row.last);
  }
  SetTitles();
}

// The checks run before the question, so the user is not asked to confirm something that would
// then be refused. Each step reports its own reason, and a return leaves the panel open with the
// texts still in it.
void TFluidDataManagerForm::AddNewEntryBitBtnClick() {
  const TEditRow& r = *add_;
  const TRowValues values = r.Values(metric_, true);
  if (values.name.empty()) {
    prompt_.Warning(kNameBlank);
    return;
  }
  if (values.failure != nullptr) {
    prompt_.Warning(std::string("The fluid data cannot be added.\r") + values.failure + "\rPlease correct the data.");
    return;
  }
  const bool gas = r.IsGas();
  TFluidDataRec rec;
  rec.Fluid = FluidOf(values, Std(r.formula->text()), gas);
  rec.Is_UserFluidData = true;
  if (RefuseUnwritableEntry(rec.Fluid)) return;
  if (!KindWritable(gas ? TFluidTableKind::UserGases : TFluidTableKind::UserLiquids)) return;
  if (RefuseEntryNoZoneHolds(rec.Fluid)) return;
  if (!prompt_.YesNo(kAddQuestion)) return;
  if (!AddAndSave(rec)) return;
  // Sorting renumbers the entries, so the row of the new one has to be looked up afterwards.
  table_.SortFluidDataSet(sortAscending_);
  int found = table_.FindEntryNameId(rec.Fluid.name);
  // The lookup found nothing, so the first entry stands in. The remembered rows must not fall
  // below 1 here.
  if (found < 1) found = 1;
  (gas ? gasesRow_ : liquidsRow_) = found;
  (gas ? gasesTopRow_ : liquidsTopRow_) = found;
  DisplayFluidDataList(found);
  SelectListRow(found);
  // Comes last because it makes the list taller again and scrolls to the row that was just
  // selected.
  CloseNewEntryBitBtnClick();
}

// True means refused and already explained to the user. The separator is tested first in the name
// and then in the formula, and the wider check of the whole line runs only when both pass.
bool TFluidDataManagerForm::RefuseUnwritableEntry(const TFluid& fluid) {
  std::string reason;
  if (!FitsFluidTableField(fluid.name)) {
    reason = kNameNotWritable;
  } else if (!FitsFluidTableField(fluid.chemicalFormula)) {
    reason = kFormulaNotWritable;
  } else {
    // A value the table's line cannot carry back would make the entry a
    // damaged line at the next reading.
    reason = FluidTableLineProblem(fluid);
    if (reason.empty()) return false;
    // The reason stands on a line of its own, so it gets a capital letter. The cast to unsigned
    // char is needed because toupper is undefined for negative values other than EOF.
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  }
  prompt_.Warning("The fluid data cannot be added.\r" + reason + "\rPlease correct the data.");
  return true;
}

// Like RefuseUnwritableEntry, true means refused and the user told. The unit system is passed on
// to the check as shown in the dialog.
bool TFluidDataManagerForm::RefuseEntryNoZoneHolds(const TFluid& fluid) {
  const std::string refusal = FluidZoneRefusal(fluid, metric_);
  if (refusal.empty()) return false;
  prompt_.Warning("The fluid data cannot be added.\r" + refusal);
  return true;
}

void TFluidDataManagerForm::RemoveEntryBitBtnClick() {
  const int row = CurrentRow();
  if (!IsVisibleEntry(row)) return;
  const TFluidDataRec& entry = table_.GetFluidDataRec(row);
  // State and origin are read before the removal, after which the same row may hold another entry.
  // Together they pick the one file of four that has to be written.
  const bool gas = entry.Fluid.FluidIsGas;
  const bool user = entry.Is_UserFluidData;
  const TFluidTableKind kind = gas ? (user ? TFluidTableKind::UserGases : TFluidTableKind::StandardGases)
                                   : (user ? TFluidTableKind::UserLiquids : TFluidTableKind::StandardLiquids);
  if (!KindWritable(kind)) return;
  if (!prompt_.YesNo(kRemoveQuestion)) return;
  // A full copy, so that a failed save can restore the table with the numbering it had.
  const TFluidDataSet before = table_;
  table_.RemoveFluidDataRec(row);
  // A removal the file does not hold is taken back: the entry stays listed.
  const bool removed = SaveKind(kind);
  if (!removed) table_ = before;
  DisplayFluidDataList(0);
  // Removing the last of 10 entries leaves 9, so row 9 is tried next. If the entry there is of the
  // other kind, SelectListRow leaves nothing selected.
  if (table_.pFluidCount() > 0) SelectListRow(removed ? std::min(row, table_.pFluidCount()) : row);
}

// Shared by the add panel and the gas calculation. On false the user has been told and the caller
// stops. On true the entry is in the file but the table is not yet sorted, which is left to the
// caller.
bool TFluidDataManagerForm::AddAndSave(const TFluidDataRec& rec) {
  const TFluidDataSet before = table_;
  try {
    table_.AddFluidDataRec(rec);
  } catch (const EFluidDataSetClass& e) {
    prompt_.Error(e.what());
    return false;
  }
  // An entry the file does not hold is not kept: the list shows the file.
  if (SaveKind(rec.Fluid.FluidIsGas ? TFluidTableKind::UserGases : TFluidTableKind::UserLiquids)) return true;
  table_ = before;
  return false;
}

void TFluidDataManagerForm::CalculateGasDataBitBtnClick() {
  TFluid fluid;
  bool toCurrent = false;
  bool toDatabase = false;
  gasDataCalc_->OpenForm(fluid, toCurrent, toDatabase, metric_);
  // The two flags are tested separately, so one run of the calculation can fill the top row and
  // add a database entry as well.
  if (toCurrent) {
    workingFluid_.CopyFluid(fluid);
    DisplayFluid(*top_, fluid);
    SetTitles();
  }
  if (toDatabase) {
    TFluidDataRec rec;
    rec.Fluid.CopyFluid(fluid);
    rec.Is_UserFluidData = true;
    // The tests stop at the first refusal, so the user gets one message and not three.
    if (RefuseUnwritableEntry(rec.Fluid) || !KindWritable(TFluidTableKind::UserGases) ||
        RefuseEntryNoZoneHolds(rec.Fluid)) {
      return;
    }
    if (!AddAndSave(rec)) return;
    table_.SortFluidDataSet(sortAscending_);
    // A gas may be stored under one name at several conditions, so temperature and pressure are
    // needed to find the entry just added.
    const int found = table_.FindEntryNameIDAndTemperaturePressure(fluid.name, fluid.degrees_K, fluid.pressure_bar_g);
    DisplayFluidDataList(0);
    SelectListRow(found);
  }
}

void TFluidDataManagerForm::OpenSpecificGravity(TEditRow& row) {
  // Starting values of 20 °C and 0 bar g, used for a field that does not read as a number.
  double temperature_K = 293.15;
  double pressure_bar_g = 0.0;
  bool valid = false;
  const double t = row.Read(*row.temperature, metric_, valid, true, true);
  if (valid) temperature_K = t;
  const double p = row.Read(*row.pressure, metric_, valid, true, true);
  if (valid) pressure_bar_g = p;
  double density = 0.0;
  bool save = false;
  specificGravity_->OpenFormSpecificGravity(!row.IsGas(), metric_, temperature_K, pressure_bar_g, density, save);
  // Without a save the row keeps its texts and held numbers as they were.
  if (!save) return;
  // All three come back in base units and are held at full precision, like the numbers of a fluid
  // that was displayed.
  row.ShowValue(*row.temperature, temperature_K, metric_);
  row.ShowValue(*row.pressure, pressure_bar_g, metric_);
  row.ShowValue(*row.density, density, metric_);
}

void TFluidDataManagerForm::SortByHeader() {
  sortAscending_ = !sortAscending_;
  table_.SortFluidDataSet(sortAscending_);
  // Sorting gives the rows other entries, so the old selection would point at the wrong fluid and
  // is dropped.
  DisplayFluidDataList(0);
  StringGridSetTopRow(*list_, 1);
}

void TFluidDataManagerForm::GoToTopBitBtnClick() {
  // A page is the rows that fit, less 2 for the header and some overlap: 378 / 18 - 2 = 19, or 284
  // / 18 - 2 = 13 while the add panel is open. At least one row is always moved.
  const int page = std::max(list_->height() / kEntryRowHeight - 2, 1);
  int row = StringGridTopRow(*list_);
  // Only visible rows count towards the page. The walk may end on a hidden row at the top of the
  // table, and the loop after it then moves down to the first visible one.
  for (int moved = 0; moved < page && row > 1;) {
    --row;
    if (!list_->isRowHidden(row)) ++moved;
  }
  while (row < list_->rowCount() - 1 && list_->isRowHidden(row)) ++row;
  StringGridSetTopRow(*list_, std::max(row, 1));
  SelectListRow(row);
}

void TFluidDataManagerForm::GotoEndBitBtnClick() {
  // Makes sure the list matches the table, since the loop below runs to the table's count but asks
  // the list which rows are hidden.
  SetRowCount();
  const int page = std::max(list_->height() / kEntryRowHeight - 2, 1);
  int row = std::max(StringGridTopRow(*list_), 1);
  int target = row;
  int moved = 0;
  for (int next = row + 1; next <= table_.pFluidCount() && moved < page; ++next) {
    if (!list_->isRowHidden(next)) {
      ++moved;
      target = next;
    }
  }
  // With less than a full page of visible rows below, the list does not scroll and the row at its
  // top is selected.
  if (moved < page) target = row;
  StringGridSetTopRow(*list_, target);
  SelectListRow(target);
}

bool TFluidDataManagerForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex index = list_->indexAt(press->position().toPoint());
    // A press on the header is handled here and goes no further, so the table cannot make the
    // header its current row. A press in the first column also reverses the order, while one in
    // another column just clears the selection.
    if (index.isValid() && index.row() == 0) {
      StringGridClearSelection(*list_);
      if (index.column() == 0) SortByHeader();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
