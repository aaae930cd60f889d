#pragma once
// The developer console on the persistent object "DebugConsoleController": collects the log
// (errors and plain lines; warnings left out) in its bounded model, which a window draws. It runs
// in development builds; in others only once started from code (the server's developer mode).
#include <string_view>

#include "platform/Component.h"
#include "platform/DebugConsoleModel.h"

class QuillonDebugConsole : public eng::Component {
  MMA_COMPONENT(QuillonDebugConsole)

  static constexpr const char* kObjectName = "DebugConsoleController";

  eng::DebugConsoleModel model;

  QuillonDebugConsole() = default;
  QuillonDebugConsole(const QuillonDebugConsole& other) : eng::Component(other) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The one console: the registered one, else the first in the world, else a new one (which also
  // switches the console on in a build without it).
  static QuillonDebugConsole& instance(eng::World& world);
  static QuillonDebugConsole* s_Instance;
  static bool isVisible();
  static void SetVisible(bool visible);
  static void Log(std::string_view message);
  static void Clear();

  // True in development builds, and in others once instance() has been asked for.
  static bool Allowed();

 private:
  int listener_ = 0;
};
