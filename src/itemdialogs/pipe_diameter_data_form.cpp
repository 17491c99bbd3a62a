#include "itemdialogs/pipe_diameter_data_form.h"

#include <QHeaderView>
#include <QPalette>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>

#include "engineering/file_io.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/string_grid_helpers.h"
#include "engineering/text_file.h"
#include "itemdialogs/core/loss_coefficients.h"
#include "itemdialogs/core/pipe_size_rules.h"
#include "itemdialogs/dialog_look.h"
#include "widgets/grid_helpers.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultPipeTable = "Steel_ANSI_Sch40.cvpi";
constexpr int kRowHeight = 18;
constexpr const char* kCalculatedMark = " calculated";
constexpr unsigned kEditPanelColour = 0xFFF3E3;
constexpr unsigned kTitleGradientTop = 0xFFFFFF;
constexpr unsigned kTitleGradientBottom = 0xDDDDDD;
constexpr unsigned kTransferFlashColour = 0xC0C0C0;

void SetPanelColour(QWidget& Panel, unsigned Colour) {
  QPalette palette = Panel.palette();
  palette.setColor(QPalette::Window, DialogColour(Colour));
  Panel.setPalette(palette);
}

template <class T>
T* MakeEdit(QWidget* parent, const char* name, int x, int y, int w) {
  auto* edit = new T(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, w, 22);
  return edit;
}

std::string Text(const QLineEdit& edit) { return edit.text().toStdString(); }

// A number of a table (with ".") in the locale's form.
std::string LocalizedNumber(std::string text) {
  LocalizeDecimalSeparator(text);
  return text;
}

void SetText(QLineEdit& edit, const std::string& text) {
  const QSignalBlocker blocker(edit);
  edit.setText(QString::fromStdString(text));
}

// Reads a display-unit value; 0 when it does not read.
double ValueOrZero(const QLineEdit& edit) {
  bool valid = false;
  const double value = EditToReal(Text(edit), valid, false, false);
  return valid ? value : 0.0;
}

}  // namespace

TPipeDiameterDataForm::TPipeDiameterDataForm(IPrompt& Prompt, IFormMessage& FormMessage, fs::path TablesFolder,
                                             QWidget* parent)
    : QDialog(parent),
      FileHeaderDisplayForm(this),
      prompt_(Prompt),
      formMessage_(FormMessage),
      tablesFolder_(std::move(TablesFolder)),
      PipeTableSet(kManagerPipeDiameterSetSize) {
  SetDialogLook(*this, "PipeDiameterDataForm", "Pipe diameter data", 0xFFFCF7);
  BuildLayout();
  AddFileHeaderShortcut(*this, FileHeaderDisplayForm, [this]() -> const TFileHeader& { return PipeTableFileHeader; });
}

