/*
 * Produces what leaves the program as a picture, a page or an e-mail, and brings pictures in as
 * background images. BuildMenus connects the commands to menu entries and tool buttons that
 * already exist. The JPEG, screen e-mail and print paths share VisibleDrawingImage, which replays
 * the view's recorded drawing into an image; the application screenshot grabs the window instead.
 * File commands ask for a name through AskOutputFile, which remembers the folder in the window
 * state. Page setup and printing share one lazily made printer. The commands use links_ without
 * testing it, so the controllers must be linked before a command runs.
 */
#include "mainwindow/outputs_controller.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "drawing/canvas_primitives.h"
#include "drawing/painter_canvas.h"
#include "drawing/picture_cache.h"
#include "drawing/picture_import.h"
#include "drawing/pipe_lines_and_texts.h"
#include "engineering/file_io.h"
#include "engineering/file_not_read.h"
#include "engineering/folders.h"
#include "engineering/image_codec.h"
#include "engineering/maker_addresses.h"
#include "engineering/numeric.h"
#include "engineering/picture.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/examples_form.h"
#include "mainwindow/file_controller.h"
#include "widgets/window_ownership.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The result keeps its dot, so "PLAN.WMF" gives ".wmf" and comparisons have to include it. The
// cast to unsigned char is needed because std::tolower is undefined for negative values, which a
// plain char can hold in a non-ASCII name.
std::string LowerExtension(const std::string& FileName) {
  std::string extension = fs::path(FileName).extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return extension;
}

// An empty name stays empty, so a drawing that was never saved proposes no file name instead of a
// bare ".jpg". Otherwise the last extension is swapped: "plant.cvn" with ".svg" becomes
// "plant.svg".
std::string WithExtension(const std::string& FileName, const char* Extension) {
  if (FileName.empty()) return std::string();
  return fs::path(FileName).replace_extension(Extension).string();
}

// Pads to at least two digits, 7 giving "07", which keeps the parts of a time stamp at a fixed
// width. A longer number is not cut.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// An SVG document rasterised at its own size, brought down to the largest
// side of an imported picture; a null image when it cannot be rendered.
QImage RasteriseSvg(const QByteArray& svg) {
  // Empty input is how the metafile converter reports failure; it passes through as a null image,
  // which the import tests for.
  if (svg.isEmpty()) return {};
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QSize size = renderer.defaultSize();
  if (size.width() < 1 || size.height() < 1) return {};
  const TImportedPictureSize scaled = ImportedPictureSize(size.width(), size.height());
  // Scaling a very narrow picture can truncate a side to 0, and an image with a zero side is null.
  // The floor of 1 keeps such a picture loadable.
  size = QSize(std::max(1, scaled.Width), std::max(1, scaled.Height));
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  // RGB32 has no transparency and a new QImage holds undefined pixels, so the white fill has to
  // come before rendering: an SVG paints only its own shapes.
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
  return image;
}

// Selects the drawing made by OutputsIcon; a new value needs its own case there, or the button
// gets a blank transparent picture.
enum class TOutputsArt : std::uint8_t { Email, EmailScreen, Print };

// The tool buttons' pictures, 24 x 24: an envelope, an envelope before a
// screen, a printer.
QIcon OutputsIcon(TOutputsArt art) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPen outline(QColor(0x30, 0x40, 0x60), 1.2);
  painter.setPen(outline);
  // Draws the body and then the flap as a line from one top corner to the other, dipping to one
  // unit below the centre. For the rectangle at (2.5, 5.5) sized 19 x 13 the centre is (12, 12),
  // so the flap's tip lies at (12, 13).
  auto envelope = [&painter](const QRectF& r) {
    painter.setBrush(QColor(0xFF, 0xF4, 0xD0));
    painter.drawRect(r);
    painter.drawPolyline(QPolygonF({r.topLeft(), QPointF(r.center().x(), r.center().y() + 1), r.topRight()}));
  };
  switch (art) {
    case TOutputsArt::Email:
      envelope(QRectF(2.5, 5.5, 19, 13));
      break;
    // The screen and its stand are painted first because the envelope overlaps their lower left
    // part and has to cover it.
    case TOutputsArt::EmailScreen:
      painter.setBrush(QColor(0xB8, 0xD8, 0xF8));
      painter.drawRect(QRectF(8.5, 2.5, 13, 10));
      painter.drawLine(QPointF(15, 12.5), QPointF(15, 15));
      envelope(QRectF(1.5, 10.5, 14, 10));
      break;
    // Painted from back to front: the paper going in, the printer's body over its lower edge, then
    // the printed sheet over the body.
    case TOutputsArt::Print:
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(6.5, 2.5, 11, 7));
      painter.setBrush(QColor(0xC8, 0xC8, 0xD0));
      painter.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(6.5, 14.5, 11, 7));
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

std::string MaxBackgroundImagesMessage() {
  return "Max number of background images is " + std::to_string(kMaxBackgroundImages) + "\r\r" +
         "No further images can be imported." + "\r\r";
}

