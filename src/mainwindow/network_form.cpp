/*
 * Builds the main window, creates the controllers that do its work, and passes the window's events
 * and menu commands on to them. The constructor makes the shared state, prompt and context first,
 * then the controllers, then links them to one another, then builds the widgets; later steps use
 * what earlier ones made. The rest of the start-up waits for the first show event: the window is
 * fitted to the screen, the networks are cleared, and tables and defaults are read before
 * command-line files are opened. Closing asks about unsaved tabs first. Most methods near the end
 * are one-line forwards that let dialogs and controllers reach the window through interfaces.
 */
#include "mainwindow/network_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <utility>

#include "drawing/painter_canvas.h"
#include "engineering/folders.h"
#include "engineering/number_format.h"
#include "mainwindow/calculate_controller.h"
#include "mainwindow/calculate_widgets.h"
#include "mainwindow/command_gate.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/commands_widgets.h"
#include "mainwindow/drawing_tool_bar.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/drawn_grid_edits.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/examples_form.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/help_controller.h"
#include "mainwindow/outputs_controller.h"
#include "mainwindow/panels_controller.h"
#include "mainwindow/pdf_controller.h"
#include "mainwindow/program_tables.h"
#include "mainwindow/property_panels.h"
#include "mainwindow/qt_platform_ports.h"
#include "mainwindow/qt_prompt.h"
#include "mainwindow/screen_updater.h"
#include "mainwindow/selection_controller.h"
#include "mainwindow/splash_screen_form.h"
#include "mainwindow/tab_controller.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/toolbar_art.h"
#include "mainwindow/view_controller.h"
#include "widgets/scroll_wheel_guard.h"
#include "windowports/cursors.h"

namespace corvane {
namespace {

// Qt palettes take a QColor, while the program's colour constants are TColor values, so they pass
// through the canvas's own conversion to match what is drawn there.
QColor FormColour(TColor c) { return TPainterCanvas::ToQColor(c); }

// Asked by FormCloseQuery when exactly one tab has changes and it is the one being shown.
constexpr const char* kCloseQuestionShown =
    "There may be unsaved changes in the existing system.\r\rAny unsaved changes will be lost.\r\rDo you wish to "
    "continue to close the application?";
// Asked when the shown tab has changes and the count of changed tabs is above one.
constexpr const char* kCloseQuestionShownAndOther =
    "There may be unsaved changes in the existing system and in a system open on another tab.\r\rAny unsaved "
    "changes will be lost.\r\rDo you wish to continue to close the application?";
// Asked when the shown tab has no changes but at least one other tab does.
constexpr const char* kCloseQuestionOther =
    "There may be unsaved changes in a system open on another tab.\r\rAny unsaved changes will be lost.\r\rDo you "
    "wish to continue to close the application?";

// Tool bar 1: a vertical gradient from $FFE1B7 to $FFFCF7 behind its buttons.
class TGradientToolBar : public QToolBar {
 public:
  using QToolBar::QToolBar;

 protected:
  // The base class's paintEvent is not called, so the gradient replaces the style's own tool bar
  // background; the buttons are child widgets and paint themselves over it.
  void paintEvent(QPaintEvent*) override {
    // The canvas draws through this painter, so the painter is declared first and, as locals end
    // in reverse order, is destroyed after the canvas.
    QPainter painter(this);
    TPainterCanvas canvas(painter);
    canvas.GradientFillVertical(TRect{0, 0, width(), height()}, 0xFFE1B7, kPanelColour);
  }
};

// The splash window stays on top of everything while it shows: it is closed
// before a box is shown, so that a question of the start-up (a table that
// cannot be read, a file named on the command line that cannot be loaded)
// is never hidden under it.
class TSplashClosingPrompt : public IPrompt {
 public:
  // Keeps a reference to the wrapped prompt and does not own it: that prompt has to outlive this
  // one. closeSplash must hold a callable, since calling an empty std::function throws.
  TSplashClosingPrompt(IPrompt& prompt, std::function<void()> closeSplash)
      : prompt_(prompt), closeSplash_(std::move(closeSplash)) {}
  // The splash is closed before the request is passed on; the other way round, the box would wait
  // for an answer while the splash still covered it.
  TModalResult Ask(const TPromptRequest& request) override {
    closeSplash_();
    return prompt_.Ask(request);
  }

