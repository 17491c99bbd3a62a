#pragma once

// The file commands of the shown tab: New, Open, a recent file, the
// command-line file, Save and Save As; the periodic autosave, recovery and
// purging of its copies, the crash backup; the recent-files menu entries.
//
// Every load reads into a scratch network that takes the tab's place only
// when the file was read, so a refused or damaged file leaves the tab's system
// and its file name as they were. Every save goes through
// TNetwork::SaveSystemFile, which writes a temporary file and renames it over
// the old one.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/commands_port.h"
#include "mainwindow/files_port.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_frame.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/tabs_port.h"
#include "mainwindow/view_port.h"

namespace corvane {

inline constexpr const char* kLoadNewSystemQuestion =
    "Any changes to the existing system that have not been saved will be lost.\r\rDo you wish to continue to load a "
    "new system?";
inline constexpr const char* kOpenFailedMessage =
    "Could not open specified file.\r\rFile does not exist or you do not have permission to access this file.\r ";
inline constexpr const char* kCommandLineLoadFailedMessage =
    "An error occured while attempting to auto load the file which was clicked on. \r\rPlease check the file is "
    "valid or try to load it using File->Open.";
inline constexpr const char* kNewGridOnNewTabQuestion = "Open New Grid on a New Tab?\r\r";
inline constexpr const char* kNewGridQuestion =
    "The current system will be closed. \rAny unsaved changes will be lost. \r\rA new grid will be created with the "
    "Fluid set to Water.\r\rDo you wish to continue with a new grid?";
inline constexpr const char* kIsometricGridQuestion = "Set grid display for Isometric Drawing?\r";
inline constexpr const char* kSaveWithSelectionMessage =
    "Files cannot be saved while there is an active selection.\r\rPlease complete your copy opertaion or clear the "
    "active selection.";
inline constexpr const char* kOverwriteQuestion = "File already exists. Do wish to overwrite? \r";
inline constexpr const char* kAutoSaveRemoveFailedMessage =
    "Autosave of current file failed.\r\rCould not remove existing autosave file.\r\rPlease check the file "
    "permissions of the AutoSaveFiles folder within the Corvane installation folder.\r\r";
inline constexpr const char* kPurgeQuestion =
    "Are you sure you wish to purge/delete all Auto Saved Files?\r\rOnce removed, you will not be able to auto "
    "recover these systems (this should not be a problem if you have the original systems saved).\r\rDo you wish to "
    "remove the Auto Saved Files now?\r";
inline constexpr const char* kPurgeDoneMessage = "Purge of Auto Saved Files was successful.\r ";
inline constexpr const char* kPurgeFailedMessage =
    "Purge of Auto Saved Files failed.\r\rPlease check the file permissions of the AutoSaveFiles folder.";
inline constexpr const char* kApplicationClosesMessage =
    "The Corvane application will now be closed.\r\rYou may then restart Corvane and continue with your work.\r\r";

// A save that failed, with the reason the system gave (which names the
// file); without a reason, the advice to check permissions.
std::string SaveFailedMessage(const std::string& FileName, const std::string& Reason = std::string());
std::string SaveAsFailedMessage(const std::string& FileName, const std::string& Reason = std::string());
// A recent file that could not be read ("Cannot open " + the file ...),
// with the reader's reason when it gave one (FileNotReadMessage).
std::string RecentFileFailedMessage(const std::string& FileName, const std::string& Reason = std::string());
// The names after the first when the command line names more than one file:
// none of them is opened.
std::string CommandLineFilesNotOpenedMessage(const std::vector<std::string>& FileNames);
// A Qt option of the command line that is also the name of a file in the
// current folder: the option was Qt's, and the file was not opened.
std::string ToolkitOptionNotOpenedMessage(const std::string& Option);
std::string AutoSaveFailedMessage(const std::string& Folder);
std::string CrashBackupQuestion(const std::string& Folder, const std::string& BackupFile);

// The autosave copy of one tab's system.
struct TAutoSaveCopy {
  int TabIndex = 0;
  int NetworkIndex = 0;
  bool Changed = false;  // the tab holds unsaved changes
  std::filesystem::path Path;
};

// The other parts the file commands call.
struct TFileLinks {
  IViewPort* View = nullptr;
  IWorkingModes* Modes = nullptr;
  ICommandsDisplay* Commands = nullptr;
  ISelectionState* Selection = nullptr;
  ITabs* Tabs = nullptr;
  IMainWindowFrame* Frame = nullptr;
};

class TFileController : public IFiles {
 public:
  TFileController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  ~TFileController() override;
  void Link(const TFileLinks& links) { links_ = links; }

