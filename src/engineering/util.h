#pragma once

// Helpers shared across the program: text records in binary files, colour
// arithmetic, the real roots of a quadratic, paper sizes and a list compare.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/constants.h"

namespace corvane {

// A list that a message names (files left out of a load, with their
// reasons): the first ten entries, each after Separator, then Separator and
// "... and N more." for the rest, so that the box keeps to the screen.
inline constexpr std::size_t kEntriesNamedInAMessage = 10;
std::string NamedFirstTen(const std::vector<std::string>& Entries, const std::string& Separator);

// A text record: Int32 byte count, then the UTF-8 bytes (none for an empty
// text).
void SaveStringToStream(TBinaryWriter& stream, const std::string& S);
// Reads a text record; an empty record leaves S as it was. A negative count or
// one beyond the bytes left raises EReadError before anything is read.
void LoadStringFromStream(TBinaryReader& stream, std::string& S);

// Each channel of 122 or less gets 102 added, one of 123 or more becomes 224;
// the result is a plain RGB colour.
TColor LightenColor(TColor color);
// Grey level: Method 0 the mean, 1 the mean of the largest and the smallest
// channel, 2 the luma 0.2989 R + 0.587 G + 0.1141 B rounded. Any other method
// raises EGeneralError "Unknown Color2Grayscale value".
std::uint8_t Color2Grayscale(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t Method);
// Each channel moved towards white by Fraction: Round(c + (255 - c) x Fraction);
// with ToGrey, then the luma 0.299 R + 0.587 G + 0.114 B rounded in all three.
// Channels stay within 0..255; a fraction that is not a number changes nothing.
TColor FadeColor(TColor color, bool ToGrey, float Fraction);

// Real roots of A2 x² + A1 x + A0 = 0: X1 = (-A1 + √d) / (2 A2), X2 = (-A1 - √d) / (2 A2)
// with d = A1² - 4 A2 A0. With d below 0 or A2 = 0, Found is false and X1, X2
// keep their values; an arithmetic failure gives X1 = X2 = 0 and Found false.
void QuadraticRoots(double& X1, double& X2, bool& Found, double A2, double A1, double A0);

// Paper sides in inches, and their fixed ratios.
double PaperShortSideInches(TPaperSize paper);
double PaperLongSideInches(TPaperSize paper);
double PaperShortToLongRatio(TPaperSize paper);
double PaperLongToShortRatio(TPaperSize paper);
// Replaces Width and Height by the paper's sides, keeping portrait (Height >
// Width) or landscape (otherwise, square included).
void SetPaperSidesKeepOrientation(TPaperSize paper, double& Width, double& Height);
void SetPaperSidesKeepOrientationExt(TPaperSize paper, long double& Width, long double& Height);
// Scale factors from one paper to another for a page of Width x Height.
void PaperSizeScaleFactors(TPaperSize FromPaper, TPaperSize ToPaper, double& ScaleX, double Width, double Height,
                           double& ScaleY);
// The Index-th paper allowed for the document type (from 0, in TPaperSize
// order); PaperSizeA3 when there is none at that position.
TPaperSize PaperSizeFromAllowedIndex(TPDFDocumentType documentType, int Index);
// The position of the paper among the allowed ones; -1 when not allowed.
int AllowedIndexFromPaperSize(TPDFDocumentType documentType, TPaperSize paper);
// The names a paper-size list shows for the document type, and the entry it
// selects for a paper (0 when the paper is not allowed).
std::vector<std::string> PaperSizeListItems(TPDFDocumentType documentType);
int PaperSizeListIndex(TPDFDocumentType documentType, TPaperSize paper);

// Compares two entries of a list by code order (case-sensitive): -1, 0 or 1.
int CompareListStringsOrdinal(const std::vector<std::string>& list, int Index1, int Index2);

}  // namespace corvane