// The original size comes first and the reduced size second; all four are plain ints, so swapped
// arguments would compile unnoticed. The text only informs, and the import goes on after it.
std::string ImageTooLargeMessage(int Width, int Height, int ScaledWidth, int ScaledHeight) {
  return "Original image is too large at " + std::to_string(Width) + " x " + std::to_string(Height) + " pixels" +
         "\r\r" + "On loading the master image will automatically be " + "\r" + "scaled down to " +
         std::to_string(ScaledWidth) + " x " + std::to_string(ScaledHeight) + " pixels" + "\r\r" +
         "Note: The image can then be positioned and resized on the drawing as appropriate." + "\r";
}

std::string ScreenshotSavedMessage(const std::string& Name, const std::string& Folder) {
  return "Screenshot saved as:\r" + Name + "\r\r" + "In the folder:" + "\r" + Folder;
}

// An empty Reason drops its paragraph together with the line breaks before it, so the box shows no
// gap.
std::string EmailWorkFolderFailedMessage(const std::string& Folder, const std::string& Reason) {
  return "The work folder could not be created:\r\r" + Folder + (Reason.empty() ? "" : "\r\r" + Reason) +
         "\r\rNo email was prepared.";
}

std::string EmailWorkFileFailedMessage(const std::string& FileName) {
  return "The file to attach could not be written:\r\r" + FileName + "\r\rNo email was prepared.";
}

std::string ScreenImageNotSavedMessage(const std::string& FileName, const std::string& Reason) {
  return "Screen image not saved.\r\rCould not write the file:\r\r" + FileName +
         (Reason.empty() ? "" : "\r\r" + Reason);
}

// The list is made of key and value pairs that the SendEmail port receives. The recipient stays
// empty. "body" says that a file is attached while "bodymailto" does not, so a change to one text
// should be weighed against the other.
TEmailList EmailSystemList(const std::string& AttachedFile) {
  const std::string web = kMakerWebAddress;
  return {{"to", ""},
          {"subject", "Corvane - System Attached"},
          {"body",
           "\rA Corvane system is attached to this email.\r\rIt can be viewed by running Corvane and then "
           "opening the file.\r\rCorvane can be downloaded from " +
               web + "\r\r"},
          {"bodymailto", "\rCorvane systems can be viewed by downloading the software from " + web +
                             " and then opening the file.\r\r"},
          {"attachment0", AttachedFile}};
}

TEmailList EmailScreenImageList(const std::string& AttachedFile) {
  const std::string web = kMakerWebAddress;
  return {{"to", ""},
          {"subject", "Corvane - ScreenShot Attached"},
          {"body", "\rA Corvane system screenshot is attached to this email.\r\rCorvane can be downloaded from " + web +
                       "\r\r"},
          {"bodymailto", "\rCorvane can be downloaded from " + web + "\r\r"},
          {"attachment0", AttachedFile}};
}

// Limits both sides to kMaxImportedPictureSide in two steps, width first, and keeps the
// proportions. With a limit of 1000, a 4000 x 8000 picture first becomes 1000 x 2000; its height
// is still too large, so the second step makes it 500 x 1000. Scaled tells the caller whether
// anything changed. Sides are truncated, so one can reach 0 for an extreme shape, and callers
// raise it to 1.
TImportedPictureSize ImportedPictureSize(int Width, int Height) {
  TImportedPictureSize size{Width, Height, false};
  if (size.Width > kMaxImportedPictureSide && size.Height > 0) {
    const float ratio = static_cast<float>(size.Width) / static_cast<float>(size.Height);
    size.Height = TruncToInt(kMaxImportedPictureSide / ratio);
    size.Width = kMaxImportedPictureSide;
    size.Scaled = true;
  }
  if (size.Height > kMaxImportedPictureSide) {
    // The ratio is taken afresh from the sizes the first step may have changed. The divisor cannot
    // be zero here, since the height is above the limit.
    const float ratio = static_cast<float>(size.Width) / static_cast<float>(size.Height);
    size.Height = kMaxImportedPictureSide;
    size.Width = TruncToInt(kMaxImportedPictureSide * ratio);
    size.Scaled = true;
  }
  return size;
}

// Finds the largest size with the picture's proportions that fits into TW x TH, enlarging as well
// as reducing. The smaller of the two factors decides. For a 4000 x 3000 picture on 2000 x 3000,
// sx is 0.5 and sy is 1, so the width fills the target and the result is 2000 x 1500. An empty
// picture gives the default size and avoids a division by zero.
TPosterImageSize PosterImageSize(int IW, int IH, int TW, int TH) {
  if (IW < 1 || IH < 1) return {};
  const double sx = static_cast<double>(TW) / IW;
  const double sy = static_cast<double>(TH) / IH;
  if (sy > sx) return {TW, TruncToInt(IH * sx)};
  return {TruncToInt(IW * sy), TH};
}

// Maps the part of the recorded picture that starts at (X, Y) and measures CW x CH, in drawing
// units, onto the whole image. Pixels the picture does not paint keep their value, so the caller
// fills the background first. Nothing is drawn for a part smaller than one unit, which would also
// divide by zero.
void DrawImageFromMetaFile(QImage& Image, const QPicture& Picture, int X, int Y, int CW, int CH) {
  if (Image.isNull() || CW < 1 || CH < 1) return;
  QPainter painter(&Image);
  painter.setClipRect(Image.rect());
  painter.scale(static_cast<double>(Image.width()) / CW, static_cast<double>(Image.height()) / CH);
  // Set after the scale, so the shift counts in drawing units. With an 800 pixel image, CW 400 and
  // X 100, a point at 300 lands at (300 - 100) * 2 = 400; the other order would shift by pixels.
  painter.translate(-X, -Y);
  painter.drawPicture(0, 0, Picture);
}

