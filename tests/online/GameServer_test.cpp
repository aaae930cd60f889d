/*
 * Checks the client side of the game server protocol: the exact form bodies sent, how replies and
 * faults are read, which addresses are allowed and what reaches the log. Asker runs a request
 * inside a timed routine, as game code does, and the fixture's Ask starts it and advances frames
 * or just the HTTP client until the reply is there. The resulting ServerReply then goes to the
 * reader functions, which turn it into a state and records. Server, settings and log listener are
 * set up for each test, while requests nobody waits for need Drain before they are counted.
 */
#include "online/GameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/LogPanel.h"
#include "online/ServerReplies.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Resources.h"
#include "support/LoopbackServer.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using online::ReplyState;

constexpr const char* kDevice = "feedc0de12345678";
constexpr float kFrame = 1.0f / 60.0f;

// Sends one request from a timed routine and keeps what the routine got back.
class Asker : public eng::Component {
  MMA_COMPONENT(Asker)
 public:
  // Empty until the routine has finished; Ask loops on it.
  std::optional<online::ServerReply> got;
  // Weak on purpose: the test can see whether the request is done, or has been released, without
  // keeping the reply alive itself.
  std::weak_ptr<const eng::HttpReply> watch;

  // The parameters are taken by value because the routine suspends, and references to the caller's
  // temporaries could dangle by the time it resumes.
  eng::Routine Ask(std::string endpointName, online::FormFields fields, bool get, float look) {
    online::ServerRequest request =
        get ? online::GameServer::Get(endpointName) : online::GameServer::Post(endpointName, fields);
    // Taken before the request is moved into the wait, after which it can no longer be read here.
    watch = request.http;
    // A positive look means one check after that many seconds of game time; 0 means waiting until
    // the reply is complete.
    if (look > 0) {
      got = co_await online::GameServer::LookAfter(std::move(request), look);
    } else {
      got = co_await online::GameServer::Polled(std::move(request));
    }
  }
  // The counter is shared and the routine static, so neither depends on the component still being
  // there. The increment after co_await is reached only if the routine is resumed with its reply.
  static eng::Routine CountWhenDone(std::string endpointName, std::shared_ptr<int> resumed) {
    co_await online::GameServer::Polled(online::GameServer::Post(endpointName, online::DeveloperForm(kDevice)));
    ++*resumed;
  }
};

MMA_REGISTER_COMPONENT(Asker) {}

class GameServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", kDevice);
    // The listener writes into this fixture, so TearDown removes it first, before the shutdown can
    // log into it.
    logId = eng::Log::AddListener([this](const eng::LogLine& l) { logs.push_back(l.text); });
    world = std::make_unique<eng::World>(1);
    asker = world->CreateObject("Asker")->AddComponent<Asker>();
  }
  void TearDown() override {
    eng::Log::RemoveListener(logId);
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }

  // Runs frames until the routine has its reply. With `settle`, game time stands still while the
  // request is in flight, so a one-look wait sees every reply that the server sends at once.
  online::ServerReply Ask(const std::string& name, const online::FormFields& fields, float look, bool get = false,
                          bool settle = true) {
    // Both are reset, or the loop below would take the answer of the previous request for this
    // one.
    asker->got.reset();
    asker->watch.reset();
    asker->StartRoutine(asker->Ask(name, fields, get, look));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!asker->got && std::chrono::steady_clock::now() < deadline) {
      // While the request is in flight only the HTTP client is pumped and no frame is stepped, so
      // game time stands. A look after 0.5 s then finds the reply however slow the machine is.
      // With settle false, frames run on and the look can come first.
      if (const auto http = asker->watch.lock(); settle && http && !http->done) {
        eng::Http::Update();
        std::this_thread::sleep_for(1ms);
        continue;
      }
      world->Step(kFrame);
    }
    EXPECT_TRUE(asker->got.has_value()) << name;
    // A timeout is already recorded as a failure; the default reply lets the caller go on without
    // reading an empty optional.
    return asker->got.value_or(online::ServerReply{});
  }

  // Lets the HTTP client finish whatever is still in flight.
  void Drain() {
    // A real-time limit, since game time does not move here and could not end the loop.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (eng::Http::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
      eng::Http::Update();
      std::this_thread::sleep_for(1ms);
    }
  }

  bool Logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  testsupport::LoopbackServer server;
  std::unique_ptr<eng::World> world;
  Asker* asker = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
};

