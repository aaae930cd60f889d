/*
 * Round-trips a small picture through a PNG file, then checks that bad input is refused with a
 * message.
 */
#include "window/PngImage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

TEST(PngImage, WrittenPictureReadsBackPixelForPixel) {
  testsupport::TempDir dir;
  eng::PngImage image;
  image.width = 3;
  image.height = 2;
  // Alphas of 128 and 0 would expose a lost or premultiplied alpha channel.
  image.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 128, 0, 0, 0, 0};
  std::string error;
  ASSERT_TRUE(image.Write(dir.path() / "shot.png", error)) << error;
  eng::PngImage back;
  ASSERT_TRUE(back.Read(dir.path() / "shot.png", error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(back.At(1, 1)[0], 40);
  // One past the last column gives null instead of running on into the next row.
  EXPECT_EQ(back.At(3, 0), nullptr);
}

TEST(PngImage, RefusesMissingBrokenAndEmpty) {
  testsupport::TempDir dir;
  eng::PngImage image;
  std::string error;
  EXPECT_FALSE(image.Read(dir.path() / "none.png", error));
  EXPECT_FALSE(error.empty());
  std::ofstream(dir.path() / "fake.png") << "not a picture at all";
  // Cleared so the first failure's message cannot satisfy the next check.
  error.clear();
  EXPECT_FALSE(image.Read(dir.path() / "fake.png", error));
  EXPECT_FALSE(error.empty());
  // Failed reads leave the image empty, which Write then refuses.
  EXPECT_TRUE(image.empty());
  EXPECT_FALSE(image.Write(dir.path() / "empty.png", error));
}

}  // namespace
