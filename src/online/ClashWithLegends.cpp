/*
 * Fills the three legends of the event and lets a category button arm a fight against one of them.
 * Start picks the source: the server through Fetch, or the scene's own names through SortLocal.
 * Both put the legends into opponents and end in ShowLegends. Clash turns the category into an
 * index into that same list and stores the choice in the preferences, so the order of opponents
 * decides whom a button stands for.
 */
#include "online/ClashWithLegends.h"

#include <algorithm>

#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "online/GameServer.h"
#include "online/ServerReplies.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Text.h"

using eng::Prefs;
namespace pref = mma::keys::pref;

namespace {

// The position here is the index into opponents, and through it into the icons and names: "BRONZE"
// is 0, "GOLD" is 2. Changing the order changes which legend a button arms.
constexpr const char* kCategories[] = {"BRONZE", "SILVER", "GOLD"};

// Empty when the name is refused, has no template, or the template holds no FighterStats.
std::optional<FighterStats> TemplateStats(const std::string& name) {
  // Event names come from the server: only a safe template name is looked up.
  const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", name);
  return tpl ? fighter_templates::ReadRootComponent<FighterStats>(*tpl) : std::nullopt;
}

}  // namespace

void ClashWithLegends::Start() {
  // Loaded before the mode is chosen because SortLocal walks this list after its wait.
  allFighters = eng::Resources::LoadAll("Fighters");
  if (local) SortFightersCWL(0.2f);
  else GetLatestClashData();
}

void ClashWithLegends::GetLatestClashData() {
  // The event record is the account's: before a registration there is nothing to fetch.
  if (!Prefs::HasKey(pref::MP_USERID)) {
    online::LogInfo("Clash: no account yet, the event is not fetched");
    return;
  }
  StartRoutine(Fetch());
}

void ClashWithLegends::SortFightersCWL(float waitTime) { StartRoutine(SortLocal(waitTime)); }

// Works in stages. A reply that does not read changes nothing; one that reads replaces the user
// and event data and refreshes date and points, even if the legends then fail. In that case
// opponents keeps what an earlier fetch put there.
eng::Routine ClashWithLegends::Fetch() {
  const online::ServerReply reply = co_await online::GameServer::Polled(
      online::GameServer::Post(online::endpoint::kClashMenu,
                               online::ClashAccountForm(Prefs::GetInt(pref::MP_USERID), online::GameServer::Device())));
  online::LogInfo("Clash update requested...");
  online::LogInfo("Downloading today's Clash...");
  auto menu = online::ReadClashMenu(reply);
  if (!menu.read()) co_return;
  userInfo = std::move(menu.value.user);
  eventInfo = std::move(menu.value.events);
  if (!eventInfo.empty() && eventDateText) {
    // Works on a copy, so eventInfo keeps the server's form: "a-b-c" is shown as "a.b.c".
    std::string date = eventInfo.front().cwl_event_date;
    std::replace(date.begin(), date.end(), '-', '.');
    eventDateText->text = date;
  }
  if (pointsText) pointsText->text = std::to_string(userInfo.empty() ? 0 : userInfo.front().cwl_total_points);
  // Guards the indexing in the loop below. With more than three events, the first three count.
  if (eventInfo.size() < 3) {
    online::LogWarning("Clash: the event names fewer than three legends");
    co_return;
  }
  std::vector<FighterStats> legends;
  for (std::size_t i = 0; i < 3; ++i) {
    std::optional<FighterStats> f = TemplateStats(eventInfo[i].fighter);
    if (!f) {
      online::LogWarning("Clash: no fighter template for the legend " + eventInfo[i].fighter);
      co_return;
    }
    legends.push_back(std::move(*f));
  }
  // All three or none: a later fetch replaces them whole.
  opponents = std::move(legends);
  ShowLegends();
}

// Rebuilds allLegendFighters from scratch on each call, so calling it again does not pile up
// duplicates.
eng::Routine ClashWithLegends::SortLocal(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  allLegendFighters.clear();
  for (const eng::Template* tpl : allFighters) {
    if (!tpl) continue;
    if (auto f = fighter_templates::ReadRootComponent<FighterStats>(*tpl); f && f->legend)
      allLegendFighters.push_back(std::move(*f));
  }
  // Only an empty list is filled, so a second call does not append the names again.
  if (opponents.empty()) {
    for (const std::string& name : localOpponents)
      if (auto f = TemplateStats(name)) opponents.push_back(std::move(*f));
  }
  ShowLegends();
}

void ClashWithLegends::ShowLegends() {
  // Stops at the shorter of three and the legends known. Icons and names are checked one by one,
  // so a scene may wire fewer of them, and a place without a legend keeps its content.
  for (std::size_t i = 0; i < 3 && i < opponents.size(); ++i) {
    if (i < fighterIcons.size() && fighterIcons[i]) fighterIcons[i]->sprite = opponents[i].profileImage;
    if (i < fighterNames.size() && fighterNames[i]) fighterNames[i]->text = opponents[i].Surname;
  }
}

// The match is exact, and an unknown category does nothing. "GOLD" gives index 2 and so needs
// three opponents; with fewer, it returns before a preference is touched, and a choice stored
// earlier stays.
void ClashWithLegends::Clash(const std::string& matchType) {
  const auto* at = std::find(std::begin(kCategories), std::end(kCategories), matchType);
  if (at == std::end(kCategories)) return;
  const std::size_t index = static_cast<std::size_t>(at - std::begin(kCategories));
  if (index >= opponents.size()) {
    online::LogInfo("Clash: the legends are not known yet; nothing is armed");
    return;
  }
  Prefs::SetString(pref::CWL_MATCH, matchType);
  Prefs::SetInt(pref::CWL_EVENT, 1);
  // Stores the record's Name, not the Surname shown on the menu.
  Prefs::SetString(pref::Player2, opponents[index].Name);
}

MMA_REGISTER_COMPONENT(ClashWithLegends) {
  b.Field("eventDateText", &ClashWithLegends::eventDateText)
      .Field("pointsText", &ClashWithLegends::pointsText)
      .Field("fighterIcons", &ClashWithLegends::fighterIcons)
      .Field("fighterNames", &ClashWithLegends::fighterNames)
      .Field("localOpponents", &ClashWithLegends::localOpponents)
      .Field("local", &ClashWithLegends::local);
  b.Method("GetLatestClashData", &ClashWithLegends::GetLatestClashData);
  b.Method("SortFightersCWL", &ClashWithLegends::SortFightersCWL);
  b.Method("Clash", &ClashWithLegends::Clash);
}
