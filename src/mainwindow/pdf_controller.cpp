/*
 * Turns the current network into two kinds of PDF: the system drawing alone, and a customized
 * report with cover, drawing, tables, pump sheets and solve log. Both commands make sure of a work
 * folder, build a file name from the current one and have the network drawn as a picture. The
 * pages are then rendered to bytes in memory, written to disk and handed to the desktop to open.
 * The picture is drawn into the same surface the screen uses, so the screen has to be redrawn once
 * it has been taken. The report also depends on table fillers, and its menu entry and button are
 * switched off again whenever something enables them without those fillers.
 */
#include "mainwindow/pdf_controller.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <cmath>
#include <filesystem>

#include "drawing/canvas_primitives.h"
#include "drawing/metafile_drawing.h"
#include "drawing/painter_canvas.h"
#include "drawing/pdf_document.h"
#include "drawing/pipe_lines_and_texts.h"
#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/maker_addresses.h"
#include "engineering/numeric.h"
#include "engineering/util.h"
#include "mainwindow/core/view_geometry.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/outputs_controller.h"
#include "mainwindow/pdf_table_writer.h"
#include "pumps/core/pump_sheet_layout.h"
#include "pumps/pump_sheet_writer.h"

namespace corvane {

namespace {

constexpr TColor kGrey = 0x808080;
constexpr TColor kWhite = 0xFFFFFF;

// Clears the selection marks of every node, pipe, free text and background
// image while the report's picture is drawn, and puts them back as they were
// whatever happens.
class TSelectionMarksHidden {
 public:
  // Records the ids of the marked items before clearing each mark, so the destructor can set
  // exactly those again. The ids must stay valid while this object lives, so nothing may be
  // deleted from the network in that time.
  explicit TSelectionMarksHidden(TNetwork& network) : network_(network) {
    for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
      TNode& node = network.GetNode(id);
      if (node.Selected) nodes_.push_back(id);
      node.Selected = false;
    }
    // Open and closed pipes are walked by separate iterators but share one id space in GetPipe, so
    // a single list serves both.
    for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) Keep(id);
    for (int id = network.GetNextClosedPipeId(0); id > 0; id = network.GetNextClosedPipeId(id)) Keep(id);
    for (int id = 1; id <= network.pFreeTextsCount(); ++id) {
      if (network.GetFreeText(id).Selected) texts_.push_back(id);
      network.GetFreeText(id).Selected = false;
    }
    // Images are numbered from 1. The second bound keeps the index inside the array even if the
    // count were larger than the maximum.
    for (int i = 1; i <= network.BackgroundImagesCount && i <= kMaxBackgroundImages; ++i) {
      TBackgroundImage& image = network.BackgroundImages[static_cast<std::size_t>(i)];
      if (image.Selected) images_.push_back(i);
      image.Selected = false;
    }
  }
  ~TSelectionMarksHidden() {
    for (int id : nodes_) network_.GetNode(id).Selected = true;
    for (int id : pipes_) network_.GetPipe(id).Selected = true;
    for (int id : texts_) network_.GetFreeText(id).Selected = true;
    for (int i : images_) network_.BackgroundImages[static_cast<std::size_t>(i)].Selected = true;
  }
  // A copy would set the marks a second time when it ended, so copying is ruled out.
  TSelectionMarksHidden(const TSelectionMarksHidden&) = delete;
  TSelectionMarksHidden& operator=(const TSelectionMarksHidden&) = delete;

 private:
  void Keep(int id) {
    TPipe& pipe = network_.GetPipe(id);
    if (pipe.Selected) pipes_.push_back(id);
    pipe.Selected = false;
  }

  TNetwork& network_;
  std::vector<int> nodes_;
  std::vector<int> pipes_;
  std::vector<int> texts_;
  std::vector<int> images_;
};

// The override cursor for one scope.
class TWaitCursor {
 public:
  // Qt stacks override cursors, so every set needs exactly one restore; the deleted copy
  // operations keep that pairing.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

std::string NamePart(const std::string& fileName) { return std::filesystem::path(fileName).filename().string(); }

// Replaces just the last extension: "plant.a.cvn" becomes "plant.a.pdf", and a name without an
// extension gets ".pdf" added.
std::string WithPdfExtension(const std::string& fileName) {
  return std::filesystem::path(fileName).replace_extension(".pdf").string();
}

}  // namespace

// The carriage returns are the line breaks of the prompt texts. An empty reason drops its blank
// line too, so the message then ends with the folder.
std::string PdfSystemDrawingFolderFailedMessage(const std::string& Folder, const std::string& Reason) {
  return "Error occured while generating PDF system drawing document.\r\rFailed to create folder:\r" + Folder +
         (Reason.empty() ? "" : "\r\r" + Reason);
}

std::string PdfReportFolderFailedMessage(const std::string& Folder, const std::string& Reason) {
  return "Error occured while generating customized PDF report document.\r\rFailed to create folder:\r" + Folder +
         (Reason.empty() ? "" : "\r\r" + Reason);
}

