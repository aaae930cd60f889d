#pragma once
// Date and time texts of the daily calendar: the fourteen accepted forms (month-first, with or
// without AM/PM, and the forms of an HTTP Date header), read exactly, in the invariant culture.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace date_text {

using Time = std::chrono::sys_seconds;

// The accepted forms, in the order they are tried.
const std::vector<std::string>& AcceptedForms();
// The text read with the first form it matches exactly; none when no form matches.
std::optional<Time> Read(std::string_view text);
// The text read with one form; none when it does not match exactly.
std::optional<Time> ReadWith(std::string_view text, std::string_view form);
// The first accepted form, "M/d/yyyy h:mm:ss tt", so whatever is written reads back.
std::string Write(Time t);
// Days since 1970-01-01 of the time's date.
long long Day(Time t);

}  // namespace date_text
