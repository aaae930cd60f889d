/*
 * Answers the game's HTTP requests from the store. Mount ties endpoints to handlers through Route,
 * whose closure parses the form, plays a scripted fault if there is one, asks the rate limiter,
 * runs the handler and logs the outcome. Handlers check their fields, hash the device identifier
 * for the store and turn its answer into a marker text or JSON. They throw BadRequest for a 400;
 * other standard exceptions become a 500. The closures keep a pointer to the GameServer, so it
 * must outlive the HTTP server's use of them.
 */
#include "GameServer.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "Crypto.h"
#include "online/ServerProtocol.h"
#include "online/wire/AccountRules.h"
#include "online/wire/BackupShape.h"

namespace server {

namespace {

namespace wire = online::wire;
// Keys in the order the protocol lists them.
using json = nlohmann::ordered_json;

namespace marker = online::marker;
namespace endpoint = online::endpoint;

// Shared by all request threads, so that two log lines never mix on the error stream.
std::mutex logMutex;

void LogLine(const std::string& line) {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::lock_guard lock(logMutex);
  std::cerr << UtcText(ms) << " " << line << std::endl;
}

// The body is copied into the reply, so a view of a short-lived string will do.
void Text(httplib::Response& res, std::string_view body, int status = 200) {
  res.status = status;
  res.set_content(std::string(body), "text/plain; charset=utf-8");
}

// JSON with any broken UTF-8 replaced, though the checks keep it out of the store.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

void Json(httplib::Response& res, const json& j) {
  res.status = 200;
  res.set_content(Dump(j), "application/json");
}

// A form field, absent when missing; a field sent twice is refused.
std::optional<std::string> Field(const Form& req, const char* name) {
  if (req.Count(name) > 1) throw BadRequest{std::string("field ") + name + " sent twice"};
  return req.Value(name);
}

// Missing and empty read alike here; a handler that must tell them apart calls Field.
std::string FieldOr(const Form& req, const char* name) { return Field(req, name).value_or(""); }

// The device field of the request: empty when missing, refused when not a device identifier.
std::string DeviceField(const Form& req, const char* name) {
  const std::string id = FieldOr(req, name);
  if (!id.empty() && !wire::IsValidDeviceId(id)) throw BadRequest{std::string("malformed ") + name};
  return id;
}

// The reply to a result post (the game does not read it; it tells a support log what happened).
std::string_view ResultReply(FightResult r) {
  // NotOwner leaves the switch for the "refused" after it, as would a value without a case.
  switch (r) {
    case FightResult::Counted:
      return "ok";
    case FightResult::TooSoon:
      return "too soon";
    case FightResult::NoBeltFight:
      return "no belt fight";
    case FightResult::NotOwner:
      break;
  }
  return "refused";
}

}  // namespace

// faults may be null, which turns scripted faults off; when given, it must outlive this object.
GameServer::GameServer(Store& store, ServerLimits limits, Faults* faults)
    : store_(store), limits_(limits), faults_(faults), rate_(limits.ratePerMinute) {}

// The factor of 4 leaves room for the server's own answer: with a bound of 100 bytes, a body of
// 300 still reaches Route's reader and gets its 400, while one of 500 is stopped by the library.
void GameServer::Mount(httplib::Server& http) {
  // The library turns away only the grossly over-size; the handlers' own bound answers 400.
  http.set_payload_max_length(limits_.maxBodyBytes * 4);
  Route(http, endpoint::kGet, false, &GameServer::Get);
  Route(http, endpoint::kUpload, false, &GameServer::Upload);
  Route(http, endpoint::kSign, false, &GameServer::Sign);
  Route(http, endpoint::kUpdateUser, false, &GameServer::UpdateUser);
  Route(http, endpoint::kMisc, false, &GameServer::Misc);
  Route(http, endpoint::kDeveloper, false, &GameServer::Developer);
  // Mounted as GET, so it is run with an empty body and its handler reads no fields.
  Route(http, endpoint::kRandomName, true, &GameServer::Random);
  Route(http, endpoint::kFight, false, &GameServer::Fight);
  Route(http, endpoint::kBeltFight, false, &GameServer::BeltFight);
  MountLadders(http);
  Route(http, endpoint::kClaimAffiliate, false, &GameServer::Affiliate);
}

// Registers one closure for the endpoint. The label is copied into a string because name is only a
// view, which may be gone by the time a request comes in.
void GameServer::Route(httplib::Server& http, std::string_view name, bool get, Handler handler) {
  auto run = [this, label = std::string(name), handler](const httplib::Request& req, httplib::Response& res,
                                                        const std::string& body) {
    Form form;
    // The result is kept and acted on only inside the try below, so a malformed form still passes
    // the fault and rate steps and gets a log line. Fields decoded before the break can still name
    // the device.
    const bool parsed = form.Parse(body);
    // Rate and logs go by a short code of the device, never by the identifier itself.
    const std::string device = form.Value("DeviceID").value_or(form.Value("boxing_device_id").value_or(""));
    // The identifier is not validated yet; SupportCode hashes whatever text is there, so the text
    // itself stays out of the label. Requests without one go by peer address and share that
    // address's allowance.
    const std::string who = device.empty() ? "peer " + req.remote_addr : "device " + SupportCode(device);
    if (faults_) {
      // Taken before the rate limiter is asked, so a scripted reply uses up no allowance. A fault
      // that only delays falls through to the limiter and the real handler.
      if (const auto fault = faults_->Take(label)) {
        // Take has released its mutex by now, so the sleep holds up this request and not other
        // endpoints' lookups.
        if (fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        if (fault->ReplacesReply()) {
          LogLine(label + " " + who + ": scripted fault");
          if (fault->drop) {
            // Sixteen bytes are promised and the provider fails on its first call, so the headers
            // go out and the connection ends without the body.
            res.set_content_provider(16, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
          }
          Text(res, fault->body.value_or(""), fault->status.value_or(200));
          return;
        }
      }
    }
    if (!rate_.Allow(who)) {
      Text(res, "too many requests", 429);
      LogLine(label + " " + who + ": 429 rate limit");
      return;
    }
    try {
      if (!parsed) throw BadRequest{"malformed form"};
      (this->*handler)(form, res);
    } catch (const BadRequest& bad) {
      // The reason goes to the client, and the request still gets the usual log line at the end.
      Text(res, bad.why, 400);
    } catch (const std::exception& e) {
      // The exception's text goes to the log only; the client gets a fixed message.
      LogLine(label + " " + who + ": " + e.what());
      Text(res, "server error", 500);
    }
    LogLine(label + " " + who + ": " + std::to_string(res.status) + ", " + std::to_string(res.body.size()) + " bytes");
  };
  const std::string path = online::EndpointPath(name);
  if (get) {
    http.Get(path, [run](const httplib::Request& req, httplib::Response& res) { run(req, res, ""); });
    return;
  }
  // The body is read here, within the server's own bound (the library refuses a larger one first).
  const std::size_t maxBody = limits_.maxBodyBytes;
  http.Post(path, [run, maxBody, label = std::string(name)](const httplib::Request& req, httplib::Response& res,
                                                            const httplib::ContentReader& reader) {
    std::string body;
    // Returning false ends the read, so the body in memory passes the bound by one chunk at most:
    // with a bound of 10 and chunks of 6 bytes, the second makes 12 and stops it.
    const bool whole = reader([&](const char* data, std::size_t n) {
      body.append(data, n);
      return body.size() <= maxBody;
    });
    // This answer comes before run, so no scripted fault is used up and the limiter is not asked.
    // The log names the peer because the device field sits in the body that was given up.
    if (!whole) {
      LogLine(label + " peer " + req.remote_addr + ": 400, body over " + std::to_string(maxBody) + " bytes");
      return Text(res, "body too large", 400);
    }
    run(req, res, body);
  });
}

void GameServer::Get(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "DeviceID");
  if (FieldOr(req, "value") != "ALL") throw BadRequest{"value must be ALL"};
  // A missing device reads as one without a copy; a malformed one has already been refused with a
  // 400 by DeviceField.
  if (device.empty()) return Text(res, marker::kNoCopy);
  const auto copy = store_.LatestCopy(DeviceHash(device));
  if (!copy) return Text(res, marker::kNoCopy);
  // The caller's own identifier comes back: the game takes a non-empty DeviceID as "there is a copy".
  Json(res, json::array({{{"DeviceID", device},
                          {"GameProgress", copy->gameProgress},
                          {"Fighters", copy->fighters},
                          {"Others", copy->others}}}));
}

void GameServer::Upload(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "DeviceID");
  const auto gameProgress = Field(req, "GameProgress"), fighters = Field(req, "Fighters"),
             others = Field(req, "Others");
  // Only the device must be non-empty. The three parts have to be present, but an empty one passes
  // here and is left to CheckBackupShape.
  if (device.empty() || !gameProgress || !fighters || !others) throw BadRequest{"missing field"};
  // An empty string from CheckBackupShape means the parts are acceptable; any other text is the
  // reason sent back with the 400.
  if (std::string why = wire::CheckBackupShape(*gameProgress, *fighters, *others); !why.empty()) throw BadRequest{why};
  store_.PutCopy(DeviceHash(device), *gameProgress, *fighters, *others, limits_.keepCopies);
  Text(res, "uploaded");
}

// One endpoint serves both login and registration; login is looked at first and wins when both
// fields are sent.
void GameServer::Sign(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "boxing_device_id");
  if (FieldOr(req, "login") == "login") {
    // Without a device the store is not asked, and the reply is the same as for a device that has
    // no account.
    const auto account = device.empty() ? std::nullopt : store_.AccountByDevice(DeviceHash(device));
    if (!account) return Text(res, marker::kNoAccount);
    const json rank = json::array({{{"rank", std::to_string(store_.Rank(*account))}}});
    const json info = json::array({{{"id", account->id},
                                    {"boxing_device_id", device},
                                    {"username", account->username},
                                    {"email", account->email},
                                    {"fighter_name", account->fighterName},
                                    {"belts_won", std::to_string(account->beltsWon)},
                                    {"total_wins", account->totalWins},
                                    {"total_lost", account->totalLost},
                                    {"total_mxp", account->totalMxp}}});
    res.status = 200;
    // The reply is two JSON arrays back to back, like [{"rank":"3"}][{"id":7}] with the other
    // fields after the id. That is not one JSON document, so Json cannot send it, and joining the
    // two would change what the client reads.
    res.set_content(Dump(rank) + Dump(info), "application/json");
    return;
  }
  if (FieldOr(req, "registration") != "registration") return Text(res, marker::kFillAllFields);
  const std::string username = FieldOr(req, "username"), email = FieldOr(req, "email");
  if (device.empty() || !wire::IsValidUsername(username) || !wire::IsValidEmail(email))
    return Text(res, marker::kFillAllFields);
  const WriteResult r = store_.Register(DeviceHash(device), username, email);
  // Whatever stopped the registration, the client is told that the account exists.
  Text(res, r == WriteResult::Done ? marker::kRegistered : marker::kAccountExists);
}

