/*
 * Checks CutTexture's blending first on single colours and then on whole images and textures.
 * ExpectColor compares each channel within a small tolerance, because the expected thirds have no
 * exact float value. The image form fills an output argument and returns a bool, while the texture
 * form returns a pointer that is null on refusal.
 */
#include "fighters/CutTexture.h"

#include <gtest/gtest.h>

#include "platform/Texture.h"

namespace {

using eng::Color;
using mma::CutTexture;

void ExpectColor(const Color& c, float r, float g, float b, float a) {
  EXPECT_NEAR(c.r, r, 1e-5f);
  EXPECT_NEAR(c.g, g, 1e-5f);
  EXPECT_NEAR(c.b, b, 1e-5f);
  EXPECT_NEAR(c.a, a, 1e-5f);
}

TEST(CutTexture, OverComposesStraightColours) {
  ExpectColor(CutTexture::Over({0, 0, 1, 1}, {1, 0, 0, 1}), 1, 0, 0, 1);  // opaque top wins
  ExpectColor(CutTexture::Over({0, 0, 1, 1}, {1, 0, 0, 0}), 0, 0, 1, 1);  // clear top keeps bottom
  ExpectColor(CutTexture::Over({0, 0, 1, 1}, {1, 0, 0, 0.5f}), 0.5f, 0, 0.5f, 1);
  // Alpha is 0.5 + 0.5 * 0.5 = 0.75; red is 0.5 / 0.75 = 2/3 and green 0.25 / 0.75 = 1/3.
  ExpectColor(CutTexture::Over({0, 1, 0, 0.5f}, {1, 0, 0, 0.5f}), 2.0f / 3, 1.0f / 3, 0, 0.75f);
}

TEST(CutTexture, TwoClearPixelsGiveAClearPixelNotADivisionByZero) {
  const Color c = CutTexture::Over({1, 1, 1, 0}, {0.5f, 0.2f, 0.1f, 0});
  ExpectColor(c, 0, 0, 0, 0);
}

TEST(CutTexture, BlendsWholeImagesOfEqualSize) {
  mma::CutImage bottom{2, 1, {{0, 0, 1, 1}, {1, 1, 1, 0}}};
  mma::CutImage top{2, 1, {{1, 0, 0, 0.5f}, {0, 0, 0, 0}}};
  mma::CutImage out;
  ASSERT_TRUE(CutTexture::AlphaBlend(bottom, top, out));
  ASSERT_EQ(out.pixels.size(), 2u);
  ExpectColor(out.pixels[0], 0.5f, 0, 0.5f, 1);
  ExpectColor(out.pixels[1], 0, 0, 0, 0);
}

TEST(CutTexture, RefusesImagesOfDifferentSizes) {
  mma::CutImage a{2, 2, std::vector<Color>(4)};
  mma::CutImage b{2, 1, std::vector<Color>(2)};
  mma::CutImage out;
  EXPECT_FALSE(CutTexture::AlphaBlend(a, b, out));
  // The images above differ only in height; A and B differ only in width.
  const eng::Texture* t1 = eng::Textures::Add("CutTest/A", 64, 64);
  const eng::Texture* t2 = eng::Textures::Add("CutTest/B", 32, 64);
  const eng::Texture* t3 = eng::Textures::Add("CutTest/C", 64, 64);
  EXPECT_EQ(CutTexture::AlphaBlend(t1, t2), nullptr);
  const eng::Texture* made = CutTexture::AlphaBlend(t1, t3);
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(made->width, 64);
}

}  // namespace
