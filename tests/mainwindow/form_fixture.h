#pragma once

// The main window as the tests start it: offscreen, a fresh per-user folder
// seeded from the shipped data, a fixed machine identifier, a scripted prompt,
// scripted file dialogs, a fixed locale and the recording dialog stubs.

#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/machine_id.h"
#include "mainwindow/network_form.h"
#include "support/scripted_prompt.h"
#include "support/stub_dialog_ports.h"
#include "support/temp_folder.h"

namespace corvane::testing {

inline constexpr const char* kTestMachine = "00155D0A1B2C";
inline constexpr TMsgDlgType kInformation = TMsgDlgType::mtInformation;
inline constexpr TMsgDlgType kConfirmation = TMsgDlgType::mtConfirmation;
inline constexpr TMsgDlgType kWarning = TMsgDlgType::mtWarning;

class TFixedMachine : public IMachineIdentifierProvider {
 public:
  std::string MacAddressString() const override { return kTestMachine; }
};

// What one user action drew (see FormTest::RedrawsOf).
struct TRedraws {
  int Updates = 0;  // times the screen updater brought the screen up to date
  int Passes = 0;   // drawing passes over the network
};

struct TActionRedraws {
  std::string Action;
  int Updates = 0;
  int Passes = 0;
  bool Changed = false;
  bool operator==(const TActionRedraws&) const = default;
};

void PrintTo(const TActionRedraws& redraws, std::ostream* os);

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The shipped data folder of the source tree.
  static std::filesystem::path ShippedData();
  std::filesystem::path UserFolder() const { return temp_.Path() / "user"; }
  std::filesystem::path Work() const { return temp_.Path() / "work"; }
  // Uses another shipped data folder (before Start).
  void UseShippedFolder(const std::filesystem::path& shipped);

  // Creates and shows the window; start-up runs with the show.
  TNetworkForm& Start(const std::vector<std::string>& arguments = {}, bool imperialLocale = false);
  // Ends the window (no close query).
  void Stop();

  TNetworkForm& Form() { return *form_; }
  TWindowState& State() { return form_->State(); }
  TStubDialogPorts& StubPorts() { return *stubs_; }
  template <class T>
  T* Find(const char* objectName) {
    T* found = form_->findChild<T*>(objectName);
    EXPECT_NE(found, nullptr) << objectName;
    return found;
  }
  QAction* Action(const char* objectName) { return Find<QAction>(objectName); }

  // A copy of a shipped example in the work folder.
  std::filesystem::path Example(const std::string& name, const std::string& as = std::string());
  // A system file of two joints and a pipe, saved in the work folder.
  std::filesystem::path SmallSystem(const std::string& name);

  // What one user action drew, run as the program runs it: as one turn of a
  // running event loop, followed by the turns that deliver what it posted.
  TRedraws RedrawsOf(const std::function<void()>& action);
  // RedrawsOf, named, with whether the shown tab counts as changed after it.
  TActionRedraws ActionRedraws(const std::string& name, const std::function<void()>& action);

  TTempFolder temp_;
  TFixedMachine machine_;
  TScriptedPrompt prompt_;
  TScriptedFileDialogs dialogs_;
  TRecordingDesktopServices desktop_;
  // Handed to the window at Start in place of desktop_ when set.
  IDesktopServices* desktopPort_ = nullptr;
  // The start-up shows its splash window, as the program's does.
  bool showSplash_ = false;
  std::unique_ptr<TFixedLocale> locale_;
  IColumnWorkers* columnWorkers_ = nullptr;  // handed to the window at Start
  // Handed to the window at Start, as the program hands them from its
  // command line and from the seeding of the data folder.
  std::vector<std::string> toolkitOptionsNamingFiles_;
  std::string dataFolderError_;
  // Real windows handed to the window at Start in place of their stubs
  // (made with prompt_, dialogs_ and desktop_); empty ports keep the stubs.
  TDialogPorts ports_;
  // The stubs standing in for the dialogs not given in ports_, fresh for
  // each window.
  std::unique_ptr<TStubDialogPorts> stubs_;
  std::unique_ptr<TNetworkForm> form_;
};

// The file's bytes.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);
// Writes a copy of a system file whose header carries another version text
// of the same length.
void WriteWithVersion(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& version);

}  // namespace corvane::testing
