#pragma once
// The running game: every object, the frame loop, scenes, timed routines and delayed calls.
// One world is current at a time (tests make their own); components reach it through their object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Routine.h"

namespace eng {

class Template;

// A subsystem of the engine (physics, animation, audio...) that runs at fixed points of the frame.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}      // before anything else in the frame (input)
  virtual void PhysicsStep() {}     // after FixedUpdate, each fixed step (physics and triggers)
  virtual void AnimationUpdate() {}  // after Update and routines (animators and their events)
  virtual void EndFrame() {}        // after LateUpdate (recording, network pumping)
  virtual void OnSceneUnload() {}   // before the objects of a scene are destroyed
};

struct RoutineEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::string name;
  Routine::Handle root;     // the routine that was started
  Routine::Handle current;  // the innermost routine now waiting
  bool stopped = false;
  bool running = false;
};

class World {
 public:
  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being stepped. Without one it is a fault of the caller: asserted in debug builds,
  // logged in release, where an empty stand-in world is returned.
  static World& Current();
  static bool HasCurrent();
  // Process-wide state that belongs to one scene (a flag between rounds) is put back by these when
  // a world is made and before each scene load, so no fight or menu inherits the last one's.
  static void ResetOnSceneLoad(std::function<void()> reset);

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deep copy of a template (name suffixed "(Clone)") or of a live object; awake at once.
  GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr);
  GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
  // Removed at the end of the frame (children too).
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // Lookups of active objects.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }

  // Scenes, built by name: a registered builder, or assets/Scenes/<name>.json.
  using SceneBuilder = std::function<void(World&)>;
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  // Drops a builder, so the scene's data file (if any) builds it again; for tests that stand in.
  static void UnregisterScene(const std::string& name);
  static bool SceneExists(std::string_view name);
  // Every scene that can be loaded: the registered builders and the scene files, sorted.
  static std::vector<std::string> SceneNames();
  // Loads at the end of the frame; unknown names log an error and keep the current scene.
  void LoadScene(std::string_view name);
  // Loads now (the runner's first scene and tests).
  bool LoadSceneNow(std::string_view name);
  // Starts parsing a scene file on a worker thread for a load that follows (a loading panel's
  // second before the fight); a scene built in code, or one already read, is left alone.
  static void ReadSceneAhead(std::string_view name);
  // The next step of it, once that parse has had time (the loading panel's first second): the
  // scene's large templates and controllers go to worker threads and its small templates are read
  // here, so the load itself finds its content ready.
  static void ReadSceneContentAhead(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Scenes loaded so far; tells a reload of the same scene from staying in it.
  long sceneLoads() const { return sceneLoads_; }
  bool quitRequested = false;
  // Frames a second the front end aims for (the options panel sets it); 0 leaves its default.
  int targetFrameRate = 0;
  // This world's random stream, seeded at creation; eng::Random draws from the current world's.
  Random::Source random;
  void Quit() { quitRequested = true; }
  // Told after every scene has been built and its objects are awake (persistent objects that
  // adjust themselves to each scene).
  using SceneLoadedListener = std::function<void(const std::string& sceneName)>;
  int AddSceneLoadedListener(SceneLoadedListener listener);
  void RemoveSceneLoadedListener(int id);

  // The frame loop.
  void Step(float frameSeconds);
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Wiring faults found while building (a reference or a bound call that finds nothing) are logged
  // as warnings once per world, so a template built for every fight says it once.
  void WarnOnce(const std::string& text);
  // Names the scene being built and the file a warning comes from.
  std::string LoadContext(std::string_view source) const;
  // Warns of every bound widget call in root's hierarchy (every object when null) whose target,
  // component or operation does not exist: at load, not at the first press.
  void CheckBindings(GameObject* root = nullptr, std::string_view source = {});

  // Engine subsystems, created on first use.
  template <class S> S& GetSystem();
  template <class S> S* FindSystem() const;

  // Routines and delayed calls (used through Component).
  RoutineHandle StartRoutine(Component& owner, std::string_view name, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Component& owner, std::string_view name);  // empty name: all of them
  bool IsRoutineRunning(const Component& owner, std::string_view name) const;
  size_t RoutineCount() const;
  void Invoke(Component& owner, std::string_view method, float delay, float repeatRate);
  void CancelInvoke(Component& owner, std::string_view method);  // empty: all of the owner's
  bool IsInvoking(const Component& owner, std::string_view method) const;

  // Clocks (read through eng::Time).
  struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, frameDeltaTime = 0;
    float fixedDeltaTime = 0.02f, timeScale = 1.0f;
    long frameCount = 0, fixedSteps = 0;
    bool inFixedStep = false;
  } clock;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct Invocation {
    Component* owner;
    std::string method;
    double due;
    float repeat;  // <= 0: once
    bool cancelled = false;
  };

  GameObject* InstantiateTemplate(const Template& tpl, GameObject* parent, const Vec3* position, const Quat* rotation);
  void Register(Component& c);
  void Awaken(GameObject& o);
  void ActivateComponents(GameObject& o);
  void DeactivateComponents(GameObject& o);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void StartPending();
  void RunRoutines(bool fixedPhase);
  void PurgeStoppedRoutines();
  bool ResumeEntry(RoutineEntry& e);
  void RunInvokes();
  void FlushDestroyed();
  void DestroyNow(GameObject& o);
  void UnloadScene();
  void StopRoutinesOfObject(GameObject& o);
  void CompactLists();
  template <class F> void ForEachSystem(F&& f);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> all_;       // every live component, in creation order
  std::vector<Component*> pending_;   // created this frame: join the lists next frame
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, toStart_;
  bool listsDirty_ = false;
  std::vector<std::pair<GameObject*, double>> toDestroy_;
  std::vector<Component*> componentsToDestroy_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;  // ended entries, reused by StartRoutine
  std::vector<Invocation> invocations_;
  std::uint64_t nextRoutineId_ = 1;
  std::map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;
  std::string activeScene_;
  long sceneLoads_ = 0;
  std::string pendingScene_;
  std::set<std::string, std::less<>> warned_;
  int buildDepth_ = 0;  // > 0 while objects are built from data: they wake once their fields are set
  bool sceneLoadPending_ = false;
  World* previous_ = nullptr;
  std::vector<std::pair<int, SceneLoadedListener>> sceneLoadedListeners_;
  int nextSceneListenerId_ = 1;
};

template <class S> S& World::GetSystem() {
  auto it = systems_.find(typeid(S));
  if (it != systems_.end()) return static_cast<S&>(*it->second);
  auto s = std::make_unique<S>(*this);
  S& ref = *s;
  systemOrder_.push_back(s.get());
  systems_.emplace(typeid(S), std::move(s));
  return ref;
}

template <class S> S* World::FindSystem() const {
  auto it = systems_.find(typeid(S));
  return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : all_) {
    if (c->destroyed_ || (!includeInactive && !c->isActiveAndEnabled())) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  for (Component* c : pending_) {
    if (c->destroyed_ || (!includeInactive && !c->isActiveAndEnabled())) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto* list : {&all_, &pending_}) {
    for (Component* c : *list) {
      if (c->destroyed_ || (!includeInactive && !c->isActiveAndEnabled())) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
  }
  return out;
}

}  // namespace eng
