#pragma once

// Recording stubs of the dialog ports: every call is written down with its
// arguments, and each stub answers from a list of scripted answers (Cancel
// once the list is empty, so nothing is written back unless asked for). The
// tests hand them to the main window for the dialogs they do not drive.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"

class QLabel;
class QWidget;

namespace corvane {

// The calls a stub received and the answers it still has to give.
class TStubRecorder {
 public:
  void Record(const std::string& call) { Calls.push_back(call); }
  // The next scripted answer (true for OK), false when none is left.
  bool Answer() {
    if (Answers.empty()) return false;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::vector<std::string> Calls;
  std::deque<bool> Answers;
};

class TStubResultsLogForm : public IResultsLogForm, public TStubRecorder {
 public:
  void OpenForm(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount, bool& ShowResultsTable,
                bool& ShowCreatePDF) override;
  ILogSink& MemoLog() override { return memoLog_; }
  ILogSink& PrivateLog() override { return privateLog_; }
  void SetMemoLogVisible(bool visible) override { MemoLogVisible = visible; }
  std::string LabelResultsMessage() const override { return label1_; }
  std::string LabelResultsMessage2() const override { return label2_; }
  void SetLabelResultsMessages(const std::string& first, const std::string& second) override {
    label1_ = first;
    label2_ = second;
  }
  void ShowModal() override;
  bool ResultsLogShowResultsTable() const override { return showResultsTable_; }
  bool ResultsLogShowCreatePDF() const override { return showCreatePdf_; }
  void SetResultsLogShowResultsTable(bool value) override { showResultsTable_ = value; }
  void SetResultsLogShowCreatePDF(bool value) override { showCreatePdf_ = value; }
  bool MemoLogVisible = false;

 private:
  bool showResultsTable_ = false;
  bool showCreatePdf_ = false;
  TMemoryLog memoLog_;
  TMemoryLog privateLog_;
  std::string label1_;
  std::string label2_;
};

class TStubFormResults : public IFormResults, public TStubRecorder {
 public:
  void SetNetwork(const TNetwork&) override { Record("SetNetwork"); }
  void UpdateResultsGrid() override { Record("UpdateResultsGrid"); }
  void ClearResultsGrid() override { Record("ClearResultsGrid"); }
  void DisplayRowWithSelectedId() override { Record("DisplayRowWithSelectedId"); }
  void DisplayRowWithPipeId(int id) override { Record("DisplayRowWithPipeId " + std::to_string(id)); }
  void DisplayRowWithNodeId(int id) override { Record("DisplayRowWithNodeId " + std::to_string(id)); }
  void PositionFormAsNeeded(const TNetwork&) override { Record("PositionFormAsNeeded"); }
  bool Visible() const override { return visible_; }
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  TWindowGeometry Geometry() const override { return geometry_; }
  int TabControlResultsGridIndex() const override { return tabIndex_; }
  void SetTabControlResultsGridIndex(int index) override { tabIndex_ = index; }
  std::array<int, 26> StringGridResultsColWidths() const override { return widths_; }
  void SetStringGridResultsColWidths(const std::array<int, 26>& widths) override { widths_ = widths; }
  void SetGeometry(const TWindowGeometry& geometry) { geometry_ = geometry; }
  void Restore() override { Record("Restore"); }
  void SetSelectionEventEnabled(bool enabled) override {
    Record(enabled ? "SelectionEventOn" : "SelectionEventOff");
    SelectionEventEnabled = enabled;
  }
  void PlaceGridCursor(int Col, int Row, int LeftCol, int TopRow) override {
    Record("PlaceGridCursor " + std::to_string(Col) + " " + std::to_string(Row) + " " + std::to_string(LeftCol) + " " +
           std::to_string(TopRow));
  }
  bool SelectionEventEnabled = true;

