#pragma once
// A display for the window where there is none (tests, CI): when DISPLAY is unset it starts
// Debian's Xvfb on a free display number (Xvfb picks it, -displayfd) and points DISPLAY at it for
// this process; the server is stopped when the object goes, and dies with the process should it
// end without cleaning up. With DISPLAY set it does nothing.
#include <sys/types.h>

#include <string>

namespace eng {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  // True when a display is there to use afterwards; false with the reason (no Xvfb, it failed).
  bool Ensure(int width, int height, std::string& error);
  bool started() const { return pid_ > 0; }
  // Whether an Xvfb program is on the PATH.
  static bool XvfbAvailable();

 private:
  pid_t pid_ = -1;
};

}  // namespace eng
