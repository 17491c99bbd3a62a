#pragma once

// The pipe manager on a copy of the shipped pipe tables, opened on a steel
// Sch 40 pipe of 102.26 mm bore, for the tests that look at its screens.

#include <filesystem>
#include <functional>
#include <memory>

#include "itemdialogs/pipe_diameter_data_form.h"
#include "support/scripted_prompt.h"
#include "support/stub_dialog_ports.h"
#include "support/temp_folder.h"

namespace corvane::testing {

struct TSteelPipeManager {
  TSteelPipeManager() : Sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize) {
    std::filesystem::copy(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", Folder.Path());
    TScriptedPrompt quiet;
    Loaded = Sizes.LoadFromPipeDiameterSetData(Folder.Path(), nullptr, quiet);
    Manager = std::make_unique<TPipeDiameterDataForm>(Prompt, FormMessage, Folder.Path());
    Pipe.Material = "Steel";
    Pipe.ScheduleClass = "Sch 40";
    Pipe.InnerDiameter_m = 0.10226;
  }
  // Opens the manager (on its material screen when `MaterialScreen`) and
  // runs `Drive` while it is shown.
  void Open(const std::function<void(QDialog&)>& Drive, bool Metric, bool MaterialScreen) {
    Manager->RunModal = Drive;
    Manager->OpenPipeDiameterManager(Sizes, Pipe, 3, Metric, MaterialScreen);
  }

  TTempFolder Folder;
  TScriptedPrompt Prompt;
  TPipeNominalSizeSet Sizes;
  bool Loaded = false;
  TStubFormMessage FormMessage;
  std::unique_ptr<TPipeDiameterDataForm> Manager;
  TPipe Pipe;
};

}  // namespace corvane::testing
