#include "Faults.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace server {

void Faults::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) throw std::runtime_error(path + " is not a JSON object");
  std::lock_guard lock(mutex_);
  for (const auto& [endpoint, spec] : doc.items()) {
    if (!spec.is_object()) throw std::runtime_error("fault for " + endpoint + " is not an object");
    Fault f;
    f.delayMs = spec.value("delay_ms", 0);
    if (spec.contains("status")) f.status = spec.at("status").get<int>();
    if (spec.contains("body")) f.body = spec.at("body").get<std::string>();
    f.drop = spec.value("drop", false);
    const std::string times = spec.value("times", "always");
    if (times != "always" && times != "once") throw std::runtime_error("times of " + endpoint + " is not once/always");
    f.once = times == "once";
    faults_[endpoint] = f;
  }
}

std::optional<Fault> Faults::Take(const std::string& endpoint) {
  std::lock_guard lock(mutex_);
  const auto it = faults_.find(endpoint);
  if (it == faults_.end()) return std::nullopt;
  Fault f = it->second;
  if (f.once) faults_.erase(it);
  return f;
}

}  // namespace server
