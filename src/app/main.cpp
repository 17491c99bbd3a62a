// corvane: the program's window. Options: --help or -h (the usage, printed
// before anything else is done); --data-dir DIR (the per-user data
// folder), --threads N (the threads that share a solve's per-pipe arithmetic,
// else CORVANE_THREADS, else the usable cores up to 8; 1 turns the workers
// off); --developer (the example browser's developer tools); Qt's own options
// (-platform NAME, -reverse, ...); then "--" where a file name could be taken
// for an option, and the system file to open (of more than one none is
// opened, and the window says so). The command line is read as the bytes it
// holds before Qt sees it, and Qt is given only its own options
// (startup/program_arguments.h). CORVANE_EXIT_AFTER_FIRST_PAINT set: the
// program quits once its drawing view has first been painted (the start-up
// benchmark).

#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engineering/folders.h"
#include "itemdialogs/component_pressure_form.h"
#include "itemdialogs/demands_form.h"
#include "itemdialogs/fitting_manager_form.h"
#include "itemdialogs/flow_control_form.h"
#include "itemdialogs/pipe_diameter_data_form.h"
#include "mainwindow/corvane_application.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/network_form.h"
#include "mainwindow/qt_platform_ports.h"
#include "mainwindow/qt_prompt.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_manager_form.h"
#include "pumps/pump_manager_save_form.h"
#include "results/form_results.h"
#include "results/pipe_data_form.h"
#include "results/results_log_form.h"
#include "settings/config_form.h"
#include "settings/email_sender.h"
#include "settings/fluid_data_manager_form.h"
#include "settings/free_texts_form.h"
#include "settings/image_edit_form.h"
#include "settings/license_file_form.h"
#include "settings/pdf_config_form.h"
#include "settings/printing_form.h"
#include "settings/qt_process_port.h"
#include "startup/column_workers.h"
#include "startup/process_heap.h"
#include "startup/program_arguments.h"
#include "startup/thread_count.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"
#include "widgets/window_ownership.h"
#include "windowports/qt_color_dialog.h"

