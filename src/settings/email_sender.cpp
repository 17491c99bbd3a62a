/*
 * Hands the list to SendEmailMessage with the three ports, wrapping the desktop as a URL-opening
 * callback.
 */
#include "settings/email_sender.h"

#include "settings/core/email_message.h"

namespace corvane {

int TEmailSender::SendEmail(const std::vector<std::pair<std::string, std::string>>& List) {
  return SendEmailMessage(
      List, process_, [this](const std::string& url) { return desktop_.OpenUrl(url); }, prompt_);
}

}  // namespace corvane
