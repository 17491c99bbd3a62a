/*
 * Creates the command menus, tool buttons, pipe menus and fluid controls, and turns their signals
 * into calls on TCommandsController. BuildCommandsWidgets runs the builders in turn on an existing
 * window, and each looks up or creates its widgets and stores those needed later in the
 * controller's Widgets. The handlers hold the controller by reference, so it must stay alive as
 * long as the window can emit signals. The fluid-zone list is drawn by hand: a delegate paints the
 * open list, an event filter paints the closed box, and both go through the same PaintEntry.
 */
#include "mainwindow/commands_widgets.h"

#include <QAction>
#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolBar>

#include "drawing/painter_canvas.h"
#include "engineering/constants.h"
#include "mainwindow/commands_controller.h"
#include "windowports/pipe_colours_list.h"

namespace corvane {

namespace {

// What the fluid boxes read and call.
struct TFluidBoxes {
  // References, so each copy of this struct reads the same live state. The window state, prompt
  // and controller must outlive the delegate and the filter that keep a copy.
  TWindowState& State;
  IPrompt& Prompt;
  TCommandsController& Commands;
};

// The zone list's entries: each in its zone's colour with the zone's fluid.
class TFluidZoneDelegate : public QStyledItemDelegate {
 public:
  TFluidZoneDelegate(TFluidBoxes boxes, QObject* parent) : QStyledItemDelegate(parent), c_(boxes) {}

  // Reads CurrentNetwork afresh on each call, so colours and the zone count follow the network
  // that is current at the time of painting.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Rows count from 0 and zones from 1, so row 0 is zone 1. An invalid index has row -1, which
    // gives zone 0 and is turned away below, as is a row beyond the network's zones.
    const int zone = index.row() + 1;
    if (zone < 1 || zone > c_.State.CurrentNetwork->FluidZonesCount) return;
    // The view goes on using this painter for other rows, so the pen, brush and font set for an
    // entry must not leak out.
    painter->save();
    // QRect's right() and bottom() name the last pixel inside, while TRect takes the edge just
    // past it. A row with left 0 and width 420 has right() 419, so 420 is passed.
    PaintEntry(*painter, c_, zone,
               TRect{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1});
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Widens narrow entries only: a default width of 300 becomes 420, one of 500 stays. The height
    // is left as the base class gives it.
    size.setWidth(std::max(size.width(), 420));
    return size;
  }

  // Entry `zone` in R: the zone's colour, then its text in black.
  static void PaintEntry(QPainter& painter, const TFluidBoxes& c, int zone, const TRect& R) {
    TPainterCanvas canvas(painter);
    const TColor colour = c.State.CurrentNetwork->FluidZones[zone].Color;
    canvas.Pen = TPen{colour, 1};
    canvas.Brush = TBrush{colour, TBrushStyle::Solid};
    // The fill comes before the text is fetched, so an entry whose text fails still shows its
    // zone's colour.
    canvas.FillRect(R);
    canvas.Pen = TPen{0x000000, 1};
    canvas.Brush = TBrush{0xFFFFFF, TBrushStyle::Clear};
    canvas.Font.Color = 0x000000;
    std::string text;
    // Painting is called from Qt's event handling, which exceptions must not pass through. A
    // failure is therefore caught here, reported, and the entry left without text.
    try {
      text = c.Commands.FluidZoneEntryText(zone);
    } catch (const std::exception&) {
      ReportDrawingFailure(c);
      return;
    }
    canvas.TextOut(R.Left + 2, R.Top + 1, text);
  }

  // "Error showing list of Fluid Zones." once for a run of failing paints.
  static void ReportDrawingFailure(const TFluidBoxes& c) {
    // The flag is set only while Information runs. If that call lets the window repaint, the entry
    // fails again and the nested call returns here instead of opening one message on top of
    // another. Being static, the flag is shared by the delegate and the closed box. A paint that
    // fails after Information has returned reports again.
    static bool showing = false;
    if (showing) return;
    showing = true;
    c.Prompt.Information(kErrorShowingFluidZonesMessage);
    showing = false;
  }

