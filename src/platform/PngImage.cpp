/*
 * Moves pictures between PNG data and a flat RGBA buffer through libpng's simplified API. Read and
 * Decode parse the header into a local png_image and hand it to Finish, which checks the size and
 * decodes the pixels. The members are assigned only after decoding succeeds, so a failed load
 * keeps the previous picture.
 */
#include "platform/PngImage.h"

#include <png.h>

#include <cstring>

namespace eng {

const std::uint8_t* PngImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  // In a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  return &pixels[(static_cast<size_t>(y) * width + x) * 4];
}

namespace {
// Larger pictures are refused before their pixels are allocated.
constexpr png_uint_32 kMaxSide = 8192;
}  // namespace

bool PngImage::Finish(void* started, const std::string& label, std::string& error) {
  png_image& image = *static_cast<png_image*>(started);
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    error = label + ": picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " pixels refused";
    // libpng frees its read state in png_image_finish_read, which a refused picture never reaches,
    // so it is freed here.
    png_image_free(&image);
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it; libpng
  // then converts grey, palette or 16-bit input to 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    error = label + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels = std::move(buffer);
  return true;
}

bool PngImage::Read(const std::filesystem::path& path, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path.string() + ": " + image.message;
    return false;
  }
  return Finish(&image, path.string(), error);
}

bool PngImage::Decode(std::string_view bytes, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("picture: ") + (bytes.empty() ? "no bytes" : image.message);
    return false;
  }
  return Finish(&image, "picture", error);
}

bool PngImage::Write(const std::filesystem::path& path, std::string& error) const {
  // The members are public and may disagree, so the buffer is measured before libpng reads width *
  // height * 4 bytes from it.
  if (empty() || pixels.size() < static_cast<size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    error = path.string() + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace eng
