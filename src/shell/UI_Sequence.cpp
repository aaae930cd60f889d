/*
 * Collects the frames once in Awake, then steps through them in Update on scaled frame time.
 * CounterInt and Timer hold the whole playing position, so BlizzardFunc restarts a sequence by
 * clearing both. The component's enabled flag gates the stepping: Awake clears it unless the
 * sequence starts by itself, and BlizzardFunc sets it.
 */
#include "shell/UI_Sequence.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

std::string UI_Sequence::FrameName(const std::string& folder, int index) {
  return folder + "/Seq" + std::to_string(index);
}

void UI_Sequence::Awake() {
  // Must come before the loading loop, because FrameName joins the folder as it stands and
  // replaces no blanks itself.
  std::replace(SequenceFolder.begin(), SequenceFolder.end(), ' ', '_');
  ThisImg = GetComponent<eng::Image>();
  if (!DontLoadResources) {
    for (int i = 0; i < kMaxFrames; ++i) {
      const eng::Sprite* frame = eng::Sprites::Find(FrameName(SequenceFolder, i));
      if (!frame) break;
      Sprite_List.push_back(frame);
    }
  }
  if (SequenceOnStart) {
    BlizzardFunc();
  } else {
    SetEnabled(false);  // the per-frame work waits for BlizzardFunc
  }
}

void UI_Sequence::BlizzardFunc() {
  // A finished sequence may have hidden its own object, so a restart has to show it again before
  // anything can play.
  gameObject()->SetActive(true);
  CounterInt = 0;
  Timer = 0;
  // A sequence that starts by itself stays silent; the sound belongs to those started by a call.
  if (!SequenceOnStart) PlayLightingBoltSound();
  SetEnabled(true);
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger("Clicked");
}

void UI_Sequence::PlayLightingBoltSound() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source) return;
  source->clip = LightningBoltSound;
  source->Play();
}

void UI_Sequence::Update() {
  Timer += eng::Time::deltaTime();
  const int count = static_cast<int>(Sprite_List.size());
  if (CounterInt < count) {
    // Summed float frame times overshoot exact multiples (three 1/30 s steps pass 0.1 s): a
    // microsecond's grace keeps "more than a period" true to the clock.
    const float period = DontLoadResources ? 0.1f : 0.045f;
    if (Timer > period + 1e-6f) {
      if (ThisImg) {
        ThisImg->sprite = Sprite_List[static_cast<size_t>(CounterInt)];
        ThisImg->SetEnabled(true);
      }
      ++CounterInt;
      // The excess over the period is dropped, so real spacing rounds up to whole updates: at 60
      // updates a second, 0.045 s becomes three updates, or 0.05 s.
      Timer = 0;
    }
    return;
  }
  // Reached one update after the last frame was shown, or at once when the list is empty. With
  // neither flag set the object hides itself; with Do_Not_Disable_It alone the last frame stays.
  if (LoopBool) {
    CounterInt = 0;
    Timer = 0;
  } else if (!Do_Not_Disable_It) {
    gameObject()->SetActive(false);
  }
}

MMA_REGISTER_COMPONENT(UI_Sequence) {
  b.Field("SequenceOnStart", &UI_Sequence::SequenceOnStart)
      .Field("Sprite_List", &UI_Sequence::Sprite_List)
      .Field("UiMaterial", &UI_Sequence::UiMaterial)
      .Field("LightningBoltSound", &UI_Sequence::LightningBoltSound)
      .Field("CounterInt", &UI_Sequence::CounterInt)
      .Field("Timer", &UI_Sequence::Timer)
      .Field("Do_Not_Disable_It", &UI_Sequence::Do_Not_Disable_It)
      .Field("SequenceFolder", &UI_Sequence::SequenceFolder)
      .Field("LoopBool", &UI_Sequence::LoopBool)
      .Field("DontLoadResources", &UI_Sequence::DontLoadResources)
      .Field("maps", &UI_Sequence::maps)
      .Field("MaxCounter", &UI_Sequence::MaxCounter)
      .Field("StartColor", &UI_Sequence::StartColor)
      .Field("counterInt", &UI_Sequence::counterInt);
  b.Method("BlizzardFunc", &UI_Sequence::BlizzardFunc).Method("PlayLightingBoltSound", &UI_Sequence::PlayLightingBoltSound);
}