void TPipeDiameterDataForm::BuildLayout() {
  PipeDiameterDatabaseTitleLabel = new QLabel(this);
  PipeDiameterDatabaseTitleLabel->setObjectName("PipeDiameterDatabaseTitleLabel");
  PipeDiameterDatabaseTitleLabel->setGeometry(12, 8, 300, 18);
  InternalRoughnessLabel = new QLabel(this);
  InternalRoughnessLabel->setObjectName("InternalRoughnessLabel");
  InternalRoughnessLabel->setGeometry(316, 8, 200, 18);
  MetricRadioButton = new QRadioButton("Metric", this);
  MetricRadioButton->setObjectName("MetricRadioButton");
  MetricRadioButton->setGeometry(420, 30, 70, 20);
  ImperialRadioButton = new QRadioButton("Imperial", this);
  ImperialRadioButton->setObjectName("ImperialRadioButton");
  ImperialRadioButton->setGeometry(494, 30, 80, 20);
  ImperialRadioButton->setChecked(true);
  PipeDiameterDataStringGrid = MakeTitledGrid(this, "PipeDiameterDataStringGrid", kRowHeight, 32);
  PipeDiameterDataStringGrid->setGeometry(12, 56, 540, 338);
  UseGradientTitles(*PipeDiameterDataStringGrid, kTitleGradientTop, kTitleGradientBottom);
  PipeDiameterDataStringGrid->setItemDelegate(new TUserMarkDelegate(
      PipeDiameterDataStringGrid,
      [this](int row) {
        return row + 1 <= PipeTableSet.pPipeCount() &&
               PipeTableSet.GetPipeDiameterFileType(row + 1) == TPipeFileType::PipeFileUser;
      },
      [](const QRect& cell) { return cell.left() + 53; }));
  UseSelectedSizeBitBtn = MakeDialogButton(this, "UseSelectedSizeBitBtn", "Transfer Selected Size", 12, 400, 160);
  ChangeMaterialBitBtn = MakeDialogButton(this, "ChangeMaterialBitBtn", "Change Material", 180, 400, 120);
  GoToTopBitBtn = MakeDialogButton(this, "GoToTopBitBtn", QString::fromUtf8("\u25B2"), 350, 30, 30, 22);
  GoToTopBitBtn->setToolTip("Previous Page");
  GotoEndBitBtn = MakeDialogButton(this, "GotoEndBitBtn", QString::fromUtf8("\u25BC"), 384, 30, 30, 22);
  GotoEndBitBtn->setToolTip("Next Page");
  ScrollOneRowPerWheelNotch(*PipeDiameterDataStringGrid);

  SelectedPipeDataPanel = new QWidget(this);
  SelectedPipeDataPanel->setObjectName("SelectedPipeDataPanel");
  SelectedPipeDataPanel->setAutoFillBackground(true);
  SetPanelColour(*SelectedPipeDataPanel, kEditPanelColour);
  SelectedPipeDataPanel->setGeometry(12, 436, 540, 150);
  auto* title = new QLabel("Pipe data:", SelectedPipeDataPanel);
  title->setGeometry(8, 4, 70, 18);
  PipeNameLabel = new QLabel(SelectedPipeDataPanel);
  PipeNameLabel->setObjectName("PipeNameLabel");
  PipeNameLabel->setGeometry(80, 4, 200, 18);
  PipeIdLabel = new QLabel(SelectedPipeDataPanel);
  PipeIdLabel->setObjectName("PipeIdLabel");
  PipeIdLabel->setGeometry(290, 4, 120, 18);
  const std::vector<std::pair<int, const char*>> materialTitles = {
      {8, "Material"}, {168, "Schedule / Class"}, {328, "Internal Roughness"}};
  for (const auto& [x, text] : materialTitles) (new QLabel(text, SelectedPipeDataPanel))->setGeometry(x, 26, 150, 16);
  DmPipeMaterialEdit = MakeEdit<QLineEdit>(SelectedPipeDataPanel, "DmPipeMaterialEdit", 8, 42, 150);
  DmPipeMaterialEdit->setMaxLength(40);
  DmPipeScheduleClassEdit = MakeEdit<QLineEdit>(SelectedPipeDataPanel, "DmPipeScheduleClassEdit", 168, 42, 150);
  DmPipeScheduleClassEdit->setMaxLength(20);
  DmPipeInternalRoughnessEdit =
      MakeEdit<TRightEdit>(SelectedPipeDataPanel, "DmPipeInternalRoughnessEdit", 328, 42, 100);
  DmPipeInternalRoughnessEdit->SetKeyFilter(&prompt_, false, 3, 6);
  const std::vector<std::pair<int, const char*>> sizeTitles = {
      {8, "Nominal Size"}, {84, "Internal Diam."}, {160, "Wall Thick."}, {236, "Outside Diam."},
      {312, "Weight"},     {388, "Internal Vol"},  {460, "Surface Area"}};
  for (const auto& [x, text] : sizeTitles) (new QLabel(text, SelectedPipeDataPanel))->setGeometry(x, 72, 76, 16);
  DmPipeNominalSizeEdit = MakeEdit<QLineEdit>(SelectedPipeDataPanel, "DmPipeNominalSizeEdit", 8, 90, 72);
  DmPipeNominalSizeEdit->setEnabled(false);
  DmPipeInternalDiameterEdit = MakeEdit<TRightEdit>(SelectedPipeDataPanel, "DmPipeInternalDiameterEdit", 84, 90, 72);
  DmPipeWallThicknessEdit = MakeEdit<TRightEdit>(SelectedPipeDataPanel, "DmPipeWallThicknessEdit", 160, 90, 72);
  DmPipeOutsideDiameterEdit = MakeEdit<TRightEdit>(SelectedPipeDataPanel, "DmPipeOutsideDiameterEdit", 236, 90, 72);
  DmPipeWeightPerMetreEdit = MakeEdit<TRightEdit>(SelectedPipeDataPanel, "DmPipeWeightPerMetreEdit", 312, 90, 72);
  for (TRightEdit* edit :
       {DmPipeInternalDiameterEdit, DmPipeWallThicknessEdit, DmPipeOutsideDiameterEdit, DmPipeWeightPerMetreEdit}) {
    edit->SetKeyFilter(&prompt_, false, 6, 3);
  }
  InternalVolumeLabel = new QLabel(SelectedPipeDataPanel);
  InternalVolumeLabel->setObjectName("InternalVolumeLabel");
  InternalVolumeLabel->setGeometry(388, 92, 70, 18);
  SurfaceAreaLabel = new QLabel(SelectedPipeDataPanel);
  SurfaceAreaLabel->setObjectName("SurfaceAreaLabel");
  SurfaceAreaLabel->setGeometry(460, 92, 70, 18);
  CloseWindowBitBtn = MakeDialogButton(this, "CloseWindowBitBtn", "Save Pipe", 332, 596, 100);
  RevertToOriginalBitBtn = MakeDialogButton(this, "RevertToOriginalBitBtn", "Cancel ", 440, 596, 100);

  ChoosePipeTypePanel = new QWidget(this);
  ChoosePipeTypePanel->setObjectName("ChoosePipeTypePanel");
  ChoosePipeTypePanel->setAutoFillBackground(true);
  ChoosePipeTypePanel->setGeometry(12, 56, 560, 520);
  (new QLabel("Choose new pipe material:", ChoosePipeTypePanel))->setGeometry(4, 0, 300, 18);
  (new QLabel("Double click on the material list to select a new pipe material.", ChoosePipeTypePanel))
      ->setGeometry(4, 18, 400, 18);
  FileListStringGrid = MakeTitledGrid(ChoosePipeTypePanel, "FileListStringGrid", kRowHeight, 20);
  FileListStringGrid->setGeometry(4, 40, 537, 345);
  ScrollOneRowPerWheelNotch(*FileListStringGrid);
  FileListStringGrid->setItemDelegate(new TUserMarkDelegate(
      FileListStringGrid,
      [this](int row) {
        return row >= 0 && row < static_cast<int>(materials_.size()) &&
               materials_[static_cast<std::size_t>(row)][4].rfind("UserMaterial", 0) == 0;
      },
      [](const QRect& cell) { return cell.right() - 20; }));
  ChooseNewPipeMaterialBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "ChooseNewPipeMaterialBitBtn", "Select", 4, 392, 100);
  CancelNewPipeMaterialPanelBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "CancelNewPipeMaterialPanelBitBtn", "Cancel", 110, 392, 100);
  AddNewMaterialBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "AddNewMaterialBitBtn", " Add New Material", 300, 392, 116);
  RemoveMaterialBitBtn =
      MakeDialogButton(ChoosePipeTypePanel, "RemoveMaterialBitBtn", "Remove Material", 422, 392, 116);
  BitBtnPageUpMaterials =
      MakeDialogButton(ChoosePipeTypePanel, "BitBtnPageUpMaterials", QString::fromUtf8("\u25B2"), 222, 392, 30);
  BitBtnPageUpMaterials->setToolTip("Previous Page");
  BitBtnPageDownMaterials =
      MakeDialogButton(ChoosePipeTypePanel, "BitBtnPageDownMaterials", QString::fromUtf8("\u25BC"), 256, 392, 30);
  BitBtnPageDownMaterials->setToolTip("Next Page");
  CreateNewMaterialPanel = new QWidget(ChoosePipeTypePanel);
  CreateNewMaterialPanel->setObjectName("CreateNewMaterialPanel");
  CreateNewMaterialPanel->setAutoFillBackground(true);
  CreateNewMaterialPanel->setGeometry(4, 296, 537, 90);
  (new QLabel("Add pipe material:", CreateNewMaterialPanel))->setGeometry(4, 2, 200, 16);
  AddPipeMaterialEdit = MakeEdit<QLineEdit>(CreateNewMaterialPanel, "AddPipeMaterialEdit", 4, 22, 150);
  AddPipeMaterialEdit->setMaxLength(40);
  AddPipeScheduleClassEdit = MakeEdit<QLineEdit>(CreateNewMaterialPanel, "AddPipeScheduleClassEdit", 160, 22, 150);
  AddPipeScheduleClassEdit->setMaxLength(20);
  AddPipeInternalRoughnessEdit =
      MakeEdit<TRightEdit>(CreateNewMaterialPanel, "AddPipeInternalRoughnessEdit", 316, 22, 100);
  AddPipeInternalRoughnessEdit->SetKeyFilter(&prompt_, false, 3, 6);
  AddNewMaterialEntryBitBtn =
      MakeDialogButton(CreateNewMaterialPanel, "AddNewMaterialEntryBitBtn", "Save new material ", 4, 56, 130);
  CancelNewMaterialEntryBitBtn =
      MakeDialogButton(CreateNewMaterialPanel, "CancelNewMaterialEntryBitBtn", "Cancel", 140, 56, 90);
  CreateNewMaterialPanel->hide();
  ChoosePipeTypePanel->hide();

  CreateNewEntryBitBtn = MakeDialogButton(this, "CreateNewEntryBitBtn", "Add New Size", 308, 400, 110);
  RemoveEntryBitBtn = MakeDialogButton(this, "RemoveEntryBitBtn", "Remove Entry", 424, 400, 110);
  CreateNewEntryPanel = new QWidget(this);
  CreateNewEntryPanel->setObjectName("CreateNewEntryPanel");
  CreateNewEntryPanel->setAutoFillBackground(true);
  CreateNewEntryPanel->setGeometry(12, 305, 540, 92);
  (new QLabel("Add pipe data:", CreateNewEntryPanel))->setGeometry(4, 2, 100, 16);
  ComboBoxNominalSize = new QComboBox(CreateNewEntryPanel);
  ComboBoxNominalSize->setObjectName("ComboBoxNominalSize");
  ComboBoxNominalSize->setGeometry(4, 22, 110, 22);
  UserInternalDiameterEdit = MakeEdit<TRightEdit>(CreateNewEntryPanel, "UserInternalDiameterEdit", 118, 22, 80);
  UserWallThicknessEdit = MakeEdit<TRightEdit>(CreateNewEntryPanel, "UserWallThicknessEdit", 202, 22, 80);
  UserOutsideDiameterEdit = MakeEdit<TRightEdit>(CreateNewEntryPanel, "UserOutsideDiameterEdit", 286, 22, 80);
  UserWeightPerFootEdit = MakeEdit<TRightEdit>(CreateNewEntryPanel, "UserWeightPerFootEdit", 370, 22, 80);
  for (TRightEdit* edit :
       {UserInternalDiameterEdit, UserWallThicknessEdit, UserOutsideDiameterEdit, UserWeightPerFootEdit}) {
    edit->SetKeyFilter(&prompt_, false, 6, 3);
  }
  AddNewEntryBitBtn = MakeDialogButton(CreateNewEntryPanel, "AddNewEntryBitBtn", " Add New Entry", 4, 56, 120);
  CloseNewEntryBitBtn = MakeDialogButton(CreateNewEntryPanel, "CloseNewEntryBitBtn", "Cancel", 130, 56, 90);
  CreateNewEntryPanel->hide();
  setFixedSize(580, 630);
  for (TRightEdit* edit : {DmPipeInternalRoughnessEdit, DmPipeInternalDiameterEdit, DmPipeWallThicknessEdit,
                           DmPipeOutsideDiameterEdit, DmPipeWeightPerMetreEdit}) {
    RestoreRefusedEntryOnExit(*edit, prompt_, {RevertToOriginalBitBtn});
  }
  RestoreRefusedEntryOnExit(*AddPipeInternalRoughnessEdit, prompt_,
                            {RevertToOriginalBitBtn, CancelNewMaterialEntryBitBtn, CancelNewPipeMaterialPanelBitBtn});
  for (TRightEdit* edit :
       {UserInternalDiameterEdit, UserWallThicknessEdit, UserOutsideDiameterEdit, UserWeightPerFootEdit}) {
    RestoreRefusedEntryOnExit(*edit, prompt_, {RevertToOriginalBitBtn, CloseNewEntryBitBtn});
  }

  connect(AddNewMaterialBitBtn, &QPushButton::clicked, this, [this] {
    CreateNewMaterialPanel->show();
    CreateNewMaterialPanel->raise();
    AddNewMaterialBitBtn->hide();
    RemoveMaterialBitBtn->hide();
  });
  connect(CancelNewMaterialEntryBitBtn, &QPushButton::clicked, this, [this] {
    CreateNewMaterialPanel->hide();
    AddNewMaterialBitBtn->show();
    RemoveMaterialBitBtn->show();
  });
  connect(AddNewMaterialEntryBitBtn, &QPushButton::clicked, this, [this] { CreateUserMaterial(); });
  connect(RemoveMaterialBitBtn, &QPushButton::clicked, this, [this] { RemoveMaterial(); });
  connect(CreateNewEntryBitBtn, &QPushButton::clicked, this, [this] { OpenNewSizePanel(); });
  connect(CloseNewEntryBitBtn, &QPushButton::clicked, this, [this] { CloseNewSizePanel(); });
  connect(AddNewEntryBitBtn, &QPushButton::clicked, this, [this] { AddUserSize(); });
  connect(RemoveEntryBitBtn, &QPushButton::clicked, this, [this] { RemoveSize(); });

  connect(UseSelectedSizeBitBtn, &QPushButton::clicked, this, [this] { TransferSelectedSize(); });
  connect(GoToTopBitBtn, &QPushButton::clicked, this,
          [this] { PageTitledGrid(*PipeDiameterDataStringGrid, false, PipeTableSet.pPipeCount(), kRowHeight, 0); });
  connect(GotoEndBitBtn, &QPushButton::clicked, this,
          [this] { PageTitledGrid(*PipeDiameterDataStringGrid, true, PipeTableSet.pPipeCount(), kRowHeight, 0); });
  connect(BitBtnPageUpMaterials, &QPushButton::clicked, this,
          [this] { PageTitledGrid(*FileListStringGrid, false, static_cast<int>(materials_.size()), kRowHeight, 0); });
  connect(BitBtnPageDownMaterials, &QPushButton::clicked, this,
          [this] { PageTitledGrid(*FileListStringGrid, true, static_cast<int>(materials_.size()), kRowHeight, 0); });
  for (TTextGridTable* grid : {PipeDiameterDataStringGrid, FileListStringGrid}) {
    connect(grid->horizontalHeader(), &QHeaderView::sectionPressed, this, [grid] { StringGridClearSelection(*grid); });
  }
  connect(PipeDiameterDataStringGrid, &QTableWidget::cellDoubleClicked, this, [this] { TransferSelectedSize(); });
  connect(MetricRadioButton, &QRadioButton::clicked, this, [this] { UnitSwitch(true); });
  connect(ImperialRadioButton, &QRadioButton::clicked, this, [this] { UnitSwitch(false); });
  connect(CloseWindowBitBtn, &QPushButton::clicked, this, [this] { SavePipe(); });
  connect(RevertToOriginalBitBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(ChangeMaterialBitBtn, &QPushButton::clicked, this, [this] { ShowMaterialScreen(); });
  connect(ChooseNewPipeMaterialBitBtn, &QPushButton::clicked, this, [this] { SelectMaterial(); });
  connect(FileListStringGrid, &QTableWidget::cellDoubleClicked, this, [this] { SelectMaterial(); });
  connect(CancelNewPipeMaterialPanelBitBtn, &QPushButton::clicked, this, [this] { ShowSizeScreen(); });
  // A typed key marks the figure worked out from the diameter as pending
  // until the field is left.
  DmPipeInternalDiameterEdit->OnKeyPassed = [this](char32_t key) {
    if (key != kKeyTab && key != kKeyReturn) InternalVolumeLabel->setText(kCalculatedMark);
  };
  DmPipeOutsideDiameterEdit->OnKeyPassed = [this](char32_t key) {
    if (key != kKeyTab && key != kKeyReturn) SurfaceAreaLabel->setText(kCalculatedMark);
  };
  connect(DmPipeInternalDiameterEdit, &QLineEdit::editingFinished, this, [this] { UpdateCalculatedFigures(); });
  connect(DmPipeOutsideDiameterEdit, &QLineEdit::editingFinished, this, [this] { UpdateCalculatedFigures(); });
}

