#include "match/DistanceCheck.h"

namespace mma {

MMA_REGISTER_COMPONENT(DistanceCheck) {}

}  // namespace mma