// Encodes completely in memory before the file is touched, so a picture that cannot be encoded
// leaves an existing file as it was. error may be null; the reason is then dropped and only the
// result tells of the failure.
bool SaveBitmapToJpegFile(const QImage& Bitmap, const std::string& FileName, std::string* error,
                          const TWriteOptions& options) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (Bitmap.isNull() || !Bitmap.save(&buffer, "JPEG")) {
    if (error != nullptr) *error = "The image could not be encoded as JPEG.";
    return false;
  }
  const QByteArray& bytes = buffer.data();
  return WriteFileAtomically(
      FileName, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()),
      error, options);
}

// Converts through the external wmf2svg program, which has to be found on the search path. Every
// failure, a missing program included, returns an empty array with no message; the import supplies
// one. The call blocks for as long as the converter runs.
QByteArray WindowsMetafileToSvg(const std::vector<std::uint8_t>& Bytes) {
  QTemporaryDir folder;
  if (!folder.isValid()) return {};
  // The converter reads a copy of the bytes read, never the user's file by
  // its name.
  const QString metafile = folder.filePath("picture.wmf");
  if (!WriteFileAtomically(metafile.toStdString(), Bytes)) return {};
  const QString svgFile = folder.filePath("picture.svg");
  QProcess converter;
  converter.start("wmf2svg", {"-o", svgFile, metafile});
  if (!converter.waitForStarted() || !converter.waitForFinished(60000)) {
    // After a failed start or more than 60 seconds the converter is killed and waited for, so that
    // it no longer uses the temporary folder, which is removed when this function returns.
    converter.kill();
    converter.waitForFinished();
    return {};
  }
  if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0) return {};
  std::vector<std::uint8_t> bytes;
  // The result is read into memory here because the SVG file disappears with the temporary folder
  // on return.
  if (!ReadFileBytes(svgFile.toStdString(), bytes)) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

TOutputsController::TOutputsController(TMainWindowContext& context, TMainWindowWidgets& widgets)
    : c_(context), w_(widgets) {}

TOutputsController::~TOutputsController() = default;

std::string TOutputsController::DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

// Made on first use and then kept, so that the choices made in the page setup dialog are still set
// when the next print asks for the printer.
QPrinter& TOutputsController::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// Expects the menus and the tool bar to be there already, since it finds their parts by object
// name. An entry that is not found is left out silently.
void TOutputsController::BuildMenus() {
  QMainWindow& form = *w_.Window;
  // The File menu's entries stand where the menu put them; they are named,
  // captioned and wired here.
  auto wire = [&form](const char* placeholder, const char* name, const char* caption, auto handler) {
    QAction* action = form.findChild<QAction*>(placeholder);
    // The cast gives both returns of the lambda the same type; a bare nullptr would make its
    // deduced return type conflict with QAction*.
    if (action == nullptr) return static_cast<QAction*>(nullptr);
    // The entry is renamed from its placeholder, so later lookups have to use the new name. Where
    // the two differ, wiring the same placeholder a second time finds nothing.
    action->setObjectName(name);
    action->setText(caption);
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, &form, handler);
    return action;
  };
  wire("ImportImage1", "ImportImage", "Import Image", [this] { ImportImageClick(); });
  wire("SaveScreenImage1", "SaveScreenImage1", "Save Screen Image...", [this] { SaveScreenImage1Click(); });
  wire("SaveDrawingMetafile1", "SaveScree1", "Save Screen as SVG Picture", [this] { SaveScree1Click(); });
  if (QAction* print = wire("Print1", "Print1", "Print...", [this] { Print1Click(); }))
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  wire("PrinterSetup1", "PrintSetup2", "Page Setup...", [this] { PrintSetup2Click(); });
  wire("EmailSystem1", "Emai1", "Email System...", [this] { Emai1Click(); });
  wire("EmailScreenImage1", "EmailScreenImage1", "Email Screen Image...", [this] { EmailScreenImage1Click(); });

  if (w_.ToolBar1 != nullptr) {
    w_.ToolBar1->addSeparator();
    auto add = [this, &form](const char* name, TOutputsArt art, const char* hint, auto handler) {
      QAction* action = w_.ToolBar1->addAction(OutputsIcon(art), hint);
      action->setObjectName(name);
      action->setToolTip(hint);
      QObject::connect(action, &QAction::triggered, &form, handler);
    };
    add("ToolButtonEmail", TOutputsArt::Email, "Email System (.cvn file)", [this] { Emai1Click(); });
    add("ToolButtonEmailScreen", TOutputsArt::EmailScreen, "Email Screen Image", [this] { EmailScreenImage1Click(); });
    add("ToolButtonPrint", TOutputsArt::Print, "Print", [this] { Print1Click(); });
  }
  if (auto* screenshot = form.findChild<QToolButton*>("BitBtnAppScreenshot"))
    QObject::connect(screenshot, &QToolButton::clicked, &form, [this] { BitBtnAppScreenshotClick(); });
}

// ---- Screen images ----