// ---------------------------------------------------------------------------------------------
// Request bodies

TEST_F(GameServerTest, EveryRequestBodyIsSentAsTheProtocolWritesIt) {
  using namespace online;
  const std::int32_t ids[] = {12, 13};
  const std::string d = kDevice;
  // One row per form: the endpoint, the fields as meant and the body as it must appear on the
  // wire. Form encoding turns a space into + and escapes reserved and non-ASCII bytes, so "Ana &
  // Bo=1+2" becomes "Ana+%26+Bo%3D1%2B2". The reward ids 12 and 13 are joined with a comma after
  // each, the last included, which gives "12%2C13%2C".
  const struct {
    std::string_view name;
    FormFields fields;
    std::string body;
  } cases[] = {
      {endpoint::kGet, GetForm(d), "DeviceID=" + d + "&value=ALL"},
      {endpoint::kUpload, UploadForm(d, "Gold/120/", "_FIGHTER/Ana/", "a b"),
       "DeviceID=" + d + "&GameProgress=Gold%2F120%2F&Fighters=_FIGHTER%2FAna%2F&Others=a+b"},
      {endpoint::kDeveloper, DeveloperForm(d), "boxing_device_id=" + d},
      {endpoint::kMisc, VersionForm(d), "boxing_device_id=" + d + "&type=game_version"},
      {endpoint::kSign, LoginForm(d), "boxing_device_id=" + d + "&login=login"},
      {endpoint::kSign, RegistrationForm(d, "Ana & Bo=1+2", "zo\xC3\xAB@example.com"),
       "boxing_device_id=" + d + "&username=Ana+%26+Bo%3D1%2B2&email=zo%C3%AB%40example.com&registration=registration"},
      {endpoint::kUpdateUser, UpdateUserForm(d, ProfileEdit::Username, "Ana"), "boxing_device_id=" + d + "&username=Ana"},
      {endpoint::kUpdateUser, UpdateUserForm(d, ProfileEdit::Email, "ana@example.com"),
       "boxing_device_id=" + d + "&email=ana%40example.com"},
      {endpoint::kUpdateUser, UpdateUserForm(d, ProfileEdit::FighterName, "Zo\xC3\xAB \xC3\x9Cnal"),
       "boxing_device_id=" + d + "&fighter_name=Zo%C3%AB+%C3%9Cnal"},
      {endpoint::kGetRewards, RewardsForm(d, "all"), "boxing_device_id=" + d + "&ladder=all"},
      {endpoint::kClashGetRewards, RewardsForm(d, "d"), "boxing_device_id=" + d + "&ladder=d"},
      {endpoint::kClaimReward, ClaimForm(d, ids), "boxing_device_id=" + d + "&reward_ids=12%2C13%2C"},
      {endpoint::kClashClaimReward, ClaimForm(d, ids), "boxing_device_id=" + d + "&reward_ids=12%2C13%2C"},
      {endpoint::kLadderRewards, {}, ""},
      {endpoint::kLadder, LadderForm("Ana & Bo", "d"), "username=Ana+%26+Bo&ladder=d"},
      {endpoint::kLadderAllTime, AllTimeLadderForm("Ana"), "username=Ana"},
      {endpoint::kClashDaily, ClashAccountForm(5, d), "mpb_user_id=5&boxing_device_id=" + d},
      {endpoint::kClashWeekly, ClashAccountForm(5, d), "mpb_user_id=5&boxing_device_id=" + d},
      {endpoint::kClashAllTime, ClashAccountForm(5, d), "mpb_user_id=5&boxing_device_id=" + d},
      {endpoint::kClashMenu, ClashAccountForm(-7, d), "mpb_user_id=-7&boxing_device_id=" + d},
      {endpoint::kFight, FightForm(5, 1, 40, d), "mpb_user_id=5&fight_status=1&mxp=40&boxing_device_id=" + d},
      {endpoint::kBeltFight, BeltFightForm(5, d), "mpb_user_id=5&belt_fight=1&boxing_device_id=" + d},
      {endpoint::kClashFight, ClashFightForm(5, true, "GOLD & SILVER=1", d),
       "mpb_user_id=5&fight_status=1&category=GOLD+%26+SILVER%3D1&boxing_device_id=" + d},
      {endpoint::kClaimAffiliate, AffiliateForm(d), "boxing_device_id=" + d},
  };
  // An empty 200 reply is enough, as this test looks at what is sent; ok() does not depend on a
  // body.
  for (const auto& c : cases) server.Reply(EndpointPath(c.name), 200, "");
  for (const auto& c : cases) {
    const std::size_t before = server.RequestCount();
    EXPECT_TRUE(Ask(std::string(c.name), c.fields, 0).ok()) << c.name;
    // Exactly one more request: a repeat or a silent refusal would make the record read next the
    // wrong one.
    ASSERT_EQ(server.RequestCount(), before + 1) << c.name;
    const testsupport::RecordedRequest sent = server.Requests().back();
    EXPECT_EQ(sent.method, "POST") << c.name;
    EXPECT_EQ(sent.path, EndpointPath(c.name));
    EXPECT_EQ(sent.body, c.body) << c.name;
    EXPECT_EQ(sent.fields, c.fields) << c.name;  // decoded back to what was meant
    EXPECT_TRUE(sent.Header("Content-Type").starts_with("application/x-www-form-urlencoded")) << c.name;
  }

  server.Reply(EndpointPath(endpoint::kRandomName), 200, R"([{"username":"Ana"}])");
  // The random name is asked for with GET, so neither a query nor a body may go along.
  const online::ServerReply random = Ask(std::string(endpoint::kRandomName), {}, 0.5f, true);
  const testsupport::RecordedRequest get = server.Requests().back();
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.query, "");
  EXPECT_EQ(get.body, "");
  EXPECT_EQ(online::ReadRandomName(random), "Ana");
}

