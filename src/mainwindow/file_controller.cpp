/*
 * Opens, saves and autosaves the pipe network shown in the window's current tab, and tells the
 * user when any of it fails. A load first checks the file's version, then reads into a spare
 * network, and only a complete read is swapped into the tab; the shared steps afterwards refresh
 * caption, menus, drawing and the unsaved-changes mark. Saves go through the document of the shown
 * tab, while the timer writes copies for several tabs under names worked out together so that no
 * two collide. Window state such as the current file name, the autosave failure flag and the
 * recent file list is shared by these paths and decides which of them may run.
 */
#include "mainwindow/file_controller.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <algorithm>
#include <set>
#include <system_error>

#include "engineering/file_io.h"
#include "engineering/file_not_read.h"
#include "engineering/folders.h"
#include "engineering/machine_id.h"
#include "engineering/version.h"
#include "mainwindow/tab_strip.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Only the last extension goes: a file part net.v2.cvn gives net.v2.
std::string StemOf(const std::string& path) { return fs::path(FileNamePart(path)).stem().string(); }

// A bare name such as net.cvn has no parent path and yields ".", so callers that query or scan the
// folder get the current one instead of an empty path.
fs::path FolderOf(const std::string& path) {
  const fs::path file(path);
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The folder a save of the file writes in: that of the file a link at the
// path points to, as the save follows it.
bool InReadOnlyFolder(const std::string& path) {
  // canonical fails for a file that does not exist; the error code then selects the folder of the
  // path as it was given.
  std::error_code ec;
  const fs::path target = fs::canonical(path, ec);
  return IsReadOnlyFolder(ec ? FolderOf(path) : target.parent_path());
}

}  // namespace

// A known Reason replaces the guess about permissions altogether, and FileName then appears only
// if the reason itself mentions it.
std::string SaveFailedMessage(const std::string& FileName, const std::string& Reason) {
  if (!Reason.empty()) return "Save File operation failed.\r\r" + Reason + "\r\r";
  return "Save File operation failed.\r\rPlease check that you have the correct permissions to save the file "
         "as:\r\r" +
         FileName + "\r\r" + "It may be that the folder you are trying to save to is read only." + " " + "\r\r";
}

std::string SaveAsFailedMessage(const std::string& FileName, const std::string& Reason) {
  if (!Reason.empty()) return "Save File As operation failed.\r\r" + Reason + "\r\r";
  return "Save File As operation failed.\r\rPlease check that you have the correct permissions to save the file "
         "as:\r\r" +
         FileName + "\r\r" + "It may be that the folder you are trying to save to is read only." + " " + "\r\r";
}

std::string RecentFileFailedMessage(const std::string& FileName, const std::string& Reason) {
  return FileNotReadMessage("Cannot open " + FileName + "\r\r" + "File may no longer exist or is not accessible?",
                            FileName, Reason);
}

// Meant for two or more names: the text speaks of them in the plural and gives their number, then
// lists each on a line of its own.
std::string CommandLineFilesNotOpenedMessage(const std::vector<std::string>& FileNames) {
  std::string message = "Only one system file can be opened from the command line. These " +
                        std::to_string(FileNames.size()) + " were named, and none of them was opened:\r";
  for (const std::string& name : FileNames) message += "\r" + name;
  return message + "\r\rPlease load them using File->Open.";
}

// The option text is also the file name here, which is why Option is used for both, and again in
// the example command at the end.
std::string ToolkitOptionNotOpenedMessage(const std::string& Option) {
  return Option + " on the command line was taken as an option of Qt, and the file " + Option +
         " in the current folder was not opened.\r\rTo open a file whose name is that of an option, put -- "
         "before its name: corvane -- " +
         Option;
}

std::string AutoSaveFailedMessage(const std::string& Folder) {
  return std::string(
             "Autosave of current file failed.\r\rAn exception occured when trying to autosave which could be caused "
             "by folder and file permission settings or the Auto Save Folder: ") +
         Folder + " may be full." + "\r\r" + "Please check the file permissions of the " + "AutoSaveFiles" +
         " folder and ensure there is available disk space to save files." + "\r\r" +
         "You can use the option on the File Menu to Purge the Auto Saved Files folder." + " ";
}

