#pragma once
// Puts the interface commands of a frame (WidgetPainter) on Dear ImGui's background draw list, so
// they draw over the 3D view and under the debug console: screen units become window pixels by the
// window's scale, texts use the interface font scaled to each text's size, word-wrapped to the
// rectangle and centred line by line.
#include <vector>

#include "window/WidgetPainter.h"

struct ImDrawList;
struct ImFont;

namespace eng {

class TextureCache;

class UiRenderer {
 public:
  // scale: window pixels per screen unit; screenHeight: the height in screen units.
  void Draw(const std::vector<UiDraw>& draws, ImDrawList& list, ImFont& font, TextureCache& textures, float scale,
            float screenHeight, double time);
};

}  // namespace eng
