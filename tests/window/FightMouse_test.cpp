// The game's fight scene played by a person's mouse in a real window: clicks and drags throw their
// punches, the joystick walks the fighter the way the screen shows, and a knocked-down fighter
// gets up by clicks on the tap bar while the count and the bar can be read.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DumpSetup.h"
#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/HealthScript.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "window/WindowTest.h"

namespace {

using eng::Vec2;
using windowtest::RanInChild;

class FightMouseWindow : public windowtest::WindowTest {
 protected:
  // A quick fight opened in the window and played on to the bell (the first-launch options panel
  // closed by Escape); the log's lines are kept.
  void OpenAtTheBell(eng::World& world, int seed) {
    app::WriteSetupChoice({"QuickFight", "Sam_Rookie", "Chidi_Okafor", std::nullopt, seed});
    window_.UpdateScreen(world);
    ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
    listener_ = eng::Log::AddListener([this](const eng::LogLine& l) { lines_.push_back(l.text); });
    eng::GameObject* options = world.Find("OptionsPanel");
    ASSERT_NE(options, nullptr);
    eng::GameObject* panel = eng::FindDeepChild(*options, "Border");
    for (int f = 0; f < 60 * 45 && !Logged("Bell:"); ++f) {
      if (panel && panel->activeInHierarchy()) {
        Key(SDL_KEYDOWN, SDLK_ESCAPE);
        Frames(world, 1);
        Key(SDL_KEYUP, SDLK_ESCAPE);
      }
      Frames(world, 1);
    }
    ASSERT_TRUE(Logged("Bell:")) << "no bell";
    player_ = world.Find("Player1")->GetComponent<eng::Animator>();
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    if (listener_ >= 0) eng::Log::RemoveListener(listener_);
  }

  // The opponent stands still: nothing but the mouse moves the fight.
  static void StillOpponent(eng::World& world) {
    eng::GameObject* them = world.Find("Player2");
    if (auto* ai = them->GetComponent<mma::AICombat>()) {
      ai->NoAttacksAIBool2 = true;
      ai->SetEnabled(false);
    }
    if (auto* move = them->GetComponent<mma::AIMovement>()) move->SetEnabled(false);
  }

  bool Logged(const std::string& start) const {
    for (const std::string& l : lines_) {
      if (l.starts_with(start)) return true;
    }
    return false;
  }

  void Frames(eng::World& world, int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window_.PumpEvents(world));
      window_.UpdateScreen(world);
      world.Step(1.0f / 60);
    }
  }
  // Events at a point of the game's screen (x right, y up), as the window's pixels carry them.
  int PixelX(Vec2 at) const { return static_cast<int>(at.x * window_.scale()); }
  int PixelY(Vec2 at) const { return window_.pixelHeight() - 1 - static_cast<int>(at.y * window_.scale()); }
  void Button(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = PixelX(at);
    e.button.y = PixelY(at);
    SDL_PushEvent(&e);
  }
  void Move(Vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = PixelX(at);
    e.motion.y = PixelY(at);
    SDL_PushEvent(&e);
  }
  static void Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // Pressed at `from`, moved to `to` in `moves` motions a frame apart (0: the one motion arrives
  // together with the release, as a quick flick of the mouse does), released.
  void Drag(eng::World& world, Vec2 from, Vec2 to, int moves) {
    Button(SDL_MOUSEBUTTONDOWN, from);
    Frames(world, 2);
    for (int i = 1; i <= moves; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(moves);
      Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Frames(world, 1);
    }
    if (moves == 0) Move(to);
    Button(SDL_MOUSEBUTTONUP, to);
  }
  // Until the player's fighter stands idle with no attack under way.
  void UntilIdle(eng::World& world) {
    for (int f = 0; f < 240; ++f) {
      if (player_->GetInteger("Attack") == 0 && player_->GetCurrentStateInfo(0).IsName("idle")) return;
      Frames(world, 1);
    }
    FAIL() << "the player's fighter never came back to idle";
  }

  int listener_ = -1;
  std::vector<std::string> lines_;
  eng::Animator* player_ = nullptr;
};

