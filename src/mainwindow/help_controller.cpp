/*
 * Builds the window's Documentation, License and Help menu entries, wires the example commands and
 * the logo, and answers them by opening guides, the web site, the license form or example systems.
 * BuildMenus only connects handlers; the work happens later, when an entry is triggered. The
 * constructor hands the example browser a callback that resets the window after a load, and Link
 * supplies the other controllers, so Link has to run before an example command is used. The
 * example commands share the window state in the context, above all the current network and its
 * states.
 */
#include "mainwindow/help_controller.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <filesystem>
#include <functional>

#include "engineering/folders.h"
#include "engineering/maker_addresses.h"
#include "mainwindow/examples_form.h"
#include "mainwindow/pdf_controller.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The product logo opens the web site when clicked.
class TClickFilter : public QObject {
 public:
  // The parent owns the filter, so a filter created on the logo is deleted together with it.
  TClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

 protected:
  // Acts on the release of whichever mouse button, then returns the base class result, which is
  // false, so the watched widget still receives the event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) onClick_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

std::string WebBrowserFailureMessage() { return std::string("Cannot find web browser to view ") + kMakerWebUrl; }

THelpController::THelpController(TMainWindowContext& context, TMainWindowWidgets& widgets)
    : c_(context), w_(widgets), examples_(std::make_unique<TExamplesForm>(context, widgets.Window)) {
  examples_->SetAfterLoad([this] { AfterExampleLoaded(); });
}

void THelpController::Link(const THelpLinks& links) {
  links_ = links;
  examples_->SetFiles(links.Files);
}

// Defined here because deleting the browser needs the complete TExamplesForm type, which
// examples_form.h supplies.
THelpController::~THelpController() = default;

// Finds the form's actions and buttons by object name and does nothing at all, not even for the
// logo, when there is no "Help1" menu. Call it once: a second call would connect the handlers
// again, and one click on the next-example button would then advance by two.
void THelpController::BuildMenus() {
  QMainWindow& form = *w_.Window;
  // The menu owns the new action but does not show it yet; the caller chooses its place with
  // addAction or insertAction.
  auto add = [&form](QMenu* menu, const char* name, const QString& caption, auto handler) {
    QAction* action = new QAction(caption, menu);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, &form, handler);
    return action;
  };
  auto guide = [this, add](QMenu* menu, TGuide which) {
    const TGuideDocument& document = GuideDocument(which);
    return add(menu, document.Handler, document.Caption, [this, which] { OpenGuide(which); });
  };

  QMenu* help = form.findChild<QMenu*>("Help1");
  if (help == nullptr) return;
  for (const char* placeholder : {"Documentation1", "LicenseAgreement1"})
    if (QAction* action = form.findChild<QAction*>(placeholder)) {
      // The entry leaves the menu at once, while deleteLater postpones its destruction to the
      // event loop.
      help->removeAction(action);
      action->deleteLater();
    }

  auto* documentation = new QMenu("&Documentation", &form);
  documentation->setObjectName("DocumentationMenu");
  documentation->addAction(guide(documentation, TGuide::QuickStartGuide));
  documentation->addAction(guide(documentation, TGuide::UserGuide));
  documentation->addSeparator();
  documentation->addAction(guide(documentation, TGuide::NonCompressibleResultsVerification));
  documentation->addAction(guide(documentation, TGuide::CompressibleResultsVerification));
  documentation->addAction(guide(documentation, TGuide::CompressibleFlowEquations));
  documentation->addSeparator();
  documentation->addAction(guide(documentation, TGuide::Brochure));
  form.menuBar()->insertMenu(help->menuAction(), documentation);

  auto* license = new QMenu("License", &form);
  license->setObjectName("LicenseMenu");
  license->addAction(
      add(license, "ViewLicenseAgreement1", "View License Agreement", [this] { ViewLicenseAgreement1Click(); }));
  // Also inserted directly before Help, so License lands between Documentation and Help.
  form.menuBar()->insertMenu(help->menuAction(), license);

