/*
 * Builds one online opponent per search and hands it to the versus screen. Start fills the
 * candidate lists from the resource folders, then starts CreateOpponent, which waits, settles the
 * name, draws the looks into the selected... members and opens the screen.
 * Save_Custom_SaveFile_Multiplayer turns those members into a fighter record, so it has to run
 * after the draws. All draws share one random source, so adding, removing or reordering a draw
 * changes what a given seed produces.
 */
#include "online/UploadDBMultiplayer.h"

#include <algorithm>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "modes/SelectionScene.h"
#include "online/FakeMultiplayer.h"
#include "online/GameServer.h"
#include "online/ServerReplies.h"
#include "online/wire/AccountRules.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace {

constexpr const char* kEnergy = mma::keys::pref::Multiplayer_FightEnergy;
// Names the template that is read as the base; the record is written under
// fighter_record::kMultiplayerOpponent.
constexpr const char* kOpponentTemplate = "MultiplayerOpponent";

// Returns a pointer into the list, valid only while the list is unchanged, or null when the list
// is empty. An empty list consumes no draw, so it also shifts the results of later draws for the
// same seed.
template <class T>
const T* Pick(const std::vector<T>& list) {
  // The index relies on the integer Range leaving out its upper bound: a list of 3 gives 0, 1 or
  // 2.
  return list.empty() ? nullptr : &list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

// The cosmetic item's name: its SkinScript NameString, else the object's name.
std::string ItemName(const eng::Template* item) {
  if (!item) return {};
  for (const eng::Json& c : item->data().value("components", eng::Json::array())) {
    if (c.is_object() && c.value("type", std::string()) == "SkinScript") {
      const eng::Json fields = c.value("fields", eng::Json::object());
      // A SkinScript without a string NameString does not end the search; later components are
      // still tried before the object's name is used.
      if (fields.contains("NameString") && fields["NameString"].is_string()) return fields["NameString"].get<std::string>();
    }
  }
  return item->name();
}

// Ignores NameString, unlike ItemName; the record's Skin_Name is filled this way.
std::string ObjectName(const eng::Template* item) { return item ? item->name() : std::string(); }

// Stores pointers, not copies, so the loaded templates must outlive the list.
void AppendFolder(std::vector<const eng::Template*>& list, const char* folder) {
  for (const eng::Template* t : eng::Resources::LoadAll(folder)) list.push_back(t);
}

// Drops only the ASCII digits, so the bytes of multi-byte characters pass through untouched.
std::string WithoutDigits(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c < '0' || c > '9') out += c;
  }
  return out;
}

}  // namespace

// The order of the table is the meaning of the style number: 3 gives "BRAWLER", while 8 or -1
// falls outside and gives "STANDARD".
const char* UploadDBMultiplayer::StyleName(int style) {
  static constexpr const char* kNames[] = {"CLASSIC", "STANDARD", "FREESTYLE", "BRAWLER",
                                           "BRUISER", "STING",    "FURY",      "OLD_SCHOOLD"};
  return style >= 0 && style < 8 ? kNames[style] : "STANDARD";
}

// The digits are removed only for the test. If the account rule accepts "Max77", it comes back
// whole, while "77" comes back empty.
std::string UploadDBMultiplayer::ShowableName(const std::string& name) {
  if (!online::wire::IsValidUsername(name)) return {};
  return WithoutDigits(name).empty() ? std::string() : name;
}

void UploadDBMultiplayer::Start() {
  AppendFolder(allSkins, "SkinsPrefab");
  AppendFolder(allHairs, "HairsPrefab");
  AppendFolder(allBeards, "BeardsPrefab");
  AppendFolder(allEQ, "GlovesPrefab");
  AppendFolder(allNormals, "NormalMapPrefab");
  for (const eng::Sprite* flag : eng::Sprites::InFolder("Flags")) {
    const std::string& n = flag->name;
    // Keeps the part after the last slash, so "Flags/DE" becomes "DE". Without a slash rfind gives
    // npos, and npos + 1 wraps to 0, which keeps the whole name.
    allCountries.push_back(n.substr(n.rfind('/') + 1));
  }
  // Started after the lists are filled, because the routine draws from them, and before the
  // SearchingBool test, so an opponent is made in either case. A GetTime of 4 gives a wait of 5.5
  // seconds; without FM it is 1.5.
  StartRoutine("CreateOpponent", CreateOpponent((FM ? FM->GetTime : 0.0f) + 1.5f));
  if (SearchingBool) return;
  if (CreateNewPlayerGO) CreateNewPlayerGO->SendMessage("CreateMultiplayerFighter");
  if (eng::SaveFiles::Exists(fighter_record::Path(fighter_record::kMyMultiplayer, "Name"))) Sync_With_Server();
}

