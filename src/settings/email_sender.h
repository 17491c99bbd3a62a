#pragma once

// The main window's e-mail sender: the message goes to the desktop's mail
// program with its attachments (xdg-email), else as a mailto link through the
// desktop, else the person is told no mail program could be started.

#include <string>
#include <utility>
#include <vector>

#include "engineering/process_port.h"
#include "engineering/seams.h"
#include "windowports/dialog_ports.h"
#include "windowports/platform_ports.h"

namespace corvane {

class TEmailSender : public ISendEmail {
 public:
  TEmailSender(IProcessPort& Process, IDesktopServices& Desktop, IPrompt& Prompt)
      : process_(Process), desktop_(Desktop), prompt_(Prompt) {}
  int SendEmail(const std::vector<std::pair<std::string, std::string>>& List) override;

 private:
  IProcessPort& process_;
  IDesktopServices& desktop_;
  IPrompt& prompt_;
};

}  // namespace corvane
