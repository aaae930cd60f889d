#pragma once
// Plays an animator controller on an object and the named bones below it.
//
// Each frame, in the animation phase (after Update and routines, before LateUpdate), every enabled
// animator: advances its layers' states by the scaled frame time (or the unscaled one), takes the
// first transition whose conditions hold (any-state transitions first, then the current state's),
// writes the blended pose of all layers to its bones, applies root motion when asked, and then
// delivers, in the order they happened, state-entry and state-exit callbacks and animation events.
// Last come the look-at pass (OnAnimatorIK of listeners, then the head turn).
//
// Transitions: while a layer blends, only its any-state transitions are checked (they may interrupt
// the blend); a trigger is consumed by the transition it fires, after every layer has been evaluated
// that frame (so several layers may react to one trigger), and an unused trigger stays set.
// Play and CrossFade act at once. Non-looping states keep counting normalised time past 1.
//
// Parameters, states and tags are looked up by name through hashes: no allocation per call.
// Animation events go to every component on the animator's object with an operation of the event's
// name (disabled ones too, as messages do), exactly once each time playback passes the event's time.
//
// State callbacks, two ways:
//  - a component on the animator's object that also derives from eng::AnimatorListener hears the
//    entry and exit of every state of every layer, and the look-at pass;
//  - a StateMachineBehaviour type (AnimatorController.h) listed under a state's "behaviours" in
//    the controller data gets its own instance per animator and hears that state only.
// Entry is reported when a transition toward the state begins (or Play switches to it), exit when
// the transition away from it ends.
//
// Root motion moves `rootMotionTarget` when set, else the nearest object from this one upward that
// carries a rigid body, else this object; its transform is moved directly (local frame, parent space).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace eng {

class Animator;
class Transform;

// The state a layer plays, as the game asks about it.
struct AnimatorStateInfo {
  int layer = 0;
  std::uint32_t nameHash = 0, tagHash = 0;
  float normalizedTime = 0.0f;  // whole part: completed loops; keeps growing past 1 when not looping
  float length = 0.0f;          // seconds of one cycle at speed 1
  float speed = 1.0f;           // the state's speed including its speed parameter
  bool loop = false;

  // "idle" or "Base Layer.idle".
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
  std::string_view name() const;
  std::string_view tag() const;
  bool valid() const { return state_ != nullptr; }

 private:
  friend class Animator;
  const AnimatorStateDef* state_ = nullptr;
  const AnimatorLayerDef* layerDef_ = nullptr;
};

// Mix into a component on the animator's object to hear state changes and the look-at pass.
class AnimatorListener {
 public:
  virtual ~AnimatorListener() = default;
  virtual void OnAnimatorStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnAnimatorStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  // Once per frame (layer 0) after the pose is written and the events ran; set look-at weights here.
  virtual void OnAnimatorIK(Animator& animator, int layer) {}
};

class Animator : public Component {
  MMA_COMPONENT(Animator)
  // Fields (templates): the controller's resource name ("NewBoxerAC 1" = assets/Animators/NewBoxerAC 1.json).
  std::string controller;
  bool applyRootMotion = false;
  float speed = 1.0f;  // playback speed of the whole animator
  int updateMode = 0;  // 0 scaled game time, 1 unscaled time
  GameObject* rootMotionTarget = nullptr;

  Animator() = default;
  Animator(const Animator& other);  // copies the settings; the copy binds its own hierarchy
  ~Animator() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The controller. Swapping resets the animator as Rebind does, with the new controller's defaults.
  void SetController(std::string_view name);
  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* runtimeAnimatorController() const { return ctrl_.get(); }
  // Entry states, default parameters and layer weights, rest pose; bones and handlers found again.
  void Rebind();