std::string PdfMetaFileFailedMessage() {
  return std::string("Error occured while generated internal PDF Metafile.\r\rPlease report to ") +
         kSupportEmailAddress;
}

std::string PdfSetUpFailedMessage() {
  return std::string("Exception in: PDFSetUpPDFEngine.\r\rPlease report this to ") + kSupportEmailAddress;
}

std::string PdfSystemDrawingWriteFailedMessage(const std::string& FileName) {
  return "Error creating temporary metafile:\r\r" + FileName + "\r\r" +
         "Please check that the PDF file is not already open in a separate window." + "\r";
}

std::string PdfReportWriteFailedMessage(const std::string& FileName) {
  return "Error occured while generating customized PDF report document:\r\r" + FileName + "\r\r" +
         "It may be that the file is already open and locked from updating. " + "\r\r" +
         "PLEASE CHECK THE PDF FILE IS NOT ALREADY OPEN and close it if it is." + "\r\r" +
         "If you still have an issue then report the problem to " + kSupportEmailAddress + "\r\r" +
         "Email us your .cvn system file and details of the report you are trying to produce " +
         "and we will investigate this issue." + "\r";
}

TPdfController::TPdfController(TMainWindowContext& context, TMainWindowWidgets& widgets) : c_(context), w_(widgets) {}
TPdfController::~TPdfController() = default;

bool TPdfController::ResultsReportAvailable() const { return fillers_->Available(); }

// Null selects the controller's own networkFillers_, so this call never leaves fillers_ null; its
// users dereference it without a check. Only the pointer is kept, so the object passed in must
// outlive its use here.
void TPdfController::SetReportTableFillers(IReportTableFillers* Fillers) {
  fillers_ = Fillers != nullptr ? Fillers : &networkFillers_;
}

double TPdfController::GetMetaFileScaling() const { return links_.View->NetworkDrawing().GetMetaFileScaling(); }

// The report's picture was drawn into the drawing surface: the screen's
// drawing is drawn again.
void TPdfController::RedrawScreen() { c_.Document().Announce(TChange::View); }

// The span looks straight into the byte array without copying, so the array must live until the
// write returns. The result is passed back and the caller words the failure message.
bool TPdfController::WritePdfFile(const std::string& FileName, const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  return WriteFileAtomically(FileName, std::span<const std::uint8_t>(data, static_cast<std::size_t>(bytes.size())),
                             nullptr, kWorkFileWriteOptions);
}

// Not being able to open the file is no failure of the report: it is already on disk, so the user
// is just told, and the callers still return true.
void TPdfController::OpenWrittenPdf(const std::string& FileName) {
  if (c_.Desktop == nullptr || !c_.Desktop->OpenFile(FileName)) {
    c_.Prompt.Information(PdfCannotBeViewedMessage(FileName));
  }
}

// ---- System drawing ----

void TPdfController::CreatePDFSystemDrawingClick() {
  // This test comes first, so a refused command leaves no folder or file behind.
  if (links_.Selection->IsActiveSelection()) {
    links_.Selection->DisplayActiveSelectionMessage("Cannot create PDF document");
    return;
  }
  std::string folder;
  std::string reason;
  if (!EnsureWorkFolder(folder, reason)) {
    c_.Prompt.Error(PdfSystemDrawingFolderFailedMessage(folder, reason));
    return;
  }
  const std::string name =
      kPdfSystemDrawingPrefix + WithPdfExtension(TimeStampedFileName(NamePart(c_.State.CurrentFilename)));
  // This object lives until the end of the command, so it spans the writing, the opening and the
  // redraw.
  const TReservedFile file(folder, name);
  PDFCreateFileSystemDrawing(file.Path().string());
  // Runs whatever the outcome. The success path and the failed set-up return without a redraw of
  // their own, and would otherwise leave the report's picture in the drawing surface.
  RedrawScreen();
}