QImage TOutputsController::VisibleDrawingImage(int Width, int Height) const {
  const TWindowState& s = c_.State;
  QImage image(std::max(1, Width), std::max(1, Height), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  // Turns the view's pixels into drawing units: a view 1000 pixels wide at a scale of 2 shows 500
  // units.
  const int CW = TruncToInt(links_.View->VisibleWidth() / s.MetaFileScale);
  const int CH = TruncToInt(links_.View->VisibleHeight() / s.MetaFileScale);
  DrawImageFromMetaFile(image, links_.View->RecordedDrawing().MetaFile, s.MetaFileOffsetX, s.MetaFileOffsetY, CW, CH);
  return image;
}

bool TOutputsController::CaptureScreenToJpeg(const std::string& FileName, std::string* error,
                                             const TWriteOptions& options) {
  w_.NetworkImage->viewport()->update();
  // The image has the view's own size, so one pixel of the file stands for one pixel of the view.
  const QImage image = VisibleDrawingImage(links_.View->VisibleWidth(), links_.View->VisibleHeight());
  return SaveBitmapToJpegFile(image, FileName, error, options);
}

// Prefers the folder of the last save, then the folder of the open system if it still exists, then
// the user's systems folder. The error_code overload keeps an unreachable drive from throwing; it
// counts as no folder.
std::string TOutputsController::OutputStartFolder() const {
  const TWindowState& s = c_.State;
  if (!s.SaveDialogFolder.empty()) return s.SaveDialogFolder;
  std::error_code ec;
  if (!s.CurrentFilename.empty()) {
    const fs::path systemFolder = fs::path(s.CurrentFilename).parent_path();
    if (!systemFolder.empty() && fs::is_directory(systemFolder, ec)) return systemFolder.string();
  }
  return Folders().UserFolder(TDataFolder::CorvaneSystems).string();
}

// Returns the path to write, or nothing when the user cancels the dialog or declines to overwrite.
// Extension is only a proposal to the dialog: the name that comes back is used as it stands.
std::optional<std::string> TOutputsController::AskOutputFile(const char* Filter, const char* Extension) {
  TFileDialogRequest request;
  request.Title = "Save As";
  request.Filter = Filter;
  request.DefaultExtension = Extension;
  request.InitialFolder = OutputStartFolder();
  request.FileName = WithExtension(FileNamePart(c_.State.CurrentFilename), Extension);
  const std::optional<std::string> chosen = c_.FileDialogs.GetSaveFileName(request);
  if (!chosen) return std::nullopt;
  // Remembered before the overwrite question, so a user who declines finds the same folder on the
  // next attempt.
  c_.State.SaveDialogFolder = fs::path(*chosen).parent_path().string();
  // The old file stays until the new one has been written in its place.
  std::error_code ec;
  if (fs::exists(*chosen, ec) && !c_.Prompt.YesNo(kOverwriteQuestion)) return std::nullopt;
  return chosen;
}

void TOutputsController::SaveScreenImage1Click() {
  if (const std::optional<std::string> file = AskOutputFile(kScreenImageFilter, ".jpg")) {
    std::string reason;
    if (!CaptureScreenToJpeg(*file, &reason)) c_.Prompt.Information(ScreenImageNotSavedMessage(*file, reason));
  }
}

// Saves the view's recorded drawing itself, not the pixel image that SaveScreenImage1Click writes.
void TOutputsController::SaveScree1Click() {
  if (const std::optional<std::string> file = AskOutputFile(kScreenPictureFilter, ".svg")) {
    std::string reason;
    if (!links_.View->RecordedDrawing().SaveToFile(*file, &reason))
      c_.Prompt.Information(ScreenImageNotSavedMessage(*file, reason));
  }
}

// ---- E-mail ----

std::optional<std::string> TOutputsController::EmailWorkFolder() {
  std::string folder;
  std::string reason;
  if (!EnsureWorkFolder(folder, reason)) {
    c_.Prompt.Information(EmailWorkFolderFailedMessage(folder, reason));
    return std::nullopt;
  }
  return folder;
}

void TOutputsController::Emai1Click() {
  const std::optional<std::string> folder = EmailWorkFolder();
  if (!folder) return;
  // A name of its own for every e-mail: the mail program may read an earlier
  // message's attachment only when it sends it.
  const TReservedFile reserved(*folder, kEmailSystemFileName);
  const std::string file = reserved.Path().string();
  if (!c_.State.CurrentNetwork->SaveSystemFile(file, nullptr, kWorkFileWriteOptions)) {
    c_.Prompt.Information(EmailWorkFileFailedMessage(file));
    return;
  }
  Clock().Wait(2000);
  c_.Ports.SendEmail->SendEmail(EmailSystemList(file));
}

// Follows the same steps as Emai1Click with a JPEG of the visible drawing. The reason for a failed
// write is not asked for, as the message names only the file.
void TOutputsController::EmailScreenImage1Click() {
  const std::optional<std::string> folder = EmailWorkFolder();
  if (!folder) return;
  const TReservedFile reserved(*folder, kEmailScreenImageFileName);
  const std::string file = reserved.Path().string();
  const bool written = CaptureScreenToJpeg(file, nullptr, kWorkFileWriteOptions);
  if (!written) {
    c_.Prompt.Information(EmailWorkFileFailedMessage(file));
    return;
  }
  Clock().Wait(500);
  c_.Ports.SendEmail->SendEmail(EmailScreenImageList(file));
}

// ---- Printing ----

void TOutputsController::Print1Click() { c_.Ports.PrintingForm->OpenForm(); }

void TOutputsController::PrintSetup2Click() {
  // Asked for by the main window or by the print dialog, above which it shows:
  // the printer (Qt's print to a PDF file among them), its paper and
  // orientation. Its OK keeps the choice for the next print.
  QPrintDialog dialog(&Printer(), AskingWindow(w_.Window));
  dialog.setWindowTitle("Page Setup");
  // Printing works out its own sheets from the pages wide and high and does not read a page range,
  // a selection or collation, so those choices are not offered.
  for (const QAbstractPrintDialog::PrintDialogOption option :
       {QAbstractPrintDialog::PrintSelection, QAbstractPrintDialog::PrintPageRange,
        QAbstractPrintDialog::PrintCurrentPage, QAbstractPrintDialog::PrintCollateCopies})
    dialog.setOption(option, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("OK");
  }
  // The result needs no check: the dialog works on the shared printer and writes the choices into
  // it when accepted.
  dialog.exec();
}

// Paints the keys over the top right corner of the picture, with positions counted back from the
// right edge. The results key takes the last 360 pixels and the colour key the stretch from 1020
// to 370 pixels before the edge, so a picture narrower than 1020 pixels would lose part of it.
// Each white area reaches 10 pixels beyond its frame to the right and below, which sets the key
// off from the drawing.
void TOutputsController::DrawResultsKeys(QImage& Picture) {
  const int W = Picture.width();
  QPainter painter(&Picture);
  TPainterCanvas canvas(painter);
  // The texts are read from the window's labels, so the print shows the wording on screen. A
  // missing label gives an empty text.
  auto caption = [this](const char* name) {
    const QLabel* label = w_.Window->findChild<QLabel*>(name);
    return label != nullptr ? label->text().toStdString() : std::string();
  };
  DrawFilledRectangle(canvas, W - 360, 2, W - 10, 82, 0xFFFFFF);
  DrawStyledRectangle(canvas, W - 360, 2, W - 20, 72, 0x000000, TPenStyle::Solid, TBrushStyle::Clear);
  DrawScaledText(canvas, W - 350, 7, "Corvane Results Key", 0x000000, 18);
  DrawScaledText(canvas, W - 340, 40, caption("LabelResultsKey"), 0x000000, 18);
  if (!c_.State.CurrentNetwork->ConfigOptions.UseResultsColors) return;
  DrawFilledRectangle(canvas, W - 1020, 2, W - 370, 82, 0xFFFFFF);
  DrawStyledRectangle(canvas, W - 1020, 2, W - 380, 72, 0x000000, TPenStyle::Solid, TBrushStyle::Clear);
  // The colour key is painted into an image of its own because UpdateResultsColorKey fills a
  // QImage; it is then fitted into the frame.
  QImage key(600, 60, QImage::Format_RGB32);
  key.fill(Qt::white);
  links_.Modes->UpdateResultsColorKey(key, 12, 0x000000, 0x000000, 8);
  painter.drawImage(QRect(W - 999, 7, 598, 61), key, QRect(0, 0, 600, 60));
  // The title starts 72 pixels into the colour key, since 650 / 9 is an integer division: for a
  // picture 3000 pixels wide that is x = 2052.
  DrawScaledText(canvas, W - 1020 + TruncToInt(650 / 9), 8, caption("LabelColorKeyTitle"), 0x000000, 18);
}

// Renders the visible drawing once, scales it to a poster of PagesWide x PagesHigh sheets and
// paints a different part of it on each. Questions and checks come before the main window is
// disabled; from then on every way out has to restore the printer's file name and enable the
// window again.
void TOutputsController::PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh) {
  TWindowState& s = c_.State;
  QPrinter& printer = Printer();
  // The printer is shared and the page loop processes events, so a second request could arrive
  // during a print; it is refused here before it changes anything.
  if (printer.printerState() == QPrinter::Active) {
    c_.Prompt.Information(kAlreadyPrintingMessage);
    return;
  }
  PagesWide = std::max(1, PagesWide);
  PagesHigh = std::max(1, PagesHigh);
  // The picture printed is drawn without the grid.
  links_.View->RefreshScreenImageOnly(false);
  const int viewWidth = std::max(1, links_.View->VisibleWidth());
  const int viewHeight = std::max(1, links_.View->VisibleHeight());
  // The height follows the view's proportions: for a view of 1000 x 600, a print width of 2000
  // would give a height of 1200. The floors of 1 above keep the division valid for a collapsed
  // view.
  QImage picture = VisibleDrawingImage(
      kPrintImageWidth, std::max(1, TruncToInt(static_cast<double>(kPrintImageWidth) * viewHeight / viewWidth)));
  if (picture.isNull()) {
    c_.Prompt.Information(kBitmapLoadErrorMessage);
    return;
  }
  if (s.ResultsMode) DrawResultsKeys(picture);
  const int IW = picture.width();
  const int IH = picture.height();

  // Printing to a PDF file (Qt's own printer, the one there is when no
  // printer is installed): the file named in the printer set-up, else asked
  // for now. The pages are printed into a scratch file and written in its
  // place once complete.
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  // Kept before the scratch name replaces it, because restoreFileName puts this value back.
  const QString namedFile = printer.outputFileName();
  std::string pdfFile = namedFile.toStdString();
  std::unique_ptr<QTemporaryDir> scratch;
  if (toFile) {
    if (pdfFile.empty()) {
      const std::optional<std::string> chosen = AskOutputFile(kPrintToFileFilter, ".pdf");
      if (!chosen) return;
      pdfFile = *chosen;
    }
    scratch = std::make_unique<QTemporaryDir>();
    if (!scratch->isValid()) {
      c_.Prompt.Information(kPrinterCorruptMessage);
      return;
    }
    // Has to be set before the painter begins, as that is when the printer opens its output.
    printer.setOutputFileName(scratch->filePath("print.pdf"));
  }
  // The printer is left as it was: a PDF printer naming the file it named
  // before (an empty name would turn it to the native format).
  const auto restoreFileName = [&printer, toFile, &namedFile] {
    if (!toFile) return;
    printer.setOutputFileName(namedFile);
    printer.setOutputFormat(QPrinter::PdfFormat);
  };

  // The page loop processes events, so the window is disabled to keep the user from starting other
  // commands in the middle of a print.
  w_.Window->setEnabled(false);
  QPainter painter;
  if (!painter.begin(&printer)) {
    restoreFileName();
    w_.Window->setEnabled(true);
    c_.Prompt.Information(kPrinterCorruptMessage);
    return;
  }
  // Above the window that asked to print (the print dialog, else the main window).
  QProgressDialog abortWindow(AskingWindow(w_.Window));
  abortWindow.setObjectName("AbortDialog");
  abortWindow.setWindowTitle("Printing");
  abortWindow.setWindowModality(Qt::WindowModal);
  abortWindow.setMinimumDuration(0);
  // The progress counts whole sheets, so 2 wide by 3 high gives 6 steps.
  abortWindow.setRange(0, PagesWide * PagesHigh);
  abortWindow.setEnabled(true);

  // The printable area: the painter's origin is its top-left corner.
  const int PWp = printer.width();
  const int PHp = printer.height();
  // The fit is made against the whole poster and not against one sheet, so the picture runs on
  // from sheet to sheet and may leave white space on the last column or row.
  const TPosterImageSize scaled = PosterImageSize(IW, IH, PagesWide * PWp, PagesHigh * PHp);
  int sheet = 0;
  for (int i = 1; i <= PagesHigh; ++i) {
    for (int j = 1; j <= PagesWide; ++j) {
      const QString page = QString("Printing Page %1:%2 - ").arg(j).arg(i);
      abortWindow.setLabelText(page + "0%");
      // Lets the progress window repaint and take a click on Cancel. Cancelling is noticed once
      // per sheet, before that sheet is drawn.
      QCoreApplication::processEvents();
      if (abortWindow.wasCanceled()) {
        // The painter is ended before the file name is restored, so that the printer is no longer
        // active when its settings change. For a PDF only the scratch file was written, so the
        // file the user named is untouched.
        printer.abort();
        painter.end();
        restoreFileName();
        abortWindow.close();
        w_.Window->setEnabled(true);
        c_.Prompt.Information(kPrintingAbortedMessage);
        return;
      }
      painter.save();
      painter.setClipRect(QRect(0, 0, PWp, PHp));
      // The whole scaled picture is drawn on each sheet, moved left and up by the sheets before
      // it, and the page clips the rest. With sheets of 2000 x 3000, column 2 of row 1 draws from
      // (-2000, 0) and so shows the picture from x = 2000 on.
      painter.drawImage(QRect(-(j - 1) * PWp, -(i - 1) * PHp, scaled.Width, scaled.Height), picture);
      abortWindow.setLabelText(page + "100%");
      // The product is 1 only for the first column of the first row, so the heading stands on the
      // first sheet alone.
      if (i * j == 1) {
        QFont font(TPainterCanvas::FontFamily("Arial"));
        // Ten points expressed in the printer's pixels: at 1200 dots per inch this is 10 * 1200 /
        // 72, truncated to 166.
        font.setPixelSize(std::max(1, TruncToInt(10.0 * printer.resolution() / 72.0)));
        font.setUnderline(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, PWp, PHp), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(PageHeading));
      }
      // Drops the clip, font and pen of this sheet, so the next one starts from the painter's
      // plain state.
      painter.restore();
      abortWindow.setValue(++sheet);
      // No new page after the last sheet, which would otherwise add a blank one.
      if (!(j == PagesWide && i == PagesHigh)) printer.newPage();
    }
  }
  painter.end();
  abortWindow.close();
  restoreFileName();
  w_.Window->setEnabled(true);
  if (toFile) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    // Reads the scratch file only after painter.end(), when the PDF is complete. The scratch
    // folder lasts until the method returns, and a failure on either side reports its reason.
    if (!ReadFileBytes(scratch->filePath("print.pdf").toStdString(), bytes, &reason) ||
        !WriteFileAtomically(pdfFile, bytes, &reason))
      c_.Prompt.Information(std::string(kPrinterCorruptMessage) + "\r\r" + reason);
  }
}

