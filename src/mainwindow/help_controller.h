#pragma once

// Help, documentation and examples: the guides in the Documents folder, the
// web site and the licence agreement, and the example systems loaded into the
// shown tab from the example browser or one after another with Next Example.

#include <memory>
#include <string>

#include "mainwindow/commands_port.h"
#include "mainwindow/drawing_input_port.h"
#include "mainwindow/files_port.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/view_port.h"
#include "windowports/window_texts.h"

namespace corvane {

class TExamplesForm;

inline constexpr const char* kLoadExampleQuestion =
    "Any changes to the existing system that have not been saved will be lost.\r\rDo you wish to continue to load an "
    "example system?";
inline constexpr const char* kNextExampleQuestion =
    "Note: Existing data on current tab will not be saved.\r\rLoad Next Example System on current tab?\r";

std::string WebBrowserFailureMessage();

// The other parts help and the examples call.
struct THelpLinks {
  IViewPort* View = nullptr;
  IWorkingModes* Modes = nullptr;
  ICommandsDisplay* Commands = nullptr;
  ISelectionState* Selection = nullptr;
  IDrawingInput* Input = nullptr;
  IFiles* Files = nullptr;
};

class THelpController {
 public:
  THelpController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  ~THelpController();
  void Link(const THelpLinks& links);

  // Builds the Documentation, License and Help menu entries and wires the
  // example commands of the File menu and the left panel.
  void BuildMenus();

  // ---- Documents ----
  void OpenGuide(TGuide guide);
  void OpenQuickStartGuidePDF1Click() { OpenGuide(TGuide::QuickStartGuide); }
  void OpenUserGuidePDF1Click() { OpenGuide(TGuide::UserGuide); }
  void OpenNonCompressibleResultsVerificationPDF1Click() { OpenGuide(TGuide::NonCompressibleResultsVerification); }
  void OpenCompressibleResultsVerificationPDF1Click() { OpenGuide(TGuide::CompressibleResultsVerification); }
  void OpenCompressibleFlowEquationsPDF1Click() { OpenGuide(TGuide::CompressibleFlowEquations); }
  void OpenCorvaneBrochurePDF1Click() { OpenGuide(TGuide::Brochure); }
  void WalkThroughExample1Click() { OpenGuide(TGuide::ExampleStepByStep); }
  void Contents1Click() { OpenQuickStartGuidePDF1Click(); }
  void Index1Click() { OpenUserGuidePDF1Click(); }
  void OpenWebSite1Click();
  void ImageCorvaneLogoClick() { OpenWebSite1Click(); }
  void ViewLicenseAgreement1Click();

  // ---- Examples ----
  void OpenExamples1Click();
  void ReviewExampleSystems1Click() { OpenExamples1Click(); }
  void BitBtnLoadExamplesClick() { OpenExamples1Click(); }
  void BitBtnNextExampleClick();
  TExamplesForm& ExamplesForm() { return *examples_; }

 private:
  // The steps after an example was loaded into the shown tab.
  void AfterExampleLoaded();

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  THelpLinks links_;
  std::unique_ptr<TExamplesForm> examples_;
};

}  // namespace corvane