 private:
  TFluidBoxes c_;
};

// Keys never reach the fluid boxes; their context menu opens the fluid menu.
bool FluidBoxKeyOrMenu(TCommandsController& commands, QEvent* event) {
  // Returning true from an event filter ends the event there, so the widget never sees the key.
  // Events of other kinds return false and reach the widget as usual.
  if (event->type() == QEvent::KeyPress) return true;
  if (event->type() != QEvent::ContextMenu) return false;
  commands.BitBtnFluidClick();
  return true;
}

// The fluid-zone list's own events: the closed box painted like an entry,
// hover showing the zone's fluid, keys swallowed, the context menu opening the
// fluid menu.
class TFluidZoneListFilter : public QObject {
 public:
  // The list is also the QObject parent, so the filter is deleted with it and list_ cannot outlast
  // the widget it points to.
  TFluidZoneListFilter(TFluidBoxes boxes, QComboBox* list) : QObject(list), c_(boxes), list_(list) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != list_) return false;
    switch (event->type()) {
      // Replaces the combo box's own painting: the style draws the frame and arrow, then the
      // current zone is painted into the text field. Returning true keeps the widget from painting
      // its plain text over the result.
      case QEvent::Paint: {
        QStylePainter painter(list_);
        QStyleOptionComboBox option;
        // Takes over the list's rectangle, palette and state, such as enabled or focused, so the
        // style draws the box as it looks at this moment.
        option.initFrom(list_);
        option.editable = false;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // Only the part of the box meant for text, so the colour fill leaves the arrow button
        // uncovered.
        const QRect field =
            list_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list_);
        const int zone = c_.State.CurrentNetwork->CurrentFluidZone;
        // With no valid current zone only the empty frame is drawn.
        if (zone >= 1 && zone <= c_.State.CurrentNetwork->FluidZonesCount) {
          // PaintEntry places its text by the top left corner and is not told to shorten it, so
          // the clip keeps a long text from running over the arrow.
          painter.setClipRect(field);
          // Centres a text line taken as 15 pixels high. In a field 23 high, (23 - 15) / 2 is 4,
          // less 1 is 3, and PaintEntry adds 1 again, so the text starts 4 below the top. In a
          // field lower than 15 the max keeps the offset at 0, so the text starts at the field's
          // top edge.
          const int textTop = field.top() + std::max(0, (field.height() - 15) / 2) - 1;
          TFluidZoneDelegate::PaintEntry(painter, c_, zone,
                                         TRect{field.left(), textTop, field.right() + 1, field.bottom() + 1});
        }
        return true;
      }
      // Enter and Leave return false, so the list still gets them for its own hover look after the
      // controller has been told.
      case QEvent::Enter:
        c_.Commands.ComboBoxFluidZoneMouseEnter();
        return false;
      case QEvent::Leave:
        c_.Commands.ComboBoxFluidZoneMouseLeave();
        return false;
      default:
        return FluidBoxKeyOrMenu(c_.Commands, event);
    }
  }

 private:
  TFluidBoxes c_;
  QComboBox* list_;
};

// The fluid name box: shows, never takes a key; a click or its context menu
// opens the fluid menu.
class TEditFluidFilter : public QObject {
 public:
  TEditFluidFilter(TCommandsController& commands, QObject* parent) : QObject(parent), commands_(commands) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
        commands_.EditFluidClick();
        return true;
      default:
        // Key presses and the context menu are handled as for the zone list. What that function
        // does not take goes on to the widget.
        return FluidBoxKeyOrMenu(commands_, event);
    }
  }

 private:
  TCommandsController& commands_;
};

// The menu owns the action. The object name is the handle by which other code can find it, as
// RemoveAction does, so renaming one breaks such lookups. This form connects nothing.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

// Adds the handler to the plain form. The connection belongs to `context` and ends when that
// object is destroyed, so the handler is not called after the window has gone.
template <class F>
QAction* Item(QMenu* menu, const char* name, const char* caption, QObject* context, F handler) {
  QAction* action = Item(menu, name, caption);
  QObject::connect(action, &QAction::triggered, context, handler);
  return action;
}

