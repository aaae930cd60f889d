#pragma once
// Pictures for the textures and sprites that content names: assets/Textures/<name>.png and
// assets/Sprites/<name>.png, read once and kept as OpenGL textures for the life of the window.
// Where there is no picture (no art yet), a texture stands in as a flat tint taken from the colour
// word in its name ("Shorts Red", "Skin Tan"), white when it names none.
#include <string_view>
#include <unordered_map>

#include "platform/Math.h"

namespace eng {

struct Texture;
struct Sprite;

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The OpenGL texture of a texture or sprite; 0 when it has no picture.
  unsigned Get(const Texture* texture);
  unsigned Get(const Sprite* sprite);
  // What a texture without a picture is drawn with.
  Color Tint(const Texture* texture);
  // Frees every OpenGL texture (the context is about to go).
  void Clear();

  // The colour of the last colour word in a resource name; false when it has none.
  static bool StandInColor(std::string_view name, Color& out);

 private:
  struct Entry {
    unsigned id = 0;
    Color tint{1, 1, 1, 1};
  };
  Entry Load(std::string_view folder, std::string_view name);

  std::unordered_map<const void*, Entry> entries_;
};

}  // namespace eng
