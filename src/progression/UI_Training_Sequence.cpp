/*
 * Plays a list of frames by time and reports finished runs to a workout. Start loads the frames,
 * BlizzardFunc rewinds and starts playback, and Update advances it until DoneBool is set. In a
 * looping sequence the end of a run lowers the counters of TrainingP_Script and then the number on
 * SeqX, so those two follow the pace of the animation.
 */
#include "progression/UI_Training_Sequence.h"

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "progression/TrainingPoints.h"
#include "progression/UI_Timer.h"
#include "shell/UI_Sequence.h"

void UI_Training_Sequence::Start() {
  if (!SequenceFolder.empty()) {
    for (int i = 0; i < UI_Sequence::kMaxFrames; ++i) {
      const std::string name = UI_Sequence::FrameName(SequenceFolder, i);
      if (Used_Sprite_Bool) {
        // Even frames are looked up though not kept, because a gap at any number ends the
        // sequence. Seq0 to Seq5 leave Seq1, Seq3 and Seq5, added after sprites already in the
        // list.
        const eng::Sprite* s = eng::Sprites::Find(name);
        if (!s) break;
        if (i % 2 == 1) Sprite_List.push_back(s);
      } else {
        const eng::Texture* t = eng::Textures::Find(name);
        if (!t) break;
        BlizzardTexture.push_back(t);
      }
    }
  }
  if (SequenceOnStart) BlizzardFunc();
}

int UI_Training_Sequence::FrameCount() const {
  // Each mode is bounded by its own frames: a texture sequence has no sprites to count.
  return static_cast<int>(Used_Sprite_Bool ? Sprite_List.size() : BlizzardTexture.size());
}

// index must be below FrameCount(), which Update checks first.
void UI_Training_Sequence::ShowFrame(int index) {
  const auto i = static_cast<std::size_t>(index);
  if (Used_Sprite_Bool) {
    if (auto* image = GetComponent<eng::Image>()) {
      image->sprite = Sprite_List[i];
      image->SetEnabled(true);
    }
  } else if (UiMaterial) {
    UiMaterial->SetTexture(UiMaterial->mainTextureProperty, BlizzardTexture[i]);
  }
}

void UI_Training_Sequence::PlayBolt() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source || !LightningBoltSound) return;
  source->clip = LightningBoltSound;
  source->Play();
}

void UI_Training_Sequence::Update() {
  if (DoneBool) return;
  if (CounterInt < FrameCount()) {
    Timer += eng::Time::deltaTime();
    // A microsecond's grace: summed float frame times overshoot exact multiples.
    if (Timer > kFrameSeconds + 1e-6f) {
      ShowFrame(CounterInt);
      Timer = 0;
      ++CounterInt;
    }
    return;
  }
  // Reached on the update after the last frame was shown, or at once when there are no frames; a
  // looping sequence without frames thus still finishes its five runs.
  if (!LoopBool) {
    DoneBool = true;
    if (!Do_Not_Disable_It) gameObject()->SetActive(false);
    return;
  }
  ++LoopCounter;
  if (TrainingP_Script) {
    // Power goes through a method because its fifth run ends the workout; the others are plain
    // counters.
    if (PowerBool) TrainingP_Script->CalcPower();
    if (HealthBool) --TrainingP_Script->StepCounterHealth;
    if (StaminaBool) --TrainingP_Script->StepCounterStamina;
    if (SpeedBool) --TrainingP_Script->StepCounterSpeed;
    if (DefenceBool) --TrainingP_Script->StepCounterDefence;
  }
  // Leaves before the countdown and the sound, so SeqX goes from 5 down to 1 and not to 0.
  if (LoopCounter >= kRuns) {
    DoneBool = true;
    return;
  }
  CounterInt = 0;
  Timer = 0;
  if (SeqX) {
    --SeqX->Counter;
    SeqX->ShowCounter();
  }
  PlayBolt();
}

// Clears all playback state, so it also restarts a finished sequence. The sound here belongs to
// the first run; Update plays it for the later ones.
void UI_Training_Sequence::BlizzardFunc() {
  gameObject()->SetActive(true);
  Timer = 0;
  CounterInt = 0;
  LoopCounter = 0;
  DoneBool = false;
  if (!SequenceOnStart) PlayBolt();
}

MMA_REGISTER_COMPONENT(UI_Training_Sequence) {
  b.Field("SequenceFolder", &UI_Training_Sequence::SequenceFolder)
      .Field("Used_Sprite_Bool", &UI_Training_Sequence::Used_Sprite_Bool)
      .Field("Sprite_List", &UI_Training_Sequence::Sprite_List)
      .Field("UiMaterial", &UI_Training_Sequence::UiMaterial)
      .Field("LoopBool", &UI_Training_Sequence::LoopBool)
      .Field("SequenceOnStart", &UI_Training_Sequence::SequenceOnStart)
      .Field("Do_Not_Disable_It", &UI_Training_Sequence::Do_Not_Disable_It)
      .Field("PowerBool", &UI_Training_Sequence::PowerBool)
      .Field("HealthBool", &UI_Training_Sequence::HealthBool)
      .Field("StaminaBool", &UI_Training_Sequence::StaminaBool)
      .Field("SpeedBool", &UI_Training_Sequence::SpeedBool)
      .Field("DefenceBool", &UI_Training_Sequence::DefenceBool)
      .Field("TrainingP_Script", &UI_Training_Sequence::TrainingP_Script)
      .Field("SeqX", &UI_Training_Sequence::SeqX)
      .Field("LightningBoltSound", &UI_Training_Sequence::LightningBoltSound);
  b.Method("BlizzardFunc", &UI_Training_Sequence::BlizzardFunc);
}