bool TPipeDiameterDataForm::OpenPipeDiameterManager(TPipeNominalSizeSet& ThePipeNominalSizeSet, TPipe& ThePipe,
                                                    int ThePipeId, bool Metric, bool DisplayChangeMaterial) {
  BeforeModal(ThePipeNominalSizeSet, ThePipe, ThePipeId, Metric, DisplayChangeMaterial);
  RunModalLoop(*this, RunModal);
  EditedPipe = nullptr;
  return saved_;
}

void TPipeDiameterDataForm::BeforeModal(TPipeNominalSizeSet& ThePipeNominalSizeSet, TPipe& ThePipe, int ThePipeId,
                                        bool Metric, bool DisplayChangeMaterial) {
  saved_ = false;
  NominalSizeSet = &ThePipeNominalSizeSet;
  EditedPipe = &ThePipe;
  WorkingPipe.Copy(ThePipe);
  PipeIdLabel->setText(QString::fromStdString("( Pipe Id: " + std::to_string(ThePipeId) + " )"));
  PipeNameLabel->setText(QString::fromStdString(ThePipe.Name));
  {
    const QSignalBlocker metric(MetricRadioButton);
    const QSignalBlocker imperial(ImperialRadioButton);
    (Metric ? MetricRadioButton : ImperialRadioButton)->setChecked(true);
  }
  MetricDisplay = Metric;
  FillEditPanel(WorkingPipe);
  previousNominalSize_ = ThePipe.NominalDiameterMetric;
  std::string material;
  std::string schedule;
  std::string fileName;
  NominalSizeSet->getMaterialAndScheduleString(ThePipe.Material, ThePipe.ScheduleClass, material, schedule, fileName);
  fs::path file = tablesFolder_ / fs::path(fileName).replace_extension(kPipeTableExtension);
  bool materialScreen = DisplayChangeMaterial;
  std::error_code ec;
  if (fileName.empty() || !fs::exists(file, ec)) {
    file = tablesFolder_ / kDefaultPipeTable;
    if (!DisplayChangeMaterial) {
      const TPipeNominalSizeData first = NominalSizeSet->getPipeNominalSizeData(1);
      const bool firstEntry = material == first.Material && schedule == first.ScheduleClass;
      prompt_.Warning(MaterialNotFoundWarning(ThePipe.Material, ThePipe.ScheduleClass, firstEntry));
      materialScreen = true;
    }
  }
  ReadTable(file);
  ListTable(0);
  for (int id = 1; id <= PipeTableSet.pPipeCount(); ++id) {
    if (PipeTableSet.GetPipeDiameterData(id).EqualsPipeDiameter(ThePipe)) {
      PipeDiameterDataStringGrid->setCurrentCell(id - 1, 0);
      StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
      break;
    }
  }
  SetTitles();
  if (materialScreen) {
    ShowMaterialScreen();
  } else {
    ShowSizeScreen();
  }
}