std::string CrashBackupQuestion(const std::string& Folder, const std::string& BackupFile) {
  return "A backup of your current system is automatically saved periodically in\r\r" + Folder + "\r\r" +
         "Do you wish to also try and save your current system now as " + "\r\r" + BackupFile + "?" + "\r\r";
}

// links_ is not set here, yet the load, new and save paths dereference its members, so it has to
// be filled in before any of them runs.
TFileController::TFileController(TMainWindowContext& context, TMainWindowWidgets& widgets) : c_(context), w_(widgets) {}

TFileController::~TFileController() = default;

// True means the file is newer than this program can take and the user has already been told, so
// callers just return without a message of their own. A file of exactly the program's own file
// version passes, as the comparison then gives 0.
bool TFileController::RefusedByVersion(const std::string& FileName) {
  if (!scratch_) scratch_ = std::make_unique<TNetwork>();
  const std::string version = scratch_->GetFileVersionReference(FileName);
  if (CompareVersions(version, kProgramFileVersion) <= 0) return false;
  c_.Prompt.Information(TNetwork::GetFileVersionErrorString(version));
  return true;
}

// Reads into scratch_ and not into the tab's network, so a file that fails halfway leaves the
// shown system as it was. On false, readError holds what the reader reported and the caller words
// the message, because each way of opening has its own text.
bool TFileController::LoadIntoCurrentTab(const std::string& FileName, std::string& readError) {
  if (!scratch_) scratch_ = std::make_unique<TNetwork>();
  readError.clear();
  if (!scratch_->LoadSystemFile(FileName, c_.Prompt, &readError, TLoadRefusal::Returned)) return false;
  TWindowState& s = c_.State;
  const int index = s.Tab(s.CurrentTabIndex).NetworkIndex;
  // The move hands the filled network to the tab, and what ReplaceNetwork returns becomes the
  // scratch for the next load. Were that null, the check at the top of this method would create a
  // new one.
  scratch_ = s.ReplaceNetwork(index, std::move(scratch_));
  return true;
}

// The steps common to the interactive and command line loads. The new network must already be in
// the current tab, since the units, pipe sizes, menus and drawing are all taken from it. The undo
// log is not touched here; callers clear it before they call.
void TFileController::AfterLoad(const std::string& FileName, const std::string& TabFileName) {
  TWindowState& s = c_.State;
  s.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  s.CurrentFilename = FileName;
  links_.Frame->UpdateCaption();
  links_.Tabs->SetTabFilename(s.CurrentTabIndex, TabFileName);
  w_.StatusBarPanels[2]->setText(" ");
  AddFileToMenu(FileName);
  links_.Commands->RefillFluidZoneList();
  links_.Selection->ClearNetworkStates(s.CurrentNetworkStates);
  c_.Ports.PrintingForm->SetEditPageHeading(std::string());
  links_.Commands->SetUnitRadioButtonsFromNetwork();
  s.CurrentNetwork->UpdateNominalPipeSizes(*s.PipeNominalSizeSet);
  links_.Modes->SetDesignMode();
  s.AskBeforeUnitChange = true;
  links_.Commands->UpdateDrawingMenuFromNetwork();
  links_.Modes->ClickCalculateTextOnOff();
  // The drawing pass places the labels that zoom to fit measures.
  links_.View->DrawNetworkIntoSurface(true);
  links_.View->ZoomtoFitonScreen1Click();
  links_.Commands->UpdateFluidDisplay(true);
  // A system recovered from an autosave copy is work not yet saved: the
  // close query asks for it, and its first Save asks where it goes.
  if (IsAutoSaveCopy(FileName))
    c_.Document().Changed(kEverything);
  else
    c_.Document().Unchanged(kEverything);
}

