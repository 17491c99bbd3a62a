#pragma once

// The main window's widgets that its controllers drive: the window itself
// (its menus, tool bars and actions are found on it by name), the drawing
// view, the tab strip, the zoom and fluid-zone lists, the unit buttons, the
// status-bar panels, the tool bars, the left panel, the File menu's recent
// entries and the window's timers. The main window fills them as it builds
// itself.

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QRadioButton;
class QTimer;
class QToolBar;
class QWidget;

namespace corvane {

class TDrawingView;
class TTabStrip;

struct TMainWindowWidgets {
  QMainWindow* Window = nullptr;
  TDrawingView* NetworkImage = nullptr;
  TTabStrip* TabControl1 = nullptr;
  QComboBox* ScaleComboBox1 = nullptr;
  QComboBox* ComboBoxFluidZone = nullptr;
  QRadioButton* RadioButtonMetric = nullptr;
  QRadioButton* RadioButtonImperial = nullptr;
  QLabel* ImageCorvaneLogo = nullptr;
  std::array<QLabel*, 3> StatusBarPanels{};
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBarDrawing = nullptr;
  QWidget* PanelLeft = nullptr;
  QMenu* File1 = nullptr;
  std::array<QAction*, 4> RecentFileActions{};
  QTimer* TimerAutoSave = nullptr;
  QTimer* TimerTabControl = nullptr;
};

}  // namespace corvane
