#pragma once
// An application/x-www-form-urlencoded body taken apart by the server itself, so the size bound is
// the server's own and not the HTTP library's small default for forms.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

class Form {
 public:
  // False when the body is not a well-formed form (a broken "%" escape).
  bool Parse(const std::string& body);
  std::size_t Count(const std::string& name) const;
  // The first value of the field, absent when the field is missing.
  std::optional<std::string> Value(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// A field's value as a whole number of at most 11 characters; none otherwise.
std::optional<std::int64_t> WholeNumber(const std::string& s);

}  // namespace server
