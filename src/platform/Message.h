#pragma once
// An argument carried by a named call: animation events, button bindings, SendMessage, Invoke.
#include <string>

namespace eng {

struct MessageArg {
  enum class Kind { None, Int, Float, String };
  Kind kind = Kind::None;
  int i = 0;
  float f = 0.0f;
  std::string s;

  static MessageArg Int(int v) { return {Kind::Int, v, static_cast<float>(v), {}}; }
  static MessageArg Float(float v) { return {Kind::Float, static_cast<int>(v), v, {}}; }
  static MessageArg String(std::string v) { return {Kind::String, 0, 0.0f, std::move(v)}; }
};

}  // namespace eng
