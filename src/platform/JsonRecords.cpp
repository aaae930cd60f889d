/*
 * Splits a JSON array into records that hold every value as text, and converts that text only when
 * a getter asks for a number or a boolean. The getters share Find, a linear search that gives the
 * first field of that name, and the integer and boolean ones also share ReadInt. Malformed input
 * shows up as an empty list or a default value.
 */
#include "platform/JsonRecords.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace eng {

namespace {

// GetString returns a reference, so a missing field needs an empty string that outlives the call.
const std::string kEmpty;

std::optional<std::int32_t> ReadInt(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin == end) return std::nullopt;
  std::int32_t value = 0;
  const std::from_chars_result asInt = std::from_chars(begin, end, value);
  if (asInt.ec == std::errc() && asInt.ptr == end) return value;
  if (asInt.ec == std::errc::result_out_of_range) return std::nullopt;
  // Text such as "12.7" or "1e3" stops the integer parse early and is read again as a real number,
  // giving 12 and 1000.
  double d = 0;
  const std::from_chars_result asReal = std::from_chars(begin, end, d);
  if (asReal.ec != std::errc() || asReal.ptr != end || !std::isfinite(d)) return std::nullopt;
  d = std::trunc(d);
  // Checked before the cast, because converting an out-of-range double to an integer is undefined
  // behaviour. The cut comes first, so 2147483647.9 still fits.
  if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(d);
}

}  // namespace

const std::string* JsonRecord::Find(std::string_view field) const {
  for (const Field& f : fields_) {
    if (f.first == field) return &f.second;
  }
  return nullptr;
}

bool JsonRecord::Has(std::string_view field) const { return Find(field) != nullptr; }

const std::string& JsonRecord::GetString(std::string_view field) const {
  const std::string* v = Find(field);
  return v ? *v : kEmpty;
}

std::optional<std::int32_t> JsonRecord::FindInt(std::string_view field) const {
  const std::string* v = Find(field);
  return v ? ReadInt(*v) : std::nullopt;
}

std::int32_t JsonRecord::GetInt(std::string_view field) const { return FindInt(field).value_or(0); }

float JsonRecord::GetFloat(std::string_view field) const {
  const std::string* v = Find(field);
  if (!v) return 0.0f;
  float out = 0.0f;
  const char* end = v->data() + v->size();
  const auto [ptr, ec] = std::from_chars(v->data(), end, out);
  // The whole text must be used up: "1.5x" gives 0, not 1.5.
  return (ec == std::errc() && ptr == end && std::isfinite(out)) ? out : 0.0f;
}

bool JsonRecord::GetBool(std::string_view field) const {
  const std::string* v = Find(field);
  if (!v) return false;
  return *v == "true" || GetInt(field) != 0;
}

std::vector<JsonRecord> JsonRecords::Parse(std::string_view text) {
  using Json = nlohmann::ordered_json;
  std::vector<JsonRecord> records;
  bool tooDeep = false;
  // Returning false only drops values and does not stop the parser, so the flag records that the
  // limit was passed, whatever the result looks like.
  const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // The last argument turns exceptions off; bad syntax comes back as a discarded value, tested
  // below.
  const Json doc = Json::parse(text.begin(), text.end(), limitDepth, false);
  if (tooDeep || doc.is_discarded() || !doc.is_array()) {
    std::string head(text.substr(0, 80));
    Log::Warning("JSON: expected an array of records, got \"" + head + (text.size() > 80 ? "...\"" : "\""));
    return records;
  }
  records.reserve(doc.size());
  for (const Json& item : doc) {
    JsonRecord& record = records.emplace_back();
    if (!item.is_object()) {
      Log::Warning("JSON: an item of the array is not a record");
      continue;
    }
    for (const auto& [name, value] : item.items()) {
      if (value.is_null()) continue;
      // dump() would put quotes and escapes around a string, so strings are taken directly.
      record.Add(name, value.is_string() ? value.get<std::string>() : value.dump());
    }
  }
  return records;
}

}  // namespace eng