// Returns true once the file is written, whether or not it could be opened. Each failing step
// shows its own message and returns false.
bool TPdfController::PDFCreateFileSystemDrawing(const std::string& PDFfilename) {
  TPdfReportPicture picture;
  try {
    picture = PDFGenerateMetaFile();
  } catch (const std::exception&) {
    // The drawing may have stopped halfway, so the screen is redrawn before the message appears.
    RedrawScreen();
    c_.Prompt.Information(PdfMetaFileFailedMessage());
    return false;
  }
  TNetwork& network = *c_.State.CurrentNetwork;
  // Taken as a copy because the page callback below keeps its own: the document lives on in
  // lastDocument_ after this method has returned.
  const TReportOptions options = network.ReportOptions;
  auto doc = std::make_unique<TPdfDocument>();
  try {
    PDFSetUpPDFEngineAndVariables(*doc, options, picture.Width, picture.Height, c_.State.ScreenPixelsPerInch);
  } catch (const std::exception&) {
    c_.Prompt.Information(PdfSetUpFailedMessage());
    return false;
  }
  // The paper of the drawing, in the orientation chosen; margins, bands and
  // fonts keep the scale of the report's paper.
  const TPaperSize paper =
      network.ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(TPDFDocumentType::PDFSystemDrawing)];
  // Changes only the two page sides, so it must follow the set-up, which works from the report's
  // options, and come before Render, whose body reads them.
  SetPaperSidesKeepOrientation(paper, doc->Page.PageWidth, doc->Page.PageHeight);
  doc->OnBeginPage = [options](TPdfDocument& d) { PDFWritePageFrame(d, options); };
  QByteArray bytes;
  try {
    bytes = doc->Render([&](TPdfDocument& d) {
      const double pw = d.Page.PageWidth;
      const double ph = d.Page.PageHeight;
      double w = picture.Width;
      double h = picture.Height;
      // The size goes in as pixels and comes back in page units, inside 80% of the page each way.
      // On a page of 11 by 8.5 the box is 8.8 by 6.8.
      FitSizeIntoBox(w, h, 0.8 * pw, 0.8 * ph);
      // Centres across the page: 8.8 wide on 11 starts at 1.1. The vertical start also takes off
      // the header and footer: with 0.5 each, a height of 4.5 on 8.5 starts at (8.5 - 5.5) / 2 =
      // 1.5.
      const double xStart = (pw - w) / 2;
      const double yStart = (ph - (d.Page.HeaderHeight + d.Page.FooterHeight + h)) / 2;
      // Images go first so that the network's lines and texts are painted over them.
      PDFAddBackgroundImagesSystemDrawing(d, picture, xStart, yStart, xStart + w, yStart + h);
      d.PlayPicture(QRectF(xStart, yStart, w, h), picture.Picture, picture.Source);
    });
  } catch (const std::exception&) {
    // Empty bytes stand for a failed rendering, so it shares the message of a failed write below,
    // and no write is tried.
    bytes.clear();
  }
  // The local pointer is null from here on; later code must go through lastDocument_.
  lastDocument_ = std::move(doc);
  if (bytes.isEmpty() || !WritePdfFile(PDFfilename, bytes)) {
    c_.Prompt.Information(PdfSystemDrawingWriteFailedMessage(PDFfilename));
    RedrawScreen();
    return false;
  }
  OpenWrittenPdf(PDFfilename);
  return true;
}

// Draws the whole network unselected into the view's surface and returns a copy of the result with
// its source rectangle, its offsets and its size. An exception from the drawing passes to the
// caller, which redraws the screen and shows the message.
TPdfReportPicture TPdfController::PDFGenerateMetaFile() {
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  int x0 = 0;
  int y0 = 0;
  // Snapping the point 0, 0 gives the shift the drawing mode itself adds; it is taken out again
  // when the source rectangle is worked out.
  links_.View->CalcSnapToGridXYBasedOnDrawingMode(x0, y0);
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  network.GetMinMaxXYPDFReport(x1, y1, x2, y2);
  // The snap changes its arguments in place, so it works on copies.
  int x1s = x1;
  int y1s = y1;
  links_.View->CalcSnapToGridXYBasedOnDrawingMode(x1s, y1s);

  TPdfReportPicture picture;
  TMetaFileDrawing& surface = links_.View->NetworkDrawing();
  {
    // The report shows nothing selected; the network keeps its selection.
    TNetworkStates states = s.CurrentNetworkStates;
    // Changes a local copy of the states; the window's own selection status is untouched.
    states.SelectionStatus = 0;
    // Lives to the end of this block, so the marks are back before the measuring below, and also
    // when the drawing throws.
    const TSelectionMarksHidden hidden(network);
    surface.DrawMetaFileFromNetwork(network, states, s.ResultsMode, network.ReportOptions.showGridLines, false, 0,
                                    false, s.EditGridShowing, s.Tab(s.CurrentTabIndex).PanelInvalidSolutionShow);
  }
  // Has to be taken before the next redraw of the screen, which uses the same surface.
  picture.Picture = surface.MetaFile;
  // With a shift x0 of 5, a left edge of 102 snapped to 105 and a right edge x2 of 500, the source
  // starts at 105 - 5 = 100 and w is 400. The 1 added below counts both edge pixels, giving 401.
  int w = x2 - x1s + x0;
  int h = y2 - y1s + y0;
  // Each side falls back on its own, so a network with no extent in one direction still gets a
  // usable size there and keeps its measured size in the other.
  if (w < 1) w = kDrawingWidth;
  if (h < 1) h = kDrawingHeight;
  picture.Source = QRectF(x1s - x0, y1s - y0, w + 1, h + 1);
  // The source origin with its sign turned, to be added to a drawing position: with the origin at
  // 100, a point at 150 lies at 50 in the picture.
  picture.OffsetX = x0 - x1s;
  picture.OffsetY = y0 - y1s;
  picture.Width = w + 1;
  picture.Height = h + 1;
  const double scaling = surface.GetMetaFileScaling();
  // Only the stated size is scaled back; Source stays in the surface's coordinates because it
  // picks the part to play. At a scaling of 1.25, 401 becomes 320.8 and is rounded to 321. Zero or
  // a negative scaling is left alone, which avoids the division.
  if (scaling != 1.0 && scaling > 0) {
    picture.Width = static_cast<int>(std::lround(picture.Width / scaling));
    picture.Height = static_cast<int>(std::lround(picture.Height / scaling));
  }
  return picture;
}

