/*
 * Keeps one console for the whole program in s_Instance and feeds the log into its model while it
 * is enabled. Awake claims that place or removes the object; OnEnable attaches the log listener
 * only for the holder, and OnDisable detaches it. The static calls act on the holder and do
 * nothing while there is none.
 */
#include "shell/QuillonDebugConsole.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

QuillonDebugConsole* QuillonDebugConsole::s_Instance = nullptr;

namespace {
#ifdef MMA_DEV_CONTROLS
bool gAllowed = true;
#else
bool gAllowed = false;
#endif
}  // namespace

bool QuillonDebugConsole::Allowed() { return gAllowed; }

void QuillonDebugConsole::Awake() {
  eng::World& world = gameObject()->world();
  // Outside development builds a scene's copy stays out until the console is switched on; a copy
  // that a re-entered scene brings along leaves the first one alone.
  if (!gAllowed || (s_Instance && s_Instance != this && !s_Instance->destroyed())) {
    // This path leaves s_Instance alone, so the enable and destroy handlers of the rejected copy
    // do not touch the first console.
    world.Destroy(gameObject());
    SetEnabled(false);
    return;
  }
  s_Instance = this;
  world.DontDestroyOnLoad(gameObject());
}

void QuillonDebugConsole::OnEnable() {
  // A non-zero listener_ means the log is already attached; a second listener would enter each
  // line twice.
  if (s_Instance != this || listener_) return;
  eng::DebugConsoleModel::SetActive(&model);
  listener_ = eng::Log::AddListener([this](const eng::LogLine& line) {
    const eng::ConsoleMessageType type = line.level == eng::LogLevel::Error     ? eng::ConsoleMessageType::Error
                                         : line.level == eng::LogLevel::Warning ? eng::ConsoleMessageType::Warning
                                                                                : eng::ConsoleMessageType::Log;
    model.CaptureLog(line.text, "", type);
  });
}

void QuillonDebugConsole::OnDisable() {
  if (listener_) eng::Log::RemoveListener(listener_);
  listener_ = 0;
  // Clear the active model only if it is this one, so another console's model stays in place.
  if (eng::DebugConsoleModel::Active() == &model) eng::DebugConsoleModel::SetActive(nullptr);
}

void QuillonDebugConsole::OnDestroy() {
  // The listener holds a bare this and must not outlive it. If OnDisable has already run,
  // listener_ is 0 and the repeat removes nothing.
  OnDisable();
  if (s_Instance == this) s_Instance = nullptr;
}

QuillonDebugConsole& QuillonDebugConsole::instance(eng::World& world) {
  // This must come before a console is created below: with gAllowed false, the new component's
  // Awake would destroy its own object.
  gAllowed = true;
  if (s_Instance && !s_Instance->destroyed()) return *s_Instance;
  if (auto* found = world.FindObjectOfType<QuillonDebugConsole>(true)) {
    s_Instance = found;
    return *found;
  }
  eng::GameObject* o = world.CreateObject(kObjectName);
  return *o->AddComponent<QuillonDebugConsole>();
}

bool QuillonDebugConsole::isVisible() { return s_Instance && s_Instance->model.visible; }

void QuillonDebugConsole::SetVisible(bool visible) {
  if (s_Instance) s_Instance->model.visible = visible;
}

void QuillonDebugConsole::Log(std::string_view message) {
  if (s_Instance) s_Instance->model.AddMessage(message);
}

void QuillonDebugConsole::Clear() {
  if (s_Instance) s_Instance->model.Clear();
}

MMA_REGISTER_COMPONENT(QuillonDebugConsole) {}
