/*
 * Runs the options panel, which keeps its settings as numbers in the preferences and applies them
 * to the scene. Start fills in defaults, loads the counters, finds the arena's objects and passes
 * each stored value to its Calc method, which sets the label and the effect. A button advances its
 * value with NextSettingValue, stores it and calls the same Calc method, so loading and pressing
 * share one path. Outside the fight scene, the props, crowd, referee and post-effect settings
 * change only their labels.
 */
#include "shell/AI_Options.h"

#include "fighters/Controller.h"
#include "fighters/SpawnScript.h"
#include "match/Arena_Script.h"
#include "match/RoundTimer.h"
#include "match/StartScript.h"
#include "platform/Analytics.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "shell/PersistAcrossScenes.h"

using eng::Prefs;

namespace {
#ifdef MMA_DEV_CONTROLS
// A constant rather than a conditional block at each use, so the guarded code is compiled in every
// build.
constexpr bool kDevControls = true;
#else
constexpr bool kDevControls = false;
#endif

constexpr const char* kFightScene = "MMA_GameScene";
constexpr const char* kIncorrect = "Incorrect intelligence level.";

// The frame rate is the world's, so a test or a second world never inherits the last panel's.
constexpr int kDefaultFrameRate = 30;

// A panel may come without some of its labels, and those are skipped.
void SetLabel(eng::Text* label, const char* text) {
  if (label) label->text = text;
}

// Writes the default where the key reads 0 (never set).
void DefaultWhereZero(const char* key, int value) {
  // This suits only settings whose values begin at 1. Music and sound use 0 as a real value, so
  // Start gives them no default.
  if (Prefs::GetInt(key) == 0) Prefs::SetInt(key, value);
}

}  // namespace

// Steps through first to last and wraps round: with the range 1 to 3, 2 becomes 3 and 3 becomes 1.
// Only the upper end is checked, so an unset 0 moves on to 1.
int NextSettingValue(int current, int first, int last) {
  const int next = current + 1;
  return next > last ? first : next;
}

// Without a current world, or with a rate that is not positive, the answer is the default of 30.
int AI_Options::targetFrameRate() {
  const int rate = eng::World::HasCurrent() ? eng::World::Current().targetFrameRate : 0;
  return rate > 0 ? rate : kDefaultFrameRate;
}

// Objects such as the arena and the cameras are touched only when this holds; elsewhere the stored
// value waits for the fight scene's own panel to apply it.
bool AI_Options::InFightScene() const { return gameObject()->world().ActiveSceneName() == kFightScene; }

void AI_Options::SetResolution(int width, int height) const {
  // Only scenes whose panel has the lights change the screen.
  if (Mainlight) eng::Screen::SetResolution(width, height);
}