 private:
  // The next prompt in the chain, which shows the question and returns the answer unchanged.
  IPrompt& prompt_;
  // Run before each request, also when no splash is showing, so it has to cope with that case
  // itself.
  std::function<void()> closeSplash_;
};

}  // namespace

// The order matters throughout: state, ports and prompt chain, then the context holding references
// to them, then the controllers holding the context, then their links, and last the widgets whose
// handlers call the controllers.
TNetworkForm::TNetworkForm(TNetworkFormOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  // Checked before anything is created, so a window lacking a dialog port fails at once with the
  // list of missing ones, not later when a command first needs one.
  if (const std::vector<std::string> missing = MissingDialogPorts(options_.Ports); !missing.empty())
    throw TMissingDialogPorts(missing);
  setObjectName("NetworkForm");
  state_ = std::make_unique<TWindowState>();
  state_->DeveloperMode = options_.DeveloperMode ? 1 : 0;
  qtPrompt_ = std::make_unique<TQtPrompt>(this);
  qtFileDialogs_ = std::make_unique<TQtFileDialogs>(this);
  systemLocale_ = std::make_unique<TSystemLocale>();
  // For each of the three ports, one handed over in the options wins over the Qt one. The options
  // hold plain pointers, so whoever passes a port keeps it alive as long as the window.
  IPrompt& prompt = options_.Prompt != nullptr ? *options_.Prompt : *qtPrompt_;
  IFileDialogs& dialogs = options_.FileDialogs != nullptr ? *options_.FileDialogs : *qtFileDialogs_;
  const ILocaleSource& locale = options_.Locale != nullptr ? *options_.Locale : *systemLocale_;
  // The updater is made before the controllers it redraws through. Its lambdas capture this and
  // look the controllers up when called, so no drawing may be asked for until the controllers have
  // been created below.
  screen_ = std::make_unique<TScreenUpdater>(
      TScreenParts{[this] { panels_->RefillForSelection(); },
                   [this](bool followSelection) { commands_->UpdateFluidDisplay(followSelection); },
                   [this] {
                     calculate_->UpdatePanelResultsKey();
                     calculate_->UpdatePanelResultsColorKey();
                   },
                   [this] { view_->RefreshScreenImageOnly(true); },
                   [this] {
                     view_->RefreshMarks();
                     view_->DrawNetworkImageFromMetaFileAutomatic(state_->MetaFileOffsetX, state_->MetaFileOffsetY);
                   }},
      this);
  // From here on, changes to the documents are reported to the updater, which is why the
  // controllers need not each redraw after an edit.
  state_->SetDocumentListener(screen_.get());
  // The prompts form a chain: the context's prompt closes the splash, passes the request to this
  // one, and this one hands it to the given or the Qt prompt. Code that asked the inner prompt
  // directly would skip the outer steps.
  screenPrompt_ = std::make_unique<TScreenDrawingPrompt>(prompt, *screen_);
  gridEdits_ = std::make_unique<TDrawnGridEdits>(*state_, *screen_);
  // The splash does not exist yet at this point, so the lambda tests the pointer and the
  // visibility anew at each question.
  prompt_ = std::make_unique<TSplashClosingPrompt>(*screenPrompt_, [this] {
    if (SplashScreenForm != nullptr && SplashScreenForm->isVisible()) SplashScreenForm->CloseNow();
  });
  // The context is an aggregate with reference members, so it is brace-initialised and cannot be
  // pointed at other objects later. Desktop and Screen keep their null defaults until the next
  // lines set them. Ports is a copy: filling in a port there leaves options_.Ports as it was.
  context_.reset(new TMainWindowContext{*state_, *prompt_, dialogs, locale, options_.Ports});
  context_->Screen = screen_.get();
  qtDesktop_ = std::make_unique<TQtDesktopServices>();
  context_->Desktop = options_.Desktop != nullptr ? options_.Desktop : qtDesktop_.get();
  // The form is itself the widgets struct the controllers are given. Besides Window, its pointers
  // are still null while the controllers are constructed and are filled during FormCreate, so a
  // controller's constructor must not use them.
  Window = this;
  TMainWindowWidgets& widgets = *this;
  // Each controller gets the same context and widgets, so a change one makes to the shared state
  // is seen by the others.
  view_ = std::make_unique<TViewController>(*context_, widgets);
  tabs_ = std::make_unique<TTabController>(*context_, widgets);
  files_ = std::make_unique<TFileController>(*context_, widgets);
  calculate_ = std::make_unique<TCalculateController>(*context_, widgets);
  // Passed on before the widgets are built, so the setting is in place before any calculation can
  // be started.
  calculate_->SetColumnWorkers(options_.ColumnWorkers);
  edit_ = std::make_unique<TEditController>(*context_, widgets);
  outputs_ = std::make_unique<TOutputsController>(*context_, widgets);
  panels_ = std::make_unique<TPanelsController>(*context_, widgets);
  commands_ = std::make_unique<TCommandsController>(*context_, widgets);
  selection_ = std::make_unique<TSelectionController>(*context_, widgets);
  pdf_ = std::make_unique<TPdfController>(*context_, widgets);
  help_ = std::make_unique<THelpController>(*context_, widgets);
  // The example browser is the help's own window (it drives the main
  // window's load), unless another is handed over.
  if (context_->Ports.ExamplesForm == nullptr) context_->Ports.ExamplesForm = &help_->ExamplesForm();
  // Needs every controller to exist, as it hands out raw pointers to them, and must come before
  // FormCreate, which already calls into the view and the tabs.
  LinkControllers();
  FormCreate();
  // A panel field being typed in is confirmed before any command reads or
  // writes the system, however the command is given.
  commandGate_ = std::make_unique<TCommandGate>(*this, [this] { panels_->SettlePanelEntry(); });
}

// Defaulted here, where the controllers' full types are included, because a unique_ptr needs the
// complete type to delete its object.
TNetworkForm::~TNetworkForm() = default;

// Gives each controller the interfaces of the others that it calls. The links are raw pointers
// without ownership; they hold because the controllers live as long as the window. The braces fill
// the structs by position, so a new field in a links struct needs its argument at the same place
// here.
void TNetworkForm::LinkControllers() {
  view_->Link(TViewLinks{panels_.get(), calculate_.get(), edit_.get()});
  // The calculate controller appears twice because it fills two separate fields of the struct; the
  // same happens with it and with the edit controller in other calls below.
  tabs_->Link(
      TTabLinks{view_.get(), calculate_.get(), calculate_.get(), commands_.get(), edit_.get(), files_.get(), this});
  files_->Link(TFileLinks{view_.get(), calculate_.get(), commands_.get(), edit_.get(), tabs_.get(), this});
  calculate_->Link(TCalculateLinks{view_.get(), edit_.get(), commands_.get(), pdf_.get(), this});
  edit_->Link(TEditLinks{view_.get(), panels_.get(), commands_.get(), selection_.get(), calculate_.get()});
  // The browser passed here is the help controller's own, even when another one was handed over in
  // the ports.
  outputs_->Link(TOutputsLinks{view_.get(), edit_.get(), panels_.get(), calculate_.get(), &help_->ExamplesForm()});
  panels_->Link(TPanelsLinks{view_.get(), commands_.get(), calculate_.get()});
  commands_->Link(TCommandsLinks{view_.get(), panels_.get(), calculate_.get(), calculate_.get(), edit_.get(),
                                 edit_.get(), selection_.get()});
  selection_->Link(
      TSelectionLinks{view_.get(), edit_.get(), edit_.get(), calculate_.get(), calculate_.get(), commands_.get()});
  pdf_->Link(TPdfLinks{view_.get(), edit_.get(), calculate_.get()});
  help_->Link(THelpLinks{view_.get(), calculate_.get(), commands_.get(), edit_.get(), edit_.get(), files_.get()});
  // The example browser calls back into the window through two interfaces, both implemented by
  // this form, hence the repeated argument.
  help_->ExamplesForm().SetMainWindowServices(this, this);
}

// Connects widgets built by one controller to commands of another. It finds them by object name,
// so it has to run after the controllers have built their menus and buttons.
void TNetworkForm::WireAcrossControllers() {
  // A name that is not found is skipped without a message, so renaming an action elsewhere
  // silently leaves its command unconnected here.
  auto on = [this](const char* name, auto handler) {
    if (QAction* action = findChild<QAction*>(name)) connect(action, &QAction::triggered, this, handler);
  };
  on("RotateMirror1", [this] { selection_->RotateMirror1Click(); });
  on("RotateInvert1", [this] { selection_->RotateInvert1Click(); });
  on("MovePipe1", [this] { selection_->MovePipe1Click(); });
  // The same command as ZoomtoFitonScreen1 on the View menu and the zoom-to-fit tool button.
  on("ZoomtoFitonScreen2", [this] { ZoomtoFitonScreen1Click(); });
  on("ToolButton6", [this] { pdf_->CreatePDFSystemDrawingClick(); });
  on("ToolButton8", [this] { outputs_->ImportImageClick(); });

  // The results key's buttons and its click open the units and labelling
  // pages.
  if (TResultsKeyPanel* key = calculate_->PanelResultsKey()) {
    key->OnKeyClick = [this] { commands_->ChangeUnits1Click(); };
    connect(key->BitBtnResultsKeyUnits, &QPushButton::clicked, this,
            [this] { commands_->ToolButtonConfigureUnitsClick(); });
    connect(key->BitBtnresultsKeyLabel, &QPushButton::clicked, this,
            [this] { commands_->ToolButtonConfigureLabellingClick(); });
  }

  // The side panels' id lists select through the view, and their zoom
  // buttons bring the chosen item into view; the pipe's buttons,
  // include boxes and colour list act through the pipe commands.
  TPropertyPanels& w = panels_->Widgets();
  // The activated signal comes from a choice by the person and not from code setting the index, so
  // refilling the list for a new selection does not select again.
  connect(w.ComboBoxPipeId, &QComboBox::activated, this,
          [this, &w] { view_->ComboBoxPipeIdChange(w.ComboBoxPipeId->currentText().toStdString()); });
  connect(w.ComboBoxNodeId, &QComboBox::activated, this,
          [this, &w] { view_->ComboBoxNodeIdChange(w.ComboBoxNodeId->currentText().toStdString()); });
  connect(w.BitBtnZoomToPipe, &QPushButton::clicked, this, [this] { view_->BitBtnZoomToPipeClick(); });
  connect(w.BitBtnZoomToNode, &QPushButton::clicked, this, [this] { view_->BitBtnZoomToNodeClick(); });
  connect(w.BitBtnSavePumpIcon, &QPushButton::clicked, this, [this] { outputs_->BitBtnSavePumpIconClick(); });
  TCommandsController& c = *commands_;
  // Pairs each button with the command it runs, so one loop connects them; a new pipe button needs
  // just a row here.
  const std::pair<QPushButton*, void (TCommandsController::*)()> buttons[] = {
      {w.BitBtnPipeDiameter, &TCommandsController::BitBtnPipeDiameterClick},
      {w.BitBtnPipeMaterial, &TCommandsController::BitBtnPipeMaterialClick},
      {w.BitBtnPipeFittings, &TCommandsController::BitBtnPipeFittingsClick},
      {w.BitBtnComponentPressure, &TCommandsController::BitBtnComponentPressureClick},
      {w.BitBtnFlowControl, &TCommandsController::BitBtnFlowControlClick},
      {w.BitBtnPump, &TCommandsController::BitBtnPumpClick},
      {w.BitBtnReversePipe, &TCommandsController::BitBtnReversePipeClick},
      // Closing and re-opening are one command that looks at the pipe.
      {w.BitBtnPipeShutOff, &TCommandsController::ClosePipe1Click},
      {w.BitBtnPipeReOpen, &TCommandsController::ClosePipe1Click},
      {w.BitBtnPipeDeletePump, &TCommandsController::DeletePumpSubMenuClick},
      {w.BitBtnPipeDefaults, &TCommandsController::BitBtnPipeDefaultsClick},
      {w.BitBtnAlterDefaults, &TCommandsController::BitBtnAlterDefaultsClick}};
  // The member pointer is captured by value, since the table is a local that is gone when a button
  // is clicked. Capturing c by reference is fine, as it names the controller itself.
  for (const auto& [button, command] : buttons)
    connect(button, &QPushButton::clicked, this, [&c, command] { (c.*command)(); });
  connect(w.BitBtnPipePopupMenu, &QPushButton::clicked, this,
          [&c, &w] { c.BitBtnPipePopupMenuClick(w.BitBtnPipePopupMenu); });
  // These commands take the new tick as an argument, so they stand in a table of their own.
  const std::pair<QCheckBox*, void (TCommandsController::*)(bool)> boxes[] = {
      {w.CheckBoxCalcFittings, &TCommandsController::CheckBoxCalcFittingsClick},
      {w.CheckBoxCalcComponentPressure, &TCommandsController::CheckBoxCalcComponentPressureClick},
      {w.CheckBoxCalcFlowControl, &TCommandsController::CheckBoxCalcFlowControlClick},
      {w.CheckBoxCalcPump, &TCommandsController::CheckBoxCalcPumpClick}};
  // Uses clicked, which setChecked does not emit: when the panel shows another pipe's settings,
  // the boxes change without running the commands.
  for (const auto& [box, command] : boxes)
    connect(box, &QCheckBox::clicked, this, [&c, command](bool checked) { (c.*command)(checked); });
  InstallPipeColorsList(w.ComboBoxPipeColors, c);
}

// The object name is part of the contract, as findChild looks actions up by it. The menu owns the
// action, so the returned pointer must not be deleted.
QAction* TNetworkForm::AddAction(QMenu* menu, const QString& objectName, const QString& caption, bool enabled) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(objectName);
  action->setEnabled(enabled);
  return action;
}

