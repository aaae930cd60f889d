#pragma once
// The lobby's account panel: registration of this device's account, the login of an existing one,
// and the changes of user name, e-mail address and online fighter name. Every attempt ends with a
// closeable message: no reply in time shows the connection message, and a change is stored (and
// reported as done) only on the server's success marker. The e-mail address is never logged and is
// shown only in its own field.
#include <string>
#include <vector>

#include "online/GameServer.h"
#include "online/ServerRecords.h"
#include "platform/Component.h"

namespace eng {
class Image;
class InputField;
class Text;
}  // namespace eng
class LogPanel;

namespace online {
// Every space taken out.
std::string WithoutSpaces(std::string_view text);
// The input message for a user name at registration, or empty when it may be sent.
std::string RegistrationNameProblem(std::string_view typed);
// W / (W + L) x 100 with two decimals and "%", or "-" with no fights.
std::string WinRateText(int wins, int losses);
}  // namespace online

class MultiplayerUsernameCreator : public eng::Component {
  MMA_COMPONENT(MultiplayerUsernameCreator)

  eng::InputField* usernameField = nullptr;
  eng::InputField* emailField = nullptr;
  eng::InputField* fighterNameField = nullptr;
  eng::InputField* fighterSurnameField = nullptr;
  eng::Image* countryIcon = nullptr;
  LogPanel* logPanel = nullptr;
  // The lobby object (its statistics and the legends menu) and the lobby's user-name text.
  eng::GameObject* MOS = nullptr;
  eng::Text* MOSusername = nullptr;
  eng::Text* username = nullptr;
  eng::Text* matchesTotal = nullptr;
  eng::Text* matchesWon = nullptr;
  eng::Text* matchesLost = nullptr;
  eng::Text* winRate = nullptr;
  eng::Text* globalRank = nullptr;

  std::string android_id;
  std::vector<online::AccountRank> rank;
  std::vector<online::UserInfo> database_json;
  std::vector<std::string> djson;

  void Start() override;

  void CheckInfo(bool isLogin);
  void ChangeUsername();
  void ChangeEmail();
  void ChangeFighterName();

 private:
  eng::Routine AttemptLogin();
  eng::Routine AttemptRegistration();
  eng::Routine ChangeName();
  eng::Routine ChangeMail();
  eng::Routine ChangeFighter();

  // Shows the wait message and posts one profile change; the reply comes at the one look.
  online::LookedReply SendEdit(online::ProfileEdit edit, const std::string& value, const char* waitMessage);
  void Say(const std::string& message, bool closeable);
  // No game server set: the connection message, nothing sent.
  bool Offline();
  void RefreshLegends();
  static std::string FieldText(const eng::InputField* field);
};