// A click is a jab; drags up, right and down throw the uppercut, the hook and the body punch, slow
// or quick (a quick drag's move arrives with the release: it gave a jab for every direction).
TEST_F(FightMouseWindow, ClicksAndDragsThrowTheirPunches) {
  if (RanInChild()) return;
  eng::World world(31);
  OpenAtTheBell(world, 31);
  if (HasFatalFailure()) return;
  StillOpponent(world);
  const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
  static constexpr struct {
    const char* what;
    float fromX, fromY, toX, toY;  // shares of the screen, y up
    int moves;
    int left, right;  // the pair's two "Attack" values
  } kDrags[] = {
      {"click", 0.75f, 0.55f, 0.75f, 0.55f, 0, 1, 4},     {"drag up", 0.75f, 0.4f, 0.75f, 0.7f, 6, 3, 6},
      {"quick drag up", 0.75f, 0.4f, 0.75f, 0.7f, 0, 3, 6}, {"drag right", 0.62f, 0.55f, 0.85f, 0.55f, 6, 2, 5},
      {"quick drag right", 0.62f, 0.55f, 0.85f, 0.55f, 0, 2, 5},
      {"drag down", 0.75f, 0.7f, 0.75f, 0.4f, 6, 9, 12},  {"quick drag down", 0.75f, 0.7f, 0.75f, 0.4f, 0, 9, 12},
  };
  for (const auto& d : kDrags) {
    UntilIdle(world);
    if (HasFatalFailure()) return;
    Drag(world, {d.fromX * W, d.fromY * H}, {d.toX * W, d.toY * H}, d.moves);
    int thrown = 0;
    for (int f = 0; f < 10 && thrown == 0; ++f) {
      Frames(world, 1);
      thrown = player_->GetInteger("Attack");
    }
    EXPECT_TRUE(thrown == d.left || thrown == d.right) << d.what << " threw attack " << thrown;
  }
}

// Up on the joystick walks away from the camera, toward the opponent the fight camera shows ahead;
// down walks back, right and left to the screen's sides.
TEST_F(FightMouseWindow, TheJoystickWalksTheWayTheScreenShows) {
  if (RanInChild()) return;
  eng::World world(32);
  OpenAtTheBell(world, 32);
  if (HasFatalFailure()) return;
  StillOpponent(world);
  eng::Joystick* stick = eng::Joystick::Find(world, "Movement");
  ASSERT_NE(stick, nullptr);
  const Vec2 base = stick->area().center();
  const float reach = stick->radius > 0 ? stick->radius : std::min(stick->area().width, stick->area().height) / 2;
  static constexpr struct {
    const char* what;
    float x, y;  // a half push on the screen, y up
    const char* step;
  } kPushes[] = {{"up", 0, 0.45f, "StepForward"},
                 {"down", 0, -0.45f, "StepBackward"},
                 {"right", 0.45f, 0, "StepRight"},
                 {"left", -0.45f, 0, "StepLeft"}};
  static const char* kSteps[] = {"StepForward", "StepBackward", "StepRight", "StepLeft"};
  for (const auto& p : kPushes) {
    Button(SDL_MOUSEBUTTONDOWN, base);
    Frames(world, 2);
    Move({base.x + p.x * reach, base.y + p.y * reach});
    std::vector<std::string> seen;
    for (int f = 0; f < 24; ++f) {  // the small step comes after 0.2 s
      Frames(world, 1);
      for (const char* s : kSteps) {
        if (player_->GetBool(s) && std::find(seen.begin(), seen.end(), s) == seen.end()) seen.emplace_back(s);
      }
    }
    Button(SDL_MOUSEBUTTONUP, {base.x + p.x * reach, base.y + p.y * reach});
    Frames(world, 30);
    EXPECT_EQ(seen, std::vector<std::string>{p.step}) << "a push " << p.what;
  }
}

