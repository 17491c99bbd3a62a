#pragma once

// The pump library index. The main window makes one at start-up and hands it
// to the dialogs that need it; the pump library fills it when first used.

namespace corvane {

class TPumpDatabase {
 public:
  TPumpDatabase() = default;
  TPumpDatabase(const TPumpDatabase&) = delete;
  TPumpDatabase& operator=(const TPumpDatabase&) = delete;
};

}  // namespace corvane
