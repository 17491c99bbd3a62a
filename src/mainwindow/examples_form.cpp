#include "mainwindow/examples_form.h"

#include <algorithm>
#include <array>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "mainwindow/core/example_systems.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

}  // namespace

bool TExamplesForm::ExampleFiles(int Tab, std::vector<fs::path>& Files) {
  Files.clear();
  const fs::path folder =
      Folders().ShippedFolder(Tab == 0 ? TDataFolder::ExampleSystems : TDataFolder::ExampleSystemsCompressible);
  std::vector<std::string> names;
  if (!ListExampleNames(folder, names)) return false;
  for (const std::string& name : names) Files.push_back(folder / (name + ".cvn"));
  return true;
}

bool TExamplesForm::RefillList() {
  std::vector<fs::path> files;
  const bool read = ExampleFiles(TabControlExampleSystems.TabIndex, files);
  ListBoxFilenames.Items.clear();
  for (const fs::path& file : files) ListBoxFilenames.Items.push_back(file.filename().string());
  return read;
}

void TExamplesForm::OpenForm(TNetwork&, bool& FileLoaded, bool ShowFormModal) {
  fileLoaded_ = false;
  FileLoaded = false;
  if (!RefillList()) {
    c_.Prompt.Information(kExampleFoldersUnreadableMessage);
    return;
  }
  const int count = static_cast<int>(ListBoxFilenames.Items.size());
  const int wanted = TabControlExampleSystems.TabIndex == 0 ? ExampleLiquidsItemIndex : ExampleGasesItemIndex;
  ListBoxFilenames.ItemIndex = count == 0 ? -1 : std::clamp(wanted, 0, count - 1);
  if (ShowFormModal) {
    ++ModalShows;
    if (!ModalScript.empty()) {
      const TExampleChoice choice = ModalScript.front();
      ModalScript.pop_front();
      TabControlExampleSystems.TabIndex = choice.Tab;
      if (RefillList() && choice.Index >= 0 && choice.Index < static_cast<int>(ListBoxFilenames.Items.size())) {
        ListBoxFilenames.ItemIndex = choice.Index;
        BitBtnLoadClick();
      }
    }
  }
  FileLoaded = fileLoaded_;
}

void TExamplesForm::BitBtnLoadClick() {
  const int index = ListBoxFilenames.ItemIndex;
  if (index < 0 || index >= static_cast<int>(ListBoxFilenames.Items.size())) return;
  const bool liquids = TabControlExampleSystems.TabIndex == 0;
  const fs::path file =
      Folders().ShippedFolder(liquids ? TDataFolder::ExampleSystems : TDataFolder::ExampleSystemsCompressible) /
      ListBoxFilenames.Items[static_cast<std::size_t>(index)];
  if (!files_->LoadExampleIntoCurrentTab(file.string())) return;
  if (liquids)
    ExampleLiquidsItemIndex = index;
  else
    ExampleGasesItemIndex = index;
  fileLoaded_ = true;
}

}  // namespace corvane
