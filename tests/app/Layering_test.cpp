// The include directions of docs/architecture.md: every quoted include of a source under src/ (and
// the game server, once it exists) points where its layer may look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the menus, stores, online services and the shell may use of the fight.
const std::set<std::string> kFightPublic = {
    "fighters/Controller.h",     "fighters/FighterRecord.h", "fighters/FighterStats.h",
    "fighters/FighterTemplates.h", "fighters/GameKeys.h",   "fighters/NumberFormat.h", "fighters/SpawnScript.h",
    "match/Arena_Script.h",      "match/MissionPrefab.h",    "match/RoundTimer.h",
    "match/StartScript.h",       "fighters/FighterAppearance.h", "fighters/Fighting_Styles.h",
    "fighters/OpponentScaling.h",
    "fighters/LoadSpecialAbilities.h", "fighters/Moves.h",
};
// Shell components the fight's own field lists name (the options panel, hints, sounds).
const std::set<std::string> kShellForFight = {"shell/AI_Options.h", "shell/HintsScript.h", "shell/JoyStickShow.h",
                                              "shell/PlaySingleAudio.h", "shell/TutorialScript.h"};

// The in-ring tutorial drives the fight's own components through their fields (the opponent's AI,
// the contests, the ground game, the rage and the critical state): its source may include them.
const std::set<std::string> kDrivesTheFight = {"shell/TutorialScript.cpp"};
// The one request layer of the game server: the results board, the match director and the scene
// switcher post fight results through it (docs/architecture.md, "Talking to the game server").
const char* const kServerRequests = "online/GameServer.h";
// The scene switcher and the game mode: every screen of every layer leaves through them.
const std::set<std::string> kSceneSwitcher = {"modes/GameMode.h", "modes/LoadLevel.h"};

struct Rule {
  std::set<std::string> folders;     // any header of these
  std::set<std::string> headers;     // and these single headers
  std::vector<std::string> prefixes = {};  // and every header under these sub-folders
};

const std::map<std::string, Rule>& Rules() {
  static const std::map<std::string, Rule> rules = [] {
    std::map<std::string, Rule> r;
    r["platform"] = {{"platform"}, {}};
    r["fighters"] = {{"platform", "fighters", "match"}, kShellForFight};
    r["match"] = {{"platform", "fighters", "match"}, kShellForFight};
    r["match"].headers.insert(kServerRequests);
    // The board pays the online events from the file the lobby shows.
    r["match"].headers.insert("online/OnlineEvents.h");
    for (const char* layer : {"modes", "progression", "online", "shell"}) r[layer] = {{"platform", layer}, kFightPublic};
    r["modes"].headers.insert(kServerRequests);
    // The versus screen names the online fighters' countries and starts the fight-energy timer.
    r["modes"].headers.insert({"online/CountryStrings.h", "online/CooldownTimer.h"});
    // The online opponent generator fills and opens the versus screen of its search screen.
    r["online"].headers.insert("modes/SelectionScene.h");
    for (const char* layer : {"progression", "online", "shell"}) r[layer].headers.insert(kSceneSwitcher.begin(), kSceneSwitcher.end());
    // The online lobby plays the stores' feedback sound, shows its strip and charges the entry fee
    // through the gold counter.
    r["online"].headers.insert({"shell/PlaySingleAudio.h", "shell/ShowObjects.h", "progression/GlobalGoldScript.h"});
    // The start-up downloads hold content addresses to the game server's rule for plain http.
    r["shell"].headers.insert("online/ServerProtocol.h");
    // The menus and the stores show each other's figures and play the stores' feedback sound.
    for (const char* layer : {"modes", "progression"}) {
      r[layer].folders.insert({"modes", "progression"});
      r[layer].headers.insert("shell/PlaySingleAudio.h");
      r[layer].headers.insert({"shell/UI_Sequence.h", "shell/ShowObjects.h"});
    }
    r["app"] = {{"platform", "fighters", "match", "modes", "progression", "online", "shell", "app"}, {}};
    r["window"] = {{"platform", "window"}, {"app/Runner.h", "shell/AI_Options.h"}};
    // The game server is a process of its own: it links the protocol and nothing else of the game.
    r["server"] = {{}, {"online/ServerProtocol.h", "online/ServerRecords.h", "platform/FormEncoding.h"}, {"online/wire/"}};
    return r;
  }();
  return rules;
}

std::vector<std::string> Violations(const fs::path& root) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/([^"]+)")re");
  std::vector<std::string> out;
  for (const fs::path& top : {root / "src", root / "server"}) {
    if (!fs::exists(top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const fs::path rel = fs::relative(entry.path(), top);
      // Files under server/ form the server layer; under src/ the first folder names the layer.
      const std::string layer = top.filename() == "server" ? "server" : rel.begin()->string();
      auto rule = Rules().find(layer);
      if (rule == Rules().end()) {
        if (rel.has_parent_path()) out.push_back(entry.path().string() + ": no rule for layer " + layer);
        continue;
      }
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string header = m[1].str() + "/" + m[2].str();
        if (rule->second.folders.count(m[1].str()) || rule->second.headers.count(header)) continue;
        if (kDrivesTheFight.count(rel.generic_string()) && (m[1].str() == "fighters" || m[1].str() == "match")) continue;
        bool under = false;
        for (const std::string& p : rule->second.prefixes) under = under || header.rfind(p, 0) == 0;
        if (under) continue;
        out.push_back((top.filename() / rel).string() + ":" + std::to_string(n) + " includes " + header);
      }
    }
  }
  return out;
}

TEST(Layering, IncludesPointTheWayTheArchitectureAllows) {
  const fs::path root = fs::path(MMA_ASSETS_DIR).parent_path();
  ASSERT_TRUE(fs::exists(root / "src" / "platform")) << root;
  const std::vector<std::string> bad = Violations(root);
  std::string all;
  for (const std::string& b : bad) all += "\n  " + b;
  EXPECT_TRUE(bad.empty()) << "includes against docs/architecture.md:" << all;
}

}  // namespace
