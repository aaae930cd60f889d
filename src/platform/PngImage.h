#pragma once
// An 8-bit RGBA picture, top row first, read from and written to PNG files through libpng
// (screenshots out, sprites and textures in).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PngImage {
 public:
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at column x, row y counted from the top; none outside the picture.
  const std::uint8_t* At(int x, int y) const;

  // False with the reason in `error` when the file is missing, unreadable or not a PNG.
  bool Read(const std::filesystem::path& path, std::string& error);
  // The same from bytes in memory (a download). Pictures wider or taller than 8192 are refused.
  bool Decode(std::string_view bytes, std::string& error);
  bool Write(const std::filesystem::path& path, std::string& error) const;

 private:
  bool Finish(void* started, const std::string& label, std::string& error);
};

}  // namespace eng