// A menu item with a check mark that only its command sets: the mark the
// toolkit flips on a click is put back before the command runs.
template <class F>
QAction* CheckItem(QMenu* menu, const char* name, const char* caption, QObject* context, F handler) {
  QAction* action = Item(menu, name, caption);
  action->setCheckable(true);
  // Must be connected before the handler, since Qt calls slots in the order they were connected.
  // Clicking an unmarked item makes it checked, this puts it back to unchecked, and only then does
  // the command run and decide on the mark. setChecked does not emit triggered, so there is no
  // loop.
  QObject::connect(action, &QAction::triggered, action, [action](bool checked) { action->setChecked(!checked); });
  QObject::connect(action, &QAction::triggered, context, handler);
  return action;
}

// Finds a menu of the menu bar by name.
QMenu* BarMenu(QMainWindow& form, const char* name) { return form.menuBar()->findChild<QMenu*>(name); }

// actions() returns a list of its own, so taking entries out of the menu does not disturb the
// loop. removeAction only detaches the action; deleteLater frees it once control is back in the
// event loop. A missing menu is accepted and nothing happens.
void RemoveAction(QMenu* menu, const char* name) {
  if (menu == nullptr) return;
  for (QAction* action : menu->actions())
    if (action->objectName() == name) {
      menu->removeAction(action);
      action->deleteLater();
    }
}

void BuildUnitsAndFluidMenus(QMainWindow& form, TCommandsController& commands) {
  // May be null when the menu bar has no such menu; the new menus are then appended at the end
  // instead.
  QMenu* before = BarMenu(form, "Calculate1");
  // The window is the parent because a menu bar does not take ownership of a menu handed to it.
  auto* units = new QMenu("&Units", &form);
  units->setObjectName("Units1");
  Item(units, "ImperialUnits1", "Imperial Units", &form, [&commands] { commands.ImperialUnits1Click(); });
  Item(units, "MetricUnits1", "Metric Units", &form, [&commands] { commands.MetricUnits1Click(); });
  units->addSeparator();
  Item(units, "ChangeUnits1", "Specify Units...", &form, [&commands] { commands.ChangeUnits1Click(); });

  auto* fluid = new QMenu("Fl&uid", &form);
  fluid->setObjectName("Fluid1");
  Item(fluid, "ChangeFluid1", "Change Fluid", &form, [&commands] { commands.ChangeFluid1Click(); });
  fluid->addSeparator();
  Item(fluid, "CreateNewFluidZone1", "Create New Fluid Zone", &form,
       [&commands] { commands.CreateNewFluidZone1Click(); });
  Item(fluid, "DeleteCurrentFluidZone1", "Delete Current Fluid Zone", &form,
       [&commands] { commands.DeleteCurrentFluidZone1Click(); });
  fluid->addSeparator();
  Item(fluid, "ChangeColorforthisFluid1", "Change Color for this Fluid Zone", &form,
       [&commands] { commands.ChangeColorforthisFluid1Click(); });
  Item(fluid, "SelectAddPipestothisFluidZone1", "Select / Add Pipes to this Fluid Zone", &form,
       [&commands] { commands.SelectAddPipestothisFluidZone1Click(); });
  fluid->addSeparator();
  Item(fluid, "OnOffShowColorforthisFluidZone1", "On / Off  Show Colors for Fluid Zones", &form,
       [&commands] { commands.OnOffShowColorforthisFluidZone1Click(); });
  Item(fluid, "ResetFluidZonestoDefaultColors2", "Reset Fluid Zones to Default Colors", &form,
       [&commands] { commands.ResetFluidZonestoDefaultColors2Click(); });
  if (before != nullptr) {
    // Both go in front of the same entry, so the one inserted second stands nearer to it: Units,
    // Fluid, then the Calculate1 menu.
    form.menuBar()->insertMenu(before->menuAction(), units);
    form.menuBar()->insertMenu(before->menuAction(), fluid);
  } else {
    form.menuBar()->addMenu(units);
    form.menuBar()->addMenu(fluid);
  }

  // The same commands as in the Fluid menu, for opening at a widget instead of from the menu bar.
  // Object names differ from the menu's so that a search by name stays unambiguous, while most
  // handlers are the same ones. A command added to one menu has to be added to the other by hand.
  QMenu* popup = new QMenu(&form);
  popup->setObjectName("PopupMenuFluids");
  Item(popup, "EditCurrentFluid1", "Change Fluid", &form, [&commands] { commands.EditCurrentFluid1Click(); });
  popup->addSeparator();
  Item(popup, "AddFluidNewZone1", "Create New Fluid Zone", &form, [&commands] { commands.CreateNewFluidZone1Click(); });
  Item(popup, "DeleteCurrentFluid1", "Delete Current Fluid Zone", &form,
       [&commands] { commands.DeleteCurrentFluidZone1Click(); });
  popup->addSeparator();
  Item(popup, "ChangeColorofthisZone1", "Change Color for this Fluid Zone", &form,
       [&commands] { commands.ChangeColorforthisFluid1Click(); });
  Item(popup, "SelectFluidZoneArea1", "Select / Add Pipes to this Fluid Zone", &form,
       [&commands] { commands.SelectAddPipestothisFluidZone1Click(); });
  popup->addSeparator();
  Item(popup, "OnOffShowColorforthisFluidZone2", "On / Off  Show Colors for Fluid Zones", &form,
       [&commands] { commands.OnOffShowColorforthisFluidZone1Click(); });
  Item(popup, "ResetFluidZonestoDefaultColors1", "Reset Fluid Zones to Default Colors", &form,
       [&commands] { commands.ResetFluidZonestoDefaultColors2Click(); });
  popup->addSeparator();
  // Needs no handler: a popup menu closes by itself when an entry is chosen.
  Item(popup, "CloseFluidMenu1", "Close");
  // Stored for the controller, which has no other pointer to this menu from here.
  commands.Widgets.PopupMenuFluids = popup;
}

