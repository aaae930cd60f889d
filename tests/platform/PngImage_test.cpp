/*
 * Writes small RGBA pictures into a temporary folder and reads them back, from the file with Read
 * and from a byte string with Decode, then gives both readers input they have to refuse. A refused
 * read shows as false, a filled error string and a picture left empty.
 */
#include "platform/PngImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace {

TEST(PngImage, WrittenPictureReadsBackPixelForPixel) {
  testsupport::TempDir dir;
  eng::PngImage image;
  image.width = 3;
  image.height = 2;
  // Four bytes a pixel, row after row: 3 x 2 x 4 = 24 values. At(1, 1) starts at (1 * 3 + 1) * 4 =
  // 16, which holds 40.
  image.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 128, 0, 0, 0, 0};
  std::string error;
  ASSERT_TRUE(image.Write(dir.path() / "shot.png", error)) << error;
  eng::PngImage back;
  ASSERT_TRUE(back.Read(dir.path() / "shot.png", error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(back.At(1, 1)[0], 40);
  // Columns run from 0 to 2. Without a bounds check, x = 3 would land on the first pixel of the
  // next row.
  EXPECT_EQ(back.At(3, 0), nullptr);
}

TEST(PngImage, RefusesMissingBrokenAndEmpty) {
  testsupport::TempDir dir;
  eng::PngImage image;
  std::string error;
  EXPECT_FALSE(image.Read(dir.path() / "none.png", error));
  EXPECT_FALSE(error.empty());
  std::ofstream(dir.path() / "fake.png") << "not a picture at all";
  // The first failure left its text here, which would satisfy the next check by itself.
  error.clear();
  EXPECT_FALSE(image.Read(dir.path() / "fake.png", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(image.empty());
  EXPECT_FALSE(image.Write(dir.path() / "empty.png", error));
}

// Downloaded bytes: a good picture decodes; junk, a cut-short file and a huge header do not.
TEST(PngImage, DecodesBytesAndRefusesBadOnes) {
  testsupport::TempDir dir;
  eng::PngImage small;
  small.width = 2;
  small.height = 1;
  small.pixels = {1, 2, 3, 255, 4, 5, 6, 255};
  std::string error;
  ASSERT_TRUE(small.Write(dir.path() / "s.png", error)) << error;
  std::ifstream in(dir.path() / "s.png", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  eng::PngImage back;
  ASSERT_TRUE(back.Decode(bytes, error)) << error;
  EXPECT_EQ(back.pixels, small.pixels);

  // The same header claiming 100000 x 100000 pixels (IHDR's width and height, CRC left stale:
  // the size check comes before any pixel is read).
  std::string huge = bytes;
  // 100000 as four big-endian bytes, PNG's order. Width starts at byte 16, after the 8-byte
  // signature and the chunk's length and type.
  const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
  huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
  huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
  for (const std::string& bad : {std::string(), std::string("not a picture"), bytes.substr(0, bytes.size() / 2), huge}) {
    eng::PngImage image;
    error.clear();
    EXPECT_FALSE(image.Decode(bad, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.empty());
  }
}

}  // namespace
