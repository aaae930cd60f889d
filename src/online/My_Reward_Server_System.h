#pragma once
// The cross-promotion check of the main menu: tells the reward server this build's version, and
// when a newer game is promoted, fetches its picture or video once per promoted version and shows
// it on the promotion panel at the rhythm the server sets. Off while RewardServerUrl is empty.
//
// A picture promotion is gated by its own picture marker; the received-reward report (which
// reloads the scene) is sent at most once per run and promoted version; the audio listener that
// a promotion video switches off is switched on again when the panel closes.
#include <string>

#include "platform/Component.h"
#include "platform/Http.h"
#include "platform/Resources.h"

namespace eng {
class AudioListener;
class GameObject;
class Image;
}  // namespace eng

class My_Reward_Server_System : public eng::Component {
  MMA_COMPONENT(My_Reward_Server_System)

  int THIS_GAME_VERSION = 1;
  eng::GameObject* RewardPannelGO = nullptr;
  eng::GameObject* RewardImage = nullptr;
  const eng::Template* DL_BackgroundGO = nullptr;
  eng::AudioListener* AudioSource = nullptr;
  std::string PictureLink;
  int ServerVersion = 0;
  std::string GameLink;
  std::string Video;
  int RewardRepeat_Intervall = 0;
  int StartRewardShowUp = 0;
  int DownloadCounterInt = 0;
  int RecievedReward = 0;
  int collectedVersion = 0;
  std::string VideoLink;
  int HowOftenToShowInGeneral = 0;
  eng::GameObject* SpecialOfferBtn = nullptr;
  eng::GameObject* VideoPlayerGO = nullptr;
  std::string android_id;
  eng::GameObject* VideoBorderGO = nullptr;
  std::string DL_FileName = "Reward.png";
  std::string docPath;

  static constexpr const char* kDownloaderName = "Picture_Movie_Downloader";

  void Start() override;
  void Upate_CollectedVersion();
  void UpdateRecievedReward();
  void DownloadNewGame();
  void showVideo();
  void showPicture();
  void HideRewardPanel();

  // Forgets which received-reward reports this run has sent (tests).
  static void ResetRun();

 private:
  eng::Routine CheckForRewards();
  void StartDownloads(bool persistent, const std::string& mediumLink, const std::string& pictureLink);
  eng::HttpRequest www_;
};
