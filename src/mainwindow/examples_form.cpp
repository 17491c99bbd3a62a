/*
 * Lets a person browse the shipped example systems on two tabs, see the picture and text of the
 * selected one and load it into the main window's shown tab. OpenForm fills the list and runs the
 * dialog; a tab switch rebuilds the list, a click re-reads the selection, and both end in
 * ShowExample, which reads from the folder of the current tab. The row chosen on each tab is kept
 * through RememberedIndex, so it outlasts closing the window. A load needs SetFiles to have been
 * called first and works on the list's current row, shown or not. TestResultsMode in the shared
 * window state turns list updates over to the developer's test list.
 */
#include "mainwindow/examples_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

#include "drawing/picture_import.h"
#include "engineering/file_io.h"
#include "engineering/file_not_read.h"
#include "engineering/folders.h"
#include "mainwindow/core/example_systems.h"
#include "mainwindow/file_controller.h"
#include "widgets/form_builders.h"
#include "widgets/memo_margins.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// $FFFCF7 and $FCFCFC as the window system stores colours (blue, green, red).
constexpr const char* kBrowserColour = "#f7fcff";
constexpr const char* kMemoColour = "#fcfcfc";
// An example picture is a screenshot of the main window; a far larger one is
// not decoded.
constexpr int kPictureAllocationLimitMb = 256;

// Double clicks and Return on a widget run the load.
class TLoadTrigger : public QObject {
 public:
  // The parent owns the filter through Qt's object tree, so it lives as long as the form whose
  // load it calls.
  TLoadTrigger(QObject* parent, std::function<void()> load) : QObject(parent), load_(std::move(load)) {}

 protected:
  // Returning true swallows the event. Otherwise a Return pressed in the list would travel on to
  // the dialog, whose default button is the load button, and the same example could be loaded
  // twice.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      load_();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        load_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> load_;
};

}  // namespace

// The developer panels are built after the browser because later siblings stack above earlier
// ones, and those panels have to cover the browser when they are shown.
TExamplesForm::TExamplesForm(TMainWindowContext& context, QWidget* Parent) : QDialog(Parent), c_(context) {
  setObjectName("ExamplesForm");
  setWindowTitle("Example Systems");
  // All children stand at absolute pixel positions and would not follow a resize, so the size is
  // fixed.
  setFixedSize(922, 661);
  setAutoFillBackground(true);
  // The selector names this dialog alone; a bare background rule would be inherited by the child
  // widgets.
  setStyleSheet(QString("QDialog#ExamplesForm { background-color: %1; }").arg(kBrowserColour));
  BuildBrowser();
  BuildDeveloperPanels();
}

TExamplesForm::~TExamplesForm() = default;

