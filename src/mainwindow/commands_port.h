#pragma once

// What the other parts of the main window ask of the system commands: the
// menus and the fluid display kept in line with the network, the editor
// options applied, the pipe menus and the pipe-size dialog. The commands
// controller implements it.

class QMenu;

namespace corvane {

class ICommandsDisplay {
 public:
  virtual ~ICommandsDisplay() = default;

  virtual void UpdateDrawingMenuFromNetwork() = 0;
  virtual void ApplyConfigEditorOptions() = 0;
  // The fluid display; UseCurrentPipeIdSelected: the current zone follows
  // the selected pipe's.
  virtual void UpdateFluidDisplay(bool UseCurrentPipeIdSelected) = 0;
  virtual void RefillFluidZoneList() = 0;
  virtual void SetUnitRadioButtonsFromNetwork() = 0;
  // The pipe menu and the menu that picks among items under a press.
  virtual QMenu* PopupMenu1() const = 0;
  virtual QMenu* PopupMenu2() const = 0;
  virtual void BitBtnPipeDiameterClick() = 0;
};

}  // namespace corvane
