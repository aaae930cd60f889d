#pragma once
// The games service: sign-in, the user's picture, achievements and leaderboards. One provider per
// process, chosen by the setting GamesServiceProvider: "local" (the default) signs in the local
// user of this machine and keeps achievements and the best score of each leaderboard in the data
// folder file "games_service.json" (identifiers and numbers only, never who the player is); its
// screens are plain panels (template Shell/GamesServiceScreen). "scripted" answers as tests tell
// it. Answers come back on the main thread, inside the call.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PngImage;

class GamesService {
 public:
  using Done = std::function<void(bool success)>;
  virtual ~GamesService() = default;
  virtual const char* Name() const = 0;
  virtual void SignIn(Done done) = 0;
  virtual bool signedIn() const = 0;
  // The signed-in user's picture; nullptr when the service has none.
  virtual const PngImage* UserImage() const = 0;
  virtual void ReportProgress(std::string_view achievementId, double percent, Done done) = 0;
  virtual void ReportScore(std::string_view leaderboardId, std::int64_t score) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;

  static GamesService& Current();
  // Replaces it (tests); nullptr goes back to the setting.
  static void Use(std::unique_ptr<GamesService> provider);
};

class LocalGamesService : public GamesService {
 public:
  static constexpr const char* kFileName = "games_service.json";
  static constexpr const char* kScreenTemplate = "Shell/GamesServiceScreen";

  const char* Name() const override { return "local"; }
  void SignIn(Done done) override;
  bool signedIn() const override { return signedIn_; }
  const PngImage* UserImage() const override { return nullptr; }
  // Accepted only once signed in; a report never lowers a stored percentage.
  void ReportProgress(std::string_view achievementId, double percent, Done done) override;
  // Keeps the best score of each board.
  void ReportScore(std::string_view leaderboardId, std::int64_t score) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  // The stored state, read from the file (empty when it is missing or unreadable).
  std::map<std::string, double> Achievements() const;
  std::map<std::string, std::int64_t> Leaderboards() const;

 private:
  void ShowScreen(const std::string& title, const std::string& body) const;
  bool signedIn_ = false;
};

class ScriptedGamesService : public GamesService {
 public:
  bool signInSucceeds = true;
  bool reportsSucceed = true;
  std::vector<std::pair<std::string, double>> progress;      // every report, in order
  std::vector<std::pair<std::string, std::int64_t>> scores;  // every score, in order
  int achievementScreens = 0, leaderboardScreens = 0;

  const char* Name() const override { return "scripted"; }
  void SignIn(Done done) override {
    signedIn_ = signInSucceeds;
    done(signInSucceeds);
  }
  bool signedIn() const override { return signedIn_; }
  const PngImage* UserImage() const override { return nullptr; }
  void ReportProgress(std::string_view id, double percent, Done done) override {
    progress.emplace_back(std::string(id), percent);
    done(reportsSucceed);
  }
  void ReportScore(std::string_view id, std::int64_t score) override { scores.emplace_back(std::string(id), score); }
  void ShowAchievementsUI() override { ++achievementScreens; }
  void ShowLeaderboardUI() override { ++leaderboardScreens; }

 private:
  bool signedIn_ = false;
};

}  // namespace eng