void BuildDrawingMenus(QMainWindow& form, TCommandsController& commands) {
  TCommandsWidgets& w = commands.Widgets;
  // Each of the three menus is handled only if the menu bar has it. Where one is missing, the
  // matching pointers in Widgets are not set here, so their users have to allow for that.
  if (QMenu* drawing = BarMenu(form, "Drawing1")) {
    // The Drawing menu is emptied, separators included, and filled again from scratch, whereas
    // Tools and Edit below keep their entries and are added to.
    for (QAction* old : drawing->actions()) {
      drawing->removeAction(old);
      old->deleteLater();
    }
    w.SetStandardDrawingMode1 = CheckItem(drawing, "SetStandardDrawingMode1", "Set Standard Drawing Mode", &form,
                                          [&commands] { commands.SetStandardDrawingMode1Click(); });
    drawing->addSeparator();
    w.SetIsometricDrawingMode1 = CheckItem(drawing, "SetIsometricDrawingMode1", "Set Isometric Drawing Mode", &form,
                                           [&commands] { commands.SetIsometricDrawingMode1Click(); });
    w.IsometricTankViewFromLeft1 = CheckItem(drawing, "IsometricTankViewFromLeft1", "Isometric Tank View From Left",
                                             &form, [&commands] { commands.IsometricTankViewFromLeft1Click(); });
    w.IsometricTankViewFromRight1 = CheckItem(drawing, "IsometricTankViewFromRight1", "Isometric Tank View From Right",
                                              &form, [&commands] { commands.IsometricTankViewFromRight1Click(); });
    drawing->addSeparator();
    w.Rubberbanding1 = CheckItem(drawing, "Rubberbanding1", "Add Pipes with Continuous Rubber Banding", &form,
                                 [&commands] { commands.Rubberbanding1Click(); });
    drawing->addSeparator();
    w.RotateMirror1 = Item(drawing, "RotateMirror1", "Mirror View (Switch Left/Right)");
    w.RotateInvert1 = Item(drawing, "RotateInvert1", "Invert View (Switch Top/Bottom)");
    drawing->addSeparator();
    Item(drawing, "ChangeDefaultPipeData1", "Change Default Pipe Values", &form,
         [&commands] { commands.ChangeDefaultPipeData1Click(); });
    Item(drawing, "ConfigureLabelling1", "Choose Labeling Options", &form,
         [&commands] { commands.ConfigureLabelling1Click(); });
    drawing->addSeparator();
    // No pointer is kept for this entry, so whoever connects it has to look it up by its object
    // name.
    Item(drawing, "ZoomtoFitonScreen2", "Zoom to Fit on Screen");
  }
  if (QMenu* tools = BarMenu(form, "Tools1")) {
    // Takes out the entry already there under this name, so that Tools does not list the grid
    // command twice.
    RemoveAction(tools, "EditGrid1");
    w.EditGrid = Item(tools, "EditGrid", "Edit Grid - Sheet View", &form, [&commands] { commands.EditGridClick(); });
    Item(tools, "Preferences1", "Options", &form, [&commands] { commands.Preferences1Click(); });
  }
  if (QMenu* edit = BarMenu(form, "Edit1")) {
    edit->addSeparator();
    w.EditGrid2 = Item(edit, "EditGrid2", "Edit Grid - Sheet View", &form, [&commands] { commands.EditGrid2Click(); });
  }
}

