#pragma once
// The network reachability probe: Start(address), then poll done() until it turns true, or
// failed() when the address does not answer. It needs no privileges: in place of an echo request
// it opens a TCP connection to the address (and closes it at once), which no firewall-friendly
// host refuses to a client and which works without raw sockets.
//
// Addresses: "host" or "ip" (port 80), "host:port", "[ipv6]:port", a bare IPv6 literal, or an
// http(s) address, whose host and port (default 80 or 443) are used. Names are looked up without
// blocking. A connection refused counts as failed, like a time-out: the probe asks whether the
// service is reachable. The time-out is the setting NetProbeTimeoutMs (2000 ms when unset).
// Polling moves the probe on; nothing else needs to run for it.
#include <string>
#include <string_view>

namespace eng {

class NetProbe {
 public:
  NetProbe() = default;
  explicit NetProbe(std::string_view address) { Start(address); }
  ~NetProbe();
  NetProbe(const NetProbe&) = delete;
  NetProbe& operator=(const NetProbe&) = delete;

  // Starts a probe, dropping one still running. An empty or malformed address fails at once.
  void Start(std::string_view address);
  bool done() const;    // the address answered
  bool failed() const;  // no answer: bad address, refused, unreachable or timed out
  bool finished() const { return done() || failed(); }
  int timeMs() const;                // time to connect, in milliseconds; -1 until done
  const std::string& error() const;  // why it failed
  const std::string& address() const { return address_; }

 private:
  enum class State { Idle, Running, Done, Failed };
  void Poll() const;
  void Release() const;

  std::string address_;
  mutable State state_ = State::Idle;
  mutable void* multi_ = nullptr;  // CURLM*
  mutable void* easy_ = nullptr;   // CURL*
  mutable int timeMs_ = -1;
  mutable std::string error_;
};

}  // namespace eng
