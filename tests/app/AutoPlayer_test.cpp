// The autoplayer at the controls of the fight scene: it gets through the first-time options panel,
// fights a round through the touch layer, taps through the contests, plays better with more skill,
// and leaves the results board by its button.
#include "app/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fighters/AICombat.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

struct Line {
  float at;
  std::string text;
};

// A quick fight in a fresh world with the autoplayer on an object kept across scene loads.
class Fight {
 public:
  Fight(int seed, float skill, const char* p1 = "Sam_Rookie", const char* p2 = "Sam_Rookie", bool firstFight = true)
      : world(static_cast<std::uint64_t>(seed)) {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::Prefs::SetString("Player1", p1);
    eng::Prefs::SetString("Player2", p2);
    if (!firstFight) eng::Prefs::SetInt("OptionsFirstTime", 1);
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
    listener = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back({eng::Time::time(), l.text}); });
    EXPECT_TRUE(world.LoadSceneNow("MMA_GameScene"));
    eng::GameObject* o = world.CreateObject("AutoPlayer");
    world.DontDestroyOnLoad(o);
    player = o->AddComponent<app::AutoPlayer>();
    player->Skill = skill;
  }
  ~Fight() { eng::Log::RemoveListener(listener); }

  // Steps at 60 frames a second until the game clock reaches `seconds`, or `until` holds.
  template <class Pred>
  void RunTo(float seconds, Pred until) {
    while (eng::Time::time() < seconds && !until()) world.Step(1.0f / 60);
  }
  void RunTo(float seconds) {
    RunTo(seconds, [] { return false; });
  }

  template <class C>
  C* OnFighter(const char* tag) const {
    eng::GameObject* o = world.FindWithTag(tag);
    return o ? o->GetComponent<C>() : nullptr;
  }

  // The first time a line starting with `prefix` was written; -1 when never.
  float When(const std::string& prefix) const {
    for (const Line& l : lines) {
      if (l.text.rfind(prefix, 0) == 0) return l.at;
    }
    return -1;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const Line& l : lines) n += l.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  eng::World world;
  app::AutoPlayer* player = nullptr;
  std::vector<Line> lines;
  int listener = -1;
};

