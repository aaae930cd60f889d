/*
 * Checks the view that puts the player's entered fighter on a holder object: first the two pure
 * scale calculations, then the choice of fighter by game mode. The view reads the mode and the
 * entered name from the stores, loads the fighter's template, parents a model to the holder and
 * records the name as "Player1". Modes other than the challenges must leave all of that untouched.
 */
#include "modes/Show_Your_Fighter.h"

#include <gtest/gtest.h>

#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "modes/GameMode.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace {

// The holder keeps 30 in x and z while y grows in proportion to the height, about 0.16438 per
// unit: 170 gives 27.945. The model scale is 30 at 16:9 and shrinks with the aspect ratio: 800x600
// is 4:3, three quarters of 16:9, so 22.5. Portrait 1080x1920 gives 0.5625 / 1.7778 * 30 = 9.492,
// so the result is not held at a lower limit there.
TEST(Show_Your_FighterScale, HolderByHeightAndModelByTheScreensAspect) {
  const struct {
    int height;
    float holderY;
  } heights[] = {{170, 27.945f}, {190, 31.233f}, {182, 29.918f}};
  for (const auto& h : heights) {
    const eng::Vec3 s = Show_Your_Fighter::HolderScale(h.height);
    EXPECT_EQ(s.x, 30);
    EXPECT_NEAR(s.y, h.holderY, 0.001f) << h.height;
    EXPECT_EQ(s.z, 30);
  }
  const struct {
    int width, height;
    float model;
  } screens[] = {{1920, 1080, 30}, {1280, 720, 30}, {800, 600, 22.5f}, {1080, 1920, 9.4921875f}};
  for (const auto& s : screens) {
    EXPECT_NEAR(Show_Your_Fighter::ModelScale(s.width, s.height), s.model, 1e-4f) << s.width << "x" << s.height;
  }
}

class Show_Your_FighterTest : public ::testing::Test {
 protected:
  // The view gets its holder and images by hand, and no frame runs here. Each test can therefore
  // still set up the stores before the view first looks at them.
  void SetUp() override {
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    world.GetSystem<eng::InputSystem>();
    holder = world.CreateObject("Player1GO");
    view = world.CreateObject("View")->AddComponent<Show_Your_Fighter>();
    view->Player1GO = holder;
    view->Player1FlagImage = world.CreateObject("Flag")->AddComponent<eng::Image>();
    view->Player1WeightClassImage = world.CreateObject("Weight")->AddComponent<eng::Image>();
    view->Player1_WeightClassImage = world.CreateObject("Weight2")->AddComponent<eng::Image>();
  }
  eng::World world{1};
  eng::GameObject* holder = nullptr;
  Show_Your_Fighter* view = nullptr;
};

// A customised fighter shows its template's looks, not the record the player dressed.
TEST_F(Show_Your_FighterTest, AChallengeShowsTheEnteredFighterAsItsTemplateDefinesIt) {
  // The saved record differs from the template in hair and height, so the checks below can tell
  // which of the two was used.
  auto record = fighter_templates::ReadFighter("My_MW_Fighter");
  ASSERT_TRUE(record);
  const std::string templateHair = record->Hair_Name;
  record->Hair_Name = "Hair Custom";
  record->Height = 170;
  fighter_record::Write(*record, "My_MW_Fighter", false, true);
  eng::Screen::SetResolution(800, 600);
  game_mode::Write(game_mode::kMwChallenge);
  eng::SaveFiles::Save("MY_Challange_Middleweight.txt?tag=Name", "My_MW_Fighter");
  // The first frame makes the view read the mode and the entered name, so both have to be saved
  // before it.
  world.Step(1.0f / 60);

  ASSERT_NE(view->Script_Prefab_Player1, nullptr);
  EXPECT_EQ(view->Script_Prefab_Player1->Hair_Name, templateHair);
  EXPECT_EQ(view->Script_Prefab_Player1->WeightClassString, "Middleweight");
  EXPECT_EQ(eng::Prefs::GetString("Player1"), "My_MW_Fighter");
  // 184 is the template's height; the record's 170 would have given 27.945 instead of about 30.25.
  EXPECT_NEAR(holder->transform().localScale.y, 184 * Show_Your_Fighter::kHeightScale, 1e-4f);
  ASSERT_NE(view->PreviousPlayer1GO, nullptr);
  // Parented keeping its world scale: 22.5 on a 4:3 screen, inside the holder's (30, 30.25, 30).
  const eng::Vec3 local = view->PreviousPlayer1GO->transform().localScale;
  // Multiplying by the holder's 30 turns the local scale back into the world scale: 0.75 * 30 =
  // 22.5.
  EXPECT_NEAR(local.x * 30, 22.5f, 1e-3f);
  EXPECT_EQ(view->PreviousPlayer1GO->transform().parent(), &holder->transform());
}

TEST_F(Show_Your_FighterTest, ShowsNothingOutsideTheChallenges) {
  // Fighters are entered for the tournament and the league, so an empty view in those modes
  // follows from the mode and not from a missing entry.
  eng::SaveFiles::Save("MY_Tournament_Lightweight.txt?tag=Name", "My_LW_Fighter");
  eng::SaveFiles::Save("MY_Cyber_League.txt?tag=Name", "My_LW_Fighter");
  for (const char* mode : {game_mode::kQuickFight, game_mode::kLwTournament, game_mode::kCyberLeague}) {
    SCOPED_TRACE(mode);
    // A marker value, written again for each mode, that shows whether the call touched the
    // preference.
    eng::Prefs::SetString("Player1", "Before");
    view->CheckGameMode(mode);
    EXPECT_EQ(view->Script_Prefab_Player1, nullptr);
    EXPECT_EQ(view->PreviousPlayer1GO, nullptr);
    EXPECT_EQ(eng::Prefs::GetString("Player1"), "Before");
  }
}

}  // namespace
