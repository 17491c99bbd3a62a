#pragma once

// The commands on the whole system: the pipe's item commands, units, fluid
// and fluid zones, and the view and configuration commands, with the fluid
// display, the unit buttons and the drawing menu they keep up to date.
// Their menus, buttons and lists are built by BuildCommandsWidgets
// (commands_widgets.h) and kept in Widgets.

#include <array>
#include <memory>
#include <string>

#include "engineering/canvas.h"
#include "mainwindow/commands_port.h"
#include "mainwindow/drawing_input_port.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/panels_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/selection_tool_port.h"
#include "mainwindow/status_bar_port.h"
#include "mainwindow/view_port.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace corvane {

inline constexpr const char* kChangeFluidResultsModeMessage = "Fluid Data cannot be changed in results mode.";
inline constexpr const char* kErrorShowingFluidZonesMessage = "Error showing list of Fluid Zones.";
inline constexpr const char* kEditGridResultsModeMessage =
    "Data cannot be edited in the network grid view when in results mode.";
inline constexpr const char* kDefaultPipeResultsModeMessage =
    "The Default Pipe values cannot be amended in Results mode.\r\rSwitch back to Design mode to adjust and reset "
    "default pipe values.";
inline constexpr const char* kGridChangeInSelectionModeMessage =
    "The drawing grid cannot be changed whilst in selection mode.";

// The window's own pieces of the commands: menus, actions, buttons and lists.
struct TCommandsWidgets {
  // The pipe menu and its item submenus (Add, Edit, Copy, Paste, Delete each).
  QMenu* PopupMenu1 = nullptr;
  struct TItemMenu {
    QMenu* Menu = nullptr;
    QAction* Add = nullptr;
    QAction* Edit = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Delete = nullptr;
  };
  // Fittings, component, control valve, pump.
  std::array<TItemMenu, 4> ItemMenus{};
  QMenu* ChangeFluidZone1 = nullptr;
  std::array<QAction*, 20> FluidZoneItems{};
  // The pick menu: "Show Fittings", "Show Control Valve", "Show Component",
  // "Show Pump".
  QMenu* PopupMenu2 = nullptr;
  QMenu* PopupMenuFluids = nullptr;
  QAction* SetStandardDrawingMode1 = nullptr;
  QAction* SetIsometricDrawingMode1 = nullptr;
  QAction* IsometricTankViewFromLeft1 = nullptr;
  QAction* IsometricTankViewFromRight1 = nullptr;
  QAction* Rubberbanding1 = nullptr;
  QAction* RotateMirror1 = nullptr;
  QAction* RotateInvert1 = nullptr;
  QAction* EditGrid = nullptr;
  QAction* EditGrid2 = nullptr;
  QAction* ToolButtonIsometric = nullptr;
  QPushButton* BitBtnUnits = nullptr;
  QPushButton* BitBtnFluid = nullptr;
  QLineEdit* EditFluid = nullptr;
};

// The other parts the commands call.
struct TCommandsLinks {
  IViewPort* View = nullptr;
  IPanels* Panels = nullptr;
  IWorkingModes* Modes = nullptr;
  IStatusBar* StatusBar = nullptr;
  ISelectionState* Selection = nullptr;
  IDrawingInput* Input = nullptr;
  ISelectionTool* SelectionTool = nullptr;
};

class TCommandsController : public ICommandsDisplay {
 public:
  TCommandsController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  ~TCommandsController() override;
  void Link(const TCommandsLinks& links) { links_ = links; }

  TCommandsWidgets Widgets;
  QMenu* PopupMenu1() const override { return Widgets.PopupMenu1; }
  QMenu* PopupMenu2() const override { return Widgets.PopupMenu2; }

  // ---- Pipe item commands (commands_pipe_items.cpp) ----
  // Opening an item submenu: which of its entries show and act.
  void AddEditFittings1Click();
  void AddEditComponentLoss1Click();
  void AddEditControlValve1Click();
  void AddEditPump1Click();
  void AddFittingsSubMenuClick();
  void EditFittingsSubMenuClick();
  void CopyFittingsSubMenuClick();
  void PasteFittingsSubMenuClick();
  void DeleteFittingsSubMenuClick();
  void AddComponentSubMenuClick();
  void EditComponentSubMenuClick();
  void CopyComponentSubMenuClick();
  void PasteComponentSubMenuClick();
  void DeleteComponentSubMenuClick();
  void AddControlValveSubMenuClick();
  void EditControlValveSubMenuClick();
  void CopyControlValveSubMenuClick();
  void PasteControlValveSubMenuClick();
  void DeleteControlValveSubMenuClick();
  void AddPumpSubMenuClick();
  void EditPumpSubMenuClick();
  void CopyPumpSubMenuClick();
  void PastePumpSubMenuClick();
  void DeletePumpSubMenuClick();
  // The item dialogs (pipe panel buttons, the mouse on an item).
  void BitBtnPipeFittingsClick();
  void BitBtnComponentPressureClick();
  void BitBtnFlowControlClick();
  void BitBtnPumpClick();
  // The include boxes of the pipe panel: the box's new state.
  void CheckBoxCalcFittingsClick(bool Checked);
  void CheckBoxCalcComponentPressureClick(bool Checked);
  void CheckBoxCalcFlowControlClick(bool Checked);
  void CheckBoxCalcPumpClick(bool Checked);
  void BitBtnPipeDiameterClick() override;
  void ChangePipeDiameter1Click() { BitBtnPipeDiameterClick(); }
  void BitBtnPipeMaterialClick();
  void ChangePipeMaterial1Click() { BitBtnPipeMaterialClick(); }
  void UsePipeValuesasDefault1Click() { BitBtnPipeDefaultsClick(); }
  void ClosePipe1Click();
  void BitBtnReversePipeClick();
  void ReversePipedirection1Click() { BitBtnReversePipeClick(); }
  void PreventBackflow1Click();
  // "More...": the pipe menu beside the button.
  void BitBtnPipePopupMenuClick(QPushButton* Button);
  void ToolButtonClosePipeClick();
  // The pick menu: keeps its kind's item id and zeroes the three others.
  void ShowFittings1Click();
  void ShowControlValve1Click();
  void ShowComponent1Click();
  void ShowPump1Click();