// Each early return, from the question about unsaved changes to a failed read, comes before the
// swap, so the system in the tab survives it. The version is checked before the load so that a
// file that is too new gets its own message and not a general read failure.
void TFileController::Open1Click() {
  TWindowState& s = c_.State;
  if (s.CurrentNetworkStates.SystemUpdatedSinceLoad && !c_.Prompt.YesNo(kLoadNewSystemQuestion)) return;
  if (s.CurrentFileDir.empty()) s.CurrentFileDir = DataFolderName(TDataFolder::CorvaneSystems);
  s.AskBeforeUnitChange = false;
  TFileDialogRequest request;
  request.Title = "Open";
  // CurrentFileDir is normally a folder name below the user data folder. Were it an absolute path,
  // the / operator would drop the data folder and use that path alone.
  request.InitialFolder = (Folders().UserDataFolder() / s.CurrentFileDir).string();
  const std::optional<std::string> chosen = c_.FileDialogs.GetOpenFileName(request);
  if (!chosen) return;
  if (RefusedByVersion(*chosen)) return;
  std::string readError;
  if (!LoadIntoCurrentTab(*chosen, readError)) {
    c_.Prompt.Information(FileNotReadMessage(kOpenFailedMessage, *chosen, ReadErrorReason(*chosen, readError)));
    return;
  }
  // Cleared only once the load has succeeded: after a failure the old system is still shown and
  // its undo steps still apply.
  s.ActionLog->Clear();
  AfterLoad(*chosen, *chosen);
}

// Follows the same order as Open1Click, with the path taken from the recent list in place of a
// dialog. An empty string from the list means there is nothing to open and ends the call silently.
void TFileController::RecentFileStringsClick(int Pos) {
  TWindowState& s = c_.State;
  if (s.CurrentNetworkStates.SystemUpdatedSinceLoad && !c_.Prompt.YesNo(kLoadNewSystemQuestion)) return;
  const std::string path = s.RecentFileStrings.GetFileString(Pos);
  if (path.empty()) return;
  if (RefusedByVersion(path)) return;
  std::string readError;
  if (!LoadIntoCurrentTab(path, readError)) {
    c_.Prompt.Information(RecentFileFailedMessage(path, ReadErrorReason(path, readError)));
    return;
  }
  s.ActionLog->Clear();
  AfterLoad(path, path);
}

// A shorter load than AfterLoad: it does not redraw, switch to design mode, clear the undo log or
// set the unsaved-changes mark, so a caller that needs these must do them. Failed is reported only
// through the return value and ReadError, whereas RefusedByVersion means the user has already seen
// a message.
TExampleLoad TFileController::LoadExampleIntoCurrentTab(const std::string& FileName, std::string& ReadError) {
  TWindowState& s = c_.State;
  ReadError.clear();
  if (RefusedByVersion(FileName)) return TExampleLoad::RefusedByVersion;
  if (!LoadIntoCurrentTab(FileName, ReadError)) return TExampleLoad::Failed;
  s.CurrentFilename = FileName;
  links_.Frame->UpdateCaption();
  links_.Tabs->SetTabFilename(s.CurrentTabIndex, FileName);
  s.CurrentNetwork->UpdateNominalPipeSizes(*s.PipeNominalSizeSet);
  AddFileToMenu(FileName);
  links_.Commands->RefillFluidZoneList();
  return TExampleLoad::Loaded;
}

// Unlike Open1Click this does not ask about unsaved changes, so a caller with a changed system in
// the tab must ask first.
void TFileController::LoadFileName(const std::string& FromFilename) {
  TWindowState& s = c_.State;
  if (RefusedByVersion(FromFilename)) return;
  std::string readError;
  if (!LoadIntoCurrentTab(FromFilename, readError)) {
    c_.Prompt.Information(
        FileNotReadMessage(kCommandLineLoadFailedMessage, FromFilename, ReadErrorReason(FromFilename, readError)));
    return;
  }
  // The undo history belongs to the system shown before.
  s.ActionLog->Clear();
  AfterLoad(FromFilename, FromFilename);
}

// Notices about names taken as toolkit options come first and do not stop the rest. One file name
// is loaded; with two or more none is, as there is no telling which was wanted in the tab.
void TFileController::OpenCommandLineFiles(const std::vector<std::string>& FileNames,
                                           const std::vector<std::string>& ToolkitOptionsNamingFiles) {
  for (const std::string& option : ToolkitOptionsNamingFiles)
    c_.Prompt.Information(ToolkitOptionNotOpenedMessage(option));
  if (FileNames.size() > 1) {
    c_.Prompt.Information(CommandLineFilesNotOpenedMessage(FileNames));
    return;
  }
  if (FileNames.empty()) return;
  std::error_code ec;
  // The path is kept as the current file name and in the recent list, where a relative one would
  // point elsewhere once the current folder differs. If it cannot be made absolute, the name is
  // used as typed.
  const fs::path file = fs::absolute(FileNames.front(), ec);
  LoadFileName(ec ? FileNames.front() : file.string());
}