 private:
  bool visible_ = false;
  TWindowGeometry geometry_;
  int tabIndex_ = 0;
  std::array<int, 26> widths_{};
};

class TStubPipeDataForm : public IPipeDataForm, public TStubRecorder {
 public:
  void OpenForm(const TNetwork&, TPumpDatabase&, const TRect&) override { Record("OpenForm"); }
  bool IsFilteredByCriteria() const override { return FilteredByCriteria; }
  bool Visible() const override { return VisibleForm; }
  TWindowGeometry Geometry() const override { return GeometryForm; }
  bool VisibleForm = false;
  TWindowGeometry GeometryForm;
  // What the grid reports after it closes.
  bool FilteredByCriteria = false;
};

// OK hands back the pump (FixturePump copied in when asked); with
// DeleteNext the dialog's delete button is pressed instead.
class TStubPumpDataForm : public IPumpDataForm, public TStubRecorder {
 public:
  std::optional<TPumpEdit> OpenForm(TPumpDatabase&, const TPump& ThePump, int ThePipeId, const TPipe& ThePipe,
                                    const TNetwork& TheNetwork, bool ResultsMode) override;
  // With CopyFixture, OK in design mode copies FixturePump into the pump.
  TPump FixturePump;
  bool CopyFixture = false;
  bool DeleteNext = false;
  // On OK: what the dialog writes into the pump it hands back.
  std::function<void(TPumpEdit&)> WriteBack;
};

// OK hands back the pipe's fittings as WriteBack leaves them.
class TStubFittingManagerForm : public IFittingManagerForm, public TStubRecorder {
 public:
  std::optional<TFittingSet> OpenFittingManager(const TFittingSet& ThePipeFittingSet, int ThePipeId,
                                                const std::string& ThePipeName, int, bool ResultsMode,
                                                TFittingPosition FittingPosition) override {
    Record("OpenFittingManager " + std::to_string(ThePipeId) + " " + ThePipeName + " " + std::to_string(ResultsMode) +
           " " + std::to_string(static_cast<int>(FittingPosition)));
    if (!Answer()) return std::nullopt;
    TFittingSet fittings = ThePipeFittingSet;
    if (WriteBack) WriteBack(fittings);
    return fittings;
  }
  // On OK: what the manager writes into the fittings it hands back.
  std::function<void(TFittingSet&)> WriteBack;
};

// OK hands back the pipe's component, at its place, as WriteBack leaves it.
class TStubComponentPressureForm : public IComponentPressureForm, public TStubRecorder {
 public:
  std::optional<TComponentEdit> OpenForm(const TComponentPressure& TheComponentPressure, const TPipe& ThePipe,
                                         int ThePipeId, const TNetwork&, bool) override {
    Record("OpenForm " + std::to_string(ThePipeId));
    if (!Answer()) return std::nullopt;
    TComponentEdit edit;
    edit.Component.CopyComponentPressure(TheComponentPressure);
    edit.PositionPercentageAlongPipe = ThePipe.ComponentPressurePositionPercentageAlongPipe;
    if (WriteBack) WriteBack(edit.Component);
    return edit;
  }
  // On OK: what the dialog writes into the component it hands back.
  std::function<void(TComponentPressure&)> WriteBack;
};

// OK hands back the pipe's valve, at its place, as WriteBack leaves it.
class TStubFlowControlForm : public IFlowControlForm, public TStubRecorder {
 public:
  std::optional<TControlValveEdit> OpenForm(const TNetwork&, const TPipe& ThePipe, int ThePipeId, const TConfigOptions&,
                                            bool) override {
    Record("OpenForm " + std::to_string(ThePipeId));
    if (!Answer()) return std::nullopt;
    TControlValveEdit edit;
    edit.Valve.CopyFlowControl(ThePipe.FlowControl);
    edit.PositionPercentageAlongPipe = ThePipe.FlowControlPositionPercentageAlongPipe;
    if (WriteBack) WriteBack(edit.Valve);
    return edit;
  }
  // On OK: what the dialog writes into the valve it hands back.
  std::function<void(TFlowControl&)> WriteBack;
};

// OK hands back the pipe's size as WriteBack leaves it.
class TStubPipeDiameterDataForm : public IPipeDiameterDataForm, public TStubRecorder {
 public:
  std::optional<TPipeSizeEdit> OpenPipeDiameterManager(TPipeNominalSizeSet&, const TPipe& ThePipe, int ThePipeId,
                                                       bool Metric, bool DisplayChangeMaterial) override {
    Record("OpenPipeDiameterManager " + std::to_string(ThePipeId) + " " + std::to_string(Metric) + " " +
           std::to_string(DisplayChangeMaterial));
    if (!Answer()) return std::nullopt;
    TPipeSizeEdit size = PipeSizeOf(ThePipe);
    if (WriteBack) WriteBack(size);
    return size;
  }
  // On OK: the size and material the manager hands back.
  std::function<void(TPipeSizeEdit&)> WriteBack;
};

// The please-wait window: a frameless window with its message, shown
// without a modal loop.
class TStubFormMessage : public IFormMessage, public TStubRecorder {
 public:
  TStubFormMessage();
  ~TStubFormMessage() override;
  void ShowMessage(const std::string& text) override;
  void CloseMessage() override;
  // The window while it exists (made at the first message).
  QWidget* Window() const { return window_.get(); }

