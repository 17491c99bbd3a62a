/*
 * Runs the dialog in which the user chooses what the PDF results report holds, and saves and loads
 * these choices as files. PrepareForm copies the network's options into working_ and fills the
 * controls from it; the Create and Save buttons copy the controls back into working_, Load
 * replaces it from a file, and FinishForm hands it to the network through the main window's
 * services. The cover picture is kept apart in logo_. filling_ is on while code sets the column
 * ticks, so that the column limit is applied only to the user's own ticks.
 */
#include "settings/pdf_config_form.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "engineering/file_io.h"
#include "engineering/image_codec.h"
#include "engineering/util.h"
#include "settings/core/report_columns.h"
#include "settings/dialog_buttons.h"
#include "widgets/paper_size_combo.h"
#include "widgets/stored_text.h"

// Q_INIT_RESOURCE must stand outside any namespace, so it is wrapped here and called from within
// corvane. The call is what registers the images when they are linked in from a static library.
static void InitReportLogoResources() { Q_INIT_RESOURCE(report_logos); }

namespace corvane {
namespace {

constexpr TPDFDocumentType kResultsReport = TPDFDocumentType::PDFResultsReport;
// Megabytes a logo may take once decoded.
constexpr int kLogoAllocationLimitMB = 256;

// A resource that cannot be opened gives an empty picture, which ShowLogo draws as a blank
// preview.
TPicture ResourceLogo(const char* Name) {
  InitReportLogoResources();
  QFile file(QString(":/reportlogos/") + Name);
  TPicture logo;
  if (!file.open(QIODevice::ReadOnly)) return logo;
  const QByteArray data = file.readAll();
  PictureFromBytes(std::vector<std::uint8_t>(data.begin(), data.end()), logo);
  return logo;
}

QLineEdit* TextEdit(QWidget* Parent, const char* Name, IPrompt& Prompt) {
  auto* edit = new QLineEdit(Parent);
  edit->setObjectName(Name);
  ApplyStoredTextRule(*edit, TReportOptions::kTextCapacity, Prompt);
  edit->setMinimumWidth(200);
  return edit;
}

QCheckBox* Switch(QWidget* Parent, const char* Name, const char* Caption) {
  auto* box = new QCheckBox(Caption, Parent);
  box->setObjectName(Name);
  return box;
}

QListWidget* ColumnList(QWidget* Parent, const char* Name) {
  auto* list = new QListWidget(Parent);
  list->setObjectName(Name);
  list->setMinimumWidth(260);
  list->setMinimumHeight(150);
  return list;
}

// The limit counts bytes of UTF-8, which toStdString produces, and not characters: an "é" takes
// two of them.
std::string PdfText(const QLineEdit* Edit) {
  std::string text = Edit->text().toStdString();
  if (text.size() > TReportOptions::kTextCapacity) text.resize(TReportOptions::kTextCapacity);
  return text;
}

void SetChecked(QCheckBox* Box, bool Checked) { Box->setChecked(Checked); }

}  // namespace

TPicture DefaultReportLogo() { return ResourceLogo("ImageLogoDefault.jpg"); }

// The blank logo is a picture from the resources like the default one, not an empty TPicture, so
// it is shown and saved in the same way.
TPicture BlankReportLogo() { return ResourceLogo("ImageLogoClear.jpg"); }

// The kind and completeness of the file are tested first, then comes a full decode under a memory
// limit, then the conversion. Logo is assigned at the very end, so on failure the caller's picture
// stays as it was. Bytes is taken by value, which lets a caller pass the bytes of the very picture
// it wants filled.
bool ReportLogoFromJpegBytes(std::vector<std::uint8_t> Bytes, TPicture& Logo) {
  // A truncated or damaged picture would show with a grey part.
  if (DetectPictureKind(Bytes) != TPictureKind::Jpeg || !RasterFileIsWhole(Bytes)) return false;
  // Decoded once within the limit, so that a picture that claims a huge size
  // is refused here rather than when the report draws it.
  QByteArray data(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
  // The buffer reads from data without a copy, so data must live until the reader is done.
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // The allocation limit is one setting for the whole program, so the earlier value is put back
  // directly after the read, ahead of the first return that could skip it.
  const int limit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(kLogoAllocationLimitMB);
  QImageReader reader(&buffer, "jpeg");
  const QImage image = reader.read();
  QImageReader::setAllocationLimit(limit);
  if (image.isNull()) return false;
  TPicture logo;
  if (!PictureFromBytes(std::move(Bytes), logo) || logo.Kind != TPictureKind::Jpeg) return false;
  Logo = std::move(logo);
  return true;
}

TFormPDFConfig::TFormPDFConfig(IPrompt& Prompt, IFileDialogs& FileDialogs, std::filesystem::path UserFolder,
                               QWidget* Parent)
    : QDialog(Parent), prompt_(Prompt), fileDialogs_(FileDialogs), userFolder_(std::move(UserFolder)) {
  setObjectName("FormPDFConfig");
  setWindowTitle(kReportConfigCaption);
  setStyleSheet("QDialog#FormPDFConfig, QDialog#FormPDFConfig QGroupBox { background-color: #f7fcff; }");
  // Loaded here and not in PrepareForm, so a logo chosen in one opening is still there in the next
  // opening of the same dialog object.
  logo_ = DefaultReportLogo();

  // Four columns, so that the dialog fits a small screen: the report's
  // texts and page, the tables it holds, the pipe and node columns, and the
  // energy columns over the cover picture and the buttons.
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  auto* middle = new QHBoxLayout();
  auto* lists = new QVBoxLayout();
  auto* right = new QVBoxLayout();
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(lists);
  columns->addLayout(right);

  auto* company = new QGroupBox(" Company Information ", this);
  auto* companyLayout = new QGridLayout(company);
  companyName_ = TextEdit(company, "EditCompanyName", prompt_);
  projectName_ = TextEdit(company, "EditProjectName", prompt_);
  engineerRef_ = TextEdit(company, "EditEngineerRef", prompt_);
  companyLayout->addWidget(new QLabel("Company Name", company), 0, 0);
  companyLayout->addWidget(companyName_, 0, 1);
  companyLayout->addWidget(new QLabel("Project Name", company), 1, 0);
  companyLayout->addWidget(projectName_, 1, 1);
  companyLayout->addWidget(new QLabel("Engineer Ref", company), 2, 0);
  companyLayout->addWidget(engineerRef_, 2, 1);
  left->addWidget(company);

  auto* cover = new QGroupBox(" Cover Sheet ", this);
  auto* coverLayout = new QGridLayout(cover);
  coverSheet_ = Switch(cover, "CheckBoxCoverSheet", "Include Cover Sheet");
  title_ = TextEdit(cover, "EditTitle", prompt_);
  subtitle_ = TextEdit(cover, "EditSubtitle", prompt_);
  coverLayout->addWidget(coverSheet_, 0, 0, 1, 2);
  coverLayout->addWidget(new QLabel("Title", cover), 1, 0);
  coverLayout->addWidget(title_, 1, 1);
  coverLayout->addWidget(new QLabel("Subtitle", cover), 2, 0);
  coverLayout->addWidget(subtitle_, 2, 1);
  left->addWidget(cover);

  auto* header = new QGroupBox(" Header Information  ", this);
  auto* headerLayout = new QVBoxLayout(header);
  includeCompanyName_ = Switch(header, "CheckBoxCompanyName", "Include Company Name");
  includeProjectName_ = Switch(header, "CheckBoxProjectName", "Include Project Name");
  includeEngineerRef_ = Switch(header, "CheckBoxEngineerRef", "Include Engineer Reference");
  includeDate_ = Switch(header, "CheckBoxDate", "Include Date");
  for (QCheckBox* box : {includeCompanyName_, includeProjectName_, includeEngineerRef_, includeDate_}) {
    headerLayout->addWidget(box);
  }
  left->addWidget(header);

  auto* pageInfo = new QGroupBox(" Page Information ", this);
  auto* pageLayout = new QVBoxLayout(pageInfo);
  includePageNumber_ = Switch(pageInfo, "CheckBoxPageNumber", "Include Page Number");
  includeLogInfo_ = Switch(pageInfo, "CheckBoxLogInfo", "Include Results Log Summary");
  showGridLines_ = Switch(pageInfo, "CheckBoxGridLines", "Show Grid Lines on Drawing");
  // The box is hidden, yet it is filled from the options and read back, so that a stored
  // showGridLines value survives a pass through the form.
  showGridLines_->hide();
  pageLayout->addWidget(includePageNumber_);
  pageLayout->addWidget(includeLogInfo_);
  pageLayout->addWidget(showGridLines_);
  left->addWidget(pageInfo);

  auto* ratio = new QGroupBox(" PDF Page Ratio  ", this);
  auto* ratioLayout = new QVBoxLayout(ratio);
  // Radio buttons with the same parent exclude one another, so the three need no button group as
  // long as they alone share this group box.
  orientationAuto_ = new QRadioButton("Auto Orientation (Best fit)", ratio);
  orientationAuto_->setObjectName("RadioButtonAuto");
  orientationPortrait_ = new QRadioButton("Portrait", ratio);
  orientationPortrait_->setObjectName("RadioButtonPortrait");
  orientationLandscape_ = new QRadioButton("Landscape", ratio);
  orientationLandscape_->setObjectName("RadioButtonLandscape");
  ratioLayout->addWidget(orientationAuto_);
  ratioLayout->addWidget(orientationPortrait_);
  ratioLayout->addWidget(orientationLandscape_);
  auto* paperRow = new QHBoxLayout();
  paperRow->addWidget(new QLabel("Paper Size", ratio));
  paperSize_ = new QComboBox(ratio);
  paperSize_->setObjectName("ComboBoxPaperSize");
  paperRow->addWidget(paperSize_);
  ratioLayout->addLayout(paperRow);
  left->addWidget(ratio);
  left->addStretch();

  auto* data = new QGroupBox(" Select Report Data ", this);
  auto* dataLayout = new QVBoxLayout(data);
  fluidData_ = Switch(data, "CheckBoxFluidData", "Fluid Data");
  pumpData_ = Switch(data, "CheckBoxPumpData", "Pump Data");
  pumpGraph_ = Switch(data, "CheckBoxPumpGraph", "Pump Graph");
  pipeData_ = Switch(data, "CheckBoxPipeData", "Pipe Data");
  pipeFactors_ = Switch(data, "CheckBoxPipeFactors", "Pipe Factors");
  pipeMaterials_ = Switch(data, "CheckBoxPipeMaterials", "Pipe Materials");
  pipeFittings_ = Switch(data, "CheckBoxPipeFittings", "Pipe Fittings");
  components_ = Switch(data, "CheckBoxComponents", "Components");
  fcvs_ = Switch(data, "CheckBoxFCVs", "FCVs");
  prvs_ = Switch(data, "CheckBoxPRVs", "PRVs");
  bpvs_ = Switch(data, "CheckBoxBPVs", "BPVs");
  nodeData_ = Switch(data, "CheckBoxNodeData", "Node Data");
  energyData_ = Switch(data, "CheckBoxEnergyData", "Energy Data");
  for (QCheckBox* box : {fluidData_, pumpData_, pumpGraph_, pipeData_, pipeFactors_, pipeMaterials_, pipeFittings_,
                         components_, fcvs_, prvs_, bpvs_, nodeData_, energyData_}) {
    dataLayout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] { UpdateEnables(); });
  }
  dataLayout->addStretch();
  middle->addWidget(data);

