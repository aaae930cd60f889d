#pragma once
// The app's version, one build value (MMA_APP_VERSION in src/CMakeLists.txt), and the comparison
// of dotted versions part by part as whole numbers: 1.2.10 is newer than 1.2.9 and older than 1.3.0.
#include <optional>
#include <string_view>
#include <vector>

namespace online {

std::string_view AppVersion();

// The parts of a dotted version ("1.4.2" -> 1, 4, 2); none when it is not digits and dots, has an
// empty part or a part of more than nine digits.
std::optional<std::vector<int>> ParseVersion(std::string_view text);

// -1, 0 or 1 as `a` is older than, equal to or newer than `b` (missing parts count as 0: 1.0 equals
// 1.0.0); none when either does not read.
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

}  // namespace online
