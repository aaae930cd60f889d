/*
 * Checks what the player typed on the account panel, posts one form per attempt to the game server
 * and stores the outcome in the preferences. CheckInfo and the three Change methods test the
 * fields first, then start a coroutine that posts, waits for the reply and sorts it into
 * unreachable, refused, unreadable or done. The change coroutines pause and read their fields
 * again, so what is sent is the text present after the pause. The stored user name and e-mail are
 * shared state: registration and the changes write them, and the Change methods compare new input
 * with them. Registration does not log in itself but reloads the lobby scene.
 */
#include "online/MultiplayerUsernameCreator.h"

#include <cstdio>

#include "fighters/GameKeys.h"
#include "online/GameServer.h"
#include "online/LogPanel.h"
#include "online/ServerReplies.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

using eng::Prefs;
using eng::SaveFiles;
namespace pref = mma::keys::pref;

namespace {

// Used only to ask whether a saved online fighter exists; the single entries are addressed through
// Entry.
constexpr const char* kRecord = mma::keys::FileOf<mma::keys::save::My_Multiplayer_Fighter>;
constexpr const char* kWait = "Please wait...";
constexpr const char* kTaken = "Username is already taken. Please try with another username.";
constexpr const char* kFillAll = "You need to fill all fields correctly!";
constexpr const char* kNoAccount = "Login Key invalid - Register an account first.";
constexpr const char* kNotUnderstood = "The server's answer could not be read. Please try again later.";
// Handed to LookAfter by each post here, so registration, login and profile changes share one
// waiting time.
constexpr float kLook = 3.0f;

// UTF-8 characters, as the player typed them.
std::size_t CharacterCount(std::string_view s) {
  // UTF-8 continuation bytes have 10 as their top two bits, so only the byte that begins a
  // character counts: "é" is the two bytes C3 A9 and adds 1.
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

namespace online {

// Drops the plain space character alone; tabs and other white space stay. "a b c" becomes "abc",
// and a text of spaces becomes empty, which callers have to expect.
std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string RegistrationNameProblem(std::string_view typed) {
  // Measured in characters, not bytes, so 3 to 14 characters pass in whichever script they are
  // typed.
  const std::size_t n = CharacterCount(typed);
  if (n == 0) return "Username can't be empty.";
  if (n <= 2) return "Username must contain more than 2 (two) characters.";
  if (n >= 15) return "Username must contain less than 15 (fifteen) characters.";
  return "";
}

std::string WinRateText(int wins, int losses) {
  // Also keeps the division below from dividing by zero.
  if (wins + losses <= 0) return "-";
  // The casts come before the division because whole numbers would cut the quotient to 0. For 1
  // win and 2 losses it is 1 / 3 x 100, shown as "33.33%".
  const float rate = static_cast<float>(wins) / static_cast<float>(wins + losses) * 100.0f;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(rate));
  return buf;
}

}  // namespace online

// A field that is not connected reads as empty, so the callers' tests for empty text cover a null
// pointer too.
std::string MultiplayerUsernameCreator::FieldText(const eng::InputField* field) { return field ? field->text() : ""; }

// True means the caller must stop, and the player has already been told why. Where there is input
// to check, this is asked afterwards, so an input message comes first.
bool MultiplayerUsernameCreator::Offline() {
  if (online::ServerAddressSet()) return false;
  Say(std::string(online::kUnreachableMessage), true);
  return true;
}

// Without a panel the message is dropped and the calling routine carries on, so no step may depend
// on the message being seen.
void MultiplayerUsernameCreator::Say(const std::string& message, bool closeable) {
  if (logPanel) logPanel->Show(message, closeable);
}

// Sent by name, so this class needs no knowledge of the component that answers. Registration and
// login call it once the server has accepted them.
void MultiplayerUsernameCreator::RefreshLegends() {
  if (MOS) MOS->SendMessage("GetLatestClashData");
}

void MultiplayerUsernameCreator::Start() {
  // Read before the flag lookup, which can return early: every form posted later carries this
  // identifier.
  android_id = online::GameServer::Device();
  const char* recordCountry = mma::keys::Entry<mma::keys::save::My_Multiplayer_Fighter, "CountryName">;
  std::string code;
  // The saved fighter's country wins over the preference. With neither present the icon keeps the
  // picture it has.
  if (SaveFiles::Exists(recordCountry))
    code = SaveFiles::LoadString(recordCountry);
  else if (Prefs::HasKey(pref::MP_COUNTRY))
    code = Prefs::GetString(pref::MP_COUNTRY);
  else
    return;
  // The code is the sprite's name in the Flags folder: "US" gives "Flags/US".
  if (countryIcon) countryIcon->SetSprite("Flags/" + code);
}

void MultiplayerUsernameCreator::CheckInfo(bool isLogin) {
  // Login reads no input field, since its form is built from the device identifier alone.
  if (isLogin) {
    if (!Offline()) StartRoutine(AttemptLogin());
    return;
  }
  const std::string problem = online::RegistrationNameProblem(FieldText(usernameField));
  if (!problem.empty()) return Say(problem, true);
  // Written back so that the player sees the name as it will be sent; AttemptRegistration takes it
  // from this field again.
  if (usernameField) usernameField->SetText(online::WithoutSpaces(usernameField->text()));
  if (!Offline()) StartRoutine(AttemptRegistration());
}

eng::Routine MultiplayerUsernameCreator::AttemptRegistration() {
  const std::string name = online::WithoutSpaces(FieldText(usernameField));
  // A name made of spaces only is empty by now, and nothing is posted.
  if (name.empty()) co_return;
  if (usernameField) usernameField->SetText(name);
  // Name and e-mail are copied before the wait, so the values stored afterwards are the ones sent,
  // even if the fields are edited meanwhile.
  const std::string email = FieldText(emailField);
  // Not closeable, so the player cannot dismiss it while the request runs; each outcome below
  // replaces it with another message.
  Say(kWait, false);
  const online::ServerReply reply = co_await online::GameServer::LookAfter(
      online::GameServer::Post(online::endpoint::kSign, online::RegistrationForm(android_id, name, email)), kLook);
  if (online::TellIfUnreachable(logPanel, reply)) co_return;
  const online::Parsed<bool> r = online::ReadRegistration(reply);
  // Registration is answered with a marker even on success, so any other state counts as
  // unreadable. The two refusals are sorted out next, and what remains goes on to store the
  // account.
  if (r.state != online::ReplyState::Marker) co_return Say(kNotUnderstood, true);
  if (r.marker == online::marker::kAccountExists) co_return Say(kTaken, true);
  if (r.marker == online::marker::kFillAllFields) co_return Say(kFillAll, true);
  // Stored before the pause and the scene change, so the account data does not depend on this
  // object surviving them.
  Prefs::SetString(pref::MP_USERNAME, name);
  Prefs::SetString(pref::MP_EMAIL, email);
  online::LogInfo("Account registered");
  Say("Sucessfully registered!", false);
  RefreshLegends();
  // Leaves the success message, which has no close button, on screen long enough to be read.
  co_await eng::Wait::Seconds(1.5f);
  if (logPanel) logPanel->Hide();
  // The lobby logs the new account in when it opens again.
  gameObject()->world().LoadScene("Multiplayer");
  gameObject()->SetActive(false);
}

// Fetches the account that belongs to this device and copies it to the preferences and the panel's
// texts. Nothing is changed until the reply has been read in full.
eng::Routine MultiplayerUsernameCreator::AttemptLogin() {
  Say(kWait, false);
  const online::ServerReply reply = co_await online::GameServer::LookAfter(
      online::GameServer::Post(online::endpoint::kSign, online::LoginForm(android_id)), kLook);
  if (online::TellIfUnreachable(logPanel, reply)) co_return;
  const online::Parsed<online::Login> login = online::ReadLogin(reply);
  // This refusal has its own message because the player can act on it by registering; other
  // unusable replies share the general one below.
  if (login.state == online::ReplyState::Marker && login.marker == online::marker::kNoAccount)
    co_return Say(kNoAccount, true);
  // The reply holds the device identifier and the e-mail address: it is never shown as it came.
  if (!login.read()) co_return Say(kNotUnderstood, true);
  djson = online::SplitClosingBracket(reply.text);
  // assign replaces the content, so a second login leaves one entry in each list instead of adding
  // to it.
  rank.assign(1, login.value.rank);
  database_json.assign(1, login.value.user);
  const online::UserInfo& u = login.value.user;
  Prefs::SetInt(pref::MP_USERID, u.id);
  Prefs::SetString(pref::MP_USERNAME, u.username);
  if (username) username->text = u.username;
  // The server sends no total to this panel's code path; it is the sum of both counts. With 12
  // wins and 8 losses the texts read 20, 12, 8 and "60.00%".
  if (matchesTotal) matchesTotal->text = std::to_string(u.total_wins + u.total_lost);
  if (matchesWon) matchesWon->text = std::to_string(u.total_wins);
  if (matchesLost) matchesLost->text = std::to_string(u.total_lost);
  if (winRate) winRate->text = online::WinRateText(u.total_wins, u.total_lost);
  // The server's figure overwrites the local one; the two are not added or compared.
  Prefs::SetInt(pref::Experience, u.total_mxp);
  Say("Data Synced!", false);
  // Set only after a login that was read, so a failed attempt leaves the flag as it was.
  Prefs::SetInt(pref::MP_Connected, 1);
  RefreshLegends();
  co_await eng::Wait::Seconds(1.0f);
  if (logPanel) logPanel->Hide();
  gameObject()->SetActive(false);
}

// Shared by the three change routines. One request carries one kind of edit and one value; the
// caller has to co_await the result to get the reply.
online::LookedReply MultiplayerUsernameCreator::SendEdit(online::ProfileEdit edit, const std::string& value,
                                                         const char* waitMessage) {
  Say(waitMessage, false);
  return online::GameServer::LookAfter(
      online::GameServer::Post(online::endpoint::kUpdateUser, online::UpdateUserForm(android_id, edit, value)), kLook);
}

void MultiplayerUsernameCreator::ChangeUsername() {
  if (FieldText(usernameField).empty()) return;
  const std::string name = online::WithoutSpaces(FieldText(usernameField));
  if (usernameField) usernameField->SetText(name);
  // Compared after the spaces are gone, so "Ann a" counts as identical to a stored "Anna".
  if (name == Prefs::GetString(pref::MP_USERNAME))
    return Say("Old and entered username are identical. Choose a different username to change it.", true);
  if (Offline()) return;
  Say(kWait, false);
  StartRoutine(ChangeName());
}

eng::Routine MultiplayerUsernameCreator::ChangeName() {
  co_await eng::Wait::Seconds(1.0f);
  // The field may have been edited during the pause, so it is stripped and tested for empty again
  // before sending.
  const std::string name = online::WithoutSpaces(FieldText(usernameField));
  if (name.empty()) co_return Say(kFillAll, true);
  const online::ServerReply reply = co_await SendEdit(online::ProfileEdit::Username, name, "Changing username...");
  if (online::TellIfUnreachable(logPanel, reply)) co_return;
  const online::Parsed<bool> r = online::ReadProfileEdit(reply);
  if (!r.read()) {
    // A taken name is the refusal with its own text. Other markers are shown as an input problem,
    // and a reply without a marker as unreadable.
    if (r.marker == online::marker::kUsernameExists) co_return Say(kTaken, true);
    co_return Say(r.state == online::ReplyState::Marker ? kFillAll : kNotUnderstood, true);
  }
  // ChangeUsername compares with this value, so it must change only once the server has accepted
  // the name.
  Prefs::SetString(pref::MP_USERNAME, name);
  if (MOSusername) MOSusername->text = name;
  if (username) username->text = name;
  Say("Username changed successfully!", true);
  co_await eng::Wait::Seconds(1.5f);
  if (logPanel) logPanel->Hide();
}

void MultiplayerUsernameCreator::ChangeEmail() {
  const std::string email = FieldText(emailField);
  if (email.empty()) return;
  // Only the presence of "@" is tested here, not the rest of the address.
  if (email.find('@') == std::string::npos) return Say("Incorrect format. Please type your e-mail correctly.", true);
  if (email == Prefs::GetString(pref::MP_EMAIL))
    return Say("Old and entered e-mail are identical. Choose a different username to change it.", true);
  if (Offline()) return;
  Say(kWait, false);
  StartRoutine(ChangeMail());
}

eng::Routine MultiplayerUsernameCreator::ChangeMail() {
  co_await eng::Wait::Seconds(1.0f);
  // Read again after the pause without repeating the local checks; the server's marker for empty
  // fields is handled below.
  const std::string email = FieldText(emailField);
  const online::ServerReply reply = co_await SendEdit(online::ProfileEdit::Email, email, "Changing E-mail...");
  if (online::TellIfUnreachable(logPanel, reply)) co_return;
  const online::Parsed<bool> r = online::ReadProfileEdit(reply);
  if (!r.read()) {
    if (r.marker == online::marker::kEmailExists) co_return Say("E-mail already exists!", true);
    if (r.marker == online::marker::kFillAllFields) co_return Say("E-mail can't be empty!", true);
    co_return Say(kNotUnderstood, true);
  }
  Prefs::SetString(pref::MP_EMAIL, email);
  Say("E-mail changed successfully!", true);
  co_await eng::Wait::Seconds(1.5f);
  if (logPanel) logPanel->Hide();
}

void MultiplayerUsernameCreator::ChangeFighterName() {
  const std::string first = FieldText(fighterNameField), last = FieldText(fighterSurnameField);
  if (first.empty() || last.empty()) return Say("You have not filled both fields correctly. Check again.", true);
  // Both parts must match to be refused, so changing the surname alone goes through.
  if (first == Prefs::GetString(pref::MP_FNAME) && last == Prefs::GetString(pref::MP_FSURNAME))
    return Say("Old and entered fighter names are identical. Choose a different fighter name / surname to change it.",
               true);
  if (Offline()) return;
  Say(kWait, false);
  StartRoutine(ChangeFighter());
}

eng::Routine MultiplayerUsernameCreator::ChangeFighter() {
  co_await eng::Wait::Seconds(1.0f);
  const std::string first = FieldText(fighterNameField), last = FieldText(fighterSurnameField);
  // Repeated because either field can have been emptied during the pause.
  if (first.empty() || last.empty()) co_return Say("You have not filled both fields correctly. Check again.", true);
  // The server takes the name as one value, "Ann" and "Lee" going out as "Ann Lee", while the two
  // parts are stored separately below.
  const online::ServerReply reply =
      co_await SendEdit(online::ProfileEdit::FighterName, first + " " + last, "Changing fighter name...");
  if (online::TellIfUnreachable(logPanel, reply)) co_return;
  const online::Parsed<bool> r = online::ReadProfileEdit(reply);
  if (!r.read()) co_return Say(r.state == online::ReplyState::Marker ? kFillAll : kNotUnderstood, true);
  // Stored at once: the server has the new name whatever happens to this screen now.
  Prefs::SetString(pref::MP_FNAME, first);
  Prefs::SetString(pref::MP_FSURNAME, last);
  // Written only into an existing record, so a name change never creates one that holds nothing
  // but names.
  if (SaveFiles::Exists(kRecord)) {
    SaveFiles::Save(mma::keys::Entry<mma::keys::save::My_Multiplayer_Fighter, "ShownName">, first);
    SaveFiles::Save(mma::keys::Entry<mma::keys::save::My_Multiplayer_Fighter, "Surname">, last);
  }
  Say("Fighter name changed successfully!", true);
  co_await eng::Wait::Seconds(1.5f);
  if (logPanel) logPanel->Hide();
}

// The quoted names are separate from the C++ ones: renaming a member here does not rename what it
// is registered as.
MMA_REGISTER_COMPONENT(MultiplayerUsernameCreator) {
  b.Field("usernameField", &MultiplayerUsernameCreator::usernameField)
      .Field("emailField", &MultiplayerUsernameCreator::emailField)
      .Field("fighterNameField", &MultiplayerUsernameCreator::fighterNameField)
      .Field("fighterSurnameField", &MultiplayerUsernameCreator::fighterSurnameField)
      .Field("countryIcon", &MultiplayerUsernameCreator::countryIcon)
      .Field("logPanel", &MultiplayerUsernameCreator::logPanel)
      .Field("MOS", &MultiplayerUsernameCreator::MOS)
      .Field("MOSusername", &MultiplayerUsernameCreator::MOSusername)
      .Field("username", &MultiplayerUsernameCreator::username)
      .Field("matchesTotal", &MultiplayerUsernameCreator::matchesTotal)
      .Field("matchesWon", &MultiplayerUsernameCreator::matchesWon)
      .Field("matchesLost", &MultiplayerUsernameCreator::matchesLost)
      .Field("winRate", &MultiplayerUsernameCreator::winRate)
      .Field("globalRank", &MultiplayerUsernameCreator::globalRank);
  // Only the entry points are registered. The coroutines stay behind them, so the input and server
  // checks run first.
  b.Method("CheckInfo", &MultiplayerUsernameCreator::CheckInfo)
      .Method("ChangeUsername", &MultiplayerUsernameCreator::ChangeUsername)
      .Method("ChangeEmail", &MultiplayerUsernameCreator::ChangeEmail)
      .Method("ChangeFighterName", &MultiplayerUsernameCreator::ChangeFighterName);
}
