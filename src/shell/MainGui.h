#pragma once
// The games service on the menu: sign-in by a button (which opens the online gate of the scene's
// switcher), the player's picture, fifteen achievements from the game's own progress and two
// leaderboards from the online counters. A stored picture address ("MyUrl") that downloads opens
// the gate as well; it is fetched over https only and up to AvatarMaxBytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class PngImage;
struct HttpReply;
}  // namespace eng

class MainGui : public eng::Component {
  MMA_COMPONENT(MainGui)

  eng::Image* G_Play_Image = nullptr;
  eng::GameObject* LoadLeveGO = nullptr;
  bool LoggedIN = false;
  bool checkOnce = false;
  bool once = false;
  std::shared_ptr<eng::PngImage> MyAvatar;

  static constexpr int kAchievements = 15;

  void Start() override;
  void TryLogin();
  void ShowAchivements();
  void ShowLeaderBoard();
  void SignOut() {}
  void Authenticate() {}
  void Login2() {}
  void SignInt() {}
  void CheckAllAchievments();
  eng::Routine Get_Other_Player_Image(std::string url);

  // The 1-based achievements that the stored progress earns, in the order of the check.
  static std::vector<int> Earned();
  struct Scores {
    std::int32_t wins = 0, rating = 0, ratingByEvents = 0;
  };
  static Scores ScoresOf(int wins, int losses, int difficultySum, int eventsStarted);

 private:
  void Report(int achievement);
  void OpenGate();
  void ShowPicture(const eng::PngImage& picture);
  std::shared_ptr<const eng::HttpReply> pictureRequest_;
};