// Creates the menus in the order they stand on the bar. Entries made with true and connected here
// work at once; those made with false get no handler here and stay grey until code that finds them
// by name connects and enables them.
void TNetworkForm::BuildMenus() {
  File1 = menuBar()->addMenu("&File");
  File1->setObjectName("File1");
  connect(AddAction(File1, "New1", "&New", true), &QAction::triggered, this, [this] { FileNewClick(); });
  connect(AddAction(File1, "NewTab1", "New &Tab", true), &QAction::triggered, this, [this] { tabs_->NewTab1Click(); });
  QAction* open = AddAction(File1, "Open1", "&Open...", true);
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] { files_->Open1Click(); });
  QAction* save = AddAction(File1, "Save1", "&Save", true);
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, [this] { files_->SaveFile(); });
  connect(AddAction(File1, "SaveAs1", "Save &As...", true), &QAction::triggered, this,
          [this] { files_->SaveFileAs(); });
  File1->addSeparator();
  connect(AddAction(File1, "OpenRecoverfromAutosaveFiles1", "Recover from AutoSave Files...", true),
          &QAction::triggered, this, [this] { files_->OpenRecoverfromAutosaveFiles1Click(); });
  connect(AddAction(File1, "PurgeAutoSavedFiles1", "Purge Auto Saved Files", true), &QAction::triggered, this,
          [this] { files_->PurgeAutoSavedFiles1Click(); });
  File1->addSeparator();
  // Added without a handler to hold their places: the separators and the order of the File menu
  // are settled here, whatever connects the entries later.
  AddAction(File1, "ImportImage1", "Import Background Image...", false);
  AddAction(File1, "CreatePDFSystemDrawing1", "Create PDF System Drawing", false);
  AddAction(File1, "CreatePDFResultsReport1", "Create Customised PDF Results Report...", false);
  File1->addSeparator();
  AddAction(File1, "SaveScreenImage1", "Save Screen Image...", false);
  AddAction(File1, "SaveDrawingMetafile1", "Save Whole Drawing as Picture...", false);
  File1->addSeparator();
  AddAction(File1, "Print1", "&Print...", false);
  AddAction(File1, "PrinterSetup1", "Printer Setup...", false);
  File1->addSeparator();
  AddAction(File1, "EmailSystem1", "E-mail System...", false);
  AddAction(File1, "EmailScreenImage1", "E-mail Screen Image...", false);
  File1->addSeparator();
  AddAction(File1, "ExampleSystems1", "Example Systems...", false);
  AddAction(File1, "NextExample1", "Next Example", false);
  File1->addSeparator();
  // The recent files stand after the examples, at positions 25 to 28 of the
  // File menu.
  for (int i = 0; i < 4; ++i) {
    // Named RecentFile1 to RecentFile4 and created without a caption, so they start hidden; an
    // empty line would show otherwise.
    QAction* recent = AddAction(File1, QString("RecentFile%1").arg(i + 1), QString(), true);
    recent->setVisible(false);
    // The index is captured by value. The handler counts from 1 while the array counts from 0: the
    // entry stored at index 2 calls RecentFileStringsClick(3).
    connect(recent, &QAction::triggered, this, [this, i] { files_->RecentFileStringsClick(i + 1); });
    RecentFileActions[static_cast<std::size_t>(i)] = recent;
  }
  File1->addSeparator();
  QAction* exit = AddAction(File1, "Exit1", "E&xit", true);
  connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });

  // Gets no entries here; creating it now fixes its place between File and View, and its name lets
  // it be found.
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("Edit1");

  QMenu* view = menuBar()->addMenu("&View");
  view->setObjectName("View1");
  connect(AddAction(view, "ZoomIn1", "Zoom In", true), &QAction::triggered, this,
          [this] { view_->ToolButtonZoomInClick(); });
  connect(AddAction(view, "ZoomOut1", "Zoom Out", true), &QAction::triggered, this,
          [this] { view_->ToolButtonZoomOutClick(); });
  connect(AddAction(view, "ZoomtoFitonScreen1", "Zoom to Fit on Screen", true), &QAction::triggered, this,
          [this] { ZoomtoFitonScreen1Click(); });
  connect(AddAction(view, "ZoomtoSelection1", "Zoom in to Selected Area", true), &QAction::triggered, this,
          [this] { view_->ToolButtonZoomSelectionClick(); });
  view->addSeparator();

  QMenu* drawing = menuBar()->addMenu("&Drawing");
  drawing->setObjectName("Drawing1");
  AddAction(drawing, "IsometricDrawing1", "Isometric Drawing", false);
  AddAction(drawing, "StandardDrawing1", "Standard Drawing", false);
  drawing->addSeparator();
  AddAction(drawing, "Configuration1", "Configuration Options...", false);
  AddAction(drawing, "Labelling1", "Labelling...", false);

  QMenu* calculate = menuBar()->addMenu("&Calculate");
  calculate->setObjectName("Calculate1");
  AddAction(calculate, "Calculate2", "Calculate", false);
  AddAction(calculate, "ResultsSheet1", "Results Sheet", false);
  AddAction(calculate, "ShowLog1", "Show Log", false);
  AddAction(calculate, "DesignMode1", "Design Mode", false);

  QMenu* tools = menuBar()->addMenu("&Tools");
  tools->setObjectName("Tools1");
  AddAction(tools, "EditGrid1", "Edit Grid...", false);

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("Help1");
  AddAction(help, "Documentation1", "Documentation", false);
  AddAction(help, "LicenseAgreement1", "Licence Agreement", false);
  help->addSeparator();
  connect(AddAction(help, "About1", "About Corvane", true), &QAction::triggered, this, [this] { About1Click(); });
}

