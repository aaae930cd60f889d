// The fight scene's details as the game opens it: the chosen arena's ringside fans, its merged
// barrier, the ending's fence flash, the ring referee's optional parts and the fight settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fighters/HealthScript.h"
#include "match/BaseSquence.h"
#include "match/BehaviourSetup.h"
#include "match/CameraScript.h"
#include "match/Chase.h"
#include "match/Health.h"
#include "match/Idle_Generator.h"
#include "match/PlayerDetection.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/MeshFilter.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

class FightSceneDetails : public ::testing::Test {
 protected:
  void Open(const char* map) {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
    eng::Prefs::SetString("Map", map);
    eng::Prefs::SetInt("OptionsFirstTime", 1);
    ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  }
  // An object of the scene by its path from the root "Fight", shown or hidden.
  eng::GameObject* At(const std::string& path) {
    eng::GameObject* root = world.Find("Fight");
    const std::string rest = path.rfind("Fight/", 0) == 0 ? path.substr(6) : path;
    eng::Transform* t = root ? root->transform().Find(rest) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
  }
  eng::World world{4};
};

TEST_F(FightSceneDetails, TheChosenArenasFansStartApartAndCheerAndItsBarrierIsOneMesh) {
  for (const char* map : {"SmallArena", "BigArenaHOF"}) {
    SCOPED_TRACE(map);
    Open(map);
    const std::string arena = std::string("Fight/Arenas/") + map;
    world.Step(kFrame);
    eng::GameObject* barrier = At(arena + "/_PROPS/Barrier");
    ASSERT_NE(barrier, nullptr);
    const auto* mesh = barrier->GetComponent<eng::MeshFilter>()->sharedMesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 16u);
    EXPECT_EQ(mesh->triangles.size(), 24u);
    // The four boards stand side by side, so the merged mesh spans the whole barrier in the world.
    float minX = 1e9f, maxX = -1e9f;
    for (const eng::Vec3& v : mesh->vertices) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    EXPECT_NEAR(maxX - minX, 7.2f, 1e-3f);
    EXPECT_TRUE(barrier->activeInHierarchy());
    for (int k = 0; k < 4; ++k) {
      const eng::Transform* segment = barrier->transform().Find("Segment" + std::to_string(k));
      ASSERT_NE(segment, nullptr) << k;
      EXPECT_FALSE(segment->gameObject()->activeSelf()) << k;
    }

    auto fanAnimator = [&](int i) {
      return At(arena + "/CROWD/RingsideFans/Fan" + std::to_string(i))->GetComponent<eng::Animator>();
    };
    // Fan 0 starts after 0.2 s, fan 2 after 1.5 s.
    Run(0.5f);
    EXPECT_TRUE(fanAnimator(0)->enabled());
    EXPECT_FALSE(fanAnimator(2)->enabled());
    Run(1.5f);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      eng::Animator* a = fanAnimator(i);
      EXPECT_TRUE(a->enabled());
      const auto state = a->GetCurrentStateInfo(0);
      EXPECT_TRUE(state.IsName("ArmWave") || state.IsName("Yelling"));
      // The cheer moves the arm the clip names, so the figure's bones are bound.
      EXPECT_NE(a->GetBone("RightArm"), nullptr);
    }
  }
}

TEST_F(FightSceneDetails, TheRefereeCarriesItsChaseAndHealthAndStillWanders) {
  Open("SmallArena");
  Run(3.0f);
  eng::GameObject* ref = At("Fight/Ref_AI");
  ASSERT_NE(ref, nullptr);
  ASSERT_NE(ref->GetComponent<PlayerDetection>(), nullptr);
  ASSERT_NE(ref->GetComponent<Chase>(), nullptr);
  const auto* health = ref->GetComponent<Health>();
  ASSERT_NE(health, nullptr);
  EXPECT_TRUE(health->enabled()) << "the scene's HealthManager was found";
  EXPECT_FLOAT_EQ(health->health, 100.0f);
  // No fighter is tagged "Player", so the detection never turns the referee into a chaser.
  const auto* mode = ref->GetComponent<BehaviourSetup>();
  EXPECT_TRUE(mode->isWondering);
  EXPECT_FALSE(mode->isChasing);
  EXPECT_FALSE(ref->destroyed());
}

