// The game's own fight scene in a real window, played by the autoplayer from the opening to the
// results board, with screenshots kept at the moments a person watching would judge it by.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/DumpSetup.h"
#include "fighters/Controller.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Transform.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "window/WidgetInput.h"
#include "window/WindowTest.h"

namespace {

using windowtest::Difference;
using windowtest::RanInChild;

// A log line that starts a moment, how long after it the picture is taken, and what must be seen.
struct Moment {
  const char* name;
  const char* line;
  double after;
  bool fight;  // the fighters and the ring are in view
  bool bars;   // the life bars and the clock are on screen
};
constexpr Moment kMoments[] = {
    {"opening", "Opening: red-corner presentation", 1.0, true, false},
    {"bell", "Bell: round 1", 1.5, true, true},
    {"midround", "Bell: round 1", 12.0, true, true},
    {"count", "Count 3", 0.2, true, false},
    {"scorecard", "Scorecard:", 1.0, false, true},
    {"ring", "Ending: ring scene", 2.0, true, false},
    {"board", "Ending: results board", 7.0, false, false},
};

class FightSceneWindow : public windowtest::WindowTest {
 protected:
  // The camera whose picture is on top.
  static const eng::Camera* Shown(eng::World& world) {
    const eng::Camera* top = nullptr;
    for (const eng::Camera* c : world.GetSystem<eng::RenderSystem>().cameras()) {
      if (!top || c->depth >= top->depth) top = c;
    }
    return top;
  }

  // True when some of the points show something else once `objects` are hidden: they are in view.
  bool SeenAt(eng::World& world, const eng::PngImage& shot, const std::vector<eng::GameObject*>& objects,
              const std::vector<eng::Vec3>& points) {
    const eng::Camera* cam = Shown(world);
    if (!cam) return false;
    for (eng::GameObject* o : objects) o->SetActive(false);
    eng::PngImage without;
    window_.Render(world, &without);
    for (eng::GameObject* o : objects) o->SetActive(true);  // only shown ones are passed in
    for (const eng::Vec3& p : points) {
      const eng::Vec3 s = cam->WorldToScreenPoint(p);
      if (s.z <= 0) continue;
      const int px = static_cast<int>(s.x * window_.scale());
      const int py = window_.pixelHeight() - 1 - static_cast<int>(s.y * window_.scale());
      const std::uint8_t* a = shot.At(px, py);
      const std::uint8_t* b = without.At(px, py);
      if (a && b && Difference(a, b) > 30) return true;
    }
    return false;
  }

  // A quick fight of Sam_Rookie against Chidi_Okafor with this seed, opened in the window.
  void OpenFight(eng::World& world, int seed) {
    app::WriteSetupChoice({"QuickFight", "Sam_Rookie", "Chidi_Okafor", std::nullopt, seed});
    window_.UpdateScreen(world);
    ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  }

  // The largest share of the picture that is one exact colour.
  static double FlatShare(const eng::PngImage& shot) {
    std::unordered_map<std::uint32_t, int> counts;
    int total = 0, most = 0;
    for (int y = 0; y < shot.height; y += 2) {
      for (int x = 0; x < shot.width; x += 2) {
        const std::uint8_t* p = shot.At(x, y);
        const std::uint32_t key = p[0] << 16 | p[1] << 8 | p[2];
        most = std::max(most, ++counts[key]);
        ++total;
      }
    }
    return total ? static_cast<double>(most) / total : 1.0;
  }

