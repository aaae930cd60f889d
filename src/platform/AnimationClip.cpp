/*
 * Loads animation clips from JSON and samples them by time. FromJson collects problems in the
 * error list and leaves out the faulty part, while AddTrack admits only bone tracks whose keys and
 * values match. Sampling a bone goes through FindKey, which yields a key index and a blend factor
 * for positions and rotations alike. Root motion has its own keys, the first at time 0, and
 * RootMotionBetween turns them into the movement between two moments, across loop ends too.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A quaternion and its negative are the same rotation. When the dot product is negative, b is
// flipped so that the blend takes the shorter way round; the result is normalized because a linear
// mix of unit quaternions is generally shorter than 1.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
  const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float u = 1.0f - t;
  return Quat{a.x * u + b.x * s * t, a.y * u + b.y * s * t, a.z * u + b.z * s * t, a.w * u + b.w * s * t}.Normalized();
}

namespace {

// Index of the last key at or before t, and the blend toward the next key.
void FindKey(const std::vector<float>& times, float t, size_t& i, float& f) {
  // Times outside the keys hold the first or last value. These two exits also make sure that the
  // search below finds a key with neighbours on both sides of t.
  if (times.size() < 2 || t <= times.front()) {
    i = 0;
    f = 0.0f;
    return;
  }
  if (t >= times.back()) {
    i = times.size() - 1;
    f = 0.0f;
    return;
  }
  // upper_bound gives the first key later than t, so the one before it is the start of the span.
  // With keys 0, 0.5 and 1 and t = 0.75 it points at index 2, hence i = 1 and f = 0.25 / 0.5 =
  // 0.5.
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  i = static_cast<size_t>(it - times.begin()) - 1;
  const float span = times[i + 1] - times[i];
  // Keys almost at the same time would divide by nearly zero; the earlier one is used as it is.
  f = span > 1e-6f ? (t - times[i]) / span : 0.0f;
}

Vec3 ReadVec3(const Json& j) {
  Vec3 v;
  from_json(j, v);
  return v;
}

}  // namespace

// Call it only for a track that has positions: AddTrack also accepts rotations alone, and with an
// empty list size() - 1 wraps round to a huge index.
Vec3 BoneTrack::SamplePosition(float t) const {
  size_t i;
  float f;
  FindKey(times, t, i, f);
  if (f <= 0.0f || i + 1 >= positions.size()) return positions[std::min(i, positions.size() - 1)];
  return Lerp(positions[i], positions[i + 1], f);
}

// Has the same precondition for rotations, and blends with Nlerp to keep the result a unit
// quaternion.
Quat BoneTrack::SampleRotation(float t) const {
  size_t i;
  float f;
  FindKey(times, t, i, f);
  if (f <= 0.0f || i + 1 >= rotations.size()) return rotations[std::min(i, rotations.size() - 1)];
  return Nlerp(rotations[i], rotations[i + 1], f);
}

AnimationClip AnimationClip::FromJson(const Json& j, std::vector<std::string>& errors) {
  AnimationClip c;
  if (!j.is_object()) {
    errors.push_back("a clip is not an object");
    return c;
  }
  c.name_ = j.value("name", std::string());
  c.length_ = j.value("length", 1.0f);
  // Written as a negation so that NaN fails too. The fallback of 1 matters because
  // RootMotionBetween divides by the length.
  if (!(c.length_ > 1e-4f)) {
    errors.push_back("clip '" + c.name_ + "' has no length");
    c.length_ = 1.0f;
  }
  c.loop_ = j.value("loop", false);

  if (auto ev = j.find("events"); ev != j.end() && ev->is_array()) {
    for (const Json& e : *ev) {
      AnimationEvent a;
      // Keeps the event inside the clip: with a length of 2, a time of 3 becomes 2.
      a.time = std::clamp(e.value("time", 0.0f), 0.0f, c.length_);
      a.function = e.value("function", std::string());
      if (a.function.empty()) {
        errors.push_back("an event of clip '" + c.name_ + "' has no function");
        continue;
      }
      // The first of int, float and string that has the right type wins; with none of them the
      // argument keeps its default.
      if (auto i = e.find("int"); i != e.end() && i->is_number()) {
        a.arg = MessageArg::Int(i->get<int>());
      } else if (auto f = e.find("float"); f != e.end() && f->is_number()) {
        a.arg = MessageArg::Float(f->get<float>());
      } else if (auto s = e.find("string"); s != e.end() && s->is_string()) {
        a.arg = MessageArg::String(s->get<std::string>());
      }
      c.events_.push_back(std::move(a));
    }
    // Stable, so events at the same time stay in the order of the file.
    std::stable_sort(c.events_.begin(), c.events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  if (auto rm = j.find("rootMotion"); rm != j.end() && rm->is_object()) {
    if (auto keys = rm->find("keys"); keys != rm->end() && keys->is_array()) {
      // Placeholder at time 0 without motion. RootMotionAt relies on the list starting at 0, even
      // when the file's first key comes later.
      c.rootMotion_.push_back({});
      for (const Json& k : *keys) {
        if (!k.is_array() || k.size() < 4) {
          errors.push_back("a root-motion key of clip '" + c.name_ + "' is not [t, x, y, z, turn]");
          continue;
        }
        RootMotionKey key{k[0].get<float>(),
                          {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()},
                          k.size() > 4 ? k[4].get<float>() : 0.0f};
        // A key at or before 0 replaces the placeholder instead of standing beside it; of several
        // such keys the last one read stays.
        if (key.time <= 0.0f) {
          c.rootMotion_.front() = key;
          c.rootMotion_.front().time = 0.0f;
        } else {
          c.rootMotion_.push_back(key);
        }
      }
      std::sort(c.rootMotion_.begin(), c.rootMotion_.end(),
                [](const RootMotionKey& a, const RootMotionKey& b) { return a.time < b.time; });
    } else {
      const Vec3 d = rm->contains("displacement") ? ReadVec3((*rm)["displacement"]) : Vec3{};
      // The short form becomes two keys, from rest at 0 to the full displacement and turn at the
      // end. With length 2 and a displacement of 4 along z, time 0.5 gives 1.
      c.rootMotion_ = {{0.0f, {}, 0.0f}, {c.length_, d, rm->value("turn", 0.0f)}};
    }
  }

  if (auto bones = j.find("bones"); bones != j.end() && bones->is_object()) {
    for (auto it = bones->begin(); it != bones->end(); ++it) {
      const Json& b = it.value();
      BoneTrack t;
      t.bone = it.key();
      if (b.is_object() && b.contains("t") && b["t"].is_array()) {
        for (const Json& x : b["t"]) t.times.push_back(x.get<float>());
      }
      // Keys of a bone whose times fail are not read (AddTrack tells why).
      if (!t.times.empty() && std::is_sorted(t.times.begin(), t.times.end())) {
        if (auto p = b.find("pos"); p != b.end() && p->is_array()) {
          for (const Json& x : *p) t.positions.push_back(ReadVec3(x));
        }
        if (auto r = b.find("rot"); r != b.end() && r->is_array()) {
          for (const Json& x : *r) {
            Quat q;
            from_json(x, q);
            t.rotations.push_back(q);
          }
        }
      }
      // Also called for a bone whose keys were skipped, so that its error gets recorded.
      c.AddTrack(std::move(t), errors);
    }
  }
  return c;
}

// Takes a track only when its times are present and ordered and each kind of value it has matches
// them in number. FindKey searches by that order, and its index is then valid in the value lists.
// Equal neighbouring times are allowed. A refused track leaves the clip unchanged.
bool AnimationClip::AddTrack(BoneTrack t, std::vector<std::string>& errors) {
  if (t.times.empty()) {
    errors.push_back("bone '" + t.bone + "' of clip '" + name_ + "' has no key times");
    return false;
  }
  if (!std::is_sorted(t.times.begin(), t.times.end())) {
    errors.push_back("bone '" + t.bone + "' of clip '" + name_ + "' has unordered key times");
    return false;
  }
  if ((t.HasPosition() && t.positions.size() != t.times.size()) ||
      (t.HasRotation() && t.rotations.size() != t.times.size()) || (!t.HasPosition() && !t.HasRotation())) {
    errors.push_back("bone '" + t.bone + "' of clip '" + name_ + "' needs one value per key time");
    return false;
  }
  tracks_.push_back(std::move(t));
  return true;
}

// Width 4 is read as x, y, z, w and normalized; any other width takes the first three floats as
// Euler angles, so v must hold at least three.
Quat QuatOfKey(const float* v, int width) {
  return width == 4 ? Quat{v[0], v[1], v[2], v[3]}.Normalized() : Quat::Euler(Vec3{v[0], v[1], v[2]});
}

RootMotionKey AnimationClip::RootMotionAt(float t) const {
  if (rootMotion_.empty()) return {};
  t = std::clamp(t, 0.0f, length_);
  // Past the last key its values are held, even if it lies before the clip's end. Below this line
  // t is at least 0 and earlier than the last key, so both it and it - 1 are valid.
  if (t >= rootMotion_.back().time) return rootMotion_.back();
  const auto it = std::upper_bound(rootMotion_.begin(), rootMotion_.end(), t,
                                   [](float v, const RootMotionKey& k) { return v < k.time; });
  const RootMotionKey& b = *it;
  const RootMotionKey& a = *(it - 1);
  const float span = b.time - a.time;
  const float f = span > 1e-6f ? (t - a.time) / span : 0.0f;
  return {t, Lerp(a.displacement, b.displacement, f), a.turn + (b.turn - a.turn) * f};
}

// Gives the motion gained from one time to another, as a difference of two samples. Without root
// motion, or when the times do not advance, it is zero.
RootMotionKey AnimationClip::RootMotionBetween(float from, float to) const {
  if (!hasRootMotion() || to <= from) return {};
  if (!loop_) {
    // RootMotionAt clamps to the clip, so time after the end of a clip that does not loop adds
    // nothing.
    const RootMotionKey a = RootMotionAt(from);
    const RootMotionKey b = RootMotionAt(to);
    return {to - from, b.displacement - a.displacement, b.turn - a.turn};
  }
  // Counts the loop ends crossed and adds a whole cycle for each. With length 1 and 3 units per
  // cycle, going from 0.5 to 2.25 gives ca = 0 and cb = 2, samples of 1.5 and 0.75, and 3 * 2 +
  // 0.75 - 1.5 = 5.25.
  const float ca = std::floor(from / length_);
  const float cb = std::floor(to / length_);
  const RootMotionKey a = RootMotionAt(from - ca * length_);
  const RootMotionKey b = RootMotionAt(to - cb * length_);
  const RootMotionKey whole = rootMotion_.back();
  const float cycles = cb - ca;
  return {to - from, whole.displacement * cycles + b.displacement - a.displacement,
          whole.turn * cycles + b.turn - a.turn};
}

}  // namespace eng