namespace {

// Says nothing: every box counts as answered with its default button.
class TQuietPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    return request.Buttons.empty() ? TModalResult::mrOk : ModalResultOf(request.DefaultButton);
  }
};

}  // namespace

bool TPipeDiameterDataForm::ReadTable(const fs::path& File, bool Quiet) {
  PipeTableSet.Clear();
  standardDamage_.reset();
  userDamage_.reset();
  TQuietPrompt silent;
  IPrompt& prompt = Quiet ? static_cast<IPrompt&>(silent) : prompt_;
  // Reads one table; a table that does not read whole is noted and its
  // other sizes are kept.
  const auto read = [this, &prompt](const fs::path& file, bool user, std::optional<TDamagedTable>& damage) {
    TTextFileReader reader;
    if (!reader.Open(file)) {
      damage = TDamagedTable{file, 0};
      prompt.Warning(std::string(kPipeTableNotValid) + "\r" + DamagedTableRefusal(*damage));
      return;
    }
    int line = 0;
    try {
      PipeTableFileHeader.LoadFromText(reader);
    } catch (const std::exception&) {
      line = 1;
    }
    bool complete = true;
    if (line == 0) {
      // The sets report an overflow (and a damaged program table) themselves.
      complete = user ? PipeTableSet.LoadUserPipes_DiameterData_FromText(
                            reader, file.filename().string(), PipeTableFileHeader.VersionReference, prompt, &line)
                      : PipeTableSet.LoadFromText_DiameterData(reader, file.filename().string(),
                                                               PipeTableFileHeader.VersionReference, prompt, &line);
    }
    if (line == 0) return;
    damage = TDamagedTable{file, line};
    if (complete || line == 1) {
      prompt.Warning(std::string(kPipeTableNotValid) + "\r" + kUserPipeTableLineError + std::to_string(line) + "\r\r" +
                     DamagedTableRefusal(*damage));
    }
  };
  std::error_code ec;
  if (fs::exists(File, ec)) {
    read(File, false, standardDamage_);
    PipeDataFileName = File.filename().string();
  }
  fs::path user = File;
  user.replace_extension(kUserPipeTableExtension);
  if (fs::exists(user, ec)) read(user, true, userDamage_);
  PipeTableSet.SortPipeSet(true);
  return !standardDamage_ && !userDamage_;
}

void TPipeDiameterDataForm::ListTable(int PreviousNominalSize) {
  const int count = PipeTableSet.pPipeCount();
  TStringGrid grid(7, std::max(2, count + 1));
  const std::string length = MetricDisplay ? "mm" : "inch";
  StringGridSetRowTexts(grid,
                        {"Nominal Size", "Internal Diam.\r" + length, "Wall Thick.\r" + length,
                         "Outside Diam.\r" + length, std::string("Weight\r") + (MetricDisplay ? "kg/m" : "lb/ft"),
                         std::string("Internal Vol\r") + (MetricDisplay ? "m³/ 100 m" : "ft³/ 100 ft"),
                         std::string("Surface Area\r") + (MetricDisplay ? "m²/ 100 m" : "ft²/ 100 ft")},
                        "", "", 0, 0);
  int width = 0;
  StringGridSetColWidths(grid, {75, 75, 75, 75, 70, 70, 70}, 0, 1, width);
  int current = 0;
  for (int id = 1; id <= count; ++id) {
    const TPipe& pipe = PipeTableSet.GetPipeDiameterData(id);
    const double id_ = MetresToDisplayLength(pipe.InnerDiameter_m, MetricDisplay);
    const double od = MetresToDisplayLength(pipe.OuterDiameter_m, MetricDisplay);
    grid.Cells(0, id) = MetricDisplay ? pipe.NominalDiameterMetricString : pipe.NominalDiameterImperialString;
    grid.Cells(1, id) = CalculatorValueText(id_, 3);
    grid.Cells(2, id) = CalculatorValueText(MetresToDisplayLength(pipe.WallThickness_m, MetricDisplay), 3);
    grid.Cells(3, id) = CalculatorValueText(od, 3);
    grid.Cells(4, id) = CalculatorValueText(KgPerMetreToDisplayWeight(pipe.WeightPerMetre_kg, MetricDisplay), 3);
    grid.Cells(5, id) = CalculatorValueText(InternalVolumePer100(id_, MetricDisplay), 4);
    grid.Cells(6, id) = CalculatorValueText(SurfaceAreaPer100(od, MetricDisplay), 4);
    if (PreviousNominalSize > 0 && pipe.NominalDiameterMetric == PreviousNominalSize) current = id;
  }
  ShowTitledGrid(*PipeDiameterDataStringGrid, grid);
  PipeDiameterDataStringGrid->setRowHidden(
      0, count == 0 || (count > 0 && PipeTableSet.GetPipeDiameterData(1).NominalDiameterMetric < 0));
  GoToTopBitBtn->setVisible(count > 0 && ChoosePipeTypePanel->isHidden());
  GotoEndBitBtn->setVisible(count > 0 && ChoosePipeTypePanel->isHidden());
  if (current > 0) {
    PipeDiameterDataStringGrid->setCurrentCell(current - 1, 0);
    StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
  } else {
    StringGridClearSelection(*PipeDiameterDataStringGrid);
  }
}