// Starts an empty system either in a new tab or in place of the current one. With kMaxTabs tabs
// open the first question is skipped, and answering No to it also leads on to reusing the current
// tab, where unsaved changes bring a second question.
void TFileController::FileNewClick() {
  TWindowState& s = c_.State;
  if (s.TabCount < kMaxTabs && c_.Prompt.YesNo(kNewGridOnNewTabQuestion)) {
    if (links_.Selection->IsActiveSelection()) {
      links_.Selection->DisplayActiveSelectionMessage("Cannot create a new tab");
      return;
    }
    links_.Tabs->NewTab1Click();
    c_.Document().Unchanged();
    return;
  }
  if (s.CurrentNetworkStates.SystemUpdatedSinceLoad && !c_.Prompt.YesNo(kNewGridQuestion, TMsgDlgType::mtWarning))
    return;
  links_.Selection->ClearNetworkStates(s.CurrentNetworkStates);
  links_.Modes->SetDesignMode();
  links_.Tabs->ClearNetworkTab(s.CurrentTabIndex);
  TNetwork& network = *s.CurrentNetwork;
  network.Clear();
  network.SetNormalDrawing();
  // Loaded after Clear and before the isometric question, because the answer may already be in the
  // defaults: the user is asked only when they leave isometric drawing off.
  links_.Frame->LoadDefaultConfigFromFile(s.Tab(s.CurrentTabIndex).NetworkIndex);
  links_.Commands->ApplyConfigEditorOptions();
  if (!network.ConfigOptions.IsometricDrawingMode && c_.Prompt.YesNo(kIsometricGridQuestion))
    network.SetisometricDrawing();
  network.CurrentFluidZone = 1;
  network.FluidZonesCount = 1;
  links_.Commands->UpdateFluidDisplay(true);
  // The units come from the radio button after the default configuration is loaded, so the choice
  // in the window has the last word.
  if (w_.RadioButtonImperial->isChecked())
    network.ConfigOptions.SetImperialUnits();
  else
    network.ConfigOptions.SetMetricUnits();
  // With no name, the next SaveFile goes to the Save As dialog.
  s.CurrentFilename.clear();
  c_.Ports.PrintingForm->SetEditPageHeading(std::string());
  links_.Tabs->SetTabFilename(s.CurrentTabIndex, std::string());
  links_.Frame->UpdateCaption();
  // A new system: nothing to lose, and no undo steps of the old one.
  c_.Document().Unchanged(kEverything);
  s.ActionLog->Clear();
  links_.View->CentreView();
  links_.View->NetWorkImageRescaleFromIndex(links_.View->ZoomEntry(), 2, true);
  w_.StatusBarPanels[2]->setText(QString());
  links_.Commands->UpdateDrawingMenuFromNetwork();
  links_.Modes->SetDesignMode();
  links_.Modes->ClickCalculateTextOnOff();
}

// Writes the system of the shown tab; other tabs are reached through their own documents, as the
// autosave timer does. The error text is optional, and OfferCrashBackup does without it.
bool TFileController::WriteSystem(const std::string& FileName, std::string* error) {
  return c_.Document().SaveSystemFile(FileName, error);
}

// True only when the system was really written. A refusal, a cancelled dialog and a failed write
// all give false, so a caller can take false to mean the work is still unsaved.
bool TFileController::SaveFile() {
  TWindowState& s = c_.State;
  if (s.CurrentNetworkStates.SelectionStatus > 0) {
    c_.Prompt.Information(kSaveWithSelectionMessage);
    return false;
  }
  // A copy in the autosave folder is no place to keep a system: a purge
  // empties it. A system in a folder that cannot be written (an example of
  // the installed program) is saved where the user chooses.
  if (s.CurrentFilename.empty() || IsAutoSaveCopy(s.CurrentFilename) || InReadOnlyFolder(s.CurrentFilename)) {
    // The empty name is tested before InReadOnlyFolder, which would otherwise take it for a file
    // in the current folder. The dialog's result is passed on, so cancelling it counts as not
    // saved.
    return SaveFileAs();
  }
  std::string reason;
  if (!WriteSystem(s.CurrentFilename, &reason)) {
    c_.Prompt.Information(SaveFailedMessage(s.CurrentFilename, reason));
    return false;
  }
  AddFileToMenu(s.CurrentFilename);
  links_.Selection->ToolButtonCursorArrowClick();
  c_.Document().Unchanged();
  return true;
}

