#pragma once
// The analytics service, local only: events go to JSON lines in the data folder file
// "analytics.jsonl", one object per event ({"t": UTC time, "event": name, parameter: value}),
// never anywhere else. Nothing is written while collection is off, which it is until the player
// turns it on in the options (preference "Options_AnalyticsSetting" 1). The file is bounded by the
// setting AnalyticsMaxBytes: a line that would pass it moves the file to "analytics.1.jsonl"
// (replacing the older one) and starts a new one. Events carry names the game chooses, never an
// identifier; values are cut to 128 bytes.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Analytics {
 public:
  static constexpr const char* kCollectionKey = "Options_AnalyticsSetting";
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kOldFileName = "analytics.1.jsonl";
  static constexpr const char* kEventJoinGroup = "join_group";
  static constexpr const char* kParameterGroupId = "group_id";

  enum class Dependencies { Available, Missing };
  // The local sink needs nothing; answers at once.
  static void CheckAndFixDependencies(const std::function<void(Dependencies)>& done);
  static const char* Name(Dependencies status);

  static bool CollectionEnabled();
  static void SetCollectionEnabled(bool on);
  // False when collection is off or the line could not be written.
  static bool LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
};

}  // namespace eng