// The order matters here. Defaults are written before the values are read, and the arena's objects
// are found before the props and crowd methods use them.
void AI_Options::Start() {
  // The round-ending button is a developer control, like the others: only development builds show it.
  if (eng::Transform* endRound = gameObject()->transform().Find("Border/EndRoundBtn")) {
    endRound->gameObject()->SetActive(kDevControls);
  }
  // The screen size is stored once, before any quality level has changed it. The levels scale from
  // this stored size and not from the current one, so choosing MEDIUM repeatedly does not shrink
  // the picture further.
  if (Prefs::GetInt("StartResultionX") == 0) Prefs::SetInt("StartResultionX", eng::Screen::width());
  if (Prefs::GetInt("StartResultionY") == 0) Prefs::SetInt("StartResultionY", eng::Screen::height());
  DefaultWhereZero("Options_QualitySetting", 2);
  DefaultWhereZero("Options_PostFXSettings", 1);

  QualityCounter = Prefs::GetInt("Options_QualitySetting");
  if (eng::GameObject* counter = gameObject()->world().Find("FPS_CounterGO")) {
    // The frame counter display found here takes the place of an assigned one, and this has to
    // happen before CalcFPS shows or hides it.
    if (auto* persist = counter->GetComponent<PersistAcrossScenes>()) fpsLog = persist->fpsHUD;
  }
  CalcSettings(QualityCounter);

  DefaultWhereZero("Options_ShadowSetting", 1);
  DefaultWhereZero("Options_FramesSetting", 1);
  DefaultWhereZero("Options_CrowdSettings", 3);
  DefaultWhereZero("Options_PropsSettings", 2);
  DefaultWhereZero("Options_RefSettings", 2);
  DefaultWhereZero("Options_FPSSettings", 1);

  ShadowCounter = Prefs::GetInt("Options_ShadowSetting");
  CalcShadows(ShadowCounter);
  // An unset music or sound key reads 0, which both methods take as ON.
  CalcMusic(Prefs::GetInt("Options_MusicSetting"));
  CalcSound(Prefs::GetInt("Options_SoundSetting"));
  SetLabel(Analytics_Text, eng::Analytics::CollectionEnabled() ? "ON" : "OFF");
  CalcFrames(Prefs::GetInt("Options_FramesSetting"));

  propsCounter = Prefs::GetInt("Options_PropsSettings");
  crowdCounter = Prefs::GetInt("Options_CrowdSettings");
  refCounter = Prefs::GetInt("Options_RefSettings");
  fpsCounter = Prefs::GetInt("Options_FPSSettings");
  postFXCounter = Prefs::GetInt("Options_PostFXSettings");

  if (InFightScene()) {
    // The arena component is looked for beside the round timer first and then anywhere in the
    // scene.
    const mma::Arena_Script* arena = RoundTimer_S ? RoundTimer_S->GetComponent<mma::Arena_Script>() : nullptr;
    if (!arena) arena = gameObject()->world().FindObjectOfType<mma::Arena_Script>();
    eng::GameObject* root = nullptr;
    if (arena) {
      // arenaInt is an index into this array, so the order of the entries is fixed by its values.
      // A new arena goes at the end, and the bound of 9 below has to grow with it.
      eng::GameObject* const roots[] = {arena->SmalArenaGO,   arena->MediumArenaGO, arena->BigArenaGO,
                                        arena->BigArenaHOFGO, arena->ViperArenaGO,  arena->ToroArenaGO,
                                        arena->RipperArenaGO, arena->MidArenaGO,    arena->XmassGO};
      if (arena->arenaInt >= 0 && arena->arenaInt < 9) root = roots[arena->arenaInt];
    }
    // With no arena or an index out of range, the crowd and props fields keep what was assigned to
    // them.
    if (root) {
      currentCrowd = eng::FindDeepChild(*root, "CROWD");
      currentLowCrowd = eng::FindDeepChild(*root, "LOW_POLY_CROWD");
      arenaProps = eng::FindDeepChild(*root, "_PROPS");
      current2DArenaCrowd = eng::FindDeepChild(*root, "2D_ARENA_CROWD");
    }
  }

  CalcPostFX(postFXCounter);
  CalcProps(propsCounter);
  CalcCrowd(crowdCounter);
  CalcRef(refCounter);
  CalcFPS(fpsCounter);
}

// Quality.
void AI_Options::CalcSettings(int value) {
  switch (value) {
    case 1:
      HIGH();
      break;
    case 2:
      Medium();
      break;
    case 3:
      Low();
      break;
    default:
      eng::Log::Info(kIncorrect);
  }
}

void AI_Options::HIGH() {
  SetLabel(QualityText, "HIGH");
  SetResolution(Prefs::GetInt("StartResultionX"), Prefs::GetInt("StartResultionY"));
}

// Each side is divided by 1.25 and cut to a whole number, so 1920 by 1080 becomes 1536 by 864.
void AI_Options::Medium() {
  SetLabel(QualityText, "MEDIUM");
  SetResolution(static_cast<int>(static_cast<float>(Prefs::GetInt("StartResultionX")) / 1.25f),
                static_cast<int>(static_cast<float>(Prefs::GetInt("StartResultionY")) / 1.25f));
}

void AI_Options::Low() {
  SetLabel(QualityText, "LOW");
  // Half of each side, rounded down by the integer division: 1920 by 1080 becomes 960 by 540.
  SetResolution(Prefs::GetInt("StartResultionX") / 2, Prefs::GetInt("StartResultionY") / 2);
}