// Cancelling, declining to overwrite and a failed write all return false and leave the current
// file name as it was.
bool TFileController::SaveFileAs() {
  TWindowState& s = c_.State;
  if (s.CurrentNetworkStates.SelectionStatus > 0) {
    c_.Prompt.Information(kSaveWithSelectionMessage);
    return false;
  }
  TFileDialogRequest request;
  request.Title = "Save As";
  // Only the file part is suggested; the folder comes from SaveDialogFolder, not from where the
  // current file lies.
  request.FileName = FileNamePart(s.CurrentFilename);
  if (s.SaveDialogFolder.empty()) s.SaveDialogFolder = Folders().UserFolder(TDataFolder::CorvaneSystems).string();
  request.InitialFolder = s.SaveDialogFolder;
  const std::optional<std::string> chosen = c_.FileDialogs.GetSaveFileName(request);
  if (!chosen) return false;
  // Remembered as soon as a file is chosen, even if the overwrite is then declined or the write
  // fails, so the next dialog opens in the same folder.
  s.SaveDialogFolder = fs::path(*chosen).parent_path().string();
  std::error_code ec;
  bool written = false;
  if (!fs::exists(*chosen, ec) || c_.Prompt.YesNo(kOverwriteQuestion)) {
    std::string reason;
    if (WriteSystem(*chosen, &reason)) {
      written = true;
      // The system is tied to the new name only after the write succeeded; otherwise a later Save
      // would go to a file that was never properly written.
      s.CurrentFilename = *chosen;
      links_.Frame->UpdateCaption();
      links_.Tabs->SetTabFilename(s.CurrentTabIndex, *chosen);
      AddFileToMenu(*chosen);
      links_.Selection->ToolButtonCursorArrowClick();
    } else {
      c_.Prompt.Information(SaveAsFailedMessage(*chosen, reason));
    }
  }
  if (written) c_.Document().Unchanged();
  return written;
}

// True only for files directly in the autosave folder, not in a folder below it. The comparison of
// normalized paths needs nothing on disk; fs::equivalent then catches the same folder reached
// through a link or another spelling, and gives false when either path cannot be examined.
bool TFileController::IsAutoSaveCopy(const std::string& FileName) {
  if (FileName.empty()) return false;
  const fs::path folder = Folders().UserFolder(TDataFolder::AutoSaveFiles);
  const fs::path parent = fs::path(FileName).parent_path();
  std::error_code ec;
  return parent.lexically_normal() == folder.lexically_normal() || fs::equivalent(parent, folder, ec);
}

