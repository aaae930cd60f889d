#pragma once
// "RingPreview": a small fight scene of the window's own, to look at and test the front end before
// the real fight scene exists. A ring with its floor, apron, corner posts and three ropes a side,
// a crowd of simple shapes, two fighters on the shared fighter rig (Rigs/Fighter, or a rig made
// here when that template is missing) sparring with PreviewSparring, the referee at the back, a
// main camera at the ring side with a light above the ring, and a canvas with both fighters'
// names and life bars, a round clock, a pause button and the "Movement" joystick.
#include <string_view>

namespace eng {

class World;

constexpr std::string_view kRingPreviewScene = "RingPreview";

void BuildRingPreview(World& world);

}  // namespace eng