// Shadows: the scene pairs the lights so that the label tells the truth.
void AI_Options::CalcShadows(int value) {
  switch (value) {
    case 1:
      SetLabel(Shadow_Text, "OFF");
      // Mainlight also marks a scene whose lights can be switched. Without it only the label
      // changes, even if NO_ShadowLight is assigned.
      if (Mainlight) {
        Show(Mainlight, true);
        Show(NO_ShadowLight, false);
      }
      break;
    case 2:
      SetLabel(Shadow_Text, "ON");
      if (Mainlight) {
        // Shadows on means Mainlight hidden and NO_ShadowLight shown. The pairing runs against the
        // names, so check the scene before swapping the two.
        Show(Mainlight, false);
        Show(NO_ShadowLight, true);
      }
      break;
    default:
      eng::Log::Info(kIncorrect);
  }
}

// The stored value acts as a mute flag: 0 plays and 1 mutes.
void AI_Options::CalcMusic(int value) {
  if (value != 0 && value != 1) {
    eng::Log::Info(kIncorrect);
    return;
  }
  // The music object is looked up on each call instead of being kept from an earlier one. The name
  // is that of an instantiated copy, suffix included, and when none is found the label still
  // changes.
  Music_SceneGO = gameObject()->world().Find("LoopSound(Clone)");
  SetLabel(Music_Text, value == 0 ? "ON" : "OFF");
  if (Music_SceneGO) {
    if (auto* music = Music_SceneGO->GetComponent<eng::AudioSource>()) music->mute = value == 1;
  }
}

// As with music, 0 is on and 1 is off, but this sets the listener's volume instead of muting one
// source.
void AI_Options::CalcSound(int value) {
  switch (value) {
    case 0:
      eng::AudioListener::SetVolume(1);
      SetLabel(Sound_Text, "ON");
      break;
    case 1:
      eng::AudioListener::SetVolume(0);
      SetLabel(Sound_Text, "OFF");
      break;
    default:
      eng::Log::Info(kIncorrect);
  }
}

// Every value other than 2 means 30 frames, so this setting has no invalid value to log.
void AI_Options::CalcFrames(int value) {
  if (value == 2) {
    FPS_60();
  } else {
    FPS_30();
  }
}

void AI_Options::FPS_60() {
  // The rate is written to the world, which is where targetFrameRate() reads it back.
  gameObject()->world().targetFrameRate = 60;
  SetLabel(framesText, "60FPS");
}

void AI_Options::FPS_30() {
  gameObject()->world().targetFrameRate = 30;
  SetLabel(framesText, "30FPS");
}

// Here 1 is off and 2 is on, which leaves 0 free to mean that the setting was never stored.
void AI_Options::CalcPostFX(int setting) {
  if (setting != 1 && setting != 2) {
    eng::Log::Info(kIncorrect);
    return;
  }
  SetLabel(postFXText, setting == 1 ? "OFF" : "ON");
  if (!InFightScene()) return;
  // The controller is looked for beside the round timer first and then on the object named
  // "Controller". If neither has one, the label is all that changes.
  const mma::Controller* controller = RoundTimer_S ? RoundTimer_S->GetComponent<mma::Controller>() : nullptr;
  if (!controller) {
    if (eng::GameObject* o = gameObject()->world().Find("Controller")) controller = o->GetComponent<mma::Controller>();
  }
  if (!controller) return;
  // Every camera is set, not just the one in use, so switching cameras during a fight keeps the
  // chosen effect.
  for (eng::GameObject* camObject : controller->allCams) {
    if (!camObject) continue;
    if (auto* camera = camObject->GetComponent<eng::Camera>()) camera->postEffects = setting == 2;
  }
}

// 1 hides the props and 2 shows them, both the arena's own and the additional ones.
void AI_Options::CalcProps(int value) {
  switch (value) {
    case 1:
      Low_Props();
      break;
    case 2:
      HIGH_Props();
      break;
    default:
      eng::Log::Info(kIncorrect);
  }
}

void AI_Options::HIGH_Props() {
  SetLabel(PropsText, "ON");
  if (!InFightScene()) return;
  Show(additionalProps, true);
  Show(arenaProps, true);
}

void AI_Options::Low_Props() {
  SetLabel(PropsText, "OFF");
  if (!InFightScene()) return;
  Show(additionalProps, false);
  Show(arenaProps, false);
}

// The crowd counts upwards from 1 for none to 3 for full. The button therefore goes from HIGH to
// OFF, then to LOW and back to HIGH.
void AI_Options::CalcCrowd(int value) {
  switch (value) {
    case 3:
      HIGH_Crowd();
      break;
    case 2:
      Medium_Crowd();
      break;
    case 1:
      Low_Crowd();
      break;
    default:
      eng::Log::Info(kIncorrect);
  }
}

