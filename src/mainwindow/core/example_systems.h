#pragma once

// The example browser's Qt-free rules: which files of an examples folder are
// listed and in what order, which entry a tab opens on, the tab text of a
// loaded example, whether an example file is too new, and the picture and
// description that go with an example.

#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

inline constexpr int kExampleTabTextLength = 22;
inline constexpr const char* kNoExampleDescriptionText = "No description file is present for this example system.";
inline constexpr const char* kNoExampleImageText = "There is no image file for this system.";

// What the description says when a tab's examples folder (its name, e.g.
// "ExampleSystemsCompressible") cannot be read: two lines.
std::string ExampleFolderUnreadableText(const std::string& FolderName);

// The example names of a folder's file names (".cvn" files, loaded as the
// name + ".cvn"; any other ignored), without their ending, in the browser's order: the "Common_"
// group, then "General_", "Isometric_" and "Gases_", each sorted by name;
// names of no group are not listed.
std::vector<std::string> OrderedExampleNames(const std::vector<std::string>& FileNames);

// The examples of a folder in that order; false when it cannot be read.
bool ListExampleNames(const std::filesystem::path& Folder, std::vector<std::string>& Names);

// The entry a tab opens on: the remembered index when it is an entry, else
// the first; -1 for an empty list.
int ExampleSelectionIndex(int Remembered, int Count);

// The text of the tab an example is loaded into: its name, cut to its first
// 22 characters followed by "..." when longer (never inside a character).
std::string ExampleTabText(const std::string& FileName);

// True when the version text of an example file is newer than this program
// reads (compared as version numbers, so "10.0" is newer than "8.16").
bool ExampleVersionTooNew(const std::string& VersionText);

// The description of an example (Name.txt beside it), or the one line
// saying there is none when it is missing or cannot be read.
std::string ExampleDescription(const std::filesystem::path& Folder, const std::string& Name);

// The picture of an example (Name.jpg beside it); empty when there is none.
std::filesystem::path ExamplePicture(const std::filesystem::path& Folder, const std::string& Name);

// ---- The developer's screenshot tools ----

// A list entry's number: its text up to the first blank read as an integer
// (not negative) or as a real above 0 ("1.6 (Example System)" reads 1.6);
// false for any other text.
bool ListEntryInteger(const std::string& Text, int& Value);
bool ListEntryReal(const std::string& Text, double& Value);

// The main window size that gives a screenshot of Width pixels at the aspect
// ratio with a border of BorderWidth on each side: Width - 2 x border wide and
// Trunc(Width / Ratio) - 2 x border high.
struct TScreenshotWindowSize {
  int Width = 0;
  int Height = 0;
};
TScreenshotWindowSize ScreenshotWindowSize(int Width, double Ratio, int BorderWidth);

// What a window that came out smaller than asked says: "Cannot set form width
// to " W, "Maximum width possible is " the width got, and likewise for the
// height, the two joined by two carriage returns; empty when both fitted.
std::string ScreenshotSizeShortfall(int Width, int Height, const TScreenshotWindowSize& Asked,
                                    const TScreenshotWindowSize& Got);

}  // namespace corvane
