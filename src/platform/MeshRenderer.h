#pragma once
// A renderer of a rigid mesh (props, hair and beard pieces, boards).
#include "platform/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
  MMA_COMPONENT(MeshRenderer)
};

}  // namespace eng