// Paints the network's visible background images where they belong under the report picture, whose
// place on the page is given by the start and end positions. It must run before the picture is
// played, or the images would cover the network.
void TPdfController::PDFAddBackgroundImagesSystemDrawing(TPdfDocument& ThePDFEngine, const TPdfReportPicture& Picture,
                                                         double xStartInches, double yStartInches, double xEndInches,
                                                         double yEndInches) {
  TNetwork& network = *c_.State.CurrentNetwork;
  // Both sizes are divisors below.
  if (Picture.Width <= 0 || Picture.Height <= 0) return;
  TPictureCache& cache = links_.View->NetworkDrawing().PictureCache();
  const TPdfPageSetup& page = ThePDFEngine.Page;
  // Counts down so that layer 1 is painted last and lies on top; within a layer, images with
  // higher numbers cover lower ones.
  for (int layer = 3; layer >= 1; --layer) {
    for (int i = 1; i <= network.BackgroundImagesCount && i <= kMaxBackgroundImages; ++i) {
      const TBackgroundImage& image = network.BackgroundImages[static_cast<std::size_t>(i)];
      if (image.HideImage || image.DisplayLayer != layer) continue;
      // Its corners in the report picture.
      const double px1 = image.ImageX + Picture.OffsetX;
      const double py1 = image.ImageY + Picture.OffsetY;
      // The far corner is the last pixel of the image, hence the 1 taken off: starting at 50 with
      // a width of 100, it is 149.
      const double px2 = px1 + image.ImageStretchWidth - 1;
      const double py2 = py1 + image.ImageStretchHeight - 1;
      // Maps a picture position to the page by its share of the width. With a picture 400 wide
      // shown from 1 to 9, position 100 gives 1 + 0.25 × 8 = 3 plus the left margin; the band
      // rectangle takes the margin off again.
      auto pageX = [&](double px) {
        return xStartInches + page.LeftMargin + px / Picture.Width * (xEndInches - xStartInches);
      };
      auto pageY = [&](double py) {
        return yStartInches + page.TopMargin + page.HeaderHeight + py / Picture.Height * (yEndInches - yStartInches);
      };
      // Back into the content band.
      const QRectF band(pageX(px1) - page.LeftMargin, pageY(py1) - page.TopMargin - page.HeaderHeight,
                        pageX(px2) - pageX(px1), pageY(py2) - pageY(py1));
      const bool bitmap = image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap;
      const TPicture& shown = bitmap ? image.BitmapAdjusted : image.MetaFileAdjusted;
      // An image whose adjusted picture is empty is left out; the original is not used in its
      // place.
      if (shown.Empty()) continue;
      // Holds the address of the network's own picture and is captured by reference, so the paint
      // callback must have run before this pass of the loop ends.
      const TCanvasPicture canvasPicture{&shown, i, image.AdjustedPictureChange};
      ThePDFEngine.Paint(band, [&cache, &canvasPicture](QPainter& painter, const QRect& rect) {
        cache.Draw(painter, rect, canvasPicture);
      });
    }
  }
}

// ---- Results report ----

void TPdfController::BitBtnResultsPDFClick() { CreatePDFCustomizedReportClick(); }

void TPdfController::CreatePDFCustomizedReportClick() {
  // Without its table fillers the report is not made at all.
  if (!ResultsReportAvailable()) return;
  TNetwork& network = *c_.State.CurrentNetwork;
  bool generate = false;
  // The form gets the network itself, so options changed there are in network.ReportOptions when
  // the file is made. Unless the form sets generate, no file is made.
  c_.Ports.FormPDFConfig->OpenForm(network, generate);
  if (generate) {
    std::string folder;
    std::string reason;
    if (!EnsureWorkFolder(folder, reason)) {
      c_.Prompt.Error(PdfReportFolderFailedMessage(folder, reason));
    } else {
      const std::string name = WithPdfExtension(TimeStampedFileName(NamePart(c_.State.CurrentFilename)));
      const TReservedFile file(folder, name);
      PDFCreateFileSpreadsheetResults(file.Path().string(), network.ReportOptions);
    }
  }
  // Reached after Cancel and after a folder failure as well, so the view is drawn again once the
  // form has been open.
  links_.View->DrawNetworkImageFromMetaFileAutomatic(c_.State.MetaFileOffsetX, c_.State.MetaFileOffsetY);
  if (w_.NetworkImage != nullptr) w_.NetworkImage->viewport()->update();
}

