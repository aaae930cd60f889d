#pragma once
// One training animation of the ticket workout: a frame sequence, one frame every 0.05 s. With
// LoopBool it runs five times; each finished run counts down the workout's counters its flags name
// (the Power flag ends the workout after the fifth) and the countdown number SeqX. Without LoopBool
// it plays once and hides itself unless Do_Not_Disable_It.
//
// Frames come from SequenceFolder, the packaged images "<folder>/Seq0", "<folder>/Seq1", ... up to
// the first missing one: sprite mode takes every second of them (Seq1, Seq3, ...) for the image on
// this object, texture mode every one as the main texture of UiMaterial.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Material;
struct AudioClip;
struct Sprite;
struct Texture;
}  // namespace eng
class TrainingPoints;
class UI_Timer;

class UI_Training_Sequence : public eng::Component {
  MMA_COMPONENT(UI_Training_Sequence)

  static constexpr int kRuns = 5;
  static constexpr float kFrameSeconds = 0.05f;

  std::string SequenceFolder;
  bool Used_Sprite_Bool = true;
  std::vector<const eng::Sprite*> Sprite_List;
  std::vector<const eng::Texture*> BlizzardTexture;
  eng::Material* UiMaterial = nullptr;
  int CounterInt = 0;
  float Timer = 0;
  bool LoopBool = false;
  int LoopCounter = 0;
  bool DoneBool = false;
  bool SequenceOnStart = false;
  bool Do_Not_Disable_It = false;
  bool PowerBool = false;
  bool HealthBool = false;
  bool StaminaBool = false;
  bool SpeedBool = false;
  bool DefenceBool = false;
  TrainingPoints* TrainingP_Script = nullptr;
  UI_Timer* SeqX = nullptr;
  const eng::AudioClip* LightningBoltSound = nullptr;

  void Start() override;
  void Update() override;
  void BlizzardFunc();

 private:
  void ShowFrame(int index);
  void PlayBolt();
  int FrameCount() const;
};
