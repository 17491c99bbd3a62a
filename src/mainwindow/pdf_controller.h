#pragma once

// The PDF documents of the main window: the system drawing and the results
// report.
//
// The report's picture of the network is the drawing pass's picture played
// through a shifted window, so that the report's extent starts at the
// drawing origin: the network itself is never moved, and a failure part-way
// leaves it exactly as it was. Background images are placed at their shifted
// positions without writing them into the model.

#include <QPicture>
#include <QRectF>
#include <memory>
#include <string>

#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/pdf_page_frame.h"
#include "mainwindow/pdf_report_fillers.h"
#include "mainwindow/reports_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/view_port.h"
#include "windowports/window_texts.h"

class QWidget;

namespace corvane {

class TPdfDocument;

inline constexpr const char* kPdfSystemDrawingPrefix = "CVN_IMG_";
inline constexpr const char* kPdfPleaseWaitMessage =
    "Creating PDF. Please wait...\r\r\rAfter the PDF is opened, on the top menu\r\r  Select  View -> Show/Hide -> "
    "Rulers & Grids -> Line Weights\r\rto remove thick line weights from PDF default settings.";
inline constexpr const char* kPdfResultsKeyTitle = "Corvane Results Key";
inline constexpr const char* kPdfFcvNote =
    "* Inlet and Outlet Pressure are not calculated unless the FCV is positioned at end of the pipe.";
inline constexpr const char* kPdfResultsLogHeading = "Results Log Summary";

// The folder's message, followed by why it could not be used when that is
// known.
std::string PdfSystemDrawingFolderFailedMessage(const std::string& Folder, const std::string& Reason = {});
std::string PdfReportFolderFailedMessage(const std::string& Folder, const std::string& Reason = {});
std::string PdfMetaFileFailedMessage();
std::string PdfSetUpFailedMessage();
std::string PdfSystemDrawingWriteFailedMessage(const std::string& FileName);
std::string PdfReportWriteFailedMessage(const std::string& FileName);

// The report's picture of the network: the part Source of the drawing
// surface's picture, Width x Height drawing units, whose top-left corner the
// report puts at the drawing origin, shifted by (OffsetX, OffsetY).
struct TPdfReportPicture {
  QPicture Picture;
  QRectF Source;
  int Width = 0;
  int Height = 0;
  int OffsetX = 0;
  int OffsetY = 0;
};

// The other parts the PDF commands call.
struct TPdfLinks {
  IViewPort* View = nullptr;
  ISelectionState* Selection = nullptr;
  IWorkingModes* Modes = nullptr;
};

class TPdfController : public IReports {
 public:
  TPdfController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  void Link(const TPdfLinks& links) { links_ = links; }
  // Wires the PDF entries of the File menu and guards the report's entries
  // while no report can be made.
  void BuildCommands();
  ~TPdfController() override;

  // ---- Commands ----
  void CreatePDFSystemDrawingClick();
  void CreatePDFCustomizedReportClick();
  void BitBtnResultsPDFClick() override;

  // True when the results report can be made: its table fillers are there.
  // While false the report's entries stay disabled, also in results mode.
  bool ResultsReportAvailable() const override;
  // The fillers of the report's tables (the network's by default).
  void SetReportTableFillers(IReportTableFillers* Fillers);

  // ---- Documents ----
  // Both write the file and open it; false when nothing was written.
  bool PDFCreateFileSystemDrawing(const std::string& PDFfilename);
  bool PDFCreateFileSpreadsheetResults(const std::string& PDFfilename, const TReportOptions& TheReportOptions);

  // The report's picture of the current network (nothing selected).
  TPdfReportPicture PDFGenerateMetaFile();
  // The visible background images under a drawing placed in the box of the
  // content band, layer 3 first.
  void PDFAddBackgroundImagesSystemDrawing(TPdfDocument& ThePDFEngine, const TPdfReportPicture& Picture,
                                           double xStartInches, double yStartInches, double xEndInches,
                                           double yEndInches);
  // The results key picture (empty outside results mode), W x H.
  QPicture AddKeyToMetaFile(double xScaleFactor, double yScaleFactor, int& Width, int& Height);
  void PDFPumpSheetsInsert(TPdfDocument& ThePDFEngine);
  double GetMetaFileScaling() const;

  // The document of the last report or drawing written (tests read its
  // record).
  const TPdfDocument* LastDocument() const { return lastDocument_.get(); }

 private:
  void WriteReportBody(TPdfDocument& doc, const TReportOptions& copy, const TPdfReportPicture& picture, double w,
                       double h);
  void WriteTableSection(TPdfDocument& doc, const TReportOptions& copy, const std::string& heading, TReportTable table,
                         const TReportDataColumns& columns, int fixedColumns, int titleRows);
  bool WritePdfFile(const std::string& FileName, const QByteArray& bytes);
  void RedrawScreen();
  void OpenWrittenPdf(const std::string& FileName);

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TPdfLinks links_;
  TNetworkReportTableFillers networkFillers_;
  IReportTableFillers* fillers_ = &networkFillers_;
  std::unique_ptr<TPdfDocument> lastDocument_;
};

}  // namespace corvane
