/*
 * Records local transforms and animator state of followed objects once per frame into rings, and
 * plays them back on the same live objects. Frames carry running numbers, and frame f sits in slot
 * f % capacity_ of each ring, so old frames are overwritten. ReplaySystem calls EndFrame on its
 * registered recorders, which either advances playback or scans for new objects and records.
 * Playback first saves the live pose, and StopPlayback must run while the tracks still exist to
 * give it back.
 */
#include "platform/Replay.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace eng {

MMA_REGISTER_COMPONENT(ReplayRecorder) {
  b.Field("recordOnStart", &ReplayRecorder::recordOnStart)
      .Field("maxSeconds", &ReplayRecorder::maxSeconds)
      .Field("targets", &ReplayRecorder::targets)
      .Field("targetTags", &ReplayRecorder::targetTags);
  b.Method("StartRecording", &ReplayRecorder::StartRecording)
      .Method("StopRecording", static_cast<void (ReplayRecorder::*)()>(&ReplayRecorder::StopRecording))
      .Method("StopPlayback", static_cast<void (ReplayRecorder::*)()>(&ReplayRecorder::StopPlayback));
}

namespace {
// Frames between two looks at objects that were not followed (their tags may have changed).
constexpr long kRecheckFrames = 30;
constexpr float kFramesPerSecond = 60.0f;
}  // namespace

// Only the settings are copied; the recording, its tracks and the registration stay with the
// original.
ReplayRecorder::ReplayRecorder(const ReplayRecorder& o)
    : Component(o),
      recordOnStart(o.recordOnStart),
      maxSeconds(o.maxSeconds),
      targets(o.targets),
      targetTags(o.targetTags) {}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::OnEnable() {
  if (!registered_) {
    gameObject()->world().GetSystem<ReplaySystem>().Add(this);
    registered_ = true;
  }
  // startedOnce_ keeps a re-enable from wiping the recording, since StartRecording resets
  // everything.
  if (recordOnStart && !startedOnce_) StartRecording();
}

void ReplayRecorder::OnDisable() {
  if (playing_) StopPlayback();
  if (registered_) {
    if (auto* s = gameObject()->world().FindSystem<ReplaySystem>()) s->Remove(this);
    registered_ = false;
  }
}

void ReplayRecorder::Reset() {
  // Ten seconds give 600 frames at the assumed 60 per second; a zero or negative length still gets
  // 2. At a higher frame rate the ring covers less time.
  capacity_ = std::max(2L, static_cast<long>(std::ceil(std::max(maxSeconds, 0.0f) * kFramesPerSecond)));
  frames_ = 0;
  times_.assign(static_cast<size_t>(capacity_), 0.0);
  tracks_.clear();
  animTracks_.clear();
  excluded_.clear();
  // Makes the next Scan go through the world's whole object list again.
  scanned_ = 0;
  framesSinceRecheck_ = 0;
}

ReplayHandle ReplayRecorder::StartRecording() {
  startedOnce_ = true;
  // Comes before Reset, which clears the tracks that StopPlayback restores through.
  if (playing_) StopPlayback();
  Reset();
  recording_ = true;
  recordingId_ = nextId_++;
  return {recordingId_};
}

void ReplayRecorder::StopRecording() { recording_ = false; }

int ReplayRecorder::recordedFrames() const { return static_cast<int>(frames_ - OldestFrame()); }

double ReplayRecorder::recordedSeconds() const {
  if (frames_ < 2) return 0.0;
  return FrameTime(frames_ - 1) - FrameTime(OldestFrame());
}

// ---------------------------------------------------------------- following objects

bool ReplayRecorder::Included(GameObject* o) const {
  if (targets.empty() && targetTags.empty()) return true;
  // Walking up the parents means that a listed or tagged object brings its whole subtree along.
  for (GameObject* a = o; a; a = a->transform().parent() ? a->transform().parent()->gameObject() : nullptr) {
    if (std::find(targets.begin(), targets.end(), a) != targets.end()) return true;
    for (const std::string& t : targetTags) {
      if (a->tag == t) return true;
    }
  }
  return false;
}

void ReplayRecorder::Follow(GameObject* o) {
  // Each object gets a full ring at once. The current frame number marks where its samples begin,
  // since earlier slots hold nothing of it.
  Track t{o, frames_, std::vector<Sample>(static_cast<size_t>(capacity_))};
  tracks_.push_back(std::move(t));
  if (Animator* a = o->GetComponent<Animator>()) {
    AnimTrack at{};
    at.animator = a;
    LayoutAnimTrack(at);
    animTracks_.push_back(std::move(at));
  }
}