bool TPdfController::PDFCreateFileSpreadsheetResults(const std::string& PDFfilename,
                                                     const TReportOptions& TheReportOptions) {
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  // The valve columns may be cut further down, and the network's own options must not lose them.
  TReportOptions copy = TheReportOptions;
  TPdfReportPicture picture;
  try {
    picture = PDFGenerateMetaFile();
  } catch (const std::exception&) {
    RedrawScreen();
    c_.Prompt.Information(PdfMetaFileFailedMessage());
    return false;
  }
  c_.Ports.FormMessage->ShowMessage(kPdfPleaseWaitMessage);
  // Lets the waiting message be painted now, because the work that follows keeps the event loop
  // busy.
  QCoreApplication::processEvents();
  Clock().Wait(1000);
  // The first report of a run waits 3000 in all and later ones 1000; clearing the flag makes the
  // longer wait happen once.
  if (s.FirstPDFReportOfRun) {
    Clock().Wait(2000);
    s.FirstPDFReportOfRun = false;
  }
  auto doc = std::make_unique<TPdfDocument>();
  try {
    PDFSetUpPDFEngineAndVariables(*doc, copy, picture.Width, picture.Height, s.ScreenPixelsPerInch);
  } catch (const std::exception&) {
    c_.Prompt.Information(PdfSetUpFailedMessage());
  }
  // An all-gas system has no inlet and outlet pressures of its valves to
  // show: the last columns of the valve tables are cut.
  if (network.IsAllGasSystem()) {
    // The valve tables are passed with a column count of 0, so their column width is worked out
    // from these edited arrays.
    copy.FCVsColumns[9] = -1;
    copy.FCVsColumns[10] = -1;
    copy.PRVsColumns[8] = -1;
    copy.PRVsColumns[9] = -1;
    copy.BPVsColumns[8] = -1;
    copy.BPVsColumns[9] = -1;
  }
  double w = picture.Width;
  double h = picture.Height;
  FitSizeIntoBox(w, h, 0.8 * doc->Page.PageWidth, 0.8 * doc->Page.PageHeight);
  // Captured by value in the callback, because the document outlives this method in lastDocument_.
  const TReportOptions frame = network.ReportOptions;
  doc->OnBeginPage = [frame](TPdfDocument& d) { PDFWritePageFrame(d, frame); };
  bool written = false;
  {
    // Ends with this block, so the normal cursor is back before any message or the viewer appears.
    const TWaitCursor cursor;
    QByteArray bytes;
    try {
      bytes = doc->Render([&](TPdfDocument& d) { WriteReportBody(d, copy, picture, w, h); });
    } catch (const std::exception&) {
      bytes.clear();
    }
    lastDocument_ = std::move(doc);
    written = !bytes.isEmpty() && WritePdfFile(PDFfilename, bytes);
  }
  RedrawScreen();
  if (!written) {
    c_.Prompt.Information(PdfReportWriteFailedMessage(PDFfilename));
    c_.Ports.FormMessage->CloseMessage();
    return false;
  }
  c_.Ports.FormMessage->CloseMessage();
  OpenWrittenPdf(PDFfilename);
  return true;
}

// Draws the results key as a picture of its own, with its title and caption at the left and the
// colour scale at the right if colours are in use. Outside results mode it returns an empty
// picture with both sizes 0.
QPicture TPdfController::AddKeyToMetaFile(double xScaleFactor, double yScaleFactor, int& Width, int& Height) {
  QPicture key;
  Width = 0;
  Height = 0;
  if (!c_.State.ResultsMode) return key;
  Width = static_cast<int>(std::lround(1000 * xScaleFactor));
  Height = static_cast<int>(std::lround(100 * yScaleFactor));
  std::string caption;
  // The caption is read from the window's label, so the report shows the same text as the screen;
  // without that label it stays blank.
  if (const auto* label = w_.Window->findChild<QLabel*>("LabelResultsKey")) caption = label->text().toStdString();
  QPainter painter(&key);
  TPainterCanvas canvas(painter, TRect{0, 0, Width, Height});
  canvas.Pen.Color = 0;
  canvas.Pen.Width = 1;
  // The text part takes 40% of the width: of 1000, the fill reaches 400, the outline stops at 390,
  // and the colour scale runs from 400 to the end.
  const int k = TruncToInt(0.4 * Width);
  const int size = TruncToInt(18 * xScaleFactor);
  DrawFilledRectangle(canvas, 0, 0, k, Height, kWhite);
  DrawStyledRectangle(canvas, 0, 0, k - 10, Height, 0, TPenStyle::Solid, TBrushStyle::Clear);
  DrawScaledText(canvas, 10, 4, kPdfResultsKeyTitle, 0, size);
  DrawScaledText(canvas, 20, Height / 2 + 1, caption, 0, size);
  if (c_.State.CurrentNetwork->ConfigOptions.UseResultsColors) {
    links_.Modes->UpdateResultsColorKeyOnCanvas(canvas, k, 0, Width, Height, size, 0, 0, 4);
  }
  // The recording has to be finished before the picture is handed out.
  painter.end();
  return key;
}

