/*
 * Carries a request from endpoint name to reply. Post and Get build the address and start a
 * transfer, or hand back one that has already failed; Polled and LookAfter wrap it for a routine
 * to wait on, and both end in Take, which turns the transfer's state into a ServerReply. Callers
 * therefore handle a refused address just like a lost connection.
 */
#include "online/GameServer.h"

#include <array>

#include "fighters/GameKeys.h"
#include "online/LogPanel.h"
#include "platform/DeviceId.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"

namespace pref = mma::keys::pref;

namespace online {

namespace {

// The made-up transfer is already done and carries an error, so a polling routine resumes and Take
// reports a failure instead of waiting for a reply that cannot come.
ServerRequest Refused(std::string_view endpointName, const std::string& error) {
  LogWarning(std::string(endpointName) + ": not sent, " + error);
  auto reply = std::make_shared<eng::HttpReply>();
  reply->done = true;
  reply->error = error;
  return {std::string(endpointName), std::move(reply)};
}

}  // namespace

std::string Redacted(std::string_view line) {
  const std::array<std::string, 1> known = {eng::DeviceId::Get()};
  return RedactForLog(line, known);
}

void LogInfo(std::string_view line) { eng::Log::Info(Redacted(line)); }
void LogWarning(std::string_view line) { eng::Log::Warning(Redacted(line)); }

std::string GameServer::Device() { return eng::DeviceId::Get(); }

std::string GameServer::Address(std::string_view endpointName, std::string& error) {
  std::string base = eng::Settings::Get("GameServerUrl");
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string url = base + EndpointPath(endpointName);
  // Tests the base and not the joined address, which holds the endpoint path even without a base.
  // A setting made of slashes alone has been stripped to nothing and counts as unset too.
  if (base.empty()) {
    error = "GameServerUrl is not set";
    return {};
  }
  const auto address = eng::Http::ParseUrl(url, error);
  if (!address) return {};
  if (address->scheme == "http" && !IsLoopbackHost(address->host)) {
    error = "plain http to " + address->host + " refused: use https";
    return {};
  }
  return url;
}

ServerRequest GameServer::Post(std::string_view endpointName, const FormFields& fields) {
  std::string error;
  const std::string url = Address(endpointName, error);
  if (url.empty()) return Refused(endpointName, error);
  // The form can hold the device identifier, so this line must go through LogInfo and its
  // redaction, not straight to the log.
  LogInfo(std::string(endpointName) + ": posting " + eng::Http::EncodeForm(fields));
  return {std::string(endpointName), eng::Http::Post(url, fields)};
}

ServerRequest GameServer::Get(std::string_view endpointName) {
  std::string error;
  const std::string url = Address(endpointName, error);
  if (url.empty()) return Refused(endpointName, error);
  LogInfo(std::string(endpointName) + ": GET");
  return {std::string(endpointName), eng::Http::Get(url)};
}

// A reply starts out as failed, and only the last path clears that, so each early return leaves a
// failure with its reason. On a transfer error the body is left out and only its size is logged.
ServerReply GameServer::Take(const ServerRequest& request, bool arrived) {
  ServerReply out;
  out.endpoint = request.endpoint;
  if (!request.http) {
    out.error = "no request";
    return out;
  }
  const eng::HttpReply& http = *request.http;
  if (!arrived || !http.done) {
    out.error = "no reply yet";
    return out;
  }
  out.arrived = true;
  out.status = http.status;
  if (!http.error.empty()) {
    out.error = Redacted(http.error);
    LogWarning(out.endpoint + ": failed (" + out.error + "), " + std::to_string(http.status) + ", " +
               std::to_string(http.text.size()) + " bytes");
    return out;
  }
  out.failed = false;
  out.text = http.text;
  LogInfo(out.endpoint + ": " + std::to_string(http.status) + ", " + std::to_string(http.text.size()) + " bytes");
  return out;
}

PolledReply GameServer::Polled(ServerRequest request) {
  PolledReply a{{eng::WaitKind::Until, 0.0f, {}}, std::move(request)};
  // The condition holds its own share of the transfer, so it does not depend on where the
  // awaitable is moved. A missing transfer counts as done; otherwise the routine would wait
  // forever.
  a.condition = [http = a.request.http] { return !http || http->done; };
  return a;
}

LookedReply GameServer::LookAfter(ServerRequest request, float seconds) {
  // The seconds are given twice: once for the wait itself, once for the log line when no reply
  // came.
  return LookedReply{{eng::WaitKind::Seconds, seconds, {}}, std::move(request), seconds};
}

ServerReply PolledReply::await_resume() const { return GameServer::Take(request, true); }

ServerReply LookedReply::await_resume() const {
  if (!request.done()) {
    // Four characters of the number are enough here: 3 s prints as "3.00", 12.5 s as "12.5".
    LogWarning(request.endpoint + ": no reply after " + std::to_string(seconds).substr(0, 4) +
               " s, abandoned (a later reply is dropped)");
  }
  // A request without a transfer counts as done, so Take names it "no request" and not "no reply
  // yet".
  return GameServer::Take(request, request.done());
}

// The account id is read from the preferences at the moment of sending, so it must be stored
// before a result is posted.
ServerRequest PostFight(int fightStatus, int mxp) {
  return GameServer::Post(endpoint::kFight,
                          FightForm(eng::Prefs::GetInt(pref::MP_USERID), fightStatus, mxp, GameServer::Device()));
}

ServerRequest PostBeltFight() {
  return GameServer::Post(endpoint::kBeltFight,
                          BeltFightForm(eng::Prefs::GetInt(pref::MP_USERID), GameServer::Device()));
}

ServerRequest PostClashFight(bool won) {
  return GameServer::Post(endpoint::kClashFight,
                          ClashFightForm(eng::Prefs::GetInt(pref::MP_USERID), won,
                                         eng::Prefs::GetString(pref::CWL_MATCH), GameServer::Device()));
}

// Tests only that the setting has text; a malformed address passes here and is refused later by
// Address.
bool ServerAddressSet() { return !eng::Settings::Get("GameServerUrl").empty(); }

// The result follows the failure, not the panel: with a null panel it is still true, so a caller
// can stop on it.
bool TellIfUnreachable(LogPanel* panel, const ServerReply& reply) {
  if (!reply.failed) return false;
  if (panel) panel->Show(std::string(kUnreachableMessage), true);
  return true;
}

}  // namespace online
