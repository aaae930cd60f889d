/*
 * Holds one screenshot request at a time: Request stores a path, Take hands it out, and Answer
 * ends the request and counts the result.
 */
#include "platform/ScreenCapture.h"

#include "platform/Log.h"

namespace eng::ScreenCapture {

namespace {
struct State {
  bool available = false;
  bool pending = false;
  std::string path;
  int done = 0;
  int failed = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SetAvailable(bool available) { S().available = available; }
bool Available() { return S().available; }

bool Request(const std::string& path) {
  if (!S().available) {
    Log::Warning("No screen to capture " + path);
    return false;
  }
  S().pending = true;
  // A second request before the answer replaces the first path.
  S().path = path;
  return true;
}

bool Pending() { return S().pending; }

bool Take(std::string& path) {
  if (!S().pending) return false;
  // The request stays pending until Answer, so Take can be repeated.
  path = S().path;
  return true;
}

void Answer(bool ok) {
  S().pending = false;
  ++S().done;
  if (!ok) ++S().failed;
}

int Done() { return S().done; }
int Failed() { return S().failed; }

}  // namespace eng::ScreenCapture
