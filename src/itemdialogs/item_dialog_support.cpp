/*
 * Shared helpers for the item dialogs: they build controls at fixed positions, fill the flow-unit
 * lists, and remember which value fields still show the text written for a held number.
 * TShownFields keeps one record per field, made the first time it is written or forgotten. Show
 * and Put write a field, and Read later decides whether the held number stays or the text is
 * parsed. The list helpers block change signals, so code can refill or select without running a
 * dialog's change handlers.
 */
#include "itemdialogs/item_dialog_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include "itemdialogs/core/flow_unit_lists.h"
#include "widgets/flow_unit_list_delegate.h"
#include "widgets/form_builders.h"
#include "widgets/right_edit.h"

// The orifice pictures are resources of this static library: they register
// when first used.
static void InitOrificePictureResources() { Q_INIT_RESOURCE(orifice_pictures); }

namespace corvane {

QPixmap OrificePicture(const std::string& name) {
  // The lambda runs on the first call alone, before the path below is looked up. The initialiser
  // stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
  static const bool registered = [] {
    InitOrificePictureResources();
    return true;
  }();
  (void)registered;
  return QPixmap(":/orifice/" + ToQ(name) + ".png");
}

QColor ItemDialogColour() { return QColor(0xF7, 0xFC, 0xFF); }

void PaintItemDialogBackground(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

QString ToQ(const std::string& text) { return QString::fromStdString(text); }
std::string FromQ(const QString& text) { return text.toStdString(); }

void TShownFields::Show(QLineEdit& Field, const std::string& Text) {
  Field.setText(ToQ(Text));
  // The text as the field holds it (a field of limited length may cut it).
  fields_[&Field].Show(FromQ(Field.text()));
}

void TShownFields::Put(QLineEdit& Field, const std::string& Text) {
  Field.setText(ToQ(Text));
  fields_[&Field].Forget();
}

void TShownFields::Forget(const QLineEdit& Field) { fields_[&Field].Forget(); }

// A field that was never written counts as not showing its number, so its text gets parsed. The
// lookup uses find because operator[] would add a record.
bool TShownFields::Shows(const QLineEdit& Field) const {
  const auto found = fields_.find(&Field);
  return found != fields_.end() && found->second.Shows(FromQ(Field.text()));
}

void TShownFields::Read(const QLineEdit& Field, double& Held,
                        const std::function<double(const std::string&)>& ReadTyped) const {
  // This keeps digits the display drops: a held 2.34567 shown as "2.35" stays 2.34567 if the user
  // leaves the field alone, while a typed "2.4" goes through ReadTyped.
  if (!Shows(Field)) Held = ReadTyped(FromQ(Field.text()));
}

void SetListEntries(QComboBox& list, const std::vector<std::string>& entries) {
  const QSignalBlocker blocker(list);
  // The index is saved because clear() loses it. If it no longer fits, say entry 25 after a change
  // from 30 to 20 entries, the list stays on the first one, which Qt selects itself.
  const int current = list.currentIndex();
  list.clear();
  for (const std::string& entry : entries) list.addItem(ToQ(entry));
  if (current >= 0 && current < list.count()) list.setCurrentIndex(current);
}

void FillFlowUnitList(QComboBox& list, bool Gas, bool GreyText, bool CurveSpelling) {
  const int wanted = Gas ? kFlowUnitListGasCount : kFlowUnitListLiquidCount;
  // The entry count tells whether the list already suits the zone, so a repeated call keeps the
  // entries. The delegate is set on every call, as the grey state can change without a refill.
  if (list.count() != wanted)
    SetListEntries(list, FlowUnitListTexts(
                             Gas, CurveSpelling ? TFlowUnitListSpelling::CurveList : TFlowUnitListSpelling::UnitList));
  TFlowUnitListDelegate& delegate = FlowUnitListDelegateOf(list);
  delegate.SetShadeVolumeEntries(Gas);
  delegate.SetGreyText(GreyText);
}

void SelectListEntry(QComboBox& list, int entry) {
  const QSignalBlocker blocker(list);
  list.setCurrentIndex(entry);
}

TRightEdit* MakeEdit(QWidget* parent, const char* objectName, int x, int y, int w) {
  return NumericField(parent, objectName, QRect(x, y, w, 23));
}

QComboBox* MakeList(QWidget* parent, const char* objectName, int x, int y, int w) {
  auto* list = Named(new QComboBox(parent), objectName);
  list->setGeometry(x, y, w, 23);
  list->setMaxVisibleItems(30);
  return list;
}

QPushButton* MakeButton(QWidget* parent, const char* objectName, const char* text, int x, int y, int w, int h) {
  return NamedButton(parent, objectName, text, QRect(x, y, w, h));
}

QLabel* MakeLabel(QWidget* parent, const char* objectName, const std::string& text, int x, int y, int w, int h) {
  auto* label = NamedLabel(parent, objectName, ToQ(text));
  // The width is measured once from the present text, so a longer text set later does not widen
  // the label.
  if (w <= 0) w = label->sizeHint().width();
  label->setGeometry(x, y, w, h);
  return label;
}

}  // namespace corvane