void BuildToolButtons(QMainWindow& form, QToolBar* bar, TCommandsController& commands) {
  if (bar == nullptr) return;
  bar->addSeparator();
  // Names, describes and connects one button. `auto` lets each call pass its own lambda, and the
  // returned action is kept only where its state is needed later.
  auto add = [&](const char* name, const char* caption, const char* hint, auto handler) {
    QAction* action = bar->addAction(caption);
    action->setObjectName(name);
    action->setToolTip(hint);
    QObject::connect(action, &QAction::triggered, &form, handler);
    return action;
  };
  commands.Widgets.ToolButtonIsometric = add("ToolButtonIsometric", "Iso", "Isometric Mode On/Off Toggle",
                                             [&commands] { commands.ToolButtonIsometricClick(); });
  add("ToolButtonEditGrid", "Grid", "Edit Network Data in Grid View",
      [&commands] { commands.ToolButtonEditGridClick(); });
  add("ToolButtonDefaultPipe", "Default", "Set Pipe Default Drawing Values",
      [&commands] { commands.ToolButtonDefaultPipeClick(); });
  add("ToolButtonConfigureLabelling", "Labels", "Choose Labelling",
      [&commands] { commands.ToolButtonConfigureLabellingClick(); });
  add("ToolButtonConfigureUnits", "Units", "Choose Units", [&commands] { commands.ToolButtonConfigureUnitsClick(); });
  // These two do nothing through this connection. A handler connected to the same action elsewhere
  // runs in addition to the empty one.
  add("ToolButton6", "PDF", "Create PDF of System Drawing", [] {});
  add("ToolButton8", "Image", "Import Image on to Drawing", [] {});
}

