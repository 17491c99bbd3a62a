#pragma once

// Rules of the fitting manager that need no window: the nominal sizes of the
// size lists, the paging arithmetic of its lists and the messages it shows.

#include <array>
#include <string>

namespace corvane {

// The 44 nominal sizes in mm of the size lists, at list indexes 1 to 44
// (index 0 is "N/A" or "-").
inline constexpr int kFittingNominalSizeCount = 44;
extern const std::array<int, kFittingNominalSizeCount> kFittingNominalSizes_mm;

// The list index of a nominal size; 0 for a size not in the list.
int NominalSizeToSizeIndex(int NominalSize_mm);
// The nominal size of a list index; 0 for an index outside 1 to 44.
int SizeIndexToNominalSize(int SizeIndex);

// "Previous Page": the top row moves up by the visible rows less 2, to row 1
// at least.
int PreviousPageTopRow(int TopRow, int GridHeight, int DefaultRowHeight);
// "Next Page": the top row moves down by the visible rows less 2, unless the
// list holds fewer entries than that row.
int NextPageTopRow(int TopRow, int GridHeight, int DefaultRowHeight, int EntryCount);

// A pipe holds at most 5 fittings.
inline constexpr const char* kPipeFittingRecordFull =
    "The pipe fitting record is full.\rReturn to the design screen and \rsplit the pipe to add more fittings.";
inline constexpr const char* kKValueNotValid = "The 'K' value is not valid";
inline constexpr const char* kAddNewFittingQuestion =
    "Add new fitting data to Fitting database.\rProceed with this operation?";
// The catalogue holds at most kCatalogueFittingSetSize fittings.
std::string CatalogueFullMessage();
// The removal question for a standard or a user fitting.
std::string RemoveCatalogueFittingQuestion(bool StandardFitting);
// "Total K = " and the total with 2 decimals.
std::string TotalKText(double TotalK);
// "( Pipe Id: 12 )".
std::string PipeIdText(int PipeId);
// A quantity text as a number: a text that is not a whole number counts as 1.
int QuantityFromText(const std::string& Text);

// The bespoke fittings the calculators make.
enum class TBespokeFitting {
  PipeEntrance,
  GradualEnlargement,
  GradualContraction,
  SuddenEnlargement,
  SuddenContraction,
  LongPipeBend
};
struct TBespokeFittingData {
  int ImageIndex;
  const char* StartingK;
  const char* PartType;
  const char* Description;
};
const TBespokeFittingData& BespokeFittingData(TBespokeFitting Fitting);

}  // namespace corvane
