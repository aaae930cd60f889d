#include "match/ChangeShader.h"

namespace mma {

MMA_REGISTER_COMPONENT(ChangeShader) {}

}  // namespace mma