// ---- Background images ----

void TOutputsController::ImportImageClick() {
  if (links_.Selection->IsActiveSelection()) {
    links_.Selection->DisplayActiveSelectionMessage(kImageCannotBeImported);
    return;
  }
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << "*." + QString(format);
  // Added by hand because ImportImageFile converts these two itself and does not hand them to Qt's
  // image readers.
  patterns << "*.wmf"
           << "*.emf";
  TFileDialogRequest request;
  request.Title = "Open";
  request.Filter = ("All pictures (" + patterns.join(' ') + ")").toStdString();
  request.DefaultExtension.clear();
  const std::optional<std::string> chosen = c_.FileDialogs.GetOpenFileName(request);
  if (!chosen) return;
  ImportImageFile(*chosen);
}

// Converts the picture through the bytes of a bitmap file before touching the slot, so a failure
// leaves the slot as it was. Slot has to be a valid index; the caller makes sure of that with its
// check on the count.
bool TOutputsController::StoreImportedImage(const QImage& Picture, int Slot) {
  TPicture bitmap;
  if (Picture.isNull() || !PictureFromBytes(BitmapFileOf(Picture), bitmap)) return false;
  TBackgroundImage& image = c_.State.CurrentNetwork->BackgroundImages[static_cast<std::size_t>(Slot)];
  // The slot may still hold an earlier picture, so both metafiles are cleared before it is marked
  // as a bitmap.
  image.MetaFile.Clear();
  image.MetaFileAdjusted.Clear();
  image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
  image.Bitmap = bitmap;
  // Original and adjusted picture start out equal. The move comes last because bitmap is empty
  // afterwards, and AdjustedPictureChanged follows once the new adjusted picture is in place.
  image.BitmapAdjusted = std::move(bitmap);
  image.AdjustedPictureChanged();
  image.ImageStretchWidth = Picture.width();
  image.ImageStretchHeight = Picture.height();
  return true;
}

