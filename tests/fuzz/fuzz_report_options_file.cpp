// The report options file reader on arbitrary bytes, through a file.

#include "fuzz_support.h"
#include "network/report_options.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto path = fuzz::ScratchFile("report_options");
  fuzz::WriteScratch(path, data, size);
  fuzz::TSilentPrompt prompt;
  TReportOptions options;
  TPicture logo;
  // Both passes fill the same options object, so the second load starts from whatever the first
  // left. A refusal must therefore end equal to a new object cleared with the same allGas flag,
  // not merely unchanged.
  for (const bool allGas : {false, true}) {
    if (!LoadReportOptionsFile(path, options, allGas, TPaperSize::PaperSizeA3, logo, prompt)) {
      TReportOptions cleared;
      cleared.ClearPDFReportOptions(allGas);
      fuzz::Require(options == cleared, "a refused file leaves the options cleared");
    }
  }
  return 0;
}
