#pragma once

// The addresses the program names: its web site, its support e-mail address
// and the page that points to a PDF reader. Kept here, and only here.

namespace corvane {

inline constexpr const char* kMakerWebAddress = "www.corvane.example";
inline constexpr const char* kSupportEmailAddress = "support@corvane.example";
inline constexpr const char* kPdfReaderDownloadAddress = "www.corvane.example/pdf-reader";

}  // namespace corvane