// Reads, decodes and stores the picture, then places it on the drawing. A null picture marks
// failure at every stage, and reason collects the cause for the single message below. Nothing in
// the network's count or layout changes until the picture has been stored.
void TOutputsController::ImportImageFile(const std::string& FileName) {
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  // Each box names the file and the reason the reader gave.
  if (const std::string missing = PictureFileMissingReason(FileName); !missing.empty()) {
    c_.Prompt.Information(FileNotReadMessage(kImageFileNotFoundMessage, FileName, missing));
    return;
  }
  if (network.BackgroundImagesCount >= kMaxBackgroundImages) {
    c_.Prompt.Information(MaxBackgroundImagesMessage());
    return;
  }
  // The count is raised only once the picture was read, so a failed import
  // leaves no empty slot behind. The file is read once, and a named pipe or
  // a folder is refused without being opened for reading.
  const int slot = network.BackgroundImagesCount + 1;
  QImage picture;
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (ReadPictureFileBytes(FileName, bytes, reason)) {
    const std::string extension = LowerExtension(FileName);
    if (extension == ".wmf" || extension == ".emf") {
      picture = RasteriseSvg(extension == ".wmf" ? WindowsMetafileToSvg(bytes)
                                                 : ConvertMetafileToSvg(bytes.data(), bytes.size()));
      if (picture.isNull()) reason = kMetafileNotConverted;
    } else {
      // A truncated or damaged picture would come in with a grey or black
      // part; one larger than the program keeps is read at a smaller size.
      const auto fit = [&](QSize original) {
        // The decoder calls this with the picture's own size and reads it at the size returned, so
        // the user is told about the reduction before the decoding goes on. Metafiles take the
        // other branch and are reduced by RasteriseSvg without a message.
        const TImportedPictureSize size = ImportedPictureSize(original.width(), original.height());
        if (!size.Scaled) return original;
        c_.Prompt.Information(ImageTooLargeMessage(original.width(), original.height(), size.Width, size.Height));
        return QSize(std::max(1, size.Width), std::max(1, size.Height));
      };
      picture = DecodePictureBytes(bytes, reason, fit);
    }
  }
  // Storing can fail without setting a reason, so a general text stands in for an empty one.
  if (picture.isNull() || !StoreImportedImage(picture, slot)) {
    c_.Prompt.Information(
        FileNotReadMessage(kImageCannotBeLoadedMessage, FileName, reason.empty() ? kPictureNotDecoded : reason));
    return;
  }
  network.BackgroundImagesCount = slot;
  TBackgroundImage& image = network.BackgroundImages[static_cast<std::size_t>(slot)];
  // Places the image a third across and an eighth down the visible part, whatever the zoom. With
  // an offset of 100, a view 900 pixels wide and a scale of 2, ImageX is 100 + 900 / 3 / 2 = 250.
  image.ImageX = s.MetaFileOffsetX + TruncToInt(links_.View->VisibleWidth() / 3.0 / s.MetaFileScale);
  image.ImageY = s.MetaFileOffsetY + TruncToInt(links_.View->VisibleHeight() / 8.0 / s.MetaFileScale);
  image.DisplayLayer = 2;
  image.ImageOpacity = 100;
  image.UseGreyScale = false;
  image.HideImage = false;
  image.Selected = false;
  c_.Document().Changed(TChange::Items);
  links_.Selection->ToolButtonDragNodeClick();
}

