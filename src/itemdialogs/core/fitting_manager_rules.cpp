/*
 * Stateless lookups, paging arithmetic and wording. Both size conversions use one table and give 0
 * for no match, so list index 0 never names a size. The paging functions turn a grid height into a
 * row count, and the rest builds texts or reads a number from one.
 */
#include "itemdialogs/core/fitting_manager_rules.h"

#include <algorithm>

#include "engineering/fitting_set.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"

namespace corvane {

const std::array<int, kFittingNominalSizeCount> kFittingNominalSizes_mm = {
    6,   7,   8,   9,   10,  12,  15,  18,   20,   22,   25,   32,   40,   50,  65,
    80,  90,  100, 125, 150, 200, 250, 300,  350,  380,  400,  450,  500,  550, 600,
    650, 700, 750, 800, 850, 900, 950, 1000, 1050, 1200, 1400, 1500, 1800, 2100};

// The index is the array position plus 1: 50 mm stands at position 13 and gives 14, which
// SizeIndexToNominalSize turns back into 50.
int NominalSizeToSizeIndex(int NominalSize_mm) {
  for (int i = 0; i < kFittingNominalSizeCount; ++i) {
    if (kFittingNominalSizes_mm[static_cast<std::size_t>(i)] == NominalSize_mm) return i + 1;
  }
  return 0;
}

int SizeIndexToNominalSize(int SizeIndex) {
  if (SizeIndex < 1 || SizeIndex > kFittingNominalSizeCount) return 0;
  return kFittingNominalSizes_mm[static_cast<std::size_t>(SizeIndex - 1)];
}

int PreviousPageTopRow(int TopRow, int GridHeight, int DefaultRowHeight) {
  // The lower limit of 1 keeps a row height of 0 from dividing by zero.
  const int rows = GridHeight / std::max(1, DefaultRowHeight);
  return std::max(1, TopRow - rows + 2);
}

int NextPageTopRow(int TopRow, int GridHeight, int DefaultRowHeight, int EntryCount) {
  // With a height of 240 and rows of 24, top row 1 goes to 10 + 1 - 2 = 9, and PreviousPageTopRow
  // brings 9 back to 1.
  const int n = GridHeight / std::max(1, DefaultRowHeight) + TopRow - 2;
  return EntryCount < n ? TopRow : n;
}

std::string CatalogueFullMessage() {
  return "The fittings database is full.\r\rIt holds at most " + std::to_string(kCatalogueFittingSetSize) +
         " fittings: remove a fitting before saving a new one.";
}

std::string RemoveCatalogueFittingQuestion(bool StandardFitting) {
  return std::string(StandardFitting ? "This is a standard fitting it " : "The selected fitting ") +
         "will be permanently removed.\rThis action cannot be reversed.\r\rContinue with removal?";
}

std::string TotalKText(double TotalK) { return "Total K = " + FormatValue(2, TotalK); }

std::string PipeIdText(int PipeId) { return "( Pipe Id: " + std::to_string(PipeId) + " )"; }

int QuantityFromText(const std::string& Text) {
  bool valid = false;
  const std::int32_t quantity = TextToInteger(Text, valid, true, true);
  return valid ? quantity : 1;
}

const TBespokeFittingData& BespokeFittingData(TBespokeFitting Fitting) {
  // The rows follow the order of TBespokeFitting, whose value is the index; a value past the last
  // row makes at() throw. The table is static, so the returned reference stays valid.
  static const std::array<TBespokeFittingData, 6> data = {{
      {28, "0.50", "EntRnd", "Pipe entrance rounded intake"},
      {29, "1.00", "GrEn", "Gradual enlargement"},
      {30, "1.50", "GrCon", "Gradual contraction"},
      {31, "1.00", "SuEn", "Sudden enlargement"},
      {32, "1.50", "SuCon", "Sudden contraction"},
      {2, "1.00", "PRad", "Pipe bend with specific radius"},
  }};
  return data.at(static_cast<std::size_t>(Fitting));
}

}  // namespace corvane
