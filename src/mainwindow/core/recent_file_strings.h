#pragma once

// The recent-files list of the File menu: the system files opened or saved
// last, most recent first, kept in a small per-machine text file in the
// per-user "RecentFiles" folder. The list itself is plain data; the window
// writes the captions into its menu entries.

#include <filesystem>
#include <string>
#include <vector>

#include "engineering/seams.h"

namespace corvane {

inline constexpr const char* kRecentFilesFolderMissingWarning =
    "Warning: Could not access the recent files folder.\r\rPlease ensure a folder named 'RecentFiles' exists in the "
    "folder where you installed your application.\r\r";
inline constexpr const char* kRecentFilesReadWarning =
    "Warning: Could not access the the selected recent file.\r\rPlease ensure a folder named 'RecentFiles' exists in "
    "the folder \rwhere you installed your application and that the referenced file exists.\r\r";
inline constexpr const char* kRecentFilesWriteWarning =
    "Warning: Could not write to the recent files folder.\r\rPlease ensure a folder named 'RecentFiles' exists in the "
    "folder where you installed your application and that the folder has write permissions.\r";

class TRecentFileStrings {
 public:
  // FileStringsFilename is taken below the per-user folder; the machine
  // identifier is put before its extension ("RecentFiles/RecentFiles.txt"
  // becomes "RecentFiles/RecentFiles00155D0A1B2C.txt"). Reads no file.
  TRecentFileStrings(const std::string& FileStringsFilename, int MaximumNumberOfFileStrings,
                     int MaximumDisplayStringSize);

  void Clear();
  // Entries 1 .. ToPosition - 1 move one place down (0 means the capacity);
  // entry 1 becomes empty.
  void ShuffleFileStringsDown(int ToPosition);
  // Puts the file at the top; an equal entry (case-sensitive) moves up.
  void AddFileString(const std::string& TheFileString);
  // Entry Pos (1-based), or an empty text beyond the count.
  std::string GetFileString(int Pos) const;
  // The menu caption of entry Pos: Pos + " " + the path shortened to about
  // MaxChars characters.
  std::string GetFileStringForMenuDisplay(int Pos, int MaxChars) const;
  // The captions of the capacity's menu entries: entry i (0-based) holds the
  // caption of list entry i + 1, or is empty (the menu entry hidden).
  std::vector<std::string> MenuCaptions() const;

  // Writes the list file (UTF-8, CR LF). False, with `error` set, when it
  // cannot be written; the old file is then left as it was.
  bool SaveFile(std::string* error = nullptr) const;
  // Reads the list file, creating it with "0" when it is missing; warns
  // through the prompt as the window does, each warning followed by the
  // folder or file and the reason: for a missing folder `FolderError` (why
  // the data folder could not be made ready) when given, else what is at
  // its name.
  void LoadFile(IPrompt& Prompt, const std::string& FolderError = std::string());
  // Adds a file and saves the list (AddFileToMenu without the menu); warns
  // through the prompt when the file cannot be written, with the writer's
  // error (the file and the reason).
  void AddFileAndSave(const std::string& TheFileString, IPrompt& Prompt);

  int Count() const { return RecentFileCount; }
  int Capacity() const { return maxNumberOfFileStrings; }
  int MaxDisplayStringSize() const { return maxDisplayStringSize; }
  // The list file's full path.
  std::filesystem::path FilePath() const;

 private:
  std::string currentMacAddress;
  std::string RecentFileStringsFilename;
  int maxNumberOfFileStrings = 4;
  int maxDisplayStringSize = 50;
  std::vector<std::string> RecentFileList;  // entries 1..capacity; 0 unused
  int RecentFileCount = 0;
};

}  // namespace corvane