void UploadDBMultiplayer::Sync_With_Server() {}

eng::Routine UploadDBMultiplayer::CreateOpponent(float wait) {
  auto* versus = ActivateMultiplayerGO ? ActivateMultiplayerGO->GetComponent<SelectionScene>() : nullptr;
  // Without a SelectionScene the routine ends here, before any request, record or energy change.
  if (!versus) co_return;
  online::ServerReply reply;
  if (eng::Settings::Get("GameServerUrl").empty()) {
    // No game server in this build's settings: the list names the opponent.
    co_await eng::Wait::Seconds(wait);
  } else {
    // One look after the wait: a reply that comes later is dropped with the request.
    reply = co_await online::GameServer::LookAfter(online::GameServer::Get(online::endpoint::kRandomName), wait);
  }

  eng::Log::Info("Creating Opponent...");
  // Drawn even when the server's name is later used, so the draws after it stay the same for a
  // seed whichever name wins.
  const std::string* fallback = Pick(randomNames);
  std::string name;
  if (std::optional<std::string> server = online::ReadRandomName(reply)) {
    // Keeps the name as received, even if ShowableName rejects it next.
    randomUser = {*server};
    name = ShowableName(*server);
    if (name.empty()) online::LogWarning("Online opponent: the server's name fails the name rule; a fallback name is used");
  }
  const bool fromServer = !name.empty();
  if (!fromServer) name = fallback ? *fallback : std::string();
  online::LogInfo("Online opponent: " + name + (fromServer ? " (a registered player)" : " (fallback list)"));
  selectedOpponentName = name;
  // Only the label loses its digits: "Leo42" shows as "Leo", while selectedOpponentName and the
  // record's Surname keep "Leo42".
  if (versus->Player2SurName) versus->Player2SurName->text = WithoutDigits(name);

  // Pick returns a pointer to the list's element, which is itself a pointer, so the empty case
  // must be caught before the dereference.
  selectedOpponentHair = allHairs.empty() ? nullptr : *Pick(allHairs);
  selectedOpponentBeard = allBeards.empty() ? nullptr : *Pick(allBeards);
  selectedOpponentSkins = allSkins.empty() ? nullptr : *Pick(allSkins);
  const std::string* country = Pick(allCountries);
  selectedOpponentCountry = country ? *country : std::string();
  if (versus->Player2Country) versus->Player2Country->text = selectedOpponentCountry;
  if (versus->Player2FlagImage) versus->Player2FlagImage->SetSprite("Flags/" + selectedOpponentCountry);

  selectedOpponentEQ = allEQ.empty() ? nullptr : *Pick(allEQ);
  // With no colours listed, the colour already held by the member stays and consumes no draw.
  if (const eng::Color* color = Pick(allColors)) selectedOpponentColor = *color;
  selectedNormals = allNormals.empty() ? nullptr : *Pick(allNormals);

  // The versus screen starts on the next frame and reads the record written here.
  versus->MultiplayerBool = true;
  // No co_await may come between this activation and the record's writing below, or the versus
  // screen could start before the record is there.
  ActivateMultiplayerGO->SetActive(true);
  Save_Custom_SaveFile_Multiplayer(kOpponentTemplate, fighter_record::kMultiplayerOpponent);
  // The floor keeps the stored energy from going negative: 3 becomes 2, 0 stays 0.
  eng::Prefs::SetInt(kEnergy, std::max(0, eng::Prefs::GetInt(kEnergy) - 1));

  co_await eng::Wait::Seconds(0.65f);
  if (SearchingPanelGO) SearchingPanelGO->SetActive(false);
  if (FightBtnGO) FightBtnGO->SetActive(true);
}