// ---- Screenshots ----

void TOutputsController::GenerateAppScreenshot(const std::string&, const std::string& ImageFolder, TColor BorderColor,
                                               int BorderWidth, std::string& ImageFilename, bool& Success) {
  TWindowState& s = c_.State;
  QMainWindow& form = *w_.Window;
  Success = false;
  std::string name = fs::path(FileNamePart(s.CurrentFilename)).stem().string();
  if (name.empty()) {
    const TLocalDateTime now = Clock().Now();
    char year[16];
    std::snprintf(year, sizeof year, "%04d", now.Year);
    // The time is run together without separators: 9:05:02 ends the name with "090502".
    name = std::string("CorvaneScreenshot-") + year + "-" + TwoDigits(now.Month) + "-" + TwoDigits(now.Day) + "-" +
           TwoDigits(now.Hour) + TwoDigits(now.Minute) + TwoDigits(now.Second);
  }
  name += ".jpg";
  ImageFilename = name;
  BorderWidth = std::max(0, BorderWidth);

  // What a screenshot leaves out, put back afterwards.
  std::vector<std::pair<QAction*, bool>> actions;
  for (const char* hidden : {"ActionCentreOnGrid", "ActionAppScreenshot"})
    if (QAction* action = form.findChild<QAction*>(hidden)) {
      // The earlier visibility is stored with each action, so one that was already hidden stays
      // hidden after the screenshot.
      actions.emplace_back(action, action->isVisible());
      action->setVisible(false);
    }
  std::vector<std::pair<QWidget*, bool>> widgets;
  if (QWidget* cursor = form.findChild<QWidget*>("ImageDrawCursorType")) {
    widgets.emplace_back(cursor, cursor->isVisible());
    cursor->setVisible(false);
  }
  const TColor statusColour = s.StatusBarColor;
  const TColor hintColour = s.StatusBarHintColor;
  s.StatusBarColor = kPanelColour;
  s.StatusBarHintColor = kPanelColour;
  std::array<QString, 3> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = w_.StatusBarPanels[i]->text();
  // Only the first and third panels are blanked; the middle one keeps its text in the picture.
  w_.StatusBarPanels[0]->setText(" ");
  w_.StatusBarPanels[2]->setText(" ");
  // The changes above have to reach the widgets before the grab, so the status bar and the drawing
  // are redrawn at once and waiting events are handled.
  form.statusBar()->repaint();
  c_.Screen->DrawNow();
  QCoreApplication::processEvents();

  const QPixmap captured = form.grab();
  if (!captured.isNull()) {
    // The border is added on all four sides: a window of 1200 x 800 with a border of 10 gives 1220
    // x 820.
    QImage output(captured.width() + 2 * BorderWidth, captured.height() + 2 * BorderWidth, QImage::Format_RGB32);
    if (!output.isNull()) {
      output.fill(Qt::white);
      QPainter painter(&output);
      if (BorderWidth > 0) painter.fillRect(output.rect(), TPainterCanvas::ToQColor(BorderColor));
      painter.drawPixmap(BorderWidth, BorderWidth, captured);
      painter.end();
      Success = true;
      std::string folder = ImageFolder;
      // A folder that is named but missing counts as a failure and is not created. Only an empty
      // name falls back to the documents folder.
      if (!folder.empty() && !DirExists(folder)) Success = false;
      if (folder.empty()) folder = DocumentsFolder();
      if (Success) Success = SaveBitmapToJpegFile(output, (fs::path(folder) / name).string());
    }
  }

  // There is no return between the hiding and this point, so the window is put back whether or not
  // the picture was saved. A new early exit above would leave it altered.
  for (auto& [action, visible] : actions) action->setVisible(visible);
  for (auto& [widget, visible] : widgets) widget->setVisible(visible);
  s.StatusBarColor = statusColour;
  s.StatusBarHintColor = hintColour;
  for (std::size_t i = 0; i < texts.size(); ++i) w_.StatusBarPanels[i]->setText(texts[i]);
  form.statusBar()->repaint();
  QCoreApplication::processEvents();
}

