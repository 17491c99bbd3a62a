#pragma once

// Screen images, printing, background image import and e-mail of the main
// window. The work folder lives here.
//
// The visible drawing is rendered from the drawing surface's picture into an
// image the size of the view; screen images are that image as JPEG, and the
// whole surface saves as SVG. Printing renders the view 4096 pixels wide
// (with the keys in results mode) and spreads it over the sheets by painter
// translation and clipping. Imported pictures become 24-bit bitmaps, the form
// a loaded system file gives them; Windows and enhanced metafiles are
// converted to SVG and rasterised on the way in, so new vector imports are
// bitmaps (metafile images loaded from system files keep their bytes).

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engineering/canvas.h"
#include "engineering/file_io.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/panels_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/view_port.h"

class QPicture;
class QPrinter;

namespace corvane {

inline constexpr const char* kAlreadyPrintingMessage = "Already printing... Please try again later!";
inline constexpr const char* kBitmapLoadErrorMessage = "Bitmap load error";
inline constexpr const char* kPrinterCorruptMessage = "Printer corrupt or not installed!";
inline constexpr const char* kPrintingAbortedMessage = "Printing Aborted!";
inline constexpr const char* kImageCannotBeImported = "Image cannot be imported";
inline constexpr const char* kImageFileNotFoundMessage = "Image File not found.";
inline constexpr const char* kImageCannotBeLoadedMessage = "Image File cannot be loaded: Error occured.";
// After kImageCannotBeLoadedMessage and the file: a .wmf or .emf file read
// that gives no picture.
inline constexpr const char* kMetafileNotConverted = "The file is not a metafile that can be converted.";
inline constexpr const char* kScreenshotErrorMessage = "The was an error generating the screenshot";
inline constexpr const char* kScreenImageFilter = "Corvane Screen Image (*.jpg)";
inline constexpr const char* kScreenPictureFilter = "Corvane Screen Image (*.svg)";
inline constexpr const char* kPrintToFileFilter = "PDF file (*.pdf)";
inline constexpr const char* kEmailSystemFileName = "CorvaneSystem.cvn";
inline constexpr const char* kEmailScreenImageFileName = "CVNImg.jpg";
inline constexpr int kPrintImageWidth = 4096;
// The largest side of an imported picture, in pixels.
inline constexpr int kMaxImportedPictureSide = 2000;

std::string MaxBackgroundImagesMessage();
std::string ImageTooLargeMessage(int Width, int Height, int ScaledWidth, int ScaledHeight);
std::string ScreenshotSavedMessage(const std::string& Name, const std::string& Folder);
// The work folder could not be made, or the file could not be written there:
// no e-mail is prepared.
std::string EmailWorkFolderFailedMessage(const std::string& Folder, const std::string& Reason = {});
std::string EmailWorkFileFailedMessage(const std::string& FileName);
// With the reason the system gave, when there is one.
std::string ScreenImageNotSavedMessage(const std::string& FileName, const std::string& Reason = std::string());

using TEmailList = std::vector<std::pair<std::string, std::string>>;
// The name=value lists handed to SendEmail. They name no recipient: the
// person types one into the mail program (a placeholder address would make
// the desktop's mail command refuse the whole message).
TEmailList EmailSystemList(const std::string& AttachedFile);
TEmailList EmailScreenImageList(const std::string& AttachedFile);

// The size an imported picture is stored at: a side above 2000 pixels is
// brought down to 2000 keeping the shape (the ratio held in single
// precision). Scaled tells whether either side was changed.
struct TImportedPictureSize {
  int Width = 0;
  int Height = 0;
  bool Scaled = false;
};
TImportedPictureSize ImportedPictureSize(int Width, int Height);

// The printed size of an IW x IH image on a poster of TW x TH printer pixels:
// scaled by the smaller ratio, placed at the poster's top left.
struct TPosterImageSize {
  int Width = 0;
  int Height = 0;
};
TPosterImageSize PosterImageSize(int IW, int IH, int TW, int TH);

// Stretches the window (X, Y, CW, CH) of the picture (drawing units) over the
// whole image.
void DrawImageFromMetaFile(QImage& Image, const QPicture& Picture, int X, int Y, int CW, int CH);

// Writes the image as a JPEG file (through the safe file writer). False, with
// `error` set, when it cannot be encoded or written.
bool SaveBitmapToJpegFile(const QImage& Bitmap, const std::string& FileName, std::string* error = nullptr,
                          const TWriteOptions& options = {});

// A Windows metafile's bytes as an SVG document, through the system's
// wmf2svg (an enhanced metafile goes through the drawing's converter).
// Empty when it cannot be converted.
QByteArray WindowsMetafileToSvg(const std::vector<std::uint8_t>& Bytes);

class TExamplesForm;

// The other parts the outputs call.
struct TOutputsLinks {
  IViewPort* View = nullptr;
  ISelectionState* Selection = nullptr;
  IPanels* Panels = nullptr;
  IWorkingModes* Modes = nullptr;
  // The example browser's screenshot settings (border colour and width).
  const TExamplesForm* Examples = nullptr;
};

class TOutputsController {
 public:
  TOutputsController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  ~TOutputsController();
  void Link(const TOutputsLinks& links) { links_ = links; }

  // Wires the File menu's entries and the tool buttons of these commands.
  void BuildMenus();

  // ---- Screen images ----
  void SaveScreenImage1Click();
  void SaveScree1Click();
  // The visible drawing (the view's size) as a JPEG file. False, with
  // `error` set, when it could not be written.
  bool CaptureScreenToJpeg(const std::string& FileName, std::string* error = nullptr,
                           const TWriteOptions& options = {});
  // The visible part of the drawing surface rendered at Width x Height.
  QImage VisibleDrawingImage(int Width, int Height) const;

  // ---- E-mail ----
  void Emai1Click();
  void EmailScreenImage1Click();

  // ---- Printing ----
  void Print1Click();
  void PrintSetup2Click();
  void PrintImageDisplayedOnScreen(const std::string& PageHeading, int PagesWide, int PagesHigh);
  // The printer the print commands use (the page set-up's choice).
  QPrinter& Printer();

  // ---- Background images ----
  void ImportImageClick();
  // Imports one picture file as a new background image.
  void ImportImageFile(const std::string& FileName);

  // ---- Screenshots ----
  void GenerateAppScreenshot(const std::string& CVNFilename, const std::string& ImageFolder, TColor BorderColor,
                             int BorderWidth, std::string& ImageFilename, bool& Success);
  void BitBtnAppScreenshotClick();
  // The Documents folder of the screenshots.
  static std::string DocumentsFolder();

  void BitBtnSavePumpIconClick();

 private:
  // Where the save dialog starts for a screen image or a print to a file:
  // the folder it last showed a choice in, else the shown system's folder,
  // else the systems folder of the per-user folder.
  std::string OutputStartFolder() const;
  // Asks for a file with the save dialog, named after the system; an
  // existing file is confirmed first. Nothing when cancelled or refused.
  std::optional<std::string> AskOutputFile(const char* Filter, const char* Extension);
  // The work folder, made when missing; nothing (and the message shown) when
  // it cannot be made.
  std::optional<std::string> EmailWorkFolder();
  bool StoreImportedImage(const QImage& Picture, int Slot);
  void DrawResultsKeys(QImage& Picture);

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TOutputsLinks links_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace corvane
