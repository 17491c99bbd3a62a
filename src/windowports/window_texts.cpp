/*
 * Builds user messages from constant parts. The guide texts sit in one table indexed by the
 * guide's enumerator, and a failure message is that row's opening words with the support address
 * joined on.
 */
#include "windowports/window_texts.h"

#include <array>
#include <cstddef>

#include "engineering/maker_addresses.h"

namespace corvane {
namespace {

// Rows stand in the order of TGuide, because the enumerator's value is the index: TGuide::Brochure
// is 5 and picks the sixth row, CorvaneBrochure.pdf. Each FailureMessage ends in "to " so that the
// address can follow directly.
constexpr std::array<TGuideDocument, 7> kGuides = {{
    {"OpenQuickStartGuidePDF1", "Open Quick Start Guide PDF", "CorvaneQuickStartGuide.pdf",
     "Cannot find Corvane Quick Start Guide PDF file. Please report to "},
    {"OpenUserGuidePDF1", "Open User Guide PDF", "CorvaneUserGuide.pdf",
     "Cannot find Corvane User Guide PDF file. Please report to "},
    {"OpenNonCompressibleResultsVerificationPDF1", "Open Non-Compressible Results Verification PDF",
     "CorvaneNonCompressibleResultsVerification.pdf",
     "Cannot find Corvane Non-Compressible Results Verification PDF file. Please report to "},
    {"OpenCompressibleResultsVerificationPDF1", "Open Compressible Gas Results Verification PDF",
     "CorvaneCompressibleResultsVerification.pdf",
     "Cannot find Corvane Compressible Results Verification PDF file. Please report to "},
    {"OpenCompressibleFlowEquationsPDF1", "Open Compressible Flow Equations PDF", "CorvaneCompressibleEquations.pdf",
     "Cannot find Compressible Flow Equations PDF file. Please report to "},
    {"OpenCorvaneBrochurePDF1", "Open Corvane Brochure PDF", "CorvaneBrochure.pdf",
     "Cannot find Corvane Brochure PDF file. Please report to "},
    {"WalkThroughExample1", "Create a System - Step by Step", "CorvaneExampleStepByStep.pdf",
     "Cannot find Corvane Example Step By Step PDF file. Please report to "},
}};

}  // namespace

std::string PdfCannotBeViewedMessage(const std::string& FileName) {
  return std::string("PDF files cannot be viewed.\r\rVisit ") + kPdfReaderDownloadAddress +
         " to download Adobe Acrobat Reader for free.\r\rOnce you have Acrobat Reader the customized PDF file will "
         "open automatically. \r\rFor now the PDF report file has been saved to:\r\r" +
         FileName + "\r";
}

// The index is not checked, so guide must be a named enumerator. The row has static storage, so
// the reference stays valid.
const TGuideDocument& GuideDocument(TGuide guide) { return kGuides[static_cast<std::size_t>(guide)]; }

std::string GuideFailureMessage(TGuide guide) {
  // FailureMessage is a plain const char*; making it a std::string first lets + join text.
  return std::string(GuideDocument(guide).FailureMessage) + kSupportEmailAddress;
}

}  // namespace corvane
