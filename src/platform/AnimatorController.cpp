/*
 * Turns controller JSON into shared, read-only AnimatorController objects and caches them by
 * resource path. Load answers from the cache, else takes the result of a read that Prefetch
 * started on a worker thread, else reads in place; all of these go through ReadController and
 * FromJson. FromJson resolves names to indices as it goes, so parameters and clips have to be read
 * before the layers that refer to them. Faults in the data are gathered as text and logged by the
 * thread that takes the controller. The cache and the table of pending reads are unlocked, so
 * Load, Prefetch, Add and ClearCache belong on one thread.
 */
#include "platform/AnimatorController.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <map>

#include "platform/ClipPack.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace eng {

namespace {

// "NewBoxerAC 1" becomes "Animators/NewBoxerAC 1"; a name that has a slash is taken as a full path
// already. The result is also the cache key, so both spellings reach the same entry.
std::string ResourcePath(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return "Animators/" + std::string(name);
}

// The std::less<> comparator lets a string_view be looked up without building a std::string. A
// null value is a valid entry: it records a controller that could not be read.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

bool ParseType(const std::string& s, AnimatorParameterType& t) {
  if (s == "Float")
    t = AnimatorParameterType::Float;
  else if (s == "Int")
    t = AnimatorParameterType::Int;
  else if (s == "Bool")
    t = AnimatorParameterType::Bool;
  else if (s == "Trigger")
    t = AnimatorParameterType::Trigger;
  else
    return false;
  return true;
}

// "Trigger" is accepted as another spelling of "If". On an unknown word m keeps its old value, so
// callers must test the result.
bool ParseMode(const std::string& s, ConditionMode& m) {
  if (s == "If" || s == "Trigger")
    m = ConditionMode::If;
  else if (s == "IfNot")
    m = ConditionMode::IfNot;
  else if (s == "Greater")
    m = ConditionMode::Greater;
  else if (s == "Less")
    m = ConditionMode::Less;
  else if (s == "Equals")
    m = ConditionMode::Equals;
  else if (s == "NotEqual")
    m = ConditionMode::NotEqual;
  else
    return false;
  return true;
}

// Flag modes test a bool or trigger and ignore the threshold; the other modes compare a number
// with it.
bool IsFlagMode(ConditionMode m) { return m == ConditionMode::If || m == ConditionMode::IfNot; }

// Gives n's position, appending it when new. Names are only ever appended, so indices handed out
// earlier stay valid.
int IndexOf(std::vector<std::string>& names, const std::string& n) {
  const auto it = std::find(names.begin(), names.end(), n);
  if (it != names.end()) return static_cast<int>(it - names.begin());
  names.push_back(n);
  return static_cast<int>(names.size()) - 1;
}

}  // namespace

// parameterIndex_ holds (hash, index) pairs in ascending order. Searching for (h, -1) lands on the
// first pair with that hash, since real indices start at 0. The loop then compares names, because
// two names may share a hash.
int AnimatorController::FindParameter(std::string_view name) const {
  const std::uint32_t h = NameHash(name);
  auto it = std::lower_bound(parameterIndex_.begin(), parameterIndex_.end(), std::make_pair(h, -1));
  for (; it != parameterIndex_.end() && it->first == h; ++it) {
    if (parameters_[static_cast<size_t>(it->second)].name == name) return it->second;
  }
  return -1;
}

// The hash comparison spares most string compares, and the name check settles collisions. The name
// is compared whole: a "Layer.state" form is not split here.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const std::uint32_t h = NameHash(name);
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == h && states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into clips_, so it holds only while no clip is added; during parsing it serves
// merely as a duplicate test.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  for (const AnimationClip& c : clips_) {
    if (c.name() == name) return &c;
  }
  return nullptr;
}

const std::vector<std::string>* AnimatorController::AliasesOf(std::string_view bone) const {
  for (const auto& [name, aliases] : boneAliases_) {
    if (name == bone) return &aliases;
  }
  return nullptr;
}

