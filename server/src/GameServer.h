#pragma once
// The HTTP side: one handler per endpoint under /boxing/, with the checks every request gets
// (body and field bounds, per-device rate, scripted faults) in front of it.
#include <httplib.h>

#include <string>

#include "Faults.h"
#include "Form.h"
#include "RateLimiter.h"
#include "Store.h"

namespace server {

// A request that breaks the rules of the protocol before any endpoint logic looks at it (400).
struct BadRequest {
  std::string why;
};

struct ServerLimits {
  int maxMxp = 500;          // the highest experience reward of any online event
  int resultIntervalS = 15;  // shortest time between two counted results of one account
  int ratePerMinute = 120;   // requests per device (or peer address) and minute; 0 = no limit
  int keepCopies = 5;        // progress copies kept per device
  std::size_t maxBodyBytes = 1024 * 1024;
};

class GameServer {
 public:
  GameServer(Store& store, ServerLimits limits, Faults* faults);
  // Adds the routes to an httplib server (plain or TLS).
  void Mount(httplib::Server& http);

 private:
  using Handler = void (GameServer::*)(const Form&, httplib::Response&);
  void Route(httplib::Server& http, std::string_view name, bool get, Handler handler);

  void Get(const Form& req, httplib::Response& res);
  void Upload(const Form& req, httplib::Response& res);
  void Sign(const Form& req, httplib::Response& res);
  void UpdateUser(const Form& req, httplib::Response& res);
  void Misc(const Form& req, httplib::Response& res);
  void Developer(const Form& req, httplib::Response& res);
  void Random(const Form& req, httplib::Response& res);
  void Fight(const Form& req, httplib::Response& res);
  void BeltFight(const Form& req, httplib::Response& res);
  void Affiliate(const Form& req, httplib::Response& res);

  // Ladders, ladder rewards and the legends event (LadderRoutes.cpp).
  void MountLadders(httplib::Server& http);
  void OnlineLadder(const Form& req, httplib::Response& res);
  void OnlineAllTimeLadder(const Form& req, httplib::Response& res);
  void ClashDailyLadder(const Form& req, httplib::Response& res);
  void ClashWeeklyLadder(const Form& req, httplib::Response& res);
  void ClashAllTimeLadder(const Form& req, httplib::Response& res);
  void OnlineRewards(const Form& req, httplib::Response& res);
  void ClashRewards(const Form& req, httplib::Response& res);
  void OnlineRewardTable(const Form& req, httplib::Response& res);
  void OnlineClaim(const Form& req, httplib::Response& res);
  void ClashClaim(const Form& req, httplib::Response& res);
  void ClashMenu(const Form& req, httplib::Response& res);
  void ClashFight(const Form& req, httplib::Response& res);

  Store& store_;
  ServerLimits limits_;
  Faults* faults_;
  RateLimiter rate_;
};

}  // namespace server
