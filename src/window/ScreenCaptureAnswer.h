#pragma once
// Answers the game's screen-capture request (platform/ScreenCapture.h) after a drawn frame: the
// frame is drawn once more with every camera's background in a key colour, read back, and the
// key colour becomes transparent; the PNG is written to a side file and moved into place whole.
namespace eng {

class GameWindow;
class PngImage;
class World;

void AnswerScreenCapture(GameWindow& window, World& world);
// The key colour's pixels become fully transparent (tests).
void KeyOutBackground(PngImage& shot);

}  // namespace eng