// The skill shapes a person's numbers the right way round, from a weak player to a strong one.
TEST(AutoPlayer, SkillMakesEveryNumberBetter) {
  struct Case {
    const char* what;
    float (*at)(float);
    bool higherIsBetter;
  };
  const Case cases[] = {
      {"reaction", app::AutoPlayerReaction, false},      {"guard chance", app::AutoPlayerGuardChance, true},
      {"tap gap", app::AutoPlayerTapGap, false},         {"strike gap", app::AutoPlayerStrikeGap, false},
      {"range slack", app::AutoPlayerRangeSlack, false}, {"stamina floor", app::AutoPlayerStaminaFloor, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (float s = 0; s < 1.0f; s += 0.25f) {
      EXPECT_EQ(c.at(s + 0.25f) > c.at(s), c.higherIsBetter) << "at skill " << s;
    }
    // Out-of-range skills read as the nearest end.
    EXPECT_FLOAT_EQ(c.at(-1), c.at(0));
    EXPECT_FLOAT_EQ(c.at(2), c.at(1));
  }
  EXPECT_FLOAT_EQ(app::AutoPlayerReaction(0), 0.55f);
  EXPECT_FLOAT_EQ(app::AutoPlayerReaction(1), 0.12f);
}

// On the first fight the game stops for its options panel; the autoplayer closes it as a person
// would, keeps its hands off until the bell, and then fights: strikes land and blows are guarded.
TEST(AutoPlayer, ClosesTheOptionsPanelWaitsForTheBellAndFightsARound) {
  Fight f(1, 0.8f);
  // Held from the start: a knock-down hides a fighter's object for a while.
  auto* mine = f.OnFighter<mma::InputScript>("Player1");
  f.RunTo(70);
  const float panel = f.When("First fight: options panel opened");
  const float closed = f.When("Autoplayer closes the options panel");
  const float bell = f.When("Bell: round 1");
  ASSERT_GT(panel, 0);
  ASSERT_GT(closed, 0);
  ASSERT_GT(bell, 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_GE(closed, panel);
  // Time stood still while the panel showed: no punch until the bell rang after it.
  const float firstPunch = f.When("Player1 attack");
  ASSERT_GT(firstPunch, 0);
  EXPECT_GT(firstPunch, bell);

  ASSERT_NE(mine, nullptr);
  EXPECT_GE(mine->RoundHits, 10) << "strikes landed this round, as the match counts them";
  EXPECT_GT(f.player->strikesThrown(), mine->RoundHits / 2);
  EXPECT_GT(f.player->guardsRaised(), 0);
  EXPECT_GT(f.Count("Player1 blocked"), 0) << "a guard raised through the touch layer took a blow";
}

// Each contest is won by filling the bar, so the autoplayer taps it until the bar is full.
TEST(AutoPlayer, TapsThroughTheContests) {
  struct Case {
    const char* what;
    void (*start)(Fight&);
    const char* won;
  };
  const Case cases[] = {
      {"the opponent's clinch", [](Fight& f) { f.OnFighter<mma::AICombat>("Player2")->ClinchFunction(); },
       "Contest: clinch ends with a full bar"},
      {"getting up after a knock-down", [](Fight& f) { f.OnFighter<mma::HealthScript>("Player1")->KnockDown(); },
       "Contest: getting up won"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight f(3, 1.0f, "Sam_Rookie", "Sam_Rookie", false);
    f.RunTo(30);
    c.start(f);
    f.RunTo(50, [&] { return f.When(c.won) > 0; });
    EXPECT_GT(f.When(c.won), 0);
    EXPECT_GE(f.player->contestTaps(), 10);
  }
}

// Over the first round of a few seeded fights a strong player out-lands a weak one against the
// same opponent, by the match's own count of the strikes that landed.
TEST(AutoPlayer, AStrongPlayerOutLandsAWeakOne) {
  auto margin = [](float skill) {
    int sum = 0;
    for (int seed = 1; seed <= 3; ++seed) {
      Fight f(seed, skill, "Sam_Rookie", "Sam_Rookie", false);
      const auto* mine = f.OnFighter<mma::InputScript>("Player1");
      const auto* theirs = f.OnFighter<mma::InputScript>("Player2");
      if (!mine || !theirs) return -1000;
      // To the first round's bell, or to the end of a fight that ends sooner (the board's
      // rematch would replace the fighters).
      f.RunTo(75, [&] { return f.When("Ending:") > 0; });
      sum += mine->RoundHits - theirs->RoundHits;
    }
    return sum;
  };
  const int weak = margin(0.0f);
  const int strong = margin(1.0f);
  EXPECT_GT(strong, weak + 20) << "weak " << weak << ", strong " << strong;
  EXPECT_GT(strong, 0);
}

// A one-sided fight ends early; once the results board shows its button the autoplayer presses
// it once, and the rematch it asks for starts a new fight the autoplayer plays again.
TEST(AutoPlayer, PressesTheResultsBoardButtonOnce) {
  Fight f(6, 1.0f, "Viktor_Krantz", "Tutorial_Opponent", false);
  f.RunTo(600, [&] { return f.When("Autoplayer presses the board's") > 0; });
  const float pressed = f.When("Autoplayer presses the board's");
  ASSERT_GT(pressed, 0) << "the fight did not reach the board";
  EXPECT_GT(pressed, f.When("Ending: results board shown"));
  const float reloadBy = pressed + 5;
  f.RunTo(reloadBy);
  EXPECT_EQ(f.player->boardPresses(), 1);
  EXPECT_EQ(f.Count("Autoplayer found the fight"), 2) << "the rematch is a new fight it plays";
}

// The same seed and skill give the same fight, frame for frame.
TEST(AutoPlayer, ASeedGivesTheSameFight) {
  auto run = [] {
    Fight f(4, 0.5f, "Sam_Rookie", "Sam_Rookie", false);
    f.RunTo(45);
    std::vector<std::string> texts;
    for (const Line& l : f.lines) texts.push_back(l.text);
    return texts;
  };
  EXPECT_EQ(run(), run());
}

// Kept for tuning: one fight with every line printed (AUTOPLAYER_FIGHT=seconds, AUTOPLAYER_SKILL,
// AUTOPLAYER_SEED, AUTOPLAYER_P1, AUTOPLAYER_P2).
TEST(AutoPlayer, DISABLED_OneFightForTuning) {
  const auto env = [](const char* name, const char* otherwise) {
    const char* v = std::getenv(name);
    return v ? v : otherwise;
  };
  Fight f(std::atoi(env("AUTOPLAYER_SEED", "1")), static_cast<float>(std::atof(env("AUTOPLAYER_SKILL", "0.5"))),
          env("AUTOPLAYER_P1", "Sam_Rookie"), env("AUTOPLAYER_P2", "Sam_Rookie"));
  f.RunTo(static_cast<float>(std::atof(env("AUTOPLAYER_FIGHT", "900"))));
  for (const Line& l : f.lines) std::printf("%8.2f %s\n", l.at, l.text.c_str());
}

}  // namespace