// Lays out three rows of tool bars, separated by tool bar breaks: the standard one, the Calculate
// one and the drawing one, which is left empty here.
void TNetworkForm::BuildToolBars() {
  ToolBar1 = new TGradientToolBar("Standard", this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  // Gives each button's action the name it is found by and uses the hint as both its text and its
  // tool tip. As in the menus, a disabled button has no handler yet.
  auto add = [this](QToolBar* bar, const char* name, const QIcon& icon, const QString& hint, bool enabled) {
    QAction* action = bar->addAction(icon, hint);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setEnabled(enabled);
    return action;
  };
  connect(add(ToolBar1, "ToolButtonNewGrid", ToolBarIcon(TToolBarArt::NewGrid), "New Grid", true), &QAction::triggered,
          this, [this] { FileNewClick(); });
  connect(add(ToolBar1, "ToolButtonLoad", ToolBarIcon(TToolBarArt::Open), "Open File", true), &QAction::triggered, this,
          [this] { files_->Open1Click(); });
  connect(add(ToolBar1, "ToolButtonSave", ToolBarIcon(TToolBarArt::Save), "Save File", true), &QAction::triggered, this,
          [this] { files_->SaveFile(); });
  ToolBar1->addSeparator();
  add(ToolBar1, "ToolButtonUndo1", ToolBarIcon(TToolBarArt::Undo), "Undo last pipe/node", false);
  add(ToolBar1, "ToolButtonRedo1", ToolBarIcon(TToolBarArt::Redo), "Redo last pipe/node", false);
  ToolBar1->addSeparator();
  add(ToolBar1, "ToolButtonCut", ToolBarIcon(TToolBarArt::Cut), "Cut", false);
  add(ToolBar1, "ToolButtonCopy", ToolBarIcon(TToolBarArt::Copy), "Copy", false);
  add(ToolBar1, "ToolButtonPaste", ToolBarIcon(TToolBarArt::Paste), "Paste", false);
  add(ToolBar1, "ToolButtonDelete", ToolBarIcon(TToolBarArt::Delete), "Delete", false);
  ToolBar1->addSeparator();
  connect(add(ToolBar1, "ToolButtonZoomIn", ToolBarIcon(TToolBarArt::ZoomIn), "Zoom in", true), &QAction::triggered,
          this, [this] { view_->ToolButtonZoomInClick(); });
  connect(add(ToolBar1, "ToolButtonZoomOut", ToolBarIcon(TToolBarArt::ZoomOut), "Zoom out", true), &QAction::triggered,
          this, [this] { view_->ToolButtonZoomOutClick(); });
  connect(
      add(ToolBar1, "ToolButtonZoomCentre", ToolBarIcon(TToolBarArt::ZoomFit), "Zoom drawing to fit on screen", true),
      &QAction::triggered, this, [this] { ZoomtoFitonScreen1Click(); });
  connect(add(ToolBar1, "ToolButtonZoomSelection", ToolBarIcon(TToolBarArt::ZoomSelection), "Zoom in to selected area",
              true),
          &QAction::triggered, this, [this] { view_->ToolButtonZoomSelectionClick(); });
  ScaleComboBox1 = new QComboBox(ToolBar1);
  ScaleComboBox1->setObjectName("ScaleComboBox1");
  for (const char* entry : kZoomEntries) ScaleComboBox1->addItem(entry);
  ScaleComboBox1->setMaxVisibleItems(20);
  // Set from code before the handler is connected; activated would not fire for it in any case, so
  // the view is not asked to zoom during construction.
  ScaleComboBox1->setCurrentIndex(kZoomEntry100);
  ScaleComboBox1->setMinimumWidth(72);
  connect(ScaleComboBox1, &QComboBox::activated, this, [this](int) { view_->ScaleComboBox1Click(); });
  ToolBar1->addWidget(ScaleComboBox1);
  ToolBar1->addSeparator();
  add(ToolBar1, "ToolButtonCalculate", ToolBarIcon(TToolBarArt::Calculate), "Calculate", false);
  add(ToolBar1, "ToolButtonConfigure", ToolBarIcon(TToolBarArt::Configure), "Configuration options", false);
  // Centre on Grid and App Screenshot are plain widgets in the bar, not actions of it.
  QToolButton* centre = new QToolButton(ToolBar1);
  centre->setObjectName("BitBtnCentreOnGrid");
  centre->setText("Centre on Grid");
  connect(centre, &QToolButton::clicked, this, [this] { view_->BitBtnCentreOnGridClick(); });
  // A tool bar shows or hides an embedded widget through the action that addWidget returns. The
  // action therefore gets a name of its own, by which FormShow finds it to hide the button.
  ToolBar1->addWidget(centre)->setObjectName("ActionCentreOnGrid");
  QToolButton* screenshot = new QToolButton(ToolBar1);
  screenshot->setObjectName("BitBtnAppScreenshot");
  screenshot->setText("App Screenshot");
  // Hidden by FormShow through this action name, as with the button before it.
  ToolBar1->addWidget(screenshot)->setObjectName("ActionAppScreenshot");

  // Calculate with the results buttons lined up right of it, then the
  // example buttons; the click-Calculate hint stands over the results
  // buttons, which are off in design mode.
  addToolBarBreak();
  auto* calculateBar = new TGradientToolBar("Calculate", this);
  calculateBar->setObjectName("ToolBarCalculate");
  calculateBar->setMovable(false);
  // No gaps between the buttons, so their fixed widths alone decide where each one stands.
  calculateBar->layout()->setSpacing(0);
  addToolBar(Qt::TopToolBarArea, calculateBar);
  // The buttons start disabled and unconnected and are found by name. Width differs per button
  // while the height is 26 for each, which keeps the row even.
  auto addButton = [calculateBar](const char* name, const char* caption, int width) {
    auto* button = new QPushButton(caption, calculateBar);
    button->setObjectName(name);
    button->setEnabled(false);
    button->setFixedSize(width, 26);
    calculateBar->addWidget(button);
    return button;
  };
  addButton("BitBtnCalculate", "Calculate", 110);
  addButton("BitBtnResultsTable", "Results Sheet", 96);
  addButton("BitBtnResultsPDF", "Results PDF", 96);
  addButton("BitBtnShowLog", "Show Log", 96);
  calculateBar->addSeparator();
  addButton("BitBtnLoadExamples", "Example Systems", 120);
  addButton("BitBtnNextExample", "Next Example", 120);

  addToolBarBreak();
  // The member is called ToolBarDrawing but the object name is ToolBar2; a lookup by name has to
  // use the latter.
  ToolBarDrawing = new QToolBar("Drawing", this);
  ToolBarDrawing->setObjectName("ToolBar2");
  ToolBarDrawing->setMovable(false);
  ToolBarDrawing->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Without this the palette colour set below would not be painted, as a widget does not fill its
  // background from its own palette by default.
  ToolBarDrawing->setAutoFillBackground(true);
  QPalette panel = ToolBarDrawing->palette();
  panel.setColor(QPalette::Window, FormColour(kPanelColour));
  ToolBarDrawing->setPalette(panel);
  addToolBar(Qt::TopToolBarArea, ToolBarDrawing);
}

// Builds the left panel and the drawing area side by side, then connects the tab strip, drawing
// view and scroll bars. ToolBarDrawing must already exist, as its buttons are added near the end
// of this method.
void TNetworkForm::BuildCentralArea() {
  auto* central = new QWidget(this);
  central->setObjectName("PanelMain");
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  PanelLeft = new QWidget(central);
  PanelLeft->setObjectName("PanelLeft");
  // The first status-bar panel has the same minimum width of 201, so change the two together to
  // keep them lined up.
  PanelLeft->setFixedWidth(201);
  PanelLeft->setAutoFillBackground(true);
  QPalette panel = PanelLeft->palette();
  panel.setColor(QPalette::Window, FormColour(kPanelColour));
  PanelLeft->setPalette(panel);
  auto* left = new QVBoxLayout(PanelLeft);
  left->setContentsMargins(6, 6, 6, 6);

  auto* units = new QGroupBox("Units", PanelLeft);
  units->setObjectName("GroupBoxUnits");
  auto* unitsRow = new QHBoxLayout(units);
  RadioButtonMetric = new QRadioButton("Metric", units);
  RadioButtonMetric->setObjectName("RadioButtonMetric");
  RadioButtonImperial = new QRadioButton("Imperial", units);
  RadioButtonImperial->setObjectName("RadioButtonImperial");
  // Metric is ticked before any handler is connected, so nothing is converted; FormShow may still
  // switch it when there is no defaults file.
  RadioButtonMetric->setChecked(true);
  unitsRow->addWidget(RadioButtonMetric);
  unitsRow->addWidget(RadioButtonImperial);
  left->addWidget(units);

  ComboBoxFluidZone = new QComboBox(PanelLeft);
  ComboBoxFluidZone->setObjectName("ComboBoxFluidZone");
  left->addWidget(ComboBoxFluidZone);

  // The panels join the same column below the unit buttons and the fluid zone list, so this call
  // has to follow those two.
  panels_->BuildPanels(PanelLeft, left);
  // The wheel over the panel scrolls it, and never zooms the drawing.
  KeepWheelInPanel(*PanelLeft);
  row->addWidget(PanelLeft);

  auto* drawingArea = new QWidget(central);
  drawingArea->setObjectName("PanelDrawingArea");
  auto* column = new QVBoxLayout(drawingArea);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* strip = new QWidget(drawingArea);
  strip->setObjectName("PanelDrawingToolBar");
  strip->setAutoFillBackground(true);
  QPalette stripColour = strip->palette();
  stripColour.setColor(QPalette::Window, FormColour(kPanelColour));
  strip->setPalette(stripColour);
  auto* stripRow = new QHBoxLayout(strip);
  // The tabs begin right of the left panel's handle, which stands over the
  // strip's left margin: it never covers a caption and is always clickable.
  stripRow->setContentsMargins(kLeftPanelHandleWidth, 2, 4, 0);
  TabControl1 = new TTabStrip(strip);
  // One tab exists from the start, before the tab controller touches the strip.
  TabControl1->addTab("No Name");
  TabControl1->setMinimumWidth(4 * TTabStrip::kTabWidth + 30);
  stripRow->addWidget(TabControl1);
  stripRow->addStretch(1);
  ImageCorvaneLogo = new QLabel("Corvane", strip);
  ImageCorvaneLogo->setObjectName("ImageCorvaneLogo");
  ImageCorvaneLogo->setStyleSheet("QLabel { color: #1F4E79; font-weight: bold; font-size: 16px; }");
  stripRow->addWidget(ImageCorvaneLogo);
  column->addWidget(strip);
  NetworkImage = new TDrawingView(drawingArea);
  // The stretch of 1 gives the view the height the strip leaves over; the row below does the same
  // with the width left of the fixed panel.
  column->addWidget(NetworkImage, 1);
  row->addWidget(drawingArea, 1);
  setCentralWidget(central);
  // Widgets created later are stacked over earlier siblings, so the handle is raised once the
  // drawing area exists.
  panels_->Widgets().PanelLeftMenuCollapse->raise();

  // These On... members are single callbacks, not signals: one handler each, and a later
  // assignment replaces it.
  TabControl1->OnTabPress = [this](int tab) { tabs_->TabControl1MouseDown(tab); };
  connect(TabControl1->SpeedButtonDeleteTab(), &QToolButton::clicked, this,
          [this] { tabs_->SpeedButtonDeleteTabClick(); });
  connect(TabControl1->SpeedButtonNewTab(), &QToolButton::clicked, this, [this] { tabs_->NewTab1Click(); });
  NetworkImage->OnWheel = [this](int delta) { view_->MouseWheel(delta); };
  NetworkImage->OnMousePress = [this](QMouseEvent* e) { edit_->NetworkImageMouseDown(e); };
  NetworkImage->OnMouseMove = [this](QMouseEvent* e) { edit_->NetworkImageMouseMove(e); };
  NetworkImage->OnMouseRelease = [this](QMouseEvent* e) { edit_->NetworkImageMouseUp(e); };
  BuildToolBarDrawing(*this, *edit_, *selection_, *commands_);
  // valueChanged is emitted for changes made by code as well as by the person, so the view also
  // hears of its own moves of the scroll bars.
  connect(NetworkImage->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { view_->ScrollBar1Change(); });
  connect(NetworkImage->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { view_->ScrollBar2Change(); });
}

// Creates the three panels that the state and the controllers later write to by index; the left
// one is StatusBarPanels[0].
void TNetworkForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  // Minimum widths by index. The third panel also has stretch 1, so it takes the remaining width
  // while the first two keep theirs.
  static constexpr std::array<int, 3> kWidths = {201, 130, 650};
  for (std::size_t i = 0; i < StatusBarPanels.size(); ++i) {
    auto* label = new QLabel(" ", bar);
    label->setObjectName(QString("StatusBarPanel%1").arg(i));
    label->setMinimumWidth(kWidths[i]);
    label->setFrameShape(QFrame::StyledPanel);
    bar->addWidget(label, i == 2 ? 1 : 0);
    StatusBarPanels[i] = label;
  }
}