// Returns a controller even when the data is faulty: bad items are skipped or given defaults, and
// each problem adds a line to errors for the caller to log. When packed is given its clips are
// moved out, so the pack is spent afterwards.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string name, const Json& j,
                                                                       std::vector<std::string>& errors,
                                                                       ClipPack* packed) {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::move(name);
  if (!j.is_object()) {
    errors.push_back("the controller is not an object");
    return c;
  }

  if (auto ps = j.find("parameters"); ps != j.end() && ps->is_array()) {
    for (const Json& p : *ps) {
      AnimatorParameter def;
      def.name = p.value("name", std::string());
      if (def.name.empty() || !ParseType(p.value("type", std::string("Float")), def.type)) {
        errors.push_back("parameter '" + def.name + "' has no name or an unknown type");
        continue;
      }
      // The first declaration of a name wins. This lookup relies on the index having been sorted
      // after the previous parameter was added.
      if (c->FindParameter(def.name) >= 0) {
        errors.push_back("parameter '" + def.name + "' is declared twice");
        continue;
      }
      def.hash = NameHash(def.name);
      // A number fills all three forms: 2.5 gives float 2.5, int 2 and bool true. A boolean sets
      // only the bool.
      if (auto d = p.find("default"); d != p.end()) {
        if (d->is_boolean()) {
          def.defaultBool = d->get<bool>();
        } else if (d->is_number()) {
          def.defaultFloat = d->get<float>();
          def.defaultInt = d->get<int>();
          def.defaultBool = def.defaultFloat != 0.0f;
        }
      }
      c->parameters_.push_back(def);
      c->parameterIndex_.emplace_back(def.hash, static_cast<int>(c->parameters_.size()) - 1);
      std::sort(c->parameterIndex_.begin(), c->parameterIndex_.end());
    }
  }

  // Takes a clip into the controller unless its name is empty or already used. The checks come
  // first so that a rejected clip adds no bone or event names.
  auto addClip = [&](AnimationClip clip) {
    if (clip.name().empty()) {
      errors.push_back("a clip has no name");
      return;
    }
    if (c->FindClip(clip.name())) {
      errors.push_back("clip '" + clip.name() + "' is declared twice");
      return;
    }
    // Bone and event indices are shared by the whole controller: two clips that move "Head" get
    // the same boneIndex, so their poses can be blended by index.
    for (BoneTrack& t : clip.mutableTracks()) t.boneIndex = IndexOf(c->boneNames_, t.bone);
    for (AnimationEvent& e : clip.mutableEvents()) e.functionIndex = IndexOf(c->eventNames_, e.function);
    c->clips_.push_back(std::move(clip));
  };
  // A pack replaces the JSON's "clips" array altogether. Its errors list runs parallel to its
  // clips, one group of lines for each.
  if (packed) {
    for (size_t i = 0; i < packed->clips.size(); ++i) {
      errors.insert(errors.end(), packed->errors[i].begin(), packed->errors[i].end());
      addClip(std::move(packed->clips[i]));
    }
  } else if (auto cs = j.find("clips"); cs != j.end() && cs->is_array()) {
    for (const Json& cj : *cs) addClip(AnimationClip::FromJson(cj, errors));
  }

  // An alias must be an array, even for a single name; a plain string yields no names and is
  // reported. The names keep their listed order.
  if (auto al = j.find("boneAliases"); al != j.end() && al->is_object()) {
    for (auto it = al->begin(); it != al->end(); ++it) {
      std::vector<std::string> names;
      if (it.value().is_array()) {
        for (const Json& n : it.value()) {
          if (n.is_string()) names.push_back(n.get<std::string>());
        }
      }
      if (names.empty()) {
        errors.push_back("bone alias '" + it.key() + "' names no bone");
        continue;
      }
      c->boneAliases_.emplace_back(it.key(), std::move(names));
    }
  }

  auto clipIndex = [&](const std::string& n) {
    for (size_t i = 0; i < c->clips_.size(); ++i) {
      if (c->clips_[i].name() == n) return static_cast<int>(i);
    }
    return -1;
  };

  // Fills t from one JSON transition, and returns false when the caller must drop it. The layer's
  // states must be complete, since the destination is stored as an index into them. One bad
  // condition discards the whole transition: leaving out just that condition would let it fire
  // more readily than the data says.
  auto readTransition = [&](const Json& tj, const AnimatorLayerDef& layer, const std::string& where,
                            AnimatorTransition& t) {
    const std::string to = tj.value("to", std::string());
    t.to = -1;
    for (size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == to) t.to = static_cast<int>(i);
    }
    if (t.to < 0) {
      errors.push_back(where + ": unknown destination state '" + to + "'");
      return false;
    }
    // The presence of a number is what counts, so an exit time of 0 still sets hasExitTime.
    if (auto e = tj.find("exitTime"); e != tj.end() && e->is_number()) {
      t.hasExitTime = true;
      t.exitTime = e->get<float>();
    }
    t.duration = std::max(0.0f, tj.value("duration", 0.0f));
    t.offset = std::clamp(tj.value("offset", 0.0f), 0.0f, 1.0f);
    t.canTransitionToSelf = tj.value("canTransitionToSelf", false);
    if (auto conds = tj.find("conditions"); conds != tj.end() && conds->is_array()) {
      for (const Json& cj : *conds) {
        std::string param, mode;
        float threshold = 0.0f;
        // Conditions come as an array, ["speed", "Greater", 0.5], or as an object with
        // "parameter", "mode" and "threshold"; a missing threshold is 0. Any other shape leaves
        // param empty, which fails the lookup below because parameters without a name are never
        // stored.
        if (cj.is_array() && cj.size() >= 2 && cj[0].is_string() && cj[1].is_string()) {
          param = cj[0].get<std::string>();
          mode = cj[1].get<std::string>();
          if (cj.size() > 2 && cj[2].is_number()) threshold = cj[2].get<float>();
        } else if (cj.is_object()) {
          param = cj.value("parameter", std::string());
          mode = cj.value("mode", std::string());
          threshold = cj.value("threshold", 0.0f);
        }
        TransitionCondition cond;
        cond.parameter = c->FindParameter(param);
        cond.threshold = threshold;
        if (cond.parameter < 0 || !ParseMode(mode, cond.mode)) {
          errors.push_back(where + " to '" + to + "': bad condition on '" + param + "' (" + mode + ")");
          return false;
        }
        const auto type = c->parameters_[static_cast<size_t>(cond.parameter)].type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Bools and triggers need a flag mode, numbers a comparing one: "If" on a Float is refused
        // because flag is false while IsFlagMode is true. A trigger accepts only If, so "IfNot" on
        // it is refused too.
        if (flag != IsFlagMode(cond.mode) ||
            (type == AnimatorParameterType::Trigger && cond.mode != ConditionMode::If)) {
          errors.push_back(where + " to '" + to + "': condition " + mode + " does not suit parameter '" + param + "'");
          return false;
        }
        t.conditions.push_back(cond);
      }
    }
    // With neither a condition nor an exit time, nothing would hold the transition back.
    if (t.conditions.empty() && !t.hasExitTime) {
      errors.push_back(where + " to '" + to + "' has neither conditions nor an exit time");
      return false;
    }
    return true;
  };

  if (auto ls = j.find("layers"); ls != j.end() && ls->is_array()) {
    for (const Json& lj : *ls) {
      AnimatorLayerDef layer;
      layer.name = lj.value("name", "Layer " + std::to_string(c->layers_.size()));
      layer.nameHash = NameHash(layer.name);
      // Without a "weight" the first layer counts fully and later ones start at 0, so an extra
      // layer stays unseen until it is given weight.
      layer.defaultWeight = std::clamp(lj.value("weight", c->layers_.empty() ? 1.0f : 0.0f), 0.0f, 1.0f);
      // Points into j rather than copying; null when there is no array, which skips both passes
      // over the states.
      const Json* states = lj.contains("states") && lj["states"].is_array() ? &lj["states"] : nullptr;
      if (states) {
        for (const Json& sj : *states) {
          AnimatorStateDef s;
          s.name = sj.value("name", std::string());
          if (s.name.empty()) {
            errors.push_back("layer '" + layer.name + "' has a state without a name");
            continue;
          }
          if (std::any_of(layer.states.begin(), layer.states.end(),
                          [&](const AnimatorStateDef& o) { return o.name == s.name; })) {
            errors.push_back("layer '" + layer.name + "' declares state '" + s.name + "' twice");
            continue;
          }
          s.tag = sj.value("tag", std::string());
          s.nameHash = NameHash(s.name);
          s.tagHash = NameHash(s.tag);
          s.speed = sj.value("speed", 1.0f);
          // A missing or non-float parameter is reported and reset to -1, meaning none; the state
          // itself is kept.
          if (auto sp = sj.find("speedParameter"); sp != sj.end() && sp->is_string()) {
            s.speedParameter = c->FindParameter(sp->get<std::string>());
            if (s.speedParameter < 0 ||
                c->parameters_[static_cast<size_t>(s.speedParameter)].type != AnimatorParameterType::Float) {
              errors.push_back("state '" + s.name + "': speed parameter is not a float parameter");
              s.speedParameter = -1;
            }
          }
          // A single clip is stored as a motion with one entry at threshold 0. "clip" takes
          // precedence over "blend" when both are present. A state whose clip is unknown stays,
          // with an empty motion, so transitions can still name it.
          if (auto clip = sj.find("clip"); clip != sj.end() && clip->is_string()) {
            const int ci = clipIndex(clip->get<std::string>());
            if (ci < 0) {
              errors.push_back("state '" + s.name + "': unknown clip '" + clip->get<std::string>() + "'");
            } else {
              s.motion.entries.push_back({0.0f, ci});
            }
          } else if (auto blend = sj.find("blend"); blend != sj.end() && blend->is_object()) {
            s.motion.blendParameter = c->FindParameter(blend->value("parameter", std::string()));
            if (s.motion.blendParameter < 0) errors.push_back("state '" + s.name + "': unknown blend parameter");
            if (auto ms = blend->find("motions"); ms != blend->end() && ms->is_array()) {
              for (const Json& m : *ms) {
                const int ci =
                    m.is_array() && m.size() == 2 && m[1].is_string() ? clipIndex(m[1].get<std::string>()) : -1;
                if (ci < 0) {
                  errors.push_back("state '" + s.name + "': a blend motion names no known clip");
                  continue;
                }
                s.motion.entries.push_back({m[0].get<float>(), ci});
              }
            }
            // Thresholds end up ascending whatever the file order: 1, 0, 0.5 becomes 0, 0.5, 1.
            // Equal thresholds keep their file order.
            std::stable_sort(s.motion.entries.begin(), s.motion.entries.end(),
                             [](const AnimatorMotion::Entry& a, const AnimatorMotion::Entry& b) {
                               return a.threshold < b.threshold;
                             });
          }
          if (auto bs = sj.find("behaviours"); bs != sj.end() && bs->is_array()) {
            for (const Json& b : *bs) {
              // The fields are copied, so they outlive j. Only an empty type is caught here;
              // whether the type is registered is not checked.
              StateBehaviourDef d{b.value("type", std::string()), b.contains("fields") ? b["fields"] : Json::object()};
              if (d.type.empty()) {
                errors.push_back("state '" + s.name + "' has a behaviour without a type");
                continue;
              }
              s.behaviours.push_back(std::move(d));
            }
          }
          // Counts on across layers: if layer 0 has three states they get 0 to 2, and layer 1
          // starts at 3. Rejected states never get this far, so the numbers have no gaps and can
          // index per-state tables.
          s.flatIndex = c->stateCount_++;
          layer.states.push_back(std::move(s));
        }
      }
      // A layer always ends up with at least one state. The front() call below and entry index 0
      // depend on it.
      if (layer.states.empty()) {
        errors.push_back("layer '" + layer.name + "' has no states");
        AnimatorStateDef empty;
        empty.name = "New State";
        empty.nameHash = NameHash(empty.name);
        empty.tagHash = NameHash("");
        empty.flatIndex = c->stateCount_++;
        layer.states.push_back(std::move(empty));
      }
      // Without an "entry" the first state is used; an unknown name also leaves index 0, with no
      // error line.
      const std::string entry = lj.value("entry", layer.states.front().name);
      layer.entryState = 0;
      for (size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == entry) layer.entryState = static_cast<int>(i);
      }
      // Transitions once every state of the layer is known.
      if (states) {
        for (const Json& sj : *states) {
          const std::string sname = sj.value("name", std::string());
          auto ts = sj.find("transitions");
          if (ts == sj.end() || !ts->is_array()) continue;
          // Matched by name, not position, because rejected states shift the positions in
          // layer.states against the JSON. Transitions keep their file order, which decides
          // priority: the first one whose conditions hold is taken.
          for (AnimatorStateDef& s : layer.states) {
            if (s.name != sname) continue;
            for (const Json& tj : *ts) {
              AnimatorTransition t;
              if (readTransition(tj, layer, "state '" + sname + "'", t)) s.transitions.push_back(t);
            }
            break;
          }
        }
      }
      if (auto as = lj.find("anyState"); as != lj.end() && as->is_array()) {
        for (const Json& tj : *as) {
          AnimatorTransition t;
          if (readTransition(tj, layer, "any state of '" + layer.name + "'", t)) layer.anyState.push_back(t);
        }
      }
      c->layers_.push_back(std::move(layer));
    }
  }
  if (c->layers_.empty()) errors.push_back("the controller has no layers");
  return c;
}