TEST_F(FightSceneDetails, BothFightersPickTheirIdleAndTheEndingsFenceFlashPlaysOnce) {
  Open("SmallArena");
  world.Step(kFrame);
  for (const char* fighter : {"Player1", "Player2"}) {
    eng::GameObject* f = world.FindWithTag(fighter);
    ASSERT_NE(f, nullptr) << fighter;
    EXPECT_NE(f->GetComponent<Idle_Generator>(), nullptr) << fighter;
  }
  eng::GameObject* fence = At("Fight/EndingPresentation/Effects/FenceSequence");
  ASSERT_NE(fence, nullptr);
  auto* flash = fence->GetComponent<BaseSquence>();
  ASSERT_NE(flash, nullptr);
  ASSERT_EQ(flash->Sequenz.size(), 8u);
  for (const auto* t : flash->Sequenz) EXPECT_NE(t, nullptr);
  ASSERT_NE(flash->SquenceMaterial, nullptr);
  // The ending shows it; it runs through its frames and hides itself.
  fence->SetActive(true);
  Run(0.2f);
  EXPECT_TRUE(fence->activeSelf());
  EXPECT_NE(flash->SquenceMaterial->mainTexture(), flash->Sequenz.front()) << "the book turns its pages";
  Run(0.4f);
  EXPECT_EQ(flash->SquenceMaterial->mainTexture(), flash->Sequenz.back());
  EXPECT_FALSE(fence->activeSelf());
}

// The pause panel's fight settings: opened, they show the stored (or default) positions; the camera
// slider turns the fight camera at once and is stored.
TEST_F(FightSceneDetails, ThePausePanelsFightSettingsShowTheirValuesAndTurnTheCamera) {
  Open("SmallArena");
  eng::Prefs::SetFloat("CustomDamageSlider", 0.25f);
  world.Step(kFrame);
  const std::string panel = "Fight/PauseHUD/PausePanel/CustomSettings";
  EXPECT_FALSE(At(panel)->activeSelf());
  At("Fight/PauseHUD/PauseBtn")->GetComponent<eng::Button>()->onClick.Invoke();
  world.Step(kFrame);
  ASSERT_TRUE(At("Fight/PauseHUD/PausePanel")->activeInHierarchy());
  At("Fight/PauseHUD/PausePanel/SettingsBtn")->GetComponent<eng::Button>()->onClick.Invoke();
  world.Step(kFrame);
  ASSERT_TRUE(At(panel)->activeInHierarchy());
  auto text = [&](const char* name) { return At(panel + "/" + name)->GetComponent<eng::Text>()->text; };
  EXPECT_EQ(text("DamageValue"), "50.0 %");
  EXPECT_EQ(text("SpeedValue"), "100.0 %");
  EXPECT_EQ(text("LifeRegenValue"), "20.0 %");
  EXPECT_EQ(text("CamAngleValue"), "37.8 degrees");
  auto* camera = At("Fight/Main Camera")->GetComponent<CameraScript>();
  At(panel + "/CamAngleSlider")->GetComponent<eng::Slider>()->SetValue(0.5f);
  EXPECT_FLOAT_EQ(camera->CameraAngle, 90.0f);
  EXPECT_EQ(text("CamAngleValue"), "90.0 degrees");
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomCamAngle"), 90.0f);
  At(panel + "/BackBtn")->GetComponent<eng::Button>()->onClick.Invoke();
  world.Step(kFrame);
  EXPECT_FALSE(At(panel)->activeSelf());
}

// Knocked down right in front of the fight camera, the player's own fighter is watched from far
// enough back that the view is no steep look at the floor: the downed fighter and the opponent are
// both in the frame for the first seconds of the count.
TEST_F(FightSceneDetails, ThePlayersKnockDownIsWatchedFromBackWithBothFightersInView) {
  Open("SmallArena");
  auto* follow = At("Fight/Main Camera")->GetComponent<CameraScript>();
  const auto* lens = At("Fight/Main Camera")->GetComponent<eng::Camera>();
  ASSERT_TRUE(follow && lens);
  for (float t = 0; t < 60 && !follow->enabled(); t += kFrame) world.Step(kFrame);
  ASSERT_TRUE(follow->enabled()) << "the fight camera comes on for the walk to the bell";
  Run(3.5f);  // past the bell, 2.75 s later
  eng::GameObject* me = world.FindWithTag("Player1");
  eng::GameObject* them = world.FindWithTag("Player2");
  me->GetComponent<HealthScript>()->KnockDown();
  ASSERT_TRUE(follow->KnockDownBool);
  ASSERT_TRUE(follow->Player1WinsBool);

  const eng::Transform& cam = follow->transform();
  int frames = 0;
  for (float t = 0; t < 1.9f && follow->gameObject()->activeInHierarchy(); t += kFrame, ++frames) {
    world.Step(kFrame);
    const float pitch = std::asin(-cam.forward().y) * eng::kRad2Deg;
    ASSERT_LE(pitch, fight_camera::kKnockDownMaxPitch + 0.05f) << "after " << t << " s";
    const eng::Vec3 down = lens->WorldToViewportPoint(me->transform().position() + eng::Vec3{0, 0.3f, 0});
    const eng::Vec3 standing = lens->WorldToViewportPoint(them->transform().position() + eng::Vec3{0, 1.0f, 0});
    for (const eng::Vec3& v : {down, standing}) {
      ASSERT_GT(v.z, 0) << "after " << t << " s";
      ASSERT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << v.x << ", " << v.y << " after " << t << " s";
    }
  }
  EXPECT_GT(frames, 60) << "the fight camera watches the first seconds";
}

}  // namespace
