#include "platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/DataFiles.h"
#include "platform/Settings.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using eng::Http;
using eng::HttpFields;
using eng::HttpRequest;
using eng::Settings;
using testsupport::ClosedPort;
using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

bool IsTimeout(const std::string& error) { return error.starts_with("timed out"); }

// Pumps the client the way the frame loop does until the request is done.
bool RunUntilDone(const HttpRequest& request, std::chrono::milliseconds limit = 5000ms) {
  const auto end = Clock::now() + limit;
  while (!request->done && Clock::now() < end) {
    Http::Update();
    std::this_thread::sleep_for(1ms);
  }
  return request->done;
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    Settings::Set("HttpConnectTimeoutMs", "2000");
    Settings::Set("HttpTotalTimeoutMs", "4000");
    Settings::Set("HttpDownloadTimeoutMs", "10000");
  }
  void TearDown() override {
    Http::Shutdown();
    Settings::ClearOverrides();
  }
  LoopbackServer server;
};

TEST_F(HttpTest, FormFieldsArriveInOrderAndEncoded) {
  server.Reply("/boxing/mp_fight.php", 200, "ok");
  const HttpFields fields = {
      {"mpb_user_id", "12"}, {"amp", "a&b"}, {"eq", "c=d"},       {"plus", "1+1"},       {"space", "two words"},
      {"utf8", "Zürich ✓"},  {"empty", ""},  {"percent", "100%"}, {"a&b=c", "name too"}, {"amp", "again"},
  };
  const HttpRequest req = Http::Post(server.url() + "/boxing/mp_fight.php", fields);
  ASSERT_TRUE(RunUntilDone(req));
  EXPECT_TRUE(req->ok()) << req->error;

  const auto got = server.RequestsTo("/boxing/mp_fight.php");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got[0].fields, fields);  // every value intact, nothing added, order kept
  EXPECT_EQ(got[0].body,
            "mpb_user_id=12&amp=a%26b&eq=c%3Dd&plus=1%2B1&space=two+words&utf8=Z%C3%BCrich+%E2%9C%93&empty="
            "&percent=100%25&a%26b%3Dc=name+too&amp=again");
}

TEST_F(HttpTest, PostWithoutFieldsAndGetSendNoForm) {
  server.Reply("/boxing/mp_get_ladder_rewards.php", 200, "[]");
  server.Reply("/boxing/mp_random.php", 200, "[{\"username\":\"Ana\"}]");
  const HttpRequest post = Http::Post(server.url() + "/boxing/mp_get_ladder_rewards.php", {});
  const HttpRequest get = Http::Get(server.url() + "/boxing/mp_random.php");
  ASSERT_TRUE(RunUntilDone(post));
  ASSERT_TRUE(RunUntilDone(get));
  EXPECT_EQ(post->text, "[]");
  EXPECT_EQ(get->text, "[{\"username\":\"Ana\"}]");

  const auto posted = server.RequestsTo("/boxing/mp_get_ladder_rewards.php");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].method, "POST");
  EXPECT_EQ(posted[0].body, "");
  const auto got = server.RequestsTo("/boxing/mp_random.php");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "GET");
  EXPECT_EQ(got[0].query, "");
}

TEST_F(HttpTest, ReplyCarriesTextStatusAndHeaders) {
  ScriptedReply reply;
  reply.body = "User does not exists";
  reply.headers = {{"Date", "Tue, 02 Jan 2024 10:00:00 GMT"}, {"X-Twice", "one"}, {"X-Twice", "two"}};
  server.Reply("/boxing/get.php", reply);
  const HttpRequest req = Http::Post(server.url() + "/boxing/get.php", {{"DeviceID", "abc"}, {"value", "ALL"}});
  EXPECT_FALSE(req->done);  // nothing happens until the client is pumped
  ASSERT_TRUE(RunUntilDone(req));
  EXPECT_EQ(req->status, 200);
  EXPECT_EQ(req->error, "");
  EXPECT_EQ(req->text, "User does not exists");
  EXPECT_EQ(req->bytes().size(), req->text.size());
  EXPECT_EQ(req->Header("date"), "Tue, 02 Jan 2024 10:00:00 GMT");
  EXPECT_EQ(req->Header("x-twice"), "two");
  EXPECT_EQ(req->Header("X-Missing"), "");
}