// Writes the pages in order: cover, drawing, tables with the pump sheets among them, then the
// solve log. The network's own options decide which sections appear and give the titles; the copy
// gives the paper and the columns, with any valve columns already cut.
void TPdfController::WriteReportBody(TPdfDocument& doc, const TReportOptions& copy, const TPdfReportPicture& picture,
                                     double w, double h) {
  TNetwork& network = *c_.State.CurrentNetwork;
  const TReportOptions& own = network.ReportOptions;
  const TPdfPageSetup& page = doc.Page;
  const double pw = page.PageWidth;
  const double ph = page.PageHeight;
  double xScale = 1;
  double yScale = 1;
  PDFPageScale(doc, copy.PaperSize, xScale, yScale);

  if (own.includeCoverSheet) {
    // A reference into the document, so the alignment and indents set here stay in force after the
    // cover until something sets them again.
    TPdfTextFormatting& f = doc.TextFormatting;
    f.Alignment = TPdfAlignment::Center;
    f.BeforeSpace = 1.0;
    f.LeftIndent = 0.1;
    f.LineSpacing = 1.5;
    f.FirstLineIndent = 0.2;
    f.RightIndent = 0.1;
    doc.Pen = TPdfPen{kGrey, 1, TPenStyle::Solid, TPenMode::Copy};
    doc.Brush.Color = kWhite;
    const TPicture& logo = c_.Ports.FormPDFConfig->ImageCompanyLogo();
    QImage image;
    if (!logo.Empty()) image.loadFromData(logo.Bytes.data(), static_cast<int>(logo.Bytes.size()));
    // With no logo, or with data that cannot be decoded, the image is null and the cover is made
    // without it.
    if (!image.isNull()) {
      double lw = 0;
      double lh = 0;
      PDFCoverLogoSize(image.width(), image.height(), pw, ph, lw, lh);
      // Measured from the left margin: on a width of 8.5 with margins of 0.5, a logo 2.5 wide
      // starts at (8.5 - 1 - 2.5) / 2 = 2.5.
      const double x = (pw - page.LeftMargin - page.RightMargin - lw) / 2;
      const double y = page.TopMargin + 0.04 * ph;
      doc.ImageSettings.Stretch = true;
      doc.ImageSettings.Center = true;
      doc.ImageSettings.KeepAspectRatio = true;
      doc.ImageSettings.SourceDPI = 72;
      doc.DrawImage(QRectF(x, y, lw, lh), image);
    }
    doc.Rectangle(0.25, 0, pw - page.LeftMargin - page.RightMargin - 0.25,
                  ph - (page.TopMargin + page.HeaderHeight + page.BottomMargin + page.FooterHeight), false);
    doc.Font.Name = "Verdana";
    doc.Font.Color = 0;
    // The font follows the page width and is cut to a whole number: 8.5 gives 17 for the title and
    // 12 for the subtitle.
    doc.Font.Size = TruncToInt(2 * pw);
    // Pushes the title down to about mid-page. Landscape paper of the sizes tested below uses
    // less: Letter at 11 by 8.5 gets 0.43 × 8.5 = 3.655 instead of 4.25.
    f.BeforeSpace = 0.5 * ph;
    if (pw > ph) {
      if (copy.PaperSize == TPaperSize::PaperSizeA4 || copy.PaperSize == TPaperSize::PaperSizeLegal) {
        f.BeforeSpace = 0.45 * ph;
      }
      if (copy.PaperSize == TPaperSize::PaperSizeLetter) f.BeforeSpace = 0.43 * ph;
    }
    doc.SetCursorY(0);
    // This blank paragraph takes up the large space; it is then set to 0 so that the title and
    // subtitle follow without it.
    doc.Paragraph(" ");
    f.BeforeSpace = 0;
    doc.Paragraph(own.title);
    doc.Font.Size = TruncToInt(1.5 * pw);
    doc.Paragraph(own.subtitle);
    doc.NewPage();
  }

  // The drawing page.
  doc.ImageSettings.SourceDPI = 300;
  doc.Pen = TPdfPen{kGrey, 1, TPenStyle::Solid, TPenMode::Black};
  doc.Brush = TPdfBrush{kWhite, true};
  int keyWidth = 0;
  int keyHeight = 0;
  const QPicture key = AddKeyToMetaFile(xScale, yScale, keyWidth, keyHeight);
  doc.Pen.Width = 0;
  // Measured from the margin. On a width of 8.5 with margins of 0.5, a picture 6.8 wide starts at
  // 0.35, which is 0.85 from the paper's edge on both sides.
  const double x0 = (pw - (page.LeftMargin + page.RightMargin + w)) / 2;
  const double y0 = (ph - (page.HeaderHeight + page.FooterHeight + h)) / 2;
  PDFAddBackgroundImagesSystemDrawing(doc, picture, x0, y0, x0 + w, y0 + h);
  doc.PlayPicture(QRectF(x0, y0, w, h), picture.Picture, picture.Source);
  // Played last, so the key lies over the drawing. Its right edge is at 80% of the page width, and
  // 3 by 0.3 has the same proportions as the key's 1000 by 100, so it is not distorted.
  doc.PlayPicture(QRectF(0.8 * pw - 3 * xScale, 0, 3 * xScale, 0.3 * yScale), key, QRectF(0, 0, keyWidth, keyHeight));

  PDFSetTableSettings(doc, copy.PaperSize);
  const int tableFont = PDFTableFontSize(copy.PaperSize, pw, ph);
  // A count n of 0 means the columns are counted from the column array; any other value fixes the
  // count used for the column width.
  auto section = [&](bool on, const char* heading, TReportTable table, const TReportDataColumns& columns, int n,
                     int titleRows) {
    if (!on) return;
    WriteTableSection(doc, copy, heading, table, columns, n, titleRows);
  };
  section(own.includeFluidData, "Fluid Data", TReportTable::Fluid, copy.fluidDataColumns, 10, 2);
  section(own.includePumpData, "Pump Data", TReportTable::Pump, copy.pumpDataColumns, 15, 2);
  if (own.includePumpGraph) PDFPumpSheetsInsert(doc);
  section(own.includePipeData, "Pipe Data", TReportTable::PipeSummary, copy.pipeDataColumns, 0, 2);
  section(own.includePipeFactors, "Pipe Factors", TReportTable::PipeFactor, copy.PipeFactorsColumns, 14, 2);
  section(own.includePipeMaterials, "Pipe Materials", TReportTable::PipeMaterial, copy.PipeMaterialsColumns, 12, 2);
  section(own.includePipeFittings, "Pipe Fittings", TReportTable::Fitting, copy.PipeFittingsColumns, 15, 2);
  section(own.includeComponents, "Components", TReportTable::Component, copy.ComponentsColumns, 12, 2);
  section(own.includeFCVs, "Flow Control Valves (FCVs)", TReportTable::FCV, copy.FCVsColumns, 0, 2);
  section(own.includePRVs, "Pressure Reducing Valves (PRVs)", TReportTable::PRV, copy.PRVsColumns, 0, 2);
  section(own.includeBPVs, "Back Pressure Valves (BPVs)", TReportTable::BPV, copy.BPVsColumns, 0, 2);
  section(own.includeNodeData, "Node Data", TReportTable::Node, copy.nodeDataColumns, 0, 2);
  section(own.includeEnergyData, "Energy Data", TReportTable::Energy, copy.energyDataColumns, 0, 3);

  if (own.includeLogInfo) {
    // The summary goes into a log of its own with the outcome of the solve
    // shown: the results log keeps its text, and a solution shown only for
    // troubleshooting is never called valid.
    TMemoryLog summary;
    const bool solved = c_.State.ResultsMode;
    const bool solutionOk = solved && !c_.State.Tab(c_.State.CurrentTabIndex).PanelInvalidSolutionShow;
    network.SolveLogSummary(summary, solved, solutionOk);
    std::string text;
    for (const std::string& line : summary.Lines()) text += line + "\n";
    doc.NewPage();
    doc.Font.Size = TruncToInt(1.5 * pw);
    doc.Paragraph(kPdfResultsLogHeading);
    // The log text is set two sizes smaller than the tables.
    doc.Font.Size = tableFont - 2;
    doc.Paragraph(text);
  }
}