void TPipeDiameterDataForm::SetTitles() {
  if (PipeTableSet.pPipeCount() == 0) {
    PipeDiameterDatabaseTitleLabel->clear();
    InternalRoughnessLabel->clear();
    return;
  }
  const TPipe& first = PipeTableSet.GetPipeDiameterData(1);
  PipeDiameterDatabaseTitleLabel->setText(QString::fromStdString(first.Material + " " + first.ScheduleClass));
  const std::string roughness = MetricDisplay ? CalculatorValueText(first.InnerRoughness_m * 1000.0, 4) + " mm"
                                              : CalculatorValueText(first.InnerRoughness_m / 0.0254, 6) + " inch";
  InternalRoughnessLabel->setText(QString::fromStdString(", IR= " + roughness));
}

void TPipeDiameterDataForm::FillEditPanel(const TPipe& Pipe) {
  SetText(*DmPipeMaterialEdit, Pipe.Material);
  SetText(*DmPipeScheduleClassEdit, Pipe.ScheduleClass);
  SetText(*DmPipeInternalRoughnessEdit, MetricDisplay ? CalculatorValueText(Pipe.InnerRoughness_m * 1000.0, 4)
                                                      : CalculatorValueText(Pipe.InnerRoughness_m / 0.0254, 6));
  SetText(*DmPipeNominalSizeEdit,
          MetricDisplay ? Pipe.NominalDiameterMetricString : Pipe.NominalDiameterImperialString);
  SetText(*DmPipeInternalDiameterEdit,
          CalculatorValueText(MetresToDisplayLength(Pipe.InnerDiameter_m, MetricDisplay), 3));
  SetText(*DmPipeWallThicknessEdit, CalculatorValueText(MetresToDisplayLength(Pipe.WallThickness_m, MetricDisplay), 3));
  SetText(*DmPipeOutsideDiameterEdit,
          CalculatorValueText(MetresToDisplayLength(Pipe.OuterDiameter_m, MetricDisplay), 3));
  SetText(*DmPipeWeightPerMetreEdit,
          CalculatorValueText(KgPerMetreToDisplayWeight(Pipe.WeightPerMetre_kg, MetricDisplay), 3));
  UpdateCalculatedFigures();
}

void TPipeDiameterDataForm::UpdateCalculatedFigures() {
  bool valid = false;
  const double id = EditToReal(Text(*DmPipeInternalDiameterEdit), valid, false, false);
  InternalVolumeLabel->setText(
      valid ? QString::fromStdString(CalculatorValueText(InternalVolumePer100(id, MetricDisplay), 4)) : QString());
  const double od = EditToReal(Text(*DmPipeOutsideDiameterEdit), valid, false, false);
  SurfaceAreaLabel->setText(valid ? QString::fromStdString(CalculatorValueText(SurfaceAreaPer100(od, MetricDisplay), 4))
                                  : QString());
}

void TPipeDiameterDataForm::TransferSelectedSize() {
  const int row = PipeDiameterDataStringGrid->currentRow() + 1;
  if (row < 1 || row > PipeTableSet.pPipeCount()) return;
  WorkingPipe.Copy(PipeTableSet.GetPipeDiameterData(row));
  FillEditPanel(WorkingPipe);
  // The edit panel flashes grey for half a second to show it took the size.
  SetPanelColour(*SelectedPipeDataPanel, kTransferFlashColour);
  SelectedPipeDataPanel->repaint();
  Clock().Wait(500);
  SetPanelColour(*SelectedPipeDataPanel, kEditPanelColour);
}

void TPipeDiameterDataForm::UnitSwitch(bool Metric) {
  const int current = PipeDiameterDataStringGrid->currentRow();
  if (Metric == MetricDisplay) return;
  MetricDisplay = Metric;
  ListTable(0);
  const auto convert = [Metric](QLineEdit& edit, TPipeFieldKind kind) {
    if (const std::optional<std::string> text = ConvertEditValue(Text(edit), kind, Metric)) SetText(edit, *text);
  };
  convert(*DmPipeInternalRoughnessEdit, TPipeFieldKind::Roughness);
  convert(*DmPipeInternalDiameterEdit, TPipeFieldKind::Length);
  convert(*DmPipeWallThicknessEdit, TPipeFieldKind::Length);
  convert(*DmPipeOutsideDiameterEdit, TPipeFieldKind::Length);
  convert(*DmPipeWeightPerMetreEdit, TPipeFieldKind::Weight);
  if (!DmPipeInternalDiameterEdit->text().isEmpty()) {
    SetText(*DmPipeNominalSizeEdit,
            Metric ? WorkingPipe.NominalDiameterMetricString : WorkingPipe.NominalDiameterImperialString);
  }
  UpdateCalculatedFigures();
  SetTitles();
  if (current >= 0) PipeDiameterDataStringGrid->setCurrentCell(current, 0);
}

bool TPipeDiameterDataForm::CheckDiameters(QLineEdit& Inside, QLineEdit& Wall, QLineEdit& Outside) {
  const TDiameterCheck check = CheckPipeDiameterEntries(Text(Inside), Text(Wall), Text(Outside));
  if (!check.Proposal) return check.Consistent;
  if (!prompt_.YesNo(check.Proposal->Question)) return false;
  QLineEdit* edit = check.Proposal->Field == TDiameterField::InsideDiameter  ? &Inside
                    : check.Proposal->Field == TDiameterField::WallThickness ? &Wall
                                                                             : &Outside;
  SetText(*edit, check.Proposal->Text);
  UpdateCalculatedFigures();
  return true;
}

void TPipeDiameterDataForm::SavePipe() {
  bool roughnessRead = false;
  bool diameterRead = false;
  const double roughness = EditToReal(Text(*DmPipeInternalRoughnessEdit), roughnessRead, false, false);
  const double inside = EditToReal(Text(*DmPipeInternalDiameterEdit), diameterRead, false, false);
  if (!roughnessRead) {
    prompt_.Information(kRoughnessMustBeSet);
    return;
  }
  if (!diameterRead) {
    prompt_.Information(kInsideDiameterMustBeSet);
    return;
  }
  if (!CheckDiameters(*DmPipeInternalDiameterEdit, *DmPipeWallThicknessEdit, *DmPipeOutsideDiameterEdit) &&
      !prompt_.YesNo(kPipeDataIncomplete)) {
    return;
  }
  const double wall = LengthToMetres(ValueOrZero(*DmPipeWallThicknessEdit), MetricDisplay);
  const double outside = LengthToMetres(ValueOrZero(*DmPipeOutsideDiameterEdit), MetricDisplay);
  const double weight = WeightToKgPerMetre(ValueOrZero(*DmPipeWeightPerMetreEdit), MetricDisplay);
  TPipe& pipe = *EditedPipe;
  pipe.InnerDiameter_m = LengthToMetres(inside, MetricDisplay);
  pipe.InnerRoughness_m = MetricDisplay ? roughness / 1000.0 : roughness * 0.0254;
  pipe.Material = Text(*DmPipeMaterialEdit).substr(0, TPipe::kMaterialCapacity);
  std::string material;
  std::string schedule;
  std::string fileName;
  NominalSizeSet->getMaterialAndScheduleString(pipe.Material, pipe.ScheduleClass, material, schedule, fileName);
  int index = NominalSizeSet->getIDPipeNominalSizeSetIndex(pipe.InnerDiameter_m, material, schedule);
  if (index <= 0) index = NominalSizeSet->pLastDefaultPipeIndex();
  if (index > 0) {
    const TPipeNominalSizeData byInside = NominalSizeSet->getPipeNominalSizeData(index);
    const double od = byInside.InnerDiameter_m + 2 * byInside.WallThickness_m;
    const int odIndex = NominalSizeSet->getODPipeNominalSizeSetIndex(od, material, schedule);
    if (odIndex > 0) {
      const TPipeNominalSizeData nominal = NominalSizeSet->getPipeNominalSizeData(odIndex);
      pipe.NominalDiameterMetric = nominal.NominalDiameterMetric;
      pipe.NominalDiameterMetricString = nominal.NominalDiameterMetricString;
      pipe.NominalDiameterImperialString = nominal.NominalDiameterImperialString;
    }
  }
  pipe.ScheduleClass = Text(*DmPipeScheduleClassEdit).substr(0, TPipe::kScheduleClassCapacity);
  pipe.OuterDiameter_m = outside;
  pipe.WallThickness_m = wall;
  pipe.WeightPerMetre_kg = weight;
  pipe.PipeDataFilename = WorkingPipe.PipeDataFilename;
  saved_ = true;
  accept();
}

