/*
 * Drives the options panel through its buttons and its Calc methods and checks what each setting
 * changes: the stored preference, the label and the screen, sound, lights, cameras or arena
 * objects behind it. A panel is built first, its Start applies the stored values on the next world
 * step, and presses then move a setting on by one value. The base fixture covers what works in any
 * scene, and the derived one adds the fight scene's controller and arenas. Preferences, screen
 * size, volume and time scale outlive a single test, so they have to be reset or put back.
 */
#include "shell/AI_Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/Controller.h"
#include "fighters/SpawnScript.h"
#include "match/Arena_Script.h"
#include "match/RoundTimer.h"
#include "match/StartScript.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/PersistAcrossScenes.h"

namespace {

using eng::Prefs;

// The panel's fight-scene behaviour keys on the scene's name. This test binary builds that scene
// empty, so each test lays out only what it needs.
void UseEmptyFightScene(eng::World& world) {
  // The static initialiser runs once per process, so the scene is registered a single time however
  // many fight tests call this.
  static const bool registered = [] {
    eng::World::RegisterScene("MMA_GameScene", [](eng::World&) {});
    return true;
  }();
  (void)registered;
  world.LoadSceneNow("MMA_GameScene");
}

class AI_OptionsTest : public ::testing::Test {
 protected:
  // Preferences, screen size and volume are shared by the whole process. Without this reset the
  // values left by an earlier test would decide what Start reads, and the checks for first-start
  // defaults would depend on the test order.
  AI_OptionsTest() {
    Prefs::DeleteAll();
    eng::Screen::SetResolution(2340, 1080);
    eng::AudioListener::SetVolume(1);
    logId = eng::Log::AddListener([this](const eng::LogLine& l) { logged.push_back(l.text); });
  }
  // The listener holds a pointer to this fixture, so it has to go before the members do. logged is
  // declared after world and is destroyed first; a line logged while the world is torn down would
  // otherwise be added to a dead vector.
  ~AI_OptionsTest() override { eng::Log::RemoveListener(logId); }

  eng::Text* Label(const char* name) { return world.CreateObject(name)->AddComponent<eng::Text>(); }
  // A panel with every label; its Start runs at the next frame.
  AI_Options* Panel() {
    eng::GameObject* o = world.CreateObject("OptionsPanel");
    // The fields can be filled in after the component is added because Start waits for the next
    // step. Whatever Start has to see, such as stored preferences, lights or the arena number,
    // must therefore be set before that first Step.
    auto* p = o->AddComponent<AI_Options>();
    p->QualityText = Label("Quality");
    p->Shadow_Text = Label("Shadow");
    p->framesText = Label("Frames");
    p->CrowdText = Label("Crowd");
    p->PropsText = Label("Props");
    p->RefText = Label("Ref");
    p->fpsText = Label("Fps");
    p->postFXText = Label("PostFX");
    p->Music_Text = Label("Music");
    p->Sound_Text = Label("Sound");
    p->UI_Border = world.CreateObject("Border");
    // The border starts hidden so that OpenUI has a visible effect to check.
    p->UI_Border->SetActive(false);
    return p;
  }
  // Counts the lines that match the message exactly; each comparison adds 0 or 1. Changing the
  // wording in the panel makes this return 0.
  int Incorrect() const {
    int n = 0;
    for (const std::string& l : logged) n += l == "Incorrect intelligence level.";
    return n;
  }