  // A widget's picture shows it: a bar in its own colour at its middle, text with light and dark.
  void ExpectBarShown(const eng::PngImage& shot, eng::GameObject* bar, const std::string& moment) {
    ASSERT_NE(bar, nullptr);
    const auto* image = bar->GetComponent<eng::Image>();
    const eng::Rect r = bar->GetComponent<eng::RectTransform>()->ScreenRect();
    const std::uint8_t* p = Pixel(shot, r.x + r.width * image->fillAmount() * 0.25f, r.center().y);
    const std::uint8_t want[3] = {static_cast<std::uint8_t>(image->color.r * 255),
                                  static_cast<std::uint8_t>(image->color.g * 255),
                                  static_cast<std::uint8_t>(image->color.b * 255)};
    EXPECT_LT(Difference(p, want), 60) << moment << ": " << bar->transform().parent()->gameObject()->name
                                       << " life bar covered";
  }
  void ExpectTextShown(const eng::PngImage& shot, eng::GameObject* o, const std::string& moment) {
    ASSERT_NE(o, nullptr);
    const eng::Rect r = o->GetComponent<eng::RectTransform>()->ScreenRect();
    int light = 0, dark = 0;
    for (float fy = 0.2f; fy <= 0.8f; fy += 0.05f) {
      for (float fx = 0.2f; fx <= 0.8f; fx += 0.02f) {
        const std::uint8_t* p = Pixel(shot, r.x + r.width * fx, r.y + r.height * fy);
        const int sum = p[0] + p[1] + p[2];
        light += sum > 600;
        dark += sum < 300;
      }
    }
    EXPECT_GT(light, 5) << moment << ": " << o->name << " has no readable text";
    EXPECT_GT(dark, 5) << moment << ": " << o->name << " text has nothing to stand out from";
  }
};

TEST_F(FightSceneWindow, AWholeFightCanBeWatchedFromTheOpeningToTheBoard) {
  if (RanInChild()) return;
  // A seed whose fight has a knock-down count, round ends and a board.
  app::WriteSetupChoice({"QuickFight", "Sam_Rookie", "Chidi_Okafor", std::nullopt, 5});
  eng::World world(12);
  eng::GameObject* holder = world.CreateObject("AutoPlayer");
  holder->AddComponent<app::AutoPlayer>()->Skill = 0.9f;
  world.DontDestroyOnLoad(holder);
  OpenFight(world, 5);
  if (HasFatalFailure()) return;

  std::map<std::string, double> due;  // moment name -> game time to take it
  const int listener = eng::Log::AddListener([&](const eng::LogLine& line) {
    for (const Moment& m : kMoments) {
      if (!due.contains(m.name) && line.text.starts_with(m.line)) due[m.name] = world.clock.unscaledTime + m.after;
    }
  });
  std::map<std::string, bool> taken;
  const long loads = world.sceneLoads();
  eng::GameObject* fighters[2] = {world.Find("Player1"), world.Find("Player2")};
  while (world.clock.unscaledTime < 1200 && taken.size() < std::size(kMoments) && world.sceneLoads() == loads) {
    window_.UpdateScreen(world);
    world.Step(1.0f / 60);
    for (const Moment& m : kMoments) {
      if (taken.contains(m.name) || !due.contains(m.name) || world.clock.unscaledTime < due[m.name]) continue;
      taken[m.name] = true;
      ASSERT_TRUE(window_.PumpEvents(world));
      eng::PngImage shot;
      window_.Render(world, &shot);
      Keep(shot, std::string("fight_") + m.name + ".png");
      EXPECT_LT(FlatShare(shot), 0.5) << m.name << ": much of the screen is one flat colour";
      if (m.fight) {
        for (eng::GameObject* f : fighters) {
          ASSERT_NE(f, nullptr);
          if (!f->activeSelf()) continue;  // hidden by the game for this view (the count shows the one down)
          std::vector<eng::Vec3> body;
          for (const char* bone : {"mixamorig:Spine1", "mixamorig:Hips", "mixamorig:Head", "mixamorig:LeftHand"}) {
            if (eng::GameObject* b = eng::FindDeepChild(*f, bone)) body.push_back(b->transform().position());
          }
          body.push_back(f->transform().position() + eng::Vec3{0, 1.0f, 0});
          std::vector<eng::GameObject*> shown = {f};
          // At the greeting the fighters' display models stand in for them.
          for (const char* model : {"SecondaryModelPlayer1", "SecondaryModelPlayer2"}) {
            if (eng::GameObject* s = world.Find(model); s && s->activeInHierarchy()) shown.push_back(s);
          }
          std::string where;
          for (const eng::Vec3& b : body) {
            const eng::Vec3 sp = Shown(world)->WorldToScreenPoint(b);
            where += " (" + std::to_string(static_cast<int>(sp.x)) + "," + std::to_string(static_cast<int>(sp.y)) + ")";
          }
          EXPECT_TRUE(SeenAt(world, shot, shown, body)) << m.name << ": " << f->name << " not in view at" << where;
        }
        std::vector<eng::GameObject*> floors;
        for (const auto& o : world.AllObjects()) {
          if (!o->destroyed() && o->name == "RingFloor" && o->activeInHierarchy()) floors.push_back(o.get());
        }
        ASSERT_FALSE(floors.empty()) << m.name;
        EXPECT_TRUE(SeenAt(world, shot, floors, {{1.5f, 0, 1.5f}, {-1.5f, 0, -1.5f}, {1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f},
                                                  {0, 0, 0}, {2.5f, 0, 0}, {-2.5f, 0, 0}, {0, 0, 2.5f}, {0, 0, -2.5f}}))
            << m.name << ": no ring floor";
      }
      if (m.bars) {
        ExpectBarShown(shot, world.Find("Fight/HUD/Player1/LifeBar"), m.name);
        ExpectBarShown(shot, world.Find("Fight/HUD/Player2/LifeBar"), m.name);
        ExpectTextShown(shot, world.Find("Fight/RoundHUD/RoundClock"), m.name);
      }
    }
  }
  eng::Log::RemoveListener(listener);
  for (const Moment& m : kMoments) EXPECT_TRUE(taken.contains(m.name)) << m.name << " never came";
}

// The ending's controls are laid out from the screen's edges: each lies wholly on a 1280x720 screen
// (the replay's skip once stood at x 1620, out of reach, and the replay never ended).
TEST_F(FightSceneWindow, TheEndingsControlsLieOnTheScreen) {
  if (RanInChild()) return;
  eng::World world(5);
  OpenFight(world, 5);
  if (HasFatalFailure()) return;
  world.Step(1.0f / 60);
  eng::GameObject* root = world.Find("Fight");
  ASSERT_NE(root, nullptr);
  for (const char* path : {"EndingPresentation/EndingHUD/RecordingPanel/SkipReplay",
                           "EndingPresentation/EndingHUD/RecordingPanel/CamLeft",
                           "EndingPresentation/EndingHUD/RecordingPanel/CamRight",
                           "EndingPresentation/EndingHUD/SkipEnding", "EndingPresentation/EndingHUD/ReplayCaption"}) {
    eng::Transform* found = root->transform().Find(path);
    ASSERT_NE(found, nullptr) << path;
    eng::GameObject* o = found->gameObject();
    for (eng::Transform* t = &o->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
    const eng::Rect r = o->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, 0) << path;
    EXPECT_GE(r.y, 0) << path;
    EXPECT_LE(r.x + r.width, eng::Screen::width()) << path;
    EXPECT_LE(r.y + r.height, eng::Screen::height()) << path;
  }
}

// A person at the window: the first-launch options panel closes by a click on CLOSE where it is
// drawn and by Escape, and holding the right button raises the guard without throwing a jab.
TEST_F(FightSceneWindow, OptionsPanelClosesByClickAndEscapeAndTheRightButtonGuards) {
  if (RanInChild()) return;
  eng::World world(6);
  OpenFight(world, 6);
  if (HasFatalFailure()) return;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window_.PumpEvents(world));
      window_.UpdateScreen(world);
      world.Step(1.0f / 60);
    }
  };
  auto mouse = [&](Uint32 type, Uint8 button, const eng::Vec2& at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(at.x * window_.scale());
    e.button.y = window_.pixelHeight() - 1 - static_cast<int>(at.y * window_.scale());
    SDL_PushEvent(&e);
  };
  auto key = [](Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  };

  eng::GameObject* options = world.Find("OptionsPanel");
  ASSERT_NE(options, nullptr);
  eng::GameObject* panel = eng::FindDeepChild(*options, "Border");
  ASSERT_NE(panel, nullptr);
  for (int f = 0; f < 60 * 30 && !panel->activeInHierarchy(); ++f) frames(1);
  ASSERT_TRUE(panel->activeInHierarchy()) << "the first-launch options panel never opened";
  eng::GameObject* close = eng::FindDeepChild(*panel, "CloseBtn");
  ASSERT_NE(close, nullptr);
  eng::PngImage shot;
  window_.Render(world, &shot);
  Keep(shot, "fight_options.png");
  const eng::Vec2 centre = close->GetComponent<eng::RectTransform>()->ScreenRect().center();
  mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, centre);
  frames(2);
  mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, centre);
  frames(2);
  EXPECT_FALSE(panel->activeInHierarchy()) << "a click at CLOSE's drawn centre left the panel open";

  panel->SetActive(true);
  frames(1);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  frames(1);
  key(SDL_KEYUP, SDLK_ESCAPE);
  frames(2);
  EXPECT_FALSE(panel->activeInHierarchy()) << "Escape left the panel open";

  // After the bell: the right button held alone.
  auto* controller = world.Find("Controller")->GetComponent<mma::Controller>();
  ASSERT_NE(controller, nullptr);
  bool bell = false;
  const int listener = eng::Log::AddListener([&](const eng::LogLine& l) { bell = bell || l.text.starts_with("Bell:"); });
  for (int f = 0; f < 60 * 40 && !bell; ++f) frames(1);
  eng::Log::RemoveListener(listener);
  ASSERT_TRUE(bell);
  frames(30);
  const eng::Vec2 right{eng::Screen::width() * 0.75f, eng::Screen::height() * 0.6f};
  bool raised = false;
  for (int attempt = 0; attempt < 20 && !raised; ++attempt) {  // the guard waits for a blow to finish
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, right);
    for (int f = 0; f < 20 && !raised; ++f) {
      frames(1);
      raised = controller->BlockingUp;
    }
    if (!raised) {
      mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, right);
      frames(10);
    }
  }
  ASSERT_TRUE(raised) << "holding the right button raised no guard";
  ASSERT_NE(controller->BlockBarBorderGO, nullptr);
  EXPECT_TRUE(controller->BlockBarBorderGO->activeInHierarchy()) << "the guard does not show";
  window_.Render(world, &shot);
  Keep(shot, "fight_guard.png");
  mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, right);
  for (int f = 0; f < 20; ++f) {
    frames(1);
    EXPECT_EQ(controller->PlayerAnimator->GetInteger("Attack"), 0) << "letting go threw a punch";
  }
}

}  // namespace
