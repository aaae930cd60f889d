#pragma once
// SHA-256 digests as lower-case hexadecimal text (libcrypto).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string Sha256Hex(std::string_view bytes);
// The digest of a whole file; none when it cannot be read.
std::optional<std::string> Sha256HexOfFile(const std::filesystem::path& file);

}  // namespace eng
