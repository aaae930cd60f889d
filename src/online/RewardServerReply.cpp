/*
 * Cuts a reply into numbered fields and turns the numbers into decisions, without any state of its
 * own. ReadRewardReply fills the struct that DecideRewardStep compares with the running build;
 * PromotionDue works from show counts alone.
 */
#include "online/RewardServerReply.h"

#include <charconv>

namespace online {

namespace {
int Number(std::string_view s) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole field has to be a number in int range; "12a", " 12" and an empty field all give 0.
  return (r.ec == std::errc() && r.ptr == s.data() + s.size()) ? v : 0;
}
}  // namespace

RewardReply ReadRewardReply(std::string_view text, int maxFields) {
  RewardReply r;
  std::size_t start = 0;
  while (r.fields < maxFields) {
    const std::size_t at = text.find('@', start);
    // "3@5@x" sets collectedVersion 3 and ServerVersion 5, and x is dropped for want of an "@".
    if (at == std::string_view::npos) break;
    const std::string_view f = text.substr(start, at - start);
    start = at + 1;
    switch (++r.fields) {
      case 1: r.collectedVersion = Number(f); break;
      case 2: r.ServerVersion = Number(f); break;
      case 3: r.GameLink = f; break;
      case 4: r.Video = f; break;
      case 5: r.RewardRepeat_Intervall = Number(f); break;
      case 6: r.StartRewardShowUp = Number(f); break;
      case 7: r.RecievedReward = Number(f); break;
      case 8: r.PictureLink = f; break;
      case 9: r.HowOftenToShowInGeneral = Number(f); break;
      case 10: r.VideoLink = f; break;
      default: break;
    }
  }
  return r;
}

bool PromotionDue(int count, int firstShow, int interval) {
  if (count == firstShow) return true;
  // Handled apart because a remainder by zero is undefined.
  if (interval == 0) return count == 0;
  return count % interval == 0;
}

RewardStep DecideRewardStep(const RewardReply& reply, int thisVersion) {
  // For build 3 and ServerVersion 5, collectedVersion 4 gives Show and 5 gives ReportReceived;
  // once RecievedReward is 5 neither happens.
  if (reply.ServerVersion > thisVersion && reply.RecievedReward < reply.ServerVersion)
    return reply.ServerVersion == reply.collectedVersion ? RewardStep::ReportReceived : RewardStep::Show;
  if (reply.ServerVersion == thisVersion && reply.collectedVersion < reply.ServerVersion)
    return RewardStep::ReportInstalled;
  return RewardStep::Nothing;
}

}  // namespace online
