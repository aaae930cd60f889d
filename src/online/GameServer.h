#pragma once
// The request layer every online component talks to the game server through
// (docs/game-server-protocol.md):
//
//   const online::ServerRequest req = online::GameServer::Post(online::endpoint::kSign, online::LoginForm(device));
//   const online::ServerReply reply = co_await online::GameServer::Polled(req);      // every frame until done
//   const online::ServerReply late = co_await online::GameServer::LookAfter(req, 3.0f);  // one look
//
// - The address is the setting GameServerUrl + "/boxing/" + name + ".php". Plain http goes only to a
//   loopback host; any other http address is refused before anything is sent (a failed request).
// - A reply is what the awaiting routine saw at its look: a request not done at a one-look wait is
//   abandoned there, so its late reply never reaches the routine. A routine whose scene is gone is
//   destroyed with it and never resumes.
// - Every transfer's error state is looked at: a failed request (no connection, dropped, time-out,
//   HTTP 400 or more, over HttpMaxReplyBytes, refused address) reads as empty text with `failed` set.
//   Screens with a message panel tell the player through TellIfUnreachable.
// - Log lines name the endpoint, status and size, never the reply text, and pass RedactForLog.
#include <memory>
#include <string>
#include <string_view>

#include "online/ServerProtocol.h"
#include "platform/Http.h"
#include "platform/Routine.h"

class LogPanel;

namespace online {

inline constexpr std::string_view kUnreachableMessage = "Could not reach the game server. Please try again later.";

// A started request. Copies share the one transfer.
struct ServerRequest {
  std::string endpoint;
  eng::HttpRequest http;
  bool done() const { return !http || http->done; }
};

// What a routine got back.
struct ServerReply {
  std::string endpoint;
  bool arrived = false;  // done by the routine's look (polling always waits for it)
  bool failed = true;    // not arrived, or the transfer failed
  long status = 0;
  std::string text;   // the body; empty when failed
  std::string error;  // why it failed (redacted)

  bool ok() const { return !failed; }
};

// The awaitables. Each resumes the routine with the ServerReply.
struct PolledReply : eng::WaitAwaiter {
  ServerRequest request;
  ServerReply await_resume() const;
};
struct LookedReply : eng::WaitAwaiter {
  ServerRequest request;
  float seconds = 0.0f;
  ServerReply await_resume() const;
};

class GameServer {
 public:
  // A form post to an endpoint (name as in endpoint::); the fields in the order given.
  static ServerRequest Post(std::string_view endpointName, const FormFields& fields);
  // The one GET (mp_random).
  static ServerRequest Get(std::string_view endpointName);

  // Looks once per frame until the request is done.
  static PolledReply Polled(ServerRequest request);
  // Waits `seconds` of game time and looks once; not done then: abandoned, `arrived` false.
  static LookedReply LookAfter(ServerRequest request, float seconds);

  // The address of an endpoint, or empty (with `error`) when GameServerUrl is missing, malformed or
  // plain http to a host other than loopback.
  static std::string Address(std::string_view endpointName, std::string& error);
  // The device identifier as the requests send it.
  static std::string Device();

  // The reply as it stands now (for a request checked without waiting).
  static ServerReply Take(const ServerRequest& request, bool arrived);
};

// The result posts of an online fight, keyed by the stored account id ("!MP_USERID") and sent with
// the device identifier: mp_fight, mp_belt_fight and cwl_fight (category "!CWL_MATCH").
ServerRequest PostFight(int fightStatus, int mxp);
ServerRequest PostBeltFight();
ServerRequest PostClashFight(bool won);

// Whether GameServerUrl is set at all (empty: nothing leaves the machine, and screens say so
// without a request).
bool ServerAddressSet();

// A failed reply shows the closeable unreachable message on the panel; true when it did.
bool TellIfUnreachable(LogPanel* panel, const ServerReply& reply);

// RedactForLog with the device identifier as a known secret; every online log line goes through it.
std::string Redacted(std::string_view line);
void LogInfo(std::string_view line);
void LogWarning(std::string_view line);

}  // namespace online