// The full crowd and the low-poly one replace each other, so showing one goes with hiding the
// other.
void AI_Options::HIGH_Crowd() {
  SetLabel(CrowdText, "HIGH");
  if (!InFightScene()) return;
  Show(additionalStaff, true);
  Show(currentCrowd, true);
  Show(current2DArenaCrowd, true);
  Show(currentLowCrowd, false);
}

// The label reads LOW although this is the middle step. The flat crowd stays, and the low-poly
// crowd stands in for the full one.
void AI_Options::Medium_Crowd() {
  SetLabel(CrowdText, "LOW");
  if (!InFightScene()) return;
  Show(additionalStaff, false);
  Show(currentCrowd, false);
  Show(current2DArenaCrowd, true);
  Show(currentLowCrowd, true);
}

void AI_Options::Low_Crowd() {
  SetLabel(CrowdText, "OFF");
  if (!InFightScene()) return;
  Show(additionalStaff, false);
  Show(currentCrowd, false);
  Show(current2DArenaCrowd, false);
  Show(currentLowCrowd, false);
}

void AI_Options::CalcRef(int value) {
  switch (value) {
    case 1:
      RefOFF();
      break;
    case 2:
      RefON();
      break;
    default:
      eng::Log::Info(kIncorrect);
  }
}

void AI_Options::RefON() {
  SetLabel(RefText, "ON");
  // The referee is not shown directly, because the fight may forbid one; the routine checks that
  // first.
  if (InFightScene()) StartRoutine("CheckIfRefereeShouldExist", CheckIfRefereeShouldExist(0));
}

void AI_Options::RefOFF() {
  SetLabel(RefText, "OFF");
  if (InFightScene()) Show(referee, false);
}

// blockRef outranks the player's setting. Where it is set, the referee stays hidden and refHintBG
// appears, while the label set by RefON still reads ON. Without a director nothing is blocked.
eng::Routine AI_Options::CheckIfRefereeShouldExist(float waitSeconds) {
  co_await eng::Wait::Seconds(waitSeconds);
  const mma::StartScript* director = RoundTimer_S ? RoundTimer_S->GetComponent<mma::StartScript>() : nullptr;
  if (!director) director = gameObject()->world().FindObjectOfType<mma::StartScript>(true);
  if (director && director->blockRef) {
    Show(referee, false);
    Show(refHintBG, true);
  } else {
    if (Prefs::GetInt("Options_RefSettings") != 0) Show(referee, true);
    Show(refHintBG, false);
  }
}

// This switches the frame counter display; the frame rate itself belongs to CalcFrames.
void AI_Options::CalcFPS(int value) {
  switch (value) {
    case 1:
      FPS_OFF();
      break;
    case 2:
      FPS_ON();
      break;
    default:
      eng::Log::Info(kIncorrect);
  }
}

void AI_Options::FPS_ON() {
  SetLabel(fpsText, "ON");
  Show(fpsLog, true);
}

void AI_Options::FPS_OFF() {
  SetLabel(fpsText, "OFF");
  Show(fpsLog, false);
}

// Buttons.
void AI_Options::SetQuality() {
  QualityCounter = NextSettingValue(QualityCounter, 1, 3);
  CalcSettings(QualityCounter);
  Prefs::SetInt("Options_QualitySetting", QualityCounter);
}

void AI_Options::ShadowBtn() {
  ShadowCounter = NextSettingValue(ShadowCounter, 1, 2);
  Prefs::SetInt("Options_ShadowSetting", ShadowCounter);
  CalcShadows(ShadowCounter);
}

void AI_Options::FramesBtn() {
  // The current value comes from the preferences because Start does not load framesCounter. The
  // music and sound buttons do the same with their counters.
  framesCounter = NextSettingValue(Prefs::GetInt("Options_FramesSetting"), 1, 2);
  Prefs::SetInt("Options_FramesSetting", framesCounter);
  CalcFrames(framesCounter);
}

void AI_Options::CrowdBtn() {
  crowdCounter = NextSettingValue(crowdCounter, 1, 3);
  Prefs::SetInt("Options_CrowdSettings", crowdCounter);
  CalcCrowd(crowdCounter);
}