// Works out the names for all tabs at once, since one tab's name depends on the others. With
// machine string M, a/net.cvn on network 1 gets net_M.cvn; b/net.cvn on network 2 fails to insert
// the same path, so it gets net_M_2.cvn.
std::vector<TAutoSaveCopy> TFileController::AutoSaveCopies() const {
  const TWindowState& s = c_.State;
  std::string machine;
  GetMacAddressString(machine);
  const fs::path folder = Folders().UserFolder(TDataFolder::AutoSaveFiles);
  std::vector<TAutoSaveCopy> copies;
  for (int tab = 1; tab <= s.TabCount; ++tab) {
    const bool shown = tab == s.CurrentTabIndex;
    // Tabs count from 1, the records from 0. For the shown tab the live name and changed flag are
    // in the window state, so those are read there and not from its record.
    const TNetworkTab& record = s.NetworkTabs.at(static_cast<std::size_t>(tab - 1));
    const std::string& file = shown ? s.CurrentFilename : record.CurrentFilename;
    TAutoSaveCopy copy;
    copy.TabIndex = tab;
    copy.NetworkIndex = record.NetworkIndex;
    copy.Changed = shown ? s.CurrentNetworkStates.SystemUpdatedSinceLoad : record.NetworkStates.SystemUpdatedSinceLoad;
    // A system recovered from a copy goes on in that copy.
    copy.Path = folder / (IsAutoSaveCopy(file) ? FileNamePart(file) : StemOf(file) + "_" + machine + ".cvn");
    copies.push_back(copy);
  }
  // Every tab's copy has a name of its own and keeps it while the tabs stay
  // as they are: of tabs whose systems would share a copy (two without a
  // name, two files of the same name), the one of the lowest network keeps
  // the name, the others take the first free "_2", "_3", ... after it.
  std::sort(copies.begin(), copies.end(),
            [](const TAutoSaveCopy& a, const TAutoSaveCopy& b) { return a.NetworkIndex < b.NetworkIndex; });
  // All first-choice names go in before any numbered one is made. A tab recovered from net_M_2.cvn
  // thus keeps that file, and a tab that needs a number moves on to net_M_3.cvn.
  std::set<fs::path> taken;
  // These point into copies, so the vector must not grow or be sorted again until the next loop is
  // done with them.
  std::vector<TAutoSaveCopy*> sharing;
  for (TAutoSaveCopy& copy : copies) {
    if (!taken.insert(copy.Path).second) sharing.push_back(&copy);
  }
  for (TAutoSaveCopy* copy : sharing) {
    const std::string stem = copy->Path.stem().string();
    fs::path path;
    // The empty path forces the first pass, which tries _2; the loop then runs on until a name is
    // free.
    for (int counter = 2; path.empty() || taken.contains(path); ++counter)
      path = folder / (stem + "_" + std::to_string(counter) + ".cvn");
    taken.insert(path);
    copy->Path = path;
  }
  // Back in tab order, so the entry at index 0 belongs to tab 1.
  std::sort(copies.begin(), copies.end(),
            [](const TAutoSaveCopy& a, const TAutoSaveCopy& b) { return a.TabIndex < b.TabIndex; });
  return copies;
}

// Builds the whole list for one name, because a number after the name depends on the other tabs.
// The result is empty if no entry matches the current tab.
fs::path TFileController::AutoSaveFileName() const {
  for (const TAutoSaveCopy& copy : AutoSaveCopies()) {
    if (copy.TabIndex == c_.State.CurrentTabIndex) return copy.Path;
  }
  return {};
}

// Leaves out the machine part, so for net.cvn the backup is net.cvn beside the timer's net_M.cvn.
// A system recovered from net_M.cvn gets that same name again.
fs::path TFileController::CrashBackupFileName() const {
  return Folders().UserFolder(TDataFolder::AutoSaveFiles) / (StemOf(c_.State.CurrentFilename) + ".cvn");
}

void TFileController::TimerAutoSaveTimer() {
  TWindowState& s = c_.State;
  // Never while a solve has items of the network taken out, never after the
  // error handler stopped it, and nothing more after a failure until a purge.
  if (s.AutoSaveStopped || s.Calculating || s.AutoSaveFailed) return;
  const fs::path folder = Folders().UserFolder(TDataFolder::AutoSaveFiles);
  // A missing folder ends the tick quietly, without setting the failure flag, so autosaving starts
  // again once the folder exists.
  if (!DirExists(folder)) return;
  // The shown tab's system, and every other tab's with unsaved changes, each
  // into its own copy.
  for (const TAutoSaveCopy& copy : AutoSaveCopies()) {
    if (copy.TabIndex != s.CurrentTabIndex && !copy.Changed) continue;
    std::error_code ec;
    // An absent copy or an ordinary file may be written; anything else of that name, such as a
    // folder, stops autosaving.
    if (fs::exists(copy.Path, ec) && !fs::is_regular_file(copy.Path, ec)) {
      // Set before the message appears, so a timer tick that arrives while it is open returns at
      // the top instead of raising another.
      s.AutoSaveFailed = true;
      c_.Prompt.Information(kAutoSaveRemoveFailedMessage);
      return;
    }
    // A field being typed in is written as it was before the entry.
    if (!s.Document(s.Tab(copy.TabIndex).NetworkIndex).SaveSystemFile(copy.Path)) {
      s.AutoSaveFailed = true;
      c_.Prompt.Information(AutoSaveFailedMessage(folder.string()));
      return;
    }
  }
}

// Lends Open1Click the autosave folder as its starting folder. Open1Click replaces only an empty
// CurrentFileDir, so the lent value holds for the dialog, and the user's own folder is put back
// whether or not a file was opened.
void TFileController::OpenRecoverfromAutosaveFiles1Click() {
  const std::string remembered = c_.State.CurrentFileDir;
  c_.State.CurrentFileDir = DataFolderName(TDataFolder::AutoSaveFiles);
  Open1Click();
  c_.State.CurrentFileDir = remembered;
}