void GameServer::UpdateUser(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "boxing_device_id");
  const auto username = Field(req, "username"), email = Field(req, "email"), fighter = Field(req, "fighter_name");
  // Each !! turns "was sent" into 0 or 1, so the sum demands exactly one change a request: a
  // username with an email makes 2 and is refused. A field sent empty counts as sent and goes on
  // to its validity check.
  if (device.empty() || (!!username + !!email + !!fighter) != 1) return Text(res, marker::kFillAllFields);
  const std::string hash = DeviceHash(device);
  WriteResult r = WriteResult::NoAccount;
  // The text for WriteResult::Taken; only the email branch has to replace it.
  std::string_view taken = marker::kUsernameExists;
  if (username) {
    if (!wire::IsValidUsername(*username)) return Text(res, marker::kFillAllFields);
    r = store_.ChangeUsername(hash, *username);
  } else if (email) {
    if (!wire::IsValidEmail(*email)) return Text(res, marker::kFillAllFields);
    r = store_.ChangeEmail(hash, *email);
    taken = marker::kEmailExists;
  } else {
    if (!wire::IsValidFighterName(*fighter)) return Text(res, marker::kFillAllFields);
    r = store_.ChangeFighterName(hash, *fighter);
  }
  // Done and Taken have their own texts; a device without an account gets the same reply as a
  // badly filled form.
  Text(res, r == WriteResult::Done ? marker::kUpdated : r == WriteResult::Taken ? taken : marker::kFillAllFields);
}

