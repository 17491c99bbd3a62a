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
  TTextFileReader reader(std::vector<std::uint8_t>(data + 1, data + size));
  fuzz::TSilentPrompt prompt;
  TFittingSet catalogue(kCatalogueFittingSetSize);
  try {
    TFileHeader header;
    header.LoadFromText(reader);
    if (user) {
      catalogue.LoadUserFittings_FromTextWithoutQuantity(reader, prompt);
    } else {
      catalogue.LoadFromTextWithoutQuantity(reader, prompt);
    }
  } catch (const std::exception&) {
    // A refused table: what matters is that nothing broke on the way.
  }
  fuzz::Require(catalogue.pFittingCount() <= catalogue.pMaxFittingCount(), "fittings within the capacity");
  return 0;
}