// ---- The material screen ----

std::string TPipeDiameterDataForm::SizeRange(const fs::path& File) {
  TPipeDiameterSet sizes(kManagerPipeDiameterSetSize);
  TTextFileReader reader;
  if (!reader.Open(File)) throw std::runtime_error("not readable");
  TFileHeader header;
  header.LoadFromText(reader);
  const bool user = File.extension() == kUserPipeTableExtension;
  if (user) {
    sizes.LoadUserPipes_DiameterData_FromText(reader, File.filename().string(), header.VersionReference, prompt_);
  } else {
    sizes.LoadFromText_DiameterData(reader, File.filename().string(), header.VersionReference, prompt_);
  }
  if (sizes.pPipeCount() == 0) return std::string();
  const auto text = [this](const TPipe& pipe) {
    return MetricDisplay ? pipe.NominalDiameterMetricString : pipe.NominalDiameterImperialString;
  };
  return text(sizes.GetPipeDiameterData(1)) + " - " + text(sizes.GetPipeDiameterData(sizes.pPipeCount()));
}

void TPipeDiameterDataForm::BuildMaterialList() {
  materials_.clear();
  const std::vector<fs::path> files = ListFilesSorted(tablesFolder_, kPipeTableExtension);
  std::vector<fs::path> tables;
  for (const fs::path& file : files) {
    if (file.extension() == kPipeTableExtension) tables.push_back(file);
  }
  if (tables.empty()) prompt_.Error(kNoPipeDataFiles);
  for (const fs::path& file : tables) {
    std::vector<std::string> item(5);
    item[4] = file.filename().string();
    try {
      TTextFileReader reader;
      if (reader.Open(file)) {
        TFileHeader header;
        header.LoadFromText(reader);
        const std::string line = reader.ReadLine();
        std::size_t start = 0;
        for (int field = 0; field < 3; ++field) {
          const std::size_t end = line.find("~|~", start);
          item[static_cast<std::size_t>(field)] = line.substr(start, end - start);
          if (end == std::string::npos) break;
          start = end + 3;
        }
      }
      bool valid = false;
      const double roughness_inch = TextToReal(LocalizedNumber(item[2]), valid, true, false);
      if (valid) {
        item[2] = MetricDisplay ? CalculatorValueText(roughness_inch * 25.4, 4) + " (mm)"
                                : CalculatorValueText(roughness_inch, 6) + " (inch)";
      }
      item[3] = SizeRange(file);
      fs::path user = file;
      user.replace_extension(kUserPipeTableExtension);
      std::error_code ec;
      if ((item[3].empty() || item[3] == " - ") && fs::exists(user, ec)) item[3] = SizeRange(user);
    } catch (const std::exception&) {
      prompt_.Warning(PipeSizeRangeUnreadable(file.string()));
      item[3].clear();
    }
    materials_.push_back(item);
  }
  std::sort(materials_.begin(), materials_.end());
  TStringGrid grid(5, std::max(2, static_cast<int>(materials_.size()) + 1));
  StringGridSetRowTexts(grid, {"Material", "Schedule / Class", "Internal Roughness", "Pipe Size Range", ""}, "", "", 0,
                        0);
  int width = 0;
  StringGridSetColWidths(grid, {151, 151, 104, 135, 0}, 0, 1, width);
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    for (int col = 0; col < 5; ++col)
      grid.Cells(col, static_cast<int>(i) + 1) = materials_[i][static_cast<std::size_t>(col)];
  }
  ShowTitledGrid(*FileListStringGrid, grid);
  FileListStringGrid->setRowHidden(0, materials_.empty());
}

void TPipeDiameterDataForm::ShowMaterialScreen() {
  BuildMaterialList();
  int current = 0;
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i][4] == PipeDataFileName) current = static_cast<int>(i);
  }
  if (!materials_.empty()) FileListStringGrid->setCurrentCell(current, 0);
  for (QWidget* w : {static_cast<QWidget*>(CloseWindowBitBtn), static_cast<QWidget*>(RevertToOriginalBitBtn),
                     static_cast<QWidget*>(PipeDiameterDataStringGrid), static_cast<QWidget*>(UseSelectedSizeBitBtn),
                     static_cast<QWidget*>(MetricRadioButton), static_cast<QWidget*>(ImperialRadioButton),
                     static_cast<QWidget*>(ChangeMaterialBitBtn), static_cast<QWidget*>(SelectedPipeDataPanel)}) {
    w->setEnabled(false);
  }
  GoToTopBitBtn->hide();
  GotoEndBitBtn->hide();
  ChoosePipeTypePanel->show();
  ChoosePipeTypePanel->raise();
}

void TPipeDiameterDataForm::ShowSizeScreen() {
  ChoosePipeTypePanel->hide();
  for (QWidget* w : {static_cast<QWidget*>(CloseWindowBitBtn), static_cast<QWidget*>(RevertToOriginalBitBtn),
                     static_cast<QWidget*>(PipeDiameterDataStringGrid), static_cast<QWidget*>(UseSelectedSizeBitBtn),
                     static_cast<QWidget*>(MetricRadioButton), static_cast<QWidget*>(ImperialRadioButton),
                     static_cast<QWidget*>(ChangeMaterialBitBtn), static_cast<QWidget*>(SelectedPipeDataPanel)}) {
    w->setEnabled(true);
  }
  DmPipeNominalSizeEdit->setEnabled(false);
  GoToTopBitBtn->setVisible(PipeTableSet.pPipeCount() > 0);
  GotoEndBitBtn->setVisible(PipeTableSet.pPipeCount() > 0);
}

