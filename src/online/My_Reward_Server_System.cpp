/*
 * Asks the reward server at Start what to do, copies the answer into the component's fields and
 * carries out the one step chosen from it. The steps read those fields, not the reply, so they
 * depend on CheckForRewards having filled them. A promotion is shown if its medium is marked as
 * present for the promoted version, and otherwise a downloader is started. Preferences carry the
 * markers and show counters from run to run, while the list of sent reports lasts only as long as
 * the process.
 */
#include "online/My_Reward_Server_System.h"

#include <set>
#include <utility>

#include "online/Movie_Picutre_Downloader.h"
#include "online/RewardServer.h"
#include "online/RewardServerReply.h"
#include "platform/AudioListener.h"
#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PngImage.h"
#include "platform/PrefStore.h"
#include "platform/Sprite.h"
#include "platform/VideoPlayer.h"
#include "platform/World.h"

namespace {
// A static inside the function outlives the component, so the versions are still known after
// UpdateRecievedReward has reloaded the scene.
std::set<int>& ReceivedReported() {
  static std::set<int> versions;
  return versions;
}

}  // namespace

void My_Reward_Server_System::ResetRun() { ReceivedReported().clear(); }

void My_Reward_Server_System::Start() {
  if (!online::RewardServerOn()) return;
  android_id = online::RewardIdentity();
  // An unreachable server is a failed request: it reads no fields and nothing follows.
  StartRoutine("CheckForRewards", CheckForRewards());
}

eng::Routine My_Reward_Server_System::CheckForRewards() {
  // Kept in a member because the wait below looks at it through this on each check.
  www_ = online::PostRewardRequest(THIS_GAME_VERSION);
  if (!www_) co_return;
  co_await eng::Wait::Until([this] { return www_->done; });
  // Leaves before any field is assigned, so a failed request keeps the previous values.
  if (!www_->ok()) {
    eng::Log::Warning("reward server: " + www_->error);
    co_return;
  }
  const online::RewardReply r = online::ReadRewardReply(www_->text);
  // Copied before the switch, since the steps take version, links and limits from the members.
  collectedVersion = r.collectedVersion;
  ServerVersion = r.ServerVersion;
  GameLink = r.GameLink;
  Video = r.Video;
  RewardRepeat_Intervall = r.RewardRepeat_Intervall;
  StartRewardShowUp = r.StartRewardShowUp;
  RecievedReward = r.RecievedReward;
  PictureLink = r.PictureLink;
  HowOftenToShowInGeneral = r.HowOftenToShowInGeneral;
  VideoLink = r.VideoLink;
  // Adds up the number of fields read over all replies instead of holding the last one.
  DownloadCounterInt += r.fields;
  // One reply leads to at most one step.
  switch (online::DecideRewardStep(r, THIS_GAME_VERSION)) {
    case online::RewardStep::ReportReceived: UpdateRecievedReward(); break;
    case online::RewardStep::Show: DownloadNewGame(); break;
    case online::RewardStep::ReportInstalled: Upate_CollectedVersion(); break;
    case online::RewardStep::Nothing: break;
  }
}

// Posts this build's own version, where UpdateRecievedReward posts the promoted one. The reply is
// not awaited or read.
void My_Reward_Server_System::Upate_CollectedVersion() { online::PostRewardRequest(THIS_GAME_VERSION); }

// The version is noted before the reload, which is what stops a loop: for version 7 the first
// insert succeeds, reports and reloads, and the next pass finds 7 in the set and returns.
void My_Reward_Server_System::UpdateRecievedReward() {
  // The reloaded scene asks again and gets the same answer until the server has the report.
  if (!ReceivedReported().insert(ServerVersion).second) return;
  online::PostRewardRequest(ServerVersion);  // the client finishes it after this scene is gone
  eng::World& world = gameObject()->world();
  world.LoadScene(world.ActiveSceneName());
}

void My_Reward_Server_System::DownloadNewGame() {
  DL_FileName = Movie_Picutre_Downloader::kPictureFile;
  docPath = (eng::DataFolder::Path() / DL_FileName).string();
  // Depends only on a picture file being on disk, not on whether a promotion is due this time.
  if (eng::DataFiles::IsFile(DL_FileName) && SpecialOfferBtn) Show(SpecialOfferBtn, true);
  // The server's value is text, and only exactly "true" selects video; anything else, empty
  // included, means picture.
  const bool video = Video == "true";
  const std::string v = std::to_string(ServerVersion);
  // The version is part of the key and also the expected value: for video version 12,
  // "Video_Created_With_ServerVersion12" must hold 12. A newly promoted version therefore starts
  // without a marker.
  const int marker = eng::Prefs::GetInt((video ? "Video_Created_With_ServerVersion" : "Picture_Created_With_ServerVersion") + v);
  if (marker == ServerVersion) {
    // Two counters work together: this one sets the rhythm across versions, and the one below
    // limits how often a single version is shown.
    const int c = eng::Prefs::GetInt("RewardShowCounter_Local");
    if (online::PromotionDue(c, StartRewardShowUp, RewardRepeat_Intervall)) {
      const std::string key = "CurrentServerVersionShowCounter" + v;
      const int s = eng::Prefs::GetInt(key);
      // s is the number of earlier showings. With a limit of 3, the values 0, 1 and 2 pass and 3
      // does not.
      if (s + 1 <= HowOftenToShowInGeneral) {
        eng::Prefs::SetInt(key, s + 1);
        if (video) {
          showVideo();
        } else {
          // showPicture switches on only the image, so the panel is opened here; showVideo opens
          // it itself.
          showPicture();
          Show(RewardPannelGO, true);
        }
      }
    }
    // Advances even when nothing was shown, because PromotionDue measures the rhythm by it.
    // Counting only showings would leave it stuck at a value that is not due.
    eng::Prefs::SetInt("RewardShowCounter_Local", c + 1);
    return;
  }
  // One downloader per run: while it exists the medium is on its way.
  if (gameObject()->world().Find(kDownloaderName)) return;
  if (video)
    StartDownloads(true, VideoLink, PictureLink);
  else
    StartDownloads(true, VideoLink, "");
}

