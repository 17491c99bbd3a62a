#pragma once

// The pump save dialog: saves the pump data dialog's pump as a pump file
// into a library of the per-user "Pumps" folder. The user picks a library in
// the tree (the "Pumps" folder, its libraries and the pump files directly in
// each), names the file, and may create a new library or delete pump files
// and empty libraries. Created once; the two name fields keep their texts.

#include <QDialog>
#include <string>

#include "items/pump.h"
#include "pumps/core/pump_database.h"
#include "pumps/pump_manager_form.h"
#include "widgets/modal_loop.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace corvane {

class TNetwork;
class TPipe;

inline constexpr const char* kPumpSaveFailedMessage =
    "Cannot Save Pump File:\r\rPlease check that you have full read/write permissions to the folder where Corvane "
    "is installed (and all sub folders)";

class TPumpManagerSaveForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 506;
  static constexpr int kClientHeight = 570;

  explicit TPumpManagerSaveForm(const TPumpLibraryPorts& ports, QWidget* parent = nullptr);
  ~TPumpManagerSaveForm() override;

  // Builds the tree and shows the dialog modally; true when the pump was saved.
  bool OpenForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int ThePipeId,
                const TNetwork& TheNetwork);
  void PrepareForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int ThePipeId,
                   const TNetwork& TheNetwork);
  bool FinishForm() const { return saved_; }
  TModalLoop ModalLoop;

  void SetPumpsFolder(const std::string& Folder) { pumpsFolder_ = Folder; }
  const std::string& PumpsFolder() const { return pumpsFolder_; }

  // Commands, as the controls run them.
  void BitBtn2Click();
  void BitBtnCreateNewFolderClick();
  void DeleteFolder1Click();
  void TreeView1Click();
  // The folder of the selected node and its level (the "Pumps" node 0, a
  // library 1, a file 2); empty without a selection.
  std::string getCurrentFolderPath(int& TheLevel) const;

 private:
  void BuildWindow();
  void BuildTree();

  TPumpLibraryPorts ports_;
  IPrompt& prompt_;
  std::string pumpsFolder_;
  TPump* pump_ = nullptr;
  double density_ = 1000;
  bool saved_ = false;

  QLineEdit* editFolderName_ = nullptr;
  QPushButton* buttonCreateFolder_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* editFilename_ = nullptr;
  QPushButton* buttonSave_ = nullptr;
  QPushButton* buttonCancel_ = nullptr;
};

}  // namespace corvane
