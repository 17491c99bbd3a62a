#include "mainwindow/core/recent_file_strings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "engineering/errors.h"
#include "engineering/file_io.h"
#include "engineering/file_not_read.h"
#include "engineering/folders.h"
#include "engineering/machine_id.h"
#include "engineering/text_encoding.h"
#include "engineering/text_file.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The first `count` characters; none for a count of 0 or less.
std::u32string First(const std::u32string& text, int count) {
  if (count <= 0) return {};
  return text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(count)));
}

// The last `count` characters; none for a count of 0 or less.
std::u32string Last(const std::u32string& text, int count) {
  if (count <= 0) return {};
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(count));
  return text.substr(text.size() - n);
}

int Length(const std::u32string& text) { return static_cast<int>(text.size()); }

// The list file holds one name a line. A name that is UTF-8 without control
// characters, and does not begin with a backslash, stands as it is, as every
// list of earlier versions holds its names (full paths); any other is
// written as a backslash and the name with its escapes (EscapedName), so
// that one entry stays one line and names its file byte for byte.
std::string ListLine(const std::string& name) {
  const std::string escaped = EscapedName(name);
  if (escaped == name && !name.starts_with('\\')) return name;
  return "\\" + escaped;
}

// The name a line of the list file holds; false for a line of escapes that
// do not read back (no list this program wrote holds one).
bool NameOfListLine(const std::string& line, std::string& name) {
  name.clear();
  if (!line.starts_with('\\')) {
    name = line;
    return true;
  }
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] != '\\') {
      name += line[i];
      continue;
    }
    if (++i >= line.size()) return false;
    const char code = line[i];
    if (code == '\\') {
      name += '\\';
    } else if (code == 'n') {
      name += '\n';
    } else if (code == 'r') {
      name += '\r';
    } else if (code == 't') {
      name += '\t';
    } else if (i + 2 < line.size() && code >= '0' && code <= '3') {
      int value = 0;
      for (std::size_t k = i; k < i + 3; ++k) {
        if (line[k] < '0' || line[k] > '7') return false;
        value = value * 8 + (line[k] - '0');
      }
      name += static_cast<char>(value);
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Why no folder stands at the path: the system's reason ("No such file or
// directory", "Not a directory" where the data folder is a file), or that
// something else stands there.
std::string MissingFolderReason(const fs::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
  return "not a folder";
}

}  // namespace

TRecentFileStrings::TRecentFileStrings(const std::string& FileStringsFilename, int MaximumNumberOfFileStrings,
                                       int MaximumDisplayStringSize)
    : maxNumberOfFileStrings(std::max(1, MaximumNumberOfFileStrings)), maxDisplayStringSize(MaximumDisplayStringSize) {
  GetMacAddressString(currentMacAddress);
  const fs::path name(FileStringsFilename);
  RecentFileStringsFilename =
      (name.parent_path() / (name.stem().string() + currentMacAddress + name.extension().string())).string();
  RecentFileList.assign(static_cast<std::size_t>(maxNumberOfFileStrings) + 1, std::string());
  Clear();
}

void TRecentFileStrings::Clear() {
  RecentFileCount = 0;
  std::fill(RecentFileList.begin(), RecentFileList.end(), std::string());
}

void TRecentFileStrings::ShuffleFileStringsDown(int ToPosition) {
  if (ToPosition <= 0 || ToPosition > maxNumberOfFileStrings) ToPosition = maxNumberOfFileStrings;
  for (int i = ToPosition; i >= 2; --i) RecentFileList[static_cast<std::size_t>(i)] = RecentFileList[i - 1];
  RecentFileList[1].clear();
}

void TRecentFileStrings::AddFileString(const std::string& TheFileString) {
  int found = 0;
  for (int i = 1; i <= maxNumberOfFileStrings; ++i)
    if (RecentFileList[static_cast<std::size_t>(i)] == TheFileString && !TheFileString.empty()) found = i;
  if (found > 0) {
    ShuffleFileStringsDown(found);
  } else if (RecentFileCount < maxNumberOfFileStrings) {
    ++RecentFileCount;
    ShuffleFileStringsDown(RecentFileCount);
  } else {
    ShuffleFileStringsDown(maxNumberOfFileStrings);
  }
  RecentFileList[1] = TheFileString;
}