// Creates a downloader object from the template and starts it for the current version. A video
// promotion fetches two files, the video and a picture; a picture promotion takes mediumLink as
// its picture and ignores pictureLink.
void My_Reward_Server_System::StartDownloads(bool persistent, const std::string& mediumLink,
                                             const std::string& pictureLink) {
  if (!DL_BackgroundGO) {
    eng::Log::Warning("reward server: no downloader template");
    return;
  }
  eng::GameObject* go = gameObject()->world().Instantiate(*DL_BackgroundGO);
  // This name is what DownloadNewGame searches for, so only a persistent downloader holds back
  // further ones.
  if (persistent) go->name = kDownloaderName;
  auto* downloader = go->GetComponent<Movie_Picutre_Downloader>();
  if (!downloader) return;
  const bool video = Video == "true";
  if (video) downloader->Start_Download_WithDelay_Video(mediumLink, ServerVersion);
  downloader->Start_Download_WithDelay_Picture(video ? pictureLink : mediumLink, ServerVersion);
}

// Plays the file from the data folder if it is there. Otherwise the panel stays closed and a
// download is started.
void My_Reward_Server_System::showVideo() {
  if (eng::DataFiles::IsFile(Movie_Picutre_Downloader::kVideoFile)) {
    if (VideoPlayerGO) {
      if (auto* player = VideoPlayerGO->GetComponent<eng::VideoPlayer>()) {
        // The address has to be set before Play, which starts from it.
        player->url = (eng::DataFolder::Path() / Movie_Picutre_Downloader::kVideoFile).string();
        player->Play();
      }
    }
    Show(VideoPlayerGO, true);
    // Picture and video take turns on the same panel, so an image left from an earlier showing is
    // hidden.
    Show(RewardImage, false);
    Show(VideoBorderGO, true);
    Show(RewardPannelGO, true);
    if (AudioSource) AudioSource->SetEnabled(false);
    return;
  }
  StartDownloads(false, VideoLink, VideoLink);
}

void My_Reward_Server_System::showPicture() {
  docPath = (eng::DataFolder::Path() / Movie_Picutre_Downloader::kPictureFile).string();
  if (!eng::DataFiles::IsFile(Movie_Picutre_Downloader::kPictureFile)) {
    StartDownloads(false, VideoLink, VideoLink);
    return;
  }
  eng::PngImage picture;
  std::string error;
  // Decoded first to learn the size and to catch an unreadable file, which ends here with the
  // image object untouched.
  if (!picture.Read(docPath, error)) {
    eng::Log::Warning("promotion picture not shown: " + error);
    return;
  }
  // The sprite gets the picture's own width and height, and is registered under its full path.
  if (RewardImage) {
    if (auto* image = RewardImage->GetComponent<eng::Image>())
      image->sprite = eng::Sprites::Add(docPath, static_cast<float>(picture.width), static_cast<float>(picture.height));
  }
  Show(RewardImage, true);
}

// Serves both kinds of promotion. The player is stopped as well as hidden from view, and the
// listener is enabled even after a picture, which never switched it off.
void My_Reward_Server_System::HideRewardPanel() {
  Show(RewardPannelGO, false);
  if (VideoPlayerGO)
    if (auto* player = VideoPlayerGO->GetComponent<eng::VideoPlayer>()) player->Stop();
  if (AudioSource) AudioSource->SetEnabled(true);
}

// The quoted names keep the spelling of the members, odd ones included; they are plain strings, so
// a renamed member does not carry them along.
MMA_REGISTER_COMPONENT(My_Reward_Server_System) {
  b.Field("THIS_GAME_VERSION", &My_Reward_Server_System::THIS_GAME_VERSION)
      .Field("RewardPannelGO", &My_Reward_Server_System::RewardPannelGO)
      .Field("RewardImage", &My_Reward_Server_System::RewardImage)
      .Field("DL_BackgroundGO", &My_Reward_Server_System::DL_BackgroundGO)
      .Field("AudioSource", &My_Reward_Server_System::AudioSource)
      .Field("SpecialOfferBtn", &My_Reward_Server_System::SpecialOfferBtn)
      .Field("VideoPlayerGO", &My_Reward_Server_System::VideoPlayerGO)
      .Field("VideoBorderGO", &My_Reward_Server_System::VideoBorderGO)
      .Field("ServerVersion", &My_Reward_Server_System::ServerVersion)
      .Field("collectedVersion", &My_Reward_Server_System::collectedVersion)
      .Field("RecievedReward", &My_Reward_Server_System::RecievedReward)
      .Field("DownloadCounterInt", &My_Reward_Server_System::DownloadCounterInt);
  // showVideo and showPicture are not registered, as they rely on DownloadNewGame to decide
  // whether a showing is due.
  b.Method("Upate_CollectedVersion", &My_Reward_Server_System::Upate_CollectedVersion)
      .Method("UpdateRecievedReward", &My_Reward_Server_System::UpdateRecievedReward)
      .Method("DownloadNewGame", &My_Reward_Server_System::DownloadNewGame)
      .Method("HideRewardPanel", &My_Reward_Server_System::HideRewardPanel);
}
