/*
 * Checks the two events a fighter's model receives. Rotation_TO_Fix looks up a knock-out pose by
 * clip name, writes it to the parent fighter rather than to the model, and turns off the fighter's
 * LookAtScript. RipOffShirt enables the shirt's animator, sounds the scream and destroys the shirt
 * a little later. The fixture puts the component on a child of the fighter and the scream on an
 * object of its own, and the scream is read back from the audio history.
 */
#include "match/FixRotationOnKeyFrame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fighters/LookAtScript.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/World.h"
#include "shell/PlaySingleAudio.h"

namespace {

// A fighter with its model below it: the events reach the model, the pose is the fighter's.
class FixRotationOnKeyFrameTest : public ::testing::Test {
 protected:
  // Position and angles all start at distinct non-zero values, so a part that must stay, such as
  // the yaw of 135 or x = 0.4, can be told from one that was reset.
  void SetUp() override {
    fighter = world.CreateObject("Player2");
    fighter->transform().SetPosition({0.4f, 1.2f, -0.3f});
    fighter->transform().SetEulerAngles({10, 135, 20});
    look = fighter->AddComponent<mma::LookAtScript>();
    model = world.CreateObject("Base(Clone)", fighter);
    fix = model->AddComponent<mma::FixRotationOnKeyFrame>();
    scream = world.CreateObject("Scream");
    // The source must not start by itself, or the history could hold a scream that RipOffShirt did
    // not cause.
    scream->AddComponent<eng::AudioSource>()->playOnAwake = false;
    scream->AddComponent<PlaySingleAudio>()->SoundFile = eng::AudioClips::Add("Scream", 1.5f);
    fix->ScreamSoundGO = scream;
  }
  bool Screamed() const {
    for (const eng::AudioPlay& p : eng::Audio::History()) {
      if (p.clip == "Scream") return true;
    }
    return false;
  }

  eng::World world{4};
  eng::GameObject* fighter = nullptr;
  eng::GameObject* model = nullptr;
  eng::GameObject* scream = nullptr;
  mma::LookAtScript* look = nullptr;
  mma::FixRotationOnKeyFrame* fix = nullptr;
};

// Brings an angle into -180 to 180, so a tilt read back as 359.9815 compares equal to the expected
// -0.0185.
float Angle(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(FixRotationOnKeyFrameTest, KnockOutPosesSetTiltAndHeightAndKeepTheYaw) {
  const struct {
    const char* clip;
    float x, z, y;  // y < 0: height unchanged
  } cases[] = {
      {"KOStomach 1", 0.063975f, -0.0185f, -1}, {"KOFront", 3.61f, -0.122f, 0.993f},
      {"LeftHitKO", 4.193f, -0.2218f, 0.994f},  {"RightHitKO", 4.376f, -1.037f, 0.994f},
      {"AnyKO", 4.376f, -1.037f, 0.994f},       {"FrontKickKO", 4.376f, -1.037f, 0.994f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    // Each case needs a new fighter: the one before has already lost its tilt and height and has
    // its LookAtScript off, which would hide a clip that does nothing.
    SetUp();
    fix->Rotation_TO_Fix(c.clip);
    const eng::Vec3 e = fighter->transform().eulerAngles();
    EXPECT_NEAR(Angle(e.x), c.x, 1e-3f);
    EXPECT_NEAR(Angle(e.z), c.z, 1e-3f);
    EXPECT_NEAR(Angle(e.y), 135, 1e-3f);
    const eng::Vec3 p = fighter->transform().position();
    // KOStomach 1 carries -1 and so must keep the starting height of 1.2, while KOFront must bring
    // it to 0.993.
    EXPECT_NEAR(p.y, c.y < 0 ? 1.2f : c.y, 1e-5f);
    EXPECT_NEAR(p.x, 0.4f, 1e-5f);
    EXPECT_NEAR(p.z, -0.3f, 1e-5f);
    EXPECT_FALSE(look->enabled());
  }
}

TEST_F(FixRotationOnKeyFrameTest, OtherClipsChangeNothing) {
  // The clip name has to match exactly: another number at the end, an empty name or lower case all
  // leave pose and script alone. One fighter serves all four names because none may change it.
  for (const char* clip : {"UppercutKO", "KOStomach 2", "", "anyko"}) {
    fix->Rotation_TO_Fix(clip);
    EXPECT_NEAR(Angle(fighter->transform().eulerAngles().x), 10, 1e-3f) << clip;
    EXPECT_NEAR(fighter->transform().position().y, 1.2f, 1e-5f) << clip;
    EXPECT_TRUE(look->enabled()) << clip;
  }
}

TEST_F(FixRotationOnKeyFrameTest, RipOffShirtTearsItAwaySoonAfter) {
  eng::GameObject* shirt = world.CreateObject("RippedShirt", model);
  auto* shirtAnimator = shirt->AddComponent<eng::Animator>();
  // Off beforehand, so finding it on afterwards shows that RipOffShirt enabled it.
  shirtAnimator->SetEnabled(false);
  fix->RipOffShirt();
  EXPECT_EQ(fix->T_Shirt, shirt);
  EXPECT_TRUE(shirtAnimator->enabled());
  EXPECT_TRUE(Screamed());
  // 30 frames are 0.5 s, when the shirt must still be there; 8 more make about 0.63 s, by which
  // time it must be gone.
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
  EXPECT_FALSE(shirt->destroyed());
  for (int i = 0; i < 8; ++i) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(shirt->destroyed());
}

// The model has no shirt below it here, so T_Shirt stays null, and that must not keep the scream
// from sounding.
TEST_F(FixRotationOnKeyFrameTest, RipOffShirtWithoutAShirtStillScreams) {
  fix->RipOffShirt();
  EXPECT_EQ(fix->T_Shirt, nullptr);
  EXPECT_TRUE(Screamed());
}

}  // namespace