// The first half of the start-up, run by the constructor while the window is still hidden. The
// menus, bars and central area come first, because the controllers' own build steps add to them
// and WireAcrossControllers then looks up the results by name.
void TNetworkForm::FormCreate() {
  // Leaves the second half, FormInitialise, to the first show.
  formInitialised_ = false;
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->setApplicationName("Corvane");
  setWindowTitle(QString::fromStdString(state_->MainWindowTitle));
  BuildMenus();
  BuildToolBars();
  BuildCentralArea();
  BuildStatusBar();
  pdf_->BuildCommands();
  outputs_->BuildMenus();
  help_->BuildMenus();
  selection_->BuildMenusAndToolButtons();
  BuildCommandsWidgets(*this, *state_, *prompt_, *commands_);
  calculate_->BuildWidgets();
  // Comes after the last of the build steps: any action not yet created would be skipped.
  WireAcrossControllers();
  // Neither timer is started here. The autosave one starts in FormShow with the interval from the
  // options, so it cannot fire before the networks are set up.
  TimerAutoSave = new QTimer(this);
  TimerAutoSave->setObjectName("TimerAutoSave");
  connect(TimerAutoSave, &QTimer::timeout, this, [this] { files_->TimerAutoSaveTimer(); });
  TimerTabControl = new QTimer(this);
  TimerTabControl->setObjectName("TimerTabControl");
  // Fires once per start, so whoever wants it again has to start it again.
  TimerTabControl->setSingleShot(true);
  connect(TimerTabControl, &QTimer::timeout, this, [this] { tabs_->TimerTabControlTimer(); });
  state_->MetaFileScale = 1.0;
  view_->CentreView();
  tabs_->NewTabSetPosition(1);
  // A size for the time before the first show, when the window is fitted to the screen instead.
  resize(1280, 800);
}

