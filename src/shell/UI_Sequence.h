#pragma once
// A frame-sequence player for interface images: the frames come from the packaged images
// "<folder>/Seq0", "<folder>/Seq1", ... up to the first missing one (blanks in the folder name
// read as "_"; a thousand at most), or from the layout. BlizzardFunc (re)starts it: one frame every
// 0.045 s (0.1 s for a layout's frames), then round again, or hidden, or held on the last frame.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Image;
class Material;
struct AudioClip;
struct Sprite;
}  // namespace eng

class UI_Sequence : public eng::Component {
  MMA_COMPONENT(UI_Sequence)

  static constexpr int kMaxFrames = 1000;

  bool SequenceOnStart = false;  // starts by itself when its object is created
  std::vector<const eng::Sprite*> Sprite_List;
  eng::Material* UiMaterial = nullptr;  // not used
  const eng::AudioClip* LightningBoltSound = nullptr;
  int CounterInt = 0;  // the next frame
  float Timer = 0;     // seconds since the last frame
  bool Do_Not_Disable_It = false;
  std::string SequenceFolder;
  bool LoopBool = false;
  bool DontLoadResources = false;
  eng::Image* ThisImg = nullptr;
  std::vector<eng::GameObject*> maps;  // not used
  int MaxCounter = 0;                  // not used
  eng::Color StartColor{};             // not used
  int counterInt = 0;                  // not used

  void Awake() override;
  void Update() override;
  void BlizzardFunc();
  void PlayLightingBoltSound();

  // The packaged frame names of a folder: "<folder with blanks as _>/Seq<i>".
  static std::string FrameName(const std::string& folder, int index);
};