int main(int argc, char** argv) {
  corvane::PrepareProcessHeap();
  corvane::TProgramArguments arguments;
  std::string argumentsError;
  const std::vector<std::string> given(argc > 1 ? argv + 1 : argv, argc > 1 ? argv + argc : argv);
  if (!corvane::ParseProgramArguments(given, arguments, argumentsError)) {
    std::cerr << "corvane: " << argumentsError << '\n';
    return 1;
  }
  if (arguments.Help) {
    std::cout << corvane::kProgramUsage;
    return 0;
  }
  // Qt sees the program's name and its own options alone; what it is given
  // must outlive the application object.
  std::vector<std::string> toolkitWords = arguments.ToolkitArguments();
  toolkitWords.insert(toolkitWords.begin(), argc > 0 && argv[0] != nullptr ? argv[0] : "corvane");
  std::vector<char*> toolkitArgv;
  for (std::string& word : toolkitWords) toolkitArgv.push_back(word.data());
  toolkitArgv.push_back(nullptr);
  int toolkitArgc = static_cast<int>(toolkitWords.size());
  corvane::TCorvaneApplication application(toolkitArgc, toolkitArgv.data());
  std::string warning;
  corvane::TColumnWorkers workers(
      corvane::ChooseThreadCount(arguments.Threads, std::getenv(corvane::kThreadsVariable), warning));
  if (!warning.empty()) std::cerr << "corvane: " << warning << '\n';
  const corvane::TFolders folders = corvane::TFolders::Resolve(arguments.DataDir);
  corvane::SetFolders(folders);
  std::string error;
  std::vector<std::filesystem::path> seededTables;
  if (!folders.SeedUserFolder(&error, &seededTables)) {
    std::istringstream lines(error);
    for (std::string line; std::getline(lines, line);) std::cerr << "corvane: " << line << '\n';
  }

  // The ports every window talks to a person through, made once and handed
  // to the main window and to each window; then one instance of each window.
  corvane::TQtPrompt prompt;
  corvane::TQtFileDialogs fileDialogs(nullptr);
  corvane::TQtProcessPort processes;
  // The desktop's questions and its opener get a short wait, while the
  // windows paint; an opener still running then has started its viewer.
  corvane::TQtProcessPort desktopProcesses(corvane::kDesktopOpenerWaitMilliseconds,
                                           corvane::TQtProcessPort::TWaiting::LetWindowsPaint);
  corvane::TQtDesktopServices desktop(&desktopProcesses);
  corvane::TFormMessage formMessage;
  corvane::TFormDimmer formDimmer;
  corvane::TResultsLogForm resultsLogForm(prompt);
  corvane::TFormResults formResults(prompt, fileDialogs, desktop);
  corvane::TPipeDataForm pipeDataForm(prompt, fileDialogs, desktop, formMessage, formDimmer);
  corvane::TFluidDataManagerForm fluidDataManagerForm(prompt, corvane::Clock());
  corvane::TComponentPressureForm componentPressureForm(prompt, fileDialogs, corvane::Clock());
  corvane::TFlowControlForm flowControlForm(prompt);
  corvane::TDemandsForm demandsForm(prompt);
  corvane::TFittingManagerForm fittingManager(prompt, folders.UserFolder(corvane::TDataFolder::FittingTables));
  corvane::TPipeDiameterDataForm pipeManager(prompt, formMessage, folders.UserFolder(corvane::TDataFolder::PipeTables));
  corvane::TConfigFormPorts configPorts;
  configPorts.Prompt = &prompt;
  configPorts.Desktop = &desktop;
  corvane::TConfigForm configForm(configPorts);
  corvane::TEmailSender emailSender(processes, desktop, prompt);
  corvane::TFreeTextsForm freeTextsForm;
  corvane::TPrintingForm printingForm(prompt);
  corvane::TFormLicenseFile formLicenseFile(prompt, folders.ShippedDataFolder() / corvane::kLicenseFileName);
  corvane::TFormPDFConfig formPDFConfig(prompt, fileDialogs, folders.UserDataFolder());
  corvane::TFormImageEdit formImageEdit(prompt, corvane::Clock());

  corvane::TNetworkFormOptions options;
  options.Arguments = arguments.Files;
  std::error_code currentFolderError;
  options.ToolkitOptionsNamingFiles =
      corvane::ToolkitOptionsNamingFiles(arguments, std::filesystem::current_path(currentFolderError));
  options.DataFolderError = error;
  options.ShowSplash = true;
  options.DeveloperMode = arguments.Developer;
  options.ColumnWorkers = &workers;
  options.SeededTables = seededTables;
  options.Prompt = &prompt;
  options.FileDialogs = &fileDialogs;
  options.Desktop = &desktop;
  options.Ports.FormMessage = &formMessage;
  options.Ports.FormDimmer = &formDimmer;
  options.Ports.ResultsLogForm = &resultsLogForm;
  options.Ports.FormResults = &formResults;
  options.Ports.PipeDataForm = &pipeDataForm;
  const std::unique_ptr<corvane::IColorDialog> colorDialog = corvane::MakeQtColorDialog(nullptr);
  corvane::TPumpDataForm pumpDataForm({&prompt, &fileDialogs, &desktop, &corvane::Clock(), colorDialog.get()});
  options.Ports.PumpDataForm = &pumpDataForm;
  const corvane::TPumpLibraryPorts pumpLibraryPorts{&prompt, &fileDialogs, &corvane::Clock(), &formMessage};
  corvane::TPumpManagerForm pumpManagerForm(pumpLibraryPorts);
  corvane::TPumpManagerSaveForm pumpManagerSaveForm(pumpLibraryPorts);
  pumpDataForm.SetPumpLibraryForms(&pumpManagerForm, &pumpManagerSaveForm);
  options.Ports.FluidDataManagerForm = &fluidDataManagerForm;
  options.Ports.ComponentPressureForm = &componentPressureForm;
  options.Ports.FlowControlForm = &flowControlForm;
  options.Ports.DemandsForm = &demandsForm;
  options.Ports.FittingManagerForm = &fittingManager;
  options.Ports.PipeDiameterDataForm = &pipeManager;
  options.Ports.ConfigForm = &configForm;
  options.Ports.SendEmail = &emailSender;
  options.Ports.FreeTextsForm = &freeTextsForm;
  options.Ports.PrintingForm = &printingForm;
  options.Ports.FormLicenseFile = &formLicenseFile;
  options.Ports.FormPDFConfig = &formPDFConfig;
  options.Ports.FormImageEdit = &formImageEdit;
  // Every dialog is handed over above; a missing one stops the program here
  // rather than leave a command that opens nothing.
  std::unique_ptr<corvane::TNetworkForm> window;
  try {
    window = std::make_unique<corvane::TNetworkForm>(options);
  } catch (const corvane::TMissingDialogPorts& missing) {
    std::cerr << "corvane: " << missing.what() << '\n';
    return 1;
  }
  corvane::TNetworkForm& form = *window;
  // Each window belongs to the window it is shown for, which the window
  // manager keeps beneath it: the main window, and the pump dialog for the
  // pump library's windows. Made after the main window, so that the windows
  // are given back before the main window goes.
  corvane::TOwnedWindows owned;
  for (QWidget* window : std::initializer_list<QWidget*>{
           &formMessage, &resultsLogForm, &formResults, &pipeDataForm, &fluidDataManagerForm, &componentPressureForm,
           &flowControlForm, &demandsForm, &fittingManager, &pipeManager, &configForm, &freeTextsForm, &printingForm,
           &formLicenseFile, &formPDFConfig, &formImageEdit, &pumpDataForm})
    owned.Adopt(*window, form);
  owned.Adopt(pumpManagerForm, pumpDataForm);
  owned.Adopt(pumpManagerSaveForm, pumpDataForm);
  prompt.SetParent(&form);
  fileDialogs.SetParent(&form);
  formMessage.SetMainWindow(&form);
  formDimmer.SetMainWindow(&form);
  const corvane::TDialogPorts& ports = form.Context().Ports;
  resultsLogForm.SetMainWindowServices(&form);
  printingForm.SetMainWindowServices(&form);
  formPDFConfig.SetMainWindowServices(&form);
  formImageEdit.SetMainWindowServices(&form);
  pumpDataForm.SetMainWindowServices(&form);
  formResults.SetMainWindowServices(&form, ports.ConfigForm);
  pipeDataForm.SetMainWindowServices(&form, ports.PumpDataForm, ports.ConfigForm);
  fittingManager.SetMainWindowServices(&form);
  configForm.SetMainWindowServices(&form, ports);
  application.SetExceptionHandler([&form](const std::string& message) { form.GlobalExceptionHandler(message); });
  // For the start-up benchmark: quit once the drawing view has been painted
  // and the events of the start-up are through. The first paint can come
  // while the start-up lets events through, before the event loop runs, when
  // a quit would be lost: the quit waits until the loop has started.
  const bool exitAfterFirstPaint = !qEnvironmentVariableIsEmpty("CORVANE_EXIT_AFTER_FIRST_PAINT");
  auto painted = std::make_shared<bool>(false);
  auto running = std::make_shared<bool>(false);
  const auto quitOnceBoth = [painted, running] {
    if (*painted && *running) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  if (exitAfterFirstPaint) {
    form.NetworkImage->OnFirstPaint = [painted, quitOnceBoth] {
      *painted = true;
      quitOnceBoth();
    };
  }
  form.show();
  // Nothing lets events through between here and the loop: this runs in it.
  if (exitAfterFirstPaint) {
    QTimer::singleShot(0, qApp, [running, quitOnceBoth] {
      *running = true;
      quitOnceBoth();
    });
  }
  return QApplication::exec();
}