// The player's fighter is knocked down; clicks on the tap bar's button fill the bar and the
// fighter gets up before the count ends. The count, the caption and the bar are kept in a picture.
TEST_F(FightMouseWindow, AKnockedDownFighterGetsUpByClicksOnTheTapBar) {
  if (RanInChild()) return;
  eng::World world(33);
  OpenAtTheBell(world, 33);
  if (HasFatalFailure()) return;
  StillOpponent(world);
  Frames(world, 30);
  auto* health = world.Find("Player1")->GetComponent<mma::HealthScript>();
  ASSERT_NE(health, nullptr);
  // As a blow in the dazed state does it when the roll keeps the fighter in the fight.
  health->KnockDownIcons();
  health->KnockDown();
  health->StopKnockDownAgain = true;

  // Hidden until the count, so found under the shown HUD.
  eng::Transform& hud = world.Find("Fight/HUD")->transform();
  auto child = [&](const char* path) {
    eng::Transform* t = hud.Find(path);
    return t ? t->gameObject() : nullptr;
  };
  eng::GameObject* contest = child("MiniGameBarBorder");
  eng::GameObject* tap = child("MiniGameBarBorder/Tap");
  eng::GameObject* bar = child("MiniGameBarBorder/Progress");
  eng::GameObject* caption = child("MiniGameBarBorder/Caption");
  eng::GameObject* count = child("Count");
  ASSERT_TRUE(contest && tap && bar && caption && count);
  // The contest grows the bar's height: laid flat, a bar only thickens and shows no share.
  const eng::Rect track = child("MiniGameBarBorder/Track")->GetComponent<eng::RectTransform>()->ScreenRect();
  EXPECT_GT(track.height, 2 * track.width) << "the tap bar is not upright";
  for (int f = 0; f < 60 * 6 && !(contest->activeInHierarchy() && Logged("Count 1")); ++f) Frames(world, 1);
  ASSERT_TRUE(contest->activeInHierarchy()) << "no tap contest at the knock-down";
  ASSERT_TRUE(count->activeInHierarchy()) << "no count at the knock-down";

  const Vec2 at = tap->GetComponent<eng::RectTransform>()->ScreenRect().center();
  bool kept = false;
  for (int clicks = 0; clicks < 60 && !Logged("Contest: getting up won"); ++clicks) {
    Button(SDL_MOUSEBUTTONDOWN, at);
    Frames(world, 2);
    Button(SDL_MOUSEBUTTONUP, at);
    Frames(world, 3);
    const auto* rect = bar->GetComponent<eng::RectTransform>();
    if (!kept && contest->activeInHierarchy() && rect->size().y > 0) {
      kept = true;
      eng::PngImage shot;
      window_.Render(world, &shot);
      Keep(shot, "fight_getup_tapping.png");
      ExpectTextShown(shot, count, "the count");
      ExpectTextShown(shot, caption, "the contest's caption");
      // The bar shows its fill in its own colour over the track.
      const eng::Rect r = rect->ScreenRect();
      const auto* image = bar->GetComponent<eng::Image>();
      const std::uint8_t want[3] = {static_cast<std::uint8_t>(image->color.r * 255),
                                    static_cast<std::uint8_t>(image->color.g * 255),
                                    static_cast<std::uint8_t>(image->color.b * 255)};
      EXPECT_LT(windowtest::Difference(Pixel(shot, r.center().x, r.center().y), want), 90)
          << "the bar's fill is not drawn";
    }
  }
  EXPECT_TRUE(kept) << "the bar never filled";
  ASSERT_TRUE(Logged("Contest: getting up won")) << "clicks on the tap bar never got the fighter up";
  EXPECT_FALSE(Logged("Count OUT"));
  // Back on the feet, and the fight goes on.
  for (int f = 0; f < 60 * 15 && !Logged("Fight resumes after the knock-down of Player1"); ++f) Frames(world, 1);
  EXPECT_TRUE(Logged("Player1 gets up"));
  EXPECT_TRUE(Logged("Fight resumes after the knock-down of Player1"));
  KeepScreen(world, "fight_getup_up.png");
  EXPECT_FALSE(Logged("Count OUT")) << "counted out although the bar was filled";
}

}  // namespace