// The layer and parameter rings are flat: slot s, layer l is at s * layers + l, so with 3 layers
// slot 10 starts at 30. A change in the counts therefore needs a new layout, and firstFrame hides
// the frames from before it.
void ReplayRecorder::LayoutAnimTrack(AnimTrack& t) {
  t.firstFrame = frames_;
  t.controller = t.animator->runtimeAnimatorController();
  t.layers = t.animator->layerCount();
  t.params = t.animator->parameterCount();
  t.layerRing.assign(static_cast<size_t>(capacity_ * t.layers), LayerRec{-1, 0.0f, 0.0f});
  t.paramRing.assign(static_cast<size_t>(capacity_ * t.params), Animator::ParamValue{});
  t.controllerRing.assign(static_cast<size_t>(capacity_), nullptr);
}

void ReplayRecorder::Scan() {
  const auto& all = gameObject()->world().AllObjects();
  if (scanned_ > all.size()) scanned_ = 0;  // the world dropped a scene's objects
  // scanned_ carries over between frames, so a frame normally tests only the objects added since
  // the last one.
  for (; scanned_ < all.size(); ++scanned_) {
    GameObject* o = all[scanned_].get();
    if (o->destroyed()) continue;
    if (Included(o)) {
      Follow(o);
    } else {
      excluded_.push_back(o);
    }
  }
  // Only left-out objects are tested again; one that is already followed stays followed even if
  // its tag changes.
  if (++framesSinceRecheck_ < kRecheckFrames || excluded_.empty()) return;
  framesSinceRecheck_ = 0;
  size_t kept = 0;
  for (GameObject* o : excluded_) {
    if (o->destroyed()) continue;
    if (Included(o)) {
      Follow(o);
    } else {
      excluded_[kept++] = o;
    }
  }
  excluded_.resize(kept);
}

// ---------------------------------------------------------------- recording

void ReplayRecorder::RecordFrame() {
  const long f = frames_;
  const size_t slot = static_cast<size_t>(f % capacity_);
  times_[slot] = gameObject()->world().clock.time;
  for (Track& t : tracks_) {
    if (t.object->destroyed()) continue;
    const Transform& tr = t.object->transform();
    t.ring[slot] = {tr.localPosition, tr.localRotation, tr.localScale};
  }
  for (AnimTrack& t : animTracks_) {
    Animator& a = *t.animator;
    if (a.destroyed()) continue;
    // Another controller with equal counts still fits the rings; controllerRing tells the two
    // apart at playback.
    if (a.runtimeAnimatorController() != t.controller &&
        (a.layerCount() != t.layers || a.parameterCount() != t.params)) {
      LayoutAnimTrack(t);  // a controller of another shape: only its own frames are kept
    }
    t.controllerRing[slot] = a.runtimeAnimatorController();
    LayerRec* lr = t.layerRing.data() + slot * static_cast<size_t>(t.layers);
    for (int l = 0; l < t.layers; ++l) {
      const Animator::LayerSnapshot s = a.layerState(l);
      lr[l] = {s.state, s.time, s.weight};
    }
    Animator::ParamValue* pv = t.paramRing.data() + slot * static_cast<size_t>(t.params);
    for (int p = 0; p < t.params; ++p) pv[p] = a.parameterValue(p);
  }
  // Raised last, so a track laid out during this call counts this frame as its first.
  ++frames_;
}

void ReplayRecorder::EndFrame() {
  // Playback suspends recording without clearing recording_, so frames are added again once it
  // ends.
  if (playing_) {
    StepPlayback();
    return;
  }
  if (!recording_) return;
  Scan();
  RecordFrame();
}

void ReplayRecorder::OnSceneUnload() {
  if (playing_) StopPlayback();
  // The followed objects go with the scene.
  Reset();
}

// ---------------------------------------------------------------- playback

ReplayHandle ReplayRecorder::BeginPlayback(float timeScale, float lastSeconds) {
  if (playing_) StopPlayback();
  SetPlaybackTimeScale(timeScale);
  playbackId_ = nextId_++;
  if (frames_ == 0) return {playbackId_};  // nothing to show: already over
  const long newest = frames_ - 1;
  playFrom_ = OldestFrame();
  // If the newest frame is at 10 s and lastSeconds is 3, playback starts at the first kept frame
  // from 7 s on.
  if (lastSeconds > 0.0f) {
    const double from = FrameTime(newest) - lastSeconds;
    while (playFrom_ < newest && FrameTime(playFrom_) < from) ++playFrom_;
  }
  // live_ pairs with tracks_ by index, which holds because no scan runs during playback.
  live_.resize(tracks_.size());
  for (size_t i = 0; i < tracks_.size(); ++i) {
    const Transform& tr = tracks_[i].object->transform();
    live_[i] = {tr.localPosition, tr.localRotation, tr.localScale};
  }
  for (AnimTrack& t : animTracks_) {
    t.animator->Capture(t.live);
    // The earlier frozen flag is kept so that StopPlayback puts back that value instead of
    // unfreezing every animator.
    t.wasFrozen = t.animator->frozen();
    t.animator->SetFrozen(true);
  }
  playing_ = true;
  justBegan_ = true;
  cursor_ = playFrom_;
  playTime_ = FrameTime(playFrom_);
  ApplyFrame(playFrom_, playFrom_, 0.0f);
  return {playbackId_};
}