// For example, a work area of 1920 by 1040 with frame margins of 8 left, 31 top, 8 right and 8
// bottom gives a client area of 1904 by 1001. If the margins are not known yet they count as zero,
// the client area gets the whole 1920 by 1040, and moveEvent fits it again.
void TNetworkForm::setWindowSizeToAvailableScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The frame (caption and borders) fills the work area: it is placed at the
  // work area's corner and the client area is the work area less the frame's
  // margins, as far as they are known yet (see moveEvent).
  const QRect work = screen->availableGeometry();
  // There is no window handle until the native window has been created; empty margins are used
  // until then.
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  // Recorded before move() is called, because that call can bring a nested moveEvent, which
  // compares against this value and then finds nothing new.
  fittedFrameMargins_ = frame;
  // Zero margins mean the frame is not known, so another fit is wanted. Once real margins have
  // been used the flag stays off, and the person can move the window without it snapping back.
  fitFrameToWorkArea_ = frame.isNull();
  move(work.topLeft());
  resize(work.size().shrunkBy(frame));
  // Applies the new size to the child widgets at once, so that the code run next sees their real
  // sizes and not those from before the resize.
  if (layout() != nullptr) layout()->activate();
}

void TNetworkForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // A window manager gives the frame's margins once it has framed the window,
  // which moves the client area: the window is fitted again with them.
  if (fitFrameToWorkArea_ && windowHandle() != nullptr && windowHandle()->frameMargins() != fittedFrameMargins_)
    setWindowSizeToAvailableScreen();
}

// The second half of the start-up, run once the window has its size. It resets the state and every
// tab, then reads the recent files, the program tables and the defaults file in that order; the
// defaults come last because they are written into the current network, which the loop here
// clears.
void TNetworkForm::FormInitialise() {
  TWindowState& s = *state_;
  // Set at the very start, so a show event that arrives while a message box or the loading is
  // running does not begin the start-up a second time.
  formInitialised_ = true;
  ++formInitialisedCount_;
  s.AutoSaveFailed = false;
  const TUserLocale locale = context_->Locale.UserLocale();
  // Set before the files and tables are read and before any number is shown, so that one separator
  // is in force from the start.
  SetDecimalSeparator(locale.DecimalSeparator);
  s.ScreenPixelsPerInch = logicalDpiY();
  LoadCursorSlots();
  UpdateLogoVisibility();
  s.MainWindowTitle = kMainWindowTitle;
  setWindowTitle(QString::fromStdString(s.MainWindowTitle));
  s.ResultsMode = false;
  ShowSplashLoadInfo("Loading Database Files...");
  // Gives tab i network i, so that tabs and networks begin paired one to one. CentreView leaves
  // its result in the shared offsets, which are then copied to the tab; without the copy,
  // switching to that tab would bring back other offsets.
  for (int i = 1; i <= kMaxTabs; ++i) {
    s.Network(i).Clear();
    s.Tab(i).NetworkIndex = i;
    tabs_->SaveNetworkTab(i);
    view_->CentreView();
    s.Tab(i).MetaFileOffsetX = s.MetaFileOffsetX;
    s.Tab(i).MetaFileOffsetY = s.MetaFileOffsetY;
  }
  s.CurrentTabIndex = 1;
  // The index and the pointer describe the same tab and have to be changed together: code that
  // uses CurrentNetwork does not look at the index.
  s.CurrentNetwork = &s.NetworkOfTab(1);
  tabs_->NewTabSetPosition(1);
  s.ClipboardNetwork->Clear();
  context_->Ports.ResultsLogForm->SetMemoLogVisible(true);
  s.ClipboardFilled = false;
  StatusBarPanels[0]->setText(" ");
  StatusBarPanels[1]->setText(" ");
  edit_->SetAddPipeStatusBarTextAsNeeded();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingPipeAdd;
  // The fresh states object replaces the drawing tool as well, so the pipe tool is set again in it
  // on the next line.
  s.CurrentNetworkStates = TNetworkStates{};
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingPipeAdd;
  view_->NetWorkImageRescaleFromIndex(view_->ZoomEntry(), 2, true);
  edit_->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(s.CurrentNetworkStates, true);
  s.ActionLog->Clear();
  panels_->UpdatePanelsNode(0);
  panels_->UpdatePanelsPipe(0);
  // No file belongs to the system yet, so UpdateCaption would show the title alone.
  s.CurrentFilename.clear();
  s.CurrentFileDir.clear();
  s.RecentFileStrings.LoadFile(context_->Prompt, options_.DataFolderError);
  // The seeding's failure is told once: by the recent files warning where it
  // left that folder missing, else here, before the tables are read.
  if (!options_.DataFolderError.empty() && DirExists(Folders().UserFolder(TDataFolder::RecentFiles)))
    context_->Prompt.Warning(SeedingFailedMessage(options_.DataFolderError));
  // Follows the loading of the list, which the menu entries are filled from.
  files_->ShowRecentFileStringsOnMenu();
  files_->RemoveLeftoversOfEndedSaves();
  s.AskBeforeUnitChange = true;
  s.SuppressUnitCommands = false;
  commands_->UpdateFluidDisplay(true);
  commands_->UpdateDrawingMenuFromNetwork();
  s.lastFreeTextColor = 0;
  s.lastFreeTextSize = 10;
  s.lastFreeTextStyle = TFontStyles{};
  s.lastFreeTextAngle = 0;
  // The lambda passes progress texts to the splash; with no splash they are dropped. Problems go
  // through the context's prompt, which closes the splash first.
  LoadProgramTables(
      Folders(), *s.FittingsCatalogue, *s.PipeNominalSizeSet, s.PipeTablesFolder, context_->Prompt,
      [this](const std::string& text) { ShowSplashLoadInfo(text); }, options_.SeededTables);
  // These four settings are put in place before the defaults file is read, so that what the file
  // holds is read over them and not the other way round.
  s.CurrentNetwork->ConfigOptions.OverrideDecimalsOnSystemDrawing = false;
  s.CurrentNetwork->ConfigOptions.OverrideDecimalsOnResultsSheet = false;
  s.CurrentNetwork->ConfigOptions.OverrideDecimalsOnPDFReport = false;
  s.CurrentNetwork->ConfigOptions.UnitAttributePostDecimalPlaces = DefaultUnitAttributeDecimals;
  // -1 lies outside 1 to kMaxTabs and so means the current network, here that of tab 1.
  LoadDefaultConfigFromFile(-1);
  // Comes after the defaults are read, so the options applied are the final ones.
  commands_->ApplyConfigEditorOptions();
}

