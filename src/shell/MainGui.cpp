/*
 * Ties the menu to the games service and opens the online gate by two routes: a stored picture
 * address that downloads and decodes, or a successful sign-in. Both set once, which keeps
 * Get_Other_Player_Image from fetching again, while LoggedIN guards the achievements. Achievements
 * and scores are worked out from stored progress when they are asked for, and a stored flag per
 * achievement id keeps a confirmed one from being reported twice.
 */
#include "shell/MainGui.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "fighters/GameKeys.h"
#include "modes/LoadLevel.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/GamesService.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PngImage.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Sprite.h"

namespace pref = mma::keys::pref;

namespace {

constexpr const char* kAvatarFile = "Avatar.png";
constexpr const char* kAvatarEntry = mma::keys::Entry<mma::keys::save::My_Multiplayer_Fighter, "AvatarURL">;

// Gives -1 for a fighter without a career entry, which is below every step that Earned tests.
int CareerStage(const char* fighter) {
  const std::string entry = mma::keys::Path(std::string(fighter) + "Career", "CareerStage");
  return eng::SaveFiles::Exists(entry) ? eng::SaveFiles::LoadInt(entry) : -1;
}

// Narrows a 64-bit score to 32 bits; a value out of range sticks at the nearest limit instead of
// wrapping.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void MainGui::Start() {
  const std::string url = eng::Prefs::GetString(pref::MyUrl);
  if (url.empty()) return;
  // Copied into the save before the download is tried, so the entry is written even if the fetch
  // fails.
  eng::SaveFiles::Save(kAvatarEntry, url);
  StartRoutine("Get_Other_Player_Image", Get_Other_Player_Image(url));
}

// Downloads the picture to a file in the data folder, waits for the answer and decodes the file.
// Only a picture that reads correctly is shown and opens the gate. The address is taken by value
// because the routine goes on after Start's own string is gone.
eng::Routine MainGui::Get_Other_Player_Image(std::string url) {
  if (once) co_return;
  std::string why;
  const auto address = eng::Http::ParseUrl(url, why);
  if (!address || address->scheme != "https") {
    eng::Log::Warning("Profile picture: only https addresses are fetched");
    once = true;
    co_return;
  }
  // Settings below 1024 are raised to 1024, which also keeps a negative number from turning into a
  // huge size in the cast.
  const auto cap = static_cast<std::size_t>(std::max(1024, eng::Settings::GetInt("AvatarMaxBytes", 1048576)));
  // Held by the component: a routine's lambda must capture nothing but `this`.
  pictureRequest_ = eng::Http::DownloadToFile(url, kAvatarFile, cap);
  co_await eng::Wait::Until([this] { return pictureRequest_->done; });
  // Moved into a local, so the member no longer holds the request while the answer is handled.
  const eng::HttpRequest request = std::move(pictureRequest_);
  if (request->ok()) {
    auto picture = std::make_shared<eng::PngImage>();
    std::string error;
    if (picture->Read(eng::DataFolder::Path() / kAvatarFile, error)) {
      MyAvatar = picture;
      ShowPicture(*picture);
      eng::Prefs::SetString(pref::MyUrl, url);
      OpenGate();
    } else {
      eng::Log::Warning("Profile picture unreadable: " + error);
    }
  } else {
    eng::Log::Warning("Profile picture not downloaded: " + request->error);
  }
  // Set after a failure too, so a bad address is not fetched again unless a failed sign-in clears
  // the flag.
  once = true;
}

void MainGui::ShowPicture(const eng::PngImage& picture) {
  if (!G_Play_Image) return;
  G_Play_Image->sprite =
      eng::Sprites::Add("Avatar/MyAvatar", static_cast<float>(picture.width), static_cast<float>(picture.height));
  G_Play_Image->gameObject()->SetActive(true);
  G_Play_Image->color = eng::Color{1, 1, 1, 1};
}

void MainGui::OpenGate() {
  // A scene without a switcher, or with an object that carries no LoadLevel, is allowed: there is
  // simply no gate to open.
  if (!LoadLeveGO) return;
  if (auto* switcher = LoadLeveGO->GetComponent<LoadLevel>()) switcher->Connected_Bool = true;
}

// The answer comes through the callback. A failed sign-in makes the picture transparent and clears
// once, but does not close a gate that was opened before.
void MainGui::TryLogin() {
  eng::GamesService::Current().SignIn([this](bool success) {
    if (!success) {
      once = false;
      if (G_Play_Image) G_Play_Image->color = eng::Color{1, 1, 1, 0};
      return;
    }
    // A service without a picture still signs the player in; the picture stays as it was.
    if (const eng::PngImage* picture = eng::GamesService::Current().UserImage()) ShowPicture(*picture);
    LoggedIN = true;
    once = true;
    OpenGate();
  });
}

