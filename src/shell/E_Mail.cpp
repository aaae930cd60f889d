/*
 * Builds a mail link with a fixed subject and this device's support code in the body, then opens
 * it. Both texts are escaped before they are joined, so a blank or "&" inside them cannot split
 * the link.
 */
#include "shell/E_Mail.h"

#include "platform/DeviceId.h"
#include "platform/FormEncoding.h"
#include "platform/Links.h"
#include "platform/Settings.h"

// Form encoding turns "a b+c" into "a+b%2Bc"; the loop then makes it "a%20b%2Bc", as a "+" in a
// mail link is not read as a blank.
std::string E_Mail::MyEscapeURL(const std::string& text) {
  std::string encoded;
  eng::AppendFormEncoded(encoded, text);
  std::string out;
  out.reserve(encoded.size() + 8);
  // A "+" of the text was encoded as "%2B" above, so only blanks turn into "%20" here.
  for (const char c : encoded) {
    if (c == '+') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

std::string E_Mail::MailLink(const std::string& supportCode) {
  const std::string subject = MyEscapeURL("Hey Solvane Games");
  const std::string body = MyEscapeURL("Support: MMA   MY GAME_ID: " + supportCode);
  return "mailto:" + eng::Settings::Get("SupportEmailAddress") + "?subject=" + subject + "&body=" + body;
}

void E_Mail::SendEmail() { eng::Links::Open(MailLink(eng::DeviceId::SupportCode(eng::DeviceId::Get()))); }

MMA_REGISTER_COMPONENT(E_Mail) { b.Method("SendEmail", &E_Mail::SendEmail); }
