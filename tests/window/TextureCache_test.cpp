/*
 * Checks what TextureCache gives for textures without a picture: a tint read from the texture's
 * name, and zero as the texture id. StandInColor is tested alone with a table of names, then Get
 * and Tint on a cache object.
 */
#include "window/TextureCache.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace {

struct TintCase {
  const char* name;
  // Whether the name holds a colour word; if not, the colour must stay as it was passed in.
  bool found;
  eng::Color color;
};
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }

class TextureCacheStandIn : public ::testing::TestWithParam<TintCase> {};

// The colour starts white, so the cases with no match show that it is left alone. "black_white"
// gives white because the last word wins, and "Redwood" gives nothing because only whole words
// count.
TEST_P(TextureCacheStandIn, LastColourWordOfTheNameGivesTheTint) {
  eng::Color c{1, 1, 1, 1};
  EXPECT_EQ(eng::TextureCache::StandInColor(GetParam().name, c), GetParam().found);
  EXPECT_FLOAT_EQ(c.r, GetParam().color.r);
  EXPECT_FLOAT_EQ(c.g, GetParam().color.g);
  EXPECT_FLOAT_EQ(c.b, GetParam().color.b);
}

INSTANTIATE_TEST_SUITE_P(Names, TextureCacheStandIn,
                         ::testing::Values(TintCase{"Shorts/Shorts Red", true, {0.80f, 0.10f, 0.10f}},
                                           TintCase{"Skins/Skin Tan", true, {0.80f, 0.60f, 0.43f}},
                                           TintCase{"Gloves/black_white", true, {0.95f, 0.95f, 0.95f}},
                                           TintCase{"Skins/SKIN DARK", true, {0.36f, 0.24f, 0.16f}},
                                           TintCase{"Body Normal", false, {1, 1, 1}},
                                           TintCase{"Redwood", false, {1, 1, 1}}, TintCase{"", false, {1, 1, 1}}));

TEST(TextureCache, ContentWithoutPicturesIsAFlatTint) {
  // No OpenGL is touched when there is nothing to upload.
  eng::TextureCache cache;
  const eng::Texture* shorts = eng::Textures::Add("Shorts/Shorts Blue");
  EXPECT_EQ(cache.Get(shorts), 0u);
  // Tint still answers where Get returned zero; a null texture gets white.
  EXPECT_FLOAT_EQ(cache.Tint(shorts).b, 0.80f);
  EXPECT_EQ(cache.Get(eng::Sprites::Add("UI/BarFill")), 0u);
  EXPECT_EQ(cache.Get(static_cast<const eng::Texture*>(nullptr)), 0u);
  EXPECT_FLOAT_EQ(cache.Tint(nullptr).r, 1.0f);
  // Names that would leave the assets folder are never looked up.
  EXPECT_EQ(cache.Get(eng::Sprites::Add("../../etc/passwd")), 0u);
}

}  // namespace
