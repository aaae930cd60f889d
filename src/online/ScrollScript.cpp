/*
 * Runs the lobby's event strip from the scroll bar's value. Awake restores the opened tiles, fills
 * the texts and works out each tile's bar position; after that Update turns touches into
 * DraggingBool and Tick does the rest. HighlightPass keeps two indexes: Samecounter is the tile
 * the bar is nearest and the target of the glide, oldInt is the tile it last raised and the one a
 * click starts. UnlockStage writes the entries that the next Awake reads back.
 */
#include "online/ScrollScript.h"

#include <algorithm>
#include <string>

#include "modes/LoadLevel.h"
#include "online/OnlineEvents.h"
#include "online/StageUnlock.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/ScrollRect.h"
#include "platform/Scrollbar.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "progression/GlobalGoldScript.h"
#include "shell/PlaySingleAudio.h"

using eng::Prefs;
using eng::SaveFiles;

namespace {

constexpr float kLockFadeSeconds = 4.0f;
// Has to stay longer than the fade, so that the panel is switched off only after it has become
// transparent.
constexpr float kLockRemoveSeconds = 4.1f;
constexpr float kShowBigDelay = 0.5f;

eng::GameObject* Child(eng::GameObject* parent, std::string_view name) {
  return parent ? eng::FindDeepChild(*parent, name) : nullptr;
}

void Play(PlaySingleAudio* sound) {
  if (sound) sound->SucessSound();
}

void PlayOn(eng::GameObject* o) {
  if (o) Play(o->GetComponent<PlaySingleAudio>());
}

// Awake and UnlockStage both build the entry name here, so what one writes the other finds; tile 3
// is stored under "?tag=3".
std::string Entry(int k) { return std::string(ScrollScript::kUnlockedFile) + "?tag=" + std::to_string(k); }

void Fill(const std::vector<eng::Text*>& texts, const std::vector<int>& values) {
  // Stops at the shorter of the two, so an event list left empty keeps the texts as the scene set
  // them.
  for (size_t i = 0; i < texts.size() && i < values.size(); ++i) {
    if (texts[i]) texts[i]->text = std::to_string(values[i]);
  }
}

// An index outside the list, or an empty list, reads as 0.
int At(const std::vector<int>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : 0;
}

}  // namespace

void ScrollScript::Awake() {
  const online::OnlineEvents& events = online::EventTable();
  XP_Requirement_Int = events.XP_Requirement_Int;
  XP_Reward_Int = events.XP_Reward_Int;
  Gold_Prices_Int = events.Gold_Prices_Int;
  EntyFee_Int = events.EntyFee_Int;
  Abillity_Int = events.Abillity_Int;

  if (SaveFiles::Exists(kUnlockedFile)) {
    for (size_t i = 0; i < unlockableStages.size(); ++i) {
      eng::GameObject* tile = unlockableStages[i];
      if (!tile) continue;
      const std::string entry = Entry(static_cast<int>(i));
      if (!SaveFiles::Exists(entry)) continue;
      // The entry is filed by index but holds the tile's name, and both have to agree: if another
      // tile now sits at this index, it stays locked.
      if (SaveFiles::LoadString(entry) == tile->name) {
        unlockedStages.push_back(tile);
        if (auto* mark = tile->GetComponent<StageUnlock>()) mark->isUnlocked = true;
        ShowUnlocked(tile);
        eng::Log::Info("Stage " + tile->name + " exists in file!");
      } else {
        eng::Log::Info("Stage " + tile->name + " does not exist in file!");
      }
    }
  }
  Fill(XPRequrementText, XP_Requirement_Int);
  Fill(EntyFee, EntyFee_Int);
  Fill(GoldPrice, Gold_Prices_Int);
  Fill(XPReward, XP_Reward_Int);
  Fill(AbillityPoints, Abillity_Int);

  const size_t tiles = ScrollrectObjects.size();
  // Eight tiles give a step of 1/7, about 0.143, with positions from 0 to 1. A single tile gets 0
  // instead of a division by zero. kHalfStep is a fixed figure for eight tiles and does not follow
  // this value.
  StepLength = tiles > 1 ? 1.0f / static_cast<float>(tiles - 1) : 0.0f;
  ALL_Pos.assign(tiles, 0.0f);
  for (size_t i = 0; i < tiles; ++i) ALL_Pos[i] = StepLength * static_cast<float>(i);
  PositionOnStoredEvent();
  StartRoutine("DelayShowBig", DelayShowBig());
}

void ScrollScript::Update() {
  // Touches are taken in order, so with several fingers the last one that began, moved or ended
  // decides; a resting finger leaves DraggingBool as it was.
  for (int i = 0; i < eng::Input::touchCount(); ++i) {
    switch (eng::Input::GetTouch(i).phase) {
      case eng::TouchPhase::Began:
      case eng::TouchPhase::Ended:
        DraggingBool = false;
        break;
      case eng::TouchPhase::Moved:
        DraggingBool = true;
        TimerF = 0;
        // The glide after this drag starts from rest; a velocity left over would carry the bar
        // past the highlighted tile into the next one.
        speedF = 0;
        break;
      default:
        break;
    }
  }
  Tick(eng::Time::deltaTime());
}