void BuildPipeMenus(QMainWindow& form, TCommandsController& commands) {
  TCommandsWidgets& w = commands.Widgets;
  QMenu* pipe = new QMenu(&form);
  pipe->setObjectName("PopupMenu1");
  w.PopupMenu1 = pipe;
  // One row for each sort of item on a pipe. Member function pointers let a single loop build all
  // four submenus, with the controller supplied at the time of the call.
  struct TKind {
    const char* Parent;
    const char* Caption;
    const char* Key;  // the middle of the sub-items' names
    void (TCommandsController::*Open)();
    void (TCommandsController::*Add)();
    void (TCommandsController::*Edit)();
    void (TCommandsController::*Copy)();
    void (TCommandsController::*Paste)();
    void (TCommandsController::*Delete)();
  };
  using C = TCommandsController;
  // The row number is also the index into Widgets.ItemMenus: 0 fittings, 1 component, 2 control
  // valve, 3 pump. Reordering the rows moves the stored menus to other indices, so code that reads
  // them by index must change too.
  static const TKind kinds[4] = {
      {"AddEditFittings1", "Fittings", "Fittings", &C::AddEditFittings1Click, &C::AddFittingsSubMenuClick,
       &C::EditFittingsSubMenuClick, &C::CopyFittingsSubMenuClick, &C::PasteFittingsSubMenuClick,
       &C::DeleteFittingsSubMenuClick},
      {"AddEditComponentLoss1", "Component", "Component", &C::AddEditComponentLoss1Click, &C::AddComponentSubMenuClick,
       &C::EditComponentSubMenuClick, &C::CopyComponentSubMenuClick, &C::PasteComponentSubMenuClick,
       &C::DeleteComponentSubMenuClick},
      {"AddEditControlValve1", "Control Valve", "ControlValve", &C::AddEditControlValve1Click,
       &C::AddControlValveSubMenuClick, &C::EditControlValveSubMenuClick, &C::CopyControlValveSubMenuClick,
       &C::PasteControlValveSubMenuClick, &C::DeleteControlValveSubMenuClick},
      {"AddEditPump1", "Pump", "Pump", &C::AddEditPump1Click, &C::AddPumpSubMenuClick, &C::EditPumpSubMenuClick,
       &C::CopyPumpSubMenuClick, &C::PastePumpSubMenuClick, &C::DeletePumpSubMenuClick},
  };
  for (std::size_t k = 0; k < 4; ++k) {
    const TKind& kind = kinds[k];
    QMenu* sub = pipe->addMenu(kind.Caption);
    sub->setObjectName(kind.Parent);
    // A submenu and the entry that opens it are separate objects. The suffix keeps them apart in a
    // search by name: AddEditPump1 is the menu and AddEditPump1Action its entry.
    sub->menuAction()->setObjectName(QString(kind.Parent) + "Action");
    // aboutToShow fires before the submenu appears, so the controller can still set the state of
    // its entries for the pipe in question. The pointer is copied into the lambda, which thus does
    // not depend on the loop's variables.
    QObject::connect(sub, &QMenu::aboutToShow, &form, [&commands, open = kind.Open] { (commands.*open)(); });
    TCommandsWidgets::TItemMenu& m = w.ItemMenus[k];
    m.Menu = sub;
    auto entry = [&](const char* verb, void (TCommandsController::*handler)()) {
      // The verb is the caption and also the start of the name: "Copy" with the key "ControlValve"
      // gives CopyControlValveSubMenu. This is why the key is kept apart from the caption, which
      // may hold a space.
      const std::string name = std::string(verb) + kind.Key + "SubMenu";
      QAction* action = sub->addAction(verb);
      action->setObjectName(QString::fromStdString(name));
      QObject::connect(action, &QAction::triggered, &form, [&commands, handler] { (commands.*handler)(); });
      return action;
    };
    m.Add = entry("Add", kind.Add);
    m.Edit = entry("Edit", kind.Edit);
    m.Copy = entry("Copy", kind.Copy);
    m.Paste = entry("Paste", kind.Paste);
    m.Delete = entry("Delete", kind.Delete);
    // Nothing has been copied when the menu is built. Paste has to be enabled later through the
    // pointer kept in ItemMenus.
    m.Paste->setEnabled(false);
  }
  pipe->addSeparator();
  Item(pipe, "ChangePipeDiameter1", "Change Pipe Diameter", &form,
       [&commands] { commands.ChangePipeDiameter1Click(); });
  Item(pipe, "ChangePipeMaterial1", "Change Pipe Material", &form,
       [&commands] { commands.ChangePipeMaterial1Click(); });
  pipe->addSeparator();
  QMenu* zones = pipe->addMenu("Change Fluid Zone");
  zones->setObjectName("ChangeFluidZone1");
  w.ChangeFluidZone1 = zones;
  // Runs each time the submenu is about to open, which is the moment to bring the entries'
  // visibility into line with the network's zones.
  QObject::connect(zones, &QMenu::aboutToShow, &form, [&commands] { commands.ChangeFluidZone1Click(); });
  // Entries for the largest allowed number of zones are made once, and showing or hiding them
  // replaces creating and deleting. Zones count from 1 and the array from 0, so zone 3 is named
  // FluidZone3, sits at index 2 and calls FluidZoneClick(3). FluidZoneItems needs room for
  // kMaxFluidZones pointers.
  for (int n = 1; n <= kMaxFluidZones; ++n) {
    QAction* action = zones->addAction(QString("Fluid Zone %1").arg(n));
    action->setObjectName(QString("FluidZone%1").arg(n));
    action->setVisible(n == 1);
    QObject::connect(action, &QAction::triggered, &form, [&commands, n] { commands.FluidZoneClick(n); });
    w.FluidZoneItems[static_cast<std::size_t>(n - 1)] = action;
  }
  pipe->addSeparator();
  Item(pipe, "ClosePipe1", "Re-Open / Close Pipe", &form, [&commands] { commands.ClosePipe1Click(); });
  Item(pipe, "ReversePipedirection1", "Reverse Pipe direction", &form,
       [&commands] { commands.ReversePipedirection1Click(); });
  Item(pipe, "PreventBackflow1", "Prevent Backflow - On / Off", &form,
       [&commands] { commands.PreventBackflow1Click(); });
  pipe->addSeparator();
  Item(pipe, "MovePipe1", "Move / Unlink end of Pipe");
  Item(pipe, "UsePipeValuesasDefault1", "Set as Default Pipe", &form,
       [&commands] { commands.UsePipeValuesasDefault1Click(); });

  // A second popup, separate from the pipe menu, with one entry for each of the four sorts of
  // item.
  QMenu* pick = new QMenu(&form);
  pick->setObjectName("PopupMenu2");
  w.PopupMenu2 = pick;
  Item(pick, "ShowFittings1", "Show Fittings", &form, [&commands] { commands.ShowFittings1Click(); });
  Item(pick, "ShowControlValve1", "Show Control Valve", &form, [&commands] { commands.ShowControlValve1Click(); });
  Item(pick, "ShowComponent1", "Show Component", &form, [&commands] { commands.ShowComponent1Click(); });
  Item(pick, "ShowPump1", "Show Pump", &form, [&commands] { commands.ShowPump1Click(); });
}

