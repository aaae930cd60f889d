/*
 * Plays a controller's state machine on a hierarchy of bones. Each step, Advance moves every
 * layer's playback time, picks transitions, blends the clips of the playing states into a pose,
 * applies root motion, and then runs the callbacks that were queued on the way. Updating only
 * queues: Enter, Exit and clip events wait in queue_ until Dispatch, so user code runs after the
 * pose is written. A callback may rebind the animator, and bindGeneration_ tells the running loops
 * that their tables were replaced. Bind must run before the first step, and AnimatorSystem drives
 * the enabled animators.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Check.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ragdoll.h"
#include "platform/Transform.h"

namespace eng {

// The copy constructor takes these same fields and nothing of the playback state, so a copy starts
// unbound and loads its controller by name when it binds.
MMA_REGISTER_COMPONENT(Animator) {
  b.Field("controller", &Animator::controller)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("rootMotionTarget", &Animator::rootMotionTarget);
}

namespace {

constexpr std::string_view kHeadBone = "Head";
constexpr std::string_view kSpineBone = "Spine";
// Share of the look-at turn that the spine takes at full body weight.
constexpr float kSpineShare = 0.3f;

// The set is static, so a type missing from the registry is reported once for the whole program,
// however many animators or states use it.
void WarnUnknownBehaviour(const std::string& type) {
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(type).second) Log::Warning("Unknown state behaviour type '" + type + "'");
}

}  // namespace

// ---------------------------------------------------------------- state info

bool AnimatorStateInfo::IsName(std::string_view n) const {
  // An info without a state matches no name. The hash is a quick first test and the string
  // comparison rules out collisions. Otherwise the last dot splits a qualified name: "Base.Jab"
  // matches state "Jab" on layer "Base".
  if (!state_) return false;
  if (NameHash(n) == nameHash && state_->name == n) return true;
  const size_t dot = n.rfind('.');
  return dot != std::string_view::npos && layerDef_ && n.substr(0, dot) == layerDef_->name &&
         n.substr(dot + 1) == state_->name;
}

bool AnimatorStateInfo::IsTag(std::string_view t) const { return state_ && NameHash(t) == tagHash && state_->tag == t; }

// The view points into the controller's own data, so it must not outlive the controller. The same
// goes for tag().
std::string_view AnimatorStateInfo::name() const {
  return state_ ? std::string_view(state_->name) : std::string_view();
}
std::string_view AnimatorStateInfo::tag() const { return state_ ? std::string_view(state_->tag) : std::string_view(); }

// ---------------------------------------------------------------- lifecycle

Animator::Animator(const Animator& o)
    : Component(o),
      controller(o.controller),
      applyRootMotion(o.applyRootMotion),
      speed(o.speed),
      updateMode(o.updateMode),
      rootMotionTarget(o.rootMotionTarget) {}

Animator::~Animator() = default;

void Animator::Awake() { Bind(); }

// registered_ makes enabling and disabling idempotent, so a repeated call neither adds the
// animator twice nor removes it twice.
void Animator::OnEnable() {
  if (registered_) return;
  gameObject()->world().GetSystem<AnimatorSystem>().Add(this);
  registered_ = true;
}

void Animator::OnDisable() {
  if (!registered_) return;
  // The lookup may give null, in which case there is no list to leave and only the flag is reset.
  if (auto* s = gameObject()->world().FindSystem<AnimatorSystem>()) s->Remove(this);
  registered_ = false;
}

// An empty name drops the controller. Binding still runs then: it clears layers and parameters and
// puts the look-at bones back at rest.
void Animator::SetController(std::string_view name) {
  controller = std::string(name);
  ctrl_ = name.empty() ? nullptr : AnimatorController::Load(name);
  Bind();
}

// The name field follows the given controller; otherwise a later Rebind would see a mismatch and
// load a different one by the old name.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  ctrl_ = std::move(c);
  controller = ctrl_ ? ctrl_->name() : std::string();
  Bind();
}

// Loads again only when the name field no longer matches the loaded controller, for example after
// the field was set directly. In either case playback and parameters start over.
void Animator::Rebind() {
  if (!controller.empty() && (!ctrl_ || ctrl_->name() != controller)) ctrl_ = AnimatorController::Load(controller);
  Bind();
}

// The order matters. The generation goes up first, so a Dispatch loop further up the stack stops
// before it touches the replaced tables. WriteRestPose needs the arrays that BindBones fills, and
// bound_ is set last because Advance does nothing without it.
void Animator::Bind() {
  if (!ctrl_ && !controller.empty()) ctrl_ = AnimatorController::Load(controller);
  ++bindGeneration_;
  ResetRuntime();
  BindBones();
  BindHandlers();
  BindBehaviours();
  WriteRestPose();
  bound_ = true;
}

// Returns parameters to their defaults and layers to their entry states, and drops pending
// callbacks. Without a controller both lists stay empty, so layerCount-style range checks reject
// every layer index.
void Animator::ResetRuntime() {
  queue_.clear();
  usedTriggers_.clear();
  params_.clear();
  layers_.clear();
  if (!ctrl_) return;
  for (const AnimatorParameter& p : ctrl_->parameters()) {
    // Each value is kept in three forms, float, int and bool, so getters and conditions can read
    // whichever they need without looking at the type. A float default of 2.7 is stored as 2.7, 2
    // and true.
    ParamValue v;
    switch (p.type) {
      case AnimatorParameterType::Float:
        v = {p.defaultFloat, static_cast<int>(p.defaultFloat), p.defaultFloat != 0.0f};
        break;
      case AnimatorParameterType::Int:
        v = {static_cast<float>(p.defaultInt), p.defaultInt, p.defaultInt != 0};
        break;
      case AnimatorParameterType::Bool:
        v = {p.defaultBool ? 1.0f : 0.0f, p.defaultBool ? 1 : 0, p.defaultBool};
        break;
      case AnimatorParameterType::Trigger:
        v = {};
        break;
    }
    params_.push_back(v);
  }
  usedTriggers_.reserve(params_.size());
  const auto& defs = ctrl_->layers();
  layers_.resize(defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    Layer& L = layers_[i];
    L.cur.state = defs[i].entryState;
    // The base layer has full weight whatever its definition says; SetLayerWeight and EvaluatePose
    // keep to the same rule.
    L.weight = i == 0 ? 1.0f : defs[i].defaultWeight;
  }
  queue_.reserve(64);
}

// Fills parallel arrays with one slot per bone: first the controller's bones in their own order,
// because BoneTrack::boneIndex indexes them, then the look-at bones if they are not already there.
void Animator::BindBones() {
  bones_.clear();
  restPos_.clear();
  restRot_.clear();
  Transform& root = transform();
  // The bone's own name wins; the controller's aliases are tried in order only when no child has
  // that name.
  const auto find = [&](std::string_view n) -> Transform* {
    if (Transform* t = FindDeepChild(root, n)) return t;
    if (const auto* aliases = ctrl_ ? ctrl_->AliasesOf(n) : nullptr) {
      for (const std::string& a : *aliases) {
        if (Transform* t = FindDeepChild(root, a)) return t;
      }
    }
    return nullptr;
  };
  if (ctrl_) {
    // A bone that is not found is still pushed, as null. Leaving it out would shift every later
    // index and send tracks to the wrong bones.
    for (const std::string& n : ctrl_->boneNames()) bones_.push_back(find(n));
  }
  head_ = find(kHeadBone);
  spine_ = find(kSpineBone);
  // The look-at bones are rewritten every frame too, so their turn never accumulates.
  for (Transform* t : {spine_, head_}) {
    if (t && std::find(bones_.begin(), bones_.end(), t) == bones_.end()) bones_.push_back(t);
  }
  for (Transform* t : bones_) {
    if (!t) {
      restPos_.emplace_back();
      restRot_.emplace_back();
      continue;
    }
    // The rest pose is read the first time a transform is seen and reused on later binds. Reading
    // it again on a rebind would take whatever animated pose the bone has at that moment as its
    // rest.
    auto it = std::find_if(known_.begin(), known_.end(), [t](const KnownBone& k) { return k.t == t; });
    if (it == known_.end()) {
      known_.push_back({t, t->localPosition, t->localRotation});
      it = known_.end() - 1;
    }
    restPos_.push_back(it->pos);
    restRot_.push_back(it->rot);
  }
  const size_t n = bones_.size();
  poseP_.assign(n, Vec3{});
  accP_.assign(n, Vec3{});
  poseR_.assign(n, Quat{});
  // The rotation sum starts from four zeros rather than the identity, since an identity would add
  // an unweighted share to every blend.
  accR_.assign(n, Quat{0, 0, 0, 0});
  accWP_.assign(n, 0.0f);
  accWR_.assign(n, 0.0f);
  touched_.clear();
  touched_.reserve(n);

  // Root motion moves the explicit target if one is set, otherwise the nearest object with a
  // Rigidbody, starting at this one and going up through its parents, otherwise this object
  // itself.
  rootTarget_ = &root;
  if (rootMotionTarget) {
    rootTarget_ = &rootMotionTarget->transform();
  } else {
    for (GameObject* o = gameObject(); o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
      if (o->GetComponent("Rigidbody")) {
        rootTarget_ = &o->transform();
        break;
      }
    }
  }
}

// Builds one flat list of handlers plus offsets, so Dispatch finds the methods for an event by
// index instead of by name. Event e owns the range from handlerStart_[e] up to handlerStart_[e +
// 1]. With 2, 0 and 1 handlers the offsets are 0, 2, 2, 3, and the middle event has an empty
// range.
void Animator::BindHandlers() {
  handlers_.clear();
  listeners_.clear();
  const auto& comps = gameObject()->components();
  // Advance compares this count with the current one and binds the handlers again when it differs.
  boundComponents_ = comps.size();
  ragdoll_ = gameObject()->GetComponentInParent<Ragdoll>();
  const size_t events = ctrl_ ? ctrl_->eventNames().size() : 0;
  handlerStart_.assign(events + 1, 0);
  for (size_t e = 0; e < events; ++e) {
    handlerStart_[e] = static_cast<std::uint32_t>(handlers_.size());
    for (const auto& c : comps) {
      if (c->destroyed()) continue;
      if (const MethodInfo* m = c->Type().FindMethod(ctrl_->eventNames()[e])) handlers_.emplace_back(c.get(), m);
    }
  }
  handlerStart_[events] = static_cast<std::uint32_t>(handlers_.size());
  for (const auto& c : comps) {
    if (auto* l = dynamic_cast<AnimatorListener*>(c.get())) listeners_.emplace_back(c.get(), l);
  }
}

void Animator::BindBehaviours() {
  // A rebind to the same controller keeps its behaviours: they hold only what the controller's data
  // gave them, and a fight rebinds both fighters at every restart.
  if (!dispatching_ && ctrl_ && ctrl_ == behavioursOf_ && !behaviourStart_.empty()) return;
  // Neither shortcut is taken while callbacks run; the branch below then retires the old
  // behaviours and a new set is made.
  if (!dispatching_ && TakePreparedBehaviours()) return;
  // The behaviour whose method is running may be the one that asked for the rebind. Moving it to
  // retired_ keeps the object alive until Dispatch ends; destroying it here would pull it out from
  // under its own call.
  if (dispatching_) {
    for (auto& b : behaviours_) retired_.push_back(std::move(b));
  } else if (behavioursOf_ && !behaviourStart_.empty()) {
    // Kept for a switch back (the referee between rounds and in the ring).
    prepared_.push_back({behavioursOf_, std::move(behaviours_), std::move(behaviourStart_)});
  }
  behavioursOf_ = ctrl_;
  behaviours_.clear();
  behaviourStart_.clear();
  if (!ctrl_) return;
  BehaviourSet made;
  MakeBehaviours(*ctrl_, made);
  behaviours_ = std::move(made.behaviours);
  behaviourStart_ = std::move(made.start);
}

// Creates the behaviours of every state in one flat list, with offsets as in BindHandlers but
// indexed by flatIndex. States with 1, 0 and 2 behaviours give 0, 1, 1, 3. This relies on
// flatIndex counting the states in the order of these loops.
void Animator::MakeBehaviours(const AnimatorController& c, BehaviourSet& out) const {
  out.behaviours.clear();
  out.start.assign(static_cast<size_t>(c.stateCount()) + 1, 0);
  for (const AnimatorLayerDef& layer : c.layers()) {
    for (const AnimatorStateDef& s : layer.states) {
      out.start[static_cast<size_t>(s.flatIndex)] = static_cast<std::uint32_t>(out.behaviours.size());
      for (const StateBehaviourDef& d : s.behaviours) {
        std::unique_ptr<StateMachineBehaviour> b = StateBehaviours::Create(d.type);
        // A skipped type leaves no hole, because the offsets come from the size of the list and
        // not from the number of definitions.
        if (!b) {
          WarnUnknownBehaviour(d.type);
          continue;
        }
        b->Load(d.fields);
        out.behaviours.push_back(std::move(b));
      }
      out.start[static_cast<size_t>(s.flatIndex) + 1] = static_cast<std::uint32_t>(out.behaviours.size());
    }
  }
}

// Swaps in a set made ahead for the new controller; the set left keeps the old controller's
// behaviours, so switching back allocates nothing either.
bool Animator::TakePreparedBehaviours() {
  if (!ctrl_) return false;
  for (BehaviourSet& set : prepared_) {
    if (set.of != ctrl_) continue;
    // If no set was in use, the slot is left with a null owner. The null check at the top means
    // such a slot can't match a later search.
    std::shared_ptr<const AnimatorController> old = behaviourStart_.empty() ? nullptr : behavioursOf_;
    std::swap(set.behaviours, behaviours_);
    std::swap(set.start, behaviourStart_);
    set.of = std::move(old);
    behavioursOf_ = ctrl_;
    return true;
  }
  return false;
}

// Does the allocating work of a later SetController ahead of time: loads the controller, reserves
// the runtime arrays and makes its behaviours. What is playing now does not change.
void Animator::Prepare(std::string_view controllerName) {
  const std::shared_ptr<const AnimatorController> c = AnimatorController::Load(controllerName);
  if (!c) return;
  params_.reserve(c->parameters().size());
  usedTriggers_.reserve(c->parameters().size());
  layers_.reserve(c->layers().size());
  queue_.reserve(64);
  const size_t bones = c->boneNames().size() + 2;  // and the look-at bones
  for (auto* v : {&poseP_, &accP_, &restPos_}) v->reserve(bones);
  for (auto* v : {&poseR_, &accR_, &restRot_}) v->reserve(bones);
  for (auto* v : {&accWP_, &accWR_}) v->reserve(bones);
  bones_.reserve(bones);
  touched_.reserve(bones);
  known_.reserve(known_.size() + bones);
  const auto& comps = gameObject()->components();
  size_t handlers = 0;
  for (const std::string& e : c->eventNames()) {
    for (const auto& comp : comps) handlers += comp->Type().FindMethod(e) ? 1 : 0;
  }
  handlers_.reserve(handlers);
  handlerStart_.reserve(c->eventNames().size() + 1);
  listeners_.reserve(comps.size());
  // Behaviours already in use or already prepared are not made twice, so calling this again for
  // the same controller adds no second set.
  if (c == behavioursOf_) return;
  for (const BehaviourSet& set : prepared_) {
    if (set.of == c) return;
  }
  BehaviourSet set;
  set.of = c;
  MakeBehaviours(*c, set);
  prepared_.push_back(std::move(set));
  prepared_.reserve(prepared_.size() + 1);  // room for the set a switch leaves behind
}

void Animator::WriteRestPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (!bones_[i]) continue;
    bones_[i]->localPosition = restPos_[i];
    bones_[i]->localRotation = restRot_[i];
  }
}

// ---------------------------------------------------------------- parameters

void Animator::WarnUnknown(std::string_view what, std::string_view name) const {
  // The kind of thing and its name form the key, so each missing parameter, state or layer is
  // logged once per animator instead of on every frame that asks for it.
  std::string key = std::string(what) + ":" + std::string(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning("Animator of " + gameObject()->name + ": " + std::string(what) + " '" + std::string(name) +
               "' does not exist" + (ctrl_ ? " in " + ctrl_->name() : std::string(" (no controller)")));
}

// Gives -1 after the warning. Setters then do nothing and getters return zero or false, so a
// missing parameter does not stop the caller. HasParameter is the way to ask without a warning.
int Animator::Param(std::string_view name) const {
  const int i = ctrl_ ? ctrl_->FindParameter(name) : -1;
  if (i < 0) WarnUnknown("parameter", name);
  return i;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Param(name);
  if (i >= 0) params_[static_cast<size_t>(i)] = {value, static_cast<int>(value), value != 0.0f};
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = Param(name);
  if (i >= 0) params_[static_cast<size_t>(i)] = {static_cast<float>(value), value, value != 0};
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Param(name);
  if (i >= 0) params_[static_cast<size_t>(i)] = {value ? 1.0f : 0.0f, value ? 1 : 0, value};
}

// A trigger is a bool that the step clears once a transition has used it. Until then it stays set,
// across as many steps as it takes, unless ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name);
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name);
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name);
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view name) const { return ctrl_ && ctrl_->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- layers and states

int Animator::GetLayerIndex(std::string_view name) const { return ctrl_ ? ctrl_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    WarnUnknown("layer", std::to_string(layer));
    return;
  }
  // The base layer's weight is fixed at 1, so a request to change it is ignored without a warning.
  if (layer == 0) return;
  layers_[static_cast<size_t>(layer)].weight = Clamp01(weight);
}

namespace {
bool ValidState(const AnimatorController* c, int layer, int state) {
  return c && layer >= 0 && layer < static_cast<int>(c->layers().size()) && state >= 0 &&
         state < static_cast<int>(c->layers()[static_cast<size_t>(layer)].states.size());
}
}  // namespace

// A bad index gives a shared empty state, static so that the returned reference stays valid. Its
// motion has no clips, which the callers handle as an empty state.
const AnimatorStateDef& Animator::StateDef(int layer, int state) const {
  MMA_CHECK(ValidState(ctrl_.get(), layer, state),
            "Animator of " + name() + ": no state " + std::to_string(state) + " on layer " + std::to_string(layer)) {
    static const AnimatorStateDef kNone{};
    return kNone;
  }
  return ctrl_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// Chooses at most two neighbouring clips and their weights from the blend parameter. Entries must
// be sorted by threshold, and values outside the range hold the first or last clip. With
// thresholds 0, 1 and 3 and a value of 1.5, the second clip gets 0.75 and the third 0.25.
Animator::BlendPick Animator::Pick(const AnimatorMotion& m) const {
  BlendPick p;
  const size_t n = m.entries.size();
  if (n == 0) return p;
  if (n == 1 || m.blendParameter < 0) {
    p.a = 0;
    p.wa = 1.0f;
    return p;
  }
  const float v = params_[static_cast<size_t>(m.blendParameter)].f;
  if (v <= m.entries.front().threshold) {
    p.a = 0;
    p.wa = 1.0f;
    return p;
  }
  if (v >= m.entries.back().threshold) {
    p.a = static_cast<int>(n) - 1;
    p.wa = 1.0f;
    return p;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const float t0 = m.entries[i].threshold, t1 = m.entries[i + 1].threshold;
    if (v < t1) {
      // Two thresholds that practically coincide would divide by almost zero, so the later clip
      // takes the full weight.
      const float f = t1 - t0 > 1e-6f ? (v - t0) / (t1 - t0) : 1.0f;
      p.a = static_cast<int>(i);
      p.wa = 1.0f - f;
      p.b = static_cast<int>(i) + 1;
      p.wb = f;
      return p;
    }
  }
  return p;
}

// The heavier clip of a blend decides whether the state loops and which events fire, so two
// blended walk clips don't both send their footsteps. On equal weights the lower one wins.
int Animator::DominantClip(const AnimatorMotion& m) const {
  const BlendPick p = Pick(m);
  if (p.a < 0) return -1;
  const int e = (p.b >= 0 && p.wb > p.wa) ? p.b : p.a;
  return m.entries[static_cast<size_t>(e)].clip;
}

// The length is the weighted mean of the picked clips: 0.8 s at 0.75 and 1.2 s at 0.25 give 0.9 s.
// Both clips share one normalized time and so stay in step. A state without a clip counts as 1
// second, and the lower bound keeps the division in AdvancePlaying finite.
float Animator::StateLength(int layer, int state) const {
  const AnimatorMotion& m = StateDef(layer, state).motion;
  const BlendPick p = Pick(m);
  if (p.a < 0) return 1.0f;
  const auto& clips = ctrl_->clips();
  float len = clips[static_cast<size_t>(m.entries[static_cast<size_t>(p.a)].clip)].length() * p.wa;
  if (p.b >= 0) len += clips[static_cast<size_t>(m.entries[static_cast<size_t>(p.b)].clip)].length() * p.wb;
  return std::max(len, 1e-4f);
}

// The parameter multiplies the state's own speed, so zero pauses the state and a negative value
// plays it backwards.
float Animator::StateSpeed(int layer, int state) const {
  const AnimatorStateDef& s = StateDef(layer, state);
  return s.speedParameter >= 0 ? s.speed * params_[static_cast<size_t>(s.speedParameter)].f : s.speed;
}

bool Animator::StateLoops(int layer, int state) const {
  const int c = DominantClip(StateDef(layer, state).motion);
  return c >= 0 && ctrl_->clips()[static_cast<size_t>(c)].loop();
}

// Takes the time as an argument because Dispatch reports the moment a callback was queued, not the
// layer's present time. The result points into the controller's data instead of copying it, so it
// is valid only while that controller lives.
AnimatorStateInfo Animator::MakeInfo(int layer, int state, float time) const {
  AnimatorStateInfo info;
  info.layer = layer;
  if (!ctrl_ || layer < 0 || layer >= layerCount() || state < 0) return info;
  const AnimatorStateDef& s = StateDef(layer, state);
  info.state_ = &s;
  info.layerDef_ = &ctrl_->layers()[static_cast<size_t>(layer)];
  info.nameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = time;
  info.length = StateLength(layer, state);
  info.speed = StateSpeed(layer, state);
  info.loop = StateLoops(layer, state);
  return info;
}

// During a blend this is the state being left; the one being entered comes from GetNextStateInfo,
// which is empty outside a blend.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& L = layers_[static_cast<size_t>(layer)];
  return MakeInfo(layer, L.cur.state, L.cur.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[static_cast<size_t>(layer)].inTransition) return {};
  const Layer& L = layers_[static_cast<size_t>(layer)];
  return MakeInfo(layer, L.next.state, L.next.time);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

bool Animator::HasState(int layer, std::string_view name) const { return ctrl_ && ctrl_->FindState(layer, name) >= 0; }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CrossFade(state, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  if (!ctrl_) {
    WarnUnknown("state", state);
    return;
  }
  int li = layer, si = -1;
  if (li < 0) {
    // A negative layer means the first layer that has a state of this name. li follows the search,
    // so it ends on the layer where the state was found.
    for (int i = 0; i < layerCount() && si < 0; ++i) {
      si = ctrl_->FindState(i, state);
      li = i;
    }
  } else {
    si = ctrl_->FindState(li, state);
  }
  if (si < 0) {
    WarnUnknown("state", state);
    return;
  }
  SwitchTo(li, si, normalizedTime, seconds);
}

void Animator::SetStateDirect(int layer, int state, float normalizedTime) {
  MMA_CHECK(
      ValidState(ctrl_.get(), layer, state) && layer < layerCount(),
      "Animator of " + name() + ": can't set state " + std::to_string(state) + " on layer " + std::to_string(layer))
  return;
  // Places a layer without any callback: marking it entered stops UpdateLayer from queuing an
  // Enter, and the false fresh flag keeps an event exactly at the start time from firing.
  Layer& L = layers_[static_cast<size_t>(layer)];
  L.inTransition = false;
  L.entered = true;
  L.cur = {state, normalizedTime, normalizedTime, false};
}

// Keeps Enter and Exit paired for every state. A cut exits the current state at once; a blend
// leaves that Exit to UpdateLayer, which queues it when the blend ends.
void Animator::SwitchTo(int li, int state, float normalizedTime, float blendSeconds) {
  Layer& L = layers_[static_cast<size_t>(li)];
  if (L.inTransition) {
    // An interrupted blend continues from where it was heading.
    queue_.push_back({PendingKind::Exit, li, L.cur.state, L.cur.time, nullptr});
    L.cur = L.next;
    L.inTransition = false;
  }
  const Playing fresh{state, normalizedTime, normalizedTime, true};
  if (blendSeconds <= 0.0f) {
    // A state that was never entered has sent no Enter, so it gets no Exit either. A Play before
    // the first step therefore skips the entry state's callbacks altogether.
    if (L.entered) queue_.push_back({PendingKind::Exit, li, L.cur.state, L.cur.time, nullptr});
    L.cur = fresh;
  } else {
    // The blend will end with an Exit for the old state, so its missing Enter has to be queued
    // first.
    if (!L.entered) queue_.push_back({PendingKind::Enter, li, L.cur.state, L.cur.time, nullptr});
    L.next = fresh;
    L.inTransition = true;
    L.elapsed = 0.0f;
    L.duration = blendSeconds;
  }
  L.entered = true;
  queue_.push_back({PendingKind::Enter, li, state, normalizedTime, nullptr});
}

// ---------------------------------------------------------------- one step

void Animator::Advance(float dt) {
  if (!ctrl_ || frozen_ || !bound_) return;
  // Handlers are raw component pointers, so they are collected again before anything in this step
  // can call them.
  if (gameObject()->components().size() != boundComponents_) BindHandlers();
  const float d = dt * speed;
  for (int li = 0; li < layerCount(); ++li) UpdateLayer(li, d);
  // Triggers are cleared only after all layers have run, so one trigger can start a transition on
  // several layers in the same step.
  for (const int p : usedTriggers_) params_[static_cast<size_t>(p)].b = false;
  usedTriggers_.clear();
  EvaluatePose();
  // Root motion comes before the callbacks because it reads the time span just played; a state
  // change made in a callback would replace that span.
  if (applyRootMotion) ApplyRootMotion();
  Dispatch();
  if (!listeners_.empty()) {
    const unsigned gen = bindGeneration_;
    for (size_t i = 0; i < listeners_.size() && gen == bindGeneration_; ++i) {
      if (!listeners_[i].first->destroyed() && listeners_[i].first->isActiveAndEnabled()) {
        listeners_[i].second->OnAnimatorIK(*this, 0);
      }
    }
  }
  // Look-at turns the bones on top of the written pose, and it comes after the listeners so that
  // targets set in OnAnimatorIK count in the same frame.
  ApplyLookAt();
}

void Animator::UpdateLayer(int li, float dt) {
  Layer& L = layers_[static_cast<size_t>(li)];
  if (!L.entered) {
    L.entered = true;
    queue_.push_back({PendingKind::Enter, li, L.cur.state, L.cur.time, nullptr});
  }
  AdvancePlaying(li, L.cur, dt);
  if (L.inTransition) {
    AdvancePlaying(li, L.next, dt);
    // The absolute value lets a blend finish during reverse playback too. The step is already
    // scaled by the animator's speed but not by the state's, so at speed 2 a 0.2 s blend takes 0.1
    // s.
    L.elapsed += std::fabs(dt);
    if (L.elapsed >= L.duration) {
      queue_.push_back({PendingKind::Exit, li, L.cur.state, L.cur.time, nullptr});
      L.cur = L.next;
      L.inTransition = false;
    }
  }

  const AnimatorLayerDef& def = ctrl_->layers()[static_cast<size_t>(li)];
  const Playing& active = L.inTransition ? L.next : L.cur;
  // These transitions are tried first and may interrupt a running blend, judged against the state
  // being entered. The state's own transitions wait until the blend is over. The first match in
  // list order wins, and a layer starts at most one transition per step.
  for (const AnimatorTransition& t : def.anyState) {
    if (t.to == active.state && !t.canTransitionToSelf) continue;
    if (t.hasExitTime && !ExitTimeReached(li, t, active)) continue;
    if (!ConditionsHold(t)) continue;
    StartTransition(li, t);
    return;
  }
  if (L.inTransition) return;
  for (const AnimatorTransition& t : def.states[static_cast<size_t>(L.cur.state)].transitions) {
    if (t.hasExitTime && !ExitTimeReached(li, t, L.cur)) continue;
    if (!ConditionsHold(t)) continue;
    StartTransition(li, t);
    return;
  }
}

void Animator::AdvancePlaying(int li, Playing& p, float dt) {
  const float rate = dt * StateSpeed(li, p.state);
  // A paused state still has to close its time span, or root motion would repeat the last one. The
  // fresh flag stays set, so an event at the start time fires once playback moves.
  if (rate == 0.0f) {
    p.prevTime = p.time;
    return;
  }
  const float len = StateLength(li, p.state);
  p.prevTime = p.time;
  // Time counts whole cycles and is not wrapped: 2.25 is a quarter into the third cycle. Events,
  // exit times and root motion need that to see loop boundaries. Events are collected only for
  // forward playback.
  p.time += rate / len;
  if (rate > 0.0f) {
    const int c = DominantClip(StateDef(li, p.state).motion);
    if (c >= 0) {
      const AnimationClip& clip = ctrl_->clips()[static_cast<size_t>(c)];
      if (!clip.events().empty()) {
        CollectEvents(li, p.state, clip, p.prevTime * clip.length(), p.time * clip.length(), p.fresh);
      }
    }
  }
  p.fresh = false;
}

// Queues the events in the span after `from` up to and including `to`, in unwrapped seconds. The
// open start keeps an event on a step boundary from firing twice, while a fresh state includes its
// start so an event at time 0 is not lost.
void Animator::CollectEvents(int li, int state, const AnimationClip& clip, float from, float to, bool inclusive) {
  const float L = clip.length();
  const auto passes = [&](float t) { return (t > from || (inclusive && t >= from)) && t <= to; };
  if (!clip.loop()) {
    for (const AnimationEvent& e : clip.events()) {
      if (passes(e.time)) queue_.push_back({PendingKind::Event, li, state, to / L, &e});
    }
    return;
  }
  // Every cycle the span touches is checked. For a 0.7 s loop with an event at 0.3, a step from
  // 0.6 to 1.1 covers cycles 0 and 1, and the event fires once, at 1.0.
  double c0 = std::floor(static_cast<double>(from) / L);
  const double c1 = std::floor(static_cast<double>(to) / L);
  c0 = std::max(c0, c1 - 4096.0);  // a pathological step still ends
  for (double c = c0; c <= c1; c += 1.0) {
    const float base = static_cast<float>(c * L);
    for (const AnimationEvent& e : clip.events()) {
      if (passes(base + e.time)) queue_.push_back({PendingKind::Event, li, state, to / L, &e});
    }
  }
}

// All conditions must hold, and an empty list holds at once, which leaves such a transition to its
// exit time alone. Ints are compared as ints against the rounded threshold, so equality does not
// depend on float rounding.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  const auto& defs = ctrl_->parameters();
  for (const TransitionCondition& c : t.conditions) {
    const ParamValue& v = params_[static_cast<size_t>(c.parameter)];
    const bool isInt = defs[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float x = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = x > c.threshold;
        break;
      case ConditionMode::Less:
        ok = x < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : x == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : x != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(int li, const AnimatorTransition& t, const Playing& p) const {
  const float e = t.exitTime;
  if (p.time < e) return false;
  // Below one cycle on a looping state: once per cycle, when playback passes that point.
  if (e < 1.0f && StateLoops(li, p.state)) return std::floor(p.time - e) != std::floor(p.prevTime - e);
  return true;
}

// Only notes the triggers used; Advance clears them once every layer has been updated.
void Animator::StartTransition(int li, const AnimatorTransition& t) {
  const auto& defs = ctrl_->parameters();
  for (const TransitionCondition& c : t.conditions) {
    if (defs[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      usedTriggers_.push_back(c.parameter);
  }
  SwitchTo(li, t.to, t.offset, t.duration);
}

// ---------------------------------------------------------------- pose

void Animator::AccumulateState(int li, int state, float normalizedTime, float weight) {
  if (weight <= 0.0f) return;
  const AnimatorMotion& m = StateDef(li, state).motion;
  const BlendPick p = Pick(m);
  const int picks[2] = {p.a, p.b};
  const float pickW[2] = {p.wa, p.wb};
  for (int k = 0; k < 2; ++k) {
    if (picks[k] < 0 || pickW[k] <= 0.0f) continue;
    const AnimationClip& clip = ctrl_->clips()[static_cast<size_t>(m.entries[static_cast<size_t>(picks[k])].clip)];
    const float w = weight * pickW[k];
    // A looping clip uses the fraction of the time and others hold their last frame: at time 2.25
    // a 0.8 s clip is sampled at 0.2 s if it loops, at 0.8 s if not. Negative times sample the
    // start.
    const float n = clip.loop() ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
    const float ct = std::max(n, 0.0f) * clip.length();
    for (const BoneTrack& tr : clip.tracks()) {
      const size_t b = static_cast<size_t>(tr.boneIndex);
      if (!bones_[b]) continue;
      // Zero weight sums mean that this layer has not reached the bone yet, so it is listed here
      // before its first contribution.
      if (accWP_[b] == 0.0f && accWR_[b] == 0.0f) touched_.push_back(static_cast<int>(b));
      if (tr.HasPosition()) {
        accP_[b] += tr.SamplePosition(ct) * w;
        accWP_[b] += w;
      }
      if (tr.HasRotation()) {
        Quat q = tr.SampleRotation(ct);
        // q and -q are the same rotation, but summed with opposite signs they would cancel. Each
        // sample is flipped to the side of the pose below before it is added.
        if (Dot(q, poseR_[b]) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
        accR_[b] = {accR_[b].x + q.x * w, accR_[b].y + q.y * w, accR_[b].z + q.z * w, accR_[b].w + q.w * w};
        accWR_[b] += w;
      }
    }
  }
}

// Starts from the rest pose and lays each layer over the result so far by its weight, so later
// layers cover earlier ones only on the bones their clips touch.
void Animator::EvaluatePose() {
  const size_t n = bones_.size();
  if (n == 0) return;
  std::copy(restPos_.begin(), restPos_.end(), poseP_.begin());
  std::copy(restRot_.begin(), restRot_.end(), poseR_.begin());
  for (int li = 0; li < layerCount(); ++li) {
    const Layer& L = layers_[static_cast<size_t>(li)];
    const float lw = li == 0 ? 1.0f : L.weight;
    if (lw <= 0.0f) continue;
    touched_.clear();
    if (L.inTransition) {
      const float t = L.duration > 0.0f ? Clamp01(L.elapsed / L.duration) : 1.0f;
      AccumulateState(li, L.cur.state, L.cur.time, 1.0f - t);
      AccumulateState(li, L.next.state, L.next.time, t);
    } else {
      AccumulateState(li, L.cur.state, L.cur.time, 1.0f);
    }
    for (const int bi : touched_) {
      const size_t b = static_cast<size_t>(bi);
      if (accWP_[b] > 0.0f) {
        // When the weights add up to less than 1, the pose below fills the rest. If only the
        // outgoing state moves a bone and the blend is at 0.25, the bone takes 0.75 from that
        // state and 0.25 from below.
        const Vec3 v = accP_[b] + poseP_[b] * std::max(0.0f, 1.0f - accWP_[b]);
        poseP_[b] = Lerp(poseP_[b], accWP_[b] > 1.0f ? v / accWP_[b] : v, lw);
      }
      if (accWR_[b] > 0.0f) {
        const float rest = std::max(0.0f, 1.0f - accWR_[b]);
        const Quat& base = poseR_[b];
        const Quat q = Quat{accR_[b].x + base.x * rest, accR_[b].y + base.y * rest, accR_[b].z + base.z * rest,
                            accR_[b].w + base.w * rest}
                           .Normalized();
        poseR_[b] = lw >= 1.0f ? q : Nlerp(poseR_[b], q, lw);
      }
      // The sums go back to zero for the next layer, and only on touched bones, which saves
      // clearing the whole arrays.
      accP_[b] = {};
      accR_[b] = {0, 0, 0, 0};
      accWP_[b] = accWR_[b] = 0.0f;
    }
  }
  // A ragdoll that has taken over the body owns the bones; the pose is kept for when it lets go.
  if (ragdoll_ && !ragdoll_->destroyed() && ragdoll_->drivesBones()) return;
  for (size_t i = 0; i < n; ++i) {
    if (!bones_[i]) continue;
    bones_[i]->localPosition = poseP_[i];
    bones_[i]->localRotation = poseR_[i];
  }
}

// Only the base layer moves the object. Both states of a blend contribute by their weights, as do
// the two clips of a blended motion.
void Animator::ApplyRootMotion() {
  if (layers_.empty() || !rootTarget_) return;
  const Layer& L = layers_[0];
  Vec3 move{};
  float turn = 0.0f;
  const auto add = [&](const Playing& p, float w) {
    // Equal times mean that nothing was played, as for a state just started or paused.
    if (w <= 0.0f || p.time == p.prevTime) return;
    const AnimatorMotion& m = StateDef(0, p.state).motion;
    const BlendPick pick = Pick(m);
    const int picks[2] = {pick.a, pick.b};
    const float pickW[2] = {pick.wa, pick.wb};
    for (int k = 0; k < 2; ++k) {
      if (picks[k] < 0 || pickW[k] <= 0.0f) continue;
      const AnimationClip& clip = ctrl_->clips()[static_cast<size_t>(m.entries[static_cast<size_t>(picks[k])].clip)];
      if (!clip.hasRootMotion()) continue;
      const RootMotionKey d = clip.RootMotionBetween(p.prevTime * clip.length(), p.time * clip.length());
      move += d.displacement * (w * pickW[k]);
      turn += d.turn * w * pickW[k];
    }
  };
  if (L.inTransition) {
    const float t = L.duration > 0.0f ? Clamp01(L.elapsed / L.duration) : 1.0f;
    add(L.cur, 1.0f - t);
    add(L.next, t);
  } else {
    add(L.cur, 1.0f);
  }
  if (move.SqrLength() == 0.0f && turn == 0.0f) return;
  Transform& target = *rootTarget_;
  // The clip moves the animated model along its own facing.
  const Vec3 world = transform().rotation() * move;
  // localPosition is in the parent's frame, so the world movement is turned back by the parent's
  // rotation. The turn below is multiplied on the right, which makes it a turn about the target's
  // own up axis.
  target.localPosition += target.parent() ? target.parent()->rotation().Inverse() * world : world;
  if (turn != 0.0f) target.localRotation = (target.localRotation * Quat::AngleAxis(turn, Vec3::Up())).Normalized();
}

// ---------------------------------------------------------------- callbacks

void Animator::Dispatch() {
  // A callback that steps this animator again must not start a second pass over the same queue;
  // its new entries are picked up by the loop already running.
  if (dispatching_) return;
  dispatching_ = true;
  const std::shared_ptr<const AnimatorController> keep = ctrl_;  // alive while its events run
  const unsigned gen = bindGeneration_;
  // Callbacks may queue more entries, which this loop also handles. The index and the copied entry
  // stay valid when the vector grows, which an iterator or reference would not.
  for (size_t i = 0; i < queue_.size() && gen == bindGeneration_; ++i) {
    const Pending p = queue_[i];
    if (p.kind == PendingKind::Event) {
      const size_t f = static_cast<size_t>(p.event->functionIndex);
      if (f + 1 >= handlerStart_.size()) continue;
      // The generation is checked before every call, because any handler can rebind and replace
      // these lists.
      for (std::uint32_t h = handlerStart_[f]; h < handlerStart_[f + 1] && gen == bindGeneration_; ++h) {
        Component* c = handlers_[h].first;
        if (!c->destroyed()) handlers_[h].second->call(*c, p.event->arg);
      }
      continue;
    }
    const AnimatorStateInfo info = MakeInfo(p.layer, p.state, p.time);
    const size_t flat = static_cast<size_t>(StateDef(p.layer, p.state).flatIndex);
    // The state's own behaviours hear of an Enter or Exit before the listener components do.
    for (std::uint32_t b = behaviourStart_[flat]; b < behaviourStart_[flat + 1] && gen == bindGeneration_; ++b) {
      if (p.kind == PendingKind::Enter) {
        behaviours_[b]->OnStateEnter(*this, info, p.layer);
      } else {
        behaviours_[b]->OnStateExit(*this, info, p.layer);
      }
    }
    for (size_t l = 0; l < listeners_.size() && gen == bindGeneration_; ++l) {
      if (listeners_[l].first->destroyed() || !listeners_[l].first->isActiveAndEnabled()) continue;
      if (p.kind == PendingKind::Enter) {
        listeners_[l].second->OnAnimatorStateEnter(*this, info, p.layer);
      } else {
        listeners_[l].second->OnAnimatorStateExit(*this, info, p.layer);
      }
    }
  }
  if (gen == bindGeneration_) {
    // The queue is emptied before the updates, so a state change made in OnStateUpdate keeps its
    // callbacks for the next step. After a rebind nothing is cleared here: ResetRuntime dropped
    // the old entries, and what is left belongs to the new binding.
    queue_.clear();
    for (int li = 0; li < layerCount() && gen == bindGeneration_; ++li) {
      const Layer& L = layers_[static_cast<size_t>(li)];
      const size_t flat = static_cast<size_t>(StateDef(li, L.cur.state).flatIndex);
      if (behaviourStart_[flat] == behaviourStart_[flat + 1]) continue;
      const AnimatorStateInfo info = MakeInfo(li, L.cur.state, L.cur.time);
      for (std::uint32_t b = behaviourStart_[flat]; b < behaviourStart_[flat + 1] && gen == bindGeneration_; ++b) {
        behaviours_[b]->OnStateUpdate(*this, info, li);
      }
    }
  }
  dispatching_ = false;
  retired_.clear();
}

// ---------------------------------------------------------------- look-at

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  lookWeight_ = Clamp01(weight);
  lookBody_ = Clamp01(bodyWeight);
  lookHead_ = Clamp01(headWeight);
  lookEyes_ = Clamp01(eyesWeight);
  lookClamp_ = Clamp01(clampWeight);
}

void Animator::SetLookAtPosition(const Vec3& worldPosition) {
  lookTarget_ = worldPosition;
  lookTargetSet_ = true;
}

namespace {
// Turns a bone's forward toward a point: `share` of the angle, never more than maxDegrees in all.
void TurnToward(Transform& bone, const Vec3& target, float share, float maxDegrees) {
  // At most maxDegrees of the angle count, and the share applies to that: 120 degrees with a limit
  // of 90 and a share of 0.3 turn the bone by 27.
  const Vec3 from = bone.forward();
  const Vec3 to = (target - bone.position()).Normalized();
  if (to.SqrLength() < 1e-8f) return;
  const Vec3 axis = Cross(from, to);
  // When the bone faces the point, or exactly away from it, the cross product gives no usable axis
  // and the bone stays as it is.
  if (axis.SqrLength() < 1e-10f) return;
  const float angle = std::acos(Clamp(Dot(from, to), -1.0f, 1.0f)) * kRad2Deg;
  const float turn = std::min(angle, maxDegrees) * share;
  bone.SetRotation(Quat::AngleAxis(turn, axis) * bone.rotation());
}
}  // namespace

void Animator::ApplyLookAt() {
  if (lookWeight_ <= 0.0f || !lookTargetSet_ || !head_) return;
  // A clamp weight of 0 allows 90 degrees, 0.5 allows 67.5 and 1 allows 45.
  const float maxDegrees = 90.0f - 45.0f * lookClamp_;
  // The spine turns first, so that a head below it measures its own angle from where the spine has
  // already carried it.
  if (spine_ && lookBody_ > 0.0f) TurnToward(*spine_, lookTarget_, lookWeight_ * lookBody_ * kSpineShare, maxDegrees);
  if (lookHead_ > 0.0f) TurnToward(*head_, lookTarget_, lookWeight_ * lookHead_, maxDegrees);
}

// ---------------------------------------------------------------- bones and snapshots

Transform* Animator::GetBone(std::string_view name) const {
  // Controller names come first, so a bone found through an alias is still reached by the
  // controller's name for it; the result is null if the rig lacks that bone. Object names are the
  // last resort.
  if (ctrl_) {
    const auto& names = ctrl_->boneNames();
    for (size_t i = 0; i < names.size() && i < bones_.size(); ++i) {
      if (names[i] == name) return bones_[i];
    }
  }
  if (name == kHeadBone) return head_;
  if (name == kSpineBone) return spine_;
  for (Transform* t : bones_) {
    if (t && t->gameObject()->name == name) return t;
  }
  return nullptr;
}

Animator::LayerSnapshot Animator::layerState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& L = layers_[static_cast<size_t>(layer)];
  return {L.cur.state, L.inTransition ? L.next.state : -1,
          L.cur.time,  L.next.time,
          L.elapsed,   L.duration,
          L.weight,    L.inTransition,
          L.entered};
}

// Copies into the caller's vectors, so a snapshot used again keeps its storage. The controller
// pointer serves only for comparison in Restore and does not keep the controller alive.
void Animator::Capture(Snapshot& out) const {
  out.controller = ctrl_.get();
  out.params.assign(params_.begin(), params_.end());
  out.layers.resize(layers_.size());
  for (size_t i = 0; i < layers_.size(); ++i) out.layers[i] = layerState(static_cast<int>(i));
}

bool Animator::Restore(const Snapshot& in) {
  // A snapshot from another controller, or with other sizes, is refused before anything is
  // written, so a failed restore leaves the animator as it was.
  if (in.controller != ctrl_.get() || in.layers.size() != layers_.size() || in.params.size() != params_.size()) {
    return false;
  }
  std::copy(in.params.begin(), in.params.end(), params_.begin());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerSnapshot& s = in.layers[i];
    Layer& L = layers_[i];
    // The previous time equals the current one and fresh is off, so restoring plays no root motion
    // and fires no event by itself. The bones follow at the next step.
    L.cur = {s.state, s.time, s.time, false};
    L.next = {s.next, s.nextTime, s.nextTime, false};
    L.inTransition = s.inTransition && s.next >= 0;
    L.entered = s.entered;
    L.elapsed = s.elapsed;
    L.duration = s.duration;
    L.weight = s.weight;
  }
  // Pending callbacks and used triggers belong to the timeline being left and must not act on the
  // restored one.
  queue_.clear();
  usedTriggers_.clear();
  return true;
}

// ---------------------------------------------------------------- system

void AnimatorSystem::AnimationUpdate() {
  const float scaled = world_.clock.deltaTime;
  const float unscaled = world_.clock.unscaledDeltaTime;
  iterating_ = true;
  // Callbacks may enable or disable animators during the pass. The index survives growth of the
  // list, and an animator added meanwhile is still stepped in this pass.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (a) a->Advance(a->updateMode == 1 ? unscaled : scaled);
  }
  iterating_ = false;
  if (dirty_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    dirty_ = false;
  }
}

void AnimatorSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  const auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  // Erasing during the pass would shift the list and make the loop skip an animator, so the slot
  // is set to null and AnimationUpdate removes it afterwards.
  if (iterating_) {
    *it = nullptr;
    dirty_ = true;
  } else {
    animators_.erase(it);
  }
}

}  // namespace eng
