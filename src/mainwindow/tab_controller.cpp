/*
 * Switches one window state between several tab records. Leaving a tab copies the state into its
 * record, entering one copies the record back and refreshes mode, zoom, log and results window;
 * networks are not copied, since a record only holds the index of its network. Tab numbers here
 * count from 1 while the strip counts from 0, hence the many "- 1". A switch must save before
 * CurrentTabIndex changes and load after it, and the single undo log is cleared whenever another
 * system comes into view.
 */
#include "mainwindow/tab_controller.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "mainwindow/drawing_view.h"
#include "mainwindow/tab_strip.h"

namespace corvane {

// Reads the live window, so it is right only for the tab being shown; with another index it would
// overwrite that tab's record with the shown tab's state.
void TTabController::SaveNetworkTab(int TabIndex) {
  TWindowState& s = c_.State;
  TNetworkTab& r = s.Tab(TabIndex);
  r.CurrentFilename = s.CurrentFilename;
  r.NetworkStates = s.CurrentNetworkStates;
  r.SavedScaleItemIndex = links_.View->ZoomEntry();
  s.SavedScaleItemIndex = r.SavedScaleItemIndex;
  r.MetaFileOffsetX = s.MetaFileOffsetX;
  r.MetaFileOffsetY = s.MetaFileOffsetY;
  r.MetaFileScale = s.MetaFileScale;
  r.lastFreeTextColor = s.lastFreeTextColor;
  r.lastFreeTextSize = s.lastFreeTextSize;
  r.lastFreeTextStyle = s.lastFreeTextStyle;
  r.lastFreeTextAngle = s.lastFreeTextAngle;
  r.DragStatus = s.DragStatus;
  r.DragNodeId = s.DragNodeId;
  r.DrawingObject = s.CurrentDrawingObject;
  r.ResultsMode = s.ResultsMode;
  // The flag is only lowered here: a hidden results window clears it, a visible one leaves it as
  // it was.
  if (!c_.Ports.FormResults->Visible()) r.FormResultsShow = false;
  r.PanelInvalidSolutionShow = links_.Modes->InvalidSolutionShown();
  ILogSink& memo = c_.Ports.ResultsLogForm->MemoLog();
  r.MemoLogTextString.clear();
  // The tabs share one log, which the next load clears, so its lines are copied out one by one.
  for (std::size_t i = 0; i < memo.Count(); ++i) r.MemoLogTextString.push_back(memo.Line(i));
  r.LabelResultsMessage = c_.Ports.ResultsLogForm->LabelResultsMessage();
  r.LabelResultsMessage2 = c_.Ports.ResultsLogForm->LabelResultsMessage2();
  r.ResultsSheetTabIndex = c_.Ports.FormResults->TabControlResultsGridIndex();
  r.ResultsSheetColWidths = c_.Ports.FormResults->StringGridResultsColWidths();
}

void TTabController::LoadNetworkTab(int TabIndex, bool NewTab) {
  TWindowState& s = c_.State;
  try {
    TNetworkTab& r = s.Tab(TabIndex);
    s.CurrentFilename = r.CurrentFilename;
    // Repointed early, so the display calls further down already work on this tab's network.
    s.CurrentNetwork = &s.Network(r.NetworkIndex);
    s.CurrentNetworkStates = r.NetworkStates;
    s.SavedScaleItemIndex = r.SavedScaleItemIndex;
    s.MetaFileScale = r.MetaFileScale;
    // A new tab has no saved scroll position, so the drawing is centred for the current visible
    // size. An existing tab keeps the offsets from its last save.
    if (NewTab) {
      r.MetaFileOffsetX = CentredOffset(kDrawingWidth, links_.View->VisibleWidth(), s.MetaFileScale);
      r.MetaFileOffsetY = CentredOffset(kDrawingHeight, links_.View->VisibleHeight(), s.MetaFileScale);
    }
    s.MetaFileOffsetX = r.MetaFileOffsetX;
    s.MetaFileOffsetY = r.MetaFileOffsetY;
    s.lastFreeTextColor = r.lastFreeTextColor;
    s.lastFreeTextSize = r.lastFreeTextSize;
    s.lastFreeTextStyle = r.lastFreeTextStyle;
    s.lastFreeTextAngle = r.lastFreeTextAngle;
    s.DragStatus = r.DragStatus;
    s.DragNodeId = r.DragNodeId;
    s.CurrentDrawingObject = r.DrawingObject;
    s.ResultsMode = r.ResultsMode;
    ILogSink& memo = c_.Ports.ResultsLogForm->MemoLog();
    memo.Clear();
    for (const std::string& line : r.MemoLogTextString) memo.Add(line);
    c_.Ports.ResultsLogForm->SetLabelResultsMessages(r.LabelResultsMessage, r.LabelResultsMessage2);
    c_.Ports.FormResults->SetTabControlResultsGridIndex(r.ResultsSheetTabIndex);

    links_.Frame->UpdateCaption();
    w_.StatusBarPanels[2]->setText(" ");
    links_.Commands->RefillFluidZoneList();

    // The results window comes back only for a tab in results mode that had it open. Otherwise the
    // flag is cleared too, so a stale one cannot reopen the window later.
    if (s.ResultsMode && r.FormResultsShow) {
      links_.Modes->BitBtnResultsTableClick();
    } else {
      r.FormResultsShow = false;
      c_.Ports.FormResults->Hide();
    }
    if (s.ResultsMode)
      links_.Modes->SetResultsMode();
    else
      links_.Modes->SetDesignMode();

    links_.View->SelectZoomEntry(s.SavedScaleItemIndex);
    links_.View->NetWorkImageRescaleFromIndex(s.SavedScaleItemIndex, 2, true);
    // Applied again after the mode and window calls above, so that the tab's saved sheet and
    // column widths have the last word.
    c_.Ports.FormResults->SetTabControlResultsGridIndex(r.ResultsSheetTabIndex);
    c_.Ports.FormResults->SetStringGridResultsColWidths(r.ResultsSheetColWidths);
  } catch (const std::exception&) {
    // Fields copied before the exception keep their new values; nothing is rolled back, and the
    // message asks the user to close the tab.
    c_.Prompt.Information(kSwitchTabErrorMessage);
  }
}

// Resets the record and its network but not the live window state, so a caller clearing the shown
// tab has to load it afterwards. NetworkIndex is kept: the tab goes on using the same, now empty,
// network.
void TTabController::ClearNetworkTab(int TabIndex) {
  TWindowState& s = c_.State;
  TNetworkTab& r = s.Tab(TabIndex);
  s.Network(r.NetworkIndex).Clear();
  links_.Selection->ClearNetworkStates(r.NetworkStates);
  // A cleared tab holds no system to lose.
  r.NetworkStates.SystemUpdatedSinceLoad = false;
  r.CurrentFilename.clear();
  r.SavedScaleItemIndex = kZoomEntry100;
  r.MetaFileOffsetX = 0;
  r.MetaFileOffsetY = 0;
  r.MetaFileScale = 1.0;
  r.lastFreeTextColor = 0;
  r.lastFreeTextSize = 7;
  r.lastFreeTextStyle = TFontStyles{};
  r.lastFreeTextAngle = 0;
  r.DragStatus = 0;
  r.DragNodeId = 0;
  r.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  r.ResultsMode = false;
  r.FormResultsShow = false;
  r.PanelInvalidSolutionShow = false;
  r.IsometricDrawing = false;
  r.MemoLogTextString.clear();
  r.LabelResultsMessage.clear();
  r.LabelResultsMessage2.clear();
  r.ResultsSheetTabIndex = 0;
  // Takes the widths the grid has at this moment, not fixed defaults.
  r.ResultsSheetColWidths = c_.Ports.FormResults->StringGridResultsColWidths();
}

void TTabController::CopyNetworkTab(int FromTabIndex, int ToTabIndex) {
  TTabStrip* strip = w_.TabControl1;
  strip->setTabText(ToTabIndex - 1, strip->tabText(FromTabIndex - 1));
  strip->setTabToolTip(ToTabIndex - 1, strip->tabToolTip(FromTabIndex - 1));
  // The whole record is assigned, NetworkIndex included, so both tabs refer to the same network
  // until the caller gives one of them another index.
  c_.State.Tab(ToTabIndex) = c_.State.Tab(FromTabIndex);
}

// Changes the record and the strip but not the window's CurrentFilename. For the shown tab the two
// must be kept in step, because the next SaveNetworkTab copies the window's name over the
// record's.
void TTabController::SetTabFilename(int TabIndex, const std::string& Filename) {
  c_.State.Tab(TabIndex).CurrentFilename = Filename;
  w_.TabControl1->setTabText(TabIndex - 1, QString::fromStdString(TabCaption(Filename)));
  w_.TabControl1->setTabToolTip(TabIndex - 1, QString::fromStdString(Filename));
}

// With 3 tabs and tab 2 shown, "+" goes to 3 * 165 + 4 - 4 = 495 and "X" to 2 * 165 - 14 = 316,
// its 14 pixels ending at the tab's right edge, 330. On the last tab of a full strip "X" moves 2
// pixels further left, and "+" is hidden.
void TTabController::NewTabSetPosition(int current) {
  TTabStrip* strip = w_.TabControl1;
  const int n = strip->count();
  QToolButton* plus = strip->SpeedButtonNewTab();
  QToolButton* cross = strip->SpeedButtonDeleteTab();
  int plusLeft = n * TTabStrip::kTabWidth + 4;
  if (current < n) plusLeft -= 4;
  plus->move(plusLeft, 3);
  const int crossLeft = current * TTabStrip::kTabWidth - ((current == n && n == kMaxTabs) ? 16 : 14);
  cross->move(crossLeft, 5);
  plus->setVisible(n < kMaxTabs);
  cross->show();
  cross->raise();
  cross->update();
}

void TTabController::NewTab1Click() {
  TWindowState& s = c_.State;
  if (links_.Selection->IsActiveSelection()) {
    links_.Selection->DisplayActiveSelectionMessage("Cannot create a new tab");
    return;
  }
  if (s.TabCount >= kMaxTabs) {
    c_.Prompt.Information(kMaxTabLimitMessage);
  } else {
    // Must come before CurrentTabIndex moves on, while the window still shows the old tab.
    SaveNetworkTab(s.CurrentTabIndex);
    TTabStrip* strip = w_.TabControl1;
    strip->addTab("No Name");
    s.TabCount = strip->count();
    s.CurrentTabIndex = s.TabCount;
    strip->setTabToolTip(s.CurrentTabIndex - 1, QString());
    NewTabSetPosition(s.CurrentTabIndex);
    {
      // Moving the strip's index from code would otherwise emit currentChanged.
      const QSignalBlocker block(strip);
      strip->setCurrentIndex(s.CurrentTabIndex - 1);
    }
    TNetworkTab& r = s.Tab(s.CurrentTabIndex);
    TNetwork& network = s.Network(r.NetworkIndex);
    // Set before the default configuration is loaded, so that whatever the file supplies comes on
    // top.
    network.ConfigOptions.OverrideDecimalsOnSystemDrawing = false;
    network.ConfigOptions.OverrideDecimalsOnResultsSheet = false;
    network.ConfigOptions.OverrideDecimalsOnPDFReport = false;
    network.ConfigOptions.UnitAttributePostDecimalPlaces = DefaultUnitAttributeDecimals;
    links_.Frame->LoadDefaultConfigFromFile(r.NetworkIndex);
    // A new tab holds a new system: nothing to lose yet, and no undo history
    // of another system to replay into it.
    r.NetworkStates.SystemUpdatedSinceLoad = false;
    s.ActionLog->Clear();
    LoadNetworkTab(s.CurrentTabIndex, true);
    links_.Commands->ApplyConfigEditorOptions();
  }
  links_.Commands->UpdateDrawingMenuFromNetwork();
  c_.Document().Announce(kEverything);
}

void TTabController::SpeedButtonDeleteTabClick() {
  TWindowState& s = c_.State;
  // The last tab is never removed; after a yes it is put in design mode and handed to the File New
  // command instead.
  if (s.TabCount <= 1) {
    if (c_.Prompt.YesNo(kDeleteOnlyTabQuestion)) {
      links_.Modes->SetDesignMode();
      links_.Files->FileNewClick();
    }
    return;
  }
  if (s.CurrentNetworkStates.SystemUpdatedSinceLoad && !c_.Prompt.YesNo(kDeleteChangedTabQuestion)) return;
  DeleteCurrentTab();
}

// Needs at least two tabs, which the button handler has checked. The live state is not saved
// first, because it belongs to the tab being dropped and would end up in a neighbour's record.
void TTabController::DeleteCurrentTab() {
  TWindowState& s = c_.State;
  TTabStrip* strip = w_.TabControl1;
  const int n = s.TabCount;
  const int current = s.CurrentTabIndex;
  if (current == n) {
    ClearNetworkTab(n);
    strip->removeTab(n - 1);
    s.CurrentTabIndex = n - 1;
  } else {
    // Say tabs 1 to 4 use networks 0 to 3 and tab 2 goes. Shifting the records down gives 0, 2, 3,
    // 3; tab 4 then takes the freed index 1, giving 0, 2, 3, 1. Without that swap, clearing tab 4
    // would wipe network 3, which tab 3 now uses.
    const int freed = s.Tab(current).NetworkIndex;
    for (int i = current; i <= n - 1; ++i) CopyNetworkTab(i + 1, i);
    s.Tab(n).NetworkIndex = freed;
    ClearNetworkTab(n);
    strip->removeTab(n - 1);
  }
  s.TabCount = strip->count();
  // The undo history held the deleted tab's steps.
  s.ActionLog->Clear();
  NewTabSetPosition(s.CurrentTabIndex);
  {
    const QSignalBlocker block(strip);
    strip->setCurrentIndex(s.CurrentTabIndex - 1);
  }
  LoadNetworkTab(s.CurrentTabIndex, false);
  links_.Commands->UpdateDrawingMenuFromNetwork();
  c_.Document().Announce(kEverything);
}

void TTabController::TabControl1MouseDown(int tab) {
  TWindowState& s = c_.State;
  TTabStrip* strip = w_.TabControl1;
  // A disabled strip takes no mouse presses, so further ones are ignored until the 1000 ms timer
  // enables it again. This also holds when the switch is refused.
  strip->setEnabled(false);
  w_.TimerTabControl->start(1000);
  if (links_.Selection->IsActiveSelection()) {
    s.CurrentTabIndex = std::max(1, s.CurrentTabIndex);
    const QSignalBlocker block(strip);
    strip->setCurrentIndex(s.CurrentTabIndex - 1);
    links_.Selection->DisplayActiveSelectionMessage("Cannot switch tabs");
    return;
  }
  links_.Modes->ClickCalculateTextOnOff();
  const int t = tab + 1;
  // A press beside the tabs (-1) or on the shown tab switches nothing, yet the menu, status bar
  // and announcement below still run.
  if (tab >= 0 && t != s.CurrentTabIndex && t <= s.TabCount) {
    SaveNetworkTab(s.CurrentTabIndex);
    s.CurrentTabIndex = t;
    NewTabSetPosition(t);
    {
      const QSignalBlocker block(strip);
      strip->setCurrentIndex(t - 1);
    }
    LoadNetworkTab(t, false);
    s.ActionLog->Clear();
    links_.Modes->ClickCalculateTextOnOff();
  }
  links_.Commands->UpdateDrawingMenuFromNetwork();
  links_.StatusBar->StatusBarShowCalculationEngine();
  links_.Modes->ClickCalculateTextOnOff();
  c_.Document().Announce(kEverything);
}

void TTabController::TimerTabControlTimer() {
  // Stopping the repeating timer makes it fire once per press.
  w_.TimerTabControl->stop();
  w_.TabControl1->setEnabled(true);
}

}  // namespace corvane