  // Taken after the placeholders are gone, so it cannot point to one of them. Inserting each entry
  // before this same action keeps them in the order of the code, above the older entries; with an
  // empty menu it is null and insertAction appends.
  QAction* before = help->actions().isEmpty() ? nullptr : help->actions().first();
  QAction* contents = add(help, "Contents1", "Open Quick Start Guide PDF", [this] { Contents1Click(); });
  contents->setShortcut(QKeySequence(Qt::Key_F1));
  QAction* index = add(help, "Index1", "Open User Guide PDF", [this] { Index1Click(); });
  index->setShortcut(QKeySequence(Qt::Key_F2));
  help->insertAction(before, contents);
  help->insertAction(before, index);
  help->insertSeparator(before);
  help->insertAction(
      before, add(help, "ReviewExampleSystems1", "Load Example Systems", [this] { ReviewExampleSystems1Click(); }));
  help->insertAction(before, guide(help, TGuide::ExampleStepByStep));
  help->insertSeparator(before);
  help->insertAction(before,
                     add(help, "OpenWebSite1", QString("Go to ") + kMakerWebAddress, [this] { OpenWebSite1Click(); }));

  if (QAction* examples = form.findChild<QAction*>("ExampleSystems1")) {
    // From here on the action is found only under its new name.
    examples->setObjectName("OpenExamples1");
    examples->setText("Open Examples...");
    examples->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O));
    examples->setEnabled(true);
    QObject::connect(examples, &QAction::triggered, &form, [this] { OpenExamples1Click(); });
  }
  if (QAction* next = form.findChild<QAction*>("NextExample1")) {
    next->setEnabled(true);
    QObject::connect(next, &QAction::triggered, &form, [this] { BitBtnNextExampleClick(); });
  }
  if (auto* button = form.findChild<QPushButton*>("BitBtnLoadExamples")) {
    button->setEnabled(true);
    QObject::connect(button, &QPushButton::clicked, &form, [this] { BitBtnLoadExamplesClick(); });
  }
  if (auto* button = form.findChild<QPushButton*>("BitBtnNextExample")) {
    button->setEnabled(true);
    QObject::connect(button, &QPushButton::clicked, &form, [this] { BitBtnNextExampleClick(); });
  }
  if (w_.ImageCorvaneLogo != nullptr) {
    w_.ImageCorvaneLogo->setCursor(Qt::PointingHandCursor);
    w_.ImageCorvaneLogo->installEventFilter(new TClickFilter(w_.ImageCorvaneLogo, [this] { ImageCorvaneLogoClick(); }));
  }
}

void THelpController::OpenGuide(TGuide guide) {
  const fs::path file = Folders().ShippedFolder(TDataFolder::Documents) / GuideDocument(guide).FileName;
  // With the error code, a path that cannot be examined throws nothing and counts as a missing
  // guide.
  std::error_code ec;
  // The desktop starts a viewer even for a file that is not there, so a
  // missing guide is told here; a guide that is there but that no viewer
  // opened is told as the PDF commands tell it.
  if (!fs::is_regular_file(file, ec)) {
    c_.Prompt.Information(GuideFailureMessage(guide));
  } else if (c_.Desktop == nullptr || !c_.Desktop->OpenFile(file.string())) {
    c_.Prompt.Information(PdfCannotBeViewedMessage(file.string()));
  }
}

void THelpController::OpenWebSite1Click() {
  if (c_.Desktop == nullptr || !c_.Desktop->OpenUrl(kMakerWebUrl)) c_.Prompt.Information(WebBrowserFailureMessage());
}

void THelpController::ViewLicenseAgreement1Click() { c_.Ports.FormLicenseFile->OpenForm(true); }

