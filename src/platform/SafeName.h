#pragma once
// Names that become file or resource names (fighter and country names among them) must not be
// able to reach another file: no path separator, no "..", no NUL and no "?tag=".
#include <string_view>

namespace eng {

inline bool IsSafeName(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos &&
         name.find("?tag=") == std::string_view::npos;
}

}  // namespace eng
