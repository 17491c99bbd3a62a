#pragma once

// The graph options panel of the pump data dialog: every element of the
// pump graph switched and coloured live in the working pump, Save keeping
// and Cancel restoring the options the pump had when the panel opened; the
// curve-prediction multipliers with their notes and "Adjust Pump Model";
// and the slide out of the way, step by step on a timer, that comes back by
// itself after 20 seconds. The panel lies over the dialog and reaches it
// only through IPumpGraphOptionsHost.

#include <QFrame>
#include <QPoint>
#include <map>
#include <string>

#include "items/pump.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;

namespace corvane {

class IColorDialog;
class IPrompt;
class TRightEdit;

// What the graph options panel asks of the dialog that holds it.
class IPumpGraphOptionsHost {
 public:
  virtual ~IPumpGraphOptionsHost() = default;
  // The working pump whose options the panel sets, and its fluid's density.
  virtual TPump& OptionsPump() = 0;
  virtual double OptionsDensity() const = 0;
  // An option changed: the graph is drawn again.
  virtual void GraphOptionChanged() = 0;
  // A minimum-flow percentage changed, or Cancel restored the options and
  // multipliers: the pump runs again on them, and the grid and the graph
  // follow.
  virtual void GraphPredictionChanged() = 0;
  // The dialog's commands are off while the panel is away and on again when
  // it is home.
  virtual void SetCommandsEnabled(bool Enabled) = 0;
  // The adjustment boxes of the pump model beside the panel.
  virtual void ShowAdjustments(bool Show) = 0;
  virtual bool AdjustmentsShown() const = 0;
};

class TPumpGraphOptionsPanel : public QFrame {
  Q_OBJECT
 public:
  TPumpGraphOptionsPanel(IPumpGraphOptionsHost& Host, IPrompt& Prompt, IColorDialog* ColorDialog,
                         QWidget* parent = nullptr);

  // The options Cancel restores: those of the pump (with its multipliers).
  void KeepOptionsOf(const TPump& ThePump);
  // Every control from the working pump's options; the graph is not drawn
  // meanwhile.
  void UpdateGraphOptionsFromPump();
  // The panel's part of opening: its place for the graph shown, its home
  // state, what results mode leaves working, the single-curve note; then
  // shown in front.
  void Open(bool ResultsMode, bool LargeGraphShown);
  // Its place: over the enlarged graph or over the dialog's halves.
  void PanelGraphOptionsSetPosition(bool LargeGraphShown);
  void ButtonGraphOptionsOkClick();
  void ButtonCancelClick();
  // "Adjust Pump Model" on or off with the pump data's rules.
  void SetAdjustEnabled(bool Enabled);

  // The curve-prediction multipliers of the working pump in their memos.
  void SetMemoMultiplierStrings();
  void BitBtnNotesClick();
  void BitBtnCloseNotesClick();

  // "View Table Data": away step by step; "Return To Options" or the
  // twentieth second: back.
  void SlidePanelAway();
  // At home at once, with the dialog's commands back; also when the dialog
  // closes or loads a pump while the panel is away or moving.
  void SlidePanelBack();
  void ReturnPanelToOptions();
  // One step of the slide aside or back.
  void TimerGraphOptionsSlideTick();
  // One second of the slid-away panel; the twentieth brings it back.
  void TimerPumpGraphOptionsMoveTick();
  bool GraphOptionsSliding() const;

 private:
  TPump& Pump();
  double Density() const;
  void BuildGraphOptionsPanel();
  void BuildOptionsExtras();
  void GraphOptionChanged();
  void OptionsPanelOpened(bool ResultsMode);
  void FitGraphOptionsPanel();
  void PanelSlidAway();
  void SetGraphOptionsSlideEnables(bool Enabled);

  IPumpGraphOptionsHost& host_;
  IPrompt& prompt_;
  IColorDialog* colorDialog_ = nullptr;
  TPump savedGraphOptionsPump_;
  bool filling_ = false;
  bool largeGraphShown_ = false;

  QWidget* panelDisplayOptions_ = nullptr;
  std::map<std::string, QCheckBox*> optionChecks_;
  std::map<std::string, QRadioButton*> optionRadios_;
  std::map<std::string, QToolButton*> colourSwatches_;
  QLabel* labelIsoPercent_ = nullptr;
  QLabel* labelMinDiamMinFlow_ = nullptr;
  QLabel* labelMaxDiamMinFlow_ = nullptr;
  TRightEdit* editStaticHead_ = nullptr;
  QLabel* labelStartHeadUnit_ = nullptr;
  QPushButton* buttonOptionsSave_ = nullptr;
  QPushButton* buttonOptionsCancel_ = nullptr;
  QPushButton* buttonMoveUp_ = nullptr;
  QPushButton* buttonMoveDown_ = nullptr;
  QLabel* labelAutoReturn_ = nullptr;
  QTimer* timerOptionsMove_ = nullptr;
  int optionsTicks_ = 0;
  QTimer* timerOptionsSlide_ = nullptr;
  int optionsSlideStep_ = 0;  // pixels per tick: -10 sliding aside, +20 coming back, 0 still
  QPoint optionsHome_;
  // The curve-prediction multipliers, their notes and the single-curve note.
  QGroupBox* groupBoxCurveMultipliers_ = nullptr;
  QPlainTextEdit* memoMaxMultipliers_ = nullptr;
  QPlainTextEdit* memoMinMultipliers_ = nullptr;
  QGroupBox* groupBoxMultiplierInfo_ = nullptr;
  QGroupBox* groupBoxNotes_ = nullptr;
  QGroupBox* groupBoxNoteSingleCurve_ = nullptr;
  QPushButton* bitBtnNotes_ = nullptr;
  QPushButton* bitBtnAdjustPumpGraphs_ = nullptr;
  QPushButton* bitBtnDoneAdjusting_ = nullptr;
};

}  // namespace corvane