// Brings the window in line with the network just loaded. SuppressUnitCommands stays raised from
// before the unit buttons are set until the last line, so an early return added in between would
// leave it on.
void THelpController::AfterExampleLoaded() {
  TWindowState& s = c_.State;
  w_.StatusBarPanels[2]->setText(" ");
  links_.View->ZoomtoFitonScreen1Click();
  links_.Selection->ClearNetworkStates(s.CurrentNetworkStates);
  c_.Document().Unchanged(kEverything);
  c_.Ports.PrintingForm->SetEditPageHeading(std::string());
  s.SuppressUnitCommands = true;
  links_.Commands->SetUnitRadioButtonsFromNetwork();
  s.CurrentNetwork->UpdateNominalPipeSizes(*s.PipeNominalSizeSet);
  links_.Modes->SetDesignMode();
  // Turns back on what both example commands turn off before they load.
  s.AskBeforeUnitChange = true;
  s.SuppressUnitCommands = false;
}

void THelpController::OpenExamples1Click() {
  TWindowState& s = c_.State;
  // The question is asked only when there are changes since the load. A refusal skips the browser,
  // but the zoom, menu update and announcement below still run.
  if (!s.CurrentNetworkStates.SystemUpdatedSinceLoad || c_.Prompt.YesNo(kLoadExampleQuestion)) {
    s.AskBeforeUnitChange = false;
    s.ActionLog->Clear();
    bool loaded = false;
    c_.Ports.ExamplesForm->OpenForm(*s.CurrentNetwork, loaded, true);
  }
  links_.View->ZoomtoFitonScreen1Click();
  links_.Commands->UpdateDrawingMenuFromNetwork();
  c_.Document().Announce(kEverything);
}

void THelpController::BitBtnNextExampleClick() {
  TWindowState& s = c_.State;
  if (s.CurrentNetworkStates.SystemUpdatedSinceLoad && !c_.Prompt.YesNo(kNextExampleQuestion)) return;
  c_.Document().Unchanged();
  TExamplesForm& browser = *examples_;
  // A reference, so the step below is stored in the browser; liquids (tab 0) and gases each keep
  // their own position.
  int& index = browser.TabControlExampleSystems->currentIndex() == 0 ? browser.ExampleLiquidsItemIndex
                                                                     : browser.ExampleGasesItemIndex;
  ++index;
  if (index < 0) index = 0;
  // Wraps to the first example: with 12 files, index 11 becomes 12, exceeds 11 and returns to 0.
  // An empty list also gives 0.
  if (index > browser.ListBoxFilenames->count() - 1) index = 0;
  s.AskBeforeUnitChange = false;
  s.ActionLog->Clear();
  bool loaded = false;
  browser.OpenForm(*s.CurrentNetwork, loaded, false);
  // A list widget without a current row reports -1, and then nothing is loaded.
  if (browser.ListBoxFilenames->currentRow() >= 0) browser.BitBtnLoadClick();
  TNetworkStates& states = s.CurrentNetworkStates;
  states.CurrentNodeIdSelected = 0;
  states.CurrentPipeIdSelected = 0;
  // The first-click ids must be -1 while ToolButtonCursorArrowClick runs and are set to 0 only
  // after it, so keep both resets on their own side of the call.
  states.NodeIdClick1 = -1;
  states.PipeIdClick1 = -1;
  links_.Selection->ToolButtonCursorArrowClick();
  states.NodeIdClick1 = 0;
  states.NodeIdClick2 = 0;
  states.PipeIdClick1 = 0;
  states.PipeIdClick2 = 0;
  if (states.RubberBand) links_.Input->StopRubberBandingAsNeeded();
  links_.View->ZoomtoFitonScreen1Click();
  links_.Commands->UpdateDrawingMenuFromNetwork();
  // The drawing pass places the labels that zoom to fit measures.
  c_.Document().Announce(kEverything);
  c_.Screen->DrawNow();
  links_.View->ZoomtoFitonScreen1Click();
}

}  // namespace corvane