// Edits a local copy of the template's stats and writes it under fileName. Fields not set here go
// out with the template's values. When the template can't be read, nothing is written.
void UploadDBMultiplayer::Save_Custom_SaveFile_Multiplayer(const std::string& fighter, const std::string& fileName) {
  std::optional<FighterStats> read = fighter_templates::ReadFighter(fighter);
  if (!read) {
    eng::Log::Error("Online opponent: no fighter template \"" + fighter + "\"; no record written");
    return;
  }
  FighterStats& f = *read;
  using eng::Random::Range;
  // The draws keep their order, so a seed makes the same opponent.
  f.Skin_Name = ObjectName(selectedOpponentSkins);
  f.Surname = selectedOpponentName;
  f.CountryName = selectedOpponentCountry;
  // One drawn item names both shorts and gloves, so the two match.
  f.Shorts_Name = f.Gloves_Name = ItemName(selectedOpponentEQ);
  // Two draws favour lean bodies: half the time Fat is spread up to 100, otherwise only up to 20.
  // With even draws about 60% of opponents end at 20 or less.
  const float fatBound = Range(0, 2) == 1 ? 100.0f : 20.0f;
  f.Fat = Range(0.0f, fatBound);
  f.Muscle = Range(0.0f, 100.0f);
  f.Chinesef = Range(0.0f, 100.0f);
  f.Afrof = Range(0.0f, 100.0f);
  if (const std::string* eyes = Pick(randomEyes)) f.Eyes_Name = *eyes;
  // One number from 0 to 13, written below for both hair and beard so that their colours agree.
  const int hairColor = Range(0, kHairColors);
  f.NormalMap_Name = ItemName(selectedNormals);
  f.Hair_Name = ItemName(selectedOpponentHair);
  f.Beard_Name = ItemName(selectedOpponentBeard);
  // Whole numbers from 170 to 189.
  f.Height = Range(170, 190);
  // These five stats are fixed, so the drawn looks give no opponent an edge in them.
  for (float* stat : {&f.Health, &f.Power, &f.Speed, &f.Stamina, &f.Defense}) *stat = 160.0f;
  // Called once the body and stats are set, and before WriteTags puts out "weightclass".
  f.Weight_Classes();
  // The minimum of 1 keeps the range valid when allStyles is empty; the draw is then 0, "CLASSIC".
  // The enum value and the style name both come from this number, so they can't disagree.
  const int style = Range(0, std::max<int>(1, static_cast<int>(allStyles.size())));
  eng::Log::Info("Fighting Style int is " + std::to_string(style));
  f.fightingStyle = static_cast<FightingStyle>(style);
  f.FightinStyle_String = StyleName(style);
  // The generated record's own order: the body shape right after the shorts; no tattoo.
  static constexpr std::string_view kOrder[] = {"Name",
                                                "ShownName",
                                                "Skin_Name",
                                                "Surname",
                                                "CountryName",
                                                "Prefab_MeshName",
                                                "PantsBool",
                                                "Shorts_Name",
                                                "Fat",
                                                "Muscle",
                                                "Chinese",
                                                "Afro",
                                                "Gloves_Name",
                                                "Eyes_Name",
                                                "ColorEnum",
                                                "ColorEnum_Beard",
                                                "NormalMap_Name",
                                                "SpecularMap_Name",
                                                "Hair_Name",
                                                "Beard_Name",
                                                "Height",
                                                "Health",
                                                "Power",
                                                "Speed",
                                                "Stamina",
                                                "Defense",
                                                "IdleFloat",
                                                "weightclass",
                                                "fightingStyleInt",
                                                "fightingStyle",
                                                "haircolor"};
  // "haircolor" holds the drawn colour itself here.
  fighter_record::WriteTags(
      f, fileName, kOrder,
      {{"ColorEnum", hairColor}, {"ColorEnum_Beard", hairColor}, {"haircolor", selectedOpponentColor}});
  eng::Log::Info("YEH CREATED MULTIPLAYER FIGHTER");
}

// The template lists and the drawn templates are not bound here; Start and CreateOpponent fill
// them at run time.
MMA_REGISTER_COMPONENT(UploadDBMultiplayer) {
  b.Field("FM", &UploadDBMultiplayer::FM)
      .Field("allStyles", &UploadDBMultiplayer::allStyles)
      .Field("randomEyes", &UploadDBMultiplayer::randomEyes)
      .Field("randomNames", &UploadDBMultiplayer::randomNames)
      .Field("allColors", &UploadDBMultiplayer::allColors)
      .Field("allCountries", &UploadDBMultiplayer::allCountries)
      .Field("SearchingPanelGO", &UploadDBMultiplayer::SearchingPanelGO)
      .Field("ActivateMultiplayerGO", &UploadDBMultiplayer::ActivateMultiplayerGO)
      .Field("SearchingBool", &UploadDBMultiplayer::SearchingBool)
      .Field("FightBtnGO", &UploadDBMultiplayer::FightBtnGO)
      .Field("CreateNewPlayerGO", &UploadDBMultiplayer::CreateNewPlayerGO)
      .Field("selectedOpponentName", &UploadDBMultiplayer::selectedOpponentName)
      .Field("selectedOpponentCountry", &UploadDBMultiplayer::selectedOpponentCountry)
      .Field("selectedOpponentColor", &UploadDBMultiplayer::selectedOpponentColor);
  b.Method("Sync_With_Server", &UploadDBMultiplayer::Sync_With_Server);
}