// Inserts `widget` into the layout that holds `beside`, just before it.
void InsertBefore(QWidget* beside, QWidget* widget) {
  // Works only if the neighbour's parent has a box layout. Otherwise it returns quietly, and the
  // new widget exists but has no place in a layout.
  if (beside == nullptr || beside->parentWidget() == nullptr) return;
  auto* layout = qobject_cast<QBoxLayout*>(beside->parentWidget()->layout());
  if (layout == nullptr) return;
  // indexOf gives -1 when the neighbour is not directly in this layout, for instance when it sits
  // in a nested one. The widget then goes first, since insertWidget would take a negative index to
  // mean the end.
  const int at = layout->indexOf(beside);
  layout->insertWidget(at < 0 ? 0 : at, widget);
}

void BuildLeftPanelControls(TMainWindowWidgets& widgets, const TFluidBoxes& boxes) {
  QMainWindow& form = *widgets.Window;
  TCommandsController& commands = boxes.Commands;
  TCommandsWidgets& w = commands.Widgets;
  if (widgets.RadioButtonImperial != nullptr) {
    // A radio button acts when the user picks it, not when it was already
    // the checked one.
    for (QRadioButton* radio : {widgets.RadioButtonImperial, widgets.RadioButtonMetric}) {
      // Holds the state from before the click. `pressed` comes before the button changes and
      // `clicked` after it, when isChecked() would be true in either case. Both lambdas share the
      // flag, which lives as long as one of them does.
      auto wasChecked = std::make_shared<bool>(false);
      QObject::connect(radio, &QRadioButton::pressed, radio, [radio, wasChecked] { *wasChecked = radio->isChecked(); });
      const bool metric = radio == widgets.RadioButtonMetric;
      QObject::connect(radio, &QRadioButton::clicked, &form, [&commands, wasChecked, metric] {
        // With Imperial chosen, a click on Metric finds false here and changes the units. A second
        // click on Metric finds true and does nothing.
        if (*wasChecked) return;
        if (metric)
          commands.RadioButtonMetricUnitsClick();
        else
          commands.RadioButtonImperialUnitsClick();
      });
    }
  }
  QComboBox* list = widgets.ComboBoxFluidZone;
  if (list != nullptr) {
    // Shares the list's parent, so that InsertBefore can place it in the same layout directly
    // above or beside the list.
    auto* row = new QWidget(list->parentWidget());
    row->setObjectName("PanelFluid");
    auto* rowLayout = new QGridLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    w.BitBtnUnits = new QPushButton("Units", row);
    w.BitBtnUnits->setObjectName("BitBtnUnits");
    QObject::connect(w.BitBtnUnits, &QPushButton::clicked, &form, [&commands] { commands.BitBtnUnitsClick(); });
    w.BitBtnFluid = new QPushButton("Fluid", row);
    w.BitBtnFluid->setObjectName("BitBtnFluid");
    w.BitBtnFluid->setToolTip("Change Fluid");
    w.EditFluid = new QLineEdit(row);
    w.EditFluid->setObjectName("EditFluid");
    w.EditFluid->setReadOnly(true);
    rowLayout->addWidget(w.BitBtnUnits, 0, 0);
    rowLayout->addWidget(w.BitBtnFluid, 0, 1);
    // Spans both columns, putting the fluid's name under the two buttons.
    rowLayout->addWidget(w.EditFluid, 1, 0, 1, 2);
    InsertBefore(list, row);
    QObject::connect(w.BitBtnFluid, &QPushButton::clicked, &form, [&commands] { commands.BitBtnFluidClick(); });
    auto* editFilter = new TEditFluidFilter(commands, w.EditFluid);
    w.EditFluid->installEventFilter(editFilter);
    // The button's right click opens the fluid menu as a left click does.
    w.BitBtnFluid->installEventFilter(editFilter);
    // A view does not take ownership of its delegate, so the list is passed as parent too and
    // frees it. The delegate keeps its own copy of `boxes`, so the caller's may be a temporary.
    list->setItemDelegate(new TFluidZoneDelegate(boxes, list));
    list->installEventFilter(new TFluidZoneListFilter(boxes, list));
    list->setContextMenuPolicy(Qt::DefaultContextMenu);
    // `activated` fires when the user picks an entry, even the current one, but not when code sets
    // the index. Updating the list from the program therefore does not run the command. The index
    // is passed on as it comes, counting from 0.
    QObject::connect(list, &QComboBox::activated, &form,
                     [&commands](int index) { commands.ComboBoxFluidZoneClick(index); });
  }
}

}  // namespace

// Widgets.Window is used without a check and must exist, as must the menus that the builders look
// up by name. The tool bar and the left-panel list may be null, and their part is then left out.
// Calling this twice would add a second set of menus and entries.
void BuildCommandsWidgets(TMainWindowWidgets& Widgets, TWindowState& State, IPrompt& Prompt,
                          TCommandsController& Commands) {
  QMainWindow& form = *Widgets.Window;
  BuildUnitsAndFluidMenus(form, Commands);
  BuildDrawingMenus(form, Commands);
  if (Widgets.ToolBar1 != nullptr) BuildToolButtons(form, Widgets.ToolBar1, Commands);
  BuildPipeMenus(form, Commands);
  BuildLeftPanelControls(Widgets, TFluidBoxes{State, Prompt, Commands});
}

// The list is filled first and connected after. It is also the connection's context, so the
// handler ends with it, but the controller must live at least as long as the list.
void InstallPipeColorsList(QComboBox* List, TCommandsController& Commands) {
  if (List == nullptr) return;
  FillPipeColorsList(List);
  QObject::connect(List, &QComboBox::activated, List,
                   [&Commands](int index) { Commands.ComboBoxPipeColorsClick(index); });
}

}  // namespace corvane