void ReplayRecorder::StopPlayback() {
  if (!playing_) return;
  playing_ = false;
  for (size_t i = 0; i < tracks_.size() && i < live_.size(); ++i) {
    GameObject* o = tracks_[i].object;
    if (o->destroyed()) continue;
    Transform& tr = o->transform();
    tr.localPosition = live_[i].p;
    tr.localRotation = live_[i].r;
    tr.localScale = live_[i].s;
  }
  for (AnimTrack& t : animTracks_) {
    if (t.animator->destroyed()) continue;
    t.animator->Restore(t.live);
    t.animator->SetFrozen(t.wasFrozen);
  }
}

void ReplayRecorder::StepPlayback() {
  if (justBegan_) {
    justBegan_ = false;  // the first frame of a playback shows its first recorded frame
  } else {
    // Follows the clock, not frame counts: at scale 0.5, with recording and playback both at 1/60
    // s per frame, each step covers 1/120 s, so every other picture falls between two recorded
    // frames.
    playTime_ += static_cast<double>(gameObject()->world().clock.deltaTime) * playScale_;
  }
  const long newest = frames_ - 1;
  if (playTime_ >= FrameTime(newest)) {
    ApplyFrame(newest, newest, 0.0f);
    StopPlayback();
    return;
  }
  while (cursor_ + 1 < newest && FrameTime(cursor_ + 1) <= playTime_) ++cursor_;
  const double ta = FrameTime(cursor_), tb = FrameTime(cursor_ + 1);
  // Two frames with the same time would divide by zero, so the earlier one is shown.
  const float u = tb > ta ? static_cast<float>(std::clamp((playTime_ - ta) / (tb - ta), 0.0, 1.0)) : 0.0f;
  ApplyFrame(cursor_, cursor_ + 1, u);
}

void ReplayRecorder::ApplyFrame(long a, long b, float u) {
  const size_t sa = static_cast<size_t>(a % capacity_), sb = static_cast<size_t>(b % capacity_);
  for (Track& t : tracks_) {
    if (t.object->destroyed() || a < t.firstFrame) continue;  // not there yet: left as it is
    const Sample& x = t.ring[sa];
    const Sample& y = b >= t.firstFrame ? t.ring[sb] : x;
    Transform& tr = t.object->transform();
    tr.localPosition = Lerp(x.p, y.p, u);
    tr.localRotation = Nlerp(x.r, y.r, u);
    tr.localScale = Lerp(x.s, y.s, u);
  }
  // Animator states and parameters are not blended; the nearer frame is taken whole, so u 0.4
  // shows a and 0.5 shows b.
  const size_t shown = u < 0.5f ? sa : sb;
  const long shownFrame = u < 0.5f ? a : b;
  for (AnimTrack& t : animTracks_) {
    Animator& an = *t.animator;
    // State numbers only have meaning for the controller they were recorded with, so frames of
    // another one are skipped.
    if (an.destroyed() || shownFrame < t.firstFrame || t.controllerRing[shown] != an.runtimeAnimatorController()) {
      continue;
    }
    const LayerRec* lr = t.layerRing.data() + shown * static_cast<size_t>(t.layers);
    for (int l = 0; l < t.layers; ++l) {
      an.SetStateDirect(l, lr[l].state, lr[l].time);
      an.SetLayerWeight(l, lr[l].weight);
    }
    const Animator::ParamValue* pv = t.paramRing.data() + shown * static_cast<size_t>(t.params);
    for (int p = 0; p < t.params; ++p) an.SetParameterValue(p, pv[p]);
  }
}

// ---------------------------------------------------------------- system

void ReplaySystem::EndFrame() {
  // Indices stay usable if a call appends a recorder, where iterators could be invalidated.
  for (size_t i = 0; i < recorders_.size(); ++i) {
    if (recorders_[i]) recorders_[i]->EndFrame();
  }
}

void ReplaySystem::OnSceneUnload() {
  for (size_t i = 0; i < recorders_.size(); ++i) {
    if (recorders_[i]) recorders_[i]->OnSceneUnload();
  }
}

void ReplaySystem::Add(ReplayRecorder* r) {
  // A recorder listed twice would record or step twice per frame.
  if (std::find(recorders_.begin(), recorders_.end(), r) == recorders_.end()) recorders_.push_back(r);
}

void ReplaySystem::Remove(ReplayRecorder* r) {
  const auto it = std::find(recorders_.begin(), recorders_.end(), r);
  if (it != recorders_.end()) *it = nullptr;
  recorders_.erase(std::remove(recorders_.begin(), recorders_.end(), nullptr), recorders_.end());
}

}  // namespace eng