// The number advances for every test, passed or not, so each one belongs to a fixed condition: 1
// to 3 are the stage steps of My_LW_Fighter, 4 to 6 those of My_MW_Fighter, 7 to 12 the flags, 13
// to 15 the online wins. Stage 100 with My_LW_Fighter and 12 wins alone give 1, 2 and 13. Changing
// the order of the tests would pair them with other entries of AchievementIds.
std::vector<int> MainGui::Earned() {
  std::vector<int> earned;
  int next = 1;
  for (const char* fighter : {"My_LW_Fighter", "My_MW_Fighter"}) {
    const int stage = CareerStage(fighter);
    for (const int step : {50, 100, 130}) {
      if (stage >= step) earned.push_back(next);
      ++next;
    }
  }
  for (const char* flag : {"Complete_Tournamnet_LW", "Complete_Tournamnet_MW", "Complete_Tournamnet_Rumble",
                           "Complete_LW_Challenge", "Complete_MW_Challenge", "Complete_Rumble_Challenge"}) {
    if (eng::Prefs::GetInt(flag) == 1) earned.push_back(next);
    ++next;
  }
  const int wins = eng::Prefs::GetInt(pref::MultiplayerWins);
  for (const int step : {10, 25, 50}) {
    if (wins >= step) earned.push_back(next);
    ++next;
  }
  return earned;
}

void MainGui::CheckAllAchievments() {
  // A call before sign-in returns without using up the single check.
  if (!LoggedIN || checkOnce) return;
  checkOnce = true;
  for (const int achievement : Earned()) Report(achievement);
}

void MainGui::Report(int achievement) {
  const std::vector<std::string> ids = eng::Settings::GetList("AchievementIds");
  // The id list comes from the settings and may be shorter than the numbers Earned can give.
  if (achievement < 1 || achievement > static_cast<int>(ids.size())) {
    eng::Log::Warning("AchievementIds has no entry " + std::to_string(achievement));
    return;
  }
  const std::string id = ids[static_cast<std::size_t>(achievement - 1)];
  // The id itself is the preference key. It becomes 1 only after the service confirms, so a failed
  // report can be sent again by a later check.
  if (eng::Prefs::GetInt(id) == 1) return;
  eng::GamesService::Current().ReportProgress(id, 100.0, [id](bool success) {
    if (success) eng::Prefs::SetInt(id, 1);
  });
}

void MainGui::ShowAchivements() {
  CheckAllAchievments();
  if (LoggedIN) eng::GamesService::Current().ShowAchievementsUI();
}

// Sums and event counts below 2 count as 1, so the division never meets zero, and both the
// percentage and the quotient are cut to whole numbers. With 6 wins, 2 losses, a sum of 9 and 4
// events, the percentage is 75 and the quotient 2, so rating is 75 * 6 / 2 * 2 = 450 and
// ratingByEvents is 2 * 6 * 25 = 300.
MainGui::Scores MainGui::ScoresOf(int wins, int losses, int difficultySum, int eventsStarted) {
  const std::int64_t d = difficultySum < 2 ? 1 : difficultySum;
  const std::int64_t s = eventsStarted < 2 ? 1 : eventsStarted;
  const std::int64_t played = static_cast<std::int64_t>(wins) + losses;
  const std::int64_t percent =
      played <= 0 ? 0 : static_cast<std::int64_t>(static_cast<float>(wins) / static_cast<float>(played) * 100.0f);
  const std::int64_t r = d / s;
  Scores out;
  out.wins = wins;
  // Multiplying before halving keeps precision: 75 * 6 / 2 is 225, while 75 / 2 * 6 would be 222.
  out.rating = Clamp32(percent * wins / 2 * r);
  out.ratingByEvents = Clamp32(r * wins * 25);
  return out;
}

void MainGui::ShowLeaderBoard() {
  eng::GamesService& service = eng::GamesService::Current();
  const Scores scores = ScoresOf(eng::Prefs::GetInt(pref::MultiplayerWins), eng::Prefs::GetInt(pref::MultiplayerLooses),
                                 eng::Prefs::GetInt(pref::MultiplayerEvent_diffuculty),
                                 eng::Prefs::GetInt(pref::MultiplayerEvent_Started));
  const std::string wins = eng::Settings::Get("WinsLeaderboardId");
  const std::string rating = eng::Settings::Get("RatingLeaderboardId");
  service.ReportScore(wins, scores.wins);
  service.ReportScore(rating, scores.rating);
  service.ReportScore(rating, scores.ratingByEvents);
  service.ShowLeaderboardUI();
}

MMA_REGISTER_COMPONENT(MainGui) {
  b.Field("G_Play_Image", &MainGui::G_Play_Image)
      .Field("LoadLeveGO", &MainGui::LoadLeveGO)
      .Field("LoggedIN", &MainGui::LoggedIN)
      .Field("checkOnce", &MainGui::checkOnce)
      .Field("once", &MainGui::once);
  b.Method("TryLogin", &MainGui::TryLogin)
      .Method("ShowAchivements", &MainGui::ShowAchivements)
      .Method("ShowLeaderBoard", &MainGui::ShowLeaderBoard)
      .Method("SignOut", &MainGui::SignOut)
      .Method("Authenticate", &MainGui::Authenticate)
      .Method("Login2", &MainGui::Login2)
      .Method("SignInt", &MainGui::SignInt);
}
