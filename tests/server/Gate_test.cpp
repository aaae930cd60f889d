// What every request meets: the published version, developer mode, random names, the rate limit,
// malformed forms, scripted faults, the refusals at start-up and TLS.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/ServerProcess.h"

namespace {

using servertest::RunServerCommand;
using servertest::ServerProcess;

// Two well-formed device ids shared by the tests. kDev is the device that is registered, made a
// developer or run into the limit, while kOther mostly shows that a change to one device does not
// spill over to another. Tests that need a running server start their own ServerProcess, so
// accounts, settings and request counts do not carry over between them.
const std::string kDev = "0a1b2c3d4e5f6071", kOther = "1122334455667788";

TEST(ServerGate, VersionDeveloperModeAndRandomNames) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  // A fresh database gets every built-in migration, however many there are by now.
  const std::string applied = s.One("SELECT COUNT(*) FROM schema_migrations");
  // Without this check an empty migrations table would still pass the log check below, as long as
  // the log said 0 too.
  EXPECT_NE(applied, "0");
  EXPECT_NE(s.Log().find(s.expectedStore() + " store ready, " + applied + " migration(s) applied"), std::string::npos)
      << s.Log();
  const servertest::Fields version = {{"boxing_device_id", kDev}, {"type", "game_version"}};
  EXPECT_EQ(s.Post("mp_misc", version), R"([{"type":"game_version","value":"1.0.0"}])");
  std::string out;
  EXPECT_EQ(s.Admin({"set-version", "1.2.10"}, &out), 0) << out;
  // The server is still running here, so a version set by the admin command must show in the next
  // reply without a restart.
  EXPECT_EQ(s.Post("mp_misc", version), R"([{"type":"game_version","value":"1.2.10"}])");
  // A part that is not a number ends the command with code 2, the same code as for an unknown
  // command below.
  EXPECT_EQ(s.Admin({"set-version", "1.2.x"}, &out), 2) << out;
  EXPECT_EQ(s.Post("mp_misc", {{"boxing_device_id", kDev}, {"type", "ip_address"}}), "[]");

  EXPECT_EQ(s.Post("mp_developer", {{"boxing_device_id", kDev}}), "0");
  EXPECT_EQ(s.Admin({"add-developer", kDev}, &out), 0) << out;
  EXPECT_EQ(out.find(kDev), std::string::npos) << "the admin output names the device by its support code";
  EXPECT_EQ(s.Post("mp_developer", {{"boxing_device_id", kDev}}), "1");
  EXPECT_EQ(s.Post("mp_developer", {{"boxing_device_id", kOther}}), "0");
  // A form without a device id is answered with 0 here rather than refused with a status.
  EXPECT_EQ(s.Post("mp_developer", {}), "0");

  EXPECT_EQ(s.GetText("mp_random"), "[]");
  ASSERT_EQ(s.Post("mp_sign", {{"boxing_device_id", kDev},
                               {"username", "Ana"},
                               {"email", "ana@example.com"},
                               {"registration", "registration"}}),
            "registered");
  // Ana is the sole account in this database, which makes the random pick predictable.
  EXPECT_EQ(s.GetText("mp_random"), R"([{"username":"Ana"}])");
  EXPECT_EQ(s.Admin({"frobnicate"}, &out), 2);
}

TEST(ServerGate, RateLimitIsPerDevice) {
  ServerProcess s({"--rate-limit", "5"});
  ASSERT_TRUE(s.ok());
  // Five requests use up the limit of 5 exactly. They are answered 0 because kDev is no developer
  // on this server; the sixth is the first to be refused.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Post("mp_developer", {{"boxing_device_id", kDev}}), "0");
  EXPECT_EQ(s.Post("mp_developer", {{"boxing_device_id", kDev}}), "<status 429>");
  // The count belongs to the device, not to the endpoint or the field name: get has not been
  // called before and names the device as DeviceID, yet it is refused as well.
  EXPECT_EQ(s.Post("get", {{"DeviceID", kDev}, {"value", "ALL"}}), "<status 429>");
  EXPECT_EQ(s.Post("mp_developer", {{"boxing_device_id", kOther}}), "0");
}

TEST(ServerGate, MalformedFormsAndUnknownPathsAreRefused) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  // The body is written by hand so that the same key goes out twice. Either id would do alone, but
  // together they leave open which device is meant, and the whole form is refused.
  EXPECT_EQ(s.PostRaw("mp_sign", "boxing_device_id=" + kDev + "&boxing_device_id=" + kOther + "&login=login"),
            "<status 400>");
  EXPECT_EQ(s.Post("mp_sign", {{"boxing_device_id", "has space"}, {"login", "login"}}), "<status 400>");
  // The letter a is fine in an id, as kDev shows, so the length of 129 is what gets this one
  // refused.
  EXPECT_EQ(s.Post("mp_sign", {{"boxing_device_id", std::string(129, 'a')}, {"login", "login"}}), "<status 400>");
  EXPECT_EQ(s.Post("get", {{"DeviceID", kDev}, {"value", "Fighters"}}), "<status 400>");
  EXPECT_EQ(s.Post("mp_fight", {{"mpb_user_id", "x"}, {"fight_status", "1"}, {"mxp", "0"}}), "<status 400>");
  EXPECT_EQ(s.Post("nothing_here", {}), "<status 404>");
  // mp_sign does exist for POST; asking for it with GET gives the same 404 as an unknown path.
  EXPECT_EQ(s.GetText("mp_sign"), "<status 404>");
}

