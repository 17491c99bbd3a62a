/*
 * Runs a modal dialog that writes one pump as a ".cvpm" file into a folder picked from a tree of
 * the "Pumps" folder. PrepareForm has to come before any save, because it stores the pump's
 * address and the fluid density the save uses and fills the tree. From then on the tree's current
 * item is the shared state: saving and deleting act on it, and creating a folder moves it to the
 * new node. Names are cleaned when they are used, not just while they are typed, and a refused or
 * failed save leaves the dialog open for another try.
 */
#include "pumps/pump_manager_save_form.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "engineering/folders.h"
#include "engineering/input_validation.h"
#include "engineering/maker_addresses.h"
#include "items/pipe.h"
#include "items/pump_file.h"
#include "network/network.h"
#include "pumps/pump_library_widgets.h"

namespace corvane {

using pumplibrary::AddTreeNode;
using pumplibrary::DeleteSelectedNode;
using pumplibrary::IsPumpNode;
using pumplibrary::NodeFolderPath;

namespace {

// The name through the file-name filter with every ".cvpm" taken out.
std::string FilteredName(const std::string& text) {
  // Searches again from the start after each cut, because a cut can join the pieces into a new
  // extension: "a.cv.cvpmpm" becomes "a.cvpm" and then "a". The 5 is the length of ".cvpm" and
  // must change with the extension.
  std::string name = FilterPumpFileName(text);
  const std::string extension = kPumpFileExtension;
  for (auto at = name.find(extension); at != std::string::npos; at = name.find(extension)) name.erase(at, 5);
  return name;
}

std::string IndexErrorText() {
  return std::string("Cannot Build Pump Database Index.\r\rPlease contact ") + kSupportEmailAddress +
         " for assistance. ";
}

// Passes only the keys of a file name (and backspace) to the field.
class TFileNameKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the key before the field sees it. Pasted text does not arrive as
  // printable key presses, so BitBtn2Click still has to filter the whole name.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      // Keys without text and those giving control characters, such as Enter or Ctrl+V, skip the
      // check, so navigation and shortcuts keep working.
      if (!text.isEmpty() && key->key() != Qt::Key_Backspace && text.at(0).isPrint()) {
        char32_t c = text.toUcs4().value(0);
        if (!FileNameKeyPress(c, true)) return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// The prompt port is dereferenced here and must not be null, whereas PrepareForm accepts a null
// clock or message port.
TPumpManagerSaveForm::TPumpManagerSaveForm(const TPumpLibraryPorts& ports, QWidget* parent)
    : QDialog(parent), ports_(ports), prompt_(*ports.Prompt) {
  setObjectName("PumpManagerSaveForm");
  setWindowTitle("Pump Database");
  resize(kClientWidth, kClientHeight);
  setSizeGripEnabled(true);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xF7, 0xFC, 0xFF));
  setPalette(palette);
  BuildWindow();
}

TPumpManagerSaveForm::~TPumpManagerSaveForm() = default;

void TPumpManagerSaveForm::BuildWindow() {
  auto* group = pumplibrary::Named(new QGroupBox("  Add Pump to Database ", this), "GroupBoxAddPump");
  group->setGeometry(8, 4, 490, 520);
  pumplibrary::Label(group, "Select Pump Folder", {12, 22, 200, 18});
  editFolderName_ = pumplibrary::Named(new QLineEdit(group), "EditFolderName");
  editFolderName_->setGeometry(12, 44, 300, 24);
  buttonCreateFolder_ = pumplibrary::Button(group, "BitBtnCreateNewFolder", "Create New Folder", {320, 42, 156, 28});
  tree_ = pumplibrary::Named(new QTreeWidget(group), "TreeView1");
  tree_->setGeometry(12, 76, 464, 360);
  tree_->setHeaderHidden(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setSortingEnabled(true);
  tree_->sortByColumn(0, Qt::AscendingOrder);
  // With this policy the tree's own actions form its right-click menu, so one action serves both
  // the menu and the Delete key.
  tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* deleteAction = new QAction("Delete", tree_);
  deleteAction->setObjectName("DeleteFolder1");
  deleteAction->setShortcut(QKeySequence::Delete);
  // Limits the shortcut to when the tree has the focus; otherwise Delete pressed while editing a
  // name could remove a folder or pump.
  deleteAction->setShortcutContext(Qt::WidgetShortcut);
  tree_->addAction(deleteAction);
  pumplibrary::Label(group, "Pump Filename", {12, 446, 200, 18});
  editFilename_ = pumplibrary::Named(new QLineEdit(group), "EditFilename");
  editFilename_->setGeometry(12, 468, 464, 24);
  // Installing a filter does not hand over ownership, so the field is also made its parent and
  // deletes it. The folder name field has no such filter and is cleaned only in
  // BitBtnCreateNewFolderClick.
  editFilename_->installEventFilter(new TFileNameKeyFilter(editFilename_));
  buttonSave_ = pumplibrary::Button(this, "BitBtn2", "Save Pump to Database", {8, 532, 240, 30});
  buttonCancel_ = pumplibrary::Button(this, "BitBtn1", "Cancel and Close", {258, 532, 240, 30});

  connect(buttonCreateFolder_, &QPushButton::clicked, this, [this] { BitBtnCreateNewFolderClick(); });
  connect(buttonSave_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(deleteAction, &QAction::triggered, this, [this] { DeleteFolder1Click(); });
  connect(tree_, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
}

bool TPumpManagerSaveForm::OpenForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int ThePipeId,
                                    const TNetwork& TheNetwork) {
  PrepareForm(ThePumpDatabase, ThePump, ThePipe, ThePipeId, TheNetwork);
  RunModalLoop(*this, ModalLoop);
  return FinishForm();
}

// Keeps only the address of ThePump, which must therefore outlive the modal loop. A failed tree
// build does not stop the dialog from being shown.
void TPumpManagerSaveForm::PrepareForm(TPumpDatabase& ThePumpDatabase, TPump& ThePump, const TPipe& ThePipe, int,
                                       const TNetwork& TheNetwork) {
  // Cleared on every opening, so an earlier save does not count for this one.
  saved_ = false;
  pump_ = &ThePump;
  // The clamp keeps the zone index in range: 0 reads zone 1, and anything above kMaxFluidZones
  // reads the last zone.
  density_ = TheNetwork.ZoneFluid(std::clamp(ThePipe.FluidZoneIndex, 1, kMaxFluidZones)).density_kgs_m3;
  if (pumpsFolder_.empty()) pumpsFolder_ = Folders().UserFolder(TDataFolder::Pumps).string();
  if (ports_.FormMessage != nullptr) {
    ports_.FormMessage->PlaceMessage(TMessagePlacement::MainFormCenter());
    ports_.FormMessage->ShowMessage(
        ThePumpDatabase.pumpCount == 0
            ? "\rOpening Pump Database...\r\rThis may take a few seconds...\r\rPlease wait..."
            : "Opening Pump Database...");
  }
  // BuildTree empties the tree first, so if the folder scan throws there is no root: saving then
  // asks for a folder, and creating one repeats this warning.
  try {
    BuildTree();
  } catch (const std::exception&) {
    prompt_.Warning(IndexErrorText());
  }
  // Waits before closing the message, so the panel is still up during the wait even if the tree
  // was built quickly.
  if (ports_.Clock != nullptr) ports_.Clock->Wait(1000);
  if (ports_.FormMessage != nullptr) ports_.FormMessage->CloseMessage();
}

// Clears first because the dialog can be prepared again, which would otherwise add a second root.
void TPumpManagerSaveForm::BuildTree() {
  tree_->clear();
  QTreeWidgetItem* root =
      AddTreeNode(*tree_, nullptr, TPumpDatabase::TreeViewBuildFoldersBasedOnFileSystem(pumpsFolder_));
  root->setExpanded(true);
  tree_->setCurrentItem(root);
}

// Gives an empty path and level 0 when no item is current; BitBtn2Click refuses either one.
std::string TPumpManagerSaveForm::getCurrentFolderPath(int& TheLevel) const {
  TheLevel = 0;
  const QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr) return {};
  return NodeFolderPath(item, pumpsFolder_, true, TheLevel);
}

// Copies a clicked pump's name into the filename field without its extension, which BitBtn2Click
// adds back: "P1.cvpm" shows as "P1". Clicking a folder leaves the typed name alone.
void TPumpManagerSaveForm::TreeView1Click() {
  const QTreeWidgetItem* item = tree_->currentItem();
  if (!IsPumpNode(item)) return;
  std::string name = item->text(0).toStdString();
  for (auto at = name.find(kPumpFileExtension); at != std::string::npos; at = name.find(kPumpFileExtension)) {
    name.erase(at, 5);
  }
  editFilename_->setText(QString::fromStdString(name));
}

// Checks the folder, then the name, then an existing file, and writes only once all three are
// settled. Each early return keeps the dialog and its inputs as they are.
void TPumpManagerSaveForm::BitBtn2Click() {
  int level = 0;
  const std::string folder = getCurrentFolderPath(level);
  if (folder.empty() || level == 0) {
    prompt_.Information("Please select a pump folder to save to.");
    return;
  }
  // A name that the filter empties would give a hidden ".cvpm": refused as
  // an empty one.
  const std::string name = FilteredName(editFilename_->text().toStdString());
  if (name.empty()) {
    prompt_.Information("Please enter a filename.");
    return;
  }
  // Folder "Pumps/Mill" and name "P1" give "Pumps/Mill/P1.cvpm".
  const std::string target = folder + "/" + name + kPumpFileExtension;
  std::error_code ec;
  // With an error code, exists returns false instead of throwing when the path cannot be checked;
  // the save then goes ahead and reports its own failure.
  if (std::filesystem::exists(std::filesystem::path(target), ec) &&
      !prompt_.YesNo("File already exists in selected Pump Folder\r\rDo wish to overwrite the existing file?")) {
    return;
  }
  // The old file is replaced only by a complete new one.
  std::string error;
  if (!SavePumpFile(*pump_, target, density_, &error)) {
    prompt_.Warning(std::string(kPumpSaveFailedMessage) + (error.empty() ? "" : "\r\r" + error));
    return;
  }
  saved_ = true;
  prompt_.Information("The Pump has been saved to the Pump Database.");
  accept();
}

// Creates the folder directly under the root, whichever node was selected. The root becomes
// current before the name is checked, so a refused name also leaves the selection there.
void TPumpManagerSaveForm::BitBtnCreateNewFolderClick() {
  QTreeWidgetItem* root = tree_->topLevelItemCount() > 0 ? tree_->topLevelItem(0) : nullptr;
  if (root == nullptr) {
    prompt_.Warning(IndexErrorText());
    return;
  }
  tree_->setCurrentItem(root);
  const std::string name = FilteredName(editFolderName_->text().toStdString());
  if (name.empty()) {
    prompt_.Warning("Folder name cannot be blank.\r\rPlease enter a folder name and try again. ");
    return;
  }
  // "." and ".." are no folder of their own.
  if (name == "Pumps" || name == "." || name == "..") {
    prompt_.Warning("Sub folder called " + name + " is not allowed.");
    return;
  }
  const std::filesystem::path folder = std::filesystem::path(pumpsFolder_) / name;
  std::error_code ec;
  // An existing folder is not an error here, and a missing "Pumps" folder is created along the
  // way. The is_directory test then confirms that a folder really stands at that path.
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    prompt_.Warning("Cannot create new sub folder.\r\rCheck permission on currently selected  folder. ");
    return;
  }
  // A folder already in the tree is selected instead of getting a second node.
  for (int i = 0; i < root->childCount(); ++i) {
    if (root->child(i)->text(0).toStdString() == name) {
      tree_->setCurrentItem(root->child(i));
      return;
    }
  }
  TPumpTreeNode node;
  node.Text = name;
  // Makes the new folder current, so the next save goes into it without another click.
  tree_->setCurrentItem(AddTreeNode(*tree_, root, node));
}

void TPumpManagerSaveForm::DeleteFolder1Click() {
  const QTreeWidgetItem* item = tree_->currentItem();
  // The "Pumps" folder itself is never deleted.
  if (item == nullptr || item->parent() == nullptr) return;
  // Needed only as an output argument; its value is not used here.
  bool removedTop = false;
  DeleteSelectedNode(*tree_, pumpsFolder_, true, prompt_, removedTop);
}

}  // namespace corvane