std::string TRecentFileStrings::GetFileString(int Pos) const {
  if (Pos < 1 || Pos > RecentFileCount) return {};
  return RecentFileList[static_cast<std::size_t>(Pos)];
}

std::string TRecentFileStrings::GetFileStringForMenuDisplay(int Pos, int MaxChars) const {
  if (Pos < 1 || Pos > RecentFileCount) return {};
  // A name that holds what a menu cannot show (a line break, a byte that is
  // no part of a UTF-8 character) shows it escaped.
  const std::u32string entry =
      Utf8ToCodePoints(EscapedName(RecentFileList[static_cast<std::size_t>(Pos)], {.Backslashes = false}));
  const std::size_t slash = entry.rfind(U'/');
  const std::u32string name = slash == std::u32string::npos ? entry : entry.substr(slash + 1);
  const std::u32string folder = slash == std::u32string::npos ? std::u32string() : entry.substr(0, slash + 1);

  std::u32string shown = Length(name) + 2 > MaxChars ? First(name, MaxChars - 5) + U"..." : name;
  std::u32string text = shown;
  if (Length(shown) < MaxChars + 5) {
    if (Length(folder) + Length(shown) + 2 <= MaxChars)
      text = folder + shown;
    else if (MaxChars - Length(shown) - 5 < Length(folder))
      text = U"..." + Last(folder, MaxChars - Length(shown) - 5) + shown;
  }
  return std::to_string(Pos) + " " + CodePointsToUtf8(text);
}

std::vector<std::string> TRecentFileStrings::MenuCaptions() const {
  std::vector<std::string> captions(static_cast<std::size_t>(maxNumberOfFileStrings));
  for (int i = 1; i <= RecentFileCount; ++i)
    captions[static_cast<std::size_t>(i - 1)] = GetFileStringForMenuDisplay(i, maxDisplayStringSize);
  return captions;
}

fs::path TRecentFileStrings::FilePath() const { return Folders().UserDataFolder() / RecentFileStringsFilename; }

bool TRecentFileStrings::SaveFile(std::string* error) const {
  TTextFileWriter writer(TTextFileEncoding::Utf8);
  writer.WriteLine(std::to_string(RecentFileCount));
  for (int i = 1; i <= RecentFileCount; ++i) writer.WriteLine(ListLine(RecentFileList[static_cast<std::size_t>(i)]));
  return writer.SaveToFile(FilePath(), error);
}

void TRecentFileStrings::LoadFile(IPrompt& Prompt, const std::string& FolderError) {
  const fs::path folder = Folders().UserFolder(TDataFolder::RecentFiles);
  if (!DirExists(folder)) {
    const std::string reason = FolderError.empty() ? MissingFolderReason(folder) : FolderError;
    Prompt.Warning(FileNotReadMessage(kRecentFilesFolderMissingWarning, folder, reason));
    return;
  }
  const fs::path path = FilePath();
  std::error_code ec;
  std::string error;
  if (!fs::exists(path, ec)) {
    Clear();
    if (!SaveFile(&error)) Prompt.Warning(kRecentFilesReadWarning + error);
    return;
  }
  TTextFileReader reader(TTextFileEncoding::Utf8);
  if (!reader.Open(path, &error)) {
    Prompt.Warning(FileNotReadMessage(kRecentFilesReadWarning, path, ReadErrorReason(path, error)));
    return;
  }
  Clear();
  if (reader.Eof()) return;
  const std::string first = reader.ReadLine();
  int count = 0;
  const auto [end, ec2] = std::from_chars(first.data(), first.data() + first.size(), count);
  if (ec2 != std::errc() || end != first.data() + first.size() || count < 0) count = 0;
  // A count above the capacity, or fewer paths than the count, stops early;
  // a line that names no file is left out.
  count = std::min(count, maxNumberOfFileStrings);
  for (int line = 1; line <= count && !reader.Eof(); ++line) {
    std::string name;
    if (!NameOfListLine(reader.ReadLine(), name) || name.empty()) continue;
    RecentFileList[static_cast<std::size_t>(++RecentFileCount)] = name;
  }
}

void TRecentFileStrings::AddFileAndSave(const std::string& TheFileString, IPrompt& Prompt) {
  AddFileString(TheFileString);
  std::string error;
  if (!SaveFile(&error)) Prompt.Warning(kRecentFilesWriteWarning + ("\r" + error));
}

}  // namespace corvane
