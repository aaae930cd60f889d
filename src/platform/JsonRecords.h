#pragma once
// The reader of server replies: a JSON array of flat records, each a list of named fields.
// Every value is kept as text (a JSON string as is, a number or boolean as written, a nested value
// as its JSON text); a null counts as a missing field. The typed getters read that text and give
// the empty default (empty text, 0, false) when the field is missing or does not read as the type,
// so {"total": "12"} and {"total": 12} read alike.
//
// Input that is not a JSON array gives no records and a warning in the log, never a crash. An item
// of the array that is not an object gives an empty record, so item positions stay as sent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class JsonRecord {
 public:
  using Field = std::pair<std::string, std::string>;

  bool Has(std::string_view field) const;
  // The raw text; empty when missing.
  const std::string& GetString(std::string_view field) const;
  // 32-bit signed; a number with a fraction is cut toward zero; out of range or not a number: 0.
  std::int32_t GetInt(std::string_view field) const;
  std::optional<std::int32_t> FindInt(std::string_view field) const;  // none when missing or not a number
  float GetFloat(std::string_view field) const;
  bool GetBool(std::string_view field) const;  // "true" or a non-zero number

  // Fields in the order they were written.
  const std::vector<Field>& fields() const { return fields_; }
  void Add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

 private:
  const std::string* Find(std::string_view field) const;
  std::vector<Field> fields_;
};

class JsonRecords {
 public:
  static std::vector<JsonRecord> Parse(std::string_view text);
  // Deeper nesting than this anywhere in the input is refused as malformed.
  static constexpr int kMaxDepth = 32;
};

}  // namespace eng
