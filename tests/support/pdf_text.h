#pragma once

// The text of a PDF file's page as pdftotext (poppler-utils) reads it, and a
// page rendered to PNG with pdftoppm, for tests of the written documents.

#include <filesystem>
#include <string>

namespace corvane::testing {

// The page's text (page from 1; 0 for every page), in reading order with the
// layout kept; empty when the file cannot be read.
std::string PdfText(const std::filesystem::path& pdf, int page = 0);
// The number of pages pdfinfo reports; 0 when the file cannot be read.
int PdfPageCount(const std::filesystem::path& pdf);
// The first page's size in inches as pdfinfo reports it; false when the
// file cannot be read.
bool PdfPageSizeInches(const std::filesystem::path& pdf, double& Width, double& Height);
// Renders the page at the resolution into PngFile (the name without ".png").
bool PdfPageToPng(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& pngBase);

}  // namespace corvane::testing