// Does not let a standard exception out: a defaults file that cannot be read leaves the network
// with the built-in defaults, and the start-up goes on.
void TNetworkForm::LoadDefaultConfigFromFile(int TheNetworkIndex) {
  TWindowState& s = *state_;
  s.DefaultsFileFound = false;
  // Index 1 picks network 1; 0, -1 or anything above kMaxTabs picks the current network, so no
  // index reaches outside the array.
  TNetwork& target =
      TheNetworkIndex >= 1 && TheNetworkIndex <= kMaxTabs ? s.Network(TheNetworkIndex) : *s.CurrentNetwork;
  try {
    const std::filesystem::path file = TNetwork::DefaultConfigOptionsFileName();
    // With the error code, exists() reports a failed check as false and does not throw, so such a
    // file is treated as absent: the target is left as it is and DefaultsFileFound stays false.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    // Set before the reading starts, so a file that exists but fails to load still counts as
    // found, and FormShow does not choose units by territory.
    s.DefaultsFileFound = true;
    target.LoadDefaultConfigOptionsFile(file, context_->Prompt);
  } catch (const std::exception&) {
    // The load may have stopped halfway, so the options are reset as a whole and no mixture of
    // read and old values remains.
    target.ResetDefaultConfigOptions();
  }
}

// Shows the splash, fits and initialises the window if that has not been done, then opens the
// files and starts the autosave.
void TNetworkForm::FormShow() {
  TWindowState& s = *state_;
  // A wait of zero or less is skipped.
  if (options_.ShowWaitMs > 0) Clock().Wait(options_.ShowWaitMs);
  UpdateLogoVisibility();
  if (!formInitialised_) {
    if (options_.ShowSplash) {
      // The window is the splash's parent, so Qt deletes it with the window. The pointer is kept
      // after the splash closes and About1Click uses the same form again.
      SplashScreenForm = new TSplashScreenForm(this);
      SplashScreenForm->ShowSplash();
      // Connected once, when the form is made. The timer is stopped first because a repeating
      // timer would otherwise go on firing at a closed splash.
      connect(SplashScreenForm->TimerSplashOff, &QTimer::timeout, SplashScreenForm, [this] {
        SplashScreenForm->TimerSplashOff->stop();
        SplashScreenForm->FormCloseDown();
      });
    }
    // Done before FormInitialise, which centres and scales the drawing and so needs the final size
    // of the view.
    setWindowSizeToAvailableScreen();
    FormInitialise();
    // Closed as soon as loading ends, without waiting for its timer.
    if (SplashScreenForm != nullptr) SplashScreenForm->FormCloseDown();
    if (QAction* a = findChild<QAction*>("ActionCentreOnGrid")) a->setVisible(false);
    if (QAction* a = findChild<QAction*>("ActionAppScreenshot")) a->setVisible(false);
  }
  // Follows FormInitialise, which clears the networks: files opened earlier would be lost.
  // Messages from a failed load then also find the window ready behind them.
  files_->OpenCommandLineFiles(options_.Arguments, options_.ToolkitOptionsNamingFiles);
  // Started once the files are open, so the first autosave comes a full interval after them.
  TimerAutoSave->start(options_.AutoSaveIntervalMs);
  if (QPushButton* b = findChild<QPushButton*>("BitBtnLoadExamples")) b->setVisible(!s.ResultsMode);
  if (QPushButton* b = findChild<QPushButton*>("BitBtnNextExample")) b->setVisible(!s.ResultsMode);
  // Applies when no defaults file exists. The user's territory then decides: inch and the Imperial
  // button for an imperial one, metre and Metric for the others.
  if (!s.DefaultsFileFound) {
    const bool imperial = context_->Locale.UserLocale().ImperialTerritory;
    s.CurrentNetwork->ConfigOptions.UnitOfLength = imperial ? TUnit::unt_inch : TUnit::unt_m;
    commands_->SetUnitRadioButtons(!imperial);
  }
  // The units and the network may just have changed, so the drawing and then the fluid display are
  // brought up to date.
  view_->RefreshScreen(true);
  commands_->UpdateFluidDisplay(true);
}

// Qt also sends a show event when a minimised window is restored; the flag keeps FormShow, with
// its file opening, to the first one.
void TNetworkForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!formInitialised_) FormShow();
}

// Returns true when the window may close. Nothing is asked when no tab has changes.
bool TNetworkForm::FormCloseQuery() {
  TWindowState& s = *state_;
  // The shown tab's states live in the current state while it is being worked on, so they are
  // stored to the tab first; otherwise its latest changes would be missed by the count.
  tabs_->SaveNetworkTab(s.CurrentTabIndex);
  // For example, with three tabs of which 2 and 3 have changes, two are counted. Shown tab 2 gives
  // the question naming this system and another; shown tab 1 gives the one naming just another
  // tab.
  int counted = 0;
  for (int i = 1; i <= s.TabCount; ++i)
    if (s.Tab(i).NetworkStates.SystemUpdatedSinceLoad) ++counted;
  if (counted == 0) return true;
  const bool shown = s.Tab(s.CurrentTabIndex).NetworkStates.SystemUpdatedSinceLoad;
  const char* question = !shown         ? kCloseQuestionOther
                         : counted == 1 ? kCloseQuestionShown
                                        : kCloseQuestionShownAndOther;
  return context_->Prompt.YesNo(question);
}

// Runs after the close is agreed. A timer still running could otherwise call an autosave or a tab
// change while the window is going away.
void TNetworkForm::FormClose() {
  TimerAutoSave->stop();
  TimerTabControl->stop();
  if (SplashScreenForm != nullptr) SplashScreenForm->TimerSplashOff->stop();
}

// Ignoring the event is what keeps the window open in Qt. close() from code arrives here too, so
// the question is asked then as well.
void TNetworkForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TNetworkForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateLogoVisibility();
}

// Shows the logo from a width of 1400 up and hides it at 1399 and below, leaving the room to the
// tabs. The null test covers a resize before the central area is built.
void TNetworkForm::UpdateLogoVisibility() {
  if (ImageCorvaneLogo == nullptr) return;
  ImageCorvaneLogo->setVisible(width() > 1399);
}

// Gets wheel events that no child widget took and zooms with them as the drawing view does. Qt
// gives the angle in eighths of a degree, so one notch of a common wheel is 120, positive when
// turned away from the person.
void TNetworkForm::wheelEvent(QWheelEvent* event) {
  view_->MouseWheel(event->angleDelta().y());
  event->accept();
}

// Escape is handled here and goes no further; other keys keep Qt's normal handling.
void TNetworkForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    FormKeyPressEscape();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// The modifiers must be exactly Control, so Ctrl+Shift+C does not match, and neither does letting
// go of Control before C. The event still goes on to the base class.
void TNetworkForm::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) FormKeyUpCopy();
  QMainWindow::keyReleaseEvent(event);
}

