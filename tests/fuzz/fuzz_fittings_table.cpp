// The fittings table (and, when the first byte is odd, the user fittings
// table) on arbitrary bytes: the header line, then the table's lines into a
// catalogue of the program's size.

#include <exception>
#include <vector>

#include "engineering/file_header.h"
#include "engineering/fitting_set.h"
#include "engineering/text_file.h"
#include "fuzz_support.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool user = (data[0] & 1) != 0;
  // The second bit: damaged lines left out (as the fitting manager reads)
  // rather than refusing the table.
  const bool leaveOut = (data[0] & 2) != 0;
  TTextFileReader reader(std::vector<std::uint8_t>(data + 1, data + size));
  fuzz::TSilentPrompt prompt;
  TFittingSet catalogue(kCatalogueFittingSetSize);
  int damagedLine = 0;
  int* damaged = leaveOut ? &damagedLine : nullptr;
  try {
    TFileHeader header;
    header.LoadFromText(reader);
    if (user) {
      catalogue.LoadUserFittings_FromTextWithoutQuantity(reader, prompt, damaged);
    } else {
      catalogue.LoadFromTextWithoutQuantity(reader, prompt, damaged);
    }
  } catch (const std::exception&) {
    // A refused table: what matters is that nothing broke on the way.
  }
  fuzz::Require(catalogue.pFittingCount() <= catalogue.pMaxFittingCount(), "fittings within the capacity");
  fuzz::Require(damagedLine == 0 || damagedLine >= 2, "a damaged line is a line after the header");
  return 0;
}
