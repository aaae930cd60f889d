#include "window/TextureCache.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PngImage.h"
#include "platform/Resources.h"
#include "platform/SafeName.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "window/Gl.h"

namespace eng {

namespace {
struct NamedColor {
  std::string_view word;
  Color color;
};
// clang-format off
constexpr std::array kColorWords{
    NamedColor{"pale", {0.96f, 0.80f, 0.69f}},  NamedColor{"light", {0.91f, 0.73f, 0.60f}},
    NamedColor{"tan", {0.80f, 0.60f, 0.43f}},   NamedColor{"olive", {0.70f, 0.55f, 0.38f}},
    NamedColor{"brown", {0.55f, 0.37f, 0.24f}}, NamedColor{"dark", {0.36f, 0.24f, 0.16f}},
    NamedColor{"black", {0.08f, 0.08f, 0.09f}}, NamedColor{"white", {0.95f, 0.95f, 0.95f}},
    NamedColor{"red", {0.80f, 0.10f, 0.10f}},   NamedColor{"blue", {0.12f, 0.25f, 0.80f}},
    NamedColor{"green", {0.12f, 0.60f, 0.20f}}, NamedColor{"gold", {0.90f, 0.72f, 0.20f}},
    NamedColor{"yellow", {0.95f, 0.85f, 0.15f}}, NamedColor{"grey", {0.50f, 0.50f, 0.50f}},
    NamedColor{"gray", {0.50f, 0.50f, 0.50f}},  NamedColor{"orange", {0.95f, 0.50f, 0.10f}},
    NamedColor{"pink", {0.95f, 0.55f, 0.70f}},  NamedColor{"purple", {0.50f, 0.20f, 0.65f}},
    NamedColor{"silver", {0.75f, 0.75f, 0.78f}}};
// clang-format on

bool SameWord(std::string_view a, std::string_view b) {
  // Only the first word is lowered, so the second must already be in small letters, as the table's
  // words are.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// Resource names are paths of safe parts ("UI/BarFill"); anything else never reaches the disk.
bool SafeResourcePath(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  // The bound includes the end itself, so a trailing slash as in "UI/" leaves an empty last part
  // and is refused.
  while (start <= name.size()) {
    // In "UI/BarFill" the parts are [0, 2) and [3, 10); no slash follows the second, so its end is
    // clamped to 10 and start becomes 11, which ends the loop.
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || !IsSafeName(part)) return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

TextureCache::~TextureCache() { Clear(); }

bool TextureCache::StandInColor(std::string_view name, Color& out) {
  bool found = false;
  size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && !std::isalpha(static_cast<unsigned char>(name[i]))) ++i;
    size_t j = i;
    while (j < name.size() && std::isalpha(static_cast<unsigned char>(name[j]))) ++j;
    const std::string_view word = name.substr(i, j - i);
    for (const NamedColor& c : kColorWords) {
      // The search goes on after a match, so a later word overrides: "Dark Red" ends as red. Whole
      // runs of letters are compared, so "Redwood" matches nothing.
      if (SameWord(word, c.word)) {
        out = c.color;
        found = true;
      }
    }
    i = j;
  }
  return found;
}

TextureCache::Entry TextureCache::Load(std::string_view folder, std::string_view name) {
  Entry e;
  StandInColor(name, e.tint);
  if (!SafeResourcePath(name)) return e;
  const std::string relative = std::string(folder) + "/" + std::string(name);
  // The content archive, once unpacked, brings larger pictures that win over the packaged ones.
  auto path = DataFolder::Path() / "Content" / (relative + ".png");
  std::error_code ec;
  // With no data folder the first path would be relative to the working directory, so the packaged
  // picture is taken in that case too.
  if (DataFolder::Path().empty() || !std::filesystem::is_regular_file(path, ec))
    path = Resources::FullPath(relative, ".png");
  if (!std::filesystem::exists(path, ec)) return e;
  PngImage image;
  std::string error;
  if (!image.Read(path, error)) {
    Log::Warning("Unreadable picture " + error);
    return e;
  }
  glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  // Four bytes a pixel keep each row a multiple of four, which fits OpenGL's default unpack
  // alignment.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // The minifying filter below reads the smaller levels; without them the texture would be
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The picture brings its own colours, so the colour word must not tint it a second time.
  e.tint = {1, 1, 1, 1};
  return e;
}

unsigned TextureCache::Get(const Texture* texture) {
  if (!texture) return 0;
  auto it = entries_.find(texture);
  if (it == entries_.end()) it = entries_.emplace(texture, Load("Textures", texture->name)).first;
  return it->second.id;
}

unsigned TextureCache::Get(const Sprite* sprite) {
  if (!sprite) return 0;
  auto it = entries_.find(sprite);
  if (it == entries_.end()) it = entries_.emplace(sprite, Load("Sprites", sprite->name)).first;
  return it->second.id;
}

Color TextureCache::Tint(const Texture* texture) {
  if (!texture) return {1, 1, 1, 1};
  // Makes sure the entry exists, so the lookup below can't miss.
  Get(texture);
  return entries_.find(texture)->second.tint;
}

void TextureCache::Clear() {
  for (auto& [key, e] : entries_) {
    // Entries without a picture hold id 0 and own nothing in OpenGL.
    if (e.id) glDeleteTextures(1, &e.id);
  }
  entries_.clear();
}

}  // namespace eng