  eng::World world{2};
  std::vector<std::string> logged;
  int logId = 0;
};

TEST_F(AI_OptionsTest, AFirstStartStoresTheScreenAndTheDefaults) {
  AI_Options* panel = Panel();
  world.Step(1.0f / 60);
  EXPECT_EQ(Prefs::GetInt("StartResultionX"), 2340);
  EXPECT_EQ(Prefs::GetInt("StartResultionY"), 1080);
  struct Default {
    const char* key;
    int value;
  };
  // Music and sound are listed with 0, which GetInt also returns for a key that does not exist;
  // the HasKey check below tells the two apart.
  for (const Default& d : {Default{"Options_QualitySetting", 2},
                           {"Options_PostFXSettings", 1},
                           {"Options_ShadowSetting", 1},
                           {"Options_FramesSetting", 1},
                           {"Options_CrowdSettings", 3},
                           {"Options_PropsSettings", 2},
                           {"Options_RefSettings", 2},
                           {"Options_FPSSettings", 1},
                           {"Options_MusicSetting", 0},
                           {"Options_SoundSetting", 0}}) {
    EXPECT_EQ(Prefs::GetInt(d.key), d.value) << d.key;
  }
  EXPECT_FALSE(Prefs::HasKey("Options_MusicSetting"));  // music and sound stay on without a key
  EXPECT_EQ(panel->QualityText->text, "MEDIUM");
  EXPECT_EQ(panel->CrowdText->text, "HIGH");
  EXPECT_EQ(panel->Music_Text->text, "ON");
  EXPECT_EQ(panel->Sound_Text->text, "ON");
  EXPECT_EQ(panel->framesText->text, "30FPS");
  EXPECT_EQ(panel->RefText->text, "ON");
  // The start size is kept: a later, smaller screen does not replace it.
  eng::Screen::SetResolution(800, 600);
  // A second panel runs its own Start on the 800 by 600 screen, finds the start size already
  // stored and leaves it at 2340.
  Panel();
  world.Step(1.0f / 60);
  EXPECT_EQ(Prefs::GetInt("StartResultionX"), 2340);
}

TEST_F(AI_OptionsTest, TheButtonsCycleAndStoreTheirSetting) {
  AI_Options* panel = Panel();
  world.Step(1.0f / 60);
  panel->CrowdBtn();  // a fresh install starts at HIGH: the first press turns the crowd off
  EXPECT_EQ(Prefs::GetInt("Options_CrowdSettings"), 1);
  EXPECT_EQ(panel->CrowdText->text, "OFF");
  panel->CrowdBtn();
  EXPECT_EQ(panel->CrowdText->text, "LOW");
  // For music and sound 0 is on and 1 is off, so the first press from an unset key silences them.
  // The crowd, by contrast, counts from 1 for OFF to 3 for HIGH.
  panel->MusicBtn();
  EXPECT_EQ(Prefs::GetInt("Options_MusicSetting"), 1);
  EXPECT_EQ(panel->Music_Text->text, "OFF");
  panel->Sound_Btn();
  EXPECT_EQ(panel->Sound_Text->text, "OFF");
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  panel->Sound_Btn();
  EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
  panel->FramesBtn();
  EXPECT_EQ(AI_Options::targetFrameRate(), 60);
  EXPECT_EQ(panel->framesCounter, 2);
}

// A value inside the range moves up by one and the last one wraps to the first: in 1 to 3, 2
// follows 1 and 1 follows 3. Stored values outside the range come back to the first, so 7 in 1 to
// 3 gives 1 and -1 in 0 to 1 gives 0.
TEST(AI_OptionsCycle, ValuesWrapToTheFirstAndZeroStepsUp) {
  struct Case {
    int current, first, last, next;
  };
  const Case cases[] = {{1, 1, 3, 2}, {3, 1, 3, 1}, {0, 1, 3, 1},  {0, 1, 2, 1}, {2, 1, 2, 1},
                        {0, 0, 1, 1}, {1, 0, 1, 0}, {-1, 0, 1, 0}, {7, 1, 3, 1}};
  for (const Case& c : cases) EXPECT_EQ(NextSettingValue(c.current, c.first, c.last), c.next) << c.current;
}

TEST_F(AI_OptionsTest, QualityScalesTheStartSizeOnlyWhereTheLightsAre) {
  AI_Options* panel = Panel();
  world.Step(1.0f / 60);
  panel->Mainlight = world.CreateObject("Mainlight");
  panel->NO_ShadowLight = world.CreateObject("NoShadowLight");
  struct Case {
    int quality;
    int width, height;
    const char* label;
  };
  // MEDIUM is 0.8 and LOW 0.5 of the stored start size of 2340 by 1080. The order matters: scaling
  // the current size instead would make LOW 936 by 432 after MEDIUM, and HIGH could not get back
  // to the full size.
  const Case cases[] = {{2, 1872, 864, "MEDIUM"}, {3, 1170, 540, "LOW"}, {1, 2340, 1080, "HIGH"}};
  for (const Case& c : cases) {
    panel->CalcSettings(c.quality);
    EXPECT_EQ(eng::Screen::width(), c.width) << c.quality;
    EXPECT_EQ(eng::Screen::height(), c.height) << c.quality;
    EXPECT_EQ(panel->QualityText->text, c.label);
  }
  panel->Mainlight = nullptr;
  panel->CalcSettings(3);
  // The last case left the full size, so an unchanged 2340 shows that LOW did not scale, although
  // its label did change.
  EXPECT_EQ(eng::Screen::width(), 2340);  // no lights: the label only
  EXPECT_EQ(panel->QualityText->text, "LOW");
}

TEST_F(AI_OptionsTest, ShadowsSwitchTheLightPair) {
  AI_Options* panel = Panel();
  eng::GameObject* main = world.CreateObject("Mainlight");
  eng::GameObject* noShadow = world.CreateObject("NoShadowLight");
  // The lights are attached before the first step so that Start applies the default to them. Value
  // 1 keeps Mainlight active and shows OFF; value 2 swaps the pair and shows ON.
  panel->Mainlight = main;
  panel->NO_ShadowLight = noShadow;
  world.Step(1.0f / 60);  // default 1
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(noShadow->activeSelf());
  EXPECT_EQ(panel->Shadow_Text->text, "OFF");
  panel->ShadowBtn();
  EXPECT_FALSE(main->activeSelf());
  EXPECT_TRUE(noShadow->activeSelf());
  EXPECT_EQ(panel->Shadow_Text->text, "ON");
  EXPECT_EQ(Prefs::GetInt("Options_ShadowSetting"), 2);
}

TEST_F(AI_OptionsTest, AnyOtherFrameRateMeansThirty) {
  AI_Options* panel = Panel();
  world.Step(1.0f / 60);
  for (int v : {0, 5, 1, -3}) {
    // Going to 60 first makes sure that the 30 checked below comes from v and is not left over
    // from the previous round.
    panel->CalcFrames(2);
    panel->CalcFrames(v);
    EXPECT_EQ(AI_Options::targetFrameRate(), 30) << v;
    EXPECT_EQ(panel->framesText->text, "30FPS") << v;
  }
  EXPECT_EQ(Incorrect(), 0);  // the frame rate logs nothing
}

TEST_F(AI_OptionsTest, AValueOutsideTheListLogsAndChangesNothing) {
  AI_Options* panel = Panel();
  world.Step(1.0f / 60);
  // Drops what was logged up to here, so that the count covers only the nine calls below.
  logged.clear();
  const std::string crowd = panel->CrowdText->text;
  const std::string quality = panel->QualityText->text;
  const std::string music = panel->Music_Text->text;
  // Each call passes a value its setting does not know: crowd and quality run from 1 to 3, for
  // example, and music from 0 to 1. Nine calls must give nine log lines. CalcFrames is left out
  // because it treats unknown values as 30 and logs nothing.
  panel->CalcCrowd(4);
  panel->CalcSettings(0);
  panel->CalcMusic(2);
  panel->CalcPostFX(7);
  panel->CalcRef(0);
  panel->CalcFPS(3);
  panel->CalcProps(9);
  panel->CalcShadows(-1);
  panel->CalcSound(5);
  EXPECT_EQ(Incorrect(), 9);
  EXPECT_EQ(panel->CrowdText->text, crowd);
  EXPECT_EQ(panel->QualityText->text, quality);
  EXPECT_EQ(panel->Music_Text->text, music);
}

TEST_F(AI_OptionsTest, MusicMutesThePersistentMusicObject) {
  // The panel looks this object up by its exact name during Start, so it has to exist before the
  // step.
  eng::GameObject* loop = world.CreateObject("LoopSound(Clone)");
  auto* music = loop->AddComponent<eng::AudioSource>();
  AI_Options* panel = Panel();
  world.Step(1.0f / 60);
  EXPECT_EQ(panel->Music_SceneGO, loop);
  EXPECT_FALSE(music->mute);
  panel->MusicBtn();
  EXPECT_TRUE(music->mute);
  panel->MusicBtn();
  EXPECT_FALSE(music->mute);
}

TEST_F(AI_OptionsTest, TheFrameRateDisplayComesFromThePersistentCounter) {
  eng::GameObject* counter = world.CreateObject("FPS_CounterGO");
  eng::GameObject* hud = world.CreateObject("HUD", counter);
  counter->AddComponent<PersistAcrossScenes>()->fpsHUD = hud;
  // Value 2 shows the display. It is the last of two values, so the button press below wraps to 1
  // and hides it.
  Prefs::SetInt("Options_FPSSettings", 2);
  AI_Options* panel = Panel();
  world.Step(1.0f / 60);
  EXPECT_EQ(panel->fpsLog, hud);
  EXPECT_TRUE(hud->activeSelf());
  panel->FPSBtn();
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(panel->fpsText->text, "OFF");
}

// The fight scene: the controller object with the round clock, the arena and the director.
class AI_OptionsFightTest : public AI_OptionsTest {
 protected:
  // The fight scene is loaded before anything is created in it. All five components sit on one
  // controller object, and FightPanel hands the panel only the clock, so the panel has to reach
  // the other four by itself. The director and the controls are disabled; the tests use them just
  // for the fields they set, blockRef and allCams.
  AI_OptionsFightTest() {
    UseEmptyFightScene(world);
    controller = world.CreateObject("Controller");
    clock = controller->AddComponent<mma::RoundTimer>();
    arena = controller->AddComponent<mma::Arena_Script>();
    spawn = controller->AddComponent<mma::SpawnScript>();
    director = controller->AddComponent<mma::StartScript>();
    director->SetEnabled(false);
    controls = controller->AddComponent<mma::Controller>();
    controls->SetEnabled(false);
    eng::GameObject* arenas = world.CreateObject("Arenas");
    // The position in this list is the arena number the tests use: Ripper is at 6, so arenaInt 6
    // and Child(6, ...) mean the same arena. The assignments to the arena fields below depend on
    // this order too.
    const char* names[] = {"Small", "Medium", "Big", "HOF", "Viper", "Toro", "Ripper", "Mid", "Xmass"};
    for (const char* n : names) {
      eng::GameObject* root = world.CreateObject(n, arenas);
      for (const char* child : {"CROWD", "LOW_POLY_CROWD", "_PROPS", "2D_ARENA_CROWD"}) {
        eng::GameObject* group = world.CreateObject("Group", root);
        world.CreateObject(child, group);  // found below the root, not only as a direct child
      }
      roots.push_back(root);
    }
    arena->SmalArenaGO = roots[0];
    arena->MediumArenaGO = roots[1];
    arena->BigArenaGO = roots[2];
    arena->BigArenaHOFGO = roots[3];
    arena->ViperArenaGO = roots[4];
    arena->ToroArenaGO = roots[5];
    arena->RipperArenaGO = roots[6];
    arena->MidArenaGO = roots[7];
    arena->XmassGO = roots[8];
  }
  // Everything the fight scene adds to the panel is set here, before the step that runs Start. The
  // referee begins active and its hint hidden, the opposite of what a kept-out referee should
  // show.
  AI_Options* FightPanel() {
    AI_Options* p = Panel();
    p->RoundTimer_S = clock;
    p->referee = world.CreateObject("Ref_AI");
    p->refHintBG = world.CreateObject("RefHint");
    p->refHintBG->SetActive(false);
    p->additionalStaff = world.CreateObject("Staff");
    p->additionalProps = world.CreateObject("Props");
    return p;
  }
  // Looks at any depth below the arena's root, which is needed because each named object sits
  // inside a "Group" object.
  eng::GameObject* Child(int arenaIndex, const char* name) { return eng::FindDeepChild(*roots[arenaIndex], name); }