TEST_F(GameServerTest, TheFightResultsCarryTheStoredAccountAndTheDevice) {
  server.Reply("/boxing/mp_fight.php", 200, "ok");
  server.Reply("/boxing/mp_belt_fight.php", 200, "ok");
  server.Reply("/boxing/cwl_fight.php", 200, "ok");
  // The post functions take just the result; the account and the category come from the
  // preferences, the device from its setting.
  eng::Prefs::SetInt("!MP_USERID", 42);
  eng::Prefs::SetString("!CWL_MATCH", "LW");
  online::PostFight(0, 25);
  online::PostBeltFight();
  online::PostClashFight(false);
  // These posts return at once and nobody waits for their replies, so the HTTP client has to
  // finish before the requests are counted.
  Drain();
  ASSERT_EQ(server.RequestCount(), 3u);
  const std::string d = kDevice;
  EXPECT_EQ(server.RequestsTo("/boxing/mp_fight.php").at(0).body,
            "mpb_user_id=42&fight_status=0&mxp=25&boxing_device_id=" + d);
  EXPECT_EQ(server.RequestsTo("/boxing/mp_belt_fight.php").at(0).body,
            "mpb_user_id=42&belt_fight=1&boxing_device_id=" + d);
  EXPECT_EQ(server.RequestsTo("/boxing/cwl_fight.php").at(0).body,
            "mpb_user_id=42&fight_status=0&category=LW&boxing_device_id=" + d);
  // The fixture's TearDown leaves preferences alone, so the account and category are removed here.
  eng::Prefs::DeleteAll();
}