// Puts one table on a new page under its heading: the fillers write it into the configuration
// form's grid, and the grid is then inserted with the chosen columns.
void TPdfController::WriteTableSection(TPdfDocument& doc, const TReportOptions& copy, const std::string& heading,
                                       TReportTable table, const TReportDataColumns& columns, int fixedColumns,
                                       int titleRows) {
  TNetwork& network = *c_.State.CurrentNetwork;
  const TPdfPageSetup& page = doc.Page;
  const double pw = page.PageWidth;
  const double ph = page.PageHeight;
  PDFSetTableCellMargins(doc, copy.PaperSize);
  doc.NewPage();
  const int headingSize = TruncToInt(1.5 * pw);
  doc.Font.Size = headingSize;
  doc.Paragraph(heading);
  if (table == TReportTable::FCV && !network.IsAllGasSystem()) {
    // The note sits beside the heading. Landscape at 11 with a right margin of 0.5 gives 5.25;
    // portrait at 8.5 gives 4, moved left by another margin to 3.5.
    double x = (pw - page.RightMargin) / 2;
    if (pw <= ph) x -= page.RightMargin;
    const double y = ph / 50;
    // A heading of 12 gives a note of 12 / 2.5 = 4.8, rounded to 5.
    doc.Font.Size = static_cast<int>(std::lround(headingSize / 2.5));
    doc.TextRect(QRectF(QPointF(x, y), QPointF(pw, ph)), x, y, kPdfFcvNote);
    doc.Font.Size = headingSize;
  }
  IFormPDFConfig& config = *c_.Ports.FormPDFConfig;
  // All the tables share this one grid, so it is emptied first; otherwise rows of a longer table
  // before could remain.
  config.ClearStringGrid();
  TStringGrid& grid = config.StringGridPDFReport();
  int finish = 0;
  fillers_->Fill(table, network, grid, 0, finish, network.ConfigOptions.OverrideDecimalsOnPDFReport);
  const int n = fixedColumns > 0 ? fixedColumns : PDFGetNumDataCols(columns);
  // The extra 0.2 leaves a little slack: 15 columns across 7.5 are about 0.493 wide instead of
  // 0.5.
  const double width = (pw - page.LeftMargin - page.RightMargin) / (n + 0.2);
  doc.TableSettings.ColumnWidth = width;
  TReportColumnWidths widths{};
  SetAllReportColumnsWidths(widths, width * doc.InputXRes);
  if (table == TReportTable::Pump) {
    // What the first column gives up, the last of the 15 gains, so the total width stays the same.
    widths[0] *= 0.9;
    widths[14] *= 1.1;
  }
  if (table == TReportTable::Component) widths[9] *= 2.5;
  // Must come after the heading, which is written in a larger size.
  doc.Font.Size = PDFTableFontSize(copy.PaperSize, pw, ph);
  PDFTableInsertFromStringGrid(doc, grid, columns, widths, titleRows, copy.PaperSize);
}

