#pragma once
// The wire format of the game server (docs/game-server-protocol.md): endpoint paths, the form of
// every request (encoded by platform/FormEncoding.h), the reply markers, the two split rules for glued arrays and the redaction of log
// lines. Free of engine includes: the game server links this file too.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace online {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Endpoint names: the part of the path between "/boxing/" and ".php".
namespace endpoint {
inline constexpr std::string_view kGet = "get";
inline constexpr std::string_view kUpload = "upload";
inline constexpr std::string_view kDeveloper = "mp_developer";
inline constexpr std::string_view kMisc = "mp_misc";
inline constexpr std::string_view kSign = "mp_sign";
inline constexpr std::string_view kUpdateUser = "mp_update_user";
inline constexpr std::string_view kGetRewards = "mp_get_rewards";
inline constexpr std::string_view kClashGetRewards = "cwl_get_rewards";
inline constexpr std::string_view kClaimReward = "mp_claim_reward";
inline constexpr std::string_view kClashClaimReward = "cwl_claim_reward";
inline constexpr std::string_view kLadderRewards = "mp_get_ladder_rewards";
inline constexpr std::string_view kLadder = "mp_get";
inline constexpr std::string_view kLadderAllTime = "mp_get_all_time";
inline constexpr std::string_view kClashDaily = "cwl_get_daily_leaderboard";
inline constexpr std::string_view kClashWeekly = "cwl_get_weekly_leaderboard";
inline constexpr std::string_view kClashAllTime = "cwl_get_all_time_leaderboard";
inline constexpr std::string_view kClashMenu = "cwl_main_menu";
inline constexpr std::string_view kRandomName = "mp_random";
inline constexpr std::string_view kFight = "mp_fight";
inline constexpr std::string_view kBeltFight = "mp_belt_fight";
inline constexpr std::string_view kClashFight = "cwl_fight";
inline constexpr std::string_view kClaimAffiliate = "claim_affiliate";
}  // namespace endpoint

// "/boxing/" + name + ".php"
std::string EndpointPath(std::string_view name);

// Reply markers, spelled as the server sends them.
namespace marker {
inline constexpr std::string_view kNoCopy = "User does not exists";
inline constexpr std::string_view kNoAccount = "device cant be empty";
inline constexpr std::string_view kRegistered = "registered";
inline constexpr std::string_view kAccountExists = "Username, deviceID or email exists";
inline constexpr std::string_view kFillAllFields = "You have to fill all fields";
inline constexpr std::string_view kEmailExists = "Email already exists";
inline constexpr std::string_view kUsernameExists = "Username already exists";
inline constexpr std::string_view kUpdated = "updated";
inline constexpr std::string_view kNoRewards = "device id not found or user has 0 rewards to claim";
// The two ladder markers are looked for anywhere in a reply.
inline constexpr std::string_view kNoMatches = "No matches";
inline constexpr std::string_view kEmptyLadder = "There are no matches in this ladder";
}  // namespace marker

// Equality with the whole reply (every marker but the two ladder ones).
bool IsMarker(std::string_view reply, std::string_view marker);
// Containment (the two ladder markers).
bool HasMarker(std::string_view reply, std::string_view marker);

// Request forms, fields in the order the server reads them. `device` is the device identifier,
// `userId` the account id; integers go as decimal text.
enum class ProfileEdit { Username, Email, FighterName };
FormFields GetForm(std::string_view device);
FormFields UploadForm(std::string_view device, std::string_view gameProgress, std::string_view fighters,
                      std::string_view others);
FormFields DeveloperForm(std::string_view device);
FormFields VersionForm(std::string_view device);
FormFields LoginForm(std::string_view device);
FormFields RegistrationForm(std::string_view device, std::string_view username, std::string_view email);
FormFields UpdateUserForm(std::string_view device, ProfileEdit edit, std::string_view value);
FormFields RewardsForm(std::string_view device, std::string_view ladder);  // also cwl_get_rewards
FormFields ClaimForm(std::string_view device, std::span<const std::int32_t> rewardIds);
FormFields LadderForm(std::string_view username, std::string_view ladder);
FormFields AllTimeLadderForm(std::string_view username);
FormFields ClashAccountForm(std::int32_t userId, std::string_view device);  // legends ladders and menu
FormFields FightForm(std::int32_t userId, int fightStatus, int mxp, std::string_view device);
FormFields BeltFightForm(std::int32_t userId, std::string_view device);
FormFields ClashFightForm(std::int32_t userId, bool won, std::string_view category, std::string_view device);
FormFields AffiliateForm(std::string_view device);

// Reward ids of a claim: each id as decimal text followed by ",", the last one too.
std::string RewardIds(std::span<const std::int32_t> ids);

// Closing-bracket split: the text cut after every "]" that ends an array (outside JSON strings,
// bracket depth back to 0, or a stray "]" at depth 0), a "]" appended to the rest. Two arrays give
// three pieces, the last one "]". An empty text gives the one piece "]".
std::vector<std::string> SplitClosingBracket(std::string_view text);
// Bracket-pair split: the text cut at every "][" between two arrays (outside JSON strings, depth 0),
// empty pieces dropped; the first piece gets its "]" back, the last its "[", the ones between both.
// A text with no such pair is one piece, unchanged; an empty text gives none.
std::vector<std::string> SplitBracketPair(std::string_view text);

// Whether a host name is the loopback (127.0.0.0/8, ::1, localhost): the only place plain http goes.
bool IsLoopbackHost(std::string_view host);

// A log line with every secret masked as "[hidden]": the `known` values (the device identifier),
// the values of the fields DeviceID, boxing_device_id, email, GameProgress, Fighters and Others in
// form bodies and JSON, e-mail addresses, and runs of 16 or more hexadecimal digits.
std::string RedactForLog(std::string_view line, std::span<const std::string> known = {});

}  // namespace online
