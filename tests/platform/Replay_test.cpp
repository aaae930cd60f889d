/*
 * Checks that a recorder captures the followed objects frame by frame and can show them again
 * while the rest of the scene runs on. The fixture builds a drifting object with an animated
 * child, a second drifting object that is not followed, and a recorder that starts when its holder
 * is activated. A test then steps the world to record, begins a playback, which overlays recorded
 * poses on the live objects, and compares positions with the live values noted before. Since
 * motion is tied to game time, an expected position can be worked out from a frame number.
 */
#include "platform/Replay.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace {

using eng::Json;

// Moves its object along +X at one unit per second of game time.
class ReplayDrift : public eng::Component {
  MMA_COMPONENT(ReplayDrift)
  void Update() override { transform().localPosition.x += eng::Time::deltaTime(); }
};
MMA_REGISTER_COMPONENT(ReplayDrift) {}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hand's clip moves from y 0 to y 2 in 2 s, so its y equals the seconds played, just as
    // the mover's x does. One expected value can therefore serve for both the moved object and the
    // animated bone.
    eng::AnimatorController::Add("Test/ReplayLoop", Json::parse(R"({
      "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Level", "type": "Int"}],
      "clips": [{"name": "Wave", "length": 2.0, "loop": true,
                 "bones": {"Hand": {"t": [0, 2], "pos": [[0, 0, 0], [0, 2, 0]]}}}],
      "layers": [{"name": "Base", "states": [{"name": "Wave", "clip": "Wave"}]}]})"));
    mover = world.CreateObject("Mover");
    mover->AddComponent<ReplayDrift>();
    hand = world.CreateObject("Hand", mover);
    anim = mover->AddComponent<eng::Animator>();
    anim->SetController("Test/ReplayLoop");
    bystander = world.CreateObject("Bystander");
    bystander->AddComponent<ReplayDrift>();
    eng::GameObject* holder = world.CreateObject("Recorder");
    // The holder is inactive while the recorder is added and given its targets, so recording
    // cannot begin with an empty target list.
    holder->SetActive(false);
    recorder = holder->AddComponent<eng::ReplayRecorder>();
    recorder->targets = {mover};
    holder->SetActive(true);  // records from here on
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
  }

  eng::World world{5};
  eng::GameObject *mover = nullptr, *hand = nullptr, *bystander = nullptr;
  eng::Animator* anim = nullptr;
  eng::ReplayRecorder* recorder = nullptr;
};

TEST_F(ReplayTest, PlaysAtHalfSpeedAndRestoresTheLiveState) {
  ASSERT_TRUE(recorder->IsRecording());
  Frames(60);
  EXPECT_EQ(recorder->recordedFrames(), 60);
  EXPECT_EQ(recorder->followedObjects(), 2u) << "the target and its child, not the bystander";
  const eng::ReplayHandle rec = recorder->recording();
  recorder->StopRecording(rec);
  EXPECT_FALSE(recorder->IsRecording(rec));

  // Set after the recording has stopped, so the recorded frames hold the old value 0. This lets
  // the test tell the recorded parameter from the live one, both during playback and after it.
  anim->SetInteger("Level", 3);
  const eng::Vec3 livePos = mover->transform().localPosition;
  const eng::Vec3 liveHand = hand->transform().localPosition;
  const float liveTime = anim->GetCurrentStateInfo(0).normalizedTime;
  const float bystanderX = bystander->transform().localPosition.x;

  const eng::ReplayHandle play = recorder->BeginPlayback();
  recorder->SetPlaybackTimeScale(play, 0.5f);
  EXPECT_TRUE(recorder->IsPlaying(play));
  EXPECT_NEAR(mover->transform().localPosition.x, 1.0f / 60, 1e-4f) << "the first recorded frame shows at once";
  Frames(60);  // one second of game time: half a second of the recording
  // The half speed belongs to the playback alone; the global time scale stays at 1, which is why
  // the bystander covers a full unit.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  // The first frame of the playback shows the first recorded frame, then 59 steps of 1/120 s.
  const float shown = 1.0f / 60 + 59.0f / 120;
  EXPECT_NEAR(mover->transform().localPosition.x, shown, 1e-3f);
  EXPECT_NEAR(hand->transform().localPosition.y, shown, 1e-3f) << "the animated bone replays too";
  EXPECT_EQ(anim->GetInteger("Level"), 0) << "the recorded parameters show during playback";
  EXPECT_NEAR(bystander->transform().localPosition.x, bystanderX + 1.0f, 1e-3f) << "the rest of the scene runs on";
  // The recorded time reached is about 0.51 s of a 2 s clip, a normalized time near 0.25. The live
  // animator stood near 0.5, so a value below 0.3 can only come from the recording.
  const float frozenTime = anim->GetCurrentStateInfo(0).normalizedTime;
  EXPECT_LT(frozenTime, 0.3f) << "the animator shows the recorded state";

  recorder->StopPlayback(play);
  EXPECT_FALSE(recorder->IsPlaying());
  EXPECT_EQ(mover->transform().localPosition, livePos);
  EXPECT_EQ(hand->transform().localPosition, liveHand);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, liveTime);
  EXPECT_EQ(anim->GetInteger("Level"), 3);
  EXPECT_FALSE(anim->frozen());
  Frames(1);
  EXPECT_GT(anim->GetCurrentStateInfo(0).normalizedTime, liveTime) << "animation goes on from where it was";

  // A stale handle changes nothing.
  recorder->BeginPlayback(1.0f);
  recorder->StopPlayback(play);
  EXPECT_TRUE(recorder->IsPlaying());
}