void AI_Options::PropsBtn() {
  propsCounter = NextSettingValue(propsCounter, 1, 2);
  Prefs::SetInt("Options_PropsSettings", propsCounter);
  CalcProps(propsCounter);
}

void AI_Options::RefBtn() {
  refCounter = NextSettingValue(refCounter, 1, 2);
  // The value must be stored before CalcRef, because the routine it can start reads this key.
  Prefs::SetInt("Options_RefSettings", refCounter);
  CalcRef(refCounter);
}

void AI_Options::FPSBtn() {
  fpsCounter = NextSettingValue(fpsCounter, 1, 2);
  Prefs::SetInt("Options_FPSSettings", fpsCounter);
  CalcFPS(fpsCounter);
}

void AI_Options::PostFXBtn() {
  postFXCounter = NextSettingValue(postFXCounter, 1, 2);
  Prefs::SetInt("Options_PostFXSettings", postFXCounter);
  CalcPostFX(postFXCounter);
}

void AI_Options::MusicBtn() {
  // The range starts at 0 here, so the button flips between 0 for on and 1 for off.
  MusicCounter = NextSettingValue(Prefs::GetInt("Options_MusicSetting"), 0, 1);
  Prefs::SetInt("Options_MusicSetting", MusicCounter);
  CalcMusic(MusicCounter);
}

void AI_Options::AnalyticsBtn() {
  eng::Analytics::SetCollectionEnabled(!eng::Analytics::CollectionEnabled());
  // The label is read back from the analytics service after the change, so it shows the state
  // actually in force. This class keeps no preference of its own for it.
  SetLabel(Analytics_Text, eng::Analytics::CollectionEnabled() ? "ON" : "OFF");
}

void AI_Options::Sound_Btn() {
  SoundCounter = NextSettingValue(Prefs::GetInt("Options_SoundSetting"), 0, 1);
  Prefs::SetInt("Options_SoundSetting", SoundCounter);
  CalcSound(SoundCounter);
}

// Without a round timer, as on a panel outside a fight, the time scale is left alone. With one,
// time stops unless the spawn script marks the fight as multiplayer.
void AI_Options::OpenUI() {
  Show(UI_Border, true);
  if (!RoundTimer_S) return;
  const auto* spawn = RoundTimer_S->GetComponent<mma::SpawnScript>();
  // An online fight is never paused.
  eng::Time::SetTimeScale(spawn && spawn->MultiplayerBool ? 1.0f : 0.0f);
}

void AI_Options::CloseUI() {
  // Time goes back to normal speed whether or not OpenUI stopped it, so any other time scale in
  // force is replaced too.
  eng::Time::SetTimeScale(1);
  Show(UI_Border, false);
}

// A developer button: it ends a round at once, online fights included, so only development
// builds have it.
void AI_Options::EndRound() {
  // In other builds the condition is false and the call does nothing, yet the method stays
  // registered, so a button bound to its name still finds it.
  if (kDevControls && RoundTimer_S) RoundTimer_S->SpeedTime = 300;
}