namespace {

// A controller read and parsed, on a worker thread or in place, with the lines to log when taken.
struct ControllerRead {
  // Null when the file could not be read or parsed.
  std::shared_ptr<const AnimatorController> controller;
  std::vector<std::string> warnings;
};

// Keyed by the same path as the cache. These futures come from std::async, so destroying one waits
// for its task to finish.
std::map<std::string, std::future<ControllerRead>, std::less<>>& Reading() {
  static std::map<std::string, std::future<ControllerRead>, std::less<>> reading;
  return reading;
}

// A controller this large is expected to come with compact clips.
constexpr size_t kPackExpected = 256 * 1024;

// Touches no cache and logs nothing, so a worker thread may run it.
ControllerRead ReadController(const std::string& name, const std::string& path) {
  ControllerRead out;
  std::string text, warning;
  bool ok = Resources::ReadText(path, ".json", text, warning);
  // A failed read that left a warning has explained itself; one without a warning gets the
  // "Missing content" line below.
  const bool refused = !ok && !warning.empty();
  Json j;
  ClipPack pack;
  bool packed = false;
  if (ok) {
    const std::string where = Resources::FullPath(path).string();
    std::string bytes, problem, unused;
    const bool hasPack = Resources::ReadText(path, ".clips", bytes, unused);
    if (hasPack && ReadClipPack(bytes, text, pack, problem)) {
      // The JSON without its clips' text: the keys come from the pack.
      std::string rest;
      // The removed clips give way to the two characters "[]". For 1000 characters with clips from
      // 100 to 900 that is 1000 - 800 + 2 = 202.
      rest.reserve(text.size() - (pack.clipsEnd - pack.clipsBegin) + 2);
      rest.append(text, 0, pack.clipsBegin).append("[]").append(text, pack.clipsEnd, std::string::npos);
      ok = Resources::ParseJson(rest, where, j, warning);
      packed = true;
    } else {
      // An unusable pack is not fatal: the full JSON is parsed, clips included. A missing pack is
      // mentioned only from 262144 characters up, so small controllers cause no log line.
      if (hasPack) {
        out.warnings.push_back("Compact clips of animator controller " + name + " not used (" + problem +
                               "); its keys are read from the JSON: run tools/gen_clip_pack.py");
      } else if (text.size() >= kPackExpected) {
        out.warnings.push_back("Animator controller " + name +
                               " has no compact clips; its keys are read from the JSON: run tools/gen_clip_pack.py");
      }
      ok = Resources::ParseJson(text, where, j, warning);
    }
  }
  if (!ok) {
    if (!warning.empty()) out.warnings.push_back(warning);
    if (!refused) out.warnings.push_back("Missing content: " + path);
    out.warnings.push_back("Missing animator controller: " + name);
    return out;
  }
  std::vector<std::string> errors;
  // The pack is passed on only if it was accepted; null makes FromJson read the clips from j.
  out.controller = AnimatorController::FromJson(name, j, errors, packed ? &pack : nullptr);
  for (const std::string& e : errors) out.warnings.push_back("Animator controller " + name + ": " + e);
  return out;
}

}  // namespace

