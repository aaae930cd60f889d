/*
 * Replays the frame's commands in their order on an ImGui draw list, so later ones cover earlier
 * ones. Positions arrive with y counted upward from the bottom and are flipped and scaled here.
 * Text and caret go through the same layout routine, which is what puts the caret at the end of
 * the drawn words. Clip commands must come in pairs, and text commands must point to strings that
 * are still alive.
 */
#include "window/UiRenderer.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "window/TextureCache.h"

namespace eng {

namespace {
ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Clamp01(c.a))); }

// The rectangle's top-left and bottom-right corners in window pixels (y downward).
void Corners(const Rect& r, float scale, float screenHeight, ImVec2& a, ImVec2& b) {
  // At scale 2 and height 600, a rectangle from y 100 to 150 runs from pixel 900 down to 1000.
  a = ImVec2(r.x * scale, (screenHeight - r.yMax()) * scale);
  b = ImVec2(r.xMax() * scale, (screenHeight - r.y) * scale);
}

// Draws text centred line by line inside [a, b]; returns the end of the last line drawn, for a caret.
ImVec2 CenteredText(ImDrawList& list, ImFont& font, float size, const ImVec2& a, const ImVec2& b, ImU32 color,
                    const char* begin, const char* end) {
  const float width = std::max(b.x - a.x, 1.0f);
  const float scale = size / font.FontSize;
  // The first pass only counts lines. It must wrap and skip blanks exactly as the second does, or
  // the block would sit off centre.
  int lines = 0;
  for (const char* s = begin; s < end; ++lines) {
    const char* e = font.CalcWordWrapPositionA(scale, s, end, width);
    // When not even one character fits, the wrapper returns its start; stepping on by one keeps
    // the loop from standing still.
    if (e == s) ++e;
    s = e;
    while (s < end && (*s == ' ' || *s == '\n')) ++s;
  }
  // An empty text counts as one line, so the caret of an empty field is centred too.
  lines = std::max(lines, 1);
  const float lineHeight = size;
  // Two lines of size 20 in a box 100 high start 30 below its top.
  float y = a.y + ((b.y - a.y) - lineHeight * static_cast<float>(lines)) * 0.5f;
  ImVec2 caret((a.x + b.x) * 0.5f, y);
  for (const char* s = begin; s < end;) {
    const char* e = font.CalcWordWrapPositionA(scale, s, end, width);
    if (e == s) ++e;
    // Blanks at the line's end are left out of the width, as they would push the visible words to
    // the left.
    const char* lineEnd = e;
    while (lineEnd > s && (lineEnd[-1] == ' ' || lineEnd[-1] == '\n')) --lineEnd;
    const float w = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, lineEnd).x;
    const float x = (a.x + b.x - w) * 0.5f;
    list.AddText(&font, size, ImVec2(x, y), color, s, lineEnd);
    caret = ImVec2(x + w, y);
    y += lineHeight;
    s = e;
    while (s < end && (*s == ' ' || *s == '\n')) ++s;
  }
  return caret;
}
}  // namespace

void UiRenderer::Draw(const std::vector<UiDraw>& draws, ImDrawList& list, ImFont& font, TextureCache& textures,
                      float scale, float screenHeight, double time) {
  for (const UiDraw& d : draws) {
    ImVec2 a, b;
    switch (d.kind) {
      case UiDraw::Kind::Rect: {
        Corners(d.rect, scale, screenHeight, a, b);
        // No sprite and a sprite without a picture both give 0 and end as a plain filled
        // rectangle.
        const unsigned tex = textures.Get(d.sprite);
        if (tex) {
          // Picture rows run top-down; uv.y counts from the bottom like the layout.
          const ImVec2 uv0(d.uv.x, 1.0f - d.uv.yMax()), uv1(d.uv.xMax(), 1.0f - d.uv.y);
          list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)), a, b, uv0, uv1,
                        ToImColor(d.color));
        } else {
          list.AddRectFilled(a, b, ToImColor(d.color));
        }
        break;
      }
      case UiDraw::Kind::Circle:
        // For circles the rectangle holds the centre in x and y and the radius in width.
        list.AddCircleFilled(ImVec2(d.rect.x * scale, (screenHeight - d.rect.y) * scale), d.rect.width * scale,
                             ToImColor(d.color), 32);
        break;
      case UiDraw::Kind::Text:
      case UiDraw::Kind::Caret: {
        Corners(d.rect, scale, screenHeight, a, b);
        const float size = std::max(d.fontSize, 1.0f) * scale;
        const char* begin = d.text->data();
        const char* end = begin + d.text->size();
        if (d.kind == UiDraw::Kind::Text) {
          if (d.shadow) {
            // The shadow is drawn first and lies under the text, shifted by 6% of its size: 3
            // pixels at size 50, never less than one.
            const float off = std::max(1.0f, size * 0.06f);
            const Color s{0, 0, 0, d.color.a * 0.75f};
            CenteredText(list, font, size, ImVec2(a.x + off, a.y + off), ImVec2(b.x + off, b.y + off), ToImColor(s),
                         begin, end);
          }
          // The caret is shown for the first 0.6 of each second.
          CenteredText(list, font, size, a, b, ToImColor(d.color), begin, end);
        } else if (std::fmod(time, 1.0) < 0.6) {
          // Measured without drawing: an invisible pass gives where the text ends.
          const ImVec2 at = CenteredText(list, font, size, a, b, 0, begin, end);
          list.AddRectFilled(ImVec2(at.x + 1, at.y), ImVec2(at.x + 1 + std::max(1.0f, size * 0.08f), at.y + size),
                             ToImColor(d.color));
        }
        break;
      }
      case UiDraw::Kind::PushClip:
        Corners(d.rect, scale, screenHeight, a, b);
        // The last argument intersects with the clip already in force, so a nested view can't draw
        // outside its outer one.
        list.PushClipRect(a, b, true);
        break;
      case UiDraw::Kind::PopClip:
        list.PopClipRect();
        break;
    }
  }
}

}  // namespace eng