void TPipeDiameterDataForm::SelectMaterial() {
  const int row = FileListStringGrid->currentRow();
  if (row < 0 || row >= static_cast<int>(materials_.size())) return;
  ReadTable(tablesFolder_ / materials_[static_cast<std::size_t>(row)][4]);
  if (PipeTableSet.pPipeCount() > 0) {
    const TPipe& first = PipeTableSet.GetPipeDiameterData(1);
    WorkingPipe.Material = first.Material;
    WorkingPipe.ScheduleClass = first.ScheduleClass;
    WorkingPipe.InnerRoughness_m = first.InnerRoughness_m;
    if (PipeTableSet.pPipeCount() >= 2 && first.NominalDiameterMetric < 0) PipeTableSet.RemovePipeDiameterData(1);
  }
  ListTable(previousNominalSize_);
  StringGridClearSelection(*PipeDiameterDataStringGrid);
  SetTitles();
  ShowSizeScreen();
  if (PipeTableSet.pPipeCount() > 0) PipeDiameterDataStringGrid->setCurrentCell(0, 0);
  SetText(*DmPipeMaterialEdit, WorkingPipe.Material);
  SetText(*DmPipeScheduleClassEdit, WorkingPipe.ScheduleClass);
  SetText(*DmPipeInternalRoughnessEdit, MetricDisplay ? CalculatorValueText(WorkingPipe.InnerRoughness_m * 1000.0, 6)
                                                      : CalculatorValueText(WorkingPipe.InnerRoughness_m / 0.0254, 6));
  SetText(*DmPipeNominalSizeEdit, kCalculatedMark);
  for (QLineEdit* edit :
       {static_cast<QLineEdit*>(DmPipeInternalDiameterEdit), static_cast<QLineEdit*>(DmPipeWallThicknessEdit),
        static_cast<QLineEdit*>(DmPipeOutsideDiameterEdit), static_cast<QLineEdit*>(DmPipeWeightPerMetreEdit)}) {
    SetText(*edit, "");
  }
  UpdateCalculatedFigures();
}

// ---- User materials and sizes ----

bool TPipeDiameterDataForm::TableWritable(bool User) {
  const std::optional<TDamagedTable>& damage = User ? userDamage_ : standardDamage_;
  if (!damage) return true;
  prompt_.Warning(DamagedTableRefusal(*damage));
  return false;
}

bool TPipeDiameterDataForm::WriteTable(bool User, int Skip, const TPipe* Extra, std::string& Error) {
  const std::optional<TDamagedTable>& damage = User ? userDamage_ : standardDamage_;
  if (damage) {
    Error = DamagedTableRefusal(*damage);
    return false;
  }
  fs::path file = tablesFolder_ / PipeDataFileName;
  if (User) file.replace_extension(kUserPipeTableExtension);
  try {
    TFileHeader header;
    header.SetData(kPipeTableVersion, "", "");
    TTextFileWriter writer;
    header.SaveToText(writer);
    const TPipeFileType kind = User ? TPipeFileType::PipeFileUser : TPipeFileType::PipeFileCorvane;
    for (int id = 1; id <= PipeTableSet.pPipeCount(); ++id) {
      if (id == Skip || PipeTableSet.GetPipeDiameterFileType(id) != kind) continue;
      PipeTableSet.GetPipeDiameterData(id).SaveDiameterDataToText(writer);
    }
    if (Extra != nullptr) Extra->SaveDiameterDataToText(writer);
    std::string reason;
    if (!writer.SaveToFile(file, &reason)) {
      Error = file.string() + "\r\r" + reason;
      return false;
    }
    PipeTableFileHeader = header;
    return true;
  } catch (const std::exception& e) {
    Error = file.string() + "\r\r" + e.what();
    return false;
  }
}

void TPipeDiameterDataForm::RebuildNominalSizes() {
  if (NominalSizeSet == nullptr) return;
  formMessage_.ShowMessage("Updating pipe nominal sizes...");
  NominalSizeSet->Clear();
  try {
    NominalSizeSet->LoadFromPipeDiameterSetData(
        tablesFolder_, [this](const std::string& text) { formMessage_.ShowMessage(text); }, prompt_);
  } catch (const std::exception&) {
    prompt_.Information("Error reading Pipe Nominal Size Set file.\r\rPlease check read/write file permissions on:\r" +
                        tablesFolder_.string());
  }
  formMessage_.CloseMessage();
  FillNominalSizeList();
}

void TPipeDiameterDataForm::FillNominalSizeList() {
  const QSignalBlocker blocker(ComboBoxNominalSize);
  ComboBoxNominalSize->clear();
  ComboBoxNominalSize->addItem("Calculated");
  if (NominalSizeSet == nullptr) return;
  for (int i = 1; i <= NominalSizeSet->pLastDefaultPipeIndex(); ++i) {
    const TPipeNominalSizeData size = NominalSizeSet->getPipeNominalSizeData(i);
    ComboBoxNominalSize->addItem(
        QString::fromStdString(MetricDisplay ? size.NominalDiameterMetricString : size.NominalDiameterImperialString));
  }
}

void TPipeDiameterDataForm::CreateUserMaterial() {
  const std::string name = Text(*AddPipeMaterialEdit);
  if (name.empty()) {
    prompt_.Information(kNewMaterialBlank);
    return;
  }
  bool valid = false;
  const double roughness = EditToReal(Text(*AddPipeInternalRoughnessEdit), valid, false, false);
  if (!valid) {
    prompt_.Information(kNewMaterialRoughnessBlank);
    return;
  }
  // The file name keeps only file-name characters, so that a name never
  // reaches outside the folder; the material inside keeps its name as typed.
  const std::string fileName = UserMaterialFileName(name);
  if (fileName.empty()) {
    prompt_.Warning(kCannotCreateMaterial);
    return;
  }
  std::error_code ec;
  if (fs::exists(tablesFolder_ / fileName, ec)) {
    prompt_.Warning(kMaterialExists);
    return;
  }
  TPipeDiameterSet set(kManagerPipeDiameterSetSize);
  TPipe placeholder;
  placeholder.Material = name.substr(0, TPipe::kMaterialCapacity);
  placeholder.ScheduleClass = Text(*AddPipeScheduleClassEdit).substr(0, TPipe::kScheduleClassCapacity);
  placeholder.InnerRoughness_m = MetricDisplay ? roughness / 1000.0 : roughness * 0.0254;
  placeholder.NominalDiameterMetric = -1;
  placeholder.PipeDataFilename = fileName;
  try {
    set.SetPipeFileType(set.AddPipeDiameterData(placeholder), TPipeFileType::PipeFileCorvane);
    TFileHeader header;
    header.SetData(kPipeTableVersion, fileName, "");
    TTextFileWriter writer;
    header.SaveToText(writer);
    set.SaveToText_DiameterData(writer);
    if (!writer.SaveToFile(tablesFolder_ / fileName)) throw std::runtime_error("not written");
  } catch (const std::exception&) {
    prompt_.Warning(kCannotCreateMaterial);
    return;
  }
  PipeDataFileName = fileName;
  BuildMaterialList();
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i][0] == placeholder.Material) FileListStringGrid->setCurrentCell(static_cast<int>(i), 0);
  }
  CreateNewMaterialPanel->hide();
  AddNewMaterialBitBtn->show();
  RemoveMaterialBitBtn->show();
}