// Returns null when the controller cannot be read, and the null is cached too: the file is not
// tried again, nor its warnings repeated, until Add replaces the entry or ClearCache empties it.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
  auto& cache = Cache();
  // A controller already read is found without building its path on the heap: animators rebind
  // at round ends and in the ending, mid-fight.
  char room[256];
  std::string_view key = name;
  // The prefix is 10 characters long, so names of up to 246 fit in room. key only views room or
  // name and must not be kept beyond the lookup.
  if (name.find('/') == std::string_view::npos && name.size() + 10 <= sizeof room) {
    std::memcpy(room, "Animators/", 10);
    std::memcpy(room + 10, name.data(), name.size());
    key = std::string_view(room, name.size() + 10);
  }
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const std::string path = ResourcePath(name);
  ControllerRead read;
  if (auto it = Reading().find(path); it != Reading().end()) {
    // Blocks until the worker is done if it is still reading. get() empties the future, so the
    // entry has to be erased right after.
    read = it->second.get();
    Reading().erase(it);
  } else {
    read = ReadController(std::string(name), path);
  }
  for (const std::string& w : read.warnings) Log::Warning(w);
  cache[path] = read.controller;
  return read.controller;
}

// Starts a read in the background for a later Load to collect; until then neither the controller
// nor its warnings show anywhere. Files below minBytes are left to Load, and 0 turns that size
// test off. A path already cached or being read is ignored.
void AnimatorController::Prefetch(std::string_view name, std::uintmax_t minBytes) {
  std::string path = ResourcePath(name);
  if (Cache().count(path) != 0 || Reading().count(path) != 0) return;
  if (minBytes > 0 && Resources::SmallerThan(path, minBytes)) return;
  // The task owns copies of name and path, since the caller's view may be gone before it runs.
  // path is moved into the table only after that copy was made. The future must be stored:
  // dropping it here would wait for the read and undo the gain.
  auto task = std::async(std::launch::async, [name = std::string(name), path] { return ReadController(name, path); });
  Reading().emplace(std::move(path), std::move(task));
}