void TPdfController::PDFPumpSheetsInsert(TPdfDocument& ThePDFEngine) {
  TNetwork& network = *c_.State.CurrentNetwork;
  const TConfigOptions& config = network.ConfigOptions;
  // The data point of each sheet is the pipe's solved flow.
  TPumpSheetWriter writer(c_.Prompt, GetMetaFileScaling());
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const int pipeId = network.NodeLinks[i].PipeId;
    const TPipe& pipe = network.GetPipe(pipeId);
    // The pump count is tested first, so Pump is dereferenced only for a pipe that has pumps.
    // Pumps left out of the calculation, and pumps that are not fixed speed, get no sheet.
    if (pipe.PumpCount <= 0 || !pipe.PumpUseInCalc || pipe.Pump->PumpType != TPumpType::PumpFixedSpeed) continue;
    // The sheet shows the pump in the system's display units: a copy is
    // handed, the pump keeps its own.
    TPump shown = *pipe.Pump;
    if (c_.State.ResultsMode) {
      const TPumpFlowHeadUnits units =
          PumpResultsModeUnits(config.ShowPipeMassFlowRate, config.ShowPipeGasFlowRate, config.UnitOfMassFlow,
                               config.UnitOfFlow, config.UnitOfPressureLoss);
      shown.PumpPoints.FlowDisplayUnit = units.Flow;
      shown.PumpPoints.HeadDisplayUnit = units.Head;
    }
    writer.InsertSheetPage(network, pipe, shown, pipe.FlowUncompressed_m3s, ThePDFEngine, c_.State.ResultsMode);
  }
}

namespace {

// Keeps a results-report entry disabled while the report cannot be made,
// whoever enables it.
class TReportEntryGuard : public QObject {
 public:
  // The button is the parent, so Qt deletes the guard along with it. The reports object is held by
  // reference and must outlive the button.
  TReportEntryGuard(const IReports& reports, QWidget* button) : QObject(button), reports_(reports) {
    button->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The event comes after the state has changed. Disabling the button here sends a second one,
    // which finds it disabled and ends the chain.
    if (event->type() == QEvent::EnabledChange && widget != nullptr && widget->isEnabled() &&
        !reports_.ResultsReportAvailable()) {
      widget->setEnabled(false);
    }
    // False lets the button handle the event itself as usual.
    return false;
  }

 private:
  const IReports& reports_;
};

}  // namespace

// Finds the menu actions and the button by their object names; any that the window does not have
// is passed over.
void TPdfController::BuildCommands() {
  QMainWindow& form = *w_.Window;
  if (auto* drawing = form.findChild<QAction*>("CreatePDFSystemDrawing1")) {
    drawing->setText("Create PDF - System Drawing");
    drawing->setEnabled(true);
    QObject::connect(drawing, &QAction::triggered, &form, [this] { CreatePDFSystemDrawingClick(); });
  }
  if (auto* report = form.findChild<QAction*>("CreatePDFResultsReport1")) {
    report->setText("Create PDF - Customized Report");
    QObject::connect(report, &QAction::triggered, &form, [this] { CreatePDFCustomizedReportClick(); });
    // Disabling the action emits changed again; the second call finds it disabled and stops, so
    // this does not loop.
    QObject::connect(report, &QAction::changed, &form, [this, report] {
      if (report->isEnabled() && !ResultsReportAvailable()) report->setEnabled(false);
    });
  }
  if (auto* button = form.findChild<QWidget*>("BitBtnResultsPDF")) new TReportEntryGuard(*this, button);
}

}  // namespace corvane