void GameServer::Misc(const Form& req, httplib::Response& res) {
  // The value is not used; the call is here for its throw, so a malformed identifier gets a 400.
  DeviceField(req, "boxing_device_id");
  const std::string type = FieldOr(req, "type");
  // Only this one type is looked up, so asking for another name gives an empty array even if
  // something is published under it. The value is the one the admin command set-version publishes.
  const auto value = type == "game_version" ? store_.Published("game_version") : std::nullopt;
  if (!value) return Json(res, json::array());
  Json(res, json::array({{{"type", type}, {"value", *value}}}));
}

void GameServer::Developer(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "boxing_device_id");
  // A missing device gets "0" without a store lookup.
  Text(res, !device.empty() && store_.IsDeveloper(DeviceHash(device)) ? "1" : "0");
}

void GameServer::Random(const Form&, httplib::Response& res) {
  const auto name = store_.RandomUsername();
  // With no name to offer, the reply is an empty array and not an error.
  Json(res, name ? json::array({{{"username", *name}}}) : json::array());
}

void GameServer::Fight(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "boxing_device_id");
  // A missing field arrives as an empty string, which WholeNumber turns into no value, so missing
  // and malformed numbers both end in the 400 below.
  const auto account = WholeNumber(FieldOr(req, "mpb_user_id"));
  const auto status = WholeNumber(FieldOr(req, "fight_status"));
  const auto mxp = WholeNumber(FieldOr(req, "mxp"));
  if (!account || !status || !mxp || (*status != 0 && *status != 1)) throw BadRequest{"malformed result"};
  if (device.empty()) return Text(res, "refused");
  // An odd amount is bounded, not refused: with a maxMxp of 500, 900 counts as 500 and -20 as 0.
  // maxMxp must not be negative, as std::clamp needs its bounds in order.
  const std::int64_t counted = std::clamp<std::int64_t>(*mxp, 0, limits_.maxMxp);
  // The interval is set in seconds and passed in milliseconds, 30 becoming 30000; widening it
  // first keeps the product in 64 bits.
  Text(res, ResultReply(store_.RecordFight(*account, DeviceHash(device), *status == 1, counted,
                                           std::int64_t{limits_.resultIntervalS} * 1000)));
}

