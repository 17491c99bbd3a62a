#pragma once

// Texts the main window and the dialogs both show: the message of a PDF that
// no viewer opens, and the guides of the Documents folder with the messages
// of a guide that cannot be opened.

#include <cstdint>
#include <string>

namespace corvane {

std::string PdfCannotBeViewedMessage(const std::string& FileName);

// A guide the menus open: its file in the Documents folder and the start of
// the message shown when it cannot be opened (the support address follows).
struct TGuideDocument {
  const char* Handler;
  const char* Caption;
  const char* FileName;
  const char* FailureMessage;
};

enum class TGuide : std::uint8_t {
  QuickStartGuide,
  UserGuide,
  NonCompressibleResultsVerification,
  CompressibleResultsVerification,
  CompressibleFlowEquations,
  Brochure,
  ExampleStepByStep
};

const TGuideDocument& GuideDocument(TGuide guide);
// The message of a guide that cannot be opened, with the support address.
std::string GuideFailureMessage(TGuide guide);

}  // namespace corvane
