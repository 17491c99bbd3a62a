/*
 * Turns a folder of example files into the ordered names, tab texts, descriptions and picture
 * paths a browser needs, and works out window sizes and messages for screenshots. Names are handed
 * out without their extension, and the description and picture lookups add .txt or .jpg to such a
 * name in the same folder. Nothing is kept between calls, so each lookup goes to the disk again.
 * The file system queries take an error code, so a missing folder or file ends in false, an empty
 * path or a fixed text.
 */
#include "mainwindow/core/example_systems.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engineering/file_io.h"
#include "engineering/input_validation.h"
#include "engineering/version.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The order here is the order of the list, and a file whose prefix is not here is left out.
constexpr std::array<const char*, 4> kExampleGroups = {"Common_", "General_", "Isometric_", "Gases_"};
constexpr const char* kSystemExtension = ".cvn";
// A description is a few paragraphs; a far larger file is none.
constexpr std::uintmax_t kMaxDescriptionBytes = 1024 * 1024;

bool EndsWithSystemExtension(const std::string& name) {
  const std::string extension = kSystemExtension;
  // A name that is nothing but the extension is refused, and the subtraction below cannot wrap
  // under zero.
  if (name.size() <= extension.size()) return false;
  return name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

}  // namespace

std::vector<std::string> OrderedExampleNames(const std::vector<std::string>& FileNames) {
  std::vector<std::string> ordered;
  for (const char* group : kExampleGroups) {
    std::vector<std::string> names;
    for (const std::string& file : FileNames) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      if (file.rfind(group, 0) == 0 && EndsWithSystemExtension(file))
        names.push_back(file.substr(0, file.size() - std::string(kSystemExtension).size()));
    }
    // Plain byte order: "Common_10" comes before "Common_2".
    std::sort(names.begin(), names.end());
    ordered.insert(ordered.end(), names.begin(), names.end());
  }
  return ordered;
}

bool ListExampleNames(const fs::path& Folder, std::vector<std::string>& Names) {
  Names.clear();
  std::error_code ec;
  if (!fs::is_directory(Folder, ec)) return false;
  std::vector<std::string> files;
  for (fs::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that an entry whose type cannot be read is skipped without ending
    // the whole listing.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path().filename().string());
  }
  // An error in opening or advancing also ends the loop, so it is told apart from a normal end
  // here; Names stays empty rather than partial.
  if (ec) return false;
  Names = OrderedExampleNames(files);
  return true;
}

int ExampleSelectionIndex(int Remembered, int Count) {
  if (Count <= 0) return -1;
  return Remembered < 0 || Remembered >= Count ? 0 : Remembered;
}

std::string ExampleTabText(const std::string& FileName) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < FileName.size(); ++i) {
    // UTF-8 continuation bytes (binary 10xxxxxx) are not counted, so the cut falls on the first
    // byte of the 23rd character.
    if ((static_cast<unsigned char>(FileName[i]) & 0xC0) == 0x80) continue;
    if (characters == kExampleTabTextLength) return FileName.substr(0, i) + "...";
    ++characters;
  }
  return FileName;
}

bool ExampleVersionTooNew(const std::string& VersionText) {
  return CompareVersions(VersionText, kProgramFileVersion) > 0;
}

std::string ExampleDescription(const fs::path& Folder, const std::string& Name) {
  const fs::path file = Folder / (Name + ".txt");
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  std::vector<std::uint8_t> bytes;
  // The size is checked before reading, so an oversized file is never loaded.
  if (ec || size > kMaxDescriptionBytes || !ReadFileBytes(file, bytes)) return kNoExampleDescriptionText;
  return std::string(bytes.begin(), bytes.end());
}

std::string ExampleFolderUnreadableText(const std::string& FolderName) {
  return "Cannot read \"" + FolderName + "\" folder.\n" +
         "Please check that this folder exists beneath the folder where Corvane is installed.";
}

fs::path ExamplePicture(const fs::path& Folder, const std::string& Name) {
  const fs::path file = Folder / (Name + ".jpg");
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file : fs::path();
}

namespace {

// Without a blank, find returns npos and the whole text is taken.
std::string FirstWord(const std::string& Text) { return Text.substr(0, Text.find(' ')); }

}  // namespace

bool ListEntryInteger(const std::string& Text, int& Value) {
  bool valid = false;
  const int read = TextToInteger(FirstWord(Text), valid, true, false);
  Value = valid ? read : -1;
  return valid;
}

bool ListEntryReal(const std::string& Text, double& Value) {
  bool valid = false;
  const double read = TextToReal(FirstWord(Text), valid, false, false);
  Value = valid ? read : -1;
  return valid;
}

TScreenshotWindowSize ScreenshotWindowSize(int Width, double Ratio, int BorderWidth) {
  // Width 1000, ratio 1.6 and border 8 give a height of 625, and so a window of 984 by 609.
  const int height = static_cast<int>(std::trunc(Width / Ratio));
  return {Width - 2 * BorderWidth, height - 2 * BorderWidth};
}

std::string ScreenshotSizeShortfall(int Width, int Height, const TScreenshotWindowSize& Asked,
                                    const TScreenshotWindowSize& Got) {
  std::string text;
  if (Got.Width < Asked.Width)
    text = "Cannot set form width to " + std::to_string(Width) + "\r" + "Maximum width possible is " +
           std::to_string(Got.Width);
  if (Got.Height < Asked.Height) {
    // The separator is added only after a width message, so a height message alone starts without
    // empty lines.
    if (!text.empty()) text += "\r\r";
    text += "Cannot set form height to " + std::to_string(Height) + "\r" + "Maximum height possible is " +
            std::to_string(Got.Height);
  }
  return text;
}

}  // namespace corvane
