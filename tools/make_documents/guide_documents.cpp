/*
 * Turns the marked-up text of a guide into PDF bytes in two stages: the text is first cut into
 * typed blocks, then the blocks are laid out in order on one document. Placeholders are filled in
 * before the cutting, so the real addresses count when lines and pages are broken. Headers and
 * footers are drawn by a callback at the start of a page, apart from the block loop. The process
 * set-up at the end has to run before a render whose bytes are to be compared with those of
 * another run.
 */
#include "guide_documents.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "drawing/pdf_document.h"
#include "engineering/maker_addresses.h"

namespace corvane::guides {

namespace {

enum class TBlockKind { Title, Heading, Paragraph, Bullet, Step };

struct TBlock {
  TBlockKind Kind;
  std::string Text;
  // Empty for the other kinds; a bullet's sign is chosen when it is drawn.
  std::string Mark;  // "1." of a step
};

std::string Substituted(std::string text) {
  const std::pair<const char*, const char*> names[] = {{"{web}", kMakerWebAddress},
                                                       {"{support}", kSupportEmailAddress}};
  for (const auto& [name, value] : names) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, std::string(name).size(), value);
      // The search goes on behind the inserted value, so a value that contained its own
      // placeholder could not make the loop endless.
      at += std::string(value).size();
    }
  }
  return text;
}

// Searching backwards from position 0 can match only at the start, so the rest of a long line is
// not scanned.
bool StartsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

// "12. text": the mark "12." and the text.
bool NumberedStep(const std::string& line, std::string& mark, std::string& text) {
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  // A digit run, a full stop and a space are all needed: "3.5 bar" stays ordinary text because a 5
  // follows the stop. The length test comes before both index reads, and on false neither output
  // is touched.
  if (digits == 0 || digits + 1 >= line.size() || line[digits] != '.' || line[digits + 1] != ' ') return false;
  mark = line.substr(0, digits + 1);
  text = line.substr(digits + 2);
  return true;
}

// The line's prefix decides before the open state does, so a wrapped line that happens to begin
// with "- " or "2. " starts a new item even in the middle of a paragraph.
std::vector<TBlock> Parse(const std::string& source) {
  std::vector<TBlock> blocks;
  bool open = false;  // the last block takes continuation lines
  std::istringstream in(Substituted(source));
  std::string line;
  while (std::getline(in, line)) {
    // Sources are read in binary, so a CRLF file leaves a '\r' here; without this its blank lines
    // would not be empty and would not end a block.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string mark;
    std::string text;
    if (line.empty()) {
      open = false;
    } else if (StartsWith(line, "## ")) {
      blocks.push_back({TBlockKind::Heading, line.substr(3), ""});
      open = false;
    } else if (StartsWith(line, "# ")) {
      blocks.push_back({TBlockKind::Title, line.substr(2), ""});
      open = false;
    } else if (StartsWith(line, "- ")) {
      blocks.push_back({TBlockKind::Bullet, line.substr(2), ""});
      open = true;
    } else if (NumberedStep(line, mark, text)) {
      blocks.push_back({TBlockKind::Step, text, mark});
      open = true;
    } else if (open) {
      // A block is open only after one has been added, so back() is valid here. The space replaces
      // the line break.
      blocks.back().Text += " " + line;
    } else {
      blocks.push_back({TBlockKind::Paragraph, line, ""});
      open = true;
    }
  }
  return blocks;
}

}  // namespace

const std::vector<TGuide>& Guides() {
  static const std::vector<TGuide> guides = {
      {"CorvaneQuickStartGuide.pdf", "QuickStartGuide.txt"},
      {"CorvaneUserGuide.pdf", "UserGuide.txt"},
      {"CorvaneNonCompressibleResultsVerification.pdf", "NonCompressibleResultsVerification.txt"},
      {"CorvaneCompressibleResultsVerification.pdf", "CompressibleResultsVerification.txt"},
      {"CorvaneCompressibleEquations.pdf", "CompressibleEquations.txt"},
      {"CorvaneBrochure.pdf", "Brochure.txt"},
      {"CorvaneExampleStepByStep.pdf", "ExampleStepByStep.txt"},
  };
  return guides;
}

