#pragma once

// The guides shipped in data/Documents, made from their text sources.
//
// Source format, one line at a time:
//   "# text"   the guide's title (first line)
//   "## text"  a section heading
//   "- text"   a bullet point (following lines that are not blank continue it)
//   "1. text"  a numbered step (likewise)
//   blank      ends a paragraph
//   other      text of the current paragraph
// "{web}" and "{support}" stand for the program's web and support addresses.

#include <QByteArray>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::guides {

struct TGuide {
  const char* FileName;    // in data/Documents
  const char* SourceName;  // in the guides folder
};

// The seven guides, in the order of the Documentation and Help menus.
const std::vector<TGuide>& Guides();

// The PDF file of a guide's source text: A4 portrait, the title on the first
// page, the title in the header and the page number in the footer of the
// others. The bytes do not depend on the time they are made; the process
// runs as MakeGuideReproducible sets it so that they do not depend on the
// place or the run either.
QByteArray RenderGuide(const std::string& SourceText);

// The time zone UTC and a fixed seed of Qt's hash tables (the order in which
// the fonts are named in the file). Qt takes the seed before main runs, so
// the first call starts the program again with it set; call first thing in
// main.
void MakeGuideReproducible(char** argv);

// Reads a text file; false when it cannot be read.
bool ReadText(const std::filesystem::path& file, std::string& text);

}  // namespace corvane::guides