// Ignored while a calculation runs, so that the edit state is not changed under it.
void TNetworkForm::FormKeyPressEscape() {
  if (state_->Calculating) return;
  edit_->RightButtonAction();
}

void TNetworkForm::FormKeyUpCopy() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(panels_->InfoClipboardText()));
}

// Uses the splash form as the about box. If the start-up already made one, its timer is connected;
// connecting again would run the close-down twice, so that happens just for a newly made form.
void TNetworkForm::About1Click() {
  if (SplashScreenForm == nullptr) {
    SplashScreenForm = new TSplashScreenForm(this);
    connect(SplashScreenForm->TimerSplashOff, &QTimer::timeout, SplashScreenForm, [this] {
      SplashScreenForm->TimerSplashOff->stop();
      SplashScreenForm->FormCloseDown();
    });
  }
  SplashScreenForm->ShowSplash();
  // Closes the box by itself after 6000 ms, that is 6 seconds; another click while it is open
  // starts the time anew.
  SplashScreenForm->TimerSplashOff->start(6000);
}

// The timer is stopped before the first message, because a message box runs its own event loop in
// which an autosave could still fire and store a system left in a broken state.
void TNetworkForm::GlobalExceptionHandler(const std::string& ErrorMessage) {
  TimerAutoSave->stop();
  state_->AutoSaveStopped = true;
  context_->Prompt.Error(ErrorMessage);
  // Offered between the error and the closing message, while the state is still in memory.
  files_->OfferCrashBackup();
  context_->Prompt.Information(kApplicationClosesMessage);
  // Goes through closeEvent, so the question about unsaved changes is asked here too.
  close();
}

// With a title of T and a current file of plant.cvn in some folder, the caption becomes "T -
// plant.cvn". With no name, or one made of spaces, it is just T, without a dangling dash.
void TNetworkForm::UpdateCaption() {
  const std::string name = FileNamePart(state_->CurrentFilename);
  std::string caption = state_->MainWindowTitle;
  if (!name.empty() && name.find_first_not_of(' ') != std::string::npos) caption += " - " + name;
  setWindowTitle(QString::fromStdString(caption));
}

// Does nothing during a calculation, so the catalogue's contents do not change while one is
// running.
void TNetworkForm::ReloadFittingsCatalogue() {
  if (state_->Calculating) return;
  LoadFittingsCatalogue(Folders(), *state_->FittingsCatalogue, context_->Prompt);
}

// Without a splash, for example when the options turn it off, the text is simply dropped.
void TNetworkForm::ShowSplashLoadInfo(const std::string& Text) {
  if (SplashScreenForm != nullptr) SplashScreenForm->ShowSplashLoadInfo(Text);
}

// What a dialog changed is drawn before the dialog goes on.
void TNetworkForm::DialogChanged(TChange what) {
  // Reported to the shown tab's document first, so that the drawing forced by the next line
  // already takes the change into account.
  state_->CurrentDocument().DialogChanged(what);
  screen_->DrawNow();
}

IGridEdits& TNetworkForm::GridEdits() { return *gridEdits_; }
// Returns the document of the tab shown at the moment of the call, so ask again after a tab change
// and do not keep the reference.
ISettingsEdits& TNetworkForm::SettingsEdits() { return state_->CurrentDocument(); }
void TNetworkForm::ZoomtoPipe() { view_->ZoomtoPipe(); }

// Uses the frame geometry, which includes the caption and borders, so a dialog placed by it lines
// up with the window's visible edge and not with its client area.
TWindowGeometry TNetworkForm::MainWindowFrame() const {
  const QRect frame = frameGeometry();
  return TWindowGeometry{frame.left(), frame.top(), frame.width(), frame.height()};
}

// Gives 0 when the panel has not been built yet; NetworkImageWidth does the same for the view.
int TNetworkForm::PanelLeftWidth() const { return PanelLeft != nullptr ? PanelLeft->width() : 0; }

int TNetworkForm::NetworkImageWidth() const { return NetworkImage != nullptr ? NetworkImage->width() : 0; }

void TNetworkForm::HidePanelResultInfo() { panels_->HidePanelResultInfo(); }

void TNetworkForm::EnableTabControl1() {
  if (TabControl1 != nullptr) TabControl1->setEnabled(true);
}

// Passes back the commands controller's answer, so the caller can tell from the result what became
// of the change.
bool TNetworkForm::ChangeUnitsPreset(bool Metric) { return commands_->WindowUnitPreset(Metric); }
void TNetworkForm::ZoomtoNode() { view_->ZoomtoNode(); }
// The menu entry, the tool button and ToolButton6's neighbour ZoomtoFitonScreen2 share this one
// way in, so a change here reaches them together.
void TNetworkForm::ZoomtoFitonScreen1Click() { view_->ZoomtoFitonScreen1Click(); }
void TNetworkForm::SetIsometricDrawingMode() { commands_->SetIsometricDrawingMode(); }
void TNetworkForm::SetStandardDrawingMode() { commands_->SetStandardDrawingMode(); }
double TNetworkForm::GetMetaFileScaling() const { return view_->NetworkDrawing().GetMetaFileScaling(); }
void TNetworkForm::FileNewClick() { files_->FileNewClick(); }
void TNetworkForm::ClickCalculateTextOnOff() { calculate_->ClickCalculateTextOnOff(); }
void TNetworkForm::ApplyConfigEditorOptions() { commands_->ApplyConfigEditorOptions(); }
void TNetworkForm::UpdateDrawingMenuFromNetwork() { commands_->UpdateDrawingMenuFromNetwork(); }
void TNetworkForm::UpdateNominalPipeSizes() { commands_->UpdateNominalPipeSizes(); }
void TNetworkForm::StatusBarShowCalculationEngine() { calculate_->StatusBarShowCalculationEngine(); }
void TNetworkForm::StatusBarShowPipe(int ThePipeId) { calculate_->StatusBarShowPipe(ThePipeId); }
void TNetworkForm::StatusBarShowNode(int TheNodeId) { calculate_->StatusBarShowNode(TheNodeId); }
void TNetworkForm::StatusBarShowPump(int ThePipeId) { calculate_->StatusBarShowPump(ThePipeId); }
void TNetworkForm::StatusBarShowFitting(int ThePipeId) { calculate_->StatusBarShowFitting(ThePipeId); }
bool TNetworkForm::IsActiveSelection() const { return edit_->IsActiveSelection(); }
void TNetworkForm::DisplayActiveSelectionMessage(const std::string& InvalidActionString) {
  edit_->DisplayActiveSelectionMessage(InvalidActionString);
}
bool TNetworkForm::IsSelectionModeEnabled() const { return edit_->IsSelectionModeEnabled(); }
void TNetworkForm::PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh) {
  outputs_->PrintImageDisplayedOnScreen(PageHeading, PagesWide, PagesHigh);
}
void TNetworkForm::PrintSetup2Click() { outputs_->PrintSetup2Click(); }
// ImageFilename and Success are outputs filled in by the outputs controller; the caller reads them
// after the call, as nothing is returned.
void TNetworkForm::GenerateAppScreenshot(const std::string& CVNFilename, const std::string& ImageFolder,
                                         TColor BorderColor, int BorderWidth, std::string& ImageFilename,
                                         bool& Success) {
  outputs_->GenerateAppScreenshot(CVNFilename, ImageFolder, BorderColor, BorderWidth, ImageFilename, Success);
}

}  // namespace corvane