// 30 frames span 29 intervals, about 0.483 s. At double speed a step covers 1/30 s, and the first
// step shows the first frame, so 14 steps reach 13/30 = 0.433 s and 16 steps reach 15/30 = 0.5 s,
// past the end.
TEST_F(ReplayTest, PlaybackEndsByItselfAtTheEndOfTheRecording) {
  Frames(30);
  recorder->StopRecording();
  const eng::Vec3 live = mover->transform().localPosition;
  const eng::ReplayHandle play = recorder->BeginPlayback(2.0f);
  Frames(14);
  EXPECT_TRUE(recorder->IsPlaying(play));
  Frames(2);
  EXPECT_FALSE(recorder->IsPlaying(play));
  EXPECT_EQ(mover->transform().localPosition, live) << "restored when the recording ran out";
  // The drift carries on from the restored position, so the object is released as well as put
  // back.
  Frames(1);
  EXPECT_GT(mover->transform().localPosition.x, live.x);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Wave"));
  EXPECT_FALSE(anim->frozen());
}

TEST_F(ReplayTest, KeepsOnlyTheLastFramesAndTheLastSecondsAsked) {
  // The limit is set before recording is started again. Half a second at 60 frames per second
  // keeps 30 frames, and those span only 29/60 s because the first one opens the span.
  recorder->maxSeconds = 0.5f;
  recorder->StartRecording();
  Frames(100);
  EXPECT_EQ(recorder->recordedFrames(), 30);
  EXPECT_NEAR(recorder->recordedSeconds(), 29.0 / 60, 1e-6);
  recorder->StopRecording();
  recorder->BeginPlayback(1.0f);
  // The mover's x after frame k is k / 60. Of 100 frames the last 30 are numbers 71 to 100, so the
  // oldest one kept shows 71/60.
  EXPECT_NEAR(mover->transform().localPosition.x, 71.0f / 60, 1e-3f) << "from the oldest frame kept";
  recorder->StopPlayback();
  // The second argument asks for the last seconds only. 0.105 s is 6.3 frames back from frame 100,
  // so frame 94 is the first inside the window; the odd value keeps the start away from a frame
  // boundary.
  recorder->BeginPlayback(1.0f, 0.105f);
  EXPECT_NEAR(mover->transform().localPosition.x, 94.0f / 60, 1e-3f);
}

// Tags are looked up while recording runs, so an object created later is picked up. Two frames
// pass before it exists and ten after, which leaves the start of the recording without any data
// for it.
TEST_F(ReplayTest, FollowsTaggedObjectsThatAppearLater) {
  recorder->targets.clear();
  recorder->targetTags = {"Player2"};
  recorder->StartRecording();
  Frames(2);
  EXPECT_EQ(recorder->followedObjects(), 0u);
  eng::GameObject* late = world.CreateObject("Late");
  late->tag = "Player2";
  late->AddComponent<ReplayDrift>();
  Frames(10);
  EXPECT_EQ(recorder->followedObjects(), 1u);
  const float liveX = late->transform().localPosition.x;
  recorder->BeginPlayback();
  EXPECT_FLOAT_EQ(late->transform().localPosition.x, liveX) << "not there at the first frame: left as it is";
  recorder->StopPlayback();
  // The last tenth of a second lies well within the ten frames that hold the object, so this time
  // an earlier position is shown.
  recorder->BeginPlayback(1.0f, 0.1f);
  EXPECT_LT(late->transform().localPosition.x, liveX);
  recorder->StopPlayback();
  EXPECT_FLOAT_EQ(late->transform().localPosition.x, liveX);
}

// With no step between the two calls there is no frame to show. The handle is still valid in
// itself but its playback counts as over, stopping it does no harm, and the recorder goes on
// recording.
TEST_F(ReplayTest, EmptyRecordingGivesAnEndedPlayback) {
  recorder->StartRecording();
  const eng::ReplayHandle h = recorder->BeginPlayback(0.5f);
  EXPECT_TRUE(static_cast<bool>(h));
  EXPECT_FALSE(recorder->IsPlaying(h));
  recorder->StopPlayback(h);
  Frames(1);
  EXPECT_TRUE(recorder->IsRecording());
}

}  // namespace