TEST_F(HttpTest, FailuresAreFinishedRequestsWithAnError) {
  Settings::Set("HttpTotalTimeoutMs", "300");
  struct Case {
    const char* name;
    ScriptedReply reply;
    long status;
    std::string text;
    bool timeout;
  };
  ScriptedReply serverError;
  serverError.status = 500;
  serverError.body = "oops";
  ScriptedReply missing;
  missing.status = 404;
  missing.body = "gone";
  ScriptedReply dropped;
  dropped.body = "never sent";
  dropped.drop = true;
  ScriptedReply slow;
  slow.body = "late";
  slow.delayMs = 3000;
  const Case cases[] = {
      {"server-error", serverError, 500, "oops", false},
      {"not-found", missing, 404, "gone", false},
      {"dropped-connection", dropped, 200, "", false},
      {"total-time-out", slow, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("/") + c.name;
    server.Reply(path, c.reply);
    const auto start = Clock::now();
    const HttpRequest req = Http::Post(server.url() + path, {{"k", "v"}});
    ASSERT_TRUE(RunUntilDone(req));
    EXPECT_LT(Clock::now() - start, 2000ms);
    EXPECT_FALSE(req->error.empty());
    EXPECT_EQ(IsTimeout(req->error), c.timeout) << req->error;
    if (c.status >= 400) {
      EXPECT_NE(req->error.find(std::to_string(c.status)), std::string::npos) << req->error;
    }
    EXPECT_EQ(req->status, c.status);
    EXPECT_EQ(req->text, c.text);
  }
}

TEST_F(HttpTest, RefusedAndSilentHostsFail) {
  const HttpRequest refused = Http::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
  ASSERT_TRUE(RunUntilDone(refused));
  EXPECT_EQ(refused->status, 0);
  EXPECT_FALSE(refused->error.empty());
  EXPECT_EQ(refused->text, "");

  Settings::Set("HttpConnectTimeoutMs", "300");
  const testsupport::SilentListener silent;
  const auto start = Clock::now();
  const HttpRequest hung = Http::Post("http://127.0.0.1:" + std::to_string(silent.port()) + "/x", {{"a", "b"}});
  ASSERT_TRUE(RunUntilDone(hung));
  EXPECT_LT(Clock::now() - start, 2000ms);
  EXPECT_TRUE(IsTimeout(hung->error)) << hung->error;
}

TEST_F(HttpTest, BadAddressesFailAtOnce) {
  const std::string addresses[] = {
      "",
      "   ",
      "not an address",
      "127.0.0.1:8080/boxing/get.php",
      "ftp://127.0.0.1/file",
      "file:///etc/passwd",
      "http://",
      "http:///path",
      "https://:8080/x",
      "http://user@/x",
      "http://exa mple.com/",
      "gopher://127.0.0.1/",
  };
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    const HttpRequest req = Http::Post(address, {{"DeviceID", "x"}});
    ASSERT_TRUE(req->done);  // before any Update
    EXPECT_FALSE(req->error.empty());
    EXPECT_EQ(req->status, 0);
    EXPECT_EQ(Http::PendingCount(), 0);
  }
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttp) {
  server.Reply("/final", 200, "arrived");
  const struct {
    const char* path;
    std::string location;
    bool ok;
  } cases[] = {
      {"/to-final", "/final", true},
      {"/to-file", "file:///etc/passwd", false},
      {"/to-ftp", "ftp://127.0.0.1/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ScriptedReply r;
    r.status = 302;
    r.headers = {{"Location", c.location}};
    server.Reply(c.path, r);
    const HttpRequest req = Http::Get(server.url() + c.path);
    ASSERT_TRUE(RunUntilDone(req));
    EXPECT_EQ(req->ok(), c.ok) << req->error;
    if (c.ok) {
      EXPECT_EQ(req->text, "arrived");
    }
    EXPECT_EQ(req->text.find("root:"), std::string::npos);
  }
}

TEST_F(HttpTest, ReplySizeIsCapped) {
  Settings::Set("HttpMaxReplyBytes", "1000");
  ScriptedReply withLength;
  withLength.body = std::string(5000, 'x');
  ScriptedReply streamed = withLength;
  streamed.chunkBytes = 700;
  server.Reply("/with-length", withLength);
  server.Reply("/streamed", streamed);
  server.Reply("/small", 200, std::string(1000, 'y'));
  for (const char* path : {"/with-length", "/streamed"}) {
    SCOPED_TRACE(path);
    const HttpRequest req = Http::Get(server.url() + path);
    ASSERT_TRUE(RunUntilDone(req));
    EXPECT_NE(req->error.find("larger than 1000"), std::string::npos) << req->error;
    EXPECT_LE(req->text.size(), 1000u);
  }
  const HttpRequest small = Http::Get(server.url() + "/small");
  ASSERT_TRUE(RunUntilDone(small));
  EXPECT_TRUE(small->ok()) << small->error;
  EXPECT_EQ(small->text.size(), 1000u);
}

TEST_F(HttpTest, ManyRequestsRunAtOnce) {
  ScriptedReply slow;
  slow.body = "done";
  slow.delayMs = 400;
  server.Reply("/slow", slow);
  const auto start = Clock::now();
  std::vector<HttpRequest> requests;
  for (int i = 0; i < 8; ++i) requests.push_back(Http::Post(server.url() + "/slow", {{"i", std::to_string(i)}}));
  for (const HttpRequest& r : requests) ASSERT_TRUE(RunUntilDone(r));
  EXPECT_LT(Clock::now() - start, 2400ms);  // one after another would take 3.2 s
  for (const HttpRequest& r : requests) EXPECT_EQ(r->text, "done");
  EXPECT_EQ(server.RequestsTo("/slow").size(), 8u);
}

TEST_F(HttpTest, RequestOutlivesItsCaller) {
  ScriptedReply slow;
  slow.delayMs = 100;
  server.Reply("/boxing/mp_belt_fight.php", slow);
  Http::Post(server.url() + "/boxing/mp_belt_fight.php", {{"mpb_user_id", "7"}, {"belt_fight", "1"}});  // dropped
  ASSERT_EQ(Http::PendingCount(), 1);
  const auto end = Clock::now() + 3000ms;
  while (Http::PendingCount() > 0 && Clock::now() < end) {
    Http::Update();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(Http::PendingCount(), 0);
  const auto got = server.RequestsTo("/boxing/mp_belt_fight.php");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].fields, (HttpFields{{"mpb_user_id", "7"}, {"belt_fight", "1"}}));
}