void TPipeDiameterDataForm::RemoveMaterial() {
  const int row = FileListStringGrid->currentRow();
  if (row < 0 || row >= static_cast<int>(materials_.size())) return;
  const std::string fileName = materials_[static_cast<std::size_t>(row)][4];
  if (!prompt_.YesNo(RemoveMaterialQuestion(fileName))) return;
  std::error_code ec;
  fs::path user = tablesFolder_ / fileName;
  user.replace_extension(kUserPipeTableExtension);
  fs::remove(user, ec);
  if (!ec) fs::remove(tablesFolder_ / fileName, ec);
  if (ec) prompt_.Warning("Cannot remove the material's pipe data file.\r\r" + ec.message());
  BuildMaterialList();
}

void TPipeDiameterDataForm::OpenNewSizePanel() {
  ChangeMaterialBitBtn->setEnabled(false);
  CreateNewEntryBitBtn->hide();
  RemoveEntryBitBtn->hide();
  PipeDiameterDataStringGrid->setFixedHeight(243);
  StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
  FillNominalSizeList();
  CreateNewEntryPanel->show();
  CreateNewEntryPanel->raise();
  UserInternalDiameterEdit->setFocus();
}

void TPipeDiameterDataForm::CloseNewSizePanel() {
  CreateNewEntryPanel->hide();
  PipeDiameterDataStringGrid->setFixedHeight(338);
  CreateNewEntryBitBtn->show();
  RemoveEntryBitBtn->show();
  ChangeMaterialBitBtn->setEnabled(true);
}

void TPipeDiameterDataForm::AddUserSize() {
  bool idRead = false;
  bool odRead = false;
  bool wtRead = false;
  bool weightRead = false;
  const bool consistent = CheckDiameters(*UserInternalDiameterEdit, *UserWallThicknessEdit, *UserOutsideDiameterEdit);
  const double inside = EditToReal(Text(*UserInternalDiameterEdit), idRead, false, false);
  EditToReal(Text(*UserOutsideDiameterEdit), odRead, false, false);
  const double wall = EditToReal(Text(*UserWallThicknessEdit), wtRead, false, false);
  const double weight = EditToReal(Text(*UserWeightPerFootEdit), weightRead, false, false);
  if (!consistent || !idRead || !odRead || !wtRead || !weightRead || PipeTableSet.pPipeCount() == 0) {
    prompt_.Warning(kNewPipeDataNotComplete);
    return;
  }
  try {
    TPipe entry;
    entry.Copy(PipeTableSet.GetPipeDiameterData(1));
    entry.InnerDiameter_m = LengthToMetres(inside, MetricDisplay);
    entry.WallThickness_m = LengthToMetres(wall, MetricDisplay);
    entry.OuterDiameter_m = LengthToMetres(inside + 2 * wall, MetricDisplay);
    entry.WeightPerMetre_kg = WeightToKgPerMetre(weight, MetricDisplay);
    const bool calculated = ComboBoxNominalSize->currentIndex() <= 0;
    int index = ComboBoxNominalSize->currentIndex();
    if (calculated) {
      int byInside = NominalSizeSet->getIDPipeNominalSizeSetIndex(entry.InnerDiameter_m, "default", "default");
      if (byInside <= 0) byInside = NominalSizeSet->pLastDefaultPipeIndex();
      const int byOutside = NominalSizeSet->getODPipeNominalSizeSetIndex(entry.OuterDiameter_m, "default", "default");
      index = byInside;
      if (byOutside > 0 && NominalSizeSet->getPipeNominalSizeData(byOutside).NominalDiameterMetric >
                               NominalSizeSet->getPipeNominalSizeData(byInside).NominalDiameterMetric) {
        index = byOutside;
      }
    }
    const TPipeNominalSizeData nominal = NominalSizeSet->getPipeNominalSizeData(index);
    entry.NominalDiameterMetric = nominal.NominalDiameterMetric;
    entry.NominalDiameterMetricString = nominal.NominalDiameterMetricString.substr(0, TPipe::kNominalSizeCapacity);
    entry.NominalDiameterImperialString = nominal.NominalDiameterImperialString.substr(0, TPipe::kNominalSizeCapacity);
    entry.PipeDataFilename = PipeDataFileName.substr(0, TPipe::kPipeDataFilenameCapacity);
    if (PipeTableSet.PipeDiameterDataExists(entry)) {
      prompt_.Information(kPipeSizeExists);
      return;
    }
    const std::string nominalText =
        MetricDisplay ? entry.NominalDiameterMetricString : entry.NominalDiameterImperialString;
    if (!TableWritable(true)) return;
    if (!prompt_.YesNo(calculated ? CalculatedNominalQuestion(nominalText) : kProceedAddingPipeSize)) return;
    if (PipeTableSet.pPipeCount() >= PipeTableSet.pMaxPipeCount()) throw std::runtime_error("the table is full");
    std::string error;
    if (!WriteTable(true, 0, &entry, error)) {
      prompt_.Warning(std::string(kCannotSavePipeSize) + "\r\r" + error);
      return;
    }
    const int id = PipeTableSet.AddPipeDiameterData(entry);
    PipeTableSet.SetPipeFileType(id, TPipeFileType::PipeFileUser);
    PipeTableSet.SortPipeSet(true);
    if (PipeTableSet.pPipeCount() >= 2 && PipeTableSet.GetPipeDiameterData(1).NominalDiameterMetric < 0) {
      PipeTableSet.RemovePipeDiameterData(1);
    }
    ListTable(0);
    for (int row = 1; row <= PipeTableSet.pPipeCount(); ++row) {
      if (PipeTableSet.GetPipeDiameterData(row).EqualsPipeDiameter(entry)) {
        PipeDiameterDataStringGrid->setCurrentCell(row - 1, 0);
        StringGridScrollToCurrentRow(*PipeDiameterDataStringGrid);
      }
    }
    CloseNewSizePanel();
    RebuildNominalSizes();
  } catch (const std::exception&) {
    prompt_.Warning(kCannotSavePipeSize);
  }
}

void TPipeDiameterDataForm::RemoveSize() {
  const int row = PipeDiameterDataStringGrid->currentRow() + 1;
  if (row < 1 || row > PipeTableSet.pPipeCount()) return;
  const bool standard = PipeTableSet.GetPipeDiameterFileType(row) == TPipeFileType::PipeFileCorvane;
  if (!TableWritable(!standard)) return;
  if (!prompt_.YesNo(RemovePipeSizeQuestion(standard))) return;
  // The file is written first: a failed write leaves file and list as they
  // were.
  std::string error;
  if (!WriteTable(!standard, row, nullptr, error)) {
    prompt_.Warning("Cannot remove the pipe size.\r\r" + error + "\r\rThe pipe data is unchanged.");
    return;
  }
  // Read again after the write: what it says about the tables was said.
  ReadTable(tablesFolder_ / PipeDataFileName, true);
  ListTable(0);
  const int next = std::min(row, PipeTableSet.pPipeCount());
  // A new material's placeholder entry is no size to select.
  if (next >= 1 && PipeTableSet.GetPipeDiameterData(next).NominalDiameterMetric >= 0) {
    PipeDiameterDataStringGrid->setCurrentCell(next - 1, 0);
  } else {
    StringGridClearSelection(*PipeDiameterDataStringGrid);
  }
  RebuildNominalSizes();
}

}  // namespace corvane
