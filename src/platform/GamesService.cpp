/*
 * Chooses the process's games service and implements the local one on top of a JSON file. Each
 * report reads the whole store, changes one entry and writes it back, so nothing but the sign-in
 * flag is kept in memory. The two screens read the same store through Achievements and
 * Leaderboards, build a text and hand it to ShowScreen. A store that is missing or unreadable
 * counts as empty, and entries of the wrong type are ignored or replaced.
 */
#include "platform/GamesService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace eng {

namespace {

// Built on first use and shared by Current and Use, so both see the same provider.
std::unique_ptr<GamesService>& Slot() {
  static std::unique_ptr<GamesService> provider;
  return provider;
}

std::filesystem::path StorePath() { return DataFolder::Path() / LocalGamesService::kFileName; }

nlohmann::json ReadStore() {
  std::ifstream in(StorePath(), std::ios::binary);
  if (!in) return nlohmann::json::object();
  // With exceptions turned off, a parse error gives a discarded value, which the object test below
  // catches along with valid JSON of another kind.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) {
    Log::Warning(std::string("Games service: ") + LocalGamesService::kFileName + " is unreadable; starting afresh");
    return nlohmann::json::object();
  }
  return j;
}

// Written whole beside the file and moved over it, so a crash never leaves half a store.
bool WriteStore(const nlohmann::json& j) {
  const std::filesystem::path path = StorePath();
  std::filesystem::path side = path;
  side += ".tmp";
  {
    // The inner block closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream out(side, std::ios::binary | std::ios::trunc);
    out << j.dump(1);
    // The flush also reveals an earlier failed write, so an incomplete side file never replaces
    // the store.
    if (!out.flush()) {
      Log::Warning("Games service: cannot write " + side.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(side, path, ec);
  if (ec) Log::Warning("Games service: cannot replace " + path.string() + ": " + ec.message());
  return !ec;
}

// Copies the numeric entries of one section and drops the others. A missing section gives an empty
// map, and a fraction read as an integer loses its decimals.
template <class T>
std::map<std::string, T> Section(const nlohmann::json& store, const char* name) {
  std::map<std::string, T> out;
  const auto it = store.find(name);
  if (it == store.end() || !it->is_object()) return out;
  for (const auto& [key, value] : it->items())
    if (value.is_number()) out[key] = value.template get<T>();
  return out;
}

}  // namespace

GamesService& GamesService::Current() {
  // The setting is read only while the slot is empty, so a later change to it has no effect until
  // Use(nullptr) clears the slot.
  auto& slot = Slot();
  if (!slot) {
    const std::string name = Settings::Get("GamesServiceProvider", "local");
    if (name == "scripted") {
      slot = std::make_unique<ScriptedGamesService>();
    } else {
      if (name != "local") Log::Warning("GamesServiceProvider \"" + name + "\" is unknown; the local one serves");
      slot = std::make_unique<LocalGamesService>();
    }
  }
  return *slot;
}

// The old provider is destroyed here, so references obtained from Current before this call must
// not be used afterwards.
void GamesService::Use(std::unique_ptr<GamesService> provider) { Slot() = std::move(provider); }

void LocalGamesService::SignIn(Done done) {
  signedIn_ = true;
  Log::Info("Games service: signed in as the local user");
  if (done) done(true);
}

// Calls done in every case, with false when the user is not signed in, the identifier is empty or
// the store cannot be written.
void LocalGamesService::ReportProgress(std::string_view achievementId, double percent, Done done) {
  bool ok = false;
  if (signedIn_ && !achievementId.empty()) {
    nlohmann::json store = ReadStore();
    nlohmann::json& section = store["achievements"];
    if (!section.is_object()) section = nlohmann::json::object();
    const std::string id(achievementId);
    // The contains test comes first because indexing a missing key would insert a null entry.
    const double before = section.contains(id) && section[id].is_number() ? section[id].get<double>() : 0.0;
    // With 40 stored, a report of 25 keeps 40 and one of 130 stores 100.
    section[id] = std::clamp(std::max(before, percent), 0.0, 100.0);
    ok = WriteStore(store);
  }
  if (done) done(ok);
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, std::int64_t score) {
  if (leaderboardId.empty()) return;
  nlohmann::json store = ReadStore();
  nlohmann::json& section = store["leaderboards"];
  if (!section.is_object()) section = nlohmann::json::object();
  const std::string id(leaderboardId);
  // With 12 stored, a score of 12 or 9 returns without touching the file, while 15 goes on to be
  // written. A stored value that is not an integer is overwritten.
  if (section.contains(id) && section[id].is_number_integer() && section[id].get<std::int64_t>() >= score) return;
  section[id] = score;
  WriteStore(store);
}

std::map<std::string, double> LocalGamesService::Achievements() const {
  return Section<double>(ReadStore(), "achievements");
}

std::map<std::string, std::int64_t> LocalGamesService::Leaderboards() const {
  return Section<std::int64_t>(ReadStore(), "leaderboards");
}

void LocalGamesService::ShowAchievementsUI() {
  const auto done = Achievements();
  std::string body;
  // The setting decides which achievements are listed and in what order; a stored one that it does
  // not name stays off the screen. Only a full 100 counts as unlocked, so 99.5 still shows as
  // locked.
  for (const std::string& id : Settings::GetList("AchievementIds")) {
    const auto it = done.find(id);
    body += id + (it != done.end() && it->second >= 100.0 ? "   unlocked\n" : "   locked\n");
  }
  ShowScreen("ACHIEVEMENTS", body);
}

void LocalGamesService::ShowLeaderboardUI() {
  const auto boards = Leaderboards();
  std::string body;
  for (const char* setting : {"WinsLeaderboardId", "RatingLeaderboardId"}) {
    const std::string id = Settings::Get(setting);
    const auto it = boards.find(id);
    // A board without a stored score shows a dash, which keeps it distinct from a score of 0.
    body += id + "   " + (it == boards.end() ? std::string("-") : std::to_string(it->second)) + "\n";
  }
  ShowScreen("LEADERBOARDS", body);
}

void LocalGamesService::ShowScreen(const std::string& title, const std::string& body) const {
  const Template* tpl = Resources::Load(kScreenTemplate);
  if (!tpl) {
    Log::Warning(std::string("Games service: no template ") + kScreenTemplate);
    return;
  }
  if (!World::HasCurrent()) return;
  // One screen per scene, shown again on the next call.
  GameObject* screen = World::Current().Find("GamesServiceScreen(Clone)");
  if (!screen) screen = World::Current().Instantiate(*tpl);
  // A screen found again may have been switched off since it was last shown.
  screen->SetActive(true);
  for (const auto& [path, value] :
       {std::pair<const char*, const std::string*>{"Border/Title", &title}, {"Border/List", &body}}) {
    Transform* t = screen->transform().Find(path);
    // A path or Text component absent from the template is skipped, so the rest of the screen
    // still gets its text.
    if (auto* text = t ? t->gameObject()->GetComponent<Text>() : nullptr) text->text = *value;
  }
}

}  // namespace eng