  void FileNewClick() override;
  void Open1Click();
  void LoadFileName(const std::string& FromFilename);
  // The files named on the command line: exactly one is opened
  // (LoadFileName, with its absolute path); of more than one none is, and
  // the window names them. Qt options that also name a file in the current
  // folder are said not to have opened it.
  void OpenCommandLineFiles(const std::vector<std::string>& FileNames,
                            const std::vector<std::string>& ToolkitOptionsNamingFiles);
  // Recent-file entry `Pos` (1..4) of the File menu.
  void RecentFileStringsClick(int Pos);
  // The example browser's load: the version check, the file into the shown
  // tab, its caption, tab name and recent files, its nominal pipe sizes.
  // False, the refusal or failure said, when the tab keeps its system.
  TExampleLoad LoadExampleIntoCurrentTab(const std::string& FileName, std::string& ReadError) override;
  // True when the file was written. A system without a name, a copy
  // recovered from the autosave folder and a system in a folder that cannot
  // be written are saved through Save As.
  bool SaveFile();
  bool SaveFileAs();
  void TimerAutoSaveTimer();
  void OpenRecoverfromAutosaveFiles1Click();
  void PurgeAutoSavedFiles1Click();
  // Offers and writes the crash backup of the shown system.
  void OfferCrashBackup();

  // The autosave copy of each open tab, in tab order: file name without its
  // extension + "_" + machine identifier + ".cvn" ("_" + identifier + ".cvn"
  // without a name), or the copy's own name for a system recovered from the
  // autosave folder; where two tabs would share a copy, each has its own.
  std::vector<TAutoSaveCopy> AutoSaveCopies() const;
  // The shown tab's copy.
  std::filesystem::path AutoSaveFileName() const;
  std::filesystem::path CrashBackupFileName() const;
  // True when the file lies in the autosave folder: a copy recovered from
  // it, which Save never writes (it asks where, as Save As does).
  static bool IsAutoSaveCopy(const std::string& FileName);

  // The temporary files that saves of processes no longer running left in
  // the folders of the recent files, in the data folder and in its
  // sub-folders at every depth (a save of a system, an autosave, a table or
  // the defaults file killed while it wrote) are removed; those of a running
  // process, and every file of the user's, stay. Start-up calls it.
  void RemoveLeftoversOfEndedSaves();
  // The recent files: the list into the File menu's four entries; a file
  // added at the top and the menu rewritten.
  void ShowRecentFileStringsOnMenu();
  void AddFileToMenu(const std::string& TheFileString);

 private:
  // True when the file's version is newer than this program's; the refusal
  // is then shown.
  bool RefusedByVersion(const std::string& FileName);
  // Reads the file into the scratch network and puts it in the shown tab's
  // place; false, with the tab untouched, when it could not be read
  // (readError: the reader's error, which the caller's one box names with
  // the file: a reading error naming the file and the reason, or what in the
  // file was refused).
  bool LoadIntoCurrentTab(const std::string& FileName, std::string& readError);
  void AfterLoad(const std::string& FileName, const std::string& TabFileName);
  bool WriteSystem(const std::string& FileName, std::string* error = nullptr);

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TFileLinks links_;
  std::unique_ptr<TNetwork> scratch_;
};

}  // namespace corvane
