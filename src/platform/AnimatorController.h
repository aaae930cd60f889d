#pragma once
// An animator controller as data: typed parameters with defaults, layers with weights, and per
// layer a state machine of named states that play clips. Parsed once per resource name and shared,
// read-only, by every animator that uses it (animators keep their own runtime state).
//
// JSON form (assets/Animators/<name>.json; the clips of the controller live in the same file):
//   {"parameters": [{"name": "Attack", "type": "Int", "default": 0}, ...],   // Float, Int, Bool, Trigger
//    "clips": [ <AnimationClip>, ... ],
//    "boneAliases": {"Hips": ["mixamorig:Hips"], ...},   // other names a rig may give a clip's bone
//    "layers": [{"name": "Base Layer", "weight": 1, "entry": "idle",
//                "states": [{"name": "idle", "tag": "Idle", "clip": "Idle",
//                            "blend": {"parameter": "IdleFloat", "motions": [[0, "IdleA"], [1, "IdleB"]]},
//                            "speed": 1, "speedParameter": "Speed",
//                            "behaviours": [{"type": "PunchesReset", "fields": {...}}],
//                            "transitions": [<transition>, ...]}],
//                "anyState": [<transition>, ...]}]}
//   <transition>: {"to": "LeftJab", "conditions": [["Attack", "Equals", 1], ["Dodge1", "Trigger"]],
//                  "exitTime": 0.9, "duration": 0.1, "offset": 0, "canTransitionToSelf": false}
// Condition modes: If, IfNot (bools and triggers), Greater, Less, Equals, NotEqual (numbers),
// Trigger (same as If). "exitTime" is normalised state time; "duration" is in seconds.
// A state with neither "clip" nor "blend" is empty: it poses nothing and lasts one second a cycle.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/TypeRegistry.h"

namespace eng {

class Animator;
struct ClipPack;
struct AnimatorStateInfo;

// 32-bit FNV-1a of a name: how parameters, states and tags are compared at run time.
constexpr std::uint32_t NameHash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  std::uint32_t hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int to = -1;  // state index in the layer
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalised time of the source state
  float duration = 0.0f;             // seconds of blending
  float offset = 0.0f;               // normalised start time of the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

// One clip, or a 1D blend of clips by a float parameter.
struct AnimatorMotion {
  struct Entry {
    float threshold = 0.0f;
    int clip = -1;  // index into the controller's clips
  };
  std::vector<Entry> entries;  // sorted by threshold; empty for an empty state
  int blendParameter = -1;
};

struct StateBehaviourDef {
  std::string type;
  Json fields;
};

struct AnimatorStateDef {
  std::string name;
  std::string tag;
  std::uint32_t nameHash = 0, tagHash = 0;
  AnimatorMotion motion;
  float speed = 1.0f;
  int speedParameter = -1;
  std::vector<AnimatorTransition> transitions;
  std::vector<StateBehaviourDef> behaviours;
  int flatIndex = 0;  // index over the states of all layers
};

struct AnimatorLayerDef {
  std::string name;
  std::uint32_t nameHash = 0;
  float defaultWeight = 1.0f;
  int entryState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> anyState;
};

class AnimatorController {
 public:
  // Parses a controller; problems go to `errors` and what could be read is kept. With `packed`, the
  // clips are those of its compact form (taken from it) and the JSON's own are not looked at.
  static std::shared_ptr<const AnimatorController> FromJson(std::string name, const Json& j,
                                                            std::vector<std::string>& errors,
                                                            ClipPack* packed = nullptr);
  // The shared controller of a resource name: "NewBoxerAC 1" reads assets/Animators/NewBoxerAC 1.json
  // (a name with a '/' is a full resource path). Parsed once; nullptr (and a warning) when missing.
  static std::shared_ptr<const AnimatorController> Load(std::string_view name);
  // Starts reading the data of a controller not read yet, for a Load that follows; one smaller
  // than minBytes on disk is left to the Load (a worker costs more than it saves).
  static void Prefetch(std::string_view name, std::uintmax_t minBytes = 0);
  // Defines a controller in memory under a resource name (tests, tools); replaces an earlier one.
  static std::shared_ptr<const AnimatorController> Add(std::string_view name, const Json& j);
  // Forgets every parsed controller (a changed assets folder); animators keep the ones they hold.
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayerDef>& layers() const { return layers_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<std::string>& boneNames() const { return boneNames_; }
  const std::vector<std::string>& eventNames() const { return eventNames_; }
  int stateCount() const { return stateCount_; }

  // -1 when there is none; no allocation.
  int FindParameter(std::string_view name) const;
  int FindState(int layer, std::string_view name) const;
  int FindLayer(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;
  // Other names to try, in order, when a rig has no bone of this name; nullptr when none.
  const std::vector<std::string>* AliasesOf(std::string_view bone) const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<std::pair<std::uint32_t, int>> parameterIndex_;  // sorted by hash
  std::vector<AnimatorLayerDef> layers_;
  std::vector<AnimationClip> clips_;
  std::vector<std::string> boneNames_;
  std::vector<std::string> eventNames_;
  std::vector<std::pair<std::string, std::vector<std::string>>> boneAliases_;
  int stateCount_ = 0;
};

// Logic attached to controller states (listed under "behaviours"); every animator gets its own
// instances, made when it binds its controller. The hooks may change the animator.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // The "fields" object of the state's entry.
  virtual void Load(const Json& fields) {}
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

namespace StateBehaviours {
using Factory = std::unique_ptr<StateMachineBehaviour> (*)();
void Register(const char* type, Factory factory);
// nullptr when the type is unknown.
std::unique_ptr<StateMachineBehaviour> Create(std::string_view type);
}  // namespace StateBehaviours

}  // namespace eng

// In the behaviour's source file: MMA_REGISTER_STATE_BEHAVIOUR(PunchesReset)
#define MMA_REGISTER_STATE_BEHAVIOUR(T)                                                                  \
  [[maybe_unused]] static const bool mma_state_behaviour_##T =                                           \
      (::eng::StateBehaviours::Register(                                                                 \
           #T, []() -> std::unique_ptr<::eng::StateMachineBehaviour> { return std::make_unique<T>(); }), \
       true)