void ScrollScript::Tick(float dt) {
  if (DraggingBool) {
    HighlightPass();
    TimerF = 0;
  } else {
    TimerF += dt;
    // Runs before the glide so that Samecounter already names the tile nearest the bar's present
    // value.
    HighlightPass();
    // The comparison is strict: with frames of 0.25 s after a drag, TimerF reaches 0.75 on the
    // third frame and the glide starts on the fourth.
    if (TimerF > kSnapAfter && Samecounter >= 0 && Samecounter < static_cast<int>(ALL_Pos.size())) {
      // kSnapAfter is used twice, as the wait before the glide and as its smoothing time, so
      // changing it alters both.
      SetBar(eng::SmoothDampF(barValue(), ALL_Pos[static_cast<size_t>(Samecounter)], speedF, kSnapAfter, dt));
    }
  }
  // The bar is the master: whatever else moves the strip is overwritten here on the next frame.
  if (strip) strip->SetHorizontalNormalizedPosition(barValue());
}

void ScrollScript::HighlightPass() {
  const float bar = barValue();
  for (size_t i = 0; i < ScrollrectObjects.size() && i < ALL_Pos.size(); ++i) {
    const float d = ALL_Pos[i] - bar;
    const int tile = static_cast<int>(i);
    // With eight tiles and the bar at 0.3, tile 2 at about 0.286 is 0.014 away and is chosen,
    // while tile 3 at about 0.429 is outside the window. When no tile is inside, Samecounter keeps
    // its last value.
    if (-kHalfStep < d && d < kHalfStep) {
      Samecounter = tile;
      // A tile is raised only when the highlight moves to it, while tiles outside the window are
      // lowered on every pass.
      if (tile != oldInt) {
        SetBig(tile, true);
        oldInt = tile;
      }
    } else {
      SetBig(tile, false);
    }
  }
}

float ScrollScript::barValue() const {
  const auto* bar = GetComponent<eng::Scrollbar>();
  return bar ? bar->value() : 0.0f;
}

void ScrollScript::SetBar(float value) {
  if (auto* bar = GetComponent<eng::Scrollbar>()) bar->SetValue(value);
}

void ScrollScript::SetBig(int tile, bool big) {
  if (tile < 0 || tile >= static_cast<int>(ScrollrectObjects.size()) || !ScrollrectObjects[static_cast<size_t>(tile)]) return;
  if (auto* anim = ScrollrectObjects[static_cast<size_t>(tile)]->GetComponent<eng::Animator>()) anim->SetBool("BigBool", big);
}

void ScrollScript::PositionOnStoredEvent() {
  // Without tiles the index below would come out as -1.
  if (ALL_Pos.empty()) return;
  // A stored value outside the strip (an older or edited store) opens on the nearest end.
  const int event = std::min(online::ClampEvent(Prefs::GetInt("MultiplayerEvent")), static_cast<int>(ALL_Pos.size()) - 1);
  SetBar(ALL_Pos[static_cast<size_t>(event)]);
  // Needed because HighlightPass skips the tile that oldInt already names: at opening oldInt is 0,
  // so a stored event 0 would never be raised by the pass.
  SetBig(event, true);
  // Counts as a drag so that Tick holds TimerF at 0 and no glide starts until a touch clears the
  // flag.
  DraggingBool = true;
  if (strip) strip->SetHorizontalNormalizedPosition(barValue());
}

eng::Routine ScrollScript::DelayShowBig() {
  co_await eng::Wait::Seconds(kShowBigDelay);
  // Any movement of the bar during the wait is undone here, as the bar returns to the stored
  // event.
  PositionOnStoredEvent();
}

void ScrollScript::ShowAgain() {
  // Lowers every tile first, since PositionOnStoredEvent only raises one.
  for (size_t i = 0; i < ScrollrectObjects.size(); ++i) SetBig(static_cast<int>(i), false);
  PositionOnStoredEvent();
  StartRoutine("DelayShowBig", DelayShowBig());
}

// The finished look of an open tile, reached at once; UnlockStage arrives at the same state with
// sound and a fade.
void ScrollScript::ShowUnlocked(eng::GameObject* tile) {
  Show(Child(tile, "XP_RequiredPanel"), false);
  Show(Child(tile, "Button"), true);
}