// Deletes ordinary files directly in the autosave folder; sub-folders and names that begin with a
// dot are passed over by the loop.
void TFileController::PurgeAutoSavedFiles1Click() {
  if (!c_.Prompt.YesNo(kPurgeQuestion)) return;
  // The directory iterator is used in its throwing form, so a folder that is missing or cannot be
  // read ends in the failure message.
  try {
    const fs::path folder = Folders().UserFolder(TDataFolder::AutoSaveFiles);
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file(ec) && !name.empty() && name[0] != '.') fs::remove(entry.path(), ec);
    }
    // What autosaves that were killed while they wrote left behind goes too;
    // the hidden files that are not ours stay.
    RemoveDeadTemporaryFiles(folder);
    // Lets the timer save again after an earlier failure had stopped it.
    c_.State.AutoSaveFailed = false;
    c_.Prompt.Information(kPurgeDoneMessage);
  } catch (const std::exception&) {
    c_.Prompt.Information(kPurgeFailedMessage);
  }
}

// Covers only the system of the shown tab and writes nothing without consent. The name in the
// question is the one used for the write, as it is computed once and kept.
void TFileController::OfferCrashBackup() {
  const fs::path folder = Folders().UserFolder(TDataFolder::AutoSaveFiles);
  const fs::path backup = CrashBackupFileName();
  if (!c_.Prompt.YesNo(CrashBackupQuestion(folder.string(), backup.string()))) return;
  std::error_code ec;
  if (fs::exists(backup, ec) && !fs::is_regular_file(backup, ec)) {
    c_.Prompt.Information(kAutoSaveRemoveFailedMessage);
    return;
  }
  if (!WriteSystem(backup.string())) c_.Prompt.Information(AutoSaveFailedMessage(folder.string()));
}

// Gathers folders first and cleans them afterwards; the set keeps a folder named several times,
// say by five recent files, from being scanned five times. The data folder is added by itself, and
// only its listed sub-folders are walked to their full depth.
void TFileController::RemoveLeftoversOfEndedSaves() {
  const TRecentFileStrings& recent = c_.State.RecentFileStrings;
  std::set<fs::path> folders = {Folders().UserDataFolder()};
  // The program's sub-folders at every depth; a folder reached through a
  // link is not the data folder's own.
  for (const fs::path& folder : Folders().UserSubFolders()) {
    folders.insert(folder);
    std::error_code ec;
    // Both the start and each step report through ec instead of throwing, so an error ends the
    // walk of this one folder and the outer loop goes on with the next.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      // Kept apart from ec, which the loop condition tests: an entry whose type cannot be read is
      // skipped without ending the walk.
      std::error_code typeError;
      if (it->is_directory(typeError) && !it->is_symlink(typeError)) folders.insert(it->path());
    }
  }
  // Positions in the recent list run from 1 up to and including Count.
  for (int pos = 1; pos <= recent.Count(); ++pos) {
    const std::string file = recent.GetFileString(pos);
    if (!file.empty()) folders.insert(FolderOf(file));
  }
  for (const fs::path& folder : folders) RemoveDeadTemporaryFiles(folder);
}

// The menu has a fixed set of actions: those beyond the captions are blanked and hidden, and
// captions beyond the actions are not shown.
void TFileController::ShowRecentFileStringsOnMenu() {
  const std::vector<std::string> captions = c_.State.RecentFileStrings.MenuCaptions();
  for (std::size_t i = 0; i < w_.RecentFileActions.size(); ++i) {
    QAction* action = w_.RecentFileActions[i];
    const std::string caption = i < captions.size() ? captions[i] : std::string();
    // An ampersand of a name is shown, not taken for a mnemonic.
    action->setText(QString::fromStdString(caption).replace('&', "&&"));
    action->setVisible(!caption.empty());
  }
}

// Stores the list before redrawing the menu, so the captions already include the file just opened
// or saved.
void TFileController::AddFileToMenu(const std::string& TheFileString) {
  c_.State.RecentFileStrings.AddFileAndSave(TheFileString, c_.Prompt);
  ShowRecentFileStringsOnMenu();
}

}  // namespace corvane
