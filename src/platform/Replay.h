#pragma once
// Record and replay of a scene.
//
// A ReplayRecorder records, at the end of every frame, the local transforms of the objects it
// follows and the state of their animators (current state and normalised time per layer, layer
// weights, parameters) into ring buffers allocated when an object is first followed: once running
// it allocates nothing per frame, and it keeps the last `maxSeconds` × 60 frames.
//
// It follows every object of the scene, or, when `targets` or `targetTags` are set, only those
// objects (and the tagged ones) with everything below them; objects that appear while recording
// are picked up. Only transforms and animator states are replayed: activity, components and
// physics are not.
//
// Playback drives the followed transforms from the recording in the live scene, at its own
// playback time scale on the game clock (the game's time scale stays as it is), with the followed
// animators frozen. Stopping it, or reaching the end of the recording, puts back exactly the
// transforms and animator states of the moment playback began. Recording pauses while it plays.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace eng {

// Names one recording or one playback; a stale handle reads as not running and stops nothing.
struct ReplayHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class ReplayRecorder : public Component {
  MMA_COMPONENT(ReplayRecorder)
  bool recordOnStart = true;  // start recording when the recorder first becomes active
  float maxSeconds = 30.0f;   // frames kept: maxSeconds × 60
  std::vector<GameObject*> targets;
  std::vector<std::string> targetTags;

  ReplayRecorder() = default;
  ReplayRecorder(const ReplayRecorder& other);  // copies the settings, not the recording
  ~ReplayRecorder() override;

  void OnEnable() override;
  void OnDisable() override;

  // Recording. Starting again discards what was recorded before.
  ReplayHandle StartRecording();
  void StopRecording();
  bool IsRecording() const { return recording_; }
  bool IsRecording(ReplayHandle h) const { return recording_ && h.id == recordingId_; }
  void StopRecording(ReplayHandle h) {
    if (IsRecording(h)) StopRecording();
  }
  ReplayHandle recording() const { return {recording_ ? recordingId_ : 0u}; }

  // Playback of the recorded frames (the last `lastSeconds` of game time, 0 = all of them).
  // An empty recording gives a playback that has already ended.
  ReplayHandle BeginPlayback(float timeScale = 1.0f, float lastSeconds = 0.0f);
  void StopPlayback();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(ReplayHandle h) const { return playing_ && h.id == playbackId_; }
  void StopPlayback(ReplayHandle h) {
    if (IsPlaying(h)) StopPlayback();
  }
  void SetPlaybackTimeScale(float scale) { playScale_ = scale < 0.0f ? 0.0f : scale; }
  void SetPlaybackTimeScale(ReplayHandle h, float scale) {
    if (IsPlaying(h)) SetPlaybackTimeScale(scale);
  }
  float playbackTimeScale() const { return playScale_; }
  ReplayHandle playback() const { return {playing_ ? playbackId_ : 0u}; }

  int recordedFrames() const;
  double recordedSeconds() const;                    // game time between the oldest and the newest kept frame
  double playbackTime() const { return playTime_; }  // game time of the recording on show
  size_t followedObjects() const { return tracks_.size(); }

  // Frame hooks, run by the replay system.
  void EndFrame();
  void OnSceneUnload();

 private:
  struct Sample {
    Vec3 p;
    Quat r;
    Vec3 s;
  };
  struct Track {
    GameObject* object;
    long firstFrame;
    std::vector<Sample> ring;
  };
  struct LayerRec {
    int state;
    float time;
    float weight;
  };
  struct AnimTrack {
    Animator* animator;
    long firstFrame;
    const AnimatorController* controller;
    int layers, params;
    std::vector<LayerRec> layerRing;              // capacity × layers
    std::vector<Animator::ParamValue> paramRing;  // capacity × params
    std::vector<const AnimatorController*> controllerRing;
    Animator::Snapshot live;  // the state when playback began
    bool wasFrozen;
  };

  void Reset();
  long Capacity() const { return capacity_; }
  void Scan();
  bool Included(GameObject* o) const;
  void Follow(GameObject* o);
  void LayoutAnimTrack(AnimTrack& t);
  void RecordFrame();
  void ApplyFrame(long a, long b, float u);
  void StepPlayback();
  double FrameTime(long f) const { return times_[static_cast<size_t>(f % capacity_)]; }
  long OldestFrame() const { return frames_ > capacity_ ? frames_ - capacity_ : 0; }

  long capacity_ = 0;
  long frames_ = 0;  // frames recorded since recording started
  std::vector<double> times_;
  std::vector<Track> tracks_;
  std::vector<AnimTrack> animTracks_;
  std::vector<GameObject*> excluded_;  // seen but not followed; looked at again now and then
  size_t scanned_ = 0;                 // objects of the world already looked at
  long framesSinceRecheck_ = 0;

  bool recording_ = false;
  bool playing_ = false;
  bool startedOnce_ = false;
  bool justBegan_ = false;
  std::uint32_t nextId_ = 1, recordingId_ = 0, playbackId_ = 0;
  float playScale_ = 1.0f;
  double playTime_ = 0.0;
  long playFrom_ = 0, cursor_ = 0;
  std::vector<Sample> live_;  // transforms when playback began, per track
  bool registered_ = false;
};

// Runs the recorders at the end of every frame.
class ReplaySystem : public System {
 public:
  explicit ReplaySystem(World&) {}
  void EndFrame() override;
  void OnSceneUnload() override;
  void Add(ReplayRecorder* r);
  void Remove(ReplayRecorder* r);

 private:
  std::vector<ReplayRecorder*> recorders_;
};

}  // namespace eng
