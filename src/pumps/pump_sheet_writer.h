#pragma once

// The pump data sheet: one PDF page with a pipe's pump, its fluid, the design
// curve's key values, the operating notes, one data point and the pump graph.
// The pump data dialog writes it as a document of its own; a system report
// adds it as a page. The writer needs no window: everything it shows is an
// argument.

#include <QImage>
#include <string>

#include "engineering/seams.h"

namespace corvane {

class TNetwork;
class TPdfDocument;
class TPipe;
class TPump;

class TPumpSheetWriter {
 public:
  // MetaFileScaling: the main window's metafile scaling, by which the sides
  // of the graph picture are divided (1: the picture's own size).
  explicit TPumpSheetWriter(IPrompt& Prompt, double MetaFileScaling = 1);

  // A sheet of its own on the pump-sheet paper, written into the work folder
  // with a time-stamped name no file there has yet (a counter added after
  // the time when another sheet of the same second took it). The data point is the flow field's text, in
  // the pump's flow unit (the best-efficiency flow when it is empty,
  // unreadable or zero). The file written; empty when the sheet was refused
  // or failed, which has been said.
  std::string WriteSheetDocument(const TNetwork& TheNetwork, const TPipe& ThePipe, const TPump& ThePump,
                                 const std::string& FlowFieldText, TPdfDocument& ThePDFEngine, bool TheResultsMode,
                                 const IClock& TheClock);
  // One sheet more in a document begun in ThePDFEngine (a report, laid out
  // twice: what is said is said in the pass that writes), on a new page of
  // the report's paper, with the data point at DataFlow_m3s.
  void InsertSheetPage(const TNetwork& TheNetwork, const TPipe& ThePipe, const TPump& ThePump, double DataFlow_m3s,
                       TPdfDocument& ThePDFEngine, bool TheResultsMode);

  // The header logo of the sheets: the program's mark.
  static const QImage& CompanyLogo();

 private:
  IPrompt& prompt_;
  double metaFileScaling_ = 1;
};

}  // namespace corvane