  // Each list takes a share of its column's height by the titles it holds.
  const auto listGroup = [this](QBoxLayout* column, const char* caption, const char* name, int share) {
    auto* group = new QGroupBox(caption, this);
    auto* layout = new QVBoxLayout(group);
    QListWidget* list = ColumnList(group, name);
    layout->addWidget(list);
    column->addWidget(group, share);
    connect(list, &QListWidget::itemChanged, this,
            [this, list](QListWidgetItem* item) { ColumnItemChanged(list, item); });
    return list;
  };
  pipes_ = listGroup(lists, " Choose Pipe Data ", "CheckListBoxPipes", 21);
  nodes_ = listGroup(lists, " Choose Node Data ", "CheckListBoxNodes", 17);
  energy_ = listGroup(right, " Choose Energy Data ", "CheckListBoxEnergy", 0);

  auto* image = new QGroupBox(" Cover Sheet Image (Small Scale Preview)", this);
  auto* imageLayout = new QVBoxLayout(image);
  logoPreview_ = new QLabel(image);
  logoPreview_->setObjectName("ImageCompanyLogo");
  logoPreview_->setFixedSize(220, 100);
  logoPreview_->setScaledContents(true);
  logoPreview_->setStyleSheet("background-color: white;");
  imageLayout->addWidget(logoPreview_, 0, Qt::AlignHCenter);
  QPushButton* resetLogo = DialogButton(image, "ButtonResetLogo", "Reset to Default");
  QPushButton* clearLogo = DialogButton(image, "ButtonClearLogo", "Clear Image (None)");
  QPushButton* loadJpeg = DialogButton(image, "ButtonLoadJpeg", "Load JPEG Image");
  imageLayout->addWidget(resetLogo);
  imageLayout->addWidget(clearLogo);
  imageLayout->addWidget(loadJpeg);
  auto* note = new QLabel(kReportLogoNote, image);
  note->setObjectName("LabelLogoNote");
  note->setWordWrap(true);
  imageLayout->addWidget(note);
  right->addWidget(image);
  right->addStretch();
  QPushButton* create = DialogButton(this, "ButtonCreateReport", "Create PDF Report");
  QPushButton* save = DialogButton(this, "ButtonSaveOptions", "Save Report Options");
  QPushButton* load = DialogButton(this, "ButtonLoadOptions", "Load Report Options");
  QPushButton* close = DialogButton(this, "ButtonExitClose", "Exit and Close");
  for (QPushButton* button : {create, save, load, close}) right->addWidget(button);

