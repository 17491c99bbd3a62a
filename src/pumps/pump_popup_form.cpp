/*
 * Asks what to do with the curve data of a pump that runs on predictions, and returns the answer
 * as a choice. The constructor builds the memo, the four labels and the buttons once; OpenForm
 * then fills the labels through PrepareForm, runs the modal loop and returns whatever choice_
 * holds when the loop ends. Each button handler stores its choice before it calls done, so the
 * value is in place when the window closes.
 */
#include "pumps/pump_popup_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"

namespace corvane {

namespace {

// One entry for each line of the memo. The constructor joins them with line feeds, so an empty
// string becomes a blank line.
const char* const kPopupText[] = {
    "The pump is currently displaying and using predicted performance data.",
    "",
    "",
    "",
    "EDIT PUMP BASE DATA:",
    "When updating the pump data you should normally edit the original base data (recommended).",
    "",
    "",
    "VIEW PREDICTED DATA (Current Running Data):",
    "If you choose to view the current running data then this will show the predicted data that the pump",
    "is currently working with. The predicted data values will be shown but they will not be available",
    "for editing. ",
    "",
    "",
    "EDIT PUMP PREDICTED DATA (Not Recommended):",
    "If you choose to edit the predicted data values then the predicted data will become the base data,",
    "on which further predictions can then occur that may be outside of the valid prediction range from",
    "the original base data. ",
    "",
    "Editing the predicted data values means that the user is essentially redefining the pump base data. ",
    "This will also reset the model to use the new base data and the standard affinity law predictions.",
};

QLabel* NamedLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

QPushButton* NamedButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

std::string PumpPopupSpeedText(int Speed_rpm) { return "Speed: " + FormatValue(0, Speed_rpm) + " rpm"; }

// The diameter comes in metres and is converted for display, with three decimals whatever the
// unit: 0.25 m in millimetres gives "Imp. Diam: 250.000 mm".
std::string PumpPopupDiameterText(double Diameter_m, TUnit DisplayUnit) {
  return "Imp. Diam: " + FormatValue(3, ConvertUnit(unt_m, DisplayUnit, Diameter_m)) + " " +
         GetUnitDisplayName(DisplayUnit);
}

TPumpPopupForm::TPumpPopupForm(IPrompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
  setObjectName("PumpPopupForm");
  setWindowTitle("Pump Data ");
  setFixedSize(570, 525);
  // The selector names this one window, so the background colour is not passed on to the controls
  // inside it.
  setStyleSheet("QDialog#PumpPopupForm { background: #F7FCFF; }");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  group->setObjectName("GroupBoxPopup");
  group->setStyleSheet("QGroupBox { background: white; }");
  auto* groupLayout = new QVBoxLayout(group);
  auto* memo = new QPlainTextEdit(group);
  memo->setObjectName("MemoPopup");
  memo->setReadOnly(true);
  memo->setFrameStyle(QFrame::NoFrame);
  QStringList lines;
  for (const char* line : kPopupText) lines << QString::fromUtf8(line);
  memo->setPlainText(lines.join('\n'));
  groupLayout->addWidget(memo);
  layout->addWidget(group, 1);
  auto* labels = new QHBoxLayout;
  auto* base = new QVBoxLayout;
  auto* running = new QVBoxLayout;
  label1_ = NamedLabel("Label1", this);
  label2_ = NamedLabel("Label2", this);
  label3_ = NamedLabel("Label3", this);
  label4_ = NamedLabel("Label4", this);
  base->addWidget(label1_);
  base->addWidget(label2_);
  running->addWidget(label3_);
  running->addWidget(label4_);
  labels->addLayout(base);
  labels->addLayout(running);
  labels->addStretch();
  layout->addLayout(labels);
  auto* buttons = new QHBoxLayout;
  QPushButton* editBase = NamedButton("BitBtn1", "Edit Pump Base Data", this);
  QPushButton* view = NamedButton("BitBtn3", "View Pump Predicted Data", this);
  auto* predicted = new QVBoxLayout;
  QPushButton* editPredicted = NamedButton("BitBtn2", "Edit Pump Predicted Data", this);
  predicted->addWidget(editPredicted);
  predicted->addWidget(new QLabel("(Usually Not Recommended)", this));
  buttons->addWidget(editBase);
  buttons->addWidget(view);
  buttons->addLayout(predicted);
  layout->addLayout(buttons);
  // The button numbers do not follow the order on the screen: BitBtn3 stands in the middle and
  // BitBtn2 on the right.
  connect(editBase, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(editPredicted, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(view, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

// Labels 1 and 2 take the base data, labels 3 and 4 the running values. Both diameters are shown
// in the pump's display unit, so the two columns can be compared directly.
void TPumpPopupForm::PrepareForm(const TPump& PumpUpdated) {
  const TUnit unit = PumpUpdated.ImpellerDiameterDisplayUnit;
  label1_->setText(QString::fromStdString(PumpPopupSpeedText(PumpUpdated.BaseDataSpeed_rpm)));
  label2_->setText(QString::fromStdString(PumpPopupDiameterText(PumpUpdated.BaseDataImpellerDiameter_m, unit)));
  label3_->setText(QString::fromStdString(PumpPopupSpeedText(PumpUpdated.Speed_rpm)));
  label4_->setText(QString::fromStdString(PumpPopupDiameterText(PumpUpdated.ImpellerDiameter_m, unit)));
  // Reset at each opening. A window closed without a button stores nothing, so without this line
  // it would return the choice of the last use.
  choice_ = TPumpPopupChoice::ViewPredictedData;
}

TPumpPopupChoice TPumpPopupForm::OpenForm(const TPump& PumpUpdated) {
  PrepareForm(PumpUpdated);
  RunModalLoop(*this, ModalLoop);
  return choice_;
}

void TPumpPopupForm::BitBtn1Click() {
  choice_ = TPumpPopupChoice::EditBaseData;
  done(QDialog::Accepted);
}

void TPumpPopupForm::BitBtn2Click() {
  // On no, the window stays open and choice_ keeps its value, so the user can still pick another
  // button.
  if (!prompt_.YesNo(kEditPredictedDataQuestion)) return;
  choice_ = TPumpPopupChoice::EditPredictedData;
  done(QDialog::Accepted);
}

void TPumpPopupForm::BitBtn3Click() {
  choice_ = TPumpPopupChoice::ViewPredictedData;
  done(QDialog::Accepted);
}

}  // namespace corvane