TEST_F(GameServerTest, AnOnlineFightInTheRunnerPostsItsResultWithTheDevice) {
  server.Reply("/boxing/mp_fight.php", 200, "ok");
  testsupport::TempDir data;
  // The runner gets its settings through the environment, unlike the other tests, which set them
  // in this process.
  setenv("MMA_SETTING_GameServerUrl", server.url().c_str(), 1);
  setenv("MMA_SETTING_DeviceIdOverride", kDevice, 1);
  const testsupport::RunResult run =
      testsupport::RunRunner("--mode Multiplayer --skill 0.9 --data-dir " + data.path().string());
  // Unset before the first ASSERT, which leaves the test on failure and would otherwise leak the
  // variables into later tests.
  unsetenv("MMA_SETTING_GameServerUrl");
  unsetenv("MMA_SETTING_DeviceIdOverride");
  ASSERT_EQ(run.code, 0) << run.output;
  const auto posts = server.RequestsTo("/boxing/mp_fight.php");
  ASSERT_EQ(posts.size(), 1u) << run.output;
  // The last pair is wrapped into a list of one, so that it can be compared as FormFields.
  const std::vector<std::pair<std::string, std::string>> last = {posts[0].fields.back()};
  EXPECT_EQ(last, (online::FormFields{{"boxing_device_id", kDevice}}));
  EXPECT_EQ(posts[0].fields.at(0).first, "mpb_user_id");
  // The identifier belongs in the request but must not be printed by the runner.
  EXPECT_EQ(run.output.find(kDevice), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Faults, endpoint by endpoint

enum Fault { kMarker, kMalformed, kEmptyArray, kEmptyBody, kStatus500, kDropped, kLate, kOverCap };

// Common result for readers of different return types, so that one loop can check them.
struct Outcome {
  ReplyState state;
  std::size_t records;  // what the reader hands over to be stored
};

// Adapts a parsed reply to an Outcome. The count n applies only when the reply was read; otherwise
// it is 0, whatever the value holds.
template <class P>
Outcome Count(const P& parsed, std::size_t n) {
  return {parsed.state, parsed.read() ? n : 0};
}

// One row of the fault table: how to ask an endpoint, what its special reply looks like, and what
// its reader should make of the replies that do arrive.
struct EndpointCase {
  std::string_view name;
  online::FormFields fields;
  // A positive value also decides that the late fault is tried for this endpoint.
  float look;  // 0: polled
  std::string marker;  // the endpoint's marker reply (or a text it does not know)
  // Expected states for kMarker, kMalformed, kEmptyArray, kEmptyBody; failures are all Unreachable.
  ReplyState expected[4];
  // Wraps the endpoint's own reader, so the loop need not know its record type.
  std::function<Outcome(const online::ServerReply&)> read;
};

TEST_F(GameServerTest, EveryReaderSurvivesEveryFaultAndHandsOverNothing) {
  using namespace online;
  using S = ReplyState;
  const std::string d = kDevice;
  // A ladder reply is several arrays back to back; here the middle one carries the notice that
  // there are no matches, and the last, the board, is empty.
  const std::string emptyLadder = R"([{"rank":0}]["No matches","There are no matches in this ladder"][])";
  // The expectations differ where an empty reply has a meaning. An empty array is a valid list for
  // the rewards and the affiliate claim but unreadable for a ladder, and an empty body counts as
  // the no-account marker for a login while it is unreadable for the other endpoints.
  const std::vector<EndpointCase> endpoints = {
      {endpoint::kGet, GetForm(d), 1.5f, std::string(marker::kNoCopy), {S::Marker, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { return Count(ReadProgressCopy(r), 1); }},
      {endpoint::kDeveloper, DeveloperForm(d), 0, "0", {S::Unreadable, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) {
         // ReadDeveloper gives no state of its own, so it is derived: a failed request is
         // Unreachable, a value means Read, anything else Unreadable.
         return Outcome{r.failed ? S::Unreachable : (ReadDeveloper(r) ? S::Read : S::Unreadable), ReadDeveloper(r) ? 1u : 0u};
       }},
      {endpoint::kMisc, VersionForm(d), 1.25f, "Server busy", {S::Unreadable, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { return Count(ReadVersion(r), 1); }},
      {endpoint::kSign, LoginForm(d), 3.0f, std::string(marker::kNoAccount), {S::Marker, S::Unreadable, S::Unreadable, S::Marker},
       [](const ServerReply& r) { return Count(ReadLogin(r), 1); }},
      {endpoint::kSign, RegistrationForm(d, "Ana", "ana@example.com"), 3.0f, std::string(marker::kAccountExists),
       {S::Marker, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { return Count(ReadRegistration(r), 1); }},
      {endpoint::kUpdateUser, UpdateUserForm(d, ProfileEdit::Email, "ana@example.com"), 3.0f,
       std::string(marker::kEmailExists), {S::Marker, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { return Count(ReadProfileEdit(r), 1); }},
      {endpoint::kGetRewards, RewardsForm(d, "all"), 0, std::string(marker::kNoRewards), {S::Marker, S::Unreadable, S::Read, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadRewards(r); return Count(p, p.value.size()); }},
      {endpoint::kClashGetRewards, RewardsForm(d, "all"), 0, std::string(marker::kNoRewards), {S::Marker, S::Unreadable, S::Read, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadClashRewards(r); return Count(p, p.value.size()); }},
      {endpoint::kLadderRewards, {}, 0, "Server busy", {S::Unreadable, S::Unreadable, S::Read, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadLadderRewards(r); return Count(p, p.value.size()); }},
      // A ladder's marker reply is read: an empty ladder, with nothing to list.
      {endpoint::kLadder, LadderForm("Ana", "d"), 0, emptyLadder, {S::Read, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadOnlineLadder(r); return Count(p, p.value.own.size() + p.value.board.size()); }},
      {endpoint::kLadderAllTime, AllTimeLadderForm("Ana"), 1.0f, emptyLadder, {S::Read, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadOnlineAllTimeLadder(r); return Count(p, p.value.own.size() + p.value.board.size()); }},
      {endpoint::kClashDaily, ClashAccountForm(5, d), 0, emptyLadder, {S::Read, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadClashLadder(LadderKind::Clash, r); return Count(p, p.value.own.size() + p.value.board.size()); }},
      {endpoint::kClashAllTime, ClashAccountForm(5, d), 0, emptyLadder, {S::Read, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadClashLadder(LadderKind::ClashAllTime, r); return Count(p, p.value.own.size() + p.value.board.size()); }},
      {endpoint::kClashMenu, ClashAccountForm(5, d), 0, "Server busy", {S::Unreadable, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadClashMenu(r); return Count(p, p.value.user.size() + p.value.events.size()); }},
      {endpoint::kRandomName, {}, 0.5f, "Server busy", {S::Unreadable, S::Unreadable, S::Unreadable, S::Unreadable},
       [](const ServerReply& r) {
         // As with the developer flag, the state is derived from the failure mark and from whether
         // a name came out.
         const auto name = ReadRandomName(r);
         return Outcome{r.failed ? S::Unreachable : (name ? S::Read : S::Unreadable), name ? 1u : 0u};
       }},
      {endpoint::kClaimAffiliate, AffiliateForm(d), 0, "Server busy", {S::Unreadable, S::Unreadable, S::Read, S::Unreadable},
       [](const ServerReply& r) { auto p = ReadAffiliate(r); return Count(p, p.value.size()); }},
  };

  const eng::Template* tpl = eng::Resources::Load("UI/LogPanel");
  ASSERT_NE(tpl, nullptr);
  // One panel serves the whole table, which is why it is hidden again before each request.
  auto* panel = world->Instantiate(*tpl)->GetComponent<LogPanel>();
  ASSERT_NE(panel, nullptr);

  // Indexed by the Fault value, so the order must follow the enum.
  const char* faultNames[] = {"marker", "malformed", "empty array", "empty body", "500", "dropped", "late", "over cap"};
  for (const EndpointCase& e : endpoints) {
    const std::string path = EndpointPath(e.name);
    const bool get = e.name == endpoint::kRandomName;
    for (int f = kMarker; f <= kOverCap; ++f) {
      if (f == kLate && e.look == 0) continue;  // polling has no look to be late for
      SCOPED_TRACE(std::string(e.name) + ", " + faultNames[f]);
      testsupport::ScriptedReply reply;
      switch (f) {
        case kMarker: reply.body = e.marker; break;
        // The first array is complete and the second breaks off, so a reader that stores as it
        // goes would hand over half a reply.
        case kMalformed: reply.body = R"([{"rank":2}][{"username":)"; break;
        case kEmptyArray: reply.body = "[]"; break;
        case kEmptyBody: break;
        case kStatus500:
          reply.status = 500;
          // The body is well formed on purpose: the status alone must keep it from being read.
          reply.body = R"([{"username":"Ana"}])";
          break;
        case kDropped:
          reply.body = R"([{"username":"Ana"}])";
          reply.drop = true;
          break;
        case kLate:
          reply.body = R"([{"username":"Ana"}])";
          // The delay is real time. Frames are stepped without sleeping for this fault, so even a
          // look after 3 s of game time is meant to come before the reply.
          reply.delayMs = 600;
          break;
        case kOverCap:
          // The body is over 100 bytes long, well past the cap of 64, and would be valid JSON if
          // it were let through.
          eng::Settings::Set("HttpMaxReplyBytes", "64");
          reply.body = "[" + std::string(100, ' ') + R"({"username":"Ana"}])";
          break;
      }
      server.Reply(path, reply);
      // Clears the message of the previous case, so that shown() speaks for this one.
      panel->Hide();
      const online::ServerReply got = Ask(std::string(e.name), e.fields, e.look, get, f != kLate);
      // Cleared right after the request, or the following endpoints' replies would be held to 64
      // bytes too.
      eng::Settings::Clear("HttpMaxReplyBytes");
      // Relies on the enum order: from kStatus500 on, faults count as failures, while the four
      // before it arrive and index expected[]. A new fault must be placed on the proper side.
      const bool failure = f >= kStatus500;
      const Outcome outcome = e.read(got);
      EXPECT_EQ(outcome.state, failure ? ReplyState::Unreachable : e.expected[f]);
      if (outcome.state != ReplyState::Read) {
        EXPECT_EQ(outcome.records, 0u);
      }
      EXPECT_EQ(got.failed, failure);
      if (failure) {
        // A failed reply carries no text, so the well-formed body of a 500 or a broken connection
        // cannot reach a reader.
        EXPECT_TRUE(got.text.empty());
      }
      // The return value and the panel must agree: a reply that arrived but is unreadable is not
      // reported as unreachable.
      EXPECT_EQ(online::TellIfUnreachable(panel, got), failure);
      EXPECT_EQ(panel->shown(), failure);
      if (failure) {
        EXPECT_EQ(panel->message(), online::kUnreachableMessage);
        EXPECT_TRUE(panel->closeable());
      }
      if (f == kLate) {
        EXPECT_FALSE(got.arrived);
        EXPECT_TRUE(Logged(std::string(e.name) + ": no reply after"));
        // The reply still comes; nothing takes it up.
        Drain();
        // The routine held the last reference outside the HTTP client, so once the transfer is
        // over the reply is gone and no one can apply it.
        EXPECT_TRUE(asker->watch.expired());
        EXPECT_FALSE(asker->got->arrived);
      }
    }
  }
}

TEST_F(GameServerTest, ALateReplyIsNeverAppliedByARoutineWhoseSceneIsGone) {
  eng::World::RegisterScene("Elsewhere", [](eng::World&) {});
  testsupport::ScriptedReply slow;
  slow.body = "1";
  slow.delayMs = 300;
  server.Reply("/boxing/mp_developer.php", slow);
  // Shared with the routine, so it can still be read after the scene and the routine are gone.
  auto resumed = std::make_shared<int>(0);
  asker->StartRoutine(Asker::CountWhenDone("mp_developer", resumed));
  // One frame gets the request under way before the scene is replaced; the 300 ms delay keeps the
  // reply from arriving first.
  world->Step(kFrame);
  // From here on asker belongs to a scene that is gone and must not be used.
  world->LoadSceneNow("Elsewhere");
  Drain();
  ASSERT_EQ(server.RequestCount(), 1u);
  // The reply is complete by now, so ten frames give a routine that was still alive the chance to
  // resume and count.
  for (int i = 0; i < 10; ++i) world->Step(kFrame);
  EXPECT_EQ(*resumed, 0);
}

// ---------------------------------------------------------------------------------------------
// Addresses, caps and the log

TEST_F(GameServerTest, PlainHttpGoesOnlyToLoopback) {
  server.Reply("/boxing/mp_developer.php", 200, "1");
  const std::string port = std::to_string(server.port());
  for (const std::string& url : {std::string(), std::string("http://example.com"), "http://10.0.0.1:" + port,
                                "http://127.0.0.1.example.com:" + port, "ftp://127.0.0.1:" + port}) {
    SCOPED_TRACE(url);
    eng::Settings::Set("GameServerUrl", url);
    const online::ServerReply r = Ask("mp_developer", online::DeveloperForm(kDevice), 0);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(online::ReadDeveloper(r));
  }
  // The server listens on the very port used in three of the addresses, so a count of 0 shows that
  // they were refused before anything was sent to it.
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_TRUE(Logged("plain http to example.com refused"));

  // The slash at the end must not double: the recorded path still begins with a single one.
  eng::Settings::Set("GameServerUrl", "http://localhost:" + port + "/");
  EXPECT_TRUE(online::ReadDeveloper(Ask("mp_developer", online::DeveloperForm(kDevice), 0)));
  EXPECT_EQ(server.Requests().at(0).path, "/boxing/mp_developer.php");
}

TEST_F(GameServerTest, NoDeviceAddressOrProgressReachesTheLog) {
  const std::string mail = "ana.k@example.com";
  server.Reply("/boxing/mp_sign.php", 200,
               R"([{"rank":"4"}][{"id":5,"boxing_device_id":")" + std::string(kDevice) + R"(","username":"Ana","email":")" +
                   mail + R"(","total_wins":1}])");
  server.Reply("/boxing/upload.php", 200, "uploaded");
  // Cut off after the first record, so that the unreadable path is covered too: its log entry must
  // not quote the reply.
  server.Reply("/boxing/get.php", 200, R"([{"DeviceID":")" + std::string(kDevice) + R"(","GameProgress":"Gold/9/"}, )");
  const auto login = online::ReadLogin(Ask("mp_sign", online::LoginForm(kDevice), 0));
  ASSERT_TRUE(login.read());
  // The address is kept out of the log but still reaches the caller in full.
  EXPECT_EQ(login.value.user.email, mail);
  Ask("upload", online::UploadForm(kDevice, "Gold/123456/", "_FIGHTER/Ana/", "Moves/1/"), 0);
  EXPECT_EQ(online::ReadProgressCopy(Ask("get", online::GetForm(kDevice), 1.5f)).state, ReplyState::Unreadable);
  // Without any lines, the search below would pass without having checked anything.
  ASSERT_FALSE(logs.empty());
  EXPECT_TRUE(Logged("mp_sign: 200, "));
  for (const std::string& line : logs) {
    EXPECT_EQ(line.find(kDevice), std::string::npos) << line;
    EXPECT_EQ(line.find(mail), std::string::npos) << line;
    EXPECT_EQ(line.find("123456"), std::string::npos) << line;
    EXPECT_EQ(line.find("_FIGHTER"), std::string::npos) << line;
  }
}

TEST_F(GameServerTest, AListKeepsABoundedNumberOfRecords) {
  // A cap of 3 against 5 rows; the override is dropped again by TearDown.
  eng::Settings::Set("GameServerMaxRecords", "3");
  std::string rows = "[";
  for (int i = 0; i < 5; ++i) rows += std::string(i ? "," : "") + R"({"ladder":"d","position":")" + std::to_string(i + 1) + "\"}";
  rows += "]";
  server.Reply("/boxing/mp_get_ladder_rewards.php", 200, rows);
  const auto table = online::ReadLadderRewards(Ask("mp_get_ladder_rewards", {}, 0));
  ASSERT_TRUE(table.read());
  ASSERT_EQ(table.value.size(), 3u);
  // The rows are numbered from 1, so "3" at index 2 shows that the first three were kept in their
  // order.
  EXPECT_EQ(table.value[2].position, "3");
  EXPECT_TRUE(Logged("5 records, only the first 3 kept"));
}

}  // namespace