  connect(coverSheet_, &QCheckBox::toggled, this, [this] { UpdateEnables(); });
  connect(resetLogo, &QPushButton::clicked, this, [this] { ButtonResetLogoClick(); });
  connect(clearLogo, &QPushButton::clicked, this, [this] { ButtonClearLogoClick(); });
  connect(loadJpeg, &QPushButton::clicked, this, [this] { ButtonLoadJpegClick(); });
  connect(create, &QPushButton::clicked, this, [this] { ButtonCreateReportClick(); });
  connect(save, &QPushButton::clicked, this, [this] { ButtonSaveOptionsClick(); });
  connect(load, &QPushButton::clicked, this, [this] { ButtonLoadOptionsClick(); });
  // Rejecting closes the window but discards nothing by itself: FinishForm still runs and hands
  // working_ to the network.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  ShowLogo();
}

void TFormPDFConfig::ClearStringGrid() {
  for (int col = 0; col < grid_.ColCount(); ++col) {
    for (int row = 0; row < grid_.RowCount(); ++row) grid_.Cells(col, row).clear();
  }
}

// FinishForm runs however the loop ended, so the caller learns from GeneratePDF alone whether a
// report is wanted.
void TFormPDFConfig::OpenForm(const TNetwork& TheNetwork, bool& GeneratePDF) {
  PrepareForm(TheNetwork);
  RunModalLoop(*this, ModalLoop);
  FinishForm(GeneratePDF);
}