// Passes an empty folder, which means the documents folder; the success message names
// DocumentsFolder() for that reason, and the two have to stay in step. Border colour and width
// come from the examples form.
void TOutputsController::BitBtnAppScreenshotClick() {
  const TExamplesForm& examples = *links_.Examples;
  std::string name;
  bool success = false;
  GenerateAppScreenshot(c_.State.CurrentFilename, std::string(), examples.ColorDialog1.Color,
                        examples.ScreenshotBorderWidth(), name, success);
  if (success)
    c_.Prompt.Information(ScreenshotSavedMessage(name, DocumentsFolder()));
  else
    c_.Prompt.Information(kScreenshotErrorMessage);
}

// Closes the tank type picker and refreshes the selected node's picture. A node id of 0 or below
// means that none is selected, and the panel is left alone.
void TOutputsController::BitBtnSavePumpIconClick() {
  if (QWidget* picker = w_.Window->findChild<QWidget*>("PanelTankTypes")) picker->hide();
  const int node = c_.State.CurrentNetworkStates.CurrentNodeIdSelected;
  if (node <= 0) return;
  // Clearing comes first, since it would otherwise wipe the new picture; both calls take the same
  // background colour so that they blend.
  links_.Panels->UpdatePanelsNodeImageClear(0xE3DFE0);
  links_.Panels->UpdatePanelsNodeImage(c_.State.CurrentNetwork->GetNode(node), 0xE3DFE0);
}

}  // namespace corvane
