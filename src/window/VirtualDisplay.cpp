/*
 * Starts an X server as a child process, reads the display number it chose from a pipe and
 * publishes it in DISPLAY. Ensure therefore has to run before anything connects to a display. A
 * positive pid_ means this object owns a server; failures after the fork put it back to -1, so the
 * destructor stops only a server that came up.
 */
#include "window/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {

namespace {
std::string FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    std::error_code ec;
    const std::filesystem::path candidate = std::filesystem::path(dir) / program;
    // Empty entries are passed over, and a file without execute permission doesn't end the search.
    if (!dir.empty() && std::filesystem::exists(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}
}  // namespace

bool VirtualDisplay::XvfbAvailable() { return !FindOnPath("Xvfb").empty(); }

bool VirtualDisplay::Ensure(int width, int height, std::string& error) {
  // A DISPLAY that is set but empty counts as unset.
  if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
  if (pid_ > 0) return true;
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) {
    error = "no display and no Xvfb";
    return false;
  }
  int fds[2];
  // Both ends close when the server program starts; only descriptor 3, whose flag the child clears
  // below, survives into it.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = "pipe failed";
    return false;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // Built before the fork, so the child has nothing left to allocate. The pointers in argv refer
  // to these strings, which must stay unchanged until execv.
  std::vector<std::string> args = {xvfb, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    // The server goes with this process, even when it dies without cleaning up (a crashed test).
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The writing end of the pipe becomes descriptor 3, where -displayfd makes the server write.
    if (fds[1] == 3) {
      ::fcntl(3, F_SETFD, 0);
    } else {
      ::dup2(fds[1], 3);
    }
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(xvfb.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid_ < 0) {
    ::close(fds[0]);
    pid_ = -1;
    error = "Xvfb did not start";
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  // Each byte may take up to 15 seconds. The parent's writing end is closed by now, so a server
  // that exits early ends the read at once instead of using up the wait.
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0 && ::read(fds[0], &c, 1) == 1) {
    number += c;
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  // Reached on a timeout, an early exit or a failed execv; the child is reaped here so that no
  // zombie is left.
  if (number.empty()) {
    error = "Xvfb gave no display number";
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return false;
  }
  ::setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

VirtualDisplay::~VirtualDisplay() {
  // With a DISPLAY from outside no server was started, and that variable is left alone.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  ::unsetenv("DISPLAY");
}

}  // namespace eng