// network_ points at the caller's network until FinishForm clears it, so that network must outlive
// the modal loop. Edits go to working_, which is a copy.
void TFormPDFConfig::PrepareForm(const TNetwork& TheNetwork) {
  network_ = &TheNetwork;
  generate_ = false;
  working_ = TheNetwork.ReportOptions;
  // The configured paper size overrides the one in the options once: ReportPaperSizeFromConfig
  // gives a reference, and clearing it here uses up the request, so the next opening keeps the
  // report's own size unless the flag is set again.
  if (services_ != nullptr && services_->ReportPaperSizeFromConfig()) {
    working_.PaperSize = TheNetwork.ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(kResultsReport)];
    services_->ReportPaperSizeFromConfig() = false;
  }
  // The order matters: ticks and paper size can only be set on rows that already exist.
  PopulateCheckListBoxes();
  UpdateFormFromReportOptions(working_);
}

void TFormPDFConfig::KeepReportOptions() {
  if (services_ != nullptr) services_->SettingsEdits().SetReportOptions(working_);
}

// What is written is working_ as the opening or the Create, Save or Load button last left it. A
// title typed just before Exit and Close is not in it, since only Create and Save read the fields.
void TFormPDFConfig::FinishForm(bool& GeneratePDF) {
  KeepReportOptions();
  GeneratePDF = generate_;
  network_ = nullptr;
}