TEST(ServerGate, ScriptedFaultsOnLoopbackOnly) {
  testsupport::TempDir dir;
  const std::string faults = (dir.path() / "faults.json").string();
  // One fault of each kind: a status that is used up after one request, a replaced body, a dropped
  // connection and a delay. The stream is a temporary, so the file is flushed and closed at the
  // end of this statement, before the server reads it.
  std::ofstream(faults) << R"({"mp_misc": {"status": 503, "body": "busy", "times": "once"},
                               "mp_developer": {"body": "1"},
                               "get": {"drop": true},
                               "mp_random": {"delay_ms": 300}})";
  ServerProcess s({"--faults", faults});
  ASSERT_TRUE(s.ok()) << s.Log();
  const servertest::Fields version = {{"boxing_device_id", kDev}, {"type", "game_version"}};
  EXPECT_EQ(s.Post("mp_misc", version), "<status 503>");
  EXPECT_EQ(s.Post("mp_misc", version), R"([{"type":"game_version","value":"1.0.0"}])");
  // kOther was not added as a developer, so the 1 can come only from the script. Asking twice
  // shows that a fault without "times" stays in force.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(s.Post("mp_developer", {{"boxing_device_id", kOther}}), "1");
  EXPECT_EQ(s.Post("get", {{"DeviceID", kDev}, {"value", "ALL"}}), "<no reply>");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(s.GetText("mp_random"), "[]");
  // Only a lower bound is checked, so a slow machine cannot fail the test. The body above is the
  // real reply: a delay does not replace it.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

  std::string out;
  // Certificate options are passed along so that missing TLS cannot be the reason for the refusal;
  // the message has to name loopback instead.
  EXPECT_EQ(RunServerCommand({"--bind", "0.0.0.0", "--port", "0", "--data-dir", dir.path().string(), "--faults", faults,
                              "--tls-cert", "x", "--tls-key", "y"},
                             &out),
            2)
      << out;
  EXPECT_NE(out.find("loopback"), std::string::npos) << out;
  std::ofstream(faults) << "not json";
  // A faults file that does not parse ends the start with code 1, unlike the code 2 for options
  // that do not go together.
  EXPECT_EQ(RunServerCommand({"--port", "0", "--data-dir", dir.path().string(), "--faults", faults}, &out), 1) << out;
}

TEST(ServerGate, AnyAddressButLoopbackNeedsTls) {
  testsupport::TempDir dir;
  std::string out;
  EXPECT_EQ(RunServerCommand({"--bind", "0.0.0.0", "--port", "0", "--data-dir", dir.path().string()}, &out), 2);
  EXPECT_NE(out.find("--tls-cert"), std::string::npos) << out;
}

TEST(ServerGate, HttpsWithThePrivateCa) {
  testsupport::TempDir certs;
  // The script has to leave ca.pem, server.pem and server.key in the folder. If it fails, nothing
  // below can work, hence the ASSERT.
  ASSERT_EQ(
      std::system((std::string(MMA_SOURCE_DIR) + "/scripts/make_test_cert.sh " + certs.path().string() + " >/dev/null")
                      .c_str()),
      0);
  ServerProcess s({}, {(certs.path() / "server.pem").string(), (certs.path() / "server.key").string()});
  ASSERT_TRUE(s.ok()) << s.Log();

  httplib::SSLClient trusted("127.0.0.1", s.port());
  trusted.set_ca_cert_path((certs.path() / "ca.pem").c_str());
  trusted.enable_server_certificate_verification(true);
  // This is the server's own answer to a login from a device without an account, so getting it
  // shows that the handshake, the path and the form all worked over TLS.
  EXPECT_EQ(ServerProcess::Describe(trusted.Post("/boxing/mp_sign.php", "boxing_device_id=" + kDev + "&login=login",
                                                 "application/x-www-form-urlencoded")),
            "device cant be empty");

  // Without the private CA the certificate is not trusted, and plain http finds no server.
  httplib::SSLClient untrusted("127.0.0.1", s.port());
  untrusted.set_ca_cert_path("/nonexistent-ca.pem");
  untrusted.enable_server_certificate_verification(true);
  EXPECT_FALSE(untrusted.Post("/boxing/mp_sign.php", "login=login", "application/x-www-form-urlencoded"));
  EXPECT_EQ(s.Post("mp_sign", {{"boxing_device_id", kDev}, {"login", "login"}}), "<no reply>");
}

}  // namespace
