/*
 * Checks an address and hands it to the system opener in a child process. Open asks Refusal first
 * and then calls the current launcher, which SetLauncher can replace. Success means that the
 * opener started, not that the address was shown.
 */
#include "platform/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <utility>

#include "platform/Http.h"
#include "platform/Log.h"

extern char** environ;

namespace eng::Links {

namespace {

bool Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Waiting on a detached thread reaps the child, so no zombie is left, and the caller does not
  // block until the opener exits.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

Launcher& Current() {
  static Launcher launcher = Spawn;
  return launcher;
}

}  // namespace

std::string Refusal(std::string_view address) {
  // The unsigned cast keeps UTF-8 bytes above 0x7f from turning negative where char is signed and
  // being taken for control characters.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "it holds a blank or a control character";
  if (address.starts_with("mailto:")) {
    // The prefix is 7 characters long, so index 7 is where the recipient starts;
    // "mailto:?subject=x" has none.
    if (address.size() == 7 || address[7] == '?') return "it names no recipient";
    return "";
  }
  if (!address.starts_with("https://")) return "only https and mailto addresses are opened";
  std::string error;
  if (!Http::ParseUrl(address, error)) return error;
  return "";
}

bool Open(std::string_view address) {
  const std::string why = Refusal(address);
  if (!why.empty()) {
    Log::Warning("Link refused (" + why + ")");
    return false;
  }
  if (!Current()({"xdg-open", std::string(address)})) {
    Log::Warning("Link: the system opener could not be started");
    return false;
  }
  return true;
}

void SetLauncher(Launcher launcher) { Current() = launcher ? std::move(launcher) : Launcher(Spawn); }

bool HasLaunchIntent(std::string_view) { return false; }

}  // namespace eng::Links