// Rows start unticked and get the record's ticks later from SetTicks. Setting a check state fires
// itemChanged, so the caller holds filling_ on meanwhile.
void TFormPDFConfig::FillList(QListWidget* List, const std::vector<std::string>& Titles) {
  List->clear();
  for (const std::string& title : Titles) {
    auto* item = new QListWidgetItem(QString::fromStdString(title), List);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
  // As wide as its longest title, so that every column's title shows whole.
  const int frame = 2 * List->frameWidth() + List->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Room is added for the frame on both sides and for a scroll bar: a title 300 wide with a frame
  // of 1 and a scroll bar of 17 gives 300 + 19 + 4 = 323. The 260 holds for short titles and for
  // an empty list.
  List->setMinimumWidth(std::max(260, List->sizeHintForColumn(0) + frame + 4));
}

// The column titles are taken from the network's own result tables instead of a list kept here, so
// the rows follow the network. They must be in place before SetTicks or Ticks is used, as both go
// by row position.
void TFormPDFConfig::PopulateCheckListBoxes() {
  if (network_ == nullptr) return;
  const TNetwork& network = *network_;
  const bool allGas = network.IsAllGasSystem();
  const bool decimals = network.ConfigOptions.OverrideDecimalsOnPDFReport;
  filling_ = true;
  // Each list reads the titles of its table written into the emptied grid.
  const auto fill = [&](auto populate) {
    // A new grid for each table, so that headings of the table before it cannot remain in the
    // cells of the next.
    grid_ = TStringGrid(26, 2);
    grid_.SetFixedCols(1);
    grid_.SetFixedRows(2);
    int finish = 0;
    (network.*populate)(grid_, 0, finish, decimals);
  };
  fill(&TNetwork::PopulateStringGridPipeSummaryResults);
  FillList(pipes_, PipeReportColumnTitles(grid_, allGas));
  fill(&TNetwork::PopulateStringGridEnergyResults);
  FillList(energy_, EnergyReportColumnTitles(grid_));
  fill(&TNetwork::PopulateStringGridNodeResults);
  FillList(nodes_, NodeReportColumnTitles(grid_, allGas));
  ClearStringGrid();
  filling_ = false;
  FillPaperSizeComboBox(*paperSize_, kResultsReport);
}

// Rows and stored columns are matched by position. ReportColumnsTicked is given the row count
// because the loop reads one entry for each row.
void TFormPDFConfig::SetTicks(QListWidget* List, const TReportDataColumns& Columns) {
  const std::vector<bool> ticked = ReportColumnsTicked(Columns, List->count());
  for (int i = 0; i < List->count(); ++i) {
    List->item(i)->setCheckState(ticked[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
}

// The reverse of SetTicks: entry i of the vector is row i, with unticked rows included so that
// positions do not shift.
TReportDataColumns TFormPDFConfig::Ticks(const QListWidget* List) {
  std::vector<bool> ticked;
  for (int i = 0; i < List->count(); ++i) ticked.push_back(List->item(i)->checkState() == Qt::Checked);
  return ReportColumnsFromTicks(ticked);
}

// Used at the opening and after the Load button. filling_ keeps the record's ticks from being
// counted against the limit one by one, which could untick some and bring up a message.
void TFormPDFConfig::UpdateFormFromReportOptions(const TReportOptions& theReportOptions) {
  const TReportOptions& o = theReportOptions;
  filling_ = true;
  companyName_->setText(QString::fromStdString(o.companyName));
  projectName_->setText(QString::fromStdString(o.projectName));
  engineerRef_->setText(QString::fromStdString(o.engineerRef));
  title_->setText(QString::fromStdString(o.title));
  subtitle_->setText(QString::fromStdString(o.subtitle));
  SetChecked(coverSheet_, o.includeCoverSheet);
  SetChecked(includeCompanyName_, o.includeCompanyName);
  SetChecked(includeProjectName_, o.includeProjectName);
  SetChecked(includeEngineerRef_, o.includeEngineerRef);
  SetChecked(includeDate_, o.includeDate);
  SetChecked(includePageNumber_, o.includePageNumber);
  SetChecked(includeLogInfo_, o.includeLogInfo);
  SetChecked(showGridLines_, o.showGridLines);
  // The checked button of an exclusive set ignores setChecked(false) and is released when another
  // one gets true, so the three calls end on the stored orientation whichever button was checked
  // before.
  orientationAuto_->setChecked(o.pageOrientation == TPageOrientation::PageOrientationAuto);
  orientationPortrait_->setChecked(o.pageOrientation == TPageOrientation::PageOrientationPortrait);
  orientationLandscape_->setChecked(o.pageOrientation == TPageOrientation::PageOrientationLandscape);
  SetChecked(fluidData_, o.includeFluidData);
  SetChecked(pumpData_, o.includePumpData);
  SetChecked(pumpGraph_, o.includePumpGraph);
  SetChecked(pipeData_, o.includePipeData);
  SetChecked(pipeFactors_, o.includePipeFactors);
  SetChecked(pipeMaterials_, o.includePipeMaterials);
  SetChecked(pipeFittings_, o.includePipeFittings);
  SetChecked(components_, o.includeComponents);
  SetChecked(fcvs_, o.includeFCVs);
  SetChecked(prvs_, o.includePRVs);
  SetChecked(bpvs_, o.includeBPVs);
  SetChecked(nodeData_, o.includeNodeData);
  SetChecked(energyData_, o.includeEnergyData);
  SetTicks(pipes_, o.pipeDataColumns);
  SetTicks(nodes_, o.nodeDataColumns);
  SetTicks(energy_, o.energyDataColumns);
  SelectPaperSizeInComboBox(*paperSize_, kResultsReport, o.PaperSize);
  filling_ = false;
  // toggled fires only when a box changes its state. If none of the boxes changed above, no
  // handler ran, and this call brings the enabled states in line.
  UpdateEnables();
}

// working_ is changed in place, so a choice the form has no answer for, such as an orientation
// with no button checked, keeps the value it held.
void TFormPDFConfig::UpdateReportOptionsFromFormData() {
  TReportOptions& o = working_;
  o.companyName = PdfText(companyName_);
  o.projectName = PdfText(projectName_);
  o.engineerRef = PdfText(engineerRef_);
  o.title = PdfText(title_);
  o.subtitle = PdfText(subtitle_);
  o.includeCoverSheet = coverSheet_->isChecked();
  o.includeCompanyName = includeCompanyName_->isChecked();
  o.includeProjectName = includeProjectName_->isChecked();
  o.includeEngineerRef = includeEngineerRef_->isChecked();
  o.includeDate = includeDate_->isChecked();
  o.includePageNumber = includePageNumber_->isChecked();
  o.includeLogInfo = includeLogInfo_->isChecked();
  o.showGridLines = showGridLines_->isChecked();
  if (orientationAuto_->isChecked()) o.pageOrientation = TPageOrientation::PageOrientationAuto;
  if (orientationPortrait_->isChecked()) o.pageOrientation = TPageOrientation::PageOrientationPortrait;
  if (orientationLandscape_->isChecked()) o.pageOrientation = TPageOrientation::PageOrientationLandscape;
  o.includeFluidData = fluidData_->isChecked();
  o.includePumpData = pumpData_->isChecked();
  o.includePumpGraph = pumpGraph_->isChecked();
  o.includePipeData = pipeData_->isChecked();
  o.includePipeFactors = pipeFactors_->isChecked();
  o.includePipeMaterials = pipeMaterials_->isChecked();
  o.includePipeFittings = pipeFittings_->isChecked();
  o.includeComponents = components_->isChecked();
  o.includeFCVs = fcvs_->isChecked();
  o.includePRVs = prvs_->isChecked();
  o.includeBPVs = bpvs_->isChecked();
  o.includeNodeData = nodeData_->isChecked();
  o.includeEnergyData = energyData_->isChecked();
  o.pipeDataColumns = Ticks(pipes_);
  o.nodeDataColumns = Ticks(nodes_);
  o.energyDataColumns = Ticks(energy_);
  // A combo box without a selection has index -1, and the paper size held in working_ then stays.
  // The index counts the sizes allowed for this report and so has to be translated into a
  // TPaperSize.
  if (paperSize_->currentIndex() >= 0) {
    o.PaperSize = PaperSizeFromAllowedIndex(kResultsReport, paperSize_->currentIndex());
  }
}

// Greys out the fields without emptying them: titles and ticks of a switched-off part are still
// read and stored, and are there again when it is switched back on.
void TFormPDFConfig::UpdateEnables() {
  title_->setEnabled(coverSheet_->isChecked());
  subtitle_->setEnabled(coverSheet_->isChecked());
  pipes_->setEnabled(pipeData_->isChecked());
  nodes_->setEnabled(nodeData_->isChecked());
  energy_->setEnabled(energyData_->isChecked());
}

// Item is already ticked when this runs, so the count includes it. With kReportColumnLimit rows
// ticked, one more makes the count one too high and that row is unticked again, while the earlier
// ticks stay.
void TFormPDFConfig::ColumnItemChanged(QListWidget* List, QListWidgetItem* Item) {
  if (filling_ || Item->checkState() != Qt::Checked) return;
  int ticked = 0;
  for (int i = 0; i < List->count(); ++i) ticked += List->item(i)->checkState() == Qt::Checked ? 1 : 0;
  if (ticked <= kReportColumnLimit) return;
  // Unticking fires itemChanged again; filling_ makes that inner call return at once. It is off
  // again before the message box opens.
  filling_ = true;
  Item->setCheckState(Qt::Unchecked);
  filling_ = false;
  prompt_.Information(ReportColumnLimitMessage());
}

// An empty logo or one that cannot be decoded gives a null pixmap, which clears the preview to its
// white background.
void TFormPDFConfig::ShowLogo() {
  QImage image;
  if (!logo_.Empty()) image.loadFromData(logo_.Bytes.data(), static_cast<int>(logo_.Bytes.size()));
  logoPreview_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

// Makes no report itself: it sets the flag that OpenForm hands back. The fields must be read
// before the dialog closes, since FinishForm writes working_ without looking at them.
void TFormPDFConfig::ButtonCreateReportClick() {
  UpdateReportOptionsFromFormData();
  generate_ = true;
  accept();
}

void TFormPDFConfig::ButtonResetLogoClick() {
  logo_ = DefaultReportLogo();
  ShowLogo();
}

void TFormPDFConfig::ButtonClearLogoClick() {
  logo_ = BlankReportLogo();
  ShowLogo();
}

// Two failures are told apart, a file that cannot be read and one whose content is refused. In
// both cases, and when the user cancels, the present logo and its preview stay.
void TFormPDFConfig::ButtonLoadJpegClick() {
  TFileDialogRequest request;
  request.Title = "Open";
  request.Filter = kReportLogoFileFilter;
  request.DefaultExtension = ".jpg";
  request.InitialFolder = userFolder_.string();
  const std::optional<std::string> chosen = fileDialogs_.GetOpenFileName(request);
  if (!chosen) return;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(*chosen, bytes, &error)) {
    prompt_.Information(ReportLogoNotReadMessage(*chosen, ReadErrorReason(*chosen, error)));
    return;
  }
  // A file read whole that is no picture to show says so.
  if (!ReportLogoFromJpegBytes(std::move(bytes), logo_)) {
    prompt_.Information(ReportLogoNotDecodedMessage(*chosen));
    return;
  }
  ShowLogo();
}

// The fields are read before the file dialog opens, so working_ has them even when the user
// cancels, and closing the window then passes them to the network.
void TFormPDFConfig::ButtonSaveOptionsClick() {
  UpdateReportOptionsFromFormData();
  TFileDialogRequest request;
  request.Title = "Save As";
  request.Filter = kReportOptionsFileFilter;
  request.DefaultExtension = kReportOptionsFileExtension;
  request.FileName = kReportOptionsDefaultFileName;
  request.InitialFolder = userFolder_.string();
  const std::optional<std::string> chosen = fileDialogs_.GetSaveFileName(request);
  if (!chosen) return;
  std::error_code ec;
  // With the error code, exists does not throw. A path that cannot be looked up counts as absent,
  // so no question is asked and it is left to the save to report a failure.
  if (std::filesystem::exists(*chosen, ec) && !prompt_.YesNo(kReportOptionsOverwriteQuestion)) return;
  // Passed to the network ahead of the file, so the options are kept there even when writing the
  // file fails.
  if (network_ != nullptr) KeepReportOptions();
  // The old file is replaced only by a complete new one.
  const bool allGas = network_ != nullptr && network_->IsAllGasSystem();
  if (!SaveReportOptionsFile(*chosen, working_, allGas, logo_)) prompt_.Information(kReportOptionsSaveError);
}

void TFormPDFConfig::ButtonLoadOptionsClick() {
  TFileDialogRequest request;
  request.Title = "Open";
  request.Filter = kReportOptionsFileFilter;
  request.DefaultExtension = kReportOptionsFileExtension;
  request.InitialFolder = userFolder_.string();
  const std::optional<std::string> chosen = fileDialogs_.GetOpenFileName(request);
  if (!chosen) return;
  const bool allGas = network_ != nullptr && network_->IsAllGasSystem();
  const TPaperSize paper =
      network_ != nullptr ? network_->ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(kResultsReport)]
                          : working_.PaperSize;
  // Read into a scratch record and logo, taken only when both were read.
  TReportOptions scratch = working_;
  TPicture logo;
  std::string error;
  const bool loaded = LoadReportOptionsFile(*chosen, scratch, allGas, paper, logo, prompt_, &error);
  // decoded is true also when loading failed, so that the branches below can tell the two failures
  // apart. A file without a logo passes as well. The first argument is copied before logo is
  // overwritten.
  const bool decoded = !loaded || logo.Empty() || ReportLogoFromJpegBytes(logo.Bytes, logo);
  if (loaded && decoded) {
    // Options and logo are replaced together; a file without a logo therefore empties the preview.
    // The network gets the loaded options when FinishForm runs.
    working_ = scratch;
    logo_ = std::move(logo);
    ShowLogo();
  } else if (!loaded) {
    // The file and why: the reading error (a named pipe, no permission) or
    // what in the record cannot be read.
    prompt_.Information(ReportOptionsNotLoadedMessage(*chosen, error));
  } else {
    prompt_.Information(ReportOptionsLogoNotDecodedMessage(*chosen));
  }
  // Runs after a failure too: the fields go back to working_, and edits typed since it was last
  // updated are dropped.
  UpdateFormFromReportOptions(working_);
}

}  // namespace corvane