  eng::GameObject* controller = nullptr;
  mma::RoundTimer* clock = nullptr;
  mma::Arena_Script* arena = nullptr;
  mma::SpawnScript* spawn = nullptr;
  mma::StartScript* director = nullptr;
  mma::Controller* controls = nullptr;
  std::vector<eng::GameObject*> roots;
};

TEST_F(AI_OptionsFightTest, TheCrowdAndPropsOfTheCurrentArenaFollowTheSettings) {
  // The arena number and both preferences are set before the first step, because Start picks the
  // arena's objects and applies the stored values to them.
  arena->arenaInt = 6;  // Ripper
  Prefs::SetInt("Options_CrowdSettings", 2);
  Prefs::SetInt("Options_PropsSettings", 1);
  AI_Options* panel = FightPanel();
  world.Step(1.0f / 60);
  EXPECT_EQ(panel->currentCrowd, Child(6, "CROWD"));
  EXPECT_EQ(panel->currentLowCrowd, Child(6, "LOW_POLY_CROWD"));
  EXPECT_EQ(panel->arenaProps, Child(6, "_PROPS"));
  EXPECT_EQ(panel->current2DArenaCrowd, Child(6, "2D_ARENA_CROWD"));
  // LOW: the flat and low-poly crowds only.
  EXPECT_FALSE(Child(6, "CROWD")->activeSelf());
  EXPECT_TRUE(Child(6, "LOW_POLY_CROWD")->activeSelf());
  EXPECT_TRUE(Child(6, "2D_ARENA_CROWD")->activeSelf());
  EXPECT_FALSE(panel->additionalStaff->activeSelf());
  EXPECT_FALSE(Child(6, "_PROPS")->activeSelf());
  EXPECT_FALSE(panel->additionalProps->activeSelf());
  // The press moves the crowd from 2 to 3, which swaps the low-poly crowd for the full one and
  // brings in the additional staff; the next press wraps to 1 and hides all three crowds.
  panel->CrowdBtn();  // HIGH
  EXPECT_TRUE(Child(6, "CROWD")->activeSelf());
  EXPECT_FALSE(Child(6, "LOW_POLY_CROWD")->activeSelf());
  EXPECT_TRUE(panel->additionalStaff->activeSelf());
  panel->CrowdBtn();  // OFF
  for (const char* n : {"CROWD", "LOW_POLY_CROWD", "2D_ARENA_CROWD"}) EXPECT_FALSE(Child(6, n)->activeSelf()) << n;
  panel->PropsBtn();
  EXPECT_TRUE(Child(6, "_PROPS")->activeSelf());
  // Other arenas are left alone.
  EXPECT_TRUE(Child(1, "CROWD")->activeSelf());
}

TEST_F(AI_OptionsFightTest, AnArenaNumberOutsideTheTableChangesOnlyTheLabels) {
  // The nine arenas are numbered 0 to 8, so 9 is the first number past the table. The panel then
  // holds no crowd object, its label still says OFF, and the crowd of every arena stays active.
  arena->arenaInt = 9;
  Prefs::SetInt("Options_CrowdSettings", 1);
  AI_Options* panel = FightPanel();
  world.Step(1.0f / 60);
  EXPECT_EQ(panel->currentCrowd, nullptr);
  EXPECT_EQ(panel->CrowdText->text, "OFF");
  for (eng::GameObject* root : roots) EXPECT_TRUE(eng::FindDeepChild(*root, "CROWD")->activeSelf());
}

TEST_F(AI_OptionsFightTest, TheRefereeStaysOutWhileTheDirectorKeepsItOut) {
  director->blockRef = true;
  AI_Options* panel = FightPanel();
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);  // the check waits one frame
  EXPECT_FALSE(panel->referee->activeSelf());
  EXPECT_TRUE(panel->refHintBG->activeSelf());
  panel->RefBtn();  // OFF
  // Two presses take the setting from 2 to 1 and back to 2. Turning the referee on again must not
  // get round blockRef, and as the check waits a frame, a step has to follow before looking.
  panel->RefBtn();  // ON again: still kept out
  world.Step(1.0f / 60);
  EXPECT_FALSE(panel->referee->activeSelf());
  EXPECT_TRUE(panel->refHintBG->activeSelf());
  director->blockRef = false;
  // The test applies the setting again after clearing the flag, since the referee is decided when
  // the setting is applied. Turning it off with CalcRef(1) needs no step at all.
  panel->CalcRef(2);
  world.Step(1.0f / 60);
  EXPECT_TRUE(panel->referee->activeSelf());
  EXPECT_FALSE(panel->refHintBG->activeSelf());
  panel->CalcRef(1);
  EXPECT_FALSE(panel->referee->activeSelf());
}