  // ---- Units, fluid and fluid zones (commands_fluids.cpp) ----
  void UpdateFluidDisplay(bool UseCurrentPipeIdSelected) override;
  // The fluid-zone list: "Fluid Zone 1" ... "Fluid Zone n".
  void RefillFluidZoneList() override;
  // "Metric" or "Imperial" checked while the unit commands are suppressed;
  // afterwards the unit commands ask again before a change.
  void SetUnitRadioButtons(bool metric);
  // "Metric" for a network whose length unit is metres, millimetres or
  // kilometres, else "Imperial".
  void SetUnitRadioButtonsFromNetwork() override;
  void ImperialUnits1Click();
  void MetricUnits1Click();
  // The unit commands of the results windows: the preset, asked as here.
  bool WindowUnitPreset(bool Metric) { return UnitPreset(Metric); }
  void RadioButtonImperialUnitsClick();
  void RadioButtonMetricUnitsClick();
  void ChangeUnits1Click();
  void BitBtnUnitsClick() { ChangeUnits1Click(); }
  void ChangeFluid1Click();
  void EditCurrentFluid1Click();
  void BitBtnFluidClick();
  void EditFluidClick() { BitBtnFluidClick(); }
  // The user picked entry Index of the zone list.
  void ComboBoxFluidZoneClick(int Index);
  // The text of zone Z's list entry (and of its Change Fluid Zone item);
  // computed for showing only, it never changes the network.
  std::string FluidZoneEntryText(int Z) const;
  void ComboBoxFluidZoneMouseEnter();
  void ComboBoxFluidZoneMouseLeave();
  void CreateNewFluidZone1Click();
  void DeleteCurrentFluidZone1Click();
  void ChangeColorforthisFluid1Click();
  void SelectAddPipestothisFluidZone1Click();
  void OnOffShowColorforthisFluidZone1Click();
  void ResetFluidZonestoDefaultColors2Click();
  // Opening the pipe menu's "Change Fluid Zone": one item per zone.
  void ChangeFluidZone1Click();
  // Sub-item N (1..20).
  void FluidZoneClick(int N);
  bool CreatingFluidZone() const { return creatingFluidZone_; }
  bool FluidDialogSaved() const { return fluidDialogSaved_; }

  // ---- View and configuration (commands_view.cpp) ----
  void SetIsometricDrawingMode();
  void SetStandardDrawingMode();
  void SetIsometricDrawingMode1Click();
  void SetStandardDrawingMode1Click();
  void ToolButtonIsometricClick();
  void IsometricTankViewFromLeft1Click();
  void IsometricTankViewFromRight1Click();
  void Rubberbanding1Click();
  void ConfigureLabelling1Click();
  void ToolButtonConfigureLabellingClick();
  void ToolButtonConfigureUnitsClick();
  void Preferences1Click() { ChangeUnits1Click(); }
  void ChangeDefaultPipeData1Click();
  void BitBtnAlterDefaultsClick() { ChangeDefaultPipeData1Click(); }
  void ToolButtonDefaultPipeClick();
  void BitBtnPipeDefaultsClick();
  // The pipe colour list: entry Index picked.
  void ComboBoxPipeColorsClick(int Index);
  void EditGridClick();
  void EditGrid2Click() { EditGridClick(); }
  void ToolButtonEditGridClick();
  void ApplyEditGridChanges();
  void ApplyConfigEditorOptions() override;
  void UpdateDrawingMenuFromNetwork() override;
  void UpdateNominalPipeSizes();

 private:
  using TItemKind = TPipeItemKind;
  struct TItemRules;
  static const TItemRules& Rules(TItemKind kind);
  bool SlotFilled(TItemKind kind) const;
  void OpenItemMenu(TItemKind kind);
  void OpenItemDialog(TItemKind kind);
  void CopyItem(TItemKind kind);
  void PasteItem(TItemKind kind);
  void DeleteItem(TItemKind kind);
  void SetItemIncluded(TItemKind kind, bool Checked);
  void OpenPipeDiameterManager(bool DisplayChangeMaterial);
  // The highlighted pipe, or nullptr.
  TPipe* SelectedPipe();
  // The units preset shared by both directions; true when applied.
  bool UnitPreset(bool Metric);
  // Change Fluid of the Fluid menu (CreatingFluidZone as the caller left it).
  void ChangeFluid();
  void OpenConfigForm(TConfigTabs Tab);
  void OpenEditGrid();
  void ReturnToIndividualSelection();
  void SetDrawingModeChecks(bool Isometric);
  void RefreshResultsSheetIfShown();
  IColorDialog& ColorDialog();

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TCommandsLinks links_;
  bool creatingFluidZone_ = false;
  bool fluidDialogSaved_ = false;
  int savedZoomEntry_ = 0;
  std::unique_ptr<IColorDialog> qtColorDialog_;
};

}  // namespace corvane