void TExamplesForm::BuildBrowser() {
  auto* banner = NamedLabel(this, "ImageBanner", "  Example Systems", QRect(0, 0, 922, 44));
  banner->setStyleSheet(
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e79, stop:1 #5b9bd5); color: white;"
      "font-size: 20px; font-weight: bold;");
  // The title stands on the banner.
  auto* title = NamedLabel(banner, "LabelTitle", "Load, View, and Run Calculations", QRect(560, 0, 350, 44));
  title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  title->setStyleSheet("color: white; font-size: 14px; font-weight: normal; background: transparent;");

  auto* bold = NamedLabel(this, "LabelSelect", "Select an Example System", QRect(16, 56, 300, 20));
  bold->setStyleSheet("font-weight: bold;");
  TabControlExampleSystems = new QTabBar(this);
  TabControlExampleSystems->setObjectName("TabControlExampleSystems");
  // Adding the first tab makes it current and emits currentChanged. The handler is connected only
  // near the end of this method, once the list, picture and memo it updates exist.
  TabControlExampleSystems->addTab("LIQUIDS");
  TabControlExampleSystems->addTab("GASES");
  TabControlExampleSystems->setExpanding(false);
  TabControlExampleSystems->setStyleSheet("QTabBar::tab { width: 150px; height: 24px; }");
  TabControlExampleSystems->setGeometry(16, 78, 302, 26);
  ListBoxFilenames = new QListWidget(this);
  ListBoxFilenames->setObjectName("ListBoxFilenames");
  ListBoxFilenames->setGeometry(16, 104, 302, 476);
  ListBoxFilenames->setFrameShape(QFrame::NoFrame);
  ListBoxFilenames->setStyleSheet("QListWidget { background: white; } QListWidget::item { height: 19px; }");

  NamedLabel(this, "LabelHint",
             "Double Click on the image or Click on the 'Load Example System' button to open the system.  ",
             QRect(334, 56, 572, 20));
  GroupBoxImage = new QGroupBox(this);
  GroupBoxImage->setObjectName("GroupBoxImage");
  GroupBoxImage->setGeometry(334, 78, 572, 358);
  ImageExample = NamedLabel(GroupBoxImage, "ImageExample", QString(), QRect(6, 6, 560, 346));
  ImageExample->setAlignment(Qt::AlignCenter);
  // Shares its rectangle with ImageExample; ShowExample shows one of the two and hides the other.
  LabelNoImageFile = NamedLabel(GroupBoxImage, "LabelNoImageFile", kNoExampleImageText, QRect(6, 6, 560, 346));
  LabelNoImageFile->setAlignment(Qt::AlignCenter);
  LabelNoImageFile->hide();

  LabelDescription = NamedLabel(this, "LabelDescription", QString(), QRect(334, 442, 572, 20));
  LabelDescription->setStyleSheet("font-weight: bold;");
  MemoExampleText = new QTextEdit(this);
  MemoExampleText->setAcceptRichText(false);
  MemoExampleText->setObjectName("MemoExampleText");
  MemoExampleText->setGeometry(334, 464, 572, 116);
  MemoExampleText->setReadOnly(true);
  MemoExampleText->setTextInteractionFlags(Qt::NoTextInteraction);
  // A scroll bar that is there for short texts too keeps the wrapping width the same for every
  // description.
  MemoExampleText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoExampleText->setStyleSheet(QString("QTextEdit { background-color: %1; }").arg(kMemoColour));
  SetMemoMargins(*MemoExampleText, 6, 6, 4, 2);

  NamedLabel(this, "LabelAfterLoading",
             "After loading, Click on 'Calculate' to solve the flow rates and pressure drops throughout the system.",
             QRect(16, 588, 890, 18));
  BitBtnLoad = new QPushButton("Load Example System", this);
  BitBtnLoad->setObjectName("BitBtnLoad");
  BitBtnLoad->setGeometry(560, 614, 200, 34);
  BitBtnLoad->setDefault(true);
  BitBtnCancel = new QPushButton("Close", this);
  BitBtnCancel->setObjectName("BitBtnCancel");
  BitBtnCancel->setGeometry(770, 614, 136, 34);

  // Only the person switches the tabs.
  connect(TabControlExampleSystems, &QTabBar::currentChanged, this, [this] { TabControlExampleSystemsChange(); });
  connect(ListBoxFilenames, &QListWidget::itemClicked, this, [this] { ListBoxFilenamesClick(); });
  connect(BitBtnLoad, &QPushButton::clicked, this, [this] { BitBtnLoadClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  auto* trigger = new TLoadTrigger(this, [this] { BitBtnLoadClick(); });
  // Mouse events of a list view arrive at its viewport, while key presses arrive at the list
  // itself, so the trigger watches both.
  ListBoxFilenames->viewport()->installEventFilter(trigger);
  ListBoxFilenames->installEventFilter(trigger);
  ImageExample->installEventFilter(trigger);
}

// Works without a form, hence the tab as a number: 0 is liquids, other values gases. Files is
// emptied first, so a false answer never leaves an earlier tab's paths behind. The extension is
// appended as text; replace_extension would cut a name such as "General_1.5" at its dot.
bool TExamplesForm::ExampleFiles(int Tab, std::vector<fs::path>& Files) {
  Files.clear();
  const fs::path folder =
      Folders().ShippedFolder(Tab == 0 ? TDataFolder::ExampleSystems : TDataFolder::ExampleSystemsCompressible);
  std::vector<std::string> names;
  if (!ListExampleNames(folder, names)) return false;
  for (const std::string& name : names) Files.push_back(folder / (name + ".cvn"));
  return true;
}

// Index 1 means gases and anything else liquids, the same test as in RememberedIndex, so the
// folder and the remembered row belong to the same tab.
fs::path TExamplesForm::ExamplesFolder() const {
  return Folders().ShippedFolder(TabControlExampleSystems->currentIndex() == 1 ? TDataFolder::ExampleSystemsCompressible
                                                                               : TDataFolder::ExampleSystems);
}

// The reference is chosen by the tab current at the call. Held across a tab switch, it would still
// write to the old tab's index.
int& TExamplesForm::RememberedIndex() {
  return TabControlExampleSystems->currentIndex() == 1 ? ExampleGasesItemIndex : ExampleLiquidsItemIndex;
}

// Clearing drops the current row and adding items does not set one, so currentRow is -1 afterwards
// and the caller has to choose the row.
bool TExamplesForm::RefillList() {
  std::vector<std::string> names;
  const bool read = ListExampleNames(ExamplesFolder(), names);
  const QSignalBlocker blocker(ListBoxFilenames);
  ListBoxFilenames->clear();
  for (const std::string& name : names) ListBoxFilenames->addItem(QString::fromStdString(name));
  return read;
}

// With ShowFormModal false this only refreshes the lists and fields, and FileLoaded stays false.
// An unreadable folder ends in a message before any window appears.
void TExamplesForm::OpenForm(TNetwork&, bool& FileLoaded, bool ShowFormModal) {
  fileLoaded_ = false;
  FileLoaded = false;
  ShowDeveloperTools();
  if (!RefillList()) {
    c_.Prompt.Information(kExampleFoldersUnreadableMessage);
    return;
  }
  UpdateFormExampleSystemsList();
  if (ShowFormModal) {
    // Centred on the main window.
    if (mainWindow_ != nullptr) move(mainWindow_->geometry().center() - rect().center());
    RunModalLoop(*this, ModalLoop);
  }
  // Copied after the loop, because BitBtnLoadClick sets the member while the loop runs.
  FileLoaded = fileLoaded_;
}

void TExamplesForm::UpdateFormExampleSystemsList() {
  const bool read = RefillList();
  const int count = ListBoxFilenames->count();
  int& remembered = RememberedIndex();
  // The new count can differ from the one the index was stored with, so the index is fitted to it
  // and written back before it becomes the current row.
  remembered = ExampleSelectionIndex(remembered, count);
  {
    const QSignalBlocker blocker(ListBoxFilenames);
    ListBoxFilenames->setCurrentRow(remembered);
  }
  if (c_.State.TestResultsMode == 1) {
    // The test list follows its folder; a folder memo too short to name a
    // folder is emptied.
    if (MemoSelectedFolder->toPlainText().size() < 10) MemoSelectedFolder->clear();
    // An emptied memo gives an empty folder name, for which FillSystemList just clears the test
    // list.
    FillSystemList(*ListBoxTestSystemsFilenames, MemoSelectedFolder->toPlainText().toStdString());
    return;
  }
  if (!read) {
    // The tab's folder is named, not an example that is not there.
    LabelDescription->clear();
    ShowExample(std::string());
    // Has to follow ShowExample, which writes its own text into the same memo.
    MemoExampleText->setPlainText(
        QString::fromStdString(ExampleFolderUnreadableText(ExamplesFolder().filename().string())));
    SetMemoMargins(*MemoExampleText, 6, 6, 4, 2);
    return;
  }
  UpdateFormFromSelection();
}

void TExamplesForm::UpdateFormFromSelection() {
  int& remembered = RememberedIndex();
  // A filled list without a current row gets its first row, so the index below is negative only
  // when the list is empty.
  if (ListBoxFilenames->count() > 0 && ListBoxFilenames->currentRow() < 0) {
    const QSignalBlocker blocker(ListBoxFilenames);
    ListBoxFilenames->setCurrentRow(0);
  }
  remembered = ListBoxFilenames->currentRow();
  if (remembered < 0) {
    LabelDescription->clear();
    ShowExample(std::string());
    return;
  }
  const std::string name = ListBoxFilenames->item(remembered)->text().toStdString();
  LabelDescription->setText(QString::fromStdString(name + ".cvn"));
  ShowExample(name);
}

// An empty name stands for no selection and gives the placeholder and the fixed no-description
// text without looking for a file.
void TExamplesForm::ShowExample(const std::string& Name) {
  const fs::path folder = ExamplesFolder();
  QImage picture;
  const fs::path file = Name.empty() ? fs::path() : ExamplePicture(folder, Name);
  // A picture cut short or damaged inside shows as no picture rather than
  // with a grey part or a corrupt band.
  if (!file.empty() && PictureFileIsWhole(file.string())) {
    QImageReader reader(QString::fromStdString(file.string()));
    // The limit is in megabytes: 256 is room for about 67 million pixels at 4 bytes each. Beyond
    // it read returns a null image, which falls into the no-picture branch below.
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    picture = reader.read();
  }
  if (picture.isNull()) {
    ImageExample->clear();
    ImageExample->hide();
    GroupBoxImage->setStyleSheet(QString("QGroupBox#GroupBoxImage { background-color: %1; }").arg(kBrowserColour));
    LabelNoImageFile->show();
  } else {
    // The picture is fitted into 560 by 346 with its proportions kept. A 1680 by 1050 picture is
    // limited by its height and comes out at about 553 by 346.
    ImageExample->setPixmap(
        QPixmap::fromImage(picture.scaled(ImageExample->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    ImageExample->show();
    GroupBoxImage->setStyleSheet(QString());
    LabelNoImageFile->hide();
  }
  MemoExampleText->setPlainText(
      QString::fromStdString(Name.empty() ? std::string(kNoExampleDescriptionText) : ExampleDescription(folder, Name)));
  // A new text takes the document's default frame: the insets go again.
  SetMemoMargins(*MemoExampleText, 6, 6, 4, 2);
}

void TExamplesForm::TabControlExampleSystemsChange() { UpdateFormExampleSystemsList(); }

// In test-results mode a click leaves the picture, the text and the remembered row as they are.
void TExamplesForm::ListBoxFilenamesClick() {
  if (c_.State.TestResultsMode == 1) return;
  UpdateFormFromSelection();
}

// Also works while the form is hidden, which is why closing it is conditional on isVisible.
// Without a current row or file commands it does nothing.
void TExamplesForm::BitBtnLoadClick() {
  const int index = ListBoxFilenames->currentRow();
  if (index < 0 || files_ == nullptr) return;
  const fs::path file = ExamplesFolder() / (ListBoxFilenames->item(index)->text().toStdString() + ".cvn");
  std::string readError;
  const TExampleLoad load = files_->LoadExampleIntoCurrentTab(file.string(), readError);
  // The browser stays open with its selection, so another example can be tried.
  if (load == TExampleLoad::RefusedByVersion) return;
  if (load == TExampleLoad::Failed) {
    // The tab keeps the system and the name it had. The file is named with
    // the reader's reason, as File Open names it.
    c_.Prompt.Information(FileNotReadMessage(kExampleLoadFailedMessage, file, ReadErrorReason(file, readError)));
    if (isVisible()) reject();
    return;
  }
  // Set before accept, since accept ends the modal loop and OpenForm then reads the flag.
  fileLoaded_ = true;
  if (isVisible()) accept();
  // Arrow keys move the current row without a click, so the remembered index may lag behind; the
  // row really loaded is recorded here.
  RememberedIndex() = index;
  // Runs last, when the browser is already closed and its state is up to date.
  if (afterLoad_) afterLoad_();
}

}  // namespace corvane