TEST_F(AI_OptionsFightTest, PostEffectsSwitchTheControllersCameras) {
  eng::GameObject* a = world.CreateObject("Main Camera");
  auto* camA = a->AddComponent<eng::Camera>();
  eng::GameObject* b = world.CreateObject("Replay Camera");
  auto* camB = b->AddComponent<eng::Camera>();
  eng::GameObject* bare = world.CreateObject("Not a camera");
  // The list deliberately mixes in an object without a camera and a null entry; the panel has to
  // skip both and still reach the camera between them.
  controls->allCams = {a, bare, b, nullptr};
  AI_Options* panel = FightPanel();
  world.Step(1.0f / 60);
  EXPECT_FALSE(camA->postEffects);
  panel->PostFXBtn();
  EXPECT_TRUE(camA->postEffects);
  EXPECT_TRUE(camB->postEffects);
  EXPECT_EQ(panel->postFXText->text, "ON");
  EXPECT_EQ(Prefs::GetInt("Options_PostFXSettings"), 2);
  panel->CalcPostFX(1);
  EXPECT_FALSE(camB->postEffects);
}

TEST_F(AI_OptionsFightTest, OpeningThePanelPausesAnOfflineFightOnly) {
  AI_Options* panel = FightPanel();
  world.Step(1.0f / 60);
  panel->OpenUI();
  EXPECT_TRUE(panel->UI_Border->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  panel->CloseUI();
  EXPECT_FALSE(panel->UI_Border->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  // With the multiplayer flag set, opening the panel leaves time running, as one player's menu
  // must not stop a shared fight.
  spawn->MultiplayerBool = true;
  panel->OpenUI();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  // Outside the fight (no round clock) the time scale is left as it is.
  eng::Time::SetTimeScale(0.5f);
  panel->RoundTimer_S = nullptr;
  panel->OpenUI();
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
  // The time scale is shared by the process and the fixture does not reset it, so a later test
  // would otherwise run at half speed.
  eng::Time::SetTimeScale(1);
}

TEST_F(AI_OptionsFightTest, EndRoundRunsTheClockOutAlmostAtOnce) {
  AI_Options* panel = FightPanel();
  clock->SpeedTime = 1;
  // The method is called by name and must be found in both kinds of build. Only with
  // MMA_DEV_CONTROLS does it raise the clock's speed from 1 to 300; otherwise the speed stays as
  // it was.
  ASSERT_TRUE(panel->Call("EndRound"));
#ifdef MMA_DEV_CONTROLS
  EXPECT_FLOAT_EQ(clock->SpeedTime, 300);
#else
  EXPECT_FLOAT_EQ(clock->SpeedTime, 1) << "a developer button only";
#endif
}

}  // namespace

namespace {

// The menus' panel (assets/Shell/OptionsPanel): every label after the first start, the cyclers
// store their keys, the back key closes the open panel.
TEST(AI_OptionsMenuPanel, LabelsAfterTheFirstStartAndEachCyclerStoresItsKey) {
  // This test has no fixture, so it clears the preferences itself; the labels in the table hold
  // only for a first start.
  eng::Prefs::DeleteAll();
  eng::World world;
  // The paths used below begin with "OptionsPanel", so the instance is given exactly that name.
  world.Instantiate(*eng::Resources::Load("Shell/OptionsPanel"))->name = "OptionsPanel";
  world.Step(1 / 60.0f);
  // Each row follows one setting through a single press: the label after the first start, then the
  // stored value and label afterwards. The crowd, for instance, goes from 3 (HIGH) round to 1
  // (OFF), and the quality from 2 (MEDIUM) to 3 (LOW).
  struct Row {
    const char* text;
    const char* label;
    const char* button;
    const char* key;
    int stored;
    const char* after;
  } const rows[] = {
      {"QualityText", "MEDIUM", "QualityBtn", "Options_QualitySetting", 3, "LOW"},
      {"ShadowText", "OFF", "ShadowBtn", "Options_ShadowSetting", 2, "ON"},
      {"FramesText", "30FPS", "FramesBtn", "Options_FramesSetting", 2, "60FPS"},
      {"CrowdText", "HIGH", "CrowdBtn", "Options_CrowdSettings", 1, "OFF"},
      {"PropsText", "ON", "PropsBtn", "Options_PropsSettings", 1, "OFF"},
      {"RefText", "ON", "RefBtn", "Options_RefSettings", 1, "OFF"},
      {"FpsText", "OFF", "FpsBtn", "Options_FPSSettings", 2, "ON"},
      {"PostFXText", "OFF", "PostFXBtn", "Options_PostFXSettings", 2, "ON"},
      {"MusicText", "ON", "MusicBtn", "Options_MusicSetting", 1, "OFF"},
      {"SoundText", "ON", "SoundBtn", "Options_SoundSetting", 1, "OFF"},
  };
  // Find gives null for an object under a hidden border, and the placeholder turns that into a
  // readable mismatch instead of a crash.
  auto text = [&](const char* name) {
    eng::GameObject* o = world.Find(std::string("OptionsPanel/Border/") + name);
    return o ? o->GetComponent<eng::Text>()->text : std::string("(hidden)");
  };
  // The labels sit under the border, so the panel has to be opened and stepped before they can be
  // read or their buttons pressed.
  ASSERT_TRUE(eng::Widgets::Press(world, "OptionsPanel/OptionsBtn"));
  world.Step(1 / 60.0f);
  for (const Row& r : rows) EXPECT_EQ(text(r.text), r.label) << r.text;
  for (const Row& r : rows) {
    ASSERT_TRUE(eng::Widgets::Press(world, std::string("OptionsPanel/Border/") + r.button)) << r.button;
    world.Step(1 / 60.0f);
    EXPECT_EQ(eng::Prefs::GetInt(r.key), r.stored) << r.key;
    EXPECT_EQ(text(r.text), r.after) << r.text;
  }
  EXPECT_EQ(AI_Options::targetFrameRate(), 60);
  // The key is held for two frames and then released, so it does not stay pressed for later tests.
  // The panel must still be closed after the release.
  eng::Input::PressKey(eng::KeyCode::Escape);
  world.Step(1 / 60.0f);
  world.Step(1 / 60.0f);
  eng::Input::ReleaseKey(eng::KeyCode::Escape);
  world.Step(1 / 60.0f);
  EXPECT_EQ(world.Find("OptionsPanel/Border"), nullptr) << "the back key closed the panel";
  // The sound button pressed in the loop left the shared volume at 0; put it back for whatever
  // runs next.
  eng::AudioListener::SetVolume(1);
}

}  // namespace
