/*
 * Stateless helpers for messages, text records, colours, quadratics and paper sizes. The colour
 * functions split a TColor into channels, work on those and put the result together again in Rgb,
 * which limits each channel. The paper functions take their measures from kPapers through Paper,
 * while the list functions walk the flags of PDFDocumentTypeAllowedPaperSizes. Both tables and
 * PaperSizeNames are indexed by the numeric value of TPaperSize, so their order and that of the
 * enum must change together.
 */
#include "util.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "errors.h"
#include "numeric.h"
#include "text_encoding.h"

namespace corvane {

// Separator goes before each entry, so a non-empty result begins with it. Twelve entries give ten
// and "... and 2 more."; exactly ten give no tail, and an empty list gives an empty text.
std::string NamedFirstTen(const std::vector<std::string>& Entries, const std::string& Separator) {
  std::string text;
  for (std::size_t i = 0; i < Entries.size() && i < kEntriesNamedInAMessage; ++i) text += Separator + Entries[i];
  if (Entries.size() > kEntriesNamedInAMessage)
    text += Separator + "... and " + std::to_string(Entries.size() - kEntriesNamedInAMessage) + " more.";
  return text;
}
namespace {

// Red sits in the lowest byte and blue in the third: 0xFFCC00 has red 0, green 204 and blue 255.
// Bits above the third byte are ignored.
std::uint8_t Red(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
std::uint8_t Green(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
std::uint8_t Blue(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

TColor Rgb(long long r, long long g, long long b) {
  // Limiting before the shift keeps a channel from spilling into its neighbour: 300 becomes 255
  // and -5 becomes 0.
  const auto clamp = [](long long v) { return static_cast<TColor>(std::clamp(v, 0LL, 255LL)); };
  return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}

struct TPaperData {
  double shortSide;
  double longSide;
  double shortToLong;
  double longToShort;
};

// Inches; the ratios are fixed values, not quotients of the sides.
constexpr std::array<TPaperData, kPaperSizeCount> kPapers = {{
    {33.1, 46.8, 0.70710678, 1.414213562},
    {23.4, 33.1, 0.70710678, 1.414213562},
    {16.5, 23.4, 0.70710678, 1.414213562},
    {11.7, 16.5, 0.70710678, 1.414213562},
    {8.27, 11.7, 0.70710678, 1.414213562},
    {8.5, 14, 0.6071428571, 1.6470588235},
    {8.5, 11, 0.7741935484, 1.2916666667},
}};

// A paper value outside the table makes at() throw std::out_of_range.
const TPaperData& Paper(TPaperSize paper) { return kPapers.at(static_cast<std::size_t>(paper)); }

template <typename Real>
void KeepOrientation(TPaperSize paper, Real& Width, Real& Height) {
  const TPaperData& p = Paper(paper);
  if (Height > Width) {
    Width = p.shortSide;
    Height = p.longSide;
  } else {
    Width = p.longSide;
    Height = p.shortSide;
  }
}

}  // namespace

void SaveStringToStream(TBinaryWriter& stream, const std::string& S) { stream.WriteStringRecord(S); }

void LoadStringFromStream(TBinaryReader& stream, std::string& S) {
  const std::string text = stream.ReadStringRecord();
  if (!text.empty()) S = ValidUtf8(text);
}

TColor LightenColor(TColor color) {
  // The branches meet at 122 + 102 = 224, which is the ceiling: 20 becomes 122, while 255 comes
  // down to 224.
  const auto lighten = [](std::uint8_t c) { return c <= 122 ? c + 102 : 224; };
  return Rgb(lighten(Red(color)), lighten(Green(color)), lighten(Blue(color)));
}

std::uint8_t Color2Grayscale(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t Method) {
  switch (Method) {
    case 0:
      // The sum is formed in int, so 3 x 255 does not wrap; the division drops the remainder, as
      // in (10 + 20 + 31) / 3 = 20.
      return static_cast<std::uint8_t>((R + G + B) / 3);
    case 1:
      return static_cast<std::uint8_t>((std::max({R, G, B}) + std::min({R, G, B})) / 2);
    case 2:
      return static_cast<std::uint8_t>(Round(0.2989L * R + 0.587L * G + 0.1141L * B));
    default:
      throw EGeneralError("Unknown Color2Grayscale value");
  }
}

TColor FadeColor(TColor color, bool ToGrey, float Fraction) {
  // This must come before the clamp, which lets a NaN through because its comparisons are false.
  if (std::isnan(Fraction)) Fraction = 0;
  // Beyond +-256 every channel is already at 0 or 255; the bound keeps the
  // arithmetic finite.
  const long double fraction = std::clamp(static_cast<long double>(Fraction), -256.0L, 256.0L);
  const auto fade = [fraction](std::uint8_t c) {
    // With c = 100 a fraction of 0.2 gives 100 + 155 x 0.2 = 131, and -1 gives -55, limited to 0.
    // A channel at 255 never moves, since 255 - c is 0.
    return std::clamp<long long>(Round(c + (255 - c) * fraction), 0, 255);
  };
  const long long r = fade(Red(color));
  const long long g = fade(Green(color));
  const long long b = fade(Blue(color));
  if (!ToGrey) return Rgb(r, g, b);
  // The grey is taken from the channels already faded, so ToGrey has its effect even with a
  // fraction of 0.
  const long long grey = Round(0.299L * r + 0.587L * g + 0.114L * b);
  return Rgb(grey, grey, grey);
}

void QuadraticRoots(double& X1, double& X2, bool& Found, double A2, double A1, double A0) {
  Found = false;
  const long double d = static_cast<long double>(A1) * A1 - 4.0L * A2 * A0;
  // Tested before the sign of d, because a NaN would pass the test below as not negative.
  if (!std::isfinite(d)) {
    X1 = 0;
    X2 = 0;
    return;
  }
  if (d < 0 || A2 == 0) return;
  const long double root = std::sqrt(d);
  // For x² - 3x + 2, d is 1 and the roots are X1 = 2 and X2 = 1. A negative A2 makes X1 the
  // smaller one, and d = 0 makes both equal.
  const long double x1 = (-A1 + root) / (2.0L * A2);
  const long double x2 = (-A1 - root) / (2.0L * A2);
  // A tiny A2 can still overflow the quotients although d was finite.
  if (!std::isfinite(x1) || !std::isfinite(x2)) {
    X1 = 0;
    X2 = 0;
    return;
  }
  X1 = static_cast<double>(x1);
  X2 = static_cast<double>(x2);
  Found = true;
}

double PaperShortSideInches(TPaperSize paper) { return Paper(paper).shortSide; }
double PaperLongSideInches(TPaperSize paper) { return Paper(paper).longSide; }
double PaperShortToLongRatio(TPaperSize paper) { return Paper(paper).shortToLong; }
double PaperLongToShortRatio(TPaperSize paper) { return Paper(paper).longToShort; }

void SetPaperSidesKeepOrientation(TPaperSize paper, double& Width, double& Height) {
  KeepOrientation(paper, Width, Height);
}

void SetPaperSidesKeepOrientationExt(TPaperSize paper, long double& Width, long double& Height) {
  KeepOrientation(paper, Width, Height);
}

void PaperSizeScaleFactors(TPaperSize FromPaper, TPaperSize ToPaper, double& ScaleX, double Width, double Height,
                           double& ScaleY) {
  const double shortRatio = Paper(ToPaper).shortSide / Paper(FromPaper).shortSide;
  const double longRatio = Paper(ToPaper).longSide / Paper(FromPaper).longSide;
  // A square page counts as portrait here, unlike in KeepOrientation. Going from 8.5 x 11 to 8.27
  // x 11.7, a portrait page gets ScaleX 0.973 and ScaleY 1.064.
  if (Height >= Width) {
    ScaleX = shortRatio;
    ScaleY = longRatio;
  } else {
    ScaleX = longRatio;
    ScaleY = shortRatio;
  }
}

TPaperSize PaperSizeFromAllowedIndex(TPDFDocumentType documentType, int Index) {
  const auto& allowed = PDFDocumentTypeAllowedPaperSizes.at(static_cast<std::size_t>(documentType));
  int position = 0;
  for (int i = 0; i < kPaperSizeCount; ++i) {
    if (!allowed[static_cast<std::size_t>(i)]) continue;
    // Only allowed papers advance position: with flags no, yes, no, yes, Index 1 returns paper 3.
    // A negative Index matches nothing and ends in the fallback.
    if (position == Index) return static_cast<TPaperSize>(i);
    ++position;
  }
  return TPaperSize::PaperSizeA3;
}

int AllowedIndexFromPaperSize(TPDFDocumentType documentType, TPaperSize paper) {
  const auto& allowed = PDFDocumentTypeAllowedPaperSizes.at(static_cast<std::size_t>(documentType));
  const auto index = static_cast<std::size_t>(paper);
  if (index >= allowed.size() || !allowed[index]) return -1;
  // Counting the allowed papers before this one inverts PaperSizeFromAllowedIndex: flags no, yes,
  // yes put paper 2 at position 1.
  return static_cast<int>(std::count(allowed.begin(), allowed.begin() + static_cast<std::ptrdiff_t>(index), true));
}

std::vector<std::string> PaperSizeListItems(TPDFDocumentType documentType) {
  const auto& allowed = PDFDocumentTypeAllowedPaperSizes.at(static_cast<std::size_t>(documentType));
  std::vector<std::string> items;
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    if (allowed[i]) items.emplace_back(PaperSizeNames[i]);
  }
  return items;
}

int PaperSizeListIndex(TPDFDocumentType documentType, TPaperSize paper) {
  return std::max(AllowedIndexFromPaperSize(documentType, paper), 0);
}

int CompareListStringsOrdinal(const std::vector<std::string>& list, int Index1, int Index2) {
  // A negative index turns into a huge unsigned one, so at() throws for it just as for one past
  // the end.
  const int c = list.at(static_cast<std::size_t>(Index1)).compare(list.at(static_cast<std::size_t>(Index2)));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace corvane
