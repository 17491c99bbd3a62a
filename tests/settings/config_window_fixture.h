#pragma once

// The main window started with the real configuration dialog in place of its
// stub, for tests that reach the dialog as a person does and read the side
// panels.

#include <memory>

#include "panels_fixture.h"
#include "settings/config_form.h"

namespace corvane::testing {

class ConfigWindowFixture : public PanelsFormTest {
 protected:
  void StartWithConfigForm() {
    TConfigFormPorts ports;
    ports.Prompt = &prompt_;
    ports.Desktop = &desktop_;
    ports.ColorDialog = &colours_;
    config_ = std::make_unique<TConfigForm>(ports);
    ports_.ConfigForm = config_.get();
    Start();
    config_->SetMainWindowServices(&Form(), Form().Context().Ports);
  }
  void TearDown() override {
    FormTest::TearDown();
    config_.reset();
  }

  TStubColorDialog colours_;
  std::unique_ptr<TConfigForm> config_;
};

}  // namespace corvane::testing
