#pragma once

// The pump data dialog of the pump form tests with the real library and save
// dialogs behind it. Both dialogs' modal loops are replaced by the test's
// drives; the please-wait panel and the clock record what they are asked.

#include <QAbstractButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../itemdialogs/item_dialog_fixture.h"
#include "pump_form_fixture.h"
#include "pumps/pump_manager_form.h"
#include "pumps/pump_manager_save_form.h"
#include "widgets/window_ports.h"

namespace corvane::testing {

class TRecordingFormMessage : public IFormMessage {
 public:
  void ShowMessage(const std::string& LabelMessage) override { Shown.push_back(LabelMessage); }
  void CloseMessage() override { ++Closed; }
  void PlaceMessage(const TMessagePlacement& Placement) override { Placements.push_back(Placement); }
  std::vector<std::string> Shown;
  std::vector<TMessagePlacement> Placements;
  int Closed = 0;
};

class PumpLibraryTest : public PumpFormTest {
 protected:
  void SetUp() override {
    PumpFormTest::SetUp();
    const TPumpLibraryPorts ports{&prompt_, &dialogs_, &clock_, &panel_};
    library_ = std::make_unique<TPumpManagerForm>(ports);
    save_ = std::make_unique<TPumpManagerSaveForm>(ports);
    library_->ModalLoop = [this](QDialog&) {
      QApplication::processEvents();
      if (libraryDrive_) libraryDrive_(*library_);
    };
    save_->ModalLoop = [this](QDialog&) {
      QApplication::processEvents();
      if (saveDrive_) saveDrive_(*save_);
    };
    dialog_->SetPumpLibraryForms(library_.get(), save_.get());
  }
  void TearDown() override {
    Stop();
    save_.reset();
    library_.reset();
    PumpFormTest::TearDown();
  }

  std::filesystem::path Pumps() const { return UserFolder() / "Pumps"; }
  TNetwork& Network() { return *State().CurrentNetwork; }
  // Opens the library dialog straight on the pipe's pump; false when it
  // would not be shown.
  bool PrepareLibrary(TPump& pump) {
    const bool shown = library_->PrepareForm(Form().PumpDatabase(), pump, Pipe(), kPipe, Network(), 10, 20);
    if (shown) library_->show();
    return shown;
  }
  // Clicks an enabled button of the library or the save dialog.
  void LClick(const char* name) { ClickIn(*library_, name); }
  void SClick(const char* name) { ClickIn(*save_, name); }
  static void ClickIn(QWidget& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
  }
  template <class T>
  T* L(const char* name) {
    T* found = library_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  template <class T>
  T* S(const char* name) {
    T* found = save_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The node of the tree reached by the texts from the top node down.
  static QTreeWidgetItem* Node(QTreeWidget& tree, const std::vector<std::string>& path) {
    QTreeWidgetItem* node = tree.topLevelItemCount() > 0 ? tree.topLevelItem(0) : nullptr;
    for (const std::string& text : path) {
      QTreeWidgetItem* next = nullptr;
      for (int i = 0; node != nullptr && i < node->childCount(); ++i) {
        if (node->child(i)->text(0).toStdString() == text) next = node->child(i);
      }
      node = next;
    }
    return node;
  }

  TRecordingClock clock_;
  TRecordingFormMessage panel_;
  std::unique_ptr<TPumpManagerForm> library_;
  std::unique_ptr<TPumpManagerSaveForm> save_;
  std::function<void(TPumpManagerForm&)> libraryDrive_;
  std::function<void(TPumpManagerSaveForm&)> saveDrive_;
};

}  // namespace corvane::testing