  // Parameters. Unknown names log a warning once per name and change nothing (getters give 0).
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Layers and states.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // layer 0 always weighs 1
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;  // invalid unless in transition
  bool IsInTransition(int layer) const;
  bool HasState(int layer, std::string_view name) const;
  // Switches now, without blending; layer -1: the first layer that has the state.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
  void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0.0f);

  // Look-at of the "Head" bone (and a share on "Spine"), after the pose. Kept until changed.
  // clampWeight 0 lets the head turn up to 90 degrees, 1 only up to 45.
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  void SetLookAtPosition(const Vec3& worldPosition);
  float lookAtWeight() const { return lookWeight_; }

  // A bone the controller animates (or the look-at bones); nullptr when the rig has none of that name.
  Transform* GetBone(std::string_view name) const;
  const std::vector<Transform*>& bones() const { return bones_; }

  // One animation step of dt seconds (the animator system calls it each frame; tests may too).
  void Advance(float dt);

  // Replay support: a frozen animator keeps its state and pose and is not advanced.
  void SetFrozen(bool frozen) { frozen_ = frozen; }
  bool frozen() const { return frozen_; }
  struct LayerSnapshot {
    int state = -1, next = -1;
    float time = 0.0f, nextTime = 0.0f, elapsed = 0.0f, duration = 0.0f, weight = 1.0f;
    bool inTransition = false, entered = false;
  };
  struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Snapshot {
    const AnimatorController* controller = nullptr;
    std::vector<LayerSnapshot> layers;
    std::vector<ParamValue> params;
  };
  LayerSnapshot layerState(int layer) const;
  // Copies the runtime state out and back in; capacity is reused, so a warm snapshot allocates nothing.
  void Capture(Snapshot& out) const;
  bool Restore(const Snapshot& in);  // false when it was taken with another controller
  // Sets a layer's state and time directly (replay playback).
  void SetStateDirect(int layer, int state, float normalizedTime);

  // Raw parameter values in controller order (replay).
  int parameterCount() const { return static_cast<int>(params_.size()); }
  ParamValue parameterValue(int index) const { return params_[static_cast<size_t>(index)]; }
  void SetParameterValue(int index, const ParamValue& v) { params_[static_cast<size_t>(index)] = v; }

  static std::uint32_t StringToHash(std::string_view name) { return NameHash(name); }

  // Reads a controller this animator will switch to later (the ending's referee), or its own while
  // it is still hidden, sizes the runtime for it and makes its state behaviours now, so the frame
  // that switches or shows it allocates nothing.
  void Prepare(std::string_view controllerName);

 private:
  struct Playing {
    int state = -1;
    float time = 0.0f, prevTime = 0.0f;  // normalised
    bool fresh = true;                   // the next advance includes the start time for events
  };
  struct Layer {
    Playing cur, next;
    bool inTransition = false;
    bool entered = false;
    float elapsed = 0.0f, duration = 0.0f;
    float weight = 1.0f;
  };
  enum class PendingKind : std::uint8_t { Enter, Exit, Event };
  struct Pending {
    PendingKind kind;
    int layer;
    int state;
    float time;
    const AnimationEvent* event;
  };

  void Bind();
  void ResetRuntime();
  void BindBones();
  void BindHandlers();
  void BindBehaviours();
  void WriteRestPose();
  int Param(std::string_view name) const;
  void WarnUnknown(std::string_view what, std::string_view name) const;

  const AnimatorStateDef& StateDef(int layer, int state) const;
  float StateLength(int layer, int state) const;
  float StateSpeed(int layer, int state) const;
  struct BlendPick {
    int a = -1, b = -1;  // motion entries
    float wa = 0.0f, wb = 0.0f;
  };
  BlendPick Pick(const AnimatorMotion& m) const;
  int DominantClip(const AnimatorMotion& m) const;
  bool StateLoops(int layer, int state) const;
  void UpdateLayer(int li, float dt);
  void AdvancePlaying(int li, Playing& p, float dt);
  void CollectEvents(int li, int state, const AnimationClip& clip, float from, float to, bool inclusive);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(int li, const AnimatorTransition& t, const Playing& p) const;
  void StartTransition(int li, const AnimatorTransition& t);
  void SwitchTo(int li, int state, float normalizedTime, float blendSeconds);
  void EvaluatePose();
  void AccumulateState(int li, int state, float normalizedTime, float weight);
  void ApplyRootMotion();
  void Dispatch();
  void ApplyLookAt();
  AnimatorStateInfo MakeInfo(int layer, int state, float time) const;

  std::shared_ptr<const AnimatorController> ctrl_;
  std::vector<ParamValue> params_;
  std::vector<int> usedTriggers_;
  std::vector<Layer> layers_;

  std::vector<Transform*> bones_;  // the controller's bones, then the look-at bones not among them
  std::vector<Vec3> restPos_;
  std::vector<Quat> restRot_;
  struct KnownBone {
    Transform* t;
    Vec3 pos;
    Quat rot;
  };
  std::vector<KnownBone> known_;  // rest poses of every bone ever bound, kept across rebinds
  // Pose buffers, sized at bind.
  std::vector<Vec3> poseP_, accP_;
  std::vector<Quat> poseR_, accR_;
  std::vector<float> accWP_, accWR_;
  std::vector<int> touched_;

  // Event handlers per event-name index: handlers_[handlerStart_[i] .. handlerStart_[i + 1]).
  std::vector<std::pair<Component*, const MethodInfo*>> handlers_;
  std::vector<std::uint32_t> handlerStart_;
  std::vector<std::pair<Component*, AnimatorListener*>> listeners_;
  size_t boundComponents_ = 0;
  class Ragdoll* ragdoll_ = nullptr;  // the body's ragdoll, which takes the bones when it falls
  // Behaviours per flat state index: behaviours_[behaviourStart_[i] .. behaviourStart_[i + 1]).
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  std::vector<std::uint32_t> behaviourStart_;
  std::shared_ptr<const AnimatorController> behavioursOf_;  // the controller behaviours_ were made for
  struct BehaviourSet {
    std::shared_ptr<const AnimatorController> of;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<std::uint32_t> start;
  };
  std::vector<BehaviourSet> prepared_;  // made ahead by Prepare, and the sets switched away from
  void MakeBehaviours(const AnimatorController& c, BehaviourSet& out) const;
  bool TakePreparedBehaviours();

  std::vector<Pending> queue_;
  bool dispatching_ = false;
  unsigned bindGeneration_ = 0;
  std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;  // replaced while one of them ran

  Transform* head_ = nullptr;
  Transform* spine_ = nullptr;
  Transform* rootTarget_ = nullptr;
  float lookWeight_ = 0.0f, lookBody_ = 0.0f, lookHead_ = 1.0f, lookEyes_ = 0.0f, lookClamp_ = 0.5f;
  Vec3 lookTarget_{};
  bool lookTargetSet_ = false;

  bool bound_ = false;
  bool frozen_ = false;
  bool registered_ = false;
  mutable std::vector<std::string> warned_;
};

// Runs every enabled animator once per frame, in the order they were enabled.
class AnimatorSystem : public System {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}
  void AnimationUpdate() override;
  void Add(Animator* a);
  void Remove(Animator* a);
  size_t count() const { return animators_.size(); }

 private:
  World& world_;
  std::vector<Animator*> animators_;
  bool iterating_ = false;
  bool dirty_ = false;
};

}  // namespace eng