void GameServer::BeltFight(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "boxing_device_id");
  const auto account = WholeNumber(FieldOr(req, "mpb_user_id"));
  if (!account || FieldOr(req, "belt_fight") != "1") throw BadRequest{"malformed belt result"};
  if (device.empty()) return Text(res, "refused");
  // The account number is the client's own claim, so the device hash goes with it and the store
  // can answer NotOwner, which reads "refused".
  Text(res, ResultReply(store_.RecordBelt(*account, DeviceHash(device))));
}

// One record per booking paid now; nothing to pay reads as one record without an amount.
void GameServer::Affiliate(const Form& req, httplib::Response& res) {
  const std::string device = DeviceField(req, "boxing_device_id");
  if (device.empty()) throw BadRequest{"no device"};
  // The code finds the bookings, since BookOfferGold files them under it.
  const auto amounts = store_.ClaimOfferGold(SupportCode(device), DeviceHash(device));
  json reply = json::array();
  // Payments of 50 and 20 give [{"total_reward":50},{"total_reward":20}]; none gives
  // [{"total_reward":null}].
  for (const std::int64_t amount : amounts) reply.push_back({{"total_reward", amount}});
  if (reply.empty()) reply.push_back({{"total_reward", nullptr}});
  // Logged once the claim has returned and before the reply is built, so the log shows the payment
  // even if the reply is lost on its way.
  if (!amounts.empty())
    LogLine("claim_affiliate device " + SupportCode(device) + ": paid " + std::to_string(amounts.size()) +
            " booking(s)");
  Json(res, reply);
}

}  // namespace server
