/*
 * Holds scripted faults by endpoint name and hands out copies under one mutex, so a "once" fault
 * goes to a single request even when several arrive together.
 */
#include "Faults.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace server {

void Faults::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  // With exceptions off, broken JSON comes back as a discarded value, which is not an object
  // either, so the check below catches both.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) throw std::runtime_error(path + " is not a JSON object");
  std::lock_guard lock(mutex_);
  for (const auto& [endpoint, rule] : doc.items()) {
    if (!rule.is_object()) throw std::runtime_error("fault for " + endpoint + " is not an object");
    Fault f;
    f.delayMs = rule.value("delay_ms", 0);
    if (rule.contains("status")) f.status = rule.at("status").get<int>();
    if (rule.contains("body")) f.body = rule.at("body").get<std::string>();
    f.drop = rule.value("drop", false);
    const std::string times = rule.value("times", "always");
    if (times != "always" && times != "once") throw std::runtime_error("times of " + endpoint + " is not once/always");
    f.once = times == "once";
    // Rules stored before a bad one stay in place when Load throws.
    faults_[endpoint] = f;
  }
}

std::optional<Fault> Faults::Take(const std::string& endpoint) {
  std::lock_guard lock(mutex_);
  const auto it = faults_.find(endpoint);
  if (it == faults_.end()) return std::nullopt;
  // Copied before the erase, which invalidates the iterator.
  Fault f = it->second;
  if (f.once) faults_.erase(it);
  return f;
}

}  // namespace server