void ScrollScript::UnlockStage(int k) {
  const int experience = Prefs::GetInt("Experience");
  // A bad index or an empty slot returns in silence; the denied sound is kept for too little
  // experience.
  if (k < 0 || k >= static_cast<int>(unlockableStages.size()) || !unlockableStages[static_cast<size_t>(k)]) return;
  // With a requirement of 500, 500 experience is refused and 501 opens the tile.
  if (experience <= At(XP_Requirement_Int, k)) {
    Play(deniedSound);
    return;
  }
  eng::GameObject* tile = unlockableStages[static_cast<size_t>(k)];
  eng::GameObject* panel = Child(tile, "XP_RequiredPanel");
  if (panel) {
    if (auto* source = panel->GetComponent<eng::AudioSource>()) source->Play();
  }
  Show(Child(tile, "Button"), true);
  if (auto* mark = tile->GetComponent<StageUnlock>()) mark->isUnlocked = true;
  // Logo and text are hidden at once because FadeLock changes only the panel's own image and they
  // would stay at full strength over it.
  Show(Child(panel, "XPLogo"), false);
  Show(Child(panel, "XP_RequiredText"), false);
  if (panel) {
    // Two separate routines: a panel without an image ends FadeLock immediately, but RemoveLock
    // still switches it off.
    StartRoutine(FadeLock(panel));
    StartRoutine(RemoveLock(panel));
  }
  eng::Log::Info("Stage " + std::to_string(k) + " in " + tile->name + " Unlocked!");
  if (!SaveFiles::Exists(Entry(k))) SaveFiles::Save(Entry(k), tile->name);
}

// The lock dissolves as its picture fades out.
eng::Routine ScrollScript::FadeLock(eng::GameObject* panel) {
  auto* image = panel->GetComponent<eng::Image>();
  if (!image) co_return;
  // Fades from the alpha the panel starts with: from 0.8, one second in gives 0.8 * 0.75 = 0.6.
  const float from = image->color.a;
  for (float t = 0; t < kLockFadeSeconds;) {
    co_await eng::Wait::NextFrame();
    t += eng::Time::deltaTime();
    // The clamp makes the last step land on exactly 0 even when the frame overshoots four seconds.
    image->color.a = from * (1.0f - eng::Clamp01(t / kLockFadeSeconds));
  }
}

eng::Routine ScrollScript::RemoveLock(eng::GameObject* panel) {
  co_await eng::Wait::Seconds(kLockRemoveSeconds);
  panel->SetActive(false);
}

void ScrollScript::TEST_LoadLevelIfClicked() {
  if (oldInt < 0 || oldInt >= static_cast<int>(ScrollrectObjects.size())) return;
  eng::GameObject* tile = ScrollrectObjects[static_cast<size_t>(oldInt)];
  const auto* anim = tile ? tile->GetComponent<eng::Animator>() : nullptr;
  // oldInt keeps its value after its tile is lowered, so the animator is asked whether the tile is
  // still raised.
  if (!anim || !anim->GetBool("BigBool")) return;
  const int fee = At(EntyFee_Int, oldInt);
  // Energy is only tested here; this method does not take any.
  if (Prefs::GetInt("Gold") < fee || Prefs::GetInt("Multiplayer_FightEnergy") < 1) {
    PlayOn(BeepSoundGO);
    return;
  }
  PlayOn(BtnClickGo);
  // PositionOnStoredEvent reads this back, so the lobby next opens on the event just started.
  Prefs::SetInt("MultiplayerEvent", oldInt);
  // Adds the event's index to a sum while the next line counts starts: event 2 followed by event 5
  // adds 7 to the one and 2 to the other.
  Prefs::AddInt("MultiplayerEvent_diffuculty", oldInt);
  Prefs::AddInt("MultiplayerEvent_Started", 1);
  // The field has the same name as the class, so the leading :: is needed to reach the type. The
  // fee is taken by exactly one of the two branches.
  if (auto* gold = GlobalGoldScript ? GlobalGoldScript->GetComponent<::GlobalGoldScript>() : nullptr) {
    gold->CalcGold(fee);
  } else {
    Prefs::SetInt("Gold", Prefs::GetInt("Gold") - fee);
  }
  // This and the values above are stored before the load is requested, so they are in place for
  // whatever reads them next.
  Prefs::SetInt("Send_Multiplayer", 1);
  if (auto* load = GetComponent<LoadLevel>()) load->LoadLevelFunc("EmptyScene");
}

MMA_REGISTER_COMPONENT(ScrollScript) {
  // unlockedStages and the event number lists are not registered; Awake fills them.
  b.Field("deniedSound", &ScrollScript::deniedSound)
      .Field("BtnClickGo", &ScrollScript::BtnClickGo)
      .Field("XPRequrementText", &ScrollScript::XPRequrementText)
      .Field("EntyFee", &ScrollScript::EntyFee)
      .Field("GoldPrice", &ScrollScript::GoldPrice)
      .Field("XPReward", &ScrollScript::XPReward)
      .Field("AbillityPoints", &ScrollScript::AbillityPoints)
      .Field("unlockableStages", &ScrollScript::unlockableStages)
      .Field("ScrollrectObjects", &ScrollScript::ScrollrectObjects)
      .Field("GlobalGoldScript", &ScrollScript::GlobalGoldScript)
      .Field("BeepSoundGO", &ScrollScript::BeepSoundGO)
      .Field("strip", &ScrollScript::strip);
  b.Method("UnlockStage", &ScrollScript::UnlockStage)
      .Method("TEST_LoadLevelIfClicked", &ScrollScript::TEST_LoadLevelIfClicked)
      .Method("ShowAgain", &ScrollScript::ShowAgain);
}