// Builds a controller from JSON in memory, for which Load then needs no file. An entry under the
// same path is replaced, while animators holding the old controller keep it alive through their
// shared_ptr.
std::shared_ptr<const AnimatorController> AnimatorController::Add(std::string_view name, const Json& j) {
  std::vector<std::string> errors;
  auto c = FromJson(std::string(name), j, errors);
  for (const std::string& e : errors) Log::Warning("Animator controller " + std::string(name) + ": " + e);
  Cache()[ResourcePath(name)] = c;
  return c;
}

// Waits for running reads before dropping them, along with their unlogged warnings. Controllers
// still held elsewhere survive; the next Load of the same name makes a new object.
void AnimatorController::ClearCache() {
  for (auto& [path, reading] : Reading()) reading.wait();
  Reading().clear();
  Cache().clear();
}

namespace StateBehaviours {
namespace {
// Built on first use, so Register also works from static initialisers in other source files,
// whatever order they run in.
std::map<std::string, Factory, std::less<>>& Factories() {
  static std::map<std::string, Factory, std::less<>> factories;
  return factories;
}
}  // namespace

// Registering a type again replaces its factory. The name is copied into the key.
void Register(const char* type, Factory factory) { Factories()[type] = factory; }

// Each call runs the factory anew and the caller owns the result. An unregistered type gives null,
// which the caller must check for.
std::unique_ptr<StateMachineBehaviour> Create(std::string_view type) {
  const auto it = Factories().find(type);
  return it == Factories().end() ? nullptr : it->second();
}
}  // namespace StateBehaviours

}  // namespace eng