 private:
  std::unique_ptr<QWidget> window_;
  QLabel* label_ = nullptr;
};

class TStubConfigForm : public IConfigForm, public TStubRecorder {
 public:
  bool openForm(TConfigTabs TheTab, const TConfigOptions& TheConfigOptions, const TNetwork& TheNetwork, TPumpDatabase&,
                bool ResultsMode, bool TickSelectedPipes) override {
    Record("openForm " + std::to_string(static_cast<int>(TheTab)) + " " + std::to_string(ResultsMode) + " " +
           std::to_string(TickSelectedPipes));
    const bool ok = Answer();
    if (ok && WriteBack) WriteBack(TheConfigOptions, TheNetwork);
    return ok;
  }
  // On OK: what the dialog does through the main window (a drawing-mode
  // switch, its options written), given the options and network it read.
  std::function<void(const TConfigOptions&, const TNetwork&)> WriteBack;
};

class TStubFluidDataManagerForm : public IFluidDataManagerForm, public TStubRecorder {
 public:
  std::optional<TFluid> OpenFluidDataManager(const TFluid& The_Fluid, bool Metric, bool ResultsMode) override {
    Record("OpenFluidDataManager " + std::to_string(Metric) + " " + std::to_string(ResultsMode));
    if (!Answer()) return std::nullopt;
    TFluid fluid;
    fluid.CopyFluid(The_Fluid);
    if (WriteBack) WriteBack(fluid);
    return fluid;
  }
  // On saving: the fluid as the dialog changed it.
  std::function<void(TFluid&)> WriteBack;
};

// OK hands back InFlow and OutFlow, given in FlowType, with the two other
// kinds of each derived, as the dialog does.
class TStubDemandsForm : public IDemandsForm, public TStubRecorder {
 public:
  std::optional<TDemandsEdit> OpenForm(const TNode& TheNode, int TheNodeId, const TConfigOptions& TheConfigOptions,
                                       const TFluid& TheFluid, bool ResultsMode) override;
  void SetDemandsFormFocusInFlow(bool InFlow) override { DemandsFormFocusInFlow = InFlow; }
  bool DemandsFormFocusInFlow = false;
  TFlowType FlowType = TFlowType::VolumeFlow;
  double InFlow = 0;
  double OutFlow = 0;
  // On OK, after the flows above: what the dialog writes into its copy of
  // the node, whose demands it hands back.
  std::function<void(TNode&)> WriteBack;
};

// OK writes Text (lines) into the free text; a blank text on OK, or Cancel
// on a text that was blank when opened, removes the free text.
class TStubFreeTextsForm : public IFreeTextsForm, public TStubRecorder {
 public:
  // OK (scripted) keeps Text, or removes a text left blank; Cancel.
  TFreeTextEdit OpenForm(const TFreeText& TheFreeText, int TheFreeTextId, const TNetwork& TheNetwork) override;
  std::vector<std::string> Text;
};

class TStubFormImageEdit : public IFormImageEdit, public TStubRecorder {
 public:
  bool OpenForm(int& ImageIndex, const TNetwork&, TNetworkStates&) override {
    Record("OpenForm " + std::to_string(ImageIndex));
    return Answer();
  }
};

// The report options dialog: OK or Cancel as scripted, the network's report
// options as they stand.
class TStubFormPDFConfig : public IFormPDFConfig, public TStubRecorder {
 public:
  void OpenForm(const TNetwork&, bool& GeneratePDF) override {
    Record("OpenForm");
    GeneratePDF = Answer();
  }
  TStringGrid& StringGridPDFReport() override { return grid_; }
  void ClearStringGrid() override { grid_ = TStringGrid(); }
  const TPicture& ImageCompanyLogo() const override { return Logo; }
  TPicture Logo;

