#pragma once
// The runner's --window mode: the game in a GameWindow. It steps the world in 1/60 s steps of game
// time following the wall clock (at most four steps a frame, so a slow machine slows the game
// instead of piling up), draws once per loop and waits for the display. With --fps it draws
// unthrottled, one game step per drawn frame, prints the frame rate every second and an average
// at the end. It stops when the window closes, the game quits, or after --seconds of game time. A
// scene with neither a camera nor a canvas (the engine's Demo) is refused with exit code 2.
#include <functional>

namespace app {
struct RunnerOptions;
struct JourneyFrames;
}
namespace eng {
class World;
}

namespace eng {

int RunWindowed(World& world, const app::RunnerOptions& options);
// A journey in the window: each of its frames is one game step, drawn.
int WalkWindowed(World& world, const app::RunnerOptions& options,
                 const std::function<int(const app::JourneyFrames&)>& walk);

}  // namespace eng
