#pragma once
// A one-shot frame sequence on its own image: one frame every 0.05 s, staying on the last.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

class SequenzScript : public eng::Component {
  MMA_COMPONENT(SequenzScript)

  eng::Image* SequenceImg = nullptr;
  std::vector<const eng::Sprite*> Sequenz;
  int SequenzCounter = 0;

  void Start() override;

 private:
  eng::Routine Play();
};
