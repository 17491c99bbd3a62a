#pragma once

// The entry points by which the main window opens the dialogs of the other
// window subsystems, one small interface each, named after the dialog's
// opening operation and taking its arguments, grouped by the subsystem that
// implements them. The main window receives them at construction and refuses
// to start without any of them.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "engineering/fitting.h"
#include "engineering/fitting_set.h"
#include "engineering/fluid.h"
#include "engineering/picture.h"
#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "items/component_pressure.h"
#include "items/free_text.h"
#include "items/item_edits.h"
#include "items/node.h"
#include "items/pipe.h"
#include "items/pipe_nominal_size_set.h"
#include "items/pump.h"
#include "network/config_options.h"
#include "network/network.h"
#include "network/network_types.h"
#include "pumps/core/pump_database.h"
#include "settings/core/free_text_rules.h"
#include "widgets/window_ports.h"

namespace corvane {

// ---- Results and data tables ----

// The results log window: its two memos are the log sinks the model writes
// into; its two summary captions are saved and restored per tab.
class IResultsLogForm {
 public:
  virtual ~IResultsLogForm() = default;
  virtual void OpenForm(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount, bool& ShowResultsTable,
                        bool& ShowCreatePDF) = 0;
  virtual ILogSink& MemoLog() = 0;
  virtual ILogSink& PrivateLog() = 0;
  virtual void SetMemoLogVisible(bool visible) = 0;
  virtual std::string LabelResultsMessage() const = 0;
  virtual std::string LabelResultsMessage2() const = 0;
  virtual void SetLabelResultsMessages(const std::string& first, const std::string& second) = 0;
  // "Show Log": the window shown modally; its two choices (the results
  // sheet, the PDF report) are read afterwards.
  virtual void ShowModal() {}
  virtual bool ResultsLogShowResultsTable() const { return false; }
  virtual bool ResultsLogShowCreatePDF() const { return false; }
  virtual void SetResultsLogShowResultsTable(bool) {}
  virtual void SetResultsLogShowCreatePDF(bool) {}
};

// The results sheet.
class IFormResults {
 public:
  virtual ~IFormResults() = default;
  virtual void SetNetwork(const TNetwork& TheNetwork) = 0;
  virtual void UpdateResultsGrid() = 0;
  virtual void ClearResultsGrid() = 0;
  virtual void DisplayRowWithSelectedId() = 0;
  virtual void DisplayRowWithPipeId(int TheCellId) = 0;
  virtual void DisplayRowWithNodeId(int TheCellId) = 0;
  virtual void PositionFormAsNeeded(const TNetwork& TheNetwork) = 0;
  virtual bool Visible() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual TWindowGeometry Geometry() const = 0;
  virtual int TabControlResultsGridIndex() const = 0;
  virtual void SetTabControlResultsGridIndex(int index) = 0;
  virtual std::array<int, 26> StringGridResultsColWidths() const = 0;
  virtual void SetStringGridResultsColWidths(const std::array<int, 26>& widths) = 0;
  // Brought back from minimised.
  virtual void Restore() {}
  // The grid's cell-selection event, switched off while the sheet is filled.
  virtual void SetSelectionEventEnabled(bool) {}
  // The grid's cursor cell and its leftmost column and top row.
  virtual void PlaceGridCursor(int Col, int Row, int LeftCol, int TopRow) {
    (void)Col;
    (void)Row;
    (void)LeftCol;
    (void)TopRow;
  }
};

// The edit grid.
class IPipeDataForm {
 public:
  virtual ~IPipeDataForm() = default;
  virtual void OpenForm(const TNetwork& TheNetwork, TPumpDatabase& ThePumpDatabase, const TRect& TheDimmerRect) = 0;
  virtual bool IsFilteredByCriteria() const = 0;
  virtual bool Visible() const = 0;
  virtual TWindowGeometry Geometry() const = 0;
};

// ---- Pump library and pump dialogs ----

// The item dialogs edit copies: each is handed the item, and what it reads
// of the network, to read only, and hands back the edited copy (or the
// request to take the item off) for the caller to apply; nothing for Cancel.

class IPumpDataForm {
 public:
  virtual ~IPumpDataForm() = default;
  // ThePump is the pipe's pump, a cleared one for a pipe that has none.
  virtual std::optional<TPumpEdit> OpenForm(TPumpDatabase& ThePumpDatabase, const TPump& ThePump, int ThePipeId,
                                            const TPipe& ThePipe, const TNetwork& TheNetwork, bool ResultsMode) = 0;
};

// ---- Component, fitting and pipe-size dialogs ----

class IFittingManagerForm {
 public:
  virtual ~IFittingManagerForm() = default;
  // The pipe's fittings as saved.
  virtual std::optional<TFittingSet> OpenFittingManager(const TFittingSet& ThePipeFittingSet, int ThePipeId,
                                                        const std::string& ThePipeName, int TheNominalMetricSize,
                                                        bool ResultsMode, TFittingPosition FittingPosition) = 0;
};

class IComponentPressureForm {
 public:
  virtual ~IComponentPressureForm() = default;
  // Cancel too hands back a move: an orifice below 90 % of the pipe moves to
  // its end when the dialog opens, whatever the user then chooses.
  virtual std::optional<TComponentEdit> OpenForm(const TComponentPressure& TheComponentPressure, const TPipe& ThePipe,
                                                 int ThePipeId, const TNetwork& TheNetwork, bool ResultsMode) = 0;
};

class IFlowControlForm {
 public:
  virtual ~IFlowControlForm() = default;
  // ThePipe is the network's pipe ThePipeId, or the default pipe for an id
  // below 1; the other pipes and the nodes are read from TheNetwork.
  virtual std::optional<TControlValveEdit> OpenForm(const TNetwork& TheNetwork, const TPipe& ThePipe, int ThePipeId,
                                                    const TConfigOptions& TheConfigOptions, bool ResultsMode) = 0;
};

class IPipeDiameterDataForm {
 public:
  virtual ~IPipeDiameterDataForm() = default;
  // The manager may add sizes to the tables and rebuild the nominal sizes
  // from them; the pipe's size is handed back.
  virtual std::optional<TPipeSizeEdit> OpenPipeDiameterManager(TPipeNominalSizeSet& ThePipeNominalSizeSet,
                                                               const TPipe& ThePipe, int ThePipeId, bool Metric,
                                                               bool DisplayChangeMaterial) = 0;
};

// ---- Fluids, configuration and other dialogs ----

enum class TConfigTabs : std::uint8_t {
  ConfigDrawing,
  ConfigUnits,
  ConfigDefaults,
  ConfigNodes,
  ConfigResults,
  ConfigSystem,
  ConfigNotes,
  ConfigEditor
};

class IConfigForm {
 public:
  virtual ~IConfigForm() = default;
  // The dialog reads the options and the network; what it changes it writes
  // through the main window's settings edits.
  virtual bool openForm(TConfigTabs TheTab, const TConfigOptions& TheConfigOptions, const TNetwork& TheNetwork,
                        TPumpDatabase& ThePumpDatabase, bool ResultsMode, bool TickSelectedPipes) = 0;
};

class IFluidDataManagerForm {
 public:
  virtual ~IFluidDataManagerForm() = default;
  // Opened on The_Fluid; the fluid saved by "Use & Close", for the caller
  // to apply, or nothing.
  virtual std::optional<TFluid> OpenFluidDataManager(const TFluid& The_Fluid, bool Metric, bool ResultsMode) = 0;
};

class IDemandsForm {
 public:
  virtual ~IDemandsForm() = default;
  virtual std::optional<TDemandsEdit> OpenForm(const TNode& TheNode, int TheNodeId,
                                               const TConfigOptions& TheConfigOptions, const TFluid& TheFluid,
                                               bool ResultsMode) = 0;
  // DemandsFormFocusInFlow: the next opening focuses the in-flow field
  // (else the out-flow field).
  virtual void SetDemandsFormFocusInFlow(bool InFlow) { (void)InFlow; }
};

class IFreeTextsForm {
 public:
  virtual ~IFreeTextsForm() = default;
  // The dialog as it was closed, for the caller to apply to the free text.
  virtual TFreeTextEdit OpenForm(const TFreeText& TheFreeText, int TheFreeTextId, const TNetwork& TheNetwork) = 0;
};

class IFormImageEdit {
 public:
  virtual ~IFormImageEdit() = default;
  // The image's changes are written through the main window's settings
  // edits as they are made; true when the image was deleted.
  virtual bool OpenForm(int& ImageIndex, const TNetwork& TheNetwork, TNetworkStates& TheNetworkStates) = 0;
};

class IFormPDFConfig {
 public:
  virtual ~IFormPDFConfig() = default;
  // The options as the dialog leaves them are written through the main
  // window's settings edits.
  virtual void OpenForm(const TNetwork& TheNetwork, bool& GeneratePDF) = 0;
  // The scratch grid every report table is first filled into, and its
  // emptying.
  virtual TStringGrid& StringGridPDFReport() = 0;
  virtual void ClearStringGrid() = 0;
  // The cover sheet's logo.
  virtual const TPicture& ImageCompanyLogo() const = 0;
};

class IExamplesForm {
 public:
  virtual ~IExamplesForm() = default;
  virtual void OpenForm(TNetwork& TheNetwork, bool& FileLoaded, bool ShowFormModal) = 0;
};

class IFormLicenseFile {
 public:
  virtual ~IFormLicenseFile() = default;
  virtual void OpenForm(bool ShowFormModal) = 0;
};

// The print dialog; the main window reads and empties its page heading.
class IPrintingForm {
 public:
  virtual ~IPrintingForm() = default;
  virtual void OpenForm() = 0;
  virtual std::string EditPageHeading() const = 0;
  virtual void SetEditPageHeading(const std::string& heading) = 0;
};

class ISendEmail {
 public:
  virtual ~ISendEmail() = default;
  // name=value pairs: "to", "subject", "body", "bodymailto", "attachment0"...
  virtual int SendEmail(const std::vector<std::pair<std::string, std::string>>& List) = 0;
};

// The colour dialog (solid colours only), opened on Color; true with the
// chosen colour in Color for OK, false with Color untouched for Cancel.
class IColorDialog {
 public:
  virtual ~IColorDialog() = default;
  virtual bool Execute(TColor& Color) = 0;
};

// Every port the main window is given. Each is required, but for the two
// the window has of its own.
struct TDialogPorts {
  IResultsLogForm* ResultsLogForm = nullptr;
  IFormResults* FormResults = nullptr;
  IPipeDataForm* PipeDataForm = nullptr;
  IPumpDataForm* PumpDataForm = nullptr;
  IFittingManagerForm* FittingManagerForm = nullptr;
  IComponentPressureForm* ComponentPressureForm = nullptr;
  IFlowControlForm* FlowControlForm = nullptr;
  IPipeDiameterDataForm* PipeDiameterDataForm = nullptr;
  IFormMessage* FormMessage = nullptr;
  IConfigForm* ConfigForm = nullptr;
  IFluidDataManagerForm* FluidDataManagerForm = nullptr;
  IDemandsForm* DemandsForm = nullptr;
  IFreeTextsForm* FreeTextsForm = nullptr;
  IFormImageEdit* FormImageEdit = nullptr;
  IFormPDFConfig* FormPDFConfig = nullptr;
  // Null: the window's own example browser.
  IExamplesForm* ExamplesForm = nullptr;
  IFormLicenseFile* FormLicenseFile = nullptr;
  IPrintingForm* PrintingForm = nullptr;
  ISendEmail* SendEmail = nullptr;
  IFormDimmer* FormDimmer = nullptr;
  // Null: the window's own colour dialog.
  IColorDialog* ColorDialog = nullptr;
};

// The names of the required ports left null, in the order of TDialogPorts.
std::vector<std::string> MissingDialogPorts(const TDialogPorts& Ports);

// Thrown by the main window's construction when required ports are missing:
// the program hands over every dialog, and no stand-in takes a missing one's
// place.
class TMissingDialogPorts : public std::logic_error {
 public:
  explicit TMissingDialogPorts(const std::vector<std::string>& Missing);
};

}  // namespace corvane
