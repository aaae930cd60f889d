#pragma once
// The cross-promotion reward server's reply and rules, engine-free. A reply is fields each ended
// by "@": installed version, promoted version, game link, "true" for a video, repeat interval,
// first show, received reward, picture link, shows per version, medium link. A number that does
// not parse reads as 0; text after the last "@" and fields past the tenth are ignored.
#include <string>
#include <string_view>

namespace online {

struct RewardReply {
  int collectedVersion = 0;
  int ServerVersion = 0;
  std::string GameLink;
  std::string Video;
  int RewardRepeat_Intervall = 0;
  int StartRewardShowUp = 0;
  int RecievedReward = 0;
  std::string PictureLink;
  int HowOftenToShowInGeneral = 0;
  std::string VideoLink;
  int fields = 0;  // fields read

  bool IsVideo() const { return Video == "true"; }
};

// Reads at most `maxFields` fields.
RewardReply ReadRewardReply(std::string_view text, int maxFields = 10);

// Whether the promotion is due at show count `count`: at the first show, or at every whole
// multiple of the interval (an interval of 0 only at count 0, of -1 always).
bool PromotionDue(int count, int firstShow, int interval);

enum class RewardStep { Nothing, ReportReceived, Show, ReportInstalled };
// What a check does with a reply, for a build of version `thisVersion`.
RewardStep DecideRewardStep(const RewardReply& reply, int thisVersion);

}  // namespace online