MMA_REGISTER_COMPONENT(AI_Options) {
  // These strings are the names under which the fields are reached from outside the code, so
  // renaming a member must leave its string unchanged or update whatever refers to it.
  b.Field("UI_Border", &AI_Options::UI_Border)
      .Field("Playing_Bool", &AI_Options::Playing_Bool)
      .Field("fpsLog", &AI_Options::fpsLog)
      .Field("postFXText", &AI_Options::postFXText)
      .Field("framesText", &AI_Options::framesText)
      .Field("fpsText", &AI_Options::fpsText)
      .Field("PropsText", &AI_Options::PropsText)
      .Field("QualityText", &AI_Options::QualityText)
      .Field("CrowdText", &AI_Options::CrowdText)
      .Field("RefText", &AI_Options::RefText)
      .Field("refHintBG", &AI_Options::refHintBG)
      .Field("currentCrowd", &AI_Options::currentCrowd)
      .Field("currentLowCrowd", &AI_Options::currentLowCrowd)
      .Field("current2DArenaCrowd", &AI_Options::current2DArenaCrowd)
      .Field("additionalProps", &AI_Options::additionalProps)
      .Field("arenaProps", &AI_Options::arenaProps)
      .Field("additionalStaff", &AI_Options::additionalStaff)
      .Field("referee", &AI_Options::referee)
      .Field("QualityCounter", &AI_Options::QualityCounter)
      .Field("AI_PlayerGO", &AI_Options::AI_PlayerGO)
      .Field("Music_Text", &AI_Options::Music_Text)
      .Field("MusicCounter", &AI_Options::MusicCounter)
      .Field("Music_SceneGO", &AI_Options::Music_SceneGO)
      .Field("Sound_Text", &AI_Options::Sound_Text)
      .Field("SoundCounter", &AI_Options::SoundCounter)
      .Field("Sound_SceneGO", &AI_Options::Sound_SceneGO)
      .Field("Analytics_Text", &AI_Options::Analytics_Text)
      .Field("Mainlight", &AI_Options::Mainlight)
      .Field("NO_ShadowLight", &AI_Options::NO_ShadowLight)
      .Field("Shadow_Text", &AI_Options::Shadow_Text)
      .Field("ShadowCounter", &AI_Options::ShadowCounter)
      .Field("propsCounter", &AI_Options::propsCounter)
      .Field("crowdCounter", &AI_Options::crowdCounter)
      .Field("refCounter", &AI_Options::refCounter)
      .Field("fpsCounter", &AI_Options::fpsCounter)
      .Field("postFXCounter", &AI_Options::postFXCounter)
      .Field("framesCounter", &AI_Options::framesCounter)
      .Field("RoundTimer_S", &AI_Options::RoundTimer_S);
  // The Calc methods apply a value without storing it, so a value passed in this way lasts only
  // until the panel next starts from the preferences.
  b.Method("CalcSettings", &AI_Options::CalcSettings)
      .Method("CalcShadows", &AI_Options::CalcShadows)
      .Method("CalcMusic", &AI_Options::CalcMusic)
      .Method("CalcSound", &AI_Options::CalcSound)
      .Method("CalcFrames", &AI_Options::CalcFrames)
      .Method("CalcPostFX", &AI_Options::CalcPostFX)
      .Method("CalcProps", &AI_Options::CalcProps)
      .Method("CalcCrowd", &AI_Options::CalcCrowd)
      .Method("CalcRef", &AI_Options::CalcRef)
      .Method("CalcFPS", &AI_Options::CalcFPS);
  // Calling one of these directly sets the label and the effect but leaves both the counter and
  // the stored setting behind, so the next button press continues from the old value.
  b.Method("HIGH", &AI_Options::HIGH)
      .Method("Medium", &AI_Options::Medium)
      .Method("Low", &AI_Options::Low)
      .Method("FPS_60", &AI_Options::FPS_60)
      .Method("FPS_30", &AI_Options::FPS_30)
      .Method("RefON", &AI_Options::RefON)
      .Method("RefOFF", &AI_Options::RefOFF)
      .Method("FPS_ON", &AI_Options::FPS_ON)
      .Method("FPS_OFF", &AI_Options::FPS_OFF)
      .Method("HIGH_Props", &AI_Options::HIGH_Props)
      .Method("Low_Props", &AI_Options::Low_Props)
      .Method("HIGH_Crowd", &AI_Options::HIGH_Crowd)
      .Method("Medium_Crowd", &AI_Options::Medium_Crowd)
      .Method("Low_Crowd", &AI_Options::Low_Crowd);
  // The setting buttons among these are the calls that also keep the player's choice.
  b.Method("SetQuality", &AI_Options::SetQuality)
      .Method("ShadowBtn", &AI_Options::ShadowBtn)
      .Method("FramesBtn", &AI_Options::FramesBtn)
      .Method("CrowdBtn", &AI_Options::CrowdBtn)
      .Method("PropsBtn", &AI_Options::PropsBtn)
      .Method("RefBtn", &AI_Options::RefBtn)
      .Method("FPSBtn", &AI_Options::FPSBtn)
      .Method("PostFXBtn", &AI_Options::PostFXBtn)
      .Method("MusicBtn", &AI_Options::MusicBtn)
      .Method("Sound_Btn", &AI_Options::Sound_Btn)
      .Method("AnalyticsBtn", &AI_Options::AnalyticsBtn)
      .Method("OpenUI", &AI_Options::OpenUI)
      .Method("CloseUI", &AI_Options::CloseUI)
      .Method("EndRound", &AI_Options::EndRound);
}
