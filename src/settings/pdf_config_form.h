#pragma once

// The report options dialog "PDF Report Generator": the texts, switches,
// table columns, orientation and paper of a system's PDF results report, the
// cover-sheet logo, and report options files (.cvnrep) holding them. The
// dialog edits a working copy of the network's options that only "Create PDF
// Report", "Save Report Options" and "Load Report Options" change; the logo
// and the report's scratch grid belong to the dialog for the whole run.

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "engineering/picture.h"
#include "engineering/seams.h"
#include "engineering/string_grid.h"
#include "network/report_options.h"
#include "widgets/modal_loop.h"
#include "windowports/dialog_ports.h"
#include "windowports/main_window_services.h"
#include "windowports/platform_ports.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace corvane {

// The logos built into the program: the default one and the blank one that
// "Clear Image (None)" puts in its place.
TPicture DefaultReportLogo();
TPicture BlankReportLogo();
// A JPEG file's bytes as a logo, once they are whole (RasterFileIsWhole) and
// decode as a JPEG picture within the program's allocation limit; false,
// with the logo untouched, otherwise.
bool ReportLogoFromJpegBytes(std::vector<std::uint8_t> Bytes, TPicture& Logo);

class TFormPDFConfig : public QDialog, public IFormPDFConfig {
  Q_OBJECT
 public:
  // File dialogs start in UserFolder.
  TFormPDFConfig(IPrompt& Prompt, IFileDialogs& FileDialogs, std::filesystem::path UserFolder,
                 QWidget* Parent = nullptr);

  // The main window, whose flag says the configuration chose the report's
  // paper size since the last opening.
  void SetMainWindowServices(IMainWindowServices* Services) { services_ = Services; }
  // The modal loop (the dialog's own when empty).
  TModalLoop ModalLoop;

  void OpenForm(const TNetwork& TheNetwork, bool& GeneratePDF) override;
  TStringGrid& StringGridPDFReport() override { return grid_; }
  void ClearStringGrid() override;
  const TPicture& ImageCompanyLogo() const override { return logo_; }

  // The opening before and after the modal loop.
  void PrepareForm(const TNetwork& TheNetwork);
  void FinishForm(bool& GeneratePDF);

  // The working copy as it stands.
  const TReportOptions& WorkingOptions() const { return working_; }

  // The working options written into the network through the main window.
  void KeepReportOptions();
  void PopulateCheckListBoxes();
  void UpdateFormFromReportOptions(const TReportOptions& theReportOptions);
  void UpdateReportOptionsFromFormData();

  void ButtonCreateReportClick();
  void ButtonSaveOptionsClick();
  void ButtonLoadOptionsClick();
  void ButtonResetLogoClick();
  void ButtonClearLogoClick();
  void ButtonLoadJpegClick();

 private:
  void UpdateEnables();
  void ColumnItemChanged(QListWidget* List, QListWidgetItem* Item);
  void ShowLogo();
  static void FillList(QListWidget* List, const std::vector<std::string>& Titles);
  static void SetTicks(QListWidget* List, const TReportDataColumns& Columns);
  static TReportDataColumns Ticks(const QListWidget* List);

  IPrompt& prompt_;
  IFileDialogs& fileDialogs_;
  std::filesystem::path userFolder_;
  IMainWindowServices* services_ = nullptr;
  const TNetwork* network_ = nullptr;
  TReportOptions working_;
  TPicture logo_;
  TStringGrid grid_;
  bool generate_ = false;
  bool filling_ = false;

  QLineEdit* companyName_ = nullptr;
  QLineEdit* projectName_ = nullptr;
  QLineEdit* engineerRef_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* subtitle_ = nullptr;
  QCheckBox* coverSheet_ = nullptr;
  QCheckBox* includeCompanyName_ = nullptr;
  QCheckBox* includeProjectName_ = nullptr;
  QCheckBox* includeEngineerRef_ = nullptr;
  QCheckBox* includeDate_ = nullptr;
  QCheckBox* includePageNumber_ = nullptr;
  QCheckBox* includeLogInfo_ = nullptr;
  QCheckBox* showGridLines_ = nullptr;
  QRadioButton* orientationAuto_ = nullptr;
  QRadioButton* orientationPortrait_ = nullptr;
  QRadioButton* orientationLandscape_ = nullptr;
  QComboBox* paperSize_ = nullptr;
  QCheckBox* fluidData_ = nullptr;
  QCheckBox* pumpData_ = nullptr;
  QCheckBox* pumpGraph_ = nullptr;
  QCheckBox* pipeData_ = nullptr;
  QCheckBox* pipeFactors_ = nullptr;
  QCheckBox* pipeMaterials_ = nullptr;
  QCheckBox* pipeFittings_ = nullptr;
  QCheckBox* components_ = nullptr;
  QCheckBox* fcvs_ = nullptr;
  QCheckBox* prvs_ = nullptr;
  QCheckBox* bpvs_ = nullptr;
  QCheckBox* nodeData_ = nullptr;
  QCheckBox* energyData_ = nullptr;
  QListWidget* pipes_ = nullptr;
  QListWidget* nodes_ = nullptr;
  QListWidget* energy_ = nullptr;
  QLabel* logoPreview_ = nullptr;
};

}  // namespace corvane