 private:
  TStringGrid grid_;
};

class TStubExamplesForm : public IExamplesForm, public TStubRecorder {
 public:
  void OpenForm(TNetwork&, bool& FileLoaded, bool ShowFormModal) override {
    Record(std::string("OpenForm ") + (ShowFormModal ? "modal" : "prepare"));
    FileLoaded = Answer();
  }
};

class TStubFormLicenseFile : public IFormLicenseFile, public TStubRecorder {
 public:
  void OpenForm(bool) override { Record("OpenForm"); }
};

// What the print dialog's print button is pressed with.
struct TPrintRequest {
  std::string PageHeading;
  int PagesWide = 1;
  int PagesHigh = 1;
};

// Shown, it presses its print button once for each scripted request (the
// heading is kept in its edit box) and is closed without printing when none
// is left.
class TStubPrintingForm : public IPrintingForm, public TStubRecorder {
 public:
  void OpenForm() override;
  std::deque<TPrintRequest> PrintScript;
  // The window whose drawing is printed (set once the window exists).
  IMainWindowServices* MainWindow = nullptr;
  std::string EditPageHeading() const override { return heading_; }
  void SetEditPageHeading(const std::string& heading) override { heading_ = heading; }

 private:
  std::string heading_;
};

class TStubSendEmail : public ISendEmail, public TStubRecorder {
 public:
  int SendEmail(const std::vector<std::pair<std::string, std::string>>& List) override;
};

class TStubFormDimmer : public IFormDimmer, public TStubRecorder {
 public:
  TRect GetNonExtendedFormDimensions(const TWindowGeometry& TheForm) override {
    Record("GetNonExtendedFormDimensions");
    return TRect{TheForm.Left, TheForm.Top, TheForm.Left + TheForm.Width, TheForm.Top + TheForm.Height};
  }
  void OpenForm(const TRect& TheDimensions, int TheTransparency) override {
    Record("OpenForm " + std::to_string(TheDimensions.Left) + " " + std::to_string(TheDimensions.Top) + " " +
           std::to_string(TheDimensions.Right) + " " + std::to_string(TheDimensions.Bottom) + " " +
           std::to_string(TheTransparency));
  }
  void CloseForm() override { Record("CloseForm"); }
};

// The colour dialog: OK answers with the next scripted colour.
class TStubColorDialog : public IColorDialog, public TStubRecorder {
 public:
  bool Execute(TColor& Color) override {
    Record("Execute " + std::to_string(Color));
    const bool ok = Answer();
    if (ok && !Colors.empty()) {
      Color = Colors.front();
      Colors.pop_front();
    }
    return ok;
  }
  std::deque<TColor> Colors;
};

// One stub of every port, and the ports pointing at them.
class TStubDialogPorts {
 public:
  TStubDialogPorts();
  TDialogPorts Ports();
  // The ports given, each one left empty filled with its stub; the two the
  // main window has of its own (the example browser, the colour dialog) stay
  // as given.
  TDialogPorts Fill(TDialogPorts given);

  TStubResultsLogForm ResultsLogForm;
  TStubFormResults FormResults;
  TStubPipeDataForm PipeDataForm;
  TStubPumpDataForm PumpDataForm;
  TStubFittingManagerForm FittingManagerForm;
  TStubComponentPressureForm ComponentPressureForm;
  TStubFlowControlForm FlowControlForm;
  TStubPipeDiameterDataForm PipeDiameterDataForm;
  TStubFormMessage FormMessage;
  TStubConfigForm ConfigForm;
  TStubFluidDataManagerForm FluidDataManagerForm;
  TStubDemandsForm DemandsForm;
  TStubFreeTextsForm FreeTextsForm;
  TStubFormImageEdit FormImageEdit;
  TStubFormPDFConfig FormPDFConfig;
  TStubExamplesForm ExamplesForm;
  TStubFormLicenseFile FormLicenseFile;
  TStubPrintingForm PrintingForm;
  TStubSendEmail SendEmail;
  TStubFormDimmer FormDimmer;
};

}  // namespace corvane
