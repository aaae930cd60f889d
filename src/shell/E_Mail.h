#pragma once
// The support button: opens a prepared mail to SupportEmailAddress. The body names the device by
// its support code, which the game server's logs use too; the identifier itself, the account's
// only credential, never leaves in a mail.
#include <string>

#include "platform/Component.h"

class E_Mail : public eng::Component {
  MMA_COMPONENT(E_Mail)

  void SendEmail();
  // Form encoding with every blank as "%20".
  static std::string MyEscapeURL(const std::string& text);
  // The mailto address SendEmail opens.
  static std::string MailLink(const std::string& supportCode);
};
