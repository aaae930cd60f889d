#pragma once
// One animation as data: a length, a loop flag, named events at times, a root-motion track and
// keyframe tracks for named bones of a rig. Clips live inside their controller's data file and are
// shared, read-only, by every animator that plays them.
//
// JSON form (times in seconds of clip time):
//   {"name": "LeftJab", "length": 0.7, "loop": false,
//    "events": [{"time": 0.3, "function": "AttackFunction", "int": 1}],      // or "float" / "string"
//    "rootMotion": {"displacement": [0, 0, 0.3], "turn": 0},                  // linear over the clip
//    "rootMotion": {"keys": [[0, 0, 0, 0, 0], [0.5, 0, 0, 0.25, 0]]},         // or keyed: t, x, y, z, turn
//    "bones": {"LeftHand": {"t": [0, 0.3, 0.7],
//                           "pos": [[x, y, z], ...],                           // local position per key
//                           "rot": [[ex, ey, ez], ...]}}}                      // local Euler degrees per key
// Positions and rotations interpolate linearly between keys and hold outside them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Message.h"
#include "platform/TypeRegistry.h"

namespace eng {

struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  MessageArg arg;          // built once, handed to the handlers by reference
  int functionIndex = -1;  // index into the controller's table of event names
};

// Keyframes of one bone; a track may carry positions, rotations or both.
struct BoneTrack {
  std::string bone;
  int boneIndex = -1;  // index into the controller's bone list
  std::vector<float> times;
  std::vector<Vec3> positions;  // empty, or one per time
  std::vector<Quat> rotations;  // empty, or one per time
  bool HasPosition() const { return !positions.empty(); }
  bool HasRotation() const { return !rotations.empty(); }
  Vec3 SamplePosition(float t) const;
  Quat SampleRotation(float t) const;
};

// Root displacement and turn accumulated from the start of the clip, in the object's own frame.
struct RootMotionKey {
  float time = 0.0f;
  Vec3 displacement{};
  float turn = 0.0f;  // degrees about the up axis
};

class AnimationClip {
 public:
  // Reads one clip; problems are appended to `errors` and the clip keeps what was readable.
  static AnimationClip FromJson(const Json& j, std::vector<std::string>& errors);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time
  const std::vector<BoneTrack>& tracks() const { return tracks_; }
  bool hasRootMotion() const { return rootMotion_.size() > 1; }

  // Root motion accumulated from clip time 0 to t (t clamped to the clip).
  RootMotionKey RootMotionAt(float t) const;
  // Root motion between two unwrapped playback times (seconds since the state began); loops add
  // whole cycles, a clip that does not loop stops moving at its end.
  RootMotionKey RootMotionBetween(float from, float to) const;

  // Adds a bone's keys after the checks the JSON form gets; false (and a line in `errors`) when they fail.
  bool AddTrack(BoneTrack t, std::vector<std::string>& errors);

  // Resolves bone and event names to the controller's tables.
  std::vector<BoneTrack>& mutableTracks() { return tracks_; }
  std::vector<AnimationEvent>& mutableEvents() { return events_; }

 private:
  std::string name_;
  float length_ = 1.0f;
  bool loop_ = false;
  std::vector<AnimationEvent> events_;
  std::vector<RootMotionKey> rootMotion_;
  std::vector<BoneTrack> tracks_;
};

// A rotation key of 4 numbers (x, y, z, w, normalised) or 3 (Euler degrees), as the JSON form reads it.
Quat QuatOfKey(const float* v, int width);

// Blends two rotations (shortest way, normalised); cheap and good enough between keyframes.
Quat Nlerp(const Quat& a, const Quat& b, float t);

}  // namespace eng
