// Writes a copy of a system file transposed on to the isometric grid, for the
// screenshot of a system drawn on that grid.
// Usage: make_isometric FROM.cvn TO.cvn

#include <iostream>

#include "network/network.h"

namespace {

class TPrintingPrompt : public corvane::IPrompt {
 public:
  corvane::TModalResult Ask(const corvane::TPromptRequest& request) override {
    std::cerr << request.Text << "\n";
    return corvane::TModalResult::mrOk;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: make_isometric FROM.cvn TO.cvn\n";
    return 2;
  }
  TPrintingPrompt prompt;
  auto network = std::make_unique<corvane::TNetwork>();
  std::string error;
  if (!network->LoadSystemFile(argv[1], prompt, &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  network->RotateNormalDrawingToIso(prompt);
  if (!network->ConfigOptions.IsometricDrawingMode || !network->SaveSystemFile(argv[2], &error)) {
    std::cerr << argv[2] << ": not written " << error << "\n";
    return 1;
  }
  return 0;
}
