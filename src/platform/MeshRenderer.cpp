/*
 * Registers the rigid mesh renderer, adding only its Renderer base.
 */
#include "platform/MeshRenderer.h"

namespace eng {

MMA_REGISTER_COMPONENT(MeshRenderer) { b.Base<Renderer>(); }

}  // namespace eng