QByteArray RenderGuide(const std::string& SourceText) {
  const std::vector<TBlock> blocks = Parse(SourceText);
  // Needed before the layout starts, because the page callback and the document information use
  // it. It stays empty when the source has no title line.
  std::string title;
  for (const TBlock& block : blocks) {
    if (block.Kind == TBlockKind::Title) {
      title = block.Text;
      break;
    }
  }
  TPdfDocument doc;
  doc.Page.PageWidth = 8.27;
  doc.Page.PageHeight = 11.7;
  doc.Page.LeftMargin = 0.9;
  doc.Page.RightMargin = 0.9;
  doc.Page.TopMargin = 0.5;
  doc.Page.BottomMargin = 0.5;
  doc.Page.HeaderHeight = 0.6;
  doc.Page.FooterHeight = 0.6;
  doc.DocInfo.Title = title;
  doc.DocInfo.Creator = std::string("Corvane Software from ") + kMakerWebAddress;
  // The title is captured by copy, so the callback does not depend on this function's local
  // variable.
  doc.OnBeginPage = [title](TPdfDocument& d) {
    d.Font = TPdfFont{"Verdana", 8, 0x606060, false};
    if (d.CurrentPage() > 1) {
      d.BeginHeader();
      d.TextOut(0, 0.2, title);
      d.EndHeader();
    }
    d.BeginFooter();
    d.TextOut(0, 0.3, std::string("Corvane - ") + kMakerWebAddress);
    const std::string page = "Page " + std::to_string(d.CurrentPage()) + " of " + std::to_string(d.PageCount());
    // Subtracting the measured width makes the number end at the right edge, whether it reads
    // "Page 2 of 9" or "Page 10 of 12".
    d.TextOut(d.ContentWidth() - d.TextWidth(page), 0.3, page);
    d.EndFooter();
  };
  return MakePdfBytesReproducible(doc.Render([&blocks](TPdfDocument& d) {
    for (const TBlock& block : blocks) {
      TPdfTextFormatting& f = d.TextFormatting;
      // Starts from the defaults for every block; otherwise the indent of a bullet would carry
      // over into the paragraph after it.
      f = TPdfTextFormatting();
      switch (block.Kind) {
        case TBlockKind::Title:
          d.Font = TPdfFont{"Verdana", 22, 0x6B3D1F, true};
          f.BeforeSpace = 1.2;
          f.Alignment = TPdfAlignment::Center;
          d.Paragraph(block.Text);
          d.SetCursorY(d.CursorY() + 0.3);
          break;
        case TBlockKind::Heading:
          d.Font = TPdfFont{"Verdana", 14, 0x6B3D1F, true};
          f.BeforeSpace = 0.25;
          // A heading never stands alone at the foot of a page.
          if (d.CursorY() + 1.2 > d.ContentHeight()) d.NewPage();
          d.Paragraph(block.Text);
          break;
        case TBlockKind::Paragraph:
          d.Font = TPdfFont{"Arial", 11, 0, false};
          f.BeforeSpace = 0.1;
          f.LineSpacing = 1.15;
          d.Paragraph(block.Text);
          break;
        case TBlockKind::Bullet:
        case TBlockKind::Step: {
          d.Font = TPdfFont{"Arial", 11, 0, false};
          f.BeforeSpace = 0.06;
          f.LineSpacing = 1.15;
          f.LeftIndent = 0.35;
          // An item is kept whole on a page, so that its bullet or number
          // stands beside its first line.
          const double height = f.BeforeSpace + d.LineCount(block.Text, d.ContentWidth() - f.LeftIndent) *
                                                    d.TextHeight(block.Text) * f.LineSpacing;
          // An item as tall as a whole page or taller would not fit on a fresh one either, so it
          // starts where it is and may be split.
          if (d.CursorY() + height > d.ContentHeight() && height < d.ContentHeight()) d.NewPage();
          // Taken after the possible page change and before Paragraph moves the cursor, so it is
          // the height of the item's first line.
          const double top = d.CursorY() + f.BeforeSpace;
          const int page = d.CurrentPage();
          d.Paragraph(block.Text);
          // The bullet or number beside the first line.
          const int kept = d.CurrentPage();
          // When the text has run on to another page, top no longer refers to the current page, so
          // the mark is left out.
          if (kept == page) {
            d.TextOut(0.05, top, block.Kind == TBlockKind::Bullet ? "\u2022" : block.Mark);
          }
          break;
        }
      }
    }
  }));
}

void MakeGuideReproducible(char** argv) {
  // Set before the restart below, so the new process inherits it as well.
  setenv("TZ", "UTC", 1);
  tzset();
  const char* seed = std::getenv("QT_HASH_SEED");
  // The restarted process finds "0" and goes on, which ends the cycle after one restart. A
  // different seed set by the caller also leads to a restart.
  if (seed == nullptr || std::string(seed) != "0") {
    setenv("QT_HASH_SEED", "0", 1);
    execv("/proc/self/exe", argv);
    // Not started again: the bytes may then differ from run to run.
  }
}

bool ReadText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  // On failure the caller's text keeps its old value. An empty file counts as read and gives an
  // empty text.
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace corvane::guides