TEST_F(HttpTest, DownloadsCompleteWhileFramesKeepRunning) {
  std::string archive(4 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < archive.size(); ++i) archive[i] = static_cast<char>((i * 131 + i / 4096) & 0xff);
  ScriptedReply big;
  big.body = archive;
  big.contentType = "application/zip";
  big.chunkBytes = 64 * 1024;
  big.chunkDelayMs = 5;  // the whole body takes at least 0.3 s to arrive
  server.Reply("/Content.zip", big);
  ASSERT_TRUE(eng::DataFiles::CreateDirectories("Downloads"));

  const HttpRequest toFile = Http::DownloadToFile(server.url() + "/Content.zip", "Downloads/Content.zip");
  const HttpRequest toMemory = Http::Download(server.url() + "/Content.zip");
  int frames = 0;
  Clock::duration longest{};
  const auto end = Clock::now() + 10s;
  while ((!toFile->done || !toMemory->done) && Clock::now() < end) {
    const auto frameStart = Clock::now();
    Http::Update();
    longest = std::max(longest, Clock::now() - frameStart);
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(toFile->done && toMemory->done);
  EXPECT_TRUE(toFile->ok()) << toFile->error;
  EXPECT_TRUE(toMemory->ok()) << toMemory->error;
  EXPECT_GE(frames, 20);      // the transfer spanned many frames
  EXPECT_LT(longest, 150ms);  // no frame waited for the transfer
  EXPECT_EQ(toFile->file, "Downloads/Content.zip");
  EXPECT_TRUE(toFile->text.empty());
  EXPECT_TRUE(eng::DataFiles::Read("Downloads/Content.zip") == archive);
  EXPECT_TRUE(toMemory->text == archive);
  for (const auto& e : fs::directory_iterator(eng::DataFiles::Resolve("Downloads").value()))
    EXPECT_EQ(e.path().filename(), "Content.zip");  // no temporary left
}

TEST_F(HttpTest, FailedDownloadKeepsTheOldFile) {
  ASSERT_TRUE(eng::DataFiles::Write("Reward.png", "old picture"));
  server.Reply("/broken.png", 500, "server error page");
  ScriptedReply dropped;
  dropped.body = std::string(10000, 'p');
  dropped.drop = true;
  server.Reply("/dropped.png", dropped);
  for (const char* path : {"/broken.png", "/dropped.png", "/missing.png"}) {
    SCOPED_TRACE(path);
    const HttpRequest req = Http::DownloadToFile(server.url() + path, "Reward.png");
    ASSERT_TRUE(RunUntilDone(req));
    EXPECT_FALSE(req->error.empty());
    EXPECT_EQ(req->file, "");
    EXPECT_EQ(eng::DataFiles::Read("Reward.png"), "old picture");
  }
  int entries = 0;
  for (const auto& e : fs::directory_iterator(eng::DataFiles::Resolve("Reward.png")->parent_path()))
    entries += e.path().filename().string().starts_with("Reward.png");
  EXPECT_EQ(entries, 1);

  for (const char* escape : {"../outside.bin", "/tmp/outside.bin"}) {
    const HttpRequest req = Http::DownloadToFile(server.url() + "/broken.png", escape);
    EXPECT_TRUE(req->done);
    EXPECT_FALSE(req->error.empty());
  }
}

TEST_F(HttpTest, FlushWaitsForPostsButNotForDownloads) {
  ScriptedReply post;
  post.delayMs = 150;
  server.Reply("/boxing/mp_fight.php", post);
  ScriptedReply hanging;
  hanging.delayMs = 5000;
  server.Reply("/Intro.mp4", hanging);
  const HttpRequest video = Http::Get(server.url() + "/Intro.mp4");
  Http::Post(server.url() + "/boxing/mp_fight.php", {{"mpb_user_id", "3"}, {"fight_status", "1"}, {"mxp", "40"}});

  const auto start = Clock::now();
  EXPECT_EQ(Http::FlushPending(2.0), 0);
  EXPECT_LT(Clock::now() - start, 1500ms);
  EXPECT_EQ(server.RequestsTo("/boxing/mp_fight.php").size(), 1u);
  EXPECT_FALSE(video->done);

  Http::Shutdown();
  EXPECT_TRUE(video->done);
  EXPECT_EQ(video->error, "cancelled");
  EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpTest, FlushGivesUpAfterItsTime) {
  ScriptedReply hanging;
  hanging.delayMs = 5000;
  server.Reply("/boxing/upload.php", hanging);
  Http::Post(server.url() + "/boxing/upload.php", {{"DeviceID", "d"}});
  const auto start = Clock::now();
  EXPECT_EQ(Http::FlushPending(0.2), 1);
  EXPECT_LT(Clock::now() - start, 1000ms);
}

// HTTPS against a server whose certificate the system does not trust, then trusts through HttpCaFile.
TEST_F(HttpTest, HttpsChecksCertificates) {
  const testsupport::TempDir dir;
  testsupport::TestCertificate certificate;
  if (!certificate.Make(dir.path())) GTEST_SKIP() << "openssl command not available";
  const std::string& cert = certificate.cert;
  const std::string& key = certificate.key;
  LoopbackServer tls(testsupport::TlsFiles{cert, key});
  ASSERT_TRUE(tls.ok());
  tls.Reply("/secure", 200, "secret");

  const HttpRequest untrusted = Http::Get(tls.url() + "/secure");
  ASSERT_TRUE(RunUntilDone(untrusted));
  EXPECT_FALSE(untrusted->error.empty());
  EXPECT_EQ(untrusted->text, "");
  EXPECT_EQ(tls.RequestCount(), 0u);

  Settings::Set("HttpCaFile", cert);
  const HttpRequest trusted = Http::Get(tls.url() + "/secure");
  ASSERT_TRUE(RunUntilDone(trusted));
  EXPECT_TRUE(trusted->ok()) << trusted->error;
  EXPECT_EQ(trusted->text, "secret");

  // The certificate names 127.0.0.1 only, so the host check refuses it under another name.
  const HttpRequest wrongName = Http::Get("https://localhost:" + std::to_string(tls.port()) + "/secure");
  ASSERT_TRUE(RunUntilDone(wrongName));
  EXPECT_FALSE(wrongName->error.empty());
  EXPECT_EQ(tls.RequestCount(), 1u);
  Http::Shutdown();  // closes the kept-alive connection before this server stops
}

TEST(HttpFormTest, EncodesLikeAnHtmlForm) {
  const struct {
    HttpFields fields;
    std::string body;
  } cases[] = {
      {{}, ""},
      {{{"a", ""}}, "a="},
      {{{"safe", "AZaz09-._*"}}, "safe=AZaz09-._*"},
      {{{"reward_ids", "12,13,"}}, "reward_ids=12%2C13%2C"},
      {{{"x", "/?#[]@!$'()~\n"}}, "x=%2F%3F%23%5B%5D%40%21%24%27%28%29%7E%0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(Http::EncodeForm(c.fields), c.body);
}

}  // namespace
